/*
 * Supplies the flight parts that aircraft subclasses build on: waypoints around the target, an
 * arrival test, body tilt, speed curves and a state step. Enabling resets the data of the last
 * life, takes a target and loads the map's waypoint rules; a tenth of a second later StartAirPlane
 * reads the speed, builds the curves and calls InitAirPlane. From then on des, tempMoveSpeed and
 * tempRotaSpeed hold the state of the flight. Update runs StateAction on each frame but SetState
 * just at intervals.
 */
#include "enemies/air/AirPlaneMoveBase.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"

// ---- waypoint records

float PosAngle(const AirPlaneMovePos& rule) { return TUtilities::GetRandom(rule.Angle); }
float PosDistance(const AirPlaneMovePos& rule) { return TUtilities::GetRandom(rule.Distance); }
float PosHight(const AirPlaneMovePos& rule) { return TUtilities::GetRandom(rule.Hight); }

// The first record of the type wins and later duplicates are ignored. A type the list lacks gets
// the default rule, so callers need no check for a missing one.
AirPlaneMovePos GetAirPlaneMovePos(const std::vector<AirPlaneMovePos>& listPosMove, AirPlanePosType airPlanePosType) {
  for (const AirPlaneMovePos& p : listPosMove)
    if (p.PosType == airPlanePosType) return p;
  return TUtilities::GetDefaultAirPlaneMovePos(airPlanePosType);
}

// Both ends of each range are equal, which leaves the random draw no spread. The entries other
// than SupportOutPos have distance and height 0.
AirPlaneMapMove NewAirPlaneMapMove() {
  auto entry = [](AirPlanePosType type, float angle, float distance, float height) {
    AirPlaneMovePos p;
    p.PosType = type;
    p.Angle = {angle, angle};
    p.Distance = {distance, distance};
    p.Hight = {height, height};
    return p;
  };
  AirPlaneMapMove record;
  record.listPosMove = {entry(AirPlanePosType::LeftRightPos, 90, 0, 0), entry(AirPlanePosType::BehindPos, 160, 0, 0),
                        entry(AirPlanePosType::BehindAfterAttackPos, 160, 0, 0),
                        entry(AirPlanePosType::GunAttackPos, 35, 0, 0),
                        entry(AirPlanePosType::SupportOutPos, 170, 1000, 50)};
  return record;
}

// ---- Destination

Destination::Destination() : startTime(Time::TimeSinceLevelLoad()) {}

// Ends a leg in one of three ways: close enough, moving away again after a near pass, or out of
// time. With a reach of 10 and a check distance of 50, an aircraft that came within 20 and is now
// at 23 counts as arrived, since it has drifted by more than 2.
bool Destination::ReachDestination(Vector3 currentPos, float reachDistan, float distanCheck) {
  CalculatorDis(currentPos);
  const bool reached = distance < reachDistan || (distance < distanCheck && distance - nearestDistance > 2) ||
                       Time::TimeSinceLevelLoad() - startTime > maxTimeToReachPos;
  if (reached) {
    // Both values are reset so the next leg does not inherit the old closest approach or the old
    // clock. The large start value keeps the drift test from passing before the aircraft has come
    // near.
    nearestDistance = 1000;
    ResetStartTime();
    return true;
  }
  nearestDistance = std::min(nearestDistance, distance);
  return false;
}

void Destination::CalculatorDis(Vector3 currentPos) { distance = Vector3::Distance(currentPos, destination); }

void Destination::ResetStartTime() { startTime = Time::TimeSinceLevelLoad(); }

// ---- Hover

void Hover::HoverZType1(const Ref<Transform>& heliBody, float TurnTiltSpeed, float TurnTiltForce) {
  // Roll keeps its running values in the y parts and HoverX keeps its own in the x parts, so one
  // Hover can serve both tilts without mixing them.
  TUtilities::TiltBodyOnMoveZType1(heliBody, TurnTiltSpeed, TurnTiltForce, 0.2f, oldRotaZ, subtracHover.y, hTilt.y);
}

