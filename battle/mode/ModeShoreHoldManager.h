#pragma once
// The main mode's battle manager in the main-mode map scenes: it picks the turret position of the
// level, places the turret the player owns, seats the player on it and gives the turret's health
// to the player; it runs the level's rounds once a second, counts kills against each round's kill
// table and the two star missions, ends the match after the last round, uploads the map result to
// the leaderboard, and decides when an interstitial is shown between rounds and at the end.
// Main loop only, except the analytics and mission-log calls at the spawn, which run on workers.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "base/Seam.h"
#include "battle/MessageKinds.h"
#include "battle/mode/BaseTurret.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class TurretRotationOffset;

namespace ShoreHold {
class ModeShoreHoldManager;

// The main mode's links to the battle screen's hub (the match end, the more-supporters popup, the
// end-game timing). Served by the hub; with none the mode plays without it.
class ModeHubLinks : public Seam<ModeHubLinks> {
 public:
  virtual ~ModeHubLinks() = default;
  virtual void Link(ModeShoreHoldManager& mode) = 0;
  virtual void Unlink(ModeShoreHoldManager& mode) = 0;
};

class ModeShoreHoldManager : public Component, public BattleMessageKinds {
  // The hub links through the mode's own flags.
  friend struct ModeHubWiring;

 public:
  using FightRoundConfig = Korvane::ConfigData::Models::FightRoundConfig;
  using TurretData = Korvane::ConfigData::Models::TurretData;
  using KillTable = Map<int32_t, int32_t>;
  using LeaderboardRequest = Korvane::API::SharedData::Models::RequestData::UpdateLeaderBoardShoreholdRequestData;
  using LeaderboardRow = Korvane::API::SharedData::Models::ResponseData::MShoreholdLeaderboard;

  // How long the round loop waits, paused, for the ad service to report an interstitial closed,
  // shown or failed, in real seconds. A callback that never comes must not freeze the battle.
  static constexpr float kAdWaitLimit = 30;
  // The ad log's types of the two interstitials.
  static constexpr int32_t kAdLogEndGame = 26, kAdLogEndRound = 28;
  // How long the overlay announces an end-of-round ad, in game seconds.
  static constexpr float kAdOverlaySeconds = 2.5f;

  // ---- scene references
  std::vector<Ref<Transform>> turretSpawnPoints;
  std::vector<Ref<Transform>> bombNapalmStrikes;
  Ref<Transform> turretSpawnPoint;
  Ref<Transform> turretMesh;
  Ref<GameObject> turretBroken;
  Ref<GameObject> Ui_Ad_Will_PlayObj;
  Ref<CanvasGroup> ui_KillMark;

  // ---- battle state
  int32_t currentRound = 0;
  int32_t currentTime = 0;
  int32_t totalTime = 0;
  Ref<FightRoundConfig> RoundConfig;
  List<Ref<FightRoundConfig>> FightRounds;
  KillTable BotKilled;
  KillTable MissionBotKilled1, MissionBotKilled2;
  KillTable TotalBotKilled = NewMap<int32_t, int32_t>();
  List<Ref<TurretData>> turretDatas = NewList<Ref<TurretData>>();
  Ref<Transform> player;
  Ref<BaseTurret> turret;
  bool showWarning = false;
  bool InterstitialShowed = true;
  Ref<LeaderboardRequest> reqData;
  Ref<TurretRotationOffset> turretRotationOffset;

