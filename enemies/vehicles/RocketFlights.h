#pragma once
// Small components that give enemy rockets their particular flight or look: a rocket-enemy that
// bursts and leaves the battle when it is killed, a rocket that drops before its motor lights, a
// homing rocket that wobbles through the first part of its flight, a missile whose spin speeds up,
// four mini-rockets that spread into a turning spiral, and the mark of the bonus rocket the player
// has picked up. All sit on pooled templates, so their enable step starts them afresh for every
// use. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class PlayerShooter;
class RocketMove;

// A rocket-enemy that bursts, harmlessly, and leaves the battle once it is dead: found by a
// health change, or told by the hub's death, which can come without one (a death the battle
// decides on its own) or before the hub's Dead flag is set.
class AttackRocketFromPlayer : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<GameObject> explosionSource;

  void OnHealthChanged(int health);
  void OnDead(bool dead);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Burst();
  bool burst_ = false;
};

// Falls along its start direction under gravity for `dropTime`, then its motor pushes it along
// its forward direction, speeding up to `maxSpeed`; gravity keeps acting on the drift.
class GarvityRocketLauncher : public Component {
 public:
  float Gravity = 15;
  float dropTime = 1;
  float StartSpeed = 20;
  float speedStartLaunchValue = 0.2f;
  float speedUpValue = 100;
  float maxSpeed = 60;
  Ref<Transform> myTrans;
  float countTime = 0;
  Vector3 startDir;
  Vector3 startPos;
  float tempSpeed = 0;
  Vector3 CurrentDropVector;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Beside a homing rocket: for the first four tenths of its expected flight its angles wobble along
// the curves, fading out, then it homes with a turn speed of 100.
class RocketMoveTypeXYZ : public Component {
 public:
  static constexpr float kWobbleShare = 0.4f;
  static constexpr float kHomingTurnSpeed = 100;

  float distanceToEnd = 0;
  float timeMove = 0;
  float sixtyPercentMt = 0;
  float countTime = 0;
  float moveYValue = 0.4f;
  Ref<RocketMove> rocketMove;
  Ref<Transform> mytrans;
  Ref<Transform> rootTrans;
  // At least two curves: [1] for x, [0] for y and z.
  std::vector<AnimationCurve> moveCurve;
  ActionChain moveXYZact;
  float moveAddX = 0, moveAddY = 0, moveAddZ = 0;

  void InitMissle();
  void MoveXYZ();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { moveXYZact.Invoke(); }
};

// Shows which bonus rocket the player has picked up: [0] explosive, [1] slowing, [2] electric;
// none when the bonus ends.
class EffectOnRocket : public Component {
 public:
  std::vector<Ref<GameObject>> EffectList;
  Ref<PlayerShooter> playerShooter;

  // Shows entry i alone; -1 hides all.
  void SetOnEffect(int i);
  void OnExplosions(int32_t time);
  void OnSlows(int32_t time);
  void OnElectrics(int32_t time);
  void OnEnd();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Subscribe();
  void Unsubscribe();
  bool listening_ = false;
};

// Spins `Missle` about its own z axis ever faster: every frame starts one more ramp that pulls
// `speed` toward `speed_max`.
class RotaRocketRavokATV : public Component {
 public:
  Ref<GameObject> Missle;
  float speed = 1;
  float speed_max = 10;
  float speed_increaseSpeed = 2;

 protected:
  void Update() override;

 private:
  Routine SpeedRamp();
};

// Spreads four mini-rockets into a turning spiral: the launcher turns about its z axis every
// frame while four anchors move out along its x and y axes by the spread curve, and each
// mini-rocket looks along its own flight, one physics step back.
class RotationRocketRavokATV : public Component {
 public:
  AnimationCurve distanceByTime;
  // The anchors spread to +x, -x, +y and -y.
  std::vector<Ref<Transform>> posDistance;
  // At most four; each is turned toward where it was one physics step earlier.
  std::vector<Ref<Transform>> rotaRocket;
  // Degrees per frame.
  float rotaSpeed = 0;
  std::vector<Vector3> oldPos = std::vector<Vector3>(4);
  float countTime = 0;
  Ref<Transform> myTrans;

 protected:
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
};
