#pragma once
// The all-in-one vehicles' small parts: the hull's recoil sway when the gun fires (pitched along
// the hull and rolled across it by the turret's angle), and the holder of references a derived
// test soldier fills. Main loop only.
#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

class D_Tank_Shot : public Component {
 public:
  Ref<GameObject> Yaw;
  Ref<GameObject> body;

  // Both sways start together; each tween sets the whole local rotation, so the later one decides
  // the pose while both run.
  void TankShot();

 private:
  Routine MoveBodyX();
  Routine MoveBodyZ();
  float TurretAngle() const;
};

class AnimationManager;
class RotaBodyOnMap;

class D_INPUT_Head : public Component {
 public:
  Ref<BotNetwork> Bot;
  Ref<EnemyShooter> Shoot;
  Ref<StateController> state;
  Ref<AnimationManager> Ani_Manager;
  Ref<RotaBodyOnMap> RotaBody;
  Ref<NavMeshAgent> navAgent;
  Ref<Transform> player;
  Ref<GameObject> directionTurn;
  int CurrentPoint = 0;
  float YRotation = 0;
};
