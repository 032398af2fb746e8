/*
 * Turns ModelVehicle descriptions into complete vehicle templates and registers them by name.
 * RegisterModel checks the data, registers a builder and then inspects what was built. The builder
 * makes the common frame, lets one function per Kind add its mover, effect and moving parts, and
 * finishes with the steps shared by the kinds. The per-kind functions rely on the counts and
 * template names that CheckData has already passed, so a new requirement in one of them belongs in
 * CheckData too.
 */
#include "enemies/models/ModelTemplates.h"

#include <cmath>

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/models/CyberpunkTechnicalMove.h"
#include "enemies/models/DoubleCleckerMove.h"
#include "enemies/models/HammerHeadMove.h"
#include "enemies/models/MissileSystemMove.h"
#include "enemies/models/Stryker1128Move.h"
#include "enemies/models/Xe_SDHFZ222Move.h"
#include "enemies/models/Xe_TruckUniversalMissileMove.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"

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
  // The row is centred on the parent: three points 0.5 apart stand at x -0.5, 0 and 0.5, two
  // points 0.7 apart at -0.35 and 0.35. Index 0 is the leftmost, and a count of zero gives an
  // empty row.
  for (int i = 0; i < count; ++i)
    row.push_back(Part(parent, name + std::to_string(i),
                       {spacing * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)), y, z}));
  return row;
}
// A wheel on each side at every axle position.
void Axles(const Ref<Transform>& root, const std::vector<float>& axles, float track, std::vector<Ref<Transform>>& left,
           std::vector<Ref<Transform>>& right) {
  // Both lists are appended to in the order of `axles`, so the same index means the same axle on
  // either side. Callers that sort wheels into steered and driven ones depend on this.
  for (size_t i = 0; i < axles.size(); ++i) {
    left.push_back(Part(root, "WheelL" + std::to_string(i), {-track / 2, 0.5f, axles[i]}));
    right.push_back(Part(root, "WheelR" + std::to_string(i), {track / 2, 0.5f, axles[i]}));
  }
}

// What a per-kind function hands back to BuildModel, as base types, so that the shared finishing
// steps need not know the kind.
struct Built {
  Ref<PathVehicleBase> mover;
  Ref<AirPlaneEffectBase> effect;
};

