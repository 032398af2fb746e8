/*
 * Runs a main-mode battle from joining to the match end. Joining picks the turret's place, copies
 * the missions and loads the first round; the local spawn then mans the turret and starts
 * StartShowWarning, the once-a-second loop that opens and closes rounds. Bot deaths lower
 * BotKilled, the kinds still to kill, and the loop takes an empty table as a cleared round and a
 * null RoundConfig as the end of the match. Interstitial ads are awaited inside that loop, with
 * the game paused. Server calls go to workers on copied data, and ad callbacks are moved to the
 * main loop.
 */
#include "battle/mode/ModeShoreHoldManager.h"

#include "battle/result/MainModeMessages.h"

#include <algorithm>
#include <string>

#include "battle/enemy/EnemyRotation.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/map/MapMarkers.h"
#include "battle/mode/ShoreholdTip.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/result/LeavingBattle.h"
#include "battle/result/PlayerStats.h"
#include "battle/support/NapalmStrike.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/VMF_AssetBundleManager.h"

namespace {
// The running main mode's messages, as the result's panels follow them.
class ModeMessages : public MainModeMessages {
 public:
  // The pointers lead into the manager itself, so they hold only as long as it lives. Without a
  // running main mode they keep the defaults of Messages.
  Messages OfRunningMode() override {
    Messages m;
    Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance();
    if (!mode) return m;
    m.matchEnd = &mode->SocketO_MatchEnd;
    m.newRound = &mode->SocketO_NewRound;
    m.showWarning = &mode->SocketO_ShowWarning;
    m.timeChange = &mode->SocketO_TimeChange;
    m.missionBotKilledChanged1 = &mode->SocketO_MissionBotKilledChanged1;
    m.missionBotKilledChanged2 = &mode->SocketO_MissionBotKilledChanged2;
    m.missionResult = &mode->SocketO_MissionResult;
    return m;
  }
};
// Served from the program's start: a program that has a main mode links this file.
[[maybe_unused]] const bool g_served = (MainModeMessages::Install(std::make_shared<ModeMessages>()), true);
}  // namespace

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;
using VelmorFW::EventDriven::TED_ReturnMessage;
namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

namespace ShoreHold {

namespace {
Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
// Without player data no mode matches, so Tutorial() is false as well.
bool ModeIs(E::ModeType mode) {
  Ref<ExtendedPlayerData> p = Player();
  return p && p->ModeType == mode;
}
bool Tutorial() { return ModeIs(E::ModeType::Tutorial); }
int32_t Sum(const Map<int32_t, int32_t>& table) {
  int32_t sum = 0;
  if (table)
    for (auto e : *table) sum += e.Value;
  return sum;
}
// Null stays null, so a caller can still tell a missing table from an empty one. The copy lets
// kills lower the counts without touching the source table.
Map<int32_t, int32_t> Copy(const Map<int32_t, int32_t>& table) {
  if (!table) return nullptr;
  Map<int32_t, int32_t> out = NewMap<int32_t, int32_t>();
  for (auto e : *table) out->Set(e.Key, e.Value);
  return out;
}
// Lowers the shared count (the table's first entry) when the id is one of the table's keys.
bool CountMission(Map<int32_t, int32_t>& table, int32_t botId) {
  // The key lookup decides whether the kill counts, but the lowered entry is the first one. With
  // {3: 10, 7: 10}, a kill of id 7 leaves {3: 9, 7: 10}.
  if (!table || table->Empty() || !table->Find(botId)) return false;
  for (auto e : *table) {
    table->Set(e.Key, e.Value - 1);
    break;
  }
  return true;
}
// Reads the first entry because CountMission keeps the shared count there. A missing or empty
// table is no mission at all and so does not pass.
bool MissionPassed(const Map<int32_t, int32_t>& table) {
  if (!table || table->Empty()) return false;
  for (auto e : *table) return e.Value < 1;
  return false;
}
int32_t MissionCount(const Map<int32_t, int32_t>& table, int32_t key) {
  const int32_t* count = table ? table->Find(key) : nullptr;
  return count ? *count : 0;
}
}  // namespace

// The scene is searched only while no manager is remembered; Awake normally fills the slot first.
// The result is null when the scene has none.
Ref<ModeShoreHoldManager> ModeShoreHoldManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<ModeShoreHoldManager>();
  return _instance;
}

// The request is made here because InitReqData, at the local spawn, writes into it without a
// check.
void ModeShoreHoldManager::Awake() {
  _instance = GetComponent<ModeShoreHoldManager>();
  if (Ref<ExtendedPlayerData> p = Player(); p && p->TurretDatas) turretDatas = p->TurretDatas;
  reqData = New<RQ::UpdateLeaderBoardShoreholdRequestData>();
  Setup();
}

