/*
 * Turns rows of model data into vehicle and rocket templates. Registration checks the row, stores
 * a builder that holds its own copy of it, then fetches the template and inspects the links the
 * builder made. A car is built in three stages: BuildFrame makes the hub, agent and body, BuildCar
 * adds the mover and effect for the model's kind, and FinishCar joins them to the frame. Shell and
 * explosion templates are looked up by name during the build, so they have to be available before
 * a car that uses them is registered.
 */
#include "enemies/ground/VehicleTemplates.h"

#include <set>

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/HealthBarController.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/ground/D_TANKVer2_move.h"
#include "enemies/ground/HumveeMoveNewBase.h"
#include "enemies/ground/PanzerIBV2Move.h"
#include "enemies/ground/Xe_BTR60_Effect.h"
#include "enemies/vehicles/BackpackRocket.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "enemies/vehicles/Cars_New_Effect.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "enemies/vehicles/SuicideVehicle.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;

}  // namespace

// Makes the part of a car that does not depend on its mover. Positions in the model are measured
// from the root, so whatever hangs under the body has the body's pivot subtracted.
VehicleTemplates::CarFrame VehicleTemplates::BuildFrame(const CarModel& m) {
  Ref<BotNetwork> hub = BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = m.agentRadius;
  agent->speed = m.moveSpeed;
  // The mover turns the car itself.
  agent->updateRotation = false;
  Ref<EnemyHealth> health = hub->health;

  // The tilt follows the ground; the body under it sways on starting and stopping.
  Ref<Transform> tilt = Child(root->GetTransform(), "Tilt", Vector3::Zero())->GetTransform();
  // Tilt and sway each get a transform of their own, so the ground tilt and the sway can both set
  // a rotation without overwriting each other.
  Ref<Transform> body = Child(tilt, "Body", m.bodyPivot)->GetTransform();
  for (const CarModel::Zone& z : m.zones) {
    // The jeep's hull centre at height 0.9 with the pivot at 0.8 becomes a local height of 0.1,
    // which puts it back at 0.9 from the root.
    Ref<GameObject> part = Child(body, z.name, z.center - m.bodyPivot);
    part->SetTag(z.tag);
    part->AddComponent<BoxCollider>()->SetSize(z.size);
  }
  for (const CarModel::Zone& w : m.weakPoints)
    TemplateKit::WeakPoint(health, body, w.name, w.center - m.bodyPivot, w.size);
  hub->legal = Child(root->GetTransform(), "legal", {0, m.legalHeight, 0})->GetTransform();
  // The bar sits one unit above the legal point: 2.2 for the default height of 1.2. Both hang from
  // the root, so they do not lean with the tilt.
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, m.legalHeight + 1, 0})->healthBarTrans;
  return {hub, agent, tilt, body};
}

Ref<Renderer> VehicleTemplates::BuildTracks(const CarFrame& frame) {
  Ref<GameObject> tracks = Child(frame.hub->GetTransform(), "Tracks", Vector3::Zero());
  Ref<Renderer> chain = tracks->AddComponent<MeshRenderer>();
  // A new material for each call, so that the tracks of two models do not share one and scroll
  // together.
  chain->SetMaterial(std::make_shared<Material>(nullptr));
  return chain;
}

// Sorts the wheels by their place along the car. The humvee's wheels at z 1.4 go to wheelRotaY and
// those at -1.4 to wheelRotaX; a wheel at exactly 0 counts as a rear one.
WheelControll VehicleTemplates::BuildWheels(const CarModel& m, const CarFrame& frame) {
  WheelControll wheels;
  for (size_t i = 0; i < m.wheels.size(); ++i) {
    Ref<Transform> wheel = Child(frame.hub->GetTransform(), "Wheel" + std::to_string(i), m.wheels[i])->GetTransform();
    (m.wheels[i].z > 0 ? wheels.wheelRotaY : wheels.wheelRotaX).push_back(wheel);
  }
  return wheels;
}

Ref<GameObject> VehicleTemplates::BuildStandingObstacle(const CarFrame& frame, Vector3 size) {
  Ref<GameObject> obstacle = Child(frame.hub->GetTransform(), "Obstacle", Vector3::Zero());
  auto carve = obstacle->AddComponent<NavMeshObstacle>();
  carve->SetShape(NavMeshObstacleShape::Box);
  carve->SetSize(size);
  carve->SetCarving(true);
  // Switched off once its shape is set, so the template does not carve the mesh until someone
  // activates the box.
  obstacle->SetActive(false);
  return obstacle;
}

