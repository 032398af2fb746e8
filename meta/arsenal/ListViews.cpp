/*
 * Drives the scrolling lists of the arsenal and the shop on top of RecyclingScrollView. Awake
 * connects the scroll controller to the view, and UpdateData puts the view's press handler into
 * the shared context before filling the cells. A press comes back through that context as a cell,
 * whose index is then scrolled to and selected. In the weapon, turret, supporter and mixed lists,
 * a selection made with `view` set on the index already selected also opens the item. OnDestroy
 * clears the press handlers before the base class tears down.
 */
#include "meta/arsenal/ListViews.h"

#include <type_traits>

#include "config/helper/Config.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Routes the controller's positions to the view's layout and, when asked, its settling index to
// the view's selection handler.
template <auto Settled, class View>
void Route(View* view, bool settle) {
  const Ref<ScrollPositionController>& c = view->scrollPositionController;
  // A view without a controller stays unwired, but it can still be filled and told what to select.
  if (!c) return;
  Ref<View> self = view->template GetComponent<View>();
  c->OnValueChanged.AddListener(UiCall<float>::template Bind<&View::UpdatePosition>(self));
  // Decided at compile time, since no listener can be bound to a null handler. ShopScrollView
  // passes nullptr and so listens to positions alone.
  if constexpr (!std::is_null_pointer_v<decltype(Settled)>) {
    if (settle) c->OnSelectionChanged.AddListener(UiCall<int>::template Bind<Settled>(self));
  }
}

template <class Cell>
int32_t IndexOf(const Ref<Cell>& cell) {
  // -1 stands for "no cell" and is passed on to the selection methods like any other index.
  return cell ? cell->Index() : -1;
}
}  // namespace

// ---- weapons ----

void WeaponScrollView::Awake() { Route<&WeaponScrollView::OnSelectionSettled>(this, true); }

// The context holds the pressed-cell handler bound to this view; dropping it here lets both go.
void WeaponScrollView::OnDestroy() {
  if (WeaponScrollViewContext* c = GetContext()) c->OnPressedCell = nullptr;
  RecyclingScrollView::OnDestroy();
}

void WeaponScrollView::UpdateData(const Records& data, std::shared_ptr<WeaponScrollViewContext> context) {
  // Has to come before Fill: the pointer is handed over there and may be empty afterwards, and
  // cells being filled should find the handler in place.
  if (context) context->OnPressedCell = Bind<&WeaponScrollView::OnPressedCell>(this);
  Fill(data, std::move(context));
}

void WeaponScrollView::OnPressedCell(const Ref<WeaponScrollViewCell>& cell, bool view) {
  UpdateSelection(IndexOf(cell), view);
}

void WeaponScrollView::UpdateSelection(int32_t selectedCellIndex, bool view) {
  WeaponScrollViewContext* c = GetContext();
  // Has to be tested before ScrollSelectRefresh moves the selection, or the first press on an item
  // would already match and open it. With index 2 selected, pressing 5 just selects it; pressing 5
  // again opens it.
  if (view && c && c->selectedIndex == selectedCellIndex) c->OnViewWeapon(selectedCellIndex);
  ScrollSelectRefresh(selectedCellIndex);
}

void WeaponScrollView::UpdateCurrentPosition(int32_t selectedCellIndex) {
  // Positions are measured in cells, so index 4 becomes position 4.0.
  SetCurrentPosition(static_cast<float>(selectedCellIndex));
}

void WeaponScrollView::ForceUpdateSelection(int32_t selectedCellIndex) { JumpSelect(selectedCellIndex); }

// ---- turrets ----

void TurretScrollView::Awake() { Route<&TurretScrollView::HandleItemSelected>(this, true); }

void TurretScrollView::OnDestroy() {
  if (TurretScrollViewContext* c = GetContext()) c->OnPressedCell = nullptr;
  RecyclingScrollView::OnDestroy();
}

void TurretScrollView::UpdateData(const Records& data, std::shared_ptr<TurretScrollViewContext> context) {
  if (context) context->OnPressedCell = Bind<&TurretScrollView::OnPressedCell>(this);
  Fill(data, std::move(context));
}

// Turret cells have no say in viewing: a press passes true, whereas a weapon cell sends its own
// flag.
void TurretScrollView::OnPressedCell(const Ref<TurretScrollViewCell>& cell) { UpdateSelection(IndexOf(cell), true); }

