/*
 * Runs the arsenal screen: it builds the item and cell lists from the account snapshot and the
 * configuration, shows one tab at a time and sends purchases and equips to the server.
 * OnValueChange switches currentTab, by which the other methods choose their list, strip and
 * panel. A purchase or equip claims a key, runs on a worker as a HubCall and returns on the main
 * loop, where CallEnded frees the key before the answer is handled. Item lists must be rebuilt
 * before the cells made from them, and the account taken before both. RegisterTemplate builds the
 * objects these methods work on.
 */
#include "meta/arsenal/ArsenalHub.h"

#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/ArsenalStrips.h"
#include "meta/arsenal/HubInventory.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/OwnedCall.h"
#include "meta/preview/Render3D.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "framework/VMF_FileHelper.h"
#include "services/ApiEnvelopes.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The included file takes its parameters as these four macros. The next block gives the same names
// other values, which compiles only if that file undefines them at its end. SocketI holds the
// ports the hub calls for an answer.
#define SHOREHOLD_UI_SET SocketI_LArsenal_New
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketI_LArsenal_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LArsenal_New
#define SHOREHOLD_UI_ROWS "meta/arsenal/SocketO_LArsenal_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = arsenal_hub::CM;
namespace RS = arsenal_hub::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using arsenal_hub::Answer;

namespace {

// Gives the hub for as long as it can still be used: a destroyed component may still be held by a
// reference, so a lock alone is not enough. The cast is unchecked, so the weak pointer must have
// been made from a C_LArsenal_New, as each caller here does.
std::shared_ptr<C_LArsenal_New> Alive(const std::weak_ptr<VMF_UIComponent>& hub) {
  auto h = std::static_pointer_cast<C_LArsenal_New>(hub.lock());
  return h && !h->IsDestroyed() ? h : nullptr;
}

// One server call of the hub, run on a worker with the hub's incoming set; the answer goes to the
// hub on the main loop while the hub exists. `key` names the call's guard.
template <class R>
struct HubCall {
  using A = Answer<R>;
  std::weak_ptr<VMF_UIComponent> hub;
  std::string key;
  int32_t id = 0;
  std::function<A()> work;
  // Gets the answer even when it is null, so each handler tests it first. It runs after CallEnded,
  // when the key is free again.
  void (C_LArsenal_New::*answered)(int32_t, const A&) = nullptr;

  A Run() { return work ? work() : A(); }
  void Answered(const A& a) {
    if (auto h = Alive(hub)) {
      // Before the handler, so the guard and the loading overlay go away even when the handler
      // returns at once on a null answer.
      h->CallEnded(key);
      ((*h).*answered)(id, a);
    }
  }
  // An exception in the work frees the guard and hides the overlay but shows no message; without
  // this the key would stay claimed and later presses on that item would do nothing.
  void Failed(std::exception_ptr) {
    if (auto h = Alive(hub)) h->CallEnded(key);
  }
};

template <class R>
void StartCall(const std::shared_ptr<HubCall<R>>& call) {
  using A = Answer<R>;
  // The maker lets go of the call when it returns, so the bound delegates are what keeps it until
  // the answer or the error has been delivered.
  Workers::Run(Delegate<A()>(Bind<&HubCall<R>::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&HubCall<R>::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&HubCall<R>::Failed>(call)));
}

// The snapshots' reads: no guard, no overlay; a failed read changes nothing.
struct ProfileRead {
  Ref<SocketI_LArsenal_New> in;
  std::weak_ptr<VMF_UIComponent> hub;
  // A missing port gives a null answer, which OnProfileAnswer ignores, so ProfileInfo keeps its
  // earlier value.
  Answer<RS::GetProfileResponseData> Run() { return in && in->GetProfile ? in->GetProfile->Call() : nullptr; }
  void Answered(const Answer<RS::GetProfileResponseData>& a) {
    if (auto h = Alive(hub)) h->OnProfileAnswer(a);
  }
  void Failed(std::exception_ptr) {}
};
// The ticket counterpart of ProfileRead. Its answer just replaces TicketInfo; the cells show the
// new amounts after the next BuildTicketCells.
struct TicketRead {
  Ref<SocketI_LArsenal_New> in;
  std::weak_ptr<VMF_UIComponent> hub;
  Answer<RS::GetTicketResponseData> Run() { return in && in->GetTicket ? in->GetTicket->Call() : nullptr; }
  void Answered(const Answer<RS::GetTicketResponseData>& a) {
    if (auto h = Alive(hub)) h->OnTicketAnswer(a);
  }
  void Failed(std::exception_ptr) {}
};

// The change notices may come from a worker: their work runs on the main loop, while the hub
// exists.
template <class Info>
struct MarksJob {
  std::weak_ptr<VMF_UIComponent> hub;
  List<Ref<Info>> infos;
  void (C_LArsenal_New::*apply)(List<Ref<Info>>) = nullptr;
  void Run() {
    if (auto h = Alive(hub)) ((*h).*apply)(infos);
  }
};

// A decimal integer text; none for anything else.
bool ParseInt(const Str& text, int64_t& out) {
  const std::string s = text.ValueOr("");
  if (s.empty()) return false;
  // from_chars accepts no leading blank or plus sign, and the end test refuses trailing text:
  // "120" gives 120, while "120a" gives false. The output may already hold 120 in the second case,
  // so use it only after true. A number too large for 64 bits also gives false.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// The layers that cover the hub's content while they are open.
constexpr std::string_view kWeaponPanel = "E_LArsenalWeapon_New", kTurretPanel = "E_LArsenalTurret_New",
                           kAccessoryEquip = "E_LArsenalAccessory_New", kAccessoryPack = "E_LAccessoryPack",
                           kSupporterPanel = "E_LArsenalSupporter_New";

// Joins operation and item, as in BuyWeapon:12, so buying weapon 12 blocks neither equipping it
// nor buying weapon 13.
std::string Key(const char* operation, int32_t id) { return std::string(operation) + ":" + std::to_string(id); }

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenal_New::SocketLink() {
  // Each message registered here is unregistered by name in SocketUnlink; add to both together,
  // since the handlers are bound to this plain pointer and could otherwise be called after the hub
  // is gone.
  auto& o = *SocketO;
  o.SetTabType->Register({}, Bind<&C_LArsenal_New::SetTabType>(this));
  o.SetWeaponId->Register({}, Bind<&C_LArsenal_New::SetWeaponId>(this));
  o.SetTurretId->Register({}, Bind<&C_LArsenal_New::SetTurretId>(this));
  o.SetSupporterId->Register({}, Bind<&C_LArsenal_New::SetSupporterId>(this));
  o.LayerCreate->Register(Bind<&C_LArsenal_New::OnLayerCreate>(this));
  o.LayerDestroy->Register(Bind<&C_LArsenal_New::OnLayerDestroy>(this));
  o.LayerReCreate->Register(Bind<&C_LArsenal_New::OnLayerReCreate>(this));
  o.OnWeaponChanged->Register(Bind<&C_LArsenal_New::OnWeaponChanged>(this));
  o.OnTurretChanged->Register(Bind<&C_LArsenal_New::OnTurretChanged>(this));
  o.TutEvent->Register(Bind<&C_LArsenal_New::OnTutEvent>(this));
  o.TutEvent2->Register(Bind<&C_LArsenal_New::OnTutEvent2>(this));
}

void C_LArsenal_New::SocketUnlink() {
  auto& o = *SocketO;
  if (!o.SetTabType) return;
  o.SetTabType->UnRegister();
  o.SetWeaponId->UnRegister();
  o.SetTurretId->UnRegister();
  o.SetSupporterId->UnRegister();
  o.LayerCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.LayerReCreate->UnRegister();
  o.OnWeaponChanged->UnRegister();
  o.OnTurretChanged->UnRegister();
  o.TutEvent->UnRegister();
  o.TutEvent2->UnRegister();
}

// Connects the controls first, then takes the snapshots, builds lists and cells from them, and
// shows the tab last. The steps depend on one another: the lists read the account and the events,
// the cells read the lists, and the tab's toggles reach the hub through the listeners added at the
// top.
void C_LArsenal_New::OnComponentCreate() {
  // The top bar takes the hub's background while the hub is open.
  SocketO->SetTopbarColor->Publish(false);
  // UiCall is given a reference to the hub, not this; OnComponentDestroy fetches the same
  // reference and binds the same methods, so that RemoveListener can match the entries.
  Ref<C_LArsenal_New> self = GetComponent<C_LArsenal_New>();
  // A toggle's position is its ArsenalTabType value, 0 for machine guns up to 6 for the accessory
  // inventory. ShowTab, OnValueChange and RegisterTemplate use the same numbers, so a tab cannot
  // be moved in one place alone.
  if (tabToggles[0])
    tabToggles[0]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnMachineGunToggle>(self));
  if (tabToggles[1])
    tabToggles[1]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnBazokaToggle>(self));
  if (tabToggles[2])
    tabToggles[2]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnVipGunToggle>(self));
  if (tabToggles[3])
    tabToggles[3]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnTurretToggle>(self));
  if (tabToggles[4])
    tabToggles[4]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnSupporterToggle>(self));
  if (tabToggles[5])
    tabToggles[5]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnTicketToggle>(self));
  if (tabToggles[6])
    tabToggles[6]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal_New::OnAccessoryInventoryToggle>(self));
  for (const Ref<WeaponScrollViewNew>& strip : weaponStrips)
    if (strip) strip->HandleBuyWeapon = UiCall<int32_t, bool>::Bind<&C_LArsenal_New::HandlePurchaseWeapon>(self);
  if (turretStrip)
    turretStrip->HandleBuyTurret = UiCall<int32_t, bool>::Bind<&C_LArsenal_New::HandlePurchaseTurret>(self);
  if (ticketStrip)
    ticketStrip->HandleBuyTicket =
        UiCall<int32_t, bool, int32_t, bool>::Bind<&C_LArsenal_New::HandlePurchaseTicket>(self);
  if (arsenalRigthPanelInfo) {
    // Both weapon panels (the machine-gun one, and the launcher one for weapons with ammunition).
    using Panel = ArsenalRigthPanelnfo;
    const Panel::ShowWeapon showWeapon = Panel::ShowWeapon::Bind<&C_LArsenal_New::ShowWeaponUpgrade>(self);
    const Panel::ShowTurret showTurret = Panel::ShowTurret::Bind<&C_LArsenal_New::ShowTurretUpgrade>(self);
    const Panel::ShowSupporter showSupporter = Panel::ShowSupporter::Bind<&C_LArsenal_New::ShowSupporterUpgrade>(self);
    for (bool ammo : {false, true})
      arsenalRigthPanelInfo->SetButtonEventBase(
          ammo ? arsenalRigthPanelInfo->GetArsenalBazokaRigthPanelInfoScript()
               : arsenalRigthPanelInfo->GetArsenalWeaponRigthPanelInfoScript(),
          UiCall<int32_t>::Bind<&C_LArsenal_New::HandleEquipWeapon>(self),
          UiCall<int32_t, bool>::Bind<&C_LArsenal_New::HandlePurchaseWeapon>(self), showWeapon);
    arsenalRigthPanelInfo->SetButtonEvent(UiCall<int32_t>::Bind<&C_LArsenal_New::HandleEquipTurret>(self),
                                          UiCall<int32_t, bool>::Bind<&C_LArsenal_New::HandlePurchaseTurret>(self),
                                          showWeapon, showTurret, showSupporter, ArsenalTabType::Turret, false);
    // A supporter is neither equipped nor bought here, so both of those calls are empty; the three
    // openers are passed as for the turret.
    arsenalRigthPanelInfo->SetButtonEvent(UiCall<int32_t>(), UiCall<int32_t, bool>(), showWeapon, showTurret,
                                          showSupporter, ArsenalTabType::Suporter, false);
    arsenalRigthPanelInfo->SetBuyTicketButtonEvent(
        UiCall<int32_t, bool, int32_t, bool>::Bind<&C_LArsenal_New::HandlePurchaseTicket>(self));
  }
  if (rotatePad) {
    rotatePad->OnFingerDrag->AddListener(Bind<&C_LArsenal_New::OnFingerDrag>(this));
    rotatePad->OnDragEnd->AddListener(Bind<&C_LArsenal_New::OnDragEnd>(this));
    padHeard_ = true;
  }
  AddlistenerAccessoryButton();
  if (buyAmmoButton) buyAmmoButton->onClick.AddListener(UiCall<>::Bind<&C_LArsenal_New::ShowBuyAmmoPopup>(self));
  // The account and the events have to be there before the first list: Rules hands both to the
  // code that decides ownership, locks and prices.
  TakeAccount();
  events = SocketI->GetWeaponEvents ? SocketI->GetWeaponEvents->Call() : nullptr;
  // Both reads only start here and answer later on the main loop. Until then the lists rest on a
  // ProfileInfo that may be null, and OnProfileAnswer rebuilds the weapon and turret cells.
  GetProfile();
  GetTicket();
  BuildSupporterList();
  BuildTicketList();
  BuildWeaponAndTurretCells();
  BuildSupporterCells();
  // An empty list, not null, until BuildLater makes the real ticket cells a tenth of a second
  // later.
  cellTicket = NewList<Ref<BoosterCellDto>>();
  StartCoroutine(BuildLater());
  // Started after the cells exist. With none, NextDiscountEnd would return MaxValue and the
  // routine would end for good, leaving expired sale prices on screen.
  StartCoroutine(FollowDiscountEnds());
  powerRequireData = SocketI->GetPowerRequireData ? SocketI->GetPowerRequireData->Call() : PowerRequireData{};
  ShowPowerMarks();
  // One empty model slot per listed item.
  listMachineGunRenderer.assign(ListMachineGun ? ListMachineGun->size() : 0, nullptr);
  listBazokaRenderer.assign(ListRocketLauncher ? ListRocketLauncher->size() : 0, nullptr);
  listVipGunRenderer.assign(ListVipGun ? ListVipGun->size() : 0, nullptr);
  listTurretRenderer.assign(ListTurret ? ListTurret->size() : 0, nullptr);
  listSupportRenderer.assign(ListSupporter ? ListSupporter->size() : 0, nullptr);
  // Last, because the toggle events it sets off work on the lists, the panel and the model slots
  // prepared above.
  ShowTab(tabType);
}

