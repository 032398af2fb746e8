/*
 * Turns the network component's hit, death and fire events into animator parameters and into stops
 * of the navigation agent. Both components subscribe in Start and unsubscribe in OnDestroy.
 * BotBehavior's FixedUpdate runs the CheckStastAttack chain, whose StartAttack clears isMove once
 * the agent may stop; BotAtorControl passes that flag to the animator in its own FixedUpdate. A
 * hit or a death clears attackDelayAfterGetHit, which blocks further attacks until a revival sets
 * it again.
 */
#include "enemies/infantry/BotBehavior.h"

#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

void BotAtorControl::Awake() {
  // These members hold parameter hashes, while the events of the same names belong to the network
  // component: IsHit1 is a parameter here, bot->IsHit1 an event.
  WalkAngle = Animator::StringToHash("WalkAngle");
  IsHit1 = Animator::StringToHash("IsHit1");
  IsHit2 = Animator::StringToHash("IsHit2");
  IsHit3 = Animator::StringToHash("IsHit3");
  IsDead = Animator::StringToHash("IsDead");
  IsMoving = Animator::StringToHash("IsMoving");
  IsRunning = Animator::StringToHash("IsRunning");
  IsCrouching = Animator::StringToHash("IsCrouching");
  IsProneing = Animator::StringToHash("IsProneing");
  RandomIdle = Animator::StringToHash("RandomIdle");
  Fire = Animator::StringToHash("Fire");
  // Must be found before RandomAnim runs, which reads the soldier's kind from it.
  if (!bot) bot = GetComponent<BotNetwork>();
  if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
  if (ator) ator->SetBool(IsRunning, isRunning);
  RandomAnim();
  isMove = true;
}

void BotAtorControl::Start() { Subscribe(true); }
void BotAtorControl::OnDestroy() { Subscribe(false); }

void BotAtorControl::Subscribe(bool on) {
  // The flag keeps a repeated call from adding the listeners twice, and makes OnDestroy harmless
  // when Start never ran. A listener added below needs its matching removal further down.
  if (!bot || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    bot->IsHit1.AddListener(Bind<&BotAtorControl::OnGetHit1>(this));
    bot->IsHit2.AddListener(Bind<&BotAtorControl::OnGetHit2>(this));
    bot->IsHit3.AddListener(Bind<&BotAtorControl::OnGetHit3>(this));
    bot->IsDead.AddListener(Bind<&BotAtorControl::OnDead>(this));
    bot->Fire.AddListener(Bind<&BotAtorControl::OnAttack>(this));
    return;
  }
  bot->IsHit1.RemoveListener(Bind<&BotAtorControl::OnGetHit1>(this));
  bot->IsHit2.RemoveListener(Bind<&BotAtorControl::OnGetHit2>(this));
  bot->IsHit3.RemoveListener(Bind<&BotAtorControl::OnGetHit3>(this));
  bot->IsDead.RemoveListener(Bind<&BotAtorControl::OnDead>(this));
  bot->Fire.RemoveListener(Bind<&BotAtorControl::OnAttack>(this));
}

// The first roll makes 30% of the soldiers crouch. For the others a second roll follows: kinds of
// type 3 and friends get another chance to crouch, 30% + 70% x 30% = 51% in all, while the rest go
// prone in 21% of the cases.
void BotAtorControl::RandomAnim() {
  IsCrouch = BattleRandom::Source().Range(0.0f, 1.0f) < 0.3f;
  if (IsCrouch) return;
  Ref<Korvane::ConfigData::Models::EnemyStats> s = bot ? bot->Kind() : nullptr;
  if (s && (s->Type == 3 || s->IsFriend))
    IsCrouch = BattleRandom::Source().Range(0.0f, 1.0f) < 0.3f;
  else
    IsProne = BattleRandom::Source().Range(0.0f, 1.0f) < 0.3f;
}

void BotAtorControl::SetState() {
  if (!ator) return;
  ator->SetBool(IsRunning, isRunning);
  ator->SetBool(IsMoving, isMove);
  // The pose is written only while he stands, so during a walk the animator keeps the last crouch
  // and prone values.
  if (isMove) return;
  ator->SetBool(IsCrouching, IsCrouch && !IsProne);
  ator->SetBool(IsProneing, IsProne && !IsCrouch);
}

