/*
 * Holds one current state and changes it by exiting the old and entering the new; either may be
 * null.
 */
#pragma once

#include "game/flow/BaseState.h"

namespace game {

template <class T>
class BaseStateMachine {
 public:
  virtual ~BaseStateMachine() = default;

  BaseState<T>* currentState() const { return _currentState; }

  virtual void SwichState(BaseState<T>* i_baseState) {
    if (_currentState != nullptr) _currentState->Exit();
    // Set before Enter, so a switch made inside Enter exits the state that is just being entered.
    _currentState = i_baseState;
    if (i_baseState != nullptr) i_baseState->Enter();
  }

 private:
  // Not owned: whoever creates a state must keep it alive while it is current.
  BaseState<T>* _currentState = nullptr;
};

}  // namespace game
