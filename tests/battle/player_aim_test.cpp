// Help for the gunner on the real frame loop: auto aim takes the enemy nearest the line of sight
// and steers the view toward it, and fire assist fires on the enemy point under the crosshair that
// a ray reaches, never on one behind cover. The yaw's recoil kick flips its sign at random.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RigFixture.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/EnemyHealthBar.h"
#include "battle/player/CameraManager.h"
#include "battle/player/PlayerAim.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/RigLinks.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/battle_tuning.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"

namespace battle_test {
namespace {

class PlayerAimTest : public RigFixture {
 protected:
  void TearDown() override {
    Config::ToggleAutoAim = false;
    Config::ToggleFireAssist = false;
    Config::ToggleAimAssist = false;
    RigFixture::TearDown();
  }
};

TEST_F(PlayerAimTest, AutoAimSteersTowardTheEnemyNearestTheLineOfSight) {
  Config::ToggleAutoAim = true;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  // Aim points 1.3 up, so 0.7 below the eye: the nearer bot lies 1 m to the side, the farther 0.3 m.
  Ref<BotNetwork> near = SpawnOne(manager, 11, {1.0f, 0, 15});
  Ref<BotNetwork> far = SpawnOne(manager, 11, {-0.3f, 0, 40});
  InputScript::SetButton("Fire", true);
  engine.Step();
  EXPECT_EQ(rig->AutoAim->followTarget.Get(), far.Get()) << "nearest the line of sight, not nearest the gun";
  // The larger offset (down, 0.7) converges at the full factor, the other proportionally slower.
  EXPECT_NEAR(rig->CameraRotate->speed, 0.03f, 1e-6f);
  EXPECT_NEAR(rig->PlayerRotate->speed, 0.03f * 0.3f / 0.7f, 1e-5f);
  RunSeconds(0.5f);
  EXPECT_LT(rig->PlayerRotate->rotation, 0) << "the yaw turns toward the bot on the left";
  EXPECT_LT(rig->CameraRotate->rotation, 0) << "the pitch turns down";
  EXPECT_TRUE(near);
}

// A target with an auto-aim collider set is steered to the point of it nearest the line of sight,
// not to its aim point.
TEST_F(PlayerAimTest, AutoAimSteersToTheNearestPointOfATargetsAutoAimColliders) {
  Config::ToggleAutoAim = true;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  // The aim point straight ahead; the only auto-aim collider a metre to its right.
  Ref<BotNetwork> bot = SpawnOne(manager, 11, {0, 0, 20});
  Ref<GameObject> part = AddPart(bot, "AutoAim", "Body", {1.2f, 1.3f, 0});
  Ref<EnemyColliderAutoAim> set = bot->GetGameObject()->AddComponent<EnemyColliderAutoAim>();
  set->colliders = {part->GetComponent<SphereCollider>()};
  bot->colliderAutoAim = set;
  InputScript::SetButton("Fire", true);
  engine.Step();
  ASSERT_EQ(rig->AutoAim->followTarget.Get(), bot.Get());
  EXPECT_NEAR(rig->AutoAim->nearestPoint.x, set->nearestPoint.x, 1e-5f);
  EXPECT_GT(set->nearestPoint.x, 0.9f);
  RunSeconds(0.5f);
  EXPECT_GT(rig->PlayerRotate->rotation, 0) << "the yaw turns right, to the collider";
}

TEST_F(PlayerAimTest, AutoAimLeavesAViewThatIsOnTarget) {
  Config::ToggleAutoAim = true;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  // The aim point at local (0.05, 0.08) of the eye, inside the 0.1 box.
  SpawnOne(manager, 11, {0.05f, 0.78f, 20});
  InputScript::SetButton("Fire", true);
  RunSeconds(0.5f);
  ASSERT_TRUE(rig->AutoAim->followTarget);
  EXPECT_EQ(rig->PlayerRotate->rotation, 0);
  EXPECT_EQ(rig->CameraRotate->rotation, 0);
}

// Aim assist connected to the rig as auto aim is: it takes the aim point in its box, turns the
// view toward it until the point lies in the inner (slow) box, and hands the point out by its
// chance; letting go of the trigger ends the slow state.
TEST_F(PlayerAimTest, AimAssistFollowsThePointInItsBoxAndHandsItOutByItsChance) {
  Config::ToggleAimAssist = true;
  // Aim assist takes the kinds with ids up to 10 (and a few vehicle types) by their aim points.
  Ref<BM::EnemyStats> soldier = FixtureRifleman();
  soldier->Id = 5;
  config->BotStats->push_back(soldier);
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Ref<PlayerAimAssist> assist = rig->GetGameObject()->AddComponent<PlayerAimAssist>();
  assist->looker = rig->AutoAim->looker;
  RigLinks::Value(assist->SocketO_RotationXValue, rig->PlayerRotate->SocketO_RotationXValue, true);
  RigLinks::Value(assist->SocketO_RotationYValue, rig->CameraRotate->SocketO_RotationYValue, true);
  RigLinks::Condition(assist->SocketI_IsOutOfAmmo, rig->PlayerInventory->SocketO_IsOutOfAmmo);
  // The aim point lies 1.5 m to the right and 0.7 m below the eye, 20 m ahead: in the 2 m box.
  Ref<BotNetwork> bot = SpawnOne(manager, 5, {1.5f, 0, 20});
  bot->legals = {bot->legal};
  InputScript::SetButton("Fire", true);
  // The first search comes once timeFindNextTarget has passed on the battle clock.
  RunSeconds(1.5f);
  ASSERT_EQ(assist->followTarget.Get(), bot.Get());
  ASSERT_TRUE(assist->legal);
  EXPECT_GT(rig->PlayerRotate->rotation, 0) << "the yaw turns toward the bot on the right";
  EXPECT_LT(rig->CameraRotate->rotation, 0) << "the pitch turns down to the point";
  EXPECT_TRUE(assist->SocketO_GetSlowState.Call()) << "the turned view holds the point in the inner box";
  assist->rate = 99;
  EXPECT_EQ(assist->SocketO_GetLegal.Call().Get(), assist->legal.Get()) << "any draw of 0..99 is at most 99";
  assist->rate = -1;
  EXPECT_FALSE(assist->SocketO_GetLegal.Call());
  InputScript::SetButton("Fire", false);
  engine.Step();
  EXPECT_FALSE(assist->SocketO_GetSlowState.Call()) << "no slow state once the player stops firing";
}

TEST_F(PlayerAimTest, FireAssistFiresOnTheVisibleEnemyPointNotTheOneBehindCover) {
  Config::ToggleFireAssist = true;
  Stats(11).health = 100000;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> covered = SpawnOne(manager, 11, {0, 0, 20});
  Ref<BotNetwork> open = SpawnOne(manager, 11, {0.5f, 0, 20});
  for (const Ref<BotNetwork>& b : {covered, open}) b->fireAssistCheckPos = {b->legal};
  Ref<GameObject> post = GameObject::Create("Post");
  post->GetTransform()->SetPosition({0, 1.5f, 10});
  post->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 0.2f});
  // The crosshair on the covered bot's aim point.
  rig->CameraRotate->SetRotationYOffset(-std::atan2(0.7f, 20.0f) * Mathf::Rad2Deg);
  RunSeconds(3.4f);
  EXPECT_FALSE(rig->FireAssist->IsFireAssist()) << "the first check comes 3.5 s in";
  const int coveredBefore = covered->Health, openBefore = open->Health;
  RunSeconds(1);
  EXPECT_EQ(rig->FireAssist->LegalResult.Get(), open->legal.Get());
  EXPECT_TRUE(rig->FireAssist->IsFireAssist());
  EXPECT_TRUE(rig->PlayerInventory->currentWeapon->fireAssist) << "the inventory fires on its own";
  EXPECT_LT(open->Health, openBefore) << "the assisted shots go to the visible point";
  EXPECT_EQ(covered->Health, coveredBefore);
}