void TurretScrollView::UpdateSelection(int32_t selectedCellIndex, bool view) {
  TurretScrollViewContext* c = GetContext();
  if (view && c && c->selectedIndex == selectedCellIndex) c->OnView(selectedCellIndex);
  ScrollSelectRefresh(selectedCellIndex);
}

// ---- supporters ----

void SupporterScrollView::Awake() { Route<&SupporterScrollView::OnSelectionSettled>(this, true); }

void SupporterScrollView::OnDestroy() {
  if (SupporterScrollViewContext* c = GetContext()) c->OnPressedCell = nullptr;
  RecyclingScrollView::OnDestroy();
}

void SupporterScrollView::UpdateData(const Records& data, std::shared_ptr<SupporterScrollViewContext> context) {
  if (context) context->OnPressedCell = Bind<&SupporterScrollView::OnPressedCell>(this);
  Fill(data, std::move(context));
}

void SupporterScrollView::OnPressedCell(const Ref<SupporterScrollViewCell>& cell) {
  UpdateSelection(IndexOf(cell), true);
}

void SupporterScrollView::UpdateSelection(int32_t selectedCellIndex, bool view) {
  SupporterScrollViewContext* c = GetContext();
  if (view && c && c->selectedIndex == selectedCellIndex) c->OnView(selectedCellIndex);
  ScrollSelectRefresh(selectedCellIndex);
}

// ---- mixed items ----

void ItemScrollView::Awake() { Route<&ItemScrollView::OnSelectionSettled>(this, true); }

void ItemScrollView::OnEnable() {
  Refresh();
  StartCoroutine(FitHeightLater());
}

void ItemScrollView::OnDestroy() {
  if (ItemScrollViewContext* c = GetContext()) c->OnPressedCell = nullptr;
  RecyclingScrollView::OnDestroy();
}

Routine ItemScrollView::FitHeightLater() {
  // The records are counted after the wait, so those filled in shortly after enabling are
  // included. Unlike FitHeight, this leaves the anchored position alone, and a list that has been
  // moved stays where it is.
  co_await WaitForSeconds(0.1f);
  if (RectTransform* rt = Rect()) rt->SetSizeDelta({0, kRowHeight * static_cast<float>(Items().size())});
}

void ItemScrollView::FitHeight() {
  RectTransform* rt = Rect();
  if (!rt) return;
  rt->SetAnchoredPosition({0, 0});
  // The size grows by kRowHeight per record, and an empty list gets 0. The horizontal delta of 0
  // leaves the width to the anchors.
  rt->SetSizeDelta({0, kRowHeight * static_cast<float>(Items().size())});
}

void ItemScrollView::UpdateData(const Records& data, std::shared_ptr<ItemScrollViewContext> context) {
  if (RectTransform* rt = Rect()) rt->SetAnchoredPosition({0, 0});
  if (context) context->OnPressedCell = Bind<&ItemScrollView::OnPressedCell>(this);
  Fill(data, std::move(context));
  if (scrollPositionController) {
    // The count has to exceed the threshold: if itemShowScrollbar is 6, six records show no bar
    // and seven do.
    scrollPositionController->ShowScrollbar(static_cast<int32_t>(Items().size()) > itemShowScrollbar);
  }
  if (!onCampaign) FitHeight();
}

void ItemScrollView::UpdateSelection(const Ref<ItemScrollViewCell>& cell, bool view) {
  // Guards the access to Items() below, as a pooled cell may carry an index the present records do
  // not have. With three records, both -1 and 3 are turned away.
  if (!cell || cell->Index() < 0 || cell->Index() >= static_cast<int>(Items().size())) return;
  const Ref<ItemCellDto>& record = Items()[static_cast<size_t>(cell->Index())];
  if (!record) return;
  int32_t i = cell->Index();
  ItemScrollViewContext* c = GetContext();
  if (view && c && c->selectedIndex == i) {
    // The weapon flag is tested first and wins over the turret flag; a record with neither is
    // viewed as ammunition.
    if (record->IsWeapon) {
      c->OnViewWeapon(i);
    } else if (record->IsTurret) {
      c->OnViewTurret(i);
    } else {
      c->OnViewAmmo(i);
    }
  }
  ScrollSelectRefresh(i);
}

void ItemScrollView::UpdatePosition(float position) {
  RecyclingScrollView::UpdatePosition(position);
  // The base class places the cells first and the rank layout overrides those places a moment
  // later. Each position change starts another wait, so several can overlap; each one lays out the
  // cells visible when it ends.
  if (Config::PlayerData && Config::PlayerData->IsShoreHoldRankMode()) StartCoroutine(RankLayoutLater());
}

