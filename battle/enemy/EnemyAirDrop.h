#pragma once
// A supply crate the player's air drop throws into the battle: it settles on the ground below it,
// joins the support drops of the pickup dropper, and when it is taken the crates stacked on it
// fall onto what lies below. Main loop only.
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class EnemyAirDrop : public Component {
 public:
  static constexpr float kProbeRadius = 0.4f;
  static constexpr float kProbeDistance = 500;
  static constexpr int kGroundMask = 1 << 0;
  // Crates this close in x and z count as stacked.
  static constexpr float kStackReach = 2;
  // A stacked crate falls only when the ground lies further below than this.
  static constexpr float kFallAtLeast = 2;
  static constexpr float kFallSeconds = 0.25f;

  Ref<GameObject> model;
  Ref<Animator> modelAnimator;
  // Layers 0 and 4.
  int dropMaskCheck = 17;
  int Default = 0;
  RaycastHit m_GroundHit;

  // Ground within 500 units straight below; the hit is kept.
  bool IsGrounded();
  // Puts the crate on the ground below, when there is ground.
  void Jump();
  Ref<GameObject> GetModel() const { return model; }
  // The crate is gone: it leaves the bot manager's list and crates stacked on it fall.
  void CheckAirDropDead();

 protected:
  void Start() override;
  void OnDisable() override { CheckAirDropDead(); }

 private:
  void DropDone();
};
