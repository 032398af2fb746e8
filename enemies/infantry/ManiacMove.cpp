/*
 * Drives a soldier who advances behind a shield, stops, turns to the player, fires a burst and
 * walks on. Enabling him reads the carried kinds, spawns the shield as a separate bot and sets the
 * starting state. Each stop runs from OnBotStopMove through the coroutines RotateManiac, AttackAK
 * and WalkOnAfter, which asks for the next walk. The shield reports its end through isDead, which
 * the walking step polls; isBreakShield keeps the result and picks the branch in walking and
 * firing alike.
 */
#include "enemies/infantry/ManiacMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/vehicles/BackpackRocket.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void TacticalControll::OnEnable() {
  // Cleared on every enable, so a shield that is switched off and on again starts whole and can
  // break once more.
  isDead = false;
  if (shieldTactical) shieldTactical->GetGameObject()->SetActive(true);
  if (breakTactical) breakTactical->GetGameObject()->SetActive(false);
}

void TacticalControll::Update() {
  // isDead doubles as a latch: the break runs on the first update that finds the hub dead, and
  // later updates return here.
  if (!botNetwork || !botNetwork->Dead || isDead) return;
  isDead = true;
  if (shieldTactical) shieldTactical->GetGameObject()->SetActive(false);
  if (breakTactical) breakTactical->GetGameObject()->SetActive(true);
  if (shieldAnimator) shieldAnimator->Play("ShieldBrake");
  Ref<GameObject> self = GetGameObject();
  // The delay gives the break animation a second to show. The object may be destroyed meanwhile,
  // hence the check inside.
  Tween::DelayedCall(self, 1, [self] {
    if (self && !self->IsDestroyed()) self->SetActive(false);
  });
}

void ManiacAnimEvent::OnEnable() {
  if (trueShield) trueShield->SetActive(false);
  if (fakeShield) fakeShield->SetActive(true);
  if (trueAK) trueAK->SetActive(true);
  if (fakeAK) fakeAK->SetActive(false);
}

void ManiacAnimEvent::Swap(const Ref<GameObject>& shown, const Ref<GameObject>& hidden) {
  // With either object unset nothing changes, so an item is not hidden without its counterpart
  // appearing.
  if (!shown || !hidden) return;
  shown->SetActive(true);
  hidden->SetActive(false);
}

bool ManiacAnimEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<ManiacAnimEvent> table{{"KeepShield", &ManiacAnimEvent::KeepShield},
                                                     {"GetShield", &ManiacAnimEvent::GetShield},
                                                     {"KeepAK47", &ManiacAnimEvent::KeepAK47},
                                                     {"GetAK47", &ManiacAnimEvent::GetAK47}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void ManiacMove::GetHashAtor() {
  HumanMoveBase::GetHashAtor();
  CheckAndSetParam(frontBackHash, "FrontBack", "FrontBack Param Miss !!!");
  CheckAndSetParam(leftRightHash, "LeftRight", "LeftRight Param Miss !!!");
  CheckAndSetParam(attackDoneHash, "AttackDone", "AttackDone Param Miss !!!");
  CheckAndSetParam(shieldBrokeHash, "ShieldBroke", "ShieldBroke Param Miss !!!");
  CheckAndSetParam(attackHash, "AttackAK", "AttackAK Param Miss !!!");
  CheckAndSetParam(isDeadHash, "Dead", "Dead Param Miss !!!");
}

void ManiacMove::OnEnable() {
  // He starts where the bot manager placed him.
  EnableCommon(0.5f);
  GetHashAtor();
  // The order matters: GetShield spawns from shieldConfig, and ResetState takes a missing
  // shieldConfig to mean a broken shield.
  GetConfigShieldAndGranade();
  GetShield();
  ResetState();
  if (ator) ator->Rebind();
  Ref<ManiacMove> self(std::static_pointer_cast<ManiacMove>(shared_from_this()));
  Tween::DelayedCall(GetGameObject(), 1.8f, [self] {
    if (!self || self->IsDestroyed()) return;
    self->SetAimWeight(0);
    self->Invoke("CheckParent", 0.3f);
    self->SetAnimFloat(self->frontBackHash, 1);
  });
}

void ManiacMove::SetAimWeight(float weight) {
  if (ator && ator->LayerCount() > 1) ator->SetLayerWeight(1, weight);
}

void ManiacMove::GetConfigShieldAndGranade() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || !stats->CarryAttributes || stats->CarryAttributes->empty()) return;
  carryAttributes.assign(stats->CarryAttributes->begin(), stats->CarryAttributes->end());
  const auto& kinds = carryAttributes[0]->BotStatConfig;
  if (!kinds || kinds->empty()) return;
  // The position in the list decides the role: entry 0 is the grenade, entry 1 the shield.
  grenadeConfig = (*kinds)[0];
  // Without a second kind there is no shield: he fights as if it were broken.
  shieldConfig = kinds->size() > 1 ? (*kinds)[1] : nullptr;
}

