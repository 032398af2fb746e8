/*
 * Runs the older cash shop screen: tabbed offer lists, a currency exchange, rewarded videos, and
 * the layer and routes that put the shop on screen. Display and the tab handlers turn config
 * packs, the player's account and the running events into cells, and a tap on a cell comes back
 * through the list's context to a purchase handler. Real-money offers leave as a message, while
 * the exchange and the video claims wait for an answer and then show a reward popup. Event and tab
 * requests are parked under pendingLock_ and picked up on the main thread, so list building stays
 * there. The last part builds the widgets in code, both for the shop's own layer and for the copy
 * embedded in the energy popup.
 */
#include "meta/shop/CashShop.h"

#include <algorithm>
#include <string>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "meta/preview/ScreenCalls.h"
#include "services/SocialSignIn.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/ShopItemInfo.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace RS = cash_shop::RS;
namespace CM = cash_shop::CM;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using Video = AdmobManager::RewardedVideoType;
using RewardList = List<Ref<CM::RewardItem>>;

namespace {

constexpr int32_t kAdLogType = 15;

// A null layer matches no name. OnLayerDestroy depends on this: EnableTabMain passes it nullptr to
// ask for a plain refresh.
bool NamedLayer(const Ref<E_VMF_UI_Layer>& layer, const char* name) {
  return layer && layer->GetGameObject() && layer->GetGameObject()->Name() == name;
}

void SetActive(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void ShowView(const Ref<ShopScrollView>& list, bool on) {
  if (list) list->GetGameObject()->SetActive(on);
}

// Copies the references, not the records, so the list on screen and the shop's cellData vectors
// share the same cell objects.
List<Ref<ShopCellDto>> AsList(const C_CashShop::Cells& cells) {
  List<Ref<ShopCellDto>> records = NewList<Ref<ShopCellDto>>();
  for (const Ref<ShopCellDto>& c : cells) records->push_back(c);
  return records;
}

bool IsOn(const Ref<Toggle>& t) { return t && t->IsOn(); }

}  // namespace

#include "meta/shop/ShopVideos.inl"

// ---- list cell -----------------------------------------------------------------------------

void ShopScrollViewCell::Start() {
  Ref<ShopScrollViewCell> self = SelfRef(this);
  if (buyBtn) buyBtn->onClick.AddListener(UiCall<>::Bind<&ShopScrollViewCell::OnPurchase>(self));
  if (viewBtn) viewBtn->onClick.AddListener(UiCall<>::Bind<&ShopScrollViewCell::OnView>(self));
}

void ShopScrollViewCell::OnDestroy() {
  if (buyBtn) buyBtn->onClick.RemoveAllListeners();
  if (viewBtn) viewBtn->onClick.RemoveAllListeners();
}

// The record is stored before the null test, so a null record also clears dto and a later tap on
// buy does nothing. The texts then keep what they showed before.
void ShopScrollViewCell::UpdateContent(const Ref<ShopCellDto>& record) {
  dto = record;
  if (!record) return;
  if (nameTxt) nameTxt->SetText(record->Name);
  if (priceTxt) priceTxt->SetText(record->localizedPriceString);
  // Only a Cash pack has its amount worded in cash; every other type is worded in gold.
  const Str word = record->type == ShopType::Cash ? UITextContent::CASH() : UITextContent::GOLD();
  if (rewardAmountTxt) rewardAmountTxt->SetText(ShopItem::AmountText(record->RewardAmount, record->BonusPrice, word));
}

void ShopScrollViewCell::OnPurchase() {
  ShopScrollViewContext* c = GetContext();
  if (c && c->OnPurchase && dto) c->OnPurchase(dto->id);
}

// Viewing passes the cell's position while buying passes the record's id. HandleViewEvent uses the
// number to place the detail list, so the two must not be swapped.
void ShopScrollViewCell::OnView() {
  ShopScrollViewContext* c = GetContext();
  if (c && c->OnViewIndex) c->OnViewIndex(Index());
}

// ---- life cycle ----------------------------------------------------------------------------

void C_CashShop::OnComponentAwake() { myCanvas = GetComponent<Canvas>(); }

// Messages registered here need a matching line in SocketUnlink. The handlers are bound to this
// object, so one left registered would still point at the shop after it is unlinked.
void C_CashShop::SocketLink() {
  auto& o = *SocketO;
  o.EnableTab->Register(Bind<&C_CashShop::EnableTab>(this));
  o.OnGoldEventDataChange->Register(Bind<&C_CashShop::OnGoldEventDataChange>(this));
  o.OnSpecialEventDataChange->Register(Bind<&C_CashShop::OnSpecialEventDataChange>(this));
  o.LayerCreate->Register(Bind<&C_CashShop::OnLayerCreate>(this));
  o.LayerDestroy->Register(Bind<&C_CashShop::OnLayerDestroy>(this));
  o.LayerReCreate->Register(Bind<&C_CashShop::OnLayerReCreate>(this));
  o.OnAccountDataChange->Register(Bind<&C_CashShop::OnAccountDataChange>(this));
  o.OnAccountLevelChange->Register(Bind<&C_CashShop::OnAccountLevelChange>(this));
  o.GetTimeEvent->Register(Bind<&C_CashShop::HandleGetTimeEvent>(this));
  o.EnableEvent->Register(Bind<&C_CashShop::HandleEnableEvent>(this));
  o.OnBack->Register(Bind<&C_CashShop::OnBack>(this));
}

void C_CashShop::SocketUnlink() {
  auto& o = *SocketO;
  o.EnableTab->UnRegister();
  o.OnGoldEventDataChange->UnRegister();
  o.OnSpecialEventDataChange->UnRegister();
  o.LayerCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.LayerReCreate->UnRegister();
  o.OnAccountDataChange->UnRegister();
  o.OnAccountLevelChange->UnRegister();
  o.GetTimeEvent->UnRegister();
  o.EnableEvent->UnRegister();
  o.OnBack->UnRegister();
}

// One table serves both adding and removing. OnComponentDestroy builds the handlers afresh and
// removes them by matching target and method, so a toggle added here is covered in both places at
// once.
std::array<std::pair<Ref<Toggle>, UiCall<bool>>, 5> C_CashShop::ToggleHandlers() {
  Ref<C_CashShop> self = SelfRef(this);
  return {{{cashToggle, UiCall<bool>::Bind<&C_CashShop::OnCashChanged>(self)},
           {goldToggle, UiCall<bool>::Bind<&C_CashShop::OnGoldChanged>(self)},
           {subToggle, UiCall<bool>::Bind<&C_CashShop::OnSubChanged>(self)},
           {expToggle, UiCall<bool>::Bind<&C_CashShop::OnExpChanged>(self)},
           {eventToggle, UiCall<bool>::Bind<&C_CashShop::OnEventChanged>(self)}}};
}

void C_CashShop::OnComponentCreate() {
  Ref<C_CashShop> self = SelfRef(this);
  Display();
  for (auto& [toggle, handler] : ToggleHandlers())
    if (toggle) toggle->onValueChanged.AddListener(handler);
  if (TermsofServiceBtn)
    TermsofServiceBtn->onClick.AddListener(UiCall<>::Bind<&C_CashShop::TermsofServiceBtnClicked>(self));
  if (PrivacyPolicyBtn)
    PrivacyPolicyBtn->onClick.AddListener(UiCall<>::Bind<&C_CashShop::PrivacyPolicyBtnClicked>(self));
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.AddListener(Bind<&C_CashShop::OnTicketRewarded>(self));
}

// Releases the account and the claim answers, then undoes what OnComponentCreate attached, with
// the same null checks since a template may leave out a toggle or button. The two sockets are
// disposed last.
void C_CashShop::OnComponentDestroy() {
  FreeCrateRewardResponseData = nullptr;
  FreeGoldRewardResponseData = nullptr;
  PlayerData = nullptr;
  for (auto& [toggle, handler] : ToggleHandlers())
    if (toggle) toggle->onValueChanged.RemoveListener(handler);
  for (const Ref<Button>& b : {TermsofServiceBtn, PrivacyPolicyBtn})
    if (b) b->onClick.RemoveAllListeners();
  // A list never shown is never destroyed as a shown one is: its context lets go of it here.
  for (const auto& c : {contextCash, contextGold, contextExp, contextSub, contextEvent}) {
    // OnPurchase and OnViewIndex are bound to the shop itself, so clearing them cuts the way from
    // a context back to the shop.
    c->OnPurchase = {};
    c->OnViewIndex = {};
    c->OnPressedCell = {};
    c->GetProductByProductID = {};
  }
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.RemoveListener(Bind<&C_CashShop::OnTicketRewarded>(SelfRef(this)));
  SocketO->Dispose();
  SocketI->Dispose();
}

// Refreshes PlayerData. A call that throws or gives no answer leaves the earlier account in place,
// so callers must still be ready for a null or older one.
void C_CashShop::ReadAccount() {
  try {
    if (auto a = SocketI->GetAccount->Call()) PlayerData = a->Data;
  } catch (const std::exception&) {
  }
}

// ---- lists ---------------------------------------------------------------------------------

void C_CashShop::Display() {
  // A query that fails keeps what the shop had.
  try {
    // The events are read before any list is built, because the gold, sub and exp cells are made
    // with goldEvents and the starter packs with specialEvents.
    goldEvents = SocketI->GetGoldEvents->Call();
  } catch (const std::exception&) {
  }
  try {
    specialEvents = SocketI->GetSpecialEvents->Call();
    // The event tab exists for the player only while there are special events. If the query
    // throws, this line is skipped and the tab stays as it was.
    if (eventToggle) eventToggle->GetGameObject()->SetActive(specialEvents && !specialEvents->empty());
  } catch (const std::exception&) {
  }
  ReadAccount();
  // Must run after both event queries and before the lists: it drops ended gold events from
  // goldEvents, which would otherwise still count in the cells and in the gold mark.
  HandleEventExpired();
  CashDisplay();
  // The mark is worked out from cellDataCash, so it has to follow CashDisplay. The same holds for
  // ShowGoldNtf after GoldDisplay.
  ShowCashNtf();
  GoldDisplay(true);
  ShowGoldNtf();
  SubDisplay();
  ExpDisplay(true);
  if (eventToggle && eventToggle->GetGameObject()->ActiveSelf()) EventDisplay();
}

// Common end of the list builders. With resetSelection the first cell becomes the selected one;
// without it the context's own index is applied again, so a refresh does not throw the player back
// to the top.
void C_CashShop::ShowList(const Ref<ShopScrollView>& list, const Cells& cells,
                          const std::shared_ptr<ShopScrollViewContext>& c, bool resetSelection) {
  if (!list) return;
  if (resetSelection) c->SetSelectedIndex(0);
  list->UpdateData(AsList(cells), c);
  list->UpdateSelection(c->SelectedIndex());
}

void C_CashShop::CashDisplay() {
  if (!scrollViewCash) return;
  Cells cells = shop_lists::CashCells(PlayerData, currentLayer);
  // With no cells the list and cellDataCash keep their earlier content, unlike the other tabs,
  // which show whatever they are given, even nothing.
  if (cells.empty()) return;
  cellDataCash = std::move(cells);
  contextCash->OnPurchase = Bind<&C_CashShop::HandlePurchaseCash>(this);
  ShowList(scrollViewCash, cellDataCash, contextCash, true);
}

void C_CashShop::GoldDisplay(bool resetSelection) {
  cellDataGold = shop_lists::GoldCells(shop_lists::GoldPacks(), PlayerData, currentLayer, goldEvents);
  contextGold->OnPurchase = Bind<&C_CashShop::HandlePurchaseGold>(this);
  ShowList(scrollViewGold, cellDataGold, contextGold, resetSelection);
}

void C_CashShop::SubDisplay() {
  cellDataSub = shop_lists::SubCells(shop_lists::SubPacks(), PlayerData, currentLayer, goldEvents);
  // The Sub, Exp and event lists share the real-money handler. Gold has its own, because one of
  // its offers is paid by watching a video.
  contextSub->OnPurchase = Bind<&C_CashShop::HandlePurchaseIAP>(this);
  ShowList(scrollViewSub, cellDataSub, contextSub, false);
}

void C_CashShop::ExpDisplay(bool resetSelection) {
  cellDataExp = shop_lists::Cells(shop_lists::ExpPacks(), currentLayer, goldEvents);
  contextExp->OnPurchase = Bind<&C_CashShop::HandlePurchaseIAP>(this);
  ShowList(scrollViewExp, cellDataExp, contextExp, resetSelection);
}

void C_CashShop::EventDisplay() {
  cellDataEvent = shop_lists::Cells(shop_lists::StarterPacks(specialEvents), currentLayer, specialEvents);
  contextEvent->OnPurchase = Bind<&C_CashShop::HandlePurchaseIAP>(this);
  // The same context serves the event list and the detail list, so these callbacks hold for a cell
  // tapped in either of them.
  contextEvent->OnViewIndex = Bind<&C_CashShop::HandleViewEvent>(this);
  contextEvent->GetProductByProductID = Bind<&C_CashShop_New::GetProductByProductID>();
  ShowList(scrollViewEvent, cellDataEvent, contextEvent, false);
  // An item asked for through EnableTabMain waits in viewItemId until the event tab is on. While
  // the tab is off the id is kept for a later build.
  if (!IsOn(eventToggle) || viewItemId == 0) return;
  const int32_t id = viewItemId;
  // Cleared before the search, so the request is used once. Otherwise the next rebuild, for
  // example after an event change, would open the detail again. An id not among the cells is
  // dropped and the plain list stays.
  viewItemId = 0;
  for (size_t i = 0; i < cellDataEvent.size(); ++i)
    if (cellDataEvent[i] && cellDataEvent[i]->id == id) {
      HandleViewEvent(static_cast<int32_t>(i));
      return;
    }
}

// The cash mark shows when at least one cell has a bonus: bonuses of 0, 0 and 20 turn it on, three
// zeros turn it off.
void C_CashShop::ShowCashNtf() {
  if (!cashNtfObject) return;
  cashNtfObject->SetActive(std::any_of(cellDataCash.begin(), cellDataCash.end(),
                                       [](const Ref<ShopCellDto>& c) { return c && c->BonusPrice != 0; }));
}

void C_CashShop::ShowGoldNtf() {
  if (!goldNtfObject) return;
  const bool bonus = std::any_of(cellDataGold.begin(), cellDataGold.end(),
                                 [](const Ref<ShopCellDto>& c) { return c && c->BonusPrice != 0; });
  // A running gold event is enough for the mark, even when no single pack carries a bonus.
  goldNtfObject->SetActive(bonus || (goldEvents && !goldEvents->empty()));
}

// Rebuilds only the list of the tab that is on, to spare the hidden ones; those are rebuilt when
// their toggle goes on. The event tab has no branch here, as TakeEvents rebuilds its list itself.
void C_CashShop::Reshow() {
  if (IsOn(goldToggle)) {
    GoldDisplay(false);
    ShowGoldNtf();
  } else if (IsOn(cashToggle)) {
    CashDisplay();
    ShowCashNtf();
  } else if (IsOn(subToggle)) {
    SubDisplay();
  } else if (IsOn(expToggle)) {
    ExpDisplay(false);
  }
}

// ---- tabs ----------------------------------------------------------------------------------

void C_CashShop::OnCashChanged(bool on) {
  ShowView(scrollViewCash, on);
  if (!on) return;
  CashDisplay();
  ShowCashNtf();
  currentTab = ShopTab::Tabs::Cash;
}

void C_CashShop::OnGoldChanged(bool on) {
  ShowView(scrollViewGold, on);
  if (!on) return;
  GoldDisplay(true);
  ShowGoldNtf();
  currentTab = ShopTab::Tabs::Gold;
}

void C_CashShop::OnSubChanged(bool on) {
  ShowView(scrollViewSub, on);
  SetActive(InfomationObj, on);
  if (!on) return;
  SubDisplay();
  currentTab = ShopTab::Tabs::Sub;
}

void C_CashShop::OnExpChanged(bool on) {
  ShowView(scrollViewExp, on);
  if (!on) return;
  ExpDisplay(true);
  currentTab = ShopTab::Tabs::Exp;
}

void C_CashShop::OnEventChanged(bool on) {
  ShowView(scrollViewEvent, on);
  // Runs for both values, so leaving the tab closes an open detail and coming back starts from the
  // pack list.
  HideEventDetail();
  if (!on) return;
  EventDisplay();
  currentTab = ShopTab::Tabs::StaterPack;
}

// Also gives the top bar the shop's normal title back, since HandleViewEvent replaced it with the
// special pack title.
void C_CashShop::HideEventDetail() {
  if (!ShopEventScrollStarterPackDetailObj) return;
  SocketO->SetLayerName->Publish(LayerName::ShopCash());
  ShopEventScrollStarterPackDetailObj->SetActive(false);
}

// Only notes the request and posts the work. There is one slot, so with two requests before the
// main thread runs, say Gold and then Sub, both posted calls read Sub.
void C_CashShop::EnableTab(ShopTab::Tabs tab, int32_t itemId) {
  {
    std::lock_guard lock(pendingLock_);
    nextTab_ = tab;
    nextItemId_ = itemId;
  }
  TimeManager::ExecuteOnMainThread(Bind<&C_CashShop::EnableTabMain>(SelfRef(this)));
}

void C_CashShop::EnableTabMain() {
  // The shop may have been closed between the post and this call. The canvas is needed just below
  // for the sorting order.
  if (IsDestroyed() || !myCanvas) return;
  ShopTab::Tabs tab;
  int32_t itemId;
  {
    std::lock_guard lock(pendingLock_);
    tab = nextTab_;
    itemId = nextItemId_;
  }
  // Read before the toggles change, because the cell builders take currentLayer and run inside the
  // toggle handlers. The published order is one higher, so a canvas at 10 sends 11.
  currentLayer = myCanvas->SortingOrder();
  SocketO->SetSortingOrder->Publish(currentLayer + 1);
  // Asking for the tab already open does not switch toggles; it takes the refresh path of a closed
  // layer, with nullptr matching none of the named layers.
  if (currentTab != ShopTab::Tabs::None && currentTab == tab) {
    OnLayerDestroy(nullptr);
    return;
  }
  using T = ShopTab::Tabs;
  struct Row {
    T tab;
    Ref<Toggle> toggle;
    Ref<ShopScrollView> view;
    bool information;
  };
  // A tab without a row here, such as None, changes no toggle or list below and is only recorded
  // in currentTab.
  const Row rows[] = {{T::StaterPack, eventToggle, scrollViewEvent, false},
                      {T::Gold, goldToggle, scrollViewGold, false},
                      {T::Cash, cashToggle, scrollViewCash, false},
                      {T::Exp, expToggle, scrollViewExp, false},
                      {T::Sub, subToggle, scrollViewSub, true}};
  const Row* row = nullptr;
  for (const Row& r : rows)
    if (r.tab == tab) row = &r;
  if (row) {
    // The other toggles go off first, so the one switched on is the last to build its list.
    for (const Row& r : rows)
      if (r.tab != tab && r.toggle) r.toggle->SetIsOn(false);
    // Sets every list directly as well, so that exactly the asked one is visible even where a
    // toggle is absent or its value did not change.
    for (const Row& r : rows) ShowView(r.view, r.tab == tab);
    SetActive(InfomationObj, row->information);
    if (tab == T::StaterPack) {
      // Stored before the toggle goes on, because that toggle's handler runs EventDisplay, which
      // reads the id and opens the matching detail.
      viewItemId = itemId;
    } else {
      SetActive(ShopEventScrollStarterPackDetailObj, false);
    }
    if (row->toggle)
      row->toggle->SetIsOn(true);
    else if (tab == T::Sub)
      OnSubChanged(true);
  }
  // Recorded last and without regard to the toggles, since a template may lack the toggle whose
  // handler would have set it.
  currentTab = tab;
}

// Shows the event list by calling the tab handler directly; the toggle's own value is not changed.
void C_CashShop::HandleEnableEvent() {
  if (eventToggle) OnEventChanged(true);
}

// Swaps the pack list for the detail list, opened at the tapped pack. The index is a position in
// cellDataEvent, the same cells the pack list was built from, so both lists must be fed from that
// vector.
void C_CashShop::HandleViewEvent(int32_t index) {
  if (!specialEvents || specialEvents->empty()) return;
  ShowView(scrollViewEvent, false);
  SocketO->SetLayerName->Publish(LayerName::ShopSpecialPack());
  SetActive(ShopEventScrollStarterPackDetailObj, true);
  if (!scrollViewEventDetail) return;
  scrollViewEventDetail->UpdateCurrentPosition(index);
  // The position is given before the data and the selection after it, so the detail list is filled
  // at the chosen pack and that cell is then marked as selected.
  scrollViewEventDetail->UpdateData(AsList(cellDataEvent), contextEvent);
  scrollViewEventDetail->ForceUpdateSelection(index);
}

// Back has two steps: with a detail open it returns to the pack list, and otherwise it asks for
// the layer to be hidden.
void C_CashShop::OnBack() {
  if (!ShopEventScrollStarterPackDetailObj || !ShopEventScrollStarterPackDetailObj->ActiveSelf()) {
    SocketO->HideThis->Publish();
    return;
  }
  OnEventChanged(true);
  // The top bar's back entry is set again after the first step, so that the next press comes here
  // once more and can close the shop.
  SocketO->TopbarHideLayerName->Publish(Str("E_LShopCash"), BackAction());
}

// Answers with the countdown's current text from the label, so the reply is only as fresh as the
// last tick; without a label it is empty.
Str C_CashShop::HandleGetTimeEvent() { return eventTimeTxt ? eventTimeTxt->GetText() : Str(""); }

Action C_CashShop::BackAction() { return ShopBack<C_CashShop>::For(this); }

// ---- events --------------------------------------------------------------------------------

void C_CashShop::HandleEventExpired() {
  // Only the starter packs' countdown replaces the running ones; a gold event's end stops them
  // itself before coming here again.
  if (specialEvents && specialEvents->size() > 1 && specialEvents->front()) {
    const Ref<CM::EventData>& first = specialEvents->front();
    // Stopping comes before the gold countdowns are started further down; in the other order it
    // would kill them too.
    StopAllCoroutines();
    // Countdowns are started only on an object active in the hierarchy. The end is the start plus
    // the lifetime: a pack begun at 10:00 with 48 hours ends at 10:00 two days later.
    if (GetGameObject()->ActiveInHierarchy())
      StartCoroutine(ConfigDataHelper::CountDown(first->TimeStart.AddHours(first->LifeTimeHour),
                                                 eventTimeTxt ? New<UiTextCountdown>(eventTimeTxt) : nullptr,
                                                 Bind<&C_CashShop::OnSpecialEventExpried>(this), Str("")));
  }
  if (!goldEvents) return;
  // Removes ended and null events from the list itself. The countdown loop below relies on this,
  // as it reads each entry without a null check.
  goldEvents->erase(std::remove_if(goldEvents->begin(), goldEvents->end(),
                                   [](const Ref<CM::EventData>& e) {
                                     return !e || ConfigDataHelper::IsExpired(e->TimeStart, e->LifeTimeHour);
                                   }),
                    goldEvents->end());
  if (!GetGameObject()->ActiveInHierarchy()) return;
  // One countdown per gold event with a lifetime; an event with 0 hours gets none. No label is
  // passed, since these only serve to call OnGoldEventEnded at the end.
  for (const Ref<CM::EventData>& e : *goldEvents)
    if (e->LifeTimeHour != 0)
      StartCoroutine(ConfigDataHelper::CountDown(e->TimeStart.AddHours(e->LifeTimeHour), nullptr,
                                                 Bind<&C_CashShop::OnGoldEventEnded>(this), Str("")));
}

void C_CashShop::OnSpecialEventExpried() {
  if (eventTimeTxt) eventTimeTxt->SetText(PopupContent::Expired());
}

void C_CashShop::OnGoldEventEnded() {
  OnGoldEventDataChange(goldEvents);
  // HandleEventExpired starts a new countdown for each gold event still running, so the old ones
  // are stopped first. Otherwise two would run for the same event and its end would be handled
  // twice.
  StopAllCoroutines();
  HandleEventExpired();
}

// Parks the list for the main thread. The flag is needed beside it because a null or empty list is
// a valid message, meaning that no events are left.
void C_CashShop::OnGoldEventDataChange(Events list) {
  {
    std::lock_guard lock(pendingLock_);
    nextGold_ = list;
    goldDue_ = true;
  }
  TimeManager::ExecuteOnMainThread(Bind<&C_CashShop::TakeEvents>(SelfRef(this)));
}

void C_CashShop::OnSpecialEventDataChange(Events list) {
  {
    std::lock_guard lock(pendingLock_);
    nextSpecial_ = list;
    specialDue_ = true;
  }
  TimeManager::ExecuteOnMainThread(Bind<&C_CashShop::TakeEvents>(SelfRef(this)));
}

// Takes whatever has arrived of both kinds in one go and clears both flags. If gold and special
// lists came close together, the first posted call handles both and the second finds nothing to
// do.
void C_CashShop::TakeEvents() {
  if (IsDestroyed()) return;
  bool gold, special;
  {
    std::lock_guard lock(pendingLock_);
    gold = goldDue_;
    special = specialDue_;
    // The members are replaced under the lock, but the lists are built after it is released, so a
    // sender is not held up by the rebuild.
    if (gold) goldEvents = nextGold_;
    if (special) specialEvents = nextSpecial_;
    goldDue_ = specialDue_ = false;
  }
  if (gold) Reshow();
  if (!special || !eventToggle) return;
  const bool any = specialEvents && !specialEvents->empty();
  eventToggle->GetGameObject()->SetActive(any);
  if (any) {
    EventDisplay();
    return;
  }
  // With the last special event gone its tab is hidden, so its list and detail must go too. The
  // shop then falls back to the gold tab, as the player would otherwise be left on a tab that can
  // no longer be seen.
  ShowView(scrollViewEvent, false);
  HideEventDetail();
  if (goldToggle && !goldToggle->IsOn()) goldToggle->SetIsOn(true);
}

void C_CashShop::OnAccountDataChange(cash_shop::Answer<RS::GetAccountResponseData>) {
  TimeManager::ExecuteOnMainThread(Bind<&C_CashShop::SubDisplayLater>(SelfRef(this)));
}

void C_CashShop::OnAccountLevelChange() {
  TimeManager::ExecuteOnMainThread(Bind<&C_CashShop::ReshowLater>(SelfRef(this)));
}

// The destroyed check belongs here and not in the sender, because the shop can close between the
// post and this call.
void C_CashShop::SubDisplayLater() {
  if (!IsDestroyed()) SubDisplay();
}

void C_CashShop::ReshowLater() {
  if (!IsDestroyed()) Reshow();
}

// ---- layers --------------------------------------------------------------------------------

void C_CashShop::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (NamedLayer(layer, "E_LMailBox")) SetActive(ContentObj, false);
}

