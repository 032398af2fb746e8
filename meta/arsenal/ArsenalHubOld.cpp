/*
 * Runs the arsenal screen's hub: six tabs of weapons, turrets, supporters and tickets, their
 * notice marks, the purchase and equip calls, and the template that builds the screen. Switching a
 * toggle on turns a cached configuration list and the held account snapshots into cells, then
 * hands them with a callback context to a scroll view, whose presses come back to the Handle
 * methods. Those publish popups through SocketO or send requests through SocketI under a key
 * claimed in calls_. Background reads return through weak handles, so a late answer cannot touch a
 * destroyed hub. SetTab takes the snapshots and stores the tab that OnComponentCreate shows.
 */
#include "meta/arsenal/ArsenalHubOld.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Workers.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/BattleWeapons.h"
#include "meta/arsenal/HubListCells.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/OwnedCall.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = arsenal_rules::CM;
namespace RS = arsenal_rules::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using arsenal_old::Answer;

namespace {

// Gives a strong handle for the length of one callback, or null when the hub has left memory or is
// still held somewhere but already destroyed. The static cast relies on each weak handle having
// been taken from a C_LArsenal, as Queue, GetTicket and GetProfile do.
std::shared_ptr<C_LArsenal> Alive(const std::weak_ptr<VMF_UIComponent>& hub) {
  auto h = std::static_pointer_cast<C_LArsenal>(hub.lock());
  return h && !h->IsDestroyed() ? h : nullptr;
}

// A hub's work for the main loop (the change notices may come from a worker), run while the hub
// exists.
struct HubJob {
  // Weak, so a queued job does not keep a closed hub in memory; Run then gets null from Alive and
  // does nothing.
  std::weak_ptr<VMF_UIComponent> hub;
  void (C_LArsenal::*run)() = nullptr;
  void Run() {
    if (auto h = Alive(hub)) ((*h).*run)();
  }
};

// The snapshots' reads: no guard, no overlay; a failed read changes nothing.
template <class R>
struct SnapshotRead {
  // Weak because a read can finish after the screen has closed; Answered then drops the answer.
  std::weak_ptr<VMF_UIComponent> hub;
  std::function<Answer<R>()> work;
  // The hub method that stores the answer. It has to accept a null answer, since Run returns one
  // when work is empty.
  void (C_LArsenal::*answered)(const Answer<R>&) = nullptr;
  Answer<R> Run() { return work ? work() : nullptr; }
  void Answered(const Answer<R>& a) {
    if (auto h = Alive(hub)) ((*h).*answered)(a);
  }
  void Failed(std::exception_ptr) {}
};

// Binds one read object to all three stages: Run on a worker, Answered with its result, Failed
// with an exception. The caller fills in hub, work and answered before the start, because the
// worker may begin at once.
template <class R>
void StartRead(const std::shared_ptr<SnapshotRead<R>>& read) {
  using A = Answer<R>;
  Workers::Run(Delegate<A()>(Bind<&SnapshotRead<R>::Run>(read)))
      .Then(Delegate<void(const A&)>(Bind<&SnapshotRead<R>::Answered>(read)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&SnapshotRead<R>::Failed>(read)));
}

// Turns an item id into its place in a list, which is also its cell's place in the scroll view.
// With ids 4, 9 and 12, id 9 gives 1. A null list or an unknown id gives -1, the same value the
// tab indexes hold while nothing is chosen; null entries are passed over but still count as
// places.
int32_t IndexOf(const List<Ref<CM::Weapon>>& list, int32_t id) {
  if (!list) return -1;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] && (*list)[i]->Id == id) return static_cast<int32_t>(i);
  return -1;
}

// The turret counterpart, with the same -1 result; InitTurret and SetTurretId depend on it.
int32_t IndexOf(const List<Ref<CM::Turret>>& list, int32_t id) {
  if (!list) return -1;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] && (*list)[i]->Id == id) return static_cast<int32_t>(i);
  return -1;
}

// A null id list counts as empty, so callers can pass a configuration list without checking it
// first.
bool Listed(const List<int32_t>& ids, int32_t id) {
  if (!ids) return false;
  for (int32_t i : *ids)
    if (i == id) return true;
  return false;
}

