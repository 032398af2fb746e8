/*
 * Builds, in code, the template objects that wheeled enemies, their riders and rockets, the
 * missile group, two special enemies and the train are spawned from, and holds the default model
 * data for many of them. A register function names its template "Bot/" plus the model name, does
 * nothing if that name is taken, and hands the template store a builder; those for the drivable
 * models also check the data first and fetch the result to check its parts. A car builder starts
 * from BuildFrame, hangs parts and a mover on it and usually ends in FinishCar, which ties frame,
 * mover and effect together.
 */
#include "enemies/wheeled/WheeledTemplates.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/HealthBarController.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "battle/scene/BotTemplates.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/ground/VehicleTemplates.h"
#include "enemies/ground/Xe_BTR60_Effect.h"
#include "enemies/infantry/ATVRiders.h"
#include "enemies/infantry/BlueOnATVMove.h"
#include "enemies/infantry/BotOnTrain.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/mechs/Mech_Transport_Move.h"
#include "enemies/vehicles/Cars_New_Effect.h"
#include "enemies/vehicles/Door_Controller.h"
#include "enemies/vehicles/FragmentShieldScript.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/SetupBeforeAppearing.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "enemies/wheeled/AttackingCars.h"
#include "enemies/wheeled/BoxerCRVMove.h"
#include "enemies/wheeled/CyberpunkTechnicalMove.h"
#include "enemies/wheeled/D_Boss_car.h"
#include "enemies/wheeled/D_Car.h"
#include "enemies/wheeled/DoubleCleckerMove.h"
#include "enemies/wheeled/GazTigerMove.h"
#include "enemies/wheeled/HammerHeadMove.h"
#include "enemies/wheeled/HumveeMove.h"
#include "enemies/wheeled/MissileSystemMove.h"
#include "enemies/wheeled/Monster_truck_Move.h"
#include "enemies/wheeled/OshkoshMATVMove.h"
#include "enemies/wheeled/PanhardAMLGroup.h"
#include "enemies/wheeled/RoadKinMove.h"
#include "enemies/wheeled/RoadKinRiders.h"
#include "enemies/wheeled/RoadKinScum.h"
#include "enemies/wheeled/SherpaM2H2Move.h"
#include "enemies/wheeled/SherpaRWSCamoMove.h"
#include "enemies/wheeled/SherpaRWSMove.h"
#include "enemies/wheeled/Stryker1128Move.h"
#include "enemies/wheeled/TrainWagons.h"
#include "enemies/wheeled/Xe_KibblebusMove.h"
#include "enemies/wheeled/Xe_SDHFZ222Move.h"
#include "enemies/wheeled/Xe_TruckUniversalMissileMove.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

// ==== The patrol car, the rocket troop car, the armoured carrier, the monster truck, the RWS car.

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

// Works from the outside in: BuildFrame gives hub, agent and body, the gun goes under the body so
// that it sways with it, and the wheels go under the root so that they do not. The mover is added
// before the effect because the effect points back at it, and FinishCar needs both.
Ref<GameObject> BuildPatrolCar(const CarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto car = root->AddComponent<HumveeMove>();
  car->rotaStopBody = frame.body;
  // gunMount is measured from the car's root, but the gun is a child of the body, which stands at
  // bodyPivot; the subtraction turns one into the other. With a mount of {0, 2.4, -0.4} and a
  // pivot of {0, 1, 0} the child sits at {0, 1.4, -0.4}. The other builders do the same for
  // whatever they hang on the body.
  car->machineGun = Child(frame.body, "GunYaw", m.gunMount - m.bodyPivot)->GetTransform();
  car->EffectFire = Child(car->machineGun, "MuzzleFlash", {0, 0, 1});
  car->EffectFire->SetActive(false);
  const float half = m.track / 2;
  // Each front wheel is two nodes, a steering node and a rolling wheel under it. Turn and roll
  // stay on separate transforms, so neither overwrites the other and the wheel rolls about an axle
  // that is already steered. The steering nodes stand half a track to each side and half a wheel
  // base ahead of the root.
  car->wheelLeftRotaY = Child(rootTrans, "SteerLeft", {-half, 0.4f, m.wheelBase / 2})->GetTransform();
  car->wheelRightRotaY = Child(rootTrans, "SteerRight", {half, 0.4f, m.wheelBase / 2})->GetTransform();
  car->wheelLeftRotaX = Child(car->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX = Child(car->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();
  // The rear axle does not steer, so one node on the centre line carries it: x is 0 and z is half
  // the wheel base behind the root.
  car->wheelBackRota = Child(rootTrans, "WheelBack", {0, 0.4f, -m.wheelBase / 2})->GetTransform();
  auto effect = root->AddComponent<HumveeEffect>();
  // The effect holds the same mover twice, under its own type and as the base type; both must
  // point at this car.
  effect->humveeMove = car;
  effect->rotaBody = frame.body;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m, frame, car, effect);
  return root;
}

// Adds a launcher, doors and a troop spawner to the usual frame. The wheels come from the model's
// own wheel list through BuildWheels, while the doors and the obstacle are sized from track and
// wheel base, so a change to one set of numbers does not carry over to the other.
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
  // Yaw and pitch are parent and child, so the launcher follows the turret's turn and only has to
  // tilt. The launch points hang on the pitch part and therefore follow both rotations.
  turret->rotaPartY = Child(frame.body, "Turret", m.car.gunMount - pivot)->GetTransform();
  turret->rotaPartX = Child(turret->rotaPartY, "Launcher", Vector3::Zero())->GetTransform();
  turret->rotaSpeedPartY = 60;
  turret->rotaSpeedPartX = 30;
  car->rotaBotTurretOrGun = turret;
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // Launch point and flash are added in the same pass, so index i means the same rocket in both
  // lists and they have equal length. The flash hangs at the body's origin, not on the launcher,
  // and starts hidden.
  for (size_t i = 0; i < m.launchPoints.size(); ++i) {
    car->rocketLanchsPos.push_back(
        Child(turret->rotaPartX, "LaunchPoint" + std::to_string(i), m.launchPoints[i])->GetTransform());
    Ref<GameObject> flash = Child(frame.body, "LaunchFlash" + std::to_string(i), Vector3::Zero());
    flash->SetActive(false);
    car->rocketLanchsPosi.push_back(flash);
  }
  // Puts the doors 0.05 outside the wheel line: a track of 2 gives 1.05 to either side. These
  // offsets are already in the body's space, so no pivot is taken off.
  const float half = m.car.track / 2 + 0.05f;
  car->DoorLeft = Child(frame.body, "DoorLeft", Vector3{-half, 0.2f, 0.2f});
  car->DoorRight = Child(frame.body, "DoorRight", Vector3{half, 0.2f, 0.2f});

  // The troop point hangs on the root and not on the body, so the shake that turns the body does
  // not move the place where troops get out.
  auto troops = root->AddComponent<Xe_BTR4E_SpawnBot>();
  troops->spawmPos = Child(rootTrans, "TroopDoor", m.troopDoor)->GetTransform();
  car->spawmBotScript = troops;
  car->NavObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});

  auto effect = root->AddComponent<GazTigerEffect>();
  effect->moveScript = car;
  effect->rotaBody = frame.body;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  // Nothing earlier in this builder fills the effect's rotaBodyOnMapSc, so the copy has to come
  // after FinishCar, which is handed the effect. The other builders that copy it keep the same
  // order.
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Carries two separate weapons, a launcher on a turret and a gun with its own yaw and pitch, so
// that each can aim on its own. Add to that a rear door with a troop spawner, an obstacle, an
// interceptor guard and four axles, of which the front two steer.
Ref<GameObject> BuildArmouredCarrier(const ArmouredCarrierModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Vector3 pivot = m.car.bodyPivot;
  auto car = root->AddComponent<BoxerCRVMove>();
  car->rotaStopBody = frame.body;
  car->rotaTurret = Child(frame.body, "Turret", m.car.gunMount - pivot)->GetTransform();
  car->rotaRocketLanch = Child(car->rotaTurret, "Launcher", Vector3::Zero())->GetTransform();
  car->rocketLanchsPos = Child(car->rotaRocketLanch, "LaunchPoint", {0, 0.2f, 1})->GetTransform();
  car->EffectFire = Child(car->rotaRocketLanch, "LaunchFlash", {0, 0.2f, 1});
  car->EffectFire->SetActive(false);
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // The gun hangs beside the turret under the body and not on it, so turning the launcher leaves
  // the gun's aim alone.
  car->rotaGun = Child(frame.body, "GunYaw", m.gunMount - pivot)->GetTransform();
  car->rotaGunX = Child(car->rotaGun, "GunPitch", Vector3::Zero())->GetTransform();
  car->gunMuzzle = Child(car->rotaGunX, "GunFlash", {0, 0, 1});
  car->gunMuzzle->SetActive(false);
  car->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  car->doorTrans = Child(frame.body, "RearDoor", m.rearDoor - pivot)->GetTransform();
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  car->shakeBody = shake;

  const float half = m.car.track / 2;
  // Spreads four axles evenly over the wheel base, front to rear, one third of it apart. A wheel
  // base of 5 gives z of 2.5, 0.83, -0.83 and -2.5. The indices matter below: 0 and 1 are the
  // steered axles, 2 and 3 the rear ones.
  const float axles[] = {m.car.wheelBase / 2, m.car.wheelBase / 6, -m.car.wheelBase / 6, -m.car.wheelBase / 2};
  auto wheel = [&](const char* name, float x, float z) { return Child(rootTrans, name, {x, 0.5f, z})->GetTransform(); };
  car->wheelLeftRotaY = wheel("SteerLeft", -half, axles[0]);
  car->wheelRightRotaY = wheel("SteerRight", half, axles[0]);
  car->wheelLeftRotaY1 = wheel("SteerLeft1", -half, axles[1]);
  car->wheelRightRotaY1 = wheel("SteerRight1", half, axles[1]);
  // Wheels that roll are added under the steering nodes made just above, so those must exist
  // first. The two rear axles need no steering node and get one centred node each.
  car->wheelLeftRotaX = Child(car->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX = Child(car->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();
  car->wheelLeftRotaX1 = Child(car->wheelLeftRotaY1, "WheelLeft1", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX1 = Child(car->wheelRightRotaY1, "WheelRight1", Vector3::Zero())->GetTransform();
  car->WheelBackRota1 = wheel("WheelBack1", 0, axles[2]);
  car->WheelBackRota2 = wheel("WheelBack2", 0, axles[3]);

  auto troops = root->AddComponent<BoxerCRVSpawmBot>();
  // The same rearDoor value serves twice: less the pivot for the door leaf on the body, and as it
  // stands for this point on the root. The extra -0.8 in z puts the troops behind the door and not
  // in it.
  troops->spawmPos = Child(rootTrans, "DoorPoint", m.rearDoor + Vector3{0, 0, -0.8f})->GetTransform();
  car->spawmBotSc = troops;
  // The obstacle is a little larger than the wheels' outline: 0.4 wider than the track and 2
  // longer than the wheel base. For a track of 2.4 and a wheel base of 5 that is 2.8 by 7, the
  // length of this carrier's hull zone.
  car->OBS = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
  car->preventPlayerRocket = VehicleTemplates::BuildInterceptorGuard(frame, m.interceptorPoints, pivot);

  auto effect = root->AddComponent<BoxerCRVEffect>();
  effect->moveScript = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Differs from the other cars in how the body hangs: two roll pivots are put between the frame's
// tilt node and the body. The parts added to the body afterwards roll with it, while the wheels
// come from BuildWheels.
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
  // RollLeft is a child of RollRight, so its offset is measured from there: with a track of 2.4
  // the right pivot is at 1.2, and -2.4 from it lands at -1.2, under the left wheels. Turning the
  // outer pivot lifts the body about the right side, turning the inner one about the left.
  truck->RotaPointR = Child(frame.tilt, "RollRight", {half, 0, 0})->GetTransform();
  truck->RotaPointL = Child(truck->RotaPointR, "RollLeft", {-2 * half, 0, 0})->GetTransform();
  // The body moves under the inner pivot only once both pivots stand. Hung under the outer one
  // alone, it could not roll about its left side.
  frame.body->SetParent(truck->RotaPointL, true);
  truck->Cannon = Child(frame.body, "Cannon", m.gunMount - m.bodyPivot);
  truck->cannonStartPos = Child(truck->Cannon->GetTransform(), "CannonStart", {0, 0, 1.5f})->GetTransform();
  truck->EffectFire = Child(truck->cannonStartPos, "MuzzleFlash", Vector3::Zero());
  truck->EffectFire->SetActive(false);
  // The cannon has no shell template of its own; it fires the common enemy rocket.
  truck->bulletSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  auto effect = root->AddComponent<Xe_BTR60_Effect>();
  effect->moveScript = truck;
  effect->rotaBody = frame.body;
  VehicleTemplates::FinishCar(m, frame, truck, effect);
  return root;
}

// The launcher hangs on the turret and carries both the gun flash and the launch points, so gun
// and rockets share one aim. The mover also gets the hub's health and an intact and a broken
// weak-point node, because breaking the weak point changes how this car behaves.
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
  // Makes as many launch points as the model lists; RegisterRwsCar refuses an empty list, so a
  // volley has at least one place to start from.
  for (size_t i = 0; i < m.launchPoints.size(); ++i)
    car->rocketLanchsPos.push_back(
        Child(car->rotaRocketLanch, "LaunchPoint" + std::to_string(i), m.launchPoints[i])->GetTransform());
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  car->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  car->SmokeDrift = Child(rootTrans, "DriftSmoke", {0, 0.2f, -m.car.wheelBase / 2});
  const float half = m.car.track / 2;
  // The front nodes are kept as objects and not as transforms, which is why GetTransform is called
  // on them again to hang the rolling wheels below.
  car->wheelfront = Child(rootTrans, "FrontLeft", {-half, 0.4f, m.car.wheelBase / 2});
  car->wheelfront1 = Child(rootTrans, "FrontRight", {half, 0.4f, m.car.wheelBase / 2});
  car->wheelLeftRotaX = Child(car->wheelfront->GetTransform(), "WheelLeft", Vector3::Zero())->GetTransform();
  car->wheelRightRotaX = Child(car->wheelfront1->GetTransform(), "WheelRight", Vector3::Zero())->GetTransform();
  car->WheelBackRota = Child(rootTrans, "WheelBack", {0, 0.4f, -m.car.wheelBase / 2})->GetTransform();
  // The rush eases off over the last 20 units of a leg; after the drift, over the last 5.
  car->speedDrift = AnimationCurve{{10, 0.6f}, {30, 1}};
  car->speedToStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  car->wp1 = Child(frame.body, "WeakPointIntact", Vector3::Zero());
  car->wp1B = Child(frame.body, "WeakPointBroken", Vector3::Zero());
  // This is the hub's whole health component and not one collider; the colliders of the weak
  // points are in its Weaknesses list.
  car->weakPoint = frame.hub->health;
  auto effect = root->AddComponent<SherpaRWSEffect>();
  effect->moveScript = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Common start for the light cars: an explosion, a hull zone tagged "Body" and a cabin zone tagged
// "Head"; the rest keeps CarModel's defaults. A zone is name, tag, centre from the car's root, and
// size. All the unnamed namespaces of this source are one scope, so the two-argument Hull further
// down is an overload of this one and must keep a different signature.
CarModel Hull(const std::string& model) {
  CarModel car;
  car.model = model;
  car.explosion = ProjectileTemplates::kEnemyExplosion;
  car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2, 1.2f, 4.4f}}, {"Cabin", "Head", {0, 1.8f, 0.4f}, {1.6f, 0.6f, 1.6f}}};
  return car;
}
}  // namespace

// The list is made on the first call and lives until the program ends, so the returned reference
// may be kept. The other model lists work in the same way; a change to a copy of an entry does not
// reach the list.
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
    // Front pair, then rear pair, left before right. The list is independent of track and
    // wheelBase and has to be kept in step with them by hand.
    car.car.wheels = {{-0.9f, 0.4f, 1.4f}, {0.9f, 0.4f, 1.4f}, {-0.9f, 0.4f, -1.4f}, {0.9f, 0.4f, -1.4f}};
    // Three tubes in a row and a fourth above the middle one, measured from the launcher.
    // RegisterRocketTroopCar refuses fewer points than one salvo has rockets.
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
    // The larger wheel base and track feed the axle spacing, the doors and the obstacle in
    // BuildArmouredCarrier, while the hit zones below are plain numbers. Stretching the car means
    // changing both.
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

