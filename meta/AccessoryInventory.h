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
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "meta/ArsenalHelpper.h"
#include "meta/CellRecords.h"
#include "services/ApiEnvelopes.h"
#include "services/data/DataCells.h"
#include "ui/shell/RouterSets.h"

class SocketI_AccessoryInventory : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_AccessoryInventory
#define SHOREHOLD_UI_ROWS "meta/SocketI_AccessoryInventoryRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_AccessoryInventory : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_AccessoryInventory
#define SHOREHOLD_UI_ROWS "meta/SocketO_AccessoryInventoryRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

namespace accessory_inventory {
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
template <class R>
using Answer = SocketI_UIManager::RecordAnswer<R>;
}  // namespace accessory_inventory

// The ui layer keeps stand-ins under the names of screens not built yet; the real ones live here.
namespace accessories {

class AccessoryInventoryScrollViewBase;
class TicketInventoryScrollView;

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
  // The grids: All first, then one per accessory type; the Ticket tab's list apart. Only the open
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
  // One record per shown Shorehold ticket, in configuration order.
  List<Ref<BoosterCellDto>> allTicket;
  Ref<BoosterCellDto> currentTicketSelected;

  // Builds the inventory under `parent` with its buttons and panels.
  static Ref<AccessoryInventoryController> Create(const Ref<GameObject>& parent);

  // The tab is shown: the equipped machine gun, the records, the first accessory selected (the
  // ticket tab is never reopened: it shows All).
  void Open();
  void ShowInventoryWithTab(AccessoryTabType tab);
  // The records of a tab (tickets have their own list).
  Cells AccessoriesOf(AccessoryTabType tab) const;
  // Owned tickets only.
  List<Ref<BoosterCellDto>> OwnedTickets() const;

  // ---- selection (the list cells')
  void SelectAccessory(const Ref<AccessoryCellDto>& accessory);
  void SelectTicket(const Ref<BoosterCellDto>& ticket);
  void SetTicketIcon(const Ref<UiSprite>& icon, const Str& value, bool ifLeftTxt);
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

  std::set<std::string> inFlight_;
};

}  // namespace accessories
