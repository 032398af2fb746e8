#pragma once
// The newer wheeled mover: it picks destinations and follows paths like the car, but drives with a
// speed state (speeding up from standstill, full speed, slowing down, backing up), turns about a
// pivot at a fixed rate when the corner lies outside a small dead zone, finds two kinds of stuck
// (a corner behind it too sharp to take, and no progress toward the end) and backs out of them,
// leaves body shakes to a ShakeBodyCarTank (added when missing) and drives any number of wheels.
// A destination it can find no path to is retried a few times a second apart; after that the
// vehicle kills itself, as the car does, so that no round waits for it for ever. Main loop only.
#include <optional>
#include <vector>

#include "enemies/vehicles/PathVehicleBase.h"
#include "engine/render/Render.h"

class ShakeBodyCarTank;

// The wheels and track of a vehicle: steering pivots turned toward the corner, wheels spun by the
// speed and a track whose texture scrolls.
struct WheelControll {
  Ref<Renderer> wheelChain;
  std::vector<Ref<Transform>> wheelRotaY;
  float clampAngleY = 30;  // the largest steering angle, degrees
  float ratioSpeedY = 3;   // steering interpolation a second
  std::vector<Ref<Transform>> wheelRotaX;
  float ratioSpeedX = 1;  // spin degrees per unit of speed a frame
};

class VehicleMovementBase : public PathVehicleBase {
 public:
  enum class CarState { Normal = 0, SlowDown = 1, SpeedUp = 2, Stuck = 3 };
  // Path computations in a row that may find nothing before the vehicle gives up. Retrying for
  // ever, as a new destination and a hundred path searches every frame, would hold a vehicle that
  // can never leave in its round, which then never clears, and cost those searches each frame: so
  // it retries once a second and then destroys itself, as the car mover does at once.
  static constexpr int kNoPathRetries = 3;

  Ref<Transform> rotaPivot;
  std::optional<WheelControll> wheelControll;
  Ref<ShakeBodyCarTank> shakeBody;
  float reCalcuratorRate = 1.5f;
  float frameRotaRate = 40;
  float framePosRate = 90;
  float distanceToDes = 1000;
  bool isLastPath = false;
  float endSpeed = 0;
  float SpeedChangeValue = 1;
  Vector3 saveInversePoint;
  float CheckXPos = 0.2f;
  float angleOfTarget = 0;
  float RequestRotaSpeed = 30;
  int checkStuckRotaCountFrame = 0;
  int checkStuckPosCountFrame = 0;
  // Computations in a row that found no path.
  int noPathCount = 0;

  VehicleMovementBase();

  CarState GetCarState() const { return carState_; }
  // Sets the speed factor of the state (Normal and SlowDown 1, SpeedUp 0, Stuck 0.2), then the state.
  void SetCarState(CarState state);

  void InitVehical() override;
  virtual void OnBotStoped();
  virtual void StartShakeOnStop();
  virtual void StartShakeOnMove();
  virtual void StartShakeOnFire();
  void CalculatePath() override;
  void BotMoveAction() override;
  // The speed state machine and this frame's displacement.
  virtual void CalculateMoveVector();
  virtual void CarRotaToTarget(Vector3 target);
  virtual void CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                  float distanceToDestination, float campAngle);
  virtual void InitCheckStuckValue();
  virtual void CheckStuck();
  virtual void RotaWheelY(Quaternion newRot);
  virtual void SetWheelRota(float speed);
  // Fills an unset hub, agent and shake from the same object; adds a shake when there is none.
  void GetComponentAndValue();
  void ReCalculatorPath();
  void DriftOnStop(Vector3 move, float driftTime, float diftAngle, float drift, ActionChain::Action OnDrifDone) {
    Drift(move, driftTime, diftAngle, drift, std::move(OnDrifDone));
  }

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDriveChosen() override;
  void OnDriveStarted() override;
  void OnNoPath() override;
  void StartRecalculation() override;
  // The drive's answers: an empty path, a corner index past the end, the last corner reached, and
  // each frame of a leg before the vehicle turns and moves.
  virtual void OnEmptyPath() { SetBotMove(nullptr); }
  virtual void OnPastLastCorner() { SetBotMove(nullptr); }
  virtual void OnLastCornerReached();
  virtual void OnLegFrame() {}
  // The path's first corner to drive to, when it has one beyond the start.
  void TakeFirstCorner();
  // This frame's displacement at `speed` along the vehicle's forward, drift included.
  void ApplyMove(float speed);

 private:
  CarState carState_ = CarState::Normal;
};
