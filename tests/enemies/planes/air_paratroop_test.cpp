#include "../AirFixture.h"
#include "../CarrierFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "enemies/infantry/Aircraft1CMove.h"
#include "enemies/infantry/Aircraft1CParachute.h"
#include "enemies/infantry/SpawnBotParachuteBase.h"

namespace enemies_test {
namespace {

class ParatroopTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&KillLog::OnBotDie>(kills));
  }
  // A transport 260 out in front of the player, 60 up, heading for him.
  Ref<Aircraft1CMove> SpawnTransport() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kTransport, {0, 60, 260});
    if (!bot) return nullptr;
    bot->GetTransform()->SetPosition({0, 60, 260});
    engine.RunFrames(8);  // the load is taken on 0.1 s after enabling
    return bot->GetComponent<Aircraft1CMove>();
  }
  // The riflemen hanging under or landed from a canopy.
  std::vector<Ref<BotNetwork>> Riders() const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == kRifle && b->GetComponent<Aircraft1CEnemyParachute>()) out.push_back(b);
    return out;
  }
  std::shared_ptr<KillLog> kills;
};

TEST_F(ParatroopTest, RidersDropOneASecondOnceInRangeAndComeDownUnderCanopiesByTheirCurves) {
  Ref<Aircraft1CMove> plane = SpawnTransport();
  ASSERT_TRUE(plane);
  ASSERT_TRUE(RunUntil([&] { return plane->spawmBoted; }, 6));
  EXPECT_EQ(plane->spawmParachuteDis, 180);     // no drop range in the statistics
  ASSERT_EQ(plane->soldierLandPos.size(), 2u);  // one airline point per bot aboard
  ASSERT_TRUE(RunUntil([&] { return Riders().size() == 1; }, 0.2f));
  RunSeconds(0.5f);
  EXPECT_EQ(Riders().size(), 1u);  // the second waits its second
  ASSERT_TRUE(RunUntil([&] { return Riders().size() == 2; }, 0.6f));

  Ref<BotNetwork> first = Riders().front();
  Ref<Aircraft1CEnemyParachute> rider = first->GetComponent<Aircraft1CEnemyParachute>();
  Ref<Aircraft1CParachute> canopy = rider->aircraft1CParachuteSc;
  ASSERT_TRUE(canopy);
  EXPECT_EQ(first->GetTransform()->Parent(), canopy->botParent);
  EXPECT_TRUE(canopy->myBotNet && !canopy->myBotNet->Dead);
  EXPECT_GE(canopy->tempdropSpeed, 20);  // 10 a second times 2 .. 2.5
  EXPECT_LE(canopy->tempdropSpeed, 25);
  // From one second after opening it descends at 0.8 of its 10 units a second.
  const Vector3 before = canopy->GetTransform()->Position();
  RunSeconds(0.5f);
  EXPECT_NEAR(Vector3::Distance(before, canopy->GetTransform()->Position()), 4, 0.2f);

  // It glides from 180 out in a straight line to its land point.
  ASSERT_TRUE(RunUntil([&] { return canopy->landDone; }, 30));
  EXPECT_NEAR(canopy->GetTransform()->Position().y, canopy->landPos.y, 0.2f);
  RunSeconds(1);
  EXPECT_FALSE(first->Dead);
  EXPECT_FALSE(first->GetTransform()->Parent());
  Ref<EnemyNavMesh> nav = first->state->NavMeshController();
  ASSERT_TRUE(nav);
  EXPECT_TRUE(nav->IsnavMeshAgentEnabled());
  EXPECT_TRUE(kills->kills.empty());
}

TEST_F(ParatroopTest, ARiderLandingOffTheMeshIsKilledAndCreditedToThePlayer) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), kRifle, {300, 40, 300});
  ASSERT_TRUE(bot);
  bot->GetTransform()->SetPosition({300, 40, 300});
  auto rider = bot->GetGameObject()->AddComponent<Aircraft1CEnemyParachute>();
  rider->SetJump({300, 0, 300}, bot, ConfigDataHelper::GetBotStatById(kCanopy));
  Ref<Aircraft1CParachute> canopy = rider->aircraft1CParachuteSc;
  ASSERT_TRUE(canopy);
  ASSERT_TRUE(RunUntil([&] { return bot->Dead; }, 12));
  EXPECT_TRUE(canopy->landDone) << "it died on landing, not in the air";
  ASSERT_EQ(kills->Of(kRifle), 1);
  EXPECT_TRUE(std::get<2>(kills->kills.front()));
}

