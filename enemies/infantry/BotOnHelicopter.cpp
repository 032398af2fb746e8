/*
 * Aims a helicopter soldier's gun and times his hit roll while the muzzle object is active.
 * SetBotAttack switches that object, so it doubles as the attack flag that Update reads. The death
 * event, subscribed shortly after enabling, switches the muzzle off and starts the fall, which
 * detaches him, finds the ground and tweens him down.
 */
#include "enemies/infantry/BotOnHelicopter.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kGroundRay = 100;
}  // namespace

void BotOnHelicopterBase::OnEnable() {
  myTrans = GetTransform();
  if (weapon) gunSaveRota = weapon->LocalRotation();
  if (botNet) botNet->ShowShadow(false);
  CountTimeSetDamage = 0;
  StartCoroutine(StartUp());
}

Routine BotOnHelicopterBase::StartUp() {
  if (botNet && botNet->Enabled()) target = TUtilities::TargetTrans();
  co_await WaitForSeconds(0.1f);
  // The flag keeps the handler subscribed once and tells OnDisable whether there is one to remove.
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&BotOnHelicopterBase::OnDead>(this));
    listening_ = true;
  }
}

void BotOnHelicopterBase::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&BotOnHelicopterBase::OnDead>(this));
  listening_ = false;
}

void BotOnHelicopterBase::Update() {
  if (!target || !muzzle || !muzzle->ActiveSelf()) {
    // Resetting both here, between turns, is what allows the next turn its own roll; a turn of 4 s
    // still rolls once, just after 1.5 s.
    CountTimeSetDamage = 0;
    attackCurrentTurn = false;
    if (weapon) weapon->SetLocalRotation(gunSaveRota);
    return;
  }
  CountTimeSetDamage += Time::DeltaTime();
  if (weapon) weapon->LookAt(target->Position());
  if (!attackCurrentTurn && CountTimeSetDamage > kRollAfter) {
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    attackCurrentTurn = true;
  }
}

void BotOnHelicopterBase::SetBotAttack(bool isAttack, float) {
  if (!botNet || botNet->Dead) return;
  if (Ator) Ator->SetBool("Fire", isAttack);
  if (muzzle) muzzle->SetActive(isAttack);
}

void BotOnHelicopterBase::OnDead(bool isDead) {
  if (!isDead) return;
  if (muzzle) muzzle->SetActive(false);
  if (MayFall()) StartCoroutine(Fall());
}

Routine BotOnHelicopterBase::Fall() {
  if (Ator) Ator->SetTrigger("StartDrop");
  co_await WaitForSeconds(1);
  // Without a parent, local and world height are the same, so MoveLocalY below can take a world
  // height.
  myTrans->SetParent(Ref<Transform>(), true);
  RaycastHit ground;
  const Vector3 at = myTrans->Position();
  const bool found = Physics::Raycast(at, Vector3::Down(), ground, kGroundRay, GroundLayer);
  const float drop = found ? at.y - ground.point.y : kGroundRay;
  // A drop of 30 at speed 10 takes 3 s. With no ground found he sinks 100 units and gets no
  // landing trigger.
  const float time = dropSpeed > 0 ? drop / dropSpeed : 0;
  TweenHandle move = Tween::MoveLocalY(GetGameObject(), at.y - drop, time).SetEase(Ease::InOutQuad);
  if (FallsUpright()) Tween::Rotate(GetGameObject(), Quaternion::Identity(), time);
  if (found) move.OnComplete(Delegate<void()>(Bind<&BotOnHelicopterBase::OnLanded>(this)));
}

void BotOnHelicopterBase::OnLanded() {
  if (Ator) Ator->SetTrigger("DropDone");
}

void BotOnBellOH::SetAtorController(std::shared_ptr<RuntimeAnimatorController> atorController) {
  if (Ator) Ator->SetRuntimeController(std::move(atorController));
}

void BotOnSeaHawk::SetBotAttack(bool isAttack, float AttackTime) {
  BotOnHelicopterBase::SetBotAttack(isAttack, AttackTime);
  // The end of an attack is also his exit: he slides for half a second, then is hidden. A dead
  // gunner skips this.
  if (isAttack || !botNet || botNet->Dead) return;
  Tween::MoveLocalX(GetGameObject(), 1, 0.5f).OnComplete(Delegate<void()>(Bind<&BotOnSeaHawk::OnOutOfTheDoor>(this)));
}

void BotOnSeaHawk::OnOutOfTheDoor() {
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}