Ref<PreventPlayerRocket> VehicleTemplates::BuildInterceptorGuard(const CarFrame& frame,
                                                                 const std::vector<Vector3>& points,
                                                                 Vector3 bodyPivot) {
  // The points come measured from the root but hang under the body: a point at height 2 with the
  // pivot at 0.8 gets a local height of 1.2, and it then moves with the body's tilt and sway.
  auto guard = frame.hub->GetGameObject()->AddComponent<PreventPlayerRocket>();
  guard->botNet = frame.hub;
  guard->miniRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  guard->listRocketPos = NewArray<Ref<Transform>>();
  for (size_t i = 0; i < points.size(); ++i)
    guard->listRocketPos->push_back(
        Child(frame.body, "InterceptorPoint" + std::to_string(i), points[i] - bodyPivot)->GetTransform());
  return guard;
}

// The check points hang under the root and not under the tilt, otherwise the rotation they help to
// work out would move them in turn. With the default wheel base of 3 and track of 1.8 they lie at
// z 1.5 and -1.5, the rear pair at x -0.9 and 0.9.
Ref<RotaBodyOnMap> VehicleTemplates::AddGroundTilt(const CarModel& m, const CarFrame& frame) {
  const Ref<Transform>& root = frame.hub->GetTransform();
  auto onMap = root->GetGameObject()->AddComponent<RotaBodyOnMap>();
  onMap->rotaBody = frame.tilt;
  onMap->navAgent = frame.agent;
  onMap->mapCheckPos = Child(root, "MapCheck", {0, 0, m.wheelBase / 2})->GetTransform();
  onMap->startCheckPos = Child(root, "StartCheck", {0, 0, -m.wheelBase / 2})->GetTransform();
  onMap->backLeftWheel = Child(root, "BackLeft", {-m.track / 2, 0, -m.wheelBase / 2})->GetTransform();
  onMap->backRightWheel = Child(root, "BackRight", {m.track / 2, 0, -m.wheelBase / 2})->GetTransform();
  return onMap;
}

// Expects the mover and effect to be on the root already. It fills only the links shared by all
// movers; those that need the concrete types are made in BuildCar.
Ref<RotaBodyOnMap> VehicleTemplates::FinishCar(const CarModel& m, const CarFrame& frame,
                                               const Ref<PathVehicleBase>& mover,
                                               const Ref<AirPlaneEffectBase>& effect) {
  const Ref<BotNetwork>& hub = frame.hub;
  Ref<GameObject> root = hub->GetGameObject();
  mover->botNet = hub;
  mover->botAgent = frame.agent;
  mover->moveSpeed = m.moveSpeed;
  // Written only when the model sets it, so that an unset value does not replace the mover's own
  // default.
  if (m.reCalcuratorPath) mover->reCalcuratorPath = *m.reCalcuratorPath;

  Ref<RotaBodyOnMap> onMap = AddGroundTilt(m, frame);

  effect->rotaBodyOnMapSc = onMap;
  effect->botNet = hub;
  // Only effects derived from CarEffectBase have this body link; for another kind the cast gives
  // null and the link is skipped.
  if (Ref<CarEffectBase> car = effect.As<CarEffectBase>()) car->rotaBody = frame.body;
  effect->muzzle = Child(root->GetTransform(), "Muzzle", m.muzzle);
  if (!m.explosion.empty()) effect->explosionObject = Templates::Get(m.explosion);
  static const char* const kStepNames[] = {"Damaged", "Wreck", "Intact", "Electric", "Frozen", "Burning", "Heavy"};
  // The index is the damage step, so the order of the names matters. The default of 6 makes
  // Damaged to Burning and 7 adds Heavy. There are seven names, which is why CheckCar caps the
  // count at 7.
  for (int i = 0; i < m.deadSteps; ++i) effect->deadSteps.push_back(Child(frame.body, kStepNames[i], Vector3::Zero()));
  return onMap;
}

