/*
 * Builds the old tank and the shell it fires, and registers both under fixed names. The tank is
 * split into a drive, a turret and a shot component on one root, which reach each other through
 * references set here. RegisterModel stores the shell before the tank because the tank's builder
 * fetches the shell by name.
 */
#include "enemies/models/SpecialTankTemplates.h"

#include "enemies/common/TemplateKit.h"
#include "enemies/models/TankMove.h"

namespace {
using TemplateKit::Child;

Ref<GameObject> BuildTankShell() {
  Ref<GameObject> root = GameObject::Create("TankShell");
  auto shell = root->AddComponent<TankBullet>();
  // Body and explosion are separate children, so one can be shown without the other; the shell
  // starts with only the body active.
  shell->Body = GameObject::Create("Body", root->GetTransform());
  shell->BulletExplosion = GameObject::Create("Explosion", root->GetTransform());
  shell->BulletExplosion->SetActive(false);
  return root;
}

Ref<GameObject> BuildOldTank() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_old_tank");
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  Ref<GameObject> hull = Child(rootTrans, "Hull", {0, 1.2f, 0});
  hull->SetTag("Body");
  hull->AddComponent<BoxCollider>()->SetSize({3.2f, 2.2f, 6});
  hub->legal = Child(rootTrans, "legal", {0, 2, 0})->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 2;
  agent->speed = 4;
  // All three components are added before any is wired, since drive and turret point at each other
  // and the shot points at both.
  auto move = root->AddComponent<TankMove>();
  auto turret = root->AddComponent<TankTurret>();
  auto shoot = root->AddComponent<TankShoot>();
  move->bot = hub;
  move->navMesh = agent;
  move->tankTurret = turret;
  move->tankBody = hull;
  // The damaged and wrecked looks exist from the start but are hidden; the hull is the look that
  // begins active.
  move->Step1Obj = Child(rootTrans, "Damaged", Vector3::Zero());
  move->Step1Obj->SetActive(false);
  move->Step2Obj = Child(rootTrans, "Wreck", Vector3::Zero());
  move->Step2Obj->SetActive(false);
  turret->tankMove = move;
  // Turret, barrel and muzzle form a chain, so each part follows the turning of the one before.
  // Unturned, the muzzle is at height 2.4 + 0.2 = 2.6 and z 0.8 + 2.5 = 3.3, just past the hull's
  // front at z 3.
  turret->TankUpperPart = Child(rootTrans, "Turret", {0, 2.4f, 0})->GetTransform();
  turret->tankGunBarrel = Child(turret->TankUpperPart, "Barrel", {0, 0.2f, 0.8f})->GetTransform();
  shoot->bot = hub;
  shoot->tankMove = move;
  shoot->tankTurret = turret;
  shoot->shootMuzzle = Child(turret->tankGunBarrel, "Muzzle", {0, 0, 2.5f})->GetTransform();
  shoot->Flash = Child(shoot->shootMuzzle, "Flash", Vector3::Zero());
  shoot->Flash->SetActive(false);
  shoot->tankBulletSource = Templates::Get(SpecialTankTemplates::kTankShell);
  // The shell's ray meets the ground, the walls and the player's body.
  shoot->layerHit = (1 << 0) | (1 << 10) | (1 << TemplateKit::kBotLayer);
  return root;
}

// A name that is already taken keeps its first builder, so repeated calls change nothing.
void Register(const std::string& name, Ref<GameObject> (*build)()) {
  if (!Templates::Contains(name)) Templates::Register(name, build);
}
}  // namespace

void SpecialTankTemplates::RegisterModel(const std::string& model) {
  // Checked first, so an unknown model registers nothing, not even the shell.
  if (model != "enemy_old_tank") TemplateKit::Fail(model, "not a tank with a driver of its own");
  Register(kTankShell, BuildTankShell);
  Register("Bot/" + model, BuildOldTank);
}