void Hover::HoverX(const Ref<Transform>& heliBody, float TurnForwardSpeed, float TurnForwardForce) {
  TUtilities::TiltBodyOnMoveX(heliBody, TurnForwardSpeed, TurnForwardForce, speedMovetitle, &subtracHover.x, &hTilt.x);
}

// ---- CurveValue

CurveValue::CurveValue(std::vector<Keyframe> keys, bool) { SetCurveKeys(std::move(keys), true); }

void CurveValue::SetCurveKeys(std::vector<Keyframe> keys, bool smoothKey) {
  // New keys play from their beginning; an old time could start the curve in the middle or past
  // its end.
  timeCount = 0;
  curve.SetKeys(std::move(keys));
  if (smoothKey)
    for (int i = 0; i < curve.Length(); ++i) curve.SmoothTangents(i, 0.5f);
}

// An index past the end appends a key instead of leaving a gap: with two keys, index 7 adds a
// third. Tangents are not smoothed here as they can be in SetCurveKeys, and the playing time
// restarts in any case.
void CurveValue::SetKey(int index, const Keyframe& keySet) {
  timeCount = 0;
  if (index < 0) return;
  if (index < curve.Length())
    curve.MoveKey(index, keySet);
  else
    curve.AddKey(keySet);
}

// Reading also advances the time by one frame, so call it once a frame; two calls would play the
// curve at double speed.
float CurveValue::GetCurveValue() {
  CountTime();
  return curve.Evaluate(timeCount);
}

Keyframe CurveValue::GetKeyframe(int index) const {
  if (curve.Length() == 0) return Keyframe();
  // Out-of-range indexes take the nearest end: with two keys, 5 gives the last and -1 the first.
  return curve[std::clamp(index, 0, curve.Length() - 1)];
}

float CurveValue::ValueAtEndKey() const { return curve.Length() == 0 ? 0.0f : curve[curve.Length() - 1].value; }

void CurveValue::CountTime() { timeCount += Time::DeltaTime(); }

// ---- AirPlaneMoveBase

namespace {
// The stand-in target of aircraft flying with no player: one marker at the origin for the scene,
// made again only once the scene that held it is gone.
Ref<Transform> OriginMarker() {
  static Ref<GameObject> marker;
  if (!marker) marker = GameObject::Create("AirPlaneOrigin");
  return marker->GetTransform();
}
}  // namespace

// With no player and originWithoutPlayer false, the present target stays. This lets StartAirPlane
// look again for a player who has appeared since OnEnable without losing the marker.
void AirPlaneMoveBase::TakeTarget(bool originWithoutPlayer) {
  if (!botNet || !botNet->Enabled()) return;
  if (Ref<Transform> player = TUtilities::TargetTrans())
    target = player;
  else if (originWithoutPlayer)
    target = OriginMarker();
}

void AirPlaneMoveBase::OnEnable() {
  myTrans = GetTransform();
  des = Destination();
  countRotaDive = 0;
  // A pooled aircraft serves a new statistics record each life: its attack shares are read anew.
  AttackTypePecent.clear();
  TakeTarget(true);
  if (rotaBody) {
    // The yaw is read before the next line clears the local rotation, which would change it.
    hover.emplace(rotaBody->EulerAngles().y, 0.4f);
    rotaBody->SetLocalRotation(Quaternion::Identity());
  }
  // MovePoint reads its rules from CurrentMap, so the lookup has to precede InitAirPlane.
  TUtilities::GetCurrentMapPos(CurrentMap, ListMapMove);
  StartCoroutine(StartAirPlane());
}

