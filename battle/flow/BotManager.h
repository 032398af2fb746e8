#pragma once
// The battle scene's owner of every enemy and allied bot: it expands spawn lists into one
// statistics record per bot, reuses a hidden bot of the same model or makes one from the model's
// template, gives it its identity and role, places it or holds it back, steps every bot's AI each
// frame, reports deaths and scores, hides dead bots for reuse, and answers the house, way-point,
// target and aim queries over its bots. Main loop only.
#include <map>
#include <string>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "battle/flow/VersionedList.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class BotNetwork;
class EnemyAirDrop;
class ThreatScan;

class BotManager : public Component, public BattleMessageKinds {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using MapHouse = Korvane::ConfigData::Models::MapHouse;
  using SpawnList = List<Ref<BotSpawnConfig>>;
  using Houses = List<Ref<MapHouse>>;
  using Bot = Ref<BotNetwork>;
  using SpriteRef = std::shared_ptr<Sprite>;
  enum class SpawnType : int32_t { None = 0, Boat = 1, Aircraft = 2, Car = 3 };

  // ---- fields
  Ref<Transform> botAnimatorSpawnPoint;
  // Numbered, so that the threat scan's later pellets tell it unchanged without comparing it.
  VersionedList<Bot> Bots;
  std::vector<Bot> BotHides;
  std::vector<Bot> BotActiveAfterDies;
  // The friendly supply crates now on the field; they add and remove themselves.
  std::vector<Ref<EnemyAirDrop>> listAirDropSpawn;
  Void<Ref<Transform>, SpriteRef, Ref<Korvane::ConfigData::Models::SkillPoison>> SocketO_BotTakePoison;
  Void<Ref<Transform>, SpriteRef, int> SocketO_BotTakeSkill;
  Void<Ref<Transform>, SpriteRef, float> SocketO_BotActionWarning;
  Void<Bot> SocketO_BotReSpawn;
  Void<Ref<Transform>> SocketO_BotSpawn;
  Void<Bot, int> SocketO_BotRequestStarSpawn;
  Void<Ref<Transform>> SocketO_BossSpawn;
  Void<Ref<Transform>, SpriteRef> SocketO_AirDropSpawn;
  Void<Ref<Component>> SocketO_BotAnimatorSpawn;
  Void<int, int, bool> SocketO_CheckAchievement2;
  Void<float, int, bool> SocketO_CheckAchievement3;
  Void<int, int, bool, bool> SocketO_BotDie;
  Void<int, int, bool, bool> SocketO_BotDieStar;
  Void<int, int, bool> SocketO_CheckSlowmotion;
  Void<> SocketO_ShowSlowmotion;
  Void<int> SocketO_NewRound;
  Void<Ref<EnemyStats>> SocketO_BossDie;
  Void<Ref<Transform>, int, bool> SocketO_DamageRender;
  Void<> SocketO_ShowMedalPerfect;
  VelmorFW::EventDriven::TED_ReturnMessage<bool> SocketO_GetWarning;
  VelmorFW::EventDriven::TED_ReturnMessage<Vector3> SocketO_GetSpawnPoint;
  // Every enabled bot AI's per-frame step, in the order they were added.
  Void<> BotStateUpdater;
  bool IsSpawnBotOnStart = false;
  SpawnList spawnConfig;
  std::map<std::string, Ref<GameObject>> botResource;
  int spawnCount = 0;
  int totalBot = 0;
  bool OnRestoreHPOnKillSoldier = false;
  float percentHPRecoverCampain = 0.02f;
  float percentHPRecoverRank = 0.02f;
  bool ShowEffectHeal = true;
  bool useNewAchivement = false;
  Ref<GameObject> healBarBossSource;
  bool SpawnBotOnStartDone = true;
  int killBotErrorAmount = 0;
  WaitForSeconds wait1s{1}, wait2s{2}, wait5s{7}, wait10s{10};
  Ref<Camera> CurentAimCam;
  bool checkDistance = false;
  bool useReverse = true;

  // The battle's manager, found at the first ask after a scene load. A caller that keeps it across
  // a scene load takes a copy; one that only uses it at once reads it in place.
  static const Ref<BotManager>& Instance();
  static void Reset() { _Instance = nullptr; }
  Ref<Korvane::ConfigData::Models::BotConfig> BotConfig() const;
  Ref<GameObject> HealBarBossSource();
  static Ref<GameObject> GetBotPrefabByName(const std::string& botName);

