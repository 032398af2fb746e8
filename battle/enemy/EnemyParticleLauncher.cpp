/*
 * Turns the strikes of one particle system into pooled impact objects: the collision callback
 * reads the strikes into collisionEvents, and each entry then places one impact, turned along the
 * surface normal.
 */
#include "battle/enemy/EnemyParticleLauncher.h"

#include "battle/pool/ObjectPool.h"

void EnemyParticleLauncher::Start() { collisionEvents.clear(); }

void EnemyParticleLauncher::OnParticleCollision(ParticleSystem& system, GameObject& other) {
  // Only the launcher's own particles make impacts, not another system's on this object.
  if (!particleLauncher || particleLauncher.Get() != &system) return;
  ParticleCollision::GetCollisionEvents(*particleLauncher, other, collisionEvents);
  for (const ParticleCollisionEvent& hit : collisionEvents) SpawnAtLocation(hit);
}

void EnemyParticleLauncher::SpawnAtLocation(const ParticleCollisionEvent& hit) {
  DrawDecal(hit.intersection, hit.normal);
}

void EnemyParticleLauncher::DrawDecal(Vector3 point, Vector3 normal) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !impactShoreHold) return;
  // The pool may hand out nothing, in which case this strike goes without an effect and the others
  // continue.
  Ref<GameObject> impact = pool->PopFromPool(impactShoreHold, false, true, {});
  if (!impact) return;
  impact->GetTransform()->SetPosition(point);
  impact->GetTransform()->SetRotation(Quaternion::LookRotation(normal));
}
