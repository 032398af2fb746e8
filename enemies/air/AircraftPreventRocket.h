#pragma once
// The aircraft's answers to a player's homing rocket that has taken them as its target.
//
// AircraftPreventRocket is what the interceptor-based aircraft answers share: from the notice on,
// the watched rocket is checked every frame; a rocket that is gone ends the watch without an
// answer, one out of reach keeps it, and one in reach is handed to the aircraft's own answer with
// its angle off the aircraft's nose. The answer says whether the watch is over. An aircraft that
// answers without spending a defence gives it back with GiveBackDefence.
//
// Su30_PreventRocket rolls away from a rocket at its nose and drops flares for one from the side;
// A10WarthogPreventRocket rolls for one at its nose and fires one interceptor salvo a life at one
// from the side; Stuka_prevent_roket rolls for one from the side and lets one from ahead come;
// Ju87StukaDodge dodges whenever its mover allows it, watching until then; JammingRadarRocket swaps a rocket inside its
// evading distances for one that veers off to the ground beside the jammer. Main loop only.
#include "battle/projectile/CounterMeasures.h"
#include "engine/nav/NavMesh.h"

class A10WarthogMove;
class Fighter_Su30_MoveScript;
class Ju87StukaMove;
class Stuka_Move_Script;

class AircraftPreventRocket : public PreventPlayerRocket {
 public:
  enum class Watch { Over, Continue };

  void CheckInterceptRocket() override;
  // Whether the watched rocket exists and its object is active.
  bool RocketPresent() const;
  // Present and no farther than distanceStartPrevent.
  bool RocketInRange() const;
  // Degrees between the aircraft's forward direction and the direction to the watched rocket.
  float RocketAngle() const;

 protected:
  // The aircraft's answer to a rocket in reach `angle` degrees off its nose.
  virtual Watch OnRocketInRange(float angle) = 0;
  void GiveBackDefence() { TimesPrevent += 1; }
  void EndWatch();
};

// The Su-30's answer: a rocket within 30 degrees of the nose makes the fighter roll (no defence
// spent); one from the side starts the flares, during which the aim point is left behind where it
// was, so homing rockets fly to the flares' place.
class Su30_PreventRocket : public AircraftPreventRocket {
 public:
  Ref<Fighter_Su30_MoveScript> Movescript;
  Array<Ref<GameObject>> FlareSource;
  bool preventRocketed = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Watch OnRocketInRange(float angle) override;
  Routine SpawnFlare();

 private:
  void ShowFlares(bool shown);
  // The aim point back on the aircraft at its origin.
  void AttachAimPoint();
};

// The A-10's answer: a rocket within 30 degrees of the nose makes it roll (no defence spent); the
// first one from the side in a life gets an interceptor salvo, later ones nothing.
class A10WarthogPreventRocket : public AircraftPreventRocket {
 public:
  Ref<A10WarthogMove> a10WarthogMove;
  bool preventRocketed = false;

 protected:
  void OnEnable() override;
  Watch OnRocketInRange(float angle) override;
  // Credited to the player's side (shooter 1), faster and shorter-lived than the base's salvo.
  Routine SpawmRocket() override;
};

// The dive bomber's answer: a rocket more than 18 degrees off the nose makes it roll (no defence
// spent) and the next roll waits for the mover's rotaToEvadeTime; one from ahead is let come.
class Stuka_prevent_roket : public AircraftPreventRocket {
 public:
  Ref<Stuka_Move_Script> StukaMove;
  bool preventRocketed = false;

  void OnPreventDone() { preventRocketed = false; }
  bool CallOperation(std::string_view name, const OperationArg& arg) override;

 protected:
  void OnEnable() override;
  Watch OnRocketInRange(float angle) override;
};

// The other dive bomber's answer: it dodges as soon as its mover allows dodging, and watches the
// rocket until then.
class Ju87StukaDodge : public AircraftPreventRocket {
 public:
  Ref<Ju87StukaMove> ju87StukaMove;
  bool isDodgeRocket = false;

 protected:
  Watch OnRocketInRange(float angle) override;
};

// The jammer: a decoy aim point 10 units around and above it, and the watched rocket replaced by
// one that flies to a point of the navigation mesh 25 units out on the side away from the player.
class JammingRadarRocket : public EvadeRocketBase {
 public:
  Ref<GameObject> rocketSource;
  Vector3 finalDesOnLand{0, 0, 0};
  bool isEvading = false;
  NavMeshHit finalDes;
  Vector3 newPos{0, 0, 0};

  void EvadeAction() override;
  void GetNewLegalPos();
  void GetDestinationOnLand();
  void ReplaceOldRocket();
  void ResetLegal();
  bool PlayerIsOnRight() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine Evading();
};
