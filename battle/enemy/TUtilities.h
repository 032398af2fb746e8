#pragma once
// Stateless battle utilities: the enemy bullet's hit on the player, angle and position helpers,
// default waypoints of flying enemies, the per-map entry choice, kind tests, curves, checks and
// coloured texts.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "framework/Delegate.h"

class BotNetwork;
class Image;
class RocketMove;

enum class AirPlanePosType : int32_t {
  LeftRightPos = 0,
  BehindPos = 1,
  BehindAfterAttackPos = 2,
  GunAttackPos = 3,
  BombAttackPos = 4,
  BeginPos = 5,
  ForwardTargetPos = 6,
  StopAttackPos = 7,
  StartLoopPos = 8,
  ForwardLoopPos = 9,
  AttackPos = 10,
  StartAttackPos = 11,
  ChangeDirPos = 12,
  SupportOutPos = 13,
  TargetPos = 14,
};

// A waypoint entry of the flying enemies: each range is drawn uniformly, in either order.
struct AirPlaneMovePos {
  std::string description;
  AirPlanePosType PosType = AirPlanePosType::LeftRightPos;
  std::pair<float, float> Angle{0, 0};
  std::pair<float, float> Distance{0, 0};
  std::pair<float, float> Hight{0, 0};
};

// Map and turret position of a per-map table entry.
class IMapValue {
 public:
  virtual ~IMapValue() = default;
  virtual int32_t GetMapName() const = 0;      // 0 default, 1..7 scene_ShoreHold1..7
  virtual int32_t GetTurretIndex() const = 0;  // 0 default, 1..13 turret position 0..12
};
struct AirPlaneMapMove : IMapValue {
  int32_t mapName = 0;
  int32_t turretIndex = 0;
  std::vector<AirPlaneMovePos> listPosMove;
  int32_t GetMapName() const override { return mapName; }
  int32_t GetTurretIndex() const override { return turretIndex; }
};

class TUtilities {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  // ---- the enemy hit on the player
  // The shooter id that names an enemy on the hits it makes: its battle id (0 without a bot). A hit
  // of shooter id 1 is the player's own.
  static int32_t ShooterId(const Ref<BotNetwork>& botNet);
  static void ProcessBulletsHitNonRaycast(const Ref<BotNetwork>& botNet, float mutilDamage);
  static void ProcessBulletsHitNonRaycast(const Ref<BotNetwork>& botNet, float minDamage, float maxDamage);
  static void ProcessBulletsHitNonRaycast(int32_t dmg, int32_t shooterId);
  static void ProcessBulletsHit(const RaycastHit& bulletHit, const Ref<BotNetwork>& botNet);
  // An enemy's shot that struck another enemy: the hub at the root of what was hit takes the
  // shooter's damageOnBot (a weak point hit by name takes its own scale less its armour; an unknown
  // weak point nothing; with plainWithoutList, a weak point of a target that lists none takes the
  // plain damage, as a flame does). Nothing for the shooter itself, a dead target, the shooter's
  // friends or, with skipBosses, a boss. Returns the target that passed those checks, or null.
  static Ref<BotNetwork> ProcessBulletHitOnBot(const RaycastHit& struck, const Ref<BotNetwork>& shooter,
                                               bool skipBosses, bool plainWithoutList = false);
  // The turret's armour reduction of one hit; the arguments are not used.
  static int32_t GetDamageReduce(int32_t slot, int32_t dmg);

  // ---- angles
  static float ToRadians(float degree) { return degree * 0.017453292f; }
  static float ConvertAngle180(float angleInput);
  static float ConvertAngle360(float angleInput);
  static float GetAngleOfTwoPoinY(Vector3 startPos, Vector3 endPos);
  static float GetAngleOfTwoPoinX(Vector3 startPos, Vector3 endPos);
  static float GetAngleYOfDirAndPoin(const Transform& dirObj, Vector3 poinPos);
  static float GetAngleXOfDirAndPoin(const Transform& dirObj, Vector3 poinPos);
  static float GetBaseAngle(const Ref<Transform>& target);
  static bool IsRight(const Transform& target, const Transform& checkObj) {
    return IsRight(target, checkObj.Position());
  }
  static bool IsRight(const Transform& target, Vector3 checkPos);

