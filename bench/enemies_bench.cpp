// 100 cars driving their paths on a flat mesh, one frame, beside the bare engine work of the same
// frame: 100 agents each reading its path's corner, turning toward it by the car's own rule and moving
// by the same step.
// The same for 100 soldiers walking on the infantry mover beside 100 bare agents with their turn.
// And 20 riflemen unloaded by a carrier's door spawner beside the same 20 spawned straight through
// the bot manager at the door, over the same frames.
// And 50 model vehicles of the tank family driving (their tank drive, the turrets that follow the
// player on the move and a machine gun's firing cycle) beside 50 plain cars on the same lanes: the
// model hooks must be nearly free.
// And 60 fighters flying their circuits around the player (the decision step every third frame,
// the bank, the move and the turn every frame) beside 60 bare steering vehicles seeking points
// around the player at the same speed.
// And 50 all-in-one cars patrolling their lanes (turning at their side markers, driving to whole
// destinations, polling their arrival) beside 50 bare agents handed the same destinations; and
// a train of nine wagons on its rail clip, one frame, beside the ten cars' clips played alone.
// And a boss frame: the spider in its phase-4 loop with both legs and 10 crawling bombs, beside the
// two legs and ten bombs alone; and 1000 boss tasks each waking every frame beside a plain loop
// of 1000 callbacks.
// And 20 troop helicopters roping 8 soldiers each down from their hover beside the same hover
// without a drop and the same soldiers spawned straight through the bot manager.
// And a mixed wave: 40 soldiers, 30 cars, 20 fighters and 10 attack helicopters, one frame, beside
// the bare agent, steering and ray work of as many bodies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/enemy/EnemyMove.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/SpawnManager.h"
#include "battle/flow/StateController.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BotTemplates.h"
#include "bench/RatioReporter.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/air/FighterMove.h"
#include "enemies/ground/PanzerIBV2Move.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/mechs/Boss_SpiderEffect.h"
#include "enemies/mechs/Boss_SpiderMove.h"
#include "enemies/mechs/MechTemplates.h"
#include "enemies/planes/AirTemplates.h"
#include "enemies/registry/EnemyModels.h"
#include "enemies/rotor/BellUHMove.h"
#include "enemies/rotor/RotorTemplates.h"
#include "enemies/tracked/M109A6PaladinMove.h"
#include "enemies/tracked/Panzer38RedMove.h"
#include "enemies/tracked/PanzerIBMove.h"
#include "enemies/tracked/PanzerwerferMove.h"
#include "enemies/tracked/TankStugIVMove.h"
#include "enemies/tracked/TankWanzeMove.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "enemies/wheeled/D_Car.h"
#include "enemies/wheeled/VehicleTrainMove.h"
#include "enemies/wheeled/WheeledTemplates.h"
#include "engine/anim/Controller.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Steering.h"
#include "engine/physics/Physics.h"
#include "tests/battle/FixtureRecords.h"

namespace {
using VelmorFW::EventDriven::Bind;
constexpr int kCars = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 8;
constexpr float kCarTurn = 80;
constexpr float kWalk = 3.5f;
constexpr float kWalkTurn = 150;

Vector3 Lane(int i, float z) { return {-198.0f + 4.0f * static_cast<float>(i), 0, z}; }

// Drives to the other end of its lane whenever it arrives.
class LaneCar : public CarMoveBase {
 public:
  float endZ = 150;
  void Arm() {
    endZ = -endZ;
    endDestination = {myTrans->Position().x, 0, endZ};
    botAgent->CalculatePath(endDestination, m_Path);
    pathIter = 1;
    vehicleAction.Add(Bind<&PathVehicleBase::BotMoveAction>(this));
  }
  void OnBotStoped() override { Arm(); }
};

// A model vehicle that drives to the other end of its lane whenever it arrives.
template <class Model>
class LaneModel final : public Model {
 public:
  float endZ = 150;
  void Arm() {
    endZ = -endZ;
    this->endDestination = {this->myTrans->Position().x, 0, endZ};
    this->botAgent->CalculatePath(this->endDestination, this->m_Path);
    this->pathIter = 1;
    this->vehicleAction.Add(Bind<&PathVehicleBase::BotMoveAction>(this));
  }
  void OnBotStoped() override { Arm(); }
};

// Walks to the other end of its lane whenever it arrives.
class LaneSoldier : public HumanMoveBase {
 public:
  float endZ = 150;
  void Arm() {
    endZ = -endZ;
    endDestination = {myTrans->Position().x, 0, endZ};
    botAgent->CalculatePath(endDestination, m_Path);
    pathIter = 1;
    botAction.Add(Bind<&HumanMoveBase::BotMoveAction>(this));
  }
  void OnStopMove() override { Arm(); }
};

// The same frame's work without the mover: the corner read, the turn and the move.
class BareDriver : public Component {
 public:
  Ref<NavMeshAgent> agent;
  float speed = kSpeed;
  float turn = kCarTurn;
  // Turns by the car's own rule instead of at a fixed rate: the rate that carries it onto its
  // corner along an arc, worked out every 16th frame and held under 80 degrees a second plus the
  // seconds it has driven. A car's peer must drive the car's arcs: at a lane's end the next corner
  // lies 300 m behind, and a fixed fast turn would swing round and drive the next lane while the
  // car, on its own rule, circles wide, so the two sides would no longer do the same driving.
  bool carRule = false;
  NavMeshPath path;
  int corner = 1;
  float endZ = 150;
  void Arm() {
    endZ = -endZ;
    agent->CalculatePath({GetTransform()->Position().x, 0, endZ}, path);
    corner = 1;
  }

 protected:
  void Update() override {
    const std::vector<Vector3>& corners = path.Corners();
    if (corner >= static_cast<int>(corners.size())) return Arm();
    Ref<Transform> t = GetTransform();
    const Vector3 to = corners[corner] - t->Position();
    if (to.Magnitude() < agent->radius + 0.1f) {
      ++corner;
      return;
    }
    float rate = turn;
    if (carRule) {
      if (++rateFrames > 15) {
        rateFrames = 0;
        const float a = Vector3::Angle(t->Forward(), to);
        arcRate = speed * 115 / to.Magnitude() * std::sin(std::min(a, 135.0f) * Mathf::Deg2Rad);
      }
      rate = std::min(arcRate, driven + 80);
      driven += kFrame;
    }
    t->SetRotation(Quaternion::RotateTowards(t->Rotation(), Quaternion::LookRotation(to), rate * kFrame));
    agent->Move(t->Forward() * (speed * kFrame));
  }

