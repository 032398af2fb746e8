/*
 * Runs a gun car's cycle of driving, stopping and firing, and what it leaves behind once
 * destroyed. OnBotStoped samples health and either turns the turret to the player or slides the
 * car first. The turret's OnRotaDone event then feeds SetAttack, which counts time, deals hits
 * and, above half health, ends the turn by moving on. hpOfCurrentTurn links them: at -1 the next
 * event fixes the sampled health for the whole turn. On death the soldier is spawned at once but
 * placed only after the shields stand.
 */
#include "enemies/wheeled/Xe_SDHFZ222Move.h"

#include <algorithm>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/infantry/RavokSDHFZMove.h"
#include "enemies/vehicles/FragmentShieldScript.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

using LauncherKit::SetShown;

// ---- life

void Xe_SDHFZ222Move::OnEnable() {
  CarMoveBase::OnEnable();
  // SetDrift may have swapped this curve in the last life, so a reused car has to start again with
  // the ordinary braking one.
  SlowDownByDistance = speedDownOnStop;
  // A pooled car gets back the pieces its last life's breaks sent off, then hides them all.
  if (pieceParents_.size() != listWeakPointBreak.size()) {
    // Recorded on the first enable, while the pieces still hang on the car. Once the sizes match,
    // later enables keep this record, so the place of a broken-off piece is not stored by mistake.
    pieceParents_.assign(listWeakPointBreak.size(), {});
    piecePositions_.assign(listWeakPointBreak.size(), Vector3::Zero());
    pieceRotations_.assign(listWeakPointBreak.size(), Quaternion::Identity());
    for (size_t i = 0; i < listWeakPointBreak.size(); ++i)
      if (const Ref<GameObject>& plate = listWeakPointBreak[i]) {
        pieceParents_[i] = plate->GetTransform()->Parent();
        piecePositions_[i] = plate->GetTransform()->LocalPosition();
        pieceRotations_[i] = plate->GetTransform()->LocalRotation();
      }
  }
  for (size_t i = 0; i < listWeakPointBreak.size(); ++i) {
    const Ref<GameObject>& plate = listWeakPointBreak[i];
    if (!plate) continue;
    const Ref<Transform>& t = plate->GetTransform();
    if (t->Parent() != pieceParents_[i]) {
      // The parent comes first because the stored pose is local to it.
      t->SetParent(pieceParents_[i], false);
      t->SetLocalPosition(piecePositions_[i]);
      t->SetLocalRotation(pieceRotations_[i]);
    }
    plate->SetActive(false);
  }
  SetShown(muzzleMiniGun, false);
  SetShown(muzzleBigGun, false);
  countTimeAttack = 0;
  countAttack = 0;
  currentPercentHP = 1;
  hpOfCurrentTurn = -1;
  OnDriftTime = false;
  ravokResult = nullptr;
  Invoke("CheckParent", 0.3f);
  // OnDriftDone raises this speed to 100, which a reused car must not keep.
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->SetRotaSpeed(45, 45);
  SetDriftSmoke(false);
}

void Xe_SDHFZ222Move::InitVehical() {
  CarMoveBase::InitVehical();
  // The flag keeps a repeated init from adding the handlers twice, which would run the fire turn
  // twice for each event. StopListening clears it, so the next life subscribes again.
  if (!listening_) {
    if (rotaBotTurretOrGun) rotaBotTurretOrGun->OnRotaDone.AddListener(Bind<&Xe_SDHFZ222Move::OnRotaDone>(this));
    if (enemyHealth) enemyHealth->OffWeakPoint.AddListener(Bind<&Xe_SDHFZ222Move::OnWeakPointOff>(this));
    listening_ = true;
  }
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBase();
}

void Xe_SDHFZ222Move::StopListening() {
  if (!listening_) return;
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->OnRotaDone.RemoveListener(Bind<&Xe_SDHFZ222Move::OnRotaDone>(this));
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveListener(Bind<&Xe_SDHFZ222Move::OnWeakPointOff>(this));
  listening_ = false;
}

void Xe_SDHFZ222Move::OnDisable() {
  CarMoveBase::OnDisable();
  StopListening();
}

