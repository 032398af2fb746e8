#pragma once
// The accessory equip screen "E_LArsenalAccessory_New": one weapon of the arsenal hub and the
// player's quality accessories in five type tabs. Each tab lists that type's accessories behind a
// none cell (the empty slot); the right panel compares the weapon as it is with the weapon wearing
// the chosen accessory; the equip button fits the chosen accessory, or takes it off when the none
// cell is chosen.
//
// The screen shares the inventory's refusals (does not fit, slot not opened) and call shape. An
// equip goes out at once when it replaces the slot's worn accessory, after a confirm when it moves
// an accessory off another weapon. One equip per accessory is in flight; its OK answer changes the
// records in place, so every list and tab mark reads the new state; any other answer changes
// nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "framework/VMF_Component.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/PreviewNodes.h"
#include "services/ApiEnvelopes.h"
#include "services/data/DataCells.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenSets.h"
#include "ui/shell/ScreenTypes.h"

class C_LArsenal_New;
class C_LArsenalWeaponNew;
class Image;
class Text;
class Toggle;
class ToggleGroup;
class ViewItemController;
struct UiSprite;

namespace accessories {

class C_LArsenalAccessoryNew;

// A number as the panel prints it: rounded to `decimals` (halves to even), shortest form.
std::string PanelNumber(double value, int decimals);

// The right panel of the equip screen. Figures, changes and power are kept as the texts shown.
class ArsenalAccessoryRigthPanelInfo {
 public:
  static constexpr int kRows = 6;
  static constexpr int kSpecialRows = 4;
  using Weapon = Ref<::Korvane::ConfigData::Models::Weapon>;

  // ---- shown
  std::array<std::string, kRows> figureTxt{}, addedTxt{};
  std::array<bool, kRows> addedShown{};
  // Per row: the chosen accessory has a line of that row (the figure is drawn in the line colour).
  std::array<bool, kRows> rowHasLine{};
  // Per row: the change is a gain.
  std::array<bool, kRows> addedGain{};
  std::string combatPowerValueTxt, combatPowerValueTxt2, combatPowerRequireTxt2;
  std::string addedCombatPowerTxt, addedCombatPowerTxt2;
  bool combatPowerValueShown = true, requireShown = false, addedPowerShown = false, addedPowerShown2 = false;
  bool addedPowerGain = false;
  // The power with a campaign requirement is drawn red.
  bool powerRed = false;
  std::string nameTxt, qualityTxt;
  float levelAlpha = 1;
  int32_t starsLit = 0;
  Ref<GameObject> upgradeGroup, upgradeButton, equipButton, equipedButton;
  // Tinted by the chosen accessory's quality, easing towards it.
  Ref<Image> background;
  Color lastColor{0, 0, 0, 0};
  std::array<bool, kSpecialRows> specialShown{};
  std::array<std::string, kSpecialRows> specialAttributeName{};
  std::array<float, kSpecialRows> specialAttributeValue{};

  // ---- state
  Ref<WeaponCellDto> weaponData;
  Weapon _weapon;
  Ref<AccessoryCellDto> accessoryData;
  // Base figures (the weapon at its level) and worn figures, by row.
  std::array<float, kRows> base{}, worn{};
  std::array<float, kRows> addedValue{};
  float currentCombatpowerEquiped = 0;
  int32_t combatPowerPoint = 0;
  bool firstUpdate = true;
  PowerRequireData powerRequireData;

  void UpdateContent(const Ref<WeaponCellDto>& itemData, const Weapon& weapon, const PowerRequireData& require);
  void UpdateAccessoryContent(const Ref<AccessoryCellDto>& accessory);
  void ShowAccessoryAttribute(const Ref<AccessoryCellDto>& accessory);
  void ReShowWeaponInfo(bool isNoneCell);
  void OnNoneCellClicked(const ArsenalHelpper::Cells& allAccessory, AccessoryTabType type);
  void ShowAccessoryAttributeEmpty(bool isNoneCellEquiped);
  void ReSetEquipedValue();
  void ShowWeaponInfoAfterEquipAccessory(const Ref<AccessoryCellDto>& accessory);
  void SetEquipedButton();
  // The notice text of a listed special line.
  std::string ShowNotify(int index) const;

