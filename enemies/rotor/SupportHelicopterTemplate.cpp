/*
 * Assembles one helicopter part by part and registers it along with its rocket and two gun hit
 * effects. The parts form a chain from the root through float, body and turret mount to the gears
 * and muzzle, so a movement higher up carries what hangs below. Flight, turret and death effect
 * share the root's hub, and flight and turret point at each other. RegisterModel puts the
 * projectiles, effects and rocket in place first, because the builders look them up by name.
 */
#include "enemies/rotor/SupportHelicopterTemplate.h"

#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/HeliSTurret.h"
#include "enemies/air/HeliSupportMove.h"
#include "enemies/common/TemplateKit.h"
#include "engine/physics/Collider.h"

namespace {
using TemplateKit::Child;

constexpr int kGround = 1 << 0;

Ref<GameObject> BuildHitEffect(const char* name) {
  Ref<GameObject> mark = GameObject::Create(name);
  mark->AddComponent<ObjectPool_Effect>()->waitTime = 1;
  // Switched off so that the template object itself stays out of the scene's updates and drawing.
  mark->SetActive(false);
  return mark;
}

Ref<GameObject> BuildRocket() {
  Ref<GameObject> root = GameObject::Create("HeliSupportRocket");
  root->AddComponent<ObjectPool_Effect>();
  auto rocket = root->AddComponent<RocketMove>();
  rocket->rocketBody = GameObject::Create("Body", root->GetTransform());
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // Layer numbers become bits before they are joined: ground, layer 0, adds 1, and the bot layer
  // adds 1 shifted by its number.
  rocket->hitLayer = kGround | (1 << TemplateKit::kBotLayer);
  return root;
}

Ref<GameObject> BuildSupportHelicopter() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(SupportHelicopterTemplate::kModel);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();

  // A separate object between root and body, so the bobbing component does not sit on the root,
  // which carries the flight.
  Ref<GameObject> floating = Child(rootTrans, "Float", {0, -3.2f, 0});
  floating->AddComponent<HeliSFloatBody>();
  Ref<GameObject> body = Child(floating->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  auto box = body->AddComponent<BoxCollider>();
  box->SetSize({3, 3, 10});
  hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();

  // Made 15 below its mount: the turret rises into place when it is made.
  Ref<GameObject> mount = Child(body->GetTransform(), "Turret", {0, -16.5f, 2});
  // Rising 15 takes the mount from -16.5 to -1.5, level with the underside of the hit box, which
  // is 3 high and centred on the body.
  auto turret = mount->AddComponent<HeliSTurret>();
  turret->botNet = hub;
  turret->layerGround = kGround;
  turret->layerHit = kGround | (1 << TemplateKit::kBotLayer);
  // The up-down gear hangs from the left-right gear, so pitch is applied within the current yaw.
  // Swapping them would tilt the axis the gun yaws about.
  turret->leftRightGear = Child(mount->GetTransform(), "LeftRightGear", Vector3::Zero())->GetTransform();
  turret->upDownGear = Child(turret->leftRightGear, "UpDownGear", Vector3::Zero())->GetTransform();
  // The muzzle's rest pose is a quarter turn down in its own frame: its holder turns it back so
  // that at rest it fires along the gun.
  Ref<GameObject> holder = Child(turret->upDownGear, "MuzzleHolder", {0, 0, 0.8f});
  holder->GetTransform()->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  Ref<GameObject> muzzle = Child(holder->GetTransform(), "Muzzle", Vector3::Zero());
  muzzle->GetTransform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  muzzle->SetActive(false);
  turret->muzzle = muzzle->GetTransform();
  // The rocket points hang from the mount and not from the gears, so aiming the gun does not swing
  // them.
  turret->rocketStartPosLeft = Child(mount->GetTransform(), "RocketLeft", {-1.5f, 0.5f, 0})->GetTransform();
  turret->rocketStartPosRight = Child(mount->GetTransform(), "RocketRight", {1.5f, 0.5f, 0})->GetTransform();
  turret->audioSource = mount->AddComponent<AudioSource>();
  turret->FireRocketSpeed = std::make_shared<AudioClip>("HeliGunBurst");
  turret->hitEffectSource = Templates::Get(SupportHelicopterTemplate::kGunHit);
  turret->soldierHitEffectSource = Templates::Get(SupportHelicopterTemplate::kGunSoldierHit);
  turret->rocketSource = Templates::Get(SupportHelicopterTemplate::kRocket);

  auto flight = root->AddComponent<HeliSupportMove>();
  flight->botNet = hub;
  flight->heliBody = body->GetTransform();
  flight->heliSTurret = turret;
  AirPlaneMapMove everyMap;
  everyMap.listPosMove.push_back(TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType::SupportOutPos));
  flight->ListMapMove = {everyMap};
  // The link back can be set only now, since the turret was made before the flight existed.
  turret->heliSupportMove = flight;

  auto effect = root->AddComponent<HeliSupportEffect>();
  effect->botNet = hub;
  effect->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  // The order fixes the indexes: 0 is the smoke, 1 the wreck and 2 the intact part. They start
  // hidden.
  for (const char* step : {"Smoke", "Wreck", "Intact"}) {
    Ref<GameObject> shown = Child(body->GetTransform(), step, Vector3::Zero());
    shown->SetActive(false);
    effect->deadSteps.push_back(shown);
  }
  return root;
}
}  // namespace

void SupportHelicopterTemplate::RegisterModel(const std::string& model) {
  if (model != kModel) TemplateKit::Fail(model, "not the support helicopter");
  ProjectileTemplates::RegisterAll();
  // Each name is tested separately, so a repeated call adds just what is absent. The lambda copies
  // a pointer to a string constant, which outlives it.
  for (const char* effect : {kGunHit, kGunSoldierHit})
    if (!Templates::Contains(effect)) Templates::Register(effect, [effect] { return BuildHitEffect(effect); });
  if (!Templates::Contains(kRocket)) Templates::Register(kRocket, BuildRocket);
  if (!Templates::Contains(kTemplate)) Templates::Register(kTemplate, BuildSupportHelicopter);
}
