/*
 * Builds the tanks in code from small data records and registers them as templates named "Bot/"
 * plus the model. For the main family, RegisterTank checks the record, BuildTank makes the shared
 * hull frame, a builder chosen by kind adds mover, weapon parts and effect, and the finished
 * template is checked again. The tracked launchers and the old tank further down have registration
 * functions and builders of their own. Builders look up rounds and explosions by template name, so
 * those must be registered before a tank is built.
 */
#include "enemies/tracked/TankTemplates.h"

#include <string>

#include "battle/enemy/EnemyHealth.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TankDrive.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/ground/PanzerIBV2Move.h"
#include "enemies/ground/VehicleTemplates.h"
#include "enemies/tracked/M109A6PaladinMove.h"
#include "enemies/tracked/Panzer38RedMove.h"
#include "enemies/tracked/PanzerIBMove.h"
#include "enemies/tracked/PanzerwerferMove.h"
#include "enemies/tracked/Tank9K35Move.h"
#include "enemies/tracked/TankMarkIVMove.h"
#include "enemies/tracked/TankMove.h"
#include "enemies/tracked/TankStugIVMove.h"
#include "enemies/tracked/TankWanzeMove.h"
#include "enemies/tracked/Tank_Panzer_38Tmove.h"
#include "enemies/tracked/Tank_Tiger133_Group_Move.h"
#include "enemies/tracked/Tank_Tiger133_move.h"
#include "enemies/tracked/Tank_Tiger_I_Move.h"
#include "enemies/tracked/TurretAndFlankTanks.h"
#include "enemies/vehicles/FlameSpray.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/anim/Controller.h"

// ==== The tanks.

