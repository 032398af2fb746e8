#pragma once
// The light tank that fights on the move: once the player is within range its turret follows the
// player the whole time, firing cannon salvos and machine-gun bursts whenever the cannon is laid;
// at every stop it turns its hull to the player and uses its flamethrower for 3 s before driving
// on. A salvo begun standing may end on the move; the next then waits for the next stop.
// Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/tracked/TankStugIVMove.h"

class Panzer38RedMove : public TankStugIVMove {
 public:
  Panzer38RedMove() { trackScroll = 0.5f; }
  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<Transform> cannonInitPos;
  Ref<GameObject> GunMuzzle;
  Ref<GameObject> flameEffect;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> cannonSource;
  float attackTime = 1;
  int attackRate = 3;
  float turretRotaSpeed = 50;
  int startAttackDistance = 70;
  float delayAttackGun = 3;
  int numberCannonPerTurn = 2;
  bool attackCannonOnMove = false;
  bool attackCannonOnStand = false;
  float countTimeAttackGun = 0;
  float countTimeRotaOnFire = 0;

  void InitVehical() override;
  void OnBotStoped() override;
  void StartRotaOnFire() override;
  void RoraOnFire() override;
  void OnDead(bool byGun) override;

 private:
  void RotaTurretToTarget();
  void OnRocketLanch();
  Routine StartAttackCannon();
  void FireShell(int index);
  Routine StartAttack();
  void RotaTankToTarget();
  Routine StartFlameAttack();
};

using Panzer_38RedEffect = DeathForwarder<Panzer38RedMove>;