// Fire assist also opens fire on what the drop manager dropped under the crosshair: a map drop on
// the armour layer or a supporter's health pack or rocket box, within a ring 2.3 times the other
// items' (which must lie within the ring itself).
TEST_F(PlayerAimTest, FireAssistTakesADropUnderTheCrosshairWithinItsWiderRing) {
  Config::ToggleFireAssist = true;
  Ref<BoosterDropManager> drops = GameObject::Create("Drops")->AddComponent<BoosterDropManager>();
  drops->Drops.resize(1);
  drops->SupportDrops.resize(2);
  Ref<LocalPlayer> rig = MakeRig();
  Ref<PlayerFireAssist> assist = rig->FireAssist;
  engine.Step();
  ASSERT_TRUE(assist->GetLegalNew() == nullptr);
  ASSERT_TRUE(assist->CurentAimCam);
  const Ref<Camera>& eye = assist->CurentAimCam;
  const float s = static_cast<float>(Screen::Width()) / 1920.0f * assist->radius;
  auto pixelsOff = [&](Vector3 p) {
    Vector3 v = eye->WorldToViewportPoint(p);
    const float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height());
    return Vector2(v.x * W - W * 0.5f, v.y * H - H * 0.5f).Magnitude();
  };
  const Vector3 ahead = eye->GetTransform()->Position() + eye->GetTransform()->Forward() * 20;
  // A point 1.5 rings out: beyond the other items' ring, within the drops'.
  Vector3 between = ahead;
  while (pixelsOff(between) < 1.5f * s) between += eye->GetTransform()->Right() * 0.01f;
  ASSERT_LT(pixelsOff(between), 2.3f * s);
  auto drop = [](const char* tag, int layer, Vector3 at) {
    Ref<GameObject> g = GameObject::Create(tag);
    g->SetTag(tag);
    g->SetLayer(layer);
    g->GetTransform()->SetPosition(at);
    return g;
  };
  struct Case {
    const char* name;
    bool support;  // one of the supporters' drops, in their second package
    const char* tag;
    int layer;
    bool onCrosshair;
    bool taken;
  };
  const Case cases[] = {{"a map drop on the armour layer", false, "bonusrocket", 14, true, true},
                        {"a map drop 1.5 rings out", false, "bonusrocket", 14, false, true},
                        {"a map drop on another layer", false, "bonusrocket", 0, true, false},
                        {"a supporter's health pack", true, "bonushp", 0, true, true},
                        {"a supporter's rocket box 1.5 rings out", true, "bonusrocket", 0, false, true},
                        {"a supporter's cash", true, "bonuscash", 14, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> made = drop(c.tag, c.layer, c.onCrosshair ? ahead : between);
    drops->Drops[0].dropInstances.clear();
    for (auto& package : drops->SupportDrops) package.dropInstances.clear();
    if (c.support) {
      // The supporters' drops count only once their first package has dropped something.
      drops->SupportDrops[0].dropInstances.push_back(drop("spent", 0, {0, -50, 0}));
      drops->SupportDrops[1].dropInstances.push_back(made);
    } else {
      drops->Drops[0].dropInstances.push_back(made);
    }
    EXPECT_EQ(assist->GetLegalNew().Get(), c.taken ? made->GetTransform().Get() : nullptr);
    if (!c.onCrosshair) {
      assist->Others = {made->GetTransform()};
      drops->Drops[0].dropInstances.clear();
      for (auto& package : drops->SupportDrops) package.dropInstances.clear();
      made->SetLayer(14);
      EXPECT_FALSE(assist->GetLegalNew()) << "as another item it lies outside the ring";
      assist->Others.clear();
    }
    made->SetActive(false);
  }
}