void C_CashShop::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  if (NamedLayer(layer, "E_LShopCash")) SetActive(ContentObj, true);
  if (NamedLayer(layer, "E_LMailBox")) SetActive(ContentObj, false);
}

// Refreshes the shop after another layer closed over it. The shop's own closing needs no refresh,
// and the reward popup is left out, so closing a reward does not rebuild the list. A null layer
// passes the test and is a plain refresh.
void C_CashShop::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (IsDestroyed() || NamedLayer(layer, "E_LShopCash") || NamedLayer(layer, "E_LPopupReward")) return;
  if (myCanvas) currentLayer = myCanvas->SortingOrder();
  SocketO->SetSortingOrder->Publish(currentLayer + 1);
  if (currentTab == ShopTab::Tabs::Cash) OnCashChanged(true);
  if (currentTab == ShopTab::Tabs::Gold) GoldDisplay(false);
  if (NamedLayer(layer, "E_LMailBox")) {
    // The content is shown again before Reshow, so the list of the open tab is rebuilt while it is
    // visible.
    SetActive(ContentObj, true);
    Reshow();
  }
}

// ---- exchange and videos -------------------------------------------------------------------

void C_CashShop::HandlePurchaseCash(int32_t id) {
  List<Ref<CM::CurencyExchange>> offers = ConfigDataHelper::GetCurrencyExchange();
  if (!offers) return;
  Ref<CM::CurencyExchange> offer;
  for (const Ref<CM::CurencyExchange>& o : *offers)
    if (o && o->ID == id) offer = o;
  auto account = SocketI->GetAccount->Call();
  if (!offer || !account || !account->Data || !account->Data->AccountInfo) return;
  // An offer costing 100 with 80 gold in the account opens the MoreGold dialog and sends nothing;
  // exactly 100 is enough.
  if (account->Data->AccountInfo->Gold < offer->SourceAmount) {
    SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
    return;
  }
  // Offer 1 is paid by watching a video, so it leaves before the click check, the loading layer
  // and the exchange call.
  if (offer->ID == 1) {
    // Set before the video is asked for, because AdsButtonClicked takes no argument that says what
    // the video is for.
    admobRequestType = AdmobRequestType::FreeCash;
    AdsButtonClicked();
    return;
  }
  // A tap while the last exchange waits for its answer, or too soon after the last one, is dropped
  // before the loading layer goes up.
  if (meta_calls::Busy(this, "UpdateCash") || C_CashShop_New::CheckTimeClick(HandleUpdateCashTimeClick)) return;
  // From here both outcomes must take the loading layer down, which is why each handler publishes
  // HideLoading before anything else.
  SocketO->ShowLoading->Publish();
  // The call captures the incoming set and the id by value, so the request itself does not reach
  // into the shop object.
  Ref<SocketI_LShopCash> in = SocketI;
  const int32_t productId = offer->ID;
  meta_calls::Start<C_CashShop, CashAnswer>(
      this, "UpdateCash", [in, productId] { return in->UpdateCash->Call(productId); }, &C_CashShop::OnUpdateCashSuccess,
      &C_CashShop::OnUpdateCashError);
}

