/*
 * Runs a shop screen made of one horizontal strip of panels, where a tab scrolls the strip to its
 * panel and scrolling the strip marks the matching tab. The template builds the panels and cells
 * from the configuration and collects the cells in ShopItems; OnComponentCreate attaches the same
 * purchase and view listeners to each. A purchase then goes by its ShopType to a gold-for-cash
 * exchange, a rewarded video, a chest call or the store. Server calls are guarded against repeated
 * taps, and their answers refresh the account and the panels or raise popups. The route at the end
 * ties the shop's messages to the router and the top bar.
 */
#include "meta/shop/CashShopNew.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <type_traits>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/TimeManager.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/ScreenCalls.h"
#include "meta/shop/CashShop.h"
#include "meta/shop/ShopItemDetail.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/app/StoreHandOff.h"
#include "services/currency/C_Currency.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// These four macros are the input of the registry include that follows: the message set, its file
// of rows, the base set and the base's registry. The next block defines the same names with other
// values, so it depends on the include having undefined them.
#define SHOREHOLD_UI_SET SocketI_LShopCash
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_LShopCashRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LShopCash
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_LShopCashRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
namespace RS = cash_shop::RS;
namespace RQ = cash_shop::RQ;
namespace CM = cash_shop::CM;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using Video = AdmobManager::RewardedVideoType;
using RewardList = List<Ref<CM::RewardItem>>;

namespace {

constexpr int32_t kAdLogType = 15;

// Makes a new record with the same field values, so that a caller can change the quantity without
// touching the configured or received one. The item must not be null; both callers test it first.
Ref<CM::RewardItem> Copy(const Ref<CM::RewardItem>& item) {
  Ref<CM::RewardItem> c = New<CM::RewardItem>();
  *c = *item;
  return c;
}

}  // namespace

// Joins configured rewards with the amounts that were really granted. The configured records are
// copied first, because writing Quantity into them would change the configuration for later
// readers. Null entries are dropped before the amounts are matched by position. With three rewards
// and quantities of 10 and 20, the third keeps its configured quantity; a fourth quantity would be
// ignored. A null configuration gives an empty list, not null.
RewardList shop_lists::WithAmounts(const RewardList& configured, const List<int32_t>& quantities) {
  RewardList out = NewList<Ref<CM::RewardItem>>();
  if (!configured) return out;
  for (const Ref<CM::RewardItem>& item : *configured)
    if (item) out->push_back(Copy(item));
  if (quantities)
    for (size_t i = 0; i < quantities->size() && i < out->size(); ++i) (*out)[i]->Quantity = (*quantities)[i];
  return out;
}

// Wraps a plain amount as a one-entry reward list, so the exchange can use the same reward popup
// as the videos. The minimum, the maximum and the quantity all get the amount, so whichever of
// them is read gives the same figure: 300 reads as 300 in all three.
RewardList shop_lists::CashReward(int32_t amount) {
  auto cash = New<CM::RewardItem>();
  cash->RewardType = CE::RewardType::Currency;
  cash->ItemId = 2;
  cash->QuantityMin = cash->QuantityMax = cash->Quantity = amount;
  return NewList<Ref<CM::RewardItem>>({cash});
}

#include "meta/shop/ShopVideos.inl"

// Maps a chest id to the type number sent in the open and buy requests. Ids 1 to 4 become 10 to
// 13, while 8, 9 and 10 become 5, 6 and 9, so the type can't be worked out by one formula. An id
// outside the table, such as 5, gives -1.
int32_t cash_shop::GetTypeById(int32_t chestId) {
  switch (chestId) {
    case 1:
      return 10;
    case 2:
      return 11;
    case 3:
      return 12;
    case 4:
      return 13;
    case 8:
      return 5;
    case 9:
      return 6;
    case 10:
      return 9;
    default:
      return -1;
  }
}

// Each handler registered here is taken off again in SocketUnlink. The two lists have to be kept
// in step: a message added to one alone stays linked after the unlink, or is unlinked without
// having been linked.
void C_CashShop_New::SocketLink() {
  SocketO->EnableTab->Register(Bind<&C_CashShop_New::EnableTab>(this));
  SocketO->OnGoldEventDataChange->Register(Bind<&C_CashShop_New::OnGoldEventDataChange>(this));
  SocketO->OnSpecialEventDataChange->Register(Bind<&C_CashShop_New::OnSpecialEventDataChange>(this));
  SocketO->OnSpecial2EventDataChange->Register(Bind<&C_CashShop_New::OnSpecial2EventDataChange>(this));
  SocketO->EnableEvent->Register(Bind<&C_CashShop_New::HandleEnableEvent>(this));
  SocketO->OnBack->Register(Bind<&C_CashShop_New::OnBack>(this));
  SocketO->LayerCreate->Register(Bind<&C_CashShop_New::OnLayerCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_CashShop_New::OnLayerDestroy>(this));
  SocketO->LayerReCreate->Register(Bind<&C_CashShop_New::OnLayerReCreate>(this));
  SocketO->SortingOrderChanged->Register(Bind<&C_CashShop_New::OnSortingOrderChanged>(this));
  SocketO->OnAccountDataChange->Register(Bind<&C_CashShop_New::OnAccountDataChange>(this));
  SocketO->OnAccountLevelChange->Register(Bind<&C_CashShop_New::OnAccountLevelChange>(this));
}

void C_CashShop_New::SocketUnlink() {
  SocketO->EnableTab->UnRegister();
  SocketO->OnGoldEventDataChange->UnRegister();
  SocketO->OnSpecialEventDataChange->UnRegister();
  SocketO->OnSpecial2EventDataChange->UnRegister();
  SocketO->EnableEvent->UnRegister();
  SocketO->OnBack->UnRegister();
  SocketO->LayerCreate->UnRegister();
  SocketO->LayerDestroy->UnRegister();
  SocketO->LayerReCreate->UnRegister();
  SocketO->SortingOrderChanged->UnRegister();
  SocketO->OnAccountDataChange->UnRegister();
  SocketO->OnAccountLevelChange->UnRegister();
}

// Sets the shop up in an order that matters: the listeners are in place before the battle-chest
// read starts, and PlayerData is refreshed before Display runs. What is attached here to cells,
// tabs, buttons and the video manager is undone in OnComponentDestroy, so an addition needs its
// counterpart there.
void C_CashShop_New::OnComponentCreate() {
  Ref<C_CashShop_New> self = SelfRef(this);
  // A canvas that is already set is kept. Without one, currentLayer keeps its earlier value and
  // the effects are ordered from that.
  if (!myCanvas) myCanvas = GetComponent<Canvas>();
  if (myCanvas) currentLayer = myCanvas->SortingOrder();
  if (Dimm && GetGameObject()->ActiveInHierarchy()) StartCoroutine(HideDimmLater());
  ToggleAddListener();
  // The special pack's detail view is also in this list, because the template adds it, so it gets
  // the same two listeners as the cells on the strip. Special-pack cells can also ask for a store
  // product; that handler is bound without an object since it reads nothing of the shop.
  for (const Ref<ShopItem>& cell : ShopItems) {
    if (!cell) continue;
    cell->Init();
    cell->SocketO_PurchaseItem.AddListener(Bind<&C_CashShop_New::OnPurchaseItem>(self));
    cell->SocketO_ViewItem.AddListener(Bind<&C_CashShop_New::OnViewItem>(self));
    if (Ref<ShopSpecialPackItem> special = cell.As<ShopSpecialPackItem>())
      special->SocketI_GetProductByProductID->Register(Bind<&C_CashShop_New::GetProductByProductID>());
  }
  if (shopSpecialPackDetailItem) {
    shopSpecialPackDetailItem->ShowPopupItemDetail = Bind<&C_CashShop_New::ShowPopupItemDetail>(this);
    shopSpecialPackDetailItem->BindRewardTaps();
  }
  // The starter packs' list has no purchase listeners of its own in ShopItems. Its cells reach the
  // shop through this shared context, which HandleViewStaterPack passes along with the records.
  contextEvent->OnPurchase = Bind<&C_CashShop_New::HandlePurchaseStarterPack>(this);
  contextEvent->GetProductByProductID = Bind<&C_CashShop_New::GetProductByProductID>();
  if (btn_Close) btn_Close->onClick.AddListener(UiCall<>::Bind<&C_CashShop_New::CloseButtonClicked>(self));
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.AddListener(Bind<&C_CashShop_New::OnTicketRewarded>(self));
  // Hidden from the first frame; the battle-chest read below draws it again.
  ChestDisplay();
  // Both close buttons are bound to the panel itself rather than to the shop, as closing it needs
  // only the panel.
  if (Ref<PopupItemDetailControl> detail = popupDetail ? popupDetail->GetComponent<PopupItemDetailControl>() : nullptr)
    for (const Ref<Button>& close : {detail->closeButton, detail->closeButton1})
      if (close) close->onClick.AddListener(UiCall<>::Bind<&PopupItemDetailControl::HidePopup>(detail));
  GetBattleChest();
  ReadAccount();
  Display();
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(CheatShowShop());
  HandleEventExpired();
}

// The lambda holds the incoming message set by its own reference, not the shop, so the call itself
// needs nothing from `this`. The exchange and chest calls below are built the same way and leave
// the shop's fields to the answer handlers.
void C_CashShop_New::GetBattleChest() {
  Ref<SocketI_LShopCash> in = SocketI;
  meta_calls::Start<C_CashShop_New, BattleChestAnswer>(
      this, "GetBattleChest", [in] { return in->GetBattleChest->Call(); }, &C_CashShop_New::OnBattleChestRead);
}

// An empty answer leaves the earlier BattleChestData in place. ChestDisplay runs in either case,
// so the chest panel ends up hidden whether or not the read worked.
void C_CashShop_New::OnBattleChestRead(const BattleChestAnswer& answer) {
  SocketO->HideLoading->Publish();
  if (answer) BattleChestData = answer->Data;
  ChestDisplay();
}

Routine C_CashShop_New::CheatShowShop() {
  co_await WaitForSeconds(0.2f);
  if (scrollRectEvent) scrollRectEvent->SetEnabled(true);
}

// Undoes OnComponentCreate. The listeners to remove are built anew here, so they are found by
// equal method and object, not by a kept handle: the method and the target must be the same as
// where they were added, or the removal finds nothing.
void C_CashShop_New::OnComponentDestroy() {
  for (const Ref<ShopItem>& cell : ShopItems) {
    if (!cell) continue;
    cell->Release();
    cell->SocketO_PurchaseItem.RemoveListener(Bind<&C_CashShop_New::OnPurchaseItem>(SelfRef(this)));
    cell->SocketO_ViewItem.RemoveListener(Bind<&C_CashShop_New::OnViewItem>(SelfRef(this)));
    if (Ref<ShopSpecialPackItem> special = cell.As<ShopSpecialPackItem>())
      special->SocketI_GetProductByProductID->UnRegister();
  }
  if (shopSpecialPackDetailItem) shopSpecialPackDetailItem->UnbindRewardTaps();
  // The context is shared with the list that was given it, so it can outlive the shop. Emptying
  // the calls keeps a remaining holder from reaching back into a destroyed component.
  contextEvent->OnPurchase = {};
  contextEvent->GetProductByProductID = {};
  if (btn_Close) btn_Close->onClick.RemoveAllListeners();
  ToggleRemoveListener();
  if (Ref<PopupItemDetailControl> detail =
          popupDetail ? popupDetail->GetComponent<PopupItemDetailControl>() : nullptr) {
    for (const Ref<Button>& close : {detail->closeButton, detail->closeButton1})
      if (close) close->onClick.RemoveAllListeners();
    // The panel's close action holds the shop.
    detail->HideThis = {};
  }
  contextEvent->ShowPopupItemDetail = {};
  if (Ref<AdmobManager> ads = AdmobManager::Instance())
    ads->OnTicketRewarded.RemoveListener(Bind<&C_CashShop_New::OnTicketRewarded>(SelfRef(this)));
  SocketO->Dispose();
  SocketI->Dispose();
}

