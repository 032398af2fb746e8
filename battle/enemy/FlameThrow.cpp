/*
 * Fits flame particle effects to the distance they must cover by setting particle lifetime or
 * start speed. FlameThrow keeps one effect turned toward the local player while it is enabled;
 * FlameThrower sizes a list of effects to a distance its caller passes, either straight or as an
 * arc.
 */
#include "battle/enemy/FlameThrow.h"

#include <cmath>

#include "battle/flow/FlowSeams.h"
#include "battle/flow/PlayerManager.h"

namespace {
constexpr float kNoTargetDistance = 35;
constexpr float kPastTarget = 5;
constexpr float kFirstAim = 0.18f;
constexpr float kAimEvery = 0.1f;
}  // namespace

void FlameThrow::OnEnable() {
  myTrans = GetTransform();
  Ref<LocalPlayer> local = PlayerManager::GetLocalPlayer();
  if (!local) return;
  std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
  target = rig ? rig->TransformOf(local) : Ref<Transform>();
  aiming_ = StartCoroutine(LootAtTarget());
  if (setEffectDistance) {
    if (!particle) particle = GetComponent<ParticleSystem>();
    currentLiveTime = 1;
    // Lifetime is distance over speed: a target 15 away gives 20, and at speed 10 that is a life
    // of 2 s.
    const float d =
        target ? Vector3::Distance(myTrans->Position(), target->Position()) + kPastTarget : kNoTargetDistance;
    if (particle && particle->Main().StartSpeed() != 0) {
      currentLiveTime = d / particle->Main().StartSpeed();
      particle->Main().SetStartLifetime(currentLiveTime);
    }
  }
  // StopFire zeroes the rate and OnDisable puts this value back; without that the next enable
  // would save 0.
  if (particle) saveEmission = particle->Emission().rateOverTime;
}

void FlameThrow::OnDisable() {
  if (aiming_) StopCoroutine(aiming_);
  aiming_ = {};
  if (particle) particle->Emission().rateOverTime = saveEmission;
}

void FlameThrow::StopFire() {
  if (particle) particle->Emission().rateOverTime = 0;
}

Routine FlameThrow::LootAtTarget() {
  co_await WaitForSeconds(kFirstAim);
  if (lootAtTaget && target) myTrans->LookAt(target->Position() + lootAtOffet);
  if (particle) particle->Play();
  while (target && lootAtTaget) {
    co_await WaitForSeconds(kAimEvery);
    // The target may go during the wait, so it is tested again before use.
    if (!target || target->IsDestroyed()) break;
    myTrans->LookAt(target->Position() + lootAtOffet);
  }
}

void FlameThrower::Awake() {
  startLifetimes.clear();
  // An empty slot gets a 0 so that both lists keep the same indexes for SetDirCurver.
  for (const Ref<ParticleSystem>& p : particleList) startLifetimes.push_back(p ? p->Main().StartLifetime() : 0);
}

void FlameThrower::SetupAngle() {
  if (isSetAngle || !parent) return;
  isSetAngle = true;
  sinOfAngle = std::sin(fixedAngle * Mathf::Deg2Rad);
  if (rotationParent) parent->Rotate(Vector3::Up(), -fixedAngle, Space::World);
}

void FlameThrower::SetDirEffect(float distance) {
  for (const Ref<ParticleSystem>& p : particleList) {
    if (!p || p->Main().StartSpeed() == 0) continue;
    currentLifeTime = (distance + 2) / p->Main().StartSpeed();
    p->Main().SetStartLifetime(currentLifeTime);
    p->Play();
  }
}

void FlameThrower::SetDirCurver(float distance) {
  if (startLifetimes.size() < particleList.size()) return;
  for (size_t i = 0; i < particleList.size(); ++i) {
    const Ref<ParticleSystem>& p = particleList[i];
    if (!p) continue;
    // Undoes the 0 left by StopFire or the length set by SetDirEffect.
    p->Main().SetStartLifetime(startLifetimes[i]);
    // Without its angle the arc has no speed that carries it; the speed is left as it was.
    if (sinOfAngle != 0) p->Main().SetStartSpeed((offsetDistance + distance) / (sinOfAngle * 2));
    p->Play();
  }
}

void FlameThrower::StopFire() {
  for (const Ref<ParticleSystem>& p : particleList)
    if (p) p->Main().SetStartLifetime(0);
}

Routine FlameThrower::WaitEndFlame() {
  // Waits the lifetime of the last effect SetDirEffect sized, then switches the whole object off.
  co_await WaitForSeconds(currentLifeTime);
  GetGameObject()->SetActive(false);
}
