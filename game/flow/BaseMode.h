#pragma once

namespace game {

// A mode of one manager: entry work in On, exit work in Off, acting on the one object it was made for.
template <class T>
class BaseMode {
 public:
  explicit BaseMode(T i_main) : _main(i_main) {}
  virtual ~BaseMode() = default;
  BaseMode(const BaseMode&) = delete;
  BaseMode& operator=(const BaseMode&) = delete;

  virtual void On() = 0;
  virtual void Off() = 0;

 protected:
  const T _main;
};

// The switch rule the game, camera and UI managers share. The field is written before On runs, so an On
// that switches again is legal: the nested switch calls Off on the mode whose On is still running.
template <class Mode>
void SwitchMode(Mode*& current, Mode* next) {
  if (current != nullptr) current->Off();
  current = next;
  if (next != nullptr) next->On();
}

}  // namespace game