// Bounds-checked read for indexes that come from cells. In a list of 3, index 2 gives the last
// entry, while -1 and 3 give null, so a handler has one null test to make for a bad index, an
// absent list and an empty entry.
template <class T>
T At(const List<T>& list, int32_t index) {
  if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

// Names a call by operation and item: buying weapon 7 gives "BuyWeapon:7". The id is part of the
// key so that calls for different items do not block one another, while a repeat for the same item
// does.
std::string Key(const char* operation, int32_t id) { return std::string(operation) + ":" + std::to_string(id); }

// The detail screens that cover the hub's content while they are open.
constexpr std::string_view kDetailLayers[] = {"E_LArsenalAccessory", "E_LArsenalWeapon",
                                              "E_LArsenalTurret",    "E_LArsenalTurretUpgrade",
                                              "E_LArsenalSupporter", "E_LArsenalSupporterUpgrade"};

// Decides whether an opened layer hides the hub's content. OnLayerDestroy tests the same six names
// in three groups, so a name added to the table needs a place there too, or the content would stay
// hidden after that screen closes.
bool IsDetail(const Ref<E_VMF_UI_Layer>& layer) {
  for (std::string_view name : kDetailLayers)
    if (IsLayerNamed(layer, name)) return true;
  return false;
}

const Color kDark(0, 0, 0, 87.0f / 255.0f);

void SetButtonColour(const Ref<Image>& image, Color colour) {
  if (image) image->color = colour;
}

// The draw position among the object's siblings, relative to another object's as read now.
void PlaceBeside(const Ref<GameObject>& target, const Ref<GameObject>& other, int offset) {
  // With the other object at index 4, offset 1 asks for 5 and offset -1 for 3. The index is read
  // at the call, after earlier moves have shifted the siblings, so the order of several calls in a
  // row affects the result.
  if (!target || !other) return;
  target->GetTransform()->SetSiblingIndex(other->GetTransform()->GetSiblingIndex() + offset);
}

void Interactable(const Ref<Toggle>& toggle, bool on) {
  if (toggle) toggle->interactable = on;
}

// Takes the loader as a member pointer so that weapons, turrets and supporters share one path. The
// manager itself runs the coroutine, so the load is not tied to the hub's own life; without a
// manager nothing is loaded.
void LoadModels(Routine (AssetsManager::*load)(std::string), const char* bundle) {
  if (Ref<AssetsManager> m = AssetsManager::Instance()) m->StartCoroutine(((*m).*load)(bundle));
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenal::SocketLink() {
  // Each registration here has its counterpart in SocketUnlink. A port added to one list belongs
  // in the other as well, or it would go on calling this hub after the unlink.
  auto& o = *SocketO;
  o.OnWeaponChanged->Register(Bind<&C_LArsenal::OnWeaponChanged>(this));
  o.OnSupporterChanged->Register(Bind<&C_LArsenal::OnSupporterChanged>(this));
  o.OnTicketChanged->Register(Bind<&C_LArsenal::OnTicketChanged>(this));
  o.OnTurretChanged->Register(Bind<&C_LArsenal::OnTurretChanged>(this));
  o.SetTurretId->Register({}, Bind<&C_LArsenal::SetTurretId>(this));
  o.SetWeaponId->Register({}, Bind<&C_LArsenal::SetWeaponId>(this));
  o.SetTab->Register({}, Bind<&C_LArsenal::SetTab>(this));
  o.LayerCreate->Register(Bind<&C_LArsenal::OnLayerCreate>(this));
  o.LayerDestroy->Register(Bind<&C_LArsenal::OnLayerDestroy>(this));
  o.LayerReCreate->Register(Bind<&C_LArsenal::OnLayerReCreate>(this));
  o.ReShowWeapon->Register(Bind<&C_LArsenal::OnReShowWeapon>(this));
  o.TutEvent->Register(Bind<&C_LArsenal::OnTutEvent>(this));
}

void C_LArsenal::SocketUnlink() {
  auto& o = *SocketO;
  // SetTab stands for the whole set of ports: when it is null the rest are taken to be unset too,
  // and none of them is dereferenced.
  if (!o.SetTab) return;
  o.OnWeaponChanged->UnRegister();
  o.OnSupporterChanged->UnRegister();
  o.OnTicketChanged->UnRegister();
  o.OnTurretChanged->UnRegister();
  o.SetTurretId->UnRegister();
  o.SetWeaponId->UnRegister();
  o.SetTab->UnRegister();
  o.LayerCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.LayerReCreate->UnRegister();
  o.ReShowWeapon->UnRegister();
  o.TutEvent->UnRegister();
}

void C_LArsenal::OnComponentCreate() {
  // These two are bound ahead of ToggleAction because that method returns before its binding loop
  // while the tutorial layer is open. Outside the tutorial the loop meets them again, and bound_
  // stops a second listener.
  BindToggle(machineGunToggle, 1);
  BindToggle(rocketLauncherToggle, 2);
  ToggleAction(true);
  if (Ref<AssetsManager> m = AssetsManager::Instance()) {
    m->DownloadProgress->AddListener(Bind<&C_LArsenal::ShowDownload>(this));
    // Remembers that the listener was really added, since the manager may be absent now and
    // present when the hub is destroyed.
    downloadHeard_ = true;
  }
  Config::OnGraphicChange.AddListener(Bind<&C_LArsenal::OnGraphicChanged>(this));
  graphicHeard_ = true;
  // The event reports later changes, so the level in force now is applied by hand.
  OnGraphicChanged();
  // Comes last: it runs the chosen tab's show steps, which fill lists and start loads, and it uses
  // the tabType that SetTab stored beforehand.
  ShowTab(tabType);
}

void C_LArsenal::OnComponentDestroy() {
  for (const Ref<Toggle>& t :
       {vipGunToggle, machineGunToggle, rocketLauncherToggle, turretToggle, supporterToggle, ticketShoreHoldToggle})
    if (t) t->onValueChanged.RemoveAllListeners();
  // The contexts' callbacks hold the hub: cleared, so that neither keeps the other alive.
  for (const auto& c : {contextVipGun, contextMachineGun, contextRocketLauncher}) *c = WeaponScrollViewContext{};
  *contextTurret = TurretScrollViewContext{};
  *contextSupporter = SupporterScrollViewContext{};
  *contextShoreholdTicket = BoosterScrollViewContext{};
  vipGunList = machineGunList = rocketLauncherList = TempWeaponList = nullptr;
  fixedSupporterList = nullptr;
  fixedShoreholdTicketList = nullptr;
  AccountInfo = nullptr;
  // The listeners are removed with a newly built Bind, so method and object must stay the same
  // pair that OnComponentCreate added.
  if (downloadHeard_)
    if (Ref<AssetsManager> m = AssetsManager::Instance())
      m->DownloadProgress->RemoveListener(Bind<&C_LArsenal::ShowDownload>(this));
  if (graphicHeard_) Config::OnGraphicChange.RemoveListener(Bind<&C_LArsenal::OnGraphicChanged>(this));
  // The ports are disposed after the listeners and contexts are cleared, so no cell or download
  // callback is left that could publish through them.
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LArsenal::TakeAccount() {
  // This query is called directly, so its answer is there on the next line, unlike the profile and
  // ticket reads, which arrive later.
  Answer<RS::GetAccountResponseData> a = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  // A query without an answer keeps the snapshot held.
  if (!a) return;
  AccountInfo = a->Data;
  // The owned-item lookups are rebuilt together with the snapshot, because Rules hands out both
  // and they have to describe the same account.
  ArsenalItemRules::Index(AccountInfo, ownedWeapons_, ownedTurrets_);
}

// Builds the rules from whatever snapshots are held at the moment. Call it after TakeAccount when
// fresh ownership matters; ProfileInfo may still be the earlier one, as its read runs in the
// background.
ArsenalItemRules C_LArsenal::Rules() const { return {AccountInfo, ProfileInfo, events, ownedWeapons_, ownedTurrets_}; }

// ---- lists -------------------------------------------------------------------------------------

namespace {
// A weapon tab's list from its ids; none when the configuration has no weapons.
List<Ref<CM::Weapon>> WeaponTab(const ArsenalItemRules& rules, const List<int32_t>& ids) {
  // A null result is not kept as a finished list: the getters below test for null, so the next
  // call tries again once the configuration is there.
  if (!ConfigDataHelper::GetAllWeapon()) return nullptr;
  List<Ref<CM::Weapon>> list = rules.WeaponsOf(ids);
  rules.Lock(list);
  return list;
}
}  // namespace

// The list is built on first use and then reused, so ownership and lock states in it date from
// that moment. Setting the field to null, as OnReShowWeapon does, forces a rebuild at the next
// call.
const List<C_LArsenal::Weapon>& C_LArsenal::VipGunList() {
  if (!vipGunList) vipGunList = WeaponTab(Rules(), ConfigDataHelper::GetVipGuns());
  return vipGunList;
}

const List<C_LArsenal::Weapon>& C_LArsenal::MachineGunList() {
  if (!machineGunList) machineGunList = WeaponTab(Rules(), ConfigDataHelper::GetNormalMachineGuns());
  return machineGunList;
}

const List<C_LArsenal::Weapon>& C_LArsenal::RocketLauncherList() {
  if (!rocketLauncherList) rocketLauncherList = WeaponTab(Rules(), ConfigDataHelper::GetNormalRocketLaunchers());
  return rocketLauncherList;
}

const List<C_LArsenal::Turret>& C_LArsenal::FixedTurretList() {
  // Built once and kept, like the weapon lists. HandleViewTurret reads the field directly, so its
  // index is meaningful once InitTurret has gone through this getter.
  if (!fixedTurretList) {
    const ArsenalItemRules rules = Rules();
    fixedTurretList = rules.Turrets();
    rules.Lock(fixedTurretList);
  }
  return fixedTurretList;
}

const List<C_LArsenal::Supporter>& C_LArsenal::FixedSupporterList() {
  if (!fixedSupporterList) {
    // Created before the configuration is asked, so without supporters the result is an empty list
    // and not null, and SupporterCells gets a real list either way.
    fixedSupporterList = NewList<Supporter>();
    if (List<Supporter> all = ConfigDataHelper::GetAllSupporter())
      for (const Supporter& s : *all)
        if (s) fixedSupporterList->push_back(s);
  }
  return fixedSupporterList;
}

const List<C_LArsenal::Ticket>& C_LArsenal::FixedShoreholdTicketList() {
  if (!fixedShoreholdTicketList) fixedShoreholdTicketList = ArsenalItemRules::ShoreholdTickets();
  return fixedShoreholdTicketList;
}

// ---- tabs --------------------------------------------------------------------------------------

void C_LArsenal::SetTab(ArsenalTab tab) {
  // Events and account are taken before the marks, because GetWeaponNtf reads events itself and
  // both mark methods ask Rules about ownership. GetProfile merely starts a read, so its result is
  // not yet available to the marks on the lines below it.
  events = SocketI->GetWeaponEvents ? SocketI->GetWeaponEvents->Call() : nullptr;
  TakeAccount();
  GetProfile();
  GetWeaponNtf();
  GetTurretNtf();
  // Stores the choice without switching any toggle; OnComponentCreate passes it to ShowTab.
  tabType = tab;
}

// Adds at most one listener per toggle however often it is called, which lets ToggleAction run
// again after the tutorial. The number is the toggle's position in ToggleAction's array: 0 for VIP
// guns, 1 machine guns, 2 rocket launchers, 3 turrets, 4 supporters, and anything else tickets.
void C_LArsenal::BindToggle(const Ref<Toggle>& toggle, int which) {
  if (!toggle || bound_[which]) return;
  bound_[which] = true;
  Ref<C_LArsenal> self = GetComponent<C_LArsenal>();
  switch (which) {
    case 0:
      toggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal::OnVipGunChanged>(self));
      break;
    case 1:
      toggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal::OnMachineGunChanged>(self));
      break;
    case 2:
      toggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal::OnRocketLauncherChanged>(self));
      break;
    case 3:
      toggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal::OnTurretToggleChanged>(self));
      break;
    case 4:
      toggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal::OnSupporterToggleChanged>(self));
      break;
    default:
      toggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenal::OnTicketShoreholdChanged>(self));
      break;
  }
}

