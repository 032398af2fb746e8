/*
 * Adds two volleys to the base mover, one fired on the move and one at each stop, both through the
 * shared Volley coroutine. BotMoveAction arms the first as a vehicleAction entry that turns the
 * cannon and then starts StartAttackCannon. MoveAtk limits it to one a leg: the attack clears it
 * and the stop sets it again. After a stop the next leg begins only at the end of the chain
 * StartAttackFront, BackOff, OnBackedOff.
 */
#include "enemies/wheeled/Monster_truck_Move.h"

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/common/LauncherKit.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

void Monster_truck_Move::OnEnable() {
  VehicleMovementBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  rotaspeed = 60;
  MoveAtk = true;
}

void Monster_truck_Move::BotMoveAction() {
  VehicleMovementBase::BotMoveAction();
  // Armed only while the leg goes on: the stop re-arms the volley for the next leg, and arming it
  // in the arrival frame would fire that leg's volley at this stop.
  if (MoveAtk && vehicleAction.Contains("BotMoveAction") && !vehicleAction.Contains("RotaCannonToTarget"))
    vehicleAction.Add(Bind<&Monster_truck_Move::RotaCannonToTarget>(this));
}

void Monster_truck_Move::RotaCannonToTarget() {
  if (!Cannon || !target) return;
  if (!TUtilities::RotaToTargetReturn(Cannon->GetTransform(), target->Position(), rotaspeed, 3)) return;
  StartCoroutine(StartAttackCannon());
  vehicleAction.Remove(Bind<&Monster_truck_Move::RotaCannonToTarget>(this));
}

Routine Monster_truck_Move::Volley() {
  co_await WaitForSeconds(0.5f);
  if (cannonStartPos && target) cannonStartPos->LookAt(target->Position());
  co_await WaitForSeconds(0.5f);
  // The cast drops any fraction, so 2.9 gives two shells. With three shells and a fireDelay of 1
  // they leave 1, 2 and 3 s after the start, and the volley ends with the last one.
  const int shells = static_cast<int>(numberCannonOnTurn);
  for (int i = 0; i < shells; ++i) {
    if (IsBotDead()) co_return;
    LauncherKit::RestartFlash(EffectFire);
    Ref<ObjectPool> pool = ObjectPool::Instance();
    // Without a pool or a source the flash and the delays still run, but no shell appears.
    Ref<GameObject> shell = pool && bulletSource ? pool->PopFromPool(bulletSource) : Ref<GameObject>();
    if (shell && cannonStartPos) {
      shell->GetTransform()->SetPositionAndRotation(cannonStartPos->Position(), cannonStartPos->Rotation());
      if (Ref<RocketMove> rocket = shell->GetComponent<RocketMove>())
        rocket->SetupRocket(target, botNet, false, false, static_cast<int32_t>(RocketMove::ObjectType::Rocket),
                            kShellSpeed, false, -1, 1);
    }
    if (i < shells - 1) co_await WaitForSeconds(static_cast<float>(fireDelay));
  }
}

Routine Monster_truck_Move::StartAttackCannon() {
  MoveAtk = false;
  co_await Volley();
  if (IsBotDead() || !target) co_return;
  // The recoil rolls the body away from the player, then it settles back.
  const bool playerOnLeft = TUtilities::GetAngleYOfDirAndPoin(*myTrans, target->Position()) >= 0;
  // The pivot is kept in a member because RollBack runs from the tween's end, after this routine
  // has finished. A player on the left means pivot RotaPointR and a roll to -30 degrees.
  rolled_ = playerOnLeft ? RotaPointR : RotaPointL;
  if (!rolled_) co_return;
  Tween::RotateLocalZ(rolled_->GetGameObject(), playerOnLeft ? -30.0f : 30.0f, 0.2f)
      .SetEase(Ease::InQuad)
      .OnComplete(Delegate<void()>(Bind<&Monster_truck_Move::RollBack>(this)));
}

void Monster_truck_Move::RollBack() {
  if (rolled_) Tween::RotateLocalZ(rolled_->GetGameObject(), 0, 2).SetEase(Ease::InOutBounce);
}

void Monster_truck_Move::OnBotStoped() {
  VehicleMovementBase::OnBotStoped();
  MoveAtk = true;
  StartCoroutine(StartAttackFront());
}

Routine Monster_truck_Move::StartAttackFront() {
  co_await Volley();
  if (IsBotDead()) co_return;
  Tween::Value(GetGameObject(), 1, 0, 2, Delegate<void(float)>(Bind<&Monster_truck_Move::BackOff>(this)))
      .SetEase(Ease::OutQuad)
      .OnComplete(Delegate<void()>(Bind<&Monster_truck_Move::OnBackedOff>(this)));
}

void Monster_truck_Move::BackOff(float v) {
  // The tween passes v from 1 down to 0, so the reverse speed fades out: a tempMoveSpeed of 10
  // gives 5 units a second at v = 0.5.
  if (botAgent && botAgent->Enabled()) botAgent->Move(-myTrans->Forward() * tempMoveSpeed * Time::DeltaTime() * v);
}

void Monster_truck_Move::OnBackedOff() {
  if (!IsDestroyed()) SetBotMove(nullptr);
}