// The pattern that most register functions here follow. A taken name returns at once, so a second
// model with the same name is ignored, even if its data differ. Bad data is refused before
// anything is registered, and missing parts right after, by fetching the template once.
void WheeledTemplates::RegisterArmouredCarrier(const ArmouredCarrierModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // The builder keeps its own copy of the model, since it can run after the caller's argument is
  // gone.
  Templates::Register(name, [model] { return BuildArmouredCarrier(model); });
  // Fetching the template at once makes a model with missing parts fail here, at registration, and
  // not when the first one is spawned in battle.
  Ref<GameObject> built = Templates::Get(name);
  Ref<BoxerCRVMove> car = built ? built->GetComponent<BoxerCRVMove>() : Ref<BoxerCRVMove>();
  // The order of the tests matters. If nothing was built, car is empty too, so the first test ends
  // the chain before built is used. The lines after it use car freely, which holds only because
  // Fail does not return.
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<BoxerCRVEffect>())
    Fail(model.car.model, "the carrier cannot drive");
  // Moving on after a stop waits for the troops: a carrier without its door spawner would stand for good.
  if (!car->spawmBotSc) Fail(model.car.model, "the carrier has no rear door spawner");
  // Both templates are looked up by name while the carrier is built, so the projectile templates
  // have to be registered before it.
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
    // The wheels stand 1.2 to each side, half the track of 2.4, which is also where
    // BuildMonsterTruck puts the two roll pivots. If only one of the two numbers changes, the
    // truck rolls about a line beside its wheels.
    truck.wheels = {{-1.2f, 0.7f, 1.4f}, {1.2f, 0.7f, 1.4f}, {-1.2f, 0.7f, -1.4f}, {1.2f, 0.7f, -1.4f}};
    return std::vector<CarModel>{truck};
  }();
  return models;
}

void WheeledTemplates::RegisterMonsterTruck(const CarModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model);
  // BuildWheels takes the wheels from this list, so an empty one is refused before the template is
  // registered; track and wheel base are no substitute for it.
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
    // The hull is 4.4 long, so its front face is at z 2.2. This box, 0.2 deep around 2.25, runs
    // from 2.15 to 2.35 and stands out 0.15 in front, so a shot from ahead meets the weak point
    // before the hull.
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
  // An empty list would pass through the builder's loop without a trace, so the count is checked
  // on the data.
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
  // The gun is tested with the driving parts: a patrol car without its gun node is refused as
  // well.
  if (!car || !car->botNet || !car->botAgent || !car->machineGun || !built->GetComponent<HumveeEffect>())
    Fail(model.model, "the patrol car cannot drive or has no gun");
}

void WheeledTemplates::RegisterRocketTroopCar(const RocketTroopCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // There must be at least one launch point per rocket of the salvo; more are allowed. The cast
  // turns the int constant into the unsigned type of size(), so the comparison does not mix signs.
  if (model.launchPoints.size() < static_cast<size_t>(GazTigerMove::kSalvo))
    Fail(model.car.model, "a salvo needs a launch point per rocket");
  Templates::Register(name, [model] { return BuildRocketTroopCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<GazTigerMove> car = built ? built->GetComponent<GazTigerMove>() : Ref<GazTigerMove>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<GazTigerEffect>())
    Fail(model.car.model, "the troop car cannot drive");
  if (!car->rocketSource) Fail(model.car.model, "no rocket template");
}

// ==== The armed wheeled models.

namespace {
using Kind = ModelVehicle::Kind;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// `count` points in a row across `parent`, `spacing` apart, at height `y` and depth `z`.
std::vector<Ref<Transform>> Row(const Ref<Transform>& parent, const std::string& name, int count, float spacing,
                                float y, float z) {
  std::vector<Ref<Transform>> row;
  // Centres the row on x 0. Four points 0.6 apart land at -0.9, -0.3, 0.3 and 0.9; one point lands
  // at 0; a count of 0 gives an empty list. Index 0 is the leftmost.
  for (int i = 0; i < count; ++i)
    row.push_back(Part(parent, name + std::to_string(i),
                       {spacing * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)), y, z}));
  return row;
}
// A wheel on each side at every axle position.
void Axles(const Ref<Transform>& root, const std::vector<float>& axles, float track, std::vector<Ref<Transform>>& left,
           std::vector<Ref<Transform>>& right) {
  // Appends to both lists without clearing them, and in the order of the given axles, so left[i]
  // and right[i] are the two wheels of axle i. With a track of 2.2 they stand at x -1.1 and 1.1.
  for (size_t i = 0; i < axles.size(); ++i) {
    left.push_back(Part(root, "WheelL" + std::to_string(i), {-track / 2, 0.5f, axles[i]}));
    right.push_back(Part(root, "WheelR" + std::to_string(i), {track / 2, 0.5f, axles[i]}));
  }
}

// What each model builder hands back to BuildModel: the mover and the effect under their base
// types, so that the common finish can treat the different kinds alike.
struct Built {
  Ref<PathVehicleBase> mover;
  Ref<AirPlaneEffectBase> effect;
};

// Gives each launch tube three things at the same index: a launch point, an intact body and a
// hidden broken look. CheckData has made sure that launchPoints equals the mover's tube count, so
// the lists fit what the mover expects.
Built MissileSystem(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto carrier = root->AddComponent<MissileSystemMove>();
  carrier->rotaStopBody = hull.body;
  carrier->rotaTurret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  carrier->rocketLanchsPos = Row(carrier->rotaTurret, "Tube", m.launchPoints, 0.6f, 0.4f, 1);
  for (int i = 0; i < m.launchPoints; ++i) {
    // The launch point's local position can be used again as it is, because launch point, tube
    // body and broken tube all have the turret as their parent. With another parent for one of
    // them the two looks would no longer coincide.
    const Vector3 at = carrier->rocketLanchsPos[i]->LocalPosition();
    carrier->RocketTubeBody.push_back(Child(carrier->rotaTurret, "TubeBody" + std::to_string(i), at));
    carrier->RockerTubeBreak.push_back(Hidden(carrier->rotaTurret, "TubeBreak" + std::to_string(i), at));
  }
  carrier->ExplosionObj = Round(m.hull.explosion);
  Axles(root->GetTransform(), {1.4f, -1.4f}, m.hull.track, carrier->LeftWheel, carrier->RightWheel);
  auto effect = root->AddComponent<MissileSystemEffect>();
  effect->moveScript = carrier;
  effect->rotaBody = hull.body;
  effect->shadow = Child(root->GetTransform(), "Shadow", Vector3::Zero());
  return {carrier, effect};
}

// Here launchPoints counts the interceptor tubes on the hull, not the muzzles: the main rocket has
// a single muzzle on the pitch part. Four of them, 0.5 apart, stand at x -0.75, -0.25, 0.25 and
// 0.75 on the body.
Built Stryker(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto carrier = root->AddComponent<Stryker1128Move>();
  auto turret = root->AddComponent<RotaBotTurretOrGun>();
  turret->rotaPartY = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  turret->rotaPartX = Part(turret->rotaPartY, "Launcher", {0, 0.3f, 0.5f});
  carrier->rotaBotTurretOrGun = turret;
  carrier->rocketLanchsPos = Part(turret->rotaPartX, "Muzzle", {0, 0, 1.5f});
  carrier->EffectFire = Hidden(turret->rotaPartX, "MuzzleFlash", {0, 0, 1.5f});
  carrier->rocketSource = Round(m.rocket);
  carrier->miniRocketSource = Round(m.miniRocket);
  carrier->ListMiniRocketPos = Row(hull.body, "Interceptor", m.launchPoints, 0.5f, 1.2f, -1);
  carrier->shakeBody = root->AddComponent<ShakeBodyCarTank>();
  carrier->shakeBody->rotaBody = hull.body;
  carrier->shakeBody->GenerateBaseCurve();
  // Two steered axles in front (left and right of each), two driven ones behind; no track.
  WheelControll wheels;
  std::vector<Ref<Transform>> left, right;
  Axles(root->GetTransform(), {2.1f, 0.7f, -0.7f, -2.1f}, m.hull.track, left, right);
  // Sorts the wheels by axle: axles 0 and 1 go to the steered list, 2 and 3 to the driven one. The
  // result is L0, R0, L1, R1 in wheelRotaY and L2, R2, L3, R3 in wheelRotaX. It relies on Axles
  // being given front to rear.
  for (size_t i = 0; i < left.size(); ++i)
    for (const Ref<Transform>& w : {left[i], right[i]}) (i < 2 ? wheels.wheelRotaY : wheels.wheelRotaX).push_back(w);
  carrier->wheelControll = std::move(wheels);
  auto effect = root->AddComponent<Stryker1128Effect>();
  effect->moveScript = carrier;
  effect->rotaBody = hull.body;
  effect->shadow = Child(root->GetTransform(), "Shadow", Vector3::Zero());
  return {carrier, effect};
}

// The aimer of a turret on the body: the yaw part at the mount and the pitch part above it.
Ref<RotaBotTurretOrGun> TurretAimer(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  auto turret = hull.hub->GetGameObject()->AddComponent<RotaBotTurretOrGun>();
  turret->rotaPartY = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  // The pitch part sits 0.3 above and 0.5 ahead of the yaw part and turns with it. What should
  // follow the aim goes under rotaPartX, as the tubes, lasers and flashes of the callers do.
  turret->rotaPartX = Part(turret->rotaPartY, "Launcher", {0, 0.3f, 0.5f});
  return turret;
}

// Two steered wheels in front and two driven ones behind, on the speed-state mover; no track.
WheelControll FourWheels(const ModelVehicle& m, const Ref<Transform>& root) {
  WheelControll wheels;
  std::vector<Ref<Transform>> left, right;
  Axles(root, {1.6f, -1.6f}, m.hull.track, left, right);
  // Axle 0 is the front one, at z 1.6, and axle 1 the rear one, because of the order given to
  // Axles. It adds one wheel per side for each axle, so both indices exist.
  wheels.wheelRotaY = {left[0], right[0]};
  wheels.wheelRotaX = {left[1], right[1]};
  return wheels;
}

// The tubes hang on the aimer's pitch part, while a separate gun turret on the hull carries the
// interceptor. The gun turret is also where the model's single weak point lies, hence the live and
// the wrecked version side by side.
Built Truck(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto truck = root->AddComponent<Xe_TruckUniversalMissileMove>();
  truck->rotaStopBody = hull.body;
  truck->rotaTurretSc = TurretAimer(m, hull);
  truck->rocketLanchPos = Row(truck->rotaTurretSc->rotaPartX, "Tube", m.launchPoints, 0.5f, 0, 1);
  // One smoke node per tube, so the list matches rocketLanchPos index for index; the nodes share
  // one place behind the tubes and start hidden.
  for (int i = 0; i < m.launchPoints; ++i)
    truck->SmokeEffect.push_back(Hidden(hull.body, "Smoke" + std::to_string(i), {0, 1.5f, -2}));
  truck->rocketSource = Round(m.rocket);
  truck->explosionSource = Round(m.hull.explosion);
  // Two looks for one spot: the wreck starts hidden at exactly the same offset, so showing one and
  // hiding the other swaps them without a jump.
  truck->turretGunLive = Child(hull.body, "GunTurret", {0, 1.6f, 1.6f});
  truck->turretGunDie = Hidden(hull.body, "GunTurretWreck", {0, 1.6f, 1.6f});
  truck->weakPoint = hull.hub->health;
  truck->shakeBodySc = root->AddComponent<ShakeBodyCarTank>();
  truck->shakeBodySc->rotaBody = hull.body;
  truck->shakeBodySc->GenerateBaseCurve();
  auto prevent = root->AddComponent<PreventPlayerRocket>();
  prevent->botNet = hull.hub;
  prevent->miniRocketSource = Round(m.miniRocket);
  // The interceptor's launch point is a child of the live gun turret and not of the hull, so it
  // belongs to that look of the turret. turretGunLive has to be made before this line.
  prevent->listRocketPos =
      NewArray<Ref<Transform>>({Part(truck->turretGunLive->GetTransform(), "Interceptor", {0, 0.3f, 0.5f})});
  truck->preventRocketScript = prevent;
  const Ref<Transform>& rootTrans = root->GetTransform();
  truck->wheelLeftRotaX = Part(rootTrans, "WheelFL", {-m.hull.track / 2, 0.5f, 1.8f});
  truck->wheelRightRotaX = Part(rootTrans, "WheelFR", {m.hull.track / 2, 0.5f, 1.8f});
  truck->WheelBackRota = Part(rootTrans, "WheelBL", {-m.hull.track / 2, 0.5f, -1.8f});
  truck->WheelBackRota1 = Part(rootTrans, "WheelBR", {m.hull.track / 2, 0.5f, -1.8f});
  auto effect = root->AddComponent<Xe_Truck_UniversalMissileEffect>();
  effect->moveScript = truck;
  return {truck, effect};
}

// The weapon is a laser beam, so no rocket template is read. The gun flash and the laser both sit
// 1.5 ahead of the pitch part. Mover and effect refer to each other, so the mover's link is set
// last, once the effect exists.
Built HammerHead(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto vehicle = root->AddComponent<HammerHeadMove>();
  vehicle->rotaBotTurretOrGun = TurretAimer(m, hull);
  const Ref<Transform>& gun = vehicle->rotaBotTurretOrGun->rotaPartX;
  vehicle->GunMuzzle = Hidden(gun, "MuzzleFlash", {0, 0, 1.5f});
  vehicle->smokeOnOverLoad = Hidden(hull.body, "OverloadSmoke", {0, 1.5f, 0});
  // The laser object is hidden as a whole, with its line, its charge and its fire charge below it,
  // so showing the beam starts from this one object. The line gets a material of its own instead
  // of sharing one between vehicles.
  Ref<GameObject> laser = Hidden(gun, "Laser", {0, 0, 1.5f});
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  vehicle->laserBeamSetting = laser->AddComponent<LaserBeamSetting>();
  vehicle->laserBeamSetting->ChargeObj = Hidden(laser->GetTransform(), "Charge", Vector3::Zero());
  vehicle->laserBeamSetting->fireCharge = Hidden(laser->GetTransform(), "FireCharge", Vector3::Zero());
  vehicle->shakeBody = root->AddComponent<ShakeBodyCarTank>();
  vehicle->shakeBody->rotaBody = hull.body;
  vehicle->shakeBody->GenerateBaseCurve();
  vehicle->wheelControll = FourWheels(m, root->GetTransform());
  auto effect = root->AddComponent<HammerHeadEffect>();
  effect->moveScript = vehicle;
  // The effect gets the very object that the beam uses as its charge, not a second one, so both
  // act on the same node.
  effect->laserBeamChargeObj = vehicle->laserBeamSetting->ChargeObj;
  // Hangs on the root, 1.5 above the aim height, so the icon neither sways nor tilts with the
  // body.
  effect->overLoadObj = Hidden(root->GetTransform(), "OverloadIcon", {0, m.hull.legalHeight + 1.5f, 0});
  vehicle->hammerHeadEffect = effect;
  return {vehicle, effect};
}

// Builds both versions of the pickup. The launcher, the rocket and the gun flash are made for
// either one; the laser is added only if the model asks for it.
Built Cyberpunk(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto pickup = root->AddComponent<CyberpunkTechnicalMove>();
  pickup->rotaStopBody = hull.body;
  // The body dips to -3 at 0.3 and is level again at 1. The curve for the other axis stays at 0
  // throughout but has the same end, so the two run equally long.
  pickup->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  pickup->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  pickup->rotaTurret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  pickup->rotaRocketLanch = Part(pickup->rotaTurret, "Launcher", {0, 0.4f, 0.3f});
  pickup->rocketLanchsPos = Part(pickup->rotaRocketLanch, "LaunchPoint", {0, 0, 1.2f});
  pickup->rocketSource = Round(m.rocket);
  pickup->GunMuzzle = Hidden(pickup->rotaTurret, "MuzzleFlash", {0.4f, 0.2f, 1});
  pickup->enemyHealth = hull.hub->health;
  // The flag and the laser object go together: without m.laser, laserBeamSetting stays empty. Both
  // come from the same field, so the flag cannot be set without a beam to go with it.
  pickup->isSciFi = m.laser;
  if (m.laser) {
    Ref<GameObject> laser = Hidden(pickup->rotaRocketLanch, "Laser", {0, 0, 1.2f});
    laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
    pickup->laserBeamSetting = laser->AddComponent<LaserBeamSetting>();
    pickup->laserBeamSetting->ChargeObj = Hidden(laser->GetTransform(), "Charge", Vector3::Zero());
  }
  const Ref<Transform>& rootTrans = root->GetTransform();
  pickup->wheelLeftRotaX = Part(rootTrans, "WheelFL", {-m.hull.track / 2, 0.4f, 1.4f});
  pickup->wheelRightRotaX = Part(rootTrans, "WheelFR", {m.hull.track / 2, 0.4f, 1.4f});
  pickup->BackWheelL = Part(rootTrans, "WheelBL", {-m.hull.track / 2, 0.4f, -1.4f});
  pickup->BackWheelR = Part(rootTrans, "WheelBR", {m.hull.track / 2, 0.4f, -1.4f});
  auto effect = root->AddComponent<CyberpunkTechnicalEffect>();
  effect->moveScript = pickup;
  effect->rotaBody = hull.body;
  return {pickup, effect};
}

