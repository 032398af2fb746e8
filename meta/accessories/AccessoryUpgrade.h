#pragma once
// The feeding upgrade "E_LAccessoryUpgrade": one accessory eats up to five other owned accessories.
// Each consumable is worth a fixed experience and Cash price; the screen previews the experience
// bar, the levels the accessory reaches and the Cash total, and sends one upgrade with the
// accessory and the five consumable slots. The picking state (slots, totals, the max flag) is the
// screen's; the lists only ask it.
//
// An equipped consumable is asked about first; its yes picks it only when the pick is still
// allowed then (another pick may have filled the slots meanwhile). One upgrade is in flight at a
// time.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/ApiEnvelopes.h"
#include "services/data/DataCells.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenSets.h"

class Button;
class C_LArsenal_New;
class NShowNotify;
class Toggle;

namespace accessories {
class C_LAccessoryUpgrade;
}  // namespace accessories

// One consumable slot of the feeding screen: it shows the accessory picked into it, and a tap on
// it puts the accessory back.
class PickAccessoryController : public Component {
 public:
  Ref<AccessoryInventoryScrollCellContent> accessoryInventoryScrollCellContent;
  Ref<accessories::C_LAccessoryUpgrade> upgradeScreen;
  Ref<Button> myButton;
  int32_t myIndex = 0;

  void UpdateContent(const Ref<AccessoryCellDto>& accessory);
  void Pressed();

 protected:
  // Tappable while shown.
  void OnEnable() override;
  void OnDisable() override;
};

namespace accessories {

class AccessoryUpgradeScrollViewBase;

// A special row of the feeding screen: a tap shows its notice.
class UpgradeSpecialRow : public Component {
 public:
  C_LAccessoryUpgrade* screen = nullptr;
  Ref<Button> button;
  int32_t index = 0;
  void Pressed();

 protected:
  // Tappable while shown.
  void OnEnable() override;
  void OnDisable() override;
};

class C_LAccessoryUpgrade : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LAccessoryUpgrade, StackQuery::GetLayer>;
  using Cells = ArsenalHelpper::Cells;
  static constexpr int kSlots = 5;
  static constexpr int32_t kTopLevel = 5;

  Ref<SocketO_ArsenalWeaponN> SocketO = New<SocketO_ArsenalWeaponN>();
  Ref<SocketI_ArsenalWeaponN> SocketI = New<SocketI_ArsenalWeaponN>();

  // ---- screen parts (the template's)
  AccessoryInventoryScrollCellContent accessoryItemContent;
  Ref<GameObject> cashButton, upgradeButton;
  // The button inside cashButton that sends the upgrade.
  Ref<Button> cashUpgradeButton;
  std::array<Ref<PickAccessoryController>, kSlots> ElementScripts{};
  std::array<Ref<GameObject>, kSlots> emptyObjs{};
  // The grids in tab order (All, Suppessor, Magazine, FlashLight, SpecialAccessories, Charm), each
  // on its tab's page, with the tab toggles, their selected backgrounds and icons.
  std::vector<Ref<AccessoryUpgradeScrollViewBase>> lists;
  std::vector<Ref<GameObject>> listAccessoryTabGroup;
  std::vector<Ref<Toggle>> tabToggles;
  std::vector<Ref<Image>> listSelectedBG, iconsTab;
  AccessoryTabType currentTab = AccessoryTabType::All;
  Ref<AccessoryUpgradeScrollViewBase> currentScrollView;

  // ---- shown figures
  // The fed accessory: name, quality (and its colour), one row per basic line type in type order
  // (its value and the gain of one level, or "---" and "0" hidden when it lacks the line), up to four
  // special rows, the combat power and the gain of one level.
  static constexpr int kRows = 6;
  std::string itemName, qualityTxt;
  Color qualityTxtColor = Color::White();
  std::array<Color, 4> qualityColor{Color(0.8f, 0.8f, 0.8f, 1), Color(0.2f, 0.6f, 1, 1), Color(0.7f, 0.3f, 1, 1),
                                    Color(1, 0.68f, 0, 1)};
  std::array<std::string, kRows> attributesValue{}, addedsValue{};
  std::array<bool, kRows> rowHasLine{}, addedShown{};
  std::array<std::string, 4> specialAttributeName{};
  std::array<float, 4> specialAttributeValue{};
  std::array<bool, 4> specialShown{};
  // The special rows (shown while their line is) and the notice of each.
  std::array<Ref<GameObject>, 4> specialAttributes{};
  std::array<Ref<NShowNotify>, 4> showNotify{};
  int32_t accessoryPowerBase = 0;
  std::string combatPowerTxt, addedCombatPowerTxt;
  bool addedCombatPowerShown = false;
  float currentExpFill = 0, addedExpFill = 0;
  std::string expValueTxt, cashUpgradeValueTxt;
  // The level the star row previews.
  int32_t previewLevel = 0;