 private:
  int rateFrames = 1000;
  float arcRate = 0;
  float driven = 0;
};

struct World {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  World() {
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({420, 1, 420});
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    NavMeshBuilder::Build(settings);
  }
  Ref<NavMeshAgent> Agent(const Ref<GameObject>& car, int i, float radius = 1.2f) {
    car->GetTransform()->SetPosition(Lane(i, -150));
    auto agent = car->AddComponent<NavMeshAgent>();
    agent->radius = radius;
    agent->updateRotation = false;
    return agent;
  }
};

void BM_CarsDriving(benchmark::State& state) {
  World world;
  std::vector<Ref<LaneCar>> cars;
  for (int i = 0; i < kCars; ++i) {
    Ref<GameObject> o = GameObject::Create("Car");
    auto hub = o->AddComponent<BotNetwork>();
    Ref<NavMeshAgent> agent = world.Agent(o, i);
    auto car = o->AddComponent<LaneCar>();
    car->botNet = hub;
    car->botAgent = agent;
    car->moveSpeed = kSpeed;
    cars.push_back(car);
  }
  world.engine.RunFrames(2);
  for (const Ref<LaneCar>& car : cars) {
    car->botAgent->SetEnabled(true);
    car->endZ = -150;
    car->Arm();
  }
  world.engine.RunFrames(120);  // at full speed
  for (auto _ : state) world.engine.Step();
}

void RunBareAgents(benchmark::State& state, float radius, float speed, float turn, bool carRule = false) {
  World world;
  std::vector<Ref<BareDriver>> drivers;
  for (int i = 0; i < kCars; ++i) {
    Ref<GameObject> o = GameObject::Create("Agent");
    o->AddComponent<BotNetwork>();
    Ref<NavMeshAgent> agent = world.Agent(o, i, radius);
    auto driver = o->AddComponent<BareDriver>();
    driver->agent = agent;
    driver->speed = speed;
    driver->turn = turn;
    driver->carRule = carRule;
    drivers.push_back(driver);
  }
  world.engine.RunFrames(2);
  for (const Ref<BareDriver>& d : drivers) {
    d->endZ = -150;
    d->Arm();
  }
  world.engine.RunFrames(120);
  for (auto _ : state) world.engine.Step();
}

void BM_BareAgentsDriving(benchmark::State& state) { RunBareAgents(state, 1.2f, kSpeed, kCarTurn, true); }

constexpr int kModels = 50;

// A turret with its gun under it on the vehicle's body.
void Turret(const Ref<GameObject>& o, Ref<Transform>& turret, Ref<Transform>& gun) {
  turret = GameObject::Create("Turret", o->GetTransform())->GetTransform();
  turret->SetLocalPosition({0, 2, 0});
  gun = GameObject::Create("Gun", turret)->GetTransform();
}

// One vehicle of the i-th model, its lane armed once it is set up.
Ref<CarMoveBase> ModelVehicle(const Ref<GameObject>& o, int i) {
  switch (i % 7) {
    case 0:
      return o->AddComponent<LaneModel<TankStugIVMove>>();
    case 1:
      return o->AddComponent<LaneModel<M109A6PaladinMove>>();
    case 2:
      return o->AddComponent<LaneModel<TankWanzeMove>>();
    case 3: {
      auto tank = o->AddComponent<LaneModel<Panzer38RedMove>>();
      Turret(o, tank->rotaTurret, tank->rotaRocketLanch);
      return tank;
    }
    case 4: {
      auto tank = o->AddComponent<LaneModel<PanzerIBMove>>();
      Turret(o, tank->rotaTurret, tank->rotaRocketLanch);
      return tank;
    }
    case 5:
      return o->AddComponent<LaneModel<PanzerIBV2Move>>();
    default:
      return o->AddComponent<LaneModel<PanzerwerferMove>>();
  }
}

template <class Vehicle>
void ArmLane(const Ref<CarMoveBase>& v) {
  if (auto lane = v.As<LaneModel<Vehicle>>()) {
    lane->endZ = -150;
    lane->Arm();
  }
}

void RunLanes(benchmark::State& state, bool models) {
  World world;
  // The player the turrets follow, in the middle of the lanes.
  Ref<GameObject> player = GameObject::Create("Player");
  player->GetTransform()->SetPosition({0, 1, 0});
  const Ref<Transform> saved = PlayerManager::myPlayer;
  PlayerManager::myPlayer = player->GetTransform();
  std::vector<Ref<CarMoveBase>> vehicles;
  for (int i = 0; i < kModels; ++i) {
    Ref<GameObject> o = GameObject::Create("Vehicle");
    auto hub = o->AddComponent<BotNetwork>();
    Ref<NavMeshAgent> agent = world.Agent(o, 2 * i);
    Ref<CarMoveBase> v = models ? ModelVehicle(o, i) : Ref<CarMoveBase>(o->AddComponent<LaneCar>());
    v->botNet = hub;
    v->botAgent = agent;
    v->moveSpeed = kSpeed;
    vehicles.push_back(v);
  }
  // Set up (the flame tank's turret joins its chain there) and past the first release check.
  world.engine.RunFrames(30);
  for (const Ref<CarMoveBase>& v : vehicles) {
    v->botAgent->SetEnabled(true);
    v->tempMoveSpeed = kSpeed;
    // The machine-gun tank's turret and firing cycle start at its first stop.
    if (auto tank = v.As<LaneModel<PanzerIBMove>>()) tank->PanzerIBMove::OnBotStoped();
    if (auto car = v.As<LaneCar>()) {
      car->endZ = -150;
      car->Arm();
    }
    ArmLane<TankStugIVMove>(v);
    ArmLane<M109A6PaladinMove>(v);
    ArmLane<TankWanzeMove>(v);
    ArmLane<Panzer38RedMove>(v);
    ArmLane<PanzerIBMove>(v);
    ArmLane<PanzerIBV2Move>(v);
    ArmLane<PanzerwerferMove>(v);
  }
  world.engine.RunFrames(120);  // at full speed
  for (auto _ : state) world.engine.Step();
  PlayerManager::myPlayer = saved;
}

void BM_ModelVehiclesDriving(benchmark::State& state) { RunLanes(state, true); }
void BM_PlainCarsOnTheSameLanes(benchmark::State& state) { RunLanes(state, false); }

void BM_SoldiersWalking(benchmark::State& state) {
  World world;
  std::vector<Ref<LaneSoldier>> soldiers;
  for (int i = 0; i < kCars; ++i) {
    Ref<GameObject> o = GameObject::Create("Soldier");
    auto hub = o->AddComponent<BotNetwork>();
    Ref<NavMeshAgent> agent = world.Agent(o, i, 0.4f);
    auto soldier = o->AddComponent<LaneSoldier>();
    soldier->botNet = hub;
    soldier->botAgent = agent;
    soldier->rotaSpeed = kWalkTurn;
    soldiers.push_back(soldier);
  }
  world.engine.RunFrames(2);
  for (const Ref<LaneSoldier>& s : soldiers) {
    // Walking from here on: no release polling, the walk's own speed.
    s->CancelInvoke();
    s->botAgent->SetEnabled(true);
    s->tempMoveSpeed = kWalk;
    s->endZ = -150;
    s->Arm();
  }
  world.engine.RunFrames(120);
  for (auto _ : state) world.engine.Step();
}

void BM_BareAgentsWalking(benchmark::State& state) { RunBareAgents(state, 0.4f, kWalk, kWalkTurn); }

// ---- unloading riders

namespace M = Korvane::ConfigData::Models;
constexpr int kRiders = 20;
constexpr int32_t kCarrierStats = 90;
// Long frames: each of the spawner's waits ends at the next frame, so the run is its work, not its
// clock, and the direct spawns get the same frames.
constexpr float kUnloadFrame = 0.5f;
// The spawner waits twice per rider; the frames of one unloading and its callback.
constexpr int kUnloadFrames = 2 * kRiders + 2;

// The game client and the medal manager that a battle scene always holds. Without them every
// spawn and kill would search all objects for each, which no battle pays.
void AddGameSingletons() {
  GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
  GameObject::Create("Medals")->AddComponent<UIBattleMedalManager>();
}

Ref<M::BotSpawnConfig> Riflemen(int count) {
  auto e = New<M::BotSpawnConfig>();
  e->StatId = 11;
  e->WeightCount = count;
  return e;
}

// A bot manager on a flat mesh, the soldier templates, and a carrier whose statistics carry 20
// riflemen with a door spawner that gives each no jump time.
struct UnloadWorld {
  Engine engine{Engine::Options{kUnloadFrame, 0.02f}};
  Ref<BotManager> manager;
  Ref<SpawmBotBase> spawner;
  UnloadWorld() {
    BattleContext::Begin();
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    NavMeshBuilder::Build(settings);
    auto config = New<Korvane::ConfigData::GameConfig>();
    Ref<M::EnemyStats> rifleman = battle_test::FixtureRifleman();
    rifleman->TimeSpawn = 0;
    Ref<M::EnemyStats> carrier = battle_test::FixtureRifleman();
    carrier->Id = kCarrierStats;
    auto batch = New<M::CarryAttribute>();
    batch->Amount = 1;
    batch->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kRiders)});
    carrier->CarryAttributes = NewList<Ref<M::CarryAttribute>>({batch});
    config->BotStats = NewList<Ref<M::EnemyStats>>({rifleman, carrier});
    config->BotConfig = New<M::BotConfig>();
    ConfigDataHelper::data = config;
    BotTemplates::RegisterAll();
    Ref<GameObject> gm = GameObject::Create("GameManager");
    AddGameSingletons();
    gm->AddComponent<SpawnManager>();
    manager = gm->AddComponent<BotManager>();

    Ref<GameObject> truck = GameObject::Create("Carrier");
    auto hub = truck->AddComponent<BotNetwork>();
    auto state = truck->AddComponent<StateController>();
    state->botNet = hub;
    state->enemyStats = carrier;
    hub->state = state;
    Ref<GameObject> door = GameObject::Create("Door", truck->GetTransform());
    door->GetTransform()->SetLocalPosition({0, 0, -3});
    spawner = truck->AddComponent<SpawmBotBase>();
    spawner->spawmPos = door->GetTransform();
    spawner->timedelay = 0;
    engine.Step();
  }
  std::vector<Ref<BotNetwork>> Riders() const {
    std::vector<Ref<BotNetwork>> out;
    for (const auto& b : manager->Bots)
      if (b && !b->Dead && b->Kind() && b->Kind()->Id == 11) out.push_back(b);
    return out;
  }
  // Kills and hides what a run made, so that the next one reuses it.
  void Settle() {
    for (const auto& b : Riders()) {
      b->BotTakeDamage(true, 1, 10000, false);
      manager->HideBot(b, false, 0);
    }
    engine.Step();
  }
};