void ManiacMove::GetShield() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!shieldConfig || !manager || !throwPosition || !shieldPosition) return;
  Ref<BotNetwork> shield =
      manager->SpawnBot(shieldConfig, throwPosition->Position(), BotManager::SpawnType::None, nullptr);
  if (!shield) return;
  // Parented first and placed afterwards, because the offsets are local to shieldPosition.
  // Shield() later looks for it as the first child there.
  shield->GetTransform()->SetParent(shieldPosition, false);
  shield->GetTransform()->SetLocalPosition(shieldPos);
  shield->GetTransform()->SetLocalRotation(Quaternion::Euler(shieldRot));
}

Ref<TacticalControll> ManiacMove::Shield() const {
  if (!shieldPosition || shieldPosition->ChildCount() == 0) return nullptr;
  return shieldPosition->GetChild(0)->GetGameObject()->GetComponent<TacticalControll>();
}

void ManiacMove::ResetState() {
  if (flashMuzzle) flashMuzzle->SetActive(false);
  isBreakShield = !shieldConfig;
  if (isBreakShield) tempMoveSpeed = moveSpeed;
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
}

void ManiacMove::WhileWalking(Vector3 corner, float distance) {
  // Checked before the branch below, so the step that notices the break already takes the broken
  // path. A shield lost during a stop is noticed only on the next walking step.
  CheckShieldBroken();
  if (!rotaBody) return;
  if (isBreakShield) {
    TUtilities::RotaToTarget(rotaBody, corner, rotaSpeed);
    return;
  }
  if (target)
    TUtilities::RotaToTarget(rotaBody, TUtilities::SetPosY(target->Position(), rotaBody->Position().y), rotaSpeed);
  // Runs once per walk, until WalkOnAfter clears the flag. A first distance of 12 sets
  // distanceLast to 6, and the grenade is due on the first step with 6 or less left.
  if (!isCaculateDistance) {
    ChangeAnimationRun(corner);
    isCaculateDistance = true;
    distanceLast = 0.5f * distance;
  }
  if (distance <= distanceLast && !isAttackGrenade) {
    isAttackGrenade = true;
    AttackGrenade();
  }
}

void ManiacMove::CheckShieldBroken() {
  if (isBreakShield) return;
  Ref<TacticalControll> shield = Shield();
  if (!shield || !shield->isDead) return;
  isBreakShield = true;
  tempMoveSpeed = moveSpeed;
  SetAimWeight(0);
  if (ator) ator->SetBool(shieldBrokeHash, true);
  if (botAgent) botAgent->SetEnabled(false);
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  StartCoroutine(ShieldBreakHalt());
}

Routine ManiacMove::ShieldBreakHalt() {
  // The walking step moves him only while the agent is on, so he stands meanwhile.
  co_await WaitForSeconds(2);
  // He may have died during the two seconds; then the agent stays off.
  if (botAgent && !IsBotDead()) botAgent->SetEnabled(true);
}

void ManiacMove::ChangeAnimationRun(Vector3 corner) {
  const float a = Vector3::Angle(corner - myTrans->Position(), myTrans->Forward());
  // The angle is unsigned, from 0 to 180: 5 plays forward, 170 plays backward, and 90 goes on to
  // the sidestep, whose sign depends on which side of the body the corner lies.
  if (a <= 10 || a > 165) {
    SetAnimFloat(frontBackHash, a <= 10 ? 1.0f : -1.0f);
    SetAnimFloat(leftRightHash, 0);
    return;
  }
  SetAnimFloat(leftRightHash, rotaBody && TUtilities::IsRight(*rotaBody, corner) ? -1.0f : 1.0f);
  SetAnimFloat(frontBackHash, 0);
}