void ModeShoreHoldManager::Setup() {
  turretSpawnPoints.clear();
  bombNapalmStrikes.clear();
  // Markers are found in the order of their siblings, which is the turret index.
  if (Ref<GameObject> markers = GameObject::Find("TurretSpawnPoints")) {
    Ref<Transform> t = markers->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
      if (t->GetChild(i)->GetComponent<TurretSpawnPointObject>()) turretSpawnPoints.push_back(t->GetChild(i));
  }
  if (Ref<GameObject> strikes = GameObject::Find("NapalmStrikes")) {
    Ref<Transform> t = strikes->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
      bombNapalmStrikes.push_back(t->GetChild(i));
      // Every strike starts hidden; InitNapalmStrike shows the one that belongs to the chosen
      // turret place.
      t->GetChild(i)->GetGameObject()->SetActive(false);
    }
  }
  // The first marker is the default place, kept when the configured turret index is out of range.
  if (!turretSpawnPoints.empty()) turretSpawnPoint = turretSpawnPoints.front();
  if (Ref<TurretMeshObject> mesh = FindObjectOfType<TurretMeshObject>(true)) turretMesh = mesh->GetTransform();
  if (Ref<TurretBrokenObject> broken = FindObjectOfType<TurretBrokenObject>(true)) {
    turretBroken = broken->GetGameObject();
    turretBroken->SetActive(false);
  }
}

// Hooks the manager up to the battle's services. The bot, client and ad links are made only if
// that service exists now, and each has a flag so that enabling the manager again does not add the
// same listeners twice.
void ModeShoreHoldManager::OnEnable() {
  Ref<ModeShoreHoldManager> self = GetComponent<ModeShoreHoldManager>();
  if (std::shared_ptr<ModeHubLinks> hub = ModeHubLinks::Current()) hub->Link(*this);
  SocketO_LocalSpawn.Register(Bind<&ModeShoreHoldManager::OnLocalSpawn>(self));
  SocketO_GetRandomPoint.Register(Bind<&ModeShoreHoldManager::GetRandomPoint>(self));
  SocketO_GetTotalBotKilled.Register(Bind<&ModeShoreHoldManager::GetTotalBotKilled>(self));
  SocketO_GetTime.Register(Bind<&ModeShoreHoldManager::GetTime>(self));
  SocketO_GetRound.Register(Bind<&ModeShoreHoldManager::GetRound>(self));
  SocketO_OnJoinedBattle.Register(Bind<&ModeShoreHoldManager::OnJoinedBattle>(self));
  SocketO_Dead.Register(Bind<&ModeShoreHoldManager::OnPlayerDead>(self));
  if (Ref<BotManager> bots = BotManager::Instance(); bots && !linkedBots_) {
    bots->SocketO_BotDie.AddListener(Bind<&ModeShoreHoldManager::OnBotDie>(self));
    bots->SocketO_BotDieStar.AddListener(Bind<&ModeShoreHoldManager::OnBotDieStar>(self));
    bots->SocketO_GetWarning.Register(Bind<&ModeShoreHoldManager::OnGetWarning>(self));
    bots->SocketO_GetSpawnPoint.Register(Bind<&ModeShoreHoldManager::OnGetSpawnPoint>(self));
    bots->SocketO_BotAnimatorSpawn.AddListener(Bind<&ModeShoreHoldManager::OnBotAnimatorSpawn>(self));
    // Forwards each new round to the bot manager through this manager's own event. Unlink does not
    // take it off; OnDestroy does, by clearing SocketO_NewRound.
    SocketO_NewRound.AddListener(Bind<&BotManager::Void<int>::Publish>(&bots->SocketO_NewRound));
    linkedBots_ = true;
  }
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance(); client && !linkedClient_) {
    client->SocketI_GetMissionBotKilled1.Register(Bind<&ModeShoreHoldManager::PassMissionBotKilled1>(self));
    client->SocketI_GetMissionBotKilled2.Register(Bind<&ModeShoreHoldManager::PassMissionBotKilled2>(self));
    client->SocketI_NumberMissionBotMustKill1.Register(Bind<&ModeShoreHoldManager::NumberMissionBotMustKill1>(self));
    client->SocketI_NumberMissionBotMustKill2.Register(Bind<&ModeShoreHoldManager::NumberMissionBotMustKill2>(self));
    linkedClient_ = true;
  }
  if (Ref<AdmobManager> ads = AdmobManager::Instance(); ads && !linkedAds_) {
    ads->OnInterstitialClosed.AddListener(Bind<&ModeShoreHoldManager::OnInterstitialClosed>(self));
    ads->OnInterstitialShowSucceeded.AddListener(Bind<&ModeShoreHoldManager::OnInterstitialShowSucceeded>(self));
    ads->OnInterstitialShowFailed.AddListener(Bind<&ModeShoreHoldManager::OnInterstitialShowFailed>(self));
    linkedAds_ = true;
  }
}

