#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Picks the opaque draws that can go to the GPU as one mesh per look: draws that have stayed put (the same
// mesh, place, colour and emission) for a few frames, of small meshes, two or more of the same look. A
// draw that moves or changes leaves its batch in that same frame. Plain bookkeeping; the GL renderer builds
// and draws the batches.
class StaticBatcher {
 public:
  // Frames a draw must have stayed as it is before it joins a batch.
  static constexpr int kRestFrames = 2;
  // Meshes of more corners are drawn alone (their own draw is already one, and placing them costs).
  static constexpr std::size_t kMaxCorners = 3000;

  struct Group {
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    std::size_t first = 0, count = 0;  // its run in Plan::members
  };
  struct Plan {
    std::vector<Group> groups;
    std::vector<std::size_t> members;  // indices into the frame's draws, group by group, in their order
    std::vector<std::size_t> alone;    // drawn one by one, nearest (MeshDraw::distance) first
  };

  // The plan for this frame's opaque draws; call once a frame.
  const Plan& plan(const std::vector<MeshDraw>& draws);

 private:
  struct DrawKey {
    const Mesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 emission;
    bool operator==(const DrawKey& o) const;
  };
  static std::size_t hashOf(const DrawKey& k);

  struct Seen {
    std::size_t hash;
    DrawKey key;
    int frames;  // in a row, this one included
  };
  // Last frame's draws and this one's, by hash; kept between frames so that a frame allocates nothing.
  std::vector<Seen> seen_, seenNext_;
  std::vector<std::size_t> groupOf_;  // each draw's group, or kAlone
  Plan plan_;
};

}  // namespace engine
