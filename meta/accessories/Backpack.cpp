/*
 * Runs the backpack screen: a paged grid for the open content tab, a booster row, a ticket row and
 * a detail panel with the action buttons. Tickets are queried on a worker while the answer already
 * held is drawn at once; the account, which feeds boosters, supporters and weapons, is read
 * directly on the calling thread. Change notices may come from other threads, so they only queue a
 * redraw to the main loop. Each kind of equip request has its own flag, set before the call and
 * cleared by the answer or failure handler. showType holds the battle mode and currentPage the
 * grid page that the draws use.
 */
#include "meta/accessories/Backpack.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The registry include reads these four macros, so they must stand directly before it. The same
// names are then used again for the outgoing set.
#define SHOREHOLD_UI_SET SocketI_LBackpack
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketI_LBackpackRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LBackpack
#define SHOREHOLD_UI_ROWS "meta/accessories/SocketO_LBackpackRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = backpack::CM;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using backpack::BoosterShowType;
using Korvane::ConfigData::Enums::BoosterState;
using Korvane::ConfigData::Enums::BoosterType;
using Korvane::ConfigData::Enums::TicketState;

// The left figure is the number of entries reached by the end of the page, with pages counted from
// 0. If the second and last page holds 3 entries, page 0 shows kPageSize and page 1 shows
// kPageSize + 3, which equals count.
Str backpack::PageLabel(int32_t page, int32_t count) {
  const int32_t shown = (page == count / kPageSize ? count % kPageSize : kPageSize) + page * kPageSize;
  return Str(std::to_string(shown) + "/" + std::to_string(count));
}

namespace {

constexpr size_t kRowSlots = 5;

// A redraw queued to the main loop by a change notice of the data layer (any thread).
struct RedrawJob {
  // Weak, so a queued redraw does not keep a closed screen alive.
  std::weak_ptr<VMF_UIComponent> screen;
  void (C_LBackpack::*redraw)() = nullptr;
  void Run() {
    auto s = std::static_pointer_cast<C_LBackpack>(screen.lock());
    // The object may still be referenced after the engine has destroyed it, so a successful lock
    // alone is not enough.
    if (s && !s->IsDestroyed() && redraw) ((*s).*redraw)();
  }
};

void Queue(C_LBackpack* screen, void (C_LBackpack::*redraw)()) {
  auto job = std::make_shared<RedrawJob>();
  // The job is shared with the queued delegate, which lets it outlive this call. Several notices
  // in a row queue several redraws; none are merged.
  job->screen = SelfRef(screen).Shared();
  job->redraw = redraw;
  TimeManager::ExecuteOnMainThread(Bind<&RedrawJob::Run>(job));
}

// One query run on a worker; its answer or failure reaches the screen on the main loop while the
// screen exists.
template <class A>
struct Pending {
  // The worker part never locks this; only the answer and failure paths do, so a query that ends
  // after the screen is gone is dropped silently.
  std::weak_ptr<VMF_UIComponent> screen;
  std::function<A()> send;
  void (C_LBackpack::*onAnswer)(A) = nullptr;
  void (C_LBackpack::*onError)(std::exception_ptr) = nullptr;

  // Runs on the worker, so send must not touch the screen. The callers capture the SocketI
  // reference and the request instead of this.
  A Run() { return send(); }
  std::shared_ptr<C_LBackpack> Alive() {
    auto s = std::static_pointer_cast<C_LBackpack>(screen.lock());
    return s && !s->IsDestroyed() ? s : nullptr;
  }
  void Answered(const A& a) {
    if (auto s = Alive()) ((*s).*onAnswer)(a);
  }
  void Failed(std::exception_ptr e) {
    if (auto s = Alive()) ((*s).*onError)(e);
  }
};

template <class A>
void RunQuery(C_LBackpack* screen, std::function<A()> send, void (C_LBackpack::*onAnswer)(A),
              void (C_LBackpack::*onError)(std::exception_ptr)) {
  // One shared record serves all three bindings below, so the query, its answer and its failure
  // see the same screen and handlers.
  auto p = std::make_shared<Pending<A>>();
  p->screen = SelfRef(screen).Shared();
  p->send = std::move(send);
  p->onAnswer = onAnswer;
  p->onError = onError;
  Workers::Run(std::function<A()>(Delegate<A()>(Bind<&Pending<A>::Run>(p))))
      .Then(Delegate<void(const A&)>(Bind<&Pending<A>::Answered>(p)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&Pending<A>::Failed>(p)));
}

// A null list counts as empty, so a missing config list filters everything out instead of failing.
bool Contains(const List<int32_t>& ids, int32_t id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// A spawn rate as a percentage: 0.25 reads "25%".
std::string Percent(float rate) {
  std::ostringstream out;
  // The stream prints six significant digits, which hides the float's rounding: 0.1f becomes
  // 10.0000001 and reads "10%", while 0.125 reads "12.5%".
  out << static_cast<double>(rate) * 100.0;
  return out.str() + "%";
}

Str TicketName(const CM::Ticket& ticket) {
  const float rate = ticket.TicketAttribute ? ticket.TicketAttribute->MissileSpawnRate : 0.0f;
  Str name = UITextContent::GetI2(ticket.Name);
  // The rate is filled into the name only when there is one; a ticket without an attribute, or
  // with a rate of 0, returns its plain localized name.
  return rate != 0.0f ? UITextContent::StringFormat(name, {Percent(rate)}) : name;
}

// A ticket marked Equipped with nothing left does not take up a place. ShowTicket uses the same
// test to fill the row, so the count and the row agree.
int32_t PackedTickets(const List<Ref<CM::TicketInfo>>& list) {
  if (!list) return 0;
  return static_cast<int32_t>(std::count_if(list->begin(), list->end(), [](const Ref<CM::TicketInfo>& t) {
    return t && t->State == TicketState::Equipped && t->Amount > 0;
  }));
}

// Any state other than None counts as packed here, unlike tickets, which must be exactly Equipped.
// ShowBooster picks the hunting row by the same test.
int32_t PackedBoosters(const List<Ref<CM::BoosterInfo>>& list) {
  if (!list) return 0;
  return static_cast<int32_t>(std::count_if(list->begin(), list->end(), [](const Ref<CM::BoosterInfo>& b) {
    return b && b->BoosterState != BoosterState::None && b->Amount > 0;
  }));
}

// Without player data the level is 0, so everything with an unlock level above 0 stays locked.
int32_t AccountLevel() { return Config::PlayerData ? Config::PlayerData->AccountLevel : 0; }

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------------

void C_LBackpack::OnComponentCreate() {
  AssetsManager::ShowCharacterPicture(CharacterImage);
  // The listeners are bound to a counted reference of the screen; OnComponentDestroy removes them.
  Ref<C_LBackpack> self = SelfRef(this);
  if (moreBtn) moreBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::MoreClicked>(self));
  if (buyBtn) buyBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::BuyClicked>(self));
  if (equipBtn) equipBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::EquipClicked>(self));
  if (unequipBtn) unequipBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::UnEquipClicked>(self));
  if (viewUpgradeBtn) viewUpgradeBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::ViewUpgradeClicked>(self));
  if (preBtn) preBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::PreClicked>(self));
  if (nextBtn) nextBtn->onClick.AddListener(UiCall<>::Bind<&C_LBackpack::NextClicked>(self));
  if (boosterTgl) boosterTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnBoosterToggle>(self));
  if (ticketTgl) ticketTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnTicketToggle>(self));
  if (weaponTgl) weaponTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnWeaponToggle>(self));
  if (materialTgl) materialTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnMaterialToggle>(self));
  if (sniperTgl) sniperTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnSniperChanged>(self));
  if (shoreholdTgl)
    shoreholdTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnShoreholdChanged>(self));
  if (huntingTgl) huntingTgl->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LBackpack::OnHuntingChanged>(self));
  // Both are loaded whichever tab is open, because the ticket and booster rows are drawn beside
  // the grid. The listeners are attached before this first load.
  GetTicketData();
  GetBoosterData();
}

