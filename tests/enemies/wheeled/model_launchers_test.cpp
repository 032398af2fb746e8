/*
 * Exercises two rocket carriers: one whose tubes break as its health falls and which fires salvos
 * of rocket bots, and one that sends interceptors at an incoming rocket and attack rockets at the
 * player. Launches are found by searching the live objects at every step and telling new ones from
 * those already seen, and gaps are counted in frames, 60 to the second. Carried rockets, delays
 * and damage areas are set on the kind before the vehicle is spawned. A tube break ties the first
 * carrier's tests together, since it takes a tube out of the salvo and also interrupts a stop.
 */
#include <cmath>
#include <set>

#include "../ModelsFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/vehicles/BackpackRocket.h"
#include "enemies/wheeled/MissileSystemMove.h"
#include "enemies/wheeled/Stryker1128Move.h"

namespace enemies_test {
namespace {

class ModelLaunchersTest : public ModelsFixture {
 protected:
  static constexpr const char* kCarrier = "enemy_missile_system";
  static constexpr const char* kStryker = "enemy_stryker_1128";

  // All three objects must agree: the broken model shown, the intact body hidden and the launch
  // point off. A tube that is only partly switched over does not count as broken.
  static bool Broken(const Ref<MissileSystemMove>& m, int tube) {
    return m->RockerTubeBreak[tube]->ActiveSelf() && !m->RocketTubeBody[tube]->ActiveSelf() &&
           !m->rocketLanchsPos[tube]->GetGameObject()->ActiveSelf();
  }
  static int BrokenTubes(const Ref<MissileSystemMove>& m) {
    int n = 0;
    for (int i = 0; i < MissileSystemMove::kTubes; ++i) n += Broken(m, i) ? 1 : 0;
    return n;
  }
};

// With 1000 health, 1000 / 5.368 is 186.29, and the thresholds are 3.64, 2.2, 1 and 0 times that.
// The steps then lead through 679, 678, 150 and 149 health, one hit at a time.
TEST_F(ModelLaunchersTest, TheCarriersTubesBreakOneAHealthChangeAsItsHealthFallsThroughTheirThresholds) {
  Ref<MissileSystemMove> carrier = SpawnModel<MissileSystemMove>(kCarrier);
  ASSERT_TRUE(carrier);
  EXPECT_NEAR(carrier->explosionTubeHps[0], 678.09f, 0.01f);
  EXPECT_NEAR(carrier->explosionTubeHps[1], 409.84f, 0.01f);
  EXPECT_NEAR(carrier->explosionTubeHps[2], 186.29f, 0.01f);
  EXPECT_EQ(carrier->explosionTubeHps[3], 0);
  struct Step {
    int hit;
    int broken;  // tubes broken after it
  };
  const std::vector<Step> steps{
      {321, 0},  // 679 left: above 1000 / 5.368 x 3.64
      {1, 1},    // 678
      {528, 2},  // 150: two thresholds passed, one tube a change
      {1, 3},    // the next change breaks the tube of the second
  };
  for (const Step& step : steps) {
    // No engine step runs between the hits, so a tube has to break within the damage call itself,
    // even while the carrier is still recovering from the previous break.
    carrier->botNet->BotTakeDamage(true, 1, step.hit, false);
    SCOPED_TRACE("health " + std::to_string(carrier->botNet->Health));
    EXPECT_EQ(BrokenTubes(carrier), step.broken);
    EXPECT_EQ(carrier->CurrentRocketTube, step.broken);
    for (int i = 0; i < step.broken; ++i) EXPECT_TRUE(Broken(carrier, i)) << "tubes break in order";
    EXPECT_EQ(carrier->OnRecover, step.broken > 0);
  }
}

TEST_F(ModelLaunchersTest, TheSalvoLaunchesTwoRocketBotsFromEveryIntactTubeAFifthOfASecondApartAroundThePlayer) {
  CarryRockets(kCarrier);
  Delays(kCarrier, 1);
  Ref<MissileSystemMove> carrier = SpawnModel<MissileSystemMove>(kCarrier);
  ASSERT_TRUE(carrier);
  // 322 damage leaves 678, just under the first threshold of 678.09, so three tubes remain for the
  // salvo.
  carrier->botNet->BotTakeDamage(true, 1, 322, false);  // tube 0 breaks before the first stop
  ASSERT_TRUE(Broken(carrier, 0));
  struct Launch {
    Ref<BackpackRocket> rocket;
    int frame;
  };
  std::vector<Launch> launches;
  std::set<BackpackRocket*> seen;
  int frame = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Counts the calls of the predicate, which gives every launch a position in time.
        ++frame;
        for (const Ref<BackpackRocket>& r : Live<BackpackRocket>())
          if (seen.insert(r.Get()).second) launches.push_back({r, frame});
        // Waiting until the carrier drives on catches the whole salvo. The check for a launch is
        // needed because the carrier also drives before its first stop.
        return !launches.empty() && carrier->vehicleAction.Contains("BotMoveAction");
      },
      60))
      << "no salvo";
  ASSERT_EQ(launches.size(), 6u) << "two from each of the three intact tubes";
  const Ref<Transform>& player = PlayerManager::myPlayer;
  const float heading = player->Root()->EulerAngles().y;
  for (size_t i = 0; i < launches.size(); ++i) {
    SCOPED_TRACE("rocket " + std::to_string(i));
    const std::vector<Vector3>& path = launches[i].rocket->listPos;
    ASSERT_EQ(path.size(), 4u);
    // Each tube fires twice before the next one: launches 0 and 1 come from tube 1, 2 and 3 from
    // tube 2, 4 and 5 from tube 3, while the broken tube 0 is skipped.
    EXPECT_LT(Vector3::Distance(path.front(), carrier->rocketLanchsPos[1 + i / 2]->Position()), 0.01f);
    const float d = Flat(path.back(), player->Position());
    EXPECT_GE(d, 3 - 0.01f);
    EXPECT_LE(d, 5 + 0.01f);
    const Vector3 to = path.back() - player->Position();
    // With x before z the angle is measured from the z axis, like the player's yaw, so the two can
    // be compared. A heading of 350 and a bearing of 30 differ by 40 and lie within the 50 allowed
    // to either side.
    const float bearing = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(heading, bearing)), 50.01f);
    if (i > 0) {
      // 12 frames at 60 a second; the same gap holds between two tubes as between the two rockets
      // of one tube.
      EXPECT_EQ(launches[i].frame - launches[i - 1].frame, 12) << "0.2 s apart";
    }
  }
  EXPECT_TRUE(carrier->vehicleAction.Contains("RotaTurretToForward")) << "the turret swings back as it drives on";
}

