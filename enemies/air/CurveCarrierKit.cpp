/*
 * Gives carriers that fly on curves their shared steps: choosing the entry for the map, posing the
 * body, heading, ground slope, and the dive with its crash test. The functions keep no state, so
 * the caller owns the clock, the dive direction and the transforms and passes them in on each
 * call.
 */
#include "enemies/air/CurveCarrierKit.h"

#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

std::optional<BoeingMoveInHeight> CurveCarrierKit::ChooseMoveIn(const std::vector<BoeingMoveInHeight>& list) {
  if (list.empty()) return std::nullopt;
  std::vector<const IMapValue*> maps;
  for (const BoeingMoveInHeight& entry : list) maps.push_back(&entry);
  // The cast turns a negative index into a huge one, so -1 falls back to the first entry just as 3
  // does in a list of three.
  const auto index = static_cast<size_t>(TUtilities::GetCurrentMap(maps));
  return list[index < list.size() ? index : 0];
}

void CurveCarrierKit::PlaceOnCurves(const Ref<Transform>& body, const AnimationCurve& y, const AnimationCurve& z,
                                    const AnimationCurve& pitch, float t) {
  if (!body) return;
  // The whole local pose is overwritten, with x, yaw and roll at 0, so place and heading have to
  // come from a parent.
  body->SetLocalPosition({0, y.Evaluate(t), z.Evaluate(t)});
  body->SetLocalEulerAngles({pitch.Evaluate(t), 0, 0});
}

void CurveCarrierKit::FaceAwayFromAttackPoint(const Ref<Transform>& root, const Ref<BotNetwork>& botNet) {
  if (!root) return;
  if (botNet && botNet->House && botNet->House->AttackPoint) {
    const Vector3 attack = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
    root->SetEulerAngles({0, TUtilities::GetAngleOfTwoPoinY(attack, root->Position()), 0});
    return;
  }
  // Without an attack point the root turns towards the player instead. The aim is taken at the
  // root's own height, which keeps it from pitching.
  if (Ref<Transform> player = TUtilities::TargetTrans()) {
    const Vector3 p = player->Position();
    root->LookAt(Vector3{p.x, root->Position().y, p.z});
  }
}

// Both points must lie within radius of the mesh; one miss gives no result, as a slope needs the
// pair.
std::optional<std::pair<Vector3, Vector3>> CurveCarrierKit::MeshSamples(Vector3 ahead, Vector3 back, float radius) {
  NavMeshHit a, b;
  if (!NavMesh::SamplePosition(ahead, a, radius, NavMesh::AllAreas)) return std::nullopt;
  if (!NavMesh::SamplePosition(back, b, radius, NavMesh::AllAreas)) return std::nullopt;
  return std::make_pair(a.position, b.position);
}

float CurveCarrierKit::Slope(Vector3 ahead, Vector3 back, Vector3 reference) {
  const float angle = Vector3::Angle(reference, ahead - back);
  // Negative when climbing: with a level forward reference, a point 1 ahead and 1 higher gives
  // -45, and 1 lower gives 45.
  return ahead.y > back.y ? -angle : angle;
}

Vector3 CurveCarrierKit::DiveDirection(const Ref<Transform>& body, Vector3 diveDir, int groundLayer) {
  if (!body) return Vector3::Zero();
  RaycastHit hit;
  const Vector3 aim = AirPlaneMoveBase::GroundAlongDive(body, diveDir, groundLayer, hit);
  return (aim - body->Position()).Normalized();
}

void CurveCarrierKit::DiveStep(const Ref<Transform>& body, const Ref<Transform>& spin, Vector3 dropDri,
                               const AnimationCurve& dropSpeed, const AnimationCurve& rotaBodyOnDead,
                               float rotaSpeedOnDead, float clock) {
  const float dt = Time::DeltaTime();
  if (body) body->Translate(dropDri * (dropSpeed.Evaluate(clock) * dt), Space::Self);
  if (spin) {
    // Yaw builds up from its current value frame by frame, while pitch is read from the curve at
    // clock, so only the pitch follows a clock that is reset.
    const float yaw = spin->LocalEulerAngles().y + rotaSpeedOnDead * dt;
    spin->SetLocalEulerAngles({rotaBodyOnDead.Evaluate(clock), yaw, 0});
  }
}

bool CurveCarrierKit::Crashed(const Ref<Transform>& body, Vector3 head, Vector3 tail, float radius, int groundLayer) {
  if (!body) return false;
  const Vector3 p = body->Position();
  return Physics::CheckCapsule(p + head, p + tail, radius, groundLayer);
}

float CurveCarrierKit::LastKeyTime(const AnimationCurve& curve) {
  // An empty curve has no last key to index, so it counts as lasting 0 s.
  return curve.Length() == 0 ? 0 : curve[curve.Length() - 1].time;
}
