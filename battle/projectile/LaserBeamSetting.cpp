/*
 * Drives one line renderer and its particle effects through the life of a beam. Steady, normal and
 * charged shots each go through SetStartLaser, which places the line and gives it a width, and
 * then leave their ending to a tween on this object. The width doubles as the on/off state: once a
 * shot has thinned to zero, Update skips the beam. OnEnable must come first, because it finds the
 * line and transform that SetStartLaser needs.
 */
#include "battle/projectile/LaserBeamSetting.h"

#include <cmath>

#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// The thinning tweens start from this width, whatever width the caller gave the beam.
constexpr float kShotWidth = 0.8f;
constexpr float kChargedFade = 0.5f;
constexpr float kScrollSpeed = 5;
constexpr float kScrollWrap = 0.8f;

std::vector<Ref<ParticleSystem>> SystemsUnder(const Ref<GameObject>& effect) {
  return effect ? effect->GetComponentsInChildren<ParticleSystem>(true) : std::vector<Ref<ParticleSystem>>();
}
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void LaserBeamSetting::OnEnable() {
  Show(hitEffect, false);
  if (!myTrans) myTrans = GetTransform();
  if (!Laser) Laser = GetComponent<LineRenderer>();
  // A list is searched for only while it is empty, so one filled beforehand or at an earlier
  // enabling is kept.
  if (fireNormalParticleSystem.empty()) fireNormalParticleSystem = SystemsUnder(fireNormal);
  if (fireChargeParticleSystem.empty()) fireChargeParticleSystem = SystemsUnder(fireCharge);
  if (chargeObjParticleSystem.empty()) chargeObjParticleSystem = SystemsUnder(ChargeObj);
}

void LaserBeamSetting::Tint(const std::vector<Ref<ParticleSystem>>& systems, Color c) {
  for (const Ref<ParticleSystem>& p : systems)
    if (p) p->Main().SetStartColor(c);
}

void LaserBeamSetting::Start() {
  Tint(fireNormalParticleSystem, colorFireNormal);
  Tint(fireChargeParticleSystem, colorFireCharge);
  Tint(chargeObjParticleSystem, colorFireCharge);
}

void LaserBeamSetting::Update() {
  // The start point is pinned to the muzzle again on each frame, so the beam follows a moving
  // launcher while its far end stays put. The scroll offset wraps at 0.8: one second in, 1 * 5
  // leaves 0.2.
  if (!Laser || !(Laser->StartWidth() > 0)) return;
  if (Laser->PositionCount() > 0 && myTrans) Laser->SetPosition(0, myTrans->Position());
  // The texture scrolls along the beam.
  if (MaterialRef m = Laser->GetMaterial())
    m->SetTextureOffset("_MainTex", {std::fmod(Time::TimeSinceStart() * kScrollSpeed, kScrollWrap), 0});
}

void LaserBeamSetting::SetStartLaser(Vector3 endPos, float laserWidth, Color laserColor) {
  if (!Laser || !myTrans) return;
  if (MaterialRef m = Laser->GetMaterial()) m->SetColor("_TintColor", laserColor);
  GetGameObject()->SetActive(true);
  myTrans->LookAt(endPos);
  Laser->SetPositionCount(2);
  Laser->SetPosition(0, myTrans->Position());
  Laser->SetPosition(1, endPos);
  SetWidth(laserWidth);
  Laser->SetEnabled(true);
}

void LaserBeamSetting::SetEndLaser() {
  Show(fireCharge, false);
  Show(fireNormal, false);
  Show(ChargeObj, false);
}

void LaserBeamSetting::SetWidth(float width) {
  // A tween can still call this after the beam or its line has been destroyed.
  if (IsDestroyed() || !Laser || Laser->IsDestroyed()) return;
  Laser->SetStartWidth(width);
  Laser->SetEndWidth(width);
}

void LaserBeamSetting::EndAndHide() {
  if (IsDestroyed()) return;
  SetEndLaser();
  GetGameObject()->SetActive(false);
}

void LaserBeamSetting::TurnOnLaser(float TimeFire, Vector3 endPos, float laserWidth) {
  SetStartLaser(endPos, laserWidth, colorFireNormal);
  Show(fireNormal, true);
  // The width runs from laserWidth to the same value, so this tween serves only as a timer that
  // ends in EndAndHide.
  Tween::Value(GetGameObject(), laserWidth, laserWidth, TimeFire,
               Delegate<void(float)>(Bind<&LaserBeamSetting::SetWidth>(this)))
      .OnComplete(Delegate<void()>(Bind<&LaserBeamSetting::EndAndHide>(this)));
}

void LaserBeamSetting::FireNormal(float TimeFire, Vector3 endPos, float laserWidth) {
  SetStartLaser(endPos, laserWidth, colorFireNormal);
  Show(fireNormal, true);
  // This has to follow SetStartLaser: activating the object there can run OnEnable, which hides
  // the hit effect.
  Show(hitEffect, true);
  Tween::Value(GetGameObject(), kShotWidth, 0, TimeFire, Delegate<void(float)>(Bind<&LaserBeamSetting::SetWidth>(this)))
      .OnComplete(Delegate<void()>(Bind<&LaserBeamSetting::SetEndLaser>(this)));
}

void LaserBeamSetting::FireCharge(Vector3 endPos, float laserWidth, float chargeTime, float shootTime) {
  GetGameObject()->SetActive(false);
  // The duration is changed while the object is switched off, so the charge effect is not playing
  // at that moment.
  for (const Ref<ParticleSystem>& p : chargeObjParticleSystem)
    if (p) p->Main().SetDuration(chargeTime);
  GetGameObject()->SetActive(true);
  // Under an inactive parent the object stays inactive even after SetActive(true), and then no
  // charge is started.
  if (!IsActiveAndEnabled()) return;
  StartCoroutine(Charge(endPos, laserWidth, chargeTime, shootTime));
}

// With chargeTime 2 and shootTime 1, the charge effect shows at 0 s, the beam at 2 s, and the
// thinning runs from 3 s to 3.5 s.
Routine LaserBeamSetting::Charge(Vector3 endPos, float laserWidth, float chargeTime, float shootTime) {
  Show(ChargeObj, true);
  co_await WaitForSeconds(chargeTime);
  Show(fireCharge, true);
  SetStartLaser(endPos, laserWidth, colorFireCharge);
  co_await WaitForSeconds(shootTime);
  Tween::Value(GetGameObject(), kShotWidth, 0, kChargedFade,
               Delegate<void(float)>(Bind<&LaserBeamSetting::SetWidth>(this)))
      .OnComplete(Delegate<void()>(Bind<&LaserBeamSetting::SetEndLaser>(this)));
}