void C_CashShop::OnUpdateCashError() { SocketO->HideLoading->Publish(); }

void C_CashShop::OnUpdateCashSuccess(const CashAnswer& answer) {
  SocketO->HideLoading->Publish();
  // Only the cash received is shown; a refused exchange shows nothing.
  if (!answer || answer->ReturnCode != ReturnCode::OK || !answer->Data) return;
  SocketO->ShowPopupReward->Publish(shop_lists::CashReward(answer->Data->CashReward), answer->IsLocal);
}

// Gold pack 1 is the free one, earned with a video. The others are bought with real money.
void C_CashShop::HandlePurchaseGold(int32_t id) {
  if (id != 1) {
    HandlePurchaseIAP(id);
    return;
  }
  ShopVideos<C_CashShop>::AskFreeGold(*this);
}

// A real-money offer goes on as the shop's product message; the shop charges nothing itself.
void C_CashShop::HandlePurchaseIAP(int32_t storeProductId) {
  auto item = New<ShopItemInfo>();
  item->ProductID = storeProductId;
  item->ID = storeProductId;
  // The type is Gold for sub, exp and event offers too, because they share this handler. Whoever
  // receives the message has to tell offers apart by their id.
  item->Type = ShopType::Gold;
  SocketO->RequestBuyItem->Publish(item);
}