namespace {
using Kind = TankModel::Kind;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// Lays the tubes out in rows of three, 0.4 apart, centred on the launcher. Tube 4 has column 1 and
// row 1, so it sits at x 0, y 0.4. The row relies on integer division, done before the cast to
// float.
std::vector<Ref<Transform>> Tubes(const Ref<Transform>& launcher, int count) {
  std::vector<Ref<Transform>> tubes;
  for (int i = 0; i < count; ++i)
    tubes.push_back(Part(launcher, "Tube" + std::to_string(i),
                         {0.4f * static_cast<float>(i % 3) - 0.4f, 0.4f * static_cast<float>(i / 3), 1}));
  return tubes;
}

// The parts every mover on the tank base has: the rocked body, the tracks, the muzzle flash at
// `flashAt` under `flashParent`.
template <class Mover>
Ref<Mover> TankMover(const VehicleTemplates::CarFrame& hull, const Ref<Transform>& flashParent, Vector3 flashAt) {
  Ref<Mover> mover = hull.hub->GetGameObject()->AddComponent<Mover>();
  mover->rotaStopBody = hull.body;
  mover->wheelChain = VehicleTemplates::BuildTracks(hull);
  mover->EffectFire = Hidden(flashParent, "MuzzleFlash", flashAt);
  // The last key is also the length from which the recoil rock runs backwards, so changing the 1 s
  // here changes the recoil of the tanks that use it as well as the rock on stopping.
  mover->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  mover->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  return mover;
}

// What a kind's builder hands back to BuildTank. The mover must be set; a null effect means that
// the tank handles its death through an effect of another type and skips the common finish.
struct Built {
  Ref<CarMoveBase> mover;
  Ref<AirPlaneEffectBase> effect;
};

Built StugIV(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  // The mount is given in the hull's space but the gun hangs from the body, whose origin is the
  // pivot. A mount height of 2.2 over a pivot height of 1 would become 1.2. The other builders
  // subtract the pivot for the same reason.
  const Vector3 mount = m.hull.gunMount - m.hull.bodyPivot;
  Ref<Transform> gun = Part(hull.body, "Gun", mount);
  auto tank = TankMover<TankStugIVMove>(hull, gun, {0, 0, 3});
  tank->gunRota = gun;
  tank->cannonStartPos = Part(gun, "CannonStart", {0, 0, 3});
  // The 1.05 must equal the offset to which BarrelBack returns the barrel, or the barrel would
  // rest somewhere else after the first shot.
  tank->gunFirstPath = Child(gun, "Barrel", {0, 0, 1.05f});
  tank->bulletSource = Round(m.shell);
  auto effect = hull.hub->GetGameObject()->AddComponent<TankStugIVEffect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  effect->enemyHealth = hull.hub->health;
  // WeakPoint copies the order of the health's list and the next loop adds one burn and one blink
  // object per entry. BreakFirstWheel relies on this, since it uses a single index for all three
  // lists.
  for (const Ref<Collider>& weak : hull.hub->health->Weaknesses) effect->WeakPoint.push_back(weak->GetGameObject());
  for (const Ref<GameObject>& point : effect->WeakPoint) {
    // The weak point's local position is reused under hull.body, so the marks lie on the weak
    // points only while these hang from that same body.
    const Vector3 at = point->GetTransform()->LocalPosition();
    // Burn marks start hidden and blink marks shown, the same state InitiBot restores at the start
    // of a life.
    effect->BurnWheel.push_back(Hidden(hull.body, point->Name() + "_Burn", at));
    effect->BlinkWheel.push_back(Child(hull.body, point->Name() + "_Blink", at));
  }
  return {tank, effect};
}

// The turret carries two separate weapons: the main gun, and a machine gun on a mount of its own
// with its own flash. The intact machine gun sits on the barrel part, while its hidden wreck sits
// on the mount and so does not follow the barrel's pitch.
Built Paladin(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<Transform> turret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  Ref<Transform> gun = Part(turret, "MainGun", {0, 0.3f, 1});
  auto tank = TankMover<M109A6PaladinMove>(hull, gun, {0, 0, 4});
  tank->rotaTurret = turret;
  tank->rotaRocketLanch = gun;
  tank->cannonStartPos = Part(gun, "CannonStart", {0, 0, 4});
  tank->cannonSource = Round(m.shell);
  tank->cannonSourceX2Damage = Round(m.heavyShell);
  tank->explosionSource = Round(m.hull.explosion);
  tank->rotaGunTurret = Part(turret, "MachineGunMount", {0.6f, 0.6f, -0.5f});
  tank->rotaGun = Part(tank->rotaGunTurret, "MachineGunBarrel", Vector3::Zero());
  tank->muzzle = Hidden(tank->rotaGun, "MachineGunFlash", {0, 0, 1});
  tank->gunObj = Child(tank->rotaGun, "MachineGun", Vector3::Zero());
  tank->gunBreakObj = Hidden(tank->rotaGunTurret, "MachineGunWreck", Vector3::Zero());
  tank->Vehicalbody = hull.tilt;
  // This pair hangs from hull.tilt and not from the body, so its offset is the whole pivot, with
  // nothing subtracted.
  tank->rotaFireBody = Part(hull.tilt, "FireRock", m.hull.bodyPivot);
  tank->rotaFireChil = Part(tank->rotaFireBody, "FireRockChild", Vector3::Zero());
  auto effect = hull.hub->GetGameObject()->AddComponent<M109A6PaladinEffect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  return {tank, effect};
}

Built Wanze(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<Transform> launcher = Part(hull.body, "Launcher", m.hull.gunMount - m.hull.bodyPivot);
  auto tank = TankMover<TankWanzeMove>(hull, launcher, {0, 0, 1});
  tank->rotaRocketLanch = launcher;
  tank->rocketLanchsPos = Tubes(launcher, m.tubes);
  tank->rocketSource = Round(m.shell);
  tank->explosionSource = Round(m.hull.explosion);
  // The shake component lives on the root but is pointed at hull.body, the same part the mover
  // holds as rotaStopBody.
  tank->shakeBody = hull.hub->GetGameObject()->AddComponent<ShakeBodyCarTank>();
  tank->shakeBody->rotaBody = hull.body;
  auto effect = hull.hub->GetGameObject()->AddComponent<TankWanzeEffect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  effect->smallFire = Hidden(hull.body, "SmallFire", Vector3::Zero());
  effect->fireOnBody = Hidden(hull.body, "FireOnBody", Vector3::Zero());
  return {tank, effect};
}

// One shell weapon and two effects on different parents: the machine gun flash turns with the
// turret, while the flame is fixed to the body, 3 units ahead of its pivot.
Built Panzer38Red(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<Transform> turret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  Ref<Transform> gun = Part(turret, "Cannon", {0, 0, 0.8f});
  auto tank = TankMover<Panzer38RedMove>(hull, gun, {0, 0, 2.5f});
  tank->rotaTurret = turret;
  tank->rotaRocketLanch = gun;
  tank->cannonInitPos = Part(gun, "CannonStart", {0, 0, 2.5f});
  tank->cannonSource = Round(m.shell);
  tank->GunMuzzle = Hidden(turret, "MachineGunFlash", {0.4f, 0, 1});
  tank->flameEffect = Hidden(hull.body, "Flame", {0, 0, 3});
  auto effect = hull.hub->GetGameObject()->AddComponent<Panzer_38RedEffect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  return {tank, effect};
}

Built PanzerIB(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<Transform> turret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  Ref<Transform> guns = Part(turret, "Guns", {0, 0, 0.6f});
  auto tank = TankMover<PanzerIBMove>(hull, guns, {0, 0, 1});
  tank->rotaTurret = turret;
  tank->rotaRocketLanch = guns;
  // Both fields hold one object, so showing or hiding the flash through either of them affects the
  // other. No round is set, which is why CheckData lets this kind have an empty shell name.
  tank->GunMuzzle = tank->EffectFire;
  auto effect = hull.hub->GetGameObject()->AddComponent<PanzerIBEffect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  return {tank, effect};
}

// Does not go through TankMover, so the rocked body and the tracks are set here, and changes to
// that helper do not reach this tank. It gets its own shake curve, 1.5 s long, in place of the two
// stop curves.
Built PanzerIBV2(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  auto tank = hull.hub->GetGameObject()->AddComponent<PanzerIBV2Move>();
  tank->rotaStopBody = hull.body;
  tank->wheelChain = VehicleTemplates::BuildTracks(hull);
  tank->machineGunRota = Part(hull.body, "MachineGunMount", m.hull.gunMount - m.hull.bodyPivot);
  tank->machineGunBarrel = Part(tank->machineGunRota, "MachineGunBarrel", Vector3::Zero());
  tank->muzzle = Hidden(tank->machineGunBarrel, "MachineGunFlash", {0, 0, 1})->GetTransform();
  tank->winRocket = Part(hull.body, "Hatch", {0, 0.8f, -0.6f});
  // The rocket's start and its blast share one point, 0.4 above the hatch; move them together.
  tank->rocketPos = Part(hull.body, "RocketPos", {0, 1.2f, -0.6f});
  tank->explosion = Hidden(hull.body, "LaunchBlast", {0, 1.2f, -0.6f})->GetTransform();
  tank->shakebody = AnimationCurve{{0, 0}, {0.3f, -4}, {1.5f, 0}};
  auto effect = hull.hub->GetGameObject()->AddComponent<PanzerIBV2Effect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  return {tank, effect};
}

// Also built without TankMover. Launcher and tubes hang from the turntable, so its yaw carries
// them all.
Built Panzerwerfer(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  auto tank = hull.hub->GetGameObject()->AddComponent<PanzerwerferMove>();
  tank->rotaStopBody = hull.body;
  tank->rotaTurret = Part(hull.body, "Turntable", m.hull.gunMount - m.hull.bodyPivot);
  tank->rotaRocketLanch = Part(tank->rotaTurret, "Launcher", {0, 0.3f, 0});
  tank->rocketLanchsPos = Tubes(tank->rotaRocketLanch, m.tubes);
  auto effect = hull.hub->GetGameObject()->AddComponent<PanzerwerferEffect>();
  effect->moveScript = tank;
  effect->rotaBody = hull.body;
  return {tank, effect};
}

Built Tiger133(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<Transform> turret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  auto tank = TankMover<Tank_Tiger133_move>(hull, turret, {0, 0, 4});
  // The whole turret serves as the gun, so laying the gun turns the turret together with its
  // barrel, muzzle and flash.
  tank->gunRota = turret;
  tank->cannonStartPos = Part(turret, "CannonStart", {0, 0, 4});
  tank->gunFirstPath = Child(turret, "Barrel", {0, 0, 1.05f});
  tank->bulletSource = Round(m.shell);
  auto effect = hull.hub->GetGameObject()->AddComponent<Tank_Tiger133_effect>();
  effect->moveScript = tank;
  effect->body = hull.body;
  return {tank, effect};
}

// The rocket turret: a yaw part on the body, the pitch part under it and the muzzle at its end.
template <class Mover>
Built RocketTurret(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  const Ref<GameObject> root = hull.hub->GetGameObject();
  auto turret = root->AddComponent<RotaBotTurretOrGun>();
  turret->rotaPartY = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  turret->rotaPartX = Part(turret->rotaPartY, "Launcher", {0, 0.3f, 0.5f});
  auto tank = TankMover<Mover>(hull, turret->rotaPartX, {0, 0, 2});
  tank->RotaBotTurret = turret;
  // The mover's gun is the same transform as the turret component's pitch part, so the two must
  // not turn it at the same time.
  tank->gunRota = turret->rotaPartX;
  tank->MuzzleTank = Part(turret->rotaPartX, "Muzzle", {0, 0, 2});
  tank->RocketSource = Round(m.shell);
  tank->shakeBodyCarTank = root->AddComponent<ShakeBodyCarTank>();
  tank->shakeBodyCarTank->rotaBody = hull.body;
  auto effect = root->AddComponent<DeathOnlyForwarder<Mover>>();
  effect->moveScript = tank;
  return {tank, effect};
}

// The hatch soldier's flare shot and the hook launcher's throw.
std::shared_ptr<AnimatorController> PartController(const char* state, float seconds) {
  // A looping Idle plus one state that plays through and falls back to Idle at its end: an exit
  // time of 1.0 is the full clip, 1.3 s for the flare. There is no transition from Idle into that
  // state, so it has to be started from code.
  auto c = std::make_shared<AnimatorController>(state);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
  base.AddState(state, std::make_shared<AnimationClip>(state, seconds));
  base.AddTransition(state, "Idle").ExitTime(1.0f);
  return c;
}

// Adds to the usual gun the parts for a hatch soldier with a flare, a hook launcher and a
// cracked-screen image. The cannon's yaw and pitch are separate parts, and the machine gun flash
// hangs from the yaw part, so it does not pitch with the cannon.
Built FlareTank(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<GameObject> root = hull.hub->GetGameObject();
  Ref<Transform> yaw = Part(hull.body, "CannonYaw", m.hull.gunMount - m.hull.bodyPivot);
  Ref<Transform> pitch = Part(yaw, "CannonPitch", Vector3::Zero());
  auto tank = TankMover<Tank_Panzer_38Tmove>(hull, pitch, {0, 0, 3});
  tank->Muzzlecanon = yaw;
  tank->gunRota = pitch;
  tank->cannonStartPos = Part(pitch, "CannonStart", {0, 0, 3});
  tank->bulletSource = Round(m.shell);
  tank->explosionSource = Round(m.hull.explosion);
  tank->shakeBody = root->AddComponent<ShakeBodyCarTank>();
  tank->shakeBody->rotaBody = hull.body;
  tank->weakPoint = hull.hub->health;
  std::vector<Ref<GameObject>> intact;
  for (const Ref<Collider>& weak : hull.hub->health->Weaknesses) intact.push_back(weak->GetGameObject());
  // Each row pairs the fields for an intact weak point with those for its broken model, filled in
  // the order of the health's list. Tanks() gives this tank two tracks and an engine, which fills
  // all three rows; with fewer the remaining fields stay unset, and a fourth would be ignored.
  Ref<GameObject>* parts[][2] = {{&tank->wp1, &tank->wp1B}, {&tank->wp2, &tank->wp2B}, {&tank->wp3, &tank->wp3B}};
  for (size_t i = 0; i < intact.size() && i < 3; ++i) {
    *parts[i][0] = intact[i];
    *parts[i][1] = Hidden(hull.body, intact[i]->Name() + "_Broken", intact[i]->GetTransform()->LocalPosition());
  }
  tank->Taliban = Hidden(hull.body, "HatchSoldier", {0, 2.8f, -0.5f});
  tank->FireAnim = tank->Taliban->AddComponent<Animator>(PartController("Taliban_Fire_Flare_Gun", 1.3f));
  tank->Cap = Child(hull.body, "Hatch", {0, 2.7f, -0.5f});
  // The flare hangs from the root rather than the body, so the body's rocking does not move it.
  // The crack image below is placed the same way.
  tank->Flare = Hidden(hull.hub->GetTransform(), "Flare", Vector3::Zero());
  tank->FlareStartPos = Part(hull.body, "FlareStart", {0, 3.2f, -0.5f});
  tank->HookGun = Child(hull.body, "HookGun", {0.8f, 2.4f, 1});
  tank->HookAnim = tank->HookGun->AddComponent<Animator>(PartController("HookOutIn", 1));
  tank->HookScale = Part(tank->HookGun->GetTransform(), "Rope", Vector3::Zero());
  // The hook is a child of the rope part, so a change to the rope's scale also reaches the hook.
  tank->ArrowScale = Part(tank->HookScale, "Hook", {0, 0, 1});
  tank->Ropescan = tank->HookScale->GetGameObject()->AddComponent<MeshRenderer>();
  tank->GunMuzzle = Hidden(yaw, "MachineGunFlash", {0.4f, 0.2f, 1.5f});
  tank->SmokeSand = Hidden(hull.body, "Dust", Vector3::Zero());
  tank->breakicon = Hidden(hull.hub->GetTransform(), "Crack", Vector3::Zero());
  tank->breakOpacity = tank->breakicon->AddComponent<Image>();
  auto effect = root->AddComponent<Tank_PANZER_38T_Effect>();
  effect->moveScript = tank;
  return {tank, effect};
}

Built M1A2(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<GameObject> root = hull.hub->GetGameObject();
  auto turret = root->AddComponent<RotaBotTurretOrGun>();
  turret->rotaPartY = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  turret->rotaPartX = Part(turret->rotaPartY, "Launcher", Vector3::Zero());
  auto tank = TankMover<Tank_M1A2_Move_Controller>(hull, turret->rotaPartX, {0, 0, 2});
  tank->rotaTurretScript = turret;
  tank->rocketSource = Round(m.shell);
  tank->rocketTrans = Part(turret->rotaPartX, "RocketStart", {0, 0, 2});
  auto effect = root->AddComponent<M1A2_Effect_Controller>();
  // The effect is not returned to BuildTank, so its links to the hub and the mover must be
  // complete here; CheckBuilt tests both.
  effect->botNet = hull.hub;
  effect->moveScript = tank;
  effect->bodyRoot = hull.body->GetGameObject();
  // The wreck hangs from hull.tilt, not from the body object given as bodyRoot, so it can show
  // while that object is switched off.
  effect->deadAtor = Hidden(hull.tilt, "Destroyed", m.hull.bodyPivot);
  effect->deadEffect = Round(m.hull.explosion);
  // Its death comes through its own effect, not through the machines' effect base.
  return {tank, nullptr};
}

Built MarkIV(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<GameObject> root = hull.hub->GetGameObject();
  Ref<Transform> front = Part(hull.body, "Cannon", {0, 0.2f, 3});
  auto tank = TankMover<Mark_IV_Move_Controller>(hull, front, {0, 0, 0.5f});
  tank->cannonFiringPosition = Part(front, "CannonStart", {0, 0, 0.5f});
  tank->flameLeftLocation = Part(hull.body, "FlameLeft", {-1.8f, 0.4f, 0});
  tank->flameRightLocation = Part(hull.body, "FlameRight", {1.8f, 0.4f, 0});
  // A yaw of -90 degrees turns the part's forward axis to the left and 90 to the right, so each
  // flame points away from its own side of the hull.
  tank->flameLeftLocation->SetLocalRotation(Quaternion::Euler(0, -90, 0));
  tank->flameRightLocation->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  tank->bulletCannonPrefab = Round(m.shell);
  // The flame ball is looked up by name, so it has to be registered before this builder runs;
  // RegisterTank sees to that.
  tank->flameBall = Round(TankTemplates::kFlameBall);
  tank->shakeBody = root->AddComponent<ShakeBodyCarTank>();
  tank->shakeBody->rotaBody = hull.body;
  auto effect = root->AddComponent<TankMarkIVEffect>();
  effect->moveScript = tank;
  return {tank, effect};
}

// The group tank: two barrels on the turret, a mine tube on either side of the rear deck (each a
// weak point with its broken model as the mount's second child) and a rocket under a lid.
Built Tiger133Group(const TankModel& m, const VehicleTemplates::CarFrame& hull) {
  Ref<Transform> turret = Part(hull.body, "Turret", m.hull.gunMount - m.hull.bodyPivot);
  auto tank = TankMover<Tank_Tiger133_Group_Move>(hull, turret, {0, 0, 4});
  tank->gunRota = turret;
  // The two muzzles lie 0.3 to either side of the turret's axis, though a single barrel object
  // stands for both in the recoil.
  tank->fireStartPos = {Part(turret, "CannonStart0", {-0.3f, 0, 4}), Part(turret, "CannonStart1", {0.3f, 0, 4})};
  tank->gunFirstPath = Child(turret, "Barrel", {0, 0, 1.38f});
  tank->bulletSource = Round(m.shell);
  tank->rocketSource = Round(m.heavyShell);
  for (int i = 0; i < 2; ++i) {
    Ref<Transform> mount = Part(hull.body, "MineTubeMount" + std::to_string(i), {i == 0 ? -1.2f : 1.2f, 1.8f, -2});
    Ref<GameObject> tube = Child(mount, "weak_mine_tube_" + std::to_string(i), Vector3::Zero());
    tube->SetTag("WeakPoint");
    auto box = tube->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 1});
    // The model's own weak point list is empty, so the tubes become entries 0 and 1 of the
    // health's list, in step with mineTube and mineThrowPos. Weak points added to the model would
    // shift that match.
    hull.hub->health->Weaknesses.push_back(box);
    // The order of creation sets the child index: the tube comes first, this model second, the
    // throw point third. A part created earlier under the mount would take the second place.
    Hidden(mount, "BrokenTube", Vector3::Zero());
    tank->mineTube.push_back(tube);
    tank->mineThrowPos.push_back(Part(mount, "MineThrow", {0, 0.3f, 0.6f}));
  }
  tank->cap = Part(hull.body, "Lid", {0, 2.6f, -1});
  tank->rocketLaunchPos = Part(hull.body, "RocketLaunch", {0, 2.8f, -1});
  tank->rocketSmokeEff = Hidden(hull.body, "LaunchSmoke", {0, 2.8f, -1});
  tank->healingEffect = Hidden(hull.body, "Repair", Vector3::Zero());
  auto effect = hull.hub->GetGameObject()->AddComponent<Tank_Tiger133_Group_Effect>();
  effect->moveScript = tank;
  effect->body = hull.body;
  effect->enemyHealth = hull.hub->health;
  effect->explosionWeakPoint = Round(m.hull.explosion);
  return {tank, effect};
}

