#pragma once
// The accessory inventory, one tab of the arsenal hub: the player's quality accessories and
// Shorehold tickets in seven type tabs, the selected accessory with Upgrade, Sell and Equip, the
// selected ticket with Equip and Unequip.
//
// Its three server actions (sale, equip on the equipped machine gun, ticket toggle) go through the
// data manager: the loading overlay, the call on a worker, the answer on the main loop while the
// inventory exists. A sale sells the accessory named in its confirm dialog, whatever the list shows
// when the dialog is confirmed; an equip equips the accessory it asked about. One call per action
// and item is in flight at a time. The ticket buttons are drawn from the cached tickets after an
// answer, so a refused toggle shows the ticket as it is.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/CellRecords.h"
#include "services/ApiEnvelopes.h"
#include "services/data/DataCells.h"
#include "ui/shell/RouterSets.h"

class SocketI_AccessoryInventory : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_AccessoryInventory
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketI_AccessoryInventoryRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_AccessoryInventory : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_AccessoryInventory
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketO_AccessoryInventoryRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LArsenal_New;
class Button;
class Toggle;
class CanvasGroup;
class NShowNotify;
class AccessoryPositionController;

namespace accessory_inventory {
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = SocketI_UIManager::RecordAnswer<R>;
}  // namespace accessory_inventory

// The accessory screens keep to a namespace of their own: the menus name other layers alike.
namespace accessories {

class AccessoryInventoryScrollViewBase;
class TicketInventoryScrollView;

class AccessoryInventoryController;

// A special row of the detail panel: a tap opens its notice bubble.
class InventorySpecialRow : public Component {
 public:
  AccessoryInventoryController* controller = nullptr;
  Ref<Button> button;
  int32_t index = 0;
  void Pressed();

 protected:
  void Start() override;
};

class AccessoryInventoryController : public Component {
 public:
  using Cells = ArsenalHelpper::Cells;
  // At most this many tickets are equipped at once.
  static constexpr int32_t kMaxEquippedTickets = 5;

  Ref<SocketI_AccessoryInventory> SocketI = New<SocketI_AccessoryInventory>();
  Ref<SocketO_AccessoryInventory> SocketO = New<SocketO_AccessoryInventory>();

  // ---- screen parts (the template's)
  Ref<GameObject> upgradeButton, sellButton, equipButton, equipedButton;
  Ref<GameObject> equipTicketButton, unEquipTicketButton;
  Ref<GameObject> accessoryPanel, ticketPanel;
  // The ticket panel's picture and its label, on the left for a missile ticket, else on the right.
  Ref<Image> ticketImage;
  Ref<Text> ticketLeftTxt, ticketRigthTxt;
  // The seven tabs by tab index (Suppessor, Magazine, FlashLight, SpecialAccessories, Charm,
  // Ticket, All): toggle, selected background and icon (only the fourth's icon is recoloured).
  static constexpr int32_t kTabs = 7;
  std::array<Ref<Toggle>, kTabs> tabToggles{};
  std::array<Ref<Image>, kTabs> listSelectedBG{}, iconsTab{};
  // The ticket panel's texts.
  Ref<Text> ticketName, ownTxt, descripttion;
  // The accessory detail panel: name, quality (coloured by quality), combat power, one row per
  // basic line type (each row named after its type), four special rows with their notice bubbles,
  // five level stars and the icon of the weapon the accessory is on.
  Ref<Text> itemName, qualityTxt, combatPowerTxt;
  std::array<Color, 4> qualityColor{Color(0.8f, 0.8f, 0.8f, 1), Color(0.2f, 0.6f, 1, 1), Color(0.7f, 0.3f, 1, 1),
                                    Color(1, 0.68f, 0, 1)};
  // [0] a row the accessory has, [1] a row it lacks.
  std::array<Color, 2> attributeColor{Color::White(), Color(0.5f, 0.5f, 0.5f, 1)};
  std::vector<Ref<GameObject>> attributes;
  std::vector<Ref<Image>> iconAttributes;
  std::vector<Ref<Text>> attributesValue;
  std::vector<Ref<GameObject>> specialAttributes;
  std::vector<Ref<Text>> specialAttributesTxt;
  // Each special row's own bubble; `showNotify` holds those of the filled rows.
  std::vector<Ref<NShowNotify>> specialNotices;
  std::array<Ref<NShowNotify>, 4> showNotify{};
  std::array<std::string, 4> specialAttributeName{};
  std::array<float, 4> specialAttributeValue{};
  std::vector<Ref<GameObject>> starYellow;
  std::vector<Ref<Image>> starGray;
  Ref<CanvasGroup> weaponUsingCanvas;
  Ref<Image> weaponUsingIcon;
  // The new-item badges of the type tabs, by accessory type (Suppessor ... SpecialAccessories).
  std::array<Ref<GameObject>, 5> notifyObj{};
  // The 3D preview: the hub (its render camera), the model's parent, the model shown.
  Ref<::C_LArsenal_New> C_LArsenal;
  Ref<Transform> renderParent;
  Ref<GameObject> currentAccessoryClicked;
  Ref<AccessoryPositionController> accessoryPositionController;
  // The grids in list order (All, Suppessor, Magazine, FlashLight, SpecialAccessories, Charm); the
  // Ticket tab's list apart. Only the open
  // tab's page is active.
  std::vector<Ref<AccessoryInventoryScrollViewBase>> listScrollView;
  Ref<TicketInventoryScrollView> ticketInventoryScrollView;