// Breaks a tube while the carrier waits to fire, then follows the pause: damage is blocked at
// first, accepted again after 1.05 s with the carrier still standing, and after 2.05 s it is on
// its way.
TEST_F(ModelLaunchersTest, ATubeBreakDuringTheWaitCancelsTheSalvoAndThePauseSendsTheCarrierOnTwoSecondsLater) {
  CarryRockets(kCarrier);
  Ref<MissileSystemMove> carrier = SpawnModel<MissileSystemMove>(kCarrier);
  ASSERT_TRUE(carrier);
  carrier->disableDamge = true;
  ASSERT_TRUE(RunUntil([&] { return carrier->turnTurretDone; }, 60)) << "the turret never came on the player";
  RunSeconds(2);  // well inside the 10 s wait
  carrier->botNet->BotTakeDamage(true, 1, 322, false);
  EXPECT_TRUE(carrier->OnRecover);
  EXPECT_TRUE(carrier->vehicleAction.Empty()) << "everything stops";
  EXPECT_EQ(carrier->botNet->totalDamageScale, 0) << "no damage for a second";
  RunSeconds(1.05f);
  EXPECT_EQ(carrier->botNet->totalDamageScale, 1);
  EXPECT_TRUE(carrier->vehicleAction.Empty());
  RunSeconds(1);
  EXPECT_FALSE(carrier->OnRecover);
  EXPECT_TRUE(carrier->vehicleAction.Contains("BotMoveAction")) << "it drives on after 2 s";
  // By now about 14 s have passed since the turret came round, well beyond the 10 s wait, so a
  // salvo that had only been delayed would have left.
  RunSeconds(10);
  EXPECT_TRUE(Live<BackpackRocket>().empty()) << "the salvo of the broken stop never fires";
}