void C_LBackpack::SocketLink() {
  // These three arrive from the data layer. Their handlers do no drawing themselves but go through
  // Queue, since the notice may come on any thread.
  SocketO->OnSupporterChanged->Register(Bind<&C_LBackpack::OnSupporterChanged>(this));
  SocketO->OnBoosterChanged->Register(Bind<&C_LBackpack::OnBoosterChanged>(this));
  SocketO->OnTicketChanged->Register(Bind<&C_LBackpack::OnTicketChanged>(this));
}

void C_LBackpack::SocketUnlink() {
  SocketO->OnSupporterChanged->UnRegister();
  SocketO->OnBoosterChanged->UnRegister();
  SocketO->OnTicketChanged->UnRegister();
}

void C_LBackpack::OnComponentDestroy() {
  if (CharacterImage) CharacterImage->texture = nullptr;
  for (const Ref<Button>& b : {moreBtn, buyBtn, equipBtn, unequipBtn, viewUpgradeBtn, preBtn, nextBtn})
    if (b) b->onClick.RemoveAllListeners();
  for (const Ref<Toggle>& t : {boosterTgl, ticketTgl, weaponTgl, materialTgl, sniperTgl, shoreholdTgl, huntingTgl})
    if (t) t->onValueChanged.RemoveAllListeners();
  // ShowTicket bound this screen into the empty row slots, so those listeners have to go with it.
  for (const Ref<BackpackItem>& slot : TicketItems)
    if (slot && slot->SocketO_AutoEquipTicket) slot->SocketO_AutoEquipTicket->RemoveAllListener();
  // The message sets are disposed last, after the controls that could still publish through them
  // have lost their listeners.
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- tabs ----------------------------------------------------------------------------------------

bool C_LBackpack::IsOn(const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); }

// Weapons and materials share one position for the ticket tab, and the other tabs use the second.
// It is called for both the on and the off change, so leaving one of these tabs moves the ticket
// tab back.
void C_LBackpack::MoveTicketToggle(bool weaponsOrMaterials) {
  if (!ticketTgl) return;
  ticketTgl->GetTransform()->SetLocalPosition(weaponsOrMaterials ? Vector3{-155.0f, -3.2f, 0.0f}
                                                                 : Vector3{-66.4f, -3.2f, 0.0f});
}

void C_LBackpack::OnBoosterToggle(bool on) {
  // Runs for the off change too, because the row's visibility depends on whether this tab is open.
  // Only the on change below resets the page and loads.
  ShowBoosterRow();
  if (!on) return;
  currentPage = 0;
  GetBoosterData();
}

void C_LBackpack::OnTicketToggle(bool on) {
  ShowBoosterRow();
  if (!on) return;
  currentPage = 0;
  GetTicketData();
}

void C_LBackpack::OnWeaponToggle(bool on) {
  MoveTicketToggle(on);
  ShowBoosterRow();
  if (!on) return;
  // The page is reset before the load, since FillGrid computes its first entry from currentPage
  // and a page kept from a longer tab could start past the end.
  currentPage = 0;
  GetWeaponData();
}

void C_LBackpack::OnMaterialToggle(bool on) {
  MoveTicketToggle(on);
  ShowBoosterRow();
  // No data is loaded for materials here; the tab only starts again at page 0.
  if (on) currentPage = 0;
}

void C_LBackpack::ShowBoosterRow() {
  // In the shorehold mode the open booster tab lists the same supporters in the grid, so the row
  // is hidden only for that combination.
  if (boosterRowObj) boosterRowObj->SetActive(!(showType == BoosterShowType::ShoreHold && IsOn(boosterTgl)));
}

void C_LBackpack::OnSniperChanged(bool on) {
  // A switch within the toggle group reports an off and an on. Acting on the on alone gives one
  // reload, after showType has its new value.
  if (!on) return;
  showType = BoosterShowType::Normal;
  GetTicketData();
  GetBoosterData();
}

void C_LBackpack::OnShoreholdChanged(bool on) {
  if (!on) return;
  showType = BoosterShowType::ShoreHold;
  GetTicketData();
  GetBoosterData();
}

void C_LBackpack::OnHuntingChanged(bool on) {
  // The materials tab exists only in the hunting mode, so it is shown and hidden on both changes,
  // before the early return.
  if (materialTgl) materialTgl->GetGameObject()->SetActive(on);
  if (!on) return;
  showType = BoosterShowType::Hunting;
  // Tickets are not reloaded: InitTicket has no hunting branch, so the ticket row keeps what the
  // previous mode drew.
  GetBoosterData();
}

// ---- change notices ------------------------------------------------------------------------------

void C_LBackpack::OnSupporterChanged(List<Ref<CM::SupporterInfo>>) { Queue(this, &C_LBackpack::GetBoosterData); }
// The list in the notice is ignored. The queued redraw reads the account again, so it shows the
// state at the time it runs.
void C_LBackpack::OnBoosterChanged(List<Ref<CM::BoosterInfo>>) { Queue(this, &C_LBackpack::GetBoosterData); }
void C_LBackpack::OnTicketChanged(List<Ref<CM::TicketInfo>>) { Queue(this, &C_LBackpack::GetTicketData); }
void C_LBackpack::OnWeaponChanged() { Queue(this, &C_LBackpack::GetWeaponData); }

// ---- the grid and the pager ----------------------------------------------------------------------

template <class Record>
void C_LBackpack::FillGrid(const List<Record>& list) {
  // All slots are hidden first, so a short page leaves no entries of the previous one behind: with
  // 3 entries on the page, only the first 3 slots come back.
  for (const Ref<BackpackItem>& slot : BackpackItems)
    if (slot) slot->SetActive(false);
  const int32_t count = list ? static_cast<int32_t>(list->size()) : 0;
  // The pager appears once the list has at least kPageSize entries; a shorter list hides it.
  SetPage(count > backpack::kPageSize - 1, count);
  for (int32_t k = 0; k < backpack::kPageSize && static_cast<size_t>(k) < BackpackItems.size(); ++k) {
    // Slot k of the grid shows entry currentPage * kPageSize + k, so slot 2 on page 1 shows entry
    // kPageSize + 2.
    const int32_t entry = currentPage * backpack::kPageSize + k;
    if (entry >= count) break;
    const Ref<BackpackItem>& slot = BackpackItems[static_cast<size_t>(k)];
    if (!slot) continue;
    // The slot is filled while hidden and shown afterwards, so it never appears with the previous
    // record.
    Fill(slot, (*list)[static_cast<size_t>(entry)]);
    slot->SetActive(true);
  }
}

