/*
 * Flies a spray along a Bezier curve and burns the player after it lands. SetupFlameSpray builds
 * the curve and its timing, Update follows it, and the curve's callback, OnExplosion, places the
 * burning patch and starts MakeDamage. FlameBurn and FlameSweep are separate components for the
 * patch's particles and a nozzle's pitch.
 */
#include "enemies/vehicles/FlameSpray.h"

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

void FlameSpray::OnEnable() {
  myTrans = GetTransform();
  // A default flame for each enabling, used unless SetupFlameSpray is given another.
  auto flame = New<M::SkillPoison>();
  flame->Health = 50;
  flame->Time = 2;
  Flame = flame;
}

void FlameSpray::SetupFlameSpray(const std::vector<Vector3>& listPos, Ref<SkillPoison> flame) {
  bezier.emplace(listPos);
  if (flame) Flame = std::move(flame);
  // Measured straight from first to last point: 30 m at the default speed of 10 makes a flight of
  // 3 s.
  const float distance = listPos.empty() ? 0 : Vector3::Distance(listPos.front(), listPos.back());
  // The flight lasts distance / speed whatever the curve's shape: its last key moves there.
  const float flightTime = moveSpeed > 0 ? distance / moveSpeed : 0;
  if (moveSpeedCurve.Length() == 0) moveSpeedCurve.AddKey(0, 0);
  Keyframe last = moveSpeedCurve[moveSpeedCurve.Length() - 1];
  last.time = flightTime;
  last.value = 1;
  moveSpeedCurve.MoveKey(moveSpeedCurve.Length() - 1, last);
  bezier->curveSpeed = moveSpeedCurve;
  bezier->callBackAction = Bind<&FlameSpray::OnExplosion>(this);
}

void FlameSpray::Update() {
  // Until SetupFlameSpray has run there is no curve and the spray stays where it is.
  if (bezier) myTrans->SetPosition(bezier->GetBezierPos());
}

void FlameSpray::OnExplosion() {
  if (Ref<ObjectPool> pool = ObjectPool::Instance()) {
    if (Ref<GameObject> patch = pool->PopFromPool(explosionObj, false, true)) {
      patch->GetTransform()->SetPositionAndRotation(myTrans->Position(), Quaternion::Identity());
      if (Ref<FlameBurn> burn = patch->GetComponent<FlameBurn>()) burn->SetParticleDuration(Flame ? Flame->Time : 0);
    }
  }
  StartCoroutine(MakeDamage());
}

Routine FlameSpray::MakeDamage() {
  co_await WaitForSeconds(0.5f);
  // Holding the flame here keeps a burn on its own values if Flame is replaced meanwhile.
  const Ref<SkillPoison> flame = Flame;
  if (!flame) co_return;
  // Hits fall 0.5 s after landing and then a second apart. A Time of 2 gives two hits, and 2.5
  // gives three, since a started second counts.
  for (int i = 0; static_cast<float>(i) < flame->Time; ++i) {
    TUtilities::ProcessBulletsHitNonRaycast(flame->Health, kFlameShooterId);
    co_await WaitForSeconds(1);
  }
}

void FlameBurn::SetParticleDuration(float duration) {
  // Also guards the front() call below, which needs at least one entry.
  if (listParticle.empty()) return;
  for (const Ref<ParticleSystem>& effect : listParticle)
    if (effect) effect->Main().SetDuration(duration + 1);
  if (listParticle.front()) listParticle.front()->Play(true);
}

void FlameSweep::OnEnable() {
  timeCount = 0;
  myTrans = GetTransform();
}

void FlameSweep::Update() {
  timeCount += Time::DeltaTime();
  const Vector3 e = myTrans->LocalEulerAngles();
  myTrans->SetLocalEulerAngles({SweepCurve.Evaluate(timeCount), e.y, e.z});
}
