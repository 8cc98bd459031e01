#pragma once

#include <array>

namespace engine {

enum class HapticKind { MediumImpact, HeavyImpact, Success };

// Haptic feedback. The switch and the per-kind counts live here so every platform reports the
// same counts to tests and automation; a backend only says how a pattern is played.
class Haptics {
 public:
  Haptics() = default;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;
  virtual ~Haptics() = default;

  void mediumImpact() { play(HapticKind::MediumImpact); }
  void heavyImpact() { play(HapticKind::HeavyImpact); }
  void success() { play(HapticKind::Success); }

  // When disabled (the player's vibration setting is off), nothing plays and nothing is counted.
  void play(HapticKind kind);

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  int count(HapticKind kind) const;

  // "medium", "heavy", "success": the names used in logs and the automation state.
  static const char* kindName(HapticKind kind);

 protected:
  virtual void vibrate(HapticKind kind) = 0;

 private:
  bool enabled_ = true;
  std::array<int, 3> counts_{};
};

}  // namespace engine
