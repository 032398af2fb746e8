/*
 * Drives the heavy soldier as a cycle of walking with the gun firing and stopping to launch.
 * Released soldiers load their rocket list and start walking; a range check then puts the gun
 * attack and the walking blend on the per-frame actions. A stop takes both off and triggers the
 * launch animation, whose events come back through SoldierHeavyAtorEvent to send the rockets and,
 * at the end, to resume the walk. The muzzle object doubles as the gun's switch: while it is
 * hidden, the gun tracks but cannot hit.
 */
#include "enemies/infantry/SoldierHeavyMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/infantry/BotEffects.h"
#include "enemies/vehicles/BackpackRocket.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

// Turns an animation event's name into a method call. A name missing from the table goes on to the
// base class, so a renamed event needs its entry changed here too.
bool SoldierHeavyAtorEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<SoldierHeavyAtorEvent> table{{"LaunchRocket", &SoldierHeavyAtorEvent::LaunchRocket},
                                                           {"StartLaunch", &SoldierHeavyAtorEvent::StartLaunch},
                                                           {"LaunchDone", &SoldierHeavyAtorEvent::LaunchDone}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

bool SuperSoldat_DeadEffect::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<SuperSoldat_DeadEffect> table{
      {"ResetParam", &SuperSoldat_DeadEffect::ResetParam},
      {"DeadStep2_On", &SuperSoldat_DeadEffect::DeadStep2_On},
      {"FinalStep", &SuperSoldat_DeadEffect::FinalStep},
      {"DropWeaponOnDead", &SuperSoldat_DeadEffect::DropWeaponOnDead}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// Zeroing the local pose puts the weapon in the hand only while it hangs under weaponParent, so
// ResetWeapon must have run after a drop.
void SuperSoldat_DeadEffect::ResetParam() {
  if (weaponFake) {
    weaponFake->GetGameObject()->SetActive(true);
    weaponFake->SetLocalPosition(Vector3::Zero());
    weaponFake->SetLocalRotation(Quaternion::Identity());
  }
  if (center) center->SetActive(true);
  SetBodyTexture(liveTexture);
  for (const Ref<GameObject>& step : deadSteps)
    if (step) step->SetActive(false);
}

void SuperSoldat_DeadEffect::DeadStep2_On() {
  if (!deadSteps.empty() && deadSteps[0]) deadSteps[0]->SetActive(true);
}

void SuperSoldat_DeadEffect::FinalStep() {
  const Vector3 at = explosionPos ? explosionPos->Position() : GetTransform()->Position();
  if (explosionEffect)
    TUtilities::SpawmExplosion(explosionEffect, 0, 10, at, false,
                               TUtilities::ShooterId(GetComponentInParent<BotNetwork>()), false, 0, 0, 1);
  SetBodyTexture(dieTexture);
}

// Detached with its world pose kept, the weapon falls from where it was held. If there is no mesh
// within kDropSearch of the hand, it stays at that spot.
void SuperSoldat_DeadEffect::DropWeaponOnDead() {
  if (!weaponFake) return;
  weaponFake->SetParent(Ref<Transform>(), true);
  const Vector3 from = weaponParent ? weaponParent->Position() : GetTransform()->Position();
  if (!NavMesh::SamplePosition(from, landHit, kDropSearch, NavMesh::AllAreas)) return;
  Tween::Move(weaponFake->GetGameObject(), landHit.position + Vector3{0, landPosOffset, 0}, kDropTime);
}

// Reattaches and hides the weapon but leaves its local pose as it fell; ResetParam zeroes that at
// the next enable.
void SuperSoldat_DeadEffect::ResetWeapon() {
  if (!weaponFake) return;
  weaponFake->SetParent(weaponParent, true);
  weaponFake->GetGameObject()->SetActive(false);
}

void SuperSoldat_DeadEffect::SetBodyTexture(const std::shared_ptr<Texture>& texture) {
  for (const Ref<Renderer>& part : bodyRend)
    if (part) part->GetMaterial()->SetMainTexture(texture);
}

void SoldierHeavyMove::OnEnable() {
  if (ator && animatorcontroller) ator->SetRuntimeController(animatorcontroller);
  HumanMoveBase::OnEnable();
  if (atorEvent) {
    // Emptied before adding, so that repeated enables do not pile up handlers and turn one launch
    // event into two rockets. This also drops listeners added by others.
    atorEvent->LaunchRocketAction.Clear();
    atorEvent->LaunchDoneAction.Clear();
    atorEvent->LaunchRocketAction.Add(Bind<&SoldierHeavyMove::FireRocket>(this));
    // LaunchRocketDone is virtual, so a subclass's override is what runs here.
    atorEvent->LaunchDoneAction.Add(Bind<&SoldierHeavyMove::LaunchRocketDone>(this));
  }
  ShowMuzzle(false);
  // A disable during the wait in MakePlayerDamage could leave this set, and the gun would never
  // hit again.
  damageGunDelay = false;
  if (ator && ator->LayerCount() > 1) ator->SetLayerWeight(1, 0);
  if (deadEffect) deadEffect->ResetParam();
}

void SoldierHeavyMove::GetHashAtor() {
  HumanMoveBase::GetHashAtor();
  CheckAndSetParam(frontBackHash, "FrontBack", "FrontBack Param Miss !!!");
  CheckAndSetParam(leftRightHash, "LeftRight", "LeftRight Param Miss !!!");
  CheckAndSetParam(lanchRocket2SpeedHash, "LanchRocket2Speed", "LanchRocket2Speed Param Miss !!!");
  CheckAndSetParam(lanchRocket3SpeedHash, "LanchRocket3Speed", "LanchRocket3Speed Param Miss !!!");
  CheckAndSetParam(numberOfRocketHash, "NumberOfRocket", "NumberOfRocket Param Miss !!!");
  CheckAndSetParam(startLanchRocketHash, "StartLanchRocket", "StartLanchRocket Param Miss !!!");
  CheckAndSetParam(IsDeadHash, "Dead", "Dead Param Miss !!!");
}

void SoldierHeavyMove::TakeRocketList() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet->Kind();
  if (stats && stats->CarryAttributes) {
    carryAttributes.assign(stats->CarryAttributes->begin(), stats->CarryAttributes->end());
    List<Ref<BotSpawnConfig>> salvo = TUtilities::GetListBotSpawnConfigCarryAttributes(stats->CarryAttributes);
    // With no carry attributes, the list already held stays as it is.
    if (!carryAttributes.empty()) ListRocketcarry.assign(salvo->begin(), salvo->end());
  }
}

void SoldierHeavyMove::CheckParent() {
  if (!Released()) return;
  TakeRocketList();
  Invoke("CheckDistanceToTarget", 1);
  SetBotMove(nullptr);
  StartCoroutine(ReCalculatorPath());
}

// Looks again every 0.3 s until the player is in range, then stops looking: a player who later
// moves out of range does not end the attack. Death ends the retries, a missing target does not.
void SoldierHeavyMove::CheckDistanceToTarget() {
  if (IsBotDead() || !target || Vector3::Distance(myTrans->Position(), target->Position()) > attackDis) {
    if (!IsBotDead()) Invoke("CheckDistanceToTarget", 0.3f);
    return;
  }
  // Makes the legs ease into the directional walk over one second instead of snapping to it.
  blendMoveValue = 0;
  ShowMuzzle(true);
  botAction.Add(Bind<&SoldierHeavyMove::RotaToTarget>(this));
  botAction.Add(Bind<&SoldierHeavyMove::GetMoveDir>(this));
}

void SoldierHeavyMove::RotaToTarget() {
  if (IsBotDead() || !target || !rotaBody) return;
  // The aim is flattened to the soldier's own height so the body turns without tilting; the gun
  // itself then looks at the player's real position.
  const Vector3 aim = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
  if (!TUtilities::RotaToTargetReturn(rotaBody, aim, rotaSpeed, 3)) return;
  // Time for the sway advances only while the body faces the player, so the swing pauses during a
  // turn.
  countTime += Time::DeltaTime();
  if (gunRota) gunRota->LookAt(target->Position());
  const float swayX = SwingGunX.Evaluate(countTime), swayY = SwingGunY.Evaluate(countTime);
  if (gunSwing) gunSwing->SetLocalRotation(Quaternion::Euler(swayX, swayY, 0));
  // Both sways must be within 1 degree of the aim line: 0.6 and -0.4 hit, 0.6 and 1.5 do not. The
  // flag holds off further hits until the pending one has landed.
  if (!damageGunDelay && std::abs(swayX) < 1 && std::abs(swayY) < 1 && muzzle && muzzle->ActiveSelf()) {
    damageGunDelay = true;
    StartCoroutine(MakePlayerDamage());
  }
}

Routine SoldierHeavyMove::MakePlayerDamage() {
  co_await WaitForSeconds(gunDamageDelay);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  damageGunDelay = false;
}

void SoldierHeavyMove::GetMoveDir() {
  if (IsBotDead() || !rotaBody) return;
  blendMoveValue = std::min(blendMoveValue + Time::DeltaTime(), 1.0f);
  // The local yaw is the angle between body and legs, brought to -180..180. Body at 90 with the
  // blend full gives FrontBack 0 and LeftRight -1: turned right, he walks to his own left, at 0.4
  // of his speed.
  const float a = TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().y);
  const float rad = a * Mathf::Deg2Rad;
  SetAnimFloat(frontBackHash, std::cos(rad) * blendMoveValue);
  SetAnimFloat(leftRightHash, -std::sin(rad) * blendMoveValue);
  tempMoveSpeed = a > -10 && a < 10 ? moveSpeed : 0.4f * moveSpeed;
}

