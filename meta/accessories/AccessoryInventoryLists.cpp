/*
 * Builds the accessory grids and the ticket grid of the inventory and runs the selection inside
 * them. Enabling a page starts a coroutine that waits briefly, asks the controller for its
 * records, shows or drops the "none" placeholder, then creates cells and selects the first. A
 * cell's toggle leads into the selection: its handler moves the list's selectedIndex and hands the
 * record to the controller, which draws the panels. An accessory list keeps `cells` and
 * `listToggle` in the same order, so one index serves both. After a sale or an equip, existing
 * cells are rebound to fresh records rather than rebuilt.
 */
#include "meta/accessories/AccessoryInventoryLists.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "meta/accessories/AccessoryInventory.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/download/AssetsManager.h"
#include "services/download/TicketItem.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace accessories {

namespace {

using T = LayerTemplates;

// Both overloads pass over a null part, so callers may hand in a picture or object that was not
// built.
void Show(const Ref<Image>& image, bool shown) {
  if (image) image->GetGameObject()->SetActive(shown);
}

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// Takes the reference itself and clears it. The list code tests these members for null to decide
// whether a placeholder or trailing slot must be made, so a destroyed object must not stay behind
// in them.
void Drop(Ref<GameObject>& g) {
  if (g) EngineObject::Destroy(g);
  g = nullptr;
}

}  // namespace

// A bare child of the grid with no picture and no component of its own. Cells are built on top of
// one, and the lists also use a plain one as the trailing empty cell.
Ref<GameObject> InventoryGrid::Slot(const Ref<GameObject>& grid, const std::string& name) {
  Ref<GameObject> g = RectTransform::Create(name, grid->GetTransform());
  RectTransform::Of(g->GetTransform().Get())->Stretch();
  return g;
}

Ref<GameObject> InventoryGrid::NoneCell(const Ref<GameObject>& grid) {
  // The placeholder says the list is empty, in its first cell's place.
  Ref<GameObject> g = Slot(grid, "NoneCell");
  Ref<Text> none = T::AddText(g, "Text", UITextContent::GetI2(Str("ui_list_none")));
  RectTransform::Of(none->GetTransform().Get())->Stretch();
  T::Style(none, 22, Color::White());
  none->raycastTarget = false;
  return g;
}

void InventoryGrid::BuildContent(const Ref<GameObject>& cell, AccessoryInventoryScrollCellContent& c) {
  // The background is the cell's face: a press on it picks the cell.
  c.backgroundImg = T::AddPanel(cell, "Background", Color(0.3f, 0.3f, 0.3f, 1));
  c.backgroundImg->raycastTarget = true;
  RectTransform::Of(c.backgroundImg->GetTransform().Get())->Stretch();
  c.itemIcon = T::AddPanel(cell, "Icon", Color::White());
  T::Place(c.itemIcon->GetGameObject(), {0, 12}, {96, 96});
  c.qualityImg = T::AddPanel(cell, "Quality", Color::White());
  T::Place(c.qualityImg->GetGameObject(), {-58, 58}, {30, 30});
  c.equipedImg = T::AddPanel(cell, "Equiped", Color(0.2f, 0.8f, 0.3f, 1));
  T::Place(c.equipedImg->GetGameObject(), {58, 58}, {26, 26});
  // Stars run from x = -60 to x = 60 in steps of 30. The gray picture is a child stretched over
  // its yellow star, so hiding the yellow object hides the gray one too, while hiding the gray one
  // uncovers the yellow. Entry i of both vectors belongs to the same star.
  for (int i = 0; i < 5; ++i) {
    Ref<Image> star = T::AddPanel(cell, "Star" + std::to_string(i), Color(1, 0.8f, 0.1f, 1));
    T::Place(star->GetGameObject(), {-60.0f + 30.0f * static_cast<float>(i), -60}, {22, 22});
    c.starYellow.push_back(star->GetGameObject());
    c.starGray.push_back(T::AddPanel(star->GetGameObject(), "Gray", Color(0.4f, 0.4f, 0.4f, 1)));
    RectTransform::Of(c.starGray.back()->GetTransform().Get())->Stretch();
  }
}

// Fills the caller's references with the parts both kinds of list share. The column count is fixed
// to kColumns because ContentHeight and ScrollPosition divide by that same constant; a layout with
// another count would put rows where those two do not expect them.
void InventoryGrid::Build(const Ref<GameObject>& page, Ref<GameObject>& grid, Ref<GridLayoutGroup>& layout,
                          Ref<ToggleGroup>& group, Ref<GameObject>& scrollBar) {
  grid = RectTransform::Create("Content", page->GetTransform());
  layout = grid->AddComponent<GridLayoutGroup>();
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = InventoryGrid::kColumns;
  layout->cellSize = {InventoryGrid::kCell, InventoryGrid::kCell};
  layout->spacing = {10, 10};
  layout->padding.top = 10;
  layout->childAlignment = TextAnchor::UpperCenter;
  group = grid->AddComponent<ToggleGroup>();
  scrollBar = RectTransform::Create("Scrollbar", page->GetTransform());
  scrollBar->AddComponent<Scrollbar>();
  // Starts hidden, which matches the kCell side set above; ShowScrollBar later changes the bar and
  // the cell side together.
  scrollBar->SetActive(false);
}

