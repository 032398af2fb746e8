#pragma once
// A per-frame easing writes the value it worked out whether or not that moved anything. Once the
// easing has arrived, the value is the one the transform holds, bit for bit, and writing it again
// changes nothing except that the transform and everything under it count as moved: their kept
// world values are dropped and their colliders are rebuilt, to the same values.
#include <cstring>

#include "engine/core/Object.h"

// Sets t's local rotation to q unless the rotation t would keep (q normalised, as the setter
// keeps it) is the one it holds already.
inline void SetLocalRotationUnlessHeld(Transform& t, Quaternion q) {
  const Quaternion kept = q.Normalized();
  const Quaternion held = t.LocalRotation();
  if (std::memcmp(&kept, &held, sizeof(Quaternion)) != 0) t.SetLocalRotation(q);
}
