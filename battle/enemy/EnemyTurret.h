#pragma once
// The shot timing and aim of an enemy with a turned gun mount (a vehicle's turret, a boat's gun):
// each attack step fires once after the attack delay; the first target after an attack start, and
// any target after a body turn, is aimed first: the whole enemy turns on its turning circle when
// the target is far off its heading, the yaw segment swings toward it, then the pitch segment (or
// the barrel's axis), and the shot follows the fire delay only when the target lies in the front
// arc. One sequence at a time. Main loop only.
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"

class BotNetwork;
class EnemyNavMesh;
class EnemyShooter;

class EnemyTurret : public Component {
 public:
  using TurretAttribute = Korvane::ConfigData::Models::TurretAttribute;
  enum class FollowType { Forward = 0, Up = 1, Right = 2 };
  // Beyond this angle off its heading the enemy turns its body before aiming.
  static constexpr float kBodyTurnAngle = 35;
  // The front arc a target must lie in for an aimed shot.
  static constexpr float kFrontArc = 25;
  // Battle-ship gunners take longer between the attack step and the shot.
  static constexpr int kSlowGunnerType = 33;

  Ease easeType = Ease::Spring;
  FollowType gunFollow = FollowType::Right;
  int offsetY = 0;
  Ref<Transform> yawSegment;
  Ref<Transform> pitchSegment;
  Ref<Transform> gunZ;
  Ref<Transform> target;
  Ref<TurretAttribute> turretAttribute;
  Ref<EnemyShooter> enemyShooter;
  Ref<EnemyNavMesh> enemyNavMesh;
  Ref<BotNetwork> botnet;
  bool isRotaion = false;
  bool isTurnBack = false;
  bool isAttack = false;
  int yawTweenId = 0;
  int pitchTweenId = 0;
  bool firstAttack = false;
  int nextWayPoint = 0;

  void Init(const Ref<TurretAttribute>& attribute);
  void SetTarget(const Ref<Transform>& newTarget);
  void FireToTarget();
  void TurnBack();
  void ResetState();
  void TurnAround();
  void SetYawSegment();
  void OnYawSegmentComplete();
  void YawSegmentComplete();
  void SetPitchSegmentComplete();
  void OnTurnDone() { SetYawSegment(); }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine AttackDelay();
  Routine FireDelay();
  Routine PitchWait();
  Routine FrontArcCheck();
  float AngleToTarget() const;
  void Shoot();
};
