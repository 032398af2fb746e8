#pragma once
// The flight the two troop helicopters share on the rope-drop base: their waypoints around the
// player, the approach (in toward the player, on to the start of the landing, down to the drop
// point, the hover while the soldiers come down the rope, the climb away), the death dive of one
// shot down by gunfire and the explosion of one killed while hovering for the drop. A kind gives
// the approach's differences as data and a few hooks, and flies its own circuit after the climb;
// the shared legs run on the kind's own state names, which both kinds give these legs alike.
// Main loop only.
#include <algorithm>

#include "enemies/rotor/RopeDropMoveBase.h"

class TroopHeliMoveBase : public RopeDropMoveBase {
 public:
  enum class DestinationType : int32_t {
    MoveInPos1 = 0,
    MoveInPos2 = 1,
    StartLoopPos = 2,
    ForwardLoopPos = 3,
    StartLandPos = 4,
    DropSoldierPos = 5,
    LeftRightPos = 6,
    BehindPos = 7,
    AttackPos = 8,
    StartAttackPos = 9,
    FlyUpPos = 10,
    ForwardTargetPos = 11,
    TargetPos = 12,
    DivePos = 13,
    MoveOutPos = 14,
  };

  CurveValue dropSpeed;
  float dropSoldierHight = 10;
  Vector3 headAirPlane{0, -1.25f, 2.5f};
  Vector3 tailAirPlane{0, -1.25f, -3};
  RaycastHit landPos;
  Vector3 DropSoldierPos;
  Vector3 startLandPos;
  bool SpawmBotOnly = false;
  bool waitDropSoldier = false;
  bool attacked = false;
  float flyUpHight = 0;
  float flyUpValue = 0;
  Vector3 oldMoveDir;
  float oldAngle = 1000;
  // The hover attack's two slow-downs not yet made.
  bool checkDis150 = true;
  bool checkDis110 = true;

  // Starts an attack from the hover, once the nose is on the player.
  virtual void SetAttack(bool isAttackIdle) = 0;
  void SetDestination(DestinationType type, bool isLeft = false, float muti = 1);

 protected:
  // What the kinds' approaches differ in.
  struct Approach {
    // The rope comes down on arriving over the drop point rather than once the hover has settled.
    bool dropOnArrival = false;
    // The slow-down marks on the way down still apply in the step that arrives over the point.
    bool marksOnArrival = false;
    // The body's pitch while climbing away.
    float climbPitchSpeed = 0.02f;
    float climbPitchForce = 30;
    // The way in to the hover attack: within hoverFarMark (and beyond hoverNearMark) the speed eases
    // to half, within hoverNearMark to hoverNearShare of the full speed, and once slow the attack
    // starts.
    float hoverFarMark = 150;
    float hoverNearMark = 115;
    float hoverNearShare = 0.2f;
  };
  virtual Approach Flight() const { return {}; }
  // Arrived at the move-in point, before heading for the start of the landing.
  virtual void OnMovedIn() {}
  // Arrived over the drop point (the state is the wait for the drop by then).
  virtual void OnOverDropPoint() {}
  // The body's pitch on the way down to the drop point, each frame.
  virtual void PitchOnDescent() = 0;
  // The points behind the player and where a transport leaves; by default the table's.
  virtual Vector3 BehindPoint(bool isLeft) const { return AroundPlayer(AirPlanePosType::BehindPos, isLeft, 1); }
  virtual Vector3 MoveOutPoint(bool isLeft) const { return AroundPlayer(AirPlanePosType::SupportOutPos, isLeft, 1); }

  // The enable steps the kinds share.
  void ResetFlight();
  // Turned at once toward the first destination.
  void FaceDestination();
  // The drop point: the house's, else 50 degrees round the player on the side `isLeft` names, at
  // 0.7 of a distance drawn from the table's side rule, dropSoldierHight up. Returns the side rule.
  AirPlaneMovePos PlaceDropPoint(bool isLeft);
  // Drifting into the drop hover on the last direction of the descent while any speed is left;
  // whether it drifted.
  bool DriftIntoHover();
  // One decision step on the way in to the hover attack.
  void ApproachHoverAttack();

  // The approach's legs, run on the kind's states; whether the current state is one of them.
  template <class Self>
  bool StepApproach(Self& self);
  // The approach's motion and the dive, each frame; whether the current state is one of them.
  template <class Self>
  bool ApproachAction(Self& self);
  // The death's fall: a rocket kill stops where it is, a gun kill over the drop point explodes at
  // once, any other gun kill dives.
  template <class Self>
  void FallOrBlow(Self& self, bool byGun);

