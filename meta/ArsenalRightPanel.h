#pragma once
// The new arsenal hub's information panel for the selected item (to the right of the item strip):
// the weapon panel shows a weapon's name, level stars, attribute values at its reached level, its
// combat power beside the campaign's requirement, and the buy, equip and upgrade buttons; the
// switcher picks the machine-gun or the launcher panel for a weapon and owns the fade groups around
// the panel. Button clicks reach the hub only through the handlers it hands in; the panel calls
// no server operation. The stored records change at once when a show starts; the visible content
// follows 0.5 s later.
#include <array>
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"
#include "meta/CellRecords.h"
#include "ui/shell/ScreenTypes.h"

class C_LArsenal_New;

namespace arsenal_panel {
namespace CM = ::Korvane::ConfigData::Models;
}  // namespace arsenal_panel

// The fade a content panel asks of its switcher (alpha to, over seconds).
using PanelFade = UiCall<float, float>;

class ArsenalWeaponRigthPanelInfo : public Component {
 public:
  using Weapon = Ref<arsenal_panel::CM::Weapon>;

  Ref<GameObject> backGround;
  Ref<CanvasGroup> combatPowerCanvas, ownCanvas, accessoryGroup;
  std::array<Ref<GameObject>, 5> starYellow;
  std::array<Ref<Image>, 5> starGray;
  Ref<Text> nameTxt, damgeValueTxt, firstRateValueTxt, magazinValueTxt, piercinglValueTxt, zoomValueTxt,
      reloadTimeValueTxt, velocityValueTxt, magazineRankValueTxt, scanningAngleValueTxt, piercingArmorPowerTxt;
  Ref<Text> powerName, combatPowerValueTxt, combatPowerValueTxt2, combatPowerLabelTxt2, combatPowerRequireTxt2;
  Ref<GameObject> upgradeGroup, equipedButton, buyGroup;
  Ref<Button> upgradeButton, equipButton, goldButton, cashButton;
  Ref<Text> goldPriceTxt, cashPriceTxt;

  Ref<WeaponCellDto> currentItemData;
  Weapon _weapon;
  PowerRequireData powwerData;

  // The attribute values of one show (single precision, as shown).
  struct Values {
    float damage = 0, fireRate = 0, piercing = 0, recoil = 0, magazine = 0, reloadTime = 0, velocity = 0,
          magazineRank = 0, scanningAngle = 0;
  };
  // The weapon's base values plus those of every level step reached at `level`.
  static Values ValuesAt(const arsenal_panel::CM::Weapon& weapon, int32_t level);
  // The combat power of those values (the launcher or the machine-gun formula).
  static int32_t CombatPower(const arsenal_panel::CM::Weapon& weapon, const Values& v);
  // A decimal value as the panel writes it (at most seven significant digits, no grouping).
  static std::string General(float value);

  void UpdateContent(Ref<WeaponCellDto> itemData, Weapon weapon, PowerRequireData power, bool showWithAlpha,
                     PanelFade fade);
  void SetEquipButtonEvent(UiCall<int32_t> handle);
  void SetGoldButtonEvent(UiCall<int32_t, bool> handle);
  void SetCashButtonEvent(UiCall<int32_t, bool> handle);
  void SetUpgradeButtonEvent(UiCall<Ref<WeaponCellDto>, Weapon> handle);
  void SetButtonUI(const Ref<WeaponCellDto>& itemData, const Weapon& weapon);
  void ShowCombatPowerRequire(bool isEnable);
  // Cancels the object's tweens and fades the group to `to` over `time` (quadratic ease-out).
  static void LeantweanAlphaBase(const Ref<GameObject>& object, const Ref<CanvasGroup>& group, float to, float time);

  // The buttons' listeners.
  void EquipClicked();
  void GoldClicked();
  void CashClicked();
  void UpgradeClicked();

 private:
  Routine ShowLater(uint64_t show, bool showWithAlpha, PanelFade fade);
  void Header(int32_t level);
  void ShowLevelItem(int32_t level);
  void ShowValues(int32_t level);
  void ShowCombatPowerColor();
  int32_t ShownLevel() const;
  int32_t ShownId() const { return currentItemData ? currentItemData->ID : 0; }

  UiCall<int32_t> equip_;
  UiCall<int32_t, bool> gold_, cash_;
  UiCall<Ref<WeaponCellDto>, Weapon> upgrade_;
  // Each show's number: a later show drops the delayed steps of an earlier one.
  uint64_t show_ = 0;
};

class ArsenalRigthPanelnfo : public Component {
 public:
  using Weapon = ArsenalWeaponRigthPanelInfo::Weapon;

  Ref<C_LArsenal_New> C_LArsenal;
  Ref<ArsenalWeaponRigthPanelInfo> arsenalWeaponRigthPanelInfo, arsenalBazokaRigthPanelInfo;
  Ref<CanvasGroup> rigthPanelCanvas, accessoryInventoryCanvas, buttonGroupCanvas, accessoryGroupCanvas,
      ticketImageCanvas, levelCanvas;

  // A weapon with ammunition kinds goes to the launcher panel, any other to the machine-gun panel.
  void ShowWeaponRigthPanelInfo(Ref<WeaponCellDto> itemData, Weapon weapon, bool showWithAlpha = true);
  // Wires the weapon buttons of the panel serving the tab (weapon tabs only; the launcher panel
  // when `isAmmo`).
  void SetButtonEvent(UiCall<int32_t> handleEquip, UiCall<int32_t, bool> handlePurchase,
                      UiCall<Ref<WeaponCellDto>, Weapon> showArsenalWeapon, ArsenalTabType currentTab, bool isAmmo);
  void SetButtonEventBase(const Ref<ArsenalWeaponRigthPanelInfo>& infoScript, UiCall<int32_t> handleEquip,
                          UiCall<int32_t, bool> handlePurchase, UiCall<Ref<WeaponCellDto>, Weapon> showArsenalWeapon);

  void LeantweanRigthPanelAlpha(float to, float time);
  // Every caller fades out; the faded group keeps catching touches unless it is fully shown.
  void LeanTweanAccessoryGroupAlpha(float to, float time);
  void LeanTweanButtonGroupCanvas(bool isInventory);
  void ShowAccessorInventoryCanvas(bool show);
  void SetCanvasRigthPanel(float to, float time);
  void BlockRaycaster(float value);
  void ShowLevelRigthPanel(bool show);

  Ref<ArsenalWeaponRigthPanelInfo> GetArsenalWeaponRigthPanelInfoScript() const { return arsenalWeaponRigthPanelInfo; }
  Ref<ArsenalWeaponRigthPanelInfo> GetArsenalBazokaRigthPanelInfoScript() const { return arsenalBazokaRigthPanelInfo; }

  // Builds the panel (both weapon panels and the fade groups) under `parent`.
  static Ref<ArsenalRigthPanelnfo> Create(const Ref<GameObject>& parent);

 private:
  Routine ButtonGroupSequence(bool isInventory);
  Routine InventorySequence(bool show);
};
