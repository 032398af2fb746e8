// A heavy suicide soldier on the fixture map: it walks on while it attacks, and once its attacks
// are used up its next patrol becomes its last run, straight at the player with the AI off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BotsFixture.h"
#include "battle/enemy/EnemyExplosion.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/helper/VelmorExtensionsRecords.h"

namespace battle_test {
namespace {

using VelmorFW::EventDriven::Bind;

// The order in which the soldier's attack starts, patrol starts and last run are heard.
struct RunLog {
  std::vector<std::string> heard;
  void Attack() { heard.push_back("attack"); }
  void Patrol() { heard.push_back("patrol"); }
  void Suicide() { heard.push_back("run"); }
};

struct FinalRunTest : BotsFixture {
  void Listen(const Ref<BotNetwork>& bot) {
    heard = bot;
    bot->state->SocketO_StartActtack.AddListener(Bind<&RunLog::Attack>(&log));
    bot->state->SocketO_StartPatrol.AddListener(Bind<&RunLog::Patrol>(&log));
    bot->Suicide.AddListener(Bind<&RunLog::Suicide>(&log));
  }
  // The log goes before the bot does.
  void TearDown() override {
    if (heard) {
      heard->state->SocketO_StartActtack.RemoveListener(Bind<&RunLog::Attack>(&log));
      heard->state->SocketO_StartPatrol.RemoveListener(Bind<&RunLog::Patrol>(&log));
      heard->Suicide.RemoveListener(Bind<&RunLog::Suicide>(&log));
    }
    BotsFixture::TearDown();
  }
  bool Ran() const { return std::find(log.heard.begin(), log.heard.end(), "run") != log.heard.end(); }
  std::string Heard() const {
    std::string all;
    for (const std::string& e : log.heard) all += e + " ";
    return all;
  }
  // One bomber of `type` on the fixture map, each turret's house of `houses` standing where its
  // middle soldier house is; the battle loaded and stepped once, its bot alive and at full health.
  Ref<BotNetwork> OneBomberIn(List<Ref<MapM::MapHouse>> MapM::MapConfig::*houses, int32_t type, int32_t maxAttack) {
    BattleRandom::Seed(7);
    bomber = FixtureBomber();
    if (type) bomber->Type = type;
    if (maxAttack) bomber->MaxAttack = maxAttack;
    bomber->health = 100000;
    bomber->TimeSpawn = 0;
    config->BotStats->push_back(bomber);
    (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(15, 1)});
    std::vector<Ref<MapM::MapConfig>> records = FixtureMapRecords();
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
      (*records[i]).*houses = NewList<Ref<MapM::MapHouse>>({FixtureHouse(FixtureTurretX(i), 2, 0)});
    client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
    BattleScene::Register();
    MapSceneParts::Register("ModeShoreHoldManager", &NoPart);
    geometry = LoadMap("scene_ShoreHold1", records, FixtureSidecar());
    engine.Step();
    if (LiveBots().size() != 1u) return nullptr;
    InfoExtensions::maxHealth = 100000;
    InfoExtensions::SetDefaultStats(100000, true);
    return LiveBots()[0];
  }
  RunLog log;
  Ref<BotNetwork> heard;
  Ref<BM::EnemyStats> bomber;
};

TEST_F(FinalRunTest, AHeavySuicideSoldierRunsAtThePlayerAtThePatrolAfterItsLastAttack) {
  // Heavy soldiers take houses of their own.
  Ref<BotNetwork> bot = OneBomberIn(&MapM::MapConfig::HeavyPositions, 0, 2);
  ASSERT_TRUE(bot) << "one bomber in the battle";
  ASSERT_TRUE(bot->explosion) << "the template carries its blast";
  Listen(bot);
  Ref<EnemyNavMesh> nav = bot->state->NavMeshController();
  ASSERT_TRUE(nav && nav->navMeshAgent);

  ASSERT_TRUE(RunUntil([&] { return Ran(); }, 90)) << "no last run: " << Heard();
  // The run comes in the patrol start that follows the second attack start, and no sooner.
  int attacks = 0;
  for (const std::string& e : log.heard) attacks += e == "attack";
  EXPECT_EQ(attacks, 2);
  // Its own patrol start is heard after the run it set off.
  ASSERT_GE(log.heard.size(), 4u);
  EXPECT_EQ(log.heard.back(), "patrol");
  EXPECT_EQ(log.heard[log.heard.size() - 3], "attack")
      << "the run is the first patrol after the last attack: " << Heard();
  EXPECT_FALSE(bot->state->aiActive);
  const Vector3 player = PlayerManager::myPlayer->Position();
  const Vector3 goal = nav->GetClosesPoint(player);
  EXPECT_LT(Vector3::Distance(nav->navMeshAgent->Destination(), goal), 0.01f) << "it heads for the player";
  EXPECT_FLOAT_EQ(nav->navMeshAgent->speed, bomber->moveSpeed);

  // The AI stays off: no attack or patrol any more, and it closes on the player.
  const size_t count = log.heard.size();
  const float before = Vector3::Distance(bot->GetTransform()->Position(), goal);
  RunSeconds(3);
  EXPECT_EQ(log.heard.size(), count);
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), goal), before - 3 * bomber->moveSpeed * 0.5f);
}

TEST_F(FinalRunTest, ASuicideAttackerEndsItsRunAtTheGunsFootInItsOwnBlast) {
  // Its point is the mesh next to the player, at the tower's foot, below what the gun can aim
  // at: there it blows up instead of standing out of reach. Until then it lives.
  Ref<BotNetwork> bot = OneBomberIn(&MapM::MapConfig::SuicidePositions, 10, 0);
  ASSERT_TRUE(bot) << "one bomber in the battle";
  ASSERT_TRUE(bot->explosion && bot->explosion->IsExplosion);
  ASSERT_TRUE(bot->House && bot->House->AttackPoint);
  const Vector3 point = VelmorExtensions::ToVector3(bot->House->AttackPoint);
  const Vector3 eye = PlayerManager::myPlayer->Position();
  Vector3 flat = point - eye;
  flat.y = 0;
  ASSERT_LT(flat.Magnitude(), 8.0f) << "the point is at the tower's foot";
  auto away = [&] {
    Vector3 d = point - bot->GetTransform()->Position();
    d.y = 0;
    return d.Magnitude();
  };
  ASSERT_GT(away(), StateController::kSuicideReach) << "it starts far from its point";
  // Alive on every frame before it comes within reach of its point; dead on the frame it does.
  float nearest = away();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!bot->Dead) nearest = std::min(nearest, away());
        return bot->Dead;
      },
      120))
      << "it never got there, " << nearest << " m short";
  EXPECT_GT(nearest, StateController::kSuicideReach - 0.5f);
  EXPECT_LE(away(), StateController::kSuicideReach) << "it blew up at its point";
}

}  // namespace
}  // namespace battle_test
