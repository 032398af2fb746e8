// Bots on a battle map: one frame with 100 active riflemen beside the same frame's engine work
// alone (the navigation step of the same 100 walking agents, on objects that carry the same
// components with their AI idle) and beside a frame's 1/60 s of real time; a kill, hide and reuse
// cycle of 100 bots beside the same cycle with fresh copies (the dead destroyed, the spawn core
// instantiating and waking new ones); 20 units unloaded by a landing craft beside the same 20
// spawned directly by the bot manager; the frame of 100 riflemen with the battle trace on beside
// off; the player's shot of 8 pellets into the 100 riflemen and 40 boxes beside a bare
// raycast loop of the same rays; a frame with 200 homing rockets in flight and 20 blasts a second
// among the standing riflemen beside 0.3 ms and beside the same frame without them; the standing
// frame with the player's side machine gun, micro missiles, mortar and grenade launcher at work
// beside the same frame without them; a blast's search for the enemies around it by the overlap
// query beside a distance loop over every bot; and the frame of 100 riflemen with the panels that the end of a battle
// brings up present and hidden beside the same frame once they are destroyed.
//
// Then whole main-mode battles as the battle command plays them (3 rounds, 30 kills, at most 8
// live bots, the scripted gunner firing the machine gun's rays, the result answered offline),
// each beside the game time it covers as real time; the result built, answered by the offline
// database and applied, beside a thousandth of a second; and the top-down picture of a 3-round
// battle at 1024 x 1024 beside 50 ms.
//
// Then the packaged campaign played from a fresh account as a player plays it (a start-up and a
// battle per stage, offline, every enemy model fielded, the turret upgraded with the cash the
// campaign paid where a stage asks more of it): its battles beside the game time they cover as real
// time, and its frame with the most live bots beside 1 ms.
//
// Last, the battle screen's frame with 100 tracked enemies (a marker, a segmented health bar and a
// warning arrow each) beside a loop that only projects the same 100 points through the camera.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/EnemyModelsSource.h"
#include "base/BuildPaths.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/FixedPathCarrierMove.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/HealthBarController.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "battle/hud/UIBossWarning.h"
#include "battle/hud/UIHudScreen.h"
#include "battle/hud/UIKillmarkManager.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UIWarning.h"
#include "battle/map/MapScenes.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "battle/projectile/C_RangeDamage.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "battle/result/PlayerStats.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "battle/result/UIMission.h"
#include "battle/result/UIQuest.h"
#include "battle/result/UIStarInfo.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattlePicture.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BotTemplates.h"
#include "battle/scene/HeadlessBattle.h"
#include "battle/support/DrawLine.h"
#include "battle/support/MicroMissle.h"
#include "battle/support/MortarLauncherController.h"
#include "battle/support/TurretSupport.h"
#include "bench/RatioReporter.h"
#include "config/gen/Records.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/text/Localization.h"
#include "framework/MainLoopClock.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/startup/HeadlessStartup.h"
#include "tests/app/BetweenSessions.h"
#include "tests/battle/FixtureRecords.h"
#include "tests/battle/MapFixtures.h"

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
    // A kill table the run never empties: a cleared round would end the match, and the result's
    // failed send (no data folder here) would hold the battle paused behind its dialog.
    round->BotKilled = NewMap<int32_t, int32_t>();
    round->BotKilled->Set(Rifleman()->Type, 1 << 30);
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

// One engine at a time: the whole battles below drop this world before they make theirs.
std::unique_ptr<Battle>& WorldSlot() {
  static std::unique_ptr<Battle> battle;
  return battle;
}
Battle& World() {
  if (!WorldSlot()) WorldSlot() = std::make_unique<Battle>();
  return *WorldSlot();
}

void SetAi(bool on) {
  for (const auto& b : World().Live()) b->state->aiActive = on;
}

// The panels that the end of a battle brings up: hidden while it runs.
std::vector<Ref<Component>> EndPanels() {
  std::vector<Ref<Component>> out;
  auto add = [&out](const Ref<Component>& c) {
    if (c) out.push_back(c);
  };
  add(EngineObject::FindObjectOfType<UIDeath>(true));
  add(EngineObject::FindObjectOfType<UIEndGame>(true));
  add(EngineObject::FindObjectOfType<UIStarInfo>(true));
  add(EngineObject::FindObjectOfType<UIKillmarkManager>(true));
  add(EngineObject::FindObjectOfType<UIMission>(true));
  add(EngineObject::FindObjectOfType<UIQuest>(true));
  add(EngineObject::FindObjectOfType<UIBossWarning>(true));
  add(EngineObject::FindObjectOfType<UISetting>(true));
  return out;
}

void BM_FrameWithRiflemen(benchmark::State& state) {
  Battle& w = World();
  SetAi(true);
  for (auto _ : state) w.engine.Step();
  state.counters["bots"] = static_cast<double>(w.Live().size());
}
BENCHMARK(BM_FrameWithRiflemen)->Unit(benchmark::kMicrosecond);

// The yardstick of the benchmarks that must run faster than real time: each iteration takes the
// game time it stands for.
void BM_RealTime(benchmark::State& state, double seconds) {
  for (auto _ : state) state.SetIterationTime(seconds);
}
BENCHMARK_CAPTURE(BM_RealTime, Frame, double{kFrame})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RealTime, Millisecond, 0.001)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RealTime, ThreeTenthsOfAMillisecond, 0.0003)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RealTime, FiftyMilliseconds, 0.05)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    w.manager->Bots.EraseIf([](const Ref<BotNetwork>& b) { return !b || b->Dead; });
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

// A landing craft standing among the riflemen with one batch of 20 riflemen aboard, its own drive
// switched off: each unloading is started by hand.
constexpr int kCarried = 20;
Ref<EnemyCarry> Craft() {
  static Ref<EnemyCarry> carry;
  if (carry) return carry;
  Battle& w = World();
  Ref<M::EnemyStats> craft = Rifleman();
  craft->Id = 31;
  craft->Type = 8;
  craft->Model = "enemy_landing_craft";
  auto batch = New<M::CarryAttribute>();
  batch->Amount = 1;
  batch->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kCarried)});
  craft->CarryAttributes = NewList<Ref<M::CarryAttribute>>({batch});
  ConfigDataHelper::data->BotStats->push_back(craft);
  auto list = NewList<Ref<M::BotSpawnConfig>>({Riflemen(1)});
  list->front()->StatId = craft->Id;
  std::vector<Ref<BotNetwork>> made = w.manager->SpawnBotCore(
      w.manager->GetAllStat(list), list, NewList<Vector3>({{0, 0, 40}}), BotManager::SpawnType::None, {}, true, 2);
  made.front()->GetComponent<FixedPathCarrierMove>()->SetEnabled(false);
  carry = made.front()->carry;
  carry->waitTime = 0;
  return carry;
}

