#include "game/ui/ShopItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/MoneyManager.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/VorlaithData.h"
#include "game/tutorials/InnerBulletBuyTutorial.h"
#include "game/ui/NumberText.h"
#include "game/ui/ShopManager.h"

namespace game {

void ShopItem::Register() {
  engine::registerComponent<ShopItem>("ShopItem")
      .field("_image", &ShopItem::_image)
      .required()
      .field("_priceText", &ShopItem::_priceText)
      .required()
      .field("_bulletName", &ShopItem::_bulletName)
      .required()
      .field("_button", &ShopItem::_button)
      .required()
      .field("_buySound", &ShopItem::_buySound);
}

void ShopItem::OnEnable() {
  // The money test needs the entry's data; an entry enabled before Init keeps its button as it is.
  if (_vorlaithData) CheckBuyStatus();
}

void ShopItem::Init(VorlaithData& i_vorlaithData, Mortar& i_mortar, MoneyManager& i_moneyManager,
                    ShopManager& i_shopManager) {
  _vorlaithData = &i_vorlaithData;
  _mortar = i_mortar;
  _moneyManager = i_moneyManager;
  _shopManager = i_shopManager;
  _image->setSprite(_vorlaithData->bulletImage());
  _priceText->setText(NumberText::General(_vorlaithData->price()) + " $");
  _bulletName->setText(_vorlaithData->bulletName());
  _button->onClick.subscribe(this, &ShopItem::Buy);
}

void ShopItem::CheckBuyStatus() {
  _button->setInteractable(_vorlaithData->price() <= _moneyManager->currentMoney());
}

void ShopItem::ActiveDeactive(bool i_onOff) {
  _button->setInteractable(i_onOff);
}

void ShopItem::Buy() {
  // The payment tests nothing; a price the money no longer covers (spent elsewhere since the shop opened)
  // disables the entry instead of leaving a negative balance.
  if (_vorlaithData->price() > _moneyManager->currentMoney()) {
    CheckBuyStatus();
    return;
  }
  _mortar->mortarUpgrade().SetBulletFromShop(*_vorlaithData);
  _moneyManager->Pay(_vorlaithData->price());
  if (_buySound) _buySound->Play();
  _shopManager->OnBuyItem();
  if (InnerBulletBuyTutorial::onTutorialDone.hasSubscribers()) InnerBulletBuyTutorial::onTutorialDone.raise();
}

}  // namespace game
