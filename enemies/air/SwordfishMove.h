#pragma once
// The torpedo bombers: a solo plane flies the attack circuit and comes back on a gun run (one
// burst) or a torpedo run (bomb doors open, one homing torpedo). In a formation it rests its own
// flight in the slot its leader gives it, fires when ordered and banks with the leader's turns.
// Shot down by gunfire it leaves the formation and dives until it meets the ground (or its dive
// lasts too long) and explodes; killed by a rocket it explodes at once. The two models differ only
// in the height of the gun-run aim point. Main loop only.
#include "enemies/air/BombBayPlaneMove.h"
#include "enemies/air/GroupAirPlane.h"

class TorpedoBomberEffect;

class TorpedoBomberMove : public BombBayPlaneMove, public GroupAirPlane {
 public:
  Ref<TorpedoBomberEffect> swordfishEffectSc;
  AnimationCurve tempRotaCurve;
  float GunAttackAngle = 0;

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;

  void SetAirPlaneOnGroup(Vector3 localPos) override { BombBayPlaneMove::SetAirPlaneOnGroup(localPos); }
  void SetAttackGun() override { BombBayPlaneMove::SetAttackGun(); }
  void SetAttackBazoka() override { BombBayPlaneMove::SetAttackBazoka(); }
  Ref<Transform> GetTrans() override { return myTrans; }
  Ref<Transform> GetRotaBody() override { return rotaBody; }

  // The burst of a run: one hit on the player.
  Routine StartAttack() override;

 protected:
  float TargetHeight() const override { return GunAimHeight(); }
  void StartRun() override;
  void OnBackFromRun() override { ShowLoadedBomb(true); }
  AirPlaneEffectBase* CrashEffect() const override;
  // How far above the player a gun run aims.
  virtual float GunAimHeight() const = 0;
  // Whether the run start draws between a gun and a torpedo run (by the gun's weight); without,
  // every run is a gun run and nothing is drawn.
  virtual bool DrawsTorpedoRuns() const { return true; }
};

class SwordfishMove : public TorpedoBomberMove {
 protected:
  float GunAimHeight() const override { return 8; }
};

class AircraftTBFMove : public TorpedoBomberMove {
 protected:
  float GunAimHeight() const override { return 5; }
};

// The torpedo bombers' effect: the muzzle hidden at the start of a life, a gunfire death handed to
// the mover (the dive), a rocket death exploding at once.
class TorpedoBomberEffect : public AirPlaneEffectBase {
 public:
  Ref<TorpedoBomberMove> swordfishMoveSc;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  void CheckInputs();

 protected:
  void Start() override { CheckInputs(); }
};

class SwordfishEffect : public TorpedoBomberEffect {};
class AircraftTBFEffect : public TorpedoBomberEffect {};
