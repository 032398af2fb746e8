#pragma once
// The pooled enemy projectile of many flight kinds: rockets, bombs, napalm bombs, swarms of mini
// rockets, wobbling snake rockets, rockets that drop before igniting, curved rockets and rockets
// that fly to a fixed point. A copy is set up in the frame it is taken from the pool and chooses
// its flight by its kind at the end of that frame; it flies every frame, explodes on contact, on
// reaching its aim or when its life runs out, and goes back to the pool. Its damage is the
// explosion's it spawns. Main loop only.
#include <cstdint>
#include <vector>

#include "battle/ActionChain.h"
#include "battle/Bezier.h"
#include "battle/pool/ObjectPool.h"
#include "engine/math/Curve.h"
#include "engine/physics/Physics.h"

class BotNetwork;

class RocketMove : public Component {
 public:
  enum class ObjectType : int32_t {
    Rocket = 0,
    Bomb = 1,
    BombNapalm = 2,
    RocketCheckDis = 3,
    MiniRocket = 4,
    SnakeRoket = 5,
    DropRocket = 6,
    CurveRocket = 7,
    PitbullRocket = 8,
    NormalPitbull = 9,
  };

  Ref<BotNetwork> myBotNet;
  Ref<GameObject> rocketBody;
  Ref<Transform> target;
  ObjectType type = ObjectType::Rocket;
  float timeStartChase = 0.3f;
  float moveSpeed = 60;
  float autoExplosionTime = 3;
  float rotaSpeed = 70;
  float maxotaSpeed = 70;
  bool increaseRotaSpeedByTime = false;
  float increaseRotaSpeedValue = 3;
  Ref<GameObject> explosionObj;
  int hitLayer = 0;
  bool isFollowRocket = true;
  std::vector<AnimationCurve> snakeMoveRocket;
  float snakeMoveTime = 2;
  BezierTrans bezierTrans;
  Ref<BotNetwork> bot;
  float countTime = 0;
  bool isPlayerShoot = true;
  bool isOutRadiousDamage = false;
  int32_t shooterID = 1;
  float explosionTime = 0;
  int32_t damage = 0;
  int32_t radious = 0;
  float mutipleDamage = 1;
  float tempAddRotaSpeed = 0;
  ActionChain RocketMoveAction;
  Ref<Transform> rocketBodyTran;
  float startPosCheckColliOffset = -0.86f;
  float endPosCheckColliOffset = 1.2f;
  float radiusCheckColli = 0.3f;
  Vector3 pitbullRocketDes;
  std::vector<Vector3> listPos;
  float totalTimeMove = 0;
  Vector3 lastPos{-1000, -1000, -1000};
  Vector3 AddPostarGet;
  float dropdir = 0;
  float dropSpeed = 5;
  float lanchSpeed = 0;
  int32_t maxRocketType = 9;
  float SnakeMoveAddX = 0, SnakeMoveAddY = 0, SnakeMoveAddZ = 0;
  float SnakeMoveTime = 1;

  // Target and bot.
  void SetupRocket(const Ref<Transform>& inputTarget, const Ref<BotNetwork>& botNetwork, bool isPlayerShootIP,
                   bool followRocket, int32_t rocketType, float moveSpeedInput, bool isOutRadiousDamageIP,
                   float timeAutoExplosion, float mutipleDamageIP);
  // Target and bot with a turn rate (kept when not above 0).
  void SetupRocket(const Ref<Transform>& inputTarget, const Ref<BotNetwork>& botNetwork, float rotaSpeedInput,
                   bool isPlayerShootIP, bool followRocket, int32_t rocketType, float moveSpeedInput,
                   bool isOutRadiousDamageIP, float timeAutoExplosion, float mutipleDamageIP);
  // Target with a flat damage.
  void SetupRocket(const Ref<Transform>& inputTarget, int32_t damageIP, int32_t radiousIP, bool isPlayerShootIP,
                   int32_t ShootterID, bool followRocket, int32_t rocketType, float moveSpeedInput,
                   bool isOutRadiousDamageIP, float timeAutoExplosion, float mutipleDamageIP);
  // Destination and bot.
  void SetupRocket(Vector3 inputDestination, const Ref<BotNetwork>& botNetwork, bool isPlayerShootIP, bool followRocket,
                   int32_t rocketType, float moveSpeedInput, bool isOutRadiousDamageIP, float timeAutoExplosion,
                   float mutipleDamageIP);
  // Destination with a flat damage.
  void SetupRocket(Vector3 inputDestination, int32_t damageIP, int32_t radiousIP, bool isPlayerShootIP,
                   int32_t ShootterID, bool followRocket, int32_t rocketType, float moveSpeedInput, float rotaSpd,
                   float timeAutoExplosion, float mutipleDamageIP);

  ObjectType GetRocketType(int32_t typeIndex) const;
  void SetTimeStartChase(float t) { timeStartChase = t; }
  void SetListPos(std::vector<Vector3> points) { listPos = std::move(points); }
  void SetAddPosTarget(Vector3 offset) { AddPostarGet = offset; }
  void SetAutoExplosion(float t) { autoExplosionTime = t; }
  // Explodes now; false without an explosion template (the projectile flies on).
  bool Explosion();
  void PushToPool();
  void OnDead(bool dead);

  // The flight steps of the snake kinds.
  virtual void SnakePitbullRocketType();
  virtual void SnakeRocketMove();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Routine ChooseFlightAtEndOfFrame();
  Routine ListenToOwnHub();
  void ChooseFlight();
  void CommonSetup(bool isPlayerShootIP, bool followRocket, int32_t rocketType, float moveSpeedInput,
                   float timeAutoExplosion, float mutipleDamageIP);
  // The life-time and fixed-time checks shared by the flights; false when the frame ends here.
  // steer runs when the chase has begun.
  bool Checks(bool chasesTarget, bool& steer);
  void Steer(Vector3 aim);
  bool HitCapsule(float a, float b, float r) const;
  void MoveOwnForward();
  void MoveBodyForward();
  void Wobble();

  void RocketFlight();
  void BombFlight();
  void NapalmFlight();
  void MiniRocketFlight();
  void DropStep();
  void LaunchStep();
  void CurveFlight();
  void DestinationFlight();

  Vector3 Aim() const;
  bool listening_ = false;
};