// Makes the shared frame, lets the kind's builder fill it, then joins mover and effect to the
// hull. This runs when the template is built, after CheckData has passed the record.
Ref<GameObject> BuildTank(const TankModel& m) {
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m.hull);
  Built built;
  // A new kind needs a case here: without one both pointers stay null and the branch after the
  // switch would use an empty mover.
  switch (m.kind) {
    case Kind::StugIV:
      built = StugIV(m, hull);
      break;
    case Kind::Paladin:
      built = Paladin(m, hull);
      break;
    case Kind::Wanze:
      built = Wanze(m, hull);
      break;
    case Kind::Panzer38Red:
      built = Panzer38Red(m, hull);
      break;
    case Kind::PanzerIB:
      built = PanzerIB(m, hull);
      break;
    case Kind::PanzerIBV2:
      built = PanzerIBV2(m, hull);
      break;
    case Kind::Panzerwerfer:
      built = Panzerwerfer(m, hull);
      break;
    case Kind::Tiger133:
      built = Tiger133(m, hull);
      break;
    case Kind::TigerI:
      built = RocketTurret<Tank_Tiger_I_Move>(m, hull);
      break;
    case Kind::KV2:
      built = RocketTurret<Tank_KV2_Move>(m, hull);
      break;
    case Kind::FlareTank:
      built = FlareTank(m, hull);
      break;
    case Kind::M1A2:
      built = M1A2(m, hull);
      break;
    case Kind::MarkIV:
      built = MarkIV(m, hull);
      break;
    case Kind::Tiger133Group:
      built = Tiger133Group(m, hull);
      break;
  }
  // Taken by the M1A2, whose builder returns no effect. FinishCar needs one, so the hub, agent,
  // speed and ground tilt are set directly instead.
  if (!built.effect) {
    built.mover->botNet = hull.hub;
    built.mover->botAgent = hull.agent;
    built.mover->moveSpeed = m.hull.moveSpeed;
    VehicleTemplates::AddGroundTilt(m.hull, hull);
    return hull.hub->GetGameObject();
  }
  built.effect->carMoveBase = built.mover;
  Ref<RotaBodyOnMap> onMap = VehicleTemplates::FinishCar(m.hull, hull, built.mover, built.effect);
  // The component that follows the ground exists only once FinishCar returns it, so this mover
  // gets it here and not in its builder.
  if (Ref<TankWanzeMove> wanze = built.mover.As<TankWanzeMove>()) wanze->checkMapSc = onMap;
  return hull.hub->GetGameObject();
}

