// The battle screen's running widgets in a main-mode battle: the target markers follow the last
// bots of a round and let go of the dead, the finder press opens the finder's window, an
// enemy's hit on the player turns a warning arrow towards that enemy, a drag on the empty screen
// turns the view through the touch pad, the crosshair widens with the player's shots, the reload
// arc follows the magazine, a hit plays the hit marker and the bullet camera fades the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/RemotePlayerModel.h"
#include "battle/hud/S_MathHelper.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIDynamicCrosshair.h"
#include "battle/hud/UIReloaderLine.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UIWarning.h"
#include "battle/player/CameraManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/UITouchPad.h"
#include "config/gen/arsenal.h"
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

TEST_F(HudScreenTest, AWarningArrowHidesWhileItsTargetsAvatarIsHidden) {
  StartWithBots();
  Ref<Transform> target = LiveBots().front()->GetTransform();
  Ref<RemotePlayerAnimator> avatar = target->GetGameObject()->AddComponent<RemotePlayerAnimator>();
  auto arrowOn = [&] {
    return std::any_of(warnings->ArrowPool.begin(), warnings->ArrowPool.end(),
                       [&](const auto& a) { return a && a->IsOn() && a->_TargetTransform == target; });
  };
  // Hidden: the warning is refused and its arrow is off by the next frame.
  ASSERT_FALSE(avatar->IsShow);
  EXPECT_FALSE(warnings->ShowZDWarning(target, 0, WarningType::Shoot));
  engine.Step();
  EXPECT_FALSE(arrowOn());
  // Shown: the arrow stays until the avatar hides again.
  avatar->OnShow(true);
  EXPECT_TRUE(warnings->ShowZDWarning(target, 0, WarningType::Shoot));
  engine.Step();
  EXPECT_TRUE(arrowOn());
  avatar->OnShow(false);
  engine.Step();
  EXPECT_FALSE(arrowOn());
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

// The shot times the rig published, for the crosshair's counting rule.
struct ShotLog {
  std::vector<float> times;
  void OnFire() { times.push_back(Time::TimeSinceStart()); }
};

class CrosshairTest : public HudScreenTest {
 protected:
  // Smallest 45, widest 250, counted shots 0.15 s apart.
  void Arm(Korvane::ConfigData::Enums::CrosshairType type, float perShot, float decrease) {
    gun = CarryMachineGun();
    gun->DynamicCrosshair =
        New<BM::DynamicCrosshair>(45, 250, perShot, decrease, 1, 1.5f, 0.5f, 0.15f, "crosshair_rifle", type);
    gun->AimCrosshair = true;
    StartWithBots();
    crosshair = Component::FindObjectOfType<UIDynamicCrosshair>();
    ASSERT_TRUE(crosshair);
  }
  float Size() const { return crosshair->CrosshairRectTransform()->SizeDelta().x; }
  Ref<BM::Weapon> gun;
  Ref<UIDynamicCrosshair> crosshair;
};

TEST_F(CrosshairTest, ARifleCrosshairWidensByEachCountedShotAndSettles) {
  Arm(Korvane::ConfigData::Enums::CrosshairType::Rifle, 50, 1);
  ASSERT_TRUE(crosshair->CurrentCrosshair) << "the weapon's own crosshair replaces the plain one";
  EXPECT_FALSE(crosshair->staticCrosshair->ActiveSelf());
  EXPECT_FLOAT_EQ(Size(), 45);
  ShotLog log;
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  rig->PlayerShooter->SocketO_Fire.AddListener(VelmorFW::EventDriven::Bind<&ShotLog::OnFire>(&log));
  InputScript::SetButton("Fire", true);
  engine.RunFor(0.55f);
  InputScript::SetButton("Fire", false);
  engine.RunFor(2);
  rig->PlayerShooter->SocketO_Fire.RemoveListener(VelmorFW::EventDriven::Bind<&ShotLog::OnFire>(&log));
  // Ten shots a second, but only those 0.15 s or more after the last counted one widen it.
  ASSERT_GE(log.times.size(), 4u);
  int counted = 0;
  float last = -1;
  for (float t : log.times)
    if (last < 0 || t - last >= 0.15f) {
      ++counted;
      last = t;
    }
  EXPECT_LT(counted, static_cast<int>(log.times.size()));
  // Each counted shot adds 50; the spread then loses 1 a second from the first shot on.
  const float elapsed = Time::TimeSinceStart() - log.times.front();
  EXPECT_NEAR(Size(), 45 + 50.0f * counted - elapsed, 0.1f);
  engine.RunFor(5);
  EXPECT_NEAR(Size(), 45 + 50.0f * counted - elapsed - 5, 0.1f);

  // Through the scope the arms draw in; out of it they are whole again.
  Ref<UIControl> controls = Component::FindObjectOfType<UIControl>(true);
  controls->SocketO_Aim.Publish(true);
  EXPECT_TRUE(crosshair->CurrentCrosshair->ActiveSelf());
  EXPECT_FLOAT_EQ(crosshair->crosshairItem->TopRectTransform->LocalScale().x, 0.5f);
  controls->SocketO_Aim.Publish(false);
  EXPECT_FLOAT_EQ(crosshair->crosshairItem->TopRectTransform->LocalScale().x, 1);
}

TEST_F(CrosshairTest, AMachineGunCrosshairWidensWhileTheViewTurnsAndNarrowsToItsSmallest) {
  // 150 a second while turning, 50 back a second at rest.
  Arm(Korvane::ConfigData::Enums::CrosshairType::Machine, 150, 50);
  EXPECT_FLOAT_EQ(Size(), 45);
  InputScript::SetAxis("Touch X", 1);
  engine.RunFor(0.5f);
  EXPECT_NEAR(Size(), 45 + 150 * 0.5f, 3);
  engine.RunFor(2);
  EXPECT_FLOAT_EQ(Size(), 250) << "held at its widest";
  InputScript::SetAxis("Touch X", 0);
  engine.RunFor(2);
  EXPECT_NEAR(Size(), 150, 1);
  engine.RunFor(3);
  EXPECT_FLOAT_EQ(Size(), 45) << "never below its smallest";
}

// The magazine counts the rig reported.
struct AmmoLog {
  std::vector<int32_t> current;
  void OnAmmo(int32_t, int32_t now, int32_t, bool) { current.push_back(now); }
};

TEST_F(CrosshairTest, TheReloadArcFollowsTheMagazineRedAtLowAndRefillsDuringAReload) {
  Arm(Korvane::ConfigData::Enums::CrosshairType::Rifle, 50, 1);
  Ref<UIReloaderLine> line = Component::FindObjectOfType<UIReloaderLine>();
  ASSERT_TRUE(line);
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  PlayerInventory& inventory = *rig->PlayerInventory;
  AmmoLog ammo;
  using VelmorFW::EventDriven::Bind;
  inventory.SocketO_UpdateAmmo.AddListener(Bind<&AmmoLog::OnAmmo>(&ammo));
  auto fireDownTo = [&](int32_t left) {
    InputScript::SetButton("Fire", true);
    RunUntil([&] { return !ammo.current.empty() && ammo.current.back() <= left; }, 10);
    InputScript::SetButton("Fire", false);
    engine.Step();
  };
  // The magazine of 30 at 14 (47 %) is green, at 13 (43 %) red; the arc's end turns with it.
  fireDownTo(14);
  ASSERT_EQ(ammo.current.back(), 14);
  EXPECT_FLOAT_EQ(line->maxAmmo, 30);
  EXPECT_NEAR(line->Fill(), 14.0f / 30, 1e-6f);
  EXPECT_EQ(line->reloadLineImg->color, Color(0, 1, 0, 1));
  fireDownTo(13);
  ASSERT_EQ(ammo.current.back(), 13);
  EXPECT_EQ(line->reloadLineImg->color, Color(1, 0, 0, 1));
  EXPECT_EQ(line->circalfillcolor->color, Color(1, 0, 0, 1));
  EXPECT_NEAR(Mathf::DeltaAngle(line->circleContainer->LocalEulerAngles().z, 13.0f / 30 * 58 - 58), 0, 1e-3f);
  // Another weapon's count leaves the arc alone.
  inventory.SocketO_UpdateAmmo.Publish(99, 30, 0, false);
  EXPECT_NEAR(line->Fill(), 13.0f / 30, 1e-6f);
  inventory.SocketO_UpdateAmmo.RemoveListener(Bind<&AmmoLog::OnAmmo>(&ammo));

  // The gun's 2 s reload refills it linearly with the crosshair hidden, ignoring counts meanwhile.
  Ref<GameObject> aim = crosshair->CurrentCrosshair;
  inventory.SocketO_Reload.Call();
  EXPECT_FALSE(aim->ActiveSelf());
  engine.RunFor(1);
  EXPECT_NEAR(line->Fill(), 13.0f / 30 + 17.0f / 30 * 0.5f, 0.01f);
  inventory.SocketO_UpdateAmmo.Publish(1, 2, 0, false);
  EXPECT_GT(line->Fill(), 0.5f);
  engine.RunFor(1.1f);
  EXPECT_FLOAT_EQ(line->Fill(), 1);
  EXPECT_TRUE(aim->ActiveSelf());
  EXPECT_FALSE(line->realoading);
  // A reload of a full arc ends at once.
  line->SocketO_MachineGunReload.Call(2);
  EXPECT_TRUE(aim->ActiveSelf());
  EXPECT_FALSE(line->realoading);
}

TEST_F(CrosshairTest, APlayersHitInViewPlaysTheHitMarkerWithItsSound) {
  Arm(Korvane::ConfigData::Enums::CrosshairType::Rifle, 50, 1);
  Ref<UIBulletDropHit> marker = Component::FindObjectOfType<UIBulletDropHit>();
  ASSERT_TRUE(marker);
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  const Ref<Camera> eye = Camera::Main();
  // Behind the camera: nothing plays.
  rig->PlayerShooter->SocketO_BulletDropHit.Publish(eye->ViewportToWorldPoint({0.5f, 0.5f, -10}));
  engine.Step();
  EXPECT_TRUE(marker->bulletDropHitAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(marker->myAudio->IsPlaying());
  rig->PlayerShooter->SocketO_BulletDropHit.Publish(eye->ViewportToWorldPoint({0.3f, 0.6f, 20}));
  engine.Step();
  EXPECT_TRUE(marker->bulletDropHitAnimator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  EXPECT_TRUE(marker->myAudio->IsPlaying());
  engine.RunFor(0.5f);
  EXPECT_TRUE(marker->bulletDropHitAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(HudScreenTest, TheBulletCameraFadesTheHudAndItsSkipBringsItBack) {
  StartWithBots();
  Ref<UIBulletTrail> trail = Component::FindObjectOfType<UIBulletTrail>();
  ASSERT_TRUE(trail);
  ASSERT_TRUE(trail->uiControl);
  ASSERT_TRUE(trail->uiShoreHold);
  CameraManager::Instance()->Enable(true);
  EXPECT_TRUE(trail->skipButton->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(trail->uiControl->Alpha(), 0);
  EXPECT_FALSE(trail->uiShoreHold->blocksRaycasts);
  UiDriver driver;
  ASSERT_TRUE(driver.Click(trail->skipButton->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  EXPECT_FALSE(trail->skipButton->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(trail->uiControl->Alpha(), 1);
  EXPECT_TRUE(trail->uiShoreHold->blocksRaycasts);
}

}  // namespace
}  // namespace battle_test
