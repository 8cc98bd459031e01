#pragma once

#include <iosfwd>
#include <string>
#include <utility>

namespace engine {

// A key or identifier handed to a service. It has no implicit conversion to text: printing it
// (stream output or toString) shows only whether it is set, and the value is read through reveal()
// where a service really sends it.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  bool empty() const { return value_.empty(); }
  const std::string& reveal() const { return value_; }

  // "<redacted>" when set, "<unset>" when empty.
  std::string toString() const;

 private:
  std::string value_;
};

std::ostream& operator<<(std::ostream& out, const Secret& secret);

}  // namespace engine