// The tubes, their intact bodies and their broken bodies are three lists with one index: entry i
// of each stands at the same spot on the turret. With four tubes 0.6 apart, the spots are at x
// -0.9, -0.3, 0.3 and 0.9.
Built MissileSystem(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto carrier = root->AddComponent<MissileSystemMove>();
  carrier->rotaStopBody = hull.body;
  carrier->rotaTurret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  carrier->rocketLanchsPos = Row(carrier->rotaTurret, "Tube", m.launchPoints, 0.6f, 0.4f, 1);
  for (int i = 0; i < m.launchPoints; ++i) {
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

// The aimer turns two nested parts: yaw on the turret, pitch on the launcher above it. The muzzle
// and its flash hang on the pitch part and so follow both, while the interceptor points sit on the
// body and do not turn with the turret.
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
  // The shaker needs its body before its base curve is generated; the other kinds that use it keep
  // the same order.
  carrier->shakeBody->rotaBody = hull.body;
  carrier->shakeBody->GenerateBaseCurve();
  // Two steered axles in front (left and right of each), two driven ones behind; no track.
  WheelControll wheels;
  std::vector<Ref<Transform>> left, right;
  Axles(root->GetTransform(), {2.1f, 0.7f, -0.7f, -2.1f}, m.hull.track, left, right);
  // Axles are listed front to back, so indices 0 and 1 (z 2.1 and 0.7) go to the steered list and
  // 2 and 3 to the driven one. Each list ends up as left, right, left, right.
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
  turret->rotaPartX = Part(turret->rotaPartY, "Launcher", {0, 0.3f, 0.5f});
  return turret;
}

// Two steered wheels in front and two driven ones behind, on the speed-state mover; no track.
WheelControll FourWheels(const ModelVehicle& m, const Ref<Transform>& root) {
  WheelControll wheels;
  std::vector<Ref<Transform>> left, right;
  Axles(root, {1.6f, -1.6f}, m.hull.track, left, right);
  // Index 0 is the front axle at z 1.6 and index 1 the rear one at z -1.6, following the order
  // given to Axles.
  wheels.wheelRotaY = {left[0], right[0]};
  wheels.wheelRotaX = {left[1], right[1]};
  return wheels;
}

Built Truck(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto truck = root->AddComponent<Xe_TruckUniversalMissileMove>();
  truck->rotaStopBody = hull.body;
  truck->rotaTurretSc = TurretAimer(m, hull);
  // The tubes are children of the aimer's pitch part, so TurretAimer has to run first.
  truck->rocketLanchPos = Row(truck->rotaTurretSc->rotaPartX, "Tube", m.launchPoints, 0.5f, 0, 1);
  // One hidden smoke object for each tube, under the same index, though all of them share one
  // place on the body.
  for (int i = 0; i < m.launchPoints; ++i)
    truck->SmokeEffect.push_back(Hidden(hull.body, "Smoke" + std::to_string(i), {0, 1.5f, -2}));
  truck->rocketSource = Round(m.rocket);
  truck->explosionSource = Round(m.hull.explosion);
  // The live gun turret and its wreck stand at the same place, the wreck hidden, so one can
  // replace the other without a jump. The interceptor point further down is a child of the live
  // turret and goes with it.
  truck->turretGunLive = Child(hull.body, "GunTurret", {0, 1.6f, 1.6f});
  truck->turretGunDie = Hidden(hull.body, "GunTurretWreck", {0, 1.6f, 1.6f});
  // The weak point is the hub's own health component, not a separate one, so the mover watches the
  // same health that the frame set up.
  truck->weakPoint = hull.hub->health;
  truck->shakeBodySc = root->AddComponent<ShakeBodyCarTank>();
  truck->shakeBodySc->rotaBody = hull.body;
  truck->shakeBodySc->GenerateBaseCurve();
  auto prevent = root->AddComponent<PreventPlayerRocket>();
  prevent->botNet = hull.hub;
  prevent->miniRocketSource = Round(m.miniRocket);
  prevent->listRocketPos =
      NewArray<Ref<Transform>>({Part(truck->turretGunLive->GetTransform(), "Interceptor", {0, 0.3f, 0.5f})});
  truck->preventRocketScript = prevent;
  const Ref<Transform>& rootTrans = root->GetTransform();
  truck->wheelLeftRotaX = Part(rootTrans, "WheelFL", {-m.hull.track / 2, 0.5f, 1.8f});
  truck->wheelRightRotaX = Part(rootTrans, "WheelFR", {m.hull.track / 2, 0.5f, 1.8f});
  truck->WheelBackRota = Part(rootTrans, "WheelBL", {-m.hull.track / 2, 0.5f, -1.8f});
  truck->WheelBackRota1 = Part(rootTrans, "WheelBR", {m.hull.track / 2, 0.5f, -1.8f});
  auto effect = root->AddComponent<Xe_Truck_UniversalMissileEffect>();
  effect->moveSc = truck;
  return {truck, effect};
}

// The flash and the laser hang on the aimer's pitch part and follow its aim, while the overload
// smoke stays on the body. The mover and the effect refer to each other, and the effect also
// shares the beam's charge object, so the beam has to be set up before the effect.
Built HammerHead(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto vehicle = root->AddComponent<HammerHeadMove>();
  vehicle->rotaBotTurretOrGun = TurretAimer(m, hull);
  const Ref<Transform>& gun = vehicle->rotaBotTurretOrGun->rotaPartX;
  vehicle->GunMuzzle = Hidden(gun, "MuzzleFlash", {0, 0, 1.5f});
  vehicle->smokeOnOverLoad = Hidden(hull.body, "OverloadSmoke", {0, 1.5f, 0});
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
  effect->laserBeamChargeObj = vehicle->laserBeamSetting->ChargeObj;
  // Placed on the root and not on the body, so shaking or turning the body leaves the icon where
  // it is, 1.5 above the hull's legalHeight.
  effect->overLoadObj = Hidden(root->GetTransform(), "OverloadIcon", {0, m.hull.legalHeight + 1.5f, 0});
  vehicle->hammerHeadEffect = effect;
  return {vehicle, effect};
}

// Serves both the gun pickup and its laser variant. The two share the turret, launcher, launch
// point and wheels; the laser flag adds the beam on top of these.
Built Cyberpunk(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto pickup = root->AddComponent<CyberpunkTechnicalMove>();
  pickup->rotaStopBody = hull.body;
  pickup->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  pickup->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  pickup->rotaTurret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  pickup->rotaRocketLanch = Part(pickup->rotaTurret, "Launcher", {0, 0.4f, 0.3f});
  pickup->rocketLanchsPos = Part(pickup->rotaRocketLanch, "LaunchPoint", {0, 0, 1.2f});
  pickup->rocketSource = Round(m.rocket);
  pickup->GunMuzzle = Hidden(pickup->rotaTurret, "MuzzleFlash", {0.4f, 0.2f, 1});
  pickup->enemyHealth = hull.hub->health;
  pickup->isSciFi = m.laser;
  // The beam starts at the launch point's offset on the launcher (z 1.2), so both weapons fire
  // from the same spot. Without the flag no beam component is created, and laserBeamSetting is not
  // assigned.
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
  // Each weak point gets a hidden loose piece under the same index. The weak point's local
  // position is reused under the body, so piece and plate coincide as long as the weak point is
  // placed in the body's frame too.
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
  // For this kind launchPoints is the number of fragment points, spread evenly on a circle of
  // radius 4 around the root, starting straight ahead. With three of them the angles are 0, 120
  // and 240 degrees, giving about (0, 4), (3.46, -2) and (-3.46, -2) in x and z.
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
  effect->moveSc = car;
  return {car, effect};
}

Built DoubleClecker(const ModelVehicle& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto vehicle = root->AddComponent<DoubleCleckerMove>();
  vehicle->rotaStopBody = hull.body;
  vehicle->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  vehicle->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  vehicle->rotateCannon = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  // The same depth as the z of both barrels below; move them together.
  vehicle->cannonZPos = 1;
  vehicle->cannonLeft = Child(vehicle->rotateCannon, "BarrelLeft", {-0.35f, 0.2f, 1});
  vehicle->cannonRight = Child(vehicle->rotateCannon, "BarrelRight", {0.35f, 0.2f, 1});
  // Two points 0.7 apart land at x -0.35 and 0.35, in line with the barrels and 1.5 in front of
  // them. Index 0 belongs to the left barrel, 1 to the right.
  vehicle->listCannonPosition = Row(vehicle->rotateCannon, "CannonStart", 2, 0.7f, 0.2f, 2.5f);
  vehicle->bulletSource = Round(m.rocket);
  // Mounted 0.6 above the cannon's mount: with the mount at height 2.2, the machine gun is at 2.8
  // in the vehicle's coordinates. It hangs on the body, so it turns independently of the cannon.
  vehicle->rotateMachineGun = Part(hull.body, "MachineGun", {0.6f, m.hull.gunMount.y - m.hull.bodyPivot.y + 0.6f, -1});
  vehicle->muzzle = Hidden(vehicle->rotateMachineGun, "MachineGunFlash", {0, 0, 1})->GetTransform();
  auto effect = root->AddComponent<DoubleCleckerEffect>();
  effect->doubleCleckerMove = vehicle;
  effect->enemyHealth = hull.hub->health;
  effect->gunColli = Hidden(hull.body, "BrokenRadar", {0, 2, -1.5f});
  // The whole lamp and its broken twin share one position, and only the twin starts hidden.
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
  // Records the parent the aim point has now, before anything lifts it away. A hub with no aim
  // point gives an empty reference instead of a call through null.
  jammer->legalParent = hull.hub->legal ? hull.hub->legal->Parent() : Ref<Transform>();
  jammer->rocketSource = Round(m.rocket);
  jammer->minDistanceToEvade = 5;
  jammer->maxDistanceToEvade = 40;
  effect->jammingRadar = jammer;
  return {vehicle, effect};
}

// The order matters: the frame comes first because the per-kind functions hang parts on its body
// and use its hub, and FinishCar comes last because it takes the finished mover and effect.
Ref<GameObject> BuildModel(const ModelVehicle& m) {
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m.hull);
  Built built;
  // Every Kind needs a case here. Without one, `built` would stay empty and the line after the
  // switch would go through a null effect.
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
  built.effect->carMoveBase = built.mover.As<CarMoveBase>();
  // FinishCar returns the component that fits the body to the map. Three of the movers keep a
  // reference to it, and since it does not exist until now they get it here and not in their own
  // functions. A cast to another mover's type gives an empty reference and is skipped.
  Ref<RotaBodyOnMap> onMap = VehicleTemplates::FinishCar(m.hull, hull, built.mover, built.effect);
  if (Ref<Xe_TruckUniversalMissileMove> truck = built.mover.As<Xe_TruckUniversalMissileMove>())
    truck->checkMapSc = onMap;
  if (Ref<HammerHeadMove> vehicle = built.mover.As<HammerHeadMove>()) vehicle->checkMapSc = onMap;
  if (Ref<CyberpunkTechnicalMove> pickup = built.mover.As<CyberpunkTechnicalMove>()) pickup->checkMapSc = onMap;
  return hull.hub->GetGameObject();
}

