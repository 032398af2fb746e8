/*
 * Flies the gunship in, stops it and runs its guns, lasers and rockets, while the effect class
 * reacts to damage. The mover keeps its current action as a method pointer: approach, slow down,
 * turn to the player, then none, when coroutine cycles take over. A cycle sets its flag, waits,
 * fires, clears the flag and asks CheckAttacking whether to go again. Whether a part still stands
 * is read from its object being active, which BreakGun changes. The effect starts the lasers below
 * half health, passes broken weak points on, and at death stops the mover and the drone
 * controller.
 */
#include "enemies/rotor/Aircraft_Scifi_Move.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/Rotate_Turret_Gun_And_Other.h"
#include "enemies/rotor/AircraftScifiDrone.h"
#include "engine/nav/NavMesh.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
void ShowNode(const Ref<Transform>& t, bool shown) {
  if (t) t->GetGameObject()->SetActive(shown);
}
void ShowParent(const Ref<Transform>& t, bool shown) {
  if (t && t->Parent()) t->Parent()->GetGameObject()->SetActive(shown);
}
// Breaking a part switches off its object or its parent, so being active in the hierarchy is the
// only record that the part is still there.
bool Standing(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }
}  // namespace

// ---- the mover

void Aircraft_Scifi_Move::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  // The way in starts 1000 from the player and 100 above.
  if (target) myTrans->SetPosition(TUtilities::GetPosAroundTarget(*target, 0, 1000, 100));
  // listening_ keeps a second enable without a death in between from adding the listener again,
  // which would start two gun cycles for one finished turn.
  if (rotaGunSc && !listening_) {
    rotaGunSc->OnRotateDone.AddListener(Bind<&Aircraft_Scifi_Move::OnRotaGunDone>(this));
    listening_ = true;
  }
  for (const Ref<Transform>& gun : guns) ShowParent(gun, true);
  Show(turretCenter, true);
  for (size_t i = 0; i < laserGuns.size(); ++i) {
    ShowNode(laserGuns[i], true);
    if (laserGuns[i] && i < 2) laserGuns[i]->SetLocalPosition(kLaserStowed[i]);
  }
  // A cycle cut short by death leaves its flag set, and CheckAttacking would then refuse that
  // attack for the whole next life.
  isGunAttacking = false;
  isLaserAttacking = false;
  isTurretAttacking = false;
  // A gunship taken again from the pool launches its first wave again on its way in: its new life
  // carries that wave afresh, and a wave never launched would leave its drones neither in the
  // battle nor counted as killed, so a round that counts them could never clear.
  spawnDroneTurn1 = false;
}

