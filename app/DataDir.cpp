/*
 * Installs one content folder into the engine's process-wide lookups and builds the check that
 * tests names against them. useContent sets the data folder, the layer matrix, the sprite resolver
 * and the material loader; the function returned by contentNames then asks the same kind of
 * lookups about sprites, meshes, clips and materials. Only its material case also uses the folder
 * it captured, so that folder has to be installed before the check runs.
 */
#include "app/DataDir.h"

#include <memory>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataPath.h"
#include "engine/data/IssueList.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/SpriteSource.h"

namespace app {

std::string dataDir(const Options& options) {
  return options.dataDir.empty() ? std::string(VORLAITH_SOURCE_DATA_DIR) : options.dataDir;
}

void useContent(const std::string& data) {
  engine::Resources::setDataDir(data);
  // A fault in layers.json is told wherever a scene names a layer and by --check-data.
  engine::IssueList layerIssues;
  engine::setDefaultLayerMatrix(engine::DataLibrary::instance().layerMatrix(data, layerIssues));
  engine::SpriteSource::setResolver(engine::SpriteSource::filesUnder(data + "/sprites"));
  engine::RenderAssets::setMaterialLoader([](const std::string& name) -> std::shared_ptr<engine::Material> {
    engine::Material* m = engine::Resources::load<engine::Material>(name);
    // Assets live for the whole run in the resource cache; the pointer only borrows it.
    return m ? std::shared_ptr<engine::Material>(m, [](engine::Material*) {}) : nullptr;
  });
}

engine::FieldReader::NameCheck contentNames(const std::string& data) {
  // An empty result means the name is accepted; other text is the complaint. The folder is
  // captured by value, so the check can outlive the caller's string.
  return [data](engine::FieldKind kind, const std::string& name) -> std::string {
    switch (kind) {
      case engine::FieldKind::SpriteRef:
        return engine::SpriteSource::problem(name);
      case engine::FieldKind::MeshRef:
        return engine::RenderAssets::hasMesh(name) ? "" : "mesh \"" + name + "\" is not known";
      case engine::FieldKind::ClipRef:
        return engine::AudioClip::problem(name);
      case engine::FieldKind::MaterialRef:
        try {
          const std::string path = engine::DataPath::normalize(engine::Resources::filePath(name));
          // Faults inside the material's own file are reported under that file.
          engine::IssueList own;
          const engine::DataLibrary::Asset asset = engine::DataLibrary::instance().asset(data, path, own);
          if (!own.empty()) return "";
          // A file can load without a fault and still hold another kind of asset: upcast has to
          // yield a pointer to Material, or the name is refused.
          if (asset.object && engine::Registry::upcast(*asset.info, typeid(engine::Material), asset.object))
            return "";
          return "material \"" + name + "\": " + path + " is no Material";
        } catch (const std::invalid_argument& e) {
          return "material \"" + name + "\" is not known (" + e.what() + ")";
        }
      // The remaining kinds pass unchecked.
      default:
        return "";
    }
  };
}

}  // namespace app
