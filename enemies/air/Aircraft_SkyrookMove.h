#pragma once
// The bonus plane: it turns up beside the player, crosses to the other side, circles a few times
// (turn point, start point), passes behind on the far side and flies off 300 units ahead, where it
// is taken out of the battle without a kill. Shot down at any moment it stops where it is, shows
// its wreck and grants the bullet effect it drew when it came. Main loop only.
#include "battle/flow/BonusBulletEffect.h"
#include "enemies/air/AirPlaneMoveBase.h"

class Aircraft_SkyrookMove : public AirPlaneMoveBase {
 public:
  enum class state : int32_t {
    ToBeginPos = 0,
    ToBehind = 1,
    ToAroundPos = 2,
    ToChangeDirPos = 3,
    ToHidePos = 4,
    OnDead = 5,
  };
  enum class DestinationType : int32_t {
    BeginPos = 0,
    LeftRightPos = 1,
    Behind = 2,
    ChangeDirPos = 3,
    HidePos = 4,
    StartLoopPos = 5,
    DivePos = 6,
  };

  Ref<GameObject> liveBody;
  Ref<GameObject> deadStep;
  Ref<GameObject> explosionSource;
  state currentState = state::ToAroundPos;
  float flySpd = 30;
  Ref<GameObject> smokeEffect;
  Ref<GameObject> smokeEffect2;
  float StartDistance = 250;
  float startAngle = 90;
  float startHeight = 40;
  int numberOfTurn = 1;
  int currentTurnId = 0;
  BulletEffect bulletEffect = BulletEffect::None;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType type, bool isLeft);
  // Draws the bullet effect this plane grants by the manager's weights (evenly without one).
  void SetBulletEffect();
  void OnDead(bool isDead);
  void HideBot();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};