// Marked as not returning, so code after a failed check may rely on what was checked: CheckBuilt
// uses `built` without another null test.
[[noreturn]] void Fail(const ModelVehicle& m, const std::string& why) { TemplateKit::Fail(m.hull.model, why); }

// Looks only at the description, before anything is registered or built, so a bad model leaves no
// entry in the registry. The meaning of launchPoints depends on the kind: tubes, interceptor
// points or fragment points.
void CheckData(const ModelVehicle& m) {
  VehicleTemplates::CheckCar(m.hull);
  switch (m.kind) {
    case Kind::MissileSystem:
      // The count is compared with the mover's own constant, so the tube lists built here have the
      // length the mover is written for.
      if (m.launchPoints != MissileSystemMove::kTubes) Fail(m, "a missile carrier has 4 launch tubes");
      break;
    case Kind::Stryker1128:
      if (m.rocket.empty() || m.miniRocket.empty()) Fail(m, "it needs its rocket and interceptor templates");
      if (m.launchPoints < 1) Fail(m, "it needs an interceptor launch point");
      break;
    case Kind::TruckUniversalMissile:
      if (m.rocket.empty() || m.miniRocket.empty()) Fail(m, "it needs its rocket and interceptor templates");
      if (m.launchPoints < 1) Fail(m, "it needs a launch point");
      if (m.hull.weakPoints.size() != 1) Fail(m, "the missile truck has one weak point");
      break;
    case Kind::HammerHead:
      break;
    case Kind::CyberpunkTechnical:
      // Only the gun variant must name a rocket; the laser variant may do without. The weak point
      // is required of both.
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

// Looks for faults that show only after the build: a mover without its agent or hub, an effect
// without its hub, or a round name with no template behind it. An absent object becomes an absent
// mover and is reported the same way.
void CheckBuilt(const ModelVehicle& m, const Ref<GameObject>& built) {
  Ref<PathVehicleBase> mover = built ? built->GetComponent<PathVehicleBase>() : Ref<PathVehicleBase>();
  if (!mover || !mover->botAgent || !mover->botNet) Fail(m, "the vehicle cannot drive");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->botNet) Fail(m, "the vehicle has no effect");
  // An empty explosion name means the model asks for none and passes; a name that was given but
  // left the effect without an object is an error.
  if (!m.hull.explosion.empty() && !effect->explosionObject)
    Fail(m, "no explosion template '" + m.hull.explosion + "'");
  for (const std::string* round : {&m.rocket, &m.miniRocket})
    if (!round->empty() && !Templates::Get(*round)) Fail(m, "no round template '" + *round + "'");
}

// The hull shared by the models below, differing only in name and speed. It has no weak points of
// its own; the kinds for which CheckData demands some get them in Models.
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

// The list is built once, on the first call, and the reference stays valid afterwards. The last
// three values of an entry are the interceptor or second round, the launch point count and the
// laser flag. The count is 0 for the kinds whose functions do not read it.
const std::vector<ModelVehicle>& ModelTemplates::Models() {
  static const std::vector<ModelVehicle> models = [] {
    std::vector<ModelVehicle> v;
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
    // The hull box is 6 long and ends at z -3. This box reaches from -2.85 to -3.05, so it sticks
    // out 0.05 behind the hull and can be hit from the rear.
    pickup.hull.weakPoints = {{"weak_fuel_tank", "WeakPoint", {0, 1, -2.95f}, {0.8f, 0.5f, 0.2f}}};
    v.push_back(pickup);
    // push_back has already copied the gun pickup, so changing the local variable now affects only
    // the laser variant. That one keeps the weak point, the speed and the rocket name.
    pickup.hull.model = "enemy_cyberpunk_technical_laser";
    pickup.laser = true;
    v.push_back(pickup);
    ModelVehicle scout{Hull("enemy_sdhfz_222", 9), Kind::SDHFZ222, "", "", 3, false};
    // The plates lie against the outside of the hull box: its side is at x 1.3 and the side plates
    // cover 1.3 to 1.4, its rear is at z -3 and the back plate covers -3 to -3.1. A wider or
    // longer hull needs them moved outwards, or it would swallow them.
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

// Calling this again for a registered name does nothing, so the first description wins. The
// builder holds its own copy of the model and does not depend on the caller's object staying
// alive. The built template is fetched straight away, so a broken model fails here, under its own
// name, and not when a bot is first spawned.
void ModelTemplates::RegisterModel(const ModelVehicle& model) {
  const std::string name = "Bot/" + model.hull.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  Templates::Register(name, [model] { return BuildModel(model); });
  CheckBuilt(model, Templates::Get(name));
}
