#pragma once
// A lobbed spray of burning liquid: it flies along a curve through three points in a time set by
// the straight distance and its speed, and where it lands it leaves a pooled burning patch that
// hurts the player once a second for the flame skill's time, wherever the player stands.
// FlameBurn sets the patch's particles to last that long; FlameSweep swings a nozzle up and down
// along a curve. Main loop only.
#include <optional>
#include <vector>

#include "battle/Bezier.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "engine/render/Render.h"

class FlameSpray : public Component {
 public:
  using SkillPoison = Korvane::ConfigData::Models::SkillPoison;
  // The attacker id the player's damage read-out shows for flames.
  static constexpr int32_t kFlameShooterId = -40;

  float moveSpeed = 10;
  Ref<GameObject> explosionObj;
  AnimationCurve moveSpeedCurve = AnimationCurve::Linear(0, 0, 1, 1);
  Ref<SkillPoison> Flame;
  std::optional<Bezier> bezier;
  Ref<Transform> myTrans;

  virtual void SetupFlameSpray(const std::vector<Vector3>& listPos, Ref<SkillPoison> flame);
  virtual void OnExplosion();
  virtual Routine MakeDamage();

 protected:
  void OnEnable() override;
  void Update() override;
};

class FlameBurn : public Component {
 public:
  std::vector<Ref<ParticleSystem>> listParticle;

  // Each effect lasts the burning time and a second more; the first one plays with its children.
  void SetParticleDuration(float duration);
};

class FlameSweep : public Component {
 public:
  AnimationCurve SweepCurve;  // pitch in degrees over time
  float timeCount = 0;
  Ref<Transform> myTrans;

 protected:
  void OnEnable() override;
  void Update() override;
};