namespace {
// Each branch has to leave both mover and effect set, since FinishCar writes through them without
// a check.
Ref<GameObject> BuildCar(const CarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  const Ref<BotNetwork>& hub = frame.hub;
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<NavMeshAgent>& agent = frame.agent;
  const Ref<Transform>& body = frame.body;

  Ref<PathVehicleBase> mover;
  Ref<CarMoveBase> car;
  Ref<CarEffectBase> effect;
  if (m.mover == CarModel::Mover::Tank) {
    auto tank = root->AddComponent<D_TANKVer2_move>();
    auto shake = root->AddComponent<ShakeBodyCarTank>();
    shake->rotaBody = body;
    tank->shakeBody = shake;
    // Muzzlecanon holds the yaw pivot and Yaw the pitch pivot below it, so turning the first
    // carries the second along. For the tank the mount at height 2.2 less the pivot of 0.8 gives
    // 1.4 under the body.
    tank->Muzzlecanon = Child(body, "GunYaw", m.gunMount - m.bodyPivot)->GetTransform();
    tank->Yaw = Child(tank->Muzzlecanon, "GunPitch", Vector3::Zero())->GetTransform();
    tank->cannonStartPos = Child(tank->Yaw, "CannonStart", {0, 0, 3})->GetTransform();
    tank->EffectFire = Child(tank->Yaw, "MuzzleFlash", {0, 0, 3});
    // The flash starts switched off, or the template would show it before the first shot.
    tank->EffectFire->SetActive(false);
    if (!m.shell.empty()) tank->bulletSource = Templates::Get(m.shell);
    tank->wheelChain = VehicleTemplates::BuildTracks(frame);
    auto tankEffect = root->AddComponent<D_TANKVer2_effect>();
    tankEffect->moveScript = tank;
    effect = tankEffect;
    mover = tank;
  } else if (m.mover == CarModel::Mover::Humvee) {
    auto humvee = root->AddComponent<HumveeMoveNewBase>();
    auto shake = root->AddComponent<ShakeBodyCarTank>();
    shake->rotaBody = body;
    humvee->shakeBody = shake;
    humvee->wheelControll = VehicleTemplates::BuildWheels(m, frame);
    auto gun = root->AddComponent<RotaBotTurretOrGun>();
    // The pitch pivot is a child of the yaw pivot, and the flash a child of the pitch pivot, so
    // the flash follows the barrel in both axes.
    gun->rotaPartY = Child(body, "GunYaw", m.gunMount - m.bodyPivot)->GetTransform();
    gun->rotaPartX = Child(gun->rotaPartY, "GunPitch", Vector3::Zero())->GetTransform();
    humvee->rotaBotTurretOrGun = gun;
    humvee->EffectFire = Child(gun->rotaPartX, "MuzzleFlash", {0, 0, 1});
    humvee->EffectFire->SetActive(false);
    auto newEffect = root->AddComponent<Cars_New_Effect>();
    newEffect->moveSc = humvee;
    effect = newEffect;
    mover = humvee;
  } else {
    // The plain car and the bomb share this branch because both are handled as a CarMoveBase. They
    // differ in the agent's steering and in the effect.
    if (m.mover == CarModel::Mover::Suicide) {
      // The bomb's agent steers and turns it.
      agent->updateRotation = true;
      auto bomb = root->AddComponent<SuicideVehicle>();
      if (!m.explosion.empty()) bomb->explosionSource = Templates::Get(m.explosion);
      car = bomb;
    } else {
      car = root->AddComponent<CarMoveBase>();
    }
    car->rotaStopBody = body;
    // The cast finds the bomb again behind the base type, because its effect needs the concrete
    // mover.
    if (auto bomb = car.As<SuicideVehicle>()) {
      auto bombEffect = root->AddComponent<Toyota_Efffect>();
      bombEffect->moveScript = bomb;
      effect = bombEffect;
    } else {
      auto forwarder = root->AddComponent<DeathForwarder<CarMoveBase>>();
      forwarder->moveScript = car;
      effect = forwarder;
    }
    // Only this branch fills carMoveBase; the tank and humvee effects reach their movers through
    // the links set above.
    effect->carMoveBase = car;
    mover = car;
  }
  VehicleTemplates::FinishCar(m, frame, mover, effect);
  return root;
}

// Builds a rocket as a bot with a hub of its own but no agent, so the navigation mesh plays no
// part in its flight. The one sphere on the body is its collider, its aim point through legal, and
// the part that turns.
Ref<GameObject> BuildRocketBot(const RocketBotModel& m) {
  Ref<BotNetwork> hub = BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<SphereCollider>()->SetRadius(m.radius);
  hub->legal = body->GetTransform();
  auto rocket = root->AddComponent<BackpackRocket>();
  rocket->botNet = hub;
  rocket->rocketBody = body;
  rocket->bodyRota = body->GetTransform();
  if (!m.explosion.empty()) rocket->explosionObj = Templates::Get(m.explosion);
  if (m.spin) {
    auto spin = root->AddComponent<PanzerIBV2Rocket>();
    spin->rotaBody = body->GetTransform();
    // The curve rises from 1 at time 0 to 10 at time 3. The component starts its count at 1 on
    // enabling, so a flight begins part of the way up.
    spin->rotateCurve = AnimationCurve{{0, 1}, {3, 10}};
  }
  return root;
}

// A template because car and rocket models are unrelated types that both have a model name. The
// noreturn mark tells the compiler that a failed check does not continue.
template <class Model>
[[noreturn]] void Fail(const Model& m, const std::string& why) {
  TemplateKit::Fail(m.model, why);
}

}  // namespace