// Kills and hides what a spawn made, so that the next one reuses it.
void Settle(const std::vector<Ref<BotNetwork>>& made) {
  Battle& w = World();
  for (const auto& b : made) {
    b->BotTakeDamage(true, 1, 10000, false);
    w.manager->HideBot(b, false, 0);
  }
  w.engine.Step();
}

// The 20 units unloaded through the carrier: its copy of the list, the announcement, the spawn on
// its seats and the release of each unit.
void BM_CarryUnload20(benchmark::State& state) {
  StandStill();
  Ref<EnemyCarry> carry = Craft();
  Ref<M::EnemyStats> kind = carry->botNet->Kind();
  for (auto _ : state) {
    carry->Init(kind->CarryAttributes);
    carry->SpawnBot();
    state.PauseTiming();
    carry->StopAllCoroutines();
    std::vector<Ref<BotNetwork>> made;
    for (const Ref<Transform>& t : carry->spawnPoint->Children())
      if (Ref<BotNetwork> b = t->GetGameObject()->GetComponent<BotNetwork>()) made.push_back(b);
    if (made.size() != static_cast<size_t>(kCarried)) state.SkipWithError("the carrier did not unload its batch");
    Settle(made);
    StandStill();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CarryUnload20)->Unit(benchmark::kMicrosecond);

// The same 20 units spawned directly through the bot manager at the carrier's place.
void BM_SpawnBot20(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  Ref<EnemyCarry> carry = Craft();
  auto list = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kCarried)});
  for (auto _ : state) {
    std::vector<Ref<BotNetwork>> made = w.manager->SpawnBot(list, carry->GetTransform()->Position(), 0,
                                                            BotManager::SpawnType::None, {}, List<Vector3>(), 2);
    state.PauseTiming();
    if (made.size() != static_cast<size_t>(kCarried)) state.SkipWithError("the bot manager did not spawn 20");
    Settle(made);
    StandStill();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnBot20)->Unit(benchmark::kMicrosecond);

// The player's shot: 8 pellets with a 3 degree spread from the camera at the chest of the rifleman
// nearest the middle of the field, through the whole hit path (zones, armour, the bots' damage
// entry, statistics).
constexpr int kPellets = 8;
constexpr float kSpread = 3;

Ref<PlayerShooter> AimedShooter() {
  Battle& w = World();
  StandStill();
  Ref<BotNetwork> target;
  const Vector3 middle{0, 0, 45};
  for (const auto& b : w.Live()) {
    b->Health = 1 << 30;  // nobody dies during the run
    if (!target || Vector3::Distance(b->GetTransform()->Position(), middle) <
                       Vector3::Distance(target->GetTransform()->Position(), middle))
      target = b;
  }
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  Ref<PlayerShooter> shooter = rig->PlayerShooter;
  shooter->cameraTransform->LookAt(target ? target->GetTransform()->Position() + Vector3{0, 1.3f, 0} : middle);
  return shooter;
}

// A frame passes (untimed) after each shot, as in play, so the shot's tracers fly their way and
// go back to the pool; back to back without frames every pellet would make a new tracer. The bare
// rays below pass the same frames, so both rows pay the timer's pause and the physics world's
// catch-up after a frame alike.
void BM_ShooterFire(benchmark::State& state) {
  Ref<PlayerShooter> shooter = AimedShooter();
  Ref<M::Weapon> weapon = ConfigDataHelper::GetWeaponById(1);
  BattleRandom::Seed(3);
  for (auto _ : state) {
    shooter->Fire(kSpread, weapon, false, kPellets);
    state.PauseTiming();
    World().engine.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPellets);
}
BENCHMARK(BM_ShooterFire)->Unit(benchmark::kMicrosecond);

// The same rays, drawn the same way, cast and nothing else.
Vector3 PelletDirection(Vector3 aim) {
  const auto c = BattleRandom::Source().InsideUnitCircle();
  return Quaternion::AngleAxis(c.y * kSpread, Vector3::Up()) *
         (Quaternion::AngleAxis(c.x * kSpread, Vector3::Right()) * aim);
}

void BM_BareRaycasts(benchmark::State& state) {
  Ref<PlayerShooter> shooter = AimedShooter();
  const Vector3 origin = shooter->cameraTransform->Position();
  const Vector3 aim = shooter->cameraTransform->Forward();
  // Untimed: the aim must put pellets on bots, or neither row measures the hit path.
  BattleRandom::Seed(3);
  int botHits = 0;
  for (int i = 0; i < 8 * kPellets; ++i) {
    RaycastHit hit;
    if (Physics::Raycast(origin, PelletDirection(aim), hit, shooter->range) &&
        hit.collider->GetGameObject()->GetComponentInParent<BotNetwork>())
      ++botHits;
  }
  if (botHits == 0) state.SkipWithError("no pellet hits a bot: the shot does not reach the hit path");
  BattleRandom::Seed(3);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPellets; ++i) {
      RaycastHit hit;
      if (Physics::Raycast(origin, PelletDirection(aim), hit, shooter->range)) ++hits;
    }
    state.PauseTiming();
    World().engine.Step();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kPellets);
}
BENCHMARK(BM_BareRaycasts)->Unit(benchmark::kMicrosecond);

// ---- rockets and blasts --------------------------------------------------------------------------

constexpr int kRockets = 200;
// One blast every third frame: 20 a second.
constexpr int kFramesPerBlast = 3;
constexpr float kBlastRadius = 6;
// A rocket that gets this near the player starts its flight again, so none of them hits.
constexpr float kRestartDistance = 20;

// The enemies' homing rockets, each with the pose it was launched from.
struct Volley {
  std::vector<Ref<RocketMove>> rockets;
  std::vector<std::pair<Vector3, Quaternion>> starts;
};

