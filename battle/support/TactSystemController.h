#pragma once
// The tactical rain fire on the player's weapon. Near the end of its HUD's cooldown a laser from
// the accessory marks the ground point ahead with a blinking marker; once the HUD allows the
// attack (by itself when the cooldown is over, or by a button press), a rain object is placed on
// that point, shows a beam for 3 s and then drops rockets from the sky on random points around
// it, each exploding where it lands. When the rain object has switched itself off, the cooldown
// starts again. Main loop only.
#include "battle/support/SpecialAccessoryBase.h"
#include "engine/math/Curve.h"
#include "engine/render/Render.h"

class TactAttackPointBlink;
class TactSystemUIController;

// One rocket of the rain: it falls in a straight line onto its landing point and there explodes
// (when it has an explosion) and switches off; without one it stays where it landed.
class TactRainRocket : public Component {
 public:
  Ref<GameObject> explosionObject;
  int32_t damage = 0;
  int32_t radious = 0;
  Vector3 landing;

  void Fall(Vector3 to, float seconds, const Ref<GameObject>& explosion, int32_t damageOnLanding, int32_t radius);
  void Land();
};

class TactSystemRainFire : public Component {
 public:
  Ref<GameObject> rocketSource;
  Ref<GameObject> explosionObject;
  // The beam's far end.
  Ref<Transform> lineDestination;
  Ref<LineRenderer> lineRenderer;
  // The beam's width over time.
  AnimationCurve animationCurve;
  int numberOfRocket = 40;
  int radious = 0;
  float rangeAttack = 30;
  // Seconds a rocket takes to fall.
  float speedBullet = 2;
  float countTime = 0;
  float rocketHighStart = 100;
  float rocketRadian = 70;
  float timeSpawnRocketMax = 0.3f;
  float explosionDamage = 0;
  int layerMask = (1 << 0) | (1 << 4);

  void SetParameter(int rockets, float range, float damage, int radius, float fallSeconds, float radian, float high,
                    float spawnMax);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Routine GetTactRainFireTarget();
  bool BeamShown() const { return lineRenderer && lineRenderer->Enabled(); }
};

class TactSystemController : public SpecialAccessoryBase {
 public:
  Ref<Transform> startLaserTransform;
  Ref<TactAttackPointBlink> tactAttackBlinkSource;
  Ref<TactSystemUIController> tactSystem_UI;
  Ref<LineRenderer> laserLine;
  // The HUD releases the attack by a button (plan 2) instead of by itself (plan 1).
  bool isAttackPlan2 = false;
  int layerMask = (1 << 0) | (1 << 4);
  // The rain object: a child of the template until set-up.
  Ref<TactSystemRainFire> tactSystemRainFire;
  float timeSpawnRocketMax = 0.3f;
  float rocketRadian = 70;
  float rocketHighStart = 100;
  int numberOfRocketPerTurn = 0;
  int spreadArena = 0;
  float rangeAttack = 0;
  float speedBullet = 0;
  float rocketDamage = 0;
  bool isTactAttack = false;
  Ref<TactAttackPointBlink> tactAttackPointBlink;
  Ref<SpecialAccessoryAttributes> specialAccessoryAttributes;
  Ref<TactSystemUIController> tactSystemUIController;

  void HandleTactSystemAttack(Vector3 hitPoint);
  // A rain fire with its laser, marker, rain object, rocket and HUD templates under parent,
  // inactive: hand it the accessory, then activate it, as the accessory spawner does.
  static Ref<TactSystemController> Build(const Ref<Transform>& parent, bool plan2);
  static constexpr const char* kRocketTemplate = "Effects/TactRainRocket";
  static constexpr const char* kMarkerTemplate = "Effects/TactAttackMarker";

 protected:
  // Resolves the record on the first frame, with no wait, and sets the rain fire up.
  void Start() override;
  void Update() override;

 private:
  void ChooseAttackPoint();
  void ShowAim(bool shown);
};
