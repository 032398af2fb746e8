// Bots on a battle map: one frame with 100 active riflemen beside the same frame's engine work
// alone (the navigation step of the same 100 walking agents, on objects that carry the same
// components with their AI idle); a kill, hide and reuse cycle of 100 bots beside the same cycle
// with fresh copies (the dead destroyed, the spawn core instantiating and waking new ones); the
// frame of 100 riflemen with the battle trace on beside off; and the player's shot of 8 pellets
// into the 100 riflemen and 40 boxes beside a bare raycast loop of the same rays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "battle/map/MapScenes.h"
#include "battle/player/InfoExtensions.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "bench/RatioReporter.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "tests/battle/FixtureRecords.h"

namespace M = Korvane::ConfigData::Models;

namespace {
constexpr int kBots = 100;
constexpr float kFrame = 1.0f / 60.0f;

Ref<M::Vector3D> V(float x, float y, float z) { return New<M::Vector3D>(x, y, z); }

// Ten soldier houses in a row 30 to 60 m in front of the turret at the origin.
Ref<M::MapConfig> Map() {
  auto map = New<M::MapConfig>();
  map->Name = "scene_ShoreHold1";
  map->Enable = true;
  map->PVEMapHouses = NewList<Ref<M::MapHouse>>();
  for (int i = 0; i < 10; ++i) {
    float x = -45.0f + 10.0f * static_cast<float>(i);
    auto h = New<M::MapHouse>();
    h->SpawnPoints = NewList<Ref<M::Vector3D>>({V(x, 0, 60), V(x + 1, 0, 60)});
    h->LookPositions = NewList<Ref<M::Vector3D>>({V(0, 180, 0), V(0, 180, 0)});
    h->BotDestinations = NewList<Ref<M::Vector3D>>({V(x, 0, 48), V(x + 2, 0, 44)});
    h->HouseHidePositions = NewList<Ref<M::HouseHidePosition>>({New<M::HouseHidePosition>(
        V(x, 0, 38), NewList<Ref<M::Vector3D>>({V(x - 2.5f, 1.5f, 37.5f), V(x + 2.5f, 1.5f, 37.5f)}))});
    h->AttackPoint = V(x, 0, 32);
    h->MoveType = 1;
    h->HouseIndex = i;
    map->PVEMapHouses->push_back(h);
  }
  return map;
}

// The tests' rifleman, spawned all at once and left to the cycles below to hide.
Ref<M::EnemyStats> Rifleman() {
  Ref<M::EnemyStats> s = battle_test::FixtureRifleman();
  s->TimeSpawn = 0;
  s->BotAmount = 0;
  s->NotHide = true;
  return s;
}

Ref<M::BotSpawnConfig> Riflemen(int count) {
  auto e = New<M::BotSpawnConfig>();
  e->StatId = 11;
  e->WeightCount = count;
  return e;
}

// One battle for the whole run: the fixture-like map with 100 riflemen in their cycles.
struct Battle {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  Ref<BotManager> manager;
  Battle() {
    BattleRandom::Seed(7);
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->BotStats = NewList<Ref<M::EnemyStats>>({Rifleman()});
    config->BotConfig = New<M::BotConfig>();
    auto battle = New<M::BattleConfig>();
    battle->ShoreHoldDamageConfig = New<M::DamageConfig>(2.5f, 1.0f, 0.8f, 3.5f, 3.0f, 2.0f);
    battle->MapConfigs = NewList<Ref<M::MapConfig>>({Map()});
    battle->PVEConfig = New<M::PVEConfig>();
    auto round = New<M::FightRoundConfig>();
    round->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kBots)});
    auto level = New<M::FightLevelConfig>();
    level->MapName = "scene_ShoreHold1";
    level->FightRounds = NewList<Ref<M::FightRoundConfig>>({round});
    auto fight = New<M::FightConfig>();
    fight->MapName = "scene_ShoreHold1";
    fight->FightLevels = NewList<Ref<M::FightLevelConfig>>({level});
    auto mode = New<M::ModeShoreHoldConfig>();
    mode->FightConfig = fight;
    battle->PVEConfig->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({mode});
    config->BattleConfig = battle;
    ConfigDataHelper::data = config;
    config->Weapons = NewList<Ref<M::Weapon>>({battle_test::FixtureMachineGun()});
    config->WeaponTypeConfig = New<M::WeaponTypeConfig>();
    config->WeaponTypeConfig->ShoreHoldPrimaries = NewList<int32_t>({1});
    auto player = New<ExtendedPlayerData>();
    player->MapName = "scene_ShoreHold1";
    auto gun = New<M::WeaponData>();
    gun->WeaponId = 1;
    player->WeaponDatas = NewList<Ref<M::WeaponData>>({gun});
    Config::PlayerData = player;

    GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
    BattleScene::Register();
    MapSidecar sidecar;
    MapSidecar::Turret turret;
    turret.towerHeight = 8;
    sidecar.turrets.push_back(turret);
    MapScenes::Register("scene_ShoreHold1", sidecar);
    SceneManager::LoadScene("scene_ShoreHold1");
    engine.Step();
    manager = BotManager::Instance();
    // The player must live through the run, and the bots settle into their cycles.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
    engine.RunFrames(600);
    // Forty boxes among the bots, on the wall layer.
    for (int i = 0; i < 40; ++i) {
      Ref<GameObject> box = GameObject::Create("Box" + std::to_string(i));
      box->GetTransform()->SetPosition(
          {-40.0f + 2.0f * static_cast<float>(i), 1, 25.0f + static_cast<float>(i % 5) * 8});
      box->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    }
  }
  std::vector<Ref<BotNetwork>> Live() const {
    std::vector<Ref<BotNetwork>> out;
    for (const auto& b : manager->Bots)
      if (b && !b->Dead) out.push_back(b);
    return out;
  }
};

