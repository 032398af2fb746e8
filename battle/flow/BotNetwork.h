#pragma once
// The hub on the root of every bot: its identity, hit points, house and death state; the links
// between the bot's components; the damage entries; placement in the map; the firing events.
#include <functional>
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/flow/BotLink.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class StateController;
class EnemyHealth;
class EnemyShooter;
class SetShadow;
class HealthBarBoss;
class EnemyColliderAutoAim;
class EnemyExplosion;
class EnemyCarry;
class EnemyVoice;
class EnemyTurretLookAt;
class EnemyFollow;
class EnemyRotationOffset;
class EnemyActionWaring;
class UIRemotePlayerInfo;
class UITakeSkillInfo;

// The kind of house a bot's template asks for; None lets the enemy kind decide.
enum class BotHouseType : int32_t {
  None = 0,
  FriendPosition = 1,
  SoldierPosition = 2,
  TankPosition = 3,
  MovePosition = 4,
  FlyPosition = 5,
  DronePosition = 6,
  SwimPosition = 7,
  AirlinePosition = 8,
  AirplanePosition = 9,
  SuicidePosition = 10,
  BoeingCarryPosition = 11,
  HeliCarryPosition = 12,
  TankDesantPosition = 13,
  RoadKillScumPostion = 14,
  MechPositition = 15,
  AirdropPosition = 16,
  StaticPosition = 17,
  StaticDropPosition = 18,
  SwimmingCarPosition = 19,
  FlamePosition = 20,
  FlowFlamePosition = 21,
  ThrowerFlamePosition = 22,
  BallFlamePosition = 23,
  SpecialFlamePosition = 24,
  He111Position = 25,
  HeavyPosition = 26,
  BattleShipPosition = 27,
  ArmorRocketPosition = 28,
  HeliTransportPosition = 29,
  FlameTankPosition = 30,
  JeepCarPosition = 31,
  BTRPosition = 32,
  StuGIVPPosition = 33,
  VehicleBossPositition = 34,
  ContainerPositions = 35,
};

class BotNetwork : public Component, public BattleMessageKinds {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  using MapHouse = Korvane::ConfigData::Models::MapHouse;
  using WeakPointAttribute = Korvane::ConfigData::Models::WeakPointAttribute;
  using BotNetProfile = Korvane::ConfigData::Models::BotNetProfile;
  using BotChangeHealthData = Korvane::ConfigData::Models::BotChangeHealthData;
  using DeadCallBack = VelmorFW::EventDriven::Delegate<void(const Ref<BotNetwork>&)>;

  Ref<BotNetProfile> Profile;
  int Health = 100;
  int Elo = 0;
  Ref<MapHouse> House;
  Ref<Transform> WeaponRoot;
  bool ShowDebug = false;
  Void<> Suicide;
  Void<> Fire;
  Void<> Reload;
  Void<> Grenade;
  Void<> IsHit1;
  Void<> IsHit2;
  Void<> IsHit3;
  Void<bool> IsDead;
  Void<bool> IsDeadOnVehicle;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionThrowGrenade;
  Void<int> DamageGet;
  VelmorFW::EventDriven::TED_ReturnMessage<float> SocketI_GetDeathStyle;
  // Skill kind and strength → icon; answered by the battle screen's damage layer for a bot with a
  // skill-effect widget.
  VelmorFW::EventDriven::TED_ReturnMessage<EffectSkillType, float, std::shared_ptr<Sprite>> SocketO_GetSourceByType;
  Void<> SocketO_OutOfSpawn;
  Void<int> SocketO_HealthChanged;
  Void<Ref<WeakPointAttribute>> SocketO_WeakpointChanged;
  Void<int, Ref<GameObject>> SocketO_OnGetEffect;
  Void<Ref<Transform>> SocketO_OnIsTargetOfRocket;
  // The overhead tag with the bot's health, when its template has one.
  Ref<UIRemotePlayerInfo> UIPlayerInfo;
  // The widget that shows the slow and poison on the bot, when its template has one.
  Ref<::UITakeSkillInfo> UITakeSkillInfo;
  BotLink<StateController> state;
  Ref<EnemyHealth> health;
  Ref<EnemyColliderAutoAim> colliderAutoAim;
  Ref<Transform> healthBar;
  Ref<Transform> legal;
  std::vector<Ref<Transform>> legals;
  std::vector<Ref<Transform>> fireAssistCheckPos;
  Ref<Transform> tutorialLook;
  Ref<EnemyTurretLookAt> turretLookAt;
  Ref<EnemyShooter> shooter;
  Ref<EnemyExplosion> explosion;
  // Keeps the bot at the player's firing position when the player swaps positions.
  Ref<EnemyFollow> follow;
  Ref<EnemyRotationOffset> enemyRotationOffset;
  // The warning shown over the bot before its special attack or suicide run.
  Ref<EnemyActionWaring> enemyActionWaring;
  // The units this enemy carries and unloads, when it is a carrier.
  Ref<EnemyCarry> carry;
  Ref<SetShadow> setShadow;
  Ref<HealthBarBoss> healthBarBoss;
  int timeAutoHiden = -1;
  int HousePosIndex = 0;
  bool isRestoringHP = false;
  int hpToRestoring = 0;
  int maxAttack = 0;
  bool Dead = false;
  float DeadByExplosion = 0;
  bool IsDuplicateHouse = false;
  float totalDamageScale = 1;
  bool isImmortal = false;
  BotHouseType houseType = BotHouseType::None;
  struct FireAssistData {
    Ref<Transform> ObjCollier;
    float distanceToCrossHair = 0;
  };
  std::vector<FireAssistData> fireAssistDatas;
  bool hidenRedMask = false;
  bool HaveBotSpawn = false;
  Ref<GameObject> BossHealBar;

