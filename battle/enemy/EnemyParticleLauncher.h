#pragma once
// Impact effects where the particles of an enemy's particle launcher strike: each strike gets a
// pooled impact at its point, facing out of the struck surface. The component sits on the
// launcher's own object, where the engine tells about the strikes. Main loop only.
#include <vector>

#include "engine/render/ParticleCollision.h"

class EnemyParticleLauncher : public Component, public ParticleCollisionListener {
 public:
  Ref<ParticleSystem> particleLauncher;
  Ref<GameObject> impactShoreHold;
  // The strikes on the object last struck, read from the launcher.
  std::vector<ParticleCollisionEvent> collisionEvents;

  void OnParticleCollision(ParticleSystem& system, GameObject& other) override;

 protected:
  void Start() override;

 private:
  void SpawnAtLocation(const ParticleCollisionEvent& hit);
  // A pooled impact at the point, looking along the normal; nothing without a pool or an instance.
  void DrawDecal(Vector3 point, Vector3 normal);
};
