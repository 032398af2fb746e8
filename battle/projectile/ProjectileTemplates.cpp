#include "battle/projectile/ProjectileTemplates.h"

#include <string>

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/C_RangeDamage.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/Grenade_Launcher_Move.h"
#include "battle/projectile/Landmines.h"
#include "battle/projectile/LocalRPG.h"
#include "battle/projectile/MortalBullet.h"
#include "battle/projectile/RocketMove.h"
#include "battle/projectile/RocketPanzerwerfer.h"
#include "battle/projectile/WeaponRounds.h"
#include "config/gen/arsenal.h"

namespace {
constexpr int kLocalPlayer = 12;
// What a blast finds: enemy bodies and the local player.
constexpr int kBlastBodies = (1 << 9) | (1 << 12);
// What sets an enemy rocket off: the ground and covers, and the local player.
constexpr int kEnemyRocketHits = (1 << 0) | (1 << 12);
constexpr float kBlastLingers = 3;
// The enemies' hit bodies, where the player's shots find them.
constexpr int kEnemyBodies = 9;
// Where the shootable rounds look for the ground.
constexpr int kGround = 1 << 0;

void RegisterOnce(const std::string& name, Templates::Factory factory) {
  if (!Templates::Contains(name)) Templates::Register(name, std::move(factory));
}

Ref<GameObject> Child(const std::string& name, const Ref<Transform>& parent, Vector3 local = {}) {
  Ref<GameObject> node = GameObject::Create(name, parent);
  node->GetTransform()->SetLocalPosition(local);
  return node;
}

template <class Blast>
Ref<GameObject> BuildBlast(const std::string& name) {
  Ref<GameObject> root = GameObject::Create(name);
  root->AddComponent<ObjectPool_Effect>()->waitTime = kBlastLingers;
  root->AddComponent<Blast>()->maskBody = kBlastBodies;
  return root;
}

Ref<GameObject> BuildRound(const std::string& name) {
  Ref<GameObject> root = GameObject::Create(name);
  root->AddComponent<ObjectPool_Effect>();
  auto rocket = root->AddComponent<Grenade>();
  rocket->Explosion = Templates::Get(ProjectileTemplates::kRocketExplosion);
  rocket->missle = Child("Missile", root->GetTransform());
  return root;
}

Ref<GameObject> BuildEnemyRocket(const std::string& name) {
  Ref<GameObject> root = GameObject::Create(name);
  root->AddComponent<ObjectPool_Effect>();
  auto rocket = root->AddComponent<RocketMove>();
  rocket->rocketBody = Child("Body", root->GetTransform());
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  rocket->hitLayer = kEnemyRocketHits;
  // A gentle sideways wobble for the snake kinds.
  rocket->snakeMoveRocket = {AnimationCurve::EaseInOut(0, -8, 1.5f, 8), AnimationCurve::EaseInOut(0, 6, 1.5f, -6)};
  return root;
}

// The longest mortar flight (a 200-unit aim at 18 a second) is about 11 s.
constexpr float kShellBackInPool = 15;

Ref<GameObject> BuildMortarShell() {
  Ref<GameObject> root = GameObject::Create("MortarShell");
  root->AddComponent<ObjectPool_Effect>()->waitTime = kShellBackInPool;
  auto shell = root->AddComponent<MortalBullet>();
  shell->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  shell->bodyBullet = Child("Body", root->GetTransform())->GetTransform();
  return root;
}

Ref<GameObject> BuildMortarMarker() {
  Ref<GameObject> root = GameObject::Create("MortarMarker");
  root->AddComponent<ObjectPool_Effect>();
  root->AddComponent<C_RangeDamage>();
  return root;
}

// Dropped at 80 from a jet passing 40 above its aim, a napalm bomb must turn steeply to get down.
Ref<GameObject> BuildNapalmBomb() {
  Ref<GameObject> root = BuildEnemyRocket("NapalmBomb");
  auto rocket = root->GetComponent<RocketMove>();
  rocket->rotaSpeed = rocket->maxotaSpeed = 360;
  rocket->timeStartChase = 0.1f;
  return root;
}

// A round that is an enemy: hub, AI state and health on the root, a hit body under it.
Ref<BotNetwork> RoundBot(const std::string& name, float radius, Ref<SphereCollider>& hitBody, Ref<GameObject>& body) {
  Ref<GameObject> root = GameObject::Create(name);
  root->SetLayer(kEnemyBodies);
  auto hub = root->AddComponent<BotNetwork>();
  auto state = root->AddComponent<StateController>();
  state->botNet = hub;
  hub->state = state;
  hub->health = root->AddComponent<EnemyHealth>();
  body = Child("Body", root->GetTransform());
  body->SetLayer(kEnemyBodies);
  body->SetTag("Body");
  hitBody = body->AddComponent<SphereCollider>();
  hitBody->SetRadius(radius);
  hub->legal = body->GetTransform();
  return hub;
}

Ref<GameObject> BuildArtilleryRocket() {
  Ref<SphereCollider> hitBody;
  Ref<GameObject> body;
  Ref<BotNetwork> hub = RoundBot("ArtilleryRocket", 0.4f, hitBody, body);
  Ref<GameObject> root = hub->GetGameObject();
  auto rocket = root->AddComponent<RocketPanzerwerfer>();
  rocket->botNet = hub;
  rocket->body = body;
  rocket->rocketCollider = hitBody;
  hitBody->SetEnabled(false);  // switched on a moment after launch
  rocket->fireEf = Child("Flame", root->GetTransform(), {0, 0, -0.8f});
  rocket->fireEf->SetActive(false);
  rocket->audioSource = root->AddComponent<AudioSource>();
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  rocket->hitLayer = kGround;
  // It tips over once the climb has slowed to this.
  rocket->startInscreatSpeed = 8;
  return root;
}

// A thrown round that is a bot: the boss's launcher grenade, the tank's mine.
template <class Thrown>
Ref<GameObject> BuildThrownRound(const std::string& name) {
  Ref<SphereCollider> hitBody;
  Ref<GameObject> body;
  Ref<BotNetwork> hub = RoundBot(name, 0.6f, hitBody, body);
  Ref<GameObject> root = hub->GetGameObject();
  auto grenade = root->AddComponent<Thrown>();
  grenade->botNet = hub;
  grenade->collider = hitBody;
  grenade->GroundLayer = kGround;
  grenade->explosionSource = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  grenade->explosionArea = Child("ExplosionArea", root->GetTransform());
  grenade->explosionAreaMat = grenade->explosionArea->template AddComponent<MeshRenderer>();
  grenade->explosionArea->SetActive(false);
  // A hop of 1.5 up and down over 0.6 s.
  grenade->BounceOnEndCurve = AnimationCurve{Keyframe(0, 0), Keyframe(0.3f, 1.5f), Keyframe(0.6f, 0)};
  return root;
}

void CheckRoundBot(const char* name, bool sound) {
  if (!sound) throw ArgumentError(std::string("template '") + name + "': the round has no hub or no explosion");
}

template <class Thrown>
void RegisterThrownRound(const char* name, const char* objectName) {
  if (Templates::Contains(name)) return;
  Templates::Register(name, [objectName] { return BuildThrownRound<Thrown>(objectName); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Thrown> g = built ? built->GetComponent<Thrown>() : Ref<Thrown>();
  CheckRoundBot(name, g && g->botNet && g->explosionSource);
}

Ref<GameObject> BuildLauncher() {
  Ref<GameObject> root = GameObject::Create("Weapon38");
  root->SetLayer(kLocalPlayer);
  auto launcher = root->AddComponent<LocalRPG>();
  launcher->autoReloading = false;
  launcher->muzzle = Child("Muzzle", root->GetTransform(), {0, 0, 1.2f})->GetTransform();
  launcher->projectilePos = Child("ProjectilePos", root->GetTransform(), {0, 0, 1.3f})->GetTransform();
  launcher->rocket = Child("Rocket", root->GetTransform(), {0, 0, 0.9f});
  launcher->projectile = Templates::Get(ProjectileTemplates::kPlayerRocket);
  launcher->normalPosition = {0.25f, -0.3f, 0.4f};
  launcher->aimPosition = {0, -0.2f, 0.3f};
  return root;
}
// A bullet-drop round: no blast of its own, so its landing is the player's bullet hit; its model
// faces the way it flies.
Ref<GameObject> BuildArrow() {
  Ref<GameObject> root = GameObject::Create("PlayerArrow");
  root->AddComponent<ObjectPool_Effect>();
  auto arrow = root->AddComponent<Grenade>();
  arrow->missle = Child("Arrow", root->GetTransform());
  arrow->missleLookAtTarget = true;
  return root;
}

// The bow: a bullet-drop weapon whose shot is one arrow from the bow's rest. Its record carries no
// ammunition, so the model gives the arrow's path step; the record's own gun values give the
// arrow's speed, drop and throw offset.
constexpr float kArrowStep = 0.02f;

Ref<GameObject> BuildBow() {
  Ref<GameObject> root = GameObject::Create("Weapon5");
  root->SetLayer(kLocalPlayer);
  auto bow = root->AddComponent<LocalWeapon>();
  bow->muzzle = Child("Muzzle", root->GetTransform(), {0, 0, 0.8f})->GetTransform();
  bow->projectilePos = Child("ArrowRest", root->GetTransform(), {0, 0, 0.9f})->GetTransform();
  bow->projectile = Templates::Get(ProjectileTemplates::kPlayerArrow);
  bow->ammoAttribute = New<Korvane::ConfigData::Models::AmmoAttribute>();
  bow->ammoAttribute->Step = kArrowStep;
  // An arrow strikes where it lands and nowhere around.
  bow->ammoAttribute->RadiusDamageAreas = NewList<Ref<Korvane::ConfigData::Models::RadiusDamageArea>>();
  bow->normalPosition = {0.2f, -0.25f, 0.4f};
  bow->aimPosition = {0, -0.15f, 0.3f};
  return root;
}
}  // namespace

void ProjectileTemplates::RegisterAll() {
  WeaponRounds::Serve();
  RegisterOnce(kPlayerArrow, BuildArrow);
  RegisterOnce(kBow, BuildBow);
  RegisterOnce(kRocketExplosion, [] { return BuildBlast<explosionForce>("RocketExplosion"); });
  RegisterOnce(kEnemyExplosion, [] { return BuildBlast<ExplosionSetting>("EnemyExplosion"); });
  RegisterOnce(kPlayerRocket, [] { return BuildRound("PlayerRocket"); });
  RegisterOnce(kEnemyGrenade, [] { return BuildRound("EnemyGrenade"); });
  RegisterOnce(kEnemyBazookaRocket, [] { return BuildRound("EnemyBazookaRocket"); });
  RegisterOnce(kEnemyRocket, [] { return BuildEnemyRocket("EnemyRocket"); });
  RegisterOnce(kNapalmBomb, BuildNapalmBomb);
  RegisterOnce(kMortarShell, BuildMortarShell);
  RegisterOnce(kMortarMarker, BuildMortarMarker);
  RegisterOnce(kLauncher, BuildLauncher);
  if (!Templates::Contains(kArtilleryRocket)) {
    Templates::Register(kArtilleryRocket, BuildArtilleryRocket);
    Ref<GameObject> built = Templates::Get(kArtilleryRocket);
    Ref<RocketPanzerwerfer> r = built ? built->GetComponent<RocketPanzerwerfer>() : Ref<RocketPanzerwerfer>();
    CheckRoundBot(kArtilleryRocket, r && r->botNet && r->explosionObj);
  }
  RegisterThrownRound<Grenade_Launcher_Move>(kLauncherGrenade, "LauncherGrenade");
  RegisterThrownRound<Landmines>(kLandmine, "Landmine");
}