// Fire assist answers the player data's material queries for the battle's result: four kinds,
// none held.
TEST_F(PlayerAimTest, FireAssistAnswersTheMaterialsOfTheBattlesResult) {
  EXPECT_FALSE(player->SocketO_GetMaterials.Registered());
  Ref<LocalPlayer> rig = MakeRig();
  ASSERT_TRUE(player->SocketO_GetMaterials.Registered());
  Array<int32_t> materials = player->SocketO_GetMaterials.Call();
  ASSERT_TRUE(materials);
  EXPECT_EQ(std::vector<int32_t>(materials->begin(), materials->end()), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(player->SocketO_GetNumberOfMaterialKind.Call(), 0);
  rig->FireAssist->materialAmount = {3, 0, 1, 0};
  EXPECT_EQ(player->SocketO_GetNumberOfMaterialKind.Call(), 2);
  Destroy(rig->GetGameObject());
  engine.Step();
  EXPECT_FALSE(player->SocketO_GetMaterials.Registered()) << "given up with the rig";
}

// The weapon's sway takes the battle configuration's scales and switch; while the bullet camera
// shows a shot, the player's cameras are dark.
TEST_F(PlayerAimTest, TheWeaponSwayTakesTheConfiguredScalesAndTheBulletCameraDarkensTheCameras) {
  Ref<CameraManager> bulletCamera = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  struct Case {
    const char* name;
    Ref<BM::GunSwayConfig> config;
    float swayFactor;  // of the built-in scale's sway
  };
  const Case cases[] = {{"built in", nullptr, 1},
                        {"twice the scale", New<BM::GunSwayConfig>(2.0f, 0.0f, 0.0f, true), 2},
                        {"switched off", New<BM::GunSwayConfig>(2.0f, 0.0f, 0.0f, false), 0}};
  float builtIn = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config->BattleConfig->GunSwayConfig = c.config;
    Ref<LocalPlayer> rig = MakeRig();
    Ref<WDragRotation> sway = rig->WDragRotation;
    ASSERT_TRUE(sway && sway->root);
    // A quick turn of the view: the gun lags behind it.
    sway->root->Rotate({0, 0.2f, 0});
    engine.Step();
    const float lag = sway->GetTransform()->LocalRotation().y;
    if (!c.config) builtIn = lag;
    EXPECT_NE(builtIn, 0);
    EXPECT_NEAR(lag, builtIn * c.swayFactor, std::fabs(builtIn) * 0.05f);
    bulletCamera->SocketO_EnableBothCam.Publish(true);
    EXPECT_FALSE(sway->MainCamera->Enabled());
    EXPECT_FALSE(sway->WeaponCamera->Enabled());
    bulletCamera->SocketO_EnableBothCam.Publish(false);
    EXPECT_TRUE(sway->MainCamera->Enabled());
    EXPECT_TRUE(sway->WeaponCamera->Enabled());
    bulletCamera->SocketO_EnableWeaponCam.Publish(false);
    EXPECT_FALSE(sway->WeaponCamera->Enabled());
    bulletCamera->SocketO_EnableWeaponCam.Publish(true);
    Destroy(rig->GetGameObject());
    engine.Step();
  }
}

