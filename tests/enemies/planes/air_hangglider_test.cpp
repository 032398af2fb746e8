// The hang-glider drop: the descent drawn beside the line from the land point to the rider, the
// straight first frames, the rider's fire in the last 10 units and his landing, a transport whose
// carrier is a glider, and a glider shot before its rider.
#include <cmath>

#include "../AirFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/player/WeaponParts.h"
#include "enemies/infantry/Aircraft1CHangglider.h"
#include "enemies/infantry/Aircraft1CMove.h"
#include "ui/shell/ModelPlayerMainMenu.h"

namespace enemies_test {
namespace {

constexpr int32_t kGlider = 96, kGliderTransport = 95;

// The bearing of a point around `from`, in degrees across the ground.
float Bearing(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f; }
float Across(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

class HanggliderTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    auto glider = FixtureRifleman();
    glider->Id = kGlider;
    glider->Model = "Hangglider";
    glider->Type = 37;  // no kind of its own: only shootable
    glider->health = 100;
    glider->moveSpeed = 0;
    glider->dangerHight = 50;
    config->BotStats->push_back(glider);
    auto transport = New<BM::EnemyStats>(Stats(kTransport));
    transport->Id = kGliderTransport;
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kGlider, 1), FixtureSpawn(kRifle, 2)});
    transport->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(transport);
    landPoint = V3((*Level()).TurretIndex);
  }
  // The first airline land point of the fixture map.
  Vector3 V3(int turret) const { return {FixtureTurretX(turret) - 6, 0, 22}; }

  // A rifleman `offset` from the land point, set on a glider to it.
  Ref<Aircraft1CEnemyHangglider> Drop(Vector3 offset, Ref<BotNetwork>& rider) {
    rider = SpawnOne(Manager(), kRifle, landPoint + offset);
    if (!rider) return nullptr;
    rider->GetTransform()->SetPosition(landPoint + offset);
    // The rifleman's gun gets a muzzle flash, which the glider switches for its fire.
    if (Ref<EnemyShooter> gun = rider->GetComponent<EnemyShooter>(); gun && !gun->MuzzleFlash)
      gun->MuzzleFlash = GameObject::Create("MuzzleFlash", rider->GetTransform());
    // His character model, whose right hand the glider aims at the player while he fires.
    if (!rider->GetComponentInChildren<ModelPlayerMainMenu>())
      GameObject::Create("Model", rider->GetTransform())->AddComponent<ModelPlayerMainMenu>();
    auto ride = rider->GetGameObject()->AddComponent<Aircraft1CEnemyHangglider>();
    ride->SetJump(landPoint, rider, ConfigDataHelper::GetBotStatById(kGlider));
    return ride;
  }

  Vector3 landPoint;
};

TEST_F(HanggliderTest, TheDescentSwingsOutHighOnOneSideAndCrossesLowerToTheOther) {
  // 60 above and 100 across: D = |(100, 60)| = 116.6.
  const Vector3 offset{100, 60, 0};
  for (int drop = 0; drop < 4; ++drop) {
    SCOPED_TRACE(drop);
    Ref<BotNetwork> rider;
    Ref<Aircraft1CEnemyHangglider> ride = Drop(offset, rider);
    ASSERT_TRUE(ride && ride->aircraft1CHanggliderSc);
    Ref<Aircraft1CHangglider> glider = ride->aircraft1CHanggliderSc;
    ASSERT_EQ(glider->MovePos.size(), 3u);
    const Vector3 p1 = glider->MovePos[0], p2 = glider->MovePos[1];
    EXPECT_EQ(glider->MovePos[2], landPoint);
    EXPECT_EQ(glider->currentPos, p1);
    EXPECT_GE(glider->moveSpeed, 15);
    EXPECT_LE(glider->moveSpeed, 19);
    const float D = offset.Magnitude();
    EXPECT_GE(Across(p1, landPoint), 0.6f * D - 0.01f);
    EXPECT_LE(Across(p1, landPoint), 0.75f * D + 0.01f);
    EXPECT_GE(p1.y - landPoint.y, 45 - 0.01f);
    EXPECT_LE(p1.y - landPoint.y, 51 + 0.01f);
    EXPECT_GE(Across(p2, landPoint), 0.3f * D - 0.01f);
    EXPECT_LE(Across(p2, landPoint), 0.35f * D + 0.01f);
    EXPECT_GE(p2.y - landPoint.y, 18 - 0.01f);
    EXPECT_LE(p2.y - landPoint.y, 21 + 0.01f);
    const float toRider = Bearing(landPoint, landPoint + offset);
    const float turn1 = TUtilities::ConvertAngle180(Bearing(landPoint, p1) - toRider);
    const float turn2 = TUtilities::ConvertAngle180(Bearing(landPoint, p2) - toRider);
    EXPECT_GE(std::abs(turn1), 10 - 0.01f);
    EXPECT_LE(std::abs(turn1), 14 + 0.01f);
    EXPECT_GE(std::abs(turn2), 5 - 0.01f);
    EXPECT_LE(std::abs(turn2), 9 + 0.01f);
    EXPECT_LT(turn1 * turn2, 0);  // the two swings lie on opposite sides
    Destroy(glider->GetGameObject());
    Destroy(rider->GetGameObject());
    engine.Step();
  }
}