// Undoes the links to other objects, taking from the bot manager, client and ads only what a flag
// says was added. The flags are cleared even if the service has gone in the meantime, so a later
// OnEnable can link to its successor.
void ModeShoreHoldManager::Unlink() {
  Ref<ModeShoreHoldManager> self = GetComponent<ModeShoreHoldManager>();
  if (Ref<BotManager> bots = BotManager::Instance(); bots && linkedBots_) {
    bots->SocketO_BotDie.RemoveListener(Bind<&ModeShoreHoldManager::OnBotDie>(self));
    bots->SocketO_BotDieStar.RemoveListener(Bind<&ModeShoreHoldManager::OnBotDieStar>(self));
    bots->SocketO_GetWarning.UnRegister();
    bots->SocketO_GetSpawnPoint.UnRegister();
    bots->SocketO_BotAnimatorSpawn.RemoveListener(Bind<&ModeShoreHoldManager::OnBotAnimatorSpawn>(self));
  }
  linkedBots_ = false;
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance(); client && linkedClient_) {
    client->SocketI_GetMissionBotKilled1.UnRegister();
    client->SocketI_GetMissionBotKilled2.UnRegister();
    client->SocketI_NumberMissionBotMustKill1.UnRegister();
    client->SocketI_NumberMissionBotMustKill2.UnRegister();
  }
  linkedClient_ = false;
  if (Ref<AdmobManager> ads = AdmobManager::Instance(); ads && linkedAds_) {
    ads->OnInterstitialClosed.RemoveListener(Bind<&ModeShoreHoldManager::OnInterstitialClosed>(self));
    ads->OnInterstitialShowSucceeded.RemoveListener(Bind<&ModeShoreHoldManager::OnInterstitialShowSucceeded>(self));
    ads->OnInterstitialShowFailed.RemoveListener(Bind<&ModeShoreHoldManager::OnInterstitialShowFailed>(self));
  }
  linkedAds_ = false;
  if (std::shared_ptr<ModeHubLinks> hub = ModeHubLinks::Current()) hub->Unlink(*this);
  linkedEndGame_ = false;
  // This answer was registered at the local spawn, not in OnEnable, and has its own flag for that
  // reason.
  if (Ref<PlayerStats> stats = Config::PlayerStats; stats && linkedStats_) stats->SocketI_GetTimePlayed.UnRegister();
  linkedStats_ = false;
}

void ModeShoreHoldManager::OnDestroy() {
  Unlink();
  // The listeners hold this manager; dropping them lets the scene's objects go.
  SocketO_MatchEnd.RemoveAllListener();
  SocketO_ShowPopupMoreSupporter.RemoveAllListener();
  SocketO_NewRound.RemoveAllListener();
  SocketO_LocalSpawn.UnRegister();
  SocketO_GetRandomPoint.UnRegister();
  SocketO_GetTotalBotKilled.UnRegister();
  SocketO_GetTime.UnRegister();
  SocketO_GetRound.UnRegister();
  SocketO_OnJoinedBattle.UnRegister();
  SocketO_Dead.UnRegister();
  SocketO_GetTimeShowEndGame.UnRegister();
  SocketO_GetPopupMoreSupporter.UnRegister();
  // A newer manager may have taken the slot in its Awake before this one is destroyed; its entry
  // must stay.
  if (_instance.Get() == this) _instance = nullptr;
}

// ---- joining and spawning

void ModeShoreHoldManager::OnJoinedBattle(bool) {
  // Joining has to come before the local spawn's work: InitTurret builds at the place chosen here,
  // and the round loop ends the match if it finds no RoundConfig on its first pass.
  InitTurretSpawnPoint();
  InitNapalmStrike();
  InitMission();
  GetRoundConfig();
}

void ModeShoreHoldManager::InitTurretSpawnPoint() {
  int32_t index = ConfigDataHelper::TurretIndex;
  if (index >= 0 && index < static_cast<int32_t>(turretSpawnPoints.size())) turretSpawnPoint = turretSpawnPoints[index];
  // Null when the chosen marker carries no offset; OnBotAnimatorSpawn then leaves the enemies as
  // they are.
  turretRotationOffset = turretSpawnPoint ? turretSpawnPoint->GetComponent<TurretRotationOffset>() : nullptr;
}

// Shows one strike and hands it to the panel. An index outside the list falls back to the first:
// with three strikes, index 4 shows strike 0.
void ModeShoreHoldManager::InitNapalmStrike() {
  if (bombNapalmStrikes.empty()) return;
  int32_t index = ConfigDataHelper::TurretIndex;
  Ref<Transform> point = index >= 0 && index < static_cast<int32_t>(bombNapalmStrikes.size())
                             ? bombNapalmStrikes[index]
                             : bombNapalmStrikes.front();
  if (!point) return;
  point->GetGameObject()->SetActive(true);
  if (Ref<UIShoreHold> panel = Component::FindObjectOfType<UIShoreHold>(true))
    panel->SetNapalmStrike(point->GetComponent<NapalmStrike>());
}

void ModeShoreHoldManager::InitMission() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (!client) return;
  // The missions are copied because CountMission lowers them during the battle, while the client
  // keeps its own tables. If the client has no table, the current one stays.
  if (Map<int32_t, int32_t> one = client->GetBotKilled1()) MissionBotKilled1 = Copy(one);
  if (Map<int32_t, int32_t> two = client->GetBotKilled2()) MissionBotKilled2 = Copy(two);
}

// Prepares the request, mans the turret and starts the round loop when the local player appears.
// The request comes first because the loop later sends it.
void ModeShoreHoldManager::OnLocalSpawn(Ref<Transform> localPlayer) {
  InitReqData();
  StartBattleAnalyticsCallAsync();
  LogDeadMissionAsync();
  player = localPlayer;
  if (player) InitTurret();
  // A repeated spawn must not start a second loop beside a running one, or the round clock would
  // advance twice a second.
  if (!loop_ || !loop_.IsRunning()) loop_ = StartCoroutine(StartShowWarning());
  // Asked for at the spawn so that the ad has the whole first round to load; it is due when that
  // round is cleared.
  LoadAdEndRound();
  if (Ref<PlayerStats> stats = Config::PlayerStats) {
    stats->SocketI_GetTimePlayed.Register(Bind<&ModeShoreHoldManager::GetTime>(GetComponent<ModeShoreHoldManager>()));
    linkedStats_ = true;
  }
}

