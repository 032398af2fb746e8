// The enemy rockets' own flights and looks on the frame clock: the drop before the motor lights,
// the wobble that fades into homing, the spin that speeds up, the spiral of mini-rockets; a killed rocket-enemy
// bursting out of the battle; and the mark of the player's bonus rocket.
#include <functional>
#include <string>

#include "InfantryFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/vehicles/RocketFlights.h"

namespace enemies_test {
namespace {

class RocketFlightsTest : public InfantryFixture {
 protected:
  // Rounds to the nearest whole frame; without the added half, a quotient such as 29.9999 would be
  // cut to 29 and the run would be one frame short.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

// Each row builds its component on a new GameObject and then checks it while the engine steps. The
// check lambdas capture by reference because they use the fixture's engine and RunSeconds, so the
// rows must not outlive the test body.
TEST_F(RocketFlightsTest, EachRocketFliesItsOwnWay) {
  struct Row {
    const char* name;
    std::function<void(const Ref<GameObject>&)> build;
    std::function<void(const Ref<GameObject>&)> check;
  };
  const Row rows[] = {
      {"the gravity launcher drifts and falls for a second, then its motor adds up to 60 along its forward",
       [](const Ref<GameObject>& o) { o->AddComponent<GarvityRocketLauncher>(); },
       [&](const Ref<GameObject>& o) {
         Ref<Transform> t = o->GetTransform();
         RunSeconds(0.5f);
         // A drift of 20 a second covers 10 in half a second, so a push from the motor this early
         // would show here.
         EXPECT_NEAR(t->Position().z, 10, 1e-2f);
         // Falling 15 x T a second: 15 x 0.5 x 0.5 / 2 below, within a frame's steps.
         EXPECT_NEAR(t->Position().y, -1.875f, 0.1f);
         RunSeconds(2);
         // 2.5 s into the flight the motor gives its full 60 on top of the drift of 20, so the
         // next half second should cover 80 x 0.5 = 40.
         const Vector3 before = t->Position();
         RunSeconds(0.5f);
         EXPECT_NEAR(t->Position().z - before.z, (20 + 60) * 0.5f, 0.1f);
         // At 2.5 s the fall speed is 15 x 2.5 = 37.5, so half a second takes off at least 18.75;
         // the added 0.5 is slack.
         EXPECT_LT(t->Position().y, before.y - 15 * 2.5f * 0.5f + 0.5f) << "gravity still acts";
       }},
      {"the spin speeds up from 10 toward 100 degrees a second",
       [](const Ref<GameObject>& o) {
         auto spin = o->AddComponent<RotaRocketRavokATV>();
         spin->Missle = GameObject::Create("Missle", o->GetTransform());
       },
       [&](const Ref<GameObject>& o) {
         auto spin = o->GetComponent<RotaRocketRavokATV>();
         engine.Step();
         EXPECT_LT(spin->speed, 2);
         RunSeconds(3);
         EXPECT_GT(spin->speed, 9.5f);
         EXPECT_LE(spin->speed, spin->speed_max);
         const float before = spin->Missle->GetTransform()->LocalEulerAngles().z;
         engine.Step();
         // With speed near 10 the missile turns 100 degrees a second, so one unit of speed stands
         // for ten degrees a second. DeltaAngle keeps the difference right when the angle wraps
         // past 360 during the step.
         EXPECT_NEAR(Mathf::DeltaAngle(before, spin->Missle->GetTransform()->LocalEulerAngles().z), 100 * kFrame, 0.1f);
       }},
      {"the spiral turns every frame, spreads its anchors by the curve and points each mini-rocket along its flight",
       [](const Ref<GameObject>& o) {
         auto spiral = o->AddComponent<RotationRocketRavokATV>();
         // Off while the curve and both lists are filled, so that the component is enabled only
         // with all four anchors and mini-rockets in place.
         spiral->SetEnabled(false);
         spiral->rotaSpeed = 3;
         spiral->distanceByTime = AnimationCurve::Linear(0, 0, 1, 4);
         for (int i = 0; i < 4; ++i) {
           Ref<Transform> anchor = GameObject::Create("Anchor" + std::to_string(i), o->GetTransform())->GetTransform();
           spiral->posDistance.push_back(anchor);
           spiral->rotaRocket.push_back(GameObject::Create("Mini", anchor)->GetTransform());
         }
         spiral->SetEnabled(true);
       },
       [&](const Ref<GameObject>& o) {
         auto spiral = o->GetComponent<RotationRocketRavokATV>();
         o->GetTransform()->SetPosition({0, 0, 0});
         RunSeconds(0.5f);
         const int frames = static_cast<int>(0.5f / kFrame + 0.5f);
         // rotaSpeed counts degrees per frame, not per second: 3 x frames. That may pass a full
         // turn, so both sides go through DeltaAngle to be compared in the same range.
         EXPECT_NEAR(Mathf::DeltaAngle(0, o->GetTransform()->LocalEulerAngles().z), Mathf::DeltaAngle(0, 3.0f * frames),
                     0.1f);
         // Halfway along the curve from 0 to 4 the spread is 2. List order decides the direction:
         // anchors 0 and 1 go to +x and -x, 2 and 3 to +y and -y.
         EXPECT_NEAR(spiral->posDistance[0]->LocalPosition().x, 2, 0.05f);
         EXPECT_NEAR(spiral->posDistance[1]->LocalPosition().x, -2, 0.05f);
         EXPECT_NEAR(spiral->posDistance[2]->LocalPosition().y, 2, 0.05f);
         EXPECT_NEAR(spiral->posDistance[3]->LocalPosition().y, -2, 0.05f);
         // Past the curve's last key the anchors stay where the curve left them.
         RunSeconds(1);
         const float spread = spiral->posDistance[0]->LocalPosition().x;
         EXPECT_NEAR(spread, 4, 0.1f);
         RunSeconds(0.5f);
         EXPECT_EQ(spiral->posDistance[0]->LocalPosition().x, spread);
         // Carried forward by its launcher, a mini-rocket looks back at where it was a step ago.
         spiral->rotaSpeed = 0;
         for (int frame = 0; frame < 10; ++frame) {
           o->GetTransform()->SetPosition(o->GetTransform()->Position() + Vector3{0, 0, 0.1f});
           engine.Step();
         }
         // The parent moves along +z and no longer turns, so looking back means a forward of about
         // -z.
         EXPECT_LT(spiral->rotaRocket[0]->Forward().z, -0.99f);
       }},
      {"the wobble fades over four tenths of the flight, then the rocket homes",
       [](const Ref<GameObject>& o) {
         auto rocket = o->AddComponent<RocketMove>();
         rocket->SetEnabled(false);
         rocket->moveSpeed = 60;
         rocket->isFollowRocket = false;
         // 60 units at a speed of 60 make a flight of 1 s, so the wobble ends at 0.4 s: the checks
         // at 0.2 s and 0.5 s fall on either side.
         rocket->pitbullRocketDes = {0, 0, 60};
         auto wobble = o->AddComponent<RocketMoveTypeXYZ>();
         wobble->rocketMove = rocket;
         wobble->rootTrans = GameObject::Create("Root", o->GetTransform())->GetTransform();
         wobble->moveCurve = {AnimationCurve{{0, 10}, {1, 10}}, AnimationCurve{{0, 20}, {1, 20}}};
       },
       [&](const Ref<GameObject>& o) {
         auto wobble = o->GetComponent<RocketMoveTypeXYZ>();
         RunSeconds(0.2f);
         EXPECT_NEAR(wobble->timeMove, 1, 1e-4f);
         EXPECT_FALSE(wobble->rocketMove->isFollowRocket);
         EXPECT_FALSE(wobble->rootTrans->Rotation() == Quaternion::Identity()) << "wobbling";
         RunSeconds(0.3f);
         EXPECT_TRUE(wobble->rocketMove->isFollowRocket);
         EXPECT_EQ(wobble->rocketMove->rotaSpeed, RocketMoveTypeXYZ::kHomingTurnSpeed);
         o->SetActive(false);
         EXPECT_TRUE(wobble->rootTrans->Rotation() == Quaternion::Identity()) << "straightened when put away";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ref<GameObject> o = GameObject::Create("Rocket");
    row.build(o);
    row.check(o);
  }
}

TEST_F(RocketFlightsTest, AKilledRocketEnemyLeavesTheBattleAtOnce) {
  Stats(23).health = 50;
  Ref<BotNetwork> rocket = SpawnOne(Manager(), 23, {30, 5, 40});
  ASSERT_TRUE(rocket);
  // As on its template: the hub is set before the component is enabled.
  auto burst = rocket->GetGameObject()->AddComponent<AttackRocketFromPlayer>();
  burst->SetEnabled(false);
  burst->botNet = rocket;
  burst->SetEnabled(true);
  // Takes 1 of the 50 health set above, so this hit does not kill.
  rocket->BotTakeDamage(true, 1, 1, false);
  EXPECT_TRUE(rocket->GetGameObject()->ActiveSelf()) << "a hit that leaves it alive changes nothing";
  Kill(rocket);
  EXPECT_FALSE(rocket->GetGameObject()->ActiveSelf());
}

TEST_F(RocketFlightsTest, TheLauncherShowsTheBonusRocketThePlayerPickedUp) {
  Ref<LocalPlayer> local = PlayerManager::_localPlayer;
  ASSERT_TRUE(local && local->PlayerShooter);
  Ref<GameObject> o = GameObject::Create("Launcher");
  auto mark = o->AddComponent<EffectOnRocket>();
  for (const char* name : {"Explosive", "Slowing", "Electric"})
    mark->EffectList.push_back(GameObject::Create(name, o->GetTransform()));
  // One digit per entry of EffectList, in the order explosive, slowing, electric: "010" means only
  // the slowing mark is shown.
  auto shown = [&] {
    std::string s;
    for (const Ref<GameObject>& e : mark->EffectList) s += e->ActiveSelf() ? '1' : '0';
    return s;
  };
  // It listens only after half a second.
  local->PlayerShooter->SocketO_PickupRocketSlows.Publish(30);
  // The pickup came too early to be heard, so all three marks are still shown as they were
  // created.
  EXPECT_EQ(shown(), "111");
  RunSeconds(0.6f);
  local->PlayerShooter->SocketO_PickupRocketSlows.Publish(30);
  EXPECT_EQ(shown(), "010");
  local->PlayerShooter->SocketO_PickupRocketElectrics.Publish(30);
  EXPECT_EQ(shown(), "001");
  local->PlayerShooter->SocketO_OnEndRocketBuster.Publish();
  EXPECT_EQ(shown(), "000");
  o->SetActive(false);
  local->PlayerShooter->SocketO_PickupRocketExplosions.Publish(30);
  // A heard explosion pickup would give "100".
  EXPECT_EQ(shown(), "000") << "no longer listening";
}

}  // namespace
}  // namespace enemies_test
