// The arsenal's list views over the recycling list: a tap selects and scrolls, a second tap on the
// selected cell opens its view, the settling index of a scroll selects, a forced selection jumps at
// once, and the mixed item list sizes itself by its rows and shows its scroll bar past two.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/arsenal/ListViews.h"

namespace meta_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Keeps the ID of the record last handed to the cell, so a test can tell which record a recycled
// cell carries. It is -1 for a null record and for a cell that was never filled.
class WeaponCell : public WeaponScrollViewCell {
 public:
  void UpdateContent(const Ref<WeaponCellDto>& record) override { shown = record ? record->ID : -1; }
  int32_t shown = -1;
};

class ItemCell : public ItemScrollViewCell {
 public:
  void UpdateContent(const Ref<ItemCellDto>&) override {}
};

// Views and selections go to separate lists, so order is checked within each kind of call but not
// between the two.
struct Calls {
  std::vector<int32_t> views, selections;
  void View(int32_t i) { views.push_back(i); }
  void Selected(int32_t i) { selections.push_back(i); }
};

// The engine is declared first and so destroyed last, after the view and controller references are
// released.
template <class View, class Cell>
struct ListScene {
  Engine engine;
  Ref<View> view;
  Ref<ScrollPositionController> controller;

  ListScene() {
    Ref<GameObject> canvas = RectTransform::Create("canvas");
    canvas->AddComponent<Canvas>();
    Ref<GameObject> list = RectTransform::Create("list", canvas->GetTransform());
    RectTransform::Of(list->GetTransform().Get())->SetSizeDelta({400, 500});
    // The list stays inactive until its cell template, controller and scroll bar are wired, so
    // nothing that runs on activation finds them unset.
    list->SetActive(false);
    Ref<GameObject> cell = RectTransform::Create("cell", list->GetTransform());
    RectTransform::Of(cell->GetTransform().Get())->SetSizeDelta({400, 100});
    cell->AddComponent<Cell>();
    cell->SetActive(false);
    view = list->template AddComponent<View>();
    view->cellTemplate = cell;
    controller = list->template AddComponent<ScrollPositionController>();
    controller->scrollbar = RectTransform::Create("bar", list->GetTransform())->AddComponent<Scrollbar>();
    view->scrollPositionController = controller;
    list->SetActive(true);
  }
};

// IDs start at 100 so that an ID cannot pass for an index: index 2 carries ID 102.
List<Ref<WeaponCellDto>> Weapons(int n) {
  auto out = NewList<Ref<WeaponCellDto>>();
  for (int i = 0; i < n; ++i) {
    auto w = New<WeaponCellDto>();
    w->ID = 100 + i;
    out->push_back(w);
  }
  return out;
}

// Searches by the index a cell has now. Cells are reused as the list scrolls, so look one up again
// after a scroll instead of keeping it. Gives null when no visible cell has the index.
Ref<WeaponCell> ShownCell(const Ref<WeaponScrollView>& view, int32_t index) {
  for (auto* c : view->VisibleCells())
    if (c->Index() == index) return c->GetComponent<WeaponCell>();
  return nullptr;
}

TEST(ListViews, ATapSelectsAndScrollsAndASecondTapOpensTheWeapon) {
  ListScene<WeaponScrollView, WeaponCell> s;
  auto calls = std::make_shared<Calls>();
  auto context = std::make_shared<WeaponScrollViewContext>();
  context->OnViewWeapon = Bind<&Calls::View>(calls);
  context->OnSelectedIndexChanged = Bind<&Calls::Selected>(calls);
  s.view->UpdateData(Weapons(20), context);
  ASSERT_TRUE(context->OnPressedCell) << "the view answers its cells' taps";
  EXPECT_EQ(s.controller->TotalCount(), 20);

  Ref<WeaponCell> second = ShownCell(s.view, 2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->shown, 102);
  // The selection changes within the call, before a frame runs; only the scroll to position 2
  // needs the frames below.
  context->OnPressedCell(second, true);  // first tap: select and scroll only
  EXPECT_TRUE(calls->views.empty());
  EXPECT_EQ(context->SelectedIndex(), 2);
  s.engine.RunFrames(60);
  EXPECT_FLOAT_EQ(s.controller->Position(), 2);
  context->OnPressedCell(ShownCell(s.view, 2), true);  // the selected cell again: its view
  EXPECT_EQ(calls->views, std::vector<int32_t>{2});
  context->OnPressedCell(ShownCell(s.view, 3), false);
  // The cell is already selected by the press before, so only the false flag keeps its view from
  // opening.
  context->OnPressedCell(ShownCell(s.view, 3), false);  // not a view tap: only selects
  EXPECT_EQ(calls->views, std::vector<int32_t>{2});
  // Four presses give two reports, because pressing the selected cell again is no change of
  // selection.
  EXPECT_EQ(calls->selections, (std::vector<int32_t>{2, 3}));

  // A scroll that settles selects where it stops; a forced selection jumps without moving.
  s.controller->ScrollTo(9, 0.2f);
  s.engine.RunFrames(30);
  EXPECT_EQ(context->SelectedIndex(), 9);
  // No frame runs between this call and the checks, so both positions and the selection must be at
  // 15 when it returns.
  s.view->ForceUpdateSelection(15);
  EXPECT_FALSE(s.controller->Moving());
  EXPECT_FLOAT_EQ(s.controller->Position(), 15);
  EXPECT_FLOAT_EQ(s.view->CurrentPosition(), 15);
  EXPECT_EQ(context->SelectedIndex(), 15);
  // View and controller each store a position. This writes the view's alone, leaving 4 there and
  // 15 in the controller.
  s.view->UpdateCurrentPosition(4);
  EXPECT_FLOAT_EQ(s.view->CurrentPosition(), 4);
  EXPECT_FLOAT_EQ(s.controller->Position(), 15) << "only the stored position changes";

  // The view's handler leaves the context with the view, so neither keeps the other.
  GameObject::Destroy(s.view->GetGameObject());
  // The destruction is checked after a step of the engine. The test still holds the context, so it
  // outlives the view and its emptied handler can be read.
  s.engine.Step();
  EXPECT_FALSE(context->OnPressedCell);
}