TEST_F(ModelLaunchersTest, TheInterceptorFanLeavesOnceALifeWhenTheFirstRocketAimedAtTheCarrierComesWithinSixtyMetres) {
  Ref<Stryker1128Move> stryker = SpawnModel<Stryker1128Move>(kStryker);
  ASSERT_TRUE(stryker);
  const Vector3 at = stryker->GetTransform()->Position();
  // The player's rockets as the carrier's hub hears of them: their transforms.
  Ref<Transform> first = GameObject::Create("PlayerRocket")->GetTransform();
  Ref<Transform> second = GameObject::Create("PlayerRocket")->GetTransform();
  // 61 m along z and 5 m up is about 61.2 m from where the carrier was spawned; the later 59 m
  // gives about 59.2 m, so the pair lies on both sides of sixty. The rocket is announced once and
  // then only moved.
  first->SetPosition(at + Vector3{0, 5, 61});
  stryker->botNet->SocketO_OnIsTargetOfRocket.Publish(first);
  auto interceptors = [&](const Ref<Transform>& aim) {
    std::vector<Ref<RocketMove>> out;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      if (r->target == aim) out.push_back(r);
    return out;
  };
  RunSeconds(1);
  EXPECT_TRUE(interceptors(first).empty()) << "61 m off";
  first->SetPosition(at + Vector3{0, 5, 59});
  std::vector<int> frames;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step();
    // At most one frame is noted per step, so two interceptors leaving together would give a gap
    // of 1 and fail the check of 3 frames below.
    if (interceptors(first).size() > frames.size()) frames.push_back(frame);
  }
  ASSERT_EQ(frames.size(), stryker->ListMiniRocketPos.size()) << "one from each launch point";
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 3) << "0.05 s apart";
  for (const Ref<RocketMove>& r : interceptors(first)) {
    EXPECT_EQ(r->type, RocketMove::ObjectType::MiniRocket);
    EXPECT_EQ(r->damage, 0);
  }
  // Far inside the sixty metres, so distance cannot be what keeps the interceptors back this time.
  second->SetPosition(at + Vector3{0, 5, 10});
  stryker->botNet->SocketO_OnIsTargetOfRocket.Publish(second);
  RunSeconds(1);
  EXPECT_TRUE(interceptors(second).empty()) << "a later rocket of the same life is let through";
}

// Without a damage area the rocket takes 200 and 5. With one, the fractions are cut off and not
// rounded: 320.7 becomes 320 and 7.9 becomes 7.
TEST_F(ModelLaunchersTest, TheRocketCarriersAttackRocketTakesTheStatisticsDamageAreaOr200And5) {
  struct Row {
    float damage, radius;  // of the statistics' first damage area; none when 0
    int32_t expectedDamage, expectedRadius;
  };
  for (const Row& row : {Row{0, 0, 200, 5}, Row{320.7f, 7.9f, 320, 7}}) {
    // A new list for every row, so that no area is left over from an earlier one and the first row
    // really has none.
    Kind(kStryker)->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>();
    if (row.damage > 0) {
      auto area = New<BM::RadiusDamageArea>();
      area->PVEDamage = row.damage;
      area->Radius = row.radius;
      Kind(kStryker)->RadiusDamageAreas->push_back(area);
    }
    // Rockets that exist before the spawn are noted, so that one left from the previous row is not
    // taken for this vehicle's shot.
    std::set<RocketMove*> earlier;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>()) earlier.insert(r.Get());
    Ref<Stryker1128Move> stryker = SpawnModel<Stryker1128Move>(kStryker);
    ASSERT_TRUE(stryker);
    Ref<RocketMove> shot;
    ASSERT_TRUE(RunUntil(
        [&] {
          for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
            if (r->target == PlayerManager::myPlayer && !earlier.count(r.Get())) shot = r;
          return static_cast<bool>(shot);
        },
        60))
        << "no attack rocket";
    EXPECT_EQ(shot->damage, row.expectedDamage);
    EXPECT_EQ(shot->radious, row.expectedRadius);
    EXPECT_EQ(shot->type, RocketMove::ObjectType::Rocket);
    stryker->botNet->BotTakeDamage(true, 1, 100000, false);
    RunSeconds(1);
  }
}

}  // namespace
}  // namespace enemies_test
