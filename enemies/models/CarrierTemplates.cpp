/*
 * Turns model descriptions into drivable carriers, gun and troop cars, rider vans and a door
 * gunner, and registers them under "Bot/" plus the model name. Each Register method returns early
 * when the name is taken, otherwise registers a builder, fetches the result and checks the
 * references it needs to work. The vehicle builders share one order: BuildFrame makes the hub and
 * body, the mover and its parts are hung on them, FinishCar joins mover and effect, and then the
 * mover takes the map component from the effect. Rockets and explosions are fetched by name and
 * are not registered here.
 */
#include "enemies/models/CarrierTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/scene/BotTemplates.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/ATVRiders.h"
#include "enemies/infantry/BlueOnATVMove.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/models/AttackingCars.h"
#include "enemies/models/OshkoshMATVMove.h"
#include "enemies/models/Xe_BTR60_Effect.h"
#include "enemies/models/Xe_KibblebusMove.h"
#include "enemies/vehicles/Cars_New_Effect.h"
#include "enemies/vehicles/Door_Controller.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/anim/Animation.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

constexpr const char* kDoorGunner = "enemy_atv_door_gunner";

std::shared_ptr<AnimatorController> DoorGunnerController() {
  // Built on the first call and then shared by all door gunners, so a change to it reaches every
  // one of them.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("DoorGunner");
    c->AddTrigger("StartFire");
    c->AddTrigger("Dead");
    c->AddBool("Phase2");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    // The IK pass lets BlueOnATVIK, on the same object as the Animator, adjust the pose after the
    // clips; without it the layer would not ask for IK.
    base.ikPass = true;
    base.AddState("WinBZK_Idle", std::make_shared<AnimationClip>("WinBZK_Idle", 1, WrapMode::Loop));
    base.AddState("WinBZK_Fire", std::make_shared<AnimationClip>("WinBZK_Fire", 0.8f));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 1.5f));
    // From any state, so a new shot can start from the idle; the transition below returns to the
    // idle once the 0.8 clip has played through.
    base.AddAnyStateTransition("WinBZK_Fire").If("StartFire");
    base.AddAnyStateTransition("Dead").If("Dead");
    base.AddTransition("WinBZK_Fire", "WinBZK_Idle").ExitTime(1.0f);
    return c;
  }();
  return controller;
}

