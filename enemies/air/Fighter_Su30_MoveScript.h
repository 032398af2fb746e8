#pragma once
// The two-phase fighter. In its normal phase it makes runs at the player: a gun pass on every run
// and, from the second run of its life on, a pair of snaking rockets and a pair of bombs by turns;
// after a run it pulls away behind the player and comes back through a change-of-direction point,
// speeding up and rolling twice around its axis. Found at 30 % health or less at the begin point
// of a run, it enters its last phase for good: smoke from the wing, no change-of-direction point,
// and every run opens with eight snaking rockets at points around the player. In every run it also
// fires homing rockets, one a second, at the first live friendly bot on the player's side. During
// a run it can roll away from a player's rocket while its aim point is moved away.
//
// Shot down by gunfire it dives and explodes where it meets the ground; killed by a rocket it
// explodes in the air. The rolls are value tweens of the rolling body. Main loop only.
#include "battle/projectile/CounterMeasures.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "engine/physics/Physics.h"

class FighterSu30_Effect;

class Fighter_Su30_MoveScript : public AirPlaneMoveBase, public IRocketAvoidingMover {
 public:
  enum class state : int32_t {
    OnBeginpos = 0,
    OnChangeDirPos = 1,
    OnBehindPos = 2,
    OnDive = 3,
    OnDead = 4,
    ToTarget = 5,
  };
  enum class DestinationType : int32_t { BeginPos = 0, ChangeDirPos = 1, BehindPos = 2, DivePos = 3, TargetPos = 4 };

  Array<Ref<Transform>> rocketLanchsPos;
  Ref<GameObject> SmokeWing;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> muzzle;
  float rota720Time = 1.5f;
  Ref<Transform> bodyPreform;
  state currentState = state::OnBeginpos;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};
  float bodyScaleDamge = 0;
  bool attackMg = false;
  Ref<FighterSu30_Effect> Su30Effect;
  Array<Ref<Transform>> bombStartPos;
  Ref<GameObject> bombSource;
  Ref<Transform> rocketStartPosLeft;
  Ref<Transform> rocketStartPosRight;
  Ref<GameObject> rocketSource;
  Ref<GameObject> rocketSource1;
  Vector2 rocketLandRadious{5, 5};
  float currentPercentHP = 0;
  bool shootRWing = false;
  int32_t BeginStateCount = 0;
  int32_t AtkCount = 0;
  Ref<BotNetwork> heliSupport;
  RaycastHit landPos;
  int groundMask = 1;
  bool AtkRocket1 = false;
  bool phase3 = false;
  bool AtkRocket = true;
  bool HeliAtk = false;
  bool rotated = false;

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType posType, bool isLeft);
  // Called by the effect when the fighter dies.
  void OnDead(bool byGun);
  // The evasive roll; ignored outside a run.
  void RotaBodyToAvoidRocket() override;
  void SetPreformBodyRota720(Vector3 checkPos);
  void CheckHeliSp();

 protected:
  Routine StartAttack();
  Routine StartRocketAttackPlayer(int numberRocketFireOnceTime);
  Routine DropBomb();
  Routine StartRocketAttackPhase3(int numberRocketFireOnceTime);
  Routine StartHeliSpAttack();

 private:
  // Below 30 % the turn-rate step gives way to a rise of moveSpeed by 30 % a decision step, which
  // stops at the last phase's speed of 1.5 x tempMoveSpeed instead of compounding without end.
  void LowHealthSpeedUp();
  void OnPreformRoll(float roll);
  void ResetPreform();
  void ReturnAimPoint();
  // A pooled copy of `source` set up as the fighter's projectile, at `from` and facing `aim`.
  void LaunchAt(const Ref<GameObject>& source, const Ref<Transform>& from, Vector3 aim, bool follow, int32_t kind,
                float speed);
};

class FighterSu30_Effect : public AirPlaneEffectBase {
 public:
  Ref<Fighter_Su30_MoveScript> A262_Move;

  void InitiBot() override {}
  // The smoke once health falls to the kind's low-health share; no timed self-destruction.
  void CheckHp() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};