void ModeShoreHoldManager::InitReqData() {
  Ref<ExtendedPlayerData> p = Player();
  if (p) {
    reqData->Region = p->Region;
    reqData->Name = p->AccountName;
  }
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    reqData->ShoreHoldId = client->GetShoreHoldId();
  // Only a starting value: UpdateLeaderboard writes the round and time reached before it sends.
  reqData->Round = 0;
}

Ref<GameObject> ModeShoreHoldManager::GetPrefabTurretById(int32_t id) {
  return Resources::Load("Turrets/FP/Turret" + std::to_string(id));
}

Ref<GameObject> ModeShoreHoldManager::GetBundlePrefabTurretById(int32_t id) {
  if (id != 4 && id != 5) return GetPrefabTurretById(id);
  // Turrets 4 and 5 come from their own packages, as their package's first template; without the
  // package (or with an empty one) the player mans the packaged turret 1.
  const std::string name = AssetBundleName::FPTurret + std::to_string(id);
  Ref<VMF_AssetBundleManager> bundles = VMF_AssetBundleManager::Instance();
  if (bundles && bundles->LoadAssetBundle(name))
    if (std::shared_ptr<AssetPackage> package = bundles->GetAssetBundle(name)) {
      std::vector<std::string> names = package->GetAllAssetNames();
      if (!names.empty())
        if (Ref<GameObject> made = package->LoadAsset(names.front())) return made;
    }
  return GetPrefabTurretById(1);
}

// Builds the turret of the first TurretData entry at the chosen marker and seats the player in it.
// Without data, a prefab or a marker nothing is built, and turret keeps its former value, which
// the other methods check for null.
void ModeShoreHoldManager::InitTurret() {
  if (!turretDatas || turretDatas->empty() || !(*turretDatas)[0]) return;
  Ref<TurretData> data = (*turretDatas)[0];
  Ref<GameObject> prefab = GetBundlePrefabTurretById(data->TurretId);
  if (!prefab || !turretSpawnPoint) return;
  // The turret's mesh is an object of the scene, so it is moved to the marker, while the turret
  // itself is instantiated from its prefab.
  if (turretMesh) {
    turretMesh->SetParent(turretSpawnPoint, false);
    turretMesh->SetLocalPosition(Vector3::Zero());
    turretMesh->SetLocalEulerAngles(Vector3::Zero());
  }
  Ref<GameObject> made = Instantiate(prefab, turretSpawnPoint);
  made->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  turret = made->GetComponent<BaseTurret>();
  if (!player || !turret) return;
  // The player becomes a child of the gun's spawn point with no offset, so it moves along with the
  // gun.
  if (turret->GunSpawnPoint) {
    player->SetParent(turret->GunSpawnPoint, false);
    player->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  }
  turret->SetTurretOffset();
  SocketO_RotationX.Publish(turret->RotationX);
  SocketO_RotationY.Publish(turret->RotationY);
  Ref<M::Turret> record = ConfigDataHelper::GetTurretById(data->TurretId);
  // TurretLevel is used as a zero-based index: level 2 reads the third upgrade entry. Outside the
  // list, no health is published from here.
  if (record && record->UpgradeInfos && data->TurretLevel >= 0 &&
      data->TurretLevel < static_cast<int32_t>(record->UpgradeInfos->size())) {
    Ref<M::TurretUpgradeInfo> info = (*record->UpgradeInfos)[data->TurretLevel];
    if (info && info->TurretParam) InitHealth(info->TurretParam->Health);
  }
}

// Scales the turret's health by the player's factor and cuts off the fraction: 125 at a factor of
// 1.5 gives 187.5, published as 187. Without player data the factor is 1.
void ModeShoreHoldManager::InitHealth(int32_t health) {
  Ref<ExtendedPlayerData> p = Player();
  float scale = p ? p->GetHealScale() : 1.0f;
  int32_t value = TruncToInt32(scale * static_cast<float>(health));
  SocketO_DefaultHealth.Publish(value);
  InfoExtensions::SetDefaultStats(value, true);
}

// Gives the zero vector while there is no turret or no such point, so a caller gets a position in
// every case.
Vector3 ModeShoreHoldManager::GetRandomPoint(bool isHelicopter) {
  if (!turret) return Vector3::Zero();
  Ref<Transform> point = isHelicopter ? turret->GetRandomPointForHelicopter() : turret->RandomPointForBooster;
  return point ? point->Position() : Vector3::Zero();
}

Vector3 ModeShoreHoldManager::OnGetSpawnPoint() {
  return turretSpawnPoint ? turretSpawnPoint->Position() : Vector3::Zero();
}

// The first number is the zero-based round, the second the number of rounds, taken as 5 until the
// client's list has been read.
std::pair<int32_t, int32_t> ModeShoreHoldManager::GetRound() {
  return {currentRound, FightRounds ? static_cast<int32_t>(FightRounds->size()) : 5};
}

void ModeShoreHoldManager::OnBotAnimatorSpawn(Ref<Component> enemy) {
  if (!turretRotationOffset || !enemy) return;
  if (Ref<EnemyRotationOffset> offset = enemy.As<EnemyRotationOffset>())
    offset->Rotate(turretRotationOffset->GetTurretOffset());
}