// Builds the gunner as a bot of its own, with its own hub, health and hit zones, so it can be hurt
// apart from the car it sits in. Hit zones come from the default SoldierModel with just the name
// and the health bar changed.
Ref<GameObject> BuildDoorGunner(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  SoldierModel body;
  body.model = model;
  // Set before AddHitZones, which is handed this model.
  body.healthBar = false;
  BotTemplates::AddHitZones(root, body, hub->health);
  hub->legal = Child(root->GetTransform(), "legal", {0, body.legalHeight, 0})->GetTransform();
  auto ator = root->AddComponent<Animator>(DoorGunnerController());
  // The IK component and the mover share one Animator, so aiming and firing act on the same pose.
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

// Builds the carrier from its frame outward: mover, turret, doors and seats, wheels, obstacle,
// riders, then the effect. The model gives its points from the car's root, and those hung on the
// body have the pivot taken off: with pivot {0, 1, 0}, a gunner seat at {0.7, 1.2, 0.4} becomes
// {0.7, 0.2, 0.4} on the body.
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
  // The same shape over a shorter span: 1 at 8, down to 0.4 at 3. The lowest key is above zero, so
  // the curve alone slows the car but does not halt it.
  mover->speedDownOnStop = AnimationCurve{{3, 0.4f}, {8, 1}};

  auto gun = root->AddComponent<RotaBotTurretOrGun>();
  gun->rotaPartY = Child(body, "Turret", m.turretMount - pivot)->GetTransform();
  // The pitch part hangs on the yaw part, so raising the gun follows the turret's heading and each
  // part turns about one axis.
  gun->rotaPartX = Child(gun->rotaPartY, "TurretGun", Vector3::Zero())->GetTransform();
  gun->rotaSpeedPartY = 90;
  gun->rotaSpeedPartX = 45;
  mover->rotaTurretToTarget = gun;
  // Both flashes sit on the pitch part, so they stay at the muzzle however the gun is aimed.
  mover->gunMuzzle = Child(gun->rotaPartX, "GunFlash", {0, 0, 1.2f});
  mover->gunMuzzleLowHP = Child(gun->rotaPartX, "GunFlashLowHP", {0, 0, 1.2f});

  // Puts the doors just outside the wheels: a track of 2.2 gives 1.2, which is also half the width
  // of the 2.4 hull zone.
  const float halfWidth = m.car.track / 2 + 0.1f;
  // Right door first, left second. The gunner seats are listed in the same order, so one index
  // names a door and the seat behind it; swapping one list alone would put gunners at the wrong
  // door.
  mover->DoorTrans = {Child(body, "DoorRight", Vector3{halfWidth, 0.3f, 0.4f}),
                      Child(body, "DoorLeft", Vector3{-halfWidth, 0.3f, 0.4f})};
  // This position is already in the body's own space, so no pivot is taken off.
  mover->DoorAnim = Child(body, "LooseDoor", OshkoshMATVMove::kLooseDoorHome);
  for (size_t i = 0; i < m.gunnerSeats.size(); ++i)
    mover->BotsInCarPos.push_back(
        Child(body, "GunnerSeat" + std::to_string(i), m.gunnerSeats[i] - pivot)->GetTransform());
  // The wheels hang on the root and not on the body, so they stay on the ground when the body
  // leans or shakes. A wheel base of 3.6 puts them 1.8 behind and ahead of the middle.
  mover->WheelBackRota = Child(rootTrans, "WheelBack", {0, 0.45f, -m.car.wheelBase / 2})->GetTransform();
  mover->wheelLeftRotaY = Child(rootTrans, "SteerLeft", {-m.car.track / 2, 0.45f, m.car.wheelBase / 2})->GetTransform();
  mover->wheelRightRotaY =
      Child(rootTrans, "SteerRight", {m.car.track / 2, 0.45f, m.car.wheelBase / 2})->GetTransform();
  // Steering turns the outer node and rolling the inner one. With both on one node, the rolling
  // axis would get mixed with the steering angle.
  mover->wheelLeftRotaX = Child(mover->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  mover->wheelRightRotaX = Child(mover->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();

  mover->obs = VehicleTemplates::BuildStandingObstacle(frame, m.obstacleSize);
  mover->weakPointBreak = Child(body, "WeakPointBroken", Vector3::Zero());
  mover->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  for (const char* side : {"DriftSmokeLeft", "DriftSmokeRight"})
    mover->DriftSmoke.push_back(
        Child(rootTrans, side, {0, 0.2f, -m.car.wheelBase / 2})->AddComponent<ParticleSystem>());
  mover->engineSound = root->AddComponent<AudioSource>();
  auto headUp = body->GetGameObject()->AddComponent<Animation>();
  // Otherwise the clip would start by itself as soon as the car appears; this way it waits until
  // it is asked for.
  headUp->SetPlayAutomatically(false);
  headUp->SetClip(std::make_shared<AnimationClip>("HeadUp", 0.8f));
  mover->HeadUpOnMove = headUp;

  auto riders = root->AddComponent<OshkoshMATVSpawmBot>();
  riders->botNet = frame.hub;
  // One start position per rider seat, in the model's order, hung on the body so that riders move
  // with the car.
  for (size_t i = 0; i < m.riderSeats.size(); ++i)
    riders->BotStartPos.push_back(Child(body, "AtvSeat" + std::to_string(i), m.riderSeats[i] - pivot)->GetTransform());
  mover->spawmBotIdleOnVehicle = riders;

  auto effect = root->AddComponent<OshkoshMATVEffect>();
  // Two fields for the same mover, one of its exact type and one of the base type; both have to be
  // set.
  effect->moveScript = mover;
  effect->carMoveBase = mover;
  VehicleTemplates::FinishCar(m.car, frame, mover, effect);
  // Read after FinishCar, because nothing before that call sets the effect's map component; copied
  // earlier, it would be empty.
  mover->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

// The rear door of a troop car: a spawner at its door point, a pair of doors and an obstacle.
template <class Mover>
void AddRearDoor(const ConfigurableCarModel& m, const VehicleTemplates::CarFrame& frame, const Ref<Mover>& mover,
                 Ref<SpawmBotBase>& spawner) {
  // Works for any mover with doorControll and navObs, which is why it is a template: the spawning
  // and the attacking troop cars both use it.
  const Ref<Transform>& rootTrans = frame.hub->GetGameObject()->GetTransform();
  auto door = frame.hub->GetGameObject()->AddComponent<Xe_BTR4E_SpawnBot>();
  // The door point hangs on the root and takes the model's position as it is. The two doors hang
  // on the body, so they have the pivot taken off and stand 0.5 to either side of it.
  door->spawmPos = Child(rootTrans, "DoorPoint", m.rearDoor)->GetTransform();
  // Handed back through the reference because the two callers store it in fields of different
  // types.
  spawner = door;
  auto doors = frame.hub->GetGameObject()->AddComponent<Door_Controller>();
  doors->Door1 = Child(frame.body, "RearDoorLeft", m.rearDoor - m.car.bodyPivot + Vector3{-0.5f, 0, 0})->GetTransform();
  doors->Door2 = Child(frame.body, "RearDoorRight", m.rearDoor - m.car.bodyPivot + Vector3{0.5f, 0, 0})->GetTransform();
  doors->rotateValueTo = 100;
  mover->doorControll = doors;
  // The obstacle is 0.4 wider than the track and 2 longer than the wheel base, so it also covers
  // the overhang around the wheels.
  mover->navObs = VehicleTemplates::BuildStandingObstacle(frame, {m.car.track + 0.4f, 2, m.car.wheelBase + 2});
}

// The model's kind picks the mover: Spawning gives a car with a rear door and no gun,
// AttackingNSpawning a gun with pickup seats or a rear door, and what remains a plain gun car. The
// gun, shake and effect are then added through base types, so that part is written once.
Ref<GameObject> BuildConfigurableCar(const ConfigurableCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  Ref<GameObject> root = frame.hub->GetGameObject();
  // One of these two is set in each branch. A gun car reaches mover through gunCar further down,
  // so mover is set by the time the shake needs it.
  Ref<VehicleMovementBase> mover;
  Ref<GunCarMoveBase> gunCar;
  if (m.kind == ConfigurableCarModel::Kind::Spawning) {
    auto carrier = root->AddComponent<Car_Spawning_MoveScript>();
    Ref<SpawmBotBase> spawner;
    AddRearDoor(m, frame, carrier, spawner);
    carrier->spawnbotSc = spawner;
    mover = carrier;
  } else if (m.kind == ConfigurableCarModel::Kind::AttackingNSpawning && !m.pickupSeats.empty()) {
    // Seats in the model decide between the two troop cars: with seats the riders start on the
    // pickup's bed, without them the branch below builds a rear door.
    auto troops = root->AddComponent<Car_AttackingNSpawning_MoveScript>();
    auto pickup = root->AddComponent<Toyota_Hilux_SpawnBot>();
    for (size_t i = 0; i < m.pickupSeats.size(); ++i)
      pickup->listSpawnPos.push_back(
          Child(frame.body, "PickupSeat" + std::to_string(i), m.pickupSeats[i] - m.car.bodyPivot)->GetTransform());
    troops->spawnBotScType1 = pickup;
    gunCar = troops;
  } else if (m.kind == ConfigurableCarModel::Kind::AttackingNSpawning) {
    auto troops = root->AddComponent<Car_AttackingNSpawning_MoveScript>();
    Ref<SpawmBotBase> spawner;
    AddRearDoor(m, frame, troops, spawner);
    // The cast is unchecked. It holds because AddRearDoor puts an Xe_BTR4E_SpawnBot into spawner;
    // giving it another spawner type there means changing this line too.
    troops->spawnBotScType2 = std::static_pointer_cast<Xe_BTR4E_SpawnBot>(spawner.Shared());
    gunCar = troops;
  } else {
    gunCar = root->AddComponent<Car_Attacking_MoveScript>();
  }
  // Skipped for the Spawning kind, which has no gun.
  if (gunCar) {
    auto gun = root->AddComponent<RotaBotTurretOrGun>();
    gun->rotaPartY = Child(frame.body, "GunYaw", m.car.gunMount - m.car.bodyPivot)->GetTransform();
    gun->rotaPartX = Child(gun->rotaPartY, "GunPitch", Vector3::Zero())->GetTransform();
    gun->rotaSpeedPartY = 90;
    gunCar->rotaGunSc = gun;
    gunCar->EffectFire = Child(gun->rotaPartX, "MuzzleFlash", {0, 0, 1});
    // Hidden from the start, so the car does not appear with its muzzle flash burning.
    gunCar->EffectFire->SetActive(false);
    mover = gunCar;
  }
  auto shake = root->AddComponent<ShakeBodyCarTank>();
  shake->rotaBody = frame.body;
  mover->shakeBody = shake;
  Ref<CarEffectBase> effect;
  // The effect follows from the seats alone, not from the kind.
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
  // checkMapSc is set through the exact mover type, so the two troop movers are looked up again. A
  // plain gun car matches neither lookup and goes without.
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
  // Side 0 is left and side 1 right. Places and list are references, so the pushes land in the
  // van's own lists, and doors are added in the same left, right order.
  for (int side = 0; side < 2; ++side) {
    const std::vector<Vector3>& places = side == 0 ? m.leftPlaces : m.rightPlaces;
    std::vector<Ref<Transform>>& list = side == 0 ? van->listSpawnPosL : van->listSpawnPosR;
    for (size_t i = 0; i < places.size(); ++i)
      list.push_back(Child(frame.body, (side == 0 ? "LeftPlace" : "RightPlace") + std::to_string(i), places[i] - pivot)
                         ->GetTransform());
    Ref<GameObject> door = Child(frame.body, side == 0 ? "SideDoorLeft" : "SideDoorRight", Vector3::Zero());
    door->GetTransform()->SetLocalPosition({0, 0, 0.71f});
    van->sideDoors.push_back(door);
    // The rear doors stand a quarter of the track to either side of the rear place.
    van->backDoors.push_back(Child(frame.body, side == 0 ? "RearDoorLeft" : "RearDoorRight",
                                   m.rearPlace - pivot + Vector3{side == 0 ? -half / 2 : half / 2, 0, 0}));
  }
  // On the root, so the model's rear place is used without taking off the pivot.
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

// Checks the built carrier, not the model. The first test covers an empty template too, and the
// later lines can use built and mover because Fail does not return.
void CheckBuilt(const AtvCarrierModel& m, const Ref<GameObject>& built) {
  Ref<OshkoshMATVMove> mover = built ? built->GetComponent<OshkoshMATVMove>() : Ref<OshkoshMATVMove>();
  if (!mover || !mover->botNet || !mover->botAgent) Fail(m.car.model, "the carrier cannot drive");
  if (!built->GetComponent<OshkoshMATVEffect>()) Fail(m.car.model, "the carrier has no effect");
  if (mover->DoorTrans.size() != 2 || mover->BotsInCarPos.size() != 2)
    Fail(m.car.model, "the carrier needs two doors with a gunner seat each");
  if (!mover->explosionSource) Fail(m.car.model, "no weak-point explosion template");
}
}  // namespace

// The table is made on the first call and kept for the rest of the program, so the returned
// reference stays valid.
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
    // The weak point sits on the nose: the hull ends at z 2.8 and this box spans 2.75 to 2.95, so
    // it stands out in front and a shot from ahead meets it before the hull.
    atv.car.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.2f, 2.85f}, {1, 0.5f, 0.2f}}};
    // Right seat first, to match the order of the doors in BuildAtvCarrier.
    atv.gunnerSeats = {{0.7f, 1.2f, 0.4f}, {-0.7f, 1.2f, 0.4f}};
    atv.riderSeats = {{0.6f, 1.6f, -1}, {-0.6f, 1.6f, -1}, {0.6f, 1.6f, -1.8f}, {-0.6f, 1.6f, -1.8f}};
    return std::vector<AtvCarrierModel>{atv};
  }();
  return models;
}