std::unique_ptr<UnloadWorld>& UnloadSlot() {
  static std::unique_ptr<UnloadWorld> world;
  return world;
}
UnloadWorld& Unloading() {
  if (!UnloadSlot()) UnloadSlot() = std::make_unique<UnloadWorld>();
  return *UnloadSlot();
}

void BM_SpawnerUnload20(benchmark::State& state) {
  UnloadWorld& w = Unloading();
  for (auto _ : state) {
    w.spawner->SpawmBot(ActionChain::Action());
    for (int f = 0; f < kUnloadFrames; ++f) w.engine.Step();
    state.PauseTiming();
    if (w.Riders().size() != static_cast<size_t>(kRiders) || !w.spawner->botSpawmed)
      state.SkipWithError("the spawner did not unload its 20 riders");
    w.spawner->botSpawmed = false;
    w.spawner->countBotSpawm = 0;
    w.Settle();
    state.ResumeTiming();
  }
}

void BM_BotManagerSpawn20(benchmark::State& state) {
  UnloadWorld& w = Unloading();
  Ref<M::BotSpawnConfig> one = Riflemen(1);
  for (auto _ : state) {
    const Vector3 door = w.spawner->spawmPos->Position();
    for (int i = 0; i < kRiders; ++i) w.manager->SpawnBot(one, door, BotManager::SpawnType::None, Ref<Transform>());
    for (int f = 0; f < kUnloadFrames; ++f) w.engine.Step();
    state.PauseTiming();
    if (w.Riders().size() != static_cast<size_t>(kRiders)) state.SkipWithError("the bot manager did not spawn 20");
    w.Settle();
    state.ResumeTiming();
  }
}