  // ---- spawning
  void OnJoinedBattle();
  void SpawnBotOnStart();
  void HideAll(const SpawnList& spawnConfig, int roundIndex);
  Bot SpawnBot(const Ref<BotSpawnConfig>& botSpawnConfig, Vector3 position, SpawnType spawnType,
               const Ref<Transform>& parent);
  std::vector<Bot> SpawnBot(const SpawnList& spawnConfig, Vector3 position, int spawnRadius, SpawnType spawnType,
                            const Ref<Transform>& parent, const List<Vector3>& positions, float radiusBoatType);
  // The core of every spawn: one bot per record of allStat.
  std::vector<Bot> SpawnBotCore(const std::vector<Ref<EnemyStats>>& allStat, const SpawnList& spawnConfig,
                                const List<Vector3>& positions, SpawnType spawnType, const Ref<Transform>& parent,
                                bool ignoreTimeSpawn, float radiusBoatType);
  std::vector<Ref<EnemyStats>> GetAllStat(const SpawnList& spawnConfig);
  int GetSpawnCount() { return ++spawnCount; }
  int GetBotArrayIndex() const;
  static std::string GetBotNextName(const Ref<EnemyStats>& stats);
  void ThreatenBot(const Ref<Transform>& shootFrom, Vector3 shootPoint);
  // Holds one shot of the player open while it lives: its pellets' ThreatenBot calls share one
  // check of the bots (see ThreatScan).
  class Shot {
   public:
    explicit Shot(Ref<BotManager> manager);
    ~Shot();
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

   private:
    Ref<BotManager> manager_;
  };
  void HideBot(const Bot& botBeHide, bool isWaiting, float waitTime);
  bool ConditionShowWarning(const Bot& bot, bool forShow) const;
  void OnEndGame() { StopAllCoroutines(); }

  // ---- death, score, respawn
  bool BotDieLocal(const Bot& bot, int shooterID, bool shooterIsPlayer, int waitHidenTime);
  void BotDieNetwork(int botID, int nextHouse, int shooterID, bool shooterIsPlayer, int nextWeapon, const Str& nextName,
                     int time, int waitHidenTime);
  void KillBot(int botType, int botId, int point, float achivementPoint, bool shooterIsPlayer, bool slowmotion,
               bool checkSlowmotion, bool deadByExplosion);
  void KillBot(const List<Ref<CarryAttribute>>& temp);
  void KillBotOnOnCarryAttributes(const List<Ref<CarryAttribute>>& attributes);
  void HandleScore(bool killed, int botType);
  void KillBotError(const Ref<EnemyStats>& kind);
  void Respawn(const Bot& bot);
  Routine WaitAndSwap(Bot bot, int nextHouse, Str nextName, int nextWeapon, int time, bool updatePosition,
                      int houseIndexInConfig);
  Routine WaitAndHide(Bot bot, bool isWaiting, bool addHide, float waitTime);
  // The hide itself, for the life numbered `life` (the bot's id when the hide was asked).
  void HideNow(const Bot& bot, int life, bool addHide);
  Routine WaitMoveAndHide(Bot bot, Vector3 movePoint, bool isWaiting, bool addHide, float waitTime);
  bool ShowActiveBot(const Bot& dead);
  void SetNewHouse();
  std::vector<Bot> GetSoldier() const;
  // Whether fewer than `limit` bots would be in GetSoldier (stops counting at the limit); when
  // so and `soldiers` is given, it holds GetSoldier's list.
  bool FewerSoldiersThan(int limit, std::vector<Bot>* soldiers = nullptr) const;
  // Drops from `open` every house that a live soldier (of the move type, or of any when
  // moveType < 0) holds, the houses GetSoldierHouses would list, and stops walking the bots once
  // none is left open.
  void DropTakenSoldierHouses(std::vector<const Ref<MapHouse>*>& open, int moveType) const;
  bool HaveBot(const Map<int32_t, int32_t>& BotKilled) const;
  void ShowWarning();
  void KillAll();
  Bot GetBotNetwork(int botID) const;
  Bot GetBotNetworkById(int botID) const;
  Bot GetRandomBot() const;
  Bot GetBotFlame() const;
  Routine ShowPopupCleanBot();
  void CleanBot();

