/*
 * Picks the known name that needs the fewest single-letter edits, ignoring case.
 */
#include "engine/data/NameHint.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Edit distance in one row of the table: row[j] holds the cost of turning the letters of a read so
// far into the first j of b, and diag saves the value about to be overwritten.
std::size_t distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string nameHint(const std::string& name, const std::vector<std::string>& known) {
  const std::string* best = nullptr;
  // One above the largest distance accepted: 5 letters allow 2 edits, 12 allow 3. Ties keep the
  // earlier name.
  std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 4) + 1;
  for (const std::string& k : known) {
    const std::size_t d = distance(name, k);
    if (d < bestDistance) {
      bestDistance = d;
      best = &k;
    }
  }
  return best ? " (did you mean \"" + *best + "\"?)" : "";
}

}  // namespace engine
