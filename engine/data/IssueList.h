#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/data/DataIssue.h"

namespace engine {

// Collects the faults of one load; the same fault met twice (a template used twice) is kept once.
class IssueList {
 public:
  void add(DataIssue issue);
  void add(const std::vector<DataIssue>& issues);
  bool empty() const { return issues_.empty(); }
  std::size_t size() const { return issues_.size(); }
  const std::vector<DataIssue>& issues() const { return issues_; }
  // Throws DataError when there is anything to report.
  void throwIfAny() const;

 private:
  std::vector<DataIssue> issues_;
  std::set<std::string> seen_;
};

}  // namespace engine
