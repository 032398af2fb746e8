/*
 * Moves and aims scene objects from input, waypoints and targets, mostly by polling once a frame.
 * The two patrols keep an index into their waypoint list and hand the current waypoint to a
 * navigation agent, moving the index on when the object comes near. The aiming helpers turn a
 * transform a fraction of the remaining angle per call, so they must be called repeatedly to
 * arrive. Missing references are mostly tested first and make a step do nothing.
 */
#include "demos/MovementTests.h"

#include <cmath>
#include <string>

#include "base/Random.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

namespace {
// Degrees per radian, 180 divided by pi.
constexpr float kRadToDeg = 57.29578f;
// Drops the height, so a direction built from the result turns an object about the vertical axis
// only.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

// ---- Test ----

void Test::Start() {
  current = 0;
  timedelta = 0;
  // The rate that takes V2 from 0 to 1 in t seconds: t = 4 gives 0.25 per second.
  V = 1 / t;
}

void Test::Update() {
  // This patrol runs for values of bot other than 1, the reverse of Test_WaypointVehicle, which
  // needs Bot to be 1.
  if (bot != 1 && Moving && !diem.empty() && current >= 0 && current < static_cast<int32_t>(diem.size())) {
    const Ref<Transform>& waypoint = diem[static_cast<size_t>(current)];
    if (Nav && waypoint) Nav->SetDestination(waypoint->Position());
    // The last waypoint is never a destination: the index wraps one before it.
    if (waypoint && Vector3::Distance(GetTransform()->Position(), waypoint->Position()) < 3) {
      ++current;
      // With four waypoints the index runs 0, 1, 2 and back to 0.
      if (current == static_cast<int32_t>(diem.size()) - 1) current = 0;
    }
  }
  // GetKey holds for as long as the key is down, so these branches repeat with the same values.
  // When D and F are held together, F wins because it is read later.
  if (Input::GetKey(KeyCode::D)) {
    Moving = true;
    if (Nav) Nav->SetIsStopped(false);
  }
  if (Input::GetKey(KeyCode::F)) {
    Moving = false;
    if (Nav) Nav->SetIsStopped(true);
  }
  if (Input::GetKey(KeyCode::G)) {
    if (TestEff) TestEff->SetActive(true);
    if (TestEff2) TestEff2->SetActive(true);
    if (bodyXe) bodyXe->SetActive(false);
  }
  if (Input::GetKey(KeyCode::H)) {
    if (TestEff) TestEff->SetActive(false);
    if (TestEff2) TestEff2->SetActive(false);
    if (bodyXe) bodyXe->SetActive(true);
  }
  if (Input::GetKey(KeyCode::N)) {
    timedelta = 0;
    Ontest = false;
    V = 1 / t;
    V2 = 0;
  }
  if (Input::GetKey(KeyCode::B)) Ontest = true;
  // V2 stops growing once it reaches 1, though the last step may carry it slightly past; timedelta
  // counts the seconds spent.
  if (Ontest && V2 < 1) {
    V2 += Time::DeltaTime() * V;
    timedelta += Time::DeltaTime();
  }
}

void Test::SetInHit(int32_t isHit) {
  const int r = Random::Shared().Range(1, isHit > 1 ? isHit : 1);
  Debug::Log("checkerrrrrrrrrrrr IsHit " + std::to_string(r));
  Debug::Log("<color=red>Check InHit: </color> IsHit " + std::to_string(r));
}

bool Test::RotationObj() {
  // The step grows by 0.1 degrees per call, so turning speeds up, and it carries over between
  // runs. The cap of 10 keeps a step from jumping over the 20 degree window around a level target.
  R = std::min(R + 0.1f, 10.0f);
  if (!target) return false;
  const float angle = Vector3::Angle(GetTransform()->Forward(), target->Position() - GetTransform()->Position());
  Debug::Log("Rotation " + std::to_string(angle));
  GetTransform()->Rotate(GetTransform()->Up(), R, Space::World);
  // The angle was measured before this call's turn; Lookat then removes what is left in one snap.
  if (angle < 10) {
    Lookat();
    return false;
  }
  return true;
}

void Test::StartRotationObj() { StartCoroutine(RepeatRotationObj()); }

Routine Test::RepeatRotationObj() {
  while (RotationObj()) co_await WaitForNextFrame();
}

void Test::Lookat() {
  if (!target) return;
  Vector3 at = target->Position();
  // Taking the object's own height keeps it upright when the target is higher or lower.
  at.y = GetTransform()->Position().y;
  GetTransform()->LookAt(at);
}

void Test::RotaToTargetY(const Ref<Transform>& trans, Vector3 targetPos, float rotaSpeed) {
  if (!trans) return;
  const Vector3 look = Flat(targetPos - trans->Position());
  // A target straight above or below leaves no horizontal direction to look along.
  if (look.SqrMagnitude() == 0) return;
  // Covers a share of the remaining angle: at 0.02 s and speed 5 that is a tenth, so the turn
  // slows as it closes in.
  trans->SetRotation(Quaternion::Slerp(trans->Rotation(), Quaternion::LookRotation(look, Vector3::Up()),
                                       Time::DeltaTime() * rotaSpeed));
}

// Splits one look direction between two parts: yaw takes only its y angle and pitch only its x
// angle, each keeping its other world angles.
void Test::RotaToTargetXZ(const Ref<Transform>& yaw, const Ref<Transform>& pitch, Vector3 targetPos, float rotaSpeed) {
  if (!yaw || !pitch) return;
  const Vector3 q = Quaternion::LookRotation(targetPos - pitch->Position()).EulerAngles();
  // Both are read before the first SetRotation, since turning yaw would change the world angles of
  // a pitch part attached beneath it.
  const Vector3 y = yaw->EulerAngles(), p = pitch->EulerAngles();
  const float k = Time::DeltaTime() * rotaSpeed;
  yaw->SetRotation(Quaternion::Slerp(yaw->Rotation(), Quaternion::Euler(y.x, q.y, y.z), k));
  pitch->SetRotation(Quaternion::Slerp(pitch->Rotation(), Quaternion::Euler(q.x, p.y, p.z), k));
}

void Test::lookatpos() {
  if (!target || !Yaw || !Pitch || !YawPos || !PitchPos) return;
  // Grows over all calls and is not reset here, so the turn gets quicker: after 2 seconds k is six
  // times the frame time.
  speedCurrent += Time::DeltaTime();
  const float k = Time::DeltaTime() * 3 * speedCurrent;
  Ref<Transform> yaw = Yaw->GetTransform(), pitch = Pitch->GetTransform();
  // Placing the marker on the target converts the target into the marker's parent space. The
  // subtraction that follows needs the marker and the yaw part to share a parent.
  YawPos->GetTransform()->SetPosition(target->Position());
  const Vector3 toYaw = Flat(YawPos->GetTransform()->LocalPosition() - yaw->LocalPosition());
  if (toYaw.SqrMagnitude() > 0)
    yaw->SetLocalRotation(Quaternion::Slerp(yaw->LocalRotation(), Quaternion::LookRotation(toYaw), k));
  // Done after the yaw turn, so that a marker carried by the yaw part is converted with its new
  // rotation.
  PitchPos->GetTransform()->SetPosition(target->Position());
  const Vector3 toPitch = PitchPos->GetTransform()->LocalPosition() - pitch->LocalPosition();
  if (toPitch.SqrMagnitude() > 0) {
    const Vector3 own = pitch->LocalEulerAngles();
    const float x = Quaternion::LookRotation(toPitch).EulerAngles().x;
    pitch->SetLocalRotation(Quaternion::Lerp(pitch->LocalRotation(), Quaternion::Euler(x, own.y, own.z), k));
  }
}

// ---- Test_WaypointVehicle ----

void Test_WaypointVehicle::Start() {
  current = 0;
  if (ani) ani = ani->GetGameObject()->GetComponent<Animator>();
}

void Test_WaypointVehicle::Update() {
  // Any other value of Bot also skips the D and F keys below.
  if (Bot != 1) return;
  if (Moving) {
    for (const Ref<GameObject>& wheel : {banhxe1, banhxe2, banhxe3})
      if (wheel) wheel->GetTransform()->Rotate(Vector3{Time::DeltaTime() * 2000, 0, 0});
    if (Nav) Nav->SetIsStopped(false);
    if (ani) {
      ani->SetBool("IsMoving", true);
      ani->SetBool("IsRunning", true);
    }
    if (!diem.empty() && current >= 0 && current < static_cast<int32_t>(diem.size())) {
      const Ref<Transform>& waypoint = diem[static_cast<size_t>(current)];
      if (Nav && waypoint) Nav->SetDestination(waypoint->Position());
      if (waypoint && Vector3::Distance(GetTransform()->Position(), waypoint->Position()) < 5) {
        ++current;
        // Wraps only past the end, so the last waypoint is visited too: 0, 1, 2, 0 for three.
        if (current > static_cast<int32_t>(diem.size()) - 1) current = 0;
      }
    }
  } else if (ani) {
    if (Nav) Nav->SetIsStopped(true);
    ani->SetBool("IsMoving", false);
    ani->SetBool("IsRunning", false);
  }
  // Read last, so a key takes effect on the next frame.
  if (Input::GetKey(KeyCode::D)) Moving = true;
  if (Input::GetKey(KeyCode::F)) Moving = false;
}

// ---- MoveToClickPoint ----

void MoveToClickPoint::Start() { agent = GetComponent<NavMeshAgent>(); }

void MoveToClickPoint::Update() {
  // True only in the frame of the press, so one click sets at most one destination.
  if (!Input::GetKeyDown(KeyCode::Mouse0)) return;
  Ref<Camera> main = Camera::Main();
  if (!main) return;
  RaycastHit hit;
  if (Physics::Raycast(main->ScreenPointToRay(Input::MousePosition()), hit, 100)) MoveToNewDestination(hit.point);
}

// A random step of moveRadiusMin to moveRadiusMax towards the clicked point; when no draw comes
// closer within the bound (the agent stands on the point, say), the last sampled point is taken.
void MoveToClickPoint::MoveToNewDestination(Vector3 targetPos) {
  const Vector3 from = GetTransform()->Position();
  const float d = Vector3::Distance(from, targetPos);
  NavMeshHit sampled;
  bool found = false;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const float r = Random::Shared().Range(moveRadiusMin, moveRadiusMax);
    // The offset lies inside a sphere, so r is its upper limit: r = 8 allows any length from 0 to
    // 8.
    const Random::Vec3 s = Random::Shared().InsideUnitSphere();
    NavMeshHit hit;
    // A draw with no walkable point within r still counts towards kMaxDraws.
    if (!NavMesh::SamplePosition(from + Vector3{s.x, s.y, s.z} * r, hit, r, NavMesh::AllAreas)) continue;
    sampled = hit;
    found = true;
    // Accepts the first point no farther from the target than the agent is now: at distance 12, a
    // point at 15 is passed over and one at 11 ends the search.
    if (Vector3::Distance(hit.position, targetPos) <= d) break;
  }
  if (found && agent) agent->SetDestination(sampled.position);
}

