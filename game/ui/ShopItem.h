#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class MoneyManager;
class Mortar;
class ShopManager;
class VorlaithData;

// One shell type on sale: its picture, price and name, and the buy button.
class ShopItem : public engine::Component {
 public:
  static void Register();

  void OnEnable() override;

  void Init(VorlaithData& i_vorlaithData, Mortar& i_mortar, MoneyManager& i_moneyManager,
            ShopManager& i_shopManager);
  // Buyable when the price is at most the money.
  void CheckBuyStatus();
  void ActiveDeactive(bool i_onOff);

  engine::Button& button() const { return *_button; }

 private:
  void Buy();

  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Text> _bulletName;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::AudioSource> _buySound;
  engine::Ref<Mortar> _mortar;
  VorlaithData* _vorlaithData = nullptr;
  engine::Ref<MoneyManager> _moneyManager;
  engine::Ref<ShopManager> _shopManager;
};

}  // namespace game
