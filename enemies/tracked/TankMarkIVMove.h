#pragma once
// The rhomboid heavy tank with a flame turret on each side and a cannon in front. It drives its own
// path to destinations of its house (the path planned again every 4 s), turning on the spot while
// the next corner lies 10 degrees or more off its heading, and at each stop turns its hull to the
// player and fires one cannon shell. Twice a second it looks where the player is: while the player
// is abeam, that side's flame turret tracks the player, and while the tank also lies beyond 140
// degrees of the world's +Z axis as seen from the player, a moving tank throws a flame ball at the
// player, at most one every 5 s. Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/VehicleMoveBase.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

class TankMarkIVMove : public VehicleMoveBase {
 public:
  // Re-picks in a row of a destination without a mesh point near it before the tank waits a
  // second: an endless chain of immediate re-picks would never return.
  static constexpr int kMaxImmediateRepicks = 8;

  Ref<Transform> rotaTurretL, rotaCanonL, flamePosL;
  Ref<Transform> rotaTurretR, rotaCanonR, flamePosR;
  Ref<Transform> cannonStartPos;
  Ref<GameObject> bulletSource;
  Ref<GameObject> flameSpraySource;
  Ref<NavMeshAgent> botAgent;
  // Speed over the seconds since the last turn; key 1 is the cruise key.
  AnimationCurve moveSpeed{{0, 0}, {5, 5}};
  float rotaSpeed = 30;
  Vector3 endDestination{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  Vector3 destination{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  float countTime = 0;
  bool attackFlameDelay = false;
  float currentMoveSpeed = 0;
  NavMeshPath m_Path;
  int pathIter = 1;
  bool isLeft = true;
  bool rotaTurret = false;
  int countFrame = 0;

  void CheckParent();
  void SetBotMove();
  void CalculatePath();
  void BotMoveAction();
  void OnBotStoped();
  void CheckAttackFlame();
  void CheckOnNav();
  void RotaTurretToTarget();
  void RotaToAttackCannon();
  void OnDead(bool byGun);
  Routine StartAttackFlame();
  Routine StartAttackCannon();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  std::vector<const BotNetwork*> SameKind();
  int repicks_ = 0;
  Routine RepickLater();
};

// Death goes to the mover; nothing stops or restarts the tank.
using TankMarkIVTwinEffect = DeathOnlyForwarder<TankMarkIVMove>;
