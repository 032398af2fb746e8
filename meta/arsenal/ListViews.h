#pragma once
// The arsenal's and shop's list views over the recycling scroll view: weapons, supporters, mixed
// items, shop offers and boosters. Each view hands its context to the cells, routes the position
// controller's moves to its layout and its settling index to the selection, and answers a pressed
// cell by selecting it (a second tap on the selected weapon, supporter or item opens its view).
// The cell classes named here are the bases the screens' cells derive from.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "meta/arsenal/ShopPackCells.h"
#include "meta/preview/CellRecords.h"

class WeaponScrollViewCell : public RecyclingCell<Ref<WeaponCellDto>, WeaponScrollViewContext> {};
class TurretScrollViewCell : public RecyclingCell<Ref<TurretCellDto>, TurretScrollViewContext> {};
class SupporterScrollViewCell : public RecyclingCell<Ref<SupporterCellDto>, SupporterScrollViewContext> {};
class ItemScrollViewCell : public RecyclingCell<Ref<ItemCellDto>, ItemScrollViewContext> {};
// The booster list shows boosters and tickets, each in a cell of its own kind.
class BoosterScrollViewCell : public RecyclingCell<Ref<BoosterCellDto>, BoosterScrollViewContext> {};
class TicketScrollViewCell : public BoosterScrollViewCell {};

namespace meta_detail {
// What every list view shares: the position controller and the scroll duration of a selection.
template <class Record, class Context>
class ListViewBase : public RecyclingScrollView<Record, Context> {
 public:
  using Records = List<Record>;
  Ref<ScrollPositionController> scrollPositionController;
  float scrollToDuration = 0.4f;

 protected:
  // Hands the context and the records to the base (refreshing the shown cells) and the count to
  // the controller.
  void Fill(const Records& data, std::shared_ptr<Context> context) {
    this->SetContext(std::move(context));
    std::vector<Record> items;
    if (data) items.assign(data->begin(), data->end());
    int count = static_cast<int>(items.size());
    this->UpdateContents(std::move(items));
    if (scrollPositionController) scrollPositionController->SetTotalCount(count);
  }
  // Scrolls to `index`, selects it and refreshes the cells.
  void ScrollSelectRefresh(int32_t index) {
    if (scrollPositionController) scrollPositionController->ScrollTo(index, scrollToDuration);
    if (Context* c = this->GetContext()) c->SetSelectedIndex(index);
    this->Refresh();
  }
  void SelectCell(int32_t index) {
    if (Context* c = this->GetContext()) c->SetSelectedIndex(index);
    this->Refresh();
  }
  // Stops any movement and puts the list (controller, selection and layout) at the index at once.
  void JumpSelect(int32_t index) {
    if (scrollPositionController) {
      scrollPositionController->StopMovement();
      scrollPositionController->JumpTo(index, true);
    }
    if (Context* c = this->GetContext()) c->SetSelectedIndex(index);
    RecyclingScrollView<Record, Context>::UpdatePosition(static_cast<float>(index));
  }
};
}  // namespace meta_detail

class WeaponScrollView : public meta_detail::ListViewBase<Ref<WeaponCellDto>, WeaponScrollViewContext> {
 public:
  void UpdateData(const Records& data, std::shared_ptr<WeaponScrollViewContext> context);
  // A second tap (`view`) on the selected cell opens the weapon; any tap scrolls to and selects it.
  void UpdateSelection(int32_t selectedCellIndex, bool view);
  // Stores the position without moving or refreshing anything.
  void UpdateCurrentPosition(int32_t selectedCellIndex);
  // Stops any movement and puts the list at the index at once.
  void ForceUpdateSelection(int32_t selectedCellIndex);
  void OnPressedCell(const Ref<WeaponScrollViewCell>& cell, bool view);
  void OnSelectionSettled(int32_t index) { SelectCell(index); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The older hub's turret list: the weapon list's selection over turret records.
class TurretScrollView : public meta_detail::ListViewBase<Ref<TurretCellDto>, TurretScrollViewContext> {
 public:
  void UpdateData(const Records& data, std::shared_ptr<TurretScrollViewContext> context);
  // A second tap (`view`) on the selected cell opens the turret; any tap scrolls to and selects it.
  void UpdateSelection(int32_t selectedCellIndex, bool view);
  void UpdateCurrentPosition(int32_t selectedCellIndex) {
    this->SetCurrentPosition(static_cast<float>(selectedCellIndex));
  }
  void ForceUpdateSelection(int32_t selectedCellIndex) { JumpSelect(selectedCellIndex); }
  void OnPressedCell(const Ref<TurretScrollViewCell>& cell);
  void HandleItemSelected(int32_t index) { SelectCell(index); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class SupporterScrollView : public meta_detail::ListViewBase<Ref<SupporterCellDto>, SupporterScrollViewContext> {
 public:
  void UpdateData(const Records& data, std::shared_ptr<SupporterScrollViewContext> context);
  void UpdateSelection(int32_t selectedCellIndex, bool view);
  void OnPressedCell(const Ref<SupporterScrollViewCell>& cell);
  void OnSelectionSettled(int32_t index) { SelectCell(index); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class ItemScrollView : public meta_detail::ListViewBase<Ref<ItemCellDto>, ItemScrollViewContext> {
 public:
  static constexpr float kRowHeight = 198;
  int32_t itemShowScrollbar = 2;
  // The row step of the rank layout.
  float cellHeight = 240;
  // A campaign list is sized by its owner.
  bool onCampaign = false;

  void UpdateData(const Records& data, std::shared_ptr<ItemScrollViewContext> context);
  // Nothing for a cell without a record; a second tap on the selected item opens its weapon,
  // turret or ammunition view.
  void UpdateSelection(const Ref<ItemScrollViewCell>& cell, bool view);
  void OnPressedCell(const Ref<ItemScrollViewCell>& cell, bool view) { UpdateSelection(cell, view); }
  void OnSelectionSettled(int32_t index) { SelectCell(index); }
  // The base's layout, then the two-column rank layout a tenth of a second later in rank mode.
  void UpdatePosition(float position) override;
  // Puts the list at the top with one row of height per record.
  void FitHeight();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine FitHeightLater();
  Routine RankLayoutLater();
  void RankLayout();
};

class ShopScrollView : public meta_detail::ListViewBase<Ref<ShopCellDto>, ShopScrollViewContext> {
 public:
  void UpdateData(const Records& data, std::shared_ptr<ShopScrollViewContext> context);
  void UpdateSelection(int32_t selectedCellIndex);
  void UpdateCurrentPosition(int32_t selectedCellIndex);
  // Puts the list at the index at once (a running movement goes on).
  void ForceUpdateSelection(int32_t selectedCellIndex);
  void OnPressedCell(const Ref<ShopScrollViewCellDetail>& cell);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class BoosterScrollView : public meta_detail::ListViewBase<Ref<BoosterCellDto>, BoosterScrollViewContext> {
 public:
  void UpdateData(const Records& data, std::shared_ptr<BoosterScrollViewContext> context);
  void UpdateSelection(int32_t selectedCellIndex);
  void OnBoosterPressedCell(const Ref<BoosterScrollViewCell>& cell);
  void OnTicketPressedCell(const Ref<TicketScrollViewCell>& cell);
  void OnSelectionSettled(int32_t index) { SelectCell(index); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