// 200 homing rockets launched from a ring 150 m around the player, 30 m up, at 60 m/s.
Volley& Rockets() {
  static Volley volley;
  if (!volley.rockets.empty()) return volley;
  Ref<Transform> player = PlayerManager::myPlayer;
  Ref<GameObject> source = Templates::Get(ProjectileTemplates::kEnemyRocket);
  for (int i = 0; i < kRockets; ++i) {
    const float a = 2 * Mathf::PI * static_cast<float>(i) / kRockets;
    const Vector3 at{150 * std::sin(a), 30, 150 * std::cos(a)};
    const Quaternion facing = Quaternion::LookRotation(player->Position() - at);
    Ref<RocketMove> rocket =
        TUtilities::SpwamRocket(source, player, 100, 4, at, facing, false, 1, true, 0, 60, 1e9f, 1);
    if (!rocket) break;
    volley.rockets.push_back(rocket);
    volley.starts.emplace_back(at, facing);
  }
  return volley;
}

// Blast centres among the riflemen, taken in turn.
std::vector<Vector3> BlastCentres() {
  std::vector<Vector3> out;
  for (int i = 0; i < 10; ++i) out.push_back({-45.0f + 10.0f * static_cast<float>(i), 1, 40});
  return out;
}

// One frame of the battle with the riflemen standing, 200 homing rockets in flight and a blast
// of the enemies' template every third frame, each searching and damaging the bots around it.
void BM_RocketsAndBlastsFrame(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  for (const auto& b : w.Live()) b->Health = 1 << 30;
  Volley& volley = Rockets();
  if (volley.rockets.size() != static_cast<size_t>(kRockets)) {
    state.SkipWithError("the pool gave fewer rockets than asked");
    return;
  }
  const Vector3 player = PlayerManager::myPlayer->Position();
  Ref<GameObject> blast = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  const std::vector<Vector3> centres = BlastCentres();
  int frame = 0, blasts = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < volley.rockets.size(); ++i) {
      const Ref<Transform>& t = volley.rockets[i]->GetTransform();
      if (Vector3::Distance(t->Position(), player) < kRestartDistance)
        t->SetPositionAndRotation(volley.starts[i].first, volley.starts[i].second);
    }
    if (frame++ % kFramesPerBlast == 0) {
      TUtilities::SpawmExplosion(blast, 50, kBlastRadius, centres[static_cast<size_t>(blasts++) % centres.size()],
                                 false, 1, false, 0, 0, 1);
    }
    w.engine.Step();
  }
  size_t flying = 0;
  for (const Ref<RocketMove>& r : volley.rockets) flying += r->GetGameObject()->ActiveSelf() ? 1 : 0;
  state.counters["rockets in flight"] = static_cast<double>(flying);
  state.counters["blasts/s"] = 1 / (kFramesPerBlast * kFrame);
}
BENCHMARK(BM_RocketsAndBlastsFrame)->Unit(benchmark::kMicrosecond);

// The same frame of the standing riflemen without rockets or blasts.
void BM_StandingFrame(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  for (const Ref<RocketMove>& r : Rockets().rockets) r->GetGameObject()->SetActive(false);
  w.engine.RunFrames(200);  // the last blasts go back to the pool
  for (auto _ : state) w.engine.Step();
}
BENCHMARK(BM_StandingFrame)->Unit(benchmark::kMicrosecond);

// The same standing frame with the player's special accessories at work: the side machine gun
// turning onto the nearest rifleman and firing its bursts, the micro missiles' salvo whenever its
// cooldown lets the X key work (the key goes down every other frame), the mortar's salvo on the
// riflemen its view aims at whenever its cooldown is over, and the curved grenade launcher's arc
// drawn every frame with a grenade at every chance. Read beside BM_StandingFrame.
void BM_FrameWithAccessories(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  for (const auto& b : w.Live()) b->Health = 1 << 30;
  // The mortar's record: a 5 s cooldown and six shells (the top quality).
  auto mortarRecord = New<M::SpecialAccessoryAttributes>();
  mortarRecord->PVEDamage = 100;
  mortarRecord->CooldownTime = 5;
  mortarRecord->FiringRate = 1;
  mortarRecord->SpreadArena = 4;
  mortarRecord->FireRange = 200;
  auto item = New<M::AccessoryItem>();
  item->Id = 401;
  item->specialAttributesByQuality = NewMap<int32_t, Ref<M::SpecialAccessoryAttributes>>();
  item->specialAttributesByQuality->Set(3, mortarRecord);
  ConfigDataHelper::data->Accessories = NewList<Ref<M::AccessoryItem>>({item});
  auto equipped = New<M::AccessoryInfo>();
  equipped->ItemID = 401;
  equipped->Quality = 3;

  const Ref<Transform>& player = PlayerManager::myPlayer;
  Ref<TurretSupport> gun = TurretSupport::Build(player);
  gun->GetTransform()->SetLocalPosition({0.6f, 1.2f, 0});
  Ref<MicroMissle> missiles = MicroMissle::Build(player);
  missiles->GetTransform()->SetLocalPosition({-0.6f, 1.2f, 0});
  missiles->GetGameObject()->SetActive(true);
  Ref<GameObject> panel = GameObject::Create("SpecialEquipment");
  panel->AddComponent<UI_SpecialEquipment>();
  Ref<MortarLauncherController> mortar = MortarLauncherController::Build(player);
  mortar->GetTransform()->SetLocalPosition({0, 1.4f, -0.3f});
  mortar->accessoryInfo = equipped;
  mortar->GetGameObject()->SetActive(true);
  Ref<DrawLine> grenades = DrawLine::Build(player);
  grenades->GetTransform()->SetLocalPosition({0.3f, 1.2f, 0.2f});
  grenades->GetGameObject()->SetActive(true);
  w.engine.Step();
  // The mortar's view looks down at one of the riflemen.
  Ref<Transform> view = GameObject::Create("MortarView")->GetTransform();
  view->SetPosition(player->Position() + Vector3(0, 8, 0));
  view->LookAt(w.Live()[w.Live().size() / 2]->GetTransform()->Position());
  mortar->cameraTransform = view;
  grenades->cameraTransform = view;
  w.engine.RunFrames(240);  // past the side gun's first pause, bursting
  bool down = false;
  for (auto _ : state) {
    down = !down;
    InputScript::SetKey(KeyCode::X, down);
    w.engine.Step();
  }
  InputScript::SetKey(KeyCode::X, false);
  state.counters["side gun on a target"] = gun->targetNet ? 1.0 : 0.0;
  state.counters["micro missile targets"] = static_cast<double>(missiles->TargetList.size());
  state.counters["mortar marker shown"] = mortar->rangeDamage && mortar->rangeDamage->ActiveSelf() ? 1.0 : 0.0;
  state.counters["mortar enemy in marker"] =
      mortar->c_rangeDamage && mortar->c_rangeDamage->HaveBotInRange() ? 1.0 : 0.0;
  state.counters["grenades left"] = grenades->GrenadeFire;
  for (const Ref<GameObject>& o : {gun->GetGameObject(), missiles->GetGameObject(), mortar->GetGameObject(),
                                   grenades->GetGameObject(), panel, view->GetGameObject()})
    EngineObject::Destroy(o);
  if (mortar->rangeDamage) EngineObject::Destroy(mortar->rangeDamage);
  ConfigDataHelper::data->Accessories = nullptr;
  w.engine.Step();
}
BENCHMARK(BM_FrameWithAccessories)->Unit(benchmark::kMicrosecond);