void InventoryGrid::Viewport(const Ref<GameObject>& page, const Ref<GameObject>& grid) {
  RectTransform::Of(page->GetTransform().Get())->Stretch();
  page->AddComponent<RectMask2D>();
  RectTransform* content = RectTransform::Of(grid->GetTransform().Get());
  // The content is stretched across the page's width and hangs from its top edge. Its size delta y
  // is therefore its full height, and a positive anchored y moves it up, which is the scroll
  // offset ScrollPosition returns.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
}

// Changes the cell side along with the bar. Call it before working out a content height or scroll
// offset, since both are computed from layout->cellSize.
void InventoryGrid::ShowScrollBar(const Ref<GridLayoutGroup>& layout, const Ref<GameObject>& scrollBar,
                                  bool withScrollBar) {
  Show(scrollBar, withScrollBar);
  const float side = withScrollBar ? InventoryGrid::kCellWithScrollBar : InventoryGrid::kCell;
  if (layout) layout->cellSize = {side, side};
}

// ---- geometry --------------------------------------------------------------------------------------

float InventoryGrid::ContentHeight(size_t cells, float cellSize, float spacing, float topPadding, float viewport) {
  // The extra cell is the trailing empty slot. With 3 columns, side 100, spacing 10 and padding
  // 10, 12 cells count as 13 and need 5 rows: 10 * 4 + 100 * 5 + 10 = 550. 11 cells need 4 rows,
  // 440, which a viewport of 480 raises to 480.
  const float rows = std::ceil(static_cast<float>(cells + 1) / kColumns);
  return std::max(spacing * (rows - 1) + cellSize * rows + topPadding, viewport);
}

float InventoryGrid::ScrollPosition(int32_t selectedIndex, float cellSize, float spacing, float topPadding,
                                    float content, float viewport) {
  // The row is counted from 1, and the offset puts the row above the selected one at the top of
  // the view. With 3 columns, side 100, spacing 10 and padding 10, index 7 is in row 3 and gives
  // 110 * 1 + 10 = 120; content of 550 in a viewport of 480 limits that to 70. Index 0 gives -100
  // and a negative index less still, and both end at 0.
  const float row = std::ceil(static_cast<float>(std::max(0, selectedIndex + 1)) / kColumns);
  float y = (spacing + cellSize) * (row - 2) + topPadding;
  if (y >= content - viewport) y = content - viewport;
  return y > 0 ? y : 0;
}

// ---- accessory cell --------------------------------------------------------------------------------

void AccessoryInventoryScrollViewCell::Listen(bool on) {
  // The flag keeps the handler from being added twice, which would run a selection twice for one
  // press. Without a toggle nothing is recorded, so a call made before the toggle exists can be
  // repeated later.
  if (!myToggle || listening_ == on) return;
  listening_ = on;
  auto call = UiCall<bool>::Bind<&AccessoryInventoryScrollViewCell::OnCellValueChange>(SelfRef(this));
  if (on)
    myToggle->onValueChanged.AddListener(call);
  else
    myToggle->onValueChanged.RemoveListener(call);
}

// A disabled cell no longer hears its toggle, so code that selects it by switching the toggle on
// must run the handler itself.
void AccessoryInventoryScrollViewCell::OnDisable() {
  Listen(false);
  Show(selectedBG, false);
}

void AccessoryInventoryScrollViewCell::UpdateContent(const Ref<AccessoryCellDto>& itemData) {
  accessory = itemData;
  accessoryInventoryScrollCellContent.UpdateContent(itemData);
  EnableNotifyImg(itemData && itemData->IsNew);
}

// Binds an existing cell to another record and position. The toggle is written back into
// listToggle at the new index, because ReUpdateSelectedIndex looks toggles up by position; an
// index outside the vector is left out.
void AccessoryInventoryScrollViewCell::ReUpdateContent(const Ref<AccessoryCellDto>& itemData, int32_t index) {
  accessory = itemData;
  myIndex = index;
  if (scrollView && index >= 0 && static_cast<size_t>(index) < scrollView->listToggle.size())
    scrollView->listToggle[static_cast<size_t>(index)] = myToggle;
  accessoryInventoryScrollCellContent.UpdateContent(itemData);
}

// Appends to listToggle, so it must run once per new cell and in cell order. A second call for the
// same cell would shift the toggles of later cells away from their indexes.
void AccessoryInventoryScrollViewCell::InitSelectedBG(int32_t index) {
  Show(selectedBG, scrollView && index == scrollView->selectedIndex);
  myIndex = index;
  if (scrollView) scrollView->listToggle.push_back(myToggle);
}