// Depends on what BuildFrame has already done: the weak points are read back from the hub's health
// and not from the model. Here launchPoints counts the places for fragment shields around the car,
// not muzzles.
Built SDHFZ222(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto car = root->AddComponent<Xe_SDHFZ222Move>();
  car->rotaStopBody = hull.body;
  car->rotaBotTurretOrGun = TurretAimer(m, hull);
  const Ref<Transform>& guns = car->rotaBotTurretOrGun->rotaPartX;
  car->muzzleMiniGun = Hidden(guns, "LightGunFlash", {-0.3f, 0, 1.2f});
  car->muzzleBigGun = Hidden(guns, "HeavyGunFlash", {0.3f, 0, 1.6f});
  car->enemyHealth = hull.hub->health;
  // Makes a hidden broken piece for each weak point, in the same order, so an index fits both
  // lists; "weak_plate_left" gets "weak_plate_left_Piece". Reusing the local position is right
  // only while the weak points hang directly under the body, as the pieces do.
  for (const Ref<Collider>& weak : hull.hub->health->Weaknesses) {
    const Ref<Transform>& point = weak->GetTransform();
    car->listWeakPoint.push_back(point);
    car->listWeakPointBreak.push_back(
        Hidden(hull.body, point->GetGameObject()->Name() + "_Piece", point->LocalPosition()));
  }
  car->explosionWeakPoint = Round(m.hull.explosion);
  car->BrakeStep2 = Child(hull.body, "WreckPlates", Vector3::Zero());
  car->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  car->speedUpOnDrift = AnimationCurve{{3, 0.8f}, {8, 1.2f}};
  // Sets the points on a circle of radius 4, starting straight ahead. Three points lie at 0, 120
  // and 240 degrees: about {0, 0, 4}, {3.46, 0, -2} and {-3.46, 0, -2}. With a count of 0 the loop
  // does not run, so nothing is divided by zero.
  for (int i = 0; i < m.launchPoints; ++i) {
    const float a = (360.0f / static_cast<float>(m.launchPoints)) * static_cast<float>(i) * Mathf::Deg2Rad;
    car->FragmentShields.push_back(
        Part(rootTrans, "FragmentShield" + std::to_string(i), {4 * std::sin(a), 0, 4 * std::cos(a)}));
  }
  for (const char* side : {"DriftSmokeL", "DriftSmokeR"})
    car->DriftSmoke.push_back(Child(rootTrans, side, {0, 0.2f, -1.8f})->AddComponent<ParticleSystem>());
  car->wheelLeftRotaX = Part(rootTrans, "WheelFL", {-m.hull.track / 2, 0.5f, 1.5f});
  car->wheelRightRotaX = Part(rootTrans, "WheelFR", {m.hull.track / 2, 0.5f, 1.5f});
  car->wheelBehindX = Part(rootTrans, "WheelsBack", {0, 0.5f, -1.5f});
  auto effect = root->AddComponent<Xe_SDHFZ222Effect>();
  effect->moveScript = car;
  return {car, effect};
}

// Two barrels on one turret, a machine gun apart from it on the hull, and two kinds of defence:
// smoke rockets and a jammer. Both defences are handed to the effect and not to the mover.
Built DoubleClecker(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto vehicle = root->AddComponent<DoubleCleckerMove>();
  vehicle->rotaStopBody = hull.body;
  vehicle->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  vehicle->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  vehicle->rotateCannon = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  // The same value as the z of both barrels below, so that the mover's number agrees with where
  // they rest. Change the three together.
  vehicle->cannonZPos = 1;
  vehicle->cannonLeft = Child(vehicle->rotateCannon, "BarrelLeft", {-0.35f, 0.2f, 1});
  vehicle->cannonRight = Child(vehicle->rotateCannon, "BarrelRight", {0.35f, 0.2f, 1});
  // Two points 0.7 apart give x -0.35 and 0.35, the places of the left and the right barrel. Index
  // 0 is therefore the left cannon and index 1 the right, each starting 1.5 ahead of its barrel
  // node.
  vehicle->listCannonPosition = Row(vehicle->rotateCannon, "CannonStart", 2, 0.7f, 0.2f, 2.5f);
  vehicle->bulletSource = Round(m.rocket);
  // Only the height follows the turret, 0.6 above its mount; x and z are fixed on the hull. It
  // hangs on the body, so the cannons' turn does not drag it along.
  vehicle->rotateMachineGun = Part(hull.body, "MachineGun", {0.6f, m.hull.gunMount.y - m.hull.bodyPivot.y + 0.6f, -1});
  vehicle->muzzle = Hidden(vehicle->rotateMachineGun, "MachineGunFlash", {0, 0, 1})->GetTransform();
  auto effect = root->AddComponent<DoubleCleckerEffect>();
  effect->doubleCleckerMove = vehicle;
  effect->enemyHealth = hull.hub->health;
  effect->gunColli = Hidden(hull.body, "BrokenRadar", {0, 2, -1.5f});
  effect->light = Child(hull.body, "Lamp", {0, 2, -1.5f});
  effect->lightBreak = Hidden(hull.body, "LampBroken", {0, 2, -1.5f});
  effect->quad = Child(hull.body, "Display", {0, 2.6f, -1.5f});
  effect->isFlick = true;
  auto smoke = root->AddComponent<SpawmSmokeRocket>();
  smoke->rocketSource = Round(m.miniRocket);
  smoke->listRocketPos = NewArray<Ref<Transform>>({Part(hull.body, "SmokeLauncher", {0, 2, -2})});
  effect->spawnSmokeRocket = smoke;
  // The jammer swaps a player's rocket that comes within 40 m (and not closer than 5 m) for one
  // that veers off to the ground, the hub's aim point lifted away meanwhile.
  auto jammer = root->AddComponent<JammingRadarRocket>();
  jammer->botNet = hull.hub;
  jammer->legalPoint = hull.hub->legal;
  // Without an aim point on the hub there is no parent to ask, so the reference is left empty
  // instead of going through an empty one.
  jammer->legalParent = hull.hub->legal ? hull.hub->legal->Parent() : Ref<Transform>();
  jammer->rocketSource = Round(m.rocket);
  jammer->minDistanceToEvade = 5;
  jammer->maxDistanceToEvade = 40;
  effect->jammingRadar = jammer;
  return {vehicle, effect};
}

// Makes the frame, lets the builder of the kind fill it, then does what they have in common. The
// switch has no default, and the code after it uses built.effect without a test: a new Kind needs
// a case here as well as in CheckData.
Ref<GameObject> BuildModel(const ModelVehicle& m) {
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m.hull);
  Built built;
  switch (m.kind) {
    case Kind::MissileSystem:
      built = MissileSystem(m, hull);
      break;
    case Kind::Stryker1128:
      built = Stryker(m, hull);
      break;
    case Kind::TruckUniversalMissile:
      built = Truck(m, hull);
      break;
    case Kind::HammerHead:
      built = HammerHead(m, hull);
      break;
    case Kind::CyberpunkTechnical:
      built = Cyberpunk(m, hull);
      break;
    case Kind::SDHFZ222:
      built = SDHFZ222(m, hull);
      break;
    case Kind::DoubleClecker:
      built = DoubleClecker(m, hull);
      break;
  }
  // As gives an empty reference if the mover is of another type; the three tests below depend on
  // that too.
  built.effect->carMoveBase = built.mover.As<CarMoveBase>();
  // FinishCar returns the component that follows the ground, and only the three movers below are
  // given it. It cannot be handed out in their own builders, because it is not there before this
  // call.
  Ref<RotaBodyOnMap> onMap = VehicleTemplates::FinishCar(m.hull, hull, built.mover, built.effect);
  if (Ref<Xe_TruckUniversalMissileMove> truck = built.mover.As<Xe_TruckUniversalMissileMove>())
    truck->checkMapSc = onMap;
  if (Ref<HammerHeadMove> vehicle = built.mover.As<HammerHeadMove>()) vehicle->checkMapSc = onMap;
  if (Ref<CyberpunkTechnicalMove> pickup = built.mover.As<CyberpunkTechnicalMove>()) pickup->checkMapSc = onMap;
  return hull.hub->GetGameObject();
}

// Spares the checks below from spelling out the model's name. It does not return, and callers
// count on that: CheckBuilt uses the mover right after the test that it exists. The inner call is
// qualified because several functions called Fail are in scope.
[[noreturn]] void Fail(const ModelVehicle& m, const std::string& why) { TemplateKit::Fail(m.hull.model, why); }

// Looks at the data alone, before the template is registered, so a refused model leaves no
// template behind. What launchPoints means depends on the kind (tubes, interceptors or shield
// places), so each kind sets its own lower limit.
void CheckData(const ModelVehicle& m) {
  VehicleTemplates::CheckCar(m.hull);
  switch (m.kind) {
    case Kind::MissileSystem:
      if (m.launchPoints != MissileSystemMove::kTubes) Fail(m, "a missile carrier has 4 launch tubes");
      break;
    case Kind::Stryker1128:
      if (m.rocket.empty() || m.miniRocket.empty()) Fail(m, "it needs its rocket and interceptor templates");
      if (m.launchPoints < 1) Fail(m, "it needs an interceptor launch point");
      break;
    case Kind::TruckUniversalMissile:
      if (m.rocket.empty() || m.miniRocket.empty()) Fail(m, "it needs its rocket and interceptor templates");
      if (m.launchPoints < 1) Fail(m, "it needs a launch point");
      // Exactly one, not at least one: the builder makes a single pair of live and wrecked gun
      // turret, so a second weak point would have no look of its own.
      if (m.hull.weakPoints.size() != 1) Fail(m, "the missile truck has one weak point");
      break;
    case Kind::HammerHead:
      // The common car check is enough here, since this kind uses neither rounds nor launch
      // points.
      break;
    case Kind::CyberpunkTechnical:
      // The laser version may do without a rocket; the gun version may not. The weak point is
      // asked of both.
      if (!m.laser && m.rocket.empty()) Fail(m, "the gun pickup needs its rocket template");
      if (m.hull.weakPoints.empty()) Fail(m, "the pickup needs the weak point that kills it");
      break;
    case Kind::SDHFZ222:
      // The rocket soldier takes cover behind the second fragment.
      if (m.launchPoints < 2) Fail(m, "the scout car needs at least two fragment points");
      break;
    case Kind::DoubleClecker:
      if (m.rocket.empty() || m.miniRocket.empty()) Fail(m, "it needs its shell and smoke rocket templates");
      if (m.hull.weakPoints.size() != 1) Fail(m, "the twin-cannon vehicle has one weak point");
      break;
  }
}

// Looks the parts up by their base types, so one check serves all the kinds that BuildModel makes.
// The first test also covers a template that was not built, which is why built can be used without
// a test from then on.
void CheckBuilt(const ModelVehicle& m, const Ref<GameObject>& built) {
  Ref<PathVehicleBase> mover = built ? built->GetComponent<PathVehicleBase>() : Ref<PathVehicleBase>();
  if (!mover || !mover->botAgent || !mover->botNet) Fail(m, "the vehicle cannot drive");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->botNet) Fail(m, "the vehicle has no effect");
  if (!m.hull.explosion.empty() && !effect->explosionObject)
    Fail(m, "no explosion template '" + m.hull.explosion + "'");
  // An empty name means that the kind has no such round and is skipped; a name that was given must
  // lead to a template.
  for (const std::string* round : {&m.rocket, &m.miniRocket})
    if (!round->empty() && !Templates::Get(*round)) Fail(m, "no round template '" + *round + "'");
}

// Base for the larger armed models, 6 long and 2.6 wide, with the zones placed from the root. Its
// weak points are set by hand in Models against these sizes, so a change of the hull box means
// going over them as well.
CarModel Hull(const char* model, float speed) {
  CarModel h;
  h.model = model;
  h.agentRadius = 1.5f;
  h.moveSpeed = speed;
  h.wheelBase = 4.2f;
  h.track = 2.2f;
  h.explosion = ProjectileTemplates::kEnemyExplosion;
  h.zones = {{"Hull", "Body", {0, 1.2f, 0}, {2.6f, 1.6f, 6}}, {"Cabin", "Head", {0, 2.2f, 1.8f}, {2, 0.8f, 1.6f}}};
  h.gunMount = {0, 2.2f, -0.6f};
  h.deadSteps = 6;
  return h;
}
}  // namespace

const std::vector<ModelVehicle>& ModelTemplates::Models() {
  static const std::vector<ModelVehicle> models = [] {
    std::vector<ModelVehicle> v;
    // The fields are hull, kind, rocket, interceptor or smoke round, launch points and laser.
    // Taking the count from the mover's constant keeps this entry in line with the test in
    // CheckData.
    v.push_back({Hull("enemy_missile_system", 7), Kind::MissileSystem, "", "", MissileSystemMove::kTubes, false});
    v.push_back({Hull("enemy_stryker_1128", 8), Kind::Stryker1128, ProjectileTemplates::kEnemyRocket,
                 ProjectileTemplates::kEnemyRocket, 4, false});
    ModelVehicle truck{Hull("enemy_truck_universal_missile", 7),
                       Kind::TruckUniversalMissile,
                       ProjectileTemplates::kEnemyRocket,
                       ProjectileTemplates::kEnemyRocket,
                       3,
                       false};
    truck.hull.weakPoints = {{"weak_gun_turret", "WeakPoint", {0, 2.2f, 1.6f}, {0.8f, 0.6f, 0.8f}}};
    v.push_back(truck);
    v.push_back({Hull("enemy_hammerhead", 8), Kind::HammerHead, "", "", 0, false});
    ModelVehicle pickup{Hull("enemy_cyberpunk_technical", 9),
                        Kind::CyberpunkTechnical,
                        ProjectileTemplates::kEnemyRocket,
                        "",
                        0,
                        false};
    // The hull ends at z -3. This box, 0.2 deep around -2.95, runs from -2.85 to -3.05, so it
    // stands 0.05 out of the rear and can be hit from behind.
    pickup.hull.weakPoints = {{"weak_fuel_tank", "WeakPoint", {0, 1, -2.95f}, {0.8f, 0.5f, 0.2f}}};
    v.push_back(pickup);
    // push_back has already stored a copy, so changing pickup here does not touch the gun version.
    // The laser version inherits everything else, the weak point included.
    pickup.hull.model = "enemy_cyberpunk_technical_laser";
    pickup.laser = true;
    v.push_back(pickup);
    ModelVehicle scout{Hull("enemy_sdhfz_222", 9), Kind::SDHFZ222, "", "", 3, false};
    // The plates lie flat against the hull: its side is at x 1.3, and a plate 0.1 thick around
    // 1.35 covers 1.3 to 1.4; the back one covers z -3.0 to -3.1. Their order carries over into
    // the lists of SDHFZ222 as far as the hub's health keeps it.
    scout.hull.weakPoints = {{"weak_plate_left", "WeakPoint", {-1.35f, 1.2f, 0}, {0.1f, 0.8f, 2}},
                             {"weak_plate_right", "WeakPoint", {1.35f, 1.2f, 0}, {0.1f, 0.8f, 2}},
                             {"weak_plate_back", "WeakPoint", {0, 1.2f, -3.05f}, {1.6f, 0.8f, 0.1f}}};
    v.push_back(scout);
    ModelVehicle twin{Hull("enemy_double_clecker", 7),
                      Kind::DoubleClecker,
                      ProjectileTemplates::kEnemyRocket,
                      ProjectileTemplates::kEnemyRocket,
                      0,
                      false};
    twin.hull.weakPoints = {{"weak_radar", "WeakPoint", {0, 2.2f, -1.5f}, {0.8f, 0.6f, 0.4f}}};
    v.push_back(twin);
    return v;
  }();
  return models;
}

// Two checks with different jobs: CheckData runs before the template exists and judges the
// numbers, CheckBuilt runs on the finished object and finds missing components and round
// templates.
void ModelTemplates::RegisterModel(const ModelVehicle& model) {
  const std::string name = "Bot/" + model.hull.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  Templates::Register(name, [model] { return BuildModel(model); });
  CheckBuilt(model, Templates::Get(name));
}

// ==== The missile group.

namespace {
// Only words for an error message. Without a default a compiler can warn when a role is added to
// the enum and not named here; the last return is for a value outside the enum.
const char* RoleName(UniversalPosType type) {
  switch (type) {
    case UniversalPosType::SpawmTruckPos:
      return "SpawmTruckPos";
    case UniversalPosType::SpawmSherpaRWSPos1:
      return "SpawmSherpaRWSPos1";
    case UniversalPosType::SpawmSherpaRWSPos2:
      return "SpawmSherpaRWSPos2";
    case UniversalPosType::SherpaRWSAttackPos1:
      return "SherpaRWSAttackPos1";
    case UniversalPosType::SherpaRWSAttackPos2:
      return "SherpaRWSAttackPos2";
    case UniversalPosType::TruckAttackPos1:
      return "TruckAttackPos1";
    case UniversalPosType::TruckAttackPos2:
      return "TruckAttackPos2";
  }
  return "?";
}

// A table missing a role would send its vehicle nowhere; it is refused when registered.
void CheckTables(const MissileGroupModel& m) {
  // An empty table is refused first, since the loop below would find nothing wrong with it. The
  // loop stops at the first gap, naming the entry by its index from 0 and the role it lacks.
  if (m.tables.empty()) TemplateKit::Fail(m.model, "the position table has no entry");
  for (size_t i = 0; i < m.tables.size(); ++i)
    if (const std::optional<UniversalPosType> missing = m.tables[i].MissingType())
      TemplateKit::Fail(m.model, "position table entry " + std::to_string(i) + " has no " + RoleName(*missing));
}

// A group has no body, agent or hit zones, only a hub, an aim point 1 above the ground and the
// component that holds the position table. The vehicles are templates of their own.
Ref<GameObject> BuildGroup(const MissileGroupModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  hub->legal = TemplateKit::Part(root->GetTransform(), "legal", {0, 1, 0});
  hub->hidenRedMask = true;
  auto group = root->AddComponent<UniversalMissileGroup>();
  group->botNet = hub;
  group->ListMapMove = m.tables;
  return root;
}

// Turns seven places into a complete entry, one for each role that RoleName knows. The parameters
// are all Vector3, so swapped arguments compile without complaint: the truck's start, both cars'
// starts, both cars' attack places, then the truck's two attack places.
UniversalMapMove Entry(Vector3 truck, Vector3 car1, Vector3 car2, Vector3 carAttack1, Vector3 carAttack2,
                       Vector3 truckAttack1, Vector3 truckAttack2) {
  UniversalMapMove e;
  e.listPosMove = {{UniversalPosType::SpawmTruckPos, truck},
                   {UniversalPosType::SpawmSherpaRWSPos1, car1},
                   {UniversalPosType::SpawmSherpaRWSPos2, car2},
                   {UniversalPosType::SherpaRWSAttackPos1, carAttack1},
                   {UniversalPosType::SherpaRWSAttackPos2, carAttack2},
                   {UniversalPosType::TruckAttackPos1, truckAttack1},
                   {UniversalPosType::TruckAttackPos2, truckAttack2}};
  return e;
}
}  // namespace

