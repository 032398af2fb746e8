#pragma once
// The mortar's shell and the mortar's barrel animation. A shell flies a three-point arc from its
// barrel (read every frame, so a moving barrel drags the start) over a middle control point to
// its target in 1 / speedUpBullet seconds and bursts there. The barrels rise and spread before a
// salvo and fold back after it. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"

class MortalBullet : public Component {
 public:
  Ref<GameObject> explosionObject;
  Ref<Transform> bodyBullet;
  int explosionDamage = 0;
  int radious = 0;
  float countTime = 0;
  float speedUpBullet = 0.8f;
  bool isAttack = false;
  Ref<Transform> starAttack;
  Vector3 target;
  Vector3 positionBetween;

  // Sets the arc and the burst and puts the shell in flight.
  void SetvalueOnEnable(const Ref<Transform>& start, Vector3 targetPos, Vector3 middle, int damage, int radius);
  void SetSpeedUp(float speedUp) { speedUpBullet = speedUp; }
  void SetAttack(bool attack) { isAttack = attack; }
  bool IsAttackDone() const { return false; }

 protected:
  void OnEnable() override;
  void Update() override;
};

class MotarLauncherAtkAnimation : public Component {
 public:
  std::vector<Ref<Transform>> attackPositions;
  std::vector<Ref<Transform>> mortarParrentTransforms;
  std::vector<Ref<Transform>> mortarChildLeftTransforms;
  std::vector<Ref<Transform>> mortarChildRightTransforms;

  // The barrel mouths; empty when there are none.
  const std::vector<Ref<Transform>>& GetAttackPositions() const { return attackPositions; }
  // The mounts tilt up, then the barrels spread.
  void ReadyAttackAnimation();
  // The barrels fold in, then the mounts tilt back.
  void CompleteAttackAnimation();

 private:
  void Spread();
  void Lower();
};