void SoldierHeavyMove::StopGunAttack() {
  botAction.Remove(Bind<&SoldierHeavyMove::RotaToTarget>(this));
  botAction.Remove(Bind<&SoldierHeavyMove::GetMoveDir>(this));
  ShowMuzzle(false);
}

void SoldierHeavyMove::SetSalvo() {
  if (!ator) return;
  ator->SetInteger(numberOfRocketHash, static_cast<int>(ListRocketcarry.size()));
  // A longer delay between rockets plays the launch clips slower: 0.15 / 0.3 gives speed 0.5.
  // rocketLanchDelayTime must not be 0.
  ator->SetFloat(lanchRocket2SpeedHash, 0.15f / rocketLanchDelayTime);
  ator->SetFloat(lanchRocket3SpeedHash, 0.15f / rocketLanchDelayTime);
}

void SoldierHeavyMove::StartLanchRocket() {
  StopGunAttack();
  // Set before the trigger, so the launch states start with this salvo's count and pace.
  SetSalvo();
  SetAnimTrigger(startLanchRocketHash);
}

void SoldierHeavyMove::FireRocket() {
  Ref<BotManager> manager = BotManager::Instance();
  if (IsBotDead() || rocketStartPos.empty() || ListRocketcarry.empty() || !manager) return;
  // The index keeps growing and the remainder picks the launch point: with two points the rockets
  // leave from 0, 1, 0, 1. A failed spawn does not advance it.
  const Ref<Transform>& from = rocketStartPos[static_cast<size_t>(rocketStartPosIndex) % rocketStartPos.size()];
  // Each launch spawns entry 0; the length of the list matters through SetSalvo, which sends it to
  // the animator as the rocket count.
  Ref<BotNetwork> rocketBot =
      manager->SpawnBot(ListRocketcarry[0], from->Position(), BotManager::SpawnType::None, nullptr);
  if (!rocketBot) return;
  rocketBot->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
  if (botSounds) botSounds->PlaySound(1);
  if (target) {
    const float angle = static_cast<float>(BattleRandom::Source().Range(-100, 100));
    const float distance = BattleRandom::Source().Range(rocketLandRadious.x, rocketLandRadious.y);
    const Vector3 land = TUtilities::GetPosAroundTarget(*target, angle, distance, -2);
    if (Ref<BackpackRocket> rocket = rocketBot->GetComponent<BackpackRocket>()) {
      const float d = Vector3::Distance(from->Position(), land);
      // For a 40 m flight a share of 0.5 puts the top 20 m along the way, and 0.3 puts it at 12 m,
      // nearer the launcher.
      const Vector3 top = TUtilities::GetPosBetween2Point(from->Position(), land, rocketCurveMiddle * d, 0.3f * d,
                                                          static_cast<float>(BattleRandom::Source().Range(-10, 10)));
      Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet->Kind();
      rocket->Setup({from->Position(), top, land + Vector3::Down() * 0.5f}, stats ? stats->AmmoAttribute : nullptr, -1,
                    botNet->Profile ? botNet->Profile->CurrentHouseID : 0);
    }
  }
  ++rocketStartPosIndex;
}

