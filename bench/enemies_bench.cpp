// 100 cars driving their paths on a flat mesh, one frame, beside the bare engine work of the same
// frame: 100 agents each reading its path's corner, turning toward it and moving by the same step.
// The same for 100 soldiers walking on the infantry mover beside 100 bare agents with their turn.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "bench/RatioReporter.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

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
    t->SetRotation(Quaternion::RotateTowards(t->Rotation(), Quaternion::LookRotation(to), turn * kFrame));
    agent->Move(t->Forward() * (speed * kFrame));
  }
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

void RunBareAgents(benchmark::State& state, float radius, float speed, float turn) {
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

void BM_BareAgentsDriving(benchmark::State& state) { RunBareAgents(state, 1.2f, kSpeed, kCarTurn); }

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

BENCHMARK(BM_CarsDriving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgentsDriving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoldiersWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgentsWalking)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, "Enemy movers (aim: at most 1.5x)",
      {{"100 cars driving, one frame, / the bare agent work", "BM_CarsDriving", "BM_BareAgentsDriving"},
       {"100 soldiers walking, one frame, / the bare agent work", "BM_SoldiersWalking", "BM_BareAgentsWalking"}});
}
