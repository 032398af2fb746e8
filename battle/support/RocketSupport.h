#pragma once
// The rockets of an allied unit: at the cooldown of the unit's ammunition it fires one rocket at a
// ground target farther than its inner range and within its reach, homing from level ground, or
// straight down at a target in front of it when it hovers well above it. It keeps its target
// until that dies, goes, fails the angle test or (a boat) has put all its troops ashore.
// Main loop only.
#include <cstdint>

#include "engine/loop/Engine.h"

class BotNetwork;

class RocketSupport : public Component {
 public:
  enum class FindTargetType : int32_t { Gun = 0, Bazoka = 1 };

  Ref<BotNetwork> botNet;
  float rocketattackDelay = 5;
  bool fireRocket = false;
  float angleScanStraightRocket = 10;
  float maxAttackRange = 70;
  float attackRange = 30;
  float rocketCountTime = 0;
  // A target left to other weapons.
  Ref<Transform> target;
  Ref<Transform> targetBazoka;
  Ref<Transform> newTargetBazoka;
  Ref<BotNetwork> targetBazokaNet;
  Ref<GameObject> rocketSource;
  Ref<Transform> RocketStartPos;
  Ref<Transform> myTrans;

  void SetupConfig();
  void Attack();
  void GetTargetBazoka();
  Ref<Transform> FindTarget(FindTargetType findTargetType);
  // The angle between the unit's facing and the level direction to the point.
  float GetAngleOfHeliAndPoint(Vector3 botPos) const;
  void OnBazokaTargetBoatHiden();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Ref<Transform> CheckTarget(const Ref<Transform>& botTrans, Ref<Transform>& candidate) const;
  void Listen(const Ref<BotNetwork>& boat);
  Ref<BotNetwork> listenedBoat_;
};