void Aircraft_Scifi_Move::InitAirPlane() {
  AirPlaneMoveBase::InitAirPlane();
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes() && stats)
    carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  if (carryAttributes && !carryAttributes->empty()) {
    // Entry 0 names the barrel; entries 1 and 2 give the sizes of the two waves.
    if (carryAttributes->size() > 1 && (*carryAttributes)[1]) {
      // Amounts of 3 here and 2 in the next entry make waves of 3 and 2. The next entry is read
      // only when this one exists.
      numberOfDroneShoot = (*carryAttributes)[1]->Amount;
      if (carryAttributes->size() > 2 && (*carryAttributes)[2]) numberOfDroneBarrel = (*carryAttributes)[2]->Amount;
    }
  }
  if (rotaGunSc) rotaGunSc->ReturnAllPartToBaseNow();
  if (droneController) {
    // The sizes and the list go in before SpawnBarrel, which reads the list's entry 0; the second
    // wave later finds its own entry through the first wave's size.
    droneController->numberOfDroneTurn1 = numberOfDroneShoot;
    droneController->numberOfDroneTurn2 = numberOfDroneBarrel;
    droneController->listSpawnConfig = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
    droneController->SpawnBarrel();
  }
  // Has to come before LookAt: MovingInAction flies straight ahead and does not steer, so the
  // heading set here decides the whole approach. Already on the point there is no direction to
  // take, and the heading stays.
  GetAttackPos();
  if ((stopAttackPos - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(stopAttackPos);
  aircraftAct = &Aircraft_Scifi_Move::MovingInAction;
  if (bodyFloatSc) bodyFloatSc->SetEnabled(true);
  // Holds unless the second radius damage entry exists; its figure is then cut to a whole number.
  laserDame = 100;
  if (stats && stats->AmmoAttribute && stats->AmmoAttribute->RadiusDamageAreas &&
      stats->AmmoAttribute->RadiusDamageAreas->size() > 1 && (*stats->AmmoAttribute->RadiusDamageAreas)[1])
    laserDame = static_cast<int>((*stats->AmmoAttribute->RadiusDamageAreas)[1]->Damage);
}

// Without a house attack point stopAttackPos keeps its earlier value. The height is added after
// the snap to the nav mesh, so it counts from the mesh found within 100, or from the raw point
// when none is found.
void Aircraft_Scifi_Move::GetAttackPos() {
  if (!botNet || !botNet->House || !botNet->House->AttackPoint) return;
  Vector3 point = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
  NavMeshHit hit;
  if (NavMesh::SamplePosition(point, hit, 100, NavMesh::AllAreas)) point = hit.position;
  stopAttackPos = point + Vector3(0, attackPosHeight, 0);
}

void Aircraft_Scifi_Move::StateAction() {
  // With no action set the gunship holds its place, as it does once it has turned to the player
  // and after its death.
  if (aircraftAct) (this->*aircraftAct)();
}

void Aircraft_Scifi_Move::MovingInAction() {
  const float d = Vector3::Distance(myTrans->Position(), stopAttackPos);
  myTrans->SetPosition(myTrans->Position() + myTrans->Forward() * (tempMoveSpeed * Time::DeltaTime()));
  // distanceToSpawnDrone1 must not be smaller than distanceToPepareAtk: the next action would take
  // over first, and this check would not run again on the approach.
  if (d < distanceToSpawnDrone1 && !spawnDroneTurn1) {
    spawnDroneTurn1 = true;
    SpawnDroneTurn1();
  }
  if (d < distanceToPepareAtk) aircraftAct = &Aircraft_Scifi_Move::PrepareStopAction;
}

void Aircraft_Scifi_Move::PrepareStopAction() {
  // Sheds 5 a second down to 2, then stops dead: from 20 that takes 3.6 s and about 40 units, so
  // distanceToPepareAtk has to leave room for it.
  if (tempMoveSpeed > 2) {
    tempMoveSpeed -= 5 * Time::DeltaTime();
    myTrans->SetPosition(myTrans->Position() + myTrans->Forward() * (tempMoveSpeed * Time::DeltaTime()));
    TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, tempMoveSpeed * 0.5f, 1, 1, 15);
    return;
  }
  // Taken once, so the body turns to where the player was as the gunship stopped, not to where he
  // goes during the turn.
  rotaPos = (target ? target->Position() : Vector3::Zero()) - Vector3(0, 6, 0);
  aircraftAct = &Aircraft_Scifi_Move::RotaBodyToTarget;
}

void Aircraft_Scifi_Move::RotaBodyToTarget() {
  if (!TUtilities::RotaToTargetReturn(myTrans, rotaPos, 5, 3)) return;
  // Cleared so that the guns and the second wave are started once and not on every later step.
  aircraftAct = nullptr;
  CheckAttacking(kGunAttack);
  SpawnDroneTurn2();
}

void Aircraft_Scifi_Move::SpawnDroneTurn1() {
  if (droneController) droneController->SpawnDroneTurn1();
}

void Aircraft_Scifi_Move::SpawnDroneTurn2() {
  if (droneController) droneController->SpawnDroneTurn2();
}

bool Aircraft_Scifi_Move::HealthBelowHalf() const {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  return stats && botNet->Health < stats->health / 2;
}