// Layer 13 is drawn only 20 m out at the hip from the first frame on, and far through the scope.
TEST_F(PlayerAimTest, ThePitchCullsLayer13NearAtTheHipAndFarThroughTheScope) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<Camera> eye = Eye(rig)->GetGameObject()->GetComponent<Camera>();
  ASSERT_TRUE(eye);
  EXPECT_EQ(eye->LayerCullDistances()[13], 20) << "before any aim toggle";
  EXPECT_EQ(eye->LayerCullDistances()[12], 0) << "the far plane";
  rig->CameraRotate->Aim(true);
  EXPECT_EQ(eye->LayerCullDistances()[13], 1000);
  rig->CameraRotate->Aim(false);
  EXPECT_EQ(eye->LayerCullDistances()[13], 20);
}

TEST_F(PlayerAimTest, TheYawDrawsItsKickSignEveryFrameWhetherOrNotTheGunKicks) {
  Ref<PlayerRotate> yaw = GameObject::Create("Yaw")->AddComponent<PlayerRotate>();
  engine.Step();
  BattleStream& random = BattleRandom::Source();
  // A still gun draws too, so the battle's later draws do not hang on when it fired.
  random.Script({0.2, 0.9, 0.4});
  engine.RunFrames(3);
  EXPECT_FALSE(random.Scripted()) << "one draw a frame without a kick";
  // A kicking gun turns its kick round on each draw below one half.
  yaw->offset = 0.5f;
  yaw->maxKickback = 100;
  random.Script({0.2, 0.9, 0.4, 0.7});
  std::vector<float> kicks;
  for (int frame = 0; frame < 4; ++frame) {
    engine.Step();
    kicks.push_back(yaw->offset);
  }
  EXPECT_EQ(kicks, (std::vector<float>{-0.5f, -0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(random.Scripted());
}

}  // namespace
}  // namespace battle_test