// Looks only at the row, before anything is built, and stops at the first problem.
void VehicleTemplates::CheckCar(const CarModel& m) {
  if (m.model.empty()) throw ArgumentError("enemy template without a model name");
  // Written as a negated comparison so that NaN fails as well: NaN > 0 is false, whereas a test
  // for <= 0 would let it through.
  if (!(m.agentRadius > 0)) Fail(m, "the agent radius must be positive");
  if (!(m.moveSpeed > 0)) Fail(m, "the speed must be positive");
  if (!(m.wheelBase > 0) || !(m.track > 0)) Fail(m, "the wheel base and track must be positive");
  if (m.deadSteps < 3 || m.deadSteps > 7) Fail(m, "a vehicle has 3 to 7 damage steps");
  if (m.zones.empty()) Fail(m, "a vehicle needs at least one hit zone");
  // One set serves zones and weak points together, so a weak point may not reuse a zone's name
  // either.
  std::set<std::string> names;
  auto checkZone = [&](const CarModel::Zone& z) {
    if (z.name.empty()) Fail(m, "a hit zone has no name");
    if (!names.insert(z.name).second) Fail(m, "'" + z.name + "' is listed twice");
    if (!(z.size.x > 0 && z.size.y > 0 && z.size.z > 0)) Fail(m, "'" + z.name + "' has no size");
  };
  for (const CarModel::Zone& z : m.zones) {
    checkZone(z);
    // A weak point's own tag is not checked, as BuildFrame passes only its name, centre and size
    // on.
    if (z.tag.empty() || z.tag == "WeakPoint") Fail(m, "hit zone '" + z.name + "' needs a zone tag");
  }
  for (const CarModel::Zone& w : m.weakPoints) checkZone(w);
  if (m.mover == CarModel::Mover::Humvee && m.wheels.empty()) Fail(m, "a wheeled mover needs its wheels");
  if (m.mover == CarModel::Mover::Tank && m.shell.empty()) Fail(m, "a tank needs a shell template");
  // These names are refused for every mover, even where the part is not built: a jeep may not call
  // a zone Tracks although only the tank has them.
  for (const char* part : {"Body", "Tilt", "legal", "Muzzle", "MapCheck", "StartCheck", "BackLeft", "BackRight",
                           "GunYaw", "GunPitch", "MuzzleFlash", "CannonStart", "Tracks"})
    if (names.count(part)) Fail(m, "'" + std::string(part) + "' takes a part's name");
}

namespace {

// Finds links that good data alone cannot promise, such as an explosion name with no template
// behind it. The hub check comes first because it also catches a null object, which the later
// lines dereference.
void CheckBuilt(const CarModel& m, const Ref<GameObject>& built) {
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) Fail(m, "the template has no hub with a state machine");
  Ref<PathVehicleBase> mover = built->GetComponent<PathVehicleBase>();
  if (!mover || !mover->botAgent) Fail(m, "the vehicle cannot drive");
  if (!built->GetComponent<CarEffectBase>()) Fail(m, "the vehicle has no effect");
  if (!m.explosion.empty() && !built->GetComponent<CarEffectBase>()->explosionObject)
    Fail(m, "no explosion template '" + m.explosion + "'");
  if (m.mover == CarModel::Mover::Tank && !built->GetComponent<D_TANKVer2_move>()->bulletSource)
    Fail(m, "no shell template '" + m.shell + "'");
}
}  // namespace

