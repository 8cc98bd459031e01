#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Bitwise, as the hash sees them.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
void mix(std::uint64_t& h, const T& value) {
  static_assert(sizeof(T) % 4 == 0);
  std::uint32_t words[sizeof(T) / 4];
  std::memcpy(words, &value, sizeof(T));
  for (std::uint32_t w : words) h = (h ^ w) * 0xFF51AFD7ED558CCDull;
}

}  // namespace

bool StaticBatcher::DrawKey::operator==(const DrawKey& o) const {
  return mesh == o.mesh && sameBits(model, o.model) && sameBits(color, o.color) &&
         sameBits(emission, o.emission);
}

std::size_t StaticBatcher::hashOf(const DrawKey& k) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  mix(h, reinterpret_cast<std::uintptr_t>(k.mesh));
  mix(h, k.model);
  mix(h, k.color);
  mix(h, k.emission);
  return static_cast<std::size_t>(h ^ (h >> 32));
}

const StaticBatcher::Plan& StaticBatcher::plan(const std::vector<MeshDraw>& draws) {
  constexpr std::size_t kAlone = ~std::size_t{0};
  plan_.groups.clear();
  plan_.members.clear();
  plan_.alone.clear();
  seenNext_.clear();
  groupOf_.assign(draws.size(), kAlone);
  auto byHash = [](const Seen& a, std::size_t h) { return a.hash < h; };
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const MeshDraw& d = draws[i];
    const DrawKey key{d.mesh.get(), d.model, d.color, d.emission};
    const std::size_t h = hashOf(key);
    int frames = 1;
    for (auto it = std::lower_bound(seen_.begin(), seen_.end(), h, byHash);
         it != seen_.end() && it->hash == h; ++it)
      if (it->key == key) frames = it->frames + 1;
    seenNext_.push_back({h, key, frames});
    // A mesh in chunks draws only those in view: it stays alone.
    if (frames <= kRestFrames || d.mesh->vertices().size() > kMaxCorners || !d.mesh->chunks().empty())
      continue;
    // Few looks a frame: a walk over them is cheaper than a map.
    std::size_t g = 0;
    while (g < plan_.groups.size() &&
           !(sameBits(plan_.groups[g].color, d.color) && sameBits(plan_.groups[g].emission, d.emission)))
      ++g;
    if (g == plan_.groups.size()) plan_.groups.push_back({d.color, d.emission, 0, 0});
    ++plan_.groups[g].count;
    groupOf_[i] = g;
  }
  std::sort(seenNext_.begin(), seenNext_.end(), [](const Seen& a, const Seen& b) { return a.hash < b.hash; });
  seen_.swap(seenNext_);
  // A look with one resting draw has nothing to batch with: it is drawn alone.
  for (std::size_t i = 0; i < draws.size(); ++i)
    if (groupOf_[i] != kAlone && plan_.groups[groupOf_[i]].count < 2) groupOf_[i] = kAlone;
  std::erase_if(plan_.groups, [](const Group& g) { return g.count < 2; });
  // Renumber the groups left and lay their members out run by run.
  std::size_t first = 0;
  for (Group& g : plan_.groups) {
    g.first = first;
    first += g.count;
    g.count = 0;
  }
  plan_.members.resize(first);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    if (groupOf_[i] == kAlone) {
      plan_.alone.push_back(i);
      continue;
    }
    const MeshDraw& d = draws[i];
    for (Group& g : plan_.groups)
      if (sameBits(g.color, d.color) && sameBits(g.emission, d.emission)) {
        plan_.members[g.first + g.count++] = i;
        break;
      }
  }
  // Nearest first, so that a big mesh close by (the ground) hides what lies under it before that is
  // drawn: a hidden pixel then costs only its depth test.
  std::sort(plan_.alone.begin(), plan_.alone.end(), [&](std::size_t a, std::size_t b) {
    return draws[a].distance != draws[b].distance ? draws[a].distance < draws[b].distance : a < b;
  });
  return plan_;
}

}  // namespace engine
