#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point at. The life token dies with the object, and weak handles watch it, so
// "does it still exist" is one cheap test.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<void> lifeToken() const { return life_; }
  bool alive() const { return life_ != nullptr; }

 protected:
  friend class Scene;
  // Handles turn false from here on; the memory may live a little longer.
  void markDead() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace engine