const std::vector<MissileGroupModel>& MissileGroupTemplates::Groups() {
  static const std::vector<MissileGroupModel> groups = [] {
    MissileGroupModel group;
    group.model = "enemy_universal_missile_group";
    // One entry, used on every map and gun position: the convoy forms up in the open vehicle
    // lane, the truck behind the cars, and the cars cross between the lane's far ends.
    group.tables = {Entry({35, 0, 28}, {35, 0, 24}, {41, 0, 24}, {35, 0, 42}, {48, 0, 28}, {35, 0, 15}, {35, 0, 42})};
    return std::vector<MissileGroupModel>{group};
  }();
  return groups;
}

void MissileGroupTemplates::RegisterGroup(const MissileGroupModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckTables(model);
  Templates::Register(name, [model] { return BuildGroup(model); });
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<UniversalMissileGroup>()) TemplateKit::Fail(model.model, "no group component");
}

// ==== The fragment shield and the boss carrier.

namespace {
using TemplateKit::Child;

// One armour plate per layout (the car's shield points 0, 1 and 2), each with the points the fire
// assist checks on it; all hidden until the car picks the layout.
struct Plate {
  // Centre and aim points are both measured from the shield's root, not from the plate, because
  // both become children of the root.
  Vector3 center, size;
  std::vector<Vector3> aimPoints;
};
// Centre height is half the plate height in each entry, so the plates stand on the ground: 3 and
// 6, 1.75 and 3.5, 1.7 and 3.4. The aim points lie inside that height. Keep this relation when a
// plate is resized.
const Plate kPlates[] = {
    {{0, 3, 0.5f}, {2.4f, 6, 0.3f}, {{0, 2, 0.5f}, {0, 4.5f, 0.5f}}},
    {{1, 1.75f, -1}, {2, 3.5f, 0.3f}, {{1, 1.2f, -1}, {1, 2.6f, -1}}},
    {{-1, 1.7f, 0}, {2, 3.4f, 0.3f}, {{-1, 1.2f, 0}, {-1, 2.5f, 0}}},
};

Ref<GameObject> BuildFragmentShield() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_fragment_shield");
  Ref<GameObject> root = hub->GetGameObject();
  auto shield = root->AddComponent<FragmentShieldScript>();
  shield->botNetwork = hub;
  // The plate's index chooses the list its aim points go to. There are three lists for three
  // plates; another entry in kPlates needs another list here, or the loop runs past the end of
  // this array.
  std::vector<Ref<Transform>>* aims[] = {&shield->listFireAissistPosion0, &shield->listFireAissistPosion1,
                                         &shield->listFireAissistPosion2};
  for (size_t i = 0; i < std::size(kPlates); ++i) {
    Ref<GameObject> plate = Child(root->GetTransform(), "Fragment" + std::to_string(i), kPlates[i].center);
    plate->SetTag("Body");
    plate->AddComponent<BoxCollider>()->SetSize(kPlates[i].size);
    plate->SetActive(false);
    shield->listFragment.push_back(plate);
    // The aim points are children of the root and not of the plate, so hiding a plate does not
    // hide them.
    for (size_t k = 0; k < kPlates[i].aimPoints.size(); ++k)
      aims[i]->push_back(
          Child(root->GetTransform(), "FireAssist" + std::to_string(i) + std::to_string(k), kPlates[i].aimPoints[k])
              ->GetTransform());
  }
  // The aim point starts out as the first plate, so the loop above must have added at least one;
  // front() on an empty list is undefined.
  hub->legal = shield->listFragment.front()->GetTransform();
  // Shield and hub share this one bar transform, so both must be set together.
  shield->healthBar = HealthBarController::AddTo(root, hub, FragmentShieldScript::kHealthBar2)->healthBarTrans;
  hub->healthBar = shield->healthBar;
  shield->Step2 = Child(root->GetTransform(), "Wreck", Vector3::Zero());
  shield->Step2->SetActive(false);
  shield->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  return root;
}

// A plain box for a body and the entrance component; there is no mover and no agent, unlike the
// cars.
Ref<GameObject> BuildBossCarrier() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_boss_carrier");
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize({4, 3, 12});
  hub->legal = body->GetTransform();
  auto entrance = root->AddComponent<SetupBeforeAppearing>();
  entrance->botNet = hub;
  entrance->rotabody = Child(root->GetTransform(), "Rotor", {0, 2, 0})->GetTransform();
  entrance->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  entrance->height = 25;
  entrance->angle = 40;
  entrance->distance = 120;
  return root;
}
}  // namespace

// The projectile templates come first because both builders look up the enemy explosion.
// kFragmentShield and kBossCarrier already include "Bot/", so they are compared with the full name
// and not with the model. An unknown model fails instead of being ignored.
void SpecialEnemyTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  const std::string name = "Bot/" + model;
  if (name == kFragmentShield) {
    if (!Templates::Contains(kFragmentShield))
      Templates::Register(kFragmentShield, [] { return BuildFragmentShield(); });
  } else if (name == kBossCarrier) {
    if (!Templates::Contains(kBossCarrier)) Templates::Register(kBossCarrier, [] { return BuildBossCarrier(); });
  } else {
    TemplateKit::Fail(model, "not one of the special enemies");
  }
}

// ==== The junkyard boss car's family.

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

// ---- animation

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
  // A clip made here is only a name, a length and a wrap mode. Its length still matters, since it
  // sets when an exit time of 1 is reached and how late an event may lie.
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

// The gunner: idle on the car, shooting ("AttackGun" in the first phase, "Gun" in the second), the
// throw whose clip lobs the grenades at its middle, and death.
std::shared_ptr<AnimatorController> GunnerController() {
  // One controller serves every gunner. It is built on the first call, so changing it through one
  // animator's reference would change it for the others too.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("JunkyardGunner");
    c->AddBool("AttackGun");
    c->AddBool("Gun");
    c->AddTrigger("Throw");
    c->AddTrigger("isDead");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.ikPass = true;
    base.AddState("IdleOnBoard", Clip("IdleOnBoard", 1, true));
    base.AddState("Shoot", Clip("Shoot", 1, true));
    // Event times are seconds within the 1.2 of the clip, so the grenades at 0.6 leave at its
    // middle. The last event, at 1.15, must stay before the end. The strings are the names that
    // the receiver has to answer to, so a method renamed elsewhere has to be renamed here.
    auto throwClip = Clip("Throw", 1.2f);
    throwClip->AddEvent(0.1f, "SetRotaTotarget");
    throwClip->AddEvent(0.2f, "ActiveWeapon");
    throwClip->AddEvent(0.6f, "ThrowGrenadeLauncher");
    throwClip->AddEvent(1.1f, "DisableWeapon");
    throwClip->AddEvent(1.15f, "ResetRota");
    base.AddState("Throw", throwClip);
    base.AddState("Dead", Clip("Dead", 1.5f));
    // Either bool starts the shooting, but it stops only when both are off, because two IfNot on
    // one transition must both hold. A change from "AttackGun" to "Gun" therefore does not break
    // off the shooting if the new one is set first.
    base.AddTransition("IdleOnBoard", "Shoot").If("AttackGun");
    base.AddTransition("IdleOnBoard", "Shoot").If("Gun");
    base.AddTransition("Shoot", "IdleOnBoard").IfNot("AttackGun").IfNot("Gun");
    base.AddAnyStateTransition("Throw").If("Throw");
    // After a throw he goes back to idle and from there straight on to "Shoot" if one of the bools
    // is still set, so the throw need not remember what it broke into.
    base.AddTransition("Throw", "IdleOnBoard").ExitTime(1.0f);
    base.AddAnyStateTransition("Dead").If("isDead");
    return c;
  }();
  return controller;
}

// The clown: lying low, standing up, the attack whose clip sets the launcher on his back, aims,
// fires and takes it back in hand, lying down when hurt, and death.
std::shared_ptr<AnimatorController> ClownController() {
  // Standing is held by a bool, while the attack, lying down and death are triggers that can start
  // from any state. Like the gunner's, the controller is made once and shared.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("JunkyardClown");
    c->AddBool("StandUp");
    c->AddTrigger("LieDown");
    c->AddTrigger("Attack");
    c->AddTrigger("isDead");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.ikPass = true;
    base.AddState("Leaning", Clip("Leaning", 1, true));
    base.AddState("Standing", Clip("Standing", 1, true));
    // Within 2 seconds: the launcher goes on the back at 0.3, he turns to the target at 0.5, the
    // rocket leaves at 1.0 and the launcher is back in hand at 1.6. The shot has to stay after the
    // turn, or it would go off in the old direction.
    auto attack = Clip("Attack", 2);
    attack->AddEvent(0.3f, "SetBazokaOnSpine");
    attack->AddEvent(0.5f, "SetRotaTotarget");
    attack->AddEvent(1.0f, "AttackRocket");
    attack->AddEvent(1.6f, "BazokaOnLeftHand");
    base.AddState("Attack", attack);
    base.AddState("LieDown", Clip("LieDown", 1.2f));
    base.AddState("Dead", Clip("Dead", 1.5f));
    base.AddTransition("Leaning", "Standing").If("StandUp");
    base.AddTransition("Standing", "Leaning").IfNot("StandUp");
    base.AddAnyStateTransition("Attack").If("Attack");
    // An attack ends in "Standing", and if "StandUp" is off by then he goes on to "Leaning".
    base.AddTransition("Attack", "Standing").ExitTime(1.0f);
    base.AddAnyStateTransition("LieDown").If("LieDown");
    // Lying down ends in "Leaning", which he leaves at once for "Standing" if "StandUp" is still
    // on. To stay down, the bool has to be cleared along with setting the trigger.
    base.AddTransition("LieDown", "Leaning").ExitTime(1.0f);
    base.AddAnyStateTransition("Dead").If("isDead");
    return c;
  }();
  return controller;
}

// The mech: walking, kneeling ("UpEnd") and standing up again ("UpStart").
std::shared_ptr<AnimatorController> MechController() {
  // No transition has an exit time, so the mech stays in each pose until the next trigger: it
  // kneels until "UpStart", and standing up does not lead to walking by itself but waits for
  // "LoopWalk_F".
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("TransportMech");
    c->AddTrigger("LoopWalk_F");
    c->AddTrigger("UpEnd");
    c->AddTrigger("UpStart");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Walk", Clip("Walk", 1, true));
    base.AddState("Kneel", Clip("Kneel", 1.5f));
    base.AddState("StandUp", Clip("StandUp", 1.5f));
    base.AddAnyStateTransition("Kneel").If("UpEnd");
    base.AddAnyStateTransition("StandUp").If("UpStart");
    base.AddAnyStateTransition("Walk").If("LoopWalk_F");
    return c;
  }();
  return controller;
}

// ---- the riders and the rocket

Ref<BotNetwork> Rider(const std::string& model) {
  // The part gunner and clown have in common: a hub, a soldier's hit zones bound to the hub's
  // health, and an aim point at the soldier's aim height. The riders carry no health bar of their
  // own.
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  SoldierModel body;
  body.model = model;
  body.healthBar = false;
  BotTemplates::AddHitZones(hub->GetGameObject(), body, hub->health);
  hub->legal = Part(hub->GetTransform(), "legal", {0, body.legalHeight, 0});
  return hub;
}

Ref<GameObject> BuildGunner() {
  Ref<BotNetwork> hub = Rider(BossCarTemplates::kJunkyardGunner);
  Ref<GameObject> root = hub->GetGameObject();
  auto ator = root->AddComponent<Animator>(GunnerController());
  auto agent = root->AddComponent<NavMeshAgent>();
  // The gunner starts seated on the car. An enabled agent would pull him to the navigation mesh
  // and steer him there, against the seat that carries him.
  agent->SetEnabled(false);
  auto gunner = root->AddComponent<JunkyarkOnRoadKinController>();
  gunner->botNet = hub;
  gunner->botAgent = agent;
  gunner->junkyarkAnimator = ator;
  auto side = root->AddComponent<Junkyark_Animation_Controller>();
  side->botNet = hub;
  side->botAtor = ator;
  side->grenadeLauncherLocation = Part(root->GetTransform(), "GrenadeLauncher", {0.3f, 1.4f, 0.4f});
  side->wweapon = Hidden(root->GetTransform(), "LauncherInHand", {0.3f, 1.2f, 0.3f});
  side->groundMask = 1 << 0;
  return root;
}

// The launcher starts on the spine node, and its launch point is a child of the launcher, so the
// point goes along when the launcher changes hands during the attack clip. The controller on his
// side and the clown himself use the same launch point.
Ref<GameObject> BuildClown() {
  Ref<BotNetwork> hub = Rider(BossCarTemplates::kJunkyardClown);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto ator = root->AddComponent<Animator>(ClownController());
  auto clown = root->AddComponent<ClownOnRoadKinController>();
  clown->botNet = hub;
  clown->botAtor = ator;
  clown->bodyRoot = Child(rootTrans, "BodyRoot", Vector3::Zero());
  auto side = root->AddComponent<ClownAnimationController>();
  side->botNet = hub;
  side->botAtor = ator;
  side->clown = clown;
  side->spine2 = Part(rootTrans, "Spine2", {0, 1.3f, -0.1f});
  side->leftHandToe = Part(rootTrans, "LeftHand", {-0.3f, 1.2f, 0.3f});
  side->bazokaObject = Part(side->spine2, "Launcher", ClownAnimationController::kLauncherPosition);
  side->startTransAttack = Part(side->bazokaObject, "LaunchPoint", {0, 0, 0.6f});
  clown->startRocketTran = side->startTransAttack;
  return root;
}

// The rocket is built like an enemy, with a hub of its own and a collider tagged "Body", so it can
// be hit in flight. Its hub is also its aim point's owner, which is the body itself.
Ref<GameObject> BuildClownRocket() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(BossCarTemplates::kClownRocket);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<SphereCollider>()->SetRadius(0.3f);
  hub->legal = body->GetTransform();
  auto rocket = root->AddComponent<RocketMove>();
  rocket->myBotNet = hub;
  rocket->rocketBody = body;
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // A layer mask with bits 0 and 12 set: the rocket reacts to those two layers and no others.
  rocket->hitLayer = (1 << 0) | (1 << 12);
  return root;
}

// ---- the cars

CarModel CarBody(const std::string& model) {
  // Like the light cars' hull but without a "Head" zone, so there is no cabin to aim for unless
  // the caller adds one.
  CarModel car;
  car.model = model;
  car.explosion = ProjectileTemplates::kEnemyExplosion;
  car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2.2f, 1.2f, 4.4f}}};
  return car;
}

CarModel JunkyardCar() {
  CarModel car = CarBody(BossCarTemplates::kJunkyardCar);
  car.agentRadius = 1.5f;
  car.moveSpeed = 10;
  // SoundCar wants exactly two weak points with colliders; one more or one less here makes the
  // boss car fail at registration.
  car.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.2f, 2.1f}, {0.8f, 0.4f, 0.2f}},
                    {"weak_tank", "WeakPoint", {0, 0.9f, -2.25f}, {0.8f, 0.4f, 0.2f}}};
  return car;
}