void SoldierHeavyMove::LaunchRocketDone() {
  if (IsBotDead()) return;
  botAction.Add(Bind<&SoldierHeavyMove::RotaToTarget>(this));
  botAction.Add(Bind<&SoldierHeavyMove::GetMoveDir>(this));
  SetBotMove(nullptr);
  // The gun tracks at once but can hit only after this second, because RotaToTarget wants the
  // muzzle active.
  StartCoroutine(EnableMuzzle(1));
}

Routine SoldierHeavyMove::EnableMuzzle(float time) {
  co_await WaitForSeconds(time);
  // He may have died during the wait, and OnDead has hidden the muzzle by then.
  if (!IsBotDead()) ShowMuzzle(true);
}

void SoldierHeavyMove::OnDead(bool isDead) {
  HumanMoveBase::OnDead(isDead);
  if (!isDead) return;
  if (atorEvent) {
    // Launch events still to come from the animation then send no rocket and start no new walk.
    atorEvent->LaunchRocketAction.Remove(Bind<&SoldierHeavyMove::FireRocket>(this));
    atorEvent->LaunchDoneAction.Remove(Bind<&SoldierHeavyMove::LaunchRocketDone>(this));
  }
  if (DeadAction) DeadAction(botNet);
  SetAnimTrigger(IsDeadHash);
  ShowMuzzle(false);
}

bool SoldierHeavyMove::CallOperation(std::string_view name, const OperationArg& arg) {
  // Invoke reaches the range check by this string; without the entry the check would never run.
  static const OperationTable<SoldierHeavyMove> table{
      {"CheckDistanceToTarget", &SoldierHeavyMove::CheckDistanceToTarget}};
  return table.Call(this, name, arg) || HumanMoveBase::CallOperation(name, arg);
}

void SoldierHeavyEffect::CheckInput() {
  AirPlaneEffectBase::CheckInput();
  if (!soldierHeavy) soldierHeavy = GetComponent<SoldierHeavyMove>();
  if (!soldierHeavy) Debug::LogError("Không tìm thấy SoldierHeavyMove");
}
