#pragma once
// The tank: it drives its path the way a tank does (turning on the spot until the next corner lies
// within cornerAngle of its forward, then straight on), scrolls its tracks, and at every stop
// turns its hull to the player, raises its gun and fires a salvo of shells, each shell rocking the
// hull back and kicking the barrel, before it drives to its next destination. The heavier tanks
// build on it, replacing the stop's attack or the recoil. Its effect breaks the track weak points
// in two stages, at two thirds and at one third of the health, and blows the wreck up on death.
// Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"

class EnemyHealth;

class TankStugIVMove : public CarMoveBase {
 public:
  Ref<Transform> cannonStartPos;
  Ref<GameObject> bulletSource;
  Ref<Transform> gunRota;
  Ref<GameObject> gunFirstPath;
  int numberCannonOnTurn = 2;
  int fireDelay = 3;
  float cornerAngle = 15;
  float countTimeCheckStuck = 0;
  // The tracks' scroll, in texture lengths a second (the heavier tanks' tracks run the other way).
  float trackScroll = -0.5f;
  // The gun's laying speed as a share of rotaSpeed, and the seconds it takes back to rest.
  float gunAimFactor = 0.2f;
  float gunReturnTime = 0.5f;
  // Seconds after enabling at which the tank starts looking for its release.
  float checkParentDelay = 0.3f;

  void InitVehical() override;
  // Shells per stop: the attack's duration over its rate, truncated toward zero; none for a rate of 0.
  static int ShellsPerStop(float attackDuration, float attackRate);
  void OnBotStoped() override;
  void BotMoveAction() override;
  void OnDead(bool isDead) override;
  using CarMoveBase::SetWheelRota;
  // Scrolls the tracks; a tank turns no wheels.
  void SetWheelRota() override;
  virtual void StartRotaOnFire();
  virtual void RoraOnFire();
  // The stuck test of the tank's drive: the sign of this frame's move, -1 for a frame when no
  // progress was made since the last check (the tank never sets moveBack, so it backs up for one
  // frame only).
  using CarMoveBase::CheckStuck;
  int CheckStuck(float deltaTime);

 protected:
  void OnEnable() override;
  // One frame of forward motion at the speed the curves give, none while the corner is too sharp.
  void Moveing(float distanSlowDown);
  // Hooks of the drive: after the hull's swing on a frame that drives on; on a frame that turns on
  // the spot (the speed ramp's clock starts again); whether the frame that reaches a corner moves.
  virtual void OnHullTurned() {}
  virtual void OnTurningOnTheSpot() { countTime = 0; }
  bool moveOnCornerReached = true;
  // Lays the gun on the player at gunAimFactor x rotaSpeed, then starts the salvo.
  void RotaCannonToTarget();
  // One frame of the hull's turn toward the player at rotaSpeed degrees a second, the tracks
  // scrolling; true once within `reached` degrees.
  bool TurnHullToPlayer(float reached);
  // A pooled shell at the muzzle, set up to fly at the player when it carries a rocket mover.
  void LaunchShell(const Ref<GameObject>& source, const Ref<Transform>& muzzle, float damageFactor);
  // The recoil rock on `timer`: the stop rock played backwards at twice its speed; true once over.
  bool RockOnFire(float& timer);
  // Seconds of the stop rock (its last key), where the recoil rock starts.
  float RockLength() const;

 private:
  void RotaTurretToTarget();
  Routine StartAttackCannon();
  void FireShell(int index);
  void AfterSalvo();
  void BarrelBack();
};

class TankStugIVEffect : public AirPlaneEffectBase {
 public:
  static constexpr int kHeavyDamage = 6;

  Ref<TankStugIVMove> moveScript;
  Ref<Transform> rotaBody;
  std::vector<Ref<GameObject>> WeakPoint;
  std::vector<Ref<GameObject>> BurnWheel;
  std::vector<Ref<GameObject>> BlinkWheel;
  Ref<EnemyHealth> enemyHealth;
  int CurrentStep = 2;
  float saveBodyDamageScale = -1;
  int HpOnLive = 0;

  void CheckHp() override;
  void CheckInput() override;
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;

 private:
  void BreakFirstWheel();
  void BreakAllWheels();
  void Die(bool byGun);
};