// The largest of the car builders: a rider's seat, a gun, a rocket rack, two sound sources,
// exchangeable looks and steered wheels. It takes its model from JunkyardCar itself and not from a
// caller, so there is one version of this car.
Ref<GameObject> BuildJunkyardCar() {
  const CarModel m = JunkyardCar();
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Ref<Transform>& body = frame.body;
  auto car = root->AddComponent<RoadKinMove>();
  car->rotaStopBody = body;
  car->speedUpOnDrift = AnimationCurve{{3, 0.5f}, {15, 1}};
  car->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  car->junkyarkLocation = Part(body, "RiderSeat", {0, 0.9f, -1});
  car->gunMachine = Part(body, "Gun", {0, 1.2f, -0.4f});
  car->muzzleBullet = Hidden(car->gunMachine, "GunFlash", {0, 0, 1});
  car->crossoutRocket = Part(body, "RocketRack", {0, 1, 0.8f});
  // Spreads the launch points 0.3 apart from x -0.6; five of them reach 0.6 and are centred on the
  // rack. With another salvo size the row would no longer be centred, because the start is a fixed
  // number.
  for (int i = 0; i < RoadKinMove::kSalvoRockets; ++i)
    car->rocketAttackLocation.push_back(Part(car->crossoutRocket, "LaunchPoint" + std::to_string(i),
                                             {-0.6f + 0.3f * static_cast<float>(i), 0.2f, 0.5f}));
  car->EffectFire = Hidden(car->crossoutRocket, "LaunchFlash", {0, 0.2f, 0.7f});
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  car->rocketRose = Templates::Get(ProjectileTemplates::kEnemyRocket);
  // side[7] is the first letter after "Exhaust", so 'L' puts the node at -0.5 and 'R' at 0.5. It
  // works only while both names begin with those seven letters.
  for (const char* side : {"ExhaustLeft", "ExhaustRight"})
    car->fireNepo.push_back(Hidden(body, side, {side[7] == 'L' ? -0.5f : 0.5f, 0.5f, -2.3f}));
  car->gameAudio = root->AddComponent<AudioSource>();
  car->audioSource1 = root->AddComponent<AudioSource>();
  for (const char* side : {"DriftSmokeLeft", "DriftSmokeRight"})
    car->DriftSmoke.push_back(Child(rootTrans, side, {0, 0.2f, -m.wheelBase / 2})->AddComponent<ParticleSystem>());
  // The colliders were made by BuildFrame and are found again by name under the body. A name that
  // is not found is passed over here and shows up later, when SoundCar counts fewer than two.
  for (const CarModel::Zone& w : m.weakPoints)
    if (Ref<Transform> point = body->Find(w.name))
      car->weakPointsCollider.push_back(point->GetGameObject()->GetComponent<Collider>());
  Ref<Transform> looks = Part(body, "Looks", Vector3::Zero());
  for (int i = 0; i < 2; ++i) car->steps.push_back(Hidden(looks, "Look" + std::to_string(i), Vector3::Zero()));
  car->explosionWeakpoint = Hidden(looks, "WeakPointBlast", Vector3::Zero());
  // Goes through the weak points in the same order as the loop over the colliders, so collider and
  // broken look share an index. The centre is measured from the root, so the pivot comes off for a
  // child of the body.
  for (const CarModel::Zone& w : m.weakPoints)
    car->weakpointMateral.push_back(Hidden(body, w.name + "_broken", w.center - m.bodyPivot));
  car->oilBehind = Child(rootTrans, "OilTrail", {0, 0.05f, -2.4f});
  car->explosion = Hidden(body, "WeakPointFire", Vector3::Zero());
  car->botAtor = root->AddComponent<Animator>();
  car->wheelBehindX = Part(rootTrans, "WheelBack", {0, 0.45f, -m.wheelBase / 2});
  car->wheelLeftRotaY = Part(rootTrans, "SteerLeft", {-m.track / 2, 0.45f, m.wheelBase / 2});
  car->wheelRightRotaY = Part(rootTrans, "SteerRight", {m.track / 2, 0.45f, m.wheelBase / 2});
  car->wheelLeftRotaX = Part(car->wheelLeftRotaY, "WheelLeft", Vector3::Zero());
  car->wheelRightRotaX = Part(car->wheelRightRotaY, "WheelRight", Vector3::Zero());
  auto effect = root->AddComponent<RoadKinEffect>();
  effect->moveScript = car;
  effect->rotaBody = body;
  // The boss's low health is its last phase, not a fire that burns it down.
  effect->autoExplosion = false;
  VehicleTemplates::FinishCar(m, frame, car, effect);
  return root;
}

// Has two helpers where other cars have one. FinishCar takes a forwarder that passes the death on
// to the mover, while the car's own effect component is not given to it and therefore gets hub,
// agent and explosion by hand here.
Ref<GameObject> BuildScumCar() {
  const CarModel m = CarBody(BossCarTemplates::kScumCar);
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto car = root->AddComponent<RoadKinScum_Move_Controller>();
  car->rotaStopBody = frame.body;
  auto death = root->AddComponent<DeathForwarder<CarMoveBase>>();
  death->moveScript = car;
  auto scum = root->AddComponent<RoadKinScumEffecf>();
  scum->botNet = frame.hub;
  scum->botAgent = frame.agent;
  scum->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The body look, apart from the hit zones, so that a broken-down car can still be shot.
  scum->body = Child(frame.body, "BodyLook", Vector3::Zero());
  // Five looks, hidden to begin with and chosen by index. SoundScum checks that the index of the
  // broken-down body is among them.
  for (int i = 0; i < 5; ++i) scum->steps.push_back(Hidden(frame.body, "Step" + std::to_string(i), Vector3::Zero()));
  scum->explosionPos = Part(frame.body, "WreckBlast", {0, 0.5f, 0});
  scum->oilBehind = Child(root->GetTransform(), "OilTrail", {0, 0.05f, -2.4f});
  VehicleTemplates::FinishCar(m, frame, car, death);
  return root;
}

// A renderer with its own material, whose texture offset picks the colour variant.
Ref<Renderer> Painted(const Ref<Transform>& on) {
  Ref<Renderer> r = on->GetGameObject()->AddComponent<MeshRenderer>();
  r->SetMaterial(std::make_shared<Material>(nullptr));
  return r;
}

Ref<GameObject> BuildTransportMech() {
  CarModel m = CarBody(BossCarTemplates::kTransportMech);
  m.agentRadius = 1.5f;
  m.moveSpeed = 3;
  // Both zones are tagged "Body", so there is no head to hit. The legs reach from 0 to 1.8 and the
  // hull from 1.3 to 3.7; the overlap leaves no gap between them for a shot to pass through.
  m.zones = {{"Hull", "Body", {0, 2.5f, 0}, {2.6f, 2.4f, 3}}, {"Legs", "Body", {0, 0.9f, 0}, {2.4f, 1.8f, 1.6f}}};
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto mech = root->AddComponent<Mech_Transport_Move>();
  mech->ator = root->AddComponent<Animator>(MechController());
  mech->Mech_Body = Part(frame.body, "UpperBody", {0, 1.7f, 0});
  auto spawner = root->AddComponent<SpawmBotBase>();
  spawner->botNet = frame.hub;
  // The door point lies clear of the obstacle the kneeling mech carves into the mesh.
  spawner->spawmPos = Part(rootTrans, "DoorPoint", {3, 0, 0});
  mech->spawmSc = spawner;
  mech->DoorL.push_back(Child(mech->Mech_Body, "DoorLeft", {-1.3f, 0, 0}));
  mech->DoorR.push_back(Child(mech->Mech_Body, "DoorRight", {1.3f, 0, 0}));
  // The obstacle is 3.5 wide and so reaches 1.75 from the centre; the door point at x 3 keeps 1.25
  // of free mesh. A wider obstacle or a nearer door point would let the troops start inside the
  // cut.
  mech->NavObs = VehicleTemplates::BuildStandingObstacle(frame, {3.5f, 3, 3.5f});
  // Body and both doors have a material each, so all three must get the same offset for the mech
  // to show one colour. The doors have to exist before they are painted.
  mech->meshRenderer = Painted(mech->Mech_Body);
  mech->meshRendererDOOL_L = Painted(mech->DoorL[0]->GetTransform());
  mech->meshRendererDOOL_R = Painted(mech->DoorR[0]->GetTransform());
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  mech->shakeBody = shake;
  auto effect = root->AddComponent<Mech_Transport_Effect>();
  effect->moveScript = mech;
  root->AddComponent<Mech_Transport_Sound>()->audioSource = root->AddComponent<AudioSource>();
  VehicleTemplates::FinishCar(m, frame, mech, effect);
  return root;
}

// The family's form of registration. Here sound is a test that tells whether the built object is
// complete, and has nothing to do with audio; why is the message if it says no. A name already
// taken skips the test as well.
void Register(const std::string& model, Templates::Factory build, bool (*sound)(const Ref<GameObject>&),
              const char* why) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, std::move(build));
  if (!sound(Templates::Get(name))) Fail(model, why);
}

bool SoundCar(const Ref<GameObject>& built) {
  Ref<RoadKinMove> car = built ? built->GetComponent<RoadKinMove>() : Ref<RoadKinMove>();
  if (!car || !car->botAgent || !car->junkyarkLocation || !car->rocketSource || !car->rocketRose) return false;
  int launchers = 0;
  // Counts the launch points that are really there, so an empty entry in the list does not pass
  // for a launcher.
  for (const Ref<Transform>& t : car->rocketAttackLocation) launchers += t ? 1 : 0;
  return launchers >= RoadKinMove::kSalvoRockets && car->weakPointsCollider.size() == 2 && !car->steps.empty();
}
bool SoundGunner(const Ref<GameObject>& built) {
  Ref<Junkyark_Animation_Controller> side =
      built ? built->GetComponent<Junkyark_Animation_Controller>() : Ref<Junkyark_Animation_Controller>();
  return side && side->grenadeLauncherLocation && built->GetComponent<JunkyarkOnRoadKinController>();
}
bool SoundClown(const Ref<GameObject>& built) {
  Ref<ClownAnimationController> side =
      built ? built->GetComponent<ClownAnimationController>() : Ref<ClownAnimationController>();
  return side && side->clown && side->startTransAttack && side->bazokaObject;
}
bool SoundRocket(const Ref<GameObject>& built) {
  Ref<RocketMove> rocket = built ? built->GetComponent<RocketMove>() : Ref<RocketMove>();
  return rocket && rocket->myBotNet && rocket->explosionObj;
}
// kBrokenBody is used as an index into steps, so the list must be longer than it and not merely as
// long.
bool SoundScum(const Ref<GameObject>& built) {
  Ref<RoadKinScumEffecf> scum = built ? built->GetComponent<RoadKinScumEffecf>() : Ref<RoadKinScumEffecf>();
  return scum && scum->steps.size() > RoadKinScumEffecf::kBrokenBody && scum->body && scum->explosionObject;
}
bool SoundMech(const Ref<GameObject>& built) {
  Ref<Mech_Transport_Move> mech = built ? built->GetComponent<Mech_Transport_Move>() : Ref<Mech_Transport_Move>();
  return mech && mech->botAgent && mech->spawmSc && mech->Mech_Body && mech->NavObs;
}
}  // namespace

// A table ties each model to its builder, its test and its message, so a new member of the family
// is one more row. The projectile templates are registered first, because most of the builders
// look up a rocket or an explosion and the tests ask for them.
void BossCarTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  struct Row {
    const char* model;
    Ref<GameObject> (*build)();
    bool (*sound)(const Ref<GameObject>&);
    const char* why;
  };
  static constexpr Row kRows[] = {
      {kJunkyardCar, BuildJunkyardCar, SoundCar, "the car needs its seat, rockets and five launch points"},
      {kJunkyardGunner, BuildGunner, SoundGunner, "the gunner needs his grenade launcher"},
      {kJunkyardClown, BuildClown, SoundClown, "the clown needs his launcher and its launch point"},
      {kClownRocket, BuildClownRocket, SoundRocket, "the rocket needs its own hub and an explosion"},
      {kScumCar, BuildScumCar, SoundScum, "the scum car needs its body and five looks"},
      {kTransportMech, BuildTransportMech, SoundMech, "the mech needs its spawner, body and obstacle"},
  };
  // model is a std::string, so the comparison is by text and not by address. The matching row ends
  // the function; getting past the loop means that no row fits.
  for (const Row& row : kRows)
    if (model == row.model) return Register(model, row.build, row.sound, row.why);
  Fail(model, "not a model of the junkyard family");
}

// ==== The troop carriers, the configurable cars and the rider van.

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

constexpr const char* kDoorGunner = "enemy_atv_door_gunner";

// The shot can start from any state and falls back to the idle pose when its 0.8 seconds are over;
// the death pose has no transition of its own leading out. All door gunners share this one
// controller.
std::shared_ptr<AnimatorController> DoorGunnerController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("DoorGunner");
    c->AddTrigger("StartFire");
    c->AddTrigger("Dead");
    c->AddBool("Phase2");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.ikPass = true;
    base.AddState("WinBZK_Idle", std::make_shared<AnimationClip>("WinBZK_Idle", 1, WrapMode::Loop));
    base.AddState("WinBZK_Fire", std::make_shared<AnimationClip>("WinBZK_Fire", 0.8f));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 1.5f));
    base.AddAnyStateTransition("WinBZK_Fire").If("StartFire");
    base.AddAnyStateTransition("Dead").If("Dead");
    base.AddTransition("WinBZK_Fire", "WinBZK_Idle").ExitTime(1.0f);
    return c;
  }();
  return controller;
}

Ref<GameObject> BuildDoorGunner(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  SoldierModel body;
  body.model = model;
  body.healthBar = false;
  BotTemplates::AddHitZones(root, body, hub->health);
  hub->legal = Child(root->GetTransform(), "legal", {0, body.legalHeight, 0})->GetTransform();
  auto ator = root->AddComponent<Animator>(DoorGunnerController());
  // The arm control is made before the gunner, because the gunner keeps a link to it; both use the
  // same hub and the same animator.
  auto ik = root->AddComponent<BlueOnATVIK>();
  ik->botNet = hub;
  ik->ator = ator;
  ik->RightHand = Child(root->GetTransform(), "RightHand", {0.25f, 1.3f, 0.4f})->GetTransform();
  auto gunner = root->AddComponent<BlueOnATVMove>();
  gunner->botNet = hub;
  gunner->ator = ator;
  gunner->botIKSc = ik;
  gunner->muzzle = Child(root->GetTransform(), "BazookaMuzzle", {0.2f, 1.5f, 0.8f})->GetTransform();
  gunner->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  return root;
}

