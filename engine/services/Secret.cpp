/*
 * Prints a secret as a placeholder that tells only whether it is set.
 */
#include "engine/services/Secret.h"

#include <ostream>

namespace engine {

std::string Secret::toString() const {
  return empty() ? "<unset>" : "<redacted>";
}

std::ostream& operator<<(std::ostream& out, const Secret& secret) {
  return out << secret.toString();
}

}  // namespace engine