// ---- CameraController ----

void CameraController::Start() { cam = GetComponent<Camera>(); }

void CameraController::Update() {
  // Scaled by frame time, so camSpeed is in units per second.
  rotaCam_x = Input::GetAxisRaw("Horizontal") * camSpeed * Time::DeltaTime();
  rotaCam_z = Input::GetAxisRaw("Vertical") * camSpeed * Time::DeltaTime();
  GetTransform()->Translate(Vector3{rotaCam_x, 0, rotaCam_z}, Space::Self);
  if (Input::GetKey(KeyCode::Mouse0)) {
    GetTransform()->Rotate(Vector3{-Input::GetAxis("Mouse Y") * camRota, Input::GetAxis("Mouse X") * camRota, 0});
    // Repeated turns about two local axes build up roll; clearing z keeps the horizon level.
    const Vector3 e = GetTransform()->EulerAngles();
    GetTransform()->SetRotation(Quaternion::Euler(e.x, e.y, 0));
  }
}

// ---- the small ones ----

void Jeep_Rotation_Test::Update() { GetTransform()->Rotate(Vector3::Up(), speed * Time::DeltaTime() * -10); }

void TouchFollowTest::Update() {
  Ref<Camera> main = Camera::Main();
  if (!a || !main) return;
  // With several fingers down, the last touch in the list decides the position.
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch& touch = Input::GetTouch(i);
    a->GetTransform()->SetPosition(
        main->ScreenToWorldPoint(Vector3{touch.position.x, touch.position.y, main->NearClipPlane()}));
  }
}