// The older shop asks for a video quietly when none is ready.
void C_CashShop::AdsButtonClicked() { ShopVideos<C_CashShop>::PlayVideo(*this, Video::Other, false); }

void C_CashShop::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  ShopVideos<C_CashShop>::TakeTicket(*this, ticket);
}

void C_CashShop::OnVideoRewardedMain() { ShopVideos<C_CashShop>::Claim(*this); }

// The answer is kept even when refused, but the popup needs an OK code and data. The reward kinds
// come from the config and the amounts from the answer.
void C_CashShop::OnFreeGoldClaimed(const GoldClaimAnswer& answer) {
  FreeGoldRewardResponseData = answer;
  if (!answer || !answer->Data || answer->ReturnCode != ReturnCode::OK) return;
  SocketO->ShowPopupReward->Publish(
      shop_lists::WithAmounts(ConfigDataHelper::GetListRewardFreeGold(), answer->Data->QuantityReward),
      answer->IsLocal);
  // The account is read again first, because the count tested next is changed by the claim. The
  // list is rebuilt only when no free videos remain: with 2 left it stays, with 0 it is rebuilt.
  ReadAccount();
  if (PlayerData && PlayerData->AccountInfo && PlayerData->AccountInfo->FreeAdGoldRemain < 1) GoldDisplay(false);
}