// Unlike the troop cars, this one carries its people in view: gunners on seats by the doors and
// riders on seats behind, all children of the body so that they move with it. Each seat comes from
// the model, less the pivot.
Ref<GameObject> BuildAtvCarrier(const AtvCarrierModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Ref<Transform>& body = frame.body;
  const Vector3 pivot = m.car.bodyPivot;

  auto mover = root->AddComponent<OshkoshMATVMove>();
  mover->rotaStopBody = body;
  mover->enemyHealth = frame.hub->health;
  mover->minDistanceToFireBazooka = m.minDistanceToFireBazooka;
  // The rush to the first stop eases off over its last 20 units; after it, full speed.
  mover->speedUpOnDrift = AnimationCurve{{10, 0.6f}, {30, 1}};
  mover->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};

  auto gun = root->AddComponent<RotaBotTurretOrGun>();
  gun->rotaPartY = Child(body, "Turret", m.turretMount - pivot)->GetTransform();
  gun->rotaPartX = Child(gun->rotaPartY, "TurretGun", Vector3::Zero())->GetTransform();
  gun->rotaSpeedPartY = 90;
  gun->rotaSpeedPartX = 45;
  mover->rotaTurretToTarget = gun;
  mover->gunMuzzle = Child(gun->rotaPartX, "GunFlash", {0, 0, 1.2f});
  mover->gunMuzzleLowHP = Child(gun->rotaPartX, "GunFlashLowHP", {0, 0, 1.2f});

  const float halfWidth = m.car.track / 2 + 0.1f;
  // Right door first, then left. The model lists its gunner seats in the same order, so door i
  // belongs to seat i; turning one list round would put each gunner at the other's door.
  mover->DoorTrans = {Child(body, "DoorRight", Vector3{halfWidth, 0.3f, 0.4f}),
                      Child(body, "DoorLeft", Vector3{-halfWidth, 0.3f, 0.4f})};
  mover->DoorAnim = Child(body, "LooseDoor", OshkoshMATVMove::kLooseDoorHome);
  for (size_t i = 0; i < m.gunnerSeats.size(); ++i)
    mover->BotsInCarPos.push_back(
        Child(body, "GunnerSeat" + std::to_string(i), m.gunnerSeats[i] - pivot)->GetTransform());
  mover->WheelBackRota = Child(rootTrans, "WheelBack", {0, 0.45f, -m.car.wheelBase / 2})->GetTransform();
  mover->wheelLeftRotaY = Child(rootTrans, "SteerLeft", {-m.car.track / 2, 0.45f, m.car.wheelBase / 2})->GetTransform();
  mover->wheelRightRotaY =
      Child(rootTrans, "SteerRight", {m.car.track / 2, 0.45f, m.car.wheelBase / 2})->GetTransform();
  mover->wheelLeftRotaX = Child(mover->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  mover->wheelRightRotaX = Child(mover->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();

  mover->obs = VehicleTemplates::BuildStandingObstacle(frame, m.obstacleSize);
  mover->weakPointBreak = Child(body, "WeakPointBroken", Vector3::Zero());
  mover->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  for (const char* side : {"DriftSmokeLeft", "DriftSmokeRight"})
    mover->DriftSmoke.push_back(
        Child(rootTrans, side, {0, 0.2f, -m.car.wheelBase / 2})->AddComponent<ParticleSystem>());
  mover->engineSound = root->AddComponent<AudioSource>();
  // The clip sits on the body and not on the root, so it moves the hull without the wheels. It
  // must not play by itself, or the car would lift its nose as soon as it appears.
  auto headUp = body->GetGameObject()->AddComponent<Animation>();
  headUp->SetPlayAutomatically(false);
  headUp->SetClip(std::make_shared<AnimationClip>("HeadUp", 0.8f));
  mover->HeadUpOnMove = headUp;

  auto riders = root->AddComponent<OshkoshMATVSpawmBot>();
  riders->botNet = frame.hub;
  // Index i here is seat i of the model. At least one is needed, which RegisterAtvCarrier checks
  // before the car is built.
  for (size_t i = 0; i < m.riderSeats.size(); ++i)
    riders->BotStartPos.push_back(Child(body, "AtvSeat" + std::to_string(i), m.riderSeats[i] - pivot)->GetTransform());
  mover->spawmBotIdleOnVehicle = riders;

  auto effect = root->AddComponent<OshkoshMATVEffect>();
  effect->moveScript = mover;
  effect->carMoveBase = mover;
  VehicleTemplates::FinishCar(m.car, frame, mover, effect);
  mover->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// The rear door of a troop car: a spawner at its door point, a pair of doors and an obstacle.
template <class Mover>
void AddRearDoor(const ConfigurableCarModel& m, const VehicleTemplates::CarFrame& frame, const Ref<Mover>& mover,
                 Ref<SpawmBotBase>& spawner) {
  // Serves two unrelated mover types that happen to have the same door and obstacle fields, hence
  // the template. The spawner goes back through a base reference because the two movers store it
  // under different names. The door point is on the root, the leaves are on the body and swing
  // with it.
  const Ref<Transform>& rootTrans = frame.hub->GetGameObject()->GetTransform();
  auto door = frame.hub->GetGameObject()->AddComponent<Xe_BTR4E_SpawnBot>();
  door->spawmPos = Child(rootTrans, "DoorPoint", m.rearDoor)->GetTransform();
  spawner = door;
  auto doors = frame.hub->GetGameObject()->AddComponent<Door_Controller>();
  // The leaves stand 0.5 to either side of the door's middle, after the pivot has been taken off.
  doors->Door1 = Child(frame.body, "RearDoorLeft", m.rearDoor - m.car.bodyPivot + Vector3{-0.5f, 0, 0})->GetTransform();
  doors->Door2 = Child(frame.body, "RearDoorRight", m.rearDoor - m.car.bodyPivot + Vector3{0.5f, 0, 0})->GetTransform();
  doors->rotateValueTo = 100;
  mover->doorControll = doors;
  mover->navObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
}

// Chooses among four cars. Kind alone settles the pure troop truck and the pure gun car; a car
// that does both is split again by whether it has pickup seats. Armed cars leave the branches in
// gunCar and unarmed ones in mover, and everything from the shake on uses mover.
Ref<GameObject> BuildConfigurableCar(const ConfigurableCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  Ref<VehicleMovementBase> mover;
  Ref<GunCarMoveBase> gunCar;
  if (m.kind == ConfigurableCarModel::Kind::Spawning) {
    auto carrier = root->AddComponent<Car_Spawning_MoveScript>();
    Ref<SpawmBotBase> spawner;
    AddRearDoor(m, frame, carrier, spawner);
    carrier->spawnbotSc = spawner;
    mover = carrier;
  } else if (m.kind == ConfigurableCarModel::Kind::AttackingNSpawning && !m.pickupSeats.empty()) {
    auto troops = root->AddComponent<Car_AttackingNSpawning_MoveScript>();
    auto pickup = root->AddComponent<Toyota_Hilux_SpawnBot>();
    for (size_t i = 0; i < m.pickupSeats.size(); ++i)
      pickup->listSpawnPos.push_back(
          Child(frame.body, "PickupSeat" + std::to_string(i), m.pickupSeats[i] - m.car.bodyPivot)->GetTransform());
    // The two troop variants fill different fields: the pickup's seats go to spawnBotScType1, a
    // rear door to spawnBotScType2, and the other one stays empty.
    troops->spawnBotScType1 = pickup;
    gunCar = troops;
  } else if (m.kind == ConfigurableCarModel::Kind::AttackingNSpawning) {
    auto troops = root->AddComponent<Car_AttackingNSpawning_MoveScript>();
    Ref<SpawmBotBase> spawner;
    AddRearDoor(m, frame, troops, spawner);
    // This cast is not checked at run time. It is right because AddRearDoor creates an
    // Xe_BTR4E_SpawnBot; if that function ever made another spawner, the cast would have to change
    // with it.
    troops->spawnBotScType2 = std::static_pointer_cast<Xe_BTR4E_SpawnBot>(spawner.Shared());
    gunCar = troops;
  } else {
    gunCar = root->AddComponent<Car_Attacking_MoveScript>();
  }
  // Empty only for the car that just carries troops, which thus gets no turret. For the others
  // mover is set at the end of this block, so it is filled by the time the shake is attached.
  if (gunCar) {
    auto gun = root->AddComponent<RotaBotTurretOrGun>();
    gun->rotaPartY = Child(frame.body, "GunYaw", m.car.gunMount - m.car.bodyPivot)->GetTransform();
    gun->rotaPartX = Child(gun->rotaPartY, "GunPitch", Vector3::Zero())->GetTransform();
    gun->rotaSpeedPartY = 90;
    gunCar->rotaGunSc = gun;
    gunCar->EffectFire = Child(gun->rotaPartX, "MuzzleFlash", {0, 0, 1});
    gunCar->EffectFire->SetActive(false);
    mover = gunCar;
  }
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  mover->shakeBody = shake;
  Ref<CarEffectBase> effect;
  // The seats, and not the kind, decide the effect, in the same way as they chose the spawner
  // above.
  if (m.pickupSeats.empty()) {
    auto plain = root->AddComponent<Cars_New_Effect>();
    plain->moveSc = mover;
    effect = plain;
  } else {
    auto pickup = root->AddComponent<Toyota_Hilux_Effect>();
    pickup->moveSc = mover;
    effect = pickup;
  }
  VehicleTemplates::FinishCar(m.car, frame, mover, effect);
  // Only these two mover types take the ground follower, and at most one of them is on the car.
  // The lookup is needed because the typed references ended with their branches.
  if (auto troops = root->GetComponent<Car_AttackingNSpawning_MoveScript>())
    troops->checkMapSc = effect->rotaBodyOnMapSc;
  if (auto carrier = root->GetComponent<Car_Spawning_MoveScript>()) carrier->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

Ref<GameObject> BuildRiderVan(const RiderVanModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Vector3 pivot = m.car.bodyPivot;
  auto van = root->AddComponent<Xe_KibblebusMove>();
  van->rotaStopBody = frame.body;
  const float half = m.car.track / 2;
  // Side 0 is left and side 1 right, for places, side doors and rear leaves alike, so index 0 is
  // the left one in both door lists. The places are children of the body, and so the riders move
  // with it until they get out.
  for (int side = 0; side < 2; ++side) {
    const std::vector<Vector3>& places = side == 0 ? m.leftPlaces : m.rightPlaces;
    std::vector<Ref<Transform>>& list = side == 0 ? van->listSpawnPosL : van->listSpawnPosR;
    for (size_t i = 0; i < places.size(); ++i)
      list.push_back(Child(frame.body, (side == 0 ? "LeftPlace" : "RightPlace") + std::to_string(i), places[i] - pivot)
                         ->GetTransform());
    Ref<GameObject> door = Child(frame.body, side == 0 ? "SideDoorLeft" : "SideDoorRight", Vector3::Zero());
    door->GetTransform()->SetLocalPosition({0, 0, 0.71f});
    van->sideDoors.push_back(door);
    // The leaves stand a quarter of the track from the middle: a track of 2 gives x -0.5 and 0.5.
    van->backDoors.push_back(Child(frame.body, side == 0 ? "RearDoorLeft" : "RearDoorRight",
                                   m.rearPlace - pivot + Vector3{side == 0 ? -half / 2 : half / 2, 0, 0}));
  }
  // The place behind the van hangs on the root, in contrast to the side places, and so keeps still
  // when the body sways.
  van->spawnPosB = Child(rootTrans, "RearPlace", m.rearPlace)->GetTransform();
  for (const char* wheel : {"BackWheelLeft", "BackWheelRight"})
    van->backWheels.push_back(Child(rootTrans, wheel, {0, 0.4f, -m.car.wheelBase / 2})->GetTransform());
  van->wheelLeftRotaY = Child(rootTrans, "SteerLeft", {-half, 0.4f, m.car.wheelBase / 2})->GetTransform();
  van->wheelRightRotaY = Child(rootTrans, "SteerRight", {half, 0.4f, m.car.wheelBase / 2})->GetTransform();
  van->wheelLeftRotaX = Child(van->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  van->wheelRightRotaX = Child(van->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();
  van->navObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
  auto effect = root->AddComponent<Xe_KibblebusEffect>();
  effect->moveScript = van;
  effect->rotaBody = frame.body;
  VehicleTemplates::FinishCar(m.car, frame, van, effect);
  van->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

void CheckBuilt(const AtvCarrierModel& m, const Ref<GameObject>& built) {
  Ref<OshkoshMATVMove> mover = built ? built->GetComponent<OshkoshMATVMove>() : Ref<OshkoshMATVMove>();
  if (!mover || !mover->botNet || !mover->botAgent) Fail(m.car.model, "the carrier cannot drive");
  if (!built->GetComponent<OshkoshMATVEffect>()) Fail(m.car.model, "the carrier has no effect");
  // Both counts must be two, since a door and a seat with the same index belong together.
  if (mover->DoorTrans.size() != 2 || mover->BotsInCarPos.size() != 2)
    Fail(m.car.model, "the carrier needs two doors with a gunner seat each");
  if (!mover->explosionSource) Fail(m.car.model, "no weak-point explosion template");
}
}  // namespace

const std::vector<AtvCarrierModel>& CarrierTemplates::AtvCarriers() {
  static const std::vector<AtvCarrierModel> models = [] {
    AtvCarrierModel atv;
    atv.car.model = "enemy_atv_carrier";
    atv.car.agentRadius = 1.5f;
    atv.car.moveSpeed = 8;
    atv.car.wheelBase = 3.6f;
    atv.car.track = 2.2f;
    atv.car.bodyPivot = {0, 1, 0};
    atv.car.explosion = ProjectileTemplates::kEnemyExplosion;
    atv.car.zones = {{"Hull", "Body", {0, 1.1f, 0}, {2.4f, 1.6f, 5.6f}},
                     {"Cabin", "Head", {0, 2.1f, 0.6f}, {2, 0.6f, 2}}};
    // The hull's front is at z 2.8 and this box covers 2.75 to 2.95, so the weak point shows 0.15
    // in front of it.
    atv.car.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.2f, 2.85f}, {1, 0.5f, 0.2f}}};
    // Right seat first, as in the door list of BuildAtvCarrier.
    atv.gunnerSeats = {{0.7f, 1.2f, 0.4f}, {-0.7f, 1.2f, 0.4f}};
    atv.riderSeats = {{0.6f, 1.6f, -1}, {-0.6f, 1.6f, -1}, {0.6f, 1.6f, -1.8f}, {-0.6f, 1.6f, -1.8f}};
    return std::vector<AtvCarrierModel>{atv};
  }();
  return models;
}

const std::vector<ConfigurableCarModel>& CarrierTemplates::ConfigurableCars() {
  static const std::vector<ConfigurableCarModel> models = [] {
    ConfigurableCarModel gun;
    gun.car.model = "enemy_gun_car";
    gun.car.explosion = ProjectileTemplates::kEnemyExplosion;
    gun.car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2, 1.2f, 4.4f}},
                     {"Cabin", "Head", {0, 1.8f, 0.6f}, {1.6f, 0.6f, 1.4f}}};
    ConfigurableCarModel troops = gun;
    troops.car.model = "enemy_troop_gun_car";
    troops.kind = ConfigurableCarModel::Kind::AttackingNSpawning;
    // Copied from the troop car, so the kind stays AttackingNSpawning; it is the seats alone that
    // make BuildConfigurableCar turn it into the pickup. The truck below starts again from the
    // plain gun car.
    ConfigurableCarModel pickup = troops;
    pickup.car.model = "enemy_pickup_gun_car";
    pickup.pickupSeats = {{-0.5f, 1.4f, -1}, {0.5f, 1.4f, -1}, {-0.5f, 1.4f, -1.8f}, {0.5f, 1.4f, -1.8f}};
    ConfigurableCarModel truck = gun;
    truck.car.model = "enemy_troop_truck";
    truck.kind = ConfigurableCarModel::Kind::Spawning;
    return std::vector<ConfigurableCarModel>{gun, troops, pickup, truck};
  }();
  return models;
}

