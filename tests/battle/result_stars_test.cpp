// The star panel in a main-mode battle offline (stars: the win, at most 600 s, three riflemen):
// it slides in two seconds into the battle and out ten seconds after that opening, and at the
// match end its lines show the same decision as the result's stars.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeFixture.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/result/UIStarInfo.h"
#include "engine/ui/RectTransform.h"
#include "ui/texts/UITextContent.h"

namespace battle_test {
namespace {

class StarPanelTest : public ModeFixture {};

TEST_F(StarPanelTest, ItSlidesInByItselfAndAtTheMatchEndShowsTheResultsStars) {
  StartModeBattle();
  Ref<UIStarInfo> panel = EngineObject::FindObjectOfType<UIStarInfo>(true);
  ASSERT_TRUE(panel);
  RunSeconds(2 + UIStarInfo::kSlideSeconds + 0.1f);
  EXPECT_TRUE(panel->PanelShown());
  EXPECT_EQ(panel->stars[0]->GetText(), UITextContent::ui_quest_star_1());
  RunSeconds(UIStarInfo::kOpenSeconds);
  EXPECT_FALSE(panel->PanelShown());
  EXPECT_TRUE(panel->OpenArd);

  KillAtPace(1, 400);
  ASSERT_FALSE(recorder->matchEnds.empty());
  List<int32_t> passed = Netwrok::GameClient::Instance()->GetStar().second;
  ASSERT_TRUE(passed);
  EXPECT_EQ(panel->ticks[0]->FillAmount(), 1);
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    const bool listed = std::find(passed->begin(), passed->end(), line) != passed->end();
    EXPECT_EQ(panel->ticks[static_cast<size_t>(line)]->FillAmount(), listed ? 1 : 0);
    EXPECT_EQ(panel->fails[static_cast<size_t>(line)]->ActiveSelf(), !listed);
  }
}

TEST_F(StarPanelTest, ADeathEmptiesTheNeverDieLineAndSlidesThePanelIn) {
  // As the packaged levels list them: never die, then a time.
  Level()->StarConfig = NewMap<int32_t, int32_t>();
  Level()->StarConfig->Set(2, 0);
  Level()->StarConfig->Set(5, 600);
  StartModeBattle();
  Ref<UIStarInfo> panel = EngineObject::FindObjectOfType<UIStarInfo>(true);
  ASSERT_TRUE(panel);
  RunSeconds(2 + UIStarInfo::kSlideSeconds + UIStarInfo::kOpenSeconds + UIStarInfo::kSlideSeconds + 0.1f);
  ASSERT_FALSE(panel->PanelShown());
  const int32_t line = Netwrok::GameClient::Instance()->GetStarIndex({2}).first;
  ASSERT_GE(line, 0);
  ASSERT_LT(line, 3);
  const size_t i = static_cast<size_t>(line);
  EXPECT_FALSE(panel->fails[i]->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
  RunSeconds(UIStarInfo::kSlideSeconds + 0.1f);
  EXPECT_EQ(panel->ticks[i]->FillAmount(), 0);
  EXPECT_TRUE(panel->fails[i]->ActiveSelf());
  EXPECT_TRUE(panel->PanelShown());
}

// The world rectangle of a widget: lower-left and upper-right corners.
struct Box {
  float left, bottom, right, top;
};
Box BoxOf(const Ref<Transform>& t) {
  const auto corners = RectTransform::Of(t.Get())->WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

TEST_F(StarPanelTest, ItsLinesStackDownThePanelWhichGrowsToHoldAWrappedLine) {
  // One condition: line 2 keeps whatever text it is given, here one too long for the panel's width.
  Level()->StarConfig = NewMap<int32_t, int32_t>();
  Level()->StarConfig->Set(5, 600);
  StartModeBattle();
  Ref<UIStarInfo> panel = EngineObject::FindObjectOfType<UIStarInfo>(true);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->layoutGroup);
  ASSERT_TRUE(panel->uiEnemyRemaining);
  RunSeconds(2 + UIStarInfo::kSlideSeconds + 0.1f);
  ASSERT_TRUE(panel->PanelShown());
  const Box before = BoxOf(panel->Panel->GetTransform()), line2Before = BoxOf(panel->stars[2]->GetTransform());
  panel->stars[2]->SetText(Str("Destroy every armoured car before the convoy reaches the bridge"));
  panel->HandleOpenBtnClicked();
  RunSeconds(0.1f);

  const Box box = BoxOf(panel->Panel->GetTransform());
  const RectOffset& padding = panel->layoutGroup->padding;
  float above = box.top - padding.top;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Ref<Text>& text = panel->stars[i];
    const Box line = BoxOf(text->GetTransform());
    // Each line as high as its text wraps, under the one above, inside the panel.
    EXPECT_NEAR(line.top - line.bottom, text->PreferredHeight(), 0.5f);
    EXPECT_LE(line.top, above + 0.5f);
    EXPECT_GE(line.left, box.left);
    EXPECT_LE(line.right, box.right);
    above = line.bottom;
  }
  ASSERT_GT(panel->stars[2]->LineCount(), 1);
  // The panel ends under its last line and grew by what line 2 grew; the frame behind it follows
  // past its own height.
  EXPECT_NEAR(box.bottom, above - padding.bottom, 0.5f);
  EXPECT_NEAR((box.top - box.bottom) - (before.top - before.bottom),
              panel->stars[2]->PreferredHeight() - (line2Before.top - line2Before.bottom), 0.5f);
  ASSERT_GT(box.top - box.bottom, 100);
  EXPECT_NEAR(panel->uiEnemyRemaining->Height(), box.top - box.bottom, 0.5f);
  // The line-2 star left the panel for the marks' layer.
  ASSERT_TRUE(panel->startSource);
  EXPECT_EQ(panel->startSource->GetTransform()->Parent(), panel->targetIndicatorParent);
}

}  // namespace
}  // namespace battle_test
