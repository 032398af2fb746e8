/*
 * Flies a plane along a chain of points, where each state stands for the leg to the current one.
 * OnEnable resets the run, draws the effect and picks a start place, while InitAirPlane shows the
 * live parts and aims the first leg. SetState switches legs on arrival and StateAction does the
 * moving; both work on des, tempMoveSpeed and tempRotaSpeed. OnDead, called through botNet's
 * IsDead event, sets the state that stops both.
 */
#include "enemies/air/Aircraft_SkyrookMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "enemies/air/AircraftBulletEffectManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kHideDistance = 300;

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void Aircraft_SkyrookMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  // A plane enabled again would otherwise keep its old count and leave before flying all its
  // turns.
  currentTurnId = 0;
  currentState = state::ToAroundPos;
  SetBulletEffect();
  target = TUtilities::TargetTrans();
  // The flag keeps the listener from being added twice and tells OnDisable whether there is one to
  // remove.
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&Aircraft_SkyrookMove::OnDead>(this));
    listening_ = true;
  }
  if (target) {
    // An even draw picks the sign, so a startAngle of 90 becomes 90 or -90.
    const float sign = BattleRandom::Source().Value() < 0.5f ? -1.0f : 1.0f;
    GetTransform()->SetPosition(TUtilities::GetPosAroundTarget(*target, sign * startAngle, StartDistance, startHeight));
  }
}

void Aircraft_SkyrookMove::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&Aircraft_SkyrookMove::OnDead>(this));
  listening_ = false;
}

void Aircraft_SkyrookMove::SetBulletEffect() {
  if (Ref<AircraftBulletEffectManager> manager = AircraftBulletEffectManager::Instance()) {
    // The three rates are weights and need not add up to 1: with 20, 30 and 50 the draw runs from
    // 0 to 100.
    const float r = BattleRandom::Source().Range(
        0.0f, manager->BulletBreakRate + manager->BulletElectricRate + manager->BulletFireRate);
    bulletEffect = manager->EffectOfDraw(r);
  } else {
    bulletEffect = static_cast<BulletEffect>(BattleRandom::Source().Range(1, 4));
  }
}

void Aircraft_SkyrookMove::InitAirPlane() {
  Show(liveBody, true);
  Show(smokeEffect, true);
  Show(smokeEffect2, true);
  Show(deadStep, false);
  currentState = state::ToAroundPos;
  // Must come before SetDestination, which works out the turn rate from tempMoveSpeed.
  tempMoveSpeed = flySpd;
  SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer());
  // Within 0.001 units of the point there is no usable direction to look in.
  if (myTrans && (des.destination - myTrans->Position()).SqrMagnitude() > 1e-6f) myTrans->LookAt(des.destination);
}

// HidePos ignores the side and is measured from the plane's heading at this moment. StartLoopPos
// and DivePos leave the destination as it was, though the turn rate is still worked out anew.
void Aircraft_SkyrookMove::SetDestination(DestinationType type, bool isLeft) {
  switch (type) {
    case DestinationType::BeginPos:
      des.destination = MovePoint(AirPlanePosType::BeginPos, !isLeft);
      break;
    case DestinationType::LeftRightPos:
      des.destination = MovePoint(AirPlanePosType::LeftRightPos, !isLeft);
      break;
    case DestinationType::Behind:
      des.destination = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::ChangeDirPos:
      des.destination = MovePoint(AirPlanePosType::ChangeDirPos, !isLeft);
      break;
    case DestinationType::HidePos:
      if (myTrans) des.destination = myTrans->Position() + myTrans->Forward() * kHideDistance;
      break;
    case DestinationType::StartLoopPos:
    case DestinationType::DivePos:
      break;
  }
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, des.destination, tempMoveSpeed, 70);
}

void Aircraft_SkyrookMove::SetState() {
  SetTempRotaSpeed(90, 10);
  if (!myTrans || currentState == state::OnDead) return;
  if (!des.ReachDestination(myTrans->Position(), 2, 60)) return;
  // Read at each arrival, so it follows the plane as it changes sides.
  const bool side = IsRightOfPlayer();
  switch (currentState) {
    case state::ToAroundPos:
      SetDestination(DestinationType::ChangeDirPos, side);
      currentState = state::ToChangeDirPos;
      break;
    case state::ToChangeDirPos:
      SetDestination(DestinationType::BeginPos, side);
      currentState = state::ToBeginPos;
      break;
    case state::ToBeginPos:
      // With numberOfTurn 3 the count goes 1, 2, 3 and the third arrival leaves the loop; with 1
      // or less the first one does.
      if (++currentTurnId < numberOfTurn) {
        SetDestination(DestinationType::ChangeDirPos, side);
        currentState = state::ToChangeDirPos;
      } else {
        SetDestination(DestinationType::Behind, !side);
        currentState = state::ToBehind;
      }
      break;
    case state::ToBehind:
      SetDestination(DestinationType::HidePos, side);
      currentState = state::ToHidePos;
      break;
    case state::ToHidePos:
      HideBot();
      break;
    case state::OnDead:
      break;
  }
}

void Aircraft_SkyrookMove::StateAction() {
  if (!myTrans || currentState == state::OnDead) return;
  if (rotaBody) {
    TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, tempMoveSpeed, 1, 1, 15);
    TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, currentState == state::ToBeginPos ? 0.3f : 0.7f,
                                80);
  }
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
}

void Aircraft_SkyrookMove::HideBot() {
  if (Ref<BotManager> manager = BotManager::Instance(); manager && botNet) manager->HideBot(botNet, false, 0);
}

void Aircraft_SkyrookMove::OnDead(bool isDead) {
  if (!isDead) return;
  // From here on SetState changes no leg and StateAction returns at once, which holds the plane in
  // place.
  currentState = state::OnDead;
  Show(liveBody, false);
  Show(deadStep, true);
  Show(smokeEffect, false);
  Show(smokeEffect2, false);
  if (Ref<AircraftBulletEffectManager> manager = AircraftBulletEffectManager::Instance()) {
    manager->OnMainEFXShow(bulletEffect);
    manager->OnShowEffect(bulletEffect);
  }
  if (explosionSource)
    TUtilities::SpawmExplosion(explosionSource, 0, 0, GetTransform()->Position(), false, TUtilities::ShooterId(botNet),
                               false, 50, 20, 1);
  tempMoveSpeed = 0;
}