void AccessoryInventoryScrollViewCell::ActiveSelectedBG(bool enable) { Show(selectedBG, enable); }

void AccessoryInventoryScrollViewCell::EnableNotifyImg(bool enable) { Show(notifyNewImg, enable); }

void AccessoryInventoryScrollViewCell::OnCellValueChange(bool isOn) {
  Show(selectedBG, isOn);
  if (!isOn || !accessory || !scrollView) return;
  AccessoryInventoryScrollViewBase& list = *scrollView;
  // Asked before the next line stores the new selection: CheckReClickCell compares against the
  // previous one, and afterwards it would find the record equal to itself.
  const bool showModel = list.CheckReClickCell(accessory);
  list.currentAccessorySelected = accessory;
  list.UpdateSelectedIndex(myIndex);
  // The panel, the buttons, the model and the controller's selection follow the open tab's record.
  AccessoryInventoryController* c = list.accessoryInventoryController;
  // A list behind another tab still updates its own selection and highlight above, but leaves the
  // controller's panels and model alone.
  if (c && list.GetGameObject()->ActiveSelf()) {
    if (showModel) c->OnViewAccessoryClicked(accessory);
    c->SelectAccessory(accessory);
    if (accessory->IsNew) {
      EnableNotifyImg(false);
      c->SubtractionNotify(accessory);
      if (c->C_LArsenal) c->C_LArsenal->SubtractionAccessoryNew(accessory);
    }
  }
}

// ---- ticket cell -----------------------------------------------------------------------------------

Ref<TicketInventoryScrollViewCell> CreateTicketCell(const Ref<GameObject>& grid, const Ref<ToggleGroup>& group,
                                                    AccessoryInventoryController* controller,
                                                    TicketInventoryScrollView* list) {
  // The All tab passes a null list: its ticket cells share the grid with accessories, and picking
  // one must not overwrite the list's selectedIndex, which counts accessory cells. The ticket tab
  // passes itself.
  Ref<GameObject> g = InventoryGrid::Slot(grid, "TicketCell");
  // As an accessory's: the background takes the press that picks the cell.
  Ref<Image> face = T::AddPanel(g, "Background", Color(0.3f, 0.3f, 0.3f, 1));
  face->raycastTarget = true;
  RectTransform::Of(face->GetTransform().Get())->Stretch();
  Ref<TicketInventoryScrollViewCell> cell = g->AddComponent<TicketInventoryScrollViewCell>();
  cell->controller = controller;
  cell->scrollView = list;
  cell->itemIcon = RectTransform::Create("Icon", g->GetTransform());
  T::Place(cell->itemIcon, {0, 12}, {96, 96});
  // The tickets owned, after the ticket's icon.
  cell->ownTxt = T::AddFigure(g, "Own", "TicketIcon", {0, -58}, {110, 30}, 20);
  cell->equipIcon = T::AddPanel(g, "Equiped", Color(0.2f, 0.8f, 0.3f, 1));
  T::Place(cell->equipIcon->GetGameObject(), {58, 58}, {26, 26});
  cell->selectedBG = T::AddPanel(g, "Selected", Color(0.85f, 0.9f, 1, 0.3f));
  RectTransform::Of(cell->selectedBG->GetTransform().Get())->Stretch();
  cell->selectedBG->GetGameObject()->SetActive(false);
  cell->myToggle = g->AddComponent<Toggle>();
  cell->myToggle->SetGroup(group.Get());
  // Listen does nothing until myToggle is set, so listening can begin here at the earliest. Under
  // an inactive parent it is left off, and ActiveToggle then calls the handler directly.
  if (g->ActiveInHierarchy()) cell->Listen(true);
  return cell;
}

void TicketInventoryScrollViewCell::Listen(bool on) {
  if (!myToggle || listening_ == on) return;
  listening_ = on;
  auto call = UiCall<bool>::Bind<&TicketInventoryScrollViewCell::OnCellValueChange>(SelfRef(this));
  if (on)
    myToggle->onValueChanged.AddListener(call);
  else
    myToggle->onValueChanged.RemoveListener(call);
}

void TicketInventoryScrollViewCell::OnDisable() {
  Listen(false);
  Show(selectedBG, false);
}