Battle& World() {
  static std::unique_ptr<Battle> battle = std::make_unique<Battle>();
  return *battle;
}

void SetAi(bool on) {
  for (const auto& b : World().Live()) b->state->aiActive = on;
}

void BM_FrameWithRiflemen(benchmark::State& state) {
  Battle& w = World();
  SetAi(true);
  for (auto _ : state) w.engine.Step();
  state.counters["bots"] = static_cast<double>(w.Live().size());
}
BENCHMARK(BM_FrameWithRiflemen)->Unit(benchmark::kMicrosecond);

// Lines formatted and handed to a sink that keeps none (so memory stays flat over the run).
class CountingSink : public TraceSink {
 public:
  void Write(std::string_view line) override { bytes += line.size(); }
  size_t bytes = 0;
};

void BM_FrameWithRiflemenTraced(benchmark::State& state) {
  Battle& w = World();
  SetAi(true);
  auto sink = std::make_shared<CountingSink>();
  BattleTrace::Start(sink);
  for (const auto& b : w.Live()) BattleTrace::Track(b->Id(), b->GetTransform());
  for (auto _ : state) w.engine.Step();
  BattleTrace::Stop();
  state.counters["bytes/frame"] = static_cast<double>(sink->bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithRiflemenTraced)->Unit(benchmark::kMicrosecond);

// The same objects with their AI idle, their agents walking between two far points.
void BM_FrameEngineAlone(benchmark::State& state) {
  Battle& w = World();
  SetAi(false);
  std::vector<Ref<NavMeshAgent>> agents;
  for (const auto& b : w.Live()) {
    auto agent = b->GetComponent<NavMeshAgent>();
    agent->SetIsStopped(false);
    agent->SetDestination({b->GetTransform()->Position().x, 0, 20});
    agents.push_back(agent);
  }
  w.engine.Step();
  int frame = 0;
  for (auto _ : state) {
    w.engine.Step();
    if (++frame % 120 == 0) {
      state.PauseTiming();
      for (const auto& a : agents) {
        Vector3 p = a->GetTransform()->Position();
        a->SetDestination({p.x, 0, p.z > 40 ? 20.0f : 60.0f});
      }
      state.ResumeTiming();
    }
  }
  SetAi(true);
}
BENCHMARK(BM_FrameEngineAlone)->Unit(benchmark::kMicrosecond);

// Between the cycles below the bots stand idle, so one frame costs the same in both.
void StandStill() {
  SetAi(false);
  for (const auto& b : World().Live())
    if (auto agent = b->GetComponent<NavMeshAgent>()) agent->SetIsStopped(true);
}

// Kill every bot, hide it, and spawn the list again: every bot comes back from the hidden ones.
void BM_KillHideReuse(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  auto list = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kBots)});
  for (auto _ : state) {
    for (const auto& b : w.Live()) {
      b->BotTakeDamage(true, 1, 10000, false);
      w.manager->HideBot(b, false, 0);
    }
    std::vector<Ref<M::EnemyStats>> all = w.manager->GetAllStat(list);
    for (auto& r : all) r->TimeSpawn = 0;
    w.manager->SpawnBotCore(all, list, {}, BotManager::SpawnType::None, {}, true, 2);
    state.PauseTiming();
    StandStill();
    state.ResumeTiming();
    w.engine.Step();
  }
  state.counters["reused"] = static_cast<double>(w.manager->Bots.size());
}
BENCHMARK(BM_KillHideReuse)->Unit(benchmark::kMicrosecond);