  // The kind (the AI's statistics record), or null.
  Ref<EnemyStats> Kind() const;
  // The same record read in place, without taking a share of it: for the checks that run over
  // every bot each frame. Valid until the bot's state controller or its kind changes.
  const EnemyStats* KindRecord() const;
  // The id of this life (the profile's house id; 0 before the first placement).
  int Id() const;

  // ---- damage and death
  void BotTakeDamage(bool shooterIsPlayer, int shooterID, int dmg, bool showDamageRender);
  void BotTakeDamage(const Ref<WeakPointAttribute>& weakPointAttribute, int shooterID, int dmg, Vector3 bulletEnd,
                     bool showDamage);
  void BotTakeDamageArmor(bool shooterIsPlayer, int shooterID, int dmg, bool showDamageRender);
  void BotTakeDamageNetwork(const Ref<BotChangeHealthData>& data);
  bool IsBossDead(const Ref<WeakPointAttribute>& weakPointAttribute, int dmg) const;
  void BotTakeSlow(const Ref<Korvane::ConfigData::Models::SkillSlow>& skillSlow);
  void BotTakePoison(const Ref<Korvane::ConfigData::Models::SkillPoison>& skillPoison, DeadCallBack deadCallBack);
  void DieNetwork(int shooterID, bool shooterIsPlayer, int nextWeapon, const Str& nextName);
  void GetDeadByExplosionType(Vector3 explosionPoint, int defaultValue);
  void SetExplosion();

  // ---- placement, aim points, firing
  void UpdateHouse(bool updatePosition, int houseIndexInConfig);
  void UpdateProfile(bool updatePosition);
  void UpdateWayPoint();
  void OnLocalPlayerSwap(Vector3 housePos);
  Ref<Transform> FindLegal(const Ref<Transform>& currentPosition) const;
  void OnStartActtack();
  void OnStartPatrol();
  void FireBulletEvent();
  void FireBzkEvent();
  void FireBombEvent(const Ref<Transform>& muzzle);

  // ---- queries and small operations
  bool HaveFollow() const { return static_cast<bool>(follow); }
  bool HaveTurret() const;
  bool HaveTurretLookAt() const { return static_cast<bool>(turretLookAt); }
  bool HaveEnemyRotationOffset() const { return static_cast<bool>(enemyRotationOffset); }
  Ref<EnemyRotationOffset> GetEnemyRotationOffset() const { return enemyRotationOffset; }
  // The kind's star count and the current health, as the overhead tag asks for them.
  float KindStar();
  int CurrentHealth() { return Health; }
  // What the enemy shouts, held by its AI state; none for an enemy that never speaks.
  Ref<EnemyVoice> GetEnemyVoice() const;
  bool HaveVoice() const { return static_cast<bool>(GetEnemyVoice()); }
  void ShowShadow(bool IsShow);
  void SetTimeAutoHidenOnDead(int timeSet) { timeAutoHiden = timeSet; }
  static void SetGlobalScale(const Ref<Transform>& transform, Vector3 globalScale);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

  // The amount this life added to the bot manager's live count (its record's BotAmount when the
  // timed spawn made it), and the spawn task that counted it.
  int liveCountAmount = 0;
  int liveCountTask = 0;
  // Set at the first placement: later placements of this object are reuses (for the trace).
  bool placedBefore = false;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine BossBarTask();
  Routine RestoreHP();
  Routine RespawnWeakpointAsync(Ref<WeakPointAttribute> weakPoint);
  Routine PoisonTask(Ref<Korvane::ConfigData::Models::SkillPoison> skillPoison, DeadCallBack deadCallBack);
  Routine FireBulletTask();
  Routine FireBzkTask();
  // Shots of a gun mount at the bots its finder picks (never at the player).
  Routine FireTurretTask();
  void RegenHealthOnKillSoldier(int shooterID);
  void Link();
  void Unlink();
  void LinkCarry(bool on);
  void LinkActionWarning(bool on);
  void ShowHealthOnTag();
  void LinkVoice(bool on);
  bool linked_ = false;
};