  // ---- houses and way points by kind
  // clang-format off
#define SHOREHOLD_HOUSE_QUERIES(X) \
  X(GetSoldierHouses) \
  X(GetFriendHouses) \
  X(GetAircraftHouses) \
  X(GetAirplaneHouses) \
  X(GetBoeingCarryAnimatorHouses) \
  X(GetStaticHouses) \
  X(GetHe111Houses) \
  X(GetBattleShipHouses) \
  X(GetHeliTransportHouses) \
  X(GetFlameTankHouses) \
  X(GetStaticDropHouses)
#define SHOREHOLD_HOUSE_QUERIES_MOVE(X) \
  X(GetSoldierHouses) \
  X(GetTankHouses) \
  X(GetVehicleHouses) \
  X(GetBoatHouses) \
  X(GetTankDesantHouses) \
  X(GetRoadKillScumHouses) \
  X(GetMechHouses) \
  X(GetContainerHouses) \
  X(GetFlameHouses) \
  X(GetFlowFlameHouses) \
  X(GetThrowerFlameHouses) \
  X(GetBallFlameHouses) \
  X(GetSpecialFlameHouses) \
  X(GetHeavyHouses) \
  X(GetArmorRocketHouses) \
  X(GetJeepCarHouses) \
  X(GetBTRHouses) \
  X(GetStuGIVPHouses) \
  X(GetSuicideHouses) \
  X(GetSwimmingCarHouses)
#define SHOREHOLD_WAY_POINT_QUERIES(X) \
  X(GetTankWayPoints) \
  X(GetVehicleNoTankWayPoints) \
  X(GetHelicopterWayPoints) \
  X(GetDroneWayPoints) \
  X(GetAircraftWayPoints) \
  X(GetAirplanetWayPoints) \
  X(GetSwimmingCarWayPoints)
#define SHOREHOLD_DECLARE_HOUSES(name) Houses name() const;
#define SHOREHOLD_DECLARE_HOUSES_MOVE(name) Houses name(int moveType) const;
#define SHOREHOLD_DECLARE_WAY_POINTS(name) List<int32_t> name() const;
  SHOREHOLD_HOUSE_QUERIES(SHOREHOLD_DECLARE_HOUSES)
  SHOREHOLD_HOUSE_QUERIES_MOVE(SHOREHOLD_DECLARE_HOUSES_MOVE)
  SHOREHOLD_WAY_POINT_QUERIES(SHOREHOLD_DECLARE_WAY_POINTS)
#undef SHOREHOLD_DECLARE_HOUSES
#undef SHOREHOLD_DECLARE_HOUSES_MOVE
#undef SHOREHOLD_DECLARE_WAY_POINTS
  // clang-format on

  // ---- targets and aim assistance
  int GetFriendAmount() const;
  std::vector<Ref<Transform>> GetFriendTargets() const;
  std::vector<Ref<Transform>> GetBotNotFriend() const;
  std::vector<Bot> GetBotNetNotFriend() const;
  bool ConditionBotNotFriend(const Bot& x) const;
  std::vector<Ref<Transform>> RocketBossTarget(const std::vector<Bot>& listBots) const;
  std::vector<Ref<Transform>> RocketAirCraftTarget(const std::vector<Bot>& listBots) const;
  std::vector<Ref<Transform>> HeliSupportTarget() const;
  std::vector<Ref<Transform>> HeliSupportVehicleTarget(const std::vector<Bot>& listBots) const;
  std::vector<Ref<Transform>> HeliSupportSoldierTarget(const std::vector<Bot>& listBots) const;
  std::vector<Ref<Transform>> HeliSupportFlyTarget(const std::vector<Bot>& listBots) const;
  // The aim points of the live enemy boats within 200 of the local player.
  std::vector<Ref<Transform>> GetBoat() const;
  // The aim points of the live friendly helicopters within radius of center.
  std::vector<Ref<Transform>> GetFriendHelicopters(Vector3 center, float radius) const;
  std::vector<Ref<Transform>> GetBotLockTarget(const Ref<Transform>& currentPosition) const;
  // The local player's running rocket effect (0 none, 1 electricity, 2 frozen, 3 flame).
  int32_t GetCurrentEffectType() const;
  std::vector<Bot> FindClosestEnemySlow(Vector3 position, float bestDistSqr) const;
  int EnemyAmount() const;
  int EnemyAmount(int type) const;
  int VehicleAmount() const;
  std::vector<Bot> BestEnemyForFireAssist(const Ref<Transform>& looker, float radius);
  Bot GetBestEnemyForAutoAim(const Ref<Transform>& looker, float maxAngle) const;
  Bot GetBestEnemyForAimAssist(const Ref<Transform>& looker, float targetRadius, Ref<Transform>& legal) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine SpawnBotAsync(std::vector<Ref<EnemyStats>> allStat, SpawnList list, int cap);
  void StartSpawn(const SpawnList& list, int cap);
  void Announce(const Bot& bot, bool firstPlacement);
  // Writes the placement to the battle trace (a spawn, or a reuse of a hidden object) and tracks it.
  void LinkTag(const Bot& bot, const Ref<EnemyStats>& record, bool firstLife);
  void LinkScreen(const Bot& bot);
  static void TracePlacement(const Bot& bot);
  // Lowers the live count by what this bot's life added to it.
  void ReleaseLiveCount(const Bot& bot);
  Ref<GameObject> TemplateOf(const std::string& model);
  std::vector<Bot> Targets(const std::vector<Bot>& listBots) const {
    return listBots.empty() ? Bots.Items() : listBots;
  }
  int spawnTask_ = 0;
  // Made at the first shot (shared, so that this header needs only its name).
  std::shared_ptr<ThreatScan> threats_;
  ThreatScan& Threats();
  static inline Ref<BotManager> _Instance;
};
