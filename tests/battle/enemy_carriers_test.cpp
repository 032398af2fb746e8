// Carriers on the fixture battle: the landing craft unloads its batches on their clock, its riders
// leave it onto the mesh, seats shot off count and thin the next batch, and a carrier killed on
// the way settles everyone it still had, so the round's kill table empties; a hit shows the
// carrier's segmented health bar for three seconds. Aircraft units glide
// down under a parachute and are handed back to their AI, or die where there is no mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "ModeFixture.h"
#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyParachute.h"
#include "battle/enemy/FixedPathCarrierMove.h"
#include "battle/flow/HealthBarController.h"
#include "engine/physics/Physics.h"

namespace battle_test {
namespace {

constexpr int32_t kRider = 13;
constexpr int32_t kCraft = 31;
constexpr int32_t kBoatType = 8;

struct CarryLog {
  std::vector<std::pair<float, int>> announced;
  std::vector<float> emptied;
  void OnBotSpawn(int units) { announced.emplace_back(Time::TimeSinceStart(), units); }
  void OnOutOfSpawn() { emptied.push_back(Time::TimeSinceStart()); }
};

class CarrierTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // Riders are placed the moment they leave; the fixture rifleman's spawn clock would hold them.
    auto rider = FixtureRifleman();
    rider->Id = kRider;
    rider->TimeSpawn = 0;
    auto craft = FixtureRifleman();
    craft->Id = kCraft;
    craft->BotName = "Landing craft";
    craft->Model = "enemy_landing_craft";
    craft->Type = kBoatType;
    craft->health = 500;
    craft->TimeSpawn = 0;
    config->BotStats->push_back(rider);
    config->BotStats->push_back(craft);
  }

  void Carry(int amount, int weight, float time = 0) {
    auto batch = New<BM::CarryAttribute>();
    batch->Amount = amount;
    batch->Time = time;
    batch->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kRider, weight)});
    Stats(kCraft).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({batch});
  }

  // The battle with one landing craft placed at `at`, driving 20 m forward to its drop point.
  Ref<BotNetwork> LaunchCraft(Vector3 at = {2, 0, 12}) {
    StartModeBattle();
    Ref<BotNetwork> craft = SpawnOne(Manager(), kCraft, at);
    craft->carry->SocketO_BotSpawn.AddListener(VelmorFW::EventDriven::Bind<&CarryLog::OnBotSpawn>(&log));
    craft->SocketO_OutOfSpawn.AddListener(VelmorFW::EventDriven::Bind<&CarryLog::OnOutOfSpawn>(&log));
    return craft;
  }

  std::vector<Ref<BotNetwork>> Riders(const Ref<BotNetwork>& craft) const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<Transform>& t : craft->carry->spawnPoint->Children())
      if (Ref<BotNetwork> b = t->GetGameObject()->GetComponent<BotNetwork>()) out.push_back(b);
    return out;
  }

  std::vector<Ref<BotNetwork>> LiveOfKind(int32_t id) const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind()->Id == id) out.push_back(b);
    return out;
  }

  CarryLog log;
};

TEST_F(CarrierTest, TheCraftUnloadsTwoBatchesOnTheirClockAndReportsItselfEmpty) {
  Carry(2, 3);
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 6}, {kBoatType, 1}}, {});
  Ref<BotNetwork> craft = LaunchCraft();
  ASSERT_TRUE(craft);
  ASSERT_TRUE(craft->HaveBotSpawn);
  auto mover = craft->GetGameObject()->GetComponent<FixedPathCarrierMove>();
  ASSERT_TRUE(RunUntil([&] { return !log.announced.empty(); }, 5));
  EXPECT_TRUE(mover->Unloaded());
  EXPECT_NEAR(craft->GetTransform()->Position().z, 32, 0.01f);
  const float first = log.announced[0].first;
  EXPECT_EQ(log.announced[0].second, 3);
  EXPECT_TRUE(Riders(craft).empty());

  // The batch leaves a second after its announcement, onto the carrier.
  ASSERT_TRUE(RunUntil([&] { return !Riders(craft).empty(); }, 2));
  EXPECT_NEAR(Time::TimeSinceStart() - first, 1.0f, 2 * kFrame);
  std::vector<Ref<BotNetwork>> firstBatch = Riders(craft);
  ASSERT_EQ(firstBatch.size(), 3u);
  // Their release runs on the battle-wide runner, which starts a task at its next frame.
  RunSeconds(kFrame);
  for (const Ref<BotNetwork>& rider : firstBatch)
    EXPECT_FALSE(rider->state->NavMeshController()->IsnavMeshAgentEnabled());

  ASSERT_TRUE(RunUntil([&] { return log.announced.size() == 2; }, 5));
  EXPECT_NEAR(log.announced[1].first - first, 4.1f, 2 * kFrame);
  EXPECT_EQ(log.announced[1].second, 3);
  // Three seconds after they left, the first riders stand on the mesh on their own, heading on.
  for (const Ref<BotNetwork>& rider : firstBatch) {
    EXPECT_FALSE(rider->GetTransform()->Parent());
    EXPECT_TRUE(rider->state->NavMeshController()->IsnavMeshAgentEnabled());
    EXPECT_TRUE(rider->state->NavMeshController()->IsOnNavMesh());
  }

  ASSERT_TRUE(RunUntil([&] { return !log.emptied.empty(); }, 14));
  // The second batch left at first + 5.1 s; the carrier is empty 11.1 s after that.
  EXPECT_NEAR(log.emptied[0] - first, 16.2f, 3 * kFrame);
  EXPECT_FALSE(craft->HaveBotSpawn);
  EXPECT_EQ(LiveOfKind(kRider).size(), 6u);
  // The kind's own list is untouched: the carrier counted down its copy.
  EXPECT_EQ((*Stats(kCraft).CarryAttributes)[0]->Amount, 2);
  EXPECT_EQ((*craft->carry->carryAttributes)[0]->Amount, 0);
}

