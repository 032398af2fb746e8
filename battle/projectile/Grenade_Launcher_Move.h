#pragma once
// The large grenade a boss lobs at a landing point near the player. It is an enemy with its own
// hub: it flies up to three arcs that touch the ground between them, marks its blast zone with a
// pulsing ground marker and goes off 1.5 s after landing. A hit that does not kill it knocks it
// away from the player, after which it hops once and goes off; killed, it vanishes in a harmless
// puff. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/Bezier.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "engine/physics/Collider.h"

class BotNetwork;

class Grenade_Launcher_Move : public Component {
 public:
  // The shape of a throw: where the two touch-downs fall in the flight time, how high each of
  // the three arcs rises (a share of the throw's length), the spin on each arc (degrees a frame),
  // the fuse after landing, and whether a kill ends it in a harmless puff.
  struct ThrowProfile {
    float firstLanding, secondLanding;
    float arcs[3];
    float spins[3];
    float fuse;
    bool puffOnDeath;
  };
  static constexpr ThrowProfile kGrenadeThrow{0.8f, 0.9f, {0.1f, 0.05f, 0.025f}, {50, 25, 10}, 1.5f, true};

  ThrowProfile profile = kGrenadeThrow;
  Ref<BotNetwork> botNet;
  float moveSpeed = 10;
  int GroundLayer = 0;
  AnimationCurve BounceOnEndCurve;
  Ref<SphereCollider> collider;
  Ref<GameObject> explosionSource;
  Ref<GameObject> explosionArea;
  Ref<Renderer> explosionAreaMat;
  BezierTrans bezierTrans;
  Ref<Transform> myTrans;
  float countTime = 0;
  std::vector<Vector3> listPos, listPos1, listPos2;
  ActionChain MoveAction;
  float seventiesPecentMoveTime = 0;
  float ninetyPecentMoveTime = 0;
  float timeMove = 3;
  float bounceMuti = 1;
  Ref<Transform> target;
  Vector3 StartBouncePos;

  // The landing point; called right after the grenade is spawned at its launcher.
  void Setup(Vector3 EndPos);
  void OnHealChange(int curentHeal);
  // Pulses the marker, each pulse 0.1 s quicker than the last, down to 0.1 s.
  void Flicker(float FlickerSpeed);
  void OnDead();
  void TakeDamageAndBounceOut();

  // The phase steps.
  void MoveBounce();
  void MoveNotBounce();
  void MoveBounceOut();
  void BounceOnEnd();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine ListenAfterAMoment();
  Routine ExplosionCountdown();
  void StartCountdown();
  void SetFresnel(float value);
  void FlickerDown();
  void FlickerAgain();
  void Unlisten();
  float flickerSpeed_ = 0;
  bool listening_ = false;
};
