/*
 * Carries a killed rider from the bot's death event to the ground. OnDead either adds the curved
 * flight to botAction, which Update runs every frame, or schedules the animation and the straight
 * fall by name for a quarter of a second later. Both ways end in LandDone, which removes the
 * listener, empties the chain, cancels pending calls and disables the component. Disabling from
 * outside goes through the same finish.
 */
#include "battle/enemy/EnemyDrop.h"

#include <algorithm>

#include "battle/Bezier.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// Serves both as the search distance for the mesh and as the depth of the fall when none is found.
constexpr float kFallReach = 100;
constexpr float kProbe = 150;
}  // namespace

void EnemyDrop::SetDropSpeed(float inputDropSpeed, float inputSpeedUpOnDrop) {
  DropSpeed = inputDropSpeed;
  speedUpOnDrop = inputSpeedUpOnDrop;
}

// Out-of-range numbers go to the nearest type, -1 to 0 and 7 to 2, so the cast always gives a
// named value.
void EnemyDrop::SetDropType(int type) { dropType = static_cast<DropType>(std::clamp(type, 0, 2)); }

void EnemyDrop::OnDropOnMh6() {
  if (ator) ator->SetBool("DropMH6", true);
}

void EnemyDrop::OffDropOnMh6() {
  if (ator) ator->SetBool("DropMH6", false);
}

void EnemyDrop::OnEnable() {
  layerHit = 1;
  myTrans = GetTransform();
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (!ator) ator = GetComponentInChildren<Animator>(true);
  if (botNet) {
    botNet->ShowShadow(false);
    // linked_ keeps a second enabling from adding the listener twice.
    if (!linked_) botNet->IsDead.AddListener(Bind<&EnemyDrop::OnDead>(this));
    linked_ = true;
  }
  startPos = myTrans->Position();
}

void EnemyDrop::Update() {
  if (!botAction.Empty()) botAction.Invoke();
}

void EnemyDrop::OnDead(bool dead) {
  if (!dead) return;
  if (dropType == DropType::MH6Explosion) {
    botAction.Add(Bind<&EnemyDrop::FlyOnMH6Explosion>(this));
    return;
  }
  if (ator) ator->SetBool("IsMoving", false);
  // Invoke finds its target by name, so these strings must match entries in the CallOperation
  // table.
  Invoke("OnDropOnMh6", 0.25f);
  Invoke("SetNullParent", 0.25f);
}

void EnemyDrop::SetNullParent() {
  Ref<GameObject> me = GetGameObject();
  // Any tween still running on the object would compete with the fall for its position.
  Tween::Kill(me);
  myTrans->SetParent(Ref<Transform>(), true);
  Vector3 at = myTrans->Position();
  LandPos = NavMesh::SamplePosition(at, NavHit, kFallReach, NavMesh::AllAreas) ? NavHit.position
                                                                               : at + Vector3{0, -kFallReach, 0};
  // The fall is always at the same pace, whatever speed the carrier set.
  DropSpeed = kFallSpeed;
  // Only the heading is kept; pitch and roll turn to 0 within half a second.
  Tween::RotateLocal(me, Vector3{0, myTrans->LocalEulerAngles().y, 0}, 0.5f);
  // A drop of 60 units at 12 per second takes 5 s.
  float duration = (LandPos - at).Magnitude() / DropSpeed;
  Ref<EnemyDrop> self = GetComponent<EnemyDrop>();
  Tween::Move(me, LandPos, duration).SetEase(Ease::InCubic).OnComplete([self] {
    // The tween may finish after the component is gone.
    if (!self) return;
    self->Landed = true;
    if (self->ator) self->ator->SetTrigger("Landed");
    self->LandDone();
  });
}

void EnemyDrop::FlyOnMH6Explosion() {
  myTrans->SetParent(Ref<Transform>(), true);
  // The curve is laid out on the first frame only; later frames just advance along it.
  if (!bezierMade) {
    bezierMade = true;
    bezierCountTime = 0;
    Vector3 p0 = myTrans->Position();
    Vector3 forward = myTrans->Forward();
    Vector3 probe = p0 + forward * 12;
    Vector3 p2;
    RaycastHit hit;
    NavMeshHit nav;
    // The landing point is the ground under a spot 12 units ahead, else the mesh within 5 units of
    // that spot, else a point 20 ahead and 100 down.
    if (Physics::Raycast(probe, Vector3::Down(), hit, kProbe, layerHit))
      p2 = hit.point;
    else if (NavMesh::SamplePosition(probe, nav, 5, NavMesh::AllAreas))
      p2 = nav.position;
    else
      p2 = p0 + forward * 20 + Vector3{0, -kFallReach, 0};
    bezierPos = {p0, p0 + forward * 7, p2};
    float length = (p2 - p0).Magnitude();
    float speed = DropSpeed + BattleRandom::Source().Range(-2.0f, 4.0f);
    // Curve share per second: 15 units per second over a length of 30 gives 0.5, a flight of 2 s.
    // A zero length must not be divided by.
    bezierMoveSpeed = length > 0 ? speed / length : Mathf::Infinity;
  }
  bezierCountTime += Time::DeltaTime() * bezierMoveSpeed;
  std::vector<Vector3> points(bezierPos.begin(), bezierPos.end());
  myTrans->SetPosition(BezierTrans::GetBezierPointFirstLast(std::min(bezierCountTime, 1.0f), points));
  // Set before the end, so the landing animation starts while he is still coming down.
  if (bezierCountTime > 0.85f && ator) ator->SetTrigger("Landed");
  if (bezierCountTime > 1) {
    LandDone();
    botAction.Remove(Delegate<void()>(Bind<&EnemyDrop::FlyOnMH6Explosion>(this)));
    bezierMade = false;
  }
}

void EnemyDrop::LandDone() {
  if (IsDestroyed() || done_) return;
  // Set before SetEnabled(false), because OnDisable calls this method again.
  done_ = true;
  if (botNet) {
    botNet->ShowShadow(true);
    if (linked_) botNet->IsDead.RemoveListener(Bind<&EnemyDrop::OnDead>(this));
  }
  linked_ = false;
  botAction.Clear();
  CancelInvoke();
  SetEnabled(false);
}

void EnemyDrop::OnDisable() {
  DropSpeed = kDefaultDropSpeed;
  LandDone();
  Destroy(this);
}

bool EnemyDrop::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyDrop> table{{"OnDropOnMh6", &EnemyDrop::OnDropOnMh6},
                                               {"SetNullParent", &EnemyDrop::SetNullParent},
                                               {"LandDone", &EnemyDrop::LandDone}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
