#pragma once
// The mover base of every flying enemy. It finds the player, picks the waypoint table of the
// battle's map and turret position, builds the speed and turn-rate curves and then drives two
// hooks on a fixed rhythm: SetState (has the destination been reached, what comes next) every
// frameAfterSetState + 1 frames and StateAction (move, turn, tilt) every frame. The small helpers
// every aircraft, helicopter and drone uses live beside it: the destination with its arrival test,
// the hover tilt, a keyed curve with its own clock and a speed falling linearly with the distance.
// Main loop only.
#include <optional>
#include <vector>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "battle/projectile/CalculMoveSpeed.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"

// The operations of the waypoint records (the records themselves are the battle's, shared with
// every per-map table of the enemies).
// A fresh draw of a rule's range from the battle's seeded source on every call.
float PosAngle(const AirPlaneMovePos& rule);
float PosDistance(const AirPlaneMovePos& rule);
float PosHight(const AirPlaneMovePos& rule);
// The first entry of that kind, else the built-in rule of the kind (a new record each call).
AirPlaneMovePos GetAirPlaneMovePos(const std::vector<AirPlaneMovePos>& listPosMove, AirPlanePosType airPlanePosType);
// A new table record: the five kinds a designer starts from.
AirPlaneMapMove NewAirPlaneMapMove();

// The point a mover flies to and when it counts as reached.
class Destination {
 public:
  Vector3 destination{0, 0, 0};
  float maxTimeToReachPos = 20;
  float startTime = 0;  // seconds since the battle scene was loaded
  float distance = 0;
  float nearestDistance = 1000;

  Destination();
  // Within reachDistan; or within distanCheck and more than 2 beyond the closest distance of this
  // approach; or the approach has lasted longer than maxTimeToReachPos. A reached destination
  // starts the next approach with a fresh clock and nearest distance.
  bool ReachDestination(Vector3 currentPos, float reachDistan, float distanCheck);
  void CalculatorDis(Vector3 currentPos);
  void ResetStartTime();
};

// The tilt of a hovering body: x forward, y sideways; the factors stay in -1..1.
class Hover {
 public:
  Vector2 hTilt{0, 0};
  Vector2 subtracHover{0, 0};
  float oldRotaZ = 0;
  float speedMovetitle = 0.4f;

  Hover(float oldRotaZIn, float speedMovetitleIn) : oldRotaZ(oldRotaZIn), speedMovetitle(speedMovetitleIn) {}
  // Sideways tilt by the turn since the last call.
  void HoverZType1(const Ref<Transform>& heliBody, float TurnTiltSpeed, float TurnTiltForce);
  // Forward tilt.
  void HoverX(const Ref<Transform>& heliBody, float TurnForwardSpeed, float TurnForwardForce);
};

// A keyed curve with a clock of its own.
class CurveValue {
 public:
  AnimationCurve curve;
  float timeCount = 0;

  CurveValue() = default;
  // The keys are always smoothed.
  CurveValue(std::vector<Keyframe> keys, bool smoothKey);
  void SetCurveKeys(std::vector<Keyframe> keys, bool smoothKey);
  // Resets the clock; replaces key `index` (time order kept) or adds the key past the last one;
  // a negative index only resets the clock.
  void SetKey(int index, const Keyframe& keySet);
  // Advances the clock by the frame time and reads the curve there.
  float GetCurveValue();
  float GetCurveValue(float time) const { return curve.Evaluate(time); }
  // The key at `index` clamped to the keys there are (a zero key for an empty curve).
  Keyframe GetKeyframe(int index) const;
  float ValueAtEndKey() const;
  void CountTime();
};