// One engine at a time: the unloading world is dropped before the movers' worlds are made.
void BM_DropUnloadWorld(benchmark::State& state) {
  UnloadSlot().reset();
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}

// ---- aircraft

constexpr int kAircraft = 60;
constexpr float kAirSpeed = 30;

// The ring of points the bare flyers seek in turn: the fighters' circuit distances and heights.
Vector3 RingPoint(int i) {
  const float bearing = 37.0f * static_cast<float>(i);
  const float distance = 150.0f + 10.0f * static_cast<float>(i % 11);
  return TUtilities::GetPosWithAngleAnDistanceGolbal(Vector3::Zero(), bearing, distance,
                                                     35.0f + static_cast<float>(i % 16));
}

// Seeks the next point of the ring whenever it arrives.
class BareFlyer : public Component {
 public:
  Ref<SteerForPoint> seek;
  int next = 0;

 protected:
  void Update() override {
    if (seek->ReportedArrival() || next == 0) seek->SetTargetPoint(RingPoint(next++));
  }
};

void RunAircraft(benchmark::State& state, bool fighters) {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  RegisterEnemyTemplates();
  Ref<GameObject> player = GameObject::Create("Player");
  player->GetTransform()->SetPosition({0, 1, 0});
  const Ref<GameObject> fighter = Templates::Get("Bot/enemy_fighter");
  std::vector<Ref<JetFighterMove>> movers;
  for (int i = 0; i < kAircraft; ++i) {
    const Vector3 at = RingPoint(3 * i);
    if (fighters) {
      Ref<GameObject> o = GameObject::Instantiate(fighter, at, Quaternion::Identity());
      movers.push_back(o->GetComponent<JetFighterMove>());
      movers.back()->target = player->GetTransform();
    } else {
      Ref<GameObject> o = GameObject::Create("Flyer");
      o->GetTransform()->SetPosition(at);
      auto vehicle = o->AddComponent<SteeringVehicle>();
      vehicle->maxSpeed = kAirSpeed;
      vehicle->maxForce = 40;
      vehicle->turnSpeed = 90;
      auto flyer = o->AddComponent<BareFlyer>();
      flyer->seek = o->AddComponent<SteerForPoint>();
      flyer->seek->arrivalRadius = 2;
      flyer->next = 3 * i;
    }
  }
  // Past the set-up and into the circuits.
  engine.RunFrames(120);
  for (auto _ : state) engine.Step();
}

void BM_FightersFlying(benchmark::State& state) { RunAircraft(state, true); }
void BM_BareSteeringFlyers(benchmark::State& state) { RunAircraft(state, false); }
// ---- all-in-one cars

constexpr int kSelfSteered = 50;

// A patrol car of its own steering on lane i, between the lane's two ends.
Ref<D_Car> LaneAllInOne(int i, const Ref<M::EnemyStats>& stats) {
  Ref<GameObject> o = GameObject::Create("AllInOne");
  o->GetTransform()->SetPosition(Lane(i, -150));
  auto hub = o->AddComponent<BotNetwork>();
  auto state = o->AddComponent<StateController>();
  state->botNet = hub;
  state->enemyStats = stats;
  hub->state = state;
  auto house = New<M::MapHouse>();
  auto end = [](Vector3 p) { return New<M::Vector3D>(p.x, p.y, p.z); };
  house->BotDestinations = NewList<Ref<M::Vector3D>>({end(Lane(i, 150)), end(Lane(i, -150))});
  hub->House = house;
  auto agent = o->AddComponent<NavMeshAgent>();
  agent->radius = 1.2f;
  for (float side : {1.0f, -1.0f})
    GameObject::Create(side > 0 ? "Right" : "Left", o->GetTransform())
        ->GetTransform()
        ->SetLocalPosition({4 * side, 0, 5});
  o->SetActive(false);
  auto car = o->AddComponent<D_Car>();
  car->Bot = hub;
  car->state = state;
  car->navAgent = agent;
  car->right = o->GetTransform()->Find("Right");
  car->left = o->GetTransform()->Find("Left");
  o->SetActive(true);
  return car;
}

void BM_AllInOneCarsDriving(benchmark::State& state) {
  World world;
  Ref<M::EnemyStats> stats = battle_test::FixtureRifleman();
  stats->Type = D_Car::kGround;
  stats->moveSpeed = kSpeed;
  // Fires on the move: the car never stops, so every frame is a driving frame.
  stats->TurretAttribute = New<M::TurretAttribute>();
  stats->TurretAttribute->StyleTurret = 3;
  std::vector<Ref<D_Car>> cars;
  for (int i = 0; i < kSelfSteered; ++i) cars.push_back(LaneAllInOne(i, stats));
  world.engine.RunFrames(240);  // turned and at full speed
  for (auto _ : state) world.engine.Step();
}

// Hands its agent the other end of its lane whenever it arrives.
class BareDestination : public Component {
 public:
  Ref<NavMeshAgent> agent;
  float endZ = 150;

 protected:
  void Update() override {
    if (agent->PathPending() || (agent->HasPath() && agent->RemainingDistance() >= 2)) return;
    endZ = -endZ;
    agent->SetDestination({GetTransform()->Position().x, 0, endZ});
  }
};

