/*
 * Turns rows of car data into object trees for the wheeled enemies and puts them in the shared
 * template registry under "Bot/" plus the model name. A builder starts from the hub and body that
 * VehicleTemplates::BuildFrame makes, adds a mover, an effect and the child nodes they point at,
 * and hands all of it to FinishCar. A Register call leaves a taken name alone, checks the row,
 * stores a factory that holds its own copy of the row, then fetches the template once. That fetch
 * shows a missing mover, effect or projectile at registration and not in battle. The rocket and
 * explosion templates therefore have to be available before the cars that fire them are
 * registered.
 */
#include "enemies/models/WheeledTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/models/AttackingCars.h"
#include "enemies/models/BoxerCRVMove.h"
#include "enemies/models/GazTigerMove.h"
#include "enemies/models/HumveeMove.h"
#include "enemies/models/Monster_truck_Move.h"
#include "enemies/models/SherpaRWSMove.h"
#include "enemies/models/Xe_BTR60_Effect.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

// Front wheels are built as two nested nodes, a Steer node for the Y turn and a wheel under it for
// the X roll. Steering then carries the rolling wheel along, and neither rotation has to be worked
// back out of the other.
Ref<GameObject> BuildPatrolCar(const CarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto car = root->AddComponent<HumveeMove>();
  car->rotaStopBody = frame.body;
  car->machineGun = Child(frame.body, "GunYaw", m.gunMount - m.bodyPivot)->GetTransform();
  car->EffectFire = Child(car->machineGun, "MuzzleFlash", {0, 0, 1});
  // Switched off in the template, so that a car does not start out with its flash showing.
  car->EffectFire->SetActive(false);
  const float half = m.track / 2;
  car->wheelLeftRotaY = Child(rootTrans, "SteerLeft", {-half, 0.4f, m.wheelBase / 2})->GetTransform();
  car->wheelRightRotaY = Child(rootTrans, "SteerRight", {half, 0.4f, m.wheelBase / 2})->GetTransform();
  car->wheelLeftRotaX = Child(car->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX = Child(car->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();
  // One node on the centre line stands for the whole rear axle: these wheels only roll, so left
  // and right need no nodes of their own.
  car->wheelBackRota = Child(rootTrans, "WheelBack", {0, 0.4f, -m.wheelBase / 2})->GetTransform();
  auto effect = root->AddComponent<HumveeEffect>();
  effect->humveeMove = car;
  effect->rotaBody = frame.body;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m, frame, car, effect);
  return root;
}

// Builds three groups of parts that move differently: launch points follow the launcher, doors and
// flashes follow the rocking body, and the troop exit stays with the root.
Ref<GameObject> BuildRocketTroopCar(const RocketTroopCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Vector3 pivot = m.car.bodyPivot;
  auto car = root->AddComponent<GazTigerMove>();
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  car->shakeBody = shake;
  car->wheelControll = VehicleTemplates::BuildWheels(m.car, frame);

  auto turret = root->AddComponent<RotaBotTurretOrGun>();
  // The launcher hangs under the turret node, so the X turn happens inside the Y turn and the
  // launch points below follow both. Swapping the two parents would tilt the axis the turret turns
  // about.
  turret->rotaPartY = Child(frame.body, "Turret", m.car.gunMount - pivot)->GetTransform();
  turret->rotaPartX = Child(turret->rotaPartY, "Launcher", Vector3::Zero())->GetTransform();
  // The two parts have separate turn rates: the X part tilts at half the rate of the Y part, 30
  // against 60.
  turret->rotaSpeedPartY = 60;
  turret->rotaSpeedPartX = 30;
  car->rotaBotTurretOrGun = turret;
  // RegisterRocketTroopCar tests this field after the build and fails when it is empty.
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // Both lists gain one entry per pass, so they keep the same length and index i stands for the
  // same launch point in each. A row of four points gives four points and four flashes.
  for (size_t i = 0; i < m.launchPoints.size(); ++i) {
    car->rocketLanchsPos.push_back(
        Child(turret->rotaPartX, "LaunchPoint" + std::to_string(i), m.launchPoints[i])->GetTransform());
    Ref<GameObject> flash = Child(frame.body, "LaunchFlash" + std::to_string(i), Vector3::Zero());
    flash->SetActive(false);
    car->rocketLanchsPosi.push_back(flash);
  }
  // Places the doors a little outside the wheel line: a track of 2 gives 1 + 0.05 = 1.05 to either
  // side.
  const float half = m.car.track / 2 + 0.05f;
  car->DoorLeft = Child(frame.body, "DoorLeft", Vector3{-half, 0.2f, 0.2f});
  car->DoorRight = Child(frame.body, "DoorRight", Vector3{half, 0.2f, 0.2f});

  auto troops = root->AddComponent<Xe_BTR4E_SpawnBot>();
  // Hung on the root, so the row's point is used as it stands with no pivot taken off, and the
  // rocking of the body does not carry the exit about.
  troops->spawmPos = Child(rootTrans, "TroopDoor", m.troopDoor)->GetTransform();
  car->spawmBotScript = troops;
  car->NavObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});

  auto effect = root->AddComponent<GazTigerEffect>();
  effect->moveScript = car;
  effect->rotaBody = frame.body;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  // Has to follow FinishCar. Nothing earlier in this builder fills the effect's rotaBodyOnMapSc,
  // so reading it sooner would only pass on the effect's starting value. The carrier and the
  // remote-weapon car keep the same order.
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Carries two independent weapons on the body, a rocket launcher on a turret and a machine gun
// with its own turn and pitch nodes, and rolls on four axles of which the front two steer.
Ref<GameObject> BuildArmouredCarrier(const ArmouredCarrierModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Vector3 pivot = m.car.bodyPivot;
  auto car = root->AddComponent<BoxerCRVMove>();
  car->rotaStopBody = frame.body;
  // Mounts in the row are measured from the car's root, but this node hangs under the body, so the
  // pivot is subtracted. With the mount {0, 2.4, -0.4} and the pivot {0, 1, 0} the local place is
  // {0, 1.4, -0.4}.
  car->rotaTurret = Child(frame.body, "Turret", m.car.gunMount - pivot)->GetTransform();
  car->rotaRocketLanch = Child(car->rotaTurret, "Launcher", Vector3::Zero())->GetTransform();
  car->rocketLanchsPos = Child(car->rotaRocketLanch, "LaunchPoint", {0, 0.2f, 1})->GetTransform();
  car->EffectFire = Child(car->rotaRocketLanch, "LaunchFlash", {0, 0.2f, 1});
  car->EffectFire->SetActive(false);
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // Two fields share a name here: m.gunMount is the machine gun's place, while m.car.gunMount,
  // used above, is the turret's. Mixing them up would still compile and would put one weapon
  // inside the other.
  car->rotaGun = Child(frame.body, "GunYaw", m.gunMount - pivot)->GetTransform();
  car->rotaGunX = Child(car->rotaGun, "GunPitch", Vector3::Zero())->GetTransform();
  car->gunMuzzle = Child(car->rotaGunX, "GunFlash", {0, 0, 1});
  car->gunMuzzle->SetActive(false);
  car->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The door moves with the body and needs the pivot taken off: {0, 0.3, -3.4} becomes {0, -0.7,
  // -3.4}.
  car->doorTrans = Child(frame.body, "RearDoor", m.rearDoor - pivot)->GetTransform();
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  car->shakeBody = shake;

  const float half = m.car.track / 2;
  // Four axles at equal gaps of a third of the wheel base, front to back. A wheel base of 5 gives
  // about 2.5, 0.83, -0.83 and -2.5.
  const float axles[] = {m.car.wheelBase / 2, m.car.wheelBase / 6, -m.car.wheelBase / 6, -m.car.wheelBase / 2};
  // Places a node under the root at wheel height. It captures by reference, so it must not be kept
  // beyond this call.
  auto wheel = [&](const char* name, float x, float z) { return Child(rootTrans, name, {x, 0.5f, z})->GetTransform(); };
  car->wheelLeftRotaY = wheel("SteerLeft", -half, axles[0]);
  car->wheelRightRotaY = wheel("SteerRight", half, axles[0]);
  car->wheelLeftRotaY1 = wheel("SteerLeft1", -half, axles[1]);
  car->wheelRightRotaY1 = wheel("SteerRight1", half, axles[1]);
  car->wheelLeftRotaX = Child(car->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX = Child(car->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();
  car->wheelLeftRotaX1 = Child(car->wheelLeftRotaY1, "WheelLeft1", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX1 = Child(car->wheelRightRotaY1, "WheelRight1", Vector3::Zero())->GetTransform();
  // The two rear axles do not steer, so a single centred node for each is enough.
  car->WheelBackRota1 = wheel("WheelBack1", 0, axles[2]);
  car->WheelBackRota2 = wheel("WheelBack2", 0, axles[3]);

  auto troops = root->AddComponent<BoxerCRVSpawmBot>();
  // The exit is the row's rear door moved 0.8 further back, {0, 0.3, -4.2} by default, so that
  // troops appear behind the door and not in it. It hangs on the root, hence no pivot here.
  troops->spawmPos = Child(rootTrans, "DoorPoint", m.rearDoor + Vector3{0, 0, -0.8f})->GetTransform();
  car->spawmBotSc = troops;
  // The blocked area is wider and longer than the wheel layout: a track of 2.4 and a wheel base of
  // 5 give 2.8 by 7, with a height of 2.
  car->OBS = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
  car->preventPlayerRocket = VehicleTemplates::BuildInterceptorGuard(frame, m.interceptorPoints, pivot);

  auto effect = root->AddComponent<BoxerCRVEffect>();
  effect->moveSc = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Differs from the other cars in how the body hangs: two nested roll pivots are put between the
// tilt node and the body, so the truck can tip over either row of wheels.
Ref<GameObject> BuildMonsterTruck(const CarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto truck = root->AddComponent<Monster_truck_Move>();
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  truck->shakeBody = shake;
  truck->wheelControll = VehicleTemplates::BuildWheels(m, frame);
  // The body rolls about its right or its left wheels: it hangs under both pivots.
  const float half = m.track / 2;
  // The right pivot sits at +half. The left one is its child, so its offset is the full track
  // back: with a track of 2.4 they stand at 1.2 and 1.2 - 2.4 = -1.2.
  truck->RotaPointR = Child(frame.tilt, "RollRight", {half, 0, 0})->GetTransform();
  truck->RotaPointL = Child(truck->RotaPointR, "RollLeft", {-2 * half, 0, 0})->GetTransform();
  // Done once both pivots exist. The second argument keeps the body where it stands in the world;
  // without that it would be shifted towards the left wheels.
  frame.body->SetParent(truck->RotaPointL, true);
  truck->Cannon = Child(frame.body, "Cannon", m.gunMount - m.bodyPivot);
  truck->cannonStartPos = Child(truck->Cannon->GetTransform(), "CannonStart", {0, 0, 1.5f})->GetTransform();
  truck->EffectFire = Child(truck->cannonStartPos, "MuzzleFlash", Vector3::Zero());
  truck->EffectFire->SetActive(false);
  // The truck's shell is the common enemy rocket template, so a change to that rocket also changes
  // the cannon.
  truck->bulletSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  auto effect = root->AddComponent<Xe_BTR60_Effect>();
  effect->moveScript = truck;
  effect->rotaBody = frame.body;
  VehicleTemplates::FinishCar(m, frame, truck, effect);
  return root;
}

// The front wheel nodes are stored as objects and the rolling wheels under them as transforms.
// Turret, launcher and launch points form one chain, so the volley leaves in the direction the
// launcher faces.
Ref<GameObject> BuildRwsCar(const RwsCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto car = root->AddComponent<SherpaRWSMove>();
  car->rotaStopBody = frame.body;
  car->rotaTurret = Child(frame.body, "Turret", m.car.gunMount - m.car.bodyPivot)->GetTransform();
  car->rotaRocketLanch = Child(car->rotaTurret, "Launcher", Vector3::Zero())->GetTransform();
  car->gunMuzzle = Child(car->rotaRocketLanch, "GunFlash", {0, 0, 1});
  car->gunMuzzle->SetActive(false);
  for (size_t i = 0; i < m.launchPoints.size(); ++i)
    car->rocketLanchsPos.push_back(
        Child(car->rotaRocketLanch, "LaunchPoint" + std::to_string(i), m.launchPoints[i])->GetTransform());
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  car->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  car->SmokeDrift = Child(rootTrans, "DriftSmoke", {0, 0.2f, -m.car.wheelBase / 2});
  const float half = m.car.track / 2;
  car->wheelfront = Child(rootTrans, "FrontLeft", {-half, 0.4f, m.car.wheelBase / 2});
  car->wheelfront1 = Child(rootTrans, "FrontRight", {half, 0.4f, m.car.wheelBase / 2});
  car->wheelLeftRotaX = Child(car->wheelfront->GetTransform(), "WheelLeft", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX = Child(car->wheelfront1->GetTransform(), "WheelRight", Vector3::Zero())->GetTransform();
  car->WheelBackRota = Child(rootTrans, "WheelBack", {0, 0.4f, -m.car.wheelBase / 2})->GetTransform();
  // The rush eases off over the last 20 units of a leg; after the drift, over the last 5.
  car->speedDrift = AnimationCurve{{10, 0.6f}, {30, 1}};
  // The keys are distances and the values are speed factors. Here the factor is 1 at 8 units and
  // 0.4 at 3; the drift curve above goes from 1 at 30 units to 0.6 at 10.
  car->speedToStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  car->wp1 = Child(frame.body, "WeakPointIntact", Vector3::Zero());
  car->wp1B = Child(frame.body, "WeakPointBroken", Vector3::Zero());
  // The mover is given the hub's own health component, so both work on the same state and no
  // second one has to be kept in step.
  car->weakPoint = frame.hub->health;
  auto effect = root->AddComponent<SherpaRWSEffect>();
  effect->moveSc = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Common starting row for all the cars here. The callers overwrite what differs; assigning zones
// replaces both entries, so a car that changes one has to state the other again.
CarModel Hull(const std::string& model) {
  CarModel car;
  car.model = model;
  car.explosion = ProjectileTemplates::kEnemyExplosion;
  car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2, 1.2f, 4.4f}}, {"Cabin", "Head", {0, 1.8f, 0.4f}, {1.6f, 0.6f, 1.6f}}};
  return car;
}
}  // namespace

// The list is made on the first call by a lambda run in place, and later calls return the same
// object, so the reference stays good for callers to hold. The other model lists here work the
// same way.
const std::vector<CarModel>& WheeledTemplates::PatrolCars() {
  static const std::vector<CarModel> models = [] {
    CarModel patrol = Hull("enemy_patrol_car");
    patrol.gunMount = {0, 2, -0.3f};
    return std::vector<CarModel>{patrol};
  }();
  return models;
}

const std::vector<RocketTroopCarModel>& WheeledTemplates::RocketTroopCars() {
  static const std::vector<RocketTroopCarModel> models = [] {
    RocketTroopCarModel car;
    car.car = Hull("enemy_rocket_troop_car");
    car.car.moveSpeed = 8;
    car.car.gunMount = {0, 2.1f, -0.6f};
    // Front pair first, then the rear pair, left before right. BuildWheels gets these places from
    // the row, so they are not worked out from track and wheel base as on the patrol car.
    car.car.wheels = {{-0.9f, 0.4f, 1.4f}, {0.9f, 0.4f, 1.4f}, {-0.9f, 0.4f, -1.4f}, {0.9f, 0.4f, -1.4f}};
    // Three points side by side and a fourth above the middle one. RegisterRocketTroopCar refuses
    // a row with fewer points than GazTigerMove::kSalvo.
    car.launchPoints = {{-0.3f, 0.2f, 0.8f}, {0, 0.2f, 0.8f}, {0.3f, 0.2f, 0.8f}, {0, 0.45f, 0.8f}};
    return std::vector<RocketTroopCarModel>{car};
  }();
  return models;
}

const std::vector<ArmouredCarrierModel>& WheeledTemplates::ArmouredCarriers() {
  static const std::vector<ArmouredCarrierModel> models = [] {
    ArmouredCarrierModel carrier;
    carrier.car = Hull("enemy_armoured_troop_carrier");
    carrier.car.agentRadius = 1.6f;
    carrier.car.moveSpeed = 7;
    // Wheel base and track also set the axle places and the size of the standing obstacle in
    // BuildArmouredCarrier.
    carrier.car.wheelBase = 5;
    carrier.car.track = 2.4f;
    carrier.car.bodyPivot = {0, 1, 0};
    carrier.car.gunMount = {0, 2.4f, -0.4f};
    carrier.car.zones = {{"Hull", "Body", {0, 1.2f, 0}, {2.6f, 1.8f, 7}},
                         {"Cabin", "Head", {0, 2.2f, 2.4f}, {2.2f, 0.6f, 1.6f}}};
    return std::vector<ArmouredCarrierModel>{carrier};
  }();
  return models;
}

void WheeledTemplates::RegisterArmouredCarrier(const ArmouredCarrierModel& model) {
  const std::string name = "Bot/" + model.car.model;
  // The first row registered under a name wins. A later one is dropped without an error, even if
  // its data differ, and is not checked.
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // The row is captured by value because the factory is kept after this call, when the caller's
  // reference may be gone.
  Templates::Register(name, [model] { return BuildArmouredCarrier(model); });
  Ref<GameObject> built = Templates::Get(name);
  // An empty build gives an empty mover, and the test below looks at the mover first, so built is
  // not used when it is empty.
  Ref<BoxerCRVMove> car = built ? built->GetComponent<BoxerCRVMove>() : Ref<BoxerCRVMove>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<BoxerCRVEffect>())
    Fail(model.car.model, "the carrier cannot drive");
  // Moving on after a stop waits for the troops: a carrier without its door spawner would stand for good.
  if (!car->spawmBotSc) Fail(model.car.model, "the carrier has no rear door spawner");
  if (!car->rocketSource || !car->explosionSource) Fail(model.car.model, "no rocket or explosion template");
}

const std::vector<CarModel>& WheeledTemplates::MonsterTrucks() {
  static const std::vector<CarModel> models = [] {
    CarModel truck = Hull("enemy_monster_truck");
    truck.bodyPivot = {0, 1.4f, 0};
    truck.gunMount = {0, 2.6f, 0.4f};
    truck.track = 2.4f;
    truck.zones = {{"Hull", "Body", {0, 1.6f, 0}, {2.4f, 1.2f, 4.4f}},
                   {"Cabin", "Head", {0, 2.4f, 0.4f}, {1.6f, 0.6f, 1.6f}}};
    // The wheels stand at 1.2 to either side, half the track of 2.4, which is also where the roll
    // pivots are put. Change track and wheels together, or the truck will tip about a line beside
    // its wheels.
    truck.wheels = {{-1.2f, 0.7f, 1.4f}, {1.2f, 0.7f, 1.4f}, {-1.2f, 0.7f, -1.4f}, {1.2f, 0.7f, -1.4f}};
    return std::vector<CarModel>{truck};
  }();
  return models;
}

void WheeledTemplates::RegisterMonsterTruck(const CarModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model);
  // Tested before the name is registered, as BuildMonsterTruck hands this list to BuildWheels to
  // make the mover's wheel control.
  if (model.wheels.empty()) Fail(model.model, "a wheeled mover needs its wheels");
  Templates::Register(name, [model] { return BuildMonsterTruck(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Monster_truck_Move> truck = built ? built->GetComponent<Monster_truck_Move>() : Ref<Monster_truck_Move>();
  if (!truck || !truck->botNet || !truck->botAgent || !built->GetComponent<Xe_BTR60_Effect>())
    Fail(model.model, "the truck cannot drive");
  if (!truck->bulletSource) Fail(model.model, "no shell template");
}

const std::vector<RwsCarModel>& WheeledTemplates::RwsCars() {
  static const std::vector<RwsCarModel> models = [] {
    RwsCarModel car;
    car.car = Hull("enemy_rws_car");
    car.car.gunMount = {0, 2.1f, -0.2f};
    // RegisterRwsCar insists on at least one entry here. At z 2.25 it lies by the front face of
    // the hull, whose zone is 4.4 long and so ends near 2.2.
    car.car.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.1f, 2.25f}, {1, 0.5f, 0.2f}}};
    return std::vector<RwsCarModel>{car};
  }();
  return models;
}

void WheeledTemplates::RegisterRwsCar(const RwsCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // The suicide run starts from the weak point's break.
  if (model.car.weakPoints.empty()) Fail(model.car.model, "the car needs its weak point");
  if (model.launchPoints.empty()) Fail(model.car.model, "the volley needs a launch point");
  Templates::Register(name, [model] { return BuildRwsCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<SherpaRWSMove> car = built ? built->GetComponent<SherpaRWSMove>() : Ref<SherpaRWSMove>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<SherpaRWSEffect>())
    Fail(model.car.model, "the car cannot drive");
  if (!car->explosionSource) Fail(model.car.model, "no explosion template");
}

void WheeledTemplates::RegisterPatrolCar(const CarModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model);
  Templates::Register(name, [model] { return BuildPatrolCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<HumveeMove> car = built ? built->GetComponent<HumveeMove>() : Ref<HumveeMove>();
  // The gun node is tested along with the mover. BuildPatrolCar looks up no projectile, so there
  // is none to test.
  if (!car || !car->botNet || !car->botAgent || !car->machineGun || !built->GetComponent<HumveeEffect>())
    Fail(model.model, "the patrol car cannot drive or has no gun");
}

void WheeledTemplates::RegisterRocketTroopCar(const RocketTroopCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // The salvo size is a signed constant here and the list size is unsigned; the cast makes the
  // comparison one between like types.
  if (model.launchPoints.size() < static_cast<size_t>(GazTigerMove::kSalvo))
    Fail(model.car.model, "a salvo needs a launch point per rocket");
  Templates::Register(name, [model] { return BuildRocketTroopCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<GazTigerMove> car = built ? built->GetComponent<GazTigerMove>() : Ref<GazTigerMove>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<GazTigerEffect>())
    Fail(model.car.model, "the troop car cannot drive");
  if (!car->rocketSource) Fail(model.car.model, "no rocket template");
}