// The mirror of OnComponentCreate: a listener added there must be removed here with the same
// method and reference.
void C_LArsenal_New::OnComponentDestroy() {
  Ref<C_LArsenal_New> self = GetComponent<C_LArsenal_New>();
  if (!self) return;
  SocketO->SetTopbarColor->Publish(true);
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->RemoveAllEventButton();
  if (padHeard_ && rotatePad) {
    rotatePad->OnFingerDrag->RemoveListener(Bind<&C_LArsenal_New::OnFingerDrag>(this));
    rotatePad->OnDragEnd->RemoveListener(Bind<&C_LArsenal_New::OnDragEnd>(this));
  }
  RemoveListenerAccessoryButton();
  if (buyAmmoButton) buyAmmoButton->onClick.RemoveListener(UiCall<>::Bind<&C_LArsenal_New::ShowBuyAmmoPopup>(self));
  if (tabToggles[0])
    tabToggles[0]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnMachineGunToggle>(self));
  if (tabToggles[1])
    tabToggles[1]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnBazokaToggle>(self));
  if (tabToggles[2])
    tabToggles[2]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnVipGunToggle>(self));
  if (tabToggles[3])
    tabToggles[3]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnTurretToggle>(self));
  if (tabToggles[4])
    tabToggles[4]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnSupporterToggle>(self));
  if (tabToggles[5])
    tabToggles[5]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnTicketToggle>(self));
  if (tabToggles[6])
    tabToggles[6]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LArsenal_New::OnAccessoryInventoryToggle>(self));
}

// Leaves the ticket cells and the accessory lists out of the opening work. Until it has run, the
// accessory lists are unset, and ShowAccessoryHaveEquipUI skips them.
Routine C_LArsenal_New::BuildLater() {
  co_await WaitForSeconds(0.1f);
  BuildTicketCells();
  BuildAccessoryLists();
}

Routine C_LArsenal_New::FollowDiscountEnds() {
  // Sleeps until the nearest sale end, redraws, and looks again. With sales ending at 10:00 and
  // 12:00 it redraws at both times and then ends, since MaxValue means that none is left. An end
  // equal to the current time no longer counts in NextDiscountEnd, so the same one is not waited
  // for twice.
  for (DateTime end = NextDiscountEnd(); end != DateTime::MaxValue(); end = NextDiscountEnd()) {
    WaitUntil ended([end] { return RequestResponeHandler::UtcNow() >= end; });
    co_await ended;
    RedrawWeaponPrices();
  }
}

// The earliest sale end still ahead among the weapons the player does not own. The cells are read
// anew at each call, so lists rebuilt during a wait count from the next round.
DateTime C_LArsenal_New::NextDiscountEnd() const {
  const DateTime now = RequestResponeHandler::UtcNow();
  DateTime next = DateTime::MaxValue();
  for (const List<Ref<WeaponCellDto>>* cells : {&cellMachineGun, &cellRocketLauncher, &cellVipGun}) {
    if (!*cells) continue;
    for (const Ref<WeaponCellDto>& cell : **cells) {
      if (!cell || cell->IsPurchase) continue;
      const DateTime end = ArsenalItemRules::DiscountEnd(cell->EventData, cell->ID);
      if (end > now && end < next) next = end;
    }
  }
  return next;
}

void C_LArsenal_New::RedrawWeaponPrices() {
  for (const Ref<WeaponScrollViewNew>& strip : weaponStrips)
    if (strip) strip->RedrawPrices();
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->RedrawWeaponPrices();
}

void C_LArsenal_New::BuildAccessoryLists() {
  // Without account data the list becomes null and, below, so do the lists by type; the new mark
  // then goes off.
  allAccessory = AccountInfo && AccountInfo->AccessoryInfos
                     ? ArsenalHelpper::ConvertListAccessoryInfoToListAccessoryCellDto(AccountInfo->AccessoryInfos)
                     : nullptr;
  if (allAccessory) {
    allAccessory = ArsenalHelpper::SortAccessoies(allAccessory);
    // Numbered after sorting, so Index is the place in the sorted full list. A new sort needs a
    // new numbering.
    for (size_t i = 0; i < allAccessory->size(); ++i)
      if (const Ref<AccessoryCellDto>& a = (*allAccessory)[i]) a->Index = static_cast<int32_t>(i);
  }
  // Position t holds accessory type t, the number that the part slots and the equipped marks also
  // use.
  for (size_t t = 0; t < listTypeAccessory.size(); ++t)
    listTypeAccessory[t] =
        allAccessory ? ArsenalHelpper::GetAccessoriesByType(allAccessory, static_cast<AccessoryTabType>(t)) : nullptr;
  bool anyNew = false;
  if (allAccessory)
    for (const Ref<AccessoryCellDto>& a : *allAccessory) anyNew = anyNew || (a && a->IsNew);
  if (accessoryNotify) accessoryNotify->SetActive(anyNew);
}

// Clears the new flag by ObjectID, since the record passed in may be another object than the one
// in the list, and passes the change on through the port. The tab's mark stays as it is;
// HideAccessoryNotify or the next BuildAccessoryLists changes that.
void C_LArsenal_New::SubtractionAccessoryNew(const Ref<AccessoryCellDto>& record) {
  if (!record) return;
  if (allAccessory)
    for (const Ref<AccessoryCellDto>& a : *allAccessory)
      if (a && a->ObjectID == record->ObjectID) a->IsNew = false;
  if (SocketI->SetAccessoryNotify) SocketI->SetAccessoryNotify->Call(record, false, false);
}

void C_LArsenal_New::HideAccessoryNotify() {
  if (accessoryNotify) accessoryNotify->SetActive(false);
}

void C_LArsenal_New::ShowAccessoryHaveEquipUI() {
  // 0 means no selected weapon, and an unused accessory also has WeaponsUsing 0. Without the test
  // for 0 below, an empty selection would mark each type that has an unused accessory as equipped.
  const int32_t weaponId = currentWeaponSelected ? currentWeaponSelected->Id : 0;
  for (size_t i = 0; i < listTypeAccessory.size(); ++i) {
    const List<Ref<AccessoryCellDto>>& list = listTypeAccessory[i];
    if (!list) continue;
    bool equipped = false;
    for (const Ref<AccessoryCellDto>& a : *list)
      if (a && weaponId != 0 && a->WeaponsUsing == weaponId) equipped = true;
    accessoryTypeHaveEquip[i] = equipped;
    if (i < equipedImage.size() && equipedImage[i]) equipedImage[i]->SetActive(equipped);
  }
}

// Reads the selection after the wait, so when several weapons are selected quickly each run marks
// the slots for the latest one.
Routine C_LArsenal_New::EquipMarksLater() {
  co_await WaitForSeconds(0.1f);
  ShowAccessoryHaveEquipUI();
}