TEST_F(HanggliderTest, TheGliderFliesStraightForNineFramesThenTurnsBelowEightyDegreesASecond) {
  Ref<BotNetwork> rider;
  Ref<Aircraft1CEnemyHangglider> ride = Drop({100, 60, 0}, rider);
  ASSERT_TRUE(ride && ride->aircraft1CHanggliderSc);
  Ref<Aircraft1CHangglider> glider = ride->aircraft1CHanggliderSc;
  for (int frame = 1; frame <= 9; ++frame) {
    engine.Step();
    EXPECT_EQ(glider->tempRotaSpeed, 0) << frame;
  }
  for (int frame = 10; frame <= 120; ++frame) {
    engine.Step();
    EXPECT_GT(glider->tempRotaSpeed, 0) << frame;
    EXPECT_LT(glider->tempRotaSpeed, 80) << frame;
  }
}

TEST_F(HanggliderTest, TheRiderFiresInTheLastTenUnitsThenLandsAndJoinsTheGroundBattle) {
  Ref<BotNetwork> rider;
  Ref<Aircraft1CEnemyHangglider> ride = Drop({60, 35, 0}, rider);
  ASSERT_TRUE(ride && ride->aircraft1CHanggliderSc);
  Ref<Aircraft1CHangglider> glider = ride->aircraft1CHanggliderSc;
  Ref<EnemyShooter> gun = rider->GetComponent<EnemyShooter>();
  ASSERT_TRUE(gun && gun->MuzzleFlash);
  ASSERT_TRUE(RunUntil([&] { return glider->isStartAttact; }, 60));
  EXPECT_LT(glider->HeightToLand, 10);
  EXPECT_GT(glider->HeightToLand, 2.5f);
  EXPECT_TRUE(gun->MuzzleFlash->ActiveSelf());
  ASSERT_TRUE(glider->rightHandTargetIK) << "given to the rider's model";
  EXPECT_TRUE(glider->rightHandTargetIK->RightHandToTarGet);
  // Held where it is, the glider's rider lands one hit on the player each second.
  glider->tempMoveSpeed = 0;
  int hits = 0;
  float last = glider->countTimeMakeDamage;
  for (int frame = 0; frame < 183; ++frame) {  // 3.05 s
    engine.Step();
    if (glider->countTimeMakeDamage < last) ++hits;
    last = glider->countTimeMakeDamage;
  }
  EXPECT_EQ(hits, 3);
  glider->tempMoveSpeed = glider->moveSpeed;
  ASSERT_TRUE(RunUntil([&] { return glider->isStartLand; }, 30));
  EXPECT_LT(glider->HeightToLand, 2.5f);
  EXPECT_FALSE(glider->rightHandTargetIK->RightHandToTarGet);
  // 0.8 s later the rider is set down and handed back to his ground movement.
  RunSeconds(0.7f);
  EXPECT_TRUE(glider->collider.front()->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(glider->collider.front()->ActiveSelf());
  EXPECT_FALSE(gun->MuzzleFlash->ActiveSelf());
  EXPECT_FALSE(rider->GetTransform()->Parent());
  Ref<EnemyNavMesh> nav = rider->state->NavMeshController();
  ASSERT_TRUE(nav);
  ASSERT_TRUE(RunUntil([&] { return nav->IsnavMeshAgentEnabled(); }, 1));
  RunSeconds(0.2f);
  EXPECT_FALSE(rider->Dead);
  // The glider is hidden its hide time after the landing started, without a kill.
  ASSERT_TRUE(RunUntil([&] { return !glider->GetGameObject()->ActiveInHierarchy(); }, 2.5f));
  EXPECT_FALSE(glider->myBotNet->Dead);
}

TEST_F(HanggliderTest, ATransportWhoseCarrierIsAGliderDropsItsRidersOnGliders) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), kGliderTransport, {0, 60, 260});
  ASSERT_TRUE(bot);
  bot->GetTransform()->SetPosition({0, 60, 260});
  Ref<Aircraft1CMove> plane = bot->GetComponent<Aircraft1CMove>();
  ASSERT_TRUE(plane);
  auto riderOnGlider = [&] {
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == kRifle)
        if (Ref<Aircraft1CEnemyHangglider> ride = b->GetComponent<Aircraft1CEnemyHangglider>())
          return static_cast<bool>(ride->aircraft1CHanggliderSc);
    return false;
  };
  EXPECT_TRUE(RunUntil(riderOnGlider, 20));
  EXPECT_EQ(plane->spawmParachuteDis, 400);  // a glider load drops from further out
}

TEST_F(HanggliderTest, AGliderShotFirstFallsAsAWreckAndKillsItsRider) {
  Ref<BotNetwork> rider;
  Ref<Aircraft1CEnemyHangglider> ride = Drop({100, 60, 0}, rider);
  ASSERT_TRUE(ride && ride->aircraft1CHanggliderSc);
  Ref<Aircraft1CHangglider> glider = ride->aircraft1CHanggliderSc;
  RunSeconds(1);
  const float height = glider->GetTransform()->Position().y;
  glider->myBotNet->BotTakeDamage(true, 1, 10000, false);
  EXPECT_FALSE(glider->liveBody->ActiveSelf());
  EXPECT_TRUE(glider->deadBody->ActiveSelf());
  EXPECT_FALSE(glider->deadBody->GetTransform()->Parent());  // the wreck is left in the world
  EXPECT_TRUE(rider->Dead);
  RunSeconds(1);
  EXPECT_LT(glider->GetTransform()->Position().y, height - 3);
}

}  // namespace
}  // namespace enemies_test