void TicketInventoryScrollViewCell::UpdateContent(const Ref<BoosterCellDto>& itemData) {
  ticketCellDto = itemData;
  // A null record is still stored above, so a later press is ignored by OnCellValueChange, while
  // the pictures and the amount stay as they were drawn.
  if (!itemData) return;
  _ticket = ConfigDataHelper::GetTicketById(itemData->ID);
  if (itemIcon) {
    Ref<Transform> holder = itemIcon->GetTransform();
    // Removes the previous ticket's model. Counting down keeps the remaining indexes valid even if
    // a child leaves the holder as soon as it is destroyed.
    for (int i = holder->ChildCount() - 1; i >= 0; --i) EngineObject::Destroy(holder->GetChild(i)->GetGameObject());
    if (Ref<Image> own = itemIcon->GetComponent<Image>()) own->SetEnabled(false);
    // Cleared before the new model is requested, so that without an AssetsManager the label and
    // the panel picture are not read from the model just destroyed.
    ticketModel = nullptr;
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      ticketModel = assets->GetGameObjectTicketBy(_ticket, holder);
  }
  // The label as the model shows it; without a model, the same rule on the configuration.
  ticketRate.clear();
  if (Ref<TicketItem> label = ticketModel ? ticketModel->GetComponentInChildren<TicketItem>(true) : nullptr;
      label && label->myText)
    ticketRate = label->myText->GetText().ValueOr("");
  else if (_ticket && _ticket->TicketAttribute)
    ticketRate = TicketItem::Label(*_ticket->TicketAttribute);
  if (ownTxt) ownTxt->SetText(Str(std::to_string(itemData->Amount)));
  Show(equipIcon, itemData->isEquip);
}

// Sets the position and highlight. Unlike an accessory cell it registers no toggle, since ticket
// selection goes through the cell's own ActiveToggle.
void TicketInventoryScrollViewCell::InitSelectedBG(int32_t index) {
  myIndex = index;
  Show(selectedBG, scrollView && index == scrollView->selectedIndex);
}

void TicketInventoryScrollViewCell::ActiveSelectedBG(bool enable) { Show(selectedBG, enable); }

void TicketInventoryScrollViewCell::ActiveToggle() {
  // A toggle already on reports nothing: the selection is run for it here.
  const bool wasOn = myToggle && myToggle->IsOn();
  if (myToggle) myToggle->SetIsOn(true);
  // Runs the handler directly when there is no toggle, when it was already on, or when the cell is
  // not listening. In the remaining case SetIsOn has reported the change through the listener, and
  // a direct call would select the ticket twice.
  if (!myToggle || wasOn || !listening_) OnCellValueChange(true);
}

void TicketInventoryScrollViewCell::OnCellValueChange(bool isOn) {
  Show(selectedBG, isOn);
  if (!isOn || !ticketCellDto) return;
  // Null for the ticket cells of the All tab, whose selection goes to the controller alone.
  if (scrollView) scrollView->selectedIndex = myIndex;
  if (!controller) return;
  controller->SelectTicket(ticketCellDto);
  Ref<Image> modelImage = ticketModel ? ticketModel->GetComponentInChildren<Image>(true) : nullptr;
  // A nonzero MissileSpawnRate puts the ticketRate text in the left label of the ticket panel, any
  // other ticket in the right one. A cell without a model passes a null sprite with the same text.
  const bool missile = _ticket && _ticket->TicketAttribute && _ticket->TicketAttribute->MissileSpawnRate != 0;
  controller->SetTicketIcon(modelImage ? modelImage->sprite : nullptr, Str(ticketRate), missile);
}

// ---- accessory lists -------------------------------------------------------------------------------

Ref<AccessoryInventoryScrollViewBase> AccessoryInventoryScrollViewBase::Create(
    const Ref<GameObject>& parent, AccessoryTabType type, AccessoryInventoryController* controller) {
  Ref<GameObject> page = RectTransform::Create("List" + std::to_string(static_cast<int>(type)), parent->GetTransform());
  Ref<AccessoryInventoryScrollViewBase> list = page->AddComponent<AccessoryInventoryScrollViewBase>();
  list->type = type;
  list->accessoryInventoryController = controller;
  InventoryGrid::Build(page, list->cellContainerRect, list->layoutGroup, list->toggleGroup, list->scrollBar);
  InventoryGrid::Viewport(page, list->cellContainerRect);
  return list;
}

// Runs at each enabling of the page, so reopening a tab reads the records again and returns to the
// first cell.
void AccessoryInventoryScrollViewBase::OnEnable() { StartCoroutine(IEInitData()); }

Routine AccessoryInventoryScrollViewBase::IEInitData() {
  // The records are read after the wait, so the list shows the controller's state at that moment
  // and not at the moment of enabling. The placeholder is settled before InitData, while `cells`
  // still tells whether anything was built earlier.
  co_await WaitForSeconds(0.05f);
  GetListAccessory();
  ShowNoneCell();
  InitData();
}

void AccessoryInventoryScrollViewBase::GetListAccessory() {
  AccessoryInventoryController* c = accessoryInventoryController;
  ListAccessoryCellDto = c ? c->AccessoriesOf(type) : NewList<Ref<AccessoryCellDto>>();
  // The All tab takes the controller's order as it comes; a type tab sorts its share here and
  // keeps the unsorted records if the sort returns null. It returns before the tickets, which no
  // type tab shows.
  if (type != AccessoryTabType::All) {
    if (ArsenalHelpper::Cells sorted = ArsenalHelpper::SortAccessoies(ListAccessoryCellDto))
      ListAccessoryCellDto = sorted;
    return;
  }
  listTicket = c ? c->OwnedTickets() : NewList<Ref<BoosterCellDto>>();
}

