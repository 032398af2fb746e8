#include "battle/projectile/ProjectileTemplates.h"

#include <string>

#include "battle/player/LocalRPG.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/RocketMove.h"
#include "battle/support/ObjectPool.h"

namespace {
constexpr int kLocalPlayer = 12;
// What a blast finds: enemy bodies and the local player.
constexpr int kBlastBodies = (1 << 9) | (1 << 12);
// What sets an enemy rocket off: the ground and covers, and the local player.
constexpr int kEnemyRocketHits = (1 << 0) | (1 << 12);
constexpr float kBlastLingers = 3;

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

Ref<GameObject> BuildEnemyRocket() {
  Ref<GameObject> root = GameObject::Create("EnemyRocket");
  root->AddComponent<ObjectPool_Effect>();
  auto rocket = root->AddComponent<RocketMove>();
  rocket->rocketBody = Child("Body", root->GetTransform());
  rocket->explosionObj = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  rocket->hitLayer = kEnemyRocketHits;
  // A gentle sideways wobble for the snake kinds.
  rocket->snakeMoveRocket = {AnimationCurve::EaseInOut(0, -8, 1.5f, 8), AnimationCurve::EaseInOut(0, 6, 1.5f, -6)};
  return root;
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
}  // namespace

void ProjectileTemplates::RegisterAll() {
  RegisterOnce(kRocketExplosion, [] { return BuildBlast<explosionForce>("RocketExplosion"); });
  RegisterOnce(kEnemyExplosion, [] { return BuildBlast<ExplosionSetting>("EnemyExplosion"); });
  RegisterOnce(kPlayerRocket, [] { return BuildRound("PlayerRocket"); });
  RegisterOnce(kEnemyGrenade, [] { return BuildRound("EnemyGrenade"); });
  RegisterOnce(kEnemyBazookaRocket, [] { return BuildRound("EnemyBazookaRocket"); });
  RegisterOnce(kEnemyRocket, BuildEnemyRocket);
  RegisterOnce(kLauncher, BuildLauncher);
}
