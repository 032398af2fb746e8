/*
 * Runs a rifleman's cycle of walking, choosing a stance, firing and reloading, held in
 * currentState, currentBullet and Reloaded. SelectAction is the hub of it: it leaves him walking
 * while the agent moves, passes to SetShootStyle when he stands, and starts the next walk after a
 * reload. Stopping sets the state to None, which makes the next shooting step roll a new stance.
 * SetMuzzle takes rounds off the magazine, and an empty one makes OnAttacking start the reload.
 */
#include "enemies/infantry/BotSoldierGunMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kStanding = 0, kCrouching = 0.5f, kLying = 1;
constexpr int kDeadBlast = 5, kDeadLying = 4, kDeadCrouching = 3;
constexpr float kMolotovSpeed = 20;

Ref<Korvane::ConfigData::Models::AmmoAttribute> Ammo(const Ref<BotNetwork>& bot) {
  Ref<Korvane::ConfigData::Models::EnemyStats> s = bot ? bot->Kind() : nullptr;
  return s ? s->AmmoAttribute : nullptr;
}
}  // namespace

void BotSoldierGunMove::OnEnable() {
  HumanMoveBase_Plus::OnEnable();
  Invoke("CheckParent", 0.3f);
  GetHashAtor();
  SetAnimBool(IsDeadHash, false);
}

void BotSoldierGunMove::GetHashAtor() {
  SetParam(HitTypeHash, "HitType");
  SetParam(ShootTypeHash, "ShootType");
  SetParam(OnHitHash, "OnHit");
  SetParam(OnAttackHash, "OnAttack");
  SetParam(ThrowGrenadeHash, "ThrowGrenade");
  SetParam(IsMoveHash, "IsMove");
  SetParam(OnReloadHash, "OnReload");
  SetParam(ReloadTypeHash, "ReloadType");
  SetParam(ProneUpHash, "ProneUp");
  SetParam(ProneDownHash, "ProneDown");
  SetParam(CrouchDownHash, "CrouchDown");
  SetParam(ExplosionTypeHash, "ExplosionType");
}

int BotSoldierGunMove::MagazineRoll() {
  Ref<Korvane::ConfigData::Models::EnemyStats> s = botNet ? botNet->Kind() : nullptr;
  // Statistics that give fewer than two (or no rate) still load one shot.
  const float ratio = s && s->attackRate > 0 ? s->attackDuration / s->attackRate : 0;
  // The quotient is rounded and used as an exclusive upper bound: a duration of 6 over a rate of
  // 0.5 gives 12, so 1 to 11 rounds. The finite test and the cap keep the conversion to int within
  // range.
  const int bound = std::isfinite(ratio) ? static_cast<int>(std::nearbyint(std::min(ratio, 1e6f))) : 0;
  return BattleRandom::Source().Range(1, std::max(bound, 2));
}

void BotSoldierGunMove::InitBot() {
  HumanMoveBase_Plus::InitBot();
  currentBullet = MagazineRoll();
  Ref<Korvane::ConfigData::Models::AmmoAttribute> ammo = Ammo(botNet);
  // The cooldown starts full, so he cannot throw right after being set up.
  countTimeMolotov = ammo ? ammo->Cooldown : 0;
}

void BotSoldierGunMove::Update() {
  HumanMoveBase_Plus::Update();
  if (countTimeMolotov > 0) countTimeMolotov -= Time::DeltaTime();
}

void BotSoldierGunMove::OnBotStoped() {
  SetAnimBool(IsMoveHash, false);
  currentState = HumanState::None;
  // The turn stays in botAction until RotaBodyToTaget removes itself, either facing the target or
  // having none.
  botAction.Add(Bind<&BotSoldierGunMove::RotaBodyToTaget>(this));
}

void BotSoldierGunMove::RotaBodyToTaget() {
  if (!target) {
    botAction.Remove(Bind<&BotSoldierGunMove::RotaBodyToTaget>(this));
    return;
  }
  // Taking his own height for the aim point keeps the turn level, so he does not tilt toward a
  // higher or lower target.
  const Vector3 aim = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
  if (TUtilities::RotaToTargetReturn(myTrans, aim, TurnAroundSpeed, 3))
    botAction.Remove(Bind<&BotSoldierGunMove::RotaBodyToTaget>(this));
}

