#pragma once
// The gunman aimed by inverse kinematics: his hands are pinned to grip points on the gun, and his
// head, upper body and gun turn toward a look-at object. He walks to a destination of his house,
// turns to the player, slides the look-at object onto the player, fires one shot, slides it back
// to its rest place in front of him and walks on. BotIKControllerIK applies the hand and look-at
// goals in the animator's inverse-kinematics pass. Main loop only.
#include "enemies/infantry/HumanMoveBase.h"

class BotIKControllerIK : public Component {
 public:
  float headLookAt = 1;
  float bodyLootAt = 1;
  float lookAtWeight = 1;
  Ref<Animator> ator;
  Ref<Transform> LeftHand, RightHand, LeftHandHint, RightHandHint;
  Ref<Transform> LootAtPos;
  Ref<Transform> GunTrans;

  void SetLootAtWeight(float weightValue) { lookAtWeight = weightValue; }
  // The animator's inverse-kinematics pass for one layer.
  void OnAnimatorIK(int layer);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override {
    if (!ator) ator = GetComponent<Animator>();
  }
};

class BotIKMove : public HumanMoveBase {
 public:
  // Aim and lowering slide speeds of the look-at object, metres a second.
  static constexpr float kAimSlide = 15, kLowerSlide = 30;

  Ref<GameObject> muzzle;
  Ref<GameObject> bulletHitEffect;
  Ref<Transform> LootAtObj;
  Ref<Transform> GunRoot;
  Ref<Transform> RightHand;
  Ref<BotIKControllerIK> controllerIK;
  float AttackTime = 2;
  Vector3 movePos{-0.5f, 0.8f, 1.5f};
  Vector3 LootAtPos;
  int MoveValue = 0, IsDead = 0, Crouch = 0;

  // Only his own three parameters: he plays no hit reaction and no death of the base.
  void GetHashAtor() override;
  // The given destination is ignored: he always walks to his house.
  void SetBotMove(const Ref<Vector3D>& inputDestination) override;
  void OnStopMove() override { botAction.Add(VelmorFW::EventDriven::Bind<&BotIKMove::RotaToTarget>(this)); }
  void OnDead(bool isDead) override;

  void RotaToTarget();
  void MoveLootAtPos();
  void RetoreLootAtPos();

 protected:
  void OnEnable() override;

 private:
  Routine StartAttackGun();
  struct Home {
    Ref<Transform> parent;
    Vector3 position;
    Quaternion rotation;
  };
  Home gunHome_;
};