// A failed read keeps the last known PlayerData instead of clearing it. A successful read with no
// data does store null, which is why readers of PlayerData test it before use.
void C_CashShop_New::ReadAccount() {
  if (auto a = SocketI->GetAccount->Call()) PlayerData = a->Data;
}

void C_CashShop_New::CloseButtonClicked() { SocketO->HideThis->Publish(); }

// Opens the shop at a tab, for the first showing as well as for one already open. It notes the
// item, closes an earlier detail view, sets the tabs, opens a pack's detail if one was asked for,
// and moves the strip last.
void C_CashShop_New::EnableTab(ShopTab::Tabs tab, int32_t itemId) {
  // Puts SaveTime two seconds ahead, so HandleScrollRectEventChanged ignores the strip's own
  // movement during the opening. Called at second 10, it stores 12, and the tabs follow the
  // scrolling again only after 12.1 plus TimeMove. Without this, the programmed move could mark a
  // different tab on its way.
  SaveTime = Time::RealtimeSinceStartup() + 2.0f;
  if (myCanvas) currentLayer = myCanvas->SortingOrder();
  // The id is only stored here, not acted on. The pack's events may not have arrived yet, and the
  // two Show calls further down use the id once they have.
  if (tab == ShopTab::Tabs::SpecialPack)
    viewSpecialPackItemId = itemId;
  else if (tab == ShopTab::Tabs::StaterPack)
    viewStaterPackItemId = itemId;
  // Comes after currentLayer has been read from the canvas, because the effects take their order
  // from that value.
  FixFxLayer();
  // Has to run before the two Show calls below: after them it would close the very detail view
  // that was asked for.
  DisableEventDetail();
  // The pack tabs are left out because their detail views hide the strip themselves. For the other
  // tabs the strip is brought back in case a layer over the shop had hidden it.
  if (ScrollPanelObj && tab != ShopTab::Tabs::StaterPack && tab != ShopTab::Tabs::SpecialPack)
    ScrollPanelObj->SetActive(true);
  // The starter and special packs share the first toggle; the chest tab is never shown.
  const int32_t index = ShopTab::GetHashCode(tab);
  // Sets exactly one toggle on and the rest off. No notice is sent, as the tabs' listeners would
  // otherwise start moves of their own next to the one made below. An index outside the group, or
  // the chest tab, leaves the toggles, currentTab and currentItemId as they were.
  if (index >= 0 && index < static_cast<int32_t>(TabToggleGroup.size()) && tab != ShopTab::Tabs::Chest) {
    currentTab = tab;
    currentItemId = itemId;
    for (size_t i = 0; i < TabToggleGroup.size(); ++i)
      if (TabToggleGroup[i]) TabToggleGroup[i]->SetIsOnWithoutNotify(static_cast<int32_t>(i) == index);
  }
  // The panels were built when the shop opened: a pack asked for opens its detail view now.
  ShowStarterPackAsync();
  // Both calls do nothing unless an id was stored and the matching event list has entries, so they
  // can run for every tab.
  ShowSpecialPackAsync();
  // The strip moves once the panels have settled.
  // The strip stands at the tab at once (the opening may restart the layer, which ends a wait),
  // and again once the panels have settled.
  MoveToTabNow(tab, itemId);
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(MoveToTabLater(tab, itemId));
}

Routine C_CashShop_New::MoveToTabLater(ShopTab::Tabs tab, int32_t itemId) {
  co_await WaitForSeconds(0.2f);
  MoveToTabNow(tab, itemId);
}

// Turns a request into a tab that can be shown. With no tab given, the packs come first if either
// pack panel is on, otherwise gold. A chest request falls back to gold while the chest panel is
// off, and ChestDisplay keeps it off.
void C_CashShop_New::MoveToTabNow(ShopTab::Tabs tab, int32_t itemId) {
  if (tab == ShopTab::Tabs::None)
    tab = IsStaterPackActive() || IsSpecialPackActive() ? ShopTab::Tabs::StaterPack : ShopTab::Tabs::Gold;
  if (tab == ShopTab::Tabs::Chest && !IsChestActive()) tab = ShopTab::Tabs::Gold;
  MoveToTab(tab, itemId);
}

// Marks the tab and scrolls to its panel. The item index 999 keeps the tab's mark but aims at
// scroll target 8, the remove-ads cell inside the gold panel, instead of the panel's start. The
// others use the tab's own index, so gold with item 3 goes to target 1.
void C_CashShop_New::MoveToTab(ShopTab::Tabs tab, int32_t itemIndex) {
  const int32_t index = ShopTab::GetHashCode(tab);
  if (index < 0 || index >= static_cast<int32_t>(TabToggleGroup.size()) || !TabToggleGroup[index]) return;
  TabToggleGroup[index]->SetIsOnWithoutNotify(true);
  SetContentRectTransformMove(itemIndex == 999 ? 8 : index, true);
}

// The move ignores a tab being switched off, but the second call doesn't: either change of a
// toggle closes an open detail view and brings the strip back.
void C_CashShop_New::OnTabToggle(int32_t index, bool isOn) {
  SetContentRectTransformMove(index, isOn);
  DisableEventDetail();
}

// Brings the strip to a scroll target, at once or after a short wait. Index 0 stands for the packs
// and is first turned into the target that fits the pack panels now shown: 0, 6 or 7.
void C_CashShop_New::SetContentRectTransformMove(int32_t index, bool isOn) {
  if (!isOn) return;
  if (scrollRectEvent) scrollRectEvent->StopMovement();
  if (index == 0) index = GetPackIndex();
  // The template makes the strip 7200 wide, above this limit, so it normally moves at once. A
  // narrower strip counts as not ready and its move is put off by 0.2 seconds. An earlier waiting
  // move is stopped first, or it would run afterwards and pull the strip back to the old target.
  // On an inactive shop the delayed move is dropped.
  if (ContentRectTransform && ContentRectTransform->GetRect().width < 6000) {
    // Not laid out yet: one delayed move, to the latest target.
    if (delayContentRect) StopCoroutine(delayContentRect);
    delayContentRect = {};
    if (GetGameObject()->ActiveInHierarchy()) delayContentRect = StartCoroutine(DelayScrollRect(index, 0.2f));
    return;
  }
  if (scrollRectEvent) scrollRectEvent->StopMovement();
  SetScrollRectByCenterPoints(index);
}

// Any movement that began during the wait is stopped first, so it can't carry the strip on past
// the target.
Routine C_CashShop_New::DelayScrollRect(int32_t index, float delayTime) {
  co_await WaitForSeconds(delayTime);
  if (scrollRectEvent) scrollRectEvent->StopMovement();
  SetScrollRectByCenterPoints(index);
}

// Finds where the target lies inside the strip and shifts the strip left by that much. This works
// because the strip's pivot and anchors are at its left edge. With the packs hidden and a gold
// panel 1580 wide, the cash panel starts at 1580 plus the gap of 20, so the strip goes to x =
// -1600. The height is kept. An index out of range or an empty target moves nothing.
void C_CashShop_New::SetScrollRectByCenterPoints(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(centerPoints.size()) || !centerPoints[index] || !ContentRectTransform)
    return;
  // The panels show and hide with the account and the events, and the strip's layout places them:
  // the target is read where the layout puts it now, not where the last frame left it.
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  // The target belongs to a panel, not directly to the strip, so its position is taken through
  // screen coordinates into the strip's own. Both conversions use a null camera, and they have to
  // agree on that or the two results wouldn't match.
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, centerPoints[index]->Position());
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ContentRectTransform, screen, nullptr, local)) return;
  ContentRectTransform->SetAnchoredPosition({-local.x, ContentRectTransform->AnchoredPosition().y});
  centerPoints[index]->GetGameObject()->SetActive(true);
}

// Besides choosing the target, this shifts the special pack's transform: x is -48 while it stands
// beside the starter packs and 0 when it stands alone. So the call isn't a mere query. With only
// the starter packs, or with neither, it returns 0 and moves nothing.
int32_t C_CashShop_New::GetPackIndex() {
  if (IsStaterPackActive() && IsSpecialPackActive()) {
    if (UISpecialPack) UISpecialPack->SetLocalPosition({-48, 8.3138f, 0});
    return 7;
  }
  if (IsSpecialPackActive()) {
    if (UISpecialPack) UISpecialPack->SetLocalPosition({0, 8.3138f, 0});
    return 6;
  }
  return 0;
}

// These tests read each panel's own switch, not whether it can be seen. While a detail view or the
// mail box hides the whole strip, a pack panel that is switched on still counts as active, so the
// choice of tab and target stays the same.
bool C_CashShop_New::IsStaterPackActive() const { return StaterPackObj && StaterPackObj->ActiveSelf(); }
bool C_CashShop_New::IsSpecialPackActive() const { return SpecialPackObj && SpecialPackObj->ActiveSelf(); }
bool C_CashShop_New::IsChestActive() const { return chestPanelObject && chestPanelObject->ActiveSelf(); }

// Follows the player's own scrolling only. SaveTime lies in the future just after EnableTab, so
// the difference starts negative and the strip's programmed moves are ignored.
void C_CashShop_New::HandleScrollRectEventChanged(Vector2) {
  if (Time::RealtimeSinceStartup() - SaveTime > TimeMove + 0.1f) UpdateToggleActive();
}

// Finds the tab for the strip's position by adding up panel widths and gaps from the left, in the
// order the template built the panels. With no packs and gold and cash both 1580 wide, the gold
// border is 1600 and the cash border 3200, so x = -1700 marks cash. The comparison is strict: at
// exactly -1600, where a tap on the cash tab lands, it is already cash. Reordering the panels
// means reordering these steps.
void C_CashShop_New::UpdateToggleActive() {
  if (!ContentRectTransform) return;
  const float x = ContentRectTransform->AnchoredPosition().x;
  const float s = panelLayoutGroup ? panelLayoutGroup->spacing : 0.0f;
  const auto width = [](const Ref<RectTransform>& r) { return r ? r->GetRect().width : 0.0f; };
  const bool starter = IsStaterPackActive(), special = IsSpecialPackActive();
  float boundary = 0;
  if (starter || special) {
    if (starter) {
      boundary = width(starterPackSize) + s;
      if (special) boundary += width(SpecialPackSize) + s;
    } else {
      // With the special pack alone, 600 is added to its border here and taken from the gold
      // panel's share below, so later borders stay in place. With both panels 1580 wide and a gap
      // of 20, the packs end at 2200 and gold at 2200 + 980 + 20 = 3200, the same as the two full
      // panels and gaps.
      boundary = width(SpecialPackSize) + 600 + s;
    }
    if (x > -boundary) return SetIsOnWithoutNotify(0);
  }
  boundary += (special && !starter ? width(GoldPanelSize) - 600 : width(GoldPanelSize)) + s;
  if (x > -boundary) return SetIsOnWithoutNotify(1);
  boundary += width(CashPanelSize) + s;
  if (x > -boundary) return SetIsOnWithoutNotify(2);
  // A hidden panel takes no room in the strip, so the chest width is added only while the panel is
  // on. Otherwise the borders of experience and subscriptions would lie too far right.
  if (IsChestActive()) {
    boundary += width(ChestPanelSize) + s;
    if (x > -boundary) return SetIsOnWithoutNotify(3);
  }
  boundary += width(ExpPanelSize) + s;
  if (x > -boundary) return SetIsOnWithoutNotify(4);
  // Beyond the end of the last panel no tab is chosen and the last mark stays.
  if (x > -(boundary + width(VipPanelSize) + s)) SetIsOnWithoutNotify(5);
}

