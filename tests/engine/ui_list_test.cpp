/*
 * Checks four scrolling parts against a scripted UI scene: a recycling cell view driven by a
 * position controller, a ScrollRect, its scroll bar, and a looping list with rows of unequal
 * height. A scene builder wires the parts, then a test scrolls by call or by scripted touches,
 * steps the engine frame by frame and reads back positions and the records shown. In the recycling
 * list the controller owns the position and the view follows through two listeners, with a shared
 * context carrying the selection and a refill counter back to the test.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
// One instance is shared by the test, the view and its cells, so contentUpdates totals the refills
// over the whole pool.
struct ListContext {
  int selected = -1;
  int contentUpdates = 0;
};

class NumberCell : public RecyclingCell<int, ListContext> {
 public:
  int shown = -1;
  void UpdateContent(const int& record) override {
    shown = record;
    ++GetContext()->contentUpdates;
  }
};

class NumberView : public RecyclingScrollView<int, ListContext> {
 public:
  int selections = 0;
  void Select(int index) {
    ++selections;
    GetContext()->selected = index;
    // The refresh may refill cells, so a test compares contentUpdates before and after a step, not
    // as an absolute count.
    Refresh();
  }
};

struct ListScene : UiScene {
  Ref<NumberView> view;
  Ref<ScrollPositionController> controller;
  std::shared_ptr<ListContext> context = std::make_shared<ListContext>();

  explicit ListScene(int records, bool loop = false) {
    auto viewObject = MakeRect("list", canvasObject, {0, 0}, {400, 500});
    viewObject->AddComponent<Image>();
    auto cell = MakeRect("cell", viewObject, {0, 0}, {400, 100});
    cell->AddComponent<NumberCell>();
    // The template is a child of the view it serves, so it is switched off to keep it from showing
    // as a row.
    cell->SetActive(false);
    view = viewObject->AddComponent<NumberView>();
    view->cellTemplate = cell;
    view->loop = loop;
    controller = viewObject->AddComponent<ScrollPositionController>();
    controller->loop = loop;
    // Data flows one way: a new controller position moves the view, and a settled selection
    // reaches Select. Both listeners are bound before SetTotalCount, so nothing the controller
    // reports from then on is missed.
    controller->OnValueChanged.AddListener(UiCall<float>::Bind<&NumberView::UpdatePosition>(view));
    controller->OnSelectionChanged.AddListener(UiCall<int>::Bind<&NumberView::Select>(view));
    // Must precede UpdateContents, since NumberCell dereferences the context whenever it is
    // filled.
    view->SetContext(context);
    std::vector<int> items;
    // Record i holds i * 10, so a shown value cannot be mistaken for an index: 5000 means record
    // 500.
    for (int i = 0; i < records; ++i) items.push_back(i * 10);
    view->UpdateContents(items);
    controller->SetTotalCount(records);
  }

  std::vector<int> Shown() const {
    std::vector<int> out;
    // The cast holds because the cell template carries a NumberCell.
    for (auto* c : view->VisibleCells()) out.push_back(static_cast<NumberCell*>(c)->shown);
    return out;
  }
};
}  // namespace

TEST(UiList, ThousandRecordsWithAtMostVisiblePlusTwoCells) {
  ListScene s(1000);
  // A view 500 high holds five cells of 100, so position 0 shows records 0 to 4.
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 10, 20, 30, 40}));
  ASSERT_TRUE(s.controller->ScrollTo(500, 0.4f));
  // The peak is sampled after each step because the pool could grow in mid-scroll and shrink
  // again. The limit of 7 is the five visible cells plus two.
  int maxPool = 0;
  for (int f = 0; f < 30; ++f) {
    s.engine.Step();
    maxPool = std::max(maxPool, s.view->PoolSize());
  }
  EXPECT_LE(maxPool, 7);
  EXPECT_FLOAT_EQ(s.controller->Position(), 500);
  // The scroll passes hundreds of records, yet only the one it lands on may be reported.
  EXPECT_EQ(s.view->selections, 1);
  EXPECT_EQ(s.context->selected, 500);
  EXPECT_EQ(s.Shown(), (std::vector<int>{5000, 5010, 5020, 5030, 5040}));

  // Half a record on: the four cells still in view keep their records; one new record comes in
  // and one cell takes it.
  int before = s.context->contentUpdates;
  // This bypasses the controller, which stays at 500. The view now spans 500.5 to 505.5: half of
  // record 500, four whole records and half of 505, hence six values.
  s.view->UpdatePosition(500.5f);
  EXPECT_EQ(s.context->contentUpdates, before + 1);
  EXPECT_EQ(s.Shown(), (std::vector<int>{5000, 5010, 5020, 5030, 5040, 5050}));

  // Out of range: clamped; nothing to scroll: refused.
  s.controller->ScrollTo(5000, 0);
  EXPECT_FLOAT_EQ(s.controller->Position(), 999);
  // Position means the record at the top edge, so at the last index, 999, record 9990 comes first.
  EXPECT_EQ(s.Shown().front(), 9990);
  ScrollPositionController* c = s.controller.Get();
  c->SetTotalCount(0);
  EXPECT_FALSE(c->ScrollTo(3, 0.2f));
  EXPECT_FALSE(c->JumpTo(3));
}

TEST(UiList, DragFlingSettlesOnOneRecord) {
  ListScene s(1000);
  // Matches the cell height, so 40 px of finger travel is 0.4 of a record.
  s.controller->pixelsPerItem = 100;
  Vector2 p = UiScene::Screen({0, 0});
  InputScript::SetTouches({Touch{0, p, {}, TouchPhase::Began}});
  s.engine.Step();
  for (int i = 1; i <= 6; ++i) {
    InputScript::SetTouches({Touch{0, p + Vector2(0, 40.0f * i), {}, TouchPhase::Moved}});
    s.engine.Step();
  }
  InputScript::SetTouches({Touch{0, p + Vector2(0, 240), {}, TouchPhase::Ended}});
  s.engine.Step();
  InputScript::SetTouches({});
  float released = s.controller->Position();
  // The finger travels 240 px, or 2.4 records; the bound of 1.5 leaves room for travel used up
  // before the drag starts.
  EXPECT_GT(released, 1.5f);
  s.engine.RunFrames(600);
  EXPECT_FALSE(s.controller->Moving());
  EXPECT_EQ(s.view->selections, 1);
  // Ending beyond the release point shows that the fling carried on, rather than snapping back to
  // the nearest record.
  EXPECT_GT(s.controller->Position(), released);
  EXPECT_FLOAT_EQ(s.controller->Position(), std::round(s.controller->Position()));
}

TEST(UiList, LoopWraps) {
  ListScene looped(3, true);
  // Three records fill five cells by wrapping: indices 3 and 4 show records 0 and 1.
  EXPECT_EQ(looped.Shown(), (std::vector<int>{0, 10, 20, 0, 10}));
  // One before the first record is the last, so -1 becomes 2 and the cells read on from there.
  looped.controller->JumpTo(-1);
  EXPECT_FLOAT_EQ(looped.controller->Position(), 2);
  EXPECT_EQ(looped.Shown(), (std::vector<int>{20, 0, 10, 20, 0}));
}

TEST(UiList, ScrollRectKeepsMovingOnUnscaledTimeAndStaysInBounds) {
  UiScene s;
  auto viewObject = UiScene::MakeRect("view", s.canvasObject, {0, 0}, {400, 500});
  viewObject->AddComponent<Image>();
  auto content = UiScene::MakeRect("content", viewObject, {0, 0}, {400, 2000});
  auto* rt = static_cast<RectTransform*>(content->GetTransform().Get());
  // With anchor and pivot both at the top edge, the anchored y equals the distance scrolled: 0 at
  // the top, 2000 - 500 = 1500 at the bottom.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, 0});
  auto scroll = viewObject->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = MovementType::Clamped;
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  // Scaled time stands still from here, so the coasting below can only come from unscaled time.
  Time::SetTimeScale(0);
  // Starting 100 below the centre keeps the whole 200 px upward drag inside the view, which
  // reaches 250 either way.
  Vector2 p = UiScene::Screen({0, -100});
  InputScript::SetTouches({Touch{0, p, {}, TouchPhase::Began}});
  s.engine.Step();
  for (int i = 1; i <= 5; ++i) {
    InputScript::SetTouches({Touch{0, p + Vector2(0, 40.0f * i), {}, TouchPhase::Moved}});
    s.engine.Step();
  }
  // The drag begins at the first move past the threshold (40 px up), so the content follows the
  // remaining 160 px.
  EXPECT_NEAR(rt->AnchoredPosition().y, 160, 1e-3f);
  InputScript::SetTouches({Touch{0, p + Vector2(0, 200), {}, TouchPhase::Ended}});
  s.engine.Step();
  InputScript::SetTouches({});
  float released = rt->AnchoredPosition().y;
  s.engine.RunFrames(600);
  EXPECT_GT(rt->AnchoredPosition().y, released + 100);
  EXPECT_LE(rt->AnchoredPosition().y, 1500);
  EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
  // Normalized position runs from 1 at the top to 0 at the bottom, the reverse of the anchored y.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 1500);

  // A scroll bar shows the position and moves the content.
  auto bar = UiScene::MakeRect("bar", viewObject, {190, 0}, {20, 500})->AddComponent<Scrollbar>();
  // Puts the bar's 1 at the top, in line with the normalized position.
  bar->direction = SliderDirection::BottomToTop;
  scroll->verticalScrollbar = bar;
  s.engine.Step();
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // The handle covers the visible share of the content: 500 / 2000.
  EXPECT_FLOAT_EQ(bar->Size(), 0.25f);
  s.driver.Set(bar, 1);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 0);
}

// A content that grows as it is moved past its old end stays where it was put: the scroll view
// reads its bounds after the layout that grows it, so its elastic pull has nothing to undo. A
// scroll view switched off lets its fling go.
TEST(UiList, ScrollRectReadsTheBoundsOfTheLayoutItsContentIsOwed) {
  UiScene s;
  auto viewObject = UiScene::MakeRect("view", s.canvasObject, {0, 0}, {400, 500});
  viewObject->AddComponent<Image>();
  auto content = UiScene::MakeRect("content", viewObject, {0, 0}, {400, 0});
  auto* rt = static_cast<RectTransform*>(content->GetTransform().Get());
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  content->AddComponent<VerticalLayoutGroup>();
  // The content takes its height from its row, so it changes only when a layout runs.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto row = UiScene::MakeRect("row", content, {0, 0}, {400, 600});
  auto scroll = viewObject->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  s.engine.RunFrames(2);
  ASSERT_FLOAT_EQ(rt->Height(), 600);

  static_cast<RectTransform*>(row->GetTransform().Get())->SetSizeDelta({400, 1600});
  // Set while the content is still 600 high, where the scroll range ends at 100. After the layout
  // makes it 1600 the range ends at 1100, so 1000 is valid; bounds read too early would pull it
  // back.
  rt->SetAnchoredPosition({0, 1000});
  s.engine.RunFrames(180);
  EXPECT_FLOAT_EQ(rt->Height(), 1600);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 1000);

  scroll->SetVelocity({0, 2000});
  scroll->SetEnabled(false);
  // Switched on again so that a velocity kept through the disable would show up as movement.
  scroll->SetEnabled(true);
  s.engine.RunFrames(60);
  EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 1000);
}

namespace {
struct Line {
  std::string text;
  float height;
};

class ChatRow : public Component, public ILoopRow<Line> {
 public:
  std::string shown;
  void ScrollCellContent(const Line& line) override {
    shown = line.text;
    // Row height comes from the record, so a reused row must have it set again each time it is
    // filled.
    GetGameObject()->GetComponent<LayoutElement>()->preferredHeight = line.height;
  }
};

struct ChatScene : UiScene {
  Ref<LoopingList<Line>> list;
  explicit ChatScene(int lines) {
    Templates::Register("ChatRow", [] {
      auto g = RectTransform::Create("row");
      g->AddComponent<LayoutElement>();
      g->AddComponent<ChatRow>();
      return g;
    });
    auto view = MakeRect("chat", canvasObject, {0, 0}, {600, 300});
    view->AddComponent<Image>();
    list = view->AddComponent<LoopingList<Line>>();
    list->content = MakeRect("content", view, {0, 0}, {0, 0});
    list->rowTemplateName = "ChatRow";
    // Every third line is 80 high and the others 50, so offsets cannot be computed from a single
    // row height.
    for (int i = 0; i < lines; ++i) list->items.push_back({"line " + std::to_string(i), i % 3 == 0 ? 80.0f : 50.0f});
    list->totalCount = lines;
  }
  // The record must have a row at the moment, since the result of RowOf is used unchecked.
  std::string Text(int index) const { return list->RowOf(index)->GetComponent<ChatRow>()->shown; }
  // The bottom of record `index`'s row below the viewport's top.
  float BottomOf(int index) const {
    auto* rt = RectTransform::Of(list->RowOf(index)->GetTransform().Get());
    auto* view = RectTransform::Of(list->GetTransform().Get());
    // Corner 1 is the upper left and corner 0 the lower left, so the result grows downwards; 300
    // is the viewport's bottom edge.
    return view->WorldCorners()[1].y - rt->WorldCorners()[0].y;
  }
};
}  // namespace

TEST(UiLoopingList, RefillFromEndShowsTheLastLineAtTheBottom) {
  ChatScene s(100);
  s.list->RefillFromEnd();
  EXPECT_EQ(s.list->LastShown(), 99);
  EXPECT_EQ(s.Text(99), "line 99");
  EXPECT_NEAR(s.BottomOf(99), 300, 1e-3f);
  // Six of the shortest rows fill the 300 px viewport; two more are allowed for rows cut at the
  // edges.
  EXPECT_LE(s.list->RowCount(), 300 / 50 + 2);

  s.list->RefillFromStart();
  EXPECT_EQ(s.list->FirstShown(), 0);
  EXPECT_NEAR(s.BottomOf(0), 80, 1e-3f);

  // A drag of 200 px up brings the rows up by as much (80 + 50 + 50 above, 20 of record 3),
  // then the list coasts and stops.
  s.engine.Step();
  s.driver.Drag(UiScene::Screen({0, 0}), UiScene::Screen({0, 200}));
  EXPECT_NEAR(s.BottomOf(3), 80 - 20, 1e-3f);
  EXPECT_LE(s.list->RowCount(), 300 / 50 + 3);
  s.engine.RunFrames(300);
  EXPECT_FALSE(s.list->Moving());
  // Record 3 was the first in view when the drag ended, so a later one proves the list coasted.
  EXPECT_GT(s.list->FirstShown(), 3);
  s.list->RefillFromStart();

  // Scrolling to the last line at 500 px/s ends with it at the bottom; rows stay few.
  ASSERT_TRUE(s.list->ScrollToIndex(1000, 500));  // clamped to 99
  int most = 0;
  // The frame cap ends the loop even if the list never stops; the check on Moving then fails.
  for (int f = 0; f < 1200 && s.list->Moving(); ++f) {  // about 5700 px at 500 px/s
    s.engine.Step();
    most = std::max(most, s.list->RowCount());
  }
  EXPECT_FALSE(s.list->Moving());
  EXPECT_EQ(s.list->LastShown(), 99);
  EXPECT_NEAR(s.BottomOf(99), 300, 1e-3f);
  EXPECT_LE(most, 300 / 50 + 3);

  // Changed records are shown again in place; a shorter list drops the rows past its end.
  s.list->items[98].text = "edited";
  // The count, not the size of items, sets the end: record 99 is still stored but no longer shown.
  s.list->totalCount = 99;
  s.list->RefreshInPlace();
  EXPECT_EQ(s.list->LastShown(), 98);
  EXPECT_EQ(s.Text(98), "edited");
  // Dropping the last row leaves no gap, as record 98 moves down to the bottom edge.
  EXPECT_NEAR(s.BottomOf(98), 300, 1e-3f);

  s.list->items.clear();
  s.list->totalCount = 0;
  EXPECT_FALSE(s.list->ScrollToIndex(3, 500));
  s.list->RefillFromEnd();
  // An emptied list reports -1 instead of an index left from the earlier fill.
  EXPECT_EQ(s.list->FirstShown(), -1);
}