// Asks the first laser's holder rather than the laser itself, so a beam object that is switched
// off does not count as a lost cannon.
bool Aircraft_Scifi_Move::LaserStands() const {
  if (laserSettings.empty() || !laserSettings[0]) return false;
  const Ref<Transform> holder = laserSettings[0]->GetTransform()->Parent();
  return Standing(holder ? holder : laserSettings[0]->GetTransform());
}

// For the guns this only starts the aiming; the finished turn calls OnRotaGunDone, which starts
// the firing cycle. Lasers and rockets both need health below half and exclude each other: lasers
// while the first cannon stands, rockets once it is gone.
void Aircraft_Scifi_Move::CheckAttacking(int attackType) {
  const bool laserCannonUp = !laserGuns.empty() && Standing(laserGuns[0]);
  switch (attackType) {
    case kGunAttack: {
      if (isGunAttacking) return;
      bool anyGun = false;
      for (const Ref<Transform>& gun : guns) anyGun = anyGun || Standing(gun);
      if (anyGun && rotaGunSc && target) rotaGunSc->RotaAllPartToTargetAndStop(target->Position(), 1, 1);
      return;
    }
    case kLaserAttack:
      if (HealthBelowHalf() && laserCannonUp && !isLaserAttacking) LaserAttack(3);
      return;
    case kTurretAttack:
      if (HealthBelowHalf() && !laserCannonUp && !isTurretAttacking) TurretAttack(3);
      return;
    default:
      return;
  }
}

void Aircraft_Scifi_Move::OnRotaGunDone(int) { GunAttack(3); }

void Aircraft_Scifi_Move::GunAttack(float waitTime) {
  if (IsActiveAndEnabled()) StartCoroutine(GunCycle(waitTime));
}

void Aircraft_Scifi_Move::LaserAttack(float waitTime) {
  if (IsActiveAndEnabled()) StartCoroutine(LaserCycle(waitTime));
}

void Aircraft_Scifi_Move::TurretAttack(float waitTime) {
  if (IsActiveAndEnabled()) StartCoroutine(TurretCycle(waitTime));
}

Routine Aircraft_Scifi_Move::GunCycle(float waitTime) {
  // Raised before the first wait, so that CheckAttacking starts no second cycle meanwhile.
  isGunAttacking = true;
  co_await WaitForSeconds(waitTime);
  if (IsBotDead()) co_return;
  for (size_t i = 0; i < guns.size() && i < muzzleGuns.size(); ++i) {
    if (!Standing(guns[i]) || !muzzleGuns[i]) continue;
    if (target) muzzleGuns[i]->GetTransform()->LookAt(target->Position());
    muzzleGuns[i]->SetActive(true);
  }
  co_await WaitForSeconds(0.3f);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(waitGun);
  if (IsBotDead()) co_return;
  for (const Ref<GameObject>& m : muzzleGuns) Show(m, false);
  // Has to be cleared before CheckAttacking, which would otherwise return at once and end the
  // gunfire for good.
  isGunAttacking = false;
  CheckAttacking(kGunAttack);
}

// The cannons take 4 s to slide out and the cycle waits 7, so charging starts 3 s after they are
// in place.
void Aircraft_Scifi_Move::SetupLaserGun() {
  for (size_t i = 0; i < laserGuns.size() && i < 2; ++i)
    if (laserGuns[i]) Tween::MoveLocalZ(laserGuns[i]->GetGameObject(), kLaserDeployedZ[i], 4).SetEase(Ease::InOutBack);
  LaserAttack(7);
}

