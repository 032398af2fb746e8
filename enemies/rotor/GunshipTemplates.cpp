/*
 * Builds the gunship, the small drones that go with it and the barrels, and registers them as
 * templates. RegisterModel is the way in: it registers the projectile templates, picks the builder
 * by model name and checks the barrel's and the gunship's parts once built. Several lists are
 * filled in step with each other and read by position, so the order of nodes in the builders
 * matters as much as their names.
 */
#include "enemies/rotor/GunshipTemplates.h"

#include <memory>
#include <string>

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/Rotate_Turret_Gun_And_Other.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/rotor/AircraftScifiDrone.h"
#include "enemies/rotor/Aircraft_Scifi_Move.h"
#include "enemies/rotor/ScifiDroneBodyController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Drift;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// Makes a tagged node with a box collider. Hull boxes and weak points are built alike and differ
// by tag, "Body" or "WeakPoint". It returns the object, so callers can take its transform or its
// collider.
Ref<GameObject> Zone(const Ref<Transform>& parent, const std::string& name, const char* tag, Vector3 at, Vector3 size) {
  Ref<GameObject> o = Child(parent, name, at);
  o->SetTag(tag);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// A laser emitter at the cannon's muzzle; it shows itself when it fires.
Ref<LaserBeamSetting> Emitter(const Ref<Transform>& holder, Vector3 at) {
  Ref<GameObject> laser = Hidden(holder, "Laser", at);
  laser->AddComponent<LineRenderer>()->SetMaterial(std::make_shared<Material>(nullptr));
  auto beam = laser->AddComponent<LaserBeamSetting>();
  // The three effects are hidden themselves, beneath a laser that is hidden too. Showing the laser
  // therefore does not light them all at once; each must be switched on when it is due.
  beam->ChargeObj = Hidden(laser->GetTransform(), "Charge", Vector3::Zero());
  beam->fireCharge = Hidden(laser->GetTransform(), "FireCharge", Vector3::Zero());
  beam->fireNormal = Hidden(laser->GetTransform(), "FireNormal", Vector3::Zero());
  return beam;
}

Ref<GameObject> BuildGunship() {
  Ref<BotNetwork> hub = BotRoot(GunshipTemplates::kGunship);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  // The hull box and the parent of nearly everything else on the gunship. Guns, pod, cannons, weak
  // points and launch points move with it.
  Ref<Transform> body = Zone(rt, "Body", "Body", Vector3::Zero(), {16, 5, 24})->GetTransform();
  hub->legal = Part(body, "legal", Vector3::Zero());

  auto mover = root->AddComponent<Aircraft_Scifi_Move>();
  auto effect = root->AddComponent<Aircraft_Scifi_Effect>();
  auto drones = root->AddComponent<AircraftScifiDroneController>();
  mover->botNet = hub;
  mover->rotaBody = body;
  mover->moveSpeed = 30;
  mover->rotaSpeed = 20;
  // Braking from 30 at 5 a second covers 90 units; the first wave leaves well before that.
  mover->distanceToPepareAtk = 92;
  // Must stay larger than distanceToPepareAtk. At a speed of 30, the 208 units between 300 and 92
  // take about 7 seconds.
  mover->distanceToSpawnDrone1 = 300;
  mover->attackPosHeight = 10;

  auto bob = body->GetGameObject()->AddComponent<BellUHFloatBody>();
  bob->curveX = Drift(0.3f, 5);
  bob->curveY = Drift(0.5f, 3);
  bob->curveZ = Drift(0.3f, 5);
  // Nothing is hung from Rock here: the guns and weak points are children of Body, so a turn of
  // Rock alone does not disturb them.
  bob->rotaBody = Part(body, "Rock", Vector3::Zero());
  bob->SetEnabled(false);
  mover->bodyFloatSc = bob;

  // The twin gun: a yaw part carrying a pitch part, each gun's breakable mount under the pitch.
  Ref<GameObject> aim = Child(body, "GunAim", {0, -2.5f, 6});
  auto rota = aim->AddComponent<Rotate_Turret_Gun_And_Other>();
  Ref<Transform> yaw = Part(aim->GetTransform(), "GunYaw", Vector3::Zero());
  // Pitch must be the child of yaw: turning the yaw part then carries the pitch axis round with
  // it, and the guns tilt the right way at every heading.
  Ref<Transform> pitch = Part(yaw, "GunPitch", Vector3::Zero());
  rota->rotaPartY = {yaw};
  rota->rotaPartX = {pitch};
  rota->rotaSpeedPartY = 60;
  rota->rotaSpeedPartX = 60;
  mover->rotaGunSc = rota;
  // One pass adds a gun and its flash, so the same index means the same side in guns and
  // muzzleGuns: 0 is left, 1 is right. RegisterModel requires two of each.
  for (const auto& [name, x] : {std::pair{"GunLeft", -1.5f}, std::pair{"GunRight", 1.5f}}) {
    Ref<Transform> mount = Part(pitch, std::string(name) + "Mount", {x, 0, 0});
    Ref<Transform> gun = Part(mount, name, Vector3::Zero());
    mover->guns.push_back(gun);
    mover->muzzleGuns.push_back(Hidden(gun, "Muzzle", {0, 0, 1.5f}));
  }
  mover->turretCenter = Child(body, "TurretCenter", {0, 2.5f, 0});
  Ref<Transform> pod = Part(body, "RocketPod", {0, 2.5f, -3});
  // Spreads five rocket points evenly about the middle: (i - 2) * 0.6 gives x = -1.2, -0.6, 0, 0.6
  // and 1.2. A different count needs a different middle index than 2.
  for (int i = 0; i < 5; ++i)
    mover->rocketPos.push_back(Part(pod, "RocketPos" + std::to_string(i), {static_cast<float>(i - 2) * 0.6f, 0, 1}));
  mover->rocketSource = Round(ProjectileTemplates::kEnemyRocket);
  mover->rocketEffectSource = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketSpeed = 40;
  mover->numberOfRocketPerTurn = 4;
  for (int i = 0; i < 2; ++i) {
    // The start position comes from the mover's own table, so template and mover agree on where a
    // stowed cannon is. The emitter is added in the same pass, which keeps laserGuns and
    // laserSettings matched by index.
    Ref<Transform> cannon = Part(body, "LaserGun" + std::to_string(i), Aircraft_Scifi_Move::kLaserStowed[i]);
    mover->laserGuns.push_back(cannon);
    mover->laserSettings.push_back(Emitter(cannon, {0, 0, 1}));
  }
  mover->droneController = drones;

  // The weak points, the laser's first; it shows only once the laser is out.
  const Vector3 spots[4] = {{0, 1.5f, 9}, {0, 3.5f, 0}, {-1.5f, -2.5f, 7}, {1.5f, -2.5f, 7}};
  // Weaknesses gets its entries in the order of kWeakPoints, so names, spots and list share one
  // index. The last two boxes cover the guns: at rest a muzzle is at z 6 + 1.5 = 7.5, and a box
  // 1.5 long centred on 7 reaches from 6.25 to 7.75. They hang from Body, so they do not follow
  // the guns' aim.
  for (int i = 0; i < 4; ++i) {
    Ref<GameObject> box = Zone(body, GunshipTemplates::kWeakPoints[i], "WeakPoint", spots[i], {1.5f, 1.5f, 1.5f});
    hub->health->Weaknesses.push_back(box->GetComponent<BoxCollider>());
  }

  drones->aircraftBotnet = hub;
  drones->startTransform = {Part(body, "LaunchLeft", {-6, -2, 0}), Part(body, "LaunchRight", {6, -2, 0})};
  // Seats are 2 apart starting at x -3: seat 0 at -3, seat 1 at -1. The start is fixed, so
  // changing kBarrelSeats shifts the row off centre. Their height of 2.6 is just above the hull
  // box, whose top is at 2.5.
  for (int i = 0; i < GunshipTemplates::kBarrelSeats; ++i)
    drones->barrelTransforms.push_back(
        Part(body, "BarrelSeat" + std::to_string(i), {static_cast<float>(i) * 2 - 3, 2.6f, -8}));
  drones->timeDelayDroneSpawn = 1;

  effect->botNet = hub;
  effect->moveSc = mover;
  effect->enemyHealth = hub->health;
  effect->explosionObject = Round(ProjectileTemplates::kEnemyExplosion);
  effect->muzzle = Hidden(body, "EffectMuzzle", {0, 0, 12});
  effect->explosionPos = {Part(body, "BlastFront", {0, 0, 8}), Part(body, "BlastBack", {0, 0, -8})};
  static const char* const kSteps[] = {"Damaged", "Wreck", "Intact"};
  for (const char* s : kSteps) effect->deadSteps.push_back(Hidden(body, s, Vector3::Zero()));
  // The steps were all created hidden, so the intact look has to be shown here. kIntact must be
  // the index of "Intact" in kSteps, the third entry.
  effect->deadSteps[AirPlaneEffectBase::kIntact]->SetActive(true);
  return root;
}

Ref<GameObject> BuildBarrelDrone() {
  Ref<BotNetwork> hub = BotRoot(GunshipTemplates::kBarrelDrone);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  Ref<GameObject> bodyObject = Zone(rt, "Body", "Body", Vector3::Zero(), {1.5f, 0.8f, 1.5f});
  const Ref<Transform> body = bodyObject->GetTransform();
  hub->legal = Part(body, "legal", Vector3::Zero());
  auto mover = root->AddComponent<AircraftScifiDroneMove>();
  auto effect = root->AddComponent<AircraftScifiDroneEffect>();
  mover->botNet = hub;
  mover->rotaBody = body;
  mover->moveSpeed = 10;
  mover->rotaSpeed = 12;
  // The hook belongs to the root and not to the body, so the body's idle swing does not shake a
  // carried barrel.
  mover->getBarrelPosition = Part(rt, "BarrelHook", {0, -1.2f, 0});

  auto swing = bodyObject->AddComponent<ScifiDroneBodyController>();
  swing->idleBodyMoveX = Drift(0.05f, 2);
  swing->idleBodyMoveY = Drift(0.1f, 1.5f);
  swing->wingLeft = Part(body, "WingLeft", {-0.9f, 0, 0});
  swing->wingRight = Part(body, "WingRight", {0.9f, 0, 0});
  mover->scifiDroneBodyController = swing;

  auto legs = root->AddComponent<ScifiDroneLegController>();
  // Builds three legs side by side at x -0.5, 0 and 0.5. Each is a chain of high, middle and low
  // nodes, so turning an upper part carries the lower ones; at rest the low node is at -0.4 - 0.3
  // - 0.3 = -1.0. One pass fills the three lists, so an index names one leg in all of them.
  for (int leg = 0; leg < 3; ++leg) {
    Ref<Transform> high = Part(rt, "LegHigh" + std::to_string(leg), {static_cast<float>(leg - 1) * 0.5f, -0.4f, 0});
    Ref<Transform> middle = Part(high, "LegMiddle", {0, -0.3f, 0});
    legs->HighLegList.push_back(high);
    legs->MiddleLegList.push_back(middle);
    legs->LowLegList.push_back(Part(middle, "LegLow", {0, -0.3f, 0}));
  }
  mover->scifiDroneLegController = legs;
  // The mover and the body swing share one leg controller, so the legs must be built before these
  // two links are made.
  swing->scifiDroneLegController = legs;
  mover->laserBeam = Emitter(body, {0, 0, 0.8f});

  effect->botNet = hub;
  effect->aircraftScifiDroneMove = mover;
  effect->explosionObject = Round(ProjectileTemplates::kEnemyExplosion);
  static const char* const kSteps[] = {"Damaged", "Wreck", "Intact"};
  for (const char* s : kSteps) effect->deadSteps.push_back(Hidden(body, s, Vector3::Zero()));
  return root;
}

Ref<GameObject> BuildBarrel() {
  Ref<BotNetwork> hub = BotRoot(GunshipTemplates::kBarrel);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  // The box is 1 high and raised by 0.5, so it spans 0 to 1 and the barrel stands on its root's
  // origin. The shell also serves as the hub's legal point.
  Ref<GameObject> shell = Zone(rt, "Shell", "Body", {0, 0.5f, 0}, {0.8f, 1, 0.8f});
  hub->legal = shell->GetTransform();
  auto barrel = root->AddComponent<AircraftScifiBarrel>();
  barrel->botNet = hub;
  barrel->barrelBody = shell;
  barrel->explosionObject = Round(ProjectileTemplates::kEnemyExplosion);
  return root;
}

// Skips a name already taken; otherwise registers the builder and fetches the template at once, so
// a failed build shows here and not at the first spawn.
void Register(const char* model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  if (!Templates::Get(name)) TemplateKit::Fail(model, "the template was not built");
}
}  // namespace

