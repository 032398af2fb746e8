/*
 * Turns car models, which are plain data, into templates that can be fetched by name. Cars
 * supplies the models, and RegisterCar checks one, registers a builder for it under "Bot/" plus
 * its model name and builds it once to prove the result. Both builders start from the common
 * vehicle frame, add the driving component and the shooter to its root, and hang markers and
 * hidden effects under the root or the body.
 */
#include "enemies/models/AllInOneTemplates.h"

#include "battle/enemy/EnemyShooter.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/D_Boss_car.h"
#include "enemies/models/D_Car.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/nav/NavMeshObstacle.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

// A hidden child at its parent's place.
Ref<GameObject> Hidden(const Ref<Transform>& parent, const std::string& name) {
  return TemplateKit::Hidden(parent, name, Vector3::Zero());
}

// Parts that must tilt with the car, such as turret, seats and status effects, go under the
// frame's body; steering markers, door, obstacle and shadow go under the root and stay out of the
// tilt.
Ref<GameObject> BuildAllInOneCar(const AllInOneCarModel& m) {
  const VehicleTemplates::CarFrame frame = VehicleTemplates::BuildFrame(m.car);
  const Ref<BotNetwork>& hub = frame.hub;
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  // The agent steers and turns the car itself.
  frame.agent->updateRotation = true;
  // An acceleration equal to the speed brings the car from rest to full speed in about a second, 8
  // m/s at 8 m/s².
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
  // Model points are measured from the root, so anything hung under the body has the body's pivot
  // taken off: with a pivot 1 m up, a mount at 2 m is placed at 1 m.
  car->Yaw = Child(frame.body, "TurretYaw", mount)->GetTransform();
  car->YawPos = Child(frame.body, "TurretYawAim", mount)->GetTransform();
  // Both pitch objects hang under the yaw pivot, so turning the turret carries them along, while
  // the pitch marker does not tilt with the pivot it steers.
  car->Pitch = Child(car->Yaw, "TurretPitch", Vector3::Zero())->GetTransform();
  car->PitchPos = Child(car->Yaw, "TurretPitchAim", Vector3::Zero())->GetTransform();
  auto shooter = root->AddComponent<EnemyShooter>();
  shooter->meBot = hub;
  shooter->Muzzle = Child(car->Pitch, "Muzzle", {0, 0, 2})->GetTransform();
  shooter->MuzzleFlash = Hidden(shooter->Muzzle, "MuzzleFlash");
  // One bit per layer number: layer 0 and the bot layer are in the mask, all others are left out.
  shooter->layerHit = (1 << 0) | (1 << TemplateKit::kBotLayer);
  // RegisterCar refuses the car when this is null, so the rocket's template has to be available
  // before the car is registered.
  shooter->projectiletertiary = Templates::Get(ProjectileTemplates::kEnemyBazookaRocket);
  hub->shooter = shooter;
  car->Shoot = shooter;
  car->BzkEfx = Hidden(shooter->Muzzle, "BazookaFlash");

  car->right = Child(rootTrans, "SteerRight", m.sideMarker)->GetTransform();
  // The mirror image of the right marker: (3, 0, 4) gives (-3, 0, 4). It lies on the left only
  // because RegisterCar demands a positive x.
  car->left = Child(rootTrans, "SteerLeft", {-m.sideMarker.x, m.sideMarker.y, m.sideMarker.z})->GetTransform();
  // The door must go in first: it takes index 0 and seat i takes index i + 1, so four seats make
  // five entries.
  car->positions.push_back(Child(rootTrans, "Door", m.door)->GetTransform());
  for (size_t i = 0; i < m.seats.size(); ++i)
    car->positions.push_back(
        Child(frame.body, "Seat" + std::to_string(i), m.seats[i] - m.car.bodyPivot)->GetTransform());

  // Carving cuts a hole in the navigation mesh, which would open under the car's own agent while
  // it drives. The obstacle therefore starts hidden and cuts nothing until it is switched on.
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
// Differs from the ordinary car in its second gun, its circling markers and its lack of seats and
// of a carving obstacle. The ground tilt is added but not kept in a field of the boss.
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
  // Fixed points 8 m to either side and 2 m ahead, the same for any model, unlike the steering
  // markers.
  boss->RightCircle = Child(rootTrans, "CircleRight", {8, 0, 2})->GetTransform();
  boss->LeftCircle = Child(rootTrans, "CircleLeft", {-8, 0, 2})->GetTransform();
  const Vector3 mount = m.turretMount - m.car.bodyPivot;
  boss->Yaw = Child(frame.body, "BazookaYaw", mount)->GetTransform();
  boss->Pitch = Child(boss->Yaw, "BazookaPitch", Vector3::Zero())->GetTransform();
  // Stands where the yaw pivot stands but under the body, so it keeps the body's direction while
  // the gun turns. The line gun's check point works the same way, 1.5 m further ahead.
  boss->checkBzk = Child(frame.body, "BazookaCheck", mount)->GetTransform();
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
  // Kept apart from the shooter's bazooka rocket: the boss holds this second projectile itself.
  boss->rocket = Templates::Get(ProjectileTemplates::kEnemyRocket);
  boss->PointMiniRocket = Child(frame.body, "MiniRocket", mount + Vector3{0, 0.5f, 0})->GetTransform();
  boss->positions.push_back(Child(rootTrans, "Door", m.door)->GetTransform());
  boss->Smoke = Hidden(rootTrans, "Smoke");
  return root;
}
}  // namespace