void C_LBackpack::SetPage(bool active, int32_t max) {
  if (bottomObj) bottomObj->SetActive(active);
  if (!active) return;
  if (pageTxt) pageTxt->SetText(backpack::PageLabel(currentPage, max));
}

// Must give the length of the list that FillGrid draws for the open tab, because NextClicked and
// PreClicked take the last page and the label from it.
int32_t C_LBackpack::EntryCount() const {
  if (IsOn(ticketTgl)) {
    const auto& list = showType == BoosterShowType::Normal ? SniperTicketInfos : ShoreholdTicketInfos;
    return list ? static_cast<int32_t>(list->size()) : 0;
  }
  // The boosters (or supporters) fit on one page.
  if (IsOn(boosterTgl)) return 4;
  if (IsOn(weaponTgl)) {
    const auto weapons = PackableWeapons();
    return weapons ? static_cast<int32_t>(weapons->size()) : 0;
  }
  return 0;
}

// The materials tab falls through all three and redraws nothing.
void C_LBackpack::RedrawActiveTab() {
  if (IsOn(ticketTgl))
    GetTicketData();
  else if (IsOn(boosterTgl))
    GetBoosterData();
  else if (IsOn(weaponTgl))
    GetWeaponData();
}

void C_LBackpack::NextClicked() {
  const int32_t count = EntryCount();
  const int32_t highest = count / backpack::kPageSize;
  // The page is raised first and clamped when it passes the last one: on page 1 with highest 1 it
  // becomes 2, goes back to 1, and neither the label nor the grid is redrawn.
  if (++currentPage > highest) {
    currentPage = highest;
    return;
  }
  SetPage(true, count);
  RedrawActiveTab();
}

void C_LBackpack::PreClicked() {
  const int32_t count = EntryCount();
  // The mirror of NextClicked: on page 0 it reaches -1, is set back to 0, and nothing is redrawn.
  if (--currentPage < 0) {
    currentPage = 0;
    return;
  }
  SetPage(true, count);
  RedrawActiveTab();
}

// ---- tickets -------------------------------------------------------------------------------------

void C_LBackpack::GetTicketData() {
  // Starts the query and then draws at once from the answer already held, so the tab is not blank
  // while waiting. OnTicketRead draws again when the new answer arrives. On the first call nothing
  // is held and InitTicket returns.
  GetTicket();
  InitTicket();
}

void C_LBackpack::GetTicket() {
  // The worker gets its own reference to SocketI, so it does not reach through the screen while
  // running.
  Ref<SocketI_LBackpack> in = SocketI;
  RunQuery<TicketAnswer>(
      this, [in]() -> TicketAnswer { return in && in->GetTicket ? in->GetTicket->Call() : nullptr; },
      &C_LBackpack::OnTicketRead, &C_LBackpack::OnReadFailed);
}

void C_LBackpack::OnTicketRead(TicketAnswer answer) {
  // An empty answer is treated like a failed read: the tickets already held stay on screen.
  if (!answer || !answer->Data) return;
  TicketResponseData = answer->Data;
  InitTicket();
}

// A failed read keeps the tickets held.
void C_LBackpack::OnReadFailed(std::exception_ptr) {}

void C_LBackpack::InitTicket() {
  if (!TicketResponseData || !TicketResponseData->TicketInfos) return;
  try {
    // The held list is the data layer's own, which its workers change under its lock: a used-up
    // ticket goes from there too, and the shown lists are taken from it under that lock.
    ListVec<Ref<CM::TicketInfo>> held;
    {
      // The block ends before any drawing, so the data layer waits only for the clean-up and the
      // copy. ShowTicketNtf and ReShowDetail take this lock again themselves.
      std::lock_guard lock(C_DataManager::StoreLock());
      auto& cached = *TicketResponseData->TicketInfos;
      cached.erase(std::remove_if(cached.begin(), cached.end(),
                                  [](const Ref<CM::TicketInfo>& t) { return !t || t->Amount < 1; }),
                   cached.end());
      // Copies the references, not the records. Iterating over held is therefore unaffected when a
      // worker adds or removes entries, though the records are still shared.
      held = cached;
    }
    if (showType == BoosterShowType::Normal) {
      const List<int32_t> ids = ConfigDataHelper::GetTicketSniper();
      // A new list is built on each draw, so the filter never edits a list that was handed out
      // earlier. The hunting mode matches neither branch and leaves both lists as they were.
      SniperTicketInfos = NewList<Ref<CM::TicketInfo>>();
      for (const Ref<CM::TicketInfo>& t : held)
        if (Contains(ids, t->Id)) SniperTicketInfos->push_back(t);
      ShowTicket(SniperTicketInfos);
    } else if (showType == BoosterShowType::ShoreHold) {
      const List<int32_t> ids = ConfigDataHelper::GetTicketShorehold();
      ShoreholdTicketInfos = NewList<Ref<CM::TicketInfo>>();
      for (const Ref<CM::TicketInfo>& t : held)
        if (Contains(ids, t->Id)) ShoreholdTicketInfos->push_back(t);
      ShowTicket(ShoreholdTicketInfos);
    }
  } catch (const std::exception&) {
    // A ticket that cannot be drawn leaves the rest of the screen working.
  }
}

void C_LBackpack::ShowTicket(const List<Ref<CM::TicketInfo>>& ticketInfos) {
  // The grid belongs to the open tab and is filled only for tickets, while the row below is
  // redrawn in any case.
  if (IsOn(ticketTgl)) FillGrid(ticketInfos);
  ReShowDetail();
  std::vector<Ref<CM::TicketInfo>> packed;
  if (ticketInfos)
    for (const Ref<CM::TicketInfo>& t : *ticketInfos)
      if (t && t->State == TicketState::Equipped && t->Amount > 0) packed.push_back(t);
  Ref<C_LBackpack> self = SelfRef(this);
  // Packed tickets fill the row from the left and the rest become offers. With 2 packed, slots 0
  // and 1 show them and slots 2 to 4 offer more.
  for (size_t j = 0; j < kRowSlots && j < TicketItems.size(); ++j) {
    const Ref<BackpackItem>& slot = TicketItems[j];
    if (!slot) continue;
    if (j < packed.size()) {
      slot->SetData(packed[j], false);
      slot->SetMoreTicket(false);
      // A slot that was an offer in the last draw may hold a ticket now, so its old listener has
      // to go.
      if (slot->SocketO_AutoEquipTicket) slot->SocketO_AutoEquipTicket->RemoveAllListener();
    } else {
      slot->SetMoreTicket(true);
      if (slot->SocketO_AutoEquipTicket) {
        // The row is redrawn many times; without this removal each draw would add another listener
        // and one tap would send several requests.
        slot->SocketO_AutoEquipTicket->RemoveAllListener();
        slot->SocketO_AutoEquipTicket->AddListener(Bind<&C_LBackpack::OnAutoEquipTicket>(self));
      }
    }
  }
  ShowTicketNtf();
}