namespace {

template <class T>
Ref<T> AtIndex(const List<Ref<T>>& list, int32_t index) {
  if (!list || !C_LArsenal_New::InBounds(index, static_cast<int32_t>(list->size()))) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

}  // namespace

// The launcher tab gives null although it has a list: the selection here covers the weapons whose
// tabs can show part slots.
Ref<WeaponCellDto> C_LArsenal_New::GetCurrentItemSelected() const {
  if (currentTab == ArsenalTabType::Machinegun) return AtIndex(cellMachineGun, lastSelectedIndex);
  if (currentTab == ArsenalTabType::VipGun) return AtIndex(cellVipGun, lastSelectedIndex);
  return nullptr;
}

C_LArsenal_New::Weapon C_LArsenal_New::GetCurrentWeapon() const {
  if (currentTab == ArsenalTabType::Machinegun) return AtIndex(ListMachineGun, lastSelectedIndex);
  if (currentTab == ArsenalTabType::VipGun) return AtIndex(ListVipGun, lastSelectedIndex);
  return nullptr;
}

C_LArsenal_New::Weapon C_LArsenal_New::GetCurrentWeaponSelected() const {
  Weapon w = GetCurrentWeapon();
  // A VIP weapon that takes ammunition counts as no selection here, while GetCurrentWeapon still
  // returns it. Choose between the two by whether such a weapon should count.
  if (w && currentTab == ArsenalTabType::VipGun && w->AmmoInfos) return nullptr;
  return w;
}

C_LArsenal_New::Account C_LArsenal_New::GetAccountsResponseData() const {
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  return a ? a->Data : nullptr;
}

float C_LArsenal_New::GetCashInfo() const {
  return AccountInfo && AccountInfo->AccountInfo ? static_cast<float>(AccountInfo->AccountInfo->Cash) : 0.0f;
}

void C_LArsenal_New::TakeAccount() {
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  AccountInfo = a ? a->Data : nullptr;
  // The ownership index must follow the account at once, because Rules hands both out together and
  // would otherwise judge a new account by the old index.
  ArsenalItemRules::Index(AccountInfo, ownedWeapons_, ownedTurrets_);
}

// ---- tabs --------------------------------------------------------------------------------------

void C_LArsenal_New::ShowTab(ArsenalTabType tab) {
  // Sets the toggles and nothing else; the listeners added in OnComponentCreate do the switching,
  // so calling this before they are added changes no content.
  for (int i = 0; i < kTabCount; ++i)
    if (tabToggles[i]) tabToggles[i]->SetIsOn(i == static_cast<int>(tab));
}

// Serves the tab that goes off as well as the one that comes on. The part above the return on isOn
// handles either case; the part below runs for the opened tab alone.
void C_LArsenal_New::OnValueChange(int32_t tabIndex, bool isOn) {
  if (tabIndex < 0 || tabIndex >= kTabCount) return;
  // The shown tab's toggle cannot be pressed again.
  if (tabCanvases[tabIndex]) tabCanvases[tabIndex]->blocksRaycasts = !isOn;
  if (ListWeaponElement[tabIndex]) ListWeaponElement[tabIndex]->SetActive(isOn);
  if (listSelectedBG[tabIndex]) listSelectedBG[tabIndex]->SetActive(isOn);
  // An inactive tab's icon is grey, the VIP tab's orange.
  if (const Ref<Image>& icon = iconsTab[tabIndex])
    icon->color = isOn ? Color(1, 1, 1, 1)
                  : tabIndex == static_cast<int32_t>(ArsenalTabType::VipGun)
                      ? Color(1, 0.69803923f, 0, 1)
                      : Color(0.7372549f, 0.7372549f, 0.7372549f, 1);
  if (tabIndex == static_cast<int32_t>(ArsenalTabType::Booster)) {
    // The ticket picture stands on its tab alone, to slide in from the right at the next ticket.
    if (ticketImageCanvas) ticketImageCanvas->SetAlpha(isOn ? 1.0f : 0.0f);
    if (ticketRect)
      if (RectTransform* rect = RectTransform::Of(ticketRect->GetTransform().Get()))
        rect->SetAnchoredPosition({1300, 0});
    if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowCashAndGoldButton();
  }
  if (tabIndex == static_cast<int32_t>(ArsenalTabType::AccessoryInventory)) {
    if (inventoryRenderer) inventoryRenderer->SetActive(isOn);
    if (auto inventory = HubInventory::Current(); !isOn && inventory) inventory->Close(*this);
    // The inventory stands in the right panel's place while its tab is shown.
    if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowAccessorInventoryCanvas(isOn);
  }
  // There are six roots for seven tabs: the accessory inventory, tab 6, has its own
  // inventoryRenderer and fails the size test.
  if (tabIndex < static_cast<int32_t>(listItemRenderer.size()) && listItemRenderer[tabIndex]) {
    // The ticket picture stays while it slides away.
    if (isOn || tabIndex != static_cast<int32_t>(ArsenalTabType::Booster))
      listItemRenderer[tabIndex]->SetActive(isOn);
    else
      StartCoroutine(HideRootLater(tabIndex));
  }
  if (!isOn) return;
  // Must come before currentTab is overwritten: it needs the old tab to find the model to hide.
  HideShownModel(static_cast<int32_t>(currentTab));
  static constexpr void (C_LArsenal_New::*kBuilders[])(int32_t, int32_t, bool) = {
      &C_LArsenal_New::InstantiaMachineGunRenderer, &C_LArsenal_New::InstantiaBazokaRenderer,
      &C_LArsenal_New::InstantiaVipGunRenderer, &C_LArsenal_New::InstantiaTurretRenderer,
      &C_LArsenal_New::InstantiaSupporterRenderer};
  // The table follows the tab order from 0 to 4. Tickets and the inventory have no model to build,
  // so the pointer is null there and has to be tested before a call.
  InitItemRenderer = tabIndex < 5 ? kBuilders[tabIndex] : nullptr;
  currentTab = static_cast<ArsenalTabType>(tabIndex);
  if (currentTab == ArsenalTabType::AccessoryInventory) {
    if (auto inventory = HubInventory::Current()) inventory->Open(*this);
    // The weapon's part slots give way to the inventory.
    if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->LeanTweanAccessoryGroupAlpha(0, 0.5f);
  }
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowLevelRigthPanel(currentTab != ArsenalTabType::Booster);
  isChangeTab = true;
  StartCoroutine(EndChangeTab());
  if (pointLight)
    pointLight->SetIntensity(
        currentTab == ArsenalTabType::Turret || currentTab == ArsenalTabType::AccessoryInventory ? 5.0f : 3.0f);
  // Tabs from 3 on hold no weapons. On the three weapon tabs the button is left to
  // ShowBuyAmmoButton, which needs the selected weapon.
  if (tabIndex >= 3) ShowBuyAmmo(false);
}

Routine C_LArsenal_New::EndChangeTab() {
  co_await WaitForSeconds(0.5f);
  isChangeTab = false;
}

void C_LArsenal_New::ShowNotifyUnlockAccessory(int32_t levelUnlock, const Ref<GameObject>& parent) {
  // Only the notice's own earlier run stops: the hub's other timed work (the tab change's end, the
  // ticket cells' build) must still run.
  StartCoroutine(NotifyUnlockAccessory(++notice_, levelUnlock, parent));
}

// Each run keeps the number it was started with and gives up after a wait if a newer one exists.
// Press a slot, then another one second later: run 1 wakes after its three seconds, sees 2 and
// leaves the notice alone, and run 2 hides it at its own end. The parent is taken by value because
// the routine outlives the caller's reference.
Routine C_LArsenal_New::NotifyUnlockAccessory(uint64_t notice, int32_t levelUnlock, Ref<GameObject> parent) {
  if (NotifyObj.empty() || !NotifyObj[0] || !parent) co_return;
  Ref<GameObject> shown = NotifyObj[0];
  Ref<Text> label = notifyContent.empty() ? nullptr : notifyContent[0];
  RectTransform* at = RectTransform::Of(parent->GetTransform().Get());
  shown->GetTransform()->SetParent(parent->GetTransform(), true);
  RectTransform* box = RectTransform::Of(shown->GetTransform().Get());
  // Puts the notice half the slot's height down, so at -55 for a slot 110 high, and 25 to the
  // left.
  if (box) box->SetAnchoredPosition({-25, -((at ? at->Height() : 0) * 0.5f)});
  shown->SetActive(true);
  if (label) label->SetText(CompositeFormat::Format(Str("Yêu cầu nâng cấp level {0}"), {levelUnlock}));
  co_await WaitForSeconds(0.05f);
  if (notice != notice_) co_return;
  // The label's size has settled.
  if (box && label) box->SetSizeDelta({label->PreferredWidth() + 30, 50});
  co_await WaitForSeconds(3.0f);
  if (notice != notice_ || !shown) co_return;
  shown->SetActive(false);
}

// ---- part slots, ammunition button, ticket badge -------------------------------------------------

void AccessorySlotButton::Click() {
  // A click carries no argument, so this component on the button remembers which slot it is.
  if (hub) hub->ShowArsenalAccessory(type);
}

void C_LArsenal_New::AddlistenerAccessoryButton() {
  Ref<C_LArsenal_New> self = GetComponent<C_LArsenal_New>();
  for (size_t i = 0; i < listAccessoryButton.size(); ++i) {
    const Ref<Button>& button = listAccessoryButton[i];
    if (!button) continue;
    // ReloadArsenalWeaponData comes here again, so the component is reused and the old listeners
    // are dropped first; a second listener would open the screen twice for one press.
    Ref<AccessorySlotButton> slot = button->GetGameObject()->GetComponent<AccessorySlotButton>();
    if (!slot) slot = button->GetGameObject()->AddComponent<AccessorySlotButton>();
    slot->hub = self;
    slot->type = static_cast<int32_t>(i);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(UiCall<>::Bind<&AccessorySlotButton::Click>(slot));
  }
}

void C_LArsenal_New::RemoveListenerAccessoryButton() {
  for (const Ref<Button>& button : listAccessoryButton)
    if (button) button->onClick.RemoveAllListeners();
}

bool C_LArsenal_New::IsSlotLocked(int32_t type) const {
  if (type < 0 || type >= static_cast<int32_t>(accessoryBoder.size())) return false;
  const Ref<Image>& border = accessoryBoder[static_cast<size_t>(type)];
  // The lock is read from the border picture set by UnlockMarksLater, not from the weapon's table,
  // so changing how the borders are drawn also changes which slots can be opened. Pointers are
  // compared, so the border must hold the very sprite from boders.
  return border && boders[1] && border->sprite.Get() == boders[1].Get();
}

void C_LArsenal_New::ShowArsenalAccessory(int32_t type) {
  if (type < 0 || type >= static_cast<int32_t>(listAccessoryButton.size())) return;
  if (!IsSlotLocked(type)) {
    SocketO->ShowArsenalAccessoryWithTab->Publish(static_cast<AccessoryTabType>(type));
    return;
  }
  // The table counts types from 1, so slot 0 looks up key 1. A missing entry leaves 0 as the level
  // in the notice.
  int32_t level = 0;
  if (currentWeaponSelected && currentWeaponSelected->UnlockAccessoryType)
    currentWeaponSelected->UnlockAccessoryType->TryGetValue(type + 1, level);
  if (const Ref<Button>& button = listAccessoryButton[static_cast<size_t>(type)])
    ShowNotifyUnlockAccessory(level, button->GetGameObject());
}

void C_LArsenal_New::SetUnlockAccessoryUI(int32_t weaponLevel) { StartCoroutine(UnlockMarksLater(weaponLevel)); }

Routine C_LArsenal_New::UnlockMarksLater(int32_t weaponLevel) {
  co_await WaitForSeconds(0.5f);
  // The tab may have changed during the wait; the slots belong to the two weapon tabs named here.
  if (currentTab != ArsenalTabType::Machinegun && currentTab != ArsenalTabType::VipGun) co_return;
  const Map<int32_t, int32_t> table = currentWeaponSelected ? currentWeaponSelected->UnlockAccessoryType : nullptr;
  for (size_t i = 0; i < accessoryBoder.size(); ++i) {
    int32_t needed = 0;
    // A slot is locked only when the table has an entry for it and the weapon is below that level:
    // with 5 under key 3, a weapon at level 4 locks slot 2 and one at level 5 opens it. Without a
    // table each slot is open.
    const bool locked = table && table->TryGetValue(static_cast<int32_t>(i) + 1, needed) && weaponLevel < needed;
    if (const Ref<Image>& border = accessoryBoder[i]) border->sprite = boders[locked ? 1 : 0];
    if (i >= accessoryIcon.size() || !accessoryIcon[i]) continue;
    // The special part's icon is orange; a locked slot's icon is dimmed.
    const bool special = i == 4;
    accessoryIcon[i]->color = special  ? Color(1, 0.627451f, 0, locked ? 0.3529412f : 1)
                              : locked ? Color(0.39607844f, 0.39607844f, 0.39607844f, 1)
                                       : Color(1, 1, 1, 1);
  }
}

void C_LArsenal_New::ShowBuyAmmoButton(const Ref<WeaponCellDto>& weaponCell, const Weapon& weapon) {
  ShowBuyAmmo(weapon && weapon->AmmoInfos && weaponCell && weaponCell->IsPurchase);
}

void C_LArsenal_New::ShowBuyAmmoPopup() {
  // The weapon the button was shown for: the selection indexes the open tab's own list (the
  // machine guns' tab shows the button for an owned machine gun too).
  const List<Weapon>& list = currentTab == ArsenalTabType::Bazoka       ? ListRocketLauncher
                             : currentTab == ArsenalTabType::Machinegun ? ListMachineGun
                                                                        : ListVipGun;
  if (!list || lastSelectedIndex < 0 || lastSelectedIndex >= static_cast<int32_t>(list->size())) return;
  SocketO->ShowPopupBuyAmmo->Publish((*list)[static_cast<size_t>(lastSelectedIndex)]);
}

void C_LArsenal_New::SelectWeapon(int32_t index) {
  const bool vip = currentTab == ArsenalTabType::VipGun;
  if (!vip && currentTab != ArsenalTabType::Machinegun) return;
  // Weapon and cell are taken by the same index, so each cell list must keep the order of its
  // weapon list. The launcher tab does not get this far and leaves the selection unchanged.
  const List<Weapon>& weapons = vip ? ListVipGun : ListMachineGun;
  const List<Ref<WeaponCellDto>>& cells = vip ? cellVipGun : cellMachineGun;
  if (!weapons || index < 0 || index >= static_cast<int32_t>(weapons->size())) return;
  currentWeaponSelected = (*weapons)[static_cast<size_t>(index)];
  currentWeaponCellDtoSelected =
      cells && index < static_cast<int32_t>(cells->size()) ? (*cells)[static_cast<size_t>(index)] : nullptr;
  StartCoroutine(EquipMarksLater());
}

// On the first update there is no old badge to move away, so the time for sliding out is 0 and the
// new one comes in at once.
void C_LArsenal_New::SetTicketIcon(const Ref<UiSprite>& icon, const std::string& value, bool isLeftTxt,
                                   bool firstUpdate) {
  if (!ticketRect) return;
  StartCoroutine(SlideTicket(icon, value, isLeftTxt, firstUpdate ? 0.0f : 0.3f));
}

Routine C_LArsenal_New::SlideTicket(Ref<UiSprite> icon, std::string value, bool isLeftTxt, float out) {
  Ref<GameObject> badge = ticketRect;
  // The old picture leaves to the left in the given time, and the new one enters from the right in
  // 0.3 seconds. Picture and texts change between the two, while the badge is out of the way, so
  // the change is not seen.
  SlideX(badge, 0, -1300, out);
  if (out > 0) co_await WaitForSeconds(out);
  if (!badge) co_return;
  SlideX(badge, 1300, 0, 0.3f);
  if (ticketImage) ticketImage->sprite = icon;
  // The rate stands on one side; both labels get the text below, but just the enabled one shows
  // it, and its caption follows.
  if (ticketLeftTxt) ticketLeftTxt->SetEnabled(isLeftTxt);
  if (ticketRigthTxt) ticketRigthTxt->SetEnabled(!isLeftTxt);
  for (const Ref<Text>& label : {ticketLeftTxt, ticketRigthTxt}) {
    if (!label) continue;
    label->SetText(Str(value));
    // The rate's caption stands with the side that shows it.
    if (Ref<Transform> caption = label->GetTransform()->Find("Caption"))
      caption->GetGameObject()->SetActive(label->Enabled());
  }
}

// ---- the tutorials' steps ------------------------------------------------------------------------

namespace {

void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// The draw position among the object's siblings, relative to another object's as read now.
void PlaceBeside(const Ref<GameObject>& target, const Ref<GameObject>& other, int offset) {
  if (!target || !other) return;
  // Later siblings are drawn over earlier ones, so a positive offset from the darkening lifts the
  // target above it and a negative one puts it back below.
  target->GetTransform()->SetSiblingIndex(other->GetTransform()->GetSiblingIndex() + offset);
}

// The hub's corner over the darkening: at its place beside the top bar, drawn above the content.
void RaiseTopbar(const Ref<GameObject>& corner, float x) {
  if (!corner) return;
  if (RectTransform* rect = RectTransform::Of(corner->GetTransform().Get())) rect->SetAnchoredPosition({x, -43.86996f});
  Ref<Canvas> canvas = corner->GetComponent<Canvas>();
  if (!canvas) canvas = corner->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->SetSortingOrder(5);
}

}  // namespace

// Step 9 shows the darkening with the part slots and their frame above it; step 11 puts the slots
// back under it, hides the frame and raises the corner by the top bar. The darkening then stays on
// until 999.
void C_LArsenal_New::OnTutEvent(int32_t value) {
  const Ref<GameObject> slots = accessoryGroupCanvas ? accessoryGroupCanvas->GetGameObject() : nullptr;
  switch (value) {
    case 9:
      Show(PanelTUT, true);
      PlaceBeside(slots, PanelTUT, 1);
      PlaceBeside(PanelTUTAccessory, PanelTUT, 2);
      Show(PanelTUTAccessory, true);
      break;
    case 11:
      RaiseTopbar(PanelTopbar, 106.6633f);
      PlaceBeside(slots, PanelTUT, -1);
      Show(PanelTUTAccessory, false);
      break;
    case 999:
      Show(PanelTUT, false);
      break;
    default:
      break;
  }
}

// The same pattern for the 3D picture and the right panel: 123 lifts them above the darkening, 126
// lowers them and raises the corner, and 99 hides the darkening, which 126 leaves on.
void C_LArsenal_New::OnTutEvent2(int32_t value) {
  const Ref<GameObject> picture = rawImage ? rawImage->GetGameObject() : nullptr;
  switch (value) {
    case 99:
      Show(PanelTUT, false);
      break;
    case 123:
      Show(PanelTUT, true);
      PlaceBeside(picture, PanelTUT, 1);
      PlaceBeside(ButtonGroup, PanelTUT, 2);
      break;
    case 126:
      RaiseTopbar(PanelTopbar, 106.0329f);
      PlaceBeside(picture, PanelTUT, -2);
      PlaceBeside(ButtonGroup, PanelTUT, -1);
      break;
    default:
      break;
  }
}

void C_LArsenal_New::SlideX(const Ref<GameObject>& target, float from, float to, float time) {
  RectTransform* rect = RectTransform::Of(target->GetTransform().Get());
  if (!rect) return;
  // A slide still running on the object would go on writing its position, so it is stopped first.
  Tween::Kill(target);
  rect->SetAnchoredPosition({from, 0});
  if (time <= 0) {
    rect->SetAnchoredPosition({to, 0});
    return;
  }
  // The tween can outlast the object, so it holds it weakly and does nothing once the object is
  // gone.
  std::weak_ptr<GameObject> weak = target.Shared();
  Tween::Value(target, from, to, time, [weak](float x) {
    if (auto g = weak.lock())
      if (RectTransform* r = RectTransform::Of(g->GetTransform().Get())) r->SetAnchoredPosition({x, 0});
  }).SetEase(Ease::InCubic);
}

void C_LArsenal_New::ShowBuyAmmo(bool shown) {
  // Transparency and input are switched together and the object itself stays active; with the
  // alpha alone the unseen button would still take presses.
  if (!buyAmmoCanvas) return;
  buyAmmoCanvas->SetAlpha(shown ? 1.0f : 0.0f);
  buyAmmoCanvas->blocksRaycasts = shown;
  buyAmmoCanvas->interactable = shown;
}

// ---- lists ---------------------------------------------------------------------------------------

ArsenalItemRules C_LArsenal_New::Rules() const {
  // Built at each call from the snapshots held at that moment. Ask for it again after TakeAccount
  // or a new ProfileInfo instead of keeping one across the change.
  return {AccountInfo, ProfileInfo, events, ownedWeapons_, ownedTurrets_};
}

bool C_LArsenal_New::IsPurchase(int32_t weaponId) const { return Rules().IsPurchase(weaponId); }

bool C_LArsenal_New::IsTurretPurchase(int32_t turretId) const { return Rules().IsTurretPurchase(turretId); }

bool C_LArsenal_New::CheckLevelLock(int32_t LevelUnlock) { return ArsenalItemRules::CheckLevelLock(LevelUnlock); }

void C_LArsenal_New::BuildWeaponLists() {
  const ArsenalItemRules rules = Rules();
  ListMachineGun = rules.WeaponsOf(ConfigDataHelper::GetNormalMachineGuns());
  ListRocketLauncher = rules.WeaponsOf(ConfigDataHelper::GetNormalRocketLaunchers());
  ListVipGun = rules.WeaponsOf(ConfigDataHelper::GetVipGuns());
  // A rebuilt list has not been locked yet, so the locks are set again before cells are made from
  // it.
  UpdateListUnlock();
}

void C_LArsenal_New::BuildTurretList() {
  ListTurret = Rules().Turrets();
  UpdateListUnlock();
}

// Yields an empty list when the configuration has none, and drops null entries, so readers can
// rely on both.
void C_LArsenal_New::BuildSupporterList() {
  ListSupporter = NewList<Supporter>();
  if (List<Supporter> all = ConfigDataHelper::GetAllSupporter())
    for (const Supporter& s : *all)
      if (s) ListSupporter->push_back(s);
}

void C_LArsenal_New::BuildTicketList() { ListTicket = ArsenalItemRules::ShoreholdTickets(); }

bool C_LArsenal_New::OfferMissed(const Array<int32_t>& R, const Ref<CM::AccountInfo>& account,
                                 const Ref<RS::GetProfileResponseData>& profile) {
  return ArsenalItemRules::OfferMissed(R, account, profile);
}

bool C_LArsenal_New::HandleWeaponError(const Weapon& weapon) const { return Rules().HandleWeaponError(weapon); }

bool C_LArsenal_New::HandleTurretError(const Turret& turret) const { return Rules().HandleTurretError(turret); }

bool C_LArsenal_New::IsRemove(const Weapon& weapon) const { return Rules().IsRemove(weapon); }

bool C_LArsenal_New::IsRemove(const Turret& turret) const { return Rules().IsRemove(turret); }

void C_LArsenal_New::UpdateListUnlock() {
  const ArsenalItemRules rules = Rules();
  for (const List<Weapon>* list : {&ListMachineGun, &ListRocketLauncher, &ListVipGun}) rules.Lock(*list);
  rules.Lock(ListTurret);
}

void C_LArsenal_New::BuildTurretCells() { cellTurretData = Rules().TurretCells(ListTurret); }

// Lists with their locks come first, cells second: a cell made from an old list would show items
// and locks that no longer hold.
void C_LArsenal_New::BuildWeaponAndTurretCells() {
  BuildWeaponLists();
  BuildTurretList();
  cellMachineGun = Rules().WeaponCells(ListMachineGun);
  cellRocketLauncher = Rules().WeaponCells(ListRocketLauncher);
  cellVipGun = Rules().WeaponCells(ListVipGun);
  BuildTurretCells();
}

void C_LArsenal_New::BuildSupporterCells() { cellSupporter = Rules().SupporterCells(ListSupporter); }

void C_LArsenal_New::BuildTicketCells() { cellTicket = ArsenalItemRules::TicketCells(ListTicket, TicketInfo); }

// The read started here answers later, so the cells returned are made from the TicketInfo already
// held.
List<Ref<BoosterCellDto>> C_LArsenal_New::GetListBoosterCellDto() {
  GetTicket();
  BuildTicketCells();
  return cellTicket;
}

// Retakes the account and rebuilds the open tab alone; the other tabs keep their lists. Within a
// tab the order is list, locks, cells, then the strip and the panel, each step reading the one
// before it. Tickets and the inventory get the new account but no new list.
void C_LArsenal_New::ReloadData() {
  TakeAccount();
  switch (currentTab) {
    case ArsenalTabType::Machinegun:
      ListMachineGun = Rules().WeaponsOf(ConfigDataHelper::GetNormalMachineGuns());
      UpdateListUnlock();
      cellMachineGun = Rules().WeaponCells(ListMachineGun);
      break;
    case ArsenalTabType::Bazoka:
      ListRocketLauncher = Rules().WeaponsOf(ConfigDataHelper::GetNormalRocketLaunchers());
      UpdateListUnlock();
      cellRocketLauncher = Rules().WeaponCells(ListRocketLauncher);
      break;
    case ArsenalTabType::VipGun:
      ListVipGun = Rules().WeaponsOf(ConfigDataHelper::GetVipGuns());
      UpdateListUnlock();
      cellVipGun = Rules().WeaponCells(ListVipGun);
      break;
    case ArsenalTabType::Turret:
      BuildTurretList();
      BuildTurretCells();
      break;
    case ArsenalTabType::Suporter:
      BuildSupporterList();
      BuildSupporterCells();
      break;
    default:
      break;
  }
  // The open strip redraws the cells whose records changed (the ticket strip follows its own
  // purchases).
  if (ArsenalStripBase* strip = OpenStrip(); strip && currentTab != ArsenalTabType::Booster) strip->ReUpdateContent();
  ReshowPanel();
}

// The hub's fields hold the strips and this hands out plain pointers, so do not keep one past the
// hub. The accessory inventory has no strip and gives null.
ArsenalStripBase* C_LArsenal_New::StripOf(ArsenalTabType tab) const {
  switch (tab) {
    case ArsenalTabType::Machinegun:
    case ArsenalTabType::Bazoka:
    case ArsenalTabType::VipGun:
      return weaponStrips[static_cast<size_t>(tab)].Get();
    case ArsenalTabType::Turret:
      return turretStrip.Get();
    case ArsenalTabType::Suporter:
      return supporterStrip.Get();
    case ArsenalTabType::Booster:
      return ticketStrip.Get();
    default:
      return nullptr;
  }
}

ArsenalStripBase* C_LArsenal_New::OpenStrip() const {
  ArsenalStripBase* strip = StripOf(currentTab);
  // A strip under hidden content counts as closed, as while a weapon panel covers the hub, so
  // callers skip drawing what nobody sees.
  return strip && strip->GetGameObject()->ActiveInHierarchy() ? strip : nullptr;
}

void C_LArsenal_New::FollowPurchase() {
  // Relies on the order of the tab enum: the three weapon tabs and the turrets come first, and
  // supporters, tickets and the inventory are left out.
  if (currentTab > ArsenalTabType::Turret) return;
  if (ArsenalStripBase* strip = OpenStrip()) strip->UpdateSelectedIndexAfterPurchase();
}

void C_LArsenal_New::ReshowPanel() {
  if (!arsenalRigthPanelInfo) return;
  // The turret or supporter on the panel is shown again from its rebuilt record.
  if (currentTab == ArsenalTabType::Turret) {
    const Ref<ArsenalTurretRigthPanelInfo>& panel = arsenalRigthPanelInfo->arsenalTurretRigthPanelInfo;
    if (!panel || !panel->currentTuretData || !cellTurretData) return;
    // The shown item is found again by its id in the rebuilt list; the record the panel holds
    // would still carry the state before the change.
    for (const Ref<TurretCellDto>& cell : *cellTurretData)
      if (cell && cell->ID == panel->currentTuretData->ID)
        arsenalRigthPanelInfo->ShowTurretRigthPanelInfo(cell, ConfigDataHelper::GetTurretById(cell->ID));
  } else if (currentTab == ArsenalTabType::Suporter) {
    const Ref<ArsenalSupporterRigthPanelInfo>& panel = arsenalRigthPanelInfo->arsenalSupporterRigthPanelInfo;
    if (!panel || !panel->currentSupporterData || !cellSupporter) return;
    for (const Ref<SupporterCellDto>& cell : *cellSupporter)
      if (cell && cell->ID == panel->currentSupporterData->ID)
        arsenalRigthPanelInfo->ShowSupporterRigthPanelInfo(cell, ConfigDataHelper::GetSupporterById(cell->ID));
  }
}

void C_LArsenal_New::ShowWeaponUpgrade(Ref<WeaponCellDto> record, Weapon weapon) {
  SocketO->ShowArsenalWeaponNew->Publish(std::move(record), std::move(weapon));
}

void C_LArsenal_New::ShowTurretUpgrade(Ref<TurretCellDto> record, Turret turret) {
  SocketO->ShowArsenalTurretNew->Publish(std::move(record), std::move(turret));
}

void C_LArsenal_New::ShowSupporterUpgrade(Ref<SupporterCellDto> record, Supporter supporter) {
  SocketO->ShowArsenalSupporterNew->Publish(std::move(record), std::move(supporter));
}

namespace {

// The cell of that id in a cell list and the record of that id in its item list (each none when
// absent).
template <class Cell, class Item>
void FindItem(const List<Ref<Cell>>& cells, const List<Ref<Item>>& items, int32_t id, Ref<Cell>& cell,
              Ref<Item>& item) {
  // Cleared first, so a miss gives null and not the caller's old value. With a repeated id the
  // last entry wins, while FindWeapon takes the first.
  cell = nullptr;
  item = nullptr;
  if (cells)
    for (const Ref<Cell>& c : *cells)
      if (c && c->ID == id) cell = c;
  if (items)
    for (const Ref<Item>& i : *items)
      if (i && i->Id == id) item = i;
}

}  // namespace

// Swaps the caller's record and weapon for those of the rebuilt lists and makes them the current
// selection. On a tab without weapons both arguments keep their values, but the slot marks and
// listeners below are renewed all the same.
void C_LArsenal_New::ReloadArsenalWeaponData(Ref<WeaponCellDto>& itemData, Weapon& weapon, int32_t weaponID) {
  const List<Ref<WeaponCellDto>>* cells = currentTab == ArsenalTabType::Machinegun ? &cellMachineGun
                                          : currentTab == ArsenalTabType::Bazoka   ? &cellRocketLauncher
                                          : currentTab == ArsenalTabType::VipGun   ? &cellVipGun
                                                                                   : nullptr;
  if (cells) {
    const List<Weapon>& weapons = currentTab == ArsenalTabType::Machinegun ? ListMachineGun
                                  : currentTab == ArsenalTabType::Bazoka   ? ListRocketLauncher
                                                                           : ListVipGun;
    FindItem(*cells, weapons, weaponID, itemData, weapon);
    currentWeaponCellDtoSelected = itemData;
    currentWeaponSelected = weapon;
  }
  // The level is asked for the present time, as it can depend on the clock; without a record it is
  // 0, which locks each slot whose table entry is above 0.
  SetUnlockAccessoryUI(itemData ? itemData->GetLevel(RequestResponeHandler::UtcNow()) : 0);
  AddlistenerAccessoryButton();
}

void C_LArsenal_New::ReloadArsenalTurretData(Ref<TurretCellDto>& itemData, Turret& turret, int32_t turretID) {
  FindItem(cellTurretData, ListTurret, turretID, itemData, turret);
}

void C_LArsenal_New::ReloadArsenalSupporterData(Ref<SupporterCellDto>& itemData, Supporter& supporter,
                                                int32_t supporterID) {
  FindItem(cellSupporter, ListSupporter, supporterID, itemData, supporter);
}

// Looks in the list of the given tab, which need not be the open one; tabs without weapons and
// unknown ids give null.
C_LArsenal_New::Weapon C_LArsenal_New::FindWeapon(ArsenalTabType tab, int32_t id) const {
  const List<Weapon>* list = tab == ArsenalTabType::Machinegun ? &ListMachineGun
                             : tab == ArsenalTabType::Bazoka   ? &ListRocketLauncher
                             : tab == ArsenalTabType::VipGun   ? &ListVipGun
                                                               : nullptr;
  if (!list || !*list) return nullptr;
  for (const Weapon& w : **list)
    if (w->Id == id) return w;
  return nullptr;
}

// ---- affordability -------------------------------------------------------------------------------

float C_LArsenal_New::GetDiscountWeaponEvent(int32_t itemID) const { return Rules().GetDiscountWeaponEvent(itemID); }

bool C_LArsenal_New::CheckPurchase(const Ref<CM::Currency>& Price) const { return Rules().CheckPurchase(Price); }

bool C_LArsenal_New::CheckPurchaseWeapon(const Ref<CM::Currency>& Price, float discount) const {
  return Rules().CheckPurchaseWeapon(Price, discount);
}

bool C_LArsenal_New::CheckPurchase(const Turret& turret, bool byWithCash) const {
  return Rules().CheckPurchase(turret, byWithCash);
}

bool C_LArsenal_New::CheckPurchase(const Ticket& itemInSD, bool byWithCash, int32_t Amount) {
  // Ticket prices are checked against AccountResponseData, which is read through the port when
  // still missing and is separate from the AccountInfo used for weapons. The ticket is
  // dereferenced below, so the caller must have tested it.
  if (!AccountResponseData) {
    Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
    AccountResponseData = a ? a->Data : nullptr;
  }
  return CheckPurchase(ArsenalTicketRigthPanelInfo::BuyInfoFor(*itemInSD), byWithCash, Amount);
}

bool C_LArsenal_New::CheckPurchase(const Ref<CM::BuyInfo>& buyInfo, bool byWithCash, int32_t Amount) const {
  if (!buyInfo) return false;
  const Ref<CM::AccountInfo> a = AccountResponseData ? AccountResponseData->AccountInfo : nullptr;
  if (!a) return false;
  // Widened before the multiplication: 50,000 tickets at 50,000 each make 2,500,000,000, which
  // does not fit in a signed 32-bit number.
  const int64_t amount = Amount;
  return byWithCash ? a->Cash >= amount * buyInfo->CashPrice : a->Gold >= amount * buyInfo->GoldPrice;
}

// ---- calls -------------------------------------------------------------------------------------

bool C_LArsenal_New::InFlight(const std::string& operation, int32_t id) const {
  return inFlight_.count(Key(operation.c_str(), id)) > 0;
}

// False when the key is already held, so a second press before the answer sends nothing. A claimed
// key goes free in CallEnded, so after a successful claim the call must really be started, with no
// early return between.
bool C_LArsenal_New::Claim(const std::string& key) { return inFlight_.insert(key).second; }

// Runs on the main loop when the answer or the error arrives. inFlight_ has no lock of its own, so
// keep its use to that loop.
void C_LArsenal_New::CallEnded(const std::string& key) {
  inFlight_.erase(key);
  SocketO->HideLoading->Publish();
}

void C_LArsenal_New::RefusedBy(ReturnCode code) {
  if (code == ReturnCode::LockedItem) SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked);
  if (code == ReturnCode::NotEnoughCash) SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
  if (code == ReturnCode::NotEnoughGold) SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
}

