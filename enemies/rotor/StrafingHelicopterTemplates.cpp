/*
 * Builds two kinds of attack helicopter from model data and registers them under "Bot/" names. The
 * circling kind starts from the shared aircraft frame and hands the effect's damage parts on to
 * its mover, while the diving kind is assembled here from a bare hub. In both, flight and gun are
 * separate components on the root that share the hub; the diving pair also point at each other.
 * Register checks the data before the build and the object after it.
 */
#include "enemies/rotor/StrafingHelicopterTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/HeliMove.h"
#include "enemies/air/HeliSHMove.h"
#include "enemies/common/TemplateKit.h"
#include "engine/anim/Controller.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Round;

// The bullets meet the ground, the enemies' bodies and the local player.
constexpr int kGunMask = (1 << 0) | (1 << 9) | (1 << 12);

Ref<GameObject> BuildCircling(const StrafingHelicopterModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m.frame);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<HeliSHMove>();
  auto effect = root->AddComponent<HeliSHEffect>();
  // Has to come before the lines below: they read the effect's damage steps and explosion object,
  // which nothing else in this function sets.
  AirTemplates::FinishFrame(m.frame, frame, mover, effect);
  effect->moveScript = mover;
  mover->bot = frame.hub;
  mover->heliBody = Child(frame.body, "Model", Vector3::Zero())->GetTransform();
  // Both steps are fetched by direct index, so the list must be long enough; CheckData refuses
  // fewer than 3 steps beforehand.
  mover->deadStep1 = effect->deadSteps[AirPlaneEffectBase::kDamaged];
  mover->deadStep2 = effect->deadSteps[AirPlaneEffectBase::kWreck];
  mover->heliExplosionObj = effect->explosionObject;
  mover->dropSpeedOnTime = AnimationCurve{{0, -0.2f}, {2, -1.2f}, {4, -1.6f}};
  mover->groundMask = 1;
  // The door guns stand clear of the body and look straight out of their doors.
  const float out = m.frame.bodySize.x / 2 + 0.5f;
  auto gun = root->AddComponent<HeliSHShoot>();
  gun->bot = frame.hub;
  // For a body 3 wide the offset is 1.5 + 0.5 = 2, so the guns sit at x -2 and 2. The yaw must
  // match the side: -90 turns forward towards -x, and 90 towards +x.
  gun->muzzleLeft = Hidden(frame.body, "DoorGunLeft", {-out, 0, 0})->GetTransform();
  gun->muzzleLeft->SetLocalRotation(Quaternion::Euler(0, -90, 0));
  gun->muzzleRight = Hidden(frame.body, "DoorGunRight", {out, 0, 0})->GetTransform();
  gun->muzzleRight->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  gun->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  gun->layerHit = kGunMask;
  return root;
}

// Created on the first call and shared by the diving helicopters, so a change to its states or
// parameters affects them together.
std::shared_ptr<AnimatorController> DivingController() {
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("HeliDive");
    c->AddBool("IsDead");
    AnimatorControllerLayer& base = c->AddLayer("Base Layer");
    base.AddState("Fly", std::make_shared<AnimationClip>("Fly", 1, WrapMode::Loop));
    base.AddState("Dead", std::make_shared<AnimationClip>("Dead", 3));
    return c;
  }();
  return controller;
}