// Built on the first call; later calls return the same list, so references into it stay valid.
const std::vector<AllInOneCarModel>& AllInOneTemplates::Cars() {
  static const std::vector<AllInOneCarModel> models = [] {
    AllInOneCarModel car;
    car.car.model = "enemy_allinone_car";
    car.car.moveSpeed = 8;
    car.car.wheelBase = 3.2f;
    car.car.zones = {{"Hull", "Body", {0, 0.9f, 0}, {2.2f, 1.4f, 4.6f}},
                     {"Cabin", "Head", {0, 1.8f, 0.8f}, {1.6f, 0.6f, 1.2f}}};
    car.seats = {{-0.6f, 1.4f, -0.8f}, {0.6f, 1.4f, -0.8f}, {-0.6f, 1.4f, -1.8f}, {0.6f, 1.4f, -1.8f}};
    // Fields not set here keep the defaults of their type. Electricity and frost get a duration of
    // 10, flame a sustained damage instead.
    RocketEffectData electric, frozen, flame;
    electric.effectType = EffectType::Electricity;
    electric.effectiveTime = 10;
    frozen.effectType = EffectType::Frozen;
    frozen.effectiveTime = 10;
    frozen.bonusSpeed = 0.5f;
    flame.effectType = EffectType::Flame;
    flame.sustainDamage = 20;
    car.rocketEffects = {electric, frozen, flame};
    // Copied once the car is complete, so the boss shares its speed, wheel base, zones and rocket
    // effects. A change made to the car below this line would not reach the boss.
    AllInOneCarModel boss = car;
    boss.car.model = "enemy_boss_car";
    boss.seats.clear();
    return std::vector<AllInOneCarModel>{car, boss};
  }();
  return models;
}

// A name already registered returns at once, so repeated calls do no harm. The model's values are
// checked before registering; the built object can only be checked afterwards, by fetching it,
// which brings out a broken template here rather than at its first use in battle.
void AllInOneTemplates::RegisterCar(const AllInOneCarModel& model) {
  const std::string name = "Bot/" + model.car.model;
  if (Templates::Contains(name)) return;
  VehicleTemplates::CheckCar(model.car);
  // With x at 0 both markers would fall on the same spot, and a negative x would swap left and
  // right.
  if (model.sideMarker.x <= 0 || model.sideMarker.z <= 0)
    Fail(model.car.model, "the steering markers must stand ahead on either side");
  // Written as a negated comparison so that NaN is refused too; a plain "less than 0" would let it
  // through.
  if (!(model.timeOutJump >= 0)) Fail(model.car.model, "the riders' jump time must not be negative");
  // This exact name selects the boss's builder; any other model becomes an ordinary car.
  if (model.car.model == "enemy_boss_car") {
    Templates::Register(name, [model] { return BuildBossCar(model); });
    Ref<GameObject> built = Templates::Get(name);
    Ref<D_Boss_car> boss = built ? built->GetComponent<D_Boss_car>() : Ref<D_Boss_car>();
    if (!boss || !boss->Bot || !boss->navAgent || !boss->Shoot) Fail(model.car.model, "the boss car cannot drive");
    return;
  }
  // The model is captured by value, so the builder can run long after the caller's reference has
  // gone.
  Templates::Register(name, [model] { return BuildAllInOneCar(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<D_Car> car = built ? built->GetComponent<D_Car>() : Ref<D_Car>();
  if (!car || !car->Bot || !car->navAgent || !car->state) Fail(model.car.model, "the car cannot drive");
  if (!car->Shoot || !car->Shoot->projectiletertiary) Fail(model.car.model, "the car has no gun");
}