void C_LArsenal_New::HandlePurchaseWeapon(int32_t weaponID, bool cashBy) {
  if (ArsenalItemRules::UnreachableOffline(weaponID)) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // A price known to be too high is refused here without a call. A weapon missing from the
  // configuration skips this test and is left to the server's answer.
  if (Weapon w = ConfigDataHelper::GetWeaponById(weaponID)) {
    if (!ArsenalItemRules::AffordsWeapon(AccountInfo, w, cashBy, Rules().PurchaseDiscount(weaponID))) {
      SocketO->ShowPopupConfirm->Publish(cashBy ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
      return;
    }
  }
  const std::string key = Key("BuyWeapon", weaponID);
  // Claimed after the checks, because their early returns would otherwise leave the key held and
  // block this weapon for as long as the hub lives.
  if (!Claim(key)) return;
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<HubCall<RS::BuyWeaponResponseData>>();
  call->hub = GetComponent<C_LArsenal_New>().Shared();
  call->key = key;
  call->id = weaponID;
  // Filled here, before the worker starts, so the worker reads nothing that the screen may change
  // meanwhile.
  auto request = New<RQ::BuyWeaponRequestData>(weaponID, cashBy);
  call->work = PortCall<&SocketI_LArsenal_New::BuyWeapon>(SocketI, request);
  call->answered = &C_LArsenal_New::OnBuyWeaponAnswer;
  StartCall(call);
}

void C_LArsenal_New::OnBuyWeaponAnswer(int32_t weaponID, const Answer<RS::BuyWeaponResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode == ReturnCode::OK) {
    // The package name is built from the id, fp_weapon12 for weapon 12. The one weapon without a
    // package is left out, as there is nothing to fetch.
    if (weaponID != kWeaponWithoutPackage) CheckAssetBundle(Str("fp_weapon" + std::to_string(weaponID)), false);
    SocketO->ShowPopupBuyWeapon->Publish(ConfigDataHelper::GetWeaponById(weaponID), Str("EQUIP"), Action());
  } else {
    RefusedBy(a->ReturnCode);
  }
  // Also after a refusal, since the account is then taken again and the screen shows what the
  // snapshot now holds.
  ReloadData();
  // After the reload, because the strip has to find its selection in the rebuilt cells.
  FollowPurchase();
}