[[noreturn]] void Fail(const TankModel& m, const std::string& why) { TemplateKit::Fail(m.hull.model, why); }

// Checks what can be judged from the record alone, before anything is registered under the model's
// name. Fail does not return, so each later test can count on the earlier ones.
void CheckData(const TankModel& m) {
  VehicleTemplates::CheckCar(m.hull);
  // The negated comparison also rejects a radius that is not a number. A radius of 3 leaves 0.5
  // for the corner test; the kinds given 1.5 or 2 in Tanks() pass only if CornerDriving() is false
  // for them.
  if (m.CornerDriving() && !(m.hull.agentRadius > TankDrive::kMinAgentRadius))
    Fail(m, "a tank's agent radius must exceed 2.5 (its corner test takes 2.5 from it)");
  // The builders of these three kinds do not read the shell name. A new kind that fires no
  // templated round has to be added to this list.
  const bool armed = m.kind != Kind::PanzerIB && m.kind != Kind::PanzerIBV2 && m.kind != Kind::Panzerwerfer;
  if (armed && m.shell.empty()) Fail(m, "it needs its shell or rocket template");
  if (m.kind == Kind::Paladin && m.heavyShell.empty()) Fail(m, "the howitzer needs its doubled-damage shell");
  if (m.kind == Kind::Wanze && m.tubes < 1) Fail(m, "a rocket tank needs a launch tube");
  if (m.kind == Kind::Panzerwerfer && m.tubes < PanzerwerferMove::kTubes) Fail(m, "a rocket half-track needs 5 tubes");
  if (m.kind == Kind::Tiger133Group && m.heavyShell.empty()) Fail(m, "the group tank needs its rocket template");
  // The tank's effect hides its damage steps 0, 3 and 4 at death.
  if (m.kind == Kind::Wanze && m.hull.deadSteps < 5) Fail(m, "a rocket tank needs 5 damage steps");
}

