/*
 * Formats a fault as one line, leaving out empty location parts with their separators.
 */
#include "engine/data/DataIssue.h"

namespace engine {

std::string DataIssue::text() const {
  std::string out;
  for (const std::string* part : {&file, &object, &field}) {
    if (part->empty()) continue;
    out += *part;
    out += ": ";
  }
  return out + message;
}

}  // namespace engine