  // ---- state
  List<Str> ConsumeIds;
  // The accessory shown in each slot.
  std::array<Ref<AccessoryCellDto>, kSlots> picked{};
  bool isFullSlotPickAccessory = false;
  Ref<AccessoryCellDto> accessoryUpgrade;
  int32_t selectedIndex = 0;
  Cells allAccessory;
  int32_t firtIndex = 0;
  int32_t tempAddedExp = 0;
  int32_t tempCashUpgrade = 0;
  bool isMaxExpUpgrade = false;
  bool isEmpty = true;

  void OnComponentAwake() override {}
  void SocketLink() override;
  // The tab toggles are followed and the All tab is turned on.
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- tabs
  void OnValueChange(int32_t tabIndex, bool isOn, AccessoryTabType tab);
  void OnAllToggle(bool on) { OnValueChange(0, on, AccessoryTabType::All); }
  void OnSuppessorToggle(bool on) { OnValueChange(1, on, AccessoryTabType::Suppessor); }
  void OnMagazineToggle(bool on) { OnValueChange(2, on, AccessoryTabType::Magazine); }
  void OnFlashLightToggle(bool on) { OnValueChange(3, on, AccessoryTabType::FlashLight); }
  void OnSpecialToggle(bool on) { OnValueChange(4, on, AccessoryTabType::SpecialAccessories); }
  void OnCharmToggle(bool on) { OnValueChange(5, on, AccessoryTabType::Charm); }
  int32_t GetCurrentTabIndex() const;

  void SetAccessorySelected(List<Ref<AccessoryCellDto>> all, Ref<AccessoryCellDto> selected);

  // ---- worth of a consumable
  static int32_t ExpOf(const AccessoryCellDto& consumable);
  static int32_t CashOf(const AccessoryCellDto& consumable);
  // step(l) and reach(l) of the accessory being upgraded.
  int32_t Step(int32_t level) const;
  int32_t Reach(int32_t level) const;

  // ---- picking
  // A tap on a list cell: unpicks a picked accessory, else tries to pick it.
  void OnCellTapped(const Str& objId);
  // Whether objId may be picked now.
  bool CanPick(const Str& objId) const;
  void UpdateSelectedIndex(const Str& objId);
  void OnPickAccessory(int32_t elementIndex, const Ref<AccessoryCellDto>& accessory, const Str& objId);
  void OnUnPickUpgradeAccessory(int32_t slot);
  int32_t GetCurrentSlotEmpty() const;
  int32_t GetCurrentSlotPicked() const;
  void ShowPreview();
  // Every grid redraws its pick marks (hidden ones too, so they are right when shown).
  void UpdatePickedBG();
  void ShowFillSlider(float currentValue, float addedValue, int32_t sumExpUpgrade);
  void ShowTopInformation(const Ref<AccessoryCellDto>& accessory);
  void ShowAccessoryAttributes(const Ref<AccessoryCellDto>& accessory);
  // The notice of special row `index`: its line and value, and what one level adds (a fifth).
  void ShowNotify(int32_t index);

  // ---- the upgrade
  void OnUpgradeAccessory();
  bool InFlight() const { return inFlight_; }
  void OnUpgradeAnswer(const SocketI_UIManager::RecordAnswer<
                       ::Korvane::API::SharedData::Models::ResponseData::UpgradeAccessoryResponseData>& a);
  void CallEnded();
  void ReloadData(const Ref<::Korvane::ConfigData::Models::AccessoryInfo>& newAccessory);

 private:
  Ref<AccessoryCellDto> Find(const Str& objId) const;
  Ref<C_LArsenal_New> Hub() const;
  void ShowAccessory(const Ref<AccessoryCellDto>& accessory);
  void ClearSlots();
  void FollowTabs(bool on);
  // The first display scrolls the open grid to the accessory once its cells are built.
  Routine ScrollToFirst();

  bool inFlight_ = false;
};

class E_LAccessoryUpgrade : public E_VMF_UI_Layer {
 public:
  Ref<accessories::C_LAccessoryUpgrade> C_LAccessoryUpgrade;
  void SocketLink() override { C_LAccessoryUpgrade = GetComponent<accessories::C_LAccessoryUpgrade>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

}  // namespace accessories
