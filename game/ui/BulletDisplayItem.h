#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
}

namespace game {

// One icon of the shell counter.
class BulletDisplayItem : public engine::Component {
 public:
  static void Register();

  // Paints the icon and moves it: to the end of the row when it becomes available, to the start when used.
  void SetValue(bool activation, const engine::Color& color);
  bool IsActive() const { return _activationValue; }

 private:
  engine::Ref<engine::UiImage> iconImage;
  bool _activationValue = false;
};

}  // namespace game