  // ---- messages
  Void<> SocketO_MatchEnd;
  Void<int32_t> SocketO_NewRound;
  Void<Str, int32_t> SocketO_ShowWarning;
  Call<Ref<Transform>> SocketO_LocalSpawn;
  Void<int32_t> SocketO_TimeChange;
  Void<Str> SocketO_RoundChange;
  Void<int32_t> SocketO_DefaultHealth;
  Void<KillTable, bool> SocketO_Mission;
  Void<> SocketO_MissionBotKilledChanged1, SocketO_MissionBotKilledChanged2;
  Void<Ref<Transform>> SocketO_RotationX, SocketO_RotationY;
  Query<bool, Vector3> SocketO_GetRandomPoint;
  Query<KillTable> SocketO_GetTotalBotKilled;
  Query<int32_t> SocketO_GetTime;
  Query<std::pair<int32_t, int32_t>> SocketO_GetRound;
  Void<Ref<LeaderboardRequest>, List<Ref<LeaderboardRow>>> SocketO_UpdateLeaderboard;
  Void<int32_t> SocketO_MissionResult;
  Query<float> SocketO_GetTimeShowEndGame;
  // The hub's buy-more-supporter layer: shown on this request, and whether it is up.
  Void<> SocketO_ShowPopupMoreSupporter;
  Query<bool> SocketO_GetPopupMoreSupporter;
  Call<bool> SocketO_OnJoinedBattle;
  Call<bool> SocketO_Dead;

  static Ref<ModeShoreHoldManager> Instance();
  static void Reset() { _instance = nullptr; }

  // ---- joining and spawning
  void Setup();
  void OnJoinedBattle(bool newRoom);
  void OnLocalSpawn(Ref<Transform> localPlayer);
  void OnPlayerDead(bool isDead);
  void OnBotAnimatorSpawn(Ref<Component> enemy);
  Vector3 GetRandomPoint(bool isHelicopter);
  Vector3 OnGetSpawnPoint();
  bool OnGetWarning() { return showWarning; }
  int32_t OnGetCurrentRound() { return currentRound; }
  int32_t GetTime() { return totalTime; }
  std::pair<int32_t, int32_t> GetRound();
  KillTable GetTotalBotKilled() { return TotalBotKilled; }

  // ---- rounds
  void OnBotDie(int32_t botType, int32_t botId, bool shooterIsPlayer, bool deadByExplosion);
  void OnBotDieStar(int32_t botType, int32_t botId, bool shooterIsPlayer, bool deadByExplosion);
  void GetRoundConfig();
  void ResetRound();
  void ShowCurrentRound();
  void ShowMissionResult();
  bool PassMissionBotKilled1();
  bool PassMissionBotKilled2();
  int32_t NumberMissionBotMustKill1(int32_t botType);
  int32_t NumberMissionBotMustKill2(int32_t botType);
  void ShowWarning();
  // Logs the kill table (kind id to kills) as a JSON object, for the level designers.
  void SerializeBotKilled();
  // Whether the round loop has passed its match end.
  bool MatchOver() const { return matchOver_; }

  // ---- server calls and ads
  void UpdateLeaderboard(bool isGetStart);
  void StartBattleAnalyticsCallAsync();
  void LogDeadMissionAsync();
  bool PassAdEndRound();
  bool PassAdEndGame();
  bool PassAdEnd(int32_t kind);
  void LoadAdEndRound();
  void LoadAdEndGame();
  void ShowAds(int32_t kind);
  void IsPause(bool isPause);
  void OnInterstitialClosed();
  void OnInterstitialShowSucceeded();
  void OnInterstitialShowFailed();
  void DisableAdWillPlay();
  static void LogAsyncCall(int32_t type, bool isClick);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine StartShowWarning();
  Routine CheckBotKilledClear();
  Routine WaitInterstitial();
  Routine LoadAdInterstitial(std::string adUnitId);
  Routine ShowUIAdPlayIn();
  void AdShown();
  void InitTurretSpawnPoint();
  void InitNapalmStrike();
  void InitMission();
  void InitReqData();
  void InitTurret();
  void InitHealth(int32_t health);
  Ref<GameObject> GetBundlePrefabTurretById(int32_t id);
  static Ref<GameObject> GetPrefabTurretById(int32_t id);
  void OnLeaderboard(const List<Ref<LeaderboardRow>>& rows);
  void MarkInterstitialShowed() { InterstitialShowed = true; }
  void Unlink();
  Coroutine routineCheckBotKilledClear_;
  Coroutine loop_;
  bool matchOver_ = false;
  bool linkedBots_ = false, linkedClient_ = false, linkedAds_ = false, linkedStats_ = false, linkedEndGame_ = false;
  static inline Ref<ModeShoreHoldManager> _instance;
};

}  // namespace ShoreHold