// Checks what only a built tank can show: the links made by the builder and the finish, and the
// templates found by name. It ends in Fail, naming the model, rather than leaving a tank that
// cannot drive or die.
void CheckBuilt(const TankModel& m, const Ref<GameObject>& built) {
  Ref<PathVehicleBase> mover = built ? built->GetComponent<PathVehicleBase>() : Ref<PathVehicleBase>();
  if (!mover || !mover->botAgent || !mover->botNet) Fail(m, "the tank cannot drive");
  // This kind has no AirPlaneEffectBase, so its own effect is checked and the function returns
  // before looking for one.
  if (m.kind == Kind::M1A2) {
    Ref<M1A2_Effect_Controller> own = built->GetComponent<M1A2_Effect_Controller>();
    if (!own || !own->botNet || !own->moveScript) Fail(m, "the tank has no effect");
    return;
  }
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!effect || !effect->botNet) Fail(m, "the tank has no effect");
  if (!m.hull.explosion.empty() && !effect->explosionObject)
    Fail(m, "no explosion template '" + m.hull.explosion + "'");
  // An empty name means the kind has no such round, so it is skipped; CheckData has already
  // refused names that are empty where they are needed.
  for (const std::string* round : {&m.shell, &m.heavyShell})
    if (!round->empty() && !Templates::Get(*round)) Fail(m, "no round template '" + *round + "'");
}