  // The attribute type of a row.
  static AccessoryAttributeType RowType(int row);

 private:
  bool WornByWeapon(const AccessoryCellDto& a) const;
  void ShowNormalAttributes(const AccessoryCellDto& a, int& c);
  void ShowSpecialAttributes(const AccessoryCellDto& a);
  void ShowCombatPower(const AccessoryCellDto& a);
  void Compare(int row, float added);
  void ShowRequirement();
  void ShowCombatPowerColor();

 public:
  // A colour already aimed at starts nothing; another replaces the running tint.
  void UpdateBackgroundColor(Color color);
};

// One accessory cell of a type list, as drawn.
struct AccessoryScrollViewCell {
  Ref<AccessoryCellDto> accessory;
  int32_t myIndex = 0;
  bool selected = false;
  std::string itemName;
  // Worn by another weapon: the "equipped on" text; worn by this one: the equipped mark.
  bool equipOnDifferenWeapon = false;
  std::string equipOnTxt;
  bool equipedMark = false;
  int32_t starsLit = 0;
  // The cell's toggle, in its list's radio group with the none cell.
  Ref<Toggle> myToggle;
};

class AccessoryViewControllerBase;

// The toggle of a list cell (index >= 0) or of the none cell (index -1): it hands its changes to
// its list while the cell is enabled.
class AccessoryEquipCellToggle : public Component {
 public:
  AccessoryViewControllerBase* list = nullptr;
  int32_t index = -1;
  Ref<Toggle> toggle;
  void OnValueChange(bool isOn);
  // Follows the toggle (once, whichever of set-up and enabling comes first).
  void Listen(bool on);

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }

 private:
  bool listening_ = false;
};

// The list of one type tab: the none cell, then the type's accessories in sort order.
class AccessoryViewControllerBase {
 public:
  C_LArsenalAccessoryNew* C_LArsenalAccessory = nullptr;
  AccessoryTabType type = AccessoryTabType::Suppessor;
  // The grid the cells are laid in, the viewport and the container (pixels).
  float cellWidth = 200, cellHeight = 240, spacing = 10, paddingLeft = 10, viewportWidth = 1200;
  float containerWidth = 0, containerOffset = 0;
  bool hasNoneCell = false, hasNoneContent = false, noneCellSelected = false;
  std::vector<AccessoryScrollViewCell> cells;
  // The tab's list group the cells' toggles sit in, their radio group and the none cell's toggle.
  Ref<GameObject> cellsRoot;
  Ref<ToggleGroup> toggleGroup;
  Ref<Toggle> noneToggle;
  int32_t selectedIndex = -1;
  bool firstUpdate = true;
  ArsenalHelpper::Cells ListAccessoryCellDto;
  // The panel's tint by quality index 0-3.
  std::array<Color, 4> backgroundColor{Color(0.35f, 0.35f, 0.35f, 1), Color(0.16f, 0.45f, 0.2f, 1),
                                       Color(0.15f, 0.3f, 0.6f, 1), Color(0.45f, 0.2f, 0.55f, 1)};

  // The tab group is shown: the list is taken (and sorted) the first time, then drawn.
  void Shown();
  void InitData();
  void UpdateContent(const ArsenalHelpper::Cells& data);
  void ReUpdateSelectedIndex(int32_t index);
  void UpdateSelectedIndex(int32_t index);
  void SetScrollRectSetting();
  void UpdateScrollPositon(int32_t index);
  void ShowNoneCell();
  void ReUpdateCellContentAffterEquip(const Str& equipObjId, const Str& unEquipObjId);
  // A tap on the cell at `index`, or on the none cell.
  void OnCellValueChange(int32_t index, bool isOn);
  void OnNoneCellValueChange(bool isOn);

