/*
 * Carries a list of content faults as one exception whose message joins their texts.
 */
#include "engine/data/DataError.h"

namespace engine {
namespace {

std::string joined(const std::vector<DataIssue>& issues) {
  std::string out;
  for (const DataIssue& i : issues) {
    if (!out.empty()) out += '\n';
    out += i.text();
  }
  return out;
}

}  // namespace

// The base is initialised first, so joined() reads the list before it is moved.
DataError::DataError(std::vector<DataIssue> issues)
    : std::runtime_error(joined(issues)), issues_(std::move(issues)) {}

}  // namespace engine