void C_LBackpack::ShowTicketNtf() {
  if (!TicketResponseData || !TicketResponseData->TicketInfos) return;
  // Only new tickets of the main mode light the mark, whatever mode is open.
  const List<int32_t> main = ConfigDataHelper::GetTicketShorehold();
  bool fresh = false;
  {
    // The list is searched under the lock because it is the data layer's own, and the marks are
    // set after the lock is released.
    std::lock_guard lock(C_DataManager::StoreLock());
    const auto& held = *TicketResponseData->TicketInfos;
    fresh = std::any_of(held.begin(), held.end(),
                        [&](const Ref<CM::TicketInfo>& t) { return t && t->IsNew && Contains(main, t->Id); });
  }
  for (const Ref<GameObject>& mark : ticketNtfImgs)
    if (mark) mark->SetActive(fresh);
}

void C_LBackpack::OnAutoEquipTicket() {
  // The empty row slots always offer the main mode's tickets.
  if (ShoreholdTicketInfos)
    for (const Ref<CM::TicketInfo>& t : *ShoreholdTicketInfos)
      if (t && t->State != TicketState::Equipped && t->Amount > 0) {
        // The first ticket in stock that is not packed is taken, in list order, and the method
        // ends there. Only if there is none does it fall through to the arsenal's ticket tab.
        HandleEquipTicket(t->Id);
        return;
      }
  SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::ShoreholdTicket);
}

// ---- boosters and supporters ---------------------------------------------------------------------

void C_LBackpack::ReadAccount() {
  try {
    // The call is made directly and not through RunQuery, so the callers can draw from
    // AccountResponseData on their next line. An empty answer also leaves the last account in
    // place.
    if (SocketI->GetAccount)
      if (auto a = SocketI->GetAccount->Call(); a && a->Data) AccountResponseData = a->Data;
  } catch (const std::exception&) {
    // The account last read stays.
  }
}

void C_LBackpack::GetBoosterData() {
  ReadAccount();
  // Returns an empty list, never null, when the account or the type list is missing. The order is
  // that of the account, not that of the types.
  auto ofTypes = [this](const List<BoosterType>& types) {
    auto list = NewList<Ref<CM::BoosterInfo>>();
    if (!AccountResponseData || !AccountResponseData->BoosterInfos || !types) return list;
    for (const Ref<CM::BoosterInfo>& b : *AccountResponseData->BoosterInfos)
      if (b && std::find(types->begin(), types->end(), b->BoosterType) != types->end()) list->push_back(b);
    return list;
  };
  switch (showType) {
    case BoosterShowType::Hunting:
      HuntingBoosterInfos = ofTypes(ConfigDataHelper::GetBoosterHunting());
      ShowBooster(HuntingBoosterInfos, false);
      break;
    case BoosterShowType::ShoreHold:
      // The shorehold mode has supporters in place of boosters; they have their own record type
      // and unlock levels, so they are drawn by a separate method.
      InitSupporter();
      break;
    case BoosterShowType::Normal:
      SniperBoosterInfos = ofTypes(ConfigDataHelper::GetBoosterSniper());
      ShowBooster(SniperBoosterInfos, true);
      break;
  }
}

void C_LBackpack::ShowBooster(const List<Ref<CM::BoosterInfo>>& temps, bool isSniper) {
  if (IsOn(boosterTgl)) FillGrid(temps);
  ReShowDetail();
  auto row = [this](size_t i) -> Ref<BackpackItem> { return i < BoosterItems.size() ? BoosterItems[i] : nullptr; };
  if (isSniper) {
    // The sniper boosters go to the slots in list order whether packed or not, unlike the hunting
    // branch, which shows only packed ones.
    if (temps)
      for (size_t i = 0; i < temps->size() && i < kRowSlots; ++i)
        if (Ref<BackpackItem> slot = row(i)) {
          slot->SetData((*temps)[i], false);
          slot->SetActive(true);
        }
    // The fourth slot is the swap, which every sniper battle carries.
    if (Ref<BackpackItem> slot = row(3)) {
      // Written after the loop, so the swap takes index 3 even if the list has a fourth entry. The
      // record is made here with amount 0 and does not come from the account.
      slot->SetData(New<CM::BoosterInfo>(BoosterType::Swap, 0, BoosterState::Equipped), false);
      slot->SetActive(true);
    }
    return;
  }
  std::vector<Ref<CM::BoosterInfo>> packed;
  if (temps)
    for (const Ref<CM::BoosterInfo>& b : *temps)
      if (b && b->BoosterState != BoosterState::None && b->Amount > 0) packed.push_back(b);
  // Maps the j-th packed booster to its row slot. With two packed, they go to slots 3 and 1, while
  // slots 2 and 0 are turned into offers for more.
  static constexpr size_t kHuntingSlot[] = {3, 1, 2, 0};
  for (size_t j = 0; j < 4; ++j) {
    Ref<BackpackItem> slot = row(kHuntingSlot[j]);
    if (!slot) continue;
    if (j < packed.size()) {
      slot->SetData(packed[j], false);
      slot->SetActive(true);
    } else {
      slot->SetMore(true);
    }
  }
}

void C_LBackpack::InitSupporter() {
  if (!AccountResponseData) return;
  std::vector<Ref<CM::SupporterInfo>> byId;
  // Placeholders with a zero count for ids 1 to 5, so id n sits at index n - 1 and a supporter the
  // player does not own still has something to show.
  for (int32_t id = 1; id <= 5; ++id) byId.push_back(New<CM::SupporterInfo>(id, 0, 0.0f, DateTime::UtcNow()));
  if (const auto& owned = AccountResponseData->SupporterInfos) {
    for (Ref<CM::SupporterInfo>& r : byId) {
      // The placeholder is replaced by the account's record of the same id; if there were several,
      // the last would win.
      for (const Ref<CM::SupporterInfo>& s : *owned)
        if (s && s->Id == r->Id) r = s;
      // A supporter the player has not reached the level of is left out.
      const Ref<CM::Supporter> config = ConfigDataHelper::GetSupporterById(r->Id);
      // A supporter without a config entry is dropped like a locked one. The null stays at its
      // index, so the positions used by kOrder do not shift.
      if (!config || AccountLevel() < config->LevelUnlock) r = nullptr;
    }
  }
  // Napalm strike, army support, helicopter support, repair kit, air drop.
  static constexpr size_t kOrder[] = {3, 1, 2, 0, 4};
  std::vector<Ref<CM::SupporterInfo>> shown;
  // The values are indexes, not ids: 3, 1, 2, 0, 4 give ids 4, 2, 3, 1, 5.
  for (size_t i : kOrder) shown.push_back(byId[i]);
  if (IsOn(boosterTgl)) {
    for (const Ref<BackpackItem>& slot : BackpackItems)
      if (slot) slot->SetActive(false);
    // The supporters are never paged, so the pager is hidden and the second value is not used.
    SetPage(false, 4);
    for (size_t k = 0; k < shown.size() && k < BackpackItems.size(); ++k) {
      // In the grid a locked supporter leaves its cell hidden as a gap; the others do not move up.
      if (!shown[k] || !BackpackItems[k]) continue;
      BackpackItems[k]->SetData(shown[k], false);
      BackpackItems[k]->SetActive(true);
    }
  }
  // The row, unlike the grid, shows every slot. A locked supporter gets the locked text, but only
  // if the slot holds no supporter from an earlier draw.
  for (size_t k = 0; k < shown.size() && k < BoosterItems.size(); ++k) {
    if (!BoosterItems[k]) continue;
    if (shown[k])
      BoosterItems[k]->SetData(shown[k], false);
    else if (!BoosterItems[k]->GetSupporterInfo())
      BoosterItems[k]->SetText(BoosterItems[k]->nameTxt, UITextContent::GetI2(Str("ui_slot_locked")));
    BoosterItems[k]->SetActive(true);
  }
  ShowBoosterRow();
}