// A blast's search: the enemy hubs within its radius of ten centres among the riflemen, by the
// physics overlap query (each collider's root once) beside a distance loop over every bot.
constexpr int kBlastBodies = (1 << 9) | (1 << 12);

void BM_BlastSearchOverlap(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  const std::vector<Vector3> centres = BlastCentres();
  std::vector<Ref<Collider>> found(256);
  std::vector<BotNetwork*> hubs;
  size_t total = 0, colliders = 0;
  for (auto _ : state) {
    for (const Vector3& c : centres) {
      hubs.clear();
      const int n = Physics::OverlapSphereNonAlloc(c, kBlastRadius, found, kBlastBodies);
      colliders += static_cast<size_t>(n);
      for (int i = 0; i < n; ++i) {
        Ref<BotNetwork> hub =
            found[static_cast<size_t>(i)]->GetTransform()->Root()->GetGameObject()->GetComponent<BotNetwork>();
        if (hub && !hub->Dead && std::find(hubs.begin(), hubs.end(), hub.Get()) == hubs.end())
          hubs.push_back(hub.Get());
      }
      total += hubs.size();
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["hubs/search"] = static_cast<double>(total) / static_cast<double>(state.iterations() * centres.size());
  state.counters["colliders/search"] =
      static_cast<double>(colliders) / static_cast<double>(state.iterations() * centres.size());
  (void)w;
}
BENCHMARK(BM_BlastSearchOverlap)->Unit(benchmark::kMicrosecond);

void BM_BlastSearchDistanceLoop(benchmark::State& state) {
  Battle& w = World();
  StandStill();
  const std::vector<Vector3> centres = BlastCentres();
  std::vector<BotNetwork*> hubs;
  size_t total = 0;
  for (auto _ : state) {
    for (const Vector3& c : centres) {
      hubs.clear();
      for (const Ref<BotNetwork>& b : w.manager->Bots)
        if (b && !b->Dead && Vector3::Distance(b->GetTransform()->Position(), c) <= kBlastRadius)
          hubs.push_back(b.Get());
      total += hubs.size();
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["hubs/search"] = static_cast<double>(total) / static_cast<double>(state.iterations() * centres.size());
  state.counters["bots"] = static_cast<double>(w.manager->Bots.size());
}
BENCHMARK(BM_BlastSearchDistanceLoop)->Unit(benchmark::kMicrosecond);

// ---- the end of a battle's panels, present but hidden -------------------------------------------

// The frame of the 100 riflemen with the battle screen's death, end, star, badge, mission, quest,
// boss and settings panels present and hidden, as a battle has them until it ends.
void BM_FrameWithHiddenPanels(benchmark::State& state) {
  Battle& w = World();
  SetAi(true);
  for (auto _ : state) w.engine.Step();
  state.counters["panels"] = static_cast<double>(EndPanels().size());
}
BENCHMARK(BM_FrameWithHiddenPanels)->Unit(benchmark::kMicrosecond);

// The same frame once those panels are destroyed (the world keeps going without them).
void BM_FrameWithoutThePanels(benchmark::State& state) {
  Battle& w = World();
  SetAi(true);
  for (const Ref<Component>& panel : EndPanels()) {
    if (panel.As<UISetting>())
      EngineObject::Destroy(panel);
    else
      EngineObject::Destroy(panel->GetGameObject());
  }
  w.engine.Step();
  if (!EndPanels().empty()) {
    state.SkipWithError("the panels are still there");
    return;
  }
  for (auto _ : state) w.engine.Step();
}
BENCHMARK(BM_FrameWithoutThePanels)->Unit(benchmark::kMicrosecond);

// ---- whole battles ----------------------------------------------------------------------------

constexpr int kKillsPerRound = 10;

// The fixture map's level with three rounds of ten riflemen each, at most eight alive at once.
Ref<M::FightLevelConfig> ThirtyKills() {
  auto level = New<M::FightLevelConfig>();
  level->MapName = "scene_ShoreHold1";
  level->Primaries = NewList<int32_t>({1});
  level->FightRounds = NewList<Ref<M::FightRoundConfig>>();
  for (int r = 0; r < 3; ++r) {
    auto round = New<M::FightRoundConfig>();
    round->BotLimit = 8;
    round->BotKilled = NewMap<int32_t, int32_t>();
    round->BotKilled->Set(0, kKillsPerRound);
    round->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kKillsPerRound)});
    level->FightRounds->push_back(round);
  }
  level->StarConfig = NewMap<int32_t, int32_t>();
  level->StarConfig->Set(1, 1);
  level->Rewards =
      NewList<Ref<M::RewardItem>>({New<M::RewardItem>(Korvane::ConfigData::Enums::RewardType::Currency, 2, 300, 300),
                                   New<M::RewardItem>(Korvane::ConfigData::Enums::RewardType::Exp, 0, 50, 50)});
  return level;
}

// The main mode on the fixture map in a data folder of its own, offline, with an account that
// carries the machine gun and mans turret 1.
struct ModeWorld {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("shorehold-battle-bench-" + std::to_string(::getpid()));
  std::unique_ptr<Engine> engine;
  Ref<ExtendedPlayerData> player;
  double gameSeconds = 0;          // of the last battle
  std::vector<std::string> trace;  // of a traced battle

  ModeWorld() {
    WorldSlot().reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "packaged");
    std::filesystem::create_directories(folder / "persistent");
    // The battle screen's texts come from the packaged catalogue.
    std::filesystem::copy_file(std::filesystem::path(SHOREHOLD_PACKAGED_DATA_DIR) / Localization::kCatalogueFile,
                               folder / "packaged" / Localization::kCatalogueFile);
    engine = std::make_unique<Engine>(Engine::Options{kFrame, 0.02f});
    Application::SetPackagedDataPath((folder / "packaged").string());
    Application::SetPersistentDataPath((folder / "persistent").string());
    Workers::SetDeterministic(true);
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    BattleContext::Begin();

    auto config = New<Korvane::ConfigData::GameConfig>();
    Ref<M::EnemyStats> rifleman = battle_test::FixtureRifleman();
    config->BotStats = NewList<Ref<M::EnemyStats>>({rifleman});
    config->BotConfig = New<M::BotConfig>();
    auto battle = New<M::BattleConfig>();
    battle->ShoreHoldDamageConfig = New<M::DamageConfig>(2.5f, 1.0f, 0.8f, 3.5f, 3.0f, 2.0f);
    battle->StarConfig = New<M::StarConfig>();
    battle->StarConfig->Star1 = 1;
    battle->MapConfigs = NewList<Ref<M::MapConfig>>();
    for (const Ref<M::MapConfig>& r : battle_test::FixtureMapRecords()) battle->MapConfigs->push_back(r);
    battle->PVEConfig = New<M::PVEConfig>();
    auto factors = New<M::ScaleFactor>();
    factors->HeSoQD = 1;
    factors->HeSoExp = 1;
    for (::Map<float, float>* step : {&factors->HeSoTimeStep, &factors->HeSoBestTimeStep, &factors->HeSoRankStep}) {
      *step = NewMap<float, float>();
      (*step)->Set(0.0f, 1.0f);
    }
    battle->PVEConfig->ShoreHoldScaleFactor = factors;
    auto fight = New<M::FightConfig>();
    fight->Name = "bench";
    fight->MapName = "scene_ShoreHold1";
    fight->FightLevels = NewList<Ref<M::FightLevelConfig>>({ThirtyKills()});
    auto mode = New<M::ModeShoreHoldConfig>();
    mode->FightConfig = fight;
    battle->PVEConfig->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({mode});
    config->BattleConfig = battle;
    auto turret = New<M::Turret>();
    turret->Id = 1;
    auto level = New<M::TurretUpgradeInfo>();
    level->TurretParam = New<M::TurretParam>();
    level->TurretParam->Reduce = 2;
    level->TurretParam->Health = 100000;
    turret->UpgradeInfos = NewList<Ref<M::TurretUpgradeInfo>>({level, level});
    config->Turrets = NewList<Ref<M::Turret>>({turret});
    config->Weapons = NewList<Ref<M::Weapon>>({battle_test::FixtureMachineGun()});
    config->WeaponTypeConfig = New<M::WeaponTypeConfig>();
    config->WeaponTypeConfig->ShoreHoldPrimaries = NewList<int32_t>({1});
    config->WeaponTypeConfig->ShoreHoldNormalPrimaries = NewList<int32_t>({1});
    config->LevelUpRewards = NewList<Ref<M::LevelUpReward>>();
    config->EnergyConfig = New<M::EnergyConfig>(10, 300, 3, 50, 5, 2);
    config->AdMobConfig = New<M::AdMobConfig>();
    config->FeatureConfig = New<M::FeatureConfig>();
    auto defaults = New<M::PlayerDefaultConfig>();
    defaults->Level = 1;
    config->PlayerDefaultConfig = defaults;
    config->UseTutorialPlayerDefaultConfig = defaults;
    ConfigDataHelper::data = config;
    C_LocalDatabaseManager::ResetState();
    C_LocalDatabaseManager::SetPaths();
    C_DataManager::ResetForTests();

    player = New<ExtendedPlayerData>();
    player->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
    player->AccountLevel = 1;
    player->TurretDatas = NewList<Ref<M::TurretData>>({New<M::TurretData>(1, 1, 0)});
    player->WeaponDatas = NewList<Ref<M::WeaponData>>({New<M::WeaponData>()});
    (*player->WeaponDatas)[0]->WeaponId = 1;
    Config::PlayerData = player;
    BotTemplates::RegisterAll();
    BattleScene::Register();
    MapScenes::Register("scene_ShoreHold1", battle_test::FixtureSidecar());
  }
  ~ModeWorld() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // One battle to its applied result; false when it was not won and accepted.
  bool Play(const std::string& outDir = "") {
    player->PvEWin = false;
    HeadlessBattle::Options options;
    options.map = "scene_ShoreHold1";
    options.seed = 7;
    options.outDir = outDir;
    options.pictureSize = 64;
    std::ostringstream out;
    const double start = Time::TimeSinceStart();
    HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
    gameSeconds = Time::TimeSinceStart() - start;
    return HeadlessBattle::ExitStatus(outcome) == 0;
  }
};