void C_LArsenal::ToggleAction(bool isTut) {
  // The tutorial branch needs both the caller's consent and an open tutorial layer. Calls with
  // false go straight to enabling the toggles, which is how the end of the tutorial unlocks the
  // hub.
  const bool tutorial = isTut && AskStack<StackQuery::GetLayer>(*this) &&
                        AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LTutorial>());
  if (tutorial) {
    if (primaryScrollPositionController) primaryScrollPositionController->SetEnabled(false);
    for (const Ref<Toggle>& t : {machineGunToggle, vipGunToggle, turretToggle, supporterToggle, ticketShoreHoldToggle})
      Interactable(t, false);
    return;
  }
  if (primaryScrollPositionController) primaryScrollPositionController->SetEnabled(true);
  // The order fixes the numbers given to BindToggle, so a reordered array would attach handlers to
  // the wrong tabs.
  const Ref<Toggle> toggles[6] = {vipGunToggle, machineGunToggle, rocketLauncherToggle,
                                  turretToggle, supporterToggle,  ticketShoreHoldToggle};
  for (int i = 0; i < 6; ++i) {
    Interactable(toggles[i], true);
    BindToggle(toggles[i], i);
  }
}

// Every existing toggle is set, so the tabs not chosen are switched off in the same pass. The
// chosen tab's handler is also called directly, since SetIsOn may change nothing or the toggle may
// be unbound; the show steps can therefore run twice and must bear repetition.
void C_LArsenal::ShowTab(ArsenalTab tab) {
  // A toggle switched on runs its tab's show steps at once (a bound one's handler runs too when
  // its state changed).
  if (vipGunToggle) {
    vipGunToggle->SetIsOn(tab == ArsenalTab::VipItems);
    if (tab == ArsenalTab::VipItems) OnVipGunChanged(true);
  }
  if (rocketLauncherToggle) {
    rocketLauncherToggle->SetIsOn(tab == ArsenalTab::RocketLauncher);
    if (tab == ArsenalTab::RocketLauncher) OnRocketLauncherChanged(true);
  }
  if (machineGunToggle) {
    machineGunToggle->SetIsOn(tab == ArsenalTab::Machine);
    if (tab == ArsenalTab::Machine) OnMachineGunChanged(true);
  }
  if (turretToggle) {
    turretToggle->SetIsOn(tab == ArsenalTab::Turret);
    if (tab == ArsenalTab::Turret) OnTurretToggleChanged(true);
  }
  if (supporterToggle) {
    supporterToggle->SetIsOn(tab == ArsenalTab::Supporter);
    if (tab == ArsenalTab::Supporter) OnSupporterToggleChanged(true);
  }
  if (ticketShoreHoldToggle) {
    ticketShoreHoldToggle->SetIsOn(tab == ArsenalTab::ShoreholdTicket);
    if (tab == ArsenalTab::ShoreholdTicket) OnTicketShoreholdChanged(true);
  }
}

namespace {
// A toggle that is absent or inactive in the scene leaves its tab alone: its view is not switched
// and its list is not filled.
bool Usable(const Ref<Toggle>& t) { return t && t->IsActiveAndEnabled(); }
void ShowView(const Ref<Toggle>& toggle, const Ref<WeaponScrollView>& view, bool on) {
  if (Usable(toggle) && view) view->GetGameObject()->SetActive(on);
}
}  // namespace

void C_LArsenal::OnVipGunChanged(bool on) {
  ShowView(vipGunToggle, vipGunScrollView, on);
  if (!on) {
    // Drops the shared scroll index but keeps vipIndex, so the tab returns to its own place when
    // it is switched on again.
    tempWeaponIndex = 0;
    return;
  }
  if (!Usable(vipGunToggle)) return;
  // An index of -1 means no weapon has been chosen for this tab yet, so the equipped one is looked
  // up. An index set earlier by SetWeaponId is left as it is.
  if (vipIndex == -1) GetWeaponIndex(ConfigDataHelper::GetVipGuns(), VipGunList(), vipIndex);
  InitVipGun(true);
  // This tab loads both weapon bundles, while the machine-gun tab loads the primary one and the
  // rocket tab the secondary one.
  LoadModels(&AssetsManager::LoadAllWeaponAsync, "fm_shorehold_primary_weapon");
  LoadModels(&AssetsManager::LoadAllWeaponAsync, "fm_shorehold_secondary_weapon");
}

void C_LArsenal::OnMachineGunChanged(bool on) {
  ShowView(machineGunToggle, machineGunScrollView, on);
  if (!on) {
    tempWeaponIndex = 0;
    return;
  }
  if (!Usable(machineGunToggle)) return;
  if (machineIndex == -1) GetWeaponIndex(ConfigDataHelper::GetNormalMachineGuns(), MachineGunList(), machineIndex);
  InitMachineGun(true);
  LoadModels(&AssetsManager::LoadAllWeaponAsync, "fm_shorehold_primary_weapon");
}

void C_LArsenal::OnRocketLauncherChanged(bool on) {
  ShowView(rocketLauncherToggle, rocketLauncherScrollView, on);
  if (!on) {
    tempWeaponIndex = 0;
    return;
  }
  if (!Usable(rocketLauncherToggle)) return;
  // The same rule as on the other weapon tabs: the search for the equipped weapon runs while the
  // index is still -1.
  if (rocketLauncherIndex == -1)
    GetWeaponIndex(ConfigDataHelper::GetNormalRocketLaunchers(), RocketLauncherList(), rocketLauncherIndex);
  InitRocketLauncher(true);
  LoadModels(&AssetsManager::LoadAllWeaponAsync, "fm_shorehold_secondary_weapon");
}

void C_LArsenal::OnTurretToggleChanged(bool on) {
  if (scrollView_Turret && Usable(turretToggle)) scrollView_Turret->GetGameObject()->SetActive(on);
  if (!on) return;
  InitTurret(true);
  LoadModels(&AssetsManager::LoadAllTurretAsync, "fm_turret");
}

void C_LArsenal::OnSupporterToggleChanged(bool on) {
  if (scrollView_Supporter && Usable(supporterToggle)) scrollView_Supporter->GetGameObject()->SetActive(on);
  if (!on) return;
  // Opens without a scroll step; InitSupporter selects the first supporter through the context
  // instead.
  InitSupporter(false);
  LoadModels(&AssetsManager::LoadAllSupporterAsync, "fm_supporter");
}

void C_LArsenal::OnTicketShoreholdChanged(bool on) {
  if (scrollView_TicketShorehold && Usable(ticketShoreHoldToggle))
    scrollView_TicketShorehold->GetGameObject()->SetActive(on);
  if (!on) return;
  GetShoreholdTicketData();
}

void C_LArsenal::InitVipGun(bool firstScroll) {
  // Copies the tab's own index into the shared one, which InitTempWeapon uses for scrolling. It
  // has to be set before that call, or the view would move to another tab's place.
  tempWeaponIndex = vipIndex;
  InitTempWeapon(VipGunList(), contextVipGun, vipGunScrollView, cellVipGun, firstScroll);
}

void C_LArsenal::InitMachineGun(bool firstScroll) {
  tempWeaponIndex = machineIndex;
  InitTempWeapon(MachineGunList(), contextMachineGun, machineGunScrollView, cellMachineGun, firstScroll);
}

void C_LArsenal::InitRocketLauncher(bool firstScroll) {
  tempWeaponIndex = rocketLauncherIndex;
  InitTempWeapon(RocketLauncherList(), contextRocketLauncher, rocketLauncherScrollView, cellRocketLauncher,
                 firstScroll);
}