// Marks one tab and clears the others without notifying their listeners; a notice would scroll the
// strip while the player is dragging it. The index is first held within the group, so 9 with six
// tabs becomes 5. When the tab is already marked nothing is written, which matters because this
// runs on scroll events. The group must not be empty.
void C_CashShop_New::SetIsOnWithoutNotify(int32_t index) {
  const int32_t count = static_cast<int32_t>(TabToggleGroup.size());
  index = std::clamp(index, 0, count - 1);
  if (TabToggleGroup[index] && !TabToggleGroup[index]->IsOn()) {
    for (const Ref<Toggle>& t : TabToggleGroup)
      if (t && t != TabToggleGroup[index]) t->SetIsOnWithoutNotify(false);
    TabToggleGroup[index]->SetIsOnWithoutNotify(true);
  }
}

void C_CashShop_New::HandleEnableEvent() {
  if (eventToggle) OnEventChanged(true);
}

void C_CashShop_New::OnEventChanged(bool on) {
  if (const Ref<Toggle>& last = TabToggleGroup.back()) last->SetIsOn(on);
  if (on) ShowEventDisplay();
}

// Returns true when the tap should be dropped, and notes the time even then, so quick tapping
// keeps extending the block. Taps at 10.0, 10.4 and 10.8 seconds give false, true, true; one at
// 11.4 passes, being 0.6 after the last. A stored time of 0 means there was no tap yet.
bool C_CashShop_New::CheckTimeClick(float& time) {
  const float now = Time::TimeSinceStart();
  const bool tooSoon = time > 0 && now - time < 0.5f;
  time = now;
  return tooSoon;
}

// Sends a cell's purchase the way its type is paid. Among the gold cells only id 1 is earned with
// a video; the others are bought for real money. A type with no case here, such as the plain
// Chest, is dropped without a message.
void C_CashShop_New::OnPurchaseItem(int32_t itemId, ShopType shopType) {
  switch (shopType) {
    case ShopType::Cash:
      HandlePurchaseCash(itemId);
      break;
    case ShopType::Gold:
      if (itemId == 1)
        HandlePurchaseGold(itemId);
      else
        HandlePurchaseIAP(itemId);
      break;
    case ShopType::Exp:
    case ShopType::Sub:
    case ShopType::Pack:
      HandOnToStore(itemId, shopType);
      break;
    case ShopType::SpecialPack:
      HandlePurchaseSpecialPack(itemId);
      break;
    case ShopType::ChestFree:
      HandlePurchaseChestFree(itemId);
      break;
    case ShopType::ChestGold:
      HandlePurchaseChestGold(itemId);
      break;
    case ShopType::ChestCash:
      HandlePurchaseChestCash(itemId);
      break;
    default:
      break;
  }
}

// The chest test is a range over the enum, so every value between Chest and ChestCash opens the
// chest popup. A new ShopType placed between them would be treated as a chest too. Types outside
// the range other than the two packs have no detail view.
void C_CashShop_New::OnViewItem(int32_t itemId, ShopType shopType) {
  if (shopType >= ShopType::Chest && shopType <= ShopType::ChestCash)
    SocketO->ShowPopupChestDetail->Publish(itemId, static_cast<int32_t>(shopType));
  else if (shopType == ShopType::Pack)
    HandleViewStaterPack(itemId);
  else if (shopType == ShopType::SpecialPack)
    HandleViewSpecialPack(itemId);
}

// The order must match TabToggleGroup and the template's tab names, because the handler is taken
// by the toggle's index. Adding and removing both build their list here, so the two can't drift
// apart.
std::array<UiCall<bool>, 6> C_CashShop_New::TabHandlers() {
  Ref<C_CashShop_New> self = SelfRef(this);
  return {UiCall<bool>::Bind<&C_CashShop_New::OnStartPackToggleOn>(self),
          UiCall<bool>::Bind<&C_CashShop_New::OnGoldToggleOn>(self),
          UiCall<bool>::Bind<&C_CashShop_New::OnCashToggleOn>(self),
          UiCall<bool>::Bind<&C_CashShop_New::OnChestToggleOn>(self),
          UiCall<bool>::Bind<&C_CashShop_New::OnExpToggleOn>(self),
          UiCall<bool>::Bind<&C_CashShop_New::OnVipToggleOn>(self)};
}

void C_CashShop_New::ToggleAddListener() {
  const std::array<UiCall<bool>, 6> handlers = TabHandlers();
  for (size_t i = 0; i < TabToggleGroup.size(); ++i)
    if (TabToggleGroup[i]) TabToggleGroup[i]->onValueChanged.AddListener(handlers[i]);
  if (scrollRectEvent)
    scrollRectEvent->onValueChanged.AddListener(
        UiCall<Vector2>::Bind<&C_CashShop_New::HandleScrollRectEventChanged>(SelfRef(this)));
}

void C_CashShop_New::ToggleRemoveListener() {
  const std::array<UiCall<bool>, 6> handlers = TabHandlers();
  for (size_t i = 0; i < TabToggleGroup.size(); ++i)
    if (TabToggleGroup[i]) TabToggleGroup[i]->onValueChanged.RemoveListener(handlers[i]);
  if (scrollRectEvent)
    scrollRectEvent->onValueChanged.RemoveListener(
        UiCall<Vector2>::Bind<&C_CashShop_New::HandleScrollRectEventChanged>(SelfRef(this)));
}

void C_CashShop_New::ChestDisplay() {
  // Chests are opened from the battle-chest slots: the shop's chest panel and its tab stay hidden.
  if (chestPanelObject) chestPanelObject->SetActive(false);
  if (TabToggleGroup[3]) TabToggleGroup[3]->GetGameObject()->SetActive(false);
}

Routine C_CashShop_New::MoveToPacksLater() {
  co_await WaitForSeconds(0.05f);
  SetContentRectTransformMove(0, true);
}

// The shop may be closed during the second of waiting, so the component is checked again before it
// touches its objects.
Routine C_CashShop_New::HideDimmLater() {
  co_await WaitForSeconds(1.0f);
  if (!IsDestroyed() && Dimm) Dimm->SetActive(false);
}

// ---- other layers and the sorting order ---------------------------------------------------

void C_CashShop_New::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  // Both of these layers cover the shop, so the strip is switched off under them. OnLayerDestroy
  // switches it on again when the same layer closes; a name added here must be added there as
  // well, or the strip stays hidden.
  if (ScrollPanelObj && (IsLayerNamed(layer, "E_LMailBox") || IsLayerNamed(layer, "E_LPopupChestReward")))
    ScrollPanelObj->SetActive(false);
}

void C_CashShop_New::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!ScrollPanelObj) return;
  // The shop's own return to the front shows the strip, while a mail box raised again hides it
  // once more. Other layers leave it as it is.
  if (IsLayerNamed(layer, "E_LShopCash_New"))
    ScrollPanelObj->SetActive(true);
  else if (IsLayerNamed(layer, "E_LMailBox"))
    ScrollPanelObj->SetActive(false);
}

// Puts the shop back in order after a layer above it has closed. The shop's own layer and the
// reward popup are ignored. A null layer still renews the sorting order but goes no further, since
// it has no name to compare. After the mail box or the chest reward the strip returns and the
// lists are shown again.
void C_CashShop_New::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (IsDestroyed()) return;
  if (layer && (IsLayerNamed(layer, "E_LShopCash_New") || IsLayerNamed(layer, "E_LPopupReward"))) return;
  if (myCanvas) currentLayer = myCanvas->SortingOrder();
  SocketO->SetSortingOrder->Publish(currentLayer + 1);
  if (!layer) return;
  if (IsLayerNamed(layer, "E_LMailBox") || IsLayerNamed(layer, "E_LPopupChestReward")) {
    if (ScrollPanelObj) ScrollPanelObj->SetActive(true);
    Reshow();
  }
}

// Takes the order from the message rather than from the canvas, then passes it on to the effects.
void C_CashShop_New::OnSortingOrderChanged(int32_t order) {
  currentLayer = order;
  FixFxLayer();
}

// Renderers, masks and panel canvases carry sorting orders of their own and don't follow the
// shop's canvas by themselves. They are set one above it: with the shop at 10 they draw at 11.
// Call this after each change of currentLayer, or the effects may end up behind the shop or above
// a layer that covers it.
void C_CashShop_New::FixFxLayer() {
  for (const Ref<Renderer>& r : p)
    if (r) r->SetSortingOrder(currentLayer + 1);
  for (const Ref<SpriteMask>& m : spriteMasks)
    if (m) m->SetFrontSortingOrder(currentLayer + 1);
  for (size_t i = 0; i < canvass.size(); ++i)
    if (canvass[i] && i != 4) canvass[i]->SetSortingOrder(currentLayer + 1);
  // The fifth canvas takes its order once the layout it sits in has settled.
  if (canvass.size() > 4 && canvass[4] && GetGameObject()->ActiveInHierarchy()) StartCoroutine(FixFifthCanvasLater());
}

// Reads currentLayer after the wait, not before, so an order that changed within the half second
// is the one applied. The size and the entry are tested again for the same reason.
Routine C_CashShop_New::FixFifthCanvasLater() {
  co_await WaitForSeconds(0.5f);
  if (!IsDestroyed() && canvass.size() > 4 && canvass[4]) canvass[4]->SetSortingOrder(currentLayer + 1);
}

// Finds the shop component on the entity's own object, where the template puts both. The leading
// colons are needed because the member C_CashShop and the types have such similar names, and the
// type meant is the global one.
void E_LShopCash_New::SocketLink() {
  C_CashShop = GetComponent<::C_CashShop_New>();
  SocketO_SortingOrderChanged->AddListener(Bind<&E_LShopCash_New::OnSortingOrderChanged>(this));
}

void E_LShopCash_New::SocketUnlink() {
  SocketO_SortingOrderChanged->RemoveListener(Bind<&E_LShopCash_New::OnSortingOrderChanged>(this));
}

// Hands the layer's sorting order on to the shop, which leads to FixFxLayer. The tests cover a
// message that comes before the component has been found.
void E_LShopCash_New::OnSortingOrderChanged(int32_t order) {
  if (C_CashShop && C_CashShop->SocketO) C_CashShop->SocketO->SortingOrderChanged->Call(order);
}