Routine AirPlaneMoveBase::StartAirPlane() {
  co_await WaitForSeconds(0.1f);
  TakeTarget(false);
  // A speed of zero in the statistics counts as not set and keeps the component's own value.
  if (botNet && botNet->state && botNet->state->enemyStats && botNet->state->enemyStats->moveSpeed != 0)
    moveSpeed = botNet->state->enemyStats->moveSpeed;
  // Both keys hold the same speed, so this curve starts out flat, while the turn rate climbs from
  // 10 to rotaSpeed over three seconds. The curves are built after the speed is read so that they
  // do not carry the old one.
  speedCurve = CurveValue({{0, moveSpeed}, {2, moveSpeed}}, true);
  rotaCurve = CurveValue({{0, 10}, {3, rotaSpeed}}, true);
  tempMoveSpeed = moveSpeed;
  tempRotaSpeed = rotaSpeed;
  InitAirPlane();
}

void AirPlaneMoveBase::Start() { CheckInput(); }

void AirPlaneMoveBase::CheckInput() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  TUtilities::CheckInput(rotaBody, "rotaBody");
}

void AirPlaneMoveBase::Update() {
  RunSetState();
  StateAction();
}

void AirPlaneMoveBase::RunSetState() {
  // The counter must exceed the limit, so with frameAfterSetState at 5 the state is set on every
  // sixth frame.
  if (++countFrameState > frameAfterSetState) {
    countFrameState = 0;
    SetState();
  }
}

void AirPlaneMoveBase::SetTempRotaSpeed(float campAngle, float addSpeed) {
  if (++countFrame % 10 != 0) return;
  countFrame = 9;
  const float r = TUtilities::GetRotaSpeed(myTrans, des.destination, tempMoveSpeed, campAngle);
  // A result of 80 or more is dropped, not clamped, and the previous rate stays. For example, 70 +
  // 5 is taken as 75, but 70 + 10 changes nothing.
  if (r + addSpeed < 80) tempRotaSpeed = r + addSpeed;
}

// Turns the FireStyle weights into shares that add up to 1 and keeps them until OnEnable clears
// them. Weights of 30 and 10 give 0.75 and 0.25. Without usable weights the answer is 1, so the
// attack type asked about gets the full share.
float AirPlaneMoveBase::GetAttackTypePecent(int TypeID) {
  if (TypeID >= 0 && static_cast<size_t>(TypeID) < AttackTypePecent.size()) return AttackTypePecent[TypeID];
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || !stats->FireStyle) return 1;
  float sum = 0;
  for (float w : *stats->FireStyle) sum += w;
  // Weights that add up to nothing say no more than missing ones.
  if (!(sum > 0)) return 1;
  AttackTypePecent.clear();
  for (float w : *stats->FireStyle) AttackTypePecent.push_back(w / (sum / 100) / 100);
  // A type the weights do not list has no share.
  if (TypeID < 0 || static_cast<size_t>(TypeID) >= AttackTypePecent.size()) return 0;
  return AttackTypePecent[TypeID];
}

void AirPlaneMoveBase::KillBot() {
  // A bot already dead is not handed to the manager for removal.
  if (!botNet || botNet->Dead) return;
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

// Call this once before the dive: it fixes the direction of the spin from the body's yaw and
// restarts the build-up that RotaBodyOnDive uses.
void AirPlaneMoveBase::CalcuRotaDir() {
  countRotaDive = 0;
  rotaDir = rotaBody && TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().y) > 0;
}

void AirPlaneMoveBase::RotaBodyOnDive() {
  // This is the roll added in one frame, not the total angle. It grows until it reaches
  // maxRotaOnDead, so the spin gathers pace and then holds steady.
  if (countRotaDive < maxRotaOnDead) countRotaDive += Time::DeltaTime() * rotaSpeedOnDead;
  if (!rotaBody) return;
  const float roll = rotaDir ? countRotaDive : -countRotaDive;
  rotaBody->SetRotation(rotaBody->Rotation() * Quaternion::AngleAxis(roll, Vector3::Forward()));
}