void ManiacMove::AttackGrenade() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!grenadeConfig || !manager || !throwPosition || !target) return;
  Ref<BotNetwork> grenade =
      manager->SpawnBot(grenadeConfig, throwPosition->Position(), BotManager::SpawnType::None, nullptr);
  if (!grenade) return;
  const Vector3 from = throwPosition->Position();
  // The arc grows with the distance to the player: at d = 20 the top point is built from 10 and 5.
  // The landing point is a random spot around the player, not his own position.
  const float d = Vector3::Distance(from, target->Position());
  const float angle = static_cast<float>(BattleRandom::Source().Range(-40, 40));
  const float distance = static_cast<float>(BattleRandom::Source().Range(3, 5));
  const Vector3 land = TUtilities::GetPosAroundTarget(*target, angle, distance, 0);
  const Vector3 top = TUtilities::GetPosBetween2Point(from, land, 0.5f * d, 0.25f * d, 0);
  if (Ref<BackpackRocket> rocket = grenade->GetComponent<BackpackRocket>()) {
    Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet->Kind();
    rocket->Setup({from, top, land}, stats ? stats->AmmoAttribute : nullptr, 30,
                  botNet->Profile ? botNet->Profile->CurrentHouseID : 0);
  }
}

void ManiacMove::OnBotStopMove() {
  destination = {kNone, kNone, kNone};
  if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
  botAction.Remove(Bind<&HumanMoveBase::BotMoveAction>(this));
  StartCoroutine(RotateManiac());
}

Routine ManiacMove::RotateManiac() {
  bool aimed = false;
  // The loop lasts its full 2 s even when he is aimed early, and the aimed flag keeps the attack
  // trigger to one per stop. If he does not come round in time, the burst still follows, without
  // that trigger.
  for (float t = 0; t < 2; t += Time::DeltaTime()) {
    if (!aimed && rotaBody && target) {
      const Vector3 aim = TUtilities::SetPosY(target->Position(), rotaBody->Position().y);
      if (TUtilities::RotaToTargetReturn(rotaBody, aim, rotaSpeed, 3)) {
        aimed = true;
        if (!isBreakShield) SetAimWeight(1);
        SetAnimTrigger(attackHash);
      }
    }
    co_await WaitForNextFrame();
  }
  if (muzzle && target) muzzle->LookAt(target->Position());
  StartCoroutine(AttackAK());
}

Routine ManiacMove::AttackAK() {
  if (IsBotDead()) co_return;
  co_await WaitForSeconds(0.5f);
  // Each shot takes a second, half of it with the flash lit. With attackTimes at 3 the shots fall
  // at 0.5, 1.5 and 2.5 s, and the loop ends at 3.5 s.
  for (int shot = 0; shot < attackTimes; ++shot) {
    if (flashMuzzle && !flashMuzzle->ActiveSelf()) {
      if (target) flashMuzzle->GetTransform()->LookAt(target->Root()->Position());
      flashMuzzle->SetActive(true);
    }
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 10);
    co_await WaitForSeconds(0.5f);
    if (flashMuzzle) flashMuzzle->SetActive(false);
    co_await WaitForSeconds(0.5f);
  }
  if (!isBreakShield) SetAnimTrigger(attackDoneHash);
  StartCoroutine(WalkOnAfter(isBreakShield ? 1.0f : 2.0f, !isBreakShield));
}

Routine ManiacMove::WalkOnAfter(float delay, bool shieldWhole) {
  co_await WaitForSeconds(delay);
  // Clearing the two flags re-arms the grenade and the half-way measure for the next walk. With a
  // broken shield they can stay set, as WhileWalking returns before reading them. That path sends
  // AttackDone here, after the wait; for a whole shield AttackAK has already sent it.
  if (shieldWhole) {
    isAttackGrenade = false;
    isCaculateDistance = false;
    SetAimWeight(0);
  } else {
    SetAnimTrigger(attackDoneHash);
  }
  SetBotMove(nullptr);
}

void ManiacMove::OnDead(bool isDead) {
  HumanMoveBase::OnDead(isDead);
  if (!isDead) return;
  if (DeadAction) DeadAction(botNet);
  botAction.Clear();
  SetAnimTrigger(isDeadHash);
  // Death can fall in the lit half of a shot, so the flash is put out here too.
  if (flashMuzzle) flashMuzzle->SetActive(false);
}
