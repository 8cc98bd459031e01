#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateOf.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

class MoneyManager;
class Mortar;
class ShopItem;
class VorlaithData;

// The shell shop: one entry per shell type on sale, and the picture of the shell the next shot uses.
class ShopManager : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Start() override;

  void ActiveDeactiveItmes(bool i_onOff);
  // Every entry's money test, in list order.
  void CheckItemsBuyStatus();
  void OnBuyItem() {}

  engine::UiImage& bulletImage() const { return *_bulletImage; }
  const std::vector<engine::Ref<ShopItem>>& shopItems() const { return _shopItems; }

 private:
  std::vector<VorlaithData*> _vorlaithDatas;
  engine::Ref<engine::UiImage> _bulletImage;
  engine::TemplateOf<ShopItem> _shopItemPref;
  engine::Ref<engine::Transform> _shopItemParrent;
  std::vector<engine::Ref<ShopItem>> _shopItems;
  engine::Ref<Mortar> _mortar;
  engine::Ref<MoneyManager> _moneyManager;
};

}  // namespace game
