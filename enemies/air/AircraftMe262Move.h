#pragma once
// The jet attack plane: alone it flies the attack circuit and comes back again and again on a low
// run at the player on which it launches a homing bomb at 75 units, fires a short burst from 60 and
// ends the run at 30 (with a second bomb when it is still within 75); its engines' smoke trails
// grow on the run and shrink before the next. It carries the formation operations of the torpedo
// bombers as plain operations without being a formation member, so a leader can seat it but never
// orders it. Shot down by gunfire it dives until it meets the ground and explodes; killed by a
// rocket it explodes at once. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "enemies/air/BombBayPlaneMove.h"
#include "engine/render/Render.h"

class Aircraft_Me262Effect;

class AircraftMe262Move : public BombBayPlaneMove {
 public:
  Ref<Aircraft_Me262Effect> MeEffectSc;
  Ref<TrailRenderer> SmokeTrail1;
  Ref<TrailRenderer> SmokeTrail2;
  // The gun flashes, turned to face the player every frame while the gun fires.
  std::vector<Ref<Transform>> muzzleFlash;
  bool BomDropOncurrentTurn = false;
  // Run at the start of every motion step.
  ActionChain airplaneAct;

  AircraftMe262Move() { disStartGunAttack = 60; }

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  // The burst of a run: the flashes shown and turned to the player, one hit 0.3 s later. Only the
  // end of a solo run hides them again.
  Routine StartAttack() override;
  void LookatMuzzles();

 protected:
  void OnEnable() override;
  // The chain's entries hold this mover: it lets them go when it stops.
  void OnDisable() override { airplaneAct.Clear(); }
  void StartRun() override;
  void OnBackFromRun() override;
  DoorMotion Doors() const override { return {100, 1, 2}; }
  AirPlaneEffectBase* CrashEffect() const override;

 private:
  // Both engines' trail length, changed by `step` seconds and kept within 0..0.8.
  void GrowTrails(float step);
};

// The jet's effect: the damaged look below the low-health share (it never blows up by time), a
// gunfire death handed to the mover (the dive) with the damaged look, a rocket death exploding at
// once.
class Aircraft_Me262Effect : public AirPlaneEffectBase {
 public:
  Ref<AircraftMe262Move> A262_Move;

  Aircraft_Me262Effect() { autoExplosion = false; }

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};
