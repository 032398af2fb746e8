#pragma once
// The ammunition buy popup: up to three rows, one per special ammunition kind of a weapon, each
// with the rounds owned, an amount chosen by small and big steps or typed (kept to whole packs
// when typed), and a gold and a cash price for the packs of that amount.
//
// A purchase is one server call in the shared call shape (overlay, worker, answer on the main loop
// only while the popup is open, one call in flight); after a purchase the owned counts are read
// again from the cached account and every row goes back to one pack.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "engine/ui/UiEvent.h"
#include "framework/VMF_Component.h"
#include "meta/items/AmmoPurchase.h"
#include "ui/router/RouteSpec.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"
#include "ui/shell/ServerCall.h"

class Animator;
class Button;
class BuyButton;
class Image;
class InputField;
class Render3D;
class Text;
class Toggle;

class SocketI_LPopupBuyAmmo : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupBuyAmmo
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_LPopupBuyAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LPopupBuyAmmo : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupBuyAmmo
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_LPopupBuyAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// One ammunition kind's row.
class BuyAmmoInfo : public Component {
 public:
  Ref<Animator> Ef_Lighting;
  Ref<Text> nameTxt, ammoTxt, subValueText, addValueText, ammoValueText;
  Ref<Image> iconImg;
  Ref<Button> subButton, addButton, subConfigButton, addConfigButton;
  Ref<InputField> inputField;
  Ref<BuyButton> ammoGoldButton, ammoCashButton;
  // The captions over the price buttons, shown with their buttons.
  Ref<Text> goldCaptionTxt, cashCaptionTxt;
  Ref<Render3D> render3D;
  Ref<Toggle> myToggle;
  Ref<buy_ammo::CM::Ammo> ammo;
  int32_t scaleValue = 10;
  int32_t minAmount = 1;
  UiCall<> ammoGoldAction, ammoCashAction;

  int32_t Amount() const { return amount_; }
  // Below one pack gives one pack; a million or more gives the most one purchase asks for.
  void SetAmount(int64_t value);

  // Fills the row for `shown` (none hides it) with the popup's purchase actions.
  void SetInfo(UiCall<> goldAction, UiCall<> cashAction, Ref<buy_ammo::CM::Ammo> shown,
               const Ref<buy_ammo::CM::WeaponInfo>& weaponInfo, int32_t weaponId);
  void UpdateAmmo(::Korvane::ConfigData::Enums::AmmoType ammoType, int32_t ammoCount);
  void ResetAmmo();
  void AddAmmoToBuy(int32_t ammoCount);
  void ShowUp();
  void HandleToggleChange(bool isOn);

  void AddOne() { Step(1); }
  void SubOne() { Step(-1); }
  void AddBig() { Step(int64_t{minAmount} * scaleValue); }
  void SubBig() { Step(-int64_t{minAmount} * scaleValue); }
  void OnAmountTyped(const Str& text);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Step(int64_t delta);
  int32_t amount_ = 1;
};

class C_LPopupBuyAmmo : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LPopupBuyAmmo, StackQuery::GetLayer>;
  using AmmoAnswer = buy_ammo::Answer<buy_ammo::RS::BuyAmmoResponseData>;

  Ref<SocketI_LPopupBuyAmmo> SocketI = New<SocketI_LPopupBuyAmmo>();
  Ref<SocketO_LPopupBuyAmmo> SocketO = New<SocketO_LPopupBuyAmmo>();
  std::vector<Ref<Button>> closeButton;
  Ref<Text> quanlityText;
  Ref<GameObject> lightObj;
  std::vector<Ref<BuyAmmoInfo>> BuyAmmoInfos;
  Ref<buy_ammo::CM::WeaponInfo> weaponInfo;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetWeapon(Ref<buy_ammo::CM::Weapon> currentWeapon);
  void UpdateInfo(const Ref<buy_ammo::CM::Weapon>& currentWeapon);
  void UpdateAmmo(int32_t Id);
  void OnAddAmmoToBuy(int32_t ammo);
  // Buys the amount of the row showing `accessoryType`.
  void HandlePurchaseAmmo(int32_t weaponID, int32_t accessoryType, bool cashBy);
  void OnPurchaseAmmoSuccess(AmmoAnswer answer);
  void HandleHidePopup();

 private:
  using Purchase = buy_ammo::PurchaseAction<C_LPopupBuyAmmo>;
  std::vector<Ref<Purchase>> purchases_;
};

// The ammunition buy popup in the menus: its template and its route (ShowPopupBuyAmmo with a
// weapon, HidePopupBuyAmmo).
struct BuyAmmoScreens {
  static void Register();
  static void RegisterTemplate();
};
