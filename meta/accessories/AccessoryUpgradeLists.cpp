/*
 * Builds and redraws the grid of toggle cells behind each accessory tab of the feeding screen.
 * Enabling a page starts a short wait, after which the records are taken from the screen's
 * allAccessory, filtered and sorted for a typed tab, and cells are built only if there are fewer
 * of them than records. A tap travels from the cell's toggle to the screen's OnCellTapped, and
 * UpdatePickedBG carries the screen's ConsumeIds and selectedIndex back into the cells as marks.
 * ReLoadChild must run after the screen's list has been replaced, because the remaining cells are
 * matched to the new list by position.
 */
#include "meta/accessories/AccessoryUpgradeLists.h"

#include <algorithm>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "meta/accessories/AccessoryInventoryLists.h"
#include "meta/accessories/AccessoryUpgrade.h"
#include "ui/screens/hub/LayerTemplates.h"

namespace accessories {

namespace {

void Show(const Ref<Image>& image, bool shown) {
  if (image) image->GetGameObject()->SetActive(shown);
}

}  // namespace

// ---- cell ------------------------------------------------------------------------------------------

void AccessoryUpgradeScrollViewCell::Listen(bool on) {
  // Returns without setting listening_ when there is no toggle yet, so a later call can still
  // attach. The flag keeps repeated enables from adding the listener twice.
  if (!myToggle || listening_ == on) return;
  listening_ = on;
  // Adding and removing use the same binding of this cell and method, which is what lets
  // RemoveListener find the one added earlier.
  auto call = UiCall<bool>::Bind<&AccessoryUpgradeScrollViewCell::OnCellValueChange>(SelfRef(this));
  if (on)
    myToggle->onValueChanged.AddListener(call);
  else
    myToggle->onValueChanged.RemoveListener(call);
}

void AccessoryUpgradeScrollViewCell::UpdateContent(const Ref<AccessoryCellDto>& itemData) {
  accessory = itemData;
  accessoryInventoryScrollCellContent.UpdateContent(itemData);
}

void AccessoryUpgradeScrollViewCell::InitSelectedBG(const List<Str>& consumeIds, int32_t selectedIndex) {
  // Empty ids are skipped, so an unused consumable slot marks no cell.
  const bool picked = accessory && consumeIds &&
                      std::any_of(consumeIds->begin(), consumeIds->end(),
                                  [&](const Str& id) { return !id.IsNullOrEmpty() && id == accessory->ObjectID; });
  Show(selectedBG, picked);
  // Index is the record's place in the full list, as is selectedIndex, so the mark is right in a
  // typed tab where the cell's own position differs.
  Show(upgradeSelectedImage, accessory && accessory->Index == selectedIndex);
}

void AccessoryUpgradeScrollViewCell::OnCellValueChange(bool isOn) {
  // The cells share a toggle group: a second tap on the last tapped cell changes nothing.
  if (!isOn || !accessory || !scrollView || !scrollView->upgradeScreen) return;
  scrollView->upgradeScreen->OnCellTapped(accessory->ObjectID);
}

// ---- list ------------------------------------------------------------------------------------------

Ref<AccessoryUpgradeScrollViewBase> AccessoryUpgradeScrollViewBase::Create(const Ref<GameObject>& parent,
                                                                           AccessoryTabType type,
                                                                           accessories::C_LAccessoryUpgrade* screen) {
  Ref<GameObject> page =
      RectTransform::Create("UpgradeList" + std::to_string(static_cast<int>(type)), parent->GetTransform());
  Ref<AccessoryUpgradeScrollViewBase> list = page->AddComponent<AccessoryUpgradeScrollViewBase>();
  list->type = type;
  list->upgradeScreen = screen;
  InventoryGrid::Build(page, list->cellContainerRect, list->layoutGroup, list->toggleGroup, list->scrollBar);
  return list;
}

Routine AccessoryUpgradeScrollViewBase::IEInitData() {
  // The wait comes first, so the list is read after Create has set type and upgradeScreen, even if
  // adding the component enables the page at once.
  co_await WaitForSeconds(0.05f);
  GetListAccessory();
  UpdateContent(ListAccessoryCellDto);
}

void AccessoryUpgradeScrollViewBase::GetListAccessory() {
  ArsenalHelpper::Cells all = upgradeScreen ? upgradeScreen->allAccessory : nullptr;
  if (!all) {
    ListAccessoryCellDto = NewList<Ref<AccessoryCellDto>>();
    return;
  }
  if (type == AccessoryTabType::All) {
    // The All tab shares the screen's own list rather than a copy, so this class must not reorder
    // or shrink it.
    ListAccessoryCellDto = all;
    return;
  }
  ArsenalHelpper::Cells mine = ArsenalHelpper::GetAccessoriesByType(all, type);
  ArsenalHelpper::Cells sorted = mine ? ArsenalHelpper::SortAccessoies(mine) : nullptr;
  // The list is never null after this method, which ReUpdateContent relies on when it reads the
  // size.
  ListAccessoryCellDto = sorted ? sorted : NewList<Ref<AccessoryCellDto>>();
}

void AccessoryUpgradeScrollViewBase::UpdateContent(const ArsenalHelpper::Cells& data) {
  const size_t n = data ? data->size() : 0;
  InventoryGrid::ShowScrollBar(layoutGroup, scrollBar, n > InventoryGrid::kScrollBarAbove);
  // A list shown again keeps its cells.
  if (cells.size() >= n) return;
  // Too few cells means a full rebuild, not an append: with 4 cells and 6 records the 4 are
  // destroyed and 6 are made.
  for (const Ref<AccessoryUpgradeScrollViewCell>& c : cells) EngineObject::Destroy(c->GetGameObject());
  cells.clear();
  for (size_t i = 0; i < n; ++i) {
    Ref<GameObject> g = InventoryGrid::Slot(cellContainerRect, "UpgradeCell");
    Ref<AccessoryUpgradeScrollViewCell> cell = g->AddComponent<AccessoryUpgradeScrollViewCell>();
    cell->scrollView = this;
    InventoryGrid::BuildContent(g, cell->accessoryInventoryScrollCellContent);
    cell->selectedBG = LayerTemplates::AddPanel(g, "Picked", Color(1, 1, 1, 0.3f));
    cell->upgradeSelectedImage = LayerTemplates::AddPanel(g, "Upgrading", Color(0.2f, 0.6f, 1, 0.5f));
    cell->myToggle = g->AddComponent<Toggle>();
    cell->myToggle->SetGroup(toggleGroup.Get());
    // On an active page the cell was enabled by AddComponent, before myToggle existed, so its
    // OnEnable could not attach the listener. On a hidden page OnEnable does it later.
    if (g->ActiveInHierarchy()) cell->Listen(true);
    cell->UpdateContent((*data)[i]);
    if (upgradeScreen) cell->InitSelectedBG(upgradeScreen->ConsumeIds, upgradeScreen->selectedIndex);
    cells.push_back(cell);
  }
  RectTransform* rt = RectTransform::Of(cellContainerRect->GetTransform().Get());
  // Four to a row, no filler cell on this screen.
  const float rows = static_cast<float>((cells.size() + 3) / 4);
  // The height covers the rows, the gaps between them and the top padding, and is at least the
  // viewport's. Five cells give (5 + 3) / 4 = 2 rows, so two cell heights and one gap.
  rt->SetSizeDelta(
      {rt->SizeDelta().x, std::max(layoutGroup->cellSize.y * rows + layoutGroup->spacing.y * std::max(rows - 1, 0.0f) +
                                       static_cast<float>(layoutGroup->padding.top),
                                   viewportHeight)});
  rt->SetAnchoredPosition({0, 0});
}

void AccessoryUpgradeScrollViewBase::UpdatePickedBG() {
  if (!upgradeScreen) return;
  for (const Ref<AccessoryUpgradeScrollViewCell>& c : cells)
    c->InitSelectedBG(upgradeScreen->ConsumeIds, upgradeScreen->selectedIndex);
}

void AccessoryUpgradeScrollViewBase::ReLoadChild(const List<Str>& consumeIds) {
  if (cells.empty()) return;
  if (consumeIds)
    for (const Str& id : *consumeIds) {
      if (id.IsNullOrEmpty()) continue;
      // Searched again for each id, because erasing a cell invalidates the iterators into the
      // vector. An id without a cell in this tab is passed over.
      auto eaten = std::find_if(cells.begin(), cells.end(), [&](const Ref<AccessoryUpgradeScrollViewCell>& c) {
        return c->accessory->ObjectID == id;
      });
      if (eaten == cells.end()) continue;
      (*eaten)->myToggle->SetGroup(nullptr);
      EngineObject::Destroy((*eaten)->GetGameObject());
      cells.erase(eaten);
    }
  // With cells A, B, C, D and B eaten, the three left take positions 0, 1 and 2 of the new list.
  ReUpdateContent();
}

void AccessoryUpgradeScrollViewBase::ReUpdateContent() {
  GetListAccessory();
  for (size_t i = 0; i < cells.size() && i < ListAccessoryCellDto->size(); ++i)
    cells[i]->UpdateContent((*ListAccessoryCellDto)[i]);
}

// Translates a full-list Index into a row position: in a typed tab the record with Index 7 may
// stand at position 2. UpdateScrollPositon needs the latter.
int32_t AccessoryUpgradeScrollViewBase::GetIndexAccessoryInTab(int32_t indexTabAll) const {
  if (!ListAccessoryCellDto) return -1;
  for (size_t i = 0; i < ListAccessoryCellDto->size(); ++i)
    if ((*ListAccessoryCellDto)[i] && (*ListAccessoryCellDto)[i]->Index == indexTabAll) return static_cast<int32_t>(i);
  return -1;
}

void AccessoryUpgradeScrollViewBase::UpdateScrollPositon(int32_t selectedIndex) {
  // The content height used here is the one UpdateContent set, so the cells must be built before
  // scrolling.
  RectTransform* rt = RectTransform::Of(cellContainerRect->GetTransform().Get());
  const float y =
      InventoryGrid::ScrollPosition(selectedIndex, layoutGroup->cellSize.y, layoutGroup->spacing.y,
                                    static_cast<float>(layoutGroup->padding.top), rt->SizeDelta().y, viewportHeight);
  rt->SetAnchoredPosition({0, y});
}

float AccessoryUpgradeScrollViewBase::ContentPosition() const {
  return RectTransform::Of(cellContainerRect->GetTransform().Get())->AnchoredPosition().y;
}

void AccessoryUpgradeScrollViewBase::ReUpdateSelected(const Str& objId) {
  for (const Ref<AccessoryUpgradeScrollViewCell>& c : cells)
    if (c->accessory && c->accessory->ObjectID == objId) {
      // Selected in the group only: as a consumable it would be refused.
      c->myToggle->SetIsOnWithoutNotify(true);
      // The group turns the other toggles off without callbacks, so no OnCellValueChange runs for
      // them either.
      if (toggleGroup) toggleGroup->NotifyToggleOn(*c->myToggle, false);
      return;
    }
}

}  // namespace accessories