void BotSoldierGunMove::SelectAction() {
  // While the agent is still moving no new action is chosen; he just keeps the walking flag.
  if (botAgent && !botAgent->IsStopped()) {
    SetAnimBool(IsMoveHash, true);
    return;
  }
  if (!Reloaded) {
    SetShootStyle();
    return;
  }
  // This has to come before currentState is read below, since that state tells whether the walk
  // began.
  SetBotMove(nullptr);
  SetAnimFloat(ShootTypeHash, kStanding);
  // Only a walk that started moves him: while the walk waits for a destination he stays and fights.
  SetAnimBool(IsMoveHash, currentState == HumanState::Moving);
  // Cleared even if no walk began, so the next call goes on to shooting and does not ask for
  // another walk.
  Reloaded = false;
}

void BotSoldierGunMove::SetShootStyle() {
  // None means he has just stopped and has no stance yet. Later calls keep the stance and attack
  // from it.
  if (currentState == HumanState::None)
    SetStateForAttack();
  else
    OnAttacking();
}

void BotSoldierGunMove::SetStateForAttack() {
  const float r = BattleRandom::Source().Range(0.0f, 1.0f), s = BattleRandom::Source().Range(0.0f, 1.0f);
  const float down = proneRate + crouchRate;
  // With both rates at 0.3, down is 0.6: he lies down with a chance of 0.6 * 0.5 = 0.3, crouches
  // with 0.3 and stands with 0.4. For example, r 0.4 and s 0.7 make him crouch. If both rates are
  // 0, r < down fails first and the division is not reached.
  if (r < down && s < proneRate / down) {
    SetAnimTrigger(ProneDownHash);
    currentState = HumanState::Proning;
    SetAnimFloat(ShootTypeHash, kLying);
  } else if (r < down) {
    SetAnimTrigger(CrouchDownHash);
    currentState = HumanState::Crouching;
    SetAnimFloat(ShootTypeHash, kCrouching);
    SetAnimFloat(ReloadTypeHash, 1);
  } else {
    currentState = HumanState::Idling;
    // Standing needs no stance clip, so he attacks in this same call; after lying down or
    // crouching the first attack waits for the next SelectAction.
    OnAttacking();
    SetAnimFloat(ShootTypeHash, kStanding);
    SetAnimFloat(ReloadTypeHash, 0);
  }
}

void BotSoldierGunMove::OnAttacking() {
  if (currentBullet > 0) {
    if (currentState == HumanState::Idling) {
      if (CheckThrowGrenadeCondition()) {
        SetAnimTrigger(ThrowGrenadeHash);
        // The condition just passed requires an ammo entry, so it is read here without a null
        // check. Restarting the cooldown here blocks the next throw.
        countTimeMolotov = Ammo(botNet)->Cooldown;
      } else {
        SetAnimTrigger(OnAttackHash);
      }
    } else if (currentState == HumanState::Proning || currentState == HumanState::Crouching) {
      SetAnimTrigger(OnAttackHash);
    }
    return;
  }
  // A lying soldier gets the stand-up trigger in place of the reload one; the magazine is refilled
  // in both cases.
  SetAnimTrigger(currentState == HumanState::Proning ? ProneUpHash : OnReloadHash);
  SetAnimFloat(ShootTypeHash, kStanding);
  // Set at once, before the rounds are loaded, so that the next SelectAction sends him walking.
  Reloaded = true;
  StartCoroutine(OnReload());
}

Routine BotSoldierGunMove::OnReload() {
  co_await WaitForSeconds(0.5f);
  // The rounds arrive 0.5 s after the trigger and the reload event is reset 0.7 s later, 1.2 s in
  // all.
  currentBullet = MagazineRoll();
  co_await WaitForSeconds(0.7f);
  if (reloadAnimEvent) reloadAnimEvent->ResetValue();
}

bool BotSoldierGunMove::CheckThrowGrenadeCondition() {
  Ref<Korvane::ConfigData::Models::AmmoAttribute> ammo = Ammo(botNet);
  if (!ammo || !target || countTimeMolotov > 0) return false;
  if (Vector3::Distance(myTrans->Position(), target->Position()) > ammo->Range) return false;
  // Bounciness serves as a percentage: the roll is 0 to 99, so a value of 30 passes for 0 to 29.
  // Rolling last means no random number is drawn when he cannot throw; moving it up would shift
  // the seeded sequence for later rolls.
  return ammo->Bounciness > static_cast<float>(BattleRandom::Source().Range(0, 100));
}