// ---- weapons -------------------------------------------------------------------------------------

void C_LBackpack::GetWeaponData() {
  ReadAccount();
  InitWeapon();
}

// Null means that no account has been read, and an empty list that it holds no sniper or hunting
// weapon. InitWeapon keeps the grid in the first case and clears it in the second.
List<Ref<CM::WeaponInfo>> C_LBackpack::PackableWeapons() const {
  if (!AccountResponseData || !AccountResponseData->WeaponInfos) return nullptr;
  auto list = NewList<Ref<CM::WeaponInfo>>();
  for (const Ref<CM::WeaponInfo>& w : *AccountResponseData->WeaponInfos)
    if (w && (ConfigDataHelper::IsSniperWeapon(w->WeaponID) || ConfigDataHelper::IsHuntingWeapon(w->WeaponID)))
      list->push_back(w);
  return list;
}

void C_LBackpack::InitWeapon() {
  // A queued redraw can run after the player has changed tabs. Weapons have no row of their own,
  // so there is nothing to draw then, and filling the grid would overwrite the open tab.
  if (!IsOn(weaponTgl)) return;
  const List<Ref<CM::WeaponInfo>> weapons = PackableWeapons();
  if (!weapons) return;
  FillGrid(weapons);
}

// ---- the selection -------------------------------------------------------------------------------

Ref<BackpackItem> C_LBackpack::GetActiveItem() const {
  // Only the grid is searched. With no cell chosen there, the detail panel itself is the item, so
  // the buttons act on what it shows. The result can be null only if the panel is missing.
  for (const Ref<BackpackItem>& slot : BackpackItems)
    if (slot && slot->GetToggleActive()) return slot;
  return DetailBackpackItem;
}

void C_LBackpack::ReShowDetail() {
  // Called after ticket and booster draws, because the panel holds a record that may have been
  // replaced since. A hidden panel is left alone.
  if (!DetailBackpackItem || !DetailBackpackItem->GetActive()) return;
  try {
    if (DetailBackpackItem->GetTicket() && DetailBackpackItem->GetTicketInfo()) {
      if (!TicketResponseData || !TicketResponseData->TicketInfos) return;
      const int32_t id = DetailBackpackItem->GetTicketInfo()->Id;
      Ref<CM::TicketInfo> shown;
      {
        // The lock covers only the search. The record found is kept by reference and drawn after
        // the lock is released.
        std::lock_guard lock(C_DataManager::StoreLock());
        for (const Ref<CM::TicketInfo>& t : *TicketResponseData->TicketInfos)
          if (t && t->Id == id) {
            shown = t;
            break;
          }
      }
      // A ticket that was used up is no longer in the list, so nothing is found and the panel
      // keeps its last content.
      if (shown) {
        DetailBackpackItem->SetData(shown, true);
        return;
      }
    } else if (DetailBackpackItem->IsHuntingBooster() && DetailBackpackItem->GetBooster()) {
      if (!AccountResponseData || !AccountResponseData->BoosterInfos) return;
      const BoosterType type = DetailBackpackItem->GetBoosterInfo()->BoosterType;
      for (const Ref<CM::BoosterInfo>& b : *AccountResponseData->BoosterInfos)
        if (b && b->BoosterType == type) {
          DetailBackpackItem->SetData(b, true);
          return;
        }
    }
  } catch (const std::exception&) {
    // The panel keeps what it showed.
  }
}

void C_LBackpack::ValidateToggles() {
  // Run after a purchase tap: each slot checks its toggle again and the panel is hidden, so no
  // item stays on display behind the popup.
  for (const Ref<BackpackItem>& slot : BackpackItems)
    if (slot) slot->ValidateToggle();
  ShowTicketNtf();
  if (DetailBackpackItem) DetailBackpackItem->GetGameObject()->SetActive(false);
}

// ---- actions -------------------------------------------------------------------------------------

void C_LBackpack::MoreClicked() {
  const Ref<BackpackItem> item = GetActiveItem();
  // The chosen item decides first and the open tab only when no item gives an answer. A chosen
  // booster therefore opens the booster tab even from another content tab.
  if (item && item->IsBooster() && item->GetBooster()) {
    SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Booster);
  } else if (item && item->IsTicket() && item->GetTicket()) {
    // Tickets have a shop tab for two modes only; in the hunting mode nothing is published and the
    // tap does nothing.
    if (showType == BoosterShowType::ShoreHold)
      SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::ShoreholdTicket);
    else if (showType == BoosterShowType::Normal)
      SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Ticket);
  } else if (item && item->IsSupporter() && item->GetSupporter()) {
    SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Supporter);
  } else if (item && item->IsWeapon() && item->GetWeapon()) {
    SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Sniper);
  } else if (IsOn(boosterTgl)) {
    SocketO->ShowArsenalWithTab->Publish(1, showType == BoosterShowType::Hunting     ? ArsenalTab::HuntingBooster
                                            : showType == BoosterShowType::ShoreHold ? ArsenalTab::Supporter
                                                                                     : ArsenalTab::Booster);
  } else if (IsOn(ticketTgl)) {
    if (showType == BoosterShowType::ShoreHold)
      SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::ShoreholdTicket);
    else if (showType == BoosterShowType::Normal)
      SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Ticket);
  } else if (IsOn(weaponTgl)) {
    SocketO->ShowArsenalWithTab->Publish(1, ArsenalTab::Sniper);
  }
}

void C_LBackpack::BuyClicked() {
  const Ref<BackpackItem> item = GetActiveItem();
  if (item && item->IsBooster() && item->GetBooster()) {
    SocketO->ShowPopupBuyBooster->Publish(item->GetBooster());
  } else if (item && item->GetTicket()) {
    // A hidden ticket cannot be bought, so the player gets the limited-item notice instead of the
    // purchase popup.
    if (item->GetTicket()->Hide)
      SocketO->ShowPopupOk->Publish(PopupContent::ItemLimited());
    else
      SocketO->ShowPopupBuyTicket->Publish(item->GetTicket());
  }
  ValidateToggles();
}

