#pragma once

#include <string>
#include <typeindex>

namespace engine {

// Data assets by resource path: "PellucorSDK/Settings" reads <data>/resources/PellucorSDK/Settings.json.
// Each asset is read once per run and shared by reference; changes made to it in memory last for the run and
// are never written back.
class Resources {
 public:
  static void setDataDir(std::string dataDir);
  static std::string dataDir();

  // Null, with the faults logged, when the file is missing, faulty or not a T.
  template <class T>
  static T* load(const std::string& resourcePath) {
    return static_cast<T*>(load(typeid(T), resourcePath));
  }
  static void* load(std::type_index type, const std::string& resourcePath);

  // "PellucorSDK/Settings" → "resources/PellucorSDK/Settings.json"
  static std::string filePath(const std::string& resourcePath);
};

}  // namespace engine
