#pragma once
// The napalm supporter: a flight of jets crosses the battlefield and, once the lead jet is within
// its release distance of the player, drops every napalm bomb at once onto the candidate points
// with the most ground bots around them. One strike sits at each turret position of a map; the
// main mode activates the one of the current position and the supporter button fires it. The
// flight is one per-frame step; the bombs are pooled rockets. Main loop only.
#include <cstdint>
#include <vector>

#include "battle/ActionChain.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class NapalmStrike : public Component {
 public:
  using SupporterAttribute = Korvane::ConfigData::Models::SupporterAttribute;

  struct FindBombDropPosValue {
    int32_t numberEnemy = 0;
    Ref<Transform> DropPos;
  };

  Ref<GameObject> jetdown;
  std::vector<Ref<Transform>> bombs;
  ActionChain jetMoveAction;
  Ref<GameObject> BombPrefab;
  Ref<Transform> startJetPos;
  std::vector<Ref<Transform>> jetsTrans;
  Ref<Animator> jetAtor;
  float JetMoveSpeed = 40;
  float hidenTime = 10;
  AnimationCurve hoverZCurve;
  float DropBombDistan = 80;
  std::vector<Ref<Transform>> legals;
  float timeCount = 0;
  std::vector<Ref<Transform>> bombDropPos;
  Ref<SupporterAttribute> supporterAttribute;
  int32_t curentJet = 0;
  bool bombDroped = false;

  // Starts a run with the player's equipped napalm; nothing without one.
  void Fire();
  // The drop points of this run: the densest candidate points first (see the source).
  void GetBombDropPos();
  // Builds a strike on a map's napalm point: three jets that start `approach` units beyond the
  // point, seen from the turret, and fly over it toward the turret; a centre and a ring of eight
  // candidate drop points on the ground around the point.
  static Ref<NapalmStrike> Build(GameObject& point, Vector3 turret, float approach = 200, float height = 40);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetupJet();
  void FireCode();
  void JetMove();
  void DropBombOnUpdate();
};