void C_LBackpack::EquipClicked() {
  const Ref<BackpackItem> item = GetActiveItem();
  if (!item) return;
  if (item->IsTicket()) {
    // Five packed tickets fill the row, counted separately for each mode from the lists that
    // InitTicket last built. At 4 the request goes out, at 5 the full notice appears.
    const bool full = (showType == BoosterShowType::Normal && PackedTickets(SniperTicketInfos) >= 5) ||
                      (showType == BoosterShowType::ShoreHold && PackedTickets(ShoreholdTicketInfos) >= 5);
    if (full) {
      SocketO->ShowPopupOk->Publish(PopupContent::TicketFull());
      return;
    }
    const Ref<CM::Ticket> ticket = item->GetTicket();
    if (!item->GetTicketInfo() || !ticket) return;
    // A ticket tied to a supporter needs that supporter's unlock level; id 0 means it has none. At
    // account level 8 with LevelUnlock 10 the popup names the ticket and the level 10, and at
    // level 10 the request is sent.
    if (const int32_t supporterId = ticket->GetSupporterIdByTicket(); supporterId != 0)
      if (const Ref<CM::Supporter> supporter = ConfigDataHelper::GetSupporterById(supporterId);
          supporter && AccountLevel() < supporter->LevelUnlock) {
        SocketO->ShowPopupOk->Publish(
            UITextContent::StringFormat(UITextContent::RequiresLevel(), {TicketName(*ticket), supporter->LevelUnlock}));
        return;
      }
    HandleEquipTicket(ticket->Id);
  } else if (item->IsWeapon()) {
    if (item->GetWeaponInfo()) HandleUpdateWeaponEquipped(item->GetWeaponInfo()->WeaponID);
  } else if (item->IsHuntingBooster()) {
    // The hunting row has four places, so the limit is 4 here and not the 5 of the tickets.
    // Refusing before the call saves the loading display and the request.
    if (showType == BoosterShowType::Hunting && PackedBoosters(HuntingBoosterInfos) >= 4) {
      SocketO->ShowPopupOk->Publish(PopupContent::ItemFull());
      return;
    }
    HandleEquipBooster(item->GetBoosterInfo()->BoosterType);
  }
}

// The server takes each of these as a switch: the same request unequips what is equipped.
void C_LBackpack::UnEquipClicked() {
  const Ref<BackpackItem> item = GetActiveItem();
  if (!item) return;
  if (item->IsTicket()) {
    // No count or level check is made here, because taking something out cannot exceed a limit.
    // The id comes from the owned record, not from the config ticket.
    if (item->GetTicketInfo()) HandleEquipTicket(item->GetTicketInfo()->Id);
  } else if (item->IsWeapon()) {
    if (item->GetWeaponInfo()) HandleUpdateWeaponEquipped(item->GetWeaponInfo()->WeaponID);
  } else if (item->IsHuntingBooster()) {
    HandleEquipBooster(item->GetBoosterInfo()->BoosterType);
  }
}

void C_LBackpack::ViewUpgradeClicked() {
  const Ref<BackpackItem> item = GetActiveItem();
  if (item && item->IsSupporter() && item->GetSupporterInfo())
    SocketO->ShowArsenalSupporterWithID->Publish(item->GetSupporterInfo()->Id);
}

// ---- server calls --------------------------------------------------------------------------------

void C_LBackpack::HandleEquipTicket(int32_t ticketId) {
  // One ticket request at a time. As the request works as a switch, a second tap sent before the
  // answer would undo the first.
  if (ticketCall_) return;
  ticketCall_ = true;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LBackpack> in = SocketI;
  // The request is built on the calling thread, so the worker does not read the screen or the
  // selection, which may change meanwhile.
  auto request = New<RQ::EquipTicketRequestData>(ticketId);
  RunQuery<EquipTicketAnswer>(
      this,
      [in, request]() -> EquipTicketAnswer { return in && in->EquipTicket ? in->EquipTicket->Call(request) : nullptr; },
      &C_LBackpack::OnTicketAnswered, &C_LBackpack::OnTicketFailed);
}

void C_LBackpack::HandleEquipBooster(BoosterType type) {
  // Each kind has its own flag, so a running ticket request does not block a booster request.
  if (boosterCall_) return;
  boosterCall_ = true;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LBackpack> in = SocketI;
  auto request = New<RQ::EquipBoosterRequestData>(type);
  RunQuery<EquipBoosterAnswer>(
      this,
      [in, request]() -> EquipBoosterAnswer {
        return in && in->EquipBooster ? in->EquipBooster->Call(request) : nullptr;
      },
      &C_LBackpack::OnBoosterAnswered, &C_LBackpack::OnBoosterFailed);
}

void C_LBackpack::HandleUpdateWeaponEquipped(int32_t weaponId) {
  // The flag is raised before the loading display and the call, and both OnWeaponAnswered and
  // OnWeaponFailed lower it. A path that skipped both would block further weapon changes on this
  // screen.
  if (weaponCall_) return;
  weaponCall_ = true;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LBackpack> in = SocketI;
  auto request = New<RQ::UpdateWeaponEquippedRequestData>(weaponId);
  RunQuery<backpack::CodeAnswer>(
      this,
      [in, request]() -> backpack::CodeAnswer {
        return in && in->UpdateWeaponEquipped ? in->UpdateWeaponEquipped->Call(request) : nullptr;
      },
      &C_LBackpack::OnWeaponAnswered, &C_LBackpack::OnWeaponFailed);
}

// Whatever the code: the data layer changed its account only for an OK, so a redraw from it shows
// the old state after a refusal.
void C_LBackpack::OnTicketAnswered(EquipTicketAnswer) {
  ticketCall_ = false;
  SocketO->HideLoading->Publish();
  // Reads the tickets again and redraws grid, row, panel and mark together, after the loading
  // display has been taken down.
  Queue(this, &C_LBackpack::GetTicketData);
}

void C_LBackpack::OnBoosterAnswered(EquipBoosterAnswer) {
  // No redraw is queued here, unlike for tickets and weapons; the row is redrawn when
  // OnBoosterChanged is announced.
  boosterCall_ = false;
  SocketO->HideLoading->Publish();
}

void C_LBackpack::OnWeaponAnswered(backpack::CodeAnswer) {
  weaponCall_ = false;
  SocketO->HideLoading->Publish();
  OnWeaponChanged();
}

void C_LBackpack::OnTicketFailed(std::exception_ptr) {
  // Frees the next request and ends the loading display. Nothing is redrawn, so the screen keeps
  // its state from before the tap.
  ticketCall_ = false;
  SocketO->HideLoading->Publish();
}

void C_LBackpack::OnBoosterFailed(std::exception_ptr) {
  boosterCall_ = false;
  SocketO->HideLoading->Publish();
}

void C_LBackpack::OnWeaponFailed(std::exception_ptr) {
  weaponCall_ = false;
  SocketO->HideLoading->Publish();
}

// ---- template and route --------------------------------------------------------------------------

namespace {

// The caption is shown as given, not looked up like the tab labels below.
Ref<Button> Key(const Ref<GameObject>& parent, const std::string& name, const char* caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, {200, 70});
  return b;
}