void AccessoryInventoryScrollViewBase::InitData() {
  selectedIndex = 0;
  UpdateContent(ListAccessoryCellDto);
}

// Counts accessory cells, ticket cells and the trailing slot, but not the "none" placeholder: 7
// accessories, 2 tickets and the slot give 10.
size_t AccessoryInventoryScrollViewBase::ChildCount() const {
  return cells.size() + listTicketCell.size() + (emtyCellObj ? 1 : 0);
}

void AccessoryInventoryScrollViewBase::ShowScrollBar(bool show) {
  InventoryGrid::ShowScrollBar(layoutGroup, scrollBar, show);
}

void AccessoryInventoryScrollViewBase::HideAccessoryPanels() {
  // A list behind another tab leaves the panels to the open one.
  if (!GetGameObject()->ActiveSelf()) return;
  if (AccessoryInventoryController* c = accessoryInventoryController) c->SelectAccessory(nullptr);
}

// Creates what is missing and ends by selecting a cell, except when there is nothing to show. It
// chooses between an empty list, tickets alone, accessories that still lack cells, and a grid
// already large enough.
void AccessoryInventoryScrollViewBase::UpdateContent(const ArsenalHelpper::Cells& data) {
  const size_t n = data ? data->size() : 0;
  const size_t tickets = type == AccessoryTabType::All && listTicket ? listTicket->size() : 0;
  // Comes first because it sets the cell side from which the content height and the scroll offset
  // are computed further down.
  ShowScrollBar(n > InventoryGrid::kScrollBarAbove);
  if (n == 0 && tickets == 0) {
    CreateEmptyCell();
    HideAccessoryPanels();
    return;
  }
  if (n == 0) {
    // Only tickets: they fill the grid and the first one is selected.
    ShowTicketCells();
    CreateEmptyCell();
    if (!listTicketCell.empty()) listTicketCell.front()->ActiveToggle();
    return;
  }
  // Adds cells for the records beyond those already built. Tickets follow the accessories and the
  // empty slot closes the grid. The content height must be set before the scroll position, which
  // reads it back as its limit.
  if (cells.size() < n) {
    for (size_t i = cells.size(); i < n; ++i) cells.push_back(CreateCell((*data)[i], static_cast<int32_t>(i)));
    ShowTicketCells();
    CreateEmptyCell();
    ReUpdateSelectedIndex(selectedIndex);
    SetScrollRectSetting();
    UpdateScrollPositon(selectedIndex);
    return;
  }
  // Enough cells exist, as when a tab is reopened with the same number of records; the first is
  // selected again without building anything.
  selectedIndex = 0;
  ReUpdateSelectedIndex(0);
}

Ref<AccessoryInventoryScrollViewCell> AccessoryInventoryScrollViewBase::CreateCell(const Ref<AccessoryCellDto>& record,
                                                                                   int32_t index) {
  Ref<GameObject> g = InventoryGrid::Slot(cellContainerRect, "AccessoryCell");
  Ref<AccessoryInventoryScrollViewCell> cell = g->AddComponent<AccessoryInventoryScrollViewCell>();
  cell->scrollView = this;
  InventoryGrid::BuildContent(g, cell->accessoryInventoryScrollCellContent);
  cell->selectedBG = T::AddPanel(g, "Selected", Color(0.85f, 0.9f, 1, 0.3f));
  RectTransform::Of(cell->selectedBG->GetTransform().Get())->Stretch();
  cell->notifyNewImg = T::AddPanel(g, "New", Color(1, 0.2f, 0.2f, 1));
  T::Place(cell->notifyNewImg->GetGameObject(), {70, 70}, {14, 14});
  cell->myToggle = g->AddComponent<Toggle>();
  cell->myToggle->SetGroup(toggleGroup.Get());
  // The toggle must exist before this call, as Listen ignores a cell without one. In an inactive
  // hierarchy listening stays off and ReUpdateSelectedIndex runs the handler itself.
  if (g->ActiveInHierarchy()) cell->Listen(true);
  cell->UpdateContent(record);
  // Adds the toggle to listToggle; the caller then adds the returned cell to `cells`. The two
  // steps together keep both vectors at the same length and order.
  cell->InitSelectedBG(index);
  return cell;
}

void AccessoryInventoryScrollViewBase::ShowTicketCells() {
  // Continues from the cells already made, so a repeated call adds nothing while the number of
  // tickets is unchanged.
  if (type != AccessoryTabType::All || !listTicket || listTicketCell.size() >= listTicket->size()) return;
  for (size_t i = listTicketCell.size(); i < listTicket->size(); ++i) {
    Ref<TicketInventoryScrollViewCell> cell =
        CreateTicketCell(cellContainerRect, toggleGroup, accessoryInventoryController, nullptr);
    cell->UpdateContent((*listTicket)[i]);
    // Ticket positions continue after the accessories: with 7 accessories the first ticket has
    // index 7, and in a grid of tickets alone it has index 0.
    cell->myIndex = static_cast<int32_t>(cells.size() + i);
    listTicketCell.push_back(cell);
  }
}

