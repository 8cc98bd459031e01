#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/DataIssue.h"

namespace engine {

// Thrown at the edge of loading when the content has faults; what() lists every one, a line each.
class DataError : public std::runtime_error {
 public:
  explicit DataError(std::vector<DataIssue> issues);
  explicit DataError(DataIssue issue) : DataError(std::vector<DataIssue>{std::move(issue)}) {}

  const std::vector<DataIssue>& issues() const { return issues_; }

 private:
  std::vector<DataIssue> issues_;
};

}  // namespace engine
