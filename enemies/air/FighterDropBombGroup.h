#pragma once
// A scripted air strike on the player's side. Whenever its object is enabled, a formation of
// fighter models carried by one node flies across the player's front from right to left and lays
// a carpet of the player's own bombs on a line of points in front of the player; the strike then
// switches its own object off once the formation has flown 1500 units. The fighters are models,
// not bots. FighterDropBomb rolls one fighter model by a curve of real time. Main loop only.
//
// The designer's lists must hold at least one release point and at least numberBombDrop impact
// points; a strike set up with fewer logs it once, lays only the points it has nodes for and
// releases nothing without a release point.
#include <cstdint>

#include "base/Collections.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"

class FighterDropBombGroup : public Component {
 public:
  AnimationCurve bodyRotaCurve;
  AnimationCurve heightFlyCurve;
  AnimationCurve headRotaCurve;
  Ref<GameObject> bombSource;
  Array<Ref<Transform>> rotaBodys;
  Array<Ref<Transform>> startBombPos;
  Array<Ref<Transform>> bombLandPos;
  Ref<Transform> moveObj;
  Ref<Transform> target;
  float distanceDropBomb = 0;
  float maxHeight = 0;
  float moveSpeed = 50;
  int32_t numberBombDrop = 10;
  float distanceFighterDropBomb = 40;
  float distanceHorizontalOfBombOnLand = 4;
  float distanceVehicalOfBombOnLand = 4;
  int32_t BombDamage = 3000;
  int32_t BombRadious = 10;
  int layerMask = 1;
  float countTime = 0;
  float currentBodyRotaValue = 0;
  float currentHeadRotaValue = 0;
  float SqrtDisFighterDropBomb = 0;
  float HeightFighterFly = 0;
  int32_t countBombDrop = 0;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void LayBombLine();
  void ReleaseBomb();
};

class FighterDropBomb : public Component {
 public:
  AnimationCurve rotaCurve;
  Ref<Transform> rotaBody;

 protected:
  void Update() override;
};
