#include "game/ui/ShopManager.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/ui/UiImage.h"
#include "game/levels/MoneyManager.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/VorlaithData.h"
#include "game/ui/ShopItem.h"

namespace game {

void ShopManager::Register() {
  engine::registerComponent<ShopManager>("ShopManager")
      .field("_vorlaithDatas", &ShopManager::_vorlaithDatas)
      .field("_bulletImage", &ShopManager::_bulletImage)
      .required()
      .field("_shopItemPref", &ShopManager::_shopItemPref)
      .required()
      .field("_shopItemParrent", &ShopManager::_shopItemParrent)
      .required();
}

void ShopManager::inject(engine::Container& container) {
  _moneyManager = container.resolve<MoneyManager>();
  _mortar = container.resolve<Mortar>();
}

void ShopManager::Start() {
  for (VorlaithData* data : _vorlaithDatas) {
    ShopItem& item = *_shopItemPref.instantiate(scene(), _shopItemParrent.get());
    item.Init(*data, *_mortar, *_moneyManager, *this);
    // The entry was enabled before Init gave it a price, so its money test runs now. When the shop's first
    // opening is what started this manager, the open button's test found no entries to check.
    item.CheckBuyStatus();
    _shopItems.emplace_back(item);
  }
  _bulletImage->setSprite(_mortar->mortarUpgrade().currentMortarData()->bulletImage());
}

void ShopManager::ActiveDeactiveItmes(bool i_onOff) {
  for (const auto& item : _shopItems)
    if (item) item->ActiveDeactive(i_onOff);
}

void ShopManager::CheckItemsBuyStatus() {
  for (const auto& item : _shopItems)
    if (item) item->CheckBuyStatus();
}

}  // namespace game
