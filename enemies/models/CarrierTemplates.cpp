#include "enemies/models/CarrierTemplates.h"

#include "battle/enemy/BotTemplates.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/infantry/BlueOnATVMove.h"
#include "enemies/models/InfantryTemplates.h"
#include "enemies/models/OshkoshMATVMove.h"
#include "enemies/models/TemplateKit.h"
#include "enemies/infantry/ATVRiders.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/anim/Animation.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Fail;

constexpr const char* kDoorGunner = "enemy_atv_door_gunner";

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
  mover->DoorTrans = {Child(body, "DoorRight", Vector3{halfWidth, 0.3f, 0.4f}),
                      Child(body, "DoorLeft", Vector3{-halfWidth, 0.3f, 0.4f})};
  mover->DoorAnim = Child(body, "LooseDoor", OshkoshMATVMove::kLooseDoorHome);
  for (size_t i = 0; i < m.gunnerSeats.size(); ++i)
    mover->BotsInCarPos.push_back(
        Child(body, "GunnerSeat" + std::to_string(i), m.gunnerSeats[i] - pivot)->GetTransform());
  mover->WheelBackRota = Child(rootTrans, "WheelBack", {0, 0.45f, -m.car.wheelBase / 2})->GetTransform();
  mover->wheelLeftRotaY = Child(rootTrans, "SteerLeft", {-m.car.track / 2, 0.45f, m.car.wheelBase / 2})->GetTransform();
  mover->wheelRightRotaY = Child(rootTrans, "SteerRight", {m.car.track / 2, 0.45f, m.car.wheelBase / 2})->GetTransform();
  mover->wheelLeftRotaX = Child(mover->wheelLeftRotaY, "WheelLeft", Vector3::Zero())->GetTransform();
  mover->wheelRightRotaX = Child(mover->wheelRightRotaY, "WheelRight", Vector3::Zero())->GetTransform();

  Ref<GameObject> obstacle = Child(rootTrans, "Obstacle", Vector3::Zero());
  auto carve = obstacle->AddComponent<NavMeshObstacle>();
  carve->SetShape(NavMeshObstacleShape::Box);
  carve->SetSize(m.obstacleSize);
  carve->SetCarving(true);
  mover->obs = obstacle;
  mover->weakPointBreak = Child(body, "WeakPointBroken", Vector3::Zero());
  mover->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  for (const char* side : {"DriftSmokeLeft", "DriftSmokeRight"})
    mover->DriftSmoke.push_back(Child(rootTrans, side, {0, 0.2f, -m.car.wheelBase / 2})->AddComponent<ParticleSystem>());
  mover->engineSound = root->AddComponent<AudioSource>();
  auto headUp = body->GetGameObject()->AddComponent<Animation>();
  headUp->SetPlayAutomatically(false);
  headUp->SetClip(std::make_shared<AnimationClip>("HeadUp", 0.8f));
  mover->HeadUpOnMove = headUp;

  auto riders = root->AddComponent<OshkoshMATVSpawmBot>();
  riders->botNet = frame.hub;
  for (size_t i = 0; i < m.riderSeats.size(); ++i)
    riders->BotStartPos.push_back(
        Child(body, "AtvSeat" + std::to_string(i), m.riderSeats[i] - pivot)->GetTransform());
  mover->spawmBotIdleOnVehicle = riders;

  auto effect = root->AddComponent<OshkoshMATVEffect>();
  effect->moveScript = mover;
  effect->carMoveBase = mover;
  VehicleTemplates::FinishCar(m.car, frame, mover, effect);
  mover->checkMapSc = effect->rotaBodyOnMapSc;
  return root;
}

void CheckBuilt(const AtvCarrierModel& m, const Ref<GameObject>& built) {
  Ref<OshkoshMATVMove> mover = built ? built->GetComponent<OshkoshMATVMove>() : Ref<OshkoshMATVMove>();
  if (!mover || !mover->botNet || !mover->botAgent) Fail(m.car.model, "the carrier cannot drive");
  if (!built->GetComponent<OshkoshMATVEffect>()) Fail(m.car.model, "the carrier has no effect");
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
    atv.car.weakPoints = {{"weak_engine", "WeakPoint", {0, 1.2f, 2.85f}, {1, 0.5f, 0.2f}}};
    atv.gunnerSeats = {{0.7f, 1.2f, 0.4f}, {-0.7f, 1.2f, 0.4f}};
    atv.riderSeats = {{0.6f, 1.6f, -1}, {-0.6f, 1.6f, -1}, {0.6f, 1.6f, -1.8f}, {-0.6f, 1.6f, -1.8f}};
    return std::vector<AtvCarrierModel>{atv};
  }();
  return models;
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
  if (model.gunnerSeats.size() != 2) Fail(model.car.model, "the carrier has two gunner seats");
  if (model.riderSeats.empty()) Fail(model.car.model, "the carrier needs at least one ATV seat");
  Templates::Register(name, [model] { return BuildAtvCarrier(model); });
  CheckBuilt(model, Templates::Get(name));
}

void CarrierTemplates::RegisterAll() {
  InfantryTemplates::RegisterAll();
  RegisterDoorGunner(kDoorGunner);
  for (const AtvCarrierModel& m : AtvCarriers()) RegisterAtvCarrier(m);
}