class AirPlaneMoveBase : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<Transform> rotaBody;
  float moveSpeed = 30;
  float rotaSpeed = 30;
  float TurnTiltSpeed = 0.02f;
  float TurnTiltForce = 40;
  Vector3 diveDirOnDead{0, -0.5f, 1};
  float rotaSpeedOnDead = 0.05f;
  float maxRotaOnDead = 5;
  int frameAfterSetState = 2;
  std::vector<AirPlaneMapMove> ListMapMove{NewAirPlaneMapMove()};
  // Until a table is chosen, every kind reads its built-in rule.
  AirPlaneMapMove CurrentMap;
  Ref<Transform> target;
  CurveValue rotaCurve;
  CurveValue speedCurve;
  Destination des;
  std::optional<Hover> hover;
  float tempMoveSpeed = 0;
  float tempRotaSpeed = 0;
  std::vector<float> AttackTypePecent;
  int countFrameState = 0;
  Ref<Transform> myTrans;
  int countFrame = 0;
  float countRotaDive = 0;
  bool rotaDir = false;
  // A shot-down aircraft whose dive has not met the ground after this long blows up where it is.
  float maxDiveTime = 15;

  virtual void InitAirPlane() {}
  virtual void CheckInput();
  virtual void SetTempRotaSpeed(float campAngle, float addSpeed);
  virtual void SetState() = 0;
  virtual void StateAction() = 0;
  // Takes the bot out of the battle without a kill.
  virtual void KillBot();

  void RunSetState();
  float GetAttackTypePecent(int TypeID);
  static float GetRandom(std::pair<float, float> minMaxValue) { return TUtilities::GetRandom(minMaxValue); }
  void CalcuRotaDir();
  void RotaBodyOnDive();

  // The point of a table kind around the target: the rule's angle, distance and height drawn in
  // that order, the angle negated when asked (the side is the mover's).
  Vector3 MovePoint(AirPlanePosType type, bool negateAngle) const;
  // Starts the clock of a death dive; DiveOverdue tells when it has lasted maxDiveTime.
  void BeginDive() { diveStartTime_ = Time::TimeSinceLevelLoad(); }
  // The death the piston and jet planes share: the plane leaves any parent; shot down by gunfire it
  // turns to its dive point and dives, killed by a rocket it stops where it is. `Self` is the kind's
  // mover, whose own state and destination names it uses.
  template <class Self>
  void LeaveAndFall(Self& self, bool byGun) {
    if (myTrans) myTrans->SetParent(Ref<Transform>(), true);
    if (!byGun) {
      self.currentState = Self::state::OnDead;
      return;
    }
    self.SetDestination(Self::DestinationType::DivePos, true);
    self.currentState = Self::state::OnDive;
    CalcuRotaDir();
    BeginDive();
  }
  bool DiveOverdue() const { return Time::TimeSinceLevelLoad() - diveStartTime_ >= maxDiveTime; }
  // Where a dive from `node` along `diveDir` (in the frame of its heading's yaw) meets `mask` within
  // 2000 units (the hit kept in `hit`), else 80 lower and 100 further along the world's z.
  static Vector3 GroundAlongDive(const Ref<Transform>& node, Vector3 diveDir, int mask, RaycastHit& hit);
  // Whether a capsule along `body`'s nose, from `back` behind it to `front` ahead, meets `mask`.
  static bool NoseTouches(const Ref<Transform>& body, float back, float front, float radius, int mask);
  bool IsBotDead() const { return !botNet || botNet->Dead; }
  // Whether this aircraft is on the player's right, by the player's root node (false without a player).
  bool IsRightOfPlayer() const;
  // An instance of a pooled impact effect placed at `at` (none without a pool or a template).
  static void ShowImpact(const Ref<GameObject>& effect, Vector3 at);
  // One gun hit of this aircraft on the player, its pooled impact shown 3 units short of `player`
  // toward `shooter` and 1 unit lower.
  void GunHitOnPlayer(const Ref<GameObject>& impact, Vector3 player, Vector3 shooter) const;
  // Cancels `body`'s running tweens and tweens its roll about the nose (its local angles become
  // (0, 0, value)) from where it stands, read in -180..180, to `to` degrees; with levelAtEnd its
  // local rotation is reset when the roll ends. One rolled body per mover.
  TweenHandle RollBodyTo(const Ref<Transform>& body, float to, float duration, Ease easing, bool levelAtEnd);

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  Routine StartAirPlane();
  // The local player's node while the hub is set and enabled.
  void TakeTarget(bool originWithoutPlayer);
  // The hovering body's forward tilt (nothing without a hover).
  void SetTilt(float value) {
    if (hover) hover->speedMovetitle = value;
  }

 private:
  void RollStep(float value);
  void LevelRolledBody();

  float diveStartTime_ = 0;
  Ref<Transform> rolledBody_;
};
