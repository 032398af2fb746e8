#include "battle/scene/PlayerTemplates.h"

#include <string>

#include "battle/player/BulletTrail.h"
#include "battle/player/CameraAutoFire.h"
#include "battle/player/CameraDeath.h"
#include "battle/player/CameraShake.h"
#include "battle/player/CameraTutorial.h"
#include "battle/player/LocalBulletTrail.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PlayerAim.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInfo.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/ReloadAnimatorEvent_Plus.h"
#include "battle/player/UITouchPad.h"
#include "battle/player/WeaponParts.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "config/gen/arsenal.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {
constexpr int kLocalPlayer = 12;
// Walls: the map's ground and covers, its border and armour plates; bodies: the enemies.
constexpr int kWallMask = (1 << 0) | (1 << 10) | (1 << 14);
constexpr int kBodyMask = 1 << 9;
constexpr float kEyeHeight = 2;

void RegisterOnce(const std::string& name, Templates::Factory factory) {
  if (!Templates::Contains(name)) Templates::Register(name, std::move(factory));
}

// The bonus bullet effects' look names, by effect (the ordinary look has none).
constexpr const char* kEffectLooks[] = {"", "Break", "Electric", "Fire"};
std::string TrailName(const char* effect) { return std::string("Effects/PlayerBulletTrail") + effect; }

// The bullet camera's rounds, one template per round field of the shooter.
constexpr const char* kRoundMuzzleFlash = "Effects/BulletCamMuzzleFlash";
struct RoundSlot {
  const char* name;
  Ref<GameObject> PlayerShooter::*field;
};
constexpr RoundSlot kRounds[] = {
    {"Effects/BulletCamRound5", &PlayerShooter::line5prefab},
    {"Effects/BulletCamRound10", &PlayerShooter::line10prefab},
    {"Effects/BulletCamRoundFly1", &PlayerShooter::lineprefab},
    {"Effects/BulletCamRoundFly1Skill", &PlayerShooter::lineprefab2},
    {"Effects/BulletCamRoundFly2", &PlayerShooter::line2prefab},
    {"Effects/BulletCamRoundFly2Skill", &PlayerShooter::line2prefab2},
    {"Effects/BulletCamRoundFly3", &PlayerShooter::line3prefab},
    {"Effects/BulletCamRoundFly3Skill", &PlayerShooter::line3prefab2},
};

Ref<GameObject> Node(const std::string& name, const Ref<Transform>& parent, Vector3 local = {}) {
  Ref<GameObject> node = GameObject::Create(name, parent);
  node->GetTransform()->SetLocalPosition(local);
  node->SetLayer(kLocalPlayer);
  return node;
}

