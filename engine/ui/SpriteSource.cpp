/*
 * Keeps a process-wide table from sprite names to sprites, filled by define() or, at the first
 * find() of a name, by the installed resolver. A name that fails is kept as null, so later finds
 * neither ask the resolver nor log again until setResolver() or clear() drops the entry. Nothing
 * here locks, so callers on several threads must take turns.
 */
#include "engine/ui/SpriteSource.h"

#include <filesystem>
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
  // Sprites already found or defined survive a new resolver; just the misses go, so that it gets a
  // try at them.
  State& s = state();
  s.resolver = std::move(resolver);
  std::erase_if(s.cache, [](const auto& entry) { return entry.second == nullptr; });
}

SpriteSource::Resolver SpriteSource::filesUnder(std::string folder) {
  return [folder = std::filesystem::path(std::move(folder))](const std::string& name) {
    const std::filesystem::path relative(name);
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused on every platform.
    if (relative.is_absolute() || relative.has_root_name() || name.find('\\') != std::string::npos)
      return std::shared_ptr<const Sprite>();
    for (const auto& part : relative)
      if (part == "..") return std::shared_ptr<const Sprite>();
    std::filesystem::path file = folder / relative;
    // Appended, not replaced: "Shell" becomes "Shell.png" and "Shell.v2" becomes "Shell.v2.png",
    // while "Shell.png" stays as it is.
    if (file.extension() != ".png") file += ".png";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::shared_ptr<const Sprite>();
    return Sprite::load(file.string());
  };
}

void SpriteSource::define(const std::string& name, std::shared_ptr<const Sprite> sprite) {
  state().cache[name] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteSource::find(const std::string& name) {
  if (name.empty()) return nullptr;
  State& s = state();
  if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
  std::shared_ptr<const Sprite> sprite;
  bool failed = false;
  if (s.resolver) {
    try {
      sprite = s.resolver(name);
    } catch (const std::exception& e) {
      log::error(std::string("sprite \"") + name + "\": " + e.what());
      failed = true;
    }
  }
  // A throwing resolver has been logged as an error already, so the warning is left out.
  if (!sprite && !failed)
    log::warn("sprite \"" + name + "\" is not known; its images draw in their colour only");
  s.cache[name] = sprite;
  return sprite;
}

std::string SpriteSource::problem(const std::string& name) {
  const State& s = state();
  // Only a cached sprite settles it; a cached miss asks the resolver again, and the cache is left
  // unchanged.
  if (auto it = s.cache.find(name); it != s.cache.end() && it->second) return {};
  try {
    if (s.resolver && s.resolver(name)) return {};
  } catch (const std::exception& e) {
    return std::string("sprite \"") + name + "\": " + e.what();
  }
  return "sprite \"" + name + "\" is not known";
}

void SpriteSource::clear() {
  state() = State{};
}

}  // namespace engine