void C_LArsenal_New::HandleEquipWeapon(int32_t weaponID) {
  const std::string key = Key("EquipWeapon", weaponID);
  if (!Claim(key)) return;
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<HubCall<RS::EquipWeaponResponseData>>();
  call->hub = GetComponent<C_LArsenal_New>().Shared();
  call->key = key;
  call->id = weaponID;
  call->work = PortCall<&SocketI_LArsenal_New::EquipWeapon>(SocketI, weaponID);
  call->answered = &C_LArsenal_New::OnEquipWeaponAnswer;
  StartCall(call);
}

void C_LArsenal_New::OnEquipWeaponAnswer(int32_t weaponID, const Answer<RS::EquipWeaponResponseData>& a) {
  if (!a) return;
  // An owned weapon's package may still be absent or outdated on this device, so it is checked at
  // equipping too.
  if (a->ReturnCode == ReturnCode::OK) CheckAssetBundle(Str("fp_weapon" + std::to_string(weaponID)), true);
  ReloadData();
}

void C_LArsenal_New::HandlePurchaseTurret(int32_t itemId, bool byCash) {
  // A turret without UpgradeInfos is not checked for its price here and goes straight to the
  // server.
  if (Turret t = ConfigDataHelper::GetTurretById(itemId); t && t->UpgradeInfos && !CheckPurchase(t, byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  const std::string key = Key("BuyTurret", itemId);
  if (!Claim(key)) return;
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<HubCall<RS::BuyTurretResponseData>>();
  call->hub = GetComponent<C_LArsenal_New>().Shared();
  call->key = key;
  call->id = itemId;
  call->work = PortCall<&SocketI_LArsenal_New::BuyTurret>(SocketI, itemId, byCash);
  call->answered = &C_LArsenal_New::OnBuyTurretAnswer;
  StartCall(call);
}

void C_LArsenal_New::OnBuyTurretAnswer(int32_t turretId, const Answer<RS::BuyTurretResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode == ReturnCode::OK) {
    CheckAssetBundle(Str("fp_turret" + std::to_string(turretId)), true);
    SocketO->ShowPopBuyTurret->Publish(ConfigDataHelper::GetTurretById(turretId), Str("EQUIP"), Action());
  } else {
    RefusedBy(a->ReturnCode);
  }
  ReloadData();
  FollowPurchase();
}

void C_LArsenal_New::HandleEquipTurret(int32_t turretId) {
  const std::string key = Key("EquipTurret", turretId);
  if (!Claim(key)) return;
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<HubCall<RS::EquipTurretResponseData>>();
  call->hub = GetComponent<C_LArsenal_New>().Shared();
  call->key = key;
  call->id = turretId;
  call->work = PortCall<&SocketI_LArsenal_New::EquipTurret>(SocketI, turretId);
  call->answered = &C_LArsenal_New::OnEquipTurretAnswer;
  StartCall(call);
}

void C_LArsenal_New::OnEquipTurretAnswer(int32_t turretId, const Answer<RS::EquipTurretResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode == ReturnCode::OK) CheckAssetBundle(Str("fp_turret" + std::to_string(turretId)), false);
  ReloadData();
}