Ref<Toggle> Tab(const Ref<GameObject>& parent, const std::string& name, const char* caption,
                const Ref<ToggleGroup>& group, Vector2 at, bool on) {
  Ref<GameObject> t = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(t, at, {160, 60});
  t->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
  Ref<Text> label = LayerTemplates::AddText(t, "Label", UITextContent::GetI2(Str(caption)));
  RectTransform::Of(label->GetTransform().Get())->Stretch();
  LayerTemplates::Style(label, 22, Color::White());
  Ref<Toggle> toggle = t->AddComponent<Toggle>();
  // Set without notice and before joining the group, so building the template calls no tab
  // handler. The first load comes from OnComponentCreate instead.
  toggle->SetIsOnWithoutNotify(on);
  toggle->SetGroup(group.Get());
  // Follows SetIsOnWithoutNotify, so the toggle already has its starting state when it is marked.
  LayerTemplates::MarkChosen(toggle);
  return toggle;
}

Ref<Image> Mark(const Ref<GameObject>& parent, const std::string& name) {
  return RectTransform::Create(name, parent->GetTransform())->AddComponent<Image>();
}

// A part's centre from its slot's centre, and its size.
struct PartAt {
  Vector2 position, size;
};

// Where a slot's parts sit in it, and their text sizes.
struct SlotLayout {
  // Positions are measured from the slot's centre, so the grid cell and the larger detail panel
  // can go through the same MakeSlot with different numbers.
  Vector2 size;
  PartAt name, description, icon, quantity, notice, fresh;
  int nameSize, descriptionSize, quantitySize;
  TextAnchor descriptionAlignment;
};
// A cell of the grid and the rows: the level in its corner over the icon, the name and a short
// description under it.
constexpr SlotLayout kCell{{180, 140},
                           {{0, -22}, {172, 24}},
                           {{0, -52}, {172, 30}},
                           {{20, 25}, {70, 56}},
                           {{-55, 55}, {64, 24}},
                           {{78, 58}, {16, 16}},
                           {{-70, 30}, {30, 16}},
                           16,
                           11,
                           14,
                           TextAnchor::MiddleCenter};
// The detail panel: the name over a large icon, the level, then the whole description.
constexpr SlotLayout kDetail{{500, 700},
                             {{0, 300}, {460, 50}},
                             {{0, -60}, {440, 170}},
                             {{0, 170}, {240, 180}},
                             {{0, 50}, {460, 36}},
                             {{220, 320}, {24, 24}},
                             {{-200, 320}, {50, 24}},
                             30,
                             22,
                             24,
                             TextAnchor::UpperLeft};

// The parts every slot shows; the detail panel is one more slot with the action buttons.
template <class Slot>
Ref<Slot> MakeSlot(const Ref<GameObject>& parent, const std::string& name, Vector2 at, const SlotLayout& layout) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  T::Place(g, at, layout.size);
  // Inactive until its parts are set: a slot takes its toggle when it first wakes.
  g->SetActive(false);
  Ref<Slot> slot = g->AddComponent<Slot>();
  auto text = [&g](const char* part, PartAt at, int fontSize, TextAnchor alignment) {
    Ref<Text> t = T::AddText(g, part, Str(""));
    T::Place(t->GetGameObject(), at.position, at.size);
    T::Style(t, fontSize, Color::White(), alignment);
    return t;
  };
  auto mark = [&g](const char* part, PartAt at) {
    Ref<Image> image = Mark(g, part);
    // These images take no taps, so they do not cover the slot they lie on.
    image->raycastTarget = false;
    T::Place(image->GetGameObject(), at.position, at.size);
    return image;
  };
  slot->nameTxt = text("nameTxt", layout.name, layout.nameSize, TextAnchor::MiddleCenter);
  slot->desTxt = text("desTxt", layout.description, layout.descriptionSize, layout.descriptionAlignment);
  slot->iconImg = mark("iconImg", layout.icon);
  // Only an empty holder at the icon's place and size; the slot keeps its transform and not an
  // image.
  Ref<GameObject> ticket = RectTransform::Create("ticketImg", g->GetTransform());
  T::Place(ticket, layout.icon.position, layout.icon.size);
  slot->ticketImg = ticket->GetTransform();
  slot->quanlityTxt = text("quanlityTxt", layout.quantity, layout.quantitySize, TextAnchor::MiddleLeft);
  slot->ntfImg = mark("ntfImg", layout.notice);
  slot->newImg = mark("newImg", layout.fresh);
  // Returned still inactive. GridSlot adds the toggle and then activates it, while the detail
  // panel is left inactive by the template.
  return slot;
}

Ref<BackpackItem> GridSlot(const Ref<GameObject>& parent, const std::string& name, Vector2 at,
                           const Ref<DetailBackpackItem>& panel, const Ref<ToggleGroup>& group) {
  Ref<BackpackItem> slot = MakeSlot<BackpackItem>(parent, name, at, kCell);
  slot->GetGameObject()->AddComponent<Image>()->color = Color(0.16f, 0.18f, 0.24f, 1);
  slot->myTgl = slot->GetGameObject()->AddComponent<Toggle>();
  slot->myTgl->SetGroup(group.Get());
  // Every cell of the grid and the rows points to the same panel. It is set before activation,
  // like the toggle and its group.
  slot->detailItem = panel;
  slot->GetGameObject()->SetActive(true);
  return slot;
}

// The backpack is opened from screens that lie above an open one (the arsenal, the main menu's
// bar): that one comes to the front, announced again, with its back entry the newest, rather than
// a second backpack with a second set of links that one Hide could not tell apart.
template <class E>
bool BringToFront(RouteContext& c) {
  // False means that the open layer is not this screen, and then nothing is published.
  if (!c.layer.As<E>()) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), c.router.HideAction(c.route));
  return true;
}

RouteSpec Backpack() {
  RouteSpec r{};
  r.name = "Backpack";
  r.layerName = "E_LBackpack";
  r.type = LayerType::Of<E_LBackpack>();
  r.host = HostOf<C_LBackpack>("C_LBackpack");
  // The show and hide names here have to match the messages that other screens publish, as they
  // are given as plain strings.
  r.showOperations = {"ShowBackpack"};
  r.hideOperation = "HideBackpack";
  // An entry with two names is published here under the first and handled under the second; the
  // entries with one name use it for both.
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowArsenalWithTab"},
                {"ShowPopupBuyBooster"},
                {"ShowPopupBuyTicket"},
                {"ShowPopupOk"},
                {"ShowArsenalSupporterWithID"},
                {"ShowArsenalSupporterUpgradeWithID"},
                {"ChooseTabTicket"},
                {"ChooseTicket"},
                {"EquipTicket"}};
  r.queries = {{"GetAccount"},  {"BuyBooster"},   {"GetBackpackItems"},     {"GetTicket"}, {"BuyTicket"},
               {"EquipTicket"}, {"EquipBooster"}, {"UpdateWeaponEquipped"}, {"GetProfile"}};
  r.relays = {{"OnSupporterChanged"}, {"OnBoosterChanged"}, {"OnTicketChanged"}, {"OnMaterialChanged"}};
  r.layerCreate = true;
  // Its close is announced: the top bar takes the backpack's title off with it.
  r.layerDestroy = true;
  r.backEntry = true;
  r.reopen = &BringToFront<E_LBackpack>;
  return r;
}

}  // namespace

