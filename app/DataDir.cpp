#include "app/DataDir.h"

#include <memory>

#include "engine/data/DataLibrary.h"
#include "engine/data/IssueList.h"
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

}  // namespace app
