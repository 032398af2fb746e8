// The star panel in a main-mode battle offline (stars: the win, at most 600 s, three riflemen):
// it slides in two seconds into the battle and out ten seconds after that opening, and at the
// match end its lines show the same decision as the result's stars.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeFixture.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/result/UIStarInfo.h"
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

}  // namespace
}  // namespace battle_test
