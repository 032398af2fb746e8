#pragma once
// What the carriers that follow curves share: the end of a curve's clock, and the run of a boat
// from its start offset at sea to its landing spot, rebuilt from the kind's move speed so that it
// covers all but the last 13 m at about that speed and brakes over the final 1.3 s.
#include "battle/flow/BotNetwork.h"
#include "engine/math/Curve.h"

namespace CurveCarrier {
// The time of the curve's last key (0 without keys).
float EndTime(const AnimationCurve& curve);
// The run-in from `startOffset` (m, negative: behind the landing spot) to 0 at `speed`.
AnimationCurve RunIn(float startOffset, float speed);
// Replaces `curve` with the run-in at the hub's move speed; leaves it as it is without a hub, its
// statistics or a move speed.
void RebuildRunIn(AnimationCurve& curve, float startOffset, const Ref<BotNetwork>& hub);
}  // namespace CurveCarrier
