#pragma once
// The armoured ATV carrier. It rushes to its first stop at 1.5 times its speed and drifts into it,
// turning toward the player, then drops the soldiers riding ATVs on its back; while it drives, the
// door gunner on the side facing the player opens his door and fires a bazooka; at every stop its
// turret fires at the player for 5 s of aimed time, then it drives on. One weak point: until it
// breaks, body hits do a tenth of their damage. At half health the doors break off and the turret
// and the gunners go to phase 2 (faster, lighter fire). Dead, it kills its gunners and, 2 s later,
// puts one more soldier beside its wreck. Main loop only.
#include <array>
#include <vector>

#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"

class BlueOnATVMove;
class EnemyHealth;
class OshkoshMATVSpawmBot;
class RotaBodyOnMap;
class RotaBotTurretOrGun;
class Animation;
class ParticleSystem;

class OshkoshMATVMove : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  // Where the loose door hangs under the body until the doors break.
  static constexpr Vector3 kLooseDoorHome{0, -0.101f, -0.257f};
  // The soldier put beside the wreck: this far from it, away from the player, and this high.
  static constexpr float kWreckSideDistance = 5;
  static constexpr float kWreckSideHeight = 1;
  static constexpr Vector3 kBelowTheMap{0, -1000, 0};

  Ref<RotaBodyOnMap> checkMapSc;
  Ref<GameObject> gunMuzzle;
  Ref<GameObject> gunMuzzleLowHP;
  Ref<GameObject> explosionSource;
  Ref<Transform> WheelBackRota;
  std::vector<Ref<GameObject>> DoorTrans;    // 0 the right door, 1 the left
  std::vector<Ref<Transform>> BotsInCarPos;  // gunner seats: 0 fires right, 1 left
  Ref<Animation> HeadUpOnMove;
  Ref<GameObject> DoorAnim;  // the loose door
  Ref<RotaBotTurretOrGun> rotaTurretToTarget;
  Ref<OshkoshMATVSpawmBot> spawmBotIdleOnVehicle;
  Ref<GameObject> obs;
  AnimationCurve speedUpOnDrift;
  AnimationCurve speedDownOnStop;
  Ref<EnemyHealth> enemyHealth;
  Ref<GameObject> weakPointBreak;
  std::vector<Ref<ParticleSystem>> DriftSmoke;
  Ref<AudioSource> engineSound;
  float rotaSpeedOnDrift = 150;
  float timeAttackGun = 5;
  float minDistanceToFireBazooka = 0;
  std::array<Ref<BlueOnATVMove>, 2> botBlueOnCar;
  List<Ref<BotSpawnConfig>> listBotIDBlue = NewList<Ref<BotSpawnConfig>>();
  float addDistanceStartDrift = 5;
  float countTimeAttackGun = 0;
  float CountTakeDame = 0;
  float countTimeBlueFire = 0;
  bool isPhase2 = false;
  bool ReadyHeadUp = false;
  bool SpawmBotOnTrunk = false;
  Ref<BotNetwork> ravokResult;

  void InitVehical() override;
  void OnBotStoped() override;
  void StartRotaOnMove() override;
  void SetBotMove(const Ref<Vector3D>& inputDestination) override;
  void BotMoveAction() override;
  void OnDead(bool byGun) override;
  void SetWheelRota() override;

  void SetDriftSmoke(bool Show);
  void OnWeakPointBreak(Ref<Transform> weakPoint);
  void OnRotaDone();
  void SetDoor(bool isRightDoor, bool isOpen);
  void CheckAngleAndFireRocket();
  void SpawmBlue();
  void SpawmRavok();
  void ActionOnStop();
  void BreakDoorOnLowHeal();
  void OnSpawmBotOnTrunkDone();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine DelayCheckAngleAndFireRocket(float delayTime);
  Routine SetBotDoorFire(bool isRight);
  Routine MoveRavokOnMap();
  Routine StopToSpawmBot();
  Routine SpawmBotDone();

 private:
  // The drift's slide, each frame, by the last movement times the easing value.
  void SlideStep(float v);
  void OnDriftDone();
  void SetEngineVolume(float v);
  void StopListening();
  bool listening_ = false;
  Vector3 slideMovement_;
};

class OshkoshMATVEffect : public CarEffectBase {
 public:
  Ref<OshkoshMATVMove> moveScript;

  void CheckHp() override;
  void MoveScriptDead(bool isByGun) override;
  void MoveScriptStopVehical() override;
  void MoveScriptRestartVehical() override;
  // Health over the statistics' health; 1 without a hub.
  virtual float GetNowPecentHp() const;

 protected:
  Routine PlayStep3();
  Routine PlayStep4();
};