// Each variant starts as a copy of an earlier one, so the order of the lines matters: a value set
// on gun before the first copy reaches all four cars, one set after it does not.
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
    // Copied from troops, so it keeps the AttackingNSpawning kind; the seats are what turn it from
    // a rear-door car into a pickup.
    ConfigurableCarModel pickup = troops;
    pickup.car.model = "enemy_pickup_gun_car";
    pickup.pickupSeats = {{-0.5f, 1.4f, -1}, {0.5f, 1.4f, -1}, {-0.5f, 1.4f, -1.8f}, {0.5f, 1.4f, -1.8f}};
    // Copied from gun and not from pickup, so it has no seats and gets the rear door.
    ConfigurableCarModel truck = gun;
    truck.car.model = "enemy_troop_truck";
    truck.kind = ConfigurableCarModel::Kind::Spawning;
    return std::vector<ConfigurableCarModel>{gun, troops, pickup, truck};
  }();
  return models;
}

void CarrierTemplates::RegisterConfigurableCar(const ConfigurableCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  // The first model under a name wins: a later one with the same name is ignored, even when its
  // values differ.
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // The builder keeps its own copy of the model, so the caller's may go away before a car is
  // built.
  Templates::Register(name, [model] { return BuildConfigurableCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<VehicleMovementBase> mover = built ? built->GetComponent<VehicleMovementBase>() : Ref<VehicleMovementBase>();
  if (!mover || !mover->botNet || !mover->botAgent) Fail(model.car.model, "the car cannot drive");
  Ref<GunCarMoveBase> gun = built->GetComponent<GunCarMoveBase>();
  // The first test has already ruled out an empty template. From here the kind decides what must
  // be there: all but Spawning need a turret and a muzzle flash, and all but Attacking need a
  // spawner, found by its base type whether it is a door or a pickup.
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
    // Two places on each side, mirrored in x.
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
  // Tested before registering, so a van short of places does not end up in the registry. More
  // places than kPerDoor are accepted.
  if (model.leftPlaces.size() < Xe_KibblebusMove::kPerDoor || model.rightPlaces.size() < Xe_KibblebusMove::kPerDoor)
    Fail(model.car.model, "each side door needs a place per rider it lets out");
  Templates::Register(name, [model] { return BuildRiderVan(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Xe_KibblebusMove> van = built ? built->GetComponent<Xe_KibblebusMove>() : Ref<Xe_KibblebusMove>();
  if (!van || !van->botNet || !van->botAgent || !built->GetComponent<Xe_KibblebusEffect>())
    Fail(model.car.model, "the van cannot drive");
}

// The gunner has no car model, so there is nothing to check up front; the built object is tested
// for its hub and its rocket.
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
  // Exactly two, because the builder makes two doors and pairs them with the seats by index. A
  // third seat would have no door, and a single one would leave a door without a gunner.
  if (model.gunnerSeats.size() != 2) Fail(model.car.model, "the carrier has two gunner seats");
  if (model.riderSeats.empty()) Fail(model.car.model, "the carrier needs at least one ATV seat");
  Templates::Register(name, [model] { return BuildAtvCarrier(model); });
  CheckBuilt(model, Templates::Get(name));
}