// The same cycle without the hidden list: the dead are destroyed, and the spawn core finds no
// hidden bot of the model, so it instantiates the template and wakes each copy.
void BM_KillDestroyMakeAnew(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  auto list = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kBots)});
  for (auto _ : state) {
    std::vector<Ref<BotNetwork>> live = w.Live();
    for (const auto& b : live) b->BotTakeDamage(true, 1, 10000, false);
    for (const auto& b : live) EngineObject::Destroy(b->GetGameObject());
    std::erase_if(w.manager->Bots, [](const Ref<BotNetwork>& b) { return !b || b->Dead; });
    std::vector<Ref<M::EnemyStats>> all = w.manager->GetAllStat(list);
    for (auto& r : all) r->TimeSpawn = 0;
    w.manager->SpawnBotCore(all, list, {}, BotManager::SpawnType::None, {}, true, 2);
    state.PauseTiming();
    StandStill();
    state.ResumeTiming();
    w.engine.Step();
  }
}
BENCHMARK(BM_KillDestroyMakeAnew)->Unit(benchmark::kMicrosecond);

// The player's shot: 8 pellets with a 3 degree spread from the camera toward the middle of the
// riflemen, through the whole hit path (zones, armour, the bots' damage entry, statistics).
constexpr int kPellets = 8;
constexpr float kSpread = 3;

Ref<PlayerShooter> AimedShooter() {
  Battle& w = World();
  StandStill();
  for (const auto& b : w.Live()) b->Health = 1 << 30;  // nobody dies during the run
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  shooter->cameraTransform->LookAt(Vector3{0, 1.3f, 45});
  return shooter;
}

void BM_ShooterFire(benchmark::State& state) {
  Ref<PlayerShooter> shooter = AimedShooter();
  Ref<M::Weapon> weapon = ConfigDataHelper::GetWeaponById(1);
  BattleRandom::Seed(3);
  for (auto _ : state) shooter->Fire(kSpread, weapon, false, kPellets);
  state.SetItemsProcessed(state.iterations() * kPellets);
}
BENCHMARK(BM_ShooterFire)->Unit(benchmark::kMicrosecond);

// The same rays, drawn the same way, cast and nothing else.
void BM_BareRaycasts(benchmark::State& state) {
  Ref<PlayerShooter> shooter = AimedShooter();
  BattleRandom::Seed(3);
  const Vector3 origin = shooter->cameraTransform->Position();
  const Vector3 aim = shooter->cameraTransform->Forward();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPellets; ++i) {
      const auto c = BattleRandom::Source().InsideUnitCircle();
      const Vector3 dir = Quaternion::AngleAxis(c.y * kSpread, Vector3::Up()) *
                          (Quaternion::AngleAxis(c.x * kSpread, Vector3::Right()) * aim);
      RaycastHit hit;
      if (Physics::Raycast(origin, dir, hit, shooter->range)) ++hits;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kPellets);
}
BENCHMARK(BM_BareRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, "bots on a battle map",
      {{"frame with 100 riflemen / engine work alone (aim <= 1.5x, < 1 ms)", "BM_FrameWithRiflemen",
        "BM_FrameEngineAlone"},
       {"kill, hide and reuse / kill, destroy and make anew (aim <= 0.2x)", "BM_KillHideReuse",
        "BM_KillDestroyMakeAnew"},
       {"frame with 100 riflemen, trace on / off (aim <= 1.05x)", "BM_FrameWithRiflemenTraced", "BM_FrameWithRiflemen"},
       {"8 pellets into 100 bots and 40 boxes / the bare rays (aim <= 1.5x, >= 200k pellets/s)", "BM_ShooterFire",
        "BM_BareRaycasts"}});
}