void ModeShoreHoldManager::OnPlayerDead(bool isDead) {
  if (turret && turret->HideOject) turret->HideOject->SetActive(!isDead);
  Ref<ExtendedPlayerData> p = Player();
  // After a win the wreck is left as it is, whatever the death message says. Otherwise it appears
  // on death and goes away when the player is back.
  if (!(p && p->PvEWin) && turretBroken) turretBroken->SetActive(isDead);
}

// ---- rounds

void ModeShoreHoldManager::GetRoundConfig() {
  // Loads the round that currentRound points at, for the joining and for the loop at the start of
  // each later round. Past the last round, or without a list, it leaves RoundConfig null, which
  // the loop reads as the end of the match.
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  List<Ref<FightRoundConfig>> rounds = client ? client->GetFightRounds() : nullptr;
  if (rounds) FightRounds = rounds;
  if (!rounds || currentRound >= static_cast<int32_t>(rounds->size())) {
    RoundConfig = nullptr;
    BotKilled = nullptr;
    return;
  }
  RoundConfig = (*FightRounds)[currentRound];
  if (!RoundConfig) {
    BotKilled = nullptr;
    return;
  }
  // Kills lower this table, so it must be a copy; otherwise the client's configuration would be
  // used up by the battle.
  BotKilled = Copy(RoundConfig->BotKilled);
  // A round without a kill table gets an empty one, which the loop clears about a second after the
  // start. A null table would never count as cleared.
  if (!BotKilled) BotKilled = NewMap<int32_t, int32_t>();
  SocketO_Mission.Publish(BotKilled, true);
  // A check left over from the last round would otherwise wake up and empty the new round's table.
  if (routineCheckBotKilledClear_) StopCoroutine(routineCheckBotKilledClear_);
  ResetRound();
  // Round 0 has no round before it to tidy up. Later rounds hand the bot manager copies of their
  // spawn records, so changes to those do not reach the round's configuration.
  if (currentRound >= 1) {
    if (Ref<BotManager> bots = BotManager::Instance()) {
      auto copies = NewList<Ref<M::BotSpawnConfig>>();
      if (RoundConfig->BotStatConfig)
        for (const Ref<M::BotSpawnConfig>& e : *RoundConfig->BotStatConfig)
          if (e) copies->push_back(New<M::BotSpawnConfig>(*e));
      bots->HideAll(copies, currentRound);
    }
  }
}

void ModeShoreHoldManager::ResetRound() {
  int32_t count = FightRounds ? static_cast<int32_t>(FightRounds->size()) : 0;
  // The text counts from one: currentRound 2 of 5 rounds shows as 3/5.
  SocketO_RoundChange.Publish(Str(std::to_string(currentRound + 1) + "/" + std::to_string(count)));
}

void ModeShoreHoldManager::ShowCurrentRound() {
  BattleTrace::Round(currentRound, "start");
  // Sends the zero-based round, unlike the text of ResetRound.
  SocketO_NewRound.Publish(currentRound);
}

void ModeShoreHoldManager::ShowMissionResult() {
  // Passes only once currentRound has gone beyond the last round. With 5 rounds that is after
  // round index 4 is cleared, when currentRound becomes 5; the loop then ends the match about a
  // second later, with PvEWin already set.
  if (!FightRounds || currentRound < static_cast<int32_t>(FightRounds->size())) return;
  if (Ref<ExtendedPlayerData> p = Player()) p->PvEWin = true;
  SocketO_MissionResult.Publish(1);
}

// The battle's clock: each turn opens a round, ends the match or closes a cleared round, then
// waits a second. currentTime is the second within the round and 0 means it is about to open;
// currentRound is the zero-based round.
Routine ModeShoreHoldManager::StartShowWarning() {
  co_await WaitForSeconds(1);
  for (;;) {
    if (currentTime == 0) {
      if (!Tutorial()) {
        // The third round's opening is used to load the end-of-match ad ahead of time; the ad
        // between rounds comes at the opening of the second.
        if (currentRound == 2) {
          LoadAdEndGame();
        } else if (currentRound == 1 && PassAdEndRound()) {
          // The notice runs before the pause because its own wait is in game time, which stands
          // still once IsPause(true) has set the time scale to zero.
          co_await ShowUIAdPlayIn();
          ShowAds(static_cast<int32_t>(AdmobManager::InterstitialType::EndRound));
          IsPause(true);
          co_await WaitInterstitial();
          // A finger on the fire button when the ad opened never came up through it: the gun
          // would go on firing on its own once the game resumes.
          Input::SetVirtualButton("Fire", false);
          Config::ReleaseFireAndMove.Invoke();
          IsPause(false);
        }
      }
      // Round 0 was loaded on joining. From round 1 on this must run before the check below, since
      // it sets RoundConfig to null after the last round.
      if (currentRound >= 1) GetRoundConfig();
      if (RoundConfig) ShowCurrentRound();
    }
    if (!RoundConfig) {
      matchOver_ = true;
      BattleTrace::Round(currentRound, "end");
      // The result is sent before the end is announced, with the medals' stars read at this
      // moment.
      UpdateLeaderboard(true);
      SocketO_MatchEnd.Publish();
      if (PassAdEndGame()) {
        co_await WaitForSeconds(2);
        ShowAds(static_cast<int32_t>(AdmobManager::InterstitialType::EndGame));
        IsPause(true);
        co_await WaitInterstitial();
        IsPause(false);
      }
      co_return;
    }
    // The lower bound keeps a round from being cleared in the same turn that opened it. A null
    // table does not count as cleared; only an emptied one does.
    if (currentTime >= 1 && BotKilled && BotKilled->Empty()) {
      BattleTrace::Round(currentRound, "clear");
      showWarning = false;
      // The step at the end of the turn raises this to 0, so the next turn opens the next round.
      // Setting 0 here would give 1 and skip the opening.
      currentTime = -1;
      currentRound += 1;
      ShowMissionResult();
    }
    co_await WaitForSeconds(1);
    currentTime += 1;
    // Unlike currentTime this runs on through all rounds. It counts turns of the loop, so the time
    // spent waiting for the notice and the ad is not in it; the leaderboard gets this number.
    totalTime += 1;
    SocketO_TimeChange.Publish(totalTime);
  }
}