void C_LArsenal::InitTempWeapon(const List<Weapon>& list, const std::shared_ptr<WeaponScrollViewContext>& context,
                                const Ref<WeaponScrollView>& view, List<Ref<WeaponCellDto>>& cells, bool firstScroll) {
  // Null means the configuration has no weapons; the list and view in use are then left untouched.
  if (!list) return;
  // The cell handlers receive positions, not ids, and look them up in TempWeaponList, so it has to
  // be the very list the cells are made from.
  TempWeaponList = list;
  cells = Rules().WeaponCells(list);
  // A holiday weapon cannot be bought while its event is off.
  for (const Ref<WeaponCellDto>& cell : *cells)
    if (!cell->IsPurchase) cell->IsUnavailable = ConfigDataHelper::CheckNoelEventAndSetOffButton(cell->ID);
  // The callbacks are set before UpdateData passes the context to the view, so the cells have
  // working handlers from the start. They are set again on every fill, which costs little and
  // replaces the previous ones.
  context->OnViewWeapon = Bind<&C_LArsenal::HandleViewWeapon>(this);
  context->OnSelectedIndexChanged = Bind<&C_LArsenal::HandleSelectedIndexChanged_Weapon>(this);
  context->OnPurchase = Bind<&C_LArsenal::HandlePurchaseWeapon>(this);
  context->OnEquipment = Bind<&C_LArsenal::HandleEquipWeapon>(this);
  context->OnLock = Bind<&C_LArsenal::HandleItemLocked>(this);
  context->OnScrollTo = Bind<&C_LArsenal::HandleScrollTo>(this);
  context->OnOpenLevelShop = Bind<&C_LArsenal::HandleOpenLevelShop>(this);
  if (view) {
    // On a first show the position is set before the data and the selection forced after it. A
    // refresh skips both steps, so a list that is merely updated does not jump back to the chosen
    // weapon.
    if (firstScroll) view->UpdateCurrentPosition(tempWeaponIndex);
    view->UpdateData(cells, context);
    if (firstScroll) view->ForceUpdateSelection(tempWeaponIndex);
  }
  // Kept in step with TempWeaponList, because HandleScrollTo finds an index in that list and
  // applies it to this view.
  currentScrollViewWeapon = view;
}

void C_LArsenal::InitTurret(bool firstScroll) {
  const List<Turret>& list = FixedTurretList();
  // Looks for the equipped turret while none is chosen. A place set by SetTurretId is respected,
  // so opening the hub for a given turret does not jump to the equipped one.
  if (turretIndex == -1 && AccountInfo && AccountInfo->TurretInfos)
    for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
      if (t && t->TurretState == CE::TurretState::Equipped) turretIndex = IndexOf(list, t->TurretID);
  cellTurretData = Rules().TurretCells(list);
  TurretScrollViewContext& c = *contextTurret;
  c.OnView = Bind<&C_LArsenal::HandleViewTurret>(this);
  c.OnSelectedIndexChanged = Bind<&C_LArsenal::HandleSelectedIndexChanged_Turret>(this);
  c.OnPurchase = Bind<&C_LArsenal::HandlePurchaseTurret>(this);
  c.OnEquipment = Bind<&C_LArsenal::HandleEquipTurret>(this);
  c.OnUpgrade = Bind<&C_LArsenal::HandleUpgradeTurret>(this);
  c.OnUpgradeAll = Bind<&C_LArsenal::HandleUpgradeAllTurret>(this);
  c.OnUnlockUpgrade = Bind<&C_LArsenal::HandleUnlockUpgradeTurretCall>(this);
  c.OnLock = Bind<&C_LArsenal::HandleItemLocked>(this);
  c.OnScrollTo = Bind<&C_LArsenal::HandleScrollToTurret>(this);
  c.OnOpenLevelShop = Bind<&C_LArsenal::HandleOpenLevelShop>(this);
  if (!scrollView_Turret) return;
  // The same sequence as for weapons: position, data, then selection, with the scroll steps left
  // out on a refresh.
  if (firstScroll) scrollView_Turret->UpdateCurrentPosition(turretIndex);
  scrollView_Turret->UpdateData(cellTurretData, contextTurret);
  if (firstScroll) scrollView_Turret->ForceUpdateSelection(turretIndex);
}

void C_LArsenal::InitSupporter(bool firstScroll) {
  cellSupporterData = Rules().SupporterCells(FixedSupporterList());
  SupporterScrollViewContext& c = *contextSupporter;
  c.OnView = Bind<&C_LArsenal::HandleViewSupporter>(this);
  c.OnSelectedIndexChanged = Bind<&C_LArsenal::HandleSelectedIndexChanged_Supporter>(this);
  c.OnLock = Bind<&C_LArsenal::HandleItemLocked>(this);
  // The first supporter is selected on the context itself, so the selection holds even when
  // firstScroll is false and the view is not asked to move.
  c.SetSelectedIndex(0);
  if (!scrollView_Supporter) return;
  scrollView_Supporter->UpdateData(cellSupporterData, contextSupporter);
  if (firstScroll) scrollView_Supporter->UpdateSelection(0, false);
}

void C_LArsenal::InitShoreholdTicket() {
  // The method also serves as the ticket read's answer step, so it checks that the hub still
  // stands before making cells.
  if (IsDestroyed()) return;
  cellShoreholdTicketData = ArsenalItemRules::TicketCells(FixedShoreholdTicketList(), TicketInfo);
  contextShoreholdTicket->OnPurchase = Bind<&C_LArsenal::HandlePurchaseTicket>(this);
  if (scrollView_TicketShorehold)
    scrollView_TicketShorehold->UpdateData(cellShoreholdTicketData, contextShoreholdTicket);
}

// ---- cell handlers -----------------------------------------------------------------------------

bool C_LArsenal::MissingModel(bool have) {
  // Returns true, after showing the network popup, in one case: there is no connection and the
  // model is not on the device. With a connection the caller goes on even without the model, as it
  // can still be fetched.
  if (!ConfigDataHelper::NoInternet() || have) return false;
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  return true;
}

void C_LArsenal::HandleViewWeapon(int32_t index) {
  Weapon w = At(TempWeaponList, index);
  // The null test comes first because the model check needs the weapon's id; a stale or
  // out-of-range index ends here without a popup.
  if (!w || MissingModel(AssetsManager::HaveFmWeapon(w->Id))) return;
  SocketO->ShowArsenalWeapon->Publish(w);
}

void C_LArsenal::HandleViewTurret(int32_t index) {
  // Reads the field and not the getter, so the index is matched against the list the cells were
  // built from and no rebuild can slip in between.
  Turret t = At(fixedTurretList, index);
  if (!t || MissingModel(AssetsManager::HaveFmTurret(t->Id))) return;
  SocketO->ShowArsenalTurretWithID->Publish(t->Id);
}

void C_LArsenal::HandleViewSupporter(int32_t index) {
  Supporter s = At(fixedSupporterList, index);
  if (!s || MissingModel(AssetsManager::HaveFmSupporter(s->Id))) return;
  SocketO->ShowArsenalSupporterWithID->Publish(s->Id);
}

void C_LArsenal::HandleScrollTo(int32_t weaponId) {
  // The argument is an id, not a cell position, and is turned into a position in the list now
  // shown; false is passed to the view as in the other selections here.
  if (currentScrollViewWeapon) currentScrollViewWeapon->UpdateSelection(IndexOf(TempWeaponList, weaponId), false);
}

void C_LArsenal::HandleScrollToTurret(int32_t turretId) {
  if (scrollView_Turret) scrollView_Turret->UpdateSelection(IndexOf(fixedTurretList, turretId), false);
}

void C_LArsenal::HandleItemLocked(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }

void C_LArsenal::HandleOpenLevelShop(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreLevel); }

// ---- refreshes ---------------------------------------------------------------------------------

