/*
 * Each frame the rope's lower end is eased toward a rest point below the top and the line is
 * redrawn between them, once a start-up coroutine has freed the end from the helicopter and fitted
 * the sub-ropes. A bad end to the ride shortens the shared tempRopeLength, so the same follow
 * reels the end in, while a separate tween takes the hook down with its load. The load's own
 * height tells when it has landed, and the length of the fall picks between release through the
 * carrier and a kill.
 */
#include "enemies/rotor/RopeControl.h"

#include <memory>

#include "battle/enemy/TUtilities.h"
#include "enemies/common/VehicleGroupKit.h"
#include "enemies/rotor/BoeingRopeMove.h"
#include "engine/physics/Physics.h"

namespace {
void Show(const Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
void Show(const Ref<Transform>& node, bool on) {
  if (node) node->GetGameObject()->SetActive(on);
}
}  // namespace

void RopeControl::OnEnable() {
  for (const Ref<LineRenderer>& rope : subRope)
    if (rope) rope->GetGameObject()->SetActive(true);
  Show(ropeAnim, false);
  tempRopeLength = ropeLength;
  myTrans = GetTransform();
  SetTrans = false;
  if (EndRope) {
    Show(EndRope, true);
    // Under a common parent both local positions share one frame, so subtracting the length hangs
    // the end below the top in the helicopter's own axes. SetEndRope frees it a moment later.
    EndRope->SetParent(myTrans->Parent(), true);
    EndRope->SetLocalPosition(myTrans->LocalPosition() - Vector3{0, tempRopeLength, 0});
  }
  StartCoroutine(SetEndRope());
  if (SpawmPos) {
    const Vector3 ahead = myTrans->Position() + myTrans->Forward() * 5;
    // Looking at a point at the hook's own height keeps the hook level. SetSubRopePos measures its
    // angles from this forward.
    SpawmPos->LookAt(Vector3{ahead.x, SpawmPos->Position().y, ahead.z});
  }
}

Vector3 RopeControl::RestPoint() const { return myTrans->Position() - Vector3{0, tempRopeLength, 0}; }

Routine RopeControl::SetEndRope() {
  co_await WaitForSeconds(0.15f);
  if (EndRope) EndRope->SetParent(Ref<Transform>(), true);
  co_await WaitForSeconds(0.1f);
  // SetTrans is still false here, so Update cannot turn or ease the end while the rays are cast
  // from it.
  SetSubRopePos();
  if (EndRope) EndRope->SetPosition(RestPoint());
  SetTrans = true;
}

void RopeControl::Update() {
  if (!SetTrans || !EndRope) return;
  const Vector3 top = myTrans->Position();
  TUtilities::RotaToTarget(EndRope, top, 10);
  const Vector3 at = EndRope->Position();
  // The clamp stops a long frame from overshooting. At LerpSpeed 5 a 0.02 s frame covers a tenth
  // of the gap, a frame of 0.2 s or more all of it.
  EndRope->SetPosition(at + (RestPoint() - at) * Mathf::Clamp01(LerpSpeed * Time::DeltaTime()));
  if (line && line->PositionCount() >= 2) {
    line->SetPosition(0, top);
    line->SetPosition(1, EndRope->Position());
  }
}

Vector3 RopeControl::GetPosByDistanAndAngle(const Ref<Transform>& root, const Ref<Transform>& dirTrans, float angle,
                                            float distance) {
  return root->Position() + Quaternion::AngleAxis(angle, Vector3::Up()) * (dirTrans->Forward() * distance);
}

void RopeControl::SetSubRopePos() {
  if (!EndRope || !SpawmPos) return;
  // Two spokes lie 30 degrees either side of the hook's forward and two 30 degrees either side of
  // its back; seven steps of 0.4 reach 2.8 units out.
  constexpr float kAngles[] = {30, -30, 150, -150};
  for (size_t i = 0; i < 4 && i < subRope.size(); ++i) {
    Vector3 recorded = Vector3::Zero();
    for (int k = 1; k <= 7; ++k) {
      const Vector3 origin = GetPosByDistanAndAngle(EndRope, SpawmPos, kAngles[i], 0.4f * static_cast<float>(k));
      RaycastHit hit;
      if (!Physics::Raycast(origin, -EndRope->Forward(), hit, 10, vehicalLayer)) continue;
      // A point is written when a further hit follows it, and zero means no hit yet. Hits at steps
      // 1 to 4 leave the rope ending at step 3, 1.2 units out.
      if (recorded != Vector3::Zero() && subRope[i] && subRope[i]->PositionCount() >= 2)
        subRope[i]->SetPosition(1, recorded);
      recorded = EndRope->InverseTransformPoint(hit.point) + Vector3{0, 0, -0.5f};
    }
  }
}

void RopeControl::KillLoad(const Ref<BotNetwork>& load) {
  if (!load || load->Dead) return;
  VehicleGroupKit::KillByForce(load);
  load->ShowShadow(true);
}

void RopeControl::LandLoad(const Ref<BotNetwork>& load, Vector3 ground, float fall) {
  load->GetTransform()->SetParent(Ref<Transform>(), true);
  // The load is detached first, because the hook's tween is still running and would drag it below
  // the ground.
  load->GetTransform()->SetPosition(ground);
  // With the default limit of 20, a fall of 19.9 is released and one of exactly 20 kills.
  if (fall < dropHeightDead) {
    if (boeingRope) boeingRope->ReleaseBotOnAirPlaneDead();
  } else {
    KillLoad(load);
  }
  Show(EndRope, false);
}

void RopeControl::OnDropOnAirPlaneDead(Ref<BotNetwork> Botnet, bool /*disableRope*/) {
  if (SpawmPos && EndRope) {
    const Ref<GameObject> hook = SpawmPos->GetGameObject();
    const Vector3 from = SpawmPos->Position();
    RaycastHit hit;
    if (Physics::Raycast(from, -EndRope->Forward(), hit, 100, GroundLayer)) {
      const Vector3 ground = hit.point;
      const float fall = hit.distance;
      // The load comes down once: the hook goes on falling after it has let go.
      auto landed = std::make_shared<bool>(false);
      Ref<RopeControl> self = SelfRef(this);
      // The tween runs a fixed 100 units whatever the ground height, which keeps the speed at
      // dropSpeed; the landing is found by comparing heights on each update.
      Tween::Move(hook, from - Vector3{0, 100, 0}, 100 / dropSpeed)
          .SetEase(Ease::Linear)
          .OnUpdate([self, Botnet, ground, fall, landed](float) {
            if (*landed || !self || self->IsDestroyed() || !Botnet || Botnet->IsDestroyed()) return;
            if (Botnet->GetTransform()->Position().y > ground.y) return;
            *landed = true;
            self->LandLoad(Botnet, ground, fall);
          });
    } else {
      Ref<Transform> player = TUtilities::TargetTrans();
      // With no ground hit, the hook sinks to 30 below the player, or 50 below itself without one.
      // From height 60 over a player at 0 that is 90 units, 3 s at the default speed.
      const float targetY = player ? player->Position().y - 30 : from.y - 50;
      const float duration = std::abs(from.y - targetY) / dropSpeed;
      Ref<RopeControl> self = SelfRef(this);
      Tween::Move(hook, Vector3{from.x, targetY, from.z}, duration).SetEase(Ease::Linear).OnComplete([self, Botnet] {
        if (!self || self->IsDestroyed()) return;
        if (Botnet && !Botnet->IsDestroyed()) {
          Botnet->GetTransform()->SetParent(Ref<Transform>(), true);
          KillLoad(Botnet);
        }
        Show(self->EndRope, false);
      });
    }
  }
  ScaleRopeLength(1);
  TurnOffSubRope();
  // The delay equals the shortening time, so the end is handed to the top when the length has run
  // down to 1.
  SetEndRopeTrans(myTrans, 1);
}

void RopeControl::ScaleRopeLength(float ScaleTime) {
  // Two running tweens would both write tempRopeLength, so the earlier one is stopped.
  lengthTween_.Kill();
  Ref<RopeControl> self = SelfRef(this);
  lengthTween_ = Tween::Value(GetGameObject(), tempRopeLength, 1, ScaleTime, [self](float v) {
                   if (self) self->tempRopeLength = v;
                 }).SetEase(Ease::Linear);
}

void RopeControl::TurnOffSubRope() {
  for (const Ref<LineRenderer>& rope : subRope)
    if (rope) rope->GetGameObject()->SetActive(false);
  Show(ropeAnim, true);
}

void RopeControl::SetEndRopeTrans(const Ref<Transform>& parentTrans, float delayTime) {
  StartCoroutine(SetEndRopeDelay(parentTrans, delayTime));
}

void RopeControl::SetEndRopeTrans(const Ref<Transform>& parentTrans) {
  if (EndRope) EndRope->SetParent(parentTrans, true);
}

Routine RopeControl::SetEndRopeDelay(Ref<Transform> parentTrans, float delayTime) {
  co_await WaitForSeconds(delayTime);
  SetEndRopeTrans(parentTrans);
}