 private:
  void FlyLeg(bool readCurve);
};

template <class Self>
bool TroopHeliMoveBase::StepApproach(Self& self) {
  using S = typename Self::state;
  const float mv = moveSpeed;
  switch (self.currentState) {
    case S::ToMoveInPos1:
      if (!ReachDes(2, 60)) return true;
      OnMovedIn();
      SetTilt(-0.4f);
      Ramp(3, mv);
      SetDestination(DestinationType::StartLandPos);
      self.currentState = S::ToStartLandPos;
      return true;
    case S::ToStartLandPos:
      if (!ReachDes(2, 60)) return true;
      SetDestination(DestinationType::DropSoldierPos);
      SetTilt(-0.4f);
      self.currentState = S::ToDropSoldierPos;
      return true;
    case S::ToDropSoldierPos: {
      const float before = des.distance;
      if (ReachDes(2, 60)) {
        Ramp(1.5f, 0);
        SetTilt(0);
        self.currentState = S::ToWaitDropSoldier;
        OnOverDropPoint();
        if (Flight().dropOnArrival) StartCoroutine(StartSpawnBot());
        if (!Flight().marksOnArrival) return true;
      }
      if (before >= 15 && des.distance < 15) SetTilt(0);
      if (before >= 65 && des.distance < 65) Ramp(2.5f, 0.2f * mv);
      return true;
    }
    case S::ToWaitDropSoldier:
      if (waitDropSoldier || !(myTrans->Position().y > des.destination.y || tempMoveSpeed == 0)) return true;
      flyUpHight = myTrans->Position().y + 2;
      oldMoveDir = {0, -0.2f, 0.6f};
      LevelIntoHover();
      waitDropSoldier = true;
      if (!Flight().dropOnArrival) StartCoroutine(StartSpawnBot());
      return true;
    case S::ToFlyUpPos:
      if (!(myTrans->Position().y > flyUpHight)) return true;
      hover.emplace(rotaBody ? rotaBody->EulerAngles().y : 0.0f, 0.4f);
      Ramp(3, 0.8f * mv);
      flyUpValue = 1;
      des.ResetStartTime();
      self.currentState = S::ToAffterFlyUp;
      StartCoroutine(ChangeSpeedMovetitle(3, 0));
      return true;
    default:
      return false;
  }
}

template <class Self>
bool TroopHeliMoveBase::ApproachAction(Self& self) {
  using S = typename Self::state;
  const float dt = Time::DeltaTime();
  switch (self.currentState) {
    case S::ToMoveInPos1:
      FlyLeg(false);
      return true;
    case S::ToStartLandPos:
      if (rotaBody) {
        const Vector3 e = rotaBody->LocalEulerAngles();
        rotaBody->SetLocalEulerAngles({6 - TUtilities::ConvertAngle180(myTrans->EulerAngles().x), e.y, e.z});
      }
      FlyLeg(false);
      return true;
    case S::ToDropSoldierPos:
      FlyLeg(true);
      PitchOnDescent();
      return true;
    case S::ToFlyUpPos:
      tempMoveSpeed = speedCurve.GetCurveValue();
      SetTempRotaSpeed(90, 10);
      TurnToDestination();
      myTrans->Translate(Vector3::Up() * (tempMoveSpeed * dt));
      return true;
    case S::ToAffterFlyUp: {
      tempMoveSpeed = speedCurve.GetCurveValue();
      SetTempRotaSpeed(90, 10);
      const Approach flight = Flight();
      HoverX(flight.climbPitchSpeed, flight.climbPitchForce);
      flyUpValue = std::max(0.0f, flyUpValue - 0.5f * dt);
      myTrans->Translate(Vector3(0, flyUpValue, 1 - flyUpValue) * (tempMoveSpeed * dt));
      TurnToDestination();
      return true;
    }
    case S::ToDive:
      if (DiveStep(dropSpeed, headAirPlane, tailAirPlane)) {
        self.currentState = S::OnDead;
        if (self.effectSc) self.effectSc->HeliExplosion();
      }
      return true;
    default:
      return false;
  }
}

template <class Self>
void TroopHeliMoveBase::FallOrBlow(Self& self, bool byGun) {
  using S = typename Self::state;
  if (!byGun) {
    self.currentState = S::OnDead;
  } else if (self.currentState == S::ToWaitDropSoldier) {
    self.currentState = S::OnDead;
    if (self.effectSc) self.effectSc->HeliExplosion();
  } else {
    SetDestination(DestinationType::DivePos, true);
    self.currentState = S::ToDive;
    BeginDive();
  }
}
