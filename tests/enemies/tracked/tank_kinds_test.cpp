#include <algorithm>
#include <functional>

#include "../TankFixture.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/RocketPanzerwerfer.h"
#include "enemies/ground/PanzerIBV2Move.h"
#include "enemies/tracked/M109A6PaladinMove.h"
#include "enemies/tracked/PanzerwerferMove.h"
#include "enemies/tracked/TankWanzeMove.h"
#include "enemies/vehicles/BackpackRocket.h"

namespace enemies_test {
namespace {

class TankKindsTest : public TankFixture {
 protected:
  static constexpr int32_t kArtilleryRocket = 80, kTanketteRocket = 81;

  void SetUp() override {
    TankFixture::SetUp();
    for (auto [id, model] :
         {std::pair{kArtilleryRocket, "enemy_artillery_rocket"}, std::pair{kTanketteRocket, "enemy_tankette_rocket"}}) {
      auto rocket = FixtureRifleman();
      rocket->Id = id;
      rocket->Model = model;
      rocket->health = 50;
      rocket->TimeSpawn = 0;  // out as it is launched
      config->BotStats->push_back(rocket);
    }
  }
  // The model carries `count` rockets of statistics `rocket` and waits 1 s before its attack.
  void Carry(const std::string& model, int32_t rocket, int32_t count) {
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(rocket, count)});
    Ref<BM::EnemyStats> stats = Stats(model);
    stats->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carry});
    stats->TurretAttribute = New<BM::TurretAttribute>();
    stats->TurretAttribute->DelayTime = 1;
  }
};

// Health bands of the tank kinds, each row a model, the hits it takes and what it must show then.
TEST_F(TankKindsTest, HealthBandTable) {
  struct Row {
    const char* model;
    std::vector<int> hits;
    std::function<void(const Ref<BotNetwork>&)> check;
  };
  auto paladin = [](const Ref<BotNetwork>& b) { return b->GetComponent<M109A6PaladinMove>(); };
  auto wanze = [](const Ref<BotNetwork>& b) { return b->GetComponent<TankWanzeMove>(); };
  const std::vector<Row> rows{
      {"enemy_m109a6_paladin", {441}, [&](const Ref<BotNetwork>& b) { EXPECT_EQ(paladin(b)->CurentPhase, 0); }},
      {"enemy_m109a6_paladin",
       {450},
       [&](const Ref<BotNetwork>& b) {
         EXPECT_EQ(paladin(b)->CurentPhase, 1);
         EXPECT_TRUE(paladin(b)->gunObj->ActiveSelf()) << "the change into the phase breaks nothing";
       }},
      {"enemy_m109a6_paladin",
       {450, 1},
       [&](const Ref<BotNetwork>& b) {
         EXPECT_FALSE(paladin(b)->gunObj->ActiveSelf());
         EXPECT_TRUE(paladin(b)->gunBreakObj->ActiveSelf()) << "the next change shoots the gun off";
       }},
      {"enemy_tank_wanze",
       {629},
       [&](const Ref<BotNetwork>& b) {
         auto effect = b->GetComponent<TankWanzeEffect>();
         EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kDamaged));
         EXPECT_FALSE(effect->smallFire->ActiveSelf());
       }},
      {"enemy_tank_wanze",
       {629, 1},
       [&](const Ref<BotNetwork>& b) {
         auto effect = b->GetComponent<TankWanzeEffect>();
         EXPECT_TRUE(effect->smallFire->ActiveSelf());
         EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kElectric));
         EXPECT_FALSE(wanze(b)->botSuicide);
       }},
      {"enemy_tank_wanze",
       {810, 1},
       [&](const Ref<BotNetwork>& b) {
         EXPECT_TRUE(wanze(b)->botSuicide);
         EXPECT_FLOAT_EQ(wanze(b)->moveSpeed, 17);
         EXPECT_EQ(b->Kind()->armorBody, 2 * 5) << "doubled once, though two changes were at 10 % or less";
       }},
  };
  for (const Row& row : rows) {
    Stats(row.model)->armorBody = 5;
    Ref<BotNetwork> bot = SpawnTank(row.model);
    ASSERT_TRUE(bot) << row.model;
    RunSeconds(0.2f);
    for (int hit : row.hits) bot->BotTakeDamage(true, 1, hit, false);
    SCOPED_TRACE(row.model + std::string(" after ") + std::to_string(row.hits.size()) + " hits");
    row.check(bot);
    bot->BotTakeDamage(true, 1, 100000, false);
  }
}

