#pragma once
// Small parts of flying enemies: spinning wings and rotors, the arm and spine pose of a gunner
// riding an aircraft, and a pooled death effect that goes back to its pool once its clip has
// played. Main loop only.
#include <utility>
#include <vector>

#include "battle/pool/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

// Turns each wing by its Euler step about its own axes, at most once a frame and only after more
// than rotaRate seconds since the last step.
class RotaWing : public Component {
 public:
  struct WingValue {
    Ref<Transform> wingTrans;
    Vector3 rotaAxi;
    Quaternion quaternionAxi = Quaternion::Identity();
  };
  std::vector<WingValue> wingValues;
  float rotaRate = 0.05f;
  float CountTime = 0;

  void RotaWingProcess();

 protected:
  void OnEnable() override;
  void Update() override;
};

// On every inverse-kinematics pass: the head looks at a point, the spine twists with the gun's yaw
// and the hands hold their targets.
class HumanIKController : public Component {
 public:
  Ref<Transform> LootAtPos;
  Ref<Transform> gunRota;
  Ref<Animator> ator;
  Ref<Transform> LeftHand, LeftHandHint, RightHand, RightHandHint;
  bool IsLeft = true;
  float addAngle = -90;

  void OnAnimatorIK(int layer);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  // Both hands at their goals with their elbow hints, at full weight (needs `ator`).
  void HoldHands();
};

class AirdropDeathEffect : public Component, public IPoolObject {
 public:
  Ref<GameObject> _prefab;
  Ref<Animator> _animator;

  Ref<GameObject> Prefab() const override { return _prefab; }
  void SetPrefab(Ref<GameObject> prefab) override { _prefab = std::move(prefab); }
  void Init() override;
  void OnPushToPool() override {}
  Routine AutoPushToPool();
};
