// The star panel's enemies in a main-mode battle offline whose first star condition is two
// riflemen killed: each rifleman carries a star mark from its spawn; the kills open the notice with
// the enemy's name and a combo counter; reaching the amount takes the other marks down; the notice
// closes when its seconds run out. And the notice's own reveal: the name's flare, then the star's.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeFixture.h"
#include "battle/hud/UITarget.h"
#include "battle/pool/ObjectPool.h"
#include "battle/result/C_UIFlareImg.h"
#include "battle/result/C_UIKillBot.h"
#include "battle/result/UIStarInfo.h"
#include "ui/texts/UITextContent.h"

namespace battle_test {
namespace {

class StarMarksTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // Line 1: two riflemen (statistics id 11); line 2: at most 600 s.
    auto stars = NewMap<int32_t, int32_t>();
    stars->Set(1, 1);
    stars->Set(14, 2);
    stars->Set(5, 600);
    Level()->StarConfig = stars;
  }
  void StartWithPanel() {
    StartModeBattle();
    panel = EngineObject::FindObjectOfType<UIStarInfo>(true);
    ASSERT_TRUE(panel && panel->c_UIKillBot);
    notice = panel->c_UIKillBot;
  }
  std::string Counter() const { return notice->numberBotKillTxt->GetText().ValueOr(""); }
  // The stars now flying to (or flashing on) a line.
  std::vector<Ref<C_UIFlareImg>> FlyingStars(int32_t line) const {
    std::vector<Ref<C_UIFlareImg>> found;
    for (const Ref<C_UIFlareImg>& star :
         panel->starGroups[static_cast<size_t>(line)]->GetGameObject()->GetComponentsInChildren<C_UIFlareImg>(false))
      found.push_back(star);
    return found;
  }
  bool NoticeShown() const { return panel->uiKillBotObj->ActiveSelf(); }
  Ref<UIStarInfo> panel;
  Ref<C_UIKillBot> notice;
};