TEST_F(TankKindsTest, TheHalfTrackRipplesItsRocketsFromTubesCountingDownAndEachFallsAtItsTubesDistance) {
  Carry("enemy_panzerwerfer", kArtilleryRocket, 7);
  Ref<BotNetwork> bot = SpawnTank("enemy_panzerwerfer");
  ASSERT_TRUE(bot);
  Ref<PanzerwerferMove> halfTrack = bot->GetComponent<PanzerwerferMove>();
  EXPECT_EQ(halfTrack->numberRocket, 7);
  // Every rocket as it leaves, with its aim point then.
  std::vector<std::pair<Ref<RocketPanzerwerfer>, Vector3>> rockets;
  auto seen = [&](const Ref<RocketPanzerwerfer>& r) {
    return std::any_of(rockets.begin(), rockets.end(), [&](const auto& e) { return e.first == r; });
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<RocketPanzerwerfer>& r : Live<RocketPanzerwerfer>())
          if (!seen(r)) rockets.push_back({r, r->rotaPos});
        // The first one is shot down on its way.
        if (!rockets.empty() && !rockets[0].first->botNet->Dead)
          rockets[0].first->botNet->BotTakeDamage(true, 1, 1000, false);
        return halfTrack->vehicleAction.Contains("OffRocketLanch");
      },
      40))
      << "no ripple";
  ASSERT_EQ(rockets.size(), 7u);
  EXPECT_TRUE(rockets[0].first->botNet->Dead);
  const Vector3 player = PlayerManager::myPlayer->Position();
  // n = 7 down to 1 takes tube n modulo 5.
  const int tubes[] = {2, 1, 0, 4, 3, 2, 1};
  for (size_t i = 0; i < rockets.size(); ++i) {
    const Vector2 range = PanzerwerferMove::LandingRange(tubes[i]);
    const float d = Flat(rockets[i].second, player);
    EXPECT_GE(d, range.x - 0.01f) << "rocket " << i + 1;
    EXPECT_LE(d, range.y + 0.01f) << "rocket " << i + 1;
  }
  EXPECT_TRUE(halfTrack->vehicleAction.Contains("BotMoveAction")) << "it drives on after the ripple";
}

TEST_F(TankKindsTest, TheTanketteLaunchesOneRocketAStopOnACurveToAPointThreeToFiveMetresFromThePlayer) {
  Carry("enemy_panzer_ibv2", kTanketteRocket, 1);
  Ref<BotNetwork> bot = SpawnTank("enemy_panzer_ibv2");
  ASSERT_TRUE(bot);
  ASSERT_TRUE(RunUntil([&] { return Live<BackpackRocket>().size() == 1; }, 40)) << "no rocket";
  Ref<BackpackRocket> rocket = Live<BackpackRocket>().front();
  ASSERT_EQ(rocket->listPos.size(), 4u);
  const float d = Flat(rocket->listPos.back(), PlayerManager::myPlayer->Position());
  EXPECT_GE(d, 3 - 0.01f);
  EXPECT_LE(d, 5 + 0.01f);
  EXPECT_TRUE(rocket->GetComponent<PanzerIBV2Rocket>()) << "its body spins in flight";
}

}  // namespace
}  // namespace enemies_test