// ---- detail views --------------------------------------------------------------------------

std::optional<StoreProductInfo> C_CashShop_New::GetProductByProductID(Str productId) {
  return StoreHandOff::Instance().GetProductByProductID(productId.ValueOr(""));
}

// Opens the starter packs' list at the pack with the given id. The list is steered by position,
// not by id: with cells of ids 11, 12 and 15, id 12 gives position 1. Without cells nothing is
// hidden or opened, so the player stays on the strip.
void C_CashShop_New::HandleViewStaterPack(int32_t itemId) {
  if (cellDataEvent.empty()) return;
  int32_t position = -1;
  for (size_t i = 0; i < cellDataEvent.size(); ++i)
    if (cellDataEvent[i] && cellDataEvent[i]->id == itemId) {
      position = static_cast<int32_t>(i);
      break;
    }
  if (ScrollPanelObj) ScrollPanelObj->SetActive(false);
  SocketO->SetLayerName->Publish(LayerName::ShopStarterPack());
  if (ShopEventScrollStarterPackDetailObj) ShopEventScrollStarterPackDetailObj->SetActive(true);
  if (!scrollViewEventDetail) return;
  scrollViewEventDetail->UpdateCurrentPosition(position);
  // The list gets a container of its own holding the same records. Rebuilding cellDataEvent later
  // therefore doesn't change the number of entries under an open detail view.
  List<Ref<ShopCellDto>> records = NewList<Ref<ShopCellDto>>();
  for (const Ref<ShopCellDto>& cell : cellDataEvent) records->push_back(cell);
  scrollViewEventDetail->UpdateData(records, contextEvent);
  scrollViewEventDetail->ForceUpdateSelection(position);
}

// The id is ignored, as there is a single special-pack detail view. Hiding the strip, renaming the
// bar and showing the view are all reversed by DisableEventDetail.
void C_CashShop_New::HandleViewSpecialPack(int32_t) {
  if (ScrollPanelObj) ScrollPanelObj->SetActive(false);
  SocketO->SetLayerName->Publish(LayerName::ShopSpecialPack());
  if (shopSpecialPackDetailItem) shopSpecialPackDetailItem->GetGameObject()->SetActive(true);
}

// Opens the stored starter pack once its events are there. Until then the id is kept, so a later
// call can still use it. It is cleared before the view opens, so the next call doesn't open the
// same pack again. An id of 0 means nothing was asked for. The special pack's method below works
// alike with special2Events.
void C_CashShop_New::ShowStarterPackAsync() {
  if (!specialEvents || specialEvents->empty() || viewStaterPackItemId == 0) return;
  const int32_t id = viewStaterPackItemId;
  viewStaterPackItemId = 0;
  HandleViewStaterPack(id);
}

void C_CashShop_New::ShowSpecialPackAsync() {
  if (!special2Events || special2Events->empty() || viewSpecialPackItemId == 0) return;
  const int32_t id = viewSpecialPackItemId;
  viewSpecialPackItemId = 0;
  HandleViewSpecialPack(id);
}

// Closes whichever detail view is open and gives the bar the shop's own name again. Both switches
// are read first, and with neither on the method returns at once, so tab changes and openings can
// call it without republishing the title.
void C_CashShop_New::DisableEventDetail() {
  const bool starter = ShopEventScrollStarterPackDetailObj && ShopEventScrollStarterPackDetailObj->ActiveSelf();
  const bool special = shopSpecialPackDetailItem && shopSpecialPackDetailItem->GetGameObject()->ActiveSelf();
  if (!starter && !special) return;
  SocketO->SetLayerName->Publish(LayerName::ShopCash());
  if (ScrollPanelObj) ScrollPanelObj->SetActive(true);
  if (starter) ShopEventScrollStarterPackDetailObj->SetActive(false);
  if (special) shopSpecialPackDetailItem->GetGameObject()->SetActive(false);
  if (Dimm) Dimm->SetActive(true);
}

Action C_CashShop_New::BackAction() { return ShopBack<C_CashShop_New>::For(this); }

// Goes back one level: with a detail view open it returns to the packs on the strip, otherwise it
// closes the shop. Both switches are read before DisableEventDetail, which would clear them.
void C_CashShop_New::OnBack() {
  const bool starter = ShopEventScrollStarterPackDetailObj && ShopEventScrollStarterPackDetailObj->ActiveSelf();
  const bool special = shopSpecialPackDetailItem && shopSpecialPackDetailItem->GetGameObject()->ActiveSelf();
  if (!starter && !special) {
    SocketO->HideThis->Publish();
    return;
  }
  // The strip is moved only if the detail view can really be seen, not merely switched on under a
  // hidden parent. It moves once now and once 0.05 seconds later, because at this moment the strip
  // is still hidden; DisableEventDetail shows it only afterwards.
  if ((starter && ShopEventScrollStarterPackDetailObj->ActiveInHierarchy()) ||
      (special && shopSpecialPackDetailItem->GetGameObject()->ActiveInHierarchy())) {
    SetContentRectTransformMove(0, true);
    if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(MoveToPacksLater());
  }
  DisableEventDetail();
  // The next back tap comes here again.
  SocketO->TopbarHideLayerName->Publish(Str("E_LShopCash_New"), BackAction());
}

// ---- exchange ------------------------------------------------------------------------------

void C_CashShop_New::HandlePurchaseCash(int32_t id) {
  // The offer comes from the configuration and the account is read fresh, not taken from
  // PlayerData, so the gold check uses the current balance. If several offers share an id, the
  // last one is used.
  List<Ref<CM::CurencyExchange>> offers = ConfigDataHelper::GetCurrencyExchange();
  if (!offers) return;
  Ref<CM::CurencyExchange> offer;
  for (const Ref<CM::CurencyExchange>& o : *offers)
    if (o && o->ID == id) offer = o;
  auto account = SocketI->GetAccount->Call();
  if (!offer || !account || !account->Data || !account->Data->AccountInfo) return;
  // Having exactly the price is enough: with an offer of 500, 499 gold brings up the popup and 500
  // goes on. This only spares a pointless call; the answer can still report too little gold and is
  // handled in OnUpdateCashSuccess.
  if (account->Data->AccountInfo->Gold < offer->SourceAmount) {
    SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
    return;
  }
  // Offer 1 is paid with a video and leaves here, so it neither starts the exchange call nor
  // touches its tap clock.
  if (offer->ID == 1) {
    admobRequestType = AdmobRequestType::FreeCash;
    AdsButtonClicked();
    return;
  }
  // A tap while the last exchange waits for its answer, or too soon after the last one, is dropped
  // before the loading layer goes up.
  if (meta_calls::Busy(this, "UpdateCash") || CheckTimeClick(HandleUpdateCashTimeClick)) return;
  SocketO->ShowLoading->Publish();
  Ref<SocketI_LShopCash> in = SocketI;
  const int32_t productId = offer->ID;
  meta_calls::Start<C_CashShop_New, CashAnswer>(
      this, "UpdateCash", [in, productId] { return in->UpdateCash->Call(productId); },
      &C_CashShop_New::OnUpdateCashSuccess, &C_CashShop_New::OnCallError);
}

// Shared by the exchange and both chest calls, which raise the loading layer before they start.
// Their answer handlers take it down as their first step, so it goes away on failure as well as on
// an answer.
void C_CashShop_New::OnCallError() { SocketO->HideLoading->Publish(); }

// Being called means only that an answer came; its return code decides what happened. The loading
// layer goes first, ahead of the early returns that would leave it up. On success the account is
// read again before Display, so the new balance is known. Codes other than success and the two
// shortages end without a message.
void C_CashShop_New::OnUpdateCashSuccess(const CashAnswer& answer) {
  SocketO->HideLoading->Publish();
  if (!answer) return;
  switch (answer->ReturnCode) {
    case ReturnCode::OK: {
      if (!answer->Data) return;
      SocketO->ShowPopupReward->Publish(shop_lists::CashReward(answer->Data->CashReward), answer->IsLocal);
      ReadAccount();
      Display();
      break;
    }
    case ReturnCode::NotEnoughCash:
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
      break;
    case ReturnCode::NotEnoughGold:
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
      break;
    default:
      break;
  }
}

// ---- packs --------------------------------------------------------------------------------

void C_CashShop_New::HandOnToStore(int32_t id, ShopType type) {
  // No payment happens here. The id goes into both id fields and the record leaves through
  // RequestBuyItem, which the route forwards. What the purchase gives isn't credited in this
  // method.
  auto item = New<ShopItemInfo>();
  item->ProductID = id;
  item->ID = id;
  item->Type = type;
  SocketO->RequestBuyItem->Publish(item);
}

// ---- videos --------------------------------------------------------------------------------

void C_CashShop_New::HandlePurchaseGold(int32_t id) {
  if (id == 1) ShopVideos<C_CashShop_New>::AskFreeGold(*this);
}

// The newer shop tells the player when no video is ready yet.
void C_CashShop_New::AdsButtonClicked() { ShopVideos<C_CashShop_New>::PlayVideo(*this, Video::FreeGold, true); }

void C_CashShop_New::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  ShopVideos<C_CashShop_New>::TakeTicket(*this, ticket);
}

void C_CashShop_New::OnVideoRewardedMain() { ShopVideos<C_CashShop_New>::Claim(*this); }

// The list of rewards comes from the configuration, the amounts from the answer. The account has
// to be read again before the last test: with one video left before this claim, the fresh count is
// 0 and the top bar's badge goes off, while the old count would leave it on. The badge is only
// ever turned off here.
void C_CashShop_New::OnFreeGoldClaimed(const GoldClaimAnswer& answer) {
  if (!answer || !answer->Data || answer->ReturnCode != ReturnCode::OK) return;
  RewardList rewards = shop_lists::WithAmounts(ConfigDataHelper::GetListRewardFreeGold(), answer->Data->QuantityReward);
  SocketO->ShowPopupReward->Publish(rewards, answer->IsLocal);
  ReadAccount();
  Display();
  if (PlayerData && PlayerData->AccountInfo && PlayerData->AccountInfo->FreeAdGoldRemain < 1)
    SocketO->SetNtfTopbarShop->Publish(false);
}

// Follows the same path as the free gold but with the crate's configured rewards. The top bar's
// badge is left alone, since it depends on the remaining gold videos.
void C_CashShop_New::OnFreeCrateClaimed(const CrateClaimAnswer& answer) {
  if (!answer || !answer->Data || answer->ReturnCode != ReturnCode::OK) return;
  RewardList rewards =
      shop_lists::WithAmounts(ConfigDataHelper::GetListRewardFreeCrate(0), answer->Data->QuantityReward);
  SocketO->ShowPopupReward->Publish(rewards, answer->IsLocal);
  ReadAccount();
  Display();
}

// ---- chests --------------------------------------------------------------------------------