Routine ModeShoreHoldManager::WaitInterstitial() {
  // Measured in real time, because the game clock stands still during the pause and a deadline on
  // it would not come.
  float deadline = Time::RealtimeSinceStartup() + kAdWaitLimit;
  while (!InterstitialShowed && Time::RealtimeSinceStartup() < deadline) co_await WaitForNextFrame();
  // No callback in time: carry on as if the ad had closed.
  InterstitialShowed = true;
}

// Counts a dead bot for the missions, the round and the player's total. Missions and the total go
// by bot id, the round's table by bot type. Any shooter's kill counts for the first two; the
// second mission also needs an explosion.
void ModeShoreHoldManager::OnBotDie(int32_t botType, int32_t botId, bool shooterIsPlayer, bool deadByExplosion) {
  if (CountMission(MissionBotKilled1, botId)) SocketO_MissionBotKilledChanged1.Publish();
  if (deadByExplosion && CountMission(MissionBotKilled2, botId)) SocketO_MissionBotKilledChanged2.Publish();
  // Ids 101 to 110 do not lower the round's table, though they still count for the missions and
  // the player's total.
  if (BotKilled && (botId < 101 || botId > 110) && !BotKilled->Empty()) {
    if (int32_t* left = BotKilled->Find(botType)) {
      // The live count that caps the spawn is the bot manager's: it gives back what the dead bot's
      // spawn added, so the round table does not lower it a second time.
      *left -= 1;
      // A finished type is removed instead of staying at zero, because the loop recognises a
      // cleared round by the empty table.
      if (*left < 1) BotKilled->Remove(botType);
      SocketO_Mission.Publish(BotKilled, false);
      int32_t sum = Sum(BotKilled);
      // The sum is what the round still asks for. From {1: 3, 2: 3}, a kill of type 2 leaves 5 and
      // raises the warning; showWarning holds it to once a round, until the loop resets it on the
      // clear.
      if (sum <= 5) {
        if (sum <= 1 && !Tutorial()) {
          // Restarting the check makes its five seconds run from the latest kill that counted.
          if (routineCheckBotKilledClear_) StopCoroutine(routineCheckBotKilledClear_);
          if (IsActiveAndEnabled()) routineCheckBotKilledClear_ = StartCoroutine(CheckBotKilledClear());
        }
        if (!showWarning) {
          showWarning = true;
          if (Ref<BotManager> bots = BotManager::Instance()) bots->ShowWarning();
        }
      }
    }
  }
  // Only the player's own kills enter this total. Loading a round replaces BotKilled but leaves
  // this table, so it spans the whole battle.
  if (shooterIsPlayer) {
    if (!TotalBotKilled) TotalBotKilled = NewMap<int32_t, int32_t>();
    if (int32_t* have = TotalBotKilled->Find(botId))
      *have += 1;
    else
      TotalBotKilled->Set(botId, 1);
  }
}

// Counts for the missions alone; the round's table and the player's total stay as they are.
void ModeShoreHoldManager::OnBotDieStar(int32_t, int32_t botId, bool, bool deadByExplosion) {
  if (CountMission(MissionBotKilled1, botId)) SocketO_MissionBotKilledChanged1.Publish();
  if (deadByExplosion && CountMission(MissionBotKilled2, botId)) SocketO_MissionBotKilledChanged2.Publish();
}

// Keeps a round from hanging on a last kill that no bot is left to give. Five seconds after the
// kill it asks the bot manager for bots of the remaining kinds; if there are none, or no bot
// manager, it empties the table and the loop closes the round.
Routine ModeShoreHoldManager::CheckBotKilledClear() {
  co_await WaitForSeconds(5);
  Ref<BotManager> bots = BotManager::Instance();
  if (bots && bots->HaveBot(BotKilled)) co_return;
  if (BotKilled) {
    BotKilled->Clear();
    SocketO_Mission.Publish(BotKilled, false);
  }
}

bool ModeShoreHoldManager::PassMissionBotKilled1() { return MissionPassed(MissionBotKilled1); }
bool ModeShoreHoldManager::PassMissionBotKilled2() { return MissionPassed(MissionBotKilled2); }
// Gives 0 both for a key the mission does not have and for a missing mission.
int32_t ModeShoreHoldManager::NumberMissionBotMustKill1(int32_t botType) {
  return MissionCount(MissionBotKilled1, botType);
}
int32_t ModeShoreHoldManager::NumberMissionBotMustKill2(int32_t botType) {
  return MissionCount(MissionBotKilled2, botType);
}