 private:
  void Draw(AccessoryScrollViewCell& cell) const;
  // The none cell's toggle, made once; the cells' toggles, made afresh with the cells.
  void MakeNoneToggle();
  Ref<Toggle> MakeToggle(const std::string& name, int32_t index, int32_t slot);
  void DropCellToggles();
  // The toggles show the selection without reporting it.
  void ShowSelection();
};

class C_LArsenalAccessoryNew : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LArsenalAccessoryNew, StackQuery::GetLayer>;
  using Cells = ArsenalHelpper::Cells;
  using Weapon = Ref<::Korvane::ConfigData::Models::Weapon>;
  static constexpr int kTabs = 5;
  // The type of each tab position.
  static constexpr std::array<AccessoryTabType, kTabs> kTabTypes = {
      AccessoryTabType::Suppessor, AccessoryTabType::Magazine, AccessoryTabType::FlashLight,
      AccessoryTabType::SpecialAccessories, AccessoryTabType::Charm};

  Ref<SocketO_ArsenalWeaponN> SocketO = New<SocketO_ArsenalWeaponN>();
  Ref<SocketI_ArsenalWeaponN> SocketI = New<SocketI_ArsenalWeaponN>();

  // ---- screen parts (the template's)
  // By tab position: the list group and its highlight bar.
  std::array<Ref<GameObject>, kTabs> ListAccessoryGroup{}, listSelectedBG{};
  // By tab position: the tab's icon (the fourth turns white while its tab is open).
  std::array<Ref<Image>, kTabs> iconsTab{};
  // By type: the worn mark and whether the tab shows the locked border.
  std::array<Ref<GameObject>, kTabs> equipedImage{};
  std::array<bool, kTabs> tabLocked{};
  // By type: the tab's border (its toggle's image) and the type icon inside it; [0] the open
  // border, [1] the locked one.
  std::array<Ref<Image>, kTabs> accessoryBoder{}, accessoryIcon{};
  std::array<Ref<UiSprite>, 2> boders{};
  // The five tabs, one radio group.
  Ref<Toggle> SuppessorToggle, MagazineToggle, FlashLightToggle, SpecialAccessoriesToggle, CharmToggle;
  // The level notice: which of the two, its text and whether it is up.
  int notifyIndex = 0;
  float notifyOffset = 0;
  std::string notifyContent;
  bool notifyShown = false;
  ArsenalAccessoryRigthPanelInfo arsenalAccessoryRigthPanelInfo;
  // The tutorial's overlay and the groups its steps raise above or lower below it; the upgrade
  // button's tint (grey while a step points elsewhere).
  Ref<GameObject> PanelTUT, PanelTopbar, rawImage, ButtonGroup, RightPanelInfo, ScrollView;
  Color upgradeTint = Color::White();
  // The screen's content root: the hub's 3D group sits under it while the screen is open.
  Ref<GameObject> ContentObj;
  // The hub's weapon model with its accessory nodes and its placements, and the accessory model
  // shown on it.
  Ref<C_TPSAccessoryPath> centerItemFollow;
  Ref<ViewItemController> viewItemScript;
  Ref<GameObject> currentAccessoryClicked;
  // By type.
  std::array<AccessoryViewControllerBase, kTabs> viewControllers{};

  // ---- state
  Ref<C_LArsenal_New> C_LArsenal;
  // The weapon upgrade screen below, when the screen was opened over it: the 3D group goes back
  // under it on closing.
  Ref<::C_LArsenalWeaponNew> C_LArsenalWeapon;
  Ref<WeaponCellDto> currentItemData;
  Weapon weapon;
  AccessoryTabType currentTab = AccessoryTabType::Suppessor;
  int32_t currentTabSelected = 0;
  std::array<int32_t, kTabs> listAccessoryTabUnLock{};
  Ref<AccessoryCellDto> currentAccessorySelected;
  bool isNoneCellClicked = false;
  Cells allAccessory;
  // By type; absent when the player has no accessory at all.
  std::array<Cells, kTabs> listTypeAccessory{};

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  // While the tooltip is up, a press anywhere takes it down.
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The tooltip box beside a button, naming it; closable 0.2 s later, so that the opening tap
  // does not close it.
  Ref<GameObject> notifyObj;
  Ref<Text> _notifyContent;
  bool isShowNotify = false;
  void ShowNotify(const Ref<GameObject>& button);

  void SetSelectedTab(AccessoryTabType type);
  // The tabs' handlers, by position; each reports where the pointer was.
  void OnSuppessorToggle(bool isOn);
  void OnMagazineToggle(bool isOn);
  void OnFlashLightToggle(bool isOn);
  void OnSpecialAccessoriesToggle(bool isOn);
  void OnCharmToggle(bool isOn);
  Ref<Toggle> TabToggle(int32_t position) const;
  // A tab toggle at `position` switched on or off; `pointerX` is where it was tapped.
  void OnValueChangeBase(bool isOn, int32_t position, float pointerX = 0);
  // The level notice goes 3 s after it was sized; a newer notice starts the count again.
  Routine HideNotifyLater();
  Routine NotifyClosable();
  void SetUnlockAccessoryUI();
  // The hub's camera on the weapon model's node of the type, and the model in that type's
  // close-up with the picture at its spot.
  void SetCenterTrans(AccessoryTabType type);
  bool IsTypeLocked(AccessoryTabType type) const;
  int32_t UnlockLevel(AccessoryTabType type) const;
  int32_t WeaponId() const;
  AccessoryViewControllerBase& GetCurrentScrollView();
  const Cells& ListOf(AccessoryTabType type) const { return listTypeAccessory[static_cast<size_t>(type)]; }

  void OnTutEvent(int32_t n);

  // ---- the lists' forwarders
  void ShowNoneCell();
  // Shows the accessory's model on the weapon model's node of its type; none removes the shown one.
  void OnViewAccessoryClicked(const Ref<AccessoryCellDto>& accessory);

  // ---- buttons
  void ShowAccessoryUpgrade();
  void OnEquipAccessory();
  void HandleEquipAccessory(const Ref<AccessoryCellDto>& accessory, bool isUnEquip, const Str& unequipObjectId);
  bool InFlight(const std::string& key) const { return inFlight_.count(key) > 0; }
  void CallEnded(const std::string& key);
  void OnEquipAnswer(const Str& objectId, const Str& unequipObjectId, bool isUnEquip,
                     const SocketI_UIManager::RecordAnswer<
                         ::Korvane::API::SharedData::Models::ResponseData::EquipAccessoryResponseData>& a);
  void ReUpdateAccessoryContentAffterEquiped(const Str& objectId, const Str& unequipObjectId, bool isUnEquip);

 private:
  void Prepare();
  void LoadData();
  // The four tab handlers and the two buttons, followed while the screen lives.
  void FollowControls(bool on);
  void UpdateSelectedTab(int32_t position, bool isOn);
  Ref<AccessoryCellDto> FindOwned(const Str& objectId) const;
  std::weak_ptr<C_LArsenalAccessoryNew> Self();

  bool prepared_ = false, panelFilled_ = false, following_ = false;
  std::set<std::string> inFlight_;
};

class E_LArsenalAccessoryNew : public E_VMF_UI_Layer {
 public:
  Ref<accessories::C_LArsenalAccessoryNew> C_LArsenalAccessoryNew;
  void SocketLink() override { C_LArsenalAccessoryNew = GetComponent<accessories::C_LArsenalAccessoryNew>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

}  // namespace accessories
