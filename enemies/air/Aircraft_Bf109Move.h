#pragma once
// The straight-in fighter: it comes at the player, makes a gun run (or, when its template says so,
// a bomb pass), pulls away behind, swings out to the side and comes back again. Once its health
// falls to its low-health mark it smokes and turns suicidal: it dives onto the player's position of
// that moment and blows itself up there, without a kill for the player. Shot down it explodes in
// the air. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class Aircraft_Bf109Move : public AirPlaneMoveBase {
 public:
  enum class state : int32_t {
    OnStartPos = 0,
    OnLeftRight = 1,
    OnStartAttack = 2,
    OnTarget = 3,
    OnAffterAttack = 4,
    OnSuicide = 5,
    OnDead = 6,
  };
  enum class DestinationType : int32_t {
    BehindPos = 0,
    LeftRightPos = 1,
    StartAttartPos = 2,
    TargetPos = 3,
    AffterAttackPos = 4,
    StartPos = 5,
  };
  // How the suicide dive starts on one map and turret position.
  struct SuicideType : IMapValue {
    int32_t mapName = 0;
    int32_t turretIndex = 0;
    // The dive starts at the left-or-right point (else once the plane is farther out than that
    // leg's nearest distance).
    bool SuicideOnFontTarget = false;
    int32_t GetMapName() const override { return mapName; }
    int32_t GetTurretIndex() const override { return turretIndex; }
  };

  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> muzzle;
  std::vector<Ref<Transform>> muzzleFlashs;
  state currentState = state::OnStartPos;
  Ref<GameObject> colliderObj;
  Ref<GameObject> explosionObject;
  std::vector<SuicideType> suicideOnMap;
  SuicideType CurrentSuicideOnMap;
  std::vector<Ref<Transform>> bombStartList;
  Ref<GameObject> bombSource;
  float disStartGunAttack = 60;
  float disFlyUp = 40;
  bool isDropBomb = false;
  ActionChain airplaneAct;
  bool attackOnCurrentTurn = false;
  int currentBombPos = 0;
  bool dis120 = true;
  bool isSuicide = false;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType posType, bool isLeft);
  void LookAtMuzzle();
  // The low-health switch: at once on a run, else on the left-or-right leg.
  void OnSuicide();
  void CreatExplosionSuicide(Vector3 pos);
  void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  Routine StartAttack();

 private:
  Vector3 PlayerPosition() const;
  void Run(float d);
  void DropBomb();
  void DiveAtPlayer();
  void SuicideBlast();
};

class Aircraft_Bf109Effect : public AirPlaneEffectBase {
 public:
  Ref<Aircraft_Bf109Move> aircraft_Bf109Move;

  // Replaces the burning down of the base: a badly damaged fighter turns suicidal instead.
  void CheckHp() override;
  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};

// A fighter model that is only scenery: it does nothing when it starts or on any frame.
class AircraftP51Move : public Component {};
class AircraftP51Effect : public Component {};