void C_LArsenal_New::HandlePurchaseTicket(int32_t itemID, bool byCash, int32_t Amount, bool isOnCell) {
  // Kept for OnBuyTicketAnswer, because the call hands back just the ticket id and not where the
  // purchase was made.
  ticketPurchaseID = itemID;
  buyTicketOnCell = isOnCell;
  Ticket ticket = ConfigDataHelper::GetTicketById(itemID);
  // A currency the ticket is not sold in (priced below 1) is not offered and buys nothing.
  if (const Ref<CM::BuyInfo> entry = ticket ? ArsenalTicketRigthPanelInfo::BuyInfoFor(*ticket) : nullptr;
      entry && !ConfigDataHelper::IsSoldIn(entry, byCash))
    return;
  if (ticket && !CheckPurchase(ticket, byCash, Amount)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  const std::string key = Key("BuyTicket", itemID);
  if (!Claim(key)) return;
  // Stays 0 for a ticket without a supporter, or before the player data is there; otherwise the
  // request carries the level of the ticket's supporter.
  int32_t supporterLevel = 0;
  if (ticket && Config::PlayerData)
    if (int32_t supporter = ticket->GetSupporterIdByTicket(); supporter != 0)
      supporterLevel = Config::PlayerData->GetLevelSupporterById(supporter);
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<HubCall<RS::BuyTicketResponseData>>();
  call->hub = GetComponent<C_LArsenal_New>().Shared();
  call->key = key;
  call->id = itemID;
  auto request = New<RQ::BuyTicketRequestData>();
  request->TicketID = itemID;
  request->CashBy = byCash;
  request->Amount = Amount;
  request->SupporterLevel = supporterLevel;
  call->work = PortCall<&SocketI_LArsenal_New::BuyTicket>(SocketI, request);
  call->answered = &C_LArsenal_New::OnBuyTicketAnswer;
  StartCall(call);
}

void C_LArsenal_New::OnBuyTicketAnswer(int32_t ticketId, const Answer<RS::BuyTicketResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) {
    RefusedBy(a->ReturnCode);
    return;
  }
  // The ticket record of the answer is the one the cached tickets now hold; only the ticket cells
  // change.
  if (a->Data && a->Data->TicketInfo) {
    // The held list is the data layer's cached one, which its workers change under its lock.
    std::lock_guard lock(C_DataManager::StoreLock());
    if (!TicketInfo) TicketInfo = New<RS::GetTicketResponseData>(NewList<Ref<CM::TicketInfo>>());
    if (!TicketInfo->TicketInfos) TicketInfo->TicketInfos = NewList<Ref<CM::TicketInfo>>();
    // An owned ticket is updated in its place, amount and state alone, so other holders of the
    // record see the change; a ticket not yet in the list is added at the end.
    bool found = false;
    for (Ref<CM::TicketInfo>& held : *TicketInfo->TicketInfos)
      if (held && held->Id == a->Data->TicketInfo->Id) {
        held->Amount = a->Data->TicketInfo->Amount;
        held->State = a->Data->TicketInfo->State;
        found = true;
      }
    if (!found) TicketInfo->TicketInfos->push_back(a->Data->TicketInfo);
  }
  // The owned count counts up from the record shown before the purchase.
  Ref<BoosterCellDto> shown;
  // Has to be found before BuildTicketCells replaces the list, or the old count is lost; it stays
  // null for a ticket that had no cell.
  if (cellTicket)
    for (const Ref<BoosterCellDto>& cell : *cellTicket)
      if (cell && cell->ID == ticketId) shown = cell;
  BuildTicketCells();
  if (ticketStrip && ticketStrip->GetGameObject()->ActiveInHierarchy())
    ticketStrip->ReUpdateAfterPurchaseTicket(ticketPurchaseID);
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowBuyTicketEffect(true, buyTicketOnCell, shown);
  if (auto inventory = HubInventory::Current(); inventory && a->Data)
    inventory->UpdateTicketInfo(*this, a->Data->TicketInfo);
}

void C_LArsenal_New::CheckAssetBundle(const Str& assetName, bool status) {
  if (ConfigDataHelper::NoInternet()) return;
  Ref<CM::MetaFile> entry = ConfigDataHelper::GetMetaFile(assetName);
  if (!entry) return;
  // A file on disk is not enough: its recorded version must equal the entry's. A missing file, an
  // unrecorded one or another version leads to the download message; offline, or with no entry for
  // the name, nothing happens.
  if (VMF_FileHelper::Exists(assetName, true)) {
    List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
    if (files)
      for (const Ref<MetaFileInfo>& f : *files)
        if (f && f->Name == assetName && f->Version == entry->Version) return;
  }
  SocketO->ShowDownloadAssetBundleStatus->Publish(assetName, status, Action());
}

void C_LArsenal_New::GetProfile() {
  // Returns at once. The read object holds the ports itself, so the worker does not go through the
  // hub, and it reaches the hub on return by a weak pointer.
  auto read = std::make_shared<ProfileRead>();
  read->in = SocketI;
  read->hub = GetComponent<C_LArsenal_New>().Shared();
  using A = Answer<RS::GetProfileResponseData>;
  Workers::Run(Delegate<A()>(Bind<&ProfileRead::Run>(read)))
      .Then(Delegate<void(const A&)>(Bind<&ProfileRead::Answered>(read)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ProfileRead::Failed>(read)));
}

void C_LArsenal_New::GetTicket() {
  auto read = std::make_shared<TicketRead>();
  read->in = SocketI;
  read->hub = GetComponent<C_LArsenal_New>().Shared();
  using A = Answer<RS::GetTicketResponseData>;
  Workers::Run(Delegate<A()>(Bind<&TicketRead::Run>(read)))
      .Then(Delegate<void(const A&)>(Bind<&TicketRead::Answered>(read)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&TicketRead::Failed>(read)));
}

void C_LArsenal_New::OnProfileAnswer(const Answer<RS::GetProfileResponseData>& a) {
  if (!a || !a->Data) return;
  ProfileInfo = a->Data;
  // The lists were built before the profile came: the sales its play time withdraws, and the
  // prerequisite locks that hold once a sale is gone, apply only now. The lists keep their items.
  BuildWeaponAndTurretCells();
  // A strip already filled redraws its cells and the panel its item; one still to fill reads the
  // rebuilt cells when it does.
  if (ArsenalStripBase* strip = OpenStrip();
      strip && !strip->listToggle.empty() && currentTab != ArsenalTabType::Booster)
    strip->ReUpdateContent();
  ReshowPanel();
}