void C_LArsenal::GetWeaponData(bool firstScroll) {
  GetWeaponNtf();
  // Taken before the cells are rebuilt, so that ownership and equipped states on them are current.
  TakeAccount();
  GetProfile();
  // The toggles, not tabType, tell which tab is open, since the player may have switched since
  // SetTab. One tab is refreshed; the others refill when they are switched on. The firstScroll
  // argument reaches the turret list alone, and the weapon tabs keep their scroll position.
  if (vipGunToggle && vipGunToggle->IsOn())
    InitVipGun(false);
  else if (machineGunToggle && machineGunToggle->IsOn())
    InitMachineGun(false);
  else if (rocketLauncherToggle && rocketLauncherToggle->IsOn())
    InitRocketLauncher(false);
  else if (turretToggle && turretToggle->IsOn())
    InitTurret(firstScroll);
  else if (supporterToggle && supporterToggle->IsOn())
    InitSupporter(false);
  else if (ticketShoreHoldToggle && ticketShoreHoldToggle->IsOn())
    InitShoreholdTicket();
}

void C_LArsenal::GetTurretData(bool firstScroll) {
  // The account comes first because InitTurret reads it both for the equipped turret and for the
  // cells.
  TakeAccount();
  InitTurret(firstScroll);
  GetTurretNtf();
}

void C_LArsenal::GetSupporterData(bool firstScroll) {
  TakeAccount();
  InitSupporter(firstScroll);
}

// Asks for the tickets in the background and returns at once; OnTicketAnswer stores the result and
// redraws the list.
void C_LArsenal::GetTicket() {
  auto read = std::make_shared<SnapshotRead<RS::GetTicketResponseData>>();
  read->hub = GetComponent<C_LArsenal>().Shared();
  read->work = PortCall<&SocketI_LArsenal::GetTicket>(SocketI);
  read->answered = &C_LArsenal::OnTicketAnswer;
  StartRead(read);
}

void C_LArsenal::GetShoreholdTicketData() {
  // The list is drawn straight away from the TicketInfo already held, which may be null on the
  // first visit, and drawn again when the answer arrives. The player thus sees the tab without
  // waiting for the read.
  GetTicket();
  InitShoreholdTicket();
}

void C_LArsenal::GetProfile() {
  auto read = std::make_shared<SnapshotRead<RS::GetProfileResponseData>>();
  // Hands over the hub's shared handle, which the read stores weakly, so a slow answer does not
  // prolong the hub's life.
  read->hub = GetComponent<C_LArsenal>().Shared();
  read->work = PortCall<&SocketI_LArsenal::GetProfile>(SocketI);
  read->answered = &C_LArsenal::OnProfileAnswer;
  StartRead(read);
}

void C_LArsenal::OnProfileAnswer(const Answer<RS::GetProfileResponseData>& a) {
  // Stores the profile without redrawing; the next call to Rules picks it up. A null answer keeps
  // the profile already held.
  if (a) ProfileInfo = a->Data;
}

void C_LArsenal::OnTicketAnswer(const Answer<RS::GetTicketResponseData>& a) {
  if (!a) return;
  // The snapshot is replaced before the redraw, because InitShoreholdTicket makes its cells from
  // TicketInfo.
  TicketInfo = a->Data;
  InitShoreholdTicket();
}

void C_LArsenal::OnReShowWeapon() {
  // Discards the cached list of the open tab, and nothing is redrawn here. The next call to that
  // list's getter builds it again from the current account; the other tabs keep their lists.
  if (vipGunToggle && vipGunToggle->IsOn())
    vipGunList = nullptr;
  else if (machineGunToggle && machineGunToggle->IsOn())
    machineGunList = nullptr;
  else if (rocketLauncherToggle && rocketLauncherToggle->IsOn())
    rocketLauncherList = nullptr;
  else if (turretToggle && turretToggle->IsOn())
    fixedTurretList = nullptr;
}

namespace {
// Moves a hub method onto the main loop, where UI objects may be changed. The job holds the hub
// weakly, so a notice that arrives just before the screen closes is dropped when its turn comes.
void Queue(C_LArsenal& hub, void (C_LArsenal::*run)()) {
  auto job = std::make_shared<HubJob>();
  job->hub = hub.GetComponent<C_LArsenal>().Shared();
  job->run = run;
  TimeManager::ExecuteOnMainThread(Bind<&HubJob::Run>(job));
}
}  // namespace

// The four notices pass on no data: the list in the argument is ignored and a refresh is queued in
// its place.
void C_LArsenal::OnWeaponChanged(List<Ref<CM::WeaponInfo>>) { Queue(*this, &C_LArsenal::RefreshWeapons); }
void C_LArsenal::OnSupporterChanged(List<Ref<CM::SupporterInfo>>) { Queue(*this, &C_LArsenal::RefreshSupporters); }
void C_LArsenal::OnTicketChanged(List<Ref<CM::TicketInfo>>) { Queue(*this, &C_LArsenal::RefreshTickets); }
void C_LArsenal::OnTurretChanged(List<Ref<CM::TurretInfo>>) { Queue(*this, &C_LArsenal::RefreshTurrets); }

void C_LArsenal::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (ContentObj && IsDetail(layer)) ContentObj->SetActive(false);
}

void C_LArsenal::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  // Restores the content when the layer made again is this hub's own, then lets OnLayerCreate hide
  // it if the layer is a detail screen.
  if (ContentObj && layer && layer->GetGameObject() == GetGameObject()) ContentObj->SetActive(true);
  OnLayerCreate(layer);
}

void C_LArsenal::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  // An accessory or upgrade screen counts with its parent item, because closing either kind may
  // have changed what the same list shows.
  const bool weapons = IsLayerNamed(layer, "E_LArsenalAccessory") || IsLayerNamed(layer, "E_LArsenalWeapon");
  const bool turrets = IsLayerNamed(layer, "E_LArsenalTurret") || IsLayerNamed(layer, "E_LArsenalTurretUpgrade");
  const bool supporters =
      IsLayerNamed(layer, "E_LArsenalSupporter") || IsLayerNamed(layer, "E_LArsenalSupporterUpgrade");
  // The content is shown before the refresh, so the list is filled while its view is active again.
  if ((weapons || turrets || supporters) && ContentObj) ContentObj->SetActive(true);
  if (weapons) GetWeaponData(false);
  if (turrets) GetTurretData(false);
  if (supporters) GetSupporterData(false);
  // Once the tutorial layer closes, false skips the tutorial test, enables the tabs and binds
  // those that were left unbound while it was open.
  if (IsLayerNamed(layer, "E_LTutorial")) ToggleAction(false);
}

// ---- tutorial, lights, download bar ----------------------------------------------------------------

void C_LArsenal::ChangColorPanelWeapon() {
  if (!vipGunScrollView) return;
  // The true argument takes in inactive buttons as well, so pooled or hidden cells are darkened
  // along with the visible ones. Buttons without an Image are passed over.
  for (const Ref<Button>& b : vipGunScrollView->GetGameObject()->GetComponentsInChildren<Button>(true))
    if (Ref<Image> image = b->GetGameObject()->GetComponent<Image>()) image->color = kDark;
}