const std::vector<CarModel>& VehicleTemplates::Cars() {
  // Built on the first call and kept, so the returned reference stays valid and later calls give
  // the same list.
  static const std::vector<CarModel> models = [] {
    CarModel jeep;
    jeep.model = "enemy_jeep";
    jeep.explosion = ProjectileTemplates::kEnemyExplosion;
    jeep.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2, 1.2f, 4}},
                  {"Cabin", "Head", {0, 1.8f, -0.4f}, {1.6f, 0.6f, 1.6f}}};
    // The hull ends at z -2 and this box spans -2.15 to -1.95, so it stands 0.15 proud of the rear
    // and a shot from behind meets it before the hull.
    jeep.weakPoints = {{"weak_fuel", "WeakPoint", {0, 0.8f, -2.05f}, {0.6f, 0.4f, 0.2f}}};
    // A copy of the jeep, so later changes to the jeep's zones reach the bomb and the humvee too.
    // The tank is also copied from it but replaces zones and weak points, while keeping the jeep's
    // explosion, wheel base and track.
    CarModel bomb = jeep;
    bomb.model = "enemy_suicide_car";
    bomb.mover = CarModel::Mover::Suicide;
    bomb.weakPoints.clear();
    CarModel humvee = jeep;
    humvee.model = "enemy_humvee";
    humvee.mover = CarModel::Mover::Humvee;
    humvee.wheels = {{-0.9f, 0.4f, 1.4f}, {0.9f, 0.4f, 1.4f}, {-0.9f, 0.4f, -1.4f}, {0.9f, 0.4f, -1.4f}};
    CarModel tank = jeep;
    tank.model = "enemy_tank_v2";
    tank.mover = CarModel::Mover::Tank;
    tank.agentRadius = 2;
    tank.moveSpeed = 6;
    tank.shell = ProjectileTemplates::kEnemyRocket;
    tank.zones = {{"Hull", "Body", {0, 1, 0}, {3.2f, 1.4f, 6}}, {"Turret", "Head", {0, 2.2f, 0}, {2, 0.8f, 2.4f}}};
    // Same overlap as on the jeep: the hull ends at -3 and the box spans -3.15 to -2.95.
    tank.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.2f, -3.05f}, {1, 0.6f, 0.2f}}};
    tank.gunMount = {0, 2.2f, 0};
    return std::vector<CarModel>{jeep, bomb, humvee, tank};
  }();
  return models;
}

void VehicleTemplates::RegisterCar(const CarModel& model) {
  const std::string name = "Bot/" + model.model;
  // A name already present ends the call before any check, so repeating a registration is harmless
  // and a second row with the same name is ignored.
  if (Templates::Contains(name)) return;
  CheckCar(model);
  // The builder captures the model by value because it may run after the caller's row is gone.
  Templates::Register(name, [model] { return BuildCar(model); });
  CheckBuilt(model, Templates::Get(name));
}

const std::vector<RocketBotModel>& VehicleTemplates::RocketBots() {
  static const std::vector<RocketBotModel> models{
      {"enemy_backpack_rocket", 0.3f, ProjectileTemplates::kEnemyExplosion}};
  return models;
}

void VehicleTemplates::RegisterRocketBot(const RocketBotModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  if (model.model.empty()) throw ArgumentError("enemy template without a model name");
  if (!(model.radius > 0)) Fail(model, "the rocket needs a size");
  // Unlike a car, which may leave its explosion empty, a rocket is refused without one.
  if (model.explosion.empty()) Fail(model, "a rocket needs an explosion");
  Templates::Register(name, [model] { return BuildRocketBot(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<BackpackRocket> rocket = built ? built->GetComponent<BackpackRocket>() : Ref<BackpackRocket>();
  // Tested before explosionObj, since that line reads through the rocket.
  if (!rocket || !rocket->botNet) Fail(model, "the template has no rocket with a hub");
  if (!rocket->explosionObj) Fail(model, "no explosion template '" + model.explosion + "'");
}
