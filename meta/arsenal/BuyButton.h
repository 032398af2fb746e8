#pragma once
// The price button with its sale and lock marks, and the ammunition purchase row built from it:
// the arsenal's lists, the shop, the parts screen and the account screens place them.
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "config/gen/arsenal.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"
#include "meta/preview/Render3D.h"

namespace arsenal_widgets {
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
}  // namespace arsenal_widgets

// A price button: the new and the old price, the sale mark and discount while an old price is set,
// the lock mark and level while a level is asked.
class BuyButton : public Component {
 public:
  Ref<Button> myButton;
  Ref<Text> newPriceTxt, oldPriceTxt, levelTxt, discountTxt;
  Ref<GameObject> lockObj, saleObj;

  void SetButton(UiCall<> action, int32_t newPrice, int32_t oldPrice, int32_t level);
  void SetButton(bool active);
  // The discount as shown: the whole percent off, truncated ("25%"); empty without an old price.
  static std::string Discount(int32_t newPrice, int32_t oldPrice);

 protected:
  void OnDestroy() override;
};

// One ammunition kind's purchase row.
class PurchaseAmmoInfo : public Component {
 public:
  Ref<Text> nameTxt, ammoTxt, getValueTxt;
  Ref<BuyButton> ammoGoldButton, ammoCashButton;
  Ref<Render3D> render3D;
  Ref<arsenal_widgets::CM::Ammo> ammo;

  void SetInfo(UiCall<> goldAction, UiCall<> cashAction, Ref<arsenal_widgets::CM::Ammo> shown,
               const Ref<arsenal_widgets::CM::WeaponInfo>& weaponInfo);
  void UpdateAmmo(::Korvane::ConfigData::Enums::AmmoType ammoType, int32_t ammoCount);
};