void AccessoryInventoryScrollViewBase::CreateEmptyCell() {
  // Cells added since the last call stand behind the old slot, so it is dropped and a new one made
  // at the end. A slot that is still last is kept.
  if (emtyCellObj &&
      emtyCellObj->GetTransform()->GetSiblingIndex() != cellContainerRect->GetTransform()->ChildCount() - 1)
    Drop(emtyCellObj);
  if (!emtyCellObj) {
    emtyCellObj = InventoryGrid::Slot(cellContainerRect, "EmptyCell");
    emtyCellObj->GetTransform()->SetAsLastSibling();
  }
}

// The placeholder appears when there are no records and no cells, and goes as soon as there is a
// record. The test on noneCellContent prevents a second one.
void AccessoryInventoryScrollViewBase::ShowNoneCell() {
  const bool any = (ListAccessoryCellDto && !ListAccessoryCellDto->empty()) ||
                   (type == AccessoryTabType::All && listTicket && !listTicket->empty());
  if (!any && cells.empty() && listTicketCell.empty() && !noneCellContent) {
    noneCellContent = InventoryGrid::NoneCell(cellContainerRect);
    noneCellContent->GetTransform()->SetAsFirstSibling();
  } else if (any && noneCellContent) {
    Drop(noneCellContent);
  }
}

void AccessoryInventoryScrollViewBase::ReUpdateSelectedIndex(int32_t index) {
  // The bound is checked against `cells` and then used for listToggle as well, which holds because
  // both have one entry per accessory cell.
  if (listToggle.empty() || index < 0 || static_cast<size_t>(index) >= cells.size()) return;
  // A toggle already on reports nothing: the selection is run for it here.
  const Ref<Toggle>& toggle = listToggle[static_cast<size_t>(index)];
  const bool wasOn = toggle->IsOn();
  toggle->SetIsOn(true);
  const Ref<AccessoryInventoryScrollViewCell>& cell = cells[static_cast<size_t>(index)];
  // An inactive cell has stopped listening, so switching its toggle on reaches nobody and the
  // handler is called here instead. For an active cell that was off, the listener has already done
  // it.
  if (wasOn || !cell->GetGameObject()->ActiveInHierarchy()) cell->OnCellValueChange(true);
}

// Moves the highlight by position. The old index is range-checked because it may be -1 after a
// rebind that found no match, or lie past the end once cells have been removed.
void AccessoryInventoryScrollViewBase::UpdateSelectedIndex(int32_t index) {
  if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < cells.size() && selectedIndex != index)
    cells[static_cast<size_t>(selectedIndex)]->ActiveSelectedBG(false);
  if (index >= 0 && static_cast<size_t>(index) < cells.size())
    cells[static_cast<size_t>(index)]->ActiveSelectedBG(true);
  selectedIndex = index;
}

void AccessoryInventoryScrollViewBase::SetScrollRectSetting() {
  RectTransform* rt = RectTransform::Of(cellContainerRect->GetTransform().Get());
  const float side = layoutGroup->cellSize.y;
  // Covers accessory and ticket cells together, since they share this grid; ContentHeight adds the
  // trailing slot itself. The offset is then reset to the top, so UpdateScrollPositon has to
  // follow and not precede this method.
  const float h = InventoryGrid::ContentHeight(cells.size() + listTicketCell.size(), side, layoutGroup->spacing.y,
                                               static_cast<float>(layoutGroup->padding.top), viewportHeight);
  rt->SetSizeDelta({rt->SizeDelta().x, h});
  rt->SetAnchoredPosition({0, 0});
}

// Takes the content height from the size delta, so it depends on SetScrollRectSetting having run
// for the present number of cells.
void AccessoryInventoryScrollViewBase::UpdateScrollPositon(int32_t index) {
  RectTransform* rt = RectTransform::Of(cellContainerRect->GetTransform().Get());
  const float y =
      InventoryGrid::ScrollPosition(index, layoutGroup->cellSize.y, layoutGroup->spacing.y,
                                    static_cast<float>(layoutGroup->padding.top), rt->SizeDelta().y, viewportHeight);
  rt->SetAnchoredPosition({0, y});
}

float AccessoryInventoryScrollViewBase::ContentPosition() const {
  return RectTransform::Of(cellContainerRect->GetTransform().Get())->AnchoredPosition().y;
}

