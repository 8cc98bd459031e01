#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"

namespace engine {
class LayoutGroup;
}

namespace game {

class BulletDisplayItem;

// The row of shell icons: used shells turn grey and gather at the start of the row, latest first.
class BulletDisplay : public engine::Component {
 public:
  static void Register();

  void SetupTable(int maxBulletCount, int currentBullet);
  // The first newAmount icons available, the rest used.
  void OnValueChange(int newAmount);

 private:
  void Rebuild() const;

  engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::TemplateRef item;
  engine::Ref<engine::LayoutGroup> dataParent;
  std::vector<engine::Ref<BulletDisplayItem>> _activationTable;
  int _maxValue = 0;
  bool isInitilise = false;
};

}  // namespace game