// Does for itself what the frame does for the circling kind: hub, tagged body, hit box and aim
// point. From the frame data it reads the name, body size, speed and explosion; turn rate, wing
// span and waypoint tables have no effect here.
Ref<GameObject> BuildDiving(const StrafingHelicopterModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.frame.model);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize(m.frame.bodySize);
  hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();
  auto mover = root->AddComponent<HeliMove>();
  // Both components are added before the wiring starts, because the mover stores the gun and the
  // gun stores the mover.
  auto gun = root->AddComponent<HeliShoot>();
  mover->bot = hub;
  mover->heliBody = body->GetTransform();
  mover->heliShoot = gun;
  mover->moveSpeed = m.frame.moveSpeed;
  // The one setting, apart from the name, in which the two diving models differ.
  mover->onSuicide = m.onSuicide;
  mover->deadStep1 = Hidden(body->GetTransform(), "SmokeAndFire", Vector3::Zero());
  mover->ator = body->AddComponent<Animator>();
  mover->ator->SetRuntimeController(DivingController());
  mover->audioSource = root->AddComponent<AudioSource>();
  mover->explosionClip = std::make_shared<AudioClip>("HeliExplosion", 2);
  mover->explosionObject = Round(m.frame.explosion);
  gun->bot = hub;
  gun->heliMove = mover;
  // The nose gun looks along the body, so the dive's pitch points it at the ground ahead.
  gun->muzzle = Hidden(body->GetTransform(), "Muzzle", {0, -1, m.frame.bodySize.z / 2 + 0.5f})->GetTransform();
  gun->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  gun->layerHit = kGunMask;
  return root;
}

Ref<GameObject> Build(const StrafingHelicopterModel& m) {
  return m.kind == StrafingHelicopterModel::Kind::Circling ? BuildCircling(m) : BuildDiving(m);
}

// Stops bad data before anything is registered. The nameless case throws directly, as there is no
// model name to report.
void CheckData(const StrafingHelicopterModel& m) {
  const std::string& name = m.frame.model;
  if (name.empty()) throw ArgumentError("enemy template without a model name");
  if (!(m.frame.moveSpeed > 0)) TemplateKit::Fail(name, "the speed must be positive");
  if (m.frame.explosion.empty()) TemplateKit::Fail(name, "a helicopter needs the explosion of its wreck");
  // The limits are inclusive, so 3 and 6 pass while 2 and 7 fail. The diving kind is exempt
  // because its builder does not use the frame's damage steps.
  if (m.kind == StrafingHelicopterModel::Kind::Circling && (m.frame.deadSteps < 3 || m.frame.deadSteps > 6))
    TemplateKit::Fail(name, "a helicopter on the aircraft frame has 3 to 6 damage steps");
}

void CheckBuilt(const StrafingHelicopterModel& m, const Ref<GameObject>& built) {
  const std::string& name = m.frame.model;
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) TemplateKit::Fail(name, "the template has no hub with a state machine");
  // Looks the explosion up by name instead of reading a component, so one test serves both kinds,
  // which keep it in different places.
  if (!Round(m.frame.explosion)) TemplateKit::Fail(name, "no explosion template '" + m.frame.explosion + "'");
}

// Leaves the damage step count at AircraftModel's default, which for the circling kind must lie
// within CheckData's limits. The single waypoint table is a newly made default one.
StrafingHelicopterModel Model(const std::string& name, StrafingHelicopterModel::Kind kind, bool onSuicide) {
  StrafingHelicopterModel m;
  m.kind = kind;
  m.onSuicide = onSuicide;
  m.frame.model = name;
  m.frame.moveSpeed = 30;
  m.frame.rotaSpeed = 40;
  m.frame.bodySize = {3, 3, 14};
  m.frame.wingSpan = 4;
  m.frame.explosion = ProjectileTemplates::kEnemyExplosion;
  m.frame.tables = {NewAirPlaneMapMove()};
  return m;
}
}  // namespace

const std::vector<StrafingHelicopterModel>& StrafingHelicopterTemplates::Models() {
  using K = StrafingHelicopterModel::Kind;
  // Filled once, on first use, and handed out by reference from then on.
  static const std::vector<StrafingHelicopterModel> models{
      Model("enemy_heli_sh", K::Circling, false),
      Model("enemy_heli_dive", K::Diving, false),
      Model("enemy_heli_kamikaze", K::Diving, true),
  };
  return models;
}

void StrafingHelicopterTemplates::Register(const StrafingHelicopterModel& model) {
  const std::string name = "Bot/" + model.frame.model;
  // Repeated calls end here and keep the first template; the checks below run just for a new name.
  if (Templates::Contains(name)) return;
  CheckData(model);
  // Captures a copy of the model, so the builder does not depend on how long the caller keeps its
  // own.
  Templates::Register(name, [model] { return Build(model); });
  CheckBuilt(model, Templates::Get(name));
}
