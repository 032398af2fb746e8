/*
 * Fires grenades on a timer, tumbles a bottle and replays an air burst. Granadelauncher's Update
 * counts up to delayPerFire, then Fire plans the arc with GrenadePath and hands its three points
 * to a newly spawned rocket. The two other components share nothing with it and restart in
 * OnEnable.
 */
#include "enemies/vehicles/Granadelauncher.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/RocketMove.h"
#include "engine/physics/Physics.h"

void Granadelauncher::Start() { rocketMove = GetComponent<RocketMove>(); }

void Granadelauncher::Update() {
  countTime += Time::DeltaTime();
  if (countTime < delayPerFire) return;
  countTime = 0;
  Fire();
}

// LauncherDirection must be set; Fire checks it first. A hit 50 ahead puts the middle point 30
// along the aim and 7.5 up. With no hit in a range of 100, the middle lies 60 along and 15 up, and
// a second ray slopes down from there to find the end.
std::vector<Vector3> Granadelauncher::GrenadePath() const {
  const Vector3 p0 = LauncherDirection->Position();
  const Vector3 forward = LauncherDirection->Forward();
  RaycastHit hit;
  if (Physics::Raycast(p0, forward, hit, fireRange, layerMask)) {
    const float d = hit.distance;
    return {p0, p0 + forward * (0.6f * d) + Vector3::Up() * (0.15f * d), hit.point};
  }
  const Vector3 p1 = p0 + forward * (0.6f * fireRange) + Vector3::Up() * (0.15f * fireRange);
  const Vector3 down = (p0 + forward * 100 - p1).Normalized();
  if (Physics::Raycast(p1, down, hit, fireRange, layerMask)) return {p0, p1, hit.point};
  return {p0, p1, p1 + down * 100};
}

void Granadelauncher::Fire() {
  if (!LauncherDirection || !CuverRocketSource) return;
  std::vector<Vector3> path = GrenadePath();
  Ref<RocketMove> grenade =
      TUtilities::SpwamRocket(CuverRocketSource, TUtilities::TargetTrans(), 100, 10, LauncherDirection->Position(),
                              LauncherDirection->Rotation(), true, 1, false,
                              static_cast<int32_t>(RocketMove::ObjectType::CurveRocket), 70, 2.5f, 1);
  if (grenade) grenade->SetListPos(std::move(path));
}

void MolotovRota::OnEnable() {
  myTrans = GetTransform();
  if (rotaDir == Vector3::Zero()) {
    BattleStream& random = BattleRandom::Source();
    const float x = random.Range(-5.0f, 5.0f), y = random.Range(-5.0f, 5.0f), z = random.Range(-5.0f, 5.0f);
    rotaQuaternion = Quaternion::Euler(x, y, z);
  } else {
    rotaQuaternion = Quaternion::Euler(rotaDir);
  }
}

// Multiplying on the right turns the bottle about its own axes, not the world's.
void MolotovRota::Update() { myTrans->SetRotation(myTrans->Rotation() * rotaQuaternion); }

void AerialExplosion::OnEnable() {
  for (const Ref<ParticleSystem>& p : {ExplodeVideoParticles, SparkTrailsParticles, SparkParticles})
    if (p) p->Clear();
  for (const Ref<ParticleSystem>& p : {ExplodeVideoParticles, SparkTrailsParticles, SparkParticles})
    if (p) p->Play();
  if (ExplodeAudio) ExplodeAudio->Play();
}