// Follows the same steps as the gold claim, but the free crate counter decides and the cash list
// is rebuilt, since the video for this claim starts from the Cash tab.
void C_CashShop::OnFreeCrateClaimed(const CrateClaimAnswer& answer) {
  FreeCrateRewardResponseData = answer;
  if (!answer || !answer->Data || answer->ReturnCode != ReturnCode::OK) return;
  SocketO->ShowPopupReward->Publish(
      shop_lists::WithAmounts(ConfigDataHelper::GetListRewardFreeCrate(0), answer->Data->QuantityReward),
      answer->IsLocal);
  ReadAccount();
  if (PlayerData && PlayerData->AccountInfo && PlayerData->AccountInfo->FreeAdCrateRemain == 0) CashDisplay();
}

// Does nothing when the platform offers no browser or the address is not filled in.
void C_CashShop::TermsofServiceBtnClicked() {
  if (std::shared_ptr<UrlOpener> browser = PlatformServices::Browser(); browser && !TermsOfServiceUrl.IsNullOrEmpty())
    browser->OpenURL(TermsOfServiceUrl.ValueOr(""));
}

void C_CashShop::PrivacyPolicyBtnClicked() {
  if (std::shared_ptr<UrlOpener> browser = PlatformServices::Browser(); browser && !PrivacyPolicyUrl.IsNullOrEmpty())
    browser->OpenURL(PrivacyPolicyUrl.ValueOr(""));
}