void ModeShoreHoldManager::ShowWarning() {
  Ref<ExtendedPlayerData> p = Player();
  if (totalTime == 1 && ModeIs(E::ModeType::ShoreHold) && p && p->CurrentShoreHoldScore == 0)
    SocketO_ShowWarning.Publish(ShoreholdTip::Tip0(), 0);
}

void ModeShoreHoldManager::SerializeBotKilled() {
  std::string json = "{";
  if (BotKilled) {
    for (const auto& [kind, kills] : *BotKilled) {
      // The opening brace alone has length 1, so the comma is left out before the first pair only:
      // {"1":3,"2":5}.
      if (json.size() > 1) json += ",";
      json += "\"" + std::to_string(kind) + "\":" + std::to_string(kills);
    }
  }
  Debug::Log(json + "}");
}

// ---- server calls and ads

void ModeShoreHoldManager::UpdateLeaderboard(bool isGetStart) {
  // These two modes and the tutorial send nothing here, so no leaderboard message follows for them
  // either.
  if (ModeIs(E::ModeType::RankShoreHoldSolo) || ModeIs(E::ModeType::WeaponShoreHold) || Tutorial()) return;
  reqData->Round = currentRound;
  reqData->Time = totalTime;
  if (isGetStart) {
    // Without a medal manager the request goes out with 0 stars and an empty position list, not a
    // null one.
    std::pair<int32_t, List<int32_t>> star{0, NewList<int32_t>()};
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) star = medals->GetStar();
    reqData->Star = star.first;
    Array<int32_t> positions = NewArray<int32_t>();
    if (star.second)
      for (int32_t p : *star.second) positions->push_back(p);
    reqData->StarPos = positions;
  }
  // The worker reads its own copy: the request is this manager's and may change on the main loop.
  auto request = New<RQ::UpdateLeaderBoardShoreholdRequestData>(*reqData);
  // The answer may arrive after the battle's scene has gone. The weak pointer keeps the call from
  // holding the manager alive, and a late answer is dropped, as are null rows and errors.
  std::weak_ptr<ModeShoreHoldManager> weak = GetComponent<ModeShoreHoldManager>().Shared();
  Workers::Run([request] { return C_DataManager::UpdateLeaderBoardShorehold(request); })
      .Then([weak](const List<Ref<LeaderboardRow>>& rows) {
        if (std::shared_ptr<ModeShoreHoldManager> self = weak.lock(); self && rows) self->OnLeaderboard(rows);
      })
      .OnError([](std::exception_ptr) {});
}

void ModeShoreHoldManager::OnLeaderboard(const List<Ref<LeaderboardRow>>& rows) {
  // Listeners get the manager's request as it is now, not the copy that was sent, so its values
  // may be newer than the rows.
  SocketO_UpdateLeaderboard.Publish(reqData, rows);
}

// Everything the call needs is read before the worker starts and captured by value, so the worker
// touches neither the client nor the player data.
void ModeShoreHoldManager::StartBattleAnalyticsCallAsync() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  int32_t id = client ? client->GetShoreHoldIdWithMode() : 0;
  bool replay = client && client->rePlay;
  Ref<ExtendedPlayerData> p = Player();
  int32_t star = p ? p->CurrentShoreHoldStar : 0;
  Workers::Run([id, replay, star] {
    C_ApiManager::StartBattleAnalytics(id, replay, star);
  }).OnError([](std::exception_ptr) {});
}

// Runs at the local spawn, not at a death. A failed call is swallowed, so the battle goes on
// without it.
void ModeShoreHoldManager::LogDeadMissionAsync() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  auto request =
      New<RQ::LogDeadMissionRequestData>(false, client ? client->GetShoreHoldIdWithMode() : 0, 0, 0, 0, 0, 0, 1);
  Workers::Run([request] { C_ApiManager::LogDeadMission(request); }).OnError([](std::exception_ptr) {});
}

namespace {
// An ad is due when it is switched on, the player has bought nothing, has played long enough and
// has no free passes left. With timeShow 300, a TimePlayed of 299 gives none; 300 gives one if
// freeRemain is 0, but not if it is 1.
bool PassAd(bool use, int32_t timeShow, int32_t freeRemain) {
  Ref<ExtendedPlayerData> p = Player();
  if (Tutorial() || !use || !p || p->HavePurchase) return false;
  return p->TimePlayed >= timeShow && freeRemain < 1;
}
}  // namespace

bool ModeShoreHoldManager::PassAdEndRound() {
  Ref<M::AdMobConfig> ads = ConfigDataHelper::GetAdMobConfig();
  Ref<M::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  Ref<ExtendedPlayerData> p = Player();
  // Any missing configuration or player data means no ad.
  return ads && feature && p && PassAd(ads->UseAdEndRound, feature->TimeShowAdEndRound, p->FreeEndRoundAdRemain);
}

bool ModeShoreHoldManager::PassAdEndGame() {
  Ref<M::AdMobConfig> ads = ConfigDataHelper::GetAdMobConfig();
  Ref<M::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  Ref<ExtendedPlayerData> p = Player();
  return ads && feature && p && PassAd(ads->UseAdEndGame, feature->TimeShowAdEndGame, p->FreeEndGameAdRemain);
}

