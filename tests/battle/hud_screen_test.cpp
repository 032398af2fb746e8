// The battle screen's running widgets in a main-mode battle: the target markers follow the last
// bots of a round and let go of the dead, the finder press opens the finder's window, an
// enemy's hit on the player turns a warning arrow towards that enemy, and a drag on the empty
// screen turns the view through the touch pad.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/hud/S_MathHelper.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UITouchPad.h"
#include "battle/hud/UIWarning.h"
#include "battle/player/PlayerRotate.h"
#include "engine/io/Input.h"
#include "engine/ui/Ui.h"

namespace battle_test {
namespace {

class HudScreenTest : public ModeFixture {
 protected:
  void StartWithBots() {
    StartModeBattle();
    target = Component::FindObjectOfType<UITarget>(true);
    warnings = UIWarningManager::Instance();
    ASSERT_TRUE(target);
    ASSERT_TRUE(warnings);
    ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
    engine.Step();
  }
  Ref<UITargetIndicator> MarkerOf(const Ref<BotNetwork>& bot) const {
    for (const Ref<UITargetIndicator>& m : target->remoteObjs)
      if (m && m->bot == bot) return m;
    return {};
  }
  int ArrowsOn() const {
    return static_cast<int>(std::count_if(warnings->ArrowPool.begin(), warnings->ArrowPool.end(),
                                          [](const auto& a) { return a && a->IsOn(); }));
  }
  Ref<UITarget> target;
  Ref<UIWarningManager> warnings;
};

TEST_F(HudScreenTest, TheRoundsLastBotsAreMarkedAndTheirMarkersLetGoOfTheDead) {
  StartWithBots();
  EXPECT_TRUE(target->remoteObjs.empty()) << "a full round marks nobody";
  // The first kill leaves five or fewer to kill this round: the battle marks the rest.
  LiveBots().front()->BotTakeDamage(true, 1, 10000, false);
  engine.Step();
  std::vector<Ref<BotNetwork>> live = LiveBots();
  ASSERT_FALSE(live.empty());
  for (const Ref<BotNetwork>& bot : live) {
    Ref<UITargetIndicator> mark = MarkerOf(bot);
    ASSERT_TRUE(mark) << bot->GetGameObject()->Name();
    EXPECT_TRUE(mark->GetGameObject()->ActiveInHierarchy());
    // Placed through the camera and kept inside the screen.
    const Vector2 at = mark->myRectTransform->AnchoredPosition();
    EXPECT_LE(std::abs(at.x), 960.0f);
    EXPECT_LE(std::abs(at.y), 540.0f);
  }
  Ref<BotNetwork> victim = live.front();
  Ref<UITargetIndicator> mark = MarkerOf(victim);
  victim->BotTakeDamage(true, 1, 10000, false);
  engine.Step();
  EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(mark->objectToFollow);
  // The freed marker is the next one handed out, once the player's spawn recycles it.
  target->OnLocalSpawn(nullptr);
  ASSERT_FALSE(target->uiTargetPrefabCache.empty());
  EXPECT_EQ(target->uiTargetPrefabCache.back(), mark->GetGameObject());
}

TEST_F(HudScreenTest, TheFinderPressOpensTheFinderWindowForTenSeconds) {
  StartWithBots();
  Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true);
  ASSERT_TRUE(controls);
  controls->SocketO_Radar.Publish();
  EXPECT_TRUE(target->FinderShown());
  EXPECT_TRUE(target->targetIndicatorPanelRoot->ActiveSelf());
  EXPECT_FLOAT_EQ(warnings->canvasGroup->Alpha(), 0);
  engine.RunFor(10.1f);
  EXPECT_FALSE(target->FinderShown());
  EXPECT_FALSE(target->targetIndicatorPanelRoot->ActiveSelf());
  EXPECT_FLOAT_EQ(warnings->canvasGroup->Alpha(), 1);
}

TEST_F(HudScreenTest, AnEnemyHitTurnsAWarningArrowTowardsTheEnemy) {
  StartWithBots();
  EXPECT_EQ(ArrowsOn(), 0);
  Ref<BotNetwork> shooter = LiveBots().front();
  TUtilities::ProcessBulletsHitNonRaycast(shooter, 1);
  engine.Step();
  ASSERT_EQ(ArrowsOn(), 1);
  const auto& arrow = *std::find_if(warnings->ArrowPool.begin(), warnings->ArrowPool.end(),
                                    [](const auto& a) { return a && a->IsOn(); });
  EXPECT_EQ(arrow->_TargetTransform, shooter->GetTransform());
  const Ref<Transform> eye = warnings->MainCamera->GetTransform();
  const float expected =
      S_MathHelper::GroundAngleTo(eye->Forward(), eye->Position(), shooter->GetTransform()->Position());
  EXPECT_NEAR(Mathf::DeltaAngle(arrow->_ArrowRect->LocalEulerAngles().z, expected), 0, 0.5f);
  // It expires after the main target's time.
  engine.RunFor(warnings->MainTargetShowTime + 0.1f);
  EXPECT_EQ(ArrowsOn(), 0);
}

TEST_F(HudScreenTest, ADragOnTheEmptyScreenTurnsTheView) {
  StartWithBots();
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  ASSERT_TRUE(rig);
  PlayerRotate& yaw = *rig->PlayerRotate;
  const float before = yaw.rotation;
  const Vector2 p{700, 620};
  InputScript::SetTouches({Touch{0, p, {}, TouchPhase::Began}});
  engine.Step();
  InputScript::SetTouches({Touch{0, p + Vector2(30, 0), {}, TouchPhase::Moved}});
  engine.Step();
  // The screen's own pad took the drag (no control lies under the touch).
  Ref<UITouchPad> pad = Component::FindObjectOfType<UITouchPad>();
  ASSERT_TRUE(pad && pad->touchpad);
  EXPECT_GT(pad->touchpad->HorizontalValue(), 0.0f);
  EXPECT_EQ(Input::GetAxis("Touch X"), pad->touchpad->HorizontalValue());
  EXPECT_NE(yaw.rotation, before);
  InputScript::SetTouches({Touch{0, p + Vector2(30, 0), {}, TouchPhase::Ended}});
  engine.Step();
  EXPECT_EQ(Input::GetAxis("Touch X"), 0.0f);
}

}  // namespace
}  // namespace battle_test