// ---- template and route --------------------------------------------------------------------

namespace {

// A vertical list of one kind of record under its tab.
Ref<ShopScrollView> AddList(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, {0, -80}, {1600, 760});
  // A cell is one row: the picture to view, the name, what it pays, its price and the buy button.
  Ref<GameObject> cellTemplate = RectTransform::Create("Cell", g->GetTransform());
  LayerTemplates::Place(cellTemplate, {0, 0}, {1600, 150});
  cellTemplate->AddComponent<Image>()->color = Color(0.16f, 0.18f, 0.24f, 1);
  Ref<ShopScrollViewCell> cell = cellTemplate->AddComponent<ShopScrollViewCell>();
  cell->viewBtn = LayerTemplates::AddButton(cellTemplate, "View", Str(""));
  LayerTemplates::Place(cell->viewBtn->GetGameObject(), {-700, 0}, {160, 120});
  cell->nameTxt = LayerTemplates::AddText(cellTemplate, "Name", Str(""));
  LayerTemplates::Place(cell->nameTxt->GetGameObject(), {-340, 0}, {520, 60});
  LayerTemplates::Style(cell->nameTxt, 30, Color::White(), TextAnchor::MiddleLeft);
  cell->rewardAmountTxt = LayerTemplates::AddText(cellTemplate, "Amount", Str(""));
  LayerTemplates::Place(cell->rewardAmountTxt->GetGameObject(), {160, 0}, {440, 60});
  LayerTemplates::Style(cell->rewardAmountTxt, 28, Color::White());
  cell->priceTxt = LayerTemplates::AddText(cellTemplate, "Price", Str(""));
  LayerTemplates::Place(cell->priceTxt->GetGameObject(), {470, 0}, {160, 60});
  LayerTemplates::Style(cell->priceTxt, 26, Color::White());
  cell->buyBtn = LayerTemplates::AddButton(cellTemplate, "Buy", UITextContent::GetI2(Str("ui_shop_buy")));
  LayerTemplates::Place(cell->buyBtn->GetGameObject(), {660, 0}, {200, 90});
  LayerTemplates::Style(cell->buyBtn->GetGameObject()->GetComponentInChildren<Text>(true), 28, Color::White());
  // The template sits inside the list's own object, so it is kept inactive or it would show as an
  // extra, empty row.
  cellTemplate->SetActive(false);
  Ref<ShopScrollView> view = g->AddComponent<ShopScrollView>();
  view->cellTemplate = cellTemplate;
  view->direction = RectAxis::Vertical;
  // A fifth of the 760 view height is 152, just over the 150 of a cell, so neighbouring rows do
  // not overlap. Change these three numbers together.
  view->cellInterval = 0.2f;
  // Lists start hidden, and a tab handler or EnableTabMain shows the right one. A list meant to be
  // seen without a tab must be switched on by its builder, as the detail list is.
  g->SetActive(false);
  return view;
}

