#pragma once
// A soldier dropped from an aircraft: on his next enable a parachute opens above him and he glides
// to the ground below in 10 to 15 s (eased in and out) on his parachute animations, crouches for a
// second and is handed back to his AI on his default animations with his agent on; landing where
// there is no navigation mesh kills him. Main loop only.
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class BotAnimatorController;
class BotNetwork;
class StateController;

// The canopy of a parachute template: the soldier hangs from botParent.
class Parachute : public Component {
 public:
  Ref<Transform> botParent;
  Ref<GameObject> model;

 protected:
  // Turns to face the local player across the ground (the height difference left out).
  void OnEnable() override;
};

class EnemyParachute : public Component {
 public:
  enum class MoveType { Time = 0, Speed = 1 };
  static constexpr const char* kTemplate = "Du1A";
  static constexpr int kGroundMask = 1 << 0;
  static constexpr int kOffMeshDamage = 10000;

  float parachuteModelScale = 1;
  float minTime = 10;
  float maxTime = 15;
  Ref<Parachute> parachute;
  RaycastHit m_GroundHit;
  bool isJump = true;

  Ref<::StateController> StateController();
  Ref<::BotNetwork> BotNetwork();
  // The soldier's animation driver: the parachute set during the descent, the default one after.
  Ref<::BotAnimatorController> BotAnimatorController();
  // The parachute, made from the template on first use.
  virtual Ref<GameObject> ParachuteObj();
  virtual Ref<GameObject> GetDuPrefab();
  void SetJump() { isJump = true; }
  // Ground within 500 units straight below (a 0.4 sphere on the ground layer); the hit is kept.
  bool IsGrounded();
  // Eased in and out from startPos to endPos over `value` seconds (Time) or at `value` units a
  // second (Speed); the first step is taken one frame's time in.
  static Routine EaseMove(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                          MoveType moveType);
  virtual Routine Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                              MoveType moveType);
  void SetParentNull();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> parachuteObj_;
  Ref<::StateController> stateController_;
  Ref<::BotNetwork> botNetwork_;
  Ref<::BotAnimatorController> botAnimatorController_;
};