// ---- driving: the heading swings toward the corner at a rate that grows with the leg's time

void Xe_SDHFZ222Move::BotMoveAction() {
  // The stop drives the vehicle on: the step keeps still past the end.
  if (!StepCorner({false, true})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  const float dt = Time::DeltaTime();
  Vector3 to = destination - position;
  to.y = 0;
  // The rate rises by 3 for each second counted and stops at 90. With TurnAroundSpeed 30 after 10
  // s it is 60, and 60 * 0.03 gives 1.8 radians a second; the cap gives 2.7.
  const float turn = std::min(TurnAroundSpeed + 3 * countTimeSpeedUp, 90.0f) * dt * 0.03f;
  const Vector3 heading = Vector3::RotateTowards(myTrans->Forward(), to, turn, 0);
  if (heading.SqrMagnitude() > 1e-6f) myTrans->SetRotation(Quaternion::LookRotation(heading));
  RotaWheelY(Quaternion::LookRotation(destination - position));
  if (d > botAgent->radius + 0.1f) {
    countTimeSpeedUp += dt;
    // Only the last corner passes its real distance to the braking curve. Earlier corners pass
    // 10000, so coming close to a bend does not slow the car.
    const float e =
        SlowDownByDistance.Evaluate(pathIter == count - 1 ? d : 10000) * speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    movement = moveDir * dt * tempMoveSpeed * e;
    botAgent->Move(movement);
    SetWheelRota(e);
    return;
  }
  pathIter += 1;
  if (pathIter >= count) ArriveAtPathEnd();
}

void Xe_SDHFZ222Move::SetWheelRota(float endSpeed) {
  const Quaternion spin = Quaternion::Euler(15 * endSpeed, 0, 0);
  for (const Ref<Transform>& wheel : {wheelBehindX, wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

void Xe_SDHFZ222Move::SetDriftSmoke(bool Show) {
  for (const Ref<ParticleSystem>& smoke : DriftSmoke)
    if (smoke) smoke->Emission().rateOverDistance = Show ? 3.0f : 0.0f;
}

// ---- the stop: a fire turn, or at half health a drift first

void Xe_SDHFZ222Move::OnBotStoped() {
  OffSoundMove();
  // Health is sampled here and not during the turn, so damage taken while firing changes the
  // choice of gun only after the next stop.
  currentPercentHP = TUtilities::GetCurrentPercentHP(botNet);
  if (currentPercentHP <= 0.5f) {
    OnDriftTime = true;
    SetShown(muzzleMiniGun, false);
    SetShown(muzzleBigGun, false);
    SetDriftSmoke(true);
    BattleStream& random = BattleRandom::Source();
    const float b = static_cast<float>(random.Range(110, 160));
    const float s = random.Value() > 0.5f ? 1.0f : -1.0f;
    const Vector3 aside = TUtilities::GetPosRotaY(*myTrans, TUtilities::GetPosWithAngleAxis(myTrans, {0, s * b, 0}, 5));
    const float t = TUtilities::RotaDrift(myTrans, aside, rotaSpeedOnDrift);
    slideMovement_ = movement;
    // The slide repeats the last driving step and fades it from full to nothing over 0.8 of the
    // turn time: a 2 s turn slides for 1.6 s.
    Tween::Value(GetGameObject(), 1, 0, 0.8f * t, Delegate<void(float)>(Bind<&Xe_SDHFZ222Move::SlideStep>(this)))
        .SetEase(Ease::OutQuad)
        .OnComplete(Delegate<void()>(Bind<&Xe_SDHFZ222Move::OnDriftDone>(this)));
  } else if (rotaBotTurretOrGun) {
    rotaBotTurretOrGun->RotaAllPartToTarGet(target, 1, 1);
  }
  hpOfCurrentTurn = -1;
  StartRotaOnStop();
}

void Xe_SDHFZ222Move::SlideStep(float v) {
  if (botAgent && botAgent->Enabled()) botAgent->Move(slideMovement_ * v);
}

void Xe_SDHFZ222Move::OnDriftDone() {
  // SetAttack does nothing while this flag is set. Clearing it as the car is sent on lets the guns
  // fire during the drive.
  OnDriftTime = false;
  SetBotMove(nullptr);
  if (rotaBotTurretOrGun) {
    rotaBotTurretOrGun->RotaAllPartToTarGet(target, 1, 1);
    rotaBotTurretOrGun->SetRotaSpeed(100, 100);
  }
  SetDriftSmoke(false);
}

// ---- fire turns

void Xe_SDHFZ222Move::OnRotaDone() {
  if (IsBotDead()) return;
  if (hpOfCurrentTurn == -1) hpOfCurrentTurn = currentPercentHP;
  countTimeAttack += Time::DeltaTime();
  // A turn begun at 0.85 health uses the light gun, one at 0.6 the heavy gun, and one at 0.4 swaps
  // between them by the parity of the hit count.
  SetAttack(hpOfCurrentTurn >= 0.8f ? 0 : hpOfCurrentTurn >= 0.5f ? 1 : 2);
}

void Xe_SDHFZ222Move::SetAttack(int attackType) {
  if (OnDriftTime) return;
  countTimeAttack += Time::DeltaTime();
  if (attackType == 0) {
    SetShown(muzzleMiniGun, true);
  } else if (attackType == 1) {
    SetShown(muzzleBigGun, true);
  } else {
    SetShown(muzzleMiniGun, countAttack % 2 == 0);
    SetShown(muzzleBigGun, countAttack % 2 != 0);
  }
  // A rate that is not positive gives one hit a turn instead of a division by it.
  const int n = attackRate > 0 ? TruncToInt32(countTimeAttack / attackRate) : 1;
  // A hit falls due when the whole number of elapsed rates changes: at a rate of 0.5, a count of
  // 1.2 s gives 2. A long frame that skips a number still deals one hit.
  if (n != countAttack) {
    countAttack = n;
    float f = muzzleBigGun && muzzleBigGun->ActiveSelf() ? 1.2f : 1.0f;
    if (hpOfCurrentTurn < 0.3f) f *= 1.5f;
    TUtilities::ProcessBulletsHitNonRaycast(botNet, f);
  }
  // A turn begun at half health or below does not end here, so its guns stay on while the car
  // drives. Above that, passing attackTime ends it and the counters restart for the next stop.
  if (!(hpOfCurrentTurn > 0.5f && countTimeAttack > attackTime)) return;
  countTimeAttack = 0;
  countAttack = 0;
  SetShown(muzzleMiniGun, false);
  SetShown(muzzleBigGun, false);
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnTurretYToBase();
  SetBotMove(nullptr);
}

void Xe_SDHFZ222Move::OnWeakPointOff(Ref<Transform> breakWeakPoint) {
  for (size_t i = 0; i < listWeakPoint.size() && i < listWeakPointBreak.size(); ++i) {
    if (listWeakPoint[i] != breakWeakPoint) continue;
    if (const Ref<GameObject>& plate = listWeakPointBreak[i]) {
      // Detaching with the world pose kept leaves the piece where it broke instead of moving with
      // the car. OnEnable brings it back for the next life.
      plate->GetTransform()->SetParent(Ref<Transform>(), true);
      plate->SetActive(true);
    }
    const auto stats = botNet ? botNet->Kind() : nullptr;
    // The blast takes a tenth of the configured health, not of what is left: 1250 gives 125.
    const int damage = stats ? TruncToInt32(0.1f * static_cast<float>(stats->health)) : 0;
    TUtilities::SpawmExplosion(explosionWeakPoint, damage, 5, listWeakPoint[i]->Position(), false, botNet->Id(), false,
                               0, 0, 1);
  }
}

// ---- the wreck and the crew that fights on

void Xe_SDHFZ222Move::OnDead(bool isDead) {
  CarMoveBase::OnDead(isDead);
  countTimeAttack = 0;
  countAttack = 0;
  SetShown(muzzleMiniGun, false);
  SetShown(muzzleBigGun, false);
  OnDriftTime = false;
  // This has to come before the broadside turn below, which runs on the same object and would be
  // killed too. It also ends a drift slide still running.
  Tween::Kill(GetGameObject());
  if (target) {
    const Vector3 e = myTrans->EulerAngles();
    const float toPlayer = TUtilities::GetAngleOfTwoPoinY(myTrans->Position(), target->Position());
    Tween::Rotate(GetGameObject(), {e.x, toPlayer + 90, e.z}, 1).SetEase(Ease::InOutSine);
  }
  StartCoroutine(SpawmFragmentShields());
  SpawmRavok();
  SetDriftSmoke(false);
}

// Entry 0 gives the soldier and entry 1 the shield bots. Further kinds in an entry are ignored.
Ref<Xe_SDHFZ222Move::BotSpawnConfig> Xe_SDHFZ222Move::CarriedKind(int item) const {
  List<Ref<Korvane::ConfigData::Models::CarryAttribute>> carried;
  const List<Ref<BotSpawnConfig>> kinds = TUtilities::GetListBotInCarryAttributesItem(botNet, item, carried);
  return kinds && !kinds->empty() ? kinds->front() : Ref<BotSpawnConfig>();
}

void Xe_SDHFZ222Move::SpawmRavok() {
  Ref<BotManager> manager = BotManager::Instance();
  const Ref<BotSpawnConfig> kind = CarriedKind(0);
  if (!manager || !kind) return;
  ravokResult = manager->SpawnBot(kind, kBelowTheMap, BotManager::SpawnType::None, manager->GetTransform());
  // The manager places a bot it parents at the parent: it waits below the map instead.
  if (ravokResult) ravokResult->GetTransform()->SetPosition(kBelowTheMap);
}

Routine Xe_SDHFZ222Move::SpawmFragmentShields() {
  co_await WaitForSeconds(3);
  SetShown(BrakeStep2, false);
  Ref<BotManager> manager = BotManager::Instance();
  const Ref<BotSpawnConfig> kind = CarriedKind(1);
  if (!manager || !kind) co_return;
  // The list keeps a slot for each point, empty where no shield came, because MoveRavokToStartPos
  // looks up shield 1 by its index.
  std::vector<Ref<BotNetwork>> shields(FragmentShields.size());
  for (size_t i = 0; i < FragmentShields.size(); ++i) {
    const Ref<Transform>& point = FragmentShields[i];
    if (!point) continue;
    shields[i] = manager->SpawnBot(kind, point->Position(), BotManager::SpawnType::None, {});
    if (!shields[i]) continue;
    shields[i]->GetTransform()->SetPositionAndRotation(point->Position(), point->Rotation());
    // Each point's shield shows the fragment laid out for it.
    if (Ref<FragmentShieldScript> shield = shields[i]->GetComponent<FragmentShieldScript>())
      shield->ShowFragmentShield(static_cast<int>(i));
  }
  MoveRavokToStartPos(shields);
}

void Xe_SDHFZ222Move::MoveRavokToStartPos(const std::vector<Ref<BotNetwork>>& listFragmentShield) {
  // The soldier was spawned 3 s earlier and may be gone by now.
  if (!ravokResult || ravokResult->IsDestroyed()) return;
  if (Ref<RavokSDHFZMove> soldier = ravokResult->GetComponent<RavokSDHFZMove>())
    soldier->SetMovePos(listFragmentShield);
  // Behind shield 1 as the player sees it; a soldier without that shield stays where he waits.
  if (listFragmentShield.size() < 2 || !listFragmentShield[1] || !target) return;
  const Ref<Transform>& placed = ravokResult->GetTransform();
  placed->SetPosition(
      TUtilities::GetPosBetween2Point(listFragmentShield[1]->GetTransform()->Position(), target->Position(), -4, 0, 0));
  placed->SetLocalRotation(Quaternion::Identity());
  placed->SetParent(Ref<Transform>(), true);
}

// ---- the effect

void Xe_SDHFZ222Effect::CheckHp() {
  // This only swaps the braking curve. The drift itself waits for the next stop, which tests the
  // same 0.5.
  if (moveScript && TUtilities::GetCurrentPercentHP(botNet) <= 0.5f) moveScript->SetDrift();
  CarEffectBase::CheckHp();
}