void C_CashShop_New::HandlePurchaseChestFree(int32_t itemId) {
  // Opening a chest needs the server, so without a connection the player is told and nothing else
  // happens: no loading layer, and the tap time isn't used up.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::ui_main_menu_open_chest_offline());
    return;
  }
  if (meta_calls::Busy(this, "OpenBattleChest") || CheckTimeClick(HandleOpenBattleChestTimeClick)) return;
  auto request = New<RQ::OpenBattleChestRequestData>();
  request->Id = itemId;
  request->Type = cash_shop::GetTypeById(itemId);
  SocketO->ShowLoading->Publish();
  // Stored before the call because the answer handler passes on only the accessories.
  // ShowChestAccessories later copies this record, chest model included, into what the popup
  // shows.
  chestReward->chestModel = ConfigDataHelper::GetModelBattleChest(itemId);
  Ref<SocketI_LShopCash> in = SocketI;
  meta_calls::Start<C_CashShop_New, OpenAnswer>(
      this, "OpenBattleChest", [in, request] { return in->OpenBattleChest->Call(request); },
      &C_CashShop_New::OnOpenBattleChestSuccess, &C_CashShop_New::OnCallError);
}

// The flag chooses the currency the server charges: true for cash, false for gold. The call name
// and tap clock are separate from those of the free chest, so the half-second block of one doesn't
// apply to the other.
void C_CashShop_New::BuyChest(int32_t itemId, bool cash) {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::ui_main_menu_open_chest_offline());
    return;
  }
  if (meta_calls::Busy(this, "BuyBattleChest") || CheckTimeClick(HandleBuyBattleChestTimeClick)) return;
  auto request = New<RQ::BuyBattleChestRequestData>(itemId, cash, cash_shop::GetTypeById(itemId));
  SocketO->ShowLoading->Publish();
  chestReward->chestModel = ConfigDataHelper::GetModelBattleChest(itemId);
  Ref<SocketI_LShopCash> in = SocketI;
  meta_calls::Start<C_CashShop_New, BuyAnswer>(
      this, "BuyBattleChest", [in, request] { return in->BuyBattleChest->Call(request); },
      &C_CashShop_New::OnBuyBattleChestSuccess, &C_CashShop_New::OnCallError);
}

// Only a successful answer that carries data opens the reward popup, and an offline code gets its
// own message. Other codes merely take the loading layer down.
void C_CashShop_New::OnOpenBattleChestSuccess(const OpenAnswer& answer) {
  SocketO->HideLoading->Publish();
  if (!answer) return;
  if (answer->ReturnCode == ReturnCode::OfflineMode) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  } else if (answer->ReturnCode == ReturnCode::OK && answer->Data) {
    ShowChestAccessories(0, answer->Data->Accessories);
  }
}

// Differs from the free chest in the two shortages a paid chest can meet, each of which offers to
// get more of the missing currency. The balance isn't checked before the call, so these codes are
// where a shortage first shows.
void C_CashShop_New::OnBuyBattleChestSuccess(const BuyAnswer& answer) {
  SocketO->HideLoading->Publish();
  if (!answer) return;
  switch (answer->ReturnCode) {
    case ReturnCode::OK:
      if (answer->Data) ShowChestAccessories(0, answer->Data->Accessories);
      break;
    case ReturnCode::NotEnoughCash:
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
      break;
    case ReturnCode::NotEnoughGold:
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
      break;
    case ReturnCode::OfflineMode:
      SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
      break;
    default:
      break;
  }
}

void C_CashShop_New::ShowChestAccessories(int32_t, const RewardList& accessories) {
  // An empty result opens no popup and leaves the stored record as it was.
  if (!accessories || accessories->empty()) return;
  // A new list is made rather than the old one cleared. The records published earlier were copied
  // from this one and share its list, so clearing it would empty a popup that is still open.
  chestReward->rewards = NewList<Ref<CM::RewardItem>>();
  for (const Ref<CM::RewardItem>& item : *accessories)
    if (item) chestReward->rewards->push_back(Copy(item));
  chestReward->isLocal = false;
  chestReward->content = Str("");
  // The popup gets its own record, so the next chest can overwrite chestReward without changing
  // what is on show. The batch id is set on the copy alone, giving each published result its own.
  Ref<ChestReward> record = New<ChestReward>(*chestReward);
  record->batchId = ChestRewardBatches::Next();
  SocketO->ShowPopupChestReward->Publish(record);
}

// ---- a cell's picture in its material ------------------------------------------------------

void SetMainTexOnShopCash::OnEnable() {
  // An image already set by whoever built the object is kept. Only a component without one looks
  // on its own object.
  if (!imageSet) imageSet = GetComponent<Image>();
  Apply();
  StartCoroutine(ApplyAfterTwoFrames());
}

// The second write reads the sprite again two frames later, so a picture assigned just after
// enabling still reaches the material. One assigned later than that waits until the object is next
// enabled.
Routine SetMainTexOnShopCash::ApplyAfterTwoFrames() {
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  Apply();
}

// Puts the picture into a texture slot of the material, where a plain change of sprite wouldn't
// reach. An image without a material gets its own; one that has a material is written in place, so
// anything sharing that material changes too. With no sprite the slot is emptied rather than left
// with the previous picture.
void SetMainTexOnShopCash::Apply() {
  if (!imageSet) return;
  if (!imageSet->material) imageSet->material = std::make_shared<Material>(nullptr, "Default UI Material");
  imageSet->material->SetTexture("_NewTex_1", imageSet->sprite ? SpriteToTexture(*imageSet->sprite) : nullptr);
}

std::shared_ptr<Texture> SetMainTexOnShopCash::SpriteToTexture(const UiSprite& sprite) {
  // A sprite here is a whole picture (no atlas), so its texture is exactly its own rectangle.
  return std::make_shared<Texture2D>(sprite.name, TruncToInt32(sprite.size.x), TruncToInt32(sprite.size.y));
}

// ---- template and route --------------------------------------------------------------------

namespace {

// A cell's size and the gap between two cells, and between two panels.
constexpr Vector2 kCellSize{300, 360};
constexpr float kCellGap = 20;
// How far in from the screen's sides the strip's viewport ends: five whole cells wide on the
// reference width, so a tab's panel starts at its left edge and no cell is cut at its right.
constexpr float kShopMargin = 170;

// A word of the shop's layout, in the current language.
Str Term(const char* key) { return UITextContent::GetI2(Str(key)); }

// Builds a cell and fills in the fields its class has. The blocks are `if constexpr` because
// fields such as saleObj or cashBtn don't exist in every class, and a plain `if` wouldn't compile.
// The cell is returned but not added to ShopItems; the caller must do that, or OnComponentCreate
// never attaches its listeners and its buttons do nothing for the shop.
template <class CellT = ShopItem>
Ref<ShopItem> AddCell(const Ref<GameObject>& panel, const std::string& name, int32_t id, ShopType type,
                      const Str& caption, Vector2 at) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create(name, panel->GetTransform());
  T::Place(g, at, kCellSize);
  // A cell reads top to bottom: its name, its picture (pressed for the detail), what it gives,
  // its price and the buy button.
  RectTransform::Of(T::AddPanel(g, "Frame", Color(0.16f, 0.19f, 0.25f, 1))->GetTransform().Get())->Stretch();
  Ref<CellT> cell = g->AddComponent<CellT>();
  cell->itemId = id;
  cell->shopType = type;
  const auto line = [&](const char* part, const Str& text, Vector2 place, float height, int size) {
    Ref<Text> t = T::AddText(g, part, text);
    T::Place(t->GetGameObject(), place, {280, height});
    T::Style(t, size, Color::White());
    return t;
  };
  cell->itemNameTxt = line("Name", caption, {0, 150}, 40, 24);
  // The picture is pressed for the pack's contents or the chest's detail; the special pack's
  // detail button takes the picture's whole place.
  if constexpr (std::is_base_of_v<ShopSpecialPackItem, CellT>) {
    cell->detailBtn = T::AddButton(g, "Detail", Term("ui_shop_detail"));
    T::Place(cell->detailBtn->GetGameObject(), {0, 65}, {200, 110});
  } else {
    Ref<Button> picture = T::AddButton(g, "View", Str(""));
    T::Place(picture->GetGameObject(), {0, 65}, {200, 110});
    // The same picture button is stored under the name the cell's class uses: detailBtn for the
    // chest classes, viewBtn for a starter pack. For the other classes it is drawn but held in no
    // field here.
    if constexpr (std::is_base_of_v<ShopChestItem, CellT>) cell->detailBtn = picture;
    if constexpr (std::is_same_v<CellT, ShopPackItem>) cell->viewBtn = picture;
  }
  cell->rewardAmountTxt = line("Amount", Str(""), {0, -20}, 40, 22);
  // A currency exchange is paid in gold: its price stands after the gold's icon. A real-money
  // price carries its currency's sign.
  if constexpr (std::is_same_v<CellT, ShopCashItem>)
    cell->priceTxt = T::AddFigure(g, "Price", "GoldIcon", {0, -62}, {160, 30}, 20);
  else
    cell->priceTxt = line("Price", Str(""), {0, -62}, 30, 20);
  cell->purchaseBtn = T::AddButton(g, "Buy", Term("ui_shop_buy"));
  T::Place(cell->purchaseBtn->GetGameObject(), {0, -145}, {220, 50});
  // The `template` word is required because the cell's type depends on CellT; without it the
  // compiler would read the angle bracket as a comparison.
  cell->purchaseBtn->GetGameObject()->template GetComponent<Image>()->color = Color(0.1f, 0.55f, 0.2f, 1);
  // Counts on AddButton giving the button a child called "Text". The result of Find isn't tested,
  // so renaming that child breaks every cell.
  T::Style(
      cell->purchaseBtn->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->template GetComponent<Text>(),
      24, Color::White());
  if constexpr (std::is_same_v<CellT, ShopGoldItem>) {
    cell->saleObj = RectTransform::Create("Sale", g->GetTransform());
    cell->MarkPice = RectTransform::Create("MarkPrice", g->GetTransform());
    cell->bounusRewardAmount = LayerTemplates::AddText(cell->saleObj, "BonusAmount", Str(""));
    cell->bounusPercentAmountTxt = LayerTemplates::AddText(cell->saleObj, "BonusPercent", Str(""));
    cell->timeCountDownTxt = LayerTemplates::AddText(cell->saleObj, "CountDown", Str(""));
  }
  if constexpr (std::is_same_v<CellT, ShopRemoveAdsItem>) {
    cell->InfoParent = RectTransform::Create("Info", g->GetTransform());
    cell->goldRewardTxt = LayerTemplates::AddText(cell->InfoParent, "Gold", Str(""));
    cell->cashRewardTxt = LayerTemplates::AddText(cell->InfoParent, "Cash", Str(""));
    Ref<GameObject> icon = RectTransform::Create("Icon", g->GetTransform());
    LayerTemplates::Place(icon, {0, 110}, {120, 120});
    cell->RemoveAdsIcon = icon->GetTransform().As<RectTransform>();
  }
  if constexpr (std::is_same_v<CellT, ShopSpecialPackItem>) {
    cell->saleObj = RectTransform::Create("Sale", g->GetTransform());
    cell->saleObj2 = RectTransform::Create("Sale2", g->GetTransform());
    cell->bounusPercentAmountTxt = LayerTemplates::AddText(cell->saleObj, "BonusPercent", Str(""));
    cell->salePriceTxt = LayerTemplates::AddText(cell->saleObj, "OldPrice", Str(""));
    cell->timeCountDownTxt = line("CountDown", Str(""), {0, -98}, 26, 18);
  }
  if constexpr (std::is_same_v<CellT, ShopSubItem>) {
    // The slots are made once, as many as the cell class has, and the countdown starts hidden
    // because not every subscription has one to show.
    for (size_t k = 0; k < cell->ItemRewards.size(); ++k) {
      Ref<GameObject> slot = RectTransform::Create("Reward" + std::to_string(k), g->GetTransform());
      Ref<C_ItemReward> reward = slot->AddComponent<C_ItemReward>();
      reward->NameTxt = LayerTemplates::AddText(slot, "Name", Str(""));
      reward->QuanlityTxt = LayerTemplates::AddText(slot, "Quantity", Str(""));
      cell->ItemRewards[k] = reward;
    }
    Ref<GameObject> countDown = RectTransform::Create("CountDown", g->GetTransform());
    cell->countDownText = LayerTemplates::AddText(countDown, "Text", Str(""));
    countDown->SetActive(false);
  }
  if constexpr (std::is_same_v<CellT, ShopChestGoldCashItem>) {
    // Gold and cash side by side.
    T::Place(cell->purchaseBtn->GetGameObject(), {-75, -145}, {140, 50});
    // The buy button has been narrowed and moved aside to make room. Two buttons 140 wide with
    // centres 150 apart leave a gap of 10 and fit in the cell's 300.
    cell->cashBtn = T::AddButton(g, "BuyCash", Str(""));
    T::Place(cell->cashBtn->GetGameObject(), {75, -145}, {140, 50});
    cell->cashBtn->GetGameObject()->template GetComponent<Image>()->color = Color(0.15f, 0.35f, 0.6f, 1);
    cell->cashTxt = T::AddText(cell->cashBtn->GetGameObject(), "Price", Str(""));
    RectTransform::Of(cell->cashTxt->GetTransform().Get())->Stretch();
    T::Style(cell->cashTxt, 22, Color::White());
  }
  if constexpr (std::is_same_v<CellT, ShopChestFreeItem>) {
    cell->Noti = RectTransform::Create("Ntf", g->GetTransform());
    cell->timeCountDownObj = RectTransform::Create("CountDown", g->GetTransform());
    cell->timeCountDownTxt = LayerTemplates::AddText(cell->timeCountDownObj, "Text", Str(""));
  }
  if constexpr (std::is_same_v<CellT, ShopFreeAdItem>) {
    // The videos left today, after the video's icon.
    cell->remainTxt = T::AddFigure(g, "Remain", "VideoIcon", {0, -98}, {120, 26}, 18);
    // Has the buy button's exact place and size, so one can stand in for the other without the
    // cell changing shape.
    cell->doneBtn = T::AddButton(g, "Done", Term("ui_shop_done"))->GetGameObject();
    T::Place(cell->doneBtn, {0, -145}, {220, 50});
  }
  return cell;
}

