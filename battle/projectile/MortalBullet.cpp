/*
 * Moves a mortar shell along a quadratic curve and plays the barrel tweens around a salvo.
 * OnEnable leaves the shell idle, SetvalueOnEnable arms it, and Update carries it until it meets
 * its target, bursts and switches itself off. Arming must follow enabling, because OnEnable clears
 * isAttack.
 */
#include "battle/projectile/MortalBullet.h"

#include "battle/enemy/TUtilities.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

void MortalBullet::OnEnable() {
  isAttack = false;
  countTime = 0;
  // At 0.8 the flight takes 1 / 0.8 = 1.25 s. Any SetSpeedUp must come after enabling, or this
  // line undoes it.
  speedUpBullet = 0.8f;
}

void MortalBullet::SetvalueOnEnable(const Ref<Transform>& start, Vector3 targetPos, Vector3 middle, int damage,
                                    int radius) {
  starAttack = start;
  target = targetPos;
  positionBetween = middle;
  explosionDamage = damage;
  radious = radius;
  isAttack = true;
}

void MortalBullet::Update() {
  if (!isAttack) return;
  countTime += speedUpBullet * Time::DeltaTime();
  const float t = Mathf::Clamp01(countTime);
  // If the barrel is gone, the shell's own place serves as the start; the curve still ends at the
  // target, where the start has no weight.
  const Vector3 s = starAttack ? starAttack->Position() : GetTransform()->Position();
  // Blending the two legs again gives the curve: at t = 0.5 the shell is at s / 4 +
  // positionBetween / 2 + target / 4.
  const Vector3 a = s + (positionBetween - s) * t;
  const Vector3 b = positionBetween + (target - positionBetween) * t;
  const Vector3 now = a + (b - a) * t;
  GetTransform()->SetPosition(now);
  if (bodyBullet) bodyBullet->LookAt(now);
  if (!(GetTransform()->Position() == target)) return;
  isAttack = false;
  if (explosionObject) {
    TUtilities::SpawmExplosion(explosionObject, explosionDamage, static_cast<float>(radious), now, false, 1, false, 50,
                               20, 1);
  } else {
    // Without a burst the shell still goes back to its pool rather than standing at its target.
    Debug::LogWarning("MortalBullet: a shell without an explosion landed without a burst");
  }
  GetGameObject()->SetActive(false);
}

void MotarLauncherAtkAnimation::ReadyAttackAnimation() {
  if (mortarParrentTransforms.empty()) return;
  // Each mount's tween carries the callback, so Spread runs once per mount and sends the barrels
  // to the same angles each time.
  for (const Ref<Transform>& mount : mortarParrentTransforms)
    if (mount)
      Tween::RotateLocalX(mount->GetGameObject(), 40, 0.1f)
          .OnComplete(Delegate<void()>(Bind<&MotarLauncherAtkAnimation::Spread>(this)));
}

void MotarLauncherAtkAnimation::Spread() {
  for (const Ref<Transform>& left : mortarChildLeftTransforms)
    if (left) Tween::RotateLocalZ(left->GetGameObject(), -15, 0.1f);
  for (const Ref<Transform>& right : mortarChildRightTransforms)
    if (right) Tween::RotateLocalZ(right->GetGameObject(), 15, 0.1f);
}

void MotarLauncherAtkAnimation::CompleteAttackAnimation() {
  for (const Ref<Transform>& left : mortarChildLeftTransforms)
    if (left) Tween::RotateLocalZ(left->GetGameObject(), 0, 0.2f);
  // The left barrels take the same 0.2 s, so hanging Lower on the right ones is enough to wait for
  // both sides.
  for (const Ref<Transform>& right : mortarChildRightTransforms)
    if (right)
      Tween::RotateLocalZ(right->GetGameObject(), 0, 0.2f)
          .OnComplete(Delegate<void()>(Bind<&MotarLauncherAtkAnimation::Lower>(this)));
}

void MotarLauncherAtkAnimation::Lower() {
  for (const Ref<Transform>& mount : mortarParrentTransforms)
    if (mount) Tween::RotateLocalX(mount->GetGameObject(), 0, 0.2f);
}
