#pragma once
// The micro-missile launcher on the player's weapon: a press of the X key, once its cooldown has
// passed, opens the launcher's lids, takes the enemies in the middle half of the view within its
// range, nearest first, and fires a salvo of homing pooled rockets at them 0.1 s apart (starting
// over from the nearest when there are fewer targets than rockets); the lids close 1.5 s after
// the last rocket, or at once when there was no target (ready again 3 s after the press).
// Main loop only.
#include <array>
#include <cstdint>
#include <vector>

#include "battle/support/SpecialAccessoryBase.h"
#include "engine/math/Geometry.h"

class BotNetwork;
class Camera;

class MicroMissle : public SpecialAccessoryBase {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;

  Ref<AmmoAttribute> ammoAttribute;
  Ref<GameObject> bombSource;
  std::vector<Ref<GameObject>> topObj;
  std::vector<Ref<Transform>> rocketPos;
  float animTopTime = 0.2f;
  // 1: the lids move on their local y, 2: on their local x; otherwise they do not move.
  int32_t animTopType = 0;
  float XYorZValueOrigin = 0;
  float dmgConfig = 60;
  int32_t numberRocketPerTurn = 6;
  float coolDown = 5;
  float maxDistanceCanAttack = 0;
  int32_t radius = 3;
  int32_t rocketSpd = 55;
  Ref<Transform> mytrans;
  std::vector<Ref<Transform>> TargetList;
  Ref<SpecialAccessoryAttributes> acceAttributes;
  float saveXYorZValue = 0;
  float countTimeCooldown = 0;

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
  // A launcher with two lids on their y axis (open 0.3, closed 0), one tube and the enemy rocket
  // under parent, inactive: hand it the accessory, then activate it, as the accessory spawner does.
  static Ref<MicroMissle> Build(const Ref<Transform>& parent, float range = 100);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The record is resolved at every enabling instead.
  void Start() override {}
  void Update() override;

 private:
  void SetPositionTopObj(bool isOpen);
  void SetAnimTopObj(bool isOpen, float time, int32_t typeAnim, bool takeTargets);
  void OnLidsOpen();
  void GetListTargetBotnet();
  // Inside the camera's view volume `planes` and in the middle half of the screen's width.
  bool CheckBotOnCam(const BotNetwork& botnet, const Camera& camera, const std::array<Plane, 6>& planes) const;
  bool CheckDistanceToPlayer(const BotNetwork& botnet) const;
  void DistancePrioritySorting();
  void CheckFire();
  Routine Fire();

  const WaitForSeconds waitFor2Rocket{0.1f};
};