  // ---- state
  AccessoryTabType currentTab = AccessoryTabType::All;
  // Every owned accessory, sorted; each record's Index is its position.
  Cells allAccessory;
  Ref<AccessoryCellDto> currentAccessory;
  int32_t selectedIndex = 0;
  // The sale price offered by the last sale dialog.
  float cashValue = 0;
  int32_t currentWeaponEquiped = 0;
  int32_t accessoryPowerBase = 0;
  // New accessories per type (Suppessor ... SpecialAccessories).
  std::array<int32_t, 5> countNew{};
  // The re-click window: every selection shows its model for a second after the tab opens.
  bool isReClickInventory = false;
  // One record per shown Shorehold ticket, in configuration order.
  List<Ref<BoosterCellDto>> allTicket;
  Ref<BoosterCellDto> currentTicketSelected;

  // Builds the inventory under `parent` with its buttons and panels.
  static Ref<AccessoryInventoryController> Create(const Ref<GameObject>& parent);

  // The tab is shown: the equipped machine gun, the records, the first accessory selected (the
  // ticket tab is never reopened: it shows All).
  void Open();
  // The tab is left: the model goes.
  void Close();
  void ShowInventoryWithTab(AccessoryTabType tab);
  // A tab toggle changed; the handlers pass their tab index and type.
  void OnValueChange(int32_t tabIndex, bool isOn, AccessoryTabType tab);
  void OnSuppessorToggle(bool on) { OnValueChange(0, on, AccessoryTabType::Suppessor); }
  void OnMagazineToggle(bool on) { OnValueChange(1, on, AccessoryTabType::Magazine); }
  void OnFlashLightToggle(bool on) { OnValueChange(2, on, AccessoryTabType::FlashLight); }
  void OnSpecialToggle(bool on) { OnValueChange(3, on, AccessoryTabType::SpecialAccessories); }
  void OnCharmToggle(bool on) { OnValueChange(4, on, AccessoryTabType::Charm); }
  void OnTicketToggle(bool on) { OnValueChange(5, on, AccessoryTabType::Ticket); }
  void OnAllToggle(bool on) { OnValueChange(6, on, AccessoryTabType::All); }
  static int32_t TabIndexOf(AccessoryTabType tab);
  // The records of a tab (tickets have their own list).
  Cells AccessoriesOf(AccessoryTabType tab) const;
  // Owned tickets only.
  List<Ref<BoosterCellDto>> OwnedTickets() const;

