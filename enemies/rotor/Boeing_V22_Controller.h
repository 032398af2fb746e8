#pragma once
// The landing tilt-rotor transport: it flies in from 500 m behind its landing spot, slows down with
// its rotors tilting up, lands beside one of its house's spawn points pitched to the ground's slope,
// opens its ramp, lets its carrier unload the soldiers, closes the ramp and flies away over the
// player until it is switched off. Its phases are listeners of one per-frame message; a killed
// transport falls as a wreck through its effect. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "enemies/infantry/BotEffectBase.h"
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "framework/Delegate.h"
#include "framework/TED_VoidMessage.h"

class EnemyCarry;

class Boeing_V22_Controller : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<EnemyCarry> enemyCarryScrift;
  Ref<GameObject> shadow;
  Ref<Transform> moveBody;
  Ref<Transform> rotaBody;
  Ref<Transform> wingRota;
  std::vector<Ref<GameObject>> listBacks;
  Ref<Transform> wheelPath;
  Ref<Transform> door;
  float timeOut = 0.5f;
  float multConstX = 0.2f;
  float tiltSpeedX = 0.2f;
  float tiltSpeedZ = 1.2f;

  Ref<Transform> target;
  float rotaSpeed = 4;
  float moveSpeed = 30;
  Vector3 attackPoint;
  Vector3 spawnPoint;
  Vector3 startLandingPoint;
  Vector3 slopeTailPoint;
  Vector3 pointMoveOut;
  Vector3 pointDisable;
  Vector3 _attackPoint;
  float landSlope = 0;
  Vector3 groundDir;
  VelmorFW::EventDriven::TED_VoidMessage<> BoeingV22Action;
  bool moveSlown = true;
  bool speedUp = false;
  bool shakeBody = true;
  bool OnRotaUp = true;
  bool OnRotaDown = true;
  bool OnWingUp = true;
  bool openBack = true;
  bool onWingDown = true;
  bool openDoor = true;
  bool moveOut = false;

  void InitValue();
  void InitMovePoint();
  void InitBotSetting();
  // The phases, each a listener of BoeingV22Action.
  void MoveToLandingPoint();
  void BoeingStartLanding();
  void BoeingMoveOut();
  void MoveBehind();
  void WingRotaUp();
  void BodyRotaUp();
  void BodyRotaDown();
  void OnSpawnBotFinish();
  // The transport was killed: every phase and body tween stops.
  void OnDead(bool isDead);
  void MoveForward(const Ref<Transform>& body, float speed);
  void RotateOnMove(const Ref<Transform>& body, Vector3 destination, float rotaSpeedIn);
  void OpenBackAndMoveWheel(bool open, float Yvalue, VelmorFW::EventDriven::Delegate<void()> onComplete);
  Routine DisableObj(Ref<GameObject> obj, float timeWait);
  // The slope between the mesh under the landing point and 10 m past it, 0 off the mesh.
  float GetGroundSlope();
  // The gear is lowered again after it was raised on leaving.
  void GearDownAgain();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartSpawnBot();
  void LeavingLater();
  bool IsBotDead() const { return !botNet || botNet->Dead; }

  bool listeningCarry_ = false;
};

class Boeing_V22_Effect : public BotEffectBase<Boeing_V22_Controller> {
 public:
  int groundLayer = 1;
  Ref<Transform> moveBody;
  Ref<Transform> rotaBody;
  AnimationCurve dropSpeed;
  AnimationCurve rotaBodyOnDead;
  float rotaSpeedOnDead = 0.05f;
  Ref<Transform> headAirPlane;
  Ref<Transform> tailAirPlane;

  Vector3 dropDri;
  float dropSpeedCound = 0;
  VelmorFW::EventDriven::TED_VoidMessage<> DeadAction;

  void DeadStep() override;
  void OnHealthChange(int health) override;
  void CaculateDirectionDead();
  void OnLandDown();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool listening_ = false;
};