TEST(ListViews, TheItemListFitsItsRowsAndShowsItsScrollBarPastTwo) {
  // Each row adds 198 to the height: 5 rows give 990 and 2 give 396. The campaign flag stops the
  // sizing but not the scroll bar, which still follows the record count.
  struct Case {
    int records;
    bool campaign;
    float height;
    bool scrollbar;
  } cases[] = {{5, false, 990, true}, {2, false, 396, false}, {5, true, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    ListScene<ItemScrollView, ItemCell> s;
    s.view->onCampaign = c.campaign;
    // The height starts at 0, so reading 0 back in the campaign case means that UpdateData left it
    // alone.
    s.view->Rect()->SetSizeDelta({400, 0});
    auto items = NewList<Ref<ItemCellDto>>();
    for (int i = 0; i < c.records; ++i) items->push_back(New<ItemCellDto>());
    s.view->UpdateData(items, std::make_shared<ItemScrollViewContext>());
    EXPECT_FLOAT_EQ(s.view->Rect()->SizeDelta().y, c.height) << "a campaign list is sized by its owner";
    EXPECT_EQ(s.controller->scrollbar->GetGameObject()->ActiveSelf(), c.scrollbar);
  }
}

TEST(ListViews, ASecondTapOnTheSelectedItemOpensItsKindsView) {
  ListScene<ItemScrollView, ItemCell> s;
  // One recorder per kind, so an index sent to the wrong callback shows up in the wrong list.
  auto weapons = std::make_shared<Calls>(), turrets = std::make_shared<Calls>(), ammo = std::make_shared<Calls>();
  auto context = std::make_shared<ItemScrollViewContext>();
  context->OnViewWeapon = Bind<&Calls::View>(weapons);
  context->OnViewTurret = Bind<&Calls::View>(turrets);
  context->OnViewAmmo = Bind<&Calls::View>(ammo);
  auto items = NewList<Ref<ItemCellDto>>();
  for (int kind = 0; kind < 3; ++kind) {
    auto item = New<ItemCellDto>();
    // The third item sets neither flag, and an item that is neither weapon nor turret opens the
    // ammo view.
    item->IsWeapon = kind == 0;
    item->IsTurret = kind == 1;
    items->push_back(item);
  }
  s.view->UpdateData(items, context);
  s.view->UpdateSelection(nullptr, true);  // no cell: nothing
  EXPECT_EQ(context->SelectedIndex(), -1);
  // The cells are gathered before any press, so the loop does not walk the view's own list while
  // presses act on the view.
  std::vector<Ref<ItemCell>> cells;
  for (auto* c : s.view->VisibleCells()) cells.push_back(c->GetComponent<ItemCell>());
  ASSERT_EQ(cells.size(), 3u);
  for (const Ref<ItemCell>& cell : cells) {
    context->OnPressedCell(cell, true);
    context->OnPressedCell(cell, true);
  }
  EXPECT_EQ(weapons->views, std::vector<int32_t>{0});
  EXPECT_EQ(turrets->views, std::vector<int32_t>{1});
  EXPECT_EQ(ammo->views, std::vector<int32_t>{2});
}

}  // namespace
}  // namespace meta_test
