/*
 * Runs a soldier who stops, turns to the player, launches rockets and walks on. OnStopMove queues
 * RotaToTarget as a repeated action; once he faces the player it starts the StartAttack coroutine,
 * whose launches take rockets from the pool. The coroutine ends by asking for the next walk.
 */
#include "enemies/infantry/RavokOnATVMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"

using VelmorFW::EventDriven::Bind;

void RavokOnATVMove::OnEnable() {
  HumanMoveBase::OnEnable();
  SetUpperBody(0);
  // The rocket stance for his whole life.
  SetAnimFloat(attackTypeHash, 1);
  if (ator) ator->Rebind();
  if (deadEffect) deadEffect->ResetParam();
}

void RavokOnATVMove::OnStopMove() {
  if (IsBotDead()) return;
  botAction.Add(Bind<&RavokOnATVMove::RotaToTarget>(this));
  SetAnimFloat(frontBackHash, 0);
  SetAnimFloat(leftRightHash, 0);
}

void RavokOnATVMove::RotaToTarget() {
  SetUpperBody(0);
  // FacePlayer is called on each run, and until it reports true the action stays queued. Taking
  // the action off below keeps the attack to one per stop.
  if (!FacePlayer() || IsBotDead()) return;
  StartCoroutine(StartAttack());
  PointLauncher();
  botAction.Remove(Bind<&RavokOnATVMove::RotaToTarget>(this));
}

void RavokOnATVMove::PointLauncher() {
  if (rocketLanchPos && target) rocketLanchPos->LookAt(target->Position());
}

Routine RavokOnATVMove::StartAttack() {
  numberCannonOnTurn = kRocketsAStop;
  if (!IsBotDead()) SetAnimTrigger(banditStartFireHash);
  co_await WaitForSeconds(0.5f);
  int i = 0;
  co_await WaitForSeconds(0.5f);
  while (static_cast<float>(i) < numberCannonOnTurn) {
    if (!IsBotDead()) Launch();
    // fireDelay is skipped after the last rocket. With two rockets a stop, they leave at 1 s and
    // at 1.5 s plus fireDelay.
    if (static_cast<float>(i) < numberCannonOnTurn - 1) co_await WaitForSeconds(fireDelay);
    // Killed between two rockets: no second rocket, no walking on.
    if (IsBotDead()) co_return;
    i += 1;
    co_await WaitForSeconds(0.5f);
  }
  SetBotMove(nullptr);
  SetAnimTrigger(banditEndFireHash);
}

void RavokOnATVMove::Launch() {
  // Aimed again for each rocket, since the player may have moved after the turn. Without a target
  // the launcher keeps its last rotation.
  PointLauncher();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> rocketObj = pool && rocketSource ? pool->PopFromPool(rocketSource, false, true) : Ref<GameObject>();
  SetAnimTrigger(GetHitHash);
  if (!rocketObj || !rocketLanchPos) return;
  rocketObj->GetTransform()->SetPositionAndRotation(rocketLanchPos->Position(), rocketLanchPos->Rotation());
  // A pooled object without a rocket is placed but not set up.
  if (Ref<RocketMove> rocket = rocketObj->GetComponent<RocketMove>())
    rocket->SetupRocket(target, botNet, false, false, static_cast<int32_t>(RocketMove::ObjectType::Rocket), rocketSpeed,
                        false, -1, 1);
}

void RavokOnATVMove::OnDead(bool isDead) {
  HumanMoveBase::OnDead(isDead);
  if (!isDead) return;
  if (DeadAction) DeadAction(botNet);
  SetAnimTrigger(IsDeadHash);
  SetUpperBody(0);
}