// Each code rearranges the same few objects by draw order, position and colour. Later siblings
// draw over earlier ones, so the panel dims what stands before it and leaves what stands after it
// bright. Most branches can run without the tutorial objects, as each is tested for null before
// use.
void C_LArsenal::OnTutEvent(int32_t code) {
  switch (code) {
    case 4:
      if (PanelTUT) PanelTUT->SetActive(true);
      if (TopBarTUT) {
        const Vector3 p = TopBarTUT->GetTransform()->LocalPosition();
        // Keeps the bar's height and changes its x, unlike code 115, which sets both.
        TopBarTUT->GetTransform()->SetLocalPosition({105.902f, p.y, 0});
      }
      // In the template's order ToggleGroup is at 1 and the lists at 2, so the panel goes to 2:
      // over the tabs and under the lists.
      PlaceBeside(PanelTUT, ToggleGroup, 1);
      SetButtonColour(WeaponScrollViewCell, kDark);
      ChangColorPanelWeapon();
      return;
    case 5:
      if (PanelTUT) PanelTUT->SetActive(false);
      // Puts the tabs after FxMainMenu, so nothing that comes before it in the content covers
      // them; ToggleAction then makes them usable.
      PlaceBeside(ToggleGroup, FxMainMenu, 1);
      ToggleAction(false);
      break;
    case 115:
      if (PanelTUT) PanelTUT->SetActive(true);
      // The three moves depend on their order, since each reads an index left by the one before.
      // From the template's order they end with the tabs, the lists, the panel and FxMainMenu in
      // that sequence, so the panel lies over both the tabs and the lists.
      PlaceBeside(PanelTUT, FxMainMenu, -1);
      if (TopBarTUT) TopBarTUT->GetTransform()->SetLocalPosition({105.8241f, -44.12f, 0});
      SetButtonColour(WeaponScrollViewCell, kDark);
      PlaceBeside(ToggleGroup, FxMainMenu, -2);
      if (primaryScrollPositionController) PlaceBeside(primaryScrollPositionController->GetGameObject(), PanelTUT, -1);
      ToggleAction(false);
      ChangColorPanelWeapon();
      return;
    case 1111:
      if (PanelTUT) PanelTUT->SetActive(true);
      // Places the tabs directly under the panel, in contrast to code 5, which brings them to the
      // front.
      PlaceBeside(ToggleGroup, PanelTUT, -1);
      SetButtonColour(WeaponScrollViewCell, Color(89 / 255.0f, 89 / 255.0f, 89 / 255.0f, 101 / 255.0f));
      return;
    default:
      break;
  }
  // Reached by code 5 and by any code without a case of its own; the other cases return earlier
  // because they set their colours themselves.
  ChangColorPanelWeapon();
  SetButtonColour(WeaponScrollViewCell, kDark);
}

void C_LArsenal::OnGraphicChanged() {
  const int level = QualitySettings::GetQualityLevel();
  // Levels 0 to 2 decide the lights: off at 0, on at 1 and 2. A higher level leaves them as they
  // were.
  if (level > 2) return;
  for (const Ref<GameObject>& light : {LightWeapon, LightArmor})
    if (light) light->SetActive(level != 0);
}

void C_LArsenal::ShowDownload(float value) {
  if (!assetBundleLoading) return;
  // Progress runs up to exactly 1, which hides the bar; any other value shows it again, so a
  // second download after a finished one brings it back without further setup.
  if (value == 1.0f) {
    assetBundleLoading->HideThis();
    return;
  }
  assetBundleLoading->GetGameObject()->SetActive(true);
  assetBundleLoading->SetValue(value);
}

// ---- marks and positions -----------------------------------------------------------------------

void C_LArsenal::GetWeaponNtf() {
  const bool haveEvents = events && !events->empty();
  if (haveEvents) {
    // Marks are only raised while events exist.
    for (const Ref<CM::EventData>& e : *events) {
      // The item id is the second parameter, so an event with fewer than two names no item and is
      // skipped.
      if (!e || !e->Parameters || e->Parameters->size() < 2) continue;
      const int32_t id = (*e->Parameters)[1];
      if (Listed(ConfigDataHelper::GetVipGuns(), id)) vipGunNtf = true;
      if (Listed(ConfigDataHelper::GetNormalMachineGuns(), id)) machineGunNtf = true;
      if (Listed(ConfigDataHelper::GetNormalRocketLaunchers(), id)) rocketLauncherNtf = true;
    }
  } else {
    // Without events the marks are cleared first and then decided again from sales below. While
    // events exist they are not cleared, so a mark once raised stays.
    machineGunNtf = rocketLauncherNtf = false;
    vipGunNtf = Config::HolidayEvent;
  }
  const ArsenalItemRules rules = Rules();
  // True when the list holds a weapon the player does not own and that is on sale; a sale on an
  // owned weapon raises no mark. A null list gives false.
  auto anyOnSale = [&rules](const List<Weapon>& list) {
    if (list)
      for (const Weapon& w : *list)
        if (!rules.IsPurchase(w->Id) && ArsenalItemRules::OnSale(w)) return true;
    return false;
  };
  // The sale check runs just for tabs not marked yet, since it may build a whole weapon list and
  // cannot lower a mark.
  if (!vipGunNtf) vipGunNtf = anyOnSale(VipGunList()) || Config::HolidayEvent;
  if (!machineGunNtf) machineGunNtf = anyOnSale(MachineGunList());
  if (!rocketLauncherNtf) rocketLauncherNtf = anyOnSale(RocketLauncherList());
  if (vipNtfObj) vipNtfObj->SetActive(vipGunNtf);
  if (machineNtfObj) machineNtfObj->SetActive(machineGunNtf);
  if (rocket2NtfObj) rocket2NtfObj->SetActive(rocketLauncherNtf);
}

void C_LArsenal::GetTurretNtf() {
  // Recomputed from nothing on each call, so buying the last discounted turret clears the mark,
  // unlike the weapon marks while events run.
  turretNtf = false;
  const ArsenalItemRules rules = Rules();
  if (const List<Turret>& list = FixedTurretList())
    for (const Turret& t : *list) {
      Ref<CM::UpgradeInfo> step = ArsenalItemRules::FirstStep(t);
      // An old price other than 0 on the first upgrade step is taken as a sign of a discount. A
      // turret with old prices 0 and 0 raises no mark, nor does one already owned or one without a
      // first step.
      if (!rules.IsTurretPurchase(t->Id) && step && (step->OldCashPrice != 0 || step->OldGoldPrice != 0))
        turretNtf = true;
    }
  if (turretNtfObj) turretNtfObj->SetActive(turretNtf);
}

// Chooses the tab's starting cell: the equipped weapon among this tab's ids. With the list 3, 7,
// 11 and weapon 7 equipped, an index of -1 becomes 1; with none of them equipped it becomes 0. An
// index already chosen is kept when an equipped weapon is found.
void C_LArsenal::GetWeaponIndex(const List<int32_t>& ids, const List<Weapon>& list, int32_t& index) {
  if (!AccountInfo) TakeAccount();
  // Without account data the index stays as it is, so a value of -1 makes the next show try again.
  if (!AccountInfo || !AccountInfo->WeaponInfos) return;
  Ref<CM::WeaponInfo> equipped;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponState == CE::WeaponState::Equipped && Listed(ids, w->WeaponID)) {
      equipped = w;
      break;
    }
  if (!equipped)
    index = 0;
  else if (index == -1)
    index = IndexOf(list, equipped->WeaponID);
}

void C_LArsenal::SetWeaponId(int32_t weaponId) {
  // Finds which tab owns the weapon and stores its place there. The tab's handler then sees an
  // index other than -1 and opens on this weapon, not on the equipped one. An id in none of the
  // three lists changes nothing.
  if (Listed(ConfigDataHelper::GetNormalMachineGuns(), weaponId)) {
    TempWeaponList = MachineGunList();
    machineIndex = IndexOf(TempWeaponList, weaponId);
  } else if (Listed(ConfigDataHelper::GetNormalRocketLaunchers(), weaponId)) {
    TempWeaponList = RocketLauncherList();
    rocketLauncherIndex = IndexOf(TempWeaponList, weaponId);
  } else if (Listed(ConfigDataHelper::GetVipGuns(), weaponId)) {
    TempWeaponList = VipGunList();
    vipIndex = IndexOf(TempWeaponList, weaponId);
  }
}

void C_LArsenal::SetTurretId(int32_t itemId) {
  // Set before GetTurretData, whose InitTurret scrolls to it. An id not in the list gives -1, and
  // InitTurret then falls back to the equipped turret if the account has one.
  turretIndex = IndexOf(FixedTurretList(), itemId);
  GetTurretData(true);
}

// ---- purchases and equips ----------------------------------------------------------------------