void C_LArsenal_New::OnTicketAnswer(const Answer<RS::GetTicketResponseData>& a) {
  if (a && a->Data) TicketInfo = a->Data;
}

// ---- power marks -----------------------------------------------------------------------------------

void C_LArsenal_New::ShowPowerMarks() {
  // The first state of the marks, from the ids in the power data; an id above 0 turns its tab's
  // mark on. Later changes come through ApplyWeaponMarks and ApplyTurretMarks. Tabs other than 0,
  // 1 and 3 get no power mark.
  if (NotifyTabTypes[0]) NotifyTabTypes[0]->SetActive(powerRequireData.machineId > 0);
  if (NotifyTabTypes[1]) NotifyTabTypes[1]->SetActive(powerRequireData.bzkId > 0);
  if (NotifyTabTypes[3]) NotifyTabTypes[3]->SetActive(powerRequireData.turretId > 0);
}

namespace {
// Whether the item's power meets the requirement: not above it with `requireLow`, else reaching it.
void Mark(const Ref<GameObject>& mark, int64_t power, const Str& required, bool requireLow) {
  int64_t need = 0;
  // A requirement that is no plain number leaves the mark as it is. With 500 required, power 400
  // shows the mark and 500 hides it; with requireLow it is the other way round, 400 hides and 500
  // shows.
  if (!mark || !ParseInt(required, need)) return;
  mark->SetActive(requireLow ? power >= need : power < need);
}
}  // namespace

void C_LArsenal_New::OnWeaponChanged(List<Ref<CM::WeaponInfo>> weaponInfos) {
  // The notice is packed into a job with a weak hub, because the hub may be gone by the time the
  // main loop gets to it; the list is moved along, as the argument ends with this call.
  auto job = std::make_shared<MarksJob<CM::WeaponInfo>>();
  job->hub = GetComponent<C_LArsenal_New>().Shared();
  job->infos = std::move(weaponInfos);
  job->apply = &C_LArsenal_New::ApplyWeaponMarks;
  TimeManager::ExecuteOnMainThread(Bind<&MarksJob<CM::WeaponInfo>::Run>(job));
}

void C_LArsenal_New::OnTurretChanged(List<Ref<CM::TurretInfo>> turretInfos) {
  auto job = std::make_shared<MarksJob<CM::TurretInfo>>();
  job->hub = GetComponent<C_LArsenal_New>().Shared();
  job->infos = std::move(turretInfos);
  job->apply = &C_LArsenal_New::ApplyTurretMarks;
  TimeManager::ExecuteOnMainThread(Bind<&MarksJob<CM::TurretInfo>::Run>(job));
}

void C_LArsenal_New::ApplyWeaponMarks(List<Ref<CM::WeaponInfo>> weaponInfos) {
  // Without a campaign there is no requirement to compare with, so the marks keep their last
  // state.
  if (!weaponInfos || !powerRequireData.haveCampaign) return;
  const bool low = powerRequireData.requireLow;
  // Two passes, one per weapon kind, each ending at the first equipped weapon of its kind. The
  // primary one drives the mark of tab 0, the secondary one that of tab 1; with none equipped a
  // mark stays unchanged.
  for (const Ref<CM::WeaponInfo>& w : *weaponInfos)
    if (w && w->WeaponState == CE::WeaponState::Equipped && ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponID)) {
      Mark(NotifyTabTypes[0], ConfigDataHelper::GetMachineGunPower(w->WeaponID, w->Level),
           powerRequireData.requireMachinePower, low);
      break;
    }
  for (const Ref<CM::WeaponInfo>& w : *weaponInfos)
    if (w && w->WeaponState == CE::WeaponState::Equipped && ConfigDataHelper::IsShoreHoldSecondaryWeapon(w->WeaponID)) {
      Mark(NotifyTabTypes[1], ConfigDataHelper::GetBzkGunPower(w->WeaponID, w->Level), powerRequireData.requireBzkPower,
           low);
      break;
    }
}

void C_LArsenal_New::ApplyTurretMarks(List<Ref<CM::TurretInfo>> turretInfos) {
  if (!turretInfos || !powerRequireData.haveCampaign) return;
  for (const Ref<CM::TurretInfo>& t : *turretInfos)
    if (t && t->TurretState == CE::TurretState::Equipped) {
      Mark(NotifyTabTypes[3], ConfigDataHelper::GetTurretPower(t->TurretID, t->Level),
           powerRequireData.requireTurretPower, powerRequireData.requireLow);
      break;
    }
}

// ---- other layers ----------------------------------------------------------------------------------

void C_LArsenal_New::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  // Counted before the test for ContentObj, so the count stays right without it. Supporter, pack
  // and accessory layers hide the content but are not counted.
  if (IsLayerNamed(layer, kWeaponPanel)) ++openDetailPanels_;
  if (IsLayerNamed(layer, kTurretPanel)) ++openDetailPanels_;
  if (!ContentObj) return;
  if (IsLayerNamed(layer, kWeaponPanel) || IsLayerNamed(layer, kTurretPanel) || IsLayerNamed(layer, kAccessoryEquip) ||
      IsLayerNamed(layer, kAccessoryPack) || IsLayerNamed(layer, kSupporterPanel))
    ContentObj->SetActive(false);
}

void C_LArsenal_New::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  // The count stops at 0, because a panel opened before the hub began to listen was not counted
  // when it came.
  if ((IsLayerNamed(layer, kWeaponPanel) || IsLayerNamed(layer, kTurretPanel)) && openDetailPanels_ > 0)
    --openDetailPanels_;
  if (!ContentObj) return;
  // With a weapon panel open the count is 1, and the accessory screen may open over it. Closing
  // the accessory screen keeps the content hidden; closing the weapon panel takes the count to 0
  // and shows it here.
  if (IsLayerNamed(layer, kWeaponPanel) || IsLayerNamed(layer, kTurretPanel) || IsLayerNamed(layer, kSupporterPanel) ||
      IsLayerNamed(layer, kAccessoryPack)) {
    ContentObj->SetActive(true);
    return;
  }
  // The accessory screen may close over a weapon or turret panel that still covers the hub.
  if (IsLayerNamed(layer, kAccessoryEquip) && openDetailPanels_ == 0) ContentObj->SetActive(true);
}

void C_LArsenal_New::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // The hub's own return shows its content again; OnLayerCreate then finds none of the covering
  // names and leaves it shown. For a covering layer the call below hides it.
  if (ContentObj && layer && layer->GetGameObject() == GetGameObject()) ContentObj->SetActive(true);
  OnLayerCreate(layer);
}

// ---- template --------------------------------------------------------------------------------------

