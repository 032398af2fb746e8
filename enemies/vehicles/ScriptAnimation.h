#pragma once
// A designer-made set of body-rocking curves for a vehicle without an animation controller: curve
// 0 pitches the body and curve 1 rolls it; the start and stop sways each begin at a time on the
// curves and run a number of fixed steps. Plain data, shared by the templates that use it.
#include <vector>

#include "engine/math/Curve.h"

struct ScriptAnimation {
  std::vector<AnimationCurve> VehicleCurve;
  int Time_Start_Ani1 = 0;
  int FramesMax_Ani1 = 0;
  int Time_Start_Ani2 = 0;
  int FramesMax_Ani2 = 0;

  // The curve at index, or a flat one when the asset has fewer curves.
  float Evaluate(size_t index, float time) const {
    return index < VehicleCurve.size() ? VehicleCurve[index].Evaluate(time) : 0.0f;
  }
};