void BM_BareAgentsWithADestination(benchmark::State& state) {
  World world;
  for (int i = 0; i < kSelfSteered; ++i) {
    Ref<GameObject> o = GameObject::Create("Agent");
    o->AddComponent<BotNetwork>();
    Ref<NavMeshAgent> agent = world.Agent(o, i);
    agent->updateRotation = true;
    agent->speed = kSpeed;
    o->AddComponent<BareDestination>()->agent = agent;
  }
  world.engine.RunFrames(240);
  for (auto _ : state) world.engine.Step();
}

// ---- the train

constexpr int32_t kTrainStats = 91, kWagonStats = 92;

// A bot manager, the train's templates and a train carrying nine machine-gun wagons, so slow that
// it is still running in when the measurement ends: both sides run a fixed count of frames, well
// short of the frame at which the train reaches its station (about 480 thousand), however fast a
// frame becomes.
struct TrainWorld {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  Ref<VehicleTrainMove> train;
  TrainWorld() {
    BattleContext::Begin();
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    NavMeshBuilder::Build(settings);
    auto config = New<Korvane::ConfigData::GameConfig>();
    Ref<M::EnemyStats> trainStats = battle_test::FixtureRifleman();
    trainStats->Id = kTrainStats;
    trainStats->Model = "enemy_train";
    trainStats->moveSpeed = 0.1f;
    trainStats->TimeSpawn = 0;
    Ref<M::EnemyStats> wagon = battle_test::FixtureRifleman();
    wagon->Id = kWagonStats;
    wagon->Model = "enemy_train_mg_wagon";
    wagon->TimeSpawn = 0;
    auto wagons = New<M::CarryAttribute>();
    wagons->Amount = 1;
    auto nine = New<M::BotSpawnConfig>();
    nine->StatId = kWagonStats;
    nine->WeightCount = VehicleTrainMove::kWagons;
    wagons->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({nine});
    trainStats->CarryAttributes = NewList<Ref<M::CarryAttribute>>({wagons});
    config->BotStats = NewList<Ref<M::EnemyStats>>({trainStats, wagon});
    config->BotConfig = New<M::BotConfig>();
    ConfigDataHelper::data = config;
    RegisterEnemyTemplates();
    Ref<GameObject> gm = GameObject::Create("GameManager");
    AddGameSingletons();
    gm->AddComponent<SpawnManager>();
    Ref<BotManager> manager = gm->AddComponent<BotManager>();
    auto one = New<M::BotSpawnConfig>();
    one->StatId = kTrainStats;
    one->WeightCount = 1;
    Ref<BotNetwork> bot = manager->SpawnBot(one, Vector3::Zero(), BotManager::SpawnType::None, Ref<Transform>());
    train = bot ? bot->GetComponent<VehicleTrainMove>() : nullptr;
    engine.RunFrames(30);
  }
};

void BM_TrainOfNineStep(benchmark::State& state) {
  TrainWorld w;
  if (!w.train || w.train->trainWagonsBases.size() != static_cast<size_t>(VehicleTrainMove::kWagons))
    state.SkipWithError("the train did not spawn its nine wagons");
  for (auto _ : state) w.engine.Step();
  if (w.train && w.train->StopTrain) state.SkipWithError("the train reached its station while measured");
}

void BM_TenRailClipsStep(benchmark::State& state) {
  World world;
  for (int i = 0; i <= VehicleTrainMove::kHead; ++i) {
    Ref<GameObject> car = GameObject::Create("Car");
    auto ator = car->AddComponent<Animator>(TrainTemplates::RailController());
    ator->SetSpeed(0.001f);
    ator->Play("MoveTrainFlowing", 0, 0.0103f * static_cast<float>(i));
  }
  world.engine.RunFrames(30);
  for (auto _ : state) world.engine.Step();
}

BENCHMARK(BM_SpawnerUnload20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BotManagerSpawn20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropUnloadWorld)->Iterations(1);
// Both sides run one fixed count of frames. On these 300 m lanes a car turns so slowly (its rate
// falls with the distance to its corner) that after its first lane it drives on past the lane's
// end and circles, never reaching its next corner (its peer drives the same arcs), so what a frame
// costs depends on how long the run is: a run sized by the frame's speed would weigh each side by a
// different mix of frames.
constexpr int64_t kCarFrames = 30000;
BENCHMARK(BM_CarsDriving)->Unit(benchmark::kMicrosecond)->Iterations(kCarFrames);
BENCHMARK(BM_BareAgentsDriving)->Unit(benchmark::kMicrosecond)->Iterations(kCarFrames);
BENCHMARK(BM_ModelVehiclesDriving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCarsOnTheSameLanes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoldiersWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgentsWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightersFlying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSteeringFlyers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllInOneCarsDriving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgentsWithADestination)->Unit(benchmark::kMicrosecond);
constexpr int64_t kTrainFrames = 400000;
BENCHMARK(BM_TrainOfNineStep)->Unit(benchmark::kMicrosecond)->Iterations(kTrainFrames);
BENCHMARK(BM_TenRailClipsStep)->Unit(benchmark::kMicrosecond)->Iterations(kTrainFrames);

// ---- the spider boss

constexpr int32_t kSpiderStats = 140, kSpiderLegStats = 141, kSpiderBombStats = 142;
constexpr int kBossBombs = 10;

Ref<M::BotSpawnConfig> SpawnEntry(int32_t id) {
  auto e = New<M::BotSpawnConfig>();
  e->StatId = id;
  e->WeightCount = 1;
  return e;
}