  // ---- positions
  static Vector3 GetPosWithAngleAnDistanceGolbal(Vector3 centerPos, float angle, float distance, float high);
  static Vector3 GetPosAroundTarget(const Transform& target, float angle, float distance, float high);
  static Vector3 GetPosBetween2Point(Vector3 rootPos, Vector3 targetPos, float distance, float high, float OfferAngle);
  static Vector3 GetPosWithAngleAxis(const Ref<Transform>& rootTrans, Vector3 angleAxis, float distance);
  static Vector3 GetPosRotaY(const Transform& RotaObj, Vector3 TagetPos);
  static Vector3 SetPosY(Vector3 pos, float ySet) { return {pos.x, ySet, pos.z}; }
  static Vector3 GetNearestPointOnLine(const Transform& original, Vector3 otherPos);
  static Vector3 GetPosShortesLine(const Transform& line, Vector3 point);
  static Vector3 GetPosOnLineWithDistance(const Transform& line, Vector3 point, float distance);
  static Vector3 GetCenterOfTransforms(const std::vector<Ref<Transform>>& list);
  static Vector3 GetCenterOfVector3s(const std::vector<Vector3>& points);
  static bool CheckDistance(Vector3 startPos, Vector3 endPos, float checkDistance);
  static bool FindPosOnNav(Vector3 checkPos, float distanceCheck, Vector3& resultPos);
  static Vector2 WorldPosToCanvasPos(const Camera& camCheck, Vector3 worldPos);

  // ---- turning toward a target
  static void RotaToTarget(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed);
  static void RotaToTarget(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, Vector3 UpWards);
  static void RotaToTargetSlerp(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed);
  static bool RotaToTargetReturn(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, Vector3 UpWards,
                                 float CheckAngle);
  static bool RotaToTargetReturn(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, float CheckAngle);
  static bool RotaToTargetReturn(const std::vector<Ref<Transform>>& myTrans, Vector3 targetPos, float rotaSpeed,
                                 float CheckAngle);

  // One part turned about one local axis (pitch when isAxisX, else yaw) toward the target, in its
  // parent's frame, optionally kept inside a cone about the parent's forward and slowed near the
  // end; true when the angle left before this step was at most reachedAngle. False, and nothing
  // moves, without a part or its parent.
  static bool RotaAxisToTarget(const Ref<Transform>& rotaPart, Vector3 targetPos, float RotaSpeed, bool isAxisX,
                               float reachedAngle, bool isClampAngle, float ClampAngle, bool useInertia,
                               float angleStartInertia, float endSpeedInertia);
  // A yaw part carrying a pitch part: the pitch waits until the yaw is within 30 degrees, and
  // never pitches toward a target behind the pitch part's parent.
  static bool RotaAllAxisToTarget(const Ref<Transform>& rotaPartY, const Ref<Transform>& rotaPartX, Vector3 targetPos,
                                  float RotaSpeedY, float RotaSpeedX, float reachedAngle, bool isClampAngle,
                                  float ClampAngle, bool useInertia, float angleStartInertia, float endSpeedInertia);
  // A timed yaw turn (sine in and out) that ends facing the target's heading: a target behind is
  // turned to directly, any other the long way round; returns the turn's seconds.
  static float RotaDrift(const Ref<Transform>& rotaObj, Vector3 targetPos, float RotaSpeed);
  // Tweens one local Euler angle from its current value, the other two kept; cancels nothing.
  static void RotateLocalX(const Ref<Transform>& Object, float toXValue, float time);
  static void RotateLocalY(const Ref<Transform>& Object, float toYValue, float time);
  static void RotateLocalZ(const Ref<Transform>& Object, float toZValue, float time);
  // The yaw rate (degrees a second) that carries a body moving at that speed onto the target
  // along a circular arc, with the angle off the target capped at campAngle.
  static float GetRotaSpeed(const Ref<Transform>& myTrans, Vector3 targetPos, float currentMoveSpeed, float campAngle);