// Negating the angle mirrors the point to the target's other side, so a rule of 90 degrees gives
// -90. The ranges are drawn anew on each call, so keep the result for the whole leg. With no
// target the aircraft's own position is returned.
Vector3 AirPlaneMoveBase::MovePoint(AirPlanePosType type, bool negateAngle) const {
  const AirPlaneMovePos rule = GetAirPlaneMovePos(CurrentMap.listPosMove, type);
  const float angle = PosAngle(rule);
  const float distance = PosDistance(rule);
  const float height = PosHight(rule);
  if (!target) return myTrans ? myTrans->Position() : Vector3::Zero();
  return TUtilities::GetPosAroundTarget(*target, negateAngle ? -angle : angle, distance, height);
}

Vector3 AirPlaneMoveBase::GroundAlongDive(const Ref<Transform>& node, Vector3 diveDir, int mask, RaycastHit& hit) {
  const Vector3 from = node->Position();
  // Turns the dive direction by the yaw alone, so the pitch and roll of a tumbling aircraft do not
  // bend the ray.
  const Vector3 dir = Quaternion::Euler(0, node->EulerAngles().y, 0) * diveDir;
  if (Physics::Raycast(from, dir.Normalized(), hit, 2000, mask)) return hit.point;
  // With no ground within 2000 units this point stands in, so use the returned position rather
  // than hit.point.
  return from + Vector3(0, -80, 100);
}

bool AirPlaneMoveBase::NoseTouches(const Ref<Transform>& body, float back, float front, float radius, int mask) {
  if (!body) return false;
  const Vector3 p = body->Position();
  const Vector3 f = body->Forward();
  // The capsule runs along the body's forward axis: a back of 2 and a front of 5 put its end
  // centres 7 units apart, and the radius reaches beyond both.
  return Physics::CheckCapsule(p - f * back, p + f * front, radius, mask);
}

// False also covers a missing target or transform, not just an aircraft on the left.
bool AirPlaneMoveBase::IsRightOfPlayer() const {
  return target && myTrans && TUtilities::IsRight(*target->Root(), *myTrans);
}

void AirPlaneMoveBase::ShowImpact(const Ref<GameObject>& effect, Vector3 at) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  // No pool, no effect or an empty answer from the pool simply shows nothing.
  if (Ref<GameObject> impact = pool && effect ? pool->PopFromPool(effect) : Ref<GameObject>())
    impact->GetTransform()->SetPosition(at);
}

void AirPlaneMoveBase::GunHitOnPlayer(const Ref<GameObject>& impact, Vector3 player, Vector3 shooter) const {
  ShowImpact(impact, TUtilities::GetPosBetween2Point(player, shooter, 3, -1, 0));
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

TweenHandle AirPlaneMoveBase::RollBodyTo(const Ref<Transform>& body, float to, float duration, Ease easing,
                                         bool levelAtEnd) {
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  // Set before the tween starts because RollStep and LevelRolledBody find the body through this
  // field. It holds one body, so a second roll on another body would redirect the callbacks of the
  // first. The body passed in must not be null.
  rolledBody_ = body;
  // Stops an earlier tween on the same object, which would otherwise write its own angle against
  // the new one.
  Tween::Kill(body->GetGameObject());
  const float from = TUtilities::ConvertAngle180(body->LocalEulerAngles().z);
  TweenHandle roll = Tween::Value(body->GetGameObject(), from, to, duration,
                                  Delegate<void(float)>(Bind<&AirPlaneMoveBase::RollStep>(this)))
                         .SetEase(easing);
  if (levelAtEnd) roll.OnComplete(Delegate<void()>(Bind<&AirPlaneMoveBase::LevelRolledBody>(this)));
  return roll;
}

void AirPlaneMoveBase::RollStep(float value) {
  // Writes all three local angles, so any local pitch or yaw of the body is set to zero while it
  // rolls.
  if (rolledBody_) rolledBody_->SetLocalEulerAngles({0, 0, value});
}

void AirPlaneMoveBase::LevelRolledBody() {
  // Clears the whole local rotation, so a full turn ends exactly level instead of at its final
  // tween angle.
  if (rolledBody_) rolledBody_->SetLocalRotation(Quaternion::Identity());
}