// A bot manager, the boss templates, a player far across the ground and, with the spider, the
// spider in its phase-4 loop (its turret gone, so the salvos run) with both legs; without it, the
// two leg bots alone. Ten bombs crawl toward the player, so far off that they are still crawling
// when the measurement ends. The spider carries no bomb unit: its own drops add none.
struct BossWorld {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  Ref<Boss_SpiderMove> spider;
  int legs = 0;
  explicit BossWorld(bool withSpider) {
    BattleContext::Begin();
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({420, 1, 420});
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    NavMeshBuilder::Build(settings);
    auto config = New<Korvane::ConfigData::GameConfig>();
    auto stats = [](int32_t id, const char* model, int health) {
      Ref<M::EnemyStats> s = battle_test::FixtureRifleman();
      s->Id = id;
      s->Model = model;
      s->Type = 4;
      s->health = health;
      s->TimeSpawn = 0;
      s->AmmoAttribute = battle_test::FixtureBlastAmmo(2, 10, 5, 5);
      s->RadiusDamageAreas = s->AmmoAttribute->RadiusDamageAreas;
      return s;
    };
    Ref<M::EnemyStats> boss = stats(kSpiderStats, BossTemplates::kSpider, 1 << 20);
    boss->moveSpeed = 6;
    auto carry = New<M::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({SpawnEntry(kSpiderLegStats), SpawnEntry(kSpiderLegStats)});
    boss->CarryAttributes = NewList<Ref<M::CarryAttribute>>({carry});
    config->BotStats = NewList<Ref<M::EnemyStats>>({boss, stats(kSpiderLegStats, BossTemplates::kSpiderLeg, 1 << 20),
                                                    stats(kSpiderBombStats, BossTemplates::kSpiderBomb, 1 << 20)});
    config->BotConfig = New<M::BotConfig>();
    // The guns' hits on the player read the battle's damage scales; the player outlives them all.
    config->BattleConfig = New<M::BattleConfig>();
    config->BattleConfig->ShoreHoldDamageConfig = New<M::DamageConfig>(2.5f, 1.0f, 0.8f, 3.5f, 3.0f, 2.0f);
    ConfigDataHelper::data = config;
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
    RegisterEnemyTemplates();
    GameObject::Create("Pool")->AddComponent<ObjectPool>();
    Ref<GameObject> player = GameObject::Create("Player");
    player->GetTransform()->SetPosition({195, 1.6f, 195});
    PlayerManager::myPlayer = player->GetTransform();
    Ref<GameObject> gm = GameObject::Create("GameManager");
    AddGameSingletons();
    gm->AddComponent<SpawnManager>();
    Ref<BotManager> manager = gm->AddComponent<BotManager>();
    const Vector3 at{-190, 0, -190};
    if (withSpider) {
      Ref<BotNetwork> bot = manager->SpawnBot(SpawnEntry(kSpiderStats), at, BotManager::SpawnType::None, {});
      spider = bot ? bot->GetComponent<Boss_SpiderMove>() : nullptr;
      engine.RunFrames(12);  // the legs are spawned 0.1 s after enabling
      if (spider) {
        for (const Ref<BotNetwork>& leg : spider->legsBotnet) legs += leg ? 1 : 0;
        spider->phaseID = 4;
        spider->effectSc->OnWeakPointBreak(
            spider->effectSc->weakPointColli[Boss_SpiderEffect::kTurret]->GetTransform());
        spider->StartPhaseCase();
      }
    } else {
      for (float side : {-2.0f, 2.0f})
        legs +=
            manager->SpawnBot(SpawnEntry(kSpiderLegStats), at + Vector3{side, 1, 2.5f}, BotManager::SpawnType::None, {})
                ? 1
                : 0;
    }
    for (int i = 0; i < kBossBombs; ++i) {
      Ref<BotNetwork> bomb =
          manager->SpawnBot(SpawnEntry(kSpiderBombStats), at + Vector3{10 + 2.0f * static_cast<float>(i), 0, 10},
                            BotManager::SpawnType::None, {});
      if (bomb) bomb->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3{1, 0, 1}));
    }
    engine.RunFrames(600);  // guns, the bazooka's aim and the first salvo under way; bombs crawling
  }
};

void RunBossFrame(benchmark::State& state, bool withSpider) {
  BossWorld w(withSpider);
  if (w.legs != 2 || (withSpider && (!w.spider || w.spider->phaseID != 4)))
    state.SkipWithError("the spider or its legs did not spawn");
  for (auto _ : state) w.engine.Step();
}

void BM_SpiderBossFrame(benchmark::State& state) { RunBossFrame(state, true); }
void BM_SpiderLegsAndBombsAlone(benchmark::State& state) { RunBossFrame(state, false); }

constexpr int kBossTasks = 1000;

// One counter a task or a callback moves on.
class TaskTicker : public Component {
 public:
  long long ticks = 0;
  void Tick() { ++ticks; }
  // A boss's timed task: wait, act, wait again, for ever (here waking every frame).
  Routine Loop() {
    for (;;) {
      co_await WaitForSeconds(kFrame / 2);
      Tick();
    }
  }
};

// The plain peer: one per-frame step calling its list of callbacks.
class CallbackLoop : public Component {
 public:
  std::vector<VelmorFW::EventDriven::Delegate<void()>> callbacks;

 protected:
  void Update() override {
    for (const auto& c : callbacks) c();
  }
};

void RunTasks(benchmark::State& state, bool tasks) {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  Ref<GameObject> host = GameObject::Create("Boss");
  std::vector<Ref<TaskTicker>> tickers;
  auto loop = host->AddComponent<CallbackLoop>();
  for (int i = 0; i < kBossTasks; ++i) {
    tickers.push_back(host->AddComponent<TaskTicker>());
    if (tasks)
      tickers.back()->StartCoroutine(tickers.back()->Loop());
    else
      loop->callbacks.push_back(Bind<&TaskTicker::Tick>(tickers.back()));
  }
  engine.RunFrames(3);
  for (auto _ : state) engine.Step();
  long long ticks = 0;
  for (const Ref<TaskTicker>& t : tickers) ticks += t->ticks;
  if (ticks < static_cast<long long>(kBossTasks) * static_cast<long long>(state.iterations()))
    state.SkipWithError("not every task or callback ran every frame");
}

void BM_ThousandBossTasks(benchmark::State& state) { RunTasks(state, true); }
void BM_ThousandCallbacks(benchmark::State& state) { RunTasks(state, false); }

BENCHMARK(BM_SpiderBossFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_SpiderLegsAndBombsAlone)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_ThousandBossTasks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandCallbacks)->Unit(benchmark::kMicrosecond);
// ---- rope helicopters