void E_LArsenal_New::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenal_New");
  // A second registration under the same path is skipped, so this may be called repeatedly.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    static constexpr const char* kToggles[C_LArsenal_New::kTabCount] = {
        "MachineGunToggle",        "BazokaToggle", "VipGunToggle", "TurretToggle", "SupporterToggle", "TicketToggle",
        "AccessoryInventoryToggle"};
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenal_New");
    Ref<::C_LArsenal_New> hub = root->AddComponent<::C_LArsenal_New>();
    hub->ContentObj = RectTransform::Create("Content", root->GetTransform());
    RectTransform::Of(hub->ContentObj->GetTransform().Get())->Stretch();
    RectTransform::Of(
        LayerTemplates::AddPanel(hub->ContentObj, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    // The 3D view: the picture of the render under the lists and panels, the drag pad over it.
    Ref<GameObject> picture = RectTransform::Create("ItemRender", hub->ContentObj->GetTransform());
    picture->AddComponent<RawImage>()->raycastTarget = false;
    LayerTemplates::Place(picture, {0, 0}, {1200, 900});
    hub->rawImage = picture->GetTransform().As<RectTransform>();
    Ref<GameObject> pad = RectTransform::Create("RotatePad", hub->ContentObj->GetTransform());
    // Between the tabs above and the buy row below, so it takes neither's presses.
    LayerTemplates::Place(pad, {0, -20}, {900, 600});
    // Fully transparent: the image is there to receive the drags and shows nothing of itself.
    pad->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    hub->rotatePad = pad->AddComponent<UISimpleTouchPad>();
    // The accessory inventory over the backdrop and the view, under the hub's own tabs and panels.
    std::shared_ptr<HubInventory> inventory = HubInventory::Current();
    if (inventory) inventory->Build(hub);
    // The tabs after the view, so they are drawn over it.
    Ref<GameObject> tabs = RectTransform::Create("Tabs", hub->ContentObj->GetTransform());
    // Under the top bar, which holds the screen's first hundred pixels.
    LayerTemplates::Place(tabs, {0, 385}, {1800, 90});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    hub->tabTypeGroupCanvas = tabs->AddComponent<CanvasGroup>();
    Ref<GameObject> lists = RectTransform::Create("Lists", hub->ContentObj->GetTransform());
    LayerTemplates::Place(lists, {-400, -40}, {1000, 800});
    hub->scrollViewCanvas = lists->AddComponent<CanvasGroup>();
    for (int i = 0; i < C_LArsenal_New::kTabCount; ++i) {
      Ref<GameObject> g = RectTransform::Create(kToggles[i], tabs->GetTransform());
      // Seven tabs 240 wide with gaps of 20, centred: tab 0 at -780, tab 3 at 0, tab 6 at 780,
      // which fills the 1800 of the parent exactly.
      LayerTemplates::Place(g, {-780.0f + 260.0f * static_cast<float>(i), 0}, {240, 80});
      g->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      static constexpr const char* kCaptions[C_LArsenal_New::kTabCount] = {
          "ui_arsenal_machine_gun", "ui_arsenal_launcher",  "ui_arsenal_vip_gun",
          "ui_arsenal_turret",      "ui_arsenal_supporter", "TICKET",
          "ui_arsenal_accessories"};
      Ref<Text> caption = LayerTemplates::AddText(g, "Label", UITextContent::GetI2(Str(kCaptions[i])));
      RectTransform::Of(caption->GetTransform().Get())->Stretch();
      LayerTemplates::Style(caption, 26, Color::White());
      Ref<Toggle> toggle = g->AddComponent<Toggle>();
      toggle->SetGroup(group.Get());
      LayerTemplates::MarkChosen(toggle);
      hub->tabToggles[i] = toggle;
      // The chosen tab's background behind its caption, and the tab's icon in its corner.
      Ref<Image> chosen = LayerTemplates::AddPanel(g, "SelectedBG", Color(0.3f, 0.36f, 0.48f, 1));
      RectTransform::Of(chosen->GetTransform().Get())->Stretch();
      chosen->GetTransform()->SetSiblingIndex(0);
      chosen->GetGameObject()->SetActive(false);
      hub->listSelectedBG[i] = chosen->GetGameObject();
      // Icons stand as an unchosen tab's until their tab is first chosen (the VIP tab's orange).
      const bool vip = i == static_cast<int>(ArsenalTabType::VipGun);
      hub->iconsTab[i] = LayerTemplates::AddPanel(
          g, "Icon", vip ? Color(1, 0.69803923f, 0, 1) : Color(0.7372549f, 0.7372549f, 0.7372549f, 1));
      LayerTemplates::Place(hub->iconsTab[i]->GetGameObject(), {-105, 24}, {24, 24});
      hub->tabCanvases[i] = g->AddComponent<CanvasGroup>();
      Ref<GameObject> mark = RectTransform::Create("Notify", g->GetTransform());
      // Takes no presses, so a press on the mark still reaches the toggle under it.
      mark->AddComponent<Image>()->raycastTarget = false;
      mark->SetActive(false);
      hub->NotifyTabTypes[i] = mark;
      if (i == static_cast<int>(ArsenalTabType::AccessoryInventory)) {
        hub->accessoryNotify = RectTransform::Create("AccessoryNew", g->GetTransform());
        hub->accessoryNotify->AddComponent<Image>()->raycastTarget = false;
        hub->accessoryNotify->SetActive(false);
      }
      Ref<GameObject> list = RectTransform::Create(std::string("List") + std::to_string(i), lists->GetTransform());
      RectTransform::Of(list->GetTransform().Get())->Stretch();
      list->SetActive(false);
      hub->ListWeaponElement[i] = list;
    }
    // The five part slots around the weapon model, in type order.
    hub->boders = {std::make_shared<UiSprite>(UiSprite{"accessory_border", {110, 110}}),
                   std::make_shared<UiSprite>(UiSprite{"accessory_border_locked", {110, 110}})};
    // The position is the accessory type: slot 4, the special one, is the one UnlockMarksLater
    // tints orange, and the unlock table holds it under key 5.
    static constexpr const char* kSlots[] = {"Suppessor", "FlashLight", "Magazine", "Charm", "SpecialAccessories"};
    Ref<GameObject> slots = RectTransform::Create("AccessorySlots", hub->ContentObj->GetTransform());
    RectTransform::Of(slots->GetTransform().Get())->Stretch();
    hub->accessoryGroupCanvas = slots->AddComponent<CanvasGroup>();
    for (int i = 0; i < 5; ++i) {
      Ref<Button> slot = LayerTemplates::AddButton(slots, kSlots[i], Str(""));
      // Slots at -700, -570, -440, -310 and -180, each 110 wide with 20 between them.
      // PanelTUTAccessory below is centred on the middle one, so move the two together.
      LayerTemplates::Place(slot->GetGameObject(), {-700.0f + 130.0f * static_cast<float>(i), 250}, {110, 110});
      hub->listAccessoryButton.push_back(slot);
      Ref<Image> border = LayerTemplates::AddPanel(slot->GetGameObject(), "Border", Color(1, 1, 1, 1));
      // Starts with the plain border, so IsSlotLocked says open until a weapon's level has been
      // applied.
      border->sprite = hub->boders[0];
      border->raycastTarget = false;
      hub->accessoryBoder.push_back(border);
      Ref<Image> icon = LayerTemplates::AddPanel(slot->GetGameObject(), "Icon", Color(1, 1, 1, 1));
      icon->raycastTarget = false;
      hub->accessoryIcon.push_back(icon);
      Ref<GameObject> equipped =
          LayerTemplates::AddPanel(slot->GetGameObject(), "Equiped", Color(0.2f, 0.8f, 0.3f, 1))->GetGameObject();
      equipped->SetActive(false);
      hub->equipedImage.push_back(equipped);
    }
    // The slots belong to the weapon shown: the right panel fades them in for an owned machine gun
    // and out for every other item.
    hub->accessoryGroupCanvas->SetAlpha(0);
    hub->accessoryGroupCanvas->blocksRaycasts = false;
    // The right panel gives way to the inventory on its tab and shows the slots for the weapon.
    Ref<Transform> shelf = hub->ContentObj->GetTransform()->Find("AccessoryInventory");
    // The inventory's canvas is looked up by name, so its Build must have run before; when the
    // name is not found the panel gets null.
    hub->arsenalRigthPanelInfo =
        ArsenalRigthPanelnfo::Create(hub->ContentObj, hub->accessoryGroupCanvas,
                                     shelf ? shelf->GetGameObject()->GetComponent<CanvasGroup>() : nullptr);
    hub->arsenalRigthPanelInfo->C_LArsenal = hub;
    hub->weaponStrips = {ArsenalStrips::Create<WeaponScrollViewNew>(hub->ListWeaponElement[0]),
                         ArsenalStrips::Create<RocketLauncherScrollView>(hub->ListWeaponElement[1]),
                         ArsenalStrips::Create<VipGunScrollView>(hub->ListWeaponElement[2])};
    hub->turretStrip = ArsenalStrips::Create<TurretScrollViewNew>(hub->ListWeaponElement[3]);
    hub->supporterStrip = ArsenalStrips::Create<SupporterScrollViewNew>(hub->ListWeaponElement[4]);
    hub->ticketStrip = ArsenalStrips::Create<TicketScrollViewNew>(hub->ListWeaponElement[5]);
    // Stops at 5, the ticket tab: StripOf gives null for the inventory, and the pointer is used
    // untested.
    for (int tab = 0; tab < 6; ++tab) {
      ArsenalStripBase* strip = hub->StripOf(static_cast<ArsenalTabType>(tab));
      strip->C_LArsenal = hub;
      strip->arsenalRigthPanelInfo = hub->arsenalRigthPanelInfo;
    }
    Ref<GameObject> notice = RectTransform::Create("NotifyUnlockAccessory", hub->ContentObj->GetTransform());
    LayerTemplates::AddPanel(notice, "Background", Color(0, 0, 0, 0.7f));
    hub->NotifyObj.push_back(notice);
    hub->notifyContent.push_back(LayerTemplates::AddText(notice, "Text", Str("")));
    notice->SetActive(false);
    // The chosen ticket's badge belongs to the ticket list, with which it shows and hides: its
    // picture with its rate beside it, where the content's middle is.
    hub->ticketRect = RectTransform::Create(
        "TicketBadge", hub->ListWeaponElement[static_cast<size_t>(ArsenalTabType::Booster)]->GetTransform());
    LayerTemplates::Place(hub->ticketRect, {400, 40}, {400, 300});
    hub->ticketImageCanvas = hub->ticketRect->AddComponent<CanvasGroup>();
    hub->ticketImage = LayerTemplates::AddPanel(hub->ticketRect, "TicketPicture", Color::White());
    LayerTemplates::Place(hub->ticketImage->GetGameObject(), {0, 0}, {60, 60});
    hub->ticketLeftTxt = LayerTemplates::AddText(hub->ticketRect, "LeftText", Str(""));
    LayerTemplates::Place(hub->ticketLeftTxt->GetGameObject(), {-150, 0}, {120, 60});
    hub->ticketRigthTxt = LayerTemplates::AddText(hub->ticketRect, "RightText", Str(""));
    LayerTemplates::Place(hub->ticketRigthTxt->GetGameObject(), {150, 0}, {120, 60});
    for (const Ref<Text>& rate : {hub->ticketLeftTxt, hub->ticketRigthTxt}) {
      LayerTemplates::Style(rate, 28, Color::White());
      // What the figure counts, over it.
      Ref<Text> caption =
          LayerTemplates::AddText(rate->GetGameObject(), "Caption", UITextContent::GetI2(Str("ui_rate")));
      LayerTemplates::Place(caption->GetGameObject(), {0, 45}, {160, 30});
      LayerTemplates::Style(caption, 20, Color::White());
      // Hidden until SlideTicket shows the caption of the side in use, which it finds by the name
      // Caption.
      caption->GetGameObject()->SetActive(false);
    }
    hub->buyAmmoButton = LayerTemplates::AddButton(hub->ContentObj, "BuyAmmo", UITextContent::GetI2(Str("ui_ammo")));
    LayerTemplates::Place(hub->buyAmmoButton->GetGameObject(), {700, -420}, {240, 80});
    hub->buyAmmoCanvas = hub->buyAmmoButton->GetGameObject()->AddComponent<CanvasGroup>();
    // The tutorials' parts, over everything else of the content: the darkening, the frame the
    // accessory tutorial draws around the part slots, and the corner beside the top bar's back
    // button that they keep above the darkening. The buttons they raise are the right panel's.
    hub->PanelTopbar = RectTransform::Create("PanelTopbar", hub->ContentObj->GetTransform());
    if (RectTransform* corner = RectTransform::Of(hub->PanelTopbar->GetTransform().Get())) {
      corner->SetAnchors({0, 1}, {0, 1});
      corner->SetSizeDelta({200, 80});
      corner->SetAnchoredPosition({106, -44});
    }
    hub->PanelTUTAccessory =
        LayerTemplates::AddPanel(hub->ContentObj, "PanelTUTAccessory", Color(1, 0.85f, 0.2f, 0.35f))->GetGameObject();
    // Reaches from -780 to -100, which leaves 25 on either side of the slots' span of -755 to
    // -125.
    LayerTemplates::Place(hub->PanelTUTAccessory, {-440, 250}, {680, 140});
    hub->PanelTUTAccessory->SetActive(false);
    Ref<Image> darkening = LayerTemplates::AddPanel(hub->ContentObj, "PanelTUT", Color(0, 0, 0, 0.75f));
    RectTransform::Of(darkening->GetTransform().Get())->Stretch();
    // Catches presses, so while it is on, what lies under it cannot be used; the tutorial steps
    // lift the parts they need above it.
    darkening->raycastTarget = true;
    hub->PanelTUT = darkening->GetGameObject();
    hub->PanelTUT->SetActive(false);
    hub->ButtonGroup = hub->arsenalRigthPanelInfo->GetGameObject();
    // The scene side: one 3D root per tab (0 to 5) and the camera pivot with its render camera.
    hub->RendererGroup = GameObject::Create("RendererGroup");
    hub->RendererGroup->GetTransform()->SetParent(root->GetTransform(), false);
    for (size_t tab = 0; tab < hub->listItemRenderer.size(); ++tab) {
      Ref<GameObject> tabRoot = GameObject::Create("ItemRenderer" + std::to_string(tab));
      tabRoot->GetTransform()->SetParent(hub->RendererGroup->GetTransform(), false);
      tabRoot->SetActive(false);
      hub->listItemRenderer[tab] = tabRoot;
    }
    hub->inventoryRenderer = GameObject::Create("InventoryRenderer");
    hub->inventoryRenderer->GetTransform()->SetParent(hub->RendererGroup->GetTransform(), false);
    hub->inventoryRenderer->SetActive(false);
    // Attach is a separate step from Build because the scene side, inventoryRenderer among it, did
    // not exist yet when Build ran.
    if (inventory) inventory->Attach(hub);
    Ref<GameObject> light = GameObject::Create("PointLight");
    light->GetTransform()->SetParent(hub->RendererGroup->GetTransform(), false);
    light->GetTransform()->SetLocalPosition({0, 2, -2});
    hub->pointLight = light->AddComponent<Light>();
    hub->pointLight->SetIntensity(3);
    hub->cameraRotation = GameObject::Create("CameraRotation");
    hub->cameraRotation->GetTransform()->SetParent(hub->RendererGroup->GetTransform(), false);
    Ref<GameObject> camera = GameObject::Create("CameraRender");
    camera->GetTransform()->SetParent(hub->cameraRotation->GetTransform(), false);
    // Three units back from the pivot, so turning cameraRotation carries the camera round the item
    // on a circle of that radius.
    camera->GetTransform()->SetLocalPosition({0, 0, -3});
    hub->cameraRender = camera->AddComponent<Camera>();
    hub->cameraAtor = camera->AddComponent<Animator>();
    Ref<::E_LArsenal_New> entity = root->AddComponent<::E_LArsenal_New>();
    LayerTemplates::Finish(entity, {hub}, true, 0, false);
    return root;
  });
}
