#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Where UI images find the sprites that data names. Whoever knows the sprite files installs a resolver
// (it may load PNGs: nothing here needs GL, so headless runs know sprite sizes too); names can also be
// defined directly. Lookups are cached; an unknown name resolves to null and is reported once.
class SpriteSource {
 public:
  using Resolver = std::function<std::shared_ptr<const Sprite>(const std::string& name)>;

  static void setResolver(Resolver resolver);
  // Sprites as PNG files under a folder: "Icons/Shell" is <folder>/Icons/Shell.png. Names that would leave
  // the folder (absolute, "..") resolve to nothing.
  static Resolver filesUnder(std::string folder);
  static void define(const std::string& name, std::shared_ptr<const Sprite> sprite);
  static std::shared_ptr<const Sprite> find(const std::string& name);
  // What would go wrong finding the name ("" when nothing), decoding its picture again and reporting nothing:
  // for checking content.
  static std::string problem(const std::string& name);
  // Forgets the resolver and every sprite (tests, scene reloads).
  static void clear();
};

}  // namespace engine