CarModel Hull(const char* model, float radius, float speed) {
  CarModel h;
  h.model = model;
  h.agentRadius = radius;
  h.moveSpeed = speed;
  h.explosion = ProjectileTemplates::kEnemyExplosion;
  h.zones = {{"Hull", "Body", {0, 1, 0}, {3.2f, 1.4f, 6}}, {"Turret", "Head", {0, 2.2f, 0}, {2, 0.8f, 2.4f}}};
  h.weakPoints = {{"weak_track_left", "WeakPoint", {-1.7f, 0.6f, 0}, {0.2f, 0.8f, 5}},
                  {"weak_track_right", "WeakPoint", {1.7f, 0.6f, 0}, {0.2f, 0.8f, 5}}};
  h.gunMount = {0, 2.2f, 0};
  // Seven steps are indices 0 to 6, the least that makes TankStugIVEffect::kHeavyDamage a valid
  // index; with fewer that effect leaves the step out.
  h.deadSteps = 7;
  return h;
}
}  // namespace

// The list is built once, on the first call, and later calls return the same vector, so references
// to it stay valid. A record reads: hull, kind, shell, heavy shell, number of tubes.
const std::vector<TankModel>& TankTemplates::Tanks() {
  static const std::vector<TankModel> models = [] {
    const std::string shell = ProjectileTemplates::kEnemyRocket;
    std::vector<TankModel> t;
    t.push_back({Hull("enemy_stug_iv", 3, 6), Kind::StugIV, shell, "", 0});
    // Both rounds name the same template here; CheckData only asks that neither name is empty.
    t.push_back({Hull("enemy_m109a6_paladin", 3, 6), Kind::Paladin, shell, shell, 0});
    // Four tubes make a full row of three and one more above the left column, at x -0.4, y 0.4.
    t.push_back({Hull("enemy_tank_wanze", 3, 7), Kind::Wanze, shell, "", 4});
    t.push_back({Hull("enemy_panzer38_red", 3, 6), Kind::Panzer38Red, shell, "", 0});
    t.push_back({Hull("enemy_panzer_ib", 3, 7), Kind::PanzerIB, "", "", 0});
    TankModel tankette{Hull("enemy_panzer_ibv2", 1.5f, 8), Kind::PanzerIBV2, "", "", 0};
    tankette.hull.weakPoints.clear();
    tankette.hull.deadSteps = 6;
    t.push_back(tankette);
    t.push_back({Hull("enemy_tiger_133", 2, 6), Kind::Tiger133, shell, "", 0});
    t.push_back({Hull("enemy_tiger_i", 3, 6), Kind::TigerI, shell, "", 0});
    t.push_back({Hull("enemy_kv2", 3, 5), Kind::KV2, shell, "", 0});
    // Five tubes are the least CheckData accepts for this kind. The shell name is empty because
    // its builder does not read one.
    TankModel halfTrack{Hull("enemy_panzerwerfer", 1.5f, 8), Kind::Panzerwerfer, "", "", 5};
    halfTrack.hull.weakPoints.clear();
    halfTrack.hull.deadSteps = 6;
    t.push_back(halfTrack);
    TankModel flares{Hull("enemy_panzer_38t", 3, 6), Kind::FlareTank, shell, "", 0};
    // The third weak point fills the last intact and broken pair in FlareTank; it must stay behind
    // the two tracks, since the pairs go by position.
    flares.hull.weakPoints.push_back({"weak_engine", "WeakPoint", {0, 1.6f, -2.6f}, {1.2f, 0.6f, 0.4f}});
    t.push_back(flares);
    t.push_back({Hull("enemy_m1a2", 3, 6), Kind::M1A2, ProjectileTemplates::kEnemyRocket, "", 0});
    t.push_back({Hull("enemy_mark_iv", 3, 5), Kind::MarkIV, shell, "", 0});
    TankModel group{Hull("enemy_tiger_133_group", 2, 6), Kind::Tiger133Group, shell, shell, 0};
    // Its weak points are its mine tubes, built with the tank.
    group.hull.weakPoints.clear();
    t.push_back(group);
    return t;
  }();
  return models;
}

const std::vector<RocketBotModel>& TankTemplates::Rockets() {
  static const std::vector<RocketBotModel> models{
      {"enemy_tankette_rocket", 0.4f, ProjectileTemplates::kEnemyExplosion, true}};
  return models;
}

namespace {
// The flame ball the flame tanks throw and the burning patch it leaves where it lands.
Ref<GameObject> BuildFlameBall() {
  Ref<GameObject> patch = GameObject::Create("BurnPatch");
  // Switched off before its components are added, so the patch does not start burning while the
  // template is being put together.
  patch->SetActive(false);
  patch->AddComponent<FlameBurn>()->listParticle = {patch->AddComponent<ParticleSystem>()};
  Ref<GameObject> root = GameObject::Create("FlameBall");
  root->AddComponent<FlameSpray>()->explosionObj = patch;
  // The pool hands out only templates with a pooled component: without one no ball is ever thrown.
  root->AddComponent<PooledComponent>();
  // Parenting makes the patch part of the ball's own hierarchy, and the false keeps its local
  // position as it is.
  patch->GetTransform()->SetParent(root->GetTransform(), false);
  return root;
}
}  // namespace

