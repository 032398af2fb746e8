// The battle's camera components on the fixed frame clock: the auto-fire ray against a bot's
// collider once the controls switch it on, the bullet camera's frozen time, and the tutorial
// camera's delayed zoom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIControlLinks.h"
#include "battle/hud/UIControlScreen.h"
#include "battle/player/CameraAutoFire.h"
#include "battle/player/CameraManager.h"
#include "battle/player/CameraTutorial.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"

namespace battle_test {

using VelmorFW::EventDriven::Bind;

struct FlagLog {
  std::vector<bool> seen;
  void On(bool v) { seen.push_back(v); }
};

class CamerasTest : public RigFixture {
 protected:
  std::shared_ptr<FlagLog> log = std::make_shared<FlagLog>();
};

TEST_F(CamerasTest, TheAutoFireRayAnnouncesOnlyChangesOnceTheControlsSwitchItOn) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<UIControl> ui = UIControlScreen::Build(GameObject::Create("BattleScreen")->GetTransform());
  UIControlLinks::Connect(rig);
  Ref<CameraAutoFire> autoFire = rig->CameraAutoFire;
  ASSERT_TRUE(autoFire);
  autoFire->SocketO_AutoFire.AddListener(Bind<&FlagLog::On>(log));
  // A bot straight ahead, its head at the camera's height.
  Ref<BotNetwork> bot = SpawnOne(MakeManager(), 11, {0, 0, 20});
  ASSERT_TRUE(bot);
  AddPart(bot, "Head", "Head", {0, 2, 0});

  engine.RunFrames(30);
  EXPECT_TRUE(log->seen.empty()) << "the ray is off until the controls switch it on";

  ui->SocketO_DisableRaycast.Publish(false);
  engine.RunFrames(30);
  EXPECT_EQ(log->seen, std::vector<bool>{true}) << "several frames on the target: one announcement";
  EXPECT_TRUE(rig->PlayerInventory->currentWeapon->autoFire) << "the weapon fires on its own";

  bot->GetTransform()->SetPosition({15, 0, 20});
  engine.RunFrames(30);
  EXPECT_EQ(log->seen, (std::vector<bool>{true, false})) << "looking away: one announcement";

  bot->GetTransform()->SetPosition({0, 0, 20});
  engine.RunFrames(2);
  ui->SocketO_DisableRaycast.Publish(true);
  engine.RunFrames(10);
  EXPECT_EQ(log->seen, (std::vector<bool>{true, false, true, false})) << "switched off on the target";
  EXPECT_FALSE(rig->PlayerInventory->currentWeapon->autoFire);
}

TEST_F(CamerasTest, TheBulletCameraFreezesTheGameAndTheOtherSwitchesOnlyAnnounce) {
  Ref<CameraManager> hub = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  EXPECT_FALSE(hub->Enabled()) << "off until switched";
  EXPECT_EQ(CameraManager::Instance(), hub);
  hub->SocketO_EnableBothCam.AddListener(Bind<&FlagLog::On>(log));
  hub->HitTarget = true;

  hub->Enable(true);
  EXPECT_TRUE(hub->Enabled());
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_FALSE(hub->HitTarget);
  const float frozen = Time::TimeSinceStart();
  engine.RunFrames(10);
  EXPECT_EQ(Time::TimeSinceStart(), frozen);
  hub->Enable(false);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(hub->Enabled());
  EXPECT_EQ(log->seen, (std::vector<bool>{true, false}));

  hub->MuteBotSound(true);
  EXPECT_TRUE(hub->IsMuteBotSound);
  EXPECT_TRUE(hub->Enabled());
  EXPECT_EQ(Time::TimeScale(), 1) << "muting the enemies does not stop the game";
}

// The hub a first use finds is the first the scene holds, whether the only hub took its place as
// it woke or a search finds it: a hub that wakes beside another (or a template of one) is not kept.
TEST_F(CamerasTest, TheCameraHubIsTheSceneFirstWhenMoreThanOneExists) {
  struct Case {
    const char* why;
    int count;       // hubs, their objects made in turn as roots of the scene
    int wakesFirst;  // the one made awake; the others wake after all are made
    bool removeFirst;
  };
  const Case cases[] = {
      {"one hub", 1, 0, false},
      {"the second wakes first", 2, 1, false},
      {"the first wakes first", 2, 0, false},
      {"the kept one goes", 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CameraManager::Reset();
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<CameraManager>> hubs;
    for (int i = 0; i < c.count; ++i) {
      Ref<GameObject> g = GameObject::Create("CameraManager" + std::to_string(i));
      if (i != c.wakesFirst) g->SetActive(false);
      hubs.push_back(g->AddComponent<CameraManager>());
      objects.push_back(g);
    }
    for (const Ref<GameObject>& g : objects) g->SetActive(true);
    if (c.removeFirst) {
      EngineObject::Destroy(objects[0]);
      engine.Step();
      EXPECT_EQ(CameraManager::Instance(), hubs[1]);
    } else {
      EXPECT_EQ(CameraManager::Instance(), hubs[0]);
    }
    for (const Ref<GameObject>& g : objects)
      if (g) EngineObject::Destroy(g);
    engine.Step();
  }
}

TEST_F(CamerasTest, TheTutorialCameraZoomsOutAfterTwoSecondsAndBackAfterTwoAndAQuarter) {
  Ref<CameraManager> hub = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  Ref<GameObject> eye = GameObject::Create("TutorialCamera");
  Ref<Camera> camera = eye->AddComponent<Camera>();
  camera->SetFieldOfView(20);
  Ref<GameObject> gun = GameObject::Create("GunSpring", eye->GetTransform());
  Ref<CameraTutorial> tutorial = eye->AddComponent<CameraTutorial>();
  tutorial->myCamera = camera;
  tutorial->gunSpringObj = gun;
  engine.Step();

  hub->HideUI(true);
  EXPECT_FALSE(gun->ActiveSelf());
  RunSeconds(1.9f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 20) << "the zoom waits 2 s";
  RunSeconds(0.6f);
  EXPECT_LT(camera->FieldOfView(), 20);
  EXPECT_GT(camera->FieldOfView(), 10);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 10);

  hub->HideUI(false);
  RunSeconds(2.15f);
  EXPECT_LT(camera->FieldOfView(), 20);
  EXPECT_FALSE(gun->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 20);
  EXPECT_TRUE(gun->ActiveSelf());
}

}  // namespace battle_test
