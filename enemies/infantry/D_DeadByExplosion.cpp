/*
 * Brings a dead soldier down to ground height once no vehicle holds him. The hub's damage event
 * leaves the last hit in currentDamage, and its death event may detach a jeep rider and then
 * starts a short delay. After it the death style selects a ray start, the ray gives the height,
 * and Update moves the body there frame by frame. DeadEx and speed carry the fall between these
 * steps and are reset at each enabling.
 */
#include "enemies/infantry/D_DeadByExplosion.h"

#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kJeepType = 39;
constexpr int kSuicideAttacker = 10;
// A style of 3 or more holds a bearing: style 4 is (4 - 3) / 0.01111, about 90 degrees.
constexpr float kBearingPerDegree = 0.01111f;
}  // namespace

void D_DeadByExplosion::Start() {
  // This subscription lasts the object's life; the one of each enabling comes on top, so a death
  // while enabled is handled twice (the fall starts over the same way).
  if (Bot) Bot->IsDead.AddListener(Bind<&D_DeadByExplosion::SetOnDead>(this));
  started_ = true;
}

void D_DeadByExplosion::OnDestroy() {
  if (Bot && started_) Bot->IsDead.RemoveListener(Bind<&D_DeadByExplosion::SetOnDead>(this));
}

void D_DeadByExplosion::OnEnable() {
  DeadEx = false;
  speed = 0;
  if (!Bot) return;
  Bot->IsDead.AddListener(Bind<&D_DeadByExplosion::SetOnDead>(this));
  Bot->DamageGet.AddListener(Bind<&D_DeadByExplosion::GetCurrentDamageGet>(this));
}

void D_DeadByExplosion::OnDisable() {
  if (!Bot) return;
  Bot->IsDead.RemoveListener(Bind<&D_DeadByExplosion::SetOnDead>(this));
  Bot->DamageGet.RemoveListener(Bind<&D_DeadByExplosion::GetCurrentDamageGet>(this));
}

void D_DeadByExplosion::SetOnDead(bool isDead) {
  Ref<Transform> t = GetTransform();
  // The killing hit must have been reported before the death for this test to judge it: 499 still
  // throws the rider off, 500 leaves him seated. The search upwards starts at the soldier's own
  // hub, so the second one is the vehicle's.
  if (isDead && t->Parent() && currentDamage <= kFallOffDamage) {
    std::vector<Ref<BotNetwork>> hubs = GetComponentsInParent<BotNetwork>(true);
    if (hubs.size() >= 2 && hubs[1]->Kind() && hubs[1]->Kind()->Type == kJeepType) t->SetParent(nullptr);
  }
  if (isDead && IsActiveAndEnabled()) StartCoroutine(delayOnDead());
  UpdateWhenOffscreen(isDead);
}

void D_DeadByExplosion::UpdateWhenOffscreen(bool active) {
  for (const Ref<SkinnedMeshRenderer>& r : skinnedMeshRenderers)
    if (r) r->SetUpdateWhenOffscreen(active);
}

Routine D_DeadByExplosion::delayOnDead() {
  co_await WaitForSeconds(0.3f);
  if (!Bot || !Bot->SocketI_GetDeathStyle.Registered()) co_return;
  const float style = Bot->SocketI_GetDeathStyle.Call();
  // A soldier still under a parent after the delay is left to ride on, as is any death of style 2.
  if (style != 2 && !GetTransform()->Parent()) SwitchDead(style);
}

void D_DeadByExplosion::SwitchDead(float deathStyle) {
  Ref<Transform> t = GetTransform();
  const Vector3 p = t->Position(), f = t->Forward();
  // Six units behind the soldier, turned about the vertical by the bearing, and five up.
  auto away = [&](float degrees) { return p + Quaternion::Euler(0, degrees, 0) * (f * -6) + Vector3{0, 5, 0}; };
  const bool suicide = Bot && Bot->Kind() && Bot->Kind()->Type == kSuicideAttacker;
  if (deathStyle == 0)
    NewPoint = suicide ? away(360.036f) : p + Vector3{0, 3.5f, 0} - f * 2.3f;
  else if (deathStyle == 1)
    NewPoint = p + Vector3{0, 5, 0} - f;
  else if (deathStyle >= 3)
    NewPoint = away((deathStyle - 3) / kBearingPerDegree);
  else
    return;
  PointDead();
}

void D_DeadByExplosion::PointDead() {
  const Vector3 p = GetTransform()->Position();
  // Only the height of the hit is used; the body keeps its own x and z. With no ground within 50
  // units it sinks 1.5.
  dir = Physics::Raycast(NewPoint, Vector3::Down(), hit, 50, groundMask) ? Vector3{p.x, hit.point.y, p.z}
                                                                         : Vector3{p.x, p.y - 1.5f, p.z};
  const Vector3 euler = GetTransform()->LocalEulerAngles();
  Tween::RotateLocal(GetGameObject(), Vector3{0, euler.y, 0}, 0.5f);
  DeadEx = true;
  speed = 0;
}

void D_DeadByExplosion::Update() {
  if (GetTransform()->Parent() || !DeadEx || speed > 1) return;
  speed += 0.01f;
  Ref<GameObject> body = ThisBot ? ThisBot : GetGameObject();
  // Each step covers a growing share of the way still left, 1% on the first frame and about half
  // on the fiftieth, so the fall speeds up and its duration depends on the frame rate.
  body->GetTransform()->SetPosition(Vector3::Slerp(body->GetTransform()->Position(), dir, speed));
}