TEST_F(CarrierTest, AKilledCarrierSettlesItsRidersAndTheBatchesAboardSoTheRoundClears) {
  Carry(3, 2);
  // Round 0 is the craft and its six riflemen; nothing else is sent.
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 6}, {kBoatType, 1}}, {});
  Ref<BotNetwork> craft = LaunchCraft();
  ASSERT_TRUE(RunUntil([&] { return Riders(craft).size() == 2; }, 5));
  std::vector<Ref<BotNetwork>> riding = Riders(craft);
  ASSERT_EQ(*mode->BotKilled->Find(0), 6);

  craft->BotTakeDamage(true, 1, 10000, false);
  EXPECT_TRUE(craft->Dead);
  // The two riding are dead and off the carrier; the two batches still aboard are owed no more.
  for (const Ref<BotNetwork>& rider : riding) {
    EXPECT_TRUE(rider->Dead);
    EXPECT_FALSE(rider->GetTransform()->Parent());
  }
  EXPECT_FALSE(mode->BotKilled->Find(0) && *mode->BotKilled->Find(0) > 0);
  EXPECT_TRUE(mode->BotKilled->Empty());
  ASSERT_TRUE(RunUntil([&] { return mode->currentRound == 1; }, 10));
  // Unloading stopped at the death: no second batch, and never the empty report.
  RunSeconds(15);
  EXPECT_EQ(log.announced.size(), 1u);
  EXPECT_TRUE(log.emptied.empty());
  EXPECT_TRUE(LiveOfKind(kRider).empty());
}

TEST_F(CarrierTest, AHitShowsTheCarriersSegmentedBarForThreeSeconds) {
  Carry(1, 1, 30);
  Ref<BotNetwork> craft = LaunchCraft();
  ASSERT_TRUE(craft);
  auto bar = craft->GetGameObject()->GetComponent<HealthBarController>();
  ASSERT_TRUE(bar);
  engine.RunFor(0.3f);
  EXPECT_FALSE(bar->Shown()) << "hidden until the carrier is hit";
  EXPECT_FLOAT_EQ(bar->maxHp, 500);
  ASSERT_EQ(bar->numberHealthBar.size(), 3u);
  craft->BotTakeDamage(true, 1, 200, false);
  EXPECT_TRUE(bar->Shown());
  // 300 of 500 left: the middle of three segments, 133.3 of its 166.7 filled.
  EXPECT_EQ(bar->nowCurentBarValue, 1);
  EXPECT_NEAR(bar->curentBarTrans->LocalScale().x, 0.8f * HealthBarController::kFullWidth, 1e-3f);
  engine.RunFor(2.9f);
  EXPECT_TRUE(bar->Shown());
  engine.RunFor(0.2f);
  EXPECT_FALSE(bar->Shown());
}

TEST_F(CarrierTest, ASeatShotOffCountsOneUnitAndThinsTheNextBatch) {
  Carry(2, 3);
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 6}, {kBoatType, 1}}, {});
  Ref<BotNetwork> craft = LaunchCraft();
  Ref<EnemyCarry> carry = craft->carry;
  ASSERT_EQ(carry->tempPositions.size(), 4u);
  Ref<Transform> third = carry->tempPositions[2];
  // The hub's weak-point event reaches the carrier.
  craft->health->SocketO_TurnOffWeakPoint.Publish(2);
  EXPECT_EQ(*mode->BotKilled->Find(0), 5);
  ASSERT_EQ(carry->tempPositions.size(), 3u);
  EXPECT_EQ(carry->tempPositions[1], third);
  // A seat that is not there is ignored; the unit still counts.
  carry->OnTurnOffWeakPoint(9);
  EXPECT_EQ(carry->tempPositions.size(), 3u);
  EXPECT_EQ(*mode->BotKilled->Find(0), 4);
  ASSERT_TRUE(RunUntil([&] { return !log.announced.empty(); }, 5));
  EXPECT_EQ(log.announced[0].second, 1);
  ASSERT_TRUE(RunUntil([&] { return log.announced.size() == 2; }, 6));
  EXPECT_EQ(log.announced[1].second, 1);
}