// A reward slot with a button that opens the reward's detail.
Ref<C_ItemReward> AddRewardSlot(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> slot = RectTransform::Create(name, parent->GetTransform());
  slot->AddComponent<Button>();
  Ref<C_ItemReward> reward = slot->AddComponent<C_ItemReward>();
  reward->NameTxt = LayerTemplates::AddText(slot, "Name", Str(""));
  reward->QuanlityTxt = LayerTemplates::AddText(slot, "Quantity", Str(""));
  // Slots start hidden, so one that isn't filled doesn't show as an empty box.
  slot->SetActive(false);
  return reward;
}

// The special pack's detail view, hidden until its detail button or the shop's opening asks.
Ref<ShopSpecialPackDetailItem> AddSpecialPackDetail(const Ref<GameObject>& root) {
  Ref<GameObject> g = RectTransform::Create("SpecialPackDetail", root->GetTransform());
  LayerTemplates::Place(g, {0, -40}, {1600, 800});
  Ref<ShopSpecialPackDetailItem> view = g->AddComponent<ShopSpecialPackDetailItem>();
  // This is the type by which OnPurchaseItem picks HandlePurchaseSpecialPack, the same as for the
  // cell on the strip.
  view->shopType = ShopType::SpecialPack;
  view->itemNameTxt = LayerTemplates::AddText(g, "Name", Str(""));
  view->priceTxt = LayerTemplates::AddText(g, "Price", Str(""));
  view->purchaseBtn = LayerTemplates::AddButton(g, "Buy", Term("ui_shop_buy"));
  view->saleObj = RectTransform::Create("Sale", g->GetTransform());
  view->saleObj2 = RectTransform::Create("Sale2", g->GetTransform());
  view->bounusPercentAmountTxt = LayerTemplates::AddText(view->saleObj, "BonusPercent", Str(""));
  view->salePriceTxt = LayerTemplates::AddText(view->saleObj, "OldPrice", Str(""));
  view->timeCountDownTxt = LayerTemplates::AddText(g, "CountDown", Str(""));
  view->timeCountDownTxt2 = LayerTemplates::AddText(g, "CountDown2", Str(""));
  for (size_t k = 0; k < view->specialPackItemRewards.size(); ++k)
    view->specialPackItemRewards[k] = AddRewardSlot(g, "Reward" + std::to_string(k));
  g->SetActive(false);
  return view;
}

// The starter packs' detail list: a horizontal list of one pack a page.
Ref<ShopScrollView> AddStarterPackDetail(const Ref<GameObject>& root, Ref<GameObject>& detailObj) {
  // The second parameter is an output: the caller passes the shop's own field, which
  // HandleViewStaterPack and DisableEventDetail later switch on and off. The returned list lies
  // inside that object and so shows and hides with it.
  detailObj = RectTransform::Create("StarterPackDetail", root->GetTransform());
  LayerTemplates::Place(detailObj, {0, -40}, {1600, 800});
  Ref<GameObject> cellTemplate = RectTransform::Create("PackCell", detailObj->GetTransform());
  LayerTemplates::Place(cellTemplate, {0, 0}, {1600, 800});
  Ref<ShopScrollViewCellDetail> cell = cellTemplate->AddComponent<ShopScrollViewCellDetail>();
  cell->packIconImg = LayerTemplates::AddPanel(cellTemplate, "Icon", Color::White());
  // The pack's picture is set as the cell is shown, after it is enabled: the second write of
  // the picture into its material catches it.
  cell->packIconImg->GetGameObject()->AddComponent<SetMainTexOnShopCash>()->imageSet = cell->packIconImg;
  cell->nameTxt = LayerTemplates::AddText(cellTemplate, "Name", Str(""));
  cell->descriptionTxt = LayerTemplates::AddText(cellTemplate, "Description", Str(""));
  cell->Time = LayerTemplates::AddText(cellTemplate, "Time", Str(""));
  cell->Time2 = LayerTemplates::AddText(cellTemplate, "Time2", Str(""));
  cell->priceTxt = LayerTemplates::AddText(cellTemplate, "Price", Str(""));
  cell->saleOffGO = RectTransform::Create("Sale", cellTemplate->GetTransform());
  cell->priceOldTxt = LayerTemplates::AddText(cellTemplate, "OldPrice", Str(""));
  cell->bounusPercentAmountTxt = LayerTemplates::AddText(cell->saleOffGO, "BonusPercent", Str(""));
  // The discount is written as a bare number; the sign beside it says what it counts.
  LayerTemplates::Place(cell->bounusPercentAmountTxt->GetGameObject(), {-25, 0}, {70, 50});
  LayerTemplates::Place(LayerTemplates::AddText(cell->saleOffGO, "PercentSign", Str("%"))->GetGameObject(), {30, 0},
                        {40, 50});
  cell->buyBtn = LayerTemplates::AddButton(cellTemplate, "Buy", Term("ui_shop_buy"));
  cell->viewBtn = LayerTemplates::AddButton(cellTemplate, "View", Str(""));
  for (size_t k = 0; k < cell->itemRewards.size(); ++k)
    cell->itemRewards[k] = AddRewardSlot(cellTemplate, "Reward" + std::to_string(k));
  for (size_t k = 0; k < cell->itemRewardsWeapon.size(); ++k)
    cell->itemRewardsWeapon[k] = AddRewardSlot(cellTemplate, "Weapon" + std::to_string(k));
  // Only a pattern for the list's cells, so it stays hidden itself. It is as large as the list,
  // 1600 by 800, so one cell fills a page.
  cellTemplate->SetActive(false);
  Ref<GameObject> list = RectTransform::Create("List", detailObj->GetTransform());
  LayerTemplates::Place(list, {0, 0}, {1600, 800});
  Ref<ShopScrollView> view = list->AddComponent<ShopScrollView>();
  view->cellTemplate = cellTemplate;
  view->direction = RectAxis::Horizontal;
  view->cellInterval = 1.0f;
  detailObj->SetActive(false);
  return view;
}

// One slot per store product of `type` among the configured packs.
void AddPackCells(const Ref<C_CashShop_New>& c, const Ref<GameObject>& panel, const char* prefix,
                  CE::IAPProductType type, ShopType shopType) {
  // Goes from the configured packs to their store products and uses the store product's id for the
  // cell, as that is the id OnPurchaseItem receives. Packs of another type and packs without a
  // store product get no cell. A store id of 7 with the prefix "Gold" makes a cell named "Gold7".
  List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetListIAPProduct();
  if (!packs) return;
  for (const Ref<CM::IAPProduct>& pack : *packs) {
    if (!pack || pack->ProductType != type) continue;
    Ref<CM::StoreProduct> store = ConfigDataHelper::GetStoreProductByIndipendentID(pack->ProductID);
    // The gold slots of id 1 (the free gold) and of the remove-ads product are added on their own.
    if (!store || (shopType == ShopType::Gold && (store->ID == 1 || store->ID == ConfigDataHelper::UseRemoveAdId())))
      continue;
    const std::string name = prefix + std::to_string(store->ID);
    // The class must fit the type, since it decides which parts AddCell builds. A type other than
    // gold, experience or pack falls through to the subscription cell, so a new type needs its own
    // branch.
    Ref<ShopItem> cell =
        shopType == ShopType::Gold   ? AddCell<ShopGoldItem>(panel, name, store->ID, shopType, Str(""), {})
        : shopType == ShopType::Exp  ? AddCell<ShopExpItem>(panel, name, store->ID, shopType, Str(""), {})
        : shopType == ShopType::Pack ? AddCell<ShopPackItem>(panel, name, store->ID, shopType, Str(""), {})
                                     : AddCell<ShopSubItem>(panel, name, store->ID, shopType, Str(""), {});
    c->ShopItems.push_back(cell);
  }
}