// 20 troop helicopters on a ring around the player, each roping 8 riflemen down from its drop
// hover, beside the same 20 in the same hover without a drop and the same 160 riflemen spawned
// straight through the bot manager under them at the drop's pace, over the 20 s of the drop.
constexpr int kRopeHelicopters = 20;
constexpr int kRopeLoad = 8;
constexpr int32_t kRopeHeliStats = 960;
constexpr int kRopeWindow = 1200;
// The first soldier is out 3.4 s into the hover, then one every 1.8 s.
constexpr int kRopeFirstSpawn = 204;
constexpr int kRopePace = 108;

struct RopeWorld {
  Engine engine{Engine::Options{kFrame, 0.02f}};
  Ref<BotManager> manager;
  std::vector<Ref<BellUHMove>> helicopters;
  bool hovering = false;

  explicit RopeWorld(bool drops) {
    BattleContext::Begin();
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    NavMeshBuilder::Build(settings);
    auto config = New<Korvane::ConfigData::GameConfig>();
    Ref<M::EnemyStats> rifleman = battle_test::FixtureRifleman();
    rifleman->TimeSpawn = 0;
    Ref<M::EnemyStats> heli = battle_test::FixtureRifleman();
    heli->Id = kRopeHeliStats;
    heli->Model = HelicopterTemplates::kBellUH;
    heli->Type = 9;
    heli->health = 500;
    heli->moveSpeed = 0;
    heli->TimeSpawn = 0;
    auto load = New<M::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<M::BotSpawnConfig>>({Riflemen(kRopeLoad)});
    heli->CarryAttributes = NewList<Ref<M::CarryAttribute>>({load});
    config->BotStats = NewList<Ref<M::EnemyStats>>({rifleman, heli});
    config->BotConfig = New<M::BotConfig>();
    ConfigDataHelper::data = config;
    BotTemplates::RegisterAll();
    RegisterEnemyTemplates();
    Ref<GameObject> gm = GameObject::Create("GameManager");
    AddGameSingletons();
    gm->AddComponent<SpawnManager>();
    manager = gm->AddComponent<BotManager>();
    for (int i = 0; i < kRopeHelicopters; ++i) {
      auto entry = New<M::BotSpawnConfig>();
      entry->StatId = kRopeHeliStats;
      entry->WeightCount = 1;
      const Vector3 at = TUtilities::GetPosWithAngleAnDistanceGolbal(Vector3::Zero(), 18.0f * i, 220, 40);
      Ref<BotNetwork> bot = manager->SpawnBot(entry, at, BotManager::SpawnType::None, Ref<Transform>());
      if (!bot) continue;
      bot->GetTransform()->SetPositionAndRotation(at, Quaternion::LookRotation(Vector3(-at.x, 0, -at.z)));
      helicopters.push_back(bot->GetComponent<BellUHMove>());
    }
    engine.RunFrames(8);
    // Without a drop the hover is the same, only the rope never comes down.
    if (!drops)
      for (const Ref<BellUHMove>& h : helicopters) h->waitDropSoldier = true;
    for (int f = 0; f < 6000 && !hovering; ++f) {
      engine.Step();
      hovering = helicopters.size() == static_cast<size_t>(kRopeHelicopters);
      for (const Ref<BellUHMove>& h : helicopters)
        hovering = hovering && h->currentState == BellUHMove::state::ToWaitDropSoldier && h->waitDropSoldier;
    }
    // The hover bobs whether or not the rope comes down.
    if (!drops)
      for (const Ref<BellUHMove>& h : helicopters) h->floatBody->SetEnabled(true);
  }
  // The riflemen alive on the ground, off any carrier.
  double Walkers() const {
    int n = 0;
    for (const auto& b : manager->Bots)
      if (b && !b->Dead && b->Kind() && b->Kind()->Id == 11 && !b->GetTransform()->Parent()) ++n;
    return n;
  }
};

void BM_HelicoptersRoping(benchmark::State& state) {
  RopeWorld world(true);
  if (!world.hovering) state.SkipWithError("the helicopters never reached their drop hover");
  for (auto _ : state) world.engine.Step();
  for (const Ref<BellUHMove>& h : world.helicopters)
    if (!h->listBotID->empty()) state.SkipWithError("a helicopter did not rope its 8 soldiers down");
  state.counters["walkers"] = world.Walkers();
}

void BM_HoveringWithSoldiersSpawnedDirectly(benchmark::State& state) {
  RopeWorld world(false);
  if (!world.hovering) state.SkipWithError("the helicopters never reached their drop hover");
  auto one = New<M::BotSpawnConfig>();
  one->StatId = 11;
  int frame = 0, waves = 0;
  for (auto _ : state) {
    if (waves < kRopeLoad && frame == kRopeFirstSpawn + waves * kRopePace) {
      for (const Ref<BellUHMove>& h : world.helicopters) {
        const Vector3 p = h->GetTransform()->Position();
        Ref<BotNetwork> soldier =
            world.manager->SpawnBot(one, {p.x, 0, p.z}, BotManager::SpawnType::None, Ref<Transform>());
        // Walking off as the roped ones do once they stand on the ground.
        if (soldier) soldier->GetGameObject()->AddComponent<EnemyMove>()->SetMoveImmediate(0);
      }
      ++waves;
    }
    world.engine.Step();
    ++frame;
  }
  state.counters["walkers"] = world.Walkers();
}

// Each run flies its own helicopters in; the median of three is reported.
BENCHMARK(BM_HelicoptersRoping)->Iterations(kRopeWindow)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoveringWithSoldiersSpawnedDirectly)
    ->Iterations(kRopeWindow)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);
// ---- the mixed wave

// 40 soldiers and 30 cars on their lanes, 20 fighters and 10 attack helicopters on their circuits,
// one frame, beside the bare engine work of as many bodies: the agents' corner reads, turns and
// moves, the flyers' steering, and one ray down per body.
constexpr int kWaveSoldiers = 40, kWaveCars = 30, kWaveFighters = 20, kWaveHelicopters = 10;

// One ray straight down from its body each frame: what a mover's ground or sight test costs.
class GroundProbe : public Component {
 protected:
  void Update() override {
    RaycastHit hit;
    Physics::Raycast(GetTransform()->Position(), Vector3::Down(), hit, 200, 1);
  }
};