TEST_F(ParatroopTest, TheLoadStillAboardCountsAsKilledWhenThePlaneIsShotOrItsPassEnds) {
  struct {
    const char* how;
    int damage;
  } rows[] = {{"shot down by gunfire", 200}, {"blown up by a rocket", 600}, {"pass over", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    kills->kills.clear();
    Ref<Aircraft1CMove> plane = SpawnTransport();
    ASSERT_TRUE(plane);
    ASSERT_EQ(plane->listBotID->size(), 2u);
    if (row.damage > 0) {
      Ref<BotNetwork> hub = plane->botNet;
      while (!hub->Dead) hub->BotTakeDamage(true, 1, row.damage, false);
      EXPECT_EQ(plane->currentState, row.damage < 250 ? Aircraft1CMove::state::ToDive : Aircraft1CMove::state::OnDead);
    } else {
      // No land points: the pass drops nothing and ends with its lifetime.
      plane->soldierLandPos.clear();
      ASSERT_TRUE(RunUntil([&] { return !plane->GetGameObject()->ActiveInHierarchy(); }, plane->disableTime + 1));
    }
    EXPECT_EQ(kills->Of(kRifle), 2);
    for (const auto& k : kills->kills) {
      if (std::get<1>(k) == kRifle) {
        EXPECT_TRUE(std::get<2>(k));
      }
    }
    RunSeconds(3);
    EXPECT_EQ(kills->Of(kRifle), 2) << "counted once";
    EXPECT_TRUE(Riders().empty());
  }
}

// The drop spawner on its own, on a transport whose own mover is switched off (and its own load
// dropped, so that only the spawner's riders count).
class ParachuteSpawnerTest : public ParatroopTest {
 protected:
  Ref<SpawnBotParachuteBase> Spawner() {
    Ref<Aircraft1CMove> plane = SpawnTransport();
    if (!plane) return nullptr;
    plane->SetEnabled(false);
    plane->listBotID->clear();
    auto drop = plane->GetGameObject()->AddComponent<SpawnBotParachuteBase>();
    drop->spawmPos = plane->spawmPos;
    engine.RunFrames(8);  // the load is read 0.1 s after enabling
    return drop;
  }
};

TEST_F(ParachuteSpawnerTest, RidersLeaveOneASecondUnderCanopiesOntoTheDropLineAndTheKindsLoadStaysWhole) {
  Ref<SpawnBotParachuteBase> drop = Spawner();
  ASSERT_TRUE(drop);
  ASSERT_EQ(drop->listBotID->size(), 2u);
  ASSERT_TRUE(drop->parachuteStats);
  EXPECT_EQ(drop->parachuteStats->Id, kCanopy);
  EXPECT_EQ(drop->soldierLandPos.size(), 2u) << "one land point per rider";
  drop->StartSpawnBot();
  engine.RunFrames(2);
  EXPECT_EQ(Riders().size(), 1u);
  RunSeconds(0.9f);
  EXPECT_EQ(Riders().size(), 1u);
  RunSeconds(0.2f);
  EXPECT_EQ(Riders().size(), 2u);
  EXPECT_TRUE(drop->listBotID->empty());
  // The spawner dropped from a copy: the kind's load still carries its two riflemen.
  Ref<BM::EnemyStats> transport;
  for (const auto& st : *config->BotStats)
    if (st->Id == kTransport) transport = st;
  ASSERT_TRUE(transport);
  EXPECT_EQ(transport->CarryAttributes->front()->BotStatConfig->back()->WeightCount, 2);
}

TEST_F(ParachuteSpawnerTest, WhatIsAboardWhenTheCarrierDiesCountsAsKilledAndNothingMoreLeaves) {
  for (const bool midDrop : {false, true}) {
    SCOPED_TRACE(midDrop ? "killed after the first rider" : "killed before the drop");
    kills->kills.clear();
    Ref<SpawnBotParachuteBase> drop = Spawner();
    ASSERT_TRUE(drop);
    if (midDrop) {
      drop->StartSpawnBot();
      engine.RunFrames(2);
    }
    const int aboard = static_cast<int>(drop->listBotID->size());
    EXPECT_EQ(aboard, midDrop ? 1 : 2);
    while (!drop->botNet->Dead) drop->botNet->BotTakeDamage(true, 1, 600, false);
    EXPECT_EQ(kills->Of(kRifle), aboard);
    if (!midDrop) drop->StartSpawnBot();
    RunSeconds(2.5f);
    EXPECT_EQ(drop->listBotID->size(), static_cast<size_t>(aboard)) << "a dead carrier drops nobody";
  }
}

TEST_F(ParachuteSpawnerTest, WithoutTwoLandPointsNobodyLeaves) {
  Ref<SpawnBotParachuteBase> drop = Spawner();
  ASSERT_TRUE(drop);
  drop->soldierLandPos.resize(1);
  drop->StartSpawnBot();
  RunSeconds(3);
  EXPECT_TRUE(Riders().empty());
  EXPECT_EQ(drop->listBotID->size(), 2u) << "the load waits aboard";
  // Switched off and on again, as a pooled carrier is, it carries this life's load alone.
  drop->SetEnabled(false);
  drop->SetEnabled(true);
  engine.RunFrames(8);
  EXPECT_EQ(drop->listBotID->size(), 2u);
}

}  // namespace
}  // namespace enemies_test