Ref<GameObject> BuildPlayer() {
  Ref<GameObject> root = GameObject::Create("LocalPlayer");
  root->SetTag("Player");
  root->SetLayer(kLocalPlayer);
  auto body = root->AddComponent<CharacterController>();
  body->SetRadius(0.4f);
  body->SetHeight(1.8f);
  body->SetCenter({0, 0.9f, 0});

  // The view: the yaw on the root, the pitch on the camera, which the death camera takes over
  // and puts back under the shake node on revival.
  Ref<GameObject> shake = Node("CameraShake", root->GetTransform());
  shake->AddComponent<CameraShake>();
  Ref<GameObject> eye = Node("Anim", shake->GetTransform(), {0, kEyeHeight, 0});
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>()->SetFieldOfView(55);
  Ref<GameObject> spring = Node("GunSpring", eye->GetTransform());
  Ref<GameObject> weaponEye = Node("WeaponCamera", eye->GetTransform());
  auto weaponCamera = weaponEye->AddComponent<Camera>();
  weaponCamera->SetFieldOfView(32);

  auto player = root->AddComponent<LocalPlayer>();
  player->PlayerInfo = root->AddComponent<PlayerInfo>();
  player->PlayerHealth = root->AddComponent<PlayerHealth>();
  player->PlayerRotate = root->AddComponent<PlayerRotate>();
  // Turns the whole position by the touch pad's horizontal axis on its command; the battle links
  // nothing to it (the view turns through PlayerRotate).
  root->AddComponent<RotateCamera>()->OriginTransform = root->GetTransform();
  auto controller = root->AddComponent<PlayerController>();
  controller->cameraTransform = eye->GetTransform();
  player->PlayerController = controller;
  auto shooter = root->AddComponent<PlayerShooter>();
  shooter->cameraTransform = eye->GetTransform();
  shooter->maskWall = kWallMask;
  shooter->maskBody = kBodyMask;
  shooter->MainCamera = eye->GetComponent<Camera>();
  for (const RoundSlot& round : kRounds) (*shooter).*round.field = Templates::Get(round.name);
  player->PlayerShooter = shooter;
  auto inventory = root->AddComponent<PlayerInventory>();
  inventory->gunSpring = spring->GetTransform();
  inventory->weaponcamera = weaponCamera;
  shooter->playerinventory = inventory;
  player->PlayerInventory = inventory;
  player->CameraRotate = eye->AddComponent<CameraRotate>();
  player->CameraDeath = eye->AddComponent<CameraDeath>();
  // The boss reveal's zoom; only the tutorial hides the screen for it.
  auto tutorialView = eye->AddComponent<CameraTutorial>();
  tutorialView->myCamera = eye->GetComponent<Camera>();
  tutorialView->gunSpringObj = spring;
  auto autoFire = eye->AddComponent<CameraAutoFire>();
  autoFire->layerMask = kBodyMask;
  player->CameraAutoFire = autoFire;
  auto sway = spring->AddComponent<WDragRotation>();
  sway->root = root->GetTransform();
  sway->MainCamera = eye->GetComponent<Camera>();
  sway->WeaponCamera = weaponCamera;
  player->WDragRotation = sway;
  auto autoAim = root->AddComponent<PlayerAutoAim>();
  autoAim->looker = eye->GetTransform();
  player->AutoAim = autoAim;
  auto fireAssist = root->AddComponent<PlayerFireAssist>();
  fireAssist->looker = eye->GetTransform();
  fireAssist->layerMask = kWallMask | kBodyMask;
  player->FireAssist = fireAssist;
  return root;
}

// The weapon model's scope, its sounds and the clips whose events play them and move the
// magazine: the scope's two placement nodes give the hip and aim views; the fire clip calls
// PlayClipFire, the reload clip takes the magazine out, into the hand and back onto the gun.
void AddScopeAndClips(const Ref<LocalWeapon>& gun) {
  const Ref<Transform> root = gun->GetTransform();
  Ref<GameObject> scopeNode = Node("Scope", root);
  Node("Camera", scopeNode->GetTransform());
  auto scope = scopeNode->AddComponent<WeaponScope>();
  scope->normalTransform = Node("NormalView", root, {-0.2f, 0.25f, -0.4f})->GetTransform();
  scope->aimTransform = Node("AimView", root, {0, 0.15f, -0.3f})->GetTransform();
  scope->GetNormalTransform();
  scope->GetAimTransform();
  scope->NormalFOV = 32;
  scope->AimFOV = 20;
  auto lens = Node("ScopeLens", root)->AddComponent<LocalScope>();
  lens->Zoom = Node("Zoom", lens->GetTransform());
  lens->NotZoom = Node("NotZoom", lens->GetTransform());

  auto source = gun->GetGameObject()->AddComponent<AudioSource>();
  gun->myAudioSource = source;
  auto sounds = gun->GetGameObject()->AddComponent<GunAnimationEvent>();
  sounds->_source = source;
  sounds->ClipFire = std::make_shared<AudioClip>("MachineGunFire", 0.1f);
  sounds->ClipOut = std::make_shared<AudioClip>("MagazineOut", 0.3f);
  sounds->ClipIn = std::make_shared<AudioClip>("MagazineIn", 0.3f);
  sounds->ClipPull = std::make_shared<AudioClip>("BoltPull", 0.2f);
  auto magazine = gun->GetGameObject()->AddComponent<ReloadAnimatorEvent_Plus>();
  magazine->bulletCbnOnGun = Node("MagazineOnGun", root);
  magazine->bulletCbnOnHand = Node("MagazineInHand", root);

  auto clips = gun->GetGameObject()->AddComponent<Animation>();
  auto fire = std::make_shared<AnimationClip>("Fire", 0.1f);
  fire->AddEvent(0.01f, "PlayClipFire");
  auto reload = std::make_shared<AnimationClip>("Reload", 1.0f);
  reload->AddEvent(0.1f, "PlayClipOut");
  reload->AddEvent(0.1f, "SetCabinOnGun", 0);
  reload->AddEvent(0.1f, "SetCabinOnHand", 1);
  reload->AddEvent(0.6f, "PlayClipIn");
  reload->AddEvent(0.6f, "SetCabinOnHand", 0);
  reload->AddEvent(0.6f, "SetCabinOnGun", 1);
  reload->AddEvent(0.9f, "PlayClipPull");
  clips->AddClip(fire);
  clips->AddClip(reload);
  gun->clipPlayer = clips;
  gun->fireAnim = "Fire";
  gun->reloadAnim = "Reload";
}

