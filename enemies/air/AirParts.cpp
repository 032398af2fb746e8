/*
 * Holds three independent parts: wings turned in timed steps, a gunner's pose rebuilt on each
 * inverse-kinematics pass, and a death effect that polls its animator and then returns itself to
 * the pool.
 */
#include "enemies/air/AirParts.h"

// ---- wings

void RotaWing::OnEnable() {
  for (WingValue& wing : wingValues) wing.quaternionAxi = Quaternion::Euler(wing.rotaAxi);
}

void RotaWing::Update() {
  CountTime += Time::DeltaTime();
  if (CountTime > rotaRate) {
    RotaWingProcess();
    // The excess is dropped, not carried over: with a rate of 0.05 and frames of 0.02 seconds, a
    // step comes at 0.06.
    CountTime = 0;
  }
}

void RotaWing::RotaWingProcess() {
  for (const WingValue& wing : wingValues)
    if (wing.wingTrans) wing.wingTrans->Rotate(wing.rotaAxi, Space::Self);
}

// ---- the gunner's pose

void HumanIKController::Awake() {
  if (!ator) ator = GetComponent<Animator>();
}

void HumanIKController::OnAnimatorIK(int) {
  if (!ator) return;
  if (LootAtPos) {
    ator->SetLookAtWeight(1, 0.5f, 1, 0, 0.5f);
    ator->SetLookAtPosition(LootAtPos->Position());
  }
  // A left-hand gunner holds the gun turned the other way; once set it stays.
  if (IsLeft) addAngle = 90;
  if (gunRota) {
    const float yaw = gunRota->LocalEulerAngles().y;
    // Both turns are about the same axis, so they add up: a yaw of 30 with addAngle 90 twists the
    // spine by 120 degrees.
    ator->SetBoneLocalRotation(HumanBodyBones::Spine, Quaternion::Euler(0, 0, yaw) * Quaternion::Euler(0, 0, addAngle));
  }
  HoldHands();
}

void HumanIKController::HoldHands() {
  // Target and hint are handled separately, so a missing one leaves just its own goal unset.
  auto hand = [this](AvatarIKGoal goal, AvatarIKHint elbow, const Ref<Transform>& target, const Ref<Transform>& hint) {
    if (target) {
      ator->SetIKPositionWeight(goal, 1);
      ator->SetIKPosition(goal, target->Position());
      ator->SetIKRotationWeight(goal, 1);
      ator->SetIKRotation(goal, target->Rotation());
    }
    if (hint) {
      ator->SetIKHintPositionWeight(elbow, 1);
      ator->SetIKHintPosition(elbow, hint->Position());
    }
  };
  hand(AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, LeftHand, LeftHandHint);
  hand(AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, RightHand, RightHandHint);
}

bool HumanIKController::CallOperation(std::string_view name, const OperationArg& arg) {
  // Lets the pass be called by its name; names not in the table go on to Component.
  static const OperationTable<HumanIKController> table{{"OnAnimatorIK", &HumanIKController::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- the pooled death effect

void AirdropDeathEffect::Init() { StartCoroutine(AutoPushToPool()); }

Routine AirdropDeathEffect::AutoPushToPool() {
  for (;;) {
    co_await WaitForSeconds(0.1f);
    if (!_animator) _animator = GetComponentInChildren<Animator>();
    // A normalized time of 1 is one full play, so a 2 second clip reads 0.75 at 1.5 seconds and
    // the wait goes on. With no animator found, the search repeats every 0.1 seconds.
    if (!_animator || _animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) continue;
    Ref<GameObject> self = GetGameObject();
    if (Ref<ObjectPool> pool = ObjectPool::Instance()) pool->PushToPool(self, true);
    co_return;
  }
}