void CarrierTemplates::RegisterConfigurableCar(const ConfigurableCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  Templates::Register(name, [model] { return BuildConfigurableCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  // The lookup by base type finds whichever mover the kind has put on the car.
  Ref<VehicleMovementBase> mover = built ? built->GetComponent<VehicleMovementBase>() : Ref<VehicleMovementBase>();
  if (!mover || !mover->botNet || !mover->botAgent) Fail(model.car.model, "the car cannot drive");
  Ref<GunCarMoveBase> gun = built->GetComponent<GunCarMoveBase>();
  // The two tests follow the kind: a pure troop truck needs no turret, a pure gun car needs no
  // spawner, and the mixed kind needs both. The spawner is looked up by its base type, so seats
  // and rear door count alike.
  if (model.kind != ConfigurableCarModel::Kind::Spawning && (!gun || !gun->rotaGunSc || !gun->EffectFire))
    Fail(model.car.model, "the gun car has no turret");
  if (model.kind != ConfigurableCarModel::Kind::Attacking && !built->GetComponent<SpawmBotBase>())
    Fail(model.car.model, "the troop car has no door spawner");
}

const std::vector<RiderVanModel>& CarrierTemplates::RiderVans() {
  static const std::vector<RiderVanModel> models = [] {
    RiderVanModel van;
    van.car.model = "enemy_rider_van";
    van.car.moveSpeed = 8;
    van.car.wheelBase = 3.4f;
    van.car.explosion = ProjectileTemplates::kEnemyExplosion;
    van.car.zones = {{"Hull", "Body", {0, 1.1f, 0}, {2, 1.8f, 5}}, {"Cabin", "Head", {0, 1.6f, 1.8f}, {1.8f, 0.8f, 1}}};
    van.leftPlaces = {{-0.5f, 0.6f, 0.4f}, {-0.5f, 0.6f, -0.6f}};
    van.rightPlaces = {{0.5f, 0.6f, 0.4f}, {0.5f, 0.6f, -0.6f}};
    return std::vector<RiderVanModel>{van};
  }();
  return models;
}

void CarrierTemplates::RegisterRiderVan(const RiderVanModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // Each side door lets out a fixed number of riders, so each side needs at least that many
  // places; the check runs before the template is registered.
  if (model.leftPlaces.size() < Xe_KibblebusMove::kPerDoor || model.rightPlaces.size() < Xe_KibblebusMove::kPerDoor)
    Fail(model.car.model, "each side door needs a place per rider it lets out");
  Templates::Register(name, [model] { return BuildRiderVan(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Xe_KibblebusMove> van = built ? built->GetComponent<Xe_KibblebusMove>() : Ref<Xe_KibblebusMove>();
  if (!van || !van->botNet || !van->botAgent || !built->GetComponent<Xe_KibblebusEffect>())
    Fail(model.car.model, "the van cannot drive");
}

void CarrierTemplates::RegisterDoorGunner(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, [model] { return BuildDoorGunner(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<BlueOnATVMove> gunner = built ? built->GetComponent<BlueOnATVMove>() : Ref<BlueOnATVMove>();
  if (!gunner || !gunner->botNet || !gunner->rocketSource) Fail(model, "the gunner has no hub or no rocket");
}

void CarrierTemplates::RegisterAtvCarrier(const AtvCarrierModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // Exactly two, to pair with the two doors the builder makes. CheckBuilt counts them once more on
  // the finished car.
  if (model.gunnerSeats.size() != 2) Fail(model.car.model, "the carrier has two gunner seats");
  if (model.riderSeats.empty()) Fail(model.car.model, "the carrier needs at least one ATV seat");
  Templates::Register(name, [model] { return BuildAtvCarrier(model); });
  CheckBuilt(model, Templates::Get(name));
}

// ==== The armoured rocket car and its group.

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

constexpr const char* kGroupModel = "enemy_panhard_group";

// The car can be knocked out and come back, so it is built twice over: an intact hull and a hidden
// wreck, both under the tilt node so that both follow the ground. Turret, launcher and recoil
// belong to the intact hull only.
Ref<GameObject> BuildCar(const PanhardCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto car = root->AddComponent<PanhardAML90Move>();
  // The intact hull carries the swaying body and the recoil rig; a wreck stands in for it while
  // the car is knocked out.
  car->Vehicalbody = Child(frame.tilt, "Hull", Vector3::Zero());
  // The hull node is put between tilt and body, so hiding this one object hides everything on the
  // intact car. The body has to move there, or it would stay visible beside the wreck.
  frame.body->SetParent(car->Vehicalbody->GetTransform(), true);
  car->rotaStopBody = frame.body;
  car->rotaFireBody = Part(car->Vehicalbody->GetTransform(), "FireAim", m.car.bodyPivot);
  car->rotaFireChil = Part(car->rotaFireBody, "FireRock", Vector3::Zero());
  car->rotaTurret = Part(frame.body, "Turret", m.car.gunMount - m.car.bodyPivot);
  car->rotaRocketLanch = Part(car->rotaTurret, "Launcher", Vector3::Zero());
  car->rocketLanchsPos = Part(car->rotaRocketLanch, "LaunchPoint", m.launchPoint);
  car->EffectFire = Hidden(car->rotaRocketLanch, "LaunchFlash", m.launchPoint);
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  car->ExplosionEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  const Ref<Transform>& rootTrans = root->GetTransform();
  // The wreck stands at the pivot, where the body stands, and its gun has the same offset as the
  // live turret. The gun therefore stays in place when the two are swapped.
  car->StepRecover = Hidden(frame.tilt, "Wreck", m.car.bodyPivot);
  car->RecoverGunRota = Part(car->StepRecover->GetTransform(), "WreckGun", m.car.gunMount - m.car.bodyPivot);
  car->recoverSmokeEffect = Hidden(rootTrans, "KnockOutSmoke", {0, 1.5f, 0});
  car->iconRecover = Hidden(rootTrans, "KnockOutIcon", {0, m.car.legalHeight + 2, 0});
  // The progress picture is on the icon object itself, so it shows and hides with the icon.
  car->iconRecoverProgress = car->iconRecover->AddComponent<Image>();
  car->recoverEffect = Hidden(rootTrans, "RepairSparks", {0, 1.5f, 0});
  car->recoveryEffect = Hidden(rootTrans, "RepairGlow", {0, 1.5f, 0});
  car->BonusDamageEffect = {Hidden(car->rotaTurret, "BonusGlow", Vector3::Zero())};
  const float half = m.car.track / 2;
  car->wheelLeftRotaX = Part(rootTrans, "WheelLeft", {-half, 0.4f, m.car.wheelBase / 2});
  car->wheelRightRotaX = Part(rootTrans, "WheelRight", {half, 0.4f, m.car.wheelBase / 2});
  car->BackWheel = Part(rootTrans, "WheelBack", {0, 0.4f, -m.car.wheelBase / 2});
  // A short sway at each stop, which the recoil plays backwards.
  car->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.2f, -4}, {0.6f, 0}};
  // Flat at 0, so the sway has no part about this axis, but with the same last key as the other
  // curve, at 0.6.
  car->rotaBodyOnStopY = AnimationCurve{{0, 0}, {0.6f, 0}};
  auto effect = root->AddComponent<PanhardAML90Effect>();
  effect->moveScript = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  return root;
}

Ref<GameObject> BuildGroup(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  hub->legal = Part(root->GetTransform(), "legal", {0, 1, 0});
  root->AddComponent<PanhardAMLGroup>()->botNet = hub;
  // The group's bar: three strips under a hidden node, three equal segments from red to green.
  Ref<GameObject> bar = Child(root->GetTransform(), "GroupBar", {0, 4, 0});
  // The drawing order follows the list: "Next" is 0, "Notice" 1 and "Current" 2, so the current
  // strip lies on top of the others. Reordering the names would cover it.
  int order = 0;
  for (const char* strip : {"Next", "Notice", "Current"})
    Child(bar->GetTransform(), strip, Vector3::Zero())->AddComponent<BarPicture>()->sortingOrder = order++;
  bar->SetActive(false);
  // The bar's component and the hub both get the transform of the same node; the node is hidden
  // until something shows it.
  auto control = root->AddComponent<PanhardAMLHealBar>();
  control->botNet = hub;
  control->healthBarTrans = bar->GetTransform();
  control->numberHealthBar = {{100, Color::Red()}, {100, Color::Yellow()}, {100, Color::Green()}};
  hub->healthBar = bar->GetTransform();
  return root;
}
}  // namespace

const std::vector<PanhardCarModel>& PanhardTemplates::Cars() {
  static const std::vector<PanhardCarModel> models = [] {
    PanhardCarModel car;
    car.car.model = "enemy_panhard_rocket_car";
    car.car.explosion = ProjectileTemplates::kEnemyExplosion;
    car.car.gunMount = {0, 2.1f, -0.2f};
    car.car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2.2f, 1.2f, 4.6f}},
                     {"Turret", "Head", {0, 1.9f, -0.2f}, {1.4f, 0.6f, 1.6f}}};
    return std::vector<PanhardCarModel>{car};
  }();
  return models;
}

void PanhardTemplates::RegisterCar(const PanhardCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  Templates::Register(name, [model] { return BuildCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<PanhardAML90Move> car = built ? built->GetComponent<PanhardAML90Move>() : Ref<PanhardAML90Move>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<PanhardAML90Effect>())
    Fail(model.car.model, "the car cannot drive");
  if (!car->rocketSource || !car->rocketLanchsPos) Fail(model.car.model, "no rocket template or launch point");
  // The recoil starts from the stop sway's last key.
  if (car->rotaBodyOnStopX.Length() == 0) Fail(model.car.model, "the recoil needs the stop sway's keys");
}

void PanhardTemplates::RegisterGroup(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, [model] { return BuildGroup(model); });
  Ref<GameObject> built = Templates::Get(name);
  // A group without its bar is refused too, because the builder puts both on the same object.
  if (!built || !built->GetComponent<PanhardAMLGroup>() || !built->GetComponent<PanhardAMLHealBar>())
    Fail(model, "the group has no group component or bar");
}

// ==== The Sherpa variants.

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;
using TemplateKit::Hidden;
using TemplateKit::Part;

constexpr const char* kPairModel = "enemy_rws_camo_duo";

// Gives both Sherpa models the same hull and turret mount, so a change here reaches the camo car
// and the gun car alike.
CarModel SherpaHull(const std::string& model) {
  CarModel car;
  car.model = model;
  car.explosion = ProjectileTemplates::kEnemyExplosion;
  car.gunMount = {0, 2.1f, -0.2f};
  car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2, 1.2f, 4.4f}}, {"Cabin", "Head", {0, 1.8f, 0.4f}, {1.6f, 0.6f, 1.6f}}};
  return car;
}

// The wheels both models spin: the front pair and the rear axle.
template <class Mover>
void AddWheels(const Ref<Mover>& car, const CarModel& m, const Ref<Transform>& rootTrans) {
  // There is no steering node here, so these front wheels only roll. Both movers have fields of
  // the same names, which is all the template asks for.
  const float half = m.track / 2;
  car->wheelLeftRotaX = Part(rootTrans, "WheelLeft", {-half, 0.4f, m.wheelBase / 2});
  car->wheelRightRotaX = Part(rootTrans, "WheelRight", {half, 0.4f, m.wheelBase / 2});
  car->WheelBackRota = Part(rootTrans, "WheelBack", {0, 0.4f, -m.wheelBase / 2});
}

Ref<GameObject> BuildCamoCar(const SherpaCamoCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  const Vector3 pivot = m.car.bodyPivot;
  auto car = root->AddComponent<SherpaRWSCamoMove>();
  car->rotaStopBody = frame.body;
  car->rotaTurret = Part(frame.body, "Turret", m.car.gunMount - pivot);
  car->rotaRocketLanch = Part(car->rotaTurret, "Launcher", Vector3::Zero());
  car->gunMuzzle = Hidden(car->rotaRocketLanch, "GunFlash", {0, 0, 1});
  // Keeps the model's order; RegisterCamoCar has made sure that there is at least one point.
  for (size_t i = 0; i < m.launchPoints.size(); ++i)
    car->rocketLanchsPos.push_back(Part(car->rotaRocketLanch, "LaunchPoint" + std::to_string(i), m.launchPoints[i]));
  car->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  AddWheels(car, m.car, rootTrans);
  // Adding pivot.y back undoes the subtraction for the height, so only the pivot's x and z are
  // taken off. With a track of 2.2 and a pivot of {0, 1, 0} the left door is at {-1.1, 0, 0.3}
  // from the body, level with the body's own origin and not 1 below it.
  car->Door = {Child(frame.body, "DoorLeft", Vector3{-m.car.track / 2, 0, 0.3f} - pivot + Vector3{0, pivot.y, 0}),
               Child(frame.body, "DoorRight", Vector3{m.car.track / 2, 0, 0.3f} - pivot + Vector3{0, pivot.y, 0})};
  car->NavObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
  // The rush eases off over the last 20 units before the drift; after it, over the last 5 of a leg.
  car->speedUpOnDrift = AnimationCurve{{10, 0.6f}, {30, 1}};
  car->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};
  auto troops = root->AddComponent<SherpaRWSCamoSpawmBot>();
  for (size_t i = 0; i < m.doorPoints.size(); ++i)
    troops->listSpawmBot.push_back(Part(rootTrans, "DoorPoint" + std::to_string(i), m.doorPoints[i]));
  // The spawner's general door point is the first of the list. front() needs a list that is not
  // empty, which RegisterCamoCar makes sure of.
  troops->spawmPos = troops->listSpawmBot.front();
  car->spawmBotBaseSc = troops;
  auto repair = root->AddComponent<RecoverHP>();
  repair->botNet = frame.hub;
  // The repair is on the car from the start but switched off, so the car does not heal until
  // something enables it.
  repair->SetEnabled(false);
  car->recoverHP = repair;
  car->preventPlayerRocket = VehicleTemplates::BuildInterceptorGuard(frame, m.interceptorPoints, pivot);
  auto effect = root->AddComponent<SherpaRWSCamoEffect>();
  effect->moveScript = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m.car, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

Ref<GameObject> BuildGunCar(const CarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto car = root->AddComponent<SherpaM2H2Move>();
  car->rotaStopBody = frame.body;
  car->rotaTurret = Part(frame.body, "Turret", m.gunMount - m.bodyPivot);
  car->rotaRocketLanch = Part(car->rotaTurret, "GunCradle", Vector3::Zero());
  car->gunMuzzle = Hidden(car->rotaRocketLanch, "GunFlash", {0, 0, 1});
  AddWheels(car, m, root->GetTransform());
  auto effect = root->AddComponent<SherpaM2H2Effect>();
  effect->moveScript = car;
  effect->carMoveBase = car;
  VehicleTemplates::FinishCar(m, frame, car, effect);
  car->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// Only a hub, an aim point and the pair component: the two cars come from their own templates, as
// with the other groups.
Ref<GameObject> BuildPair(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  hub->legal = Part(root->GetTransform(), "legal", {0, 1, 0});
  root->AddComponent<SherpaRWSCamoDuoMove>()->botNet = hub;
  return root;
}
}  // namespace

const std::vector<SherpaCamoCarModel>& SherpaTemplates::CamoCars() {
  static const std::vector<SherpaCamoCarModel> models = [] {
    SherpaCamoCarModel car;
    car.car = SherpaHull("enemy_rws_camo_car");
    return std::vector<SherpaCamoCarModel>{car};
  }();
  return models;
}

const std::vector<CarModel>& SherpaTemplates::GunCars() {
  static const std::vector<CarModel> models = {SherpaHull("enemy_m2h2_car")};
  return models;
}

void SherpaTemplates::RegisterCamoCar(const SherpaCamoCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  if (model.launchPoints.empty()) Fail(model.car.model, "the salvo needs a launch point");
  // The troop drop opens two side doors and lets the riders out by them.
  if (model.doorPoints.empty()) Fail(model.car.model, "the troop drop needs a door point");
  Templates::Register(name, [model] { return BuildCamoCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<SherpaRWSCamoMove> car = built ? built->GetComponent<SherpaRWSCamoMove>() : Ref<SherpaRWSCamoMove>();
  if (!car || !car->botNet || !car->botAgent || !built->GetComponent<SherpaRWSCamoEffect>())
    Fail(model.car.model, "the car cannot drive");
  // The spawner and the repair are used by the mover through these links, so they are checked on
  // the finished car along with the rocket.
  if (!car->rocketSource || !car->spawmBotBaseSc || !car->recoverHP)
    Fail(model.car.model, "no rocket template, troop spawner or regeneration");
}

void SherpaTemplates::RegisterGunCar(const CarModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model);
  Templates::Register(name, [model] { return BuildGunCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<SherpaM2H2Move> car = built ? built->GetComponent<SherpaM2H2Move>() : Ref<SherpaM2H2Move>();
  if (!car || !car->botNet || !car->botAgent || !car->rotaTurret || !built->GetComponent<SherpaM2H2Effect>())
    Fail(model.model, "the gun car cannot drive or has no turret");
}

void SherpaTemplates::RegisterCamoPair(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, [model] { return BuildPair(model); });
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<SherpaRWSCamoDuoMove>()) Fail(model, "the pair has no pair component");
}

// ==== The all-in-one cars.

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

// A hidden child at its parent's place.
Ref<GameObject> Hidden(const Ref<Transform>& parent, const std::string& name) {
  return TemplateKit::Hidden(parent, name, Vector3::Zero());
}

// Does not end in FinishCar like the other cars: D_Car gets hub, state and agent by hand, and the
// ground tilt is added separately. Whatever FinishCar takes over for other cars has to be set here
// if this one needs it.
Ref<GameObject> BuildAllInOneCar(const AllInOneCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  const Ref<BotNetwork>& hub = frame.hub;
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  // The agent steers and turns the car itself.
  frame.agent->updateRotation = true;
  // An acceleration equal to the speed brings the car from rest to full speed in about a second:
  // at 8 units per second it gains 8 per second.
  frame.agent->acceleration = m.car.moveSpeed;

  auto car = root->AddComponent<D_Car>();
  car->Bot = hub;
  car->state = hub->state;
  car->navAgent = frame.agent;
  car->RotaBody = VehicleTemplates::AddGroundTilt(m.car, frame);
  car->timeOutJump = m.timeOutJump;
  car->RocketEffectData.rocketEffectDatas = m.rocketEffects;

  // The turret: the aim markers sit in the same space as the pivot they steer.
  const Vector3 mount = m.turretMount - m.car.bodyPivot;
  // Each pivot has a marker with the same parent and place: YawPos beside Yaw on the body,
  // PitchPos beside Pitch under Yaw. The marker can be turned to the target at once and its local
  // rotation compared with the pivot's, which would not fit if their parents differed.
  car->Yaw = Child(frame.body, "TurretYaw", mount)->GetTransform();
  car->YawPos = Child(frame.body, "TurretYawAim", mount)->GetTransform();
  car->Pitch = Child(car->Yaw, "TurretPitch", Vector3::Zero())->GetTransform();
  car->PitchPos = Child(car->Yaw, "TurretPitchAim", Vector3::Zero())->GetTransform();
  auto shooter = root->AddComponent<EnemyShooter>();
  shooter->meBot = hub;
  shooter->Muzzle = Child(car->Pitch, "Muzzle", {0, 0, 2})->GetTransform();
  shooter->MuzzleFlash = Hidden(shooter->Muzzle, "MuzzleFlash");
  shooter->layerHit = (1 << 0) | (1 << TemplateKit::kBotLayer);
  shooter->projectiletertiary = Templates::Get(ProjectileTemplates::kEnemyBazookaRocket);
  // Hub and car point to the same shooter, so both must be changed together if it is ever
  // replaced.
  hub->shooter = shooter;
  car->Shoot = shooter;
  car->BzkEfx = Hidden(shooter->Muzzle, "BazookaFlash");

  car->right = Child(rootTrans, "SteerRight", m.sideMarker)->GetTransform();
  // The left marker is the right one with x reversed, which is why RegisterCar insists on a
  // positive x: otherwise left and right would change places.
  car->left = Child(rootTrans, "SteerLeft", {-m.sideMarker.x, m.sideMarker.y, m.sideMarker.z})->GetTransform();
  // The door is entry 0 and the seats follow, so seat i is positions[i + 1]; four seats make five
  // entries. The door stays on the root, and the seats move with the body.
  car->positions.push_back(Child(rootTrans, "Door", m.door)->GetTransform());
  for (size_t i = 0; i < m.seats.size(); ++i)
    car->positions.push_back(
        Child(frame.body, "Seat" + std::to_string(i), m.seats[i] - m.car.bodyPivot)->GetTransform());

  // Hidden while the car drives, since an obstacle that carves would cut the mesh away under the
  // car's own agent.
  car->OBS = Hidden(rootTrans, "Obstacle");
  auto carve = car->OBS->AddComponent<NavMeshObstacle>();
  carve->SetShape(NavMeshObstacleShape::Box);
  carve->SetSize(m.obstacleSize);
  carve->SetCarving(true);
  car->shadow = Child(rootTrans, "Shadow", Vector3::Zero());
  car->SmokeDount = Hidden(rootTrans, "SmokeScreen");
  car->BoatEfx = Hidden(rootTrans, "Wake");
  car->canvas = Hidden(rootTrans, "EffectIcon");
  car->electricity = Hidden(frame.body, "Electricity");
  car->frozen = Hidden(frame.body, "Frozen");
  car->flame = Hidden(frame.body, "Flame");
  return root;
}
// Shares the model type with the all-in-one car but has two weapons, a bazooka and a line gun, and
// markers for circling. Seats and rocket effects of the model are not read here.
Ref<GameObject> BuildBossCar(const AllInOneCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  const Ref<BotNetwork>& hub = frame.hub;
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  frame.agent->updateRotation = true;
  frame.agent->acceleration = m.car.moveSpeed;
  VehicleTemplates::AddGroundTilt(m.car, frame);
  auto boss = root->AddComponent<D_Boss_car>();
  boss->Bot = hub;
  boss->state = hub->state;
  boss->navAgent = frame.agent;
  boss->timeOutJump = m.timeOutJump;
  boss->directionTurn = Child(rootTrans, "DirectionTurn", Vector3::Zero())->GetTransform();
  boss->Right = Child(rootTrans, "SteerRight", m.sideMarker)->GetTransform();
  boss->Left = Child(rootTrans, "SteerLeft", {-m.sideMarker.x, m.sideMarker.y, m.sideMarker.z})->GetTransform();
  // The circling markers are fixed, 8 to each side and 2 ahead, and do not come from sideMarker as
  // the steering markers do.
  boss->RightCircle = Child(rootTrans, "CircleRight", {8, 0, 2})->GetTransform();
  boss->LeftCircle = Child(rootTrans, "CircleLeft", {-8, 0, 2})->GetTransform();
  const Vector3 mount = m.turretMount - m.car.bodyPivot;
  boss->Yaw = Child(frame.body, "BazookaYaw", mount)->GetTransform();
  boss->Pitch = Child(boss->Yaw, "BazookaPitch", Vector3::Zero())->GetTransform();
  boss->checkBzk = Child(frame.body, "BazookaCheck", mount)->GetTransform();
  // The line gun is 1.5 ahead of the bazooka and has its own yaw and pitch, so the two can aim at
  // different points. Each weapon's check node is fixed to the body at the weapon's mount and does
  // not turn with it.
  boss->YawLine = Child(frame.body, "LineGunYaw", mount + Vector3{0, 0, 1.5f})->GetTransform();
  boss->PitchLine = Child(boss->YawLine, "LineGunPitch", Vector3::Zero())->GetTransform();
  boss->checkLine = Child(frame.body, "LineGunCheck", mount + Vector3{0, 0, 1.5f})->GetTransform();
  auto shooter = root->AddComponent<EnemyShooter>();
  shooter->meBot = hub;
  shooter->Muzzle = Child(boss->Pitch, "Muzzle", {0, 0, 2})->GetTransform();
  shooter->layerHit = (1 << 0) | (1 << TemplateKit::kBotLayer);
  shooter->projectiletertiary = Templates::Get(ProjectileTemplates::kEnemyBazookaRocket);
  hub->shooter = shooter;
  boss->Shoot = shooter;
  boss->rocket = Templates::Get(ProjectileTemplates::kEnemyRocket);
  boss->PointMiniRocket = Child(frame.body, "MiniRocket", mount + Vector3{0, 0.5f, 0})->GetTransform();
  // The list holds only the door, at index 0, the same index as on the all-in-one car.
  boss->positions.push_back(Child(rootTrans, "Door", m.door)->GetTransform());
  boss->Smoke = Hidden(rootTrans, "Smoke");
  return root;
}
}  // namespace

