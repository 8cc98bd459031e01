#include "engine/ui/SpriteSource.h"

#include <map>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
  SpriteSource::Resolver resolver;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;  // null: known to be missing
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SpriteSource::setResolver(Resolver resolver) {
  State& s = state();
  s.resolver = std::move(resolver);
  std::erase_if(s.cache, [](const auto& entry) { return entry.second == nullptr; });
}

void SpriteSource::define(const std::string& name, std::shared_ptr<const Sprite> sprite) {
  state().cache[name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteSource::find(const std::string& name) {
  if (name.empty()) return nullptr;
  State& s = state();
  if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
  std::shared_ptr<const Sprite> sprite;
  if (s.resolver) {
    try {
      sprite = s.resolver(name);
    } catch (const std::exception& e) {
      log::error(std::string("sprite \"") + name + "\": " + e.what());
    }
  }
  if (!sprite) log::warn("sprite \"" + name + "\" is not known; its images draw in their colour only");
  s.cache[name] = sprite;
  return sprite;
}

void SpriteSource::clear() {
  state() = State{};
}

}  // namespace engine
