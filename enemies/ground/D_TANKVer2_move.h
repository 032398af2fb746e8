#pragma once
// A tank whose driving and cannon come from its statistics. It follows its path like the other
// speed-state vehicles (style 0; style 1 without the speed ramps and moving on at once after each
// stop) or drives corner by corner (style 2), turning on the spot at corners sharper than
// cornerAngle and ramping its speed up again afterwards. Its cannon fires salvos on the move
// once it has made a first stop (cannon style 2), or stops to aim and fires a salvo at every stop
// before moving on (cannon style 3); with a random style it picks one of the two at each stop.
// The effect passes death and stop to it. Main loop only.
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/VehicleMovementBase.h"

class D_TANKVer2_move : public VehicleMovementBase {
 public:
  static constexpr int kFireOnTheMove = 2;
  static constexpr int kFireAtStops = 3;
  static constexpr int kCornerDriving = 2;
  static constexpr float kShellSpeed = 120;

  AnimationCurve moveSpeedCurve;
  Ref<ShakeBodyCarTank> ShakeBody;
  Ref<Transform> Muzzlecanon;  // yaws toward the target
  Ref<Transform> Yaw;          // pitches under it
  Ref<Transform> cannonStartPos;
  Ref<GameObject> bulletSource;
  float delaypershoot = 0;
  float reachedangle = 3;
  float rotaSpeed = 30;
  bool attackMove = false;
  bool RandomAtkStyle = false;
  int AttackStyle = kFireAtStops;
  int allowShoot = 0;  // stops made; firing on the move needs one
  float cornerAngle = 15;
  float numberrockonturn = 1;
  float turnspeed = 35;  // radians a second, corner driving
  float countTimeCheckStuck = 0;
  float DelayTime = 0.5f;
  float timedelayfire = 0;
  int StyleMove = 0;
  float attactDelay = 7;
  Ref<Renderer> wheelChain;

  void InitVehical() override;
  void OnBotStoped() override;
  void StartShakeOnMove() override;
  void BotMoveAction() override;
  void CalculateMoveVector() override;
  void InitCheckStuckValue() override;
  void OnDead(bool isDead) override;
  using VehicleMovementBase::SetWheelRota;
  // Scrolls the tracks with the battle clock.
  virtual void SetWheelRota();
  // The distance at which a corner counts as reached. A radius of 2.5 or less would give none
  // (or a negative one) and the tank would circle its first corner for ever.
  float CornerReach() const;

 protected:
  void OnEnable() override;

 private:
  void FireOnTheMove();
  void DriveCorners();
  void StopAim();
  void StartSalvo(float delay);
  void FireShell(int index);
  void AfterSalvo();
};

class D_TANKVer2_effect : public CarEffectBase {
 public:
  Ref<D_TANKVer2_move> moveScript;

  void MoveScriptDead(bool isByGun) override {
    if (moveScript) moveScript->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {
    if (moveScript) moveScript->StopVehical();
  }
  void MoveScriptRestartVehical() override {}
};
