#pragma once
// The spider boss: a large walking machine with two detachable front legs (bots of their own), a
// gun turret, two leg guns, a bazooka and a bomb bay. It walks its path the tank's way (it walks
// forward only while the next corner lies within cornerAngle of its heading, otherwise it turns on
// the spot), jumps into the battle, dances, then repeats its turn cycle: turn to a new
// destination, walk there with its guns firing, stop, face the player and run the standing attack
// of its phase (a bazooka salvo in phase 1; spider bombs, then a bigger salvo in phases 2 and 3).
// Its effect raises the phase with falling health; a destroyed leg puts it in phase 4 for good,
// where it stands and three attack chains (guns, bombs, salvos) restart themselves until it dies.
// Main loop only.
#include <vector>

#include "config/gen/Forward.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavMesh.h"

class Boss_SpiderEffect;
class SpiderAnimController;
class SpiderEvadeRocket;

class Boss_SpiderMove : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  enum Leg { kLeftLeg = 0, kRightLeg = 1, kBomb = 2 };

  // ---- template settings
  std::vector<Ref<Transform>> legsTrans;  // mount points: 0 left, 1 right
  Ref<Transform> turretGun;
  std::vector<Ref<Transform>> guns;
  std::vector<Ref<GameObject>> muzzles;
  Ref<GameObject> turretMuzzle;
  Ref<Transform> bombPos;
  Ref<Transform> bazoka;
  std::vector<Ref<Transform>> rocketPos;
  Ref<GameObject> BombDoor;
  Ref<GameObject> shadow;
  Ref<GameObject> rocketSource;
  Ref<GameObject> explosionSource;
  Ref<GameObject> explosionNoEffect;
  Ref<Animator> ator;
  Ref<SpiderAnimController> animController;
  Ref<Boss_SpiderEffect> effectSc;
  Ref<SpiderEvadeRocket> evadeSc;
  float cornerAngle = 20;
  AudioClipRef jumpSound, landingSound, evadingSound, tauntSound, breakLegSound, movingSoundL, movingSoundR;
  Ref<GameObject> smoke1, smoke2;
  std::vector<Ref<GameObject>> backLegEffect;

  // ---- run-time state
  int phaseID = 1;
  std::vector<Ref<BotNetwork>> legsBotnet;
  Ref<GameObject> leftLegEffect, rightLegEffect;
  std::vector<Vector3> ListDestination;
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  Vector3 nextDestinaton{kNone, kNone, kNone};
  Vector3 rotaTurretPos{kNone, kNone, kNone};
  Vector3 bazokaTargetPos{kNone, kNone, kNone};
  float evadeCountTime = 0;
  bool isEvading = false;
  bool firstJump = false;
  bool isJumpingOnThisTurn = false;
  bool isPhase4OnThisTurn = false;
  Coroutine GunAtk;
  NavMeshHit jumpDesOnLand;

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void OnDead(bool isDead) override;

  // Animation events and the evasion component's calls.
  void OnJump();
  void ShakeCamera();
  void OnEvading();
  void OnEvadeDone();
  void StartPhaseCase();
  void OnLeftLegBroken(bool broken);
  void OnRightLegBroken(bool broken);
  void ContinueMoving();
  void ContinueMovingNotFiring();

  // ---- attacks
  Routine PhaseCase();
  Routine GunAttack();
  Routine DropSpiderBomb(float timeWaitToDrop);
  Routine DropSpiderBombPhase4(float timeWaitToDrop);
  Routine SpawnRocket(int numberOfRocket, float timeWaitForRocket);
  Routine SpawnRocketPhase4(int numberOfRocket, float timeWaitForRocket);
  void SetupBazoka(int numberOfBazokaThisTurn);
  void SetupBazokaPhase4();
  void ResetBazoka(float resetTime);
  void OnDropBombDone();
  void OnRocketDone();
  void MuzzlesOn(bool isOn);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Triggers and speed go to the animation controller while the mover still holds it.
  void Trigger(int hash);
  void TriggerUnlessEvading(int hash);
  void AnimSpeed(float speed);
  void SetEvasion(bool on);
  void SetBodyAndLegsDamageScale(float scale);
  void StopGunAttack();
  void StartGunAttack();
  Vector3 AtOwnHeight(Vector3 p) const;
  void LegBroken(int leg);
  Routine LegSetup();
  Routine EntryDance();
  void SetupSmokeEffect();
  void ChooseNextDestination();
  void TurnForJump(float);
  void JumpTurnDone();
  void PhaseJumpTurnDone();
  void StartJumpTurn(bool firstJumpTurn);
  void OnJumpDone();
  void AfterPhaseJump();
  // Per-frame entries.
  // One frame of the turn to nextDestinaton (10 degrees); on arrival the walk there starts.
  bool TurnToNextDestination();
  void RotaToNextDes();
  void RotaToNextDesNotFiring();
  void RotaBodyToTarget();
  void RotaToEvade();
  void RotaGunToTarget();
  void rotaBazokaToTarget();
  void rotaBazokaToTarget2();
  // Standing attacks.
  Routine AdditionAttackPhase1();
  Routine AdditionAttackPhase2();
  Routine AdditionAttackPhase3();
  Routine AdditionalAttackPhase4();
  void OpenDoorThenDrop();
  void DropAfterDoorOpen();
  void BazokaRaised();
  void BazokaTilted();
  void BazokaResetTurned();
  void BazokaPhase4Raised();
  // The drop and the salvo; the phase-4 loop's forms end only with the spider.
  Routine BombDrop(float timeWaitToDrop, bool loopForm);
  Routine Salvo(int numberOfRocket, float timeWaitForRocket, bool loopForm);
  // One rocket of a salvo: the i-th, aimed around the player.
  void FireRocket(int i);
  // The first spider-bomb unit spawned at the bay, turned as the bay; false when none was made.
  bool SpawnBomb();

  int pendingSalvo_ = 0;
  float bazokaResetTime_ = 0;
};