void OlderShopShown(RouteContext& c) {
  Ref<E_LShopCash> shop = c.layer.As<E_LShopCash>();
  if (!shop || !shop->C_CashShop) return;
  const Ref<SocketO_LShopCash>& out = shop->C_CashShop->SocketO;
  // Links made for this showing last as long as the layer is open, so they are set up here again
  // each time instead of once at registration.
  c.router.LinkWhileOpen(
      c.layer, ListenWith(out->TopbarHideLayerName.Shared(), Bind<&C_UIManager::TopbarHideLayerName>(&c.router)));
  // The top bar may be absent; then the title link is left out and the shop works without it.
  if (Ref<::E_Topbar> bar = c.router.E_Topbar(); bar && bar->C_Topbar)
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::Reach, SetOf(out).Find("SetLayerName"),
                                                 SetOf(bar->C_Topbar->SocketO).Find("SetLayerName")));
  // However the shop was opened, the top bar's back reaches the shop's own back.
  c.router.TopbarHideLayerName(Str(c.route.layerName), shop->C_CashShop->BackAction());
}

RouteSpec OlderShop() {
  RouteSpec r{};
  r.name = "ShopCash";
  r.layerName = "E_LShopCash";
  r.type = LayerType::Of<E_LShopCash>();
  r.host = HostOf<C_CashShop>("C_CashShop");
  // The shops share their incoming set: the special offers and the battle chests are the new
  // shop's.
  r.unowned = {"GetSpecial2Events", "GetBattleChest", "BuyBattleChest", "OpenBattleChest"};
  // Closed by its own close links and back entry only: no command reaches it.
  r.hideOperation = nullptr;
  // A pair names the shop's message and then a listener with a different name; a single entry uses
  // one name for both sides.
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"RequestBuyItem"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"ShowPopupReward"}};
  r.queries = {{"GetSpecialEvents"},  {"GetGoldEvents"},    {"GetPiggyBankEvent"}, {"GetProfile"},
               {"AdRewardFreeCrate"}, {"AdRewardFreeGold"}, {"GetAccount"},        {"UpdateCash"}};
  // These seven are messages that SocketLink registers handlers for, so a name dropped here leaves
  // its handler without calls. The other four it registers are not relayed by this route.
  r.relays = {{"OnGoldEventDataChange"}, {"OnSpecialEventDataChange"},
              {"OnAccountDataChange"},   {"OnAccountLevelChange"},
              {"LayerCreate"},           {"LayerDestroy"},
              {"LayerReCreate"}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.afterShow = &OlderShopShown;
  return r;
}

// The shop's tabs, lists and notes under a content object of its own on `root`: the shop's layer
// and the energy popup's, which embeds it.
Ref<C_CashShop> BuildShop(const Ref<GameObject>& root, const char* contentName) {
  Ref<::C_CashShop> c = root->AddComponent<::C_CashShop>();
  Ref<GameObject> content = RectTransform::Create(contentName, root->GetTransform());
  c->ContentObj = content;
  // The names, the captions and the toggle pointers below are matched by index, so a new tab has
  // to go into the same place in all three.
  static const char* kTabs[] = {"TabCash", "TabGold", "TabSub", "TabExp", "TabEvent"};
  // Their captions' keys in the text catalogue.
  static const char* kTabCaptions[] = {"ui_shop_tab_cash", "ui_shop_tab_gold", "ui_shop_tab_vip", "ui_shop_tab_exp",
                                       "ui_shop_tab_packs"};
  Ref<Toggle>* toggles[] = {&c->cashToggle, &c->goldToggle, &c->subToggle, &c->expToggle, &c->eventToggle};
  // The tabs in a row under the top bar, each a labelled box.
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    Ref<GameObject> t = RectTransform::Create(kTabs[i], content->GetTransform());
    // Tabs are 300 apart and 280 wide, leaving a gap of 20. With i from 0 to 4 they stand at -600,
    // -300, 0, 300 and 600.
    LayerTemplates::Place(t, {-600.0f + 300.0f * static_cast<float>(i), 360}, {280, 70});
    t->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
    *toggles[i] = t->AddComponent<Toggle>();
    Ref<Text> caption = LayerTemplates::AddText(t, "Label", UITextContent::GetI2(Str(kTabCaptions[i])));
    RectTransform::Of(caption->GetTransform().Get())->Stretch();
    LayerTemplates::Style(caption, 26, Color::White());
    LayerTemplates::MarkChosen(*toggles[i]);
  }
  c->cashNtfObject = RectTransform::Create("Ntf", c->cashToggle->GetGameObject()->GetTransform());
  c->goldNtfObject = RectTransform::Create("Ntf", c->goldToggle->GetGameObject()->GetTransform());
  c->eventTimeTxt = LayerTemplates::AddText(c->eventToggle->GetGameObject(), "Time", Str(""));
  // Hidden until Display or TakeEvents finds special events; Display also skips building the event
  // list while the tab is hidden.
  c->eventToggle->GetGameObject()->SetActive(false);
  c->scrollViewCash = AddList(content, "Cash");
  c->scrollViewGold = AddList(content, "Gold");
  c->scrollViewSub = AddList(content, "Sub");
  c->scrollViewExp = AddList(content, "Exp");
  c->scrollViewEvent = AddList(content, "Event");
  c->InfomationObj = RectTransform::Create("Information", content->GetTransform());
  // The terms and privacy buttons hang under this object and appear with the Sub tab only.
  c->InfomationObj->SetActive(false);
  c->TermsofServiceBtn = LayerTemplates::AddButton(c->InfomationObj, "Terms", UITextContent::GetI2(Str("ui_terms")));
  c->PrivacyPolicyBtn = LayerTemplates::AddButton(c->InfomationObj, "Privacy", UITextContent::GetI2(Str("ui_privacy")));
  // The starter packs' detail list, shown in place of the event list.
  c->ShopEventScrollStarterPackDetailObj = RectTransform::Create("EventDetail", content->GetTransform());
  c->scrollViewEventDetail = AddList(c->ShopEventScrollStarterPackDetailObj, "List");
  // AddList leaves a list switched off, but this one has no tab. It stays on under a parent that
  // is off, so HandleViewEvent and HideEventDetail need to switch only the parent.
  c->scrollViewEventDetail->GetGameObject()->SetActive(true);
  c->ShopEventScrollStarterPackDetailObj->SetActive(false);
  return c;
}

