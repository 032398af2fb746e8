/*
 * Moves a bot through patrol, search, attack, flight and surprise by reading and writing the
 * fields of its StateController, the only link between the steps. Starting an attack sets the shot
 * count and stamps the time; Act then aims and fires after a delay, and a decision ends the attack
 * once the shots are spent. Decisions also change state: on their way out they clear flags or
 * targets, so asking one is not free of effects. AttackAction's OnStartAction has to run before
 * its Act, which measures the delay from that stamp.
 */
#include "battle/flow/AIActions.h"

#include <cmath>

#include "battle/enemy/EnemyFinder.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/EnemyTurret.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/Math3d.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

using Status = EnemyShooter::ShooterStatus;

// Duration 3 at rate 0.5 gives a quotient of 6: kinds other than 0 get 6 shots, kind 0 draws 1 to
// 5.
int ShotCount(float duration, float rate, int kindType) {
  if (rate == 0) return 0;
  double q = static_cast<double>(duration) / static_cast<double>(rate);
  if (!std::isfinite(q)) return 0;
  int n = TruncToInt32(q);
  if (kindType != 0) return n;
  // Returns before the draw, so a short engagement takes nothing from the seeded stream.
  if (n <= 1) return 1;
  return BattleRandom::Source().Range(1, n);
}

// ---- actions

void AttackAction::OnStartAction(StateController& c) {
  if (!c.Shooter) return;
  c.Shooter->Status = Status::None;
  const auto& s = c.enemyStats;
  if (s) {
    // targetIsPlayer must be settled before the attack starts, because it picks which duration and
    // rate are used.
    float duration = c.targetIsPlayer ? s->attackDuration : s->attackOnBotDuration;
    float rate = c.targetIsPlayer ? s->attackRate : s->attackOnBotRate;
    c.Shooter->bullets = ShotCount(duration, rate, s->Type);
  }
  c.Shooter->AttackStartTime = Time::TimeSinceStart();
  if (c.Turret) c.Turret->firstAttack = true;
  c.SocketO_StartActtack.Publish();
  // The answer picks which of two delays Act waits out before the first shot.
  if (s) c.Shooter->AttackStartTimeConfig = c.SocketI_SpecialAttack.Call() ? s->AttackStartTime2 : s->AttackStartTime;
}

void AttackAction::Act(StateController& c) {
  if (!c.Shooter) return;
  c.isAttacking = true;
  if (!c.chaseTarget) return;
  // A turret is only handed its target here; the turning and firing below are for bots without
  // one.
  if (c.Turret) {
    c.Turret->SetTarget(c.chaseTarget);
    return;
  }
  Ref<Transform> self = c.GetTransform();
  // Flattens the target to the bot's own height so that the bot turns without tilting: from
  // (0,1,0) to a target at (3,5,4), d is (3,0,4).
  Vector3 d =
      Math3d::ProjectPointOnPlane(Vector3::Up(), self->Position(), c.chaseTarget->Position()) - self->Position();
  // A target straight above or below gives no direction, and this return skips the shot as well as
  // the turn.
  if (d == Vector3::Zero()) return;
  const auto& s = c.enemyStats;
  if (s && !s->IsBattleShip() && (c.IsNearStop() || s->IsHeavy())) c.RotationToPosition(d);
  if (Time::TimeSinceStart() - c.Shooter->AttackStartTime >= c.Shooter->AttackStartTimeConfig) {
    // Emptying the count for a dead bot lets AttackTimeoutDecision treat the attack as spent.
    if (c.targetBot && c.targetBot->Dead)
      c.Shooter->bullets = 0;
    else
      c.Shooter->Fire(c.chaseTarget);
  }
}

void CounterAction::OnStartAction(StateController& c) {
  if (c.Shooter) c.Shooter->Status = Status::None;
}

void CounterAction::Act(StateController& c) {
  c.isCounter = true;
  Ref<Transform> self = c.GetTransform();
  Vector3 onPlane = Math3d::ProjectPointOnPlane(Vector3::Up(), self->Position(), c.threatenFrom);
  Vector3 dir = onPlane - self->Position();
  if (dir == Vector3::Zero()) return;
  // Turns by a share of the remaining angle, about 0.26 in a frame of 0.02 s, so the turn slows as
  // it nears the threat.
  self->SetRotation(Quaternion::Slerp(self->Rotation(), Quaternion::LookRotation(dir), Time::DeltaTime() * 13.0f));
}

void FindAction::Find(StateController& c) {
  if (Ref<EnemyNavMesh> nav = c.NavMeshController()) nav->StopAgent();
}

void FleeAction::Act(StateController& c) {
  if (c.wayPointList.empty()) return;
  Ref<EnemyNavMesh> nav = c.NavMeshController();
  if (!nav) return;
  int i = c.nextWayPoint;
  if (i < 0 || i >= static_cast<int>(c.wayPointList.size())) return;
  nav->MovingTo(c.wayPointList[i], false);
  // The destination is set even during a hit animation, but the agent is resumed only after it.
  if (!c.hitAnimPlay) nav->ResumeAgent(false);
}