void BotAtorControl::OnDead(bool) {
  isMove = false;
  if (ator) ator->SetBool(IsDead, true);
}

void BotBehavior::Awake() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (!atorControl) atorControl = GetComponent<BotAtorControl>();
  if (!enemyNavMesh) enemyNavMesh = GetComponent<EnemyNavMesh>();
}

void BotBehavior::Start() {
  Subscribe(true);
  if (atorControl) atorControl->isMove = true;
}

void BotBehavior::OnDestroy() { Subscribe(false); }

void BotBehavior::Subscribe(bool on) {
  if (!botNet || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    botNet->IsHit1.AddListener(Bind<&BotBehavior::GetHitAcction>(this));
    botNet->IsHit2.AddListener(Bind<&BotBehavior::GetHitAcction>(this));
    botNet->IsHit3.AddListener(Bind<&BotBehavior::GetHitAcction>(this));
    botNet->IsDead.AddListener(Bind<&BotBehavior::DeadAcction>(this));
    return;
  }
  botNet->IsHit1.RemoveListener(Bind<&BotBehavior::GetHitAcction>(this));
  botNet->IsHit2.RemoveListener(Bind<&BotBehavior::GetHitAcction>(this));
  botNet->IsHit3.RemoveListener(Bind<&BotBehavior::GetHitAcction>(this));
  botNet->IsDead.RemoveListener(Bind<&BotBehavior::DeadAcction>(this));
}

void BotBehavior::OnEnable() { StartCoroutine(AddAttackCheckLater()); }

// Without this a soldier enabled again would check for an attack at once, ahead of the one-second
// delay that OnEnable starts.
void BotBehavior::OnDisable() { CheckStastAttack.Remove(Bind<&BotBehavior::StartAttack>(this)); }

Routine BotBehavior::AddAttackCheckLater() {
  co_await WaitForSeconds(1);
  CheckStastAttack.Add(Bind<&BotBehavior::StartAttack>(this));
}

void BotBehavior::FixedUpdate() {
  if (!CheckStastAttack.Empty()) CheckStastAttack.Invoke();
}

void BotBehavior::SetAttacking(bool on) {
  if (botNet && botNet->state) botNet->state->isAttacking = on;
}

// Repeated at every fixed step while the chain holds it, so it only sets flags. A soldier who was
// hit still stops at the distance and takes his standing pose, but isAttacking is not set for him.
void BotBehavior::StartAttack() {
  if (!enemyNavMesh || !enemyNavMesh->CanStopByDistance()) return;
  if (atorControl) atorControl->isMove = false;
  if (attackDelayAfterGetHit) SetAttacking(true);
}

void BotBehavior::GetHitAcction() {
  SetAttacking(false);
  // Only a revival lets a hit soldier attack again.
  attackDelayAfterGetHit = false;
  ShopNavMeshAgent(1.5f);
}

void BotBehavior::DeadAcction(bool InputIsDead) {
  if (InputIsDead) {
    SetAttacking(false);
    attackDelayAfterGetHit = false;
    ShopNavMeshAgent(-1);
    return;
  }
  SetAttacking(true);
  attackDelayAfterGetHit = true;
  ShopNavMeshAgent(1);
  if (atorControl) atorControl->isMove = true;
  // The revival ends with the attack flag off; StartAttack raises it when the agent may stop by
  // distance.
  SetAttacking(false);
}

void BotBehavior::ShopNavMeshAgent(float stopTime) {
  // A newer hold replaces the running one, so the last caller decides when the agent resumes: hits
  // at 0 s and at 1 s keep him stopped until 2.5 s, not 1.5 s.
  if (!hold_.IsNull()) StopCoroutine(hold_);
  if (GetGameObject()->ActiveInHierarchy()) hold_ = StartCoroutine(Hold(stopTime));
}

Routine BotBehavior::Hold(float stopTime) {
  if (enemyNavMesh) enemyNavMesh->StopAgent();
  co_await WaitForSeconds(stopTime);
  if (enemyNavMesh) enemyNavMesh->ResumeAgent(false);
}
