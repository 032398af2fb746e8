/*
 * Carries a train soldier from placement to a repeating attack. SetBotPos stores the places and
 * schedules InitBot, which positions him, subscribes to his death and starts the step tween. The
 * tween's end leads to AfterStep, which either queues the aiming turn in MoveAction or attacks at
 * once; the attack coroutines loop until the hub reports him dead.
 */
#include "enemies/infantry/BotOnTrain.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void BotOnTrainBase::OnEnable() { myTrans = GetTransform(); }

void BotOnTrainBase::OnDisable() {
  if (listening_ && botNet) botNet->IsDead.RemoveListener(Bind<&BotOnTrainBase::OnDead>(this));
  listening_ = false;
  // Dropping the queued turn and the scheduled InitBot keeps an old placement from carrying on
  // after he is disabled.
  MoveAction.Clear();
  CancelInvoke();
}

bool BotOnTrainBase::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BotOnTrainBase> table{
      {"InitBot", [](BotOnTrainBase* self, const OperationArg&) { self->InitBot(); }}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void BotOnTrainBase::SetBotPos(const std::vector<Ref<Transform>>& listPos, bool isOnRight, bool isFront) {
  ListPos = listPos;
  IsOnRight = isOnRight;
  IsFront = isFront;
  Invoke("InitBot", 0.05f);
}

void BotOnTrainBase::HidenBot() {
  if (Dead()) return;
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

void BotOnTrainBase::InitBot() {
  if (!botNet && FindsOwnParts()) botNet = GetComponent<BotNetwork>();
  if (botNet && botNet->Enabled()) target = TUtilities::TargetTrans();
  // InitBot may run again after another SetBotPos; the flag prevents a second subscription.
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&BotOnTrainBase::OnDead>(this));
    listening_ = true;
  }
  if (FindsOwnParts()) anim = GetGameObject()->GetComponentInChildren<Animator>(true);
  // Index into ListPos: a soldier at the back on the right gets 3, at the back on the left 2. An
  // index beyond the list leaves him where he stands.
  const size_t place = IsFront ? (IsOnRight ? 0 : 1) : (IsOnRight ? 3 : 2);
  if (!IsFront) myTrans->SetLocalRotation(Quaternion::Euler(0, -180, 0));
  if (place < ListPos.size() && ListPos[place]) myTrans->SetLocalPosition(ListPos[place]->LocalPosition());
  BotMove();
}

void BotOnTrainBase::BotMove() {
  // Local z keeps the step relative to his parent. From z -2, a back soldier ends at -5 and a
  // front one at 1.
  const float z = myTrans->LocalPosition().z + (IsFront ? kStep : -kStep);
  Tween::MoveLocalZ(GetGameObject(), z, 1)
      .OnComplete(VelmorFW::EventDriven::Delegate<void()>(Bind<&BotOnTrainBase::OnStepDone>(this)));
}

void BotOnTrainBase::OnStepDone() {
  // The tween may finish after he was killed, so the check stops a dead soldier from starting to
  // attack.
  if (!Dead()) AfterStep();
}

void BotOnTrainBase::AfterStep() {
  if (anim) anim->SetBool("Idle", true);
  MoveAction.Add(Bind<&BotOnTrainBase::OnMoveDone>(this));
}

void BotOnTrainBase::OnMoveDone() {
  if (!target) return;
  if (!TUtilities::RotaToTargetReturn(myTrans, target->Position(), kTurnSpeed, myTrans->Up(), 3)) return;
  // The turn has to leave the chain before the attack starts; otherwise Update would run this
  // again and start another attack coroutine.
  MoveAction.Remove(Bind<&BotOnTrainBase::OnMoveDone>(this));
  StartAttack();
}

void BotOnTrainBase::OnDead(bool obj) {
  if (!obj) return;
  if (IsOnRight)
    myTrans->SetRotation(Quaternion::Identity());
  else
    myTrans->Rotate({0, -60, 0});
  if (anim) anim->SetBool(DeathFlag(), true);
}

void BotTalibanOnTrain::InitBot() {
  BotOnTrainBase::InitBot();
  if (fireEffect) fireEffect->SetActive(false);
}

void BotTalibanOnTrain::OnDead(bool obj) {
  BotOnTrainBase::OnDead(obj);
  if (obj && fireEffect) fireEffect->SetActive(false);
}

void BotTalibanOnTrain::StartAttack() { StartCoroutine(Attack()); }

Routine BotTalibanOnTrain::Attack() {
  // With the default delay of 2 s a cycle lasts 5 s: aim at 0.5, flash on at 1, hit roll at 2,
  // flash off at 3, then the pause.
  while (!Dead()) {
    co_await WaitForSeconds(0.5f);
    if (target) {
      if (FirePos) FirePos->LookAt(target->Position());
      if (fireEffect && aimsFlash_) fireEffect->GetTransform()->LookAt(target->Position());
    }
    co_await WaitForSeconds(0.5f);
    if (fireEffect) fireEffect->SetActive(true);
    co_await WaitForSeconds(1);
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    co_await WaitForSeconds(1);
    if (fireEffect) fireEffect->SetActive(false);
    co_await WaitForSeconds(fireAttackDelay);
  }
}

void BotOnTrainTr::AfterStep() {
  if (anim) anim->SetBool("Idle", true);
  // The turn takes 0.2 s and the attack begins with a 0.5 s wait, so he faces sideways before the
  // weapon point is aimed.
  Tween::RotateLocal(GetGameObject(), {0, IsOnRight ? -90.0f : 90.0f, 0}, kSideTurnTime);
  StartAttack();
}

void BotMerenaryOnTrainTr::StartAttack() { StartCoroutine(Attack()); }

Routine BotMerenaryOnTrainTr::Attack() {
  while (!Dead()) {
    co_await WaitForSeconds(0.5f);
    // The weapon point is aimed half a second before the launch, so the rocket starts toward where
    // the target was then. With the default delay a cycle lasts 3 s.
    if (FirePos && target) FirePos->LookAt(target->Position());
    co_await WaitForSeconds(0.5f);
    if (FirePos)
      TUtilities::SpwamRocket(rocket, target, botNet, FirePos->Position(), FirePos->Rotation(), false, true, 0, 60, -1,
                              1);
    co_await WaitForSeconds(fireAttackDelay);
  }
}