template <class R>
void C_LArsenal::Send(const std::string& key, std::function<Answer<R>()> work,
                      void (C_LArsenal::*answered)(int32_t, const Answer<R>&), int32_t id) {
  // The item id travels in the callback, so the answer handler knows which item the call was for.
  // The callback receives the hub as an argument and does not capture it, which avoids a strong
  // reference from the pending call.
  StartOwnedCall<C_LArsenal, R>(std::static_pointer_cast<C_LArsenal>(GetComponent<C_LArsenal>().Shared()), key,
                                std::move(work),
                                [answered, id](C_LArsenal& hub, const Answer<R>& a) { (hub.*answered)(id, a); });
}

// Undoes the two steps each purchase or equip handler takes before sending: the claim on the key
// and the loading overlay. Until the key is released the same action on the same item is refused.
void C_LArsenal::CallEnded(const std::string& key) {
  calls_.End(key);
  SocketO->HideLoading->Publish();
}

// Three refusals have a popup of their own; any other code passes without one.
void C_LArsenal::RefusedBy(ReturnCode code) {
  if (code == ReturnCode::LockedItem) SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked);
  if (code == ReturnCode::NotEnoughCash) SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
  if (code == ReturnCode::NotEnoughGold) SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
}

void C_LArsenal::CheckAssetBundle(const Str& assetName, bool status) {
  // Offline there is nothing to fetch, so no status is shown even if the bundle is not on the
  // device.
  if (ConfigDataHelper::NoInternet()) return;
  List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(assetName, files, false)) return;
  SocketO->ShowDownloadAssetBundleStatus->Publish(assetName, status, Action());
}