// The item-detail panel, hidden until a pack's reward is tapped. Its background colours by
// kind and quality: cash, the five accessory qualities' tints, weapon, chests, gold.
Ref<GameObject> AddDetailPanel(const Ref<GameObject>& root) {
  Ref<Image> panel = LayerTemplates::AddPanel(root, "PopupItemDetail", Color{0.1f, 0.12f, 0.15f, 0.95f});
  Ref<GameObject> g = panel->GetGameObject();
  LayerTemplates::Place(g, {0, 0}, {900, 600});
  Ref<PopupItemDetailControl> d = g->AddComponent<PopupItemDetailControl>();
  d->background = panel;
  d->closeButton = LayerTemplates::AddButton(g, "Close", Str("X"));
  d->closeButton1 = LayerTemplates::AddButton(g, "Close1", Str("X"));
  d->typeTxt = LayerTemplates::AddText(g, "Type", Str(""));
  d->itemNameTxt = LayerTemplates::AddText(g, "Name", Str(""));
  d->nodeTxt = LayerTemplates::AddText(g, "Description", Str(""));
  d->itemBackground = LayerTemplates::AddPanel(g, "ItemBackground", Color::White());
  d->itemIcon = LayerTemplates::AddPanel(g, "Icon", Color::White());
  d->ticketParent = RectTransform::Create("TicketParent", g->GetTransform())->GetTransform();
  d->iconType = LayerTemplates::AddPanel(g, "TypeIcon", Color::White());
  d->qualityIcon = LayerTemplates::AddPanel(g, "QualityIcon", Color::White());
  d->powerObj = RectTransform::Create("Power", g->GetTransform());
  d->powerIcon = LayerTemplates::AddPanel(d->powerObj, "Icon", Color::White());
  d->powerValueTxt = LayerTemplates::AddText(d->powerObj, "Value", Str(""));
  d->videoSkillObj = RectTransform::Create("SkillVideo", g->GetTransform());
  d->videoToggle = RectTransform::Create("Video", d->videoSkillObj->GetTransform())->AddComponent<Toggle>();
  Ref<GameObject> stars = RectTransform::Create("Stars", g->GetTransform());
  // One index fills both rows of stars, so the grey array must be at least as long as the yellow
  // one.
  for (size_t i = 0; i < d->starYellow.size(); ++i) {
    d->starYellow[i] = LayerTemplates::AddPanel(stars, "Yellow" + std::to_string(i), Color{1, 0.85f, 0.1f, 1});
    d->starGray[i] = LayerTemplates::AddPanel(stars, "Gray" + std::to_string(i), Color{0.5f, 0.5f, 0.5f, 1});
  }
  // The colours, and the sprites filled in below, carry no key, only their position. A new entry
  // belongs at the end of its list, as one put in between would shift those after it.
  d->backgroundColor = {{0.16f, 0.45f, 0.2f, 1}, {0.45f, 0.45f, 0.45f, 1}, {0.2f, 0.5f, 0.2f, 1},
                        {0.2f, 0.3f, 0.6f, 1},   {0.45f, 0.2f, 0.6f, 1},   {0.3f, 0.3f, 0.35f, 1},
                        {0.25f, 0.3f, 0.4f, 1},  {0.6f, 0.45f, 0.1f, 1},   {0.6f, 0.2f, 0.2f, 1},
                        {0.1f, 0.45f, 0.5f, 1},  {0.5f, 0.1f, 0.35f, 1}};
  for (const char* name : {"Suppressor", "FlashLight", "Magazine", "Charm", "Special"})
    d->typeSprites.push_back(New<UiSprite>(UiSprite{std::string("Accessory/Type") + name, {64, 64}}));
  for (int q = 1; q <= 5; ++q)
    d->qualitySprite.push_back(New<UiSprite>(UiSprite{"Accessory/Quality" + std::to_string(q), {64, 64}}));
  d->powerSprites = {New<UiSprite>(UiSprite{"Power/MachineGun", {48, 48}}),
                     New<UiSprite>(UiSprite{"Power/Bazooka", {48, 48}})};
  g->SetActive(false);
  return g;
}

// Handles a request to show the shop while it is already open: it is raised, moved to the wanted
// tab and announced again, and its back entry is renewed. If the layer isn't this shop, or has no
// shop component, it returns false before changing anything.
bool ShopOpen(RouteContext& c) {
  Ref<E_LShopCash_New> open = c.layer.As<E_LShopCash_New>();
  if (!open || !open->C_CashShop) return false;
  c.router.SocketO->SetAsLastSibling->Publish(c.layer);
  // The arguments arrive as untyped pointers, so the casts are right only while the show operation
  // passes a tab and an item id in this order. Changing its parameters means changing this line
  // and the passIn entry in Shop. With another count or a null argument the shop is raised but
  // keeps its tab.
  if (c.ops && c.ops->argCount == 2 && c.argv && c.argv[0] && c.argv[1])
    open->C_CashShop->EnableTab(*static_cast<const ShopTab::Tabs*>(c.argv[0]), *static_cast<const int32_t*>(c.argv[1]));
  c.router.SocketO->LayerReCreate->Publish(c.layer);
  c.router.TopbarHideLayerName(Str(c.route.layerName), open->C_CashShop->BackAction());
  return true;
}

// The shop's badge on the top bar's currency display follows what the shop says of it (the day's
// last free gold used up turns it off).
struct TopbarShopBadge {
  // Held weakly so that the link doesn't keep the currency display alive. Set also asks for the
  // destroyed state, because an object can be destroyed while something still holds it.
  std::weak_ptr<::C_Currency> currency;
  void Set(bool on) {
    std::shared_ptr<::C_Currency> c = currency.lock();
    if (c && !c->IsDestroyed() && c->SocketO) c->SocketO->SetNtfShop.Publish(on);
  }
};

// The top bar's back reaches the shop's own back, which closes an open detail view first and puts
// its entry back itself.
void ShopShown(RouteContext& c) {
  // Runs after the shop is first shown and connects it to the top bar. The links are made through
  // LinkWhileOpen, tied to this layer, so a shop opened again doesn't gather them twice. The bar
  // may be missing; the title and badge links are then left out, but the back entry is still set.
  Ref<E_LShopCash_New> shop = c.layer.As<E_LShopCash_New>();
  if (!shop || !shop->C_CashShop) return;
  c.router.LinkWhileOpen(c.layer, ListenWith(shop->C_CashShop->SocketO->TopbarHideLayerName.Shared(),
                                             Bind<&C_UIManager::TopbarHideLayerName>(&c.router)));
  // The detail views title the bar with their own names while they are open.
  if (Ref<::E_Topbar> bar = c.router.E_Topbar(); bar && bar->C_Topbar)
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::Reach, SetOf(shop->C_CashShop->SocketO).Find("SetLayerName"),
                                                 SetOf(bar->C_Topbar->SocketO).Find("SetLayerName")));
  if (Ref<::E_Topbar> bar = c.router.E_Topbar(); bar && bar->C_Currency) {
    // Shared with the listener made from it, as a local object would be gone once this function
    // returns and the messages come later.
    auto badge = std::make_shared<TopbarShopBadge>();
    badge->currency = bar->C_Currency.Shared();
    c.router.LinkWhileOpen(
        c.layer, ListenWith(shop->C_CashShop->SocketO->SetNtfTopbarShop.Shared(), Bind<&TopbarShopBadge::Set>(badge)));
  }
  c.router.TopbarHideLayerName(Str(c.route.layerName), shop->C_CashShop->BackAction());
}

// Describes the shop to the router mostly through message names. These are plain strings, so the
// compiler won't notice one that no longer matches its set; rename them together. Forwards carry
// the shop's messages out, queries have its questions answered, and relays bring outside changes
// in.
RouteSpec Shop() {
  RouteSpec r{};
  r.name = "ShopCashNew";
  r.layerName = "E_LShopCash_New";
  r.type = LayerType::Of<E_LShopCash_New>();
  r.host = HostOf<C_CashShop_New>("C_CashShop_New");
  // The event timer query of the shops' shared outgoing set is the older shop's.
  r.unowned = {"GetTimeEvent"};
  r.showOperations = {"ShowShopCashNew"};
  r.hideOperation = "HideShopCashNew";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"RequestBuyItem"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"ShowPopupReward"},
                {"ShowPopupChestReward"}};
  r.queries = {{"GetSpecialEvents"}, {"GetSpecial2Events"}, {"GetGoldEvents"},    {"GetPiggyBankEvent"},
               {"GetProfile"},       {"AdRewardFreeCrate"}, {"AdRewardFreeGold"}, {"GetAccount"},
               {"UpdateCash"},       {"GetBattleChest"},    {"BuyBattleChest"},   {"OpenBattleChest"}};
  r.relays = {{"OnGoldEventDataChange"},
              {"OnSpecialEventDataChange"},
              {"OnSpecial2EventDataChange"},
              {"OnAccountDataChange"},
              {"OnAccountLevelChange"},
              {"LayerCreate"},
              {"LayerDestroy"},
              {"LayerReCreate"}};
  // On the first showing the operation's first and second arguments, the tab and the item id, go
  // straight into EnableTab. When the shop is already open, ShopOpen makes the same call itself.
  r.passIn = {{"EnableTab", {0, 1}}};
  r.layerCreate = true;
  r.layerDestroy = true;
  r.reopen = &ShopOpen;
  r.afterShow = &ShopShown;
  return r;
}

}  // namespace