std::unique_ptr<ModeWorld>& ModeSlot() {
  static std::unique_ptr<ModeWorld> world;
  return world;
}
ModeWorld& Modes() {
  if (!ModeSlot()) ModeSlot() = std::make_unique<ModeWorld>();
  return *ModeSlot();
}

void BM_WholeBattle(benchmark::State& state) {
  ModeWorld& w = Modes();
  double game = 0;
  for (auto _ : state) {
    if (!w.Play()) {
      state.SkipWithError("the battle was not won and accepted");
      return;
    }
    game += w.gameSeconds;
  }
  state.counters["game s/battle"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

// The game time of the battle above (the same seed gives the same battle), as real time.
void BM_WholeBattleRealTime(benchmark::State& state) {
  const double seconds = Modes().gameSeconds;
  for (auto _ : state) state.SetIterationTime(seconds);
}
BENCHMARK(BM_WholeBattleRealTime)->UseManualTime()->Unit(benchmark::kMillisecond);

// The result of the battle just played, built again, answered by the offline database (save files
// written, the call queued) and applied to the account, in the next frame.
void BM_ResultBuildAndOfflineApply(benchmark::State& state) {
  ModeWorld& w = Modes();
  if (!w.Play()) {
    state.SkipWithError("the battle was not won and accepted");
    return;
  }
  Ref<PlayerStats> stats = Config::PlayerStats;
  int applied = 0;
  for (auto _ : state) {
    stats->haveSend = false;
    stats->battleResultResponseData = nullptr;
    stats->BattleResult({}, {});
    w.engine->Step();
    if (stats->battleResultResponseData) ++applied;
    state.PauseTiming();
    {
      // The queue would grow by one call an iteration, and each answer writes all of it.
      std::lock_guard lock(C_LocalDatabaseManager::lock_Save);
      if (C_LocalDatabaseManager::LocalAPIDatas) C_LocalDatabaseManager::LocalAPIDatas->clear();
    }
    state.ResumeTiming();
  }
  if (applied != state.iterations()) state.SkipWithError("an answer was not applied");
}
BENCHMARK(BM_ResultBuildAndOfflineApply)->Unit(benchmark::kMicrosecond);

// The 1024 x 1024 picture of a whole traced battle (3 rounds), written as a PNG.
void BM_DrawPicture(benchmark::State& state) {
  ModeWorld& w = Modes();
  const std::filesystem::path run = w.folder / "traced";
  if (!w.Play(run.string())) {
    state.SkipWithError("the battle was not won and accepted");
    return;
  }
  std::vector<std::string> trace;
  std::ifstream in(run / "trace.jsonl");
  for (std::string line; std::getline(in, line);) trace.push_back(line);
  BattlePicture::Legend legend;
  legend.map = "scene_ShoreHold1";
  legend.round = legend.rounds = 3;
  for (auto _ : state) benchmark::DoNotOptimize(BattlePicture::Draw(trace, legend, 1024));
  state.counters["trace lines"] = static_cast<double>(trace.size());
  BattlePicture::ReleaseCaches();
}
BENCHMARK(BM_DrawPicture)->Unit(benchmark::kMillisecond);

// ---- the packaged campaign --------------------------------------------------------------------

// Kept across the scene loads of a campaign run: the main thread's CPU time of each frame, from one
// of its updates to the next, and the live bots the frame began with; the busiest frame is the
// slowest of those with the most bots. CPU time rather than wall time: on a shared machine the
// slowest of a few hundred frames by the wall clock is nearly always one the scheduler took the
// thread off for a whole time slice (about 4 ms), which says nothing about the frame's own work.
// Reading that clock is a system call (about half a microsecond), so only frames that can still be
// the busiest are timed: those with at least as many bots as the most seen so far, in this battle
// or (`atLeast`) in the campaign's earlier ones.
class FrameWatch : public Component {
 public:
  int atLeast = 0;
  int mostMovers = 0;
  double busiestSeconds = 0;

 protected:
  int ExecutionOrder() const override { return -100; }
  void Update() override {
    int movers = 0;
    if (Ref<BotManager> bots = BotManager::Instance())
      for (const auto& b : bots->Bots) {
        // Checked once for being there, then read directly: this runs inside the timed part.
        if (!b) continue;
        const BotNetwork& bot = *b.Address();
        movers += !bot.Dead && bot.GetGameObject()->ActiveInHierarchy() ? 1 : 0;
      }
    const bool timeThis = movers >= std::max(atLeast, mostMovers);
    if (timing_ || timeThis) {
      const double now = ThreadCpuSeconds();
      if (timing_) Note(movers_, now - start_);
      start_ = now;
    }
    timing_ = timeThis;
    movers_ = movers;
  }

 private:
  static double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  void Note(int movers, double seconds) {
    if (movers > mostMovers) {
      mostMovers = movers;
      busiestSeconds = seconds;
    } else if (movers == mostMovers) {
      busiestSeconds = std::max(busiestSeconds, seconds);
    }
  }

  bool timing_ = false;
  double start_ = 0;
  int movers_ = 0;
};

void QuietLog(LogLevel, const std::string&) {}

// The packaged campaign from a fresh account in a data folder of its own, offline, as a player plays
// it: each battle after a start-up of its own on the saved account (the tutorial first, then the
// account's stage with its own gear), the battles' wall time summed beside the game time they
// cover. Where a stage says before its battle that its turret falls short of what it asks, the
// player buys the turret's next level with the cash the campaign paid (once for the stage) and
// plays on once the upgrade's time has run; a lost stage is played again, a few times at most.
// Between battles the energy comes back, as between a player's sessions.
struct CampaignRun {
  double wallSeconds = 0, gameSeconds = 0;
  int stages = 0;
  int mostMovers = 0;
  double busiestFrameSeconds = 0;
  std::string error;
};

constexpr int kCampaignTries = 4;  // battles a stage may take

// Between two sessions, the next level of the account's equipped turret bought with cash on its
// data folder, as the turret screen's cash step buys it offline; the reason in words when it is
// not bought.
std::string BuyEquippedTurretLevel(const std::filesystem::path& data) {
  namespace RS = Korvane::API::SharedData::Models::ResponseData;
  Engine engine;
  Application::SetPersistentDataPath(data.string());
  C_LocalDatabaseManager::ResetState();
  C_LocalDatabaseManager::SetPaths();
  int32_t id = 0;
  {
    std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
    const Ref<RS::GetAccountResponseData> account = C_LocalDatabaseManager::NeedAccount();
    if (account && account->TurretInfos)
      for (const auto& turret : *account->TurretInfos)
        if (turret && turret->TurretState == Korvane::ConfigData::Enums::TurretState::Equipped) id = turret->TurretID;
  }
  std::string refused;
  if (id == 0) {
    refused = "the account has no turret equipped";
  } else {
    auto bought = C_LocalDatabaseManager::UpgradeTurretLevel(
        New<Korvane::API::SharedData::Models::RequestData::UpgradeTurretRequestData>(id, true));
    if (!bought || bought->ReturnCode != Korvane::API::SharedData::Enums::ReturnCode::OK)
      refused = "the cash step of turret " + std::to_string(id) + " was refused" +
                (bought ? " (code " + std::to_string(static_cast<int>(bought->ReturnCode)) + ")" : std::string());
  }
  C_LocalDatabaseManager::ResetState();
  return refused;
}

CampaignRun PlayCampaign() {
  WorldSlot().reset();
  ModeSlot().reset();
  CampaignRun run;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("shorehold-campaign-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EnemyModelsSource::Installed enemies;
  Debug::Handler previous = Debug::SetHandler(QuietLog);
  int mainStages = -1;  // known once the first start-up has loaded the configuration
  int tries = 0;        // battles of the stage now played
  int upgradedAt = -1;  // the stage (counted by the stages won before it) the turret was upgraded for
  for (int battle = 0; run.error.empty() && (mainStages < 0 || run.stages <= mainStages); ++battle) {
    Config::AccountID = Str();
    Config::IsPlayed = false;
    C_ApiManager::ResetForTests();
    bool upgrade = false;
    {
      Engine engine;
      // A program started anew: its game clock from 0 and the device's clock as the server's
      // until a server answers, so the time that passed between the sessions (a bought level's
      // wait) has passed for it.
      MainLoopClock::CurrentTime = 0.0f;
      RequestResponeHandler::SetTime();
      Workers::SetDeterministic(true);
      auto startup = std::make_unique<HeadlessStartup>(
          HeadlessStartup::Options{folder.string(), SHOREHOLD_PACKAGED_DATA_DIR, std::string(), {}});
      startup->Start();
      startup->RunToEnd(engine, 60 * 120);
      const bool routed = !startup->router.route.empty();
      startup->Quit();
      startup.reset();
      if (!routed || !Config::PlayerData) {
        run.error = "the start-up before battle " + std::to_string(battle) + " did not route";
      } else {
        if (mainStages < 0) {
          // The tutorial counts as the first episode's first stage.
          int levels = 0;
          if (auto episodes = ConfigDataHelper::GetShoreHoldConfig())
            for (const auto& e : *episodes)
              if (e && e->FightConfig && e->FightConfig->FightLevels)
                levels += static_cast<int>(e->FightConfig->FightLevels->size());
          mainStages = levels - 1;
          if (mainStages < 1) run.error = "the configuration holds no campaign stage";
        }
      }
      if (run.error.empty()) {
        Ref<GameObject> watchObject = GameObject::Create("FrameWatch");
        GameObject::DontDestroyOnLoad(watchObject);
        Ref<FrameWatch> watch = watchObject->AddComponent<FrameWatch>();
        watch->atLeast = run.mostMovers;
        // As the battle command plays the account's battle: by the account's rules (its due
        // level-up claimed first), on the folder's battle number as its random source, so that a
        // stage played again is a new battle.
        HeadlessBattle::Options options;
        options.mode = Config::PlayerData->IsTutorialMode() ? "tutorial" : "main";
        options.accountRules = true;
        options.seed = std::nullopt;
        std::ostringstream out;
        const double gameStart = Time::TimeSinceStart();
        const auto wallStart = std::chrono::steady_clock::now();
        HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
        run.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        run.gameSeconds += Time::TimeSinceStart() - gameStart;
        const int stage = run.stages;
        if (HeadlessBattle::ExitStatus(outcome) == 0 && outcome.won) {
          ++run.stages;
          tries = 0;
        } else if (++tries >= kCampaignTries || !outcome.error.empty()) {
          run.error = "battle " + std::to_string(battle) + " was not won and accepted: " + out.str() + outcome.error;
        }
        // The stage said before its battle what its turret falls short of: the player upgrades it.
        if (run.error.empty() && upgradedAt != stage &&
            out.str().find("short of the turret (the arsenal") != std::string::npos) {
          upgradedAt = stage;
          upgrade = true;
        }
        if (watch->mostMovers > run.mostMovers ||
            (watch->mostMovers == run.mostMovers && watch->busiestSeconds > run.busiestFrameSeconds)) {
          run.mostMovers = watch->mostMovers;
          run.busiestFrameSeconds = watch->busiestSeconds;
        }
      }
      C_LocalDatabaseManager::ResetState();
      Workers::SetDeterministic(false);
    }
    C_ApiManager::ResetForTests();
    // Between the sessions the turret's level is bought, and time passes before the next battle:
    // the energy comes back and the bought level is done.
    if (upgrade && run.error.empty()) {
      const std::string refused = BuyEquippedTurretLevel(folder);
      if (!refused.empty()) run.error = "after battle " + std::to_string(battle) + ": " + refused;
      FinishTurretUpgrades(folder);
    }
    if (run.error.empty()) RefillEnergy(folder, 30);
  }
  Debug::SetHandler(previous);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return run;
}

CampaignRun& LastCampaign() {
  static CampaignRun run;
  return run;
}

// The whole campaign, once: its battles' wall time. The peers below take what this run measured.
void BM_WholeCampaign(benchmark::State& state) {
  for (auto _ : state) {
    LastCampaign() = PlayCampaign();
    if (!LastCampaign().error.empty()) {
      state.SkipWithError(LastCampaign().error.c_str());
      return;
    }
    state.SetIterationTime(LastCampaign().wallSeconds);
  }
  state.counters["stages"] = LastCampaign().stages;
  state.counters["game s"] = LastCampaign().gameSeconds;
  state.counters["most movers"] = LastCampaign().mostMovers;
}
BENCHMARK(BM_WholeCampaign)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The game time the campaign above covered, as real time.
void BM_WholeCampaignRealTime(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(LastCampaign().gameSeconds);
}
BENCHMARK(BM_WholeCampaignRealTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The campaign's frame with the most live bots (the slowest of those), as the run above timed it.
void BM_CampaignBusiestFrame(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(LastCampaign().busiestFrameSeconds);
  state.counters["movers"] = LastCampaign().mostMovers;
}
BENCHMARK(BM_CampaignBusiestFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// ---- the battle screen with 100 tracked enemies -----------------------------------------------

// A camera over 100 still targets, 80 in front of it (some past the screen's edges) and 20
// behind it; each has a marker, a segmented health bar on show and a warning arrow on it.
struct HudWorld {
  std::unique_ptr<Engine> engine;
  Ref<Camera> camera;
  std::vector<Ref<Transform>> targets;
  Ref<UITarget> markers;
  Ref<UIWarningManager> warnings;

  HudWorld() {
    WorldSlot().reset();
    ModeSlot().reset();
    engine = std::make_unique<Engine>(Engine::Options{kFrame, 0.02f});
    BattleContext::Begin();
    Ref<GameObject> eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 5, 0});
    camera = eye->AddComponent<Camera>();
    UIHudScreen::Parts hud = UIHudScreen::Build(GameObject::Create("BattleScreen")->GetTransform(), kBots);
    markers = hud.target;
    warnings = hud.warnings;
    // The arrows stay on for the whole run.
    warnings->MainTargetShowTime = 1e9f;
    for (int i = 0; i < kBots; ++i) {
      Ref<GameObject> enemy = GameObject::Create("Enemy" + std::to_string(i));
      enemy->SetActive(false);
      const float side = -90.0f + 1.8f * static_cast<float>(i);
      enemy->GetTransform()->SetPosition({side, 0, i < 80 ? 30.0f + static_cast<float>(i % 8) * 10 : -40.0f});
      Ref<GameObject> bar = GameObject::Create("Bar", enemy->GetTransform());
      bar->GetTransform()->SetLocalPosition({0, 2.5f, 0});
      for (const char* strip : {"Next", "Notice", "Current"})
        GameObject::Create(strip, bar->GetTransform())->AddComponent<BarPicture>();
      auto health = enemy->AddComponent<HealthBarController>();
      health->healthBarTrans = bar->GetTransform();
      health->numberHealthBar = {{50, Color::Red()}, {50, Color::Green()}};
      health->maxHp = 500;
      enemy->SetActive(true);
      targets.push_back(enemy->GetTransform());
    }
    engine->RunFor(0.2f);
    for (const Ref<Transform>& t : targets) {
      markers->GenerateTargetIndicator(t);
      warnings->ShowZDWarning(t, 0, WarningType::Shoot);
      t->GetGameObject()->GetComponent<HealthBarController>()->OnHealthChanged(300);
    }
    engine->RunFrames(60);
  }
  int Marked() const {
    int n = 0;
    for (const Ref<UITargetIndicator>& m : markers->remoteObjs) n += m && m->GetGameObject()->ActiveSelf() ? 1 : 0;
    return n;
  }
  int ArrowsOn() const {
    int n = 0;
    for (const auto& a : warnings->ArrowPool) n += a && a->IsOn() ? 1 : 0;
    return n;
  }
};

std::unique_ptr<HudWorld>& HudSlot() {
  static std::unique_ptr<HudWorld> world;
  return world;
}
HudWorld& Hud() {
  if (!HudSlot()) HudSlot() = std::make_unique<HudWorld>();
  return *HudSlot();
}

void BM_HudFrame(benchmark::State& state) {
  HudWorld& w = Hud();
  for (auto _ : state) w.engine->Step();
  state.counters["markers"] = w.Marked();
  state.counters["arrows"] = w.ArrowsOn();
  if (w.Marked() != kBots || w.ArrowsOn() != kBots) state.SkipWithError("not every enemy is tracked");
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_ProjectOnly(benchmark::State& state) {
  HudWorld& w = Hud();
  for (auto _ : state)
    for (const Ref<Transform>& t : w.targets) benchmark::DoNotOptimize(w.camera->WorldToViewportPoint(t->Position()));
}
BENCHMARK(BM_ProjectOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_RealTime, TwoTenthsOfAMillisecond, 0.0002)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The kept world goes before the engine's own statics do: left to the exit handlers, it would
  // tear its colliders out of a physics world already freed.
  const int rc = bench::RunWithRatios(
      argc, argv, "bots on a battle map",
      {{"frame with 100 riflemen / engine work alone (aim <= 1.5x, < 1 ms)", "BM_FrameWithRiflemen",
        "BM_FrameEngineAlone"},
       {"kill, hide and reuse / kill, destroy and make anew (aim <= 0.2x)", "BM_KillHideReuse",
        "BM_KillDestroyMakeAnew"},
       {"20 units unloaded by a carrier / spawned directly by the bot manager (aim <= 1.2x)", "BM_CarryUnload20",
        "BM_SpawnBot20"},
       {"frame with 100 riflemen, trace on / off (aim <= 1.05x)", "BM_FrameWithRiflemenTraced", "BM_FrameWithRiflemen"},
       {"frame with the end-of-battle panels hidden / without them (aim <= 1.2x)", "BM_FrameWithHiddenPanels",
        "BM_FrameWithoutThePanels"},
       {"8 pellets into 100 bots and 40 boxes / the bare rays (aim <= 1.3x, >= 200k pellets/s)", "BM_ShooterFire",
        "BM_BareRaycasts"},
       {"frame with 100 riflemen / 1/60 s of real time (aim <= 0.05x: >= 20x faster)", "BM_FrameWithRiflemen",
        "BM_RealTime/Frame"},
       {"frame with 200 rockets in flight and 20 blasts a second / 0.3 ms (aim <= 1x)", "BM_RocketsAndBlastsFrame",
        "BM_RealTime/ThreeTenthsOfAMillisecond"},
       {"frame with 200 rockets in flight and 20 blasts a second / the same frame without them",
        "BM_RocketsAndBlastsFrame", "BM_StandingFrame"},
       {"the standing riflemen's frame alone / 0.3 ms", "BM_StandingFrame", "BM_RealTime/ThreeTenthsOfAMillisecond"},
       {"standing frame with the player's accessories at work / without them (aim <= 1.3x)", "BM_FrameWithAccessories",
        "BM_StandingFrame"},
       {"blast search by overlap sphere / a distance loop over all bots (aim <= 0.2x: >= 5x faster)",
        "BM_BlastSearchOverlap", "BM_BlastSearchDistanceLoop"},
       {"whole battle, 3 rounds, 30 kills / its game time in real time (aim <= 0.001x: >= 1000x faster)",
        "BM_WholeBattle", "BM_WholeBattleRealTime", 3},
       {"result built, answered offline and applied / 1 ms (aim <= 1x: >= 1000 a second)",
        "BM_ResultBuildAndOfflineApply", "BM_RealTime/Millisecond"},
       {"1024 x 1024 picture of a 3-round battle / 50 ms (aim <= 1x)", "BM_DrawPicture",
        "BM_RealTime/FiftyMilliseconds"},
       {"whole packaged campaign / its game time in real time (aim <= 0.0005x: >= 2000x faster)", "BM_WholeCampaign",
        "BM_WholeCampaignRealTime", 3},
       {"the campaign's frame with the most movers / 1 ms (aim < 0.5x)", "BM_CampaignBusiestFrame",
        "BM_RealTime/Millisecond"},
       {"battle screen frame, 100 tracked enemies / projecting the 100 points alone (aim <= 2x)", "BM_HudFrame",
        "BM_ProjectOnly"},
       {"battle screen frame, 100 tracked enemies / 0.2 ms (aim < 1x)", "BM_HudFrame",
        "BM_RealTime/TwoTenthsOfAMillisecond"}});
  HudSlot().reset();
  ModeSlot().reset();
  WorldSlot().reset();
  return rc;
}
