/*
 * Declares the callbacks of a state that acts on one owner object, kept in _mainClass for its
 * subclasses.
 */
#pragma once

namespace game {

template <class T>
class BaseState {
 public:
  explicit BaseState(T i_mainClass) : _mainClass(i_mainClass) {}
  virtual ~BaseState() = default;

  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void FixedUpdate() = 0;
  virtual void LateUpdate() = 0;
  virtual void Exit() = 0;

 protected:
  T _mainClass;
};

}  // namespace game