void RunWave(benchmark::State& state, bool movers) {
  World world;
  RegisterEnemyTemplates();
  Ref<GameObject> player = GameObject::Create("Player");
  player->GetTransform()->SetPosition({0, 1, 0});
  std::vector<Ref<LaneSoldier>> soldiers;
  std::vector<Ref<LaneCar>> cars;
  std::vector<Ref<BareDriver>> drivers;
  std::vector<Ref<Transform>> bodies;
  for (int i = 0; i < kWaveSoldiers + kWaveCars; ++i) {
    const bool soldier = i < kWaveSoldiers;
    Ref<GameObject> o = GameObject::Create(soldier ? "Soldier" : "Car");
    bodies.push_back(o->GetTransform());
    auto hub = o->AddComponent<BotNetwork>();
    Ref<NavMeshAgent> agent = world.Agent(o, i, soldier ? 0.4f : 1.2f);
    if (!movers) {
      auto driver = o->AddComponent<BareDriver>();
      driver->agent = agent;
      driver->speed = soldier ? kWalk : kSpeed;
      driver->turn = soldier ? kWalkTurn : kCarTurn;
      drivers.push_back(driver);
      o->AddComponent<GroundProbe>();
    } else if (soldier) {
      auto s = o->AddComponent<LaneSoldier>();
      s->botNet = hub;
      s->botAgent = agent;
      s->rotaSpeed = kWalkTurn;
      soldiers.push_back(s);
    } else {
      auto car = o->AddComponent<LaneCar>();
      car->botNet = hub;
      car->botAgent = agent;
      car->moveSpeed = kSpeed;
      cars.push_back(car);
    }
  }
  const Ref<GameObject> fighter = Templates::Get("Bot/enemy_fighter");
  const Ref<GameObject> helicopter = Templates::Get("Bot/" + AttackHelicopterTemplates::Models().front().frame.model);
  for (int i = 0; i < kWaveFighters + kWaveHelicopters; ++i) {
    const Vector3 at = RingPoint(3 * i);
    const bool plane = i < kWaveFighters;
    if (movers) {
      Ref<GameObject> o = GameObject::Instantiate(plane ? fighter : helicopter, at, Quaternion::Identity());
      o->GetComponent<AirPlaneMoveBase>()->target = player->GetTransform();
      bodies.push_back(o->GetTransform());
    } else {
      Ref<GameObject> o = GameObject::Create("Flyer");
      o->GetTransform()->SetPosition(at);
      auto vehicle = o->AddComponent<SteeringVehicle>();
      vehicle->maxSpeed = plane ? kAirSpeed : 20;
      vehicle->maxForce = 40;
      vehicle->turnSpeed = 90;
      auto flyer = o->AddComponent<BareFlyer>();
      flyer->seek = o->AddComponent<SteerForPoint>();
      flyer->seek->arrivalRadius = 2;
      flyer->next = 3 * i;
      o->AddComponent<GroundProbe>();
      bodies.push_back(o->GetTransform());
    }
  }
  world.engine.RunFrames(2);
  for (const Ref<LaneSoldier>& s : soldiers) {
    s->CancelInvoke();
    s->botAgent->SetEnabled(true);
    s->tempMoveSpeed = kWalk;
    s->endZ = -150;
    s->Arm();
  }
  for (const Ref<LaneCar>& car : cars) {
    car->botAgent->SetEnabled(true);
    car->endZ = -150;
    car->Arm();
  }
  for (const Ref<BareDriver>& d : drivers) {
    d->endZ = -150;
    d->Arm();
  }
  // At speed, and the aircraft into their circuits.
  world.engine.RunFrames(120);
  for (auto _ : state) world.engine.Step();
}

void BM_MixedWave(benchmark::State& state) { RunWave(state, true); }
void BM_MixedWaveBareWork(benchmark::State& state) { RunWave(state, false); }

BENCHMARK(BM_MixedWave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixedWaveBareWork)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // The kept world goes before the engine's own statics do: left to the exit handlers, it would
  // tear its colliders out of a physics world already freed.
  const int rc = bench::RunWithRatios(
      argc, argv, "Enemy movers (aim: at most 1.5x)",
      {{"100 cars driving, one frame, / the bare agent work", "BM_CarsDriving", "BM_BareAgentsDriving"},
       {"100 soldiers walking, one frame, / the bare agent work", "BM_SoldiersWalking", "BM_BareAgentsWalking"},
       {"20 riders unloaded by a door spawner / spawned by the bot manager (aim <= 1.2x)", "BM_SpawnerUnload20",
        "BM_BotManagerSpawn20"},
       {"50 model vehicles driving, one frame, / 50 plain cars on the same lanes (aim: at most 1.3x)",
        "BM_ModelVehiclesDriving", "BM_PlainCarsOnTheSameLanes"},
       {"60 fighters flying, one frame, / 60 bare steering vehicles seeking points (aim: at most 2x)",
        "BM_FightersFlying", "BM_BareSteeringFlyers"},
       {"50 all-in-one cars driving, one frame, / 50 bare agents with a destination", "BM_AllInOneCarsDriving",
        "BM_BareAgentsWithADestination"},
       {"a train of nine wagons, one frame (aim under 0.05 ms), / its ten rail clips alone", "BM_TrainOfNineStep",
        "BM_TenRailClipsStep"},
       {"a boss frame: the spider in phase 4, 10 bombs, 2 legs (aim under 0.3 ms), / the legs and bombs alone",
        "BM_SpiderBossFrame", "BM_SpiderLegsAndBombsAlone"},
       {"1000 concurrent boss tasks, one frame, / a plain loop of 1000 callbacks (aim: at most 2x)",
        "BM_ThousandBossTasks", "BM_ThousandCallbacks"},
       {"20 helicopters roping 8 soldiers each / the same hover with the soldiers spawned directly",
        "BM_HelicoptersRoping", "BM_HoveringWithSoldiersSpawnedDirectly"},
       {"100 mixed movers (40 soldiers, 30 cars, 20 fighters, 10 helicopters), one frame (aim under 1.5 ms), / the "
        "bare agent, steering and ray work (aim: at most 1.5x)",
        "BM_MixedWave", "BM_MixedWaveBareWork"}});
  UnloadSlot().reset();
  return rc;
}