Routine Aircraft_Scifi_Move::LaserCycle(float waitTime) {
  isLaserAttacking = true;
  co_await WaitForSeconds(waitTime);
  // The cannons can be shot off during the wait, so they are checked again before firing.
  if (IsBotDead() || !LaserStands()) co_return;
  // Fixed before the charge: the beams stay on this point even if the player moves in the 2 s
  // before the damage is dealt.
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  for (const Ref<LaserBeamSetting>& laser : laserSettings)
    if (laser) laser->FireCharge(player, 2, 2, 1);
  co_await WaitForSeconds(2);
  TUtilities::ProcessBulletsHitNonRaycast(laserDame, botNet->Profile ? botNet->Profile->CurrentHouseID : 0);
  co_await WaitForSeconds(waitLaser);
  if (IsBotDead()) co_return;
  isLaserAttacking = false;
  CheckAttacking(kLaserAttack);
}

Routine Aircraft_Scifi_Move::TurretCycle(float waitTime) {
  isTurretAttacking = true;
  co_await WaitForSeconds(waitTime);
  if (IsBotDead()) co_return;
  for (int k = 0; k < numberOfRocketPerTurn; ++k) {
    if (IsBotDead()) co_return;
    // With no launch position or no player nothing is fired, but the turn still takes its full
    // time.
    if (!rocketPos.empty() && target) {
      const Ref<Transform>& from =
          rocketPos[static_cast<size_t>(BattleRandom::Source().Range(0, static_cast<int>(rocketPos.size())))];
      if (from) {
        // The flash is optional: without a pool or an effect source the rocket still leaves.
        if (Ref<ObjectPool> pool = ObjectPool::Instance(); pool && rocketEffectSource)
          if (Ref<GameObject> flash = pool->PopFromPool(rocketEffectSource, false, true, {}))
            flash->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
        // Drawn anew for each rocket, so a salvo scatters: a whole 1 to 6 units from the player on
        // a bearing of -60 to 59 degrees, 4 below him.
        const int angle = BattleRandom::Source().Range(-60, 60);
        const int distance = BattleRandom::Source().Range(1, 7);
        const Vector3 aim =
            TUtilities::GetPosAroundTarget(*target, static_cast<float>(angle), static_cast<float>(distance), -4);
        TUtilities::SpwamRocket(rocketSource, aim, botNet, from->Position(), from->Rotation(), 80, false, true,
                                static_cast<int32_t>(RocketMove::ObjectType::NormalPitbull), rocketSpeed, -1, 1);
      }
    }
    co_await WaitForSeconds(waitRocket);
  }
  co_await WaitForSeconds(waitGun);
  if (IsBotDead()) co_return;
  isTurretAttacking = false;
  CheckAttacking(kTurretAttack);
}

// A side gun goes by its parent, so whatever else hangs there disappears with it; the laser
// cannons all go together.
void Aircraft_Scifi_Move::BreakGun(int gunType) {
  switch (gunType) {
    case kGunLeft:
      if (!guns.empty()) ShowParent(guns[0], false);
      break;
    case kGunRight:
      if (guns.size() > 1) ShowParent(guns[1], false);
      break;
    case kTurretCenter:
      Show(turretCenter, false);
      break;
    case kLaserCannons:
      for (const Ref<Transform>& laser : laserGuns) ShowNode(laser, false);
      break;
    default:
      break;
  }
}

void Aircraft_Scifi_Move::OnDead(bool isDead) {
  if (!isDead) return;
  // Removed so that a turn finishing after death starts no gunfire; with listening_ cleared the
  // next OnEnable adds it again.
  if (rotaGunSc && listening_) rotaGunSc->OnRotateDone.RemoveListener(Bind<&Aircraft_Scifi_Move::OnRotaGunDone>(this));
  listening_ = false;
  aircraftAct = nullptr;
  ResetParam();
}

void Aircraft_Scifi_Move::ResetParam() {
  // A stopped cycle no longer cleans up after itself, so the cannon slide is ended and the muzzles
  // are switched off here.
  StopAllCoroutines();
  for (const Ref<Transform>& laser : laserGuns)
    if (laser) Tween::Kill(laser->GetGameObject());
  Tween::Kill(GetGameObject());
  for (const Ref<GameObject>& m : muzzleGuns) Show(m, false);
}

