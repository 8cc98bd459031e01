/*
 * Builds a row of shell icons from a template and keeps it in step with the number of shells left.
 * SetupTable must run first: until then OnValueChange does nothing. Each icon moves itself within
 * the row when its state flips, so the table's index order stays fixed while the order on screen
 * changes.
 */
#include "game/ui/BulletDisplay.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/BulletDisplayItem.h"

namespace game {

void BulletDisplay::Register() {
  engine::registerComponent<BulletDisplay>("BulletDisplay")
      .field("activeColor", &BulletDisplay::activeColor)
      .field("inactiveColor", &BulletDisplay::inactiveColor)
      .field("item", &BulletDisplay::item)
      .field("dataParent", &BulletDisplay::dataParent);
}

void BulletDisplay::SetupTable(int maxBulletCount, int currentBullet) {
  for (const auto& icon : _activationTable)
    if (icon) scene().destroy(icon->gameObject());
  _activationTable.clear();
  isInitilise = true;
  _maxValue = std::max(maxBulletCount, 0);
  // Without a layout group the icons go under this object, and Rebuild has nothing to do.
  engine::Transform* parent = dataParent ? &dataParent->transform() : &transform();
  for (int i = 0; i < _maxValue && item; ++i) {
    engine::GameObject& copy = scene().instantiate(*item, parent);
    BulletDisplayItem* icon = copy.getComponent<BulletDisplayItem>();
    if (!icon) continue;
    // A new icon starts unavailable, so this paints it and moves it to the end of the row.
    icon->SetValue(true, activeColor);
    _activationTable.emplace_back(icon);
  }
  Rebuild();
  OnValueChange(currentBullet);
}

void BulletDisplay::OnValueChange(int newAmount) {
  if (!isInitilise) return;
  // Never past the icons there are, whatever the caller passes.
  const int size = static_cast<int>(_activationTable.size());
  const int available = std::clamp(newAmount, 0, size);
  // Icons already in the right state ignore the call, so only changed ones move. With three icons,
  // going from 3 to 2 moves icon 2 to the front (2, 0, 1); going to 1 then gives 1, 2, 0.
  for (int i = 0; i < available; ++i)
    if (_activationTable[i]) _activationTable[i]->SetValue(true, activeColor);
  for (int i = available; i < size; ++i)
    if (_activationTable[i]) _activationTable[i]->SetValue(false, inactiveColor);
  Rebuild();
}

void BulletDisplay::Rebuild() const {
  if (dataParent) dataParent->rebuildImmediate();
}

}  // namespace game
