#include "app/DataDir.h"

namespace app {

std::string dataDir(const Options& options) {
  return options.dataDir.empty() ? std::string(VORLAITH_SOURCE_DATA_DIR) : options.dataDir;
}

}  // namespace app