void AccessoryInventoryScrollViewBase::ReUpdateContent(const Str& selectedObjId) {
  GetListAccessory();
  if (cells.empty() || !ListAccessoryCellDto || ListAccessoryCellDto->empty()) return;
  // Rebinds by position up to the shorter of the two counts; no cell is created or removed here.
  const size_t n = std::min(cells.size(), ListAccessoryCellDto->size());
  for (size_t i = 0; i < n; ++i) cells[i]->ReUpdateContent((*ListAccessoryCellDto)[i], static_cast<int32_t>(i));
  // The selection is found again by ObjectID because positions may have changed. Without a match
  // the index stays at -1 and no selection is run.
  selectedIndex = -1;
  for (size_t i = 0; i < n; ++i)
    if (!selectedObjId.IsNullOrEmpty() && cells[i]->accessory->ObjectID == selectedObjId)
      selectedIndex = static_cast<int32_t>(i);
  if (selectedIndex >= 0) ReUpdateSelectedIndex(selectedIndex);
}

// Removes the cells of the consumed accessories, then rebinds the rest by position. The
// controller's records must be rebuilt beforehand, since they are read again here. A list with no
// cells yet has nothing to correct and reads its records when enabled.
void AccessoryInventoryScrollViewBase::ReLoadChild(const List<Str>& consumeIds, const Str& selectedObjId) {
  if (cells.empty()) return;
  if (consumeIds)
    for (const Str& id : *consumeIds) {
      if (id.IsNullOrEmpty()) continue;
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i]->accessory && cells[i]->accessory->ObjectID == id) {
          // The toggle leaves its group before its object is destroyed, so the group is not left
          // holding it.
          if (toggleGroup && cells[i]->myToggle) cells[i]->myToggle->SetGroup(nullptr);
          EngineObject::Destroy(cells[i]->GetGameObject());
          // The toggle and the cell are erased as a pair to keep the indexes aligned. With cells
          // A, B, C and B consumed, C moves to position 1 in both vectors, and ReUpdateContent
          // below gives it myIndex 1.
          listToggle.erase(std::find(listToggle.begin(), listToggle.end(), cells[i]->myToggle));
          cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
    }
  GetListAccessory();
  if (cells.empty() && (type != AccessoryTabType::All || !listTicket || listTicket->empty())) {
    HideAccessoryPanels();
    ShowNoneCell();
    return;
  }
  ReUpdateContent(selectedObjId);
}

// Rebinds the two cells touched by an equip where they stand, without sorting or selecting again.
// An empty id or a null record is skipped, as when no accessory had to come off.
void AccessoryInventoryScrollViewBase::ReUpdateCellContentAffterEquip(const Str& equipedObjId, const Str& unEquipObjId,
                                                                      const Ref<AccessoryCellDto>& accessoryEquip,
                                                                      const Ref<AccessoryCellDto>& accessoryUnEquip) {
  if (!ListAccessoryCellDto || ListAccessoryCellDto->empty()) return;
  auto rebind = [this](const Str& id, const Ref<AccessoryCellDto>& record) {
    if (id.IsNullOrEmpty() || !record) return;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]->accessory && cells[i]->accessory->ObjectID == id)
        cells[i]->ReUpdateContent(record, static_cast<int32_t>(i));
  };
  rebind(equipedObjId, accessoryEquip);
  rebind(unEquipObjId, accessoryUnEquip);
}

// Redraws existing ticket cells by position from the controller's owned tickets; cells are neither
// added nor removed.
void AccessoryInventoryScrollViewBase::ReUpdateTicketCell() {
  if (type != AccessoryTabType::All) return;
  listTicket = accessoryInventoryController ? accessoryInventoryController->OwnedTickets() : nullptr;
  if (!listTicket) return;
  for (size_t i = 0; i < listTicketCell.size() && i < listTicket->size(); ++i)
    listTicketCell[i]->UpdateContent((*listTicket)[i]);
}

// Decides whether a selection shows the model again: when nothing was selected before, when the
// hub reports a tab change, during the controller's re-click window, or when the ID differs. It
// compares ID and not ObjectID, so moving between two records with the same ID keeps the model
// already shown.
bool AccessoryInventoryScrollViewBase::CheckReClickCell(const Ref<AccessoryCellDto>& accessory) const {
  const AccessoryInventoryController* c = accessoryInventoryController;
  return !currentAccessorySelected || (c && c->C_LArsenal && c->C_LArsenal->isChangeTab) ||
         (c && c->isReClickInventory) || (accessory && currentAccessorySelected->ID != accessory->ID);
}

// Matches tickets by ID, so the redraw does not depend on the cell's position.
void AccessoryInventoryScrollViewBase::UpdateTicketInfo(const Ref<BoosterCellDto>& record) {
  if (!record || listTicketCell.empty()) return;
  listTicket = accessoryInventoryController ? accessoryInventoryController->OwnedTickets() : listTicket;
  for (const Ref<TicketInventoryScrollViewCell>& cell : listTicketCell)
    if (cell->ticketCellDto && cell->ticketCellDto->ID == record->ID) cell->UpdateContent(record);
}

// Matches by ObjectID, so another accessory with the same ID keeps its own mark.
void AccessoryInventoryScrollViewBase::SubtractionNotify(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) return;
  for (const Ref<AccessoryInventoryScrollViewCell>& c : cells)
    if (c->accessory && c->accessory->ObjectID == accessory->ObjectID) c->EnableNotifyImg(false);
}