// May be called repeatedly: both the tanks and the tracked launchers call it, and only the first
// call registers.
void TankTemplates::RegisterFlameBall() {
  if (!Templates::Contains(kFlameBall)) Templates::Register(kFlameBall, BuildFlameBall);
}

// A second call for the same model returns at once. Otherwise the order matters: the flame ball
// first, because a builder may look it up, then the data check, then registration. The enemy
// rocket and explosion are not registered here, so the caller must have done that, or the final
// check fails.
void TankTemplates::RegisterTank(const TankModel& model) {
  const std::string name = "Bot/" + model.hull.model;
  if (Templates::Contains(name)) return;
  RegisterFlameBall();
  CheckData(model);
  // The lambda keeps its own copy of the record, because the builder may run after the caller's
  // reference has gone.
  Templates::Register(name, [model] { return BuildTank(model); });
  // Fetching the template at once makes a faulty build fail at registration, with the model's
  // name, and not when the tank is first sent into a battle.
  CheckBuilt(model, Templates::Get(name));
}

// ==== The tracked launchers.

namespace {
using TemplateKit::Part;

// The starting record for both launchers; the twin flame tank changes its name and speed.
CarModel MissileLauncherHull() {
  CarModel h;
  h.model = LauncherTankTemplates::kMissileLauncher;
  h.agentRadius = 3;
  h.moveSpeed = 6;
  h.explosion = ProjectileTemplates::kEnemyExplosion;
  h.zones = {{"Hull", "Body", {0, 1, 0}, {3.2f, 1.4f, 6}}, {"Launcher", "Head", {0, 2.4f, 0}, {2.4f, 1, 3}}};
  h.weakPoints = {{"weak_track_left", "WeakPoint", {-1.7f, 0.6f, 0}, {0.2f, 0.8f, 5}},
                  {"weak_track_right", "WeakPoint", {1.7f, 0.6f, 0}, {0.2f, 0.8f, 5}}};
  h.gunMount = {0, 2.2f, 0};
  h.deadSteps = 6;
  return h;
}

// These launchers do not pass through CheckData, so the car check and the agent radius check are
// repeated here, inside the builder.
Ref<GameObject> BuildMissileLauncher() {
  const CarModel m = MissileLauncherHull();
  VehicleTemplates::CheckCar(m);
  if (!(m.agentRadius > TankDrive::kMinAgentRadius))
    TemplateKit::Fail(m.model, "a tank's agent radius must exceed 2.5 (its corner test takes 2.5 from it)");
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = hull.hub->GetGameObject();
  auto tank = root->AddComponent<Tank9K35Move>();
  tank->rotaStopBody = hull.body;
  tank->wheelChain = VehicleTemplates::BuildTracks(hull);
  tank->rotaBodyOnStopX = AnimationCurve{{0, 0}, {0.3f, -3}, {1, 0}};
  tank->rotaBodyOnStopY = AnimationCurve{{0, 0}, {1, 0}};
  tank->rotaTurret = Part(hull.body, "Turret", m.gunMount - m.bodyPivot);
  tank->rotaRocketlanch = Part(tank->rotaTurret, "Launcher", {0, 0.4f, -1});
  // The rack sits between the launcher and its tubes, so a kick of the rack carries the tubes with
  // it without disturbing the angle to which the launcher is laid.
  tank->ShakeRocketLanch = Part(tank->rotaRocketlanch, "LauncherRack", Vector3::Zero());
  // Rows of three as on the rocket tanks, but 0.5 apart sideways: index 5 has column 2 and row 1,
  // giving x 0.5, y 0.4.
  for (int i = 0; i < LauncherTankTemplates::kLauncherTubes; ++i)
    tank->rocketLanchsPos.push_back(
        Part(tank->ShakeRocketLanch, "Tube" + std::to_string(i),
             {0.5f * static_cast<float>(i % 3) - 0.5f, 0.4f * static_cast<float>(i / 3), 1.5f}));
  // The rack kicks back 4 degrees at each launch and settles within a quarter second.
  tank->rotaRocketLanchOnFire = AnimationCurve{{0, 0}, {0.05f, 4}, {0.25f, 0}};
  tank->rocketSource = TemplateKit::Round(ProjectileTemplates::kEnemyRocket);
  auto effect = root->AddComponent<Tank9K35Effect>();
  effect->moveScript = tank;
  // The damaged step shows at low health; the launcher never blows itself up.
  effect->autoExplosion = false;
  // Set before the finish, the same order as in BuildTank.
  effect->carMoveBase = tank;
  VehicleTemplates::FinishCar(m, hull, tank, effect);
  return root;
}

// Uses the shared frame but not FinishCar, so the hub, agent, explosion and ground tilt are set by
// hand in this function. Anything added to the common finish has to be repeated here if this tank
// needs it.
Ref<GameObject> BuildTwinFlameTank() {
  CarModel m = MissileLauncherHull();
  // The copy is changed before CheckCar and BuildFrame, so both see the final name and speed.
  m.model = LauncherTankTemplates::kTwinFlameTank;
  m.moveSpeed = 5;
  VehicleTemplates::CheckCar(m);
  const VehicleTemplates::CarFrame hull = VehicleTemplates::BuildFrame(m);
  Ref<GameObject> root = hull.hub->GetGameObject();
  auto tank = root->AddComponent<TankMarkIVMove>();
  tank->botNet = hull.hub;
  tank->botAgent = hull.agent;
  // The side turrets face outward; their guns pitch under them.
  for (const bool left : {true, false}) {
    // One sign mirrors everything: the left turret gets x -1.8 and a yaw of -90 degrees, the right
    // one x 1.8 and 90. The gun and nozzle hang below the turret and need no mirroring of their
    // own.
    const float side = left ? -1.0f : 1.0f;
    Ref<Transform> turret = Part(hull.body, left ? "FlameTurretL" : "FlameTurretR", {1.8f * side, 0.6f, 0});
    turret->SetLocalRotation(Quaternion::Euler(0, 90 * side, 0));
    Ref<Transform> gun = Part(turret, left ? "FlameGunL" : "FlameGunR", {0, 0.2f, 0.3f});
    Ref<Transform> nozzle = Part(gun, left ? "FlameNozzleL" : "FlameNozzleR", {0, 0, 1});
    (left ? tank->rotaTurretL : tank->rotaTurretR) = turret;
    (left ? tank->rotaCanonL : tank->rotaCanonR) = gun;
    (left ? tank->flamePosL : tank->flamePosR) = nozzle;
  }
  tank->cannonStartPos = Part(hull.body, "CannonStart", {0, 0.4f, 3.5f});
  tank->bulletSource = TemplateKit::Round(ProjectileTemplates::kEnemyRocket);
  tank->flameSpraySource = TemplateKit::Round(TankTemplates::kFlameBall);
  // From standing to the cruise speed in 5 s (key 1 takes the statistics' speed).
  tank->moveSpeed = AnimationCurve{{0, 1}, {5, m.moveSpeed}};
  auto effect = root->AddComponent<TankMarkIVTwinEffect>();
  effect->moveScript = tank;
  effect->autoExplosion = false;
  // Its wreck blows up as every other car's does (the frame's finish is not taken here).
  if (!m.explosion.empty()) effect->explosionObject = Templates::Get(m.explosion);
  VehicleTemplates::AddGroundTilt(m, hull);
  return root;
}
}  // namespace

