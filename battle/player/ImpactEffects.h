#pragma once
// Where bullets land and what lights up: a pooled impact that goes back to the pool once its
// particles have died out, surface descriptions that pick an impact by kind, a trigger volume that
// puts an impact where something enters it, and the lamps and lightning of a map house lit to a
// level while one of its triggers is occupied. Main loop only.
#include <vector>

#include "battle/pool/ObjectPool.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "framework/TED_VoidMessage.h"

class BulletImpactEffect : public PooledComponent {
 public:
  static constexpr float kCheckSeconds = 0.5f;

  Ref<ParticleSystem> particle();
  // Plays the particles (children too) and gives the object back once none is alive.
  void Init() override;

 private:
  Routine ReturnWhenDone();
  Ref<ParticleSystem> _particle;
};

enum class ImpactType : int32_t { BulletHit = 1, LaserHit = 2, FootHit = 3, PunchHit = 4 };

// A surface: the impact templates for each kind of hit on it.
class SurfaceDefinition {
 public:
  struct Effect {
    ImpactType Impact = ImpactType::BulletHit;
    std::vector<Ref<GameObject>> Effects;
  };
  std::vector<Effect> EffectsDefinition;
  Effect DefaultEffect;

  // A pooled copy of one of the kind's templates (the default's when no entry lists the kind), at
  // the hit, under the hit collider's object.
  void ShowEffect(ImpactType impact, Vector3 position, Quaternion rotation, const Ref<Collider>& colliderHit) const;
};

class SurfaceHelper : public Component {
 public:
  std::shared_ptr<SurfaceDefinition> surface;
};

// Puts an impact at its own place, facing the player, whenever something enters it.
class ColliderTrigger : public Component, public TriggerListener {
 public:
  Ref<GameObject> impactShoreHold;
  void OnTriggerEnter(Collider& other) override;
};

// A map trigger volume that tells whether something is inside.
class LightningTrigger : public Component, public TriggerListener {
 public:
  bool IsTrigger = false;
  VelmorFW::EventDriven::TED_VoidMessage<> Enteright;
  VelmorFW::EventDriven::TED_VoidMessage<> ExitLight;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  // Gone in battles against enemies.
  void Start() override;
};

// A house of the solo mode lit to a level while one of its triggers is occupied: lamps up to the
// level, the lightning effect of the level.
class HouseLightning : public Component {
 public:
  std::vector<Ref<GameObject>> lightningEffect;
  std::vector<Ref<GameObject>> lightning;
  std::vector<Ref<LightningTrigger>> lightningTrigger;
  int currentLevel = -1;

  void SetLevel(int level) { currentLevel = level; }
  void EnableLevel();
  void DisableLevel();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Occupied() const;
  // Whether this map has a death-lightning set-up of the solo mode.
  static bool MapHasLightning();
  bool linked_ = false;
};