// ---- ticket list -----------------------------------------------------------------------------------

Ref<TicketInventoryScrollView> TicketInventoryScrollView::Create(const Ref<GameObject>& parent,
                                                                 AccessoryInventoryController* controller) {
  Ref<GameObject> page = RectTransform::Create("TicketList", parent->GetTransform());
  Ref<TicketInventoryScrollView> list = page->AddComponent<TicketInventoryScrollView>();
  list->accessoryInventoryController = controller;
  InventoryGrid::Build(page, list->cellContainerRect, list->layoutGroup, list->toggleGroup, list->scrollBar);
  InventoryGrid::Viewport(page, list->cellContainerRect);
  return list;
}

void TicketInventoryScrollView::OnEnable() { StartCoroutine(IEInitData()); }

Routine TicketInventoryScrollView::IEInitData() {
  co_await WaitForSeconds(0.05f);
  // Read after the wait, and before ShowNoneCell and InitData, which both work from this list.
  ListTicket = accessoryInventoryController ? accessoryInventoryController->OwnedTickets() : nullptr;
  ShowNoneCell();
  InitData();
}

void TicketInventoryScrollView::InitData() {
  selectedIndex = 0;
  UpdateContent(ListTicket);
}

void TicketInventoryScrollView::ShowNoneCell() {
  const bool any = ListTicket && !ListTicket->empty();
  if (!any && cells.empty() && !noneCellContent) {
    noneCellContent = InventoryGrid::NoneCell(cellContainerRect);
  } else if (any && noneCellContent) {
    Drop(noneCellContent);
  }
}

void TicketInventoryScrollView::UpdateContent(const List<Ref<BoosterCellDto>>& data) {
  const size_t n = data ? data->size() : 0;
  InventoryGrid::ShowScrollBar(layoutGroup, scrollBar, n > InventoryGrid::kScrollBarAbove);
  if (n == 0) {
    // Made once and reused while the list stays empty. Passing a null ticket tells the controller
    // that nothing is selected.
    if (!emptyObj) emptyObj = InventoryGrid::Slot(cellContainerRect, "EmptyCell");
    if (accessoryInventoryController) accessoryInventoryController->SelectTicket(nullptr);
    return;
  }
  // Brings up the ticket panel before a ticket is selected into it, and only from the open page.
  if (accessoryInventoryController && GetGameObject()->ActiveSelf()) accessoryInventoryController->ShowPanel(true);
  if (cells.size() < n) {
    // A fresh cell for every ticket; the earlier ones go.
    for (const Ref<TicketInventoryScrollViewCell>& c : cells) EngineObject::Destroy(c->GetGameObject());
    cells.clear();
    for (size_t i = 0; i < n; ++i) {
      Ref<TicketInventoryScrollViewCell> cell =
          CreateTicketCell(cellContainerRect, toggleGroup, accessoryInventoryController, this);
      cell->UpdateContent((*data)[i]);
      cell->InitSelectedBG(static_cast<int32_t>(i));
      cells.push_back(cell);
    }
    Drop(emptyObj);
    Drop(noneCellContent);
    // The earlier slot was dropped above and this one is made after the cells, so it stands behind
    // them as the extra cell ContentHeight counts.
    emptyObj = InventoryGrid::Slot(cellContainerRect, "EmptyCell");
    RectTransform* rt = RectTransform::Of(cellContainerRect->GetTransform().Get());
    // 480 is passed as the viewport height, so a few tickets still get content that tall.
    rt->SetSizeDelta(
        {rt->SizeDelta().x, InventoryGrid::ContentHeight(n, layoutGroup->cellSize.y, layoutGroup->spacing.y,
                                                         static_cast<float>(layoutGroup->padding.top), 480)});
    ReUpdateSelectedIndex(selectedIndex);
    return;
  }
  selectedIndex = 0;
  ReUpdateSelectedIndex(0);
}

void TicketInventoryScrollView::ReUpdateSelectedIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return;
  cells[static_cast<size_t>(index)]->ActiveToggle();
}

void TicketInventoryScrollView::UpdateTicketInfo(const Ref<BoosterCellDto>& record) {
  if (!record || cells.empty()) return;
  for (const Ref<TicketInventoryScrollViewCell>& cell : cells)
    if (cell->ticketCellDto && cell->ticketCellDto->ID == record->ID) cell->UpdateContent(record);
}

// Rebinds by position and leaves the selection alone, so a ticket beyond the existing cells gets
// its cell in UpdateContent and not here.
void TicketInventoryScrollView::ReUpdateTicketCell() {
  ListTicket = accessoryInventoryController ? accessoryInventoryController->OwnedTickets() : nullptr;
  if (!ListTicket) return;
  for (size_t i = 0; i < cells.size() && i < ListTicket->size(); ++i) cells[i]->UpdateContent((*ListTicket)[i]);
}

}  // namespace accessories
