#pragma once
// The gentle drift of a hovering aircraft's body: while enabled it moves its own node about its
// rest height by three offset curves and rocks `rotaBody` with the drift. Each run starts still
// and swells to full amplitude over timeToMaxPower seconds, from a random point of the curves so
// that several aircraft do not bob in step. StopFloat ends the run at the next rest point and
// switches the component off. Main loop only.
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class BellUHFloatBody : public Component {
 public:
  AnimationCurve curveX;
  AnimationCurve curveY;
  AnimationCurve curveZ;
  Ref<Transform> rotaBody;
  // Degrees of roll per unit of fore-and-aft drift.
  float mutiRotaZ = 10;
  // Twice the degrees of pitch per unit of sideways drift.
  float mutiRotaX = 4;
  float maxPower = 1;
  float timeToMaxPower = 2;

  float countTime = 0;
  Ref<Transform> myTrans;
  bool stop = false;
  float offsetY = 0;
  float tempMaxPower = 0;
  float tempTimeToMaxPower = 0;

  void StopFloat() { stop = true; }
  // A looping drift curve of one axis: out to +amplitude and back through rest to -amplitude over
  // each period.
  static AnimationCurve Drift(float amplitude, float period);

 protected:
  void OnEnable() override;
  void Update() override;
};