// The cash shop embedded in the energy popup, built from the shop's room. The popup draws its own
// face: the shop keeps its tab and lists under it, its content not shown over the popup (the
// popup's VIP offer opens the shop's own layer for that).
class ShopOfTheEnergyPopup final : public EnergyPopupShop {
 public:
  Ref<VMF_UIComponent> Build(const Ref<GameObject>& root) override {
    Ref<C_CashShop> shop = BuildShop(root, "CashShop");
    // Only the content is switched off. The component sits on the root, so the shop still takes
    // messages and answers while its widgets are hidden.
    shop->ContentObj->SetActive(false);
    return shop;
  }
  Ref<VMF_UIComponent> Find(const Ref<GameObject>& root) override {
    return root ? root->GetComponent<C_CashShop>() : nullptr;
  }
  SetHandle Outgoing(const Ref<VMF_UIComponent>& shop) override {
    Ref<C_CashShop> c = shop.As<C_CashShop>();
    // A component that is not this shop gives an empty handle instead of a failure.
    return c ? SetOf(c->SocketO) : SetHandle();
  }
};

// The cash shop on the energy popup's layer: its loading layer, dialogs, purchase hand-off and
// queries while the popup is open; the account notice only when the top bar opened it (the "more
// energy" opening does not make that relay).
RoutePart EnergyCashShop() {
  RoutePart p{};
  p.layerName = "E_LPopupEnergy";
  p.host = HostOf<C_CashShop>("C_CashShop");
  p.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"RequestBuyItem"},
                {"ShowPopupOk"},
                {"ShowPopupReward"}};
  p.queries = {{"GetAccount"},        {"GetProfile"},       {"GetGoldEvents"},
               {"AdRewardFreeCrate"}, {"AdRewardFreeGold"}, {"UpdateCash"}};
  p.relays = {{"OnAccountDataChange"}};
  p.relaysOnlyFor = "ShowEnergy";
  // The event lists and the chests of the shop's set are the shop layer's: on the popup they stay
  // unanswered, so the embedded shop shows no events.
  p.unowned = {"GetSpecialEvents", "GetSpecial2Events", "GetPiggyBankEvent",
               "GetBattleChest",   "BuyBattleChest",    "OpenBattleChest"};
  return p;
}

}  // namespace

void E_LShopCash::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LShopCash");
  // Registering twice is harmless: the second call finds the path taken and leaves the first
  // builder in place.
  if (Templates::Contains(path)) return;
  // The builder makes a fresh tree at each call. The entity is added after the shop component
  // because it must be given that component and pass it on to Finish.
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LShopCash");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<::C_CashShop> c = BuildShop(root, "Content");
    Ref<E_LShopCash> entity = root->AddComponent<E_LShopCash>();
    entity->C_CashShop = c;
    LayerTemplates::Finish(entity, {c}, true, 0, false);
    return root;
  });
}

const RouteSpec& OlderShopScreens::Route() {
  // Built at the first call and kept for the whole run. MenuRoutes is handed its address, and Show
  // uses the same object, so it must neither move nor be rebuilt.
  static const RouteSpec shop = OlderShop();
  return shop;
}

void OlderShopScreens::Register() {
  E_LShopCash::RegisterTemplate();
  MenuRoutes::Add(&Route());
  // Static for the same reason as the route: only a pointer to it is passed on.
  static const RoutePart energyShop = EnergyCashShop();
  MenuRoutes::AddPart(&energyShop);
  // A provider installed earlier is kept, so the embedded shop can be supplied by someone else as
  // long as that happens before this call.
  if (!EnergyPopupShop::Current()) EnergyPopupShop::Install(std::make_shared<ShopOfTheEnergyPopup>());
}

// Opens the layer first and then looks it up, since the tab can be chosen only on a live shop. If
// the layer did not open, nothing further is done.
void OlderShopScreens::Show(C_UIManager& router, ShopTab::Tabs tab, int32_t itemId) {
  router.Show(Route());
  Ref<E_LShopCash> open = router.SocketI->GetLayer->Call(LayerType::Of<E_LShopCash>()).As<E_LShopCash>();
  if (!open || !open->C_CashShop) return;
  // The tab is switched by a posted call, so code after this line must not expect the new tab to
  // be in place yet.
  open->C_CashShop->EnableTab(tab, itemId);
  router.TopbarHideLayerName(Str("E_LShopCash"), open->C_CashShop->BackAction());
}