void AimCube::Update() {
  if (!target) return;
  const Vector3 to = target->Position() - GetTransform()->Position();
  switch (follow) {
    case FollowType::Forward:
      GetTransform()->SetForward(to);
      break;
    case FollowType::Up:
      GetTransform()->SetUp(to);
      break;
    case FollowType::Right:
      GetTransform()->SetRight(to);
      break;
  }
}

bool LookAtOnPlaneTest::ColliderContainsPoint(const Ref<Transform>& ColliderTransform, Vector3 Point, bool Enabled) {
  if (!ColliderTransform) return false;
  // In local space the box moves, turns and scales with the transform.
  const Vector3 local = ColliderTransform->InverseTransformPoint(Point);
  // The comparisons are strict, so a point exactly on a face is outside.
  return std::fabs(local.y) < 2 && std::fabs(local.x) < 0.3f && Enabled && std::fabs(local.z) < 0.3f;
}

void LookAtOnPlaneTest::Update() {
  if (target && point) isColliderContainsPoint = ColliderContainsPoint(target, point->Position(), true);
}

void testrotationz::Update() {
  if (gunZ && target) gunZ->LookAt(*target, wordUp);
}

Quaternion testrotationz::SetGunZ() const {
  // All zeros is not a rotation; it marks a missing reference, and a caller must not apply it.
  if (!gunZ || !target) return Quaternion{0, 0, 0, 0};
  const Vector3 v = target->Position() - gunZ->Position();
  // Uses only the world x and y offsets, ignoring depth: an offset of (1, 1) gives 45 degrees.
  return Quaternion::Euler(0, 0, std::atan2(v.y, v.x) * kRadToDeg);
}

Quaternion testrotationz::SetPitchSegment() const {
  if (!gunZ || !target) return Quaternion{0, 0, 0, 0};
  const Vector3 v = gunZ->InverseTransformPoint(target->Position());
  // The sign is reversed, so a local target at (0, 1, 1) gives -45 degrees.
  float a = -std::atan2(v.y, v.z) * kRadToDeg;
  if (a >= 180) a = 180 - a;
  if (a <= -180) a = a - 180;
  return gunZ->Rotation() * Quaternion::Euler(a, 0, 0);
}