// ---- the effect

void Aircraft_Scifi_Effect::OnEnable() {
  AirPlaneEffectBase::OnEnable();
  isLaserAttack = false;
  OnOffLazeWeakPoint(false);
}

void Aircraft_Scifi_Effect::OnDisable() {
  AirPlaneEffectBase::OnDisable();
  // OnDead may have removed the listener already; listening_ tells the two apart.
  if (enemyHealth && listening_)
    enemyHealth->OffWeakPoint.RemoveListener(Bind<&Aircraft_Scifi_Effect::OnWeakPointOff>(this));
  listening_ = false;
}

void Aircraft_Scifi_Effect::InitiBot() {
  if (enemyHealth && !listening_) {
    enemyHealth->OffWeakPoint.AddListener(Bind<&Aircraft_Scifi_Effect::OnWeakPointOff>(this));
    listening_ = true;
  }
}

void Aircraft_Scifi_Effect::OnOffLazeWeakPoint(bool isOn) {
  // The laser's weak point has to be the first entry of Weaknesses.
  if (enemyHealth && !enemyHealth->Weaknesses.empty() && enemyHealth->Weaknesses[0])
    enemyHealth->Weaknesses[0]->GetGameObject()->SetActive(isOn);
}

void Aircraft_Scifi_Effect::ShowLazeWeakPoint() {
  // The delayed call can arrive after the gunship has died in the meantime.
  if (!BotDead()) OnOffLazeWeakPoint(true);
}

void Aircraft_Scifi_Effect::CheckHp() {
  // The killing hit changes the health too: a dead gunship starts nothing.
  if (BotDead() || !moveSc) return;
  const auto stats = botNet->Kind();
  // isLaserAttack lets the lasers be set up once per life, however many hits follow below half
  // health.
  if (!stats || botNet->Health >= stats->health / 2 || isLaserAttack) return;
  isLaserAttack = true;
  moveSc->SetupLaserGun();
  // The cannons need 4 s to slide out, so their weak point opens a second before they are in
  // place.
  Tween::DelayedCall(GetGameObject(), 3, Delegate<void()>(Bind<&Aircraft_Scifi_Effect::ShowLazeWeakPoint>(this)));
}

void Aircraft_Scifi_Effect::OnDead(bool) {
  if (moveSc) {
    moveSc->OnDead(true);
    // The drone waves are coroutines of the controller, so it has to be told separately from the
    // mover.
    if (moveSc->droneController) moveSc->droneController->OnGunshipDead();
  }
  for (const Ref<Transform>& at : explosionPos)
    if (at) HeliExplosion(at->Position());
  if (enemyHealth && listening_)
    enemyHealth->OffWeakPoint.RemoveListener(Bind<&Aircraft_Scifi_Effect::OnWeakPointOff>(this));
  listening_ = false;
}

void Aircraft_Scifi_Effect::OnWeakPointOff(const Ref<Transform>& obj) {
  if (!obj) return;
  HeliExplosion(obj->Position());
  if (!moveSc) return;
  // The part is recognised by its object's name, so renaming one of these objects breaks the link.
  // With a name not listed here only the explosion above happens.
  const std::string& name = obj->GetGameObject()->Name();
  if (name == "lazeBox") {
    // Comes before the rockets: their cycle repeats only while the cannons are down. It is started
    // directly because the laser cycle does not pass over to rockets by itself.
    moveSc->BreakGun(Aircraft_Scifi_Move::kLaserCannons);
    moveSc->TurretAttack(3);
  } else if (name == "GunCenterBox") {
    if (moveSc->turretCenter) moveSc->turretCenter->SetActive(false);
  } else if (name == "GunLBox") {
    moveSc->BreakGun(Aircraft_Scifi_Move::kGunLeft);
  } else if (name == "GunRBox") {
    moveSc->BreakGun(Aircraft_Scifi_Move::kGunRight);
  }
}
