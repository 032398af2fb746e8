// The star panel in a main-mode battle offline (stars: the win, at most 600 s, three riflemen):
// it slides in two seconds into the battle and out ten seconds after that opening, and at the
// match end its lines show the same decision as the result's stars.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeFixture.h"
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

}  // namespace
}  // namespace battle_test
