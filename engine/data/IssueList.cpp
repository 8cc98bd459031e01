/*
 * Keeps faults in the order first met, treating two with the same text as one.
 */
#include "engine/data/IssueList.h"

#include "engine/data/DataError.h"

namespace engine {

void IssueList::add(DataIssue issue) {
  // Takes the text before the move below empties the issue.
  if (!seen_.insert(issue.text()).second) return;
  issues_.push_back(std::move(issue));
}

void IssueList::add(const std::vector<DataIssue>& issues) {
  for (const DataIssue& i : issues) add(i);
}

void IssueList::throwIfAny() const {
  if (!issues_.empty()) throw DataError(issues_);
}

}  // namespace engine