  // ---- selection (the list cells')
  void SelectAccessory(const Ref<AccessoryCellDto>& accessory);
  void SelectTicket(const Ref<BoosterCellDto>& ticket);
  void SetTicketIcon(const Ref<UiSprite>& icon, const Str& value, bool ifLeftTxt);
  void ShowTicketRigthPanelInfo(const Ref<BoosterCellDto>& ticket);
  // ---- the detail panel
  void ShowTopInformation(const Ref<AccessoryCellDto>& accessory);
  void ShowAccessoryAttributes(const Ref<AccessoryCellDto>& accessory);
  void ShowLevelItem(int32_t level);
  void SetWeaponUsingUI(int32_t weaponID);
  // Special row `index`'s bubble with its name and value.
  void ShowNotify(int32_t index);
  // Shows the accessory's model under the render parent with the hub's camera on it; none removes
  // the model shown.
  void OnViewAccessoryClicked(const Ref<AccessoryCellDto>& accessory);
  // The type badges from the counts.
  void ShowTypeBadges();
  // A ticket bought on the hub: its cells show the hub's record again.
  void UpdateTicketInfo(const Ref<accessory_inventory::CM::TicketInfo>& ticket);
  void ShowPanel(bool isTicket);
  void DeActiveAllButton();
  void SetUpgradeButton(int32_t level);
  void SetEquipedButton(int32_t weaponUsing);
  // A new accessory was seen: its mark goes from every list and the record is new no more.
  void SubtractionNotify(const Ref<AccessoryCellDto>& accessory);
  // The grid of a tab (All for the ticket tab, which has its own list).
  Ref<AccessoryInventoryScrollViewBase> ListOf(AccessoryTabType tab) const;

  // ---- actions (the buttons')
  void ShowAccessoryUpgrade();
  void OnSellAccessory();
  void OnEquipAccessory();
  void OnEquipTicket();
  int32_t CountTicketEquiped() const;
  int32_t CountTicketPurchase() const;
  // The list index of the open tab: All 0, Suppessor 1, Magazine 2, FlashLight 3,
  // SpecialAccessories 4, Charm 5, Ticket 6 (the ticket list, kept apart).
  int32_t GetCurrentTabIndex() const;
  void SetCurrentAccessory(const Ref<AccessoryCellDto>& accessory);
  // "---" and any text that is no number read 0.
  static float ConvertStringToFloat(const std::string& value);
  // The accessory panel or the ticket panel shown for 1, hidden for 0.
  void ShowPanelCanvas(int32_t alpha);
  void ShowTicketPanelCanvas(int32_t alpha);
  // The two cells an equip changed, in the open tab's grid first, then in every other grid.
  void ReloadCellContent(const Str& equipedObjId, const Str& unEquipObjId,
                         const Ref<AccessoryCellDto>& accessoryEquiped, const Ref<AccessoryCellDto>& accessoryUnEquip);

  // The confirmed actions: by the accessory's instance id, refused when it is no longer owned.
  void SellAccessory(const Str& objectId, int32_t itemId, float cash);
  void EquipAccessory(const Str& objectId, int32_t weaponId);

  // Rebuilds the records from the cached account and keeps `selectedObjId` selected when it is
  // still owned (else the first record of the tab).
  void ReloadData(const List<Str>& consumeIds, const Str& selectedObjId);
  // The cached tickets again; the selected ticket's buttons drawn from its state.
  void ReloadTickets();
  // Whether a call of that action and item is waiting for its answer.
  bool InFlight(const std::string& key) const { return inFlight_.count(key) > 0; }

  // ---- answers (main loop; reached only while the inventory exists)
  void OnSellAnswer(const Str& objectId, float cash,
                    const accessory_inventory::Answer<accessory_inventory::RS::SellAccessoryResponseData>& a);
  void OnEquipAnswer(const Str& objectId, const Str& unequipObjectId, int32_t weaponId,
                     const accessory_inventory::Answer<accessory_inventory::RS::EquipAccessoryResponseData>& a);
  void OnEquipTicketAnswer(int32_t ticketId);
  void CallEnded(const std::string& key);

  void OnDestroy() override;

 private:
  Ref<accessory_inventory::RS::GetAccountResponseData> Account() const;
  Ref<AccessoryCellDto> FindOwned(const Str& objectId) const;
  Ref<WeaponCellDto> WeaponCell(int32_t weaponId) const;
  void BuildTickets();
  bool Claim(const std::string& key);
  std::weak_ptr<AccessoryInventoryController> Self();

  Routine ReClickWindow();
  void ShowTabParts(int32_t tabIndex, bool isOn);
  // Listens to the tab toggles and the panels' buttons, once for the inventory's life.
  void FollowTabs();
  bool followingTabs_ = false;
  Coroutine reClick_;
  std::set<std::string> inFlight_;
};

// Serves the hub's inventory tab (the hub's seam) from this room's controller; the arsenal's
// registration installs it.
void ServeHubInventory();

}  // namespace accessories