void E_LShopCash_New::RegisterTemplate() {
  // A path that is already registered keeps its builder, so registering twice is harmless.
  const std::string path = LayerTemplates::PathOf("E_LShopCash_New");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LShopCash_New");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<::C_CashShop_New> c = root->AddComponent<::C_CashShop_New>();
    // The position in this list is the tab's index throughout the class: TabHandlers, the scroll
    // targets 0 to 5, UpdateToggleActive and ChestDisplay's fixed 3 all depend on it. The captions
    // below must keep the same order.
    static const char* kTabs[] = {"TabPacks", "TabGold", "TabCash", "TabChest", "TabExp", "TabSub"};
    static const char* kTabCaptions[] = {"ui_shop_tab_packs",  "ui_shop_tab_gold", "ui_shop_tab_cash",
                                         "ui_shop_tab_chests", "ui_shop_tab_exp",  "ui_shop_tab_vip"};
    // The tabs in a row under the top bar, each a labelled box; a hidden tab (the chests', the
    // packs' without a pack event) leaves no gap in the row.
    Ref<GameObject> tabs = RectTransform::Create("Tabs", root->GetTransform());
    LayerTemplates::Place(tabs, {0, 360}, {1560, 70});
    Ref<HorizontalLayoutGroup> tabRow = tabs->AddComponent<HorizontalLayoutGroup>();
    tabRow->spacing = kCellGap;
    tabRow->childAlignment = TextAnchor::MiddleCenter;
    for (size_t i = 0; i < c->TabToggleGroup.size(); ++i) {
      Ref<GameObject> t = RectTransform::Create(kTabs[i], tabs->GetTransform());
      LayerTemplates::Place(t, {}, {280, 70});
      t->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      c->TabToggleGroup[i] = t->AddComponent<Toggle>();
      Ref<Text> caption = LayerTemplates::AddText(t, "Label", Term(kTabCaptions[i]));
      RectTransform::Of(caption->GetTransform().Get())->Stretch();
      LayerTemplates::Style(caption, 26, Color::White());
      LayerTemplates::MarkChosen(c->TabToggleGroup[i]);
    }
    c->goldNtfObject = RectTransform::Create("Ntf", c->TabToggleGroup[1]->GetGameObject()->GetTransform());
    c->cashNtfObject = RectTransform::Create("Ntf", c->TabToggleGroup[2]->GetGameObject()->GetTransform());
    // The pack tab's toggle and eventToggle are the same object, so switching eventToggle off
    // takes the whole tab out of the row.
    c->eventToggle = c->TabToggleGroup[0]->GetGameObject();
    c->eventTimeTxt = LayerTemplates::AddText(c->eventToggle, "Time", Str(""));
    c->eventTimeTxt2 = LayerTemplates::AddText(c->eventToggle, "Time2", Str(""));
    // The strip scrolls inside a viewport a margin in from the screen's sides: the cells of the
    // neighbouring tabs end at its edges, never at the screen's.
    Ref<GameObject> viewport = RectTransform::Create("Viewport", root->GetTransform());
    // With 170 taken off each side, a screen 1920 wide leaves 1580, which is exactly the minimum
    // width given to a panel below.
    RectTransform* viewportRect = RectTransform::Of(viewport->GetTransform().Get());
    viewportRect->Stretch();
    viewportRect->SetOffsetMin({kShopMargin, 0});
    viewportRect->SetOffsetMax({-kShopMargin, 0});
    viewport->AddComponent<RectMask2D>();
    // The strip hangs from the viewport's left edge, so a scroll target (a panel's left edge)
    // lands there; its panels stand side by side from its left end in the tabs' order, each as
    // wide as its shown cells, which stand side by side from the panel's left.
    Ref<GameObject> strip = RectTransform::Create("Strip", viewport->GetTransform());
    RectTransform* stripRect = RectTransform::Of(strip->GetTransform().Get());
    stripRect->SetAnchorMin({0, 0.5f});
    stripRect->SetAnchorMax({0, 0.5f});
    stripRect->SetPivot({0, 0.5f});
    // The width must stay at 6000 or more. Below that, SetContentRectTransformMove takes the strip
    // for not laid out and puts off every move by 0.2 seconds.
    LayerTemplates::Place(strip, {0, -20}, {7200, kCellSize.y});
    c->panelLayoutGroup = strip->AddComponent<HorizontalLayoutGroup>();
    c->panelLayoutGroup->spacing = kCellGap;
    c->panelLayoutGroup->childAlignment = TextAnchor::MiddleLeft;
    c->panelLayoutGroup->childControlWidth = true;
    c->ScrollPanelObj = strip;
    c->ContentRectTransform = strip->GetTransform().As<RectTransform>();
    // Each panel is at least the viewport's width, five cells and their gaps: a tab shows its own
    // cells alone, never the next tab's beside them.
    const auto addPanel = [&strip](const char* name) {
      Ref<GameObject> panel = RectTransform::Create(name, strip->GetTransform());
      LayerTemplates::Place(panel, {}, {kCellSize.x, kCellSize.y});
      Ref<HorizontalLayoutGroup> row = panel->AddComponent<HorizontalLayoutGroup>();
      row->spacing = kCellGap;
      row->childAlignment = TextAnchor::MiddleLeft;
      // Five cells of 300 and four gaps of 20 make 1580. With the gap between panels, the next one
      // starts at 1600 or later, just outside the viewport.
      panel->AddComponent<LayoutElement>()->minWidth = 5 * kCellSize.x + 4 * kCellGap;
      return panel;
    };
    // The panels are created in the order they stand on the strip, which UpdateToggleActive
    // repeats when it adds up their widths.
    c->StaterPackObj = addPanel("Packs");
    AddPackCells(c, c->StaterPackObj, "Pack", CE::IAPProductType::StartPack, ShopType::Pack);
    c->SpecialPackObj = addPanel("SpecialPack");
    c->ShopItems.push_back(
        AddCell<ShopSpecialPackItem>(c->SpecialPackObj, "Special", 0, ShopType::SpecialPack, Str(""), {}));
    Ref<GameObject> gold = addPanel("Gold");
    // Id 1 is what makes OnPurchaseItem start a video instead of a store purchase. AddPackCells
    // leaves this id out, and the remove-ads id too, so neither appears twice in the gold panel.
    c->ShopItems.push_back(AddCell<ShopFreeAdItem>(gold, "Gold1", 1, ShopType::Gold, Str(""), {}));
    AddPackCells(c, gold, "Gold", CE::IAPProductType::Gold, ShopType::Gold);
    // Kept in a variable because this cell is itself a scroll target, the one MoveToTab uses for
    // item 999.
    Ref<ShopItem> removeAds =
        AddCell<ShopRemoveAdsItem>(gold, "RemoveAds", ConfigDataHelper::UseRemoveAdId(), ShopType::Gold, Str(""), {});
    c->ShopItems.push_back(removeAds);
    Ref<GameObject> cash = addPanel("Cash");
    if (List<Ref<CM::CurencyExchange>> offers = ConfigDataHelper::GetCurrencyExchange()) {
      for (const Ref<CM::CurencyExchange>& o : *offers) {
        if (!o) continue;
        c->ShopItems.push_back(
            AddCell<ShopCashItem>(cash, "Cash" + std::to_string(o->ID), o->ID, ShopType::Cash, o->Name, {}));
      }
    }
    c->chestPanelObject = addPanel("Chest");
    // The chest cells are built like the others and get their listeners, even though ChestDisplay
    // keeps the panel that holds them switched off.
    if (List<int32_t> ids = ConfigDataHelper::GetShopBattleChest()) {
      for (int32_t id : *ids) {
        c->ShopItems.push_back(AddCell<ShopChestGoldCashItem>(c->chestPanelObject, "Chest" + std::to_string(id), id,
                                                              ShopType::ChestGold,
                                                              ConfigDataHelper::GetModelBattleChest(id), {}));
      }
    }
    if (List<int32_t> ids = ConfigDataHelper::GetFreeBattleChest()) {
      for (int32_t id : *ids) {
        c->ShopItems.push_back(AddCell<ShopChestFreeItem>(c->chestPanelObject, "ChestFree" + std::to_string(id), id,
                                                          ShopType::ChestFree,
                                                          ConfigDataHelper::GetModelBattleChest(id), {}));
      }
    }
    Ref<GameObject> exp = addPanel("Exp");
    AddPackCells(c, exp, "Exp", CE::IAPProductType::Exp, ShopType::Exp);
    Ref<GameObject> sub = addPanel("Sub");
    AddPackCells(c, sub, "Sub", CE::IAPProductType::SubscriptionPack, ShopType::Sub);
    // The panels' own canvases and the packs' effects, drawn one above the shop's canvas.
    // Each with its own ray caster: a canvas's presses reach only its own graphics.
    for (const Ref<GameObject>& panel : {c->StaterPackObj, c->SpecialPackObj, gold, exp, sub}) {
      c->canvass.push_back(panel->AddComponent<::Canvas>());
      panel->AddComponent<GraphicRaycaster>();
    }
    Ref<GameObject> fx = RectTransform::Create("Fx", c->SpecialPackObj->GetTransform());
    // Keeps the effect from taking a cell's place in the panel's row and pushing the pack aside.
    fx->AddComponent<LayoutElement>()->ignoreLayout = true;
    c->p.push_back(fx->AddComponent<ParticleSystemRenderer>());
    c->spriteMasks.push_back(c->StaterPackObj->AddComponent<SpriteMask>());
    c->scrollViewEventDetail = AddStarterPackDetail(root, c->ShopEventScrollStarterPackDetailObj);
    c->shopSpecialPackDetailItem = AddSpecialPackDetail(root);
    // Puts the detail view among the cells, so OnComponentCreate sets it up and listens to its
    // purchases and OnComponentDestroy releases it.
    c->ShopItems.push_back(c->shopSpecialPackDetailItem);
    c->Dimm = RectTransform::Create("Dimm", root->GetTransform());
    c->Dimm->SetActive(false);
    // The pack panels and their tab show once a pack event is known to run: until then the gold
    // panel opens the strip, so a tab chosen before the events arrive lands on its own panel.
    c->StaterPackObj->SetActive(false);
    c->SpecialPackObj->SetActive(false);
    c->eventToggle->SetActive(false);
    // Each tab's scroll target is its panel's left edge, so the strip moves with its panels as
    // they show and hide: packs, gold, cash, chests, experience, subscriptions; the special pack
    // alone; the starter and special packs together (the starter packs come first); the
    // remove-ads cell of the gold panel.
    const Ref<GameObject> targets[] = {
        c->StaterPackObj,          gold, cash, c->chestPanelObject, exp, sub, c->SpecialPackObj, c->StaterPackObj,
        removeAds->GetGameObject()};
    // The position is set by code, so the scroll view mustn't correct it: unrestricted movement
    // lets a panel near the end reach the viewport's left edge without being pulled back. Without
    // inertia the strip stops where a drag ends, so the marked tab doesn't go on changing.
    c->scrollRectEvent = root->AddComponent<ScrollRect>();
    c->scrollRectEvent->content = strip;
    c->scrollRectEvent->viewport = viewport;
    c->scrollRectEvent->vertical = false;
    c->scrollRectEvent->movementType = MovementType::Unrestricted;
    c->scrollRectEvent->inertia = false;
    // The number of points sets the loop, so there must be no more of them than the nine targets
    // listed. Each point is a child of its target and moves along with it.
    for (size_t i = 0; i < c->centerPoints.size(); ++i) {
      Ref<GameObject> point = RectTransform::Create("Center" + std::to_string(i), targets[i]->GetTransform());
      point->AddComponent<LayoutElement>()->ignoreLayout = true;
      RectTransform* rect = RectTransform::Of(point->GetTransform().Get());
      // Anchored to the panel's left edge with no size and no offset, the point's position is that
      // edge itself, which is what SetScrollRectByCenterPoints reads. Ignoring the layout keeps it
      // from counting as a cell.
      rect->SetAnchorMin({0, 0.5f});
      rect->SetAnchorMax({0, 0.5f});
      rect->SetSizeDelta({});
      rect->SetAnchoredPosition({});
      c->centerPoints[i] = point->GetTransform().As<RectTransform>();
    }
    // Kept as rectangles and not as numbers: UpdateToggleActive reads the widths at the time of
    // scrolling, and they change with the cells shown.
    const auto rectOf = [](const Ref<GameObject>& g) { return g->GetTransform().As<RectTransform>(); };
    c->starterPackSize = rectOf(c->StaterPackObj);
    c->SpecialPackSize = rectOf(c->SpecialPackObj);
    c->GoldPanelSize = rectOf(gold);
    c->CashPanelSize = rectOf(cash);
    c->ChestPanelSize = rectOf(c->chestPanelObject);
    c->ExpPanelSize = rectOf(exp);
    c->VipPanelSize = rectOf(sub);
    c->UISpecialPack = c->SpecialPackObj->GetTransform();
    c->popupDetail = AddDetailPanel(root);
    c->btn_Close = LayerTemplates::AddButton(root, "btn_Close", Str("X"));
    LayerTemplates::Place(c->btn_Close->GetGameObject(), {900, 360}, {60, 60});
    Ref<E_LShopCash_New> entity = root->AddComponent<E_LShopCash_New>();
    LayerTemplates::Finish(entity, {c}, true, 0, false);
    return root;
  });
}

void ShopScreens::Register() {
  // Static because the router's list is given its address, not a copy; a local would be gone after
  // this function. It also means the description is built only once.
  static const RouteSpec shop = Shop();
  E_LShopCash_New::RegisterTemplate();
  MenuRoutes::Add(&shop);
  // The older layout keeps its Show step beside the shop's.
  OlderShopScreens::Register();
}
