#pragma once

namespace game {

// Something a shell can destroy. A call means "destroyed": there are no hit points.
class IDamageble {
 public:
  virtual ~IDamageble() = default;
  virtual void TakeDamage() = 0;
};

}  // namespace game