bool ModeShoreHoldManager::PassAdEnd(int32_t kind) {
  switch (static_cast<AdmobManager::InterstitialType>(kind)) {
    case AdmobManager::InterstitialType::EndRound:
      return PassAdEndRound();
    case AdmobManager::InterstitialType::EndGame: {
      if (!PassAdEndGame()) return false;
      // Only while the end screen is fresh: a player who has looked at it for a while is not
      // interrupted.
      const float shown = SocketO_GetTimeShowEndGame.Call();
      // A shown time of 0 passes without the age test. Otherwise the limit is exclusive: for a
      // screen shown at second 600, second 614 still passes and 615 does not.
      return shown == 0 || std::abs(Time::TimeSinceStart() - shown) < 15;
    }
    default:
      return false;
  }
}

void ModeShoreHoldManager::LoadAdEndRound() {
  if (PassAdEndRound() && IsActiveAndEnabled())
    StartCoroutine(LoadAdInterstitial(ConfigDataHelper::GetAdUnitEndRound().ValueOr("")));
}

void ModeShoreHoldManager::LoadAdEndGame() {
  if (PassAdEndGame() && IsActiveAndEnabled())
    StartCoroutine(LoadAdInterstitial(ConfigDataHelper::GetAdUnitEndGame().ValueOr("")));
}

// Asks for an ad up to ten times, a second apart, and stops as soon as one is loaded. The ad
// manager is fetched again after each wait because it may have gone meanwhile.
Routine ModeShoreHoldManager::LoadAdInterstitial(std::string adUnitId) {
  co_await WaitForNextFrame();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || ads->InterstitialIsLoaded()) co_return;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!ads || ads->InterstitialIsLoaded()) co_return;
    ads->RequestInterstitial(adUnitId);
    co_await WaitForSeconds(1);
    ads = AdmobManager::Instance();
  }
}

Routine ModeShoreHoldManager::ShowUIAdPlayIn() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Without a loaded ad there is nothing to announce, so the caller goes straight on to ShowAds,
  // which then ends the wait at once.
  if (!ads || !ads->InterstitialIsLoaded() || !Ui_Ad_Will_PlayObj) co_return;
  if (ui_KillMark) ui_KillMark->SetAlpha(0);
  Ui_Ad_Will_PlayObj->SetActive(true);
  co_await WaitForSeconds(kAdOverlaySeconds);
  // Both objects are tested again because they may have been destroyed during the wait.
  if (Ui_Ad_Will_PlayObj) Ui_Ad_Will_PlayObj->SetActive(false);
  if (ui_KillMark) ui_KillMark->SetAlpha(1);
}

void ModeShoreHoldManager::DisableAdWillPlay() {
  if (Ui_Ad_Will_PlayObj) Ui_Ad_Will_PlayObj->SetActive(false);
}

void ModeShoreHoldManager::LogAsyncCall(int32_t type, bool isClick) { leaving_battle::LogAd(type, isClick); }

// Starts the ad and leaves InterstitialShowed telling WaitInterstitial whether to wait. Every path
// that shows no ad sets it to true, so the loop resumes without waiting for the deadline.
void ModeShoreHoldManager::ShowAds(int32_t kind) {
  if (Tutorial()) {
    InterstitialShowed = true;
    return;
  }
  // Must be cleared before the ad is shown; clearing it afterwards could wipe out a callback's
  // answer and leave the loop waiting until the deadline.
  InterstitialShowed = false;
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (PassAdEnd(kind) && ads) {
    auto type = static_cast<AdmobManager::InterstitialType>(kind);
    if (ads->InterstitialIsLoaded())
      ads->ShowInterstitial(type);
    else
      InterstitialShowed = true;
    // Logged whether or not an ad was loaded; AdShown logs the same kind with false once a show
    // has succeeded.
    LogAsyncCall(type == AdmobManager::InterstitialType::EndGame ? kAdLogEndGame : kAdLogEndRound, true);
    return;
  }
  InterstitialShowed = true;
}

void ModeShoreHoldManager::IsPause(bool isPause) {
  // Resuming sets the scale to 1, not to what it was before the pause.
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isPause);
  if (Ref<SoundManager> sound = SoundManager::Instance) sound->SetVolumeSound(isPause ? 0.0f : Config::GetSound(0.8f));
}

// Ad callbacks come on the ad service's thread; the work runs on the main loop.
void ModeShoreHoldManager::OnInterstitialClosed() {
  TimeManager::ExecuteOnMainThread(
      Bind<&ModeShoreHoldManager::MarkInterstitialShowed>(GetComponent<ModeShoreHoldManager>()));
}
void ModeShoreHoldManager::OnInterstitialShowSucceeded() {
  TimeManager::ExecuteOnMainThread(Bind<&ModeShoreHoldManager::AdShown>(GetComponent<ModeShoreHoldManager>()));
}
// A failed show takes the same path as a closed ad, so the paused loop goes on.
void ModeShoreHoldManager::OnInterstitialShowFailed() { OnInterstitialClosed(); }

// Runs on the main loop, so it may change the player data. The kind comes from the ad manager,
// since the callback brings no argument.
void ModeShoreHoldManager::AdShown() {
  InterstitialShowed = true;
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  if (ads->interstitialType == AdmobManager::InterstitialType::EndRound) {
    LogAsyncCall(kAdLogEndRound, false);
  } else if (ads->interstitialType == AdmobManager::InterstitialType::EndGame) {
    LogAsyncCall(kAdLogEndGame, false);
    if (Ref<ExtendedPlayerData> p = Player()) p->AdEndGameShowed = true;
  }
}

}  // namespace ShoreHold