TEST_F(StarMarksTest, MarkedRiflemenOpenTheNoticeAndReachingTheAmountTakesTheOtherMarksDown) {
  StartWithPanel();
  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() == 3; }, 20));
  RunSeconds(0.25f);
  // The panel counts the kills from its first opening on, two seconds in.
  ASSERT_TRUE(RunUntil([&] { return panel->PanelShown(); }, 5));
  std::vector<Ref<BotNetwork>> riflemen = LiveBots();
  ASSERT_EQ(panel->listStarOnBotKillByGun.size(), 3u);
  for (const Ref<UITargetIndicator>& mark : panel->listStarOnBotKillByGun) {
    EXPECT_TRUE(mark->GetGameObject()->ActiveSelf());
    EXPECT_EQ(mark->indicatorType, IndicatorType::StarRequest);
    EXPECT_EQ(mark->positionCorrection, Vector2(0, 1));
    EXPECT_NE(std::find(riflemen.begin(), riflemen.end(), mark->bot), riflemen.end());
  }
  Ref<UITargetIndicator> survivorMark;
  for (const Ref<UITargetIndicator>& mark : panel->listStarOnBotKillByGun)
    if (mark->bot == riflemen[2]) survivorMark = mark;
  ASSERT_TRUE(survivorMark);

  riflemen[0]->BotTakeDamage(true, 1, 10000, false);
  const float firstKill = Time::TimeSinceStart();
  engine.Step();
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(notice->GetBotName(), UITextContent::GetBotNameByID(11));
  EXPECT_EQ(Counter(), "");
  EXPECT_EQ(panel->botKillByGun.combo, 1);

  RunSeconds(0.6f);
  riflemen[1]->BotTakeDamage(true, 1, 10000, false);
  engine.Step();
  EXPECT_EQ(Counter(), "x2");
  // The amount is reached: 0.1 s later the surviving rifleman's mark is down too.
  EXPECT_TRUE(survivorMark->GetGameObject()->ActiveSelf());
  RunSeconds(0.15f);
  EXPECT_FALSE(survivorMark->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(panel->listStarOnBotKillByGun.empty());
  // The two dead riflemen's marks went off where they stood (the survivor's was taken down), and
  // a star flies from each place to line 1's tick.
  EXPECT_TRUE(panel->starPosition.empty());
  std::vector<Ref<C_UIFlareImg>> flying = FlyingStars(1);
  ASSERT_EQ(flying.size(), 2u);
  const Vector2 tick = panel->ticks[1]->GetTransform().As<RectTransform>()->AnchoredPosition();
  Ref<RectTransform> first = flying[0]->GetTransform().As<RectTransform>();
  EXPECT_GT(Vector2::Distance(first->AnchoredPosition(), tick), 1.0f) << "still on its way";
  RunSeconds(firstKill + 0.05f + C_UIFlareImg::kFlySeconds + 0.05f - Time::TimeSinceStart());
  EXPECT_LT(Vector2::Distance(first->AnchoredPosition(), tick), 1e-3f);
  EXPECT_TRUE(flying[0]->flareObject->ActiveSelf()) << "it flashes on arrival";
  RunSeconds(C_UIFlareImg::kFlareSeconds + 0.75f);
  EXPECT_TRUE(FlyingStars(1).empty());
  EXPECT_EQ(ObjectPool::Instance()->QueuedCount(panel->starObjSource), 2) << "both stars went back to the pool";

  // 2 s from the opening, plus 0.5 s of the second kill's gap and 0.5 s of its star, less the
  // 0.6 s between the kills: the notice starts closing 3 s after the first kill.
  RunSeconds(firstKill + 2.95f - Time::TimeSinceStart());
  EXPECT_FALSE(panel->isStartCloseUIKillBot);
  RunSeconds(0.1f);
  EXPECT_TRUE(panel->isStartCloseUIKillBot);
  EXPECT_EQ(panel->botKillByGun.combo, 0);
  RunSeconds(C_UIKillBot::kCloseInfo + C_UIKillBot::kCloseShrink + 0.05f);
  EXPECT_FALSE(NoticeShown());
}

TEST_F(StarMarksTest, TheNoticeRevealsItsNameFlareThenItsStarFlare) {
  StartWithPanel();
  notice->SetBotName(Str("Rifleman"));
  notice->GetGameObject()->SetActive(true);
  EXPECT_TRUE(notice->OpenUICompleted());
  const float reveal = C_UIKillBot::kOpenFade + C_UIKillBot::kWiden;
  RunSeconds(reveal + 0.1f);
  // The name's flare has begun growing and fading; the star's has not started.
  EXPECT_GT(notice->rectBotNameFlare->LocalScale().x, 1.1f);
  EXPECT_LT(notice->canvasBotNameFlare->Alpha(), 1);
  EXPECT_EQ(notice->canvasStarImgFlare->Alpha(), 0);
  EXPECT_EQ(notice->canvasDescription->Alpha(), 1);
  RunSeconds(0.1f);
  EXPECT_GT(notice->canvasStarImgFlare->Alpha(), 0.5f);
  // The flares overlap: the name's is over at reveal + 0.5 s, the star's runs to reveal + 0.64 s.
  RunSeconds(reveal + C_UIKillBot::kFlare + 0.05f - (reveal + 0.2f));
  EXPECT_EQ(notice->canvasBotNameFlare->Alpha(), 0);
  EXPECT_NEAR(notice->rectBotNameFlare->LocalScale().x, 3, 1e-4f);
  EXPECT_GT(notice->canvasStarImgFlare->Alpha(), 0);
  // A notice destroyed during its flare stops it.
  EngineObject::Destroy(notice->GetGameObject());
  RunSeconds(0.5f);
  EXPECT_FALSE(notice);
}

}  // namespace
}  // namespace battle_test