Ref<GameObject> BuildMachineGun() {
  Ref<GameObject> root = GameObject::Create("Weapon26");
  root->SetLayer(kLocalPlayer);
  auto gun = root->AddComponent<LocalMachine>();
  gun->muzzle = Node("Muzzle", root->GetTransform(), {0, -0.2f, 1})->GetTransform();
  gun->normalPosition = {0.2f, -0.25f, 0.4f};
  gun->aimPosition = {0, -0.15f, 0.3f};
  gun->lineprefab = Templates::Get("Effects/PlayerBulletTrail");
  // The looks of the bonus bullet effects, by effect: the ordinary one first, then Break,
  // Electric and Fire.
  gun->startFireEffect = Node("MuzzleGlow", gun->muzzle);
  for (const char* effect : kEffectLooks) {
    Ref<GameObject> onGun = Node(std::string("GunLook") + effect, root->GetTransform());
    onGun->SetActive(false);
    gun->EffectOnGunList.push_back(onGun);
    Ref<GameObject> fire = Node(std::string("MuzzleFire") + effect, gun->muzzle);
    fire->SetActive(false);
    gun->FireEffectList.push_back(fire);
    gun->EffectBullet.push_back(Templates::Get(TrailName(effect)));
  }
  AddScopeAndClips(gun);
  // The parts the account can fit, a node per level; the inventory shows the owned ones.
  using T = Korvane::ConfigData::Enums::AccessoryType;
  WeaponParts::AddHolders(root,
                          {static_cast<int32_t>(T::Muzzle), static_cast<int32_t>(T::Grip),
                           static_cast<int32_t>(T::Scope), static_cast<int32_t>(T::Magazine)},
                          3);
  return root;
}
}  // namespace

void PlayerTemplates::RegisterAll() {
  ProjectileTemplates::RegisterAll();
  for (const char* effect : kEffectLooks) {
    const std::string name = TrailName(effect);
    RegisterOnce(name, [name] {
      Ref<GameObject> trail = GameObject::Create(name.substr(name.find('/') + 1));
      trail->AddComponent<BulletTrail>();
      return trail;
    });
  }
  RegisterOnce(kRoundMuzzleFlash, &LocalBulletTrail::BuildMuzzleFlash);
  for (const RoundSlot& round : kRounds) {
    const std::string name = round.name;
    RegisterOnce(name, [name] {
      return LocalBulletTrail::BuildTemplate(name.substr(name.find('/') + 1), Templates::Get(kRoundMuzzleFlash));
    });
  }
  RegisterOnce("Player/LocalPlayer", BuildPlayer);
  RegisterOnce("Weapons/FP/Weapon26", BuildMachineGun);
}
