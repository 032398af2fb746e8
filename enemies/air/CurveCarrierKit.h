#pragma once
// What the transports flown along designer curves share: the per-map approach height entry, the
// body placed on its phase curves in the root's frame, the heading away from the house's attack
// point, the landing slope read from two navigation-mesh samples, and the death dive (a ray along
// the dive direction, then a step along it each frame with the wreck's pitch and spin). Main loop
// only.
#include <optional>
#include <utility>
#include <vector>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

// An approach height curve for one map and turret position.
struct BoeingMoveInHeight : IMapValue {
  enum MapName : int32_t {
    Default = 0,
    scene_ShoreHold1 = 1,
    scene_ShoreHold2 = 2,
    scene_ShoreHold3 = 3,
    scene_ShoreHold4 = 4,
    scene_ShoreHold5 = 5,
    scene_ShoreHold6 = 6,
    scene_ShoreHold7 = 7,
  };
  // Default 0, then the turret position + 1 (1 to 13).
  using TurretIndex = int32_t;

  int32_t mapName = Default;
  TurretIndex turretIndex = 0;
  AnimationCurve Curve;
  int32_t GetMapName() const override { return mapName; }
  int32_t GetTurretIndex() const override { return turretIndex; }
};

namespace CurveCarrierKit {
// The entry of the battle's map and turret position, else the first; none for an empty list.
std::optional<BoeingMoveInHeight> ChooseMoveIn(const std::vector<BoeingMoveInHeight>& list);
// The body at local (0, y(t), z(t)) with local pitch pitch(t).
void PlaceOnCurves(const Ref<Transform>& body, const AnimationCurve& y, const AnimationCurve& z,
                   const AnimationCurve& pitch, float t);
// The root turned so that its forward axis points away from the house's attack point; without
// one, toward the local player at the root's own height; without either it keeps its heading.
void FaceAwayFromAttackPoint(const Ref<Transform>& root, const Ref<BotNetwork>& botNet);
// The navigation-mesh points (every area) within `radius` of `ahead` and of `back`; none when
// either sample fails.
std::optional<std::pair<Vector3, Vector3>> MeshSamples(Vector3 ahead, Vector3 back, float radius);
// The angle between `reference` and the line from `back` to `ahead`, negated when `ahead` lies
// higher.
float Slope(Vector3 ahead, Vector3 back, Vector3 reference);
// The unit direction of a death dive from `body`: `diveDir` turned to the body's heading, aimed at
// the ground it meets within 2000 (`groundLayer`), else at a point 80 lower and 100 further.
Vector3 DiveDirection(const Ref<Transform>& body, Vector3 diveDir, int groundLayer);
// One frame of a dive: `body` moves along `dropDri` in its own axes at dropSpeed(clock); `spin`
// takes the pitch rotaBodyOnDead(clock) and turns its yaw by rotaSpeedOnDead x frame time.
void DiveStep(const Ref<Transform>& body, const Ref<Transform>& spin, Vector3 dropDri, const AnimationCurve& dropSpeed,
              const AnimationCurve& rotaBodyOnDead, float rotaSpeedOnDead, float clock);
// Whether a capsule between body + head and body + tail (world offsets) meets `groundLayer`.
bool Crashed(const Ref<Transform>& body, Vector3 head, Vector3 tail, float radius, int groundLayer);
// The last key's time (0 for an empty curve).
float LastKeyTime(const AnimationCurve& curve);
}  // namespace CurveCarrierKit