  // ---- tilting a moving body (the tilt memory is the caller's, one set per body)
  // Bank toward a destination, the roll clamped to +-clampRotaAngle.
  static void TiltBodyOnMoveZ(const Ref<Transform>& airPlaneTrans, const Ref<Transform>& rotaBody, Vector3 destination,
                              float TiltSpeed, float clampRotaAngle);
  static Vector3 TiltBodyOnMoveZReturn(const Ref<Transform>& airPlaneTrans, const Ref<Transform>& rotaBody,
                                       Vector3 destination, float TiltSpeed, float clampRotaAngle);
  // Pitch with acceleration toward an end speed, clamped to +-clampRotaAngle.
  static void TiltBodyOnMoveX(const Ref<Transform>& rotaBody, float curentSpeed, float EndSpeed, float multConst,
                              float TiltSpeed, float clampRotaAngle);
  static Vector3 TiltBodyOnMoveXReturn(const Ref<Transform>& rotaBody, float curentSpeed, float EndSpeed,
                                       float multConst, float TiltSpeed, float clampRotaAngle);
  // Roll from turning; the yaw difference since the last update is not wrapped.
  static void TiltBodyOnMoveZ(const Ref<Transform>& rotaBody, float TurnTiltSpeed, float TurnTiltForce,
                              float& rotaZAtOldFrame, float& subtracHover, float& hTiltZ);
  // As above, levelling out at TurnTiltSpeed x SpeedReturn while the yaw stands still.
  static void TiltBodyOnMoveZType1(const Ref<Transform>& rotaBody, float TurnTiltSpeed, float TurnTiltForce,
                                   float SpeedReturn, float& rotaZAtOldFrame, float& subtracHover, float& hTiltZ);
  // Pitch from moving. Its memory comes by address: by reference it would be ambiguous with the
  // pitch-with-acceleration form above, which takes six values.
  static void TiltBodyOnMoveX(const Ref<Transform>& rotaBody, float TurnForwardSpeed, float TurnForwardForce,
                              float moveSpeed, float* subtracHover, float* hTiltX);
  // Roll and pitch together: subtracHover and hTilt hold (pitch, roll).
  static void TiltBodyOnMove(const Ref<Transform>& rotaBody, float TurnTiltSpeed, float TurnTiltForce,
                             float TurnForwardSpeed, float TurnForwardForce, float moveSpeed, float& rotaZAtOldFrame,
                             Vector2& subtracHover, Vector2& hTilt);
  // The tilt factor's step: toward +1 or -1 past the dead band, else back toward 0.
  static float CalculatorSubtracHover(float SubtracAngle, float TurnTiltSpeed, float subtracHover);

