#include <gtest/gtest.h>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
RectTransform& RT(const Ref<GameObject>& g) { return *static_cast<RectTransform*>(g->GetTransform().Get()); }
// Centre in canvas units from the canvas centre (the overlay canvas is unscaled at 1920 x 1080).
Vector2 Centre(const Ref<GameObject>& g) {
  auto c = RT(g).WorldCorners();
  return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2) - UiScene::Screen({0, 0});
}
}  // namespace

TEST(UiLayout, VerticalGroupWithFitterAndDisabledRelayout) {
  UiScene s;
  auto list = UiScene::MakeRect("list", s.canvasObject, {0, 0}, {400, 1000});
  auto group = list->AddComponent<VerticalLayoutGroup>();
  group->padding.top = 23;
  group->padding.left = 10;
  group->spacing = 20;
  std::vector<Ref<GameObject>> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(UiScene::MakeRect("r" + std::to_string(i), list, {0, 0}, {100, 50}));
  rows[1]->AddComponent<LayoutElement>()->ignoreLayout = true;
  s.engine.Step();
  EXPECT_EQ(Centre(rows[0]), Vector2(-140, 500 - 23 - 25));
  EXPECT_EQ(Centre(rows[2]), Vector2(-140, 500 - 23 - 70 - 25));
  EXPECT_EQ(group->PreferredSize(), Vector2(110, 23 + 50 + 20 + 50));

  auto fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  rows[1]->GetComponent<LayoutElement>()->ignoreLayout = false;
  group->childAlignment = TextAnchor::UpperCenter;
  s.engine.Step();
  EXPECT_FLOAT_EQ(RT(list).Height(), 23 + 3 * 50 + 2 * 20);
  EXPECT_FLOAT_EQ(Centre(rows[1]).x, 5);  // centred in the padded width (10 on the left)

  // A disabled group leaves its children where they are.
  group->SetEnabled(false);
  RT(rows[0]).SetAnchoredPosition({300, 300});
  s.engine.Step();
  EXPECT_EQ(RT(rows[0]).AnchoredPosition(), Vector2(300, 300));
  group->SetEnabled(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  EXPECT_FLOAT_EQ(Centre(rows[0]).x, 5);
}

TEST(UiLayout, GridPlacesCellsInRows) {
  UiScene s;
  auto grid = UiScene::MakeRect("grid", s.canvasObject, {0, 0}, {600, 600});
  auto g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {30, 45};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<Ref<GameObject>> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(UiScene::MakeRect("c" + std::to_string(i), grid, {0, 0}, {10, 10}));
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  EXPECT_EQ(g->PreferredSize(), Vector2(230, 245));
  EXPECT_EQ(Centre(cells[0]), Vector2(-250, 250));
  EXPECT_EQ(Centre(cells[1]), Vector2(-120, 250));
  EXPECT_EQ(Centre(cells[3]), Vector2(-120, 105));
  EXPECT_EQ(RT(cells[3]).GetRect().Size(), Vector2(100, 100));
}

TEST(UiLayout, MaskRefusesHitsOutsideItsRect) {
  UiScene s;
  auto viewport = UiScene::MakeRect("viewport", s.canvasObject, {0, 0}, {200, 200});
  viewport->AddComponent<RectMask2D>();
  s.MakeButton("cell", viewport, {150, 0}, {200, 100});
  s.Tap(UiScene::Screen({180, 0}));
  EXPECT_TRUE(s.events.empty());
  s.Tap(UiScene::Screen({80, 0}));
  EXPECT_EQ(s.events, std::vector<std::string>{"cell:click"});
}