void C_LArsenal::HandlePurchaseWeapon(int32_t weaponID, bool cashBy) {
  // The checks run before the key is claimed, so an early return leaves no claim behind and no
  // overlay on the screen.
  if (MissingModel(AssetsManager::HaveFmWeapon(weaponID))) return;
  // A weapon the configuration does not know skips the price check, and the answer to the request
  // decides. The check uses the discount for this weapon, so it compares the balance with the
  // price the player is to pay.
  if (Weapon w = ConfigDataHelper::GetWeaponById(weaponID)) {
    if (!ArsenalItemRules::AffordsWeapon(AccountInfo, w, cashBy, Rules().PurchaseDiscount(weaponID))) {
      SocketO->ShowPopupConfirm->Publish(cashBy ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
      return;
    }
  }
  const std::string key = Key("BuyWeapon", weaponID);
  // Claiming fails while the same purchase is pending, so a quick second press does not send a
  // second request or open another overlay.
  if (!calls_.Claim(key)) return;
  SocketO->ShowLoading->Publish();
  // The machine-gun tab opens at the bought weapon's place the next time it is switched on.
  machineIndex = IndexOf(TempWeaponList, weaponID);
  auto request = New<RQ::BuyWeaponRequestData>(weaponID, cashBy);
  Send<RS::BuyWeaponResponseData>(key, PortCall<&SocketI_LArsenal::BuyWeapon>(SocketI, request),
                                  &C_LArsenal::OnBuyWeaponAnswer, weaponID);
}

void C_LArsenal::OnBuyWeaponAnswer(int32_t weaponID, const Answer<RS::BuyWeaponResponseData>& a) {
  if (!a) return;
  // A refused purchase ends with a popup for its reason, and neither the bundle check nor the
  // success popup is reached.
  if (a->ReturnCode != ReturnCode::OK) {
    RefusedBy(a->ReturnCode);
    return;
  }
  if (weaponID != 18) CheckAssetBundle(AssetBundleCheck::WeaponPackage(weaponID), false);
  SocketO->ShowPopupBuyWeapon->Publish(ConfigDataHelper::GetWeaponById(weaponID), Str("EQUIP"), Action());
}

void C_LArsenal::HandleEquipWeapon(int32_t weaponID) {
  const std::string key = Key("EquipWeapon", weaponID);
  // The key differs from the purchase key for the same weapon, so equipping is held up by a
  // pending equip and not by a pending purchase.
  if (!calls_.Claim(key)) return;
  SocketO->ShowLoading->Publish();
  machineIndex = IndexOf(TempWeaponList, weaponID);
  Send<RS::EquipWeaponResponseData>(key, PortCall<&SocketI_LArsenal::EquipWeapon>(SocketI, weaponID),
                                    &C_LArsenal::OnEquipWeaponAnswer, weaponID);
}

void C_LArsenal::OnEquipWeaponAnswer(int32_t weaponID, const Answer<RS::EquipWeaponResponseData>& a) {
  if (a && a->ReturnCode == ReturnCode::OK) CheckAssetBundle(AssetBundleCheck::WeaponPackage(weaponID), true);
}

void C_LArsenal::HandlePurchaseTurret(int32_t itemId, bool byCash) {
  // The price check needs a known turret with upgrade data, since the test is made before
  // CheckPurchase is asked; otherwise the request is sent and its answer decides.
  if (Turret t = ConfigDataHelper::GetTurretById(itemId); t && t->UpgradeInfos && !Rules().CheckPurchase(t, byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  const std::string key = Key("BuyTurret", itemId);
  if (!calls_.Claim(key)) return;
  SocketO->ShowLoading->Publish();
  Send<RS::BuyTurretResponseData>(key, PortCall<&SocketI_LArsenal::BuyTurret>(SocketI, itemId, byCash),
                                  &C_LArsenal::OnBuyTurretAnswer, itemId);
}

void C_LArsenal::OnBuyTurretAnswer(int32_t turretId, const Answer<RS::BuyTurretResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) {
    RefusedBy(a->ReturnCode);
    return;
  }
  // The package name is a fixed prefix and the id, so turret 5 gives "fp_turret5".
  CheckAssetBundle(Str("fp_turret" + std::to_string(turretId)), true);
  SocketO->ShowPopBuyTurret->Publish(ConfigDataHelper::GetTurretById(turretId), Str("EQUIP"), Action());
}

void C_LArsenal::HandleEquipTurret(int32_t itemId) {
  const std::string key = Key("EquipTurret", itemId);
  if (!calls_.Claim(key)) return;
  SocketO->ShowLoading->Publish();
  Send<RS::EquipTurretResponseData>(key, PortCall<&SocketI_LArsenal::EquipTurret>(SocketI, itemId),
                                    &C_LArsenal::OnEquipTurretAnswer, itemId);
}

// Reacts to success alone; a null answer or any refusal code leaves the screen as it is.
void C_LArsenal::OnEquipTurretAnswer(int32_t turretId, const Answer<RS::EquipTurretResponseData>& a) {
  if (a && a->ReturnCode == ReturnCode::OK) CheckAssetBundle(Str("fp_turret" + std::to_string(turretId)), false);
}

void C_LArsenal::HandlePurchaseTicket(int32_t itemID, bool) {
  Ticket ticket = ConfigDataHelper::GetTicketById(itemID);
  if (!ticket) return;
  // A ticket whose supporter the player has not reached yet never reaches the buy popup.
  try {
    const int32_t supporterId = ticket->GetSupporterIdByTicket();
    // An id of 0 means the ticket is tied to no supporter; the level test is then skipped and the
    // buy popup opens.
    Supporter supporter = supporterId != 0 ? ConfigDataHelper::GetSupporterById(supporterId) : nullptr;
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    // With an unlock level of 12, a player at level 9 gets the level message, while one at exactly
    // 12 passes, as 12 is not below 12. Without player data the test is skipped.
    if (supporter && player && player->AccountLevel < supporter->LevelUnlock) {
      Str name = UITextContent::GetI2(ticket->Name);
      // For a ticket with a spawn rate the translated name is itself a format text, and the rate
      // is put into it before the name goes into the message.
      if (ticket->TicketAttribute && ticket->TicketAttribute->MissileSpawnRate != 0)
        name = CompositeFormat::Format(name, {FormatArg(ArsenalTicketRigthPanelInfo::RateText(*ticket))});
      // Both texts are complete before anything is published, so a formatting error leads to the
      // buy popup and not to a half-shown message.
      SocketO->ShowPopupOk->Publish(CompositeFormat::Format(UITextContent::RequiresLevel(),
                                                            {FormatArg(name), FormatArg(supporter->LevelUnlock)}));
      return;
    }
  } catch (const std::exception&) {
    // A text that cannot be built leaves the purchase to the popup.
  }
  SocketO->ShowPopupBuyTicket->Publish(ticket);
}

// ---- template ----------------------------------------------------------------------------------

void E_LArsenal::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenal");
  // Makes repeated registration harmless: the first builder stays in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenal");
    Ref<::C_LArsenal> hub = root->AddComponent<::C_LArsenal>();
    hub->ContentObj = RectTransform::Create("Content", root->GetTransform());
    RectTransform::Of(hub->ContentObj->GetTransform().Get())->Stretch();
    RectTransform::Of(
        LayerTemplates::AddPanel(hub->ContentObj, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    hub->ToggleGroup = RectTransform::Create("ToggleGroup", hub->ContentObj->GetTransform());
    // The tabs under the top bar.
    LayerTemplates::Place(hub->ToggleGroup, {0, 385}, {1600, 90});
    Ref<::ToggleGroup> group = hub->ToggleGroup->AddComponent<::ToggleGroup>();
    // ShowTab switches toggles one by one and may turn the old tab off before the new one goes on.
    // The group has to allow that moment with no tab chosen.
    group->allowSwitchOff = true;
    Ref<GameObject> lists = RectTransform::Create("Lists", hub->ContentObj->GetTransform());
    // The lists start under the tabs (whose row ends 340 above the centre), so no cell lies
    // under a tab and takes its presses.
    LayerTemplates::Place(lists, {0, -60}, {1600, 760});
    hub->primaryScrollPositionController = lists->AddComponent<ScrollPositionController>();
    struct TabPart {
      const char* name;
      const char* caption;  // a catalogue term
      Ref<Toggle>* toggle;
      Ref<GameObject>* mark;
    };
    // The order matters twice: it sets each tab's place in the row, and the views made in the loop
    // are later picked by the same index, 0 to 2 for weapons, then turrets, supporters and
    // tickets.
    const TabPart tabs[] = {{"VipGunToggle", "ui_arsenal_vip_gun", &hub->vipGunToggle, &hub->vipNtfObj},
                            {"MachineGunToggle", "ui_machine_guns", &hub->machineGunToggle, &hub->machineNtfObj},
                            {"RocketLauncherToggle", "ui_rockets", &hub->rocketLauncherToggle, &hub->rocket2NtfObj},
                            {"TurretToggle", "ui_turrets", &hub->turretToggle, &hub->turretNtfObj},
                            {"SupporterToggle", "ui_arsenal_supporter", &hub->supporterToggle, nullptr},
                            {"TicketShoreholdToggle", "ui_tickets", &hub->ticketShoreHoldToggle, nullptr}};
    std::vector<Ref<GameObject>> views;
    for (size_t i = 0; i < std::size(tabs); ++i) {
      Ref<GameObject> g = RectTransform::Create(tabs[i].name, hub->ToggleGroup->GetTransform());
      // Tabs stand 260 apart and are 240 wide, leaving a gap of 20. The first is centred at -650
      // and the sixth at -650 + 5 * 260 = 650, so the row is even about the centre.
      LayerTemplates::Place(g, {-650.0f + 260.0f * static_cast<float>(i), 0}, {240, 80});
      g->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      *tabs[i].toggle = g->AddComponent<Toggle>();
      (*tabs[i].toggle)->SetGroup(group.Get());
      Ref<Text> caption = LayerTemplates::AddText(g, "Label", UITextContent::GetI2(Str(tabs[i].caption)));
      RectTransform::Of(caption->GetTransform().Get())->Stretch();
      LayerTemplates::Style(caption, 26, Color::White());
      LayerTemplates::MarkChosen(*tabs[i].toggle);
      // Supporters and tickets have no mark, so their pointer is null and no object is made. The
      // marks start hidden, and the mark methods switch them on; not being a raycast target, a
      // mark does not take the press meant for its tab.
      if (tabs[i].mark) {
        *tabs[i].mark = RectTransform::Create("Notify", g->GetTransform());
        (*tabs[i].mark)->AddComponent<Image>()->raycastTarget = false;
        (*tabs[i].mark)->SetActive(false);
      }
      Ref<GameObject> view = RectTransform::Create(std::string(tabs[i].name) + "List", lists->GetTransform());
      RectTransform::Of(view->GetTransform().Get())->Stretch();
      // Every list starts hidden, and the tab handlers show the one that is chosen.
      view->SetActive(false);
      views.push_back(view);
    }
    hub->vipGunScrollView = views[0]->AddComponent<WeaponScrollView>();
    hub->machineGunScrollView = views[1]->AddComponent<WeaponScrollView>();
    hub->rocketLauncherScrollView = views[2]->AddComponent<WeaponScrollView>();
    // Each weapon tab lists its weapons in a column of cells; a tap on the selected one opens it.
    for (size_t i = 0; i < 3; ++i) {
      Ref<WeaponScrollView> view = views[i]->GetComponent<WeaponScrollView>();
      view->cellInterval = 1.0f / 6;
      view->cellTemplate = BattleWeaponCell::Template(views[i]);
    }
    // The remaining views get their own view and cell types, each matching the context that the
    // hub passes to UpdateData.
    hub->scrollView_Turret = views[3]->AddComponent<TurretScrollView>();
    hub->scrollView_Turret->cellInterval = 1.0f / 6;
    hub->scrollView_Turret->cellTemplate = ArsenalTurretCell::Template(views[3]);
    hub->scrollView_Supporter = views[4]->AddComponent<SupporterScrollView>();
    hub->scrollView_Supporter->cellInterval = 1.0f / 6;
    hub->scrollView_Supporter->cellTemplate = ArsenalSupporterCell::Template(views[4]);
    hub->scrollView_TicketShorehold = views[5]->AddComponent<BoosterScrollView>();
    hub->scrollView_TicketShorehold->cellInterval = 1.0f / 6;
    hub->scrollView_TicketShorehold->cellTemplate = ArsenalTicketCell::Template(views[5]);
    // The lights hang from the root and not from the content, so they stay when a detail screen
    // hides the content.
    hub->LightWeapon = RectTransform::Create("LightWeapon", root->GetTransform());
    hub->LightArmor = RectTransform::Create("LightArmor", root->GetTransform());
    Ref<GameObject> loading = RectTransform::Create("AssetBundleLoading", hub->ContentObj->GetTransform());
    hub->assetBundleLoading = loading->AddComponent<AssetBundleLoading>();
    // Hidden until ShowDownload gets a progress value below 1.
    loading->SetActive(false);
    hub->PanelTUT = LayerTemplates::AddPanel(hub->ContentObj, "PanelTUT", Color(0, 0, 0, 0.6f))->GetGameObject();
    // The panel covers the content once it is active, so it stays off until a tutorial event asks
    // for it.
    hub->PanelTUT->SetActive(false);
    hub->TopBarTUT = RectTransform::Create("TopBarTUT", hub->ContentObj->GetTransform());
    hub->FxMainMenu = RectTransform::Create("FxMainMenu", hub->ContentObj->GetTransform());
    // The frame the tutorial darkens and lights over the list's first cell; the cell under it
    // takes the presses.
    hub->WeaponScrollViewCell = LayerTemplates::AddPanel(lists, "TutorialCell", Color(0, 0, 0, 0));
    // Within the lists' area of 1600 by 760 the frame reaches from -760 to -360 across, and its
    // top is at 250 + 130 = 380, level with the upper edge.
    LayerTemplates::Place(hub->WeaponScrollViewCell->GetGameObject(), {-560, 250}, {400, 260});
    // The entity is added after the hub's fields are filled, and Finish then receives both
    // together.
    Ref<::E_LArsenal> entity = root->AddComponent<::E_LArsenal>();
    LayerTemplates::Finish(entity, {hub}, true, 0, false);
    return root;
  });
}