  // ---- pooled explosions and projectiles
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;
  // Damage from the firing bot's configuration (its ammunition's rings, or its own when outside).
  static void SpawmExplosion(const Ref<GameObject>& explosionObject, const Ref<BotNetwork>& botNet, Vector3 spawmPot,
                             int32_t RadiusDamageAreasIndex, bool isOutRadiusDamage, bool shooterIsPlayer,
                             int32_t shootrtId, int32_t DeadByExplosion, float mutipleDamage);
  // A flat damage and radius.
  static void SpawmExplosion(const Ref<GameObject>& explosionObject, int32_t damage, float radious, Vector3 spawmPot,
                             bool shooterIsPlayer, int32_t shootrtId, bool isShakeCamera, float shakeViolence,
                             float maxDistanShake, float mutipleDamage);
  // The first ring of an ammunition; without rings the copy is a harmless effect.
  static void SpawmExplosion(const Ref<GameObject>& explosionObject, const Ref<AmmoAttribute>& ammoAttribute,
                             Vector3 spawmPot, bool shooterIsPlayer, int32_t shootrtId, float mutipleDamage);
  // The five projectile forms; each gives the set-up projectile, or none when an argument it
  // tests is missing.
  static Ref<RocketMove> SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                     const Ref<BotNetwork>& botNet, Vector3 startPos, Quaternion startRota,
                                     bool isPlayerShoot, bool isFollowRocket, int32_t rocketType, float moveSpeedInput,
                                     float timeAutoExplosion, float mutipleDamage);
  static Ref<RocketMove> SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                     const Ref<BotNetwork>& botNet, Vector3 startPos, Quaternion startRota,
                                     float rotaSpeedInput, bool isPlayerShoot, bool isFollowRocket, int32_t rocketType,
                                     float moveSpeedInput, float timeAutoExplosion, float mutipleDamage);
  static Ref<RocketMove> SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target,
                                     const Ref<BotNetwork>& botNet, Vector3 startPos, bool isOutRadiousDmg,
                                     Quaternion startRota, bool isPlayerShoot, bool isFollowRocket, int32_t rocketType,
                                     float moveSpeedInput, float timeAutoExplosion, float mutipleDamage);
  static Ref<RocketMove> SpwamRocket(const Ref<GameObject>& rocketSource, const Ref<Transform>& target, int32_t damage,
                                     int32_t radious, Vector3 startPos, Quaternion startRota, bool isPlayerShoot,
                                     int32_t shooterID, bool isFollowRocket, int32_t rocketType, float moveSpeedInput,
                                     float timeAutoExplosion, float mutipleDamage);
  static Ref<RocketMove> SpwamRocket(const Ref<GameObject>& rocketSource, Vector3 destination,
                                     const Ref<BotNetwork>& botNet, Vector3 startPos, Quaternion startRota,
                                     float rotaSpeedInput, bool isPlayerShoot, bool isFollowRocket, int32_t rocketType,
                                     float moveSpeedInput, float timeAutoExplosion, float mutipleDamage);

  // ---- spawning by id and carried units
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // One bot of the statistics id, where the bot manager chooses (with the campaign's own
  // statistics when the bot array has them); nothing for a negative id or without a manager.
  static Ref<BotNetwork> SpawmBotByID(int32_t botID);
  // Carry entries expanded in order: each entry Amount times, each of its configs WeightCount
  // times within one repetition.
  static List<Ref<BotSpawnConfig>> GetListBotSpawnConfigCarryAttributes(const List<Ref<CarryAttribute>>& carry);
  // The statistics ids of what the bot carries, expanded the same way.
  static List<int32_t> GetListBotIDOnCarryAttributes(const Ref<BotNetwork>& botNet);
  // One carry entry of the bot, expanded; carryAttributes receives a copy of the bot's carry list
  // whenever the bot has one, even when the entry itself gives nothing.
  static List<Ref<BotSpawnConfig>> GetListBotInCarryAttributesItem(const Ref<BotNetwork>& botNet, int32_t itemIndex,
                                                                   List<Ref<CarryAttribute>>& carryAttributes);

  // ---- destinations of a house's bots
  // The caller's provider of every bot of its own kind. The bots are only read during the call, so
  // they come as plain pointers: sharing each one's ownership for that would cost more than the
  // choice itself.
  using EventHandler = VelmorFW::EventDriven::Delegate<std::vector<const BotNetwork*>()>;
  // Spreads the bots of one kind over their house's destinations: the lowest index no bot of the
  // house holds while the house is not yet filled to percentFill (and the kind has at most
  // maxBotSameType bots), otherwise a fresh random index (with anyIndex, a random index that may
  // be the current one). Sets botNet.HousePosIndex and returns that destination; nothing without a
  // house with destinations.
  static std::optional<Vector3> GetBotDestinations(const Ref<BotNetwork>& botNet, const EventHandler& GetAllBotType,
                                                   int32_t maxBotSameType, float percentFill, bool anyIndex = false);

  // ---- index and value helpers
  static int32_t ClampIndex(int32_t current, int32_t Max);
  static int32_t FindIndex(int32_t CurrentIndex, int32_t ListCount);
  static float CampValueTu01(float InputValue, float MinValue, float MaxValue);

  // ---- tables, kind tests, curves, checks, texts
  static AirPlaneMovePos GetDefaultAirPlaneMovePos(AirPlanePosType airPlanePosType);
  static int32_t GetCurrentMap(const std::vector<const IMapValue*>& maps);
  static void GetCurrentMapPos(AirPlaneMapMove& CurrentMap, const std::vector<AirPlaneMapMove>& maps);
  static Ref<Transform> TargetTrans();
  static float GetCurrentPercentHP(const Ref<BotNetwork>& botNet);
  static bool IsSoldierT(const Ref<EnemyStats>& enemyStats);
  static bool IsVehicleNoTankT(const Ref<EnemyStats>& enemyStats);
  static bool IsTankT(const Ref<EnemyStats>& enemyStats);
  static bool IsAirplaneT(const Ref<EnemyStats>& enemyStats);
  static void ScaleTimeAnimCurver(AnimationCurve* animCurve, float newTime, bool SmoothTangents, float smoothValue);
  static void MoveLastKeyValue(AnimationCurve& animationCurve, float inPutValue);
  static float GetRandom(std::pair<float, float> minMaxValue);
  static std::string stringColor(const std::string& conten);
  static std::string stringColor(const std::string& conten, Color color);
  static Str ConverDotsToComma(const Str& convertStr);
  static Str ConverCommaToDots(const Str& convertStr);
  static std::string ConvertToDots(double numberConvert);
  static void WarningNotice(const std::string&) {}
  static void ErrorNotice(const std::string&) {}
  // Logs textShow in red when the reference is absent.
  template <class T>
  static void CheckInput(const Ref<T>& componentCheck, const std::string& textShow) {
    if (!componentCheck) Debug::LogError(stringColor(textShow));
  }
  // Fills a missing component reference from an object, logging what is missing.
  template <class T>
  static void CheckInput(Ref<T>& componentCheck, const Ref<GameObject>& targetCheck, const std::string& typeName) {
    if (componentCheck) return;
    if (!targetCheck) {
      Debug::LogError(stringColor("Miss gì đó rùi"));
      return;
    }
    componentCheck = targetCheck->GetComponent<T>();
    if (!componentCheck)
      Debug::LogError("Không tìm thấy " + stringColor(typeName, Color::Red()) + " Trong " +
                      stringColor(targetCheck->Name()));
  }
};