// ---- parachutes

class ParachuteTest : public CarrierTest {
 protected:
  // One rider dropped from an aircraft at `at`.
  Ref<BotNetwork> Drop(Vector3 at) {
    auto list = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kRider, 1)});
    std::vector<Ref<BotNetwork>> made =
        Manager()->SpawnBot(list, Vector3{0, -1, 0}, 0, BotManager::SpawnType::Aircraft, {}, NewList<Vector3>({at}), 2);
    return made.empty() ? Ref<BotNetwork>() : made.front();
  }
};

TEST_F(ParachuteTest, ADescentTakesTenToFifteenSecondsEasedAndHandsTheSoldierBackToHisAI) {
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
  StartModeBattle();
  Ref<BotNetwork> soldier = Drop({2, 60, 40});
  ASSERT_TRUE(soldier);
  auto jump = soldier->GetGameObject()->GetComponent<EnemyParachute>();
  ASSERT_TRUE(jump);
  EXPECT_FALSE(jump->isJump);
  const float start = Time::TimeSinceStart();
  RunSeconds(1);
  Ref<EnemyNavMesh> nav = soldier->state->NavMeshController();
  EXPECT_FALSE(nav->IsnavMeshAgentEnabled());
  auto ator = soldier->GetGameObject()->GetComponent<BotAnimatorController>();
  ASSERT_TRUE(ator && ator->animator);
  EXPECT_TRUE(ator->IsOtherAction) << "on his parachute animations";
  ASSERT_TRUE(jump->parachute);
  EXPECT_TRUE(jump->parachute->GetGameObject()->ActiveSelf());
  EXPECT_EQ(soldier->GetTransform()->Parent(), jump->parachute->botParent);
  // Eased in: a linear glide of at most 15 s would have fallen 4 m by now.
  EXPECT_GT(soldier->GetTransform()->Position().y, 58);
  ASSERT_TRUE(RunUntil([&] { return !soldier->GetTransform()->Parent(); }, 16));
  float landed = Time::TimeSinceStart() - start;
  EXPECT_GE(landed, 10.0f - 2 * kFrame);
  EXPECT_LE(landed, 15.0f + 2 * kFrame);
  EXPECT_NEAR(soldier->GetTransform()->Position().y, 0, 0.5f);
  // A second crouching on the ground, then his own animations and agent are his again and he
  // walks on.
  RunSeconds(0.5f);
  EXPECT_FALSE(jump->parachute->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(nav->IsnavMeshAgentEnabled());
  EXPECT_TRUE(ator->IsOtherAction);
  EXPECT_TRUE(ator->animator->GetBool(ator->IsCrouching));
  RunSeconds(0.6f);
  EXPECT_FALSE(ator->IsOtherAction);
  EXPECT_TRUE(nav->IsnavMeshAgentEnabled());
  EXPECT_TRUE(nav->IsOnNavMesh());
  EXPECT_FALSE(soldier->Dead);
  Vector3 down = soldier->GetTransform()->Position();
  RunSeconds(3);
  EXPECT_GT((soldier->GetTransform()->Position() - down).Magnitude(), 1.0f);
}

TEST_F(ParachuteTest, ALandingOffTheMeshKillsAndALowDropOpensNoParachute) {
  (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 3}}, {});
  StartModeBattle();
  // Ground far from the battle's mesh.
  Ref<GameObject> island = GameObject::Create("Island");
  island->GetTransform()->SetPosition({400, -0.5f, 400});
  island->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  Ref<BotNetwork> lost = Drop({400, 40, 400});
  // Off the mesh too, so that no agent sets him down on it first.
  Ref<BotNetwork> low = Drop({405, 0.8f, 405});
  ASSERT_TRUE(lost && low);
  auto lowJump = low->GetGameObject()->GetComponent<EnemyParachute>();
  EXPECT_FALSE(lowJump->isJump);
  ASSERT_TRUE(lowJump->parachute);
  EXPECT_FALSE(lowJump->parachute->GetGameObject()->ActiveSelf());
  EXPECT_NEAR(low->GetTransform()->Position().y, 0.8f, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return lost->Dead; }, 17.5f));
  EXPECT_FALSE(low->Dead);
  EXPECT_NEAR(low->GetTransform()->Position().y, 0.8f, 0.01f);
  EXPECT_EQ(*mode->BotKilled->Find(0), 2);
}

}  // namespace
}  // namespace battle_test