Routine ItemScrollView::RankLayoutLater() {
  co_await WaitForSeconds(0.1f);
  RankLayout();
}

// Two columns: even cells on the left, odd cells on the right, a row down every second cell.
void ItemScrollView::RankLayout() {
  Transform* container = cellContainer ? cellContainer->GetTransform().Get() : GetTransform().Get();
  RectTransform* box = RectTransform::Of(container);
  // Without a rectangle the width counts as 0, which puts both columns at x = 0.
  float w = box ? box->GetRect().width : 0;
  int i = 0;
  for (Cell* cell : VisibleCells()) {
    if (RectTransform* rt = cell->Rect()) {
      float x = w * (-0.25f + 0.5f * static_cast<float>(i % 2));
      // i / 2 is whole-number division, so cells 0 and 1 share a row. With a width of 600 and a
      // cellHeight of 240, cells 0 to 3 land at (-150, 465), (150, 565), (-150, 425) and (150,
      // 525).
      float y = 465 + 100 * static_cast<float>(i) - cellHeight * static_cast<float>(i / 2);
      rt->SetAnchoredPosition({x, y});
    }
    // Counts visible cells, not list indexes, and also steps past a cell without a rectangle,
    // whose place then stays empty.
    ++i;
  }
}

// ---- shop ----

void ShopScrollView::Awake() { Route<nullptr>(this, false); }

void ShopScrollView::OnDestroy() {
  if (ShopScrollViewContext* c = GetContext()) c->OnPressedCell = nullptr;
  RecyclingScrollView::OnDestroy();
}

void ShopScrollView::UpdateData(const Records& data, std::shared_ptr<ShopScrollViewContext> context) {
  if (context) context->OnPressedCell = Bind<&ShopScrollView::OnPressedCell>(this);
  Fill(data, std::move(context));
}

// A shop press just selects; there is no view step for a second press.
void ShopScrollView::OnPressedCell(const Ref<ShopScrollViewCellDetail>& cell) { UpdateSelection(IndexOf(cell)); }

void ShopScrollView::UpdateSelection(int32_t selectedCellIndex) { ScrollSelectRefresh(selectedCellIndex); }

void ShopScrollView::UpdateCurrentPosition(int32_t selectedCellIndex) {
  SetCurrentPosition(static_cast<float>(selectedCellIndex));
}

void ShopScrollView::ForceUpdateSelection(int32_t selectedCellIndex) {
  // The controller, the shared index and the layout are set one by one. The layout comes last, so
  // that the new index is in place by then, and it runs even without a controller or context.
  if (scrollPositionController) scrollPositionController->JumpTo(selectedCellIndex, true);
  if (ShopScrollViewContext* c = GetContext()) c->SetSelectedIndex(selectedCellIndex);
  RecyclingScrollView::UpdatePosition(static_cast<float>(selectedCellIndex));
}

// ---- boosters and tickets ----

void BoosterScrollView::Awake() { Route<&BoosterScrollView::OnSelectionSettled>(this, true); }

void BoosterScrollView::OnDestroy() {
  if (BoosterScrollViewContext* c = GetContext()) {
    c->OnBoosterPressedCell = nullptr;
    c->OnTicketPressedCell = nullptr;
  }
  RecyclingScrollView::OnDestroy();
}

void BoosterScrollView::UpdateData(const Records& data, std::shared_ptr<BoosterScrollViewContext> context) {
  if (context) {
    // One context serves both kinds of cell, so both handlers are bound here and both are cleared
    // in OnDestroy.
    context->OnBoosterPressedCell = Bind<&BoosterScrollView::OnBoosterPressedCell>(this);
    context->OnTicketPressedCell = Bind<&BoosterScrollView::OnTicketPressedCell>(this);
  }
  Fill(data, std::move(context));
}

void BoosterScrollView::OnBoosterPressedCell(const Ref<BoosterScrollViewCell>& cell) { UpdateSelection(IndexOf(cell)); }

void BoosterScrollView::OnTicketPressedCell(const Ref<TicketScrollViewCell>& cell) { UpdateSelection(IndexOf(cell)); }

// Boosters and tickets are numbered in one list, so both press handlers end here. Pressing the
// selected cell again opens nothing; purchases use the context's OnPurchase, which this view does
// not set.
void BoosterScrollView::UpdateSelection(int32_t selectedCellIndex) { ScrollSelectRefresh(selectedCellIndex); }