void PatrolAction::OnStartAction(StateController& c) {
  if (c.Shooter) c.Shooter->Status = Status::None;
  // The turret keeps its own copy of the waypoint index, so entering patrol again with the same
  // waypoint does not turn it back twice.
  if (c.Turret && c.Turret->nextWayPoint != c.nextWayPoint) {
    c.Turret->nextWayPoint = c.nextWayPoint;
    c.Turret->TurnBack();
  }
  Ref<EnemyNavMesh> nav = c.NavMeshController();
  if (nav && (nav->IsFly() || nav->IsnavMeshAgentEnabled())) {
    int i = c.nextWayPoint;
    if (!c.wayPointList.empty() && nav->PathComplete() && i >= 0 && i < static_cast<int>(c.wayPointList.size()))
      nav->TurnAround(c.wayPointList[i], false);
    nav->ResumeAgent(false);
  }
  c.SocketO_StartPatrol.Publish();
}

void SurpriseAction::OnStartAction(StateController& c) {
  if (c.Shooter) c.Shooter->Status = Status::None;
}

void SurpriseAction::Act(StateController& c) {
  // Cleared on the first Act, so SurpriseDecision stops answering true afterwards unless the flag
  // is set again.
  c.isSurprising = false;
  if (Ref<EnemyNavMesh> nav = c.NavMeshController()) {
    nav->StopAgent();
    nav->ResetPath();
  }
}

// ---- decisions

bool AttackLostTargetDecision::Decide(StateController& c) {
  // A target that still exists but sits inactive in the scene counts as lost too.
  bool lost = !c.chaseTarget || !c.chaseTarget->GetGameObject()->ActiveInHierarchy();
  if (lost) {
    c.isAttacking = false;
    c.targetIsPlayer = false;
  }
  return lost;
}

bool AttackTimeoutDecision::Decide(StateController& c) {
  // A running hit animation keeps the attack open even with no bullets left.
  bool spent = !c.Shooter || (c.Shooter->bullets < 1 && !c.hitAnimPlay);
  if (!spent) return false;
  float timeOut = c.enemyStats ? c.enemyStats->attackTimeOut : 0;
  // A timeout of 0, also the value without stats, ends the attack at once; otherwise the flags
  // stay set until the countdown has elapsed.
  if (timeOut != 0 && !c.CheckIfCountDownElapsed(timeOut)) return false;
  c.SocketO_StopActtack.Publish();
  c.isAttacking = false;
  c.targetIsPlayer = false;
  return true;
}

bool CounterRotateDecision::Decide(StateController& c) {
  Ref<Transform> self = c.GetTransform();
  Vector3 flat = Math3d::ProjectVectorOnPlane(Vector3::Up(), c.threatenFrom - self->Position());
  bool faced = Vector3::Angle(self->Forward(), flat) < 1.0f;
  if (faced) c.chaseTarget = nullptr;
  return faced;
}

bool FindTimeoutDecision::Decide(StateController& c) {
  // The finder's answer replaces the old target even when it is null; without a finder the old
  // target stays and counts as found.
  if (c.Finder) c.chaseTarget = c.Finder->FindTarget(false);
  bool found;
  if (c.chaseTarget) {
    if (c.enemyStats && c.enemyStats->IsFriend)
      c.targetBot = c.chaseTarget->GetGameObject()->GetComponentInParent<BotNetwork>();
    found = true;
  } else {
    // True can also mean that the search time ran out, so callers cannot take it as proof of a
    // target.
    found = c.CheckIfCountDownElapsed(c.enemyStats ? c.enemyStats->searchDuration : 0);
  }
  if (found) {
    c.isCounter = false;
    c.isThreatened = false;
  }
  return found;
}

bool FleeStopDecision::Decide(StateController& c) {
  Ref<EnemyNavMesh> nav = c.NavMeshController();
  bool stop = nav && nav->CanStopByDistance();
  if (stop) {
    nav->StopAgent();
    c.isThreatened = false;
  }
  return stop;
}

bool IsThreatenedDecision::Decide(StateController& c) {
  // With bravery 70 only the draws 71 to 99 threaten the bot, 29 in 100. Each call takes one draw
  // from the seeded stream, so an extra call shifts later choices.
  bool threatened = BattleRandom::Source().Range(0, 100) > (c.enemyStats ? c.enemyStats->bravery : 0);
  c.isThreatened = threatened;
  if (threatened) c.threatenBy = nullptr;
  return threatened;
}

bool SurpriseDecision::Decide(StateController& c) {
  // Only a bot that is attacking the player has its surprise cancelled, and only when the threat
  // is not a player; otherwise the flag is passed on unchanged.
  if (!(c.isAttacking && c.targetIsPlayer)) return c.isSurprising;
  if (PlayerManager::IsPlayer(c.threatenBy)) return c.isSurprising;
  c.isSurprising = false;
  return false;
}