void BotSoldierGunMove::SetMuzzle(int isOn) {
  if (isOn != 1) {
    if (EffectFire) EffectFire->SetActive(false);
    return;
  }
  if (EffectFire) {
    if (target) EffectFire->GetTransform()->LookAt(target->Position());
    EffectFire->SetActive(true);
  }
  // A round is spent when the muzzle is switched on, even without a flash object, and the count
  // stops at 0.
  if (currentBullet > 0) --currentBullet;
}

void BotSoldierGunMove::SetupMolotov() {
  if (molotovPos) molotovPos->GetGameObject()->SetActive(true);
  // The bottle shows in his hand for 0.11 s before it is thrown.
  Invoke("ThrowMolotov", 0.11f);
}

void BotSoldierGunMove::ThrowMolotov() {
  if (!molotovPos) return;
  Ref<RocketMove> rocket =
      TUtilities::SpwamRocket(molotovSource, target, botNet, molotovPos->Position(), molotovPos->Rotation(), false,
                              true, static_cast<int32_t>(RocketMove::ObjectType::CurveRocket), kMolotovSpeed, -1, 1);
  // Without a target the rocket gets no path from here.
  if (rocket && target) {
    const Vector3 from = molotovPos->Position();
    const float d = Vector3::Distance(from, target->Position());
    // Both offsets scale with the distance, 7 and 6 at 20 units, so the curve's middle point suits
    // short and long throws alike.
    const Vector3 top = TUtilities::GetPosBetween2Point(from, target->Position(), 0.35f * d, 0.3f * d, 0);
    const float turn = static_cast<float>(BattleRandom::Source().Range(-10, 10));
    const Vector3 land = TUtilities::GetPosAroundTarget(*target, turn, 5, -5);
    rocket->SetListPos({from, top, land});
  }
  molotovPos->GetGameObject()->SetActive(false);
}

void BotSoldierGunMove::OnHit() {
  if (EffectFire) EffectFire->SetActive(false);
  // Hit type 2 is for a lying soldier, 1 for the other states.
  SetAnimFloat(HitTypeHash, currentState == HumanState::Proning ? 2 : 1);
  SetAnimTrigger(OnHitHash);
}

void BotSoldierGunMove::OnDead(bool isDead) {
  HumanMoveBase_Plus::OnDead(isDead);
  if (isDead) {
    // The death pose is chosen 0.05 s later, from the blast value and dead type held by then.
    Invoke("CalculatorDeadStyle", 0.05f);
    // A soldier on a parachute stays attached to his parent; others are detached.
    if (currentState != HumanState::OnParachute) GetTransform()->SetParent(nullptr);
  }
  if (EffectFire) EffectFire->SetActive(false);
}

void BotSoldierGunMove::CalculatorDeadStyle() {
  const float blast = botNet ? botNet->DeadByExplosion : 0;
  // A blast sets pose 5 unless the animator already holds a dead type of 3 or more; in that case
  // the stance decides below.
  if (blast != 0 && ator && ator->GetFloat(DeadTypeHash) < 3) {
    SetAnimFloat(ExplosionTypeHash, blast);
    SetAnimFloat(DeadTypeHash, kDeadBlast);
    return;
  }
  switch (currentState) {
    case HumanState::Proning:
      SetDeadType(kDeadLying);
      break;
    case HumanState::Crouching:
      SetDeadType(kDeadCrouching);
      break;
    case HumanState::OnParachute:
      // No dead type is set here for a soldier on a parachute.
      break;
    default:
      SetDeadType(0);
  }
}

void BotSoldierGunMove::SetDeadType(int type) {
  // Type 0 asks for a random death, 1 or 2, since the upper bound is excluded.
  SetAnimFloat(DeadTypeHash, static_cast<float>(type != 0 ? type : BattleRandom::Source().Range(1, 3)));
}

bool BotSoldierGunMove::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BotSoldierGunMove> table{
      {"SetMuzzle", &BotSoldierGunMove::SetMuzzle},
      {"SetupMolotov", &BotSoldierGunMove::SetupMolotov},
      {"ThrowMolotov", &BotSoldierGunMove::ThrowMolotov},
      {"CalculatorDeadStyle", &BotSoldierGunMove::CalculatorDeadStyle}};
  // ThrowMolotov and CalculatorDeadStyle match the strings passed to Invoke above, so rename both
  // together. Names not in this table go on to the base.
  return table.Call(this, name, arg) || HumanMoveBase_Plus::CallOperation(name, arg);
}