void E_LBackpack::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LBackpack");
  // Makes repeated registration harmless: the path is registered once and later calls return here.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LBackpack");
    // Added first, so the background lies behind everything created after it.
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<::C_LBackpack> c = root->AddComponent<::C_LBackpack>();

    // The detail panel carries the screen's action buttons.
    Ref<DetailBackpackItem> panel = MakeSlot<DetailBackpackItem>(root, "DetailBackpackItem", {620, 0}, kDetail);
    const Ref<GameObject> p = panel->GetGameObject();
    Ref<Image> backdrop = p->AddComponent<Image>();
    backdrop->color = Color(0.12f, 0.16f, 0.24f, 1);
    backdrop->raycastTarget = false;
    c->equipBtn = Key(p, "equipBtn", "Equip", {-120, -280});
    // Equip and Unequip share one position, so showing both at once would draw one over the other.
    c->unequipBtn = Key(p, "unequipBtn", "Unequip", {-120, -280});
    c->buyBtn = Key(p, "buyBtn", "Buy", {120, -280});
    c->viewUpgradeBtn = Key(p, "viewUpgradeBtn", "Upgrade", {120, -200});
    c->moreBtn = Key(p, "moreBtn", "More", {-120, -200});
    // The panel gets the button objects in order to show or hide them for its item, while the
    // screen keeps the Button components for the clicks.
    panel->equipBtn = c->equipBtn->GetGameObject();
    panel->unequipBtn = c->unequipBtn->GetGameObject();
    panel->buyBtn = c->buyBtn->GetGameObject();
    panel->viewUpgradeBtn = c->viewUpgradeBtn->GetGameObject();
    c->DetailBackpackItem = panel;

    // Left of the detail panel, under the two tab rows: the page of the grid, its pager, then
    // the booster row over the ticket row.
    Ref<GameObject> grid = RectTransform::Create("BackpackItems", root->GetTransform());
    Ref<ToggleGroup> picks = grid->AddComponent<ToggleGroup>();
    // Lets the player drop the selection with no cell chosen, which is the case where
    // GetActiveItem falls back to the panel.
    picks->allowSwitchOff = true;
    for (int32_t k = 0; k < backpack::kPageSize; ++k)
      c->BackpackItems.push_back(GridSlot(
          grid, "BackpackItem" + std::to_string(k),
          {-800.0f + 190.0f * static_cast<float>(k % 4), 225.0f - 150.0f * static_cast<float>(k / 4)}, panel, picks));
    Ref<GameObject> rows = RectTransform::Create("Rows", root->GetTransform());
    // The rows have a toggle group apart from the grid's, so choosing a row slot does not turn a
    // grid cell off.
    Ref<ToggleGroup> rowPicks = rows->AddComponent<ToggleGroup>();
    rowPicks->allowSwitchOff = true;
    c->boosterRowObj = RectTransform::Create("BoosterRow", rows->GetTransform());
    for (int32_t i = 0; i < 5; ++i) {
      const float x = -800.0f + 190.0f * static_cast<float>(i);
      c->BoosterItems.push_back(
          GridSlot(c->boosterRowObj, "BoosterItem" + std::to_string(i), {x, -300}, panel, rowPicks));
      // Ticket slots hang on the rows object and not on boosterRowObj, so hiding the booster row
      // leaves them visible.
      c->TicketItems.push_back(GridSlot(rows, "TicketItem" + std::to_string(i), {x, -450}, panel, rowPicks));
    }

    Ref<GameObject> picture = RectTransform::Create("CharacterImage", root->GetTransform());
    T::Place(picture, {150, 60}, {360, 300});
    c->CharacterImage = picture->AddComponent<RawImage>();
    c->CharacterImage->raycastTarget = false;
    c->CharacterImage->SetEnabled(false);

    c->bottomObj = RectTransform::Create("bottomObj", root->GetTransform());
    T::Place(c->bottomObj, {-515, -190}, {600, 70});
    c->pageTxt = T::AddText(c->bottomObj, "pageTxt", Str(""));
    T::Place(c->pageTxt->GetGameObject(), {0, 0}, {160, 60});
    T::Style(c->pageTxt, 24, Color::White());
    c->preBtn = Key(c->bottomObj, "preBtn", "<", {-190, 0});
    c->nextBtn = Key(c->bottomObj, "nextBtn", ">", {190, 0});
    // Hidden until FillGrid finds enough entries for a second page.
    c->bottomObj->SetActive(false);

    Ref<GameObject> content = RectTransform::Create("ContentTabs", root->GetTransform());
    Ref<ToggleGroup> contentGroup = content->AddComponent<ToggleGroup>();
    c->boosterTgl = Tab(content, "boosterTgl", "ui_boosters", contentGroup, {-800, 335}, true);
    c->ticketTgl = Tab(content, "ticketTgl", "ui_tickets", contentGroup, {-630, 335}, false);
    c->weaponTgl = Tab(content, "weaponTgl", "ui_weapons", contentGroup, {-460, 335}, false);
    c->materialTgl = Tab(content, "materialTgl", "ui_materials", contentGroup, {-290, 335}, false);
    // Hidden at the start; OnHuntingChanged shows it when the hunting mode is turned on.
    c->materialTgl->GetGameObject()->SetActive(false);
    Ref<GameObject> modes = RectTransform::Create("ModeTabs", root->GetTransform());
    Ref<ToggleGroup> modeGroup = modes->AddComponent<ToggleGroup>();
    c->sniperTgl = Tab(modes, "sniperTgl", "ui_sniper", modeGroup, {-800, 405}, false);
    c->shoreholdTgl = Tab(modes, "shoreholdTgl", "ui_mode_campaign", modeGroup, {-630, 405}, true);
    c->huntingTgl = Tab(modes, "huntingTgl", "ui_hunting", modeGroup, {-460, 405}, false);
    for (const char* name : {"ticketNtfImg0", "ticketNtfImg1"}) {
      Ref<GameObject> mark = RectTransform::Create(name, c->ticketTgl->GetGameObject()->GetTransform());
      mark->SetActive(false);
      // The marks are children of the ticket tab, so they move along when MoveTicketToggle shifts
      // it.
      c->ticketNtfImgs.push_back(mark);
    }
    p->SetActive(false);
    Ref<E_LBackpack> entity = root->AddComponent<E_LBackpack>();
    // Under the top bar, whose title names the screen and whose back button closes it.
    T::Finish(entity, {c}, true, 0, false);
    return root;
  });
}

const RouteSpec& BackpackScreens::Route() {
  // Built on the first call and kept for the rest of the program, because Register hands out its
  // address.
  static const RouteSpec route = Backpack();
  return route;
}

void BackpackScreens::Register() {
  E_LBackpack::RegisterTemplate();
  MenuRoutes::Add(&Route());
}
