#pragma once
// The path-following car: it drives corner to corner with a speed shaped by curves, turns faster
// near corners and at large angles, steers and spins its wheels, sways its body on starting and
// stopping, reverses when it makes no progress and kills itself when no path can be found.
// Subclasses start the first drive with CheckParent and override OnBotStoped to attack, unload or
// drive on.
#include "enemies/vehicles/PathVehicleBase.h"
#include "engine/render/Render.h"

class CarMoveBase : public PathVehicleBase {
 public:
  Ref<Renderer> wheelChain;
  Ref<Transform> wheelLeftRotaX;
  Ref<Transform> wheelLeftRotaY;
  Ref<Transform> wheelRightRotaX;
  Ref<Transform> wheelRightRotaY;
  Ref<Transform> wheelBehindX;
  AnimationCurve rotaBodyOnStopX;
  AnimationCurve rotaBodyOnStopY;
  AnimationCurve rotaBodyOnMoveX;
  Ref<Transform> rotaStopBody;
  float rotaSpeed = 45;
  int countFrameCalculateRotaSpeed = 1000;
  int numberFrameReCalculatelRotaSpeed = 15;
  float RotaSpeed = 30;
  bool moveBack = false;
  float totalFlameCount = 3;
  float checkStuckCountTime = 0;

  virtual void OnBotStoped();
  virtual void RestartVehical();
  virtual void RoraOnStop();
  virtual void RoraOnMove();
  virtual void StartRotaOnStop();
  virtual void StartRotaOnMove();
  void BotMoveAction() override;
  virtual void CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                  float distanceToDes, float campAngle);
  virtual void RotaWheelY(Quaternion newRot);
  virtual void CheckStuck();
  virtual void SetWheelRota();
  virtual void SetWheelRota(float endSpeed);
  void InitCheckStuckValue();

  // How a mover's step treats the ends of its path.
  struct CornerRules {
    // Past the last corner (or with no path) the mover chooses its next drive; a mover whose stop
    // drives it on keeps still until then.
    bool chooseNextWhenDone = true;
    // A corner with no position is waited out rather than driven to.
    bool skipEndlessCorner = true;
  };
  // The start of one frame of driving: with no path, no agent or past the last corner there is
  // nothing to drive to (at the end the destination is cleared and the agent stopped); else the
  // current corner becomes the destination and the stuck check runs. Returns whether there is a
  // corner to drive to (it is then `destination`).
  bool StepCorner(CornerRules rules);
  // The last corner is reached: the drive ends, the agent stops and the mover's stop begins.
  void ArriveAtPathEnd();
  // The turn of the armoured cars: the heading is the forward turned toward `corner` (on the
  // ground plane) by at most min(moveSpeed + 3 countTimeSpeedUp, 60) radians a second, the front
  // wheels steer toward it and the body eases toward it by twice the frame time.
  void SteerToward(Vector3 corner, float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDriveChosen() override { StartRotaOnMove(); }
  // No path at all: the car kills itself in the same frame, credited to shooter 1.
  void OnNoPath() override;
  void StartRecalculation() override;
  Routine ReCalculatorPath();
};