void GunshipTemplates::RegisterModel(const std::string& model) {
  // Comes first because the builders fetch their explosions and rockets through Round while they
  // run; the checks below refuse a barrel without its blast and a gunship without its rocket.
  ProjectileTemplates::RegisterAll();
  if (model == kBarrel) {
    // Register may return early for a known name, but control comes back here, so the checks below
    // run on every call.
    Register(kBarrel, &BuildBarrel);
    Ref<GameObject> barrel = Templates::Get(std::string("Bot/") + kBarrel);
    Ref<AircraftScifiBarrel> b = barrel->GetComponent<AircraftScifiBarrel>();
    if (!b || !b->botNet || !b->explosionObject) TemplateKit::Fail(kBarrel, "a barrel needs its hub and its blast");
    return;
  }
  if (model == kBarrelDrone) return Register(kBarrelDrone, &BuildBarrelDrone);
  // Barrel and barrel drone have returned by now, so any name other than the gunship's is an error
  // rather than being ignored.
  if (model != kGunship) TemplateKit::Fail(model, "not a model of the gunship's family");
  Register(kGunship, &BuildGunship);
  Ref<GameObject> gunship = Templates::Get(std::string("Bot/") + kGunship);
  Ref<Aircraft_Scifi_Move> mover = gunship->GetComponent<Aircraft_Scifi_Move>();
  Ref<AircraftScifiDroneController> drones = gunship->GetComponent<AircraftScifiDroneController>();
  if (!mover || mover->guns.size() != 2 || mover->muzzleGuns.size() != 2 || mover->laserGuns.size() != 2 ||
      mover->laserSettings.empty() || mover->rocketPos.empty())
    TemplateKit::Fail(kGunship, "the gunship needs two guns with flashes, two laser cannons and its rocket points");
  if (!mover->rocketSource || !mover->rotaGunSc) TemplateKit::Fail(kGunship, "no rocket template or gun aim");
  // Exactly two launch points are required, the left and right ones made by BuildGunship; one more
  // or one fewer is refused.
  if (!drones || drones->startTransform.size() != 2) TemplateKit::Fail(kGunship, "the gunship needs two launch points");
}
