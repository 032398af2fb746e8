#pragma once
// Particles that strike colliders.
//
// A particle system keeps only a clock, unless its collision module is switched on: then it also
// keeps its particles one by one (nothing else in a headless run looks at them). Each leaves the
// system's position along its forward axis at the start speed, as emission or Emit releases it,
// and flies straight until its lifetime ends or it strikes a non-trigger collider on one of the
// module's layers, where it ends. Particles move in the render step on the system's own clock
// (scaled or not, times its simulation speed), so a run on a fixed frame clock strikes the same
// points in the same frames every time. Stopping a system lets its particles fly on; clearing it,
// stopping it with clearing, or disabling it ends them. A copy of a system takes its module.
#include <vector>

#include "engine/render/Render.h"

// Where one particle struck a collider.
struct ParticleCollisionEvent {
  Vector3 intersection;
  // The struck surface's normal, pointing away from it.
  Vector3 normal;
  // The particle's velocity as it struck.
  Vector3 velocity;
  // The struck collider.
  Ref<Component> colliderComponent;
};

// A component that derives from this as well hears about the particles of a particle system on its
// own object striking colliders: after each render step in which they did, once per struck object,
// in the order those objects were first struck, when the component is enabled on an active
// object. The system's events for that object are read during the call.
class ParticleCollisionListener {
 public:
  virtual ~ParticleCollisionListener() = default;
  virtual void OnParticleCollision(ParticleSystem& system, GameObject& other) = 0;
};

struct ParticleCollision {
  struct Module {
    bool enabled = false;
    // The layers whose colliders the particles strike.
    int collidesWith = ~0;
    // Whether the listeners on the system's object are told about the strikes.
    bool sendCollisionMessages = true;
  };

  // The system's collision module (switched off until set).
  static Module& Of(ParticleSystem& system);
  static Module Get(const ParticleSystem& system);
  // Releases count particles at once, playing or not (only with the module on; the max particles
  // cap holds).
  static void Emit(ParticleSystem& system, int count);
  // Particles in flight (0 with the module off).
  static int ParticleCount(const ParticleSystem& system);
  // The strikes on other's colliders during the last render step, in the order they happened,
  // written over out; returns how many.
  static int GetCollisionEvents(const ParticleSystem& system, const GameObject& other,
                                std::vector<ParticleCollisionEvent>& out);
};
