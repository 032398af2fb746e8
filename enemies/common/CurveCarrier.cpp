/*
 * Builds a boat's run-in as metres against seconds and puts it in place of a carrier's curve once
 * the hub gives a usable move speed.
 */
#include "enemies/common/CurveCarrier.h"

#include <cmath>

#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"

float CurveCarrier::EndTime(const AnimationCurve& curve) {
  return curve.Length() > 0 ? curve[curve.Length() - 1].time : 0;
}

AnimationCurve CurveCarrier::RunIn(float startOffset, float speed) {
  // From -60 m at 10 m/s t is 6 s: the keys are -60 at 0, -13 at 4.7 and 0 at 6.
  const float t = std::fabs(startOffset / speed);
  AnimationCurve curve({Keyframe(0, startOffset), Keyframe(t - 1.3f, -13), Keyframe(t, 0)});
  curve.SmoothTangents(0, 0.5f);
  curve.SmoothTangents(1, 0.3f);
  return curve;
}

void CurveCarrier::RebuildRunIn(AnimationCurve& curve, float startOffset, const Ref<BotNetwork>& hub) {
  if (!hub || !hub->state || !hub->state->enemyStats) return;
  const float speed = hub->state->enemyStats->moveSpeed;
  if (speed == 0 || !std::isfinite(speed)) return;
  curve = RunIn(startOffset, speed);
}
