#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
class Text;
class UiImage;
}  // namespace engine

namespace game {

// An on-screen marker that follows one object: a unit, the mortar or the shell in flight.
class Target : public engine::Component {
 public:
  static void Register();

  void Awake() override;
  // Moves the marker onto its object's screen point; run once the frame's camera pose is final.
  void Place();

  // Follows the given transform; given none, only hides the picture and keeps following the old one.
  void SetFollowObject(engine::Transform* i_followTransform);
  // Shows or hides the name label of a marker that follows something.
  void Test(bool _bool);

  engine::Transform* followTransform() const { return _followTransform.get(); }

 private:
  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Camera> _cam;
  engine::Ref<engine::Transform> _followTransform;
  // Where Place last put the marker, and its own change stamp right after: while both stay, placing it
  // there again would give the very same values.
  glm::vec3 _placedAt{0.0f};
  std::uint64_t _placedStamp = 0;
};

}  // namespace game