const std::vector<AllInOneCarModel>& AllInOneTemplates::Cars() {
  static const std::vector<AllInOneCarModel> models = [] {
    AllInOneCarModel car;
    car.car.model = "enemy_allinone_car";
    car.car.moveSpeed = 8;
    car.car.wheelBase = 3.2f;
    car.car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2.2f, 1.4f, 4.6f}},
                     {"Cabin", "Head", {0, 1.8f, 0.8f}, {1.6f, 0.6f, 1.2f}}};
    car.seats = {{-0.6f, 1.4f, -0.8f}, {0.6f, 1.4f, -0.8f}, {-0.6f, 1.4f, -1.8f}, {0.6f, 1.4f, -1.8f}};
    RocketEffectData electric, frozen, flame;
    electric.effectType = EffectType::Electricity;
    electric.effectiveTime = 10;
    frozen.effectType = EffectType::Frozen;
    frozen.effectiveTime = 10;
    frozen.bonusSpeed = 0.5f;
    flame.effectType = EffectType::Flame;
    flame.sustainDamage = 20;
    car.rocketEffects = {electric, frozen, flame};
    // A copy of the finished car, made after hull, seats and effects were filled in, so the boss
    // has the same size and speed. Only the name and the seats differ.
    AllInOneCarModel boss = car;
    boss.car.model = "enemy_boss_car";
    boss.seats.clear();
    return std::vector<AllInOneCarModel>{car, boss};
  }();
  return models;
}

void AllInOneTemplates::RegisterCar(const AllInOneCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // Both markers must lie ahead, and x must be above 0 because the left one is made by reversing
  // it.
  if (model.sideMarker.x <= 0 || model.sideMarker.z <= 0)
    Fail(model.car.model, "the steering markers must stand ahead on either side");
  // Written as a negated comparison so that a value that is not a number is refused too; a plain
  // test for less than 0 would let it through.
  if (!(model.timeOutJump >= 0)) Fail(model.car.model, "the riders' jump time must not be negative");
  // The model's name chooses the builder, so the boss has to keep exactly this name. It has its
  // own checks and returns before the ones for D_Car, which it would fail.
  if (model.car.model == "enemy_boss_car") {
    Templates::Register(name, [model] { return BuildBossCar(model); });
    Ref<GameObject> built = Templates::Get(name);
    Ref<D_Boss_car> boss = built ? built->GetComponent<D_Boss_car>() : Ref<D_Boss_car>();
    if (!boss || !boss->Bot || !boss->navAgent || !boss->Shoot) Fail(model.car.model, "the boss car cannot drive");
    return;
  }
  Templates::Register(name, [model] { return BuildAllInOneCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<D_Car> car = built ? built->GetComponent<D_Car>() : Ref<D_Car>();
  if (!car || !car->Bot || !car->navAgent || !car->state) Fail(model.car.model, "the car cannot drive");
  if (!car->Shoot || !car->Shoot->projectiletertiary) Fail(model.car.model, "the car has no gun");
}

// ==== The train and its wagons.

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;

// Length of one car of the train, shared by the locomotive's box, the wagons' hulls and the
// obstacles so that they stay in proportion.
constexpr float kCarLength = 12;

}  // namespace

std::shared_ptr<AnimatorController> TrainTemplates::RailController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("Rail");
    c->AddFloat("SceneMove");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    // The two states are the same run in opposite directions, made by swapping the ends. The state
    // names are what the animators are told to play, so they must match the names used there.
    for (bool flowing : {true, false}) {
      const char* name = flowing ? "MoveTrainFlowing" : "MoveTrainBackflowing";
      auto clip = std::make_shared<AnimationClip>(name, TrainTemplates::kRailSeconds);
      const float from = flowing ? TrainTemplates::kRailFrom : TrainTemplates::kRailTo;
      const float to = flowing ? TrainTemplates::kRailTo : TrainTemplates::kRailFrom;
      // The curve is linear, so equal steps along the clip are equal distances on the rail. Cars
      // that start at different points of the clip and play at one speed therefore keep their
      // spacing. The empty path means the animated object itself, so each car needs an animator of
      // its own.
      clip->SetCurve("", AnimatedProperty::LocalPositionX,
                     AnimationCurve::Linear(0, from, TrainTemplates::kRailSeconds, to));
      base.AddState(name, clip, 1);
    }
    return c;
  }();
  return controller;
}

namespace {
void Box(const Ref<GameObject>& on, const std::string& tag, Vector3 size) {
  on->SetTag(tag);
  on->AddComponent<BoxCollider>()->SetSize(size);
}

Ref<GameObject> BuildTrain() {
  Ref<BotNetwork> hub = BotRoot("enemy_train");
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto train = root->AddComponent<VehicleTrainMove>();
  train->botNet = hub;
  train->LiveBody = Child(rootTrans, "LiveBody", Vector3::Zero());
  train->DieBody = Child(rootTrans, "DieBody", Vector3::Zero());
  train->DieBody->SetActive(false);
  Box(Child(train->LiveBody->GetTransform(), "Locomotive", {0, 2, 0}), "Body", {3, 4, kCarLength});
  hub->legal = Child(rootTrans, "legal", {0, 3, 0})->GetTransform();
  // Runs up to and including kHead, so there are ten cars: 0 to 8 for wagons and 9 for the
  // locomotive. Animators and obstacles have ten entries, but the mounts only nine, since nothing
  // is spawned on the locomotive; an index valid for one list may be too high for another.
  for (int i = 0; i <= VehicleTrainMove::kHead; ++i) {
    Ref<GameObject> car = Child(rootTrans, "Car" + std::to_string(i), Vector3::Zero());
    train->WagonsAtor.push_back(car->AddComponent<Animator>(TrainTemplates::RailController()));
    if (i < VehicleTrainMove::kHead)
      train->WagonsParent.push_back(Child(car->GetTransform(), "Mount", {0, 0, 0})->GetTransform());
    Ref<GameObject> block = Child(car->GetTransform(), "Obstacle", Vector3::Zero());
    auto carve = block->AddComponent<NavMeshObstacle>();
    carve->SetShape(NavMeshObstacleShape::Box);
    // The long side lies along x, the axis on which the rail clip moves the car. The width of 3.4
    // is a little more than the 3 of a wagon's hull.
    carve->SetSize({kCarLength, 4, 3.4f});
    train->NavObsList.push_back(carve);
  }
  train->audioSource = root->AddComponent<AudioSource>();
  return root;
}

// Common start of the wagons; hub, live and dead body go back through the reference parameters.
// The hull's collider is a child of the live body, so it goes when that is hidden. At 11 long it
// leaves a gap of 1 to the next car.
Ref<GameObject> WagonRoot(const std::string& model, Ref<BotNetwork>& hub, Ref<GameObject>& live,
                          Ref<GameObject>& dead) {
  hub = BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  live = Child(root->GetTransform(), "LiveBody", Vector3::Zero());
  dead = Child(root->GetTransform(), "DeadBody", Vector3::Zero());
  dead->SetActive(false);
  Box(Child(live->GetTransform(), "Hull", {0, 2, 0}), "Body", {kCarLength - 1, 4, 3});
  hub->legal = Child(root->GetTransform(), "legal", {0, 3, 0})->GetTransform();
  return root;
}

// The gun stands at height 4, the top of the hull box (centre 2, height 4). It hangs on the root
// and not on the live body, so hiding the live body does not hide the gun.
Ref<RotaBotTurretOrGun> Gun(const Ref<GameObject>& root) {
  auto gun = root->AddComponent<RotaBotTurretOrGun>();
  gun->rotaPartY = Child(root->GetTransform(), "GunYaw", {0, 4, 0})->GetTransform();
  gun->rotaPartX = Child(gun->rotaPartY, "GunPitch", Vector3::Zero())->GetTransform();
  return gun;
}

Ref<GameObject> BuildMachineGunWagon() {
  Ref<BotNetwork> hub;
  Ref<GameObject> live, dead;
  Ref<GameObject> root = WagonRoot("enemy_train_mg_wagon", hub, live, dead);
  auto wagon = root->AddComponent<Train_WagonsMachineGun>();
  wagon->botNet = hub;
  wagon->LiveBody = live;
  wagon->DeadBody = dead;
  wagon->rotaTurret = Gun(root);
  wagon->Muzzle = Child(wagon->rotaTurret->rotaPartX, "Muzzle", {0, 0, 1.5f});
  wagon->Muzzle->SetActive(false);
  return root;
}

Ref<GameObject> BuildRocketWagon() {
  Ref<BotNetwork> hub;
  Ref<GameObject> live, dead;
  Ref<GameObject> root = WagonRoot("enemy_train_rocket_wagon", hub, live, dead);
  auto wagon = root->AddComponent<Train_WagonsRocket>();
  wagon->botNet = hub;
  wagon->LiveBody = live;
  wagon->DeadBody = dead;
  wagon->rotaTurret = Gun(root);
  wagon->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  wagon->rocketStartPos.push_back(Child(wagon->rotaTurret->rotaPartX, "Launcher", {0, 0, 1.5f})->GetTransform());
  return root;
}

// Doors, looks and windows are lists that the wagon reads by index, and the spawner gets two exits
// at ground level and four places on the roof.
Ref<GameObject> BuildTroopWagon() {
  Ref<BotNetwork> hub;
  Ref<GameObject> live, dead;
  Ref<GameObject> root = WagonRoot("enemy_train_troop_wagon", hub, live, dead);
  const Ref<Transform>& rootTrans = root->GetTransform();
  auto wagon = root->AddComponent<Train_WagonsSpawmBot>();
  wagon->botNet = hub;
  wagon->LiveBody = live;
  wagon->DeadBody = dead;
  // Side 0 is the right one, at x 1.5, and side 1 the left, at -1.5: just the half width of the
  // hull. Each side has two leaves that start at the same place.
  for (int side = 0; side < 2; ++side) {
    auto& doors = side == 0 ? wagon->DoorRight : wagon->DoorLeft;
    const float x = side == 0 ? 1.5f : -1.5f;
    for (int leaf = 0; leaf < 2; ++leaf)
      doors.push_back(Child(rootTrans, "Door" + std::to_string(side) + std::to_string(leaf), {x, 1, 0}));
  }
  // Each look gets one window in each of the four sets, so window1 to window4 and ListWagons have
  // three entries and share the look's index.
  for (int look = 0; look < 3; ++look) {
    wagon->ListWagons.push_back(Child(live->GetTransform(), "Look" + std::to_string(look), Vector3::Zero()));
    for (auto* set : {&wagon->window1, &wagon->window2, &wagon->window3, &wagon->window4})
      set->push_back(Child(live->GetTransform(), "Window" + std::to_string(look), Vector3::Zero()));
  }
  wagon->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  wagon->explosionPos = Child(rootTrans, "ExplosionAt", {0, 2, 0})->GetTransform();
  auto spawner = root->AddComponent<WagonsSpawmBot>();
  spawner->botNet = hub;
  // The exits are 2.5 from the middle. The car's obstacle is 3.4 wide and reaches 1.7, so the
  // troops come out 0.8 beyond it, on mesh that is not cut away. Right is index 0, as with the
  // doors.
  spawner->SpawmPosList = {Child(rootTrans, "ExitRight", {2.5f, 0, 0})->GetTransform(),
                           Child(rootTrans, "ExitLeft", {-2.5f, 0, 0})->GetTransform()};
  // Height 4 is the top of the hull. The order runs round the roof: front right, front left, back
  // left, back right.
  spawner->ListPosBotOnWagons = {Child(rootTrans, "RoofFrontRight", {0.8f, 4, 1})->GetTransform(),
                                 Child(rootTrans, "RoofFrontLeft", {-0.8f, 4, 1})->GetTransform(),
                                 Child(rootTrans, "RoofBackLeft", {-0.8f, 4, -1})->GetTransform(),
                                 Child(rootTrans, "RoofBackRight", {0.8f, 4, -1})->GetTransform()};
  wagon->wagonsSpawmBot = spawner;
  return root;
}

// One builder for all the soldiers on the roof. Inside it Kind is the template parameter and hides
// the alias of the same name for the vehicle kinds.
template <class Kind>
Ref<GameObject> BuildRoofSoldier(const std::string& model) {
  Ref<BotNetwork> hub = BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  SoldierModel body;
  body.model = model;
  body.healthBar = false;
  BotTemplates::AddHitZones(root, body, hub->health);
  hub->legal = Child(root->GetTransform(), "legal", {0, body.legalHeight, 0})->GetTransform();
  auto rider = root->AddComponent<Kind>();
  rider->botNet = hub;
  rider->FirePos = Child(root->GetTransform(), "FirePos", {0.2f, 1.4f, 0.5f})->GetTransform();
  // Kinds derived from BotTalibanOnTrain get a flash, the others a rocket. It must be if
  // constexpr: the branch not taken is then not compiled for that kind, which may lack the field.
  if constexpr (std::is_base_of_v<BotTalibanOnTrain, Kind>) {
    rider->fireEffect = Child(rider->FirePos, "Flash", Vector3::Zero());
    rider->fireEffect->SetActive(false);
  } else {
    rider->rocket = Templates::Get(ProjectileTemplates::kEnemyRocket);
  }
  return root;
}

// A shorter overload of the junkyard family's Register: it takes no test and does not fetch the
// template, so a part missing from a train model is not noticed here.
void Register(const std::string& model, std::function<Ref<GameObject>()> build) {
  const std::string name = "Bot/" + model;
  if (!Templates::Contains(name)) Templates::Register(name, std::move(build));
}
}  // namespace

// Each name leads to one builder, and an unknown one fails. The projectile templates are not
// registered here, in contrast to the boss car family, so the rocket and the explosion must
// already be there when a builder looks them up.
void TrainTemplates::RegisterModel(const std::string& model) {
  if (model == "enemy_train") return Register(model, BuildTrain);
  if (model == "enemy_train_mg_wagon") return Register(model, BuildMachineGunWagon);
  if (model == "enemy_train_rocket_wagon") return Register(model, BuildRocketWagon);
  if (model == "enemy_train_troop_wagon") return Register(model, BuildTroopWagon);
  if (model == "enemy_train_rifleman")
    return Register(model, [] { return BuildRoofSoldier<BotTalibanOnTrain>("enemy_train_rifleman"); });
  if (model == "enemy_train_rocketeer")
    return Register(model, [] { return BuildRoofSoldier<BotMerenaryOnTrainTr>("enemy_train_rocketeer"); });
  if (model == "enemy_train_old_rifleman")
    return Register(model, [] { return BuildRoofSoldier<BotOnTrainTr>("enemy_train_old_rifleman"); });
  TemplateKit::Fail(model, "not a model of the train");
}
