#pragma once
// What the attack helicopters share on top of the air mover base: the legs of their circuits (a
// point drawn around the player on a chosen side, reached by the usual rule of 2 units, or 60 once
// past the closest approach), the choice of the next attack by the enemy's fire-style weights, the
// motion words of their state tables (forward, turn, bank, pitch), one enemy bullet on the player
// with its impact shown short of the player, pooled rockets aimed at the player, and the dive of a
// helicopter shot down by gunfire: a clock, a fall along a curve, and the crash test against the
// ground (or the dive's time limit) that blows it up. Main loop only.
#include "battle/projectile/RocketMove.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class AttackHeliMoveBase : public AirPlaneMoveBase {
 public:
  // The player's gun position (the origin without a player).
  Vector3 PlayerPos() const;
  // Sets the destination and the turn rate that reaches it at the current speed (clamped at 90).
  void SetPoint(Vector3 point);
  // The usual arrival rule for the current destination.
  bool Arrived() { return Arrived(2, 60); }
  bool Arrived(float reach, float check);
  // Whether the next attack pass is a gun pass: a uniform draw below the enemy's first fire-style
  // share (every pass is a gun pass without weights).
  bool DrawGunPass();

  // Turns at once to look at the player, pitch included (nothing without one).
  void FacePlayer();
  // One frame of a glide to `point` whose speed ramps up by 2 a second on `rampTime`, is capped
  // by the mover's speed and by the distance left (`distance`, measured before the step), so that
  // it eases in without overshooting; returns the speed.
  float GlideStep(Vector3 point, float& rampTime, float& distance);

  // Motion words, all per frame.
  void Forward(float speed);
  void MoveLocal(Vector3 velocity);
  void Turn(float rate);
  void TurnTo(Vector3 point, float rate);
  void Bank(float speed, float clamp);
  void BankTo(Vector3 point, float speed, float clamp);
  void Pitch(float current, float end, float multiplier, float speed, float clamp);

  // One enemy bullet on the player; the pooled impact lands `toward` units from the player toward
  // the helicopter, `dy` above the player's height.
  void HitPlayer(const Ref<GameObject>& impact, float toward, float dy) const;
  // A pooled rocket leaving `from`, turned to look at the player.
  void FireRocketAtPlayer(const Ref<GameObject>& source, Vector3 from, bool homing, RocketMove::ObjectType kind,
                          float speed) const;

  // Starts the dive of a helicopter shot down by gunfire.
  void StartGunDive();
  // One frame of the falling dive: the clock advances, the speed grows by 0.2 up to the mover's
  // speed and the helicopter moves along its own axes by (0, fall(t) x s, 0.5 x s).
  void FallStep(const AnimationCurve& fall);
  // Whether the crash capsule between the two points meets `mask` or the dive has run out of time.
  bool Crashed(Vector3 a, Vector3 b, float radius, int mask) const;
  float diveTime = 0;
};
