#pragma once
// The dive bomber with a siren: it comes in at the player, dives at the gun position with the siren
// wailing and its smoke trails growing, releases a homing bomb 40 units from the aim point, pulls
// away behind the player, turns back to a bomb-attack point where it drops the units it carries,
// and dives again. From its third drop on it also fires its gun in every dive and rolls twice when
// it comes within 200 units. On the approach and in the dive it lowers the body-hit factor of its
// bot's statistics. A counter-measure can make it roll away from a player's rocket while its aim
// point is moved away. Shot down by gunfire it dives to the ground and explodes there; killed by a
// rocket it explodes in the air. Main loop only.
#include <optional>
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

class Stuka_Effect_efffect;

class Stuka_Move_Script : public AirPlaneMoveBase {
 public:
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;

  enum class state : int32_t {
    OnStartPos = 0,
    OnBeginpos = 1,
    OnChangeDirPos = 2,
    OnForwardTargetPos = 3,
    OnBehindPos = 4,
    OnBombAttackPos = 5,
    OnStartLoopPos = 6,
    OnDive = 7,
    OnDead = 8,
    ToTarget = 9,
  };
  enum class DestinationType : int32_t {
    StartPos = 0,
    BeginPos = 1,
    ChangeDirPos = 2,
    ForwardTargetPos = 3,
    BehindPos = 4,
    BombAttackPos = 5,
    StartLoopPos = 6,
    DivePos = 7,
    TargetPos = 8,
  };
  // Per-map choice of a suicide approach; the bomber holds such records but does not act on them.
  struct SuicideType : IMapValue {
    int32_t mapName = 0;
    int32_t turretIndex = 0;
    bool SuicideOnFontTarget = false;
    int32_t GetMapName() const override { return mapName; }
    int32_t GetTurretIndex() const override { return turretIndex; }
  };

  Ref<GameObject> Siren;
  float rota720Time = 8;
  Ref<Transform> bodyPreform;
  Ref<TrailRenderer> SmokeTrail1;
  Ref<TrailRenderer> SmokeTrail2;
  Ref<Stuka_Effect_efffect> Stuka_Effect;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> muzzle;
  state currentState = state::OnStartPos;
  Ref<GameObject> colliderObj;
  Ref<GameObject> explosionObject;
  std::vector<SuicideType> suicideOnMap;
  std::optional<SuicideType> CurrentSuicideOnMap;
  std::vector<Ref<Transform>> bombStartList;
  Ref<GameObject> bombSource;
  float disStartGunAttack = 80;
  float disFlyUp = 40;
  bool isDropBomb = false;
  bool attackMg = false;
  bool IsRight = false;
  int statecount = 0;
  float rotaToEvadeTime = 3;
  float attackBombHight = 15;
  float dropBombDis = 75;
  Ref<Transform> doorDropBombSide;
  Ref<Transform> doorDropBombMain;
  RaycastHit landPos;
  int groundMask = 1;
  float bodyScaleDamge = 0;
  Ref<Transform> headPos;
  Ref<Transform> tailpos;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID;
  float dropBombRateTime = 0.3f;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType posType, bool isLeft);
  // Called by the effect at death.
  void OnDead(bool byGun);
  // The evasive roll: the aim point is moved far off for rotaToEvadeTime while the body rolls once.
  void RotaBodyToAvoidRocket(const Ref<Transform>& rocket);
  // Two full rolls toward checkPos's side, levelled at the end.
  void SetPreformBodyRota720(Vector3 checkPos);

 protected:
  void OnEnable() override;
  Routine StartAttack();
  Routine DropBomb();
  Routine DropBomb1();
  void StateAction_OnStartPos();
  void StateAction_OnBeginpos();
  void StateAction_OnChangeDirPos();
  void StateAction_OnForwardTargetPos();
  void StateAction_OnBehindPos();
  void StateAction_OnBombAttackPos();
  void StateAction_OnStartLoopPos();
  void StateAction_OnDive();
  void StateAction_ToTarget();

 private:
  void DiveStep(bool side);
  void ReleaseDiveBomb();
  void SpawnCarried(size_t index);
  // Moves along the nose at `speed`, turning toward the destination at `turnRate`.
  void Fly(float speed, float turnRate);
  void Bank(float speed, float limit);
  void SetBodyScale(float factor);
  void PutLegalBack();
  void TrailTime(float delta, float max);

  // The designer's carried units, for lives whose statistics carry none.
  List<Ref<CarryAttribute>> designerCarry_;
  bool designerCarryKept_ = false;
  Coroutine gunThisStep_;
};

class Stuka_Effect_efffect : public AirPlaneEffectBase {
 public:
  Ref<Stuka_Move_Script> Stuka_Move;

  void InitiBot() override {}
  void CheckHp() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};

// A behaviour older dive-bomber templates carry; it has no state and does nothing.
class Stuka_effect : public Component {};