// Registers the projectiles first, because both builders take the enemy rocket and the explosion
// by name. An unknown model ends in Fail before any bot template is registered for it.
void LauncherTankTemplates::RegisterModel(const std::string& model) {
  ProjectileTemplates::RegisterAll();
  Ref<GameObject> (*build)() = model == kMissileLauncher ? BuildMissileLauncher
                               : model == kTwinFlameTank ? BuildTwinFlameTank
                                                         : nullptr;
  if (!build) TemplateKit::Fail(model, "not a tracked launcher");
  // The twin's flame turrets throw the tanks' flame ball.
  TankTemplates::RegisterFlameBall();
  const std::string name = "Bot/" + model;
  if (!Templates::Contains(name)) Templates::Register(name, build);
}

// ==== The tanks with drivers of their own.

namespace {
using TemplateKit::Child;

// The template leaves the shell's speed and explosion time at 0; they are given for each shot
// through SetupBullet. Body and explosion are separate children so that one can be shown without
// the other.
Ref<GameObject> BuildTankShell() {
  Ref<GameObject> root = GameObject::Create("TankShell");
  auto shell = root->AddComponent<TankBullet>();
  shell->Body = GameObject::Create("Body", root->GetTransform());
  shell->BulletExplosion = GameObject::Create("Explosion", root->GetTransform());
  shell->BulletExplosion->SetActive(false);
  return root;
}

// Builds the four-part tank without the shared car frame: hull box, agent and parts are made
// directly under the root. Its three components refer to one another, so all of them are added
// before any links are set.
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
  auto move = root->AddComponent<TankMove>();
  auto turret = root->AddComponent<TankTurret>();
  auto shoot = root->AddComponent<TankShoot>();
  move->bot = hub;
  move->navMesh = agent;
  move->tankTurret = turret;
  move->tankBody = hull;
  move->Step1Obj = Child(rootTrans, "Damaged", Vector3::Zero());
  // The damaged model and the wreck both start hidden; only the hull is visible on a fresh tank.
  move->Step1Obj->SetActive(false);
  move->Step2Obj = Child(rootTrans, "Wreck", Vector3::Zero());
  move->Step2Obj->SetActive(false);
  turret->tankMove = move;
  turret->TankUpperPart = Child(rootTrans, "Turret", {0, 2.4f, 0})->GetTransform();
  // Barrel under turret and muzzle under barrel, so turning the turret and then the barrel also
  // moves the muzzle. At rest the muzzle lies 3.3 ahead of the turret's pivot, 0.8 plus 2.5, and
  // 2.6 above the root, 2.4 plus 0.2.
  turret->tankGunBarrel = Child(turret->TankUpperPart, "Barrel", {0, 0.2f, 0.8f})->GetTransform();
  shoot->bot = hub;
  shoot->tankMove = move;
  shoot->tankTurret = turret;
  shoot->shootMuzzle = Child(turret->tankGunBarrel, "Muzzle", {0, 0, 2.5f})->GetTransform();
  shoot->Flash = Child(shoot->shootMuzzle, "Flash", Vector3::Zero());
  shoot->Flash->SetActive(false);
  // Reads the shell template while the tank is being built, so the shell must already be
  // registered.
  shoot->tankBulletSource = Templates::Get(SpecialTankTemplates::kTankShell);
  // The shell's ray meets the ground, the walls and the player's body.
  shoot->layerHit = (1 << 0) | (1 << 10) | (1 << TemplateKit::kBotLayer);
  return root;
}

// Keeps a template that is already there, so registering the same model again changes nothing.
void Register(const std::string& name, Ref<GameObject> (*build)()) {
  if (!Templates::Contains(name)) Templates::Register(name, build);
}
}  // namespace

void SpecialTankTemplates::RegisterModel(const std::string& model) {
  if (model != "enemy_old_tank") TemplateKit::Fail(model, "not a tank with a driver of its own");
  // The shell goes first because BuildOldTank fetches it by name.
  Register(kTankShell, BuildTankShell);
  Register("Bot/" + model, BuildOldTank);
}
