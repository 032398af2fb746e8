/*
 * Turns a loaded battle scene into a chosen fight level and answers questions about that level
 * until the next one is picked. A scene load runs through HandleConnectAndJoindRoom and Init to
 * CreateRoom_BOT, which keeps a level the menus already chose or picks one through
 * SetMyFightConfig, then publishes OnJoinedBattle. SetMyFightLevel sets myFightConfig,
 * myMapConfig, myLevel, rePlay and missionName together, and the star, reward, round and id
 * queries read that shared state. Menus and server calls reach the client through two small views,
 * installed in Awake and detached in OnDestroy, so they can outlive it. Unloading the battle scene
 * drops the message listeners, while the chosen level stays until scene_Feature loads.
 */
#include "battle/flow/GameClient.h"

#include <mutex>
#include <optional>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MapModeKey.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "framework/ZTracking.h"
#include "services/data/C_DataManager.h"
#include "ui/BattleHooks.h"

namespace M = Korvane::ConfigData::Models;
using ModeTypeEnum = Korvane::ConfigData::Enums::ModeType;
using VelmorFW::EventDriven::Bind;

namespace Netwrok {

namespace {
// Serves the server calls' map-and-mode key from the battle's chosen level. A caller may still
// hold the key when the client goes, so the client detaches itself first (level 0 from then on).
class LevelKey final : public ::MapModeKey {
 public:
  explicit LevelKey(Netwrok::GameClient* client) : client_(client) {}
  int32_t CurrentLevel() const override {
    // Shares the mutex with Detach, so once Detach has returned no call here can still be reading
    // through the old client pointer.
    std::lock_guard lock(mutex_);
    return client_ ? client_->myLevel : 0;
  }
  void Detach() {
    std::lock_guard lock(mutex_);
    client_ = nullptr;
  }

 private:
  mutable std::mutex mutex_;
  Netwrok::GameClient* client_;
};

// May be null, so callers test the result before using it.
Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }

// One kill goal: key is looked up in the level's StarConfig, and ids are the stat ids that all
// receive the value found there.
struct GoalRow {
  int32_t key;
  std::vector<int32_t> ids;
};
// The gun kill goal, keys 6 to 22, and the explosion kill goal, keys 23 to 38: stat ids per key.
const std::vector<GoalRow>& GunGoals() {
  // Row order matters: BuildKillGoal stops at the first row whose key the level has. These keys
  // must also stay within the range 6 to 22 that GetPassStar sends to
  // SocketI_GetMissionBotKilled1.
  static const std::vector<GoalRow> rows = {{6, {58, 64}},  {7, {170}},     {8, {16}},      {9, {18}},      {10, {172}},
                                            {11, {19}},     {12, {21}},     {13, {22, 48}}, {14, {11}},     {15, {12}},
                                            {16, {34, 51}}, {17, {33, 54}}, {18, {31, 78}}, {19, {43, 42}}, {20, {173}},
                                            {21, {45}},     {22, {160}}};
  return rows;
}
const std::vector<GoalRow>& ExplosionGoals() {
  // A stat id may stand in both tables, as 16 does under key 8 and key 25. The two goals are built
  // and cached apart, so one bot can count for both.
  static const std::vector<GoalRow> rows = {{23, {1}},      {24, {2}},      {25, {16}},     {26, {18}},
                                            {27, {172}},    {28, {19}},     {29, {21}},     {30, {22, 48}},
                                            {31, {11}},     {32, {12}},     {33, {34, 51}}, {34, {33, 54}},
                                            {35, {31, 78}}, {36, {43, 42}}, {37, {173}},    {38, {160}}};
  return rows;
}
}  // namespace

// The menus' view of the client. The menus may hold it after the client has gone (a listener's
// removal, a link to its popup message), so the client detaches itself first: from then on the
// view chooses nothing and answers as the client does without a player.
class GameClient::MenuView final : public IBattleClient {
 public:
  bool SetMyStageFightConfig(const Ref<ModeShoreHoldConfig>& stage, int32_t defaultLevel, ModeType mode) override {
    if (!client_) return false;
    // A level of 0 or more goes straight to SetMyFightLevel, which ignores CurrentMapPlayed. A
    // negative one takes the path where -1 means the level comes from the player's progress.
    return defaultLevel >= 0 ? client_->SetMyFightLevel(stage, defaultLevel, mode)
                             : client_->SetMyFightConfig(stage, defaultLevel, mode);
  }
  Str GetPVPRandomMap() const override { return client_ ? client_->GetPVPRandomMap() : Str("scene_ShoreHold1"); }
  bool PassMap() const override { return !client_ || client_->PassMap(); }
  void ChooseModeAndMap(int32_t score) override {
    if (client_) client_->ChooseModeAndMap(score);
  }
  bool RePlay() const override { return client_ && client_->GetRePlay(); }
  List<Ref<M::RewardItem>> GetListRewards() const override { return client_ ? client_->GetListRewards() : nullptr; }
  Map<int32_t, int32_t> GetStarConfig() const override { return client_ ? client_->GetStarConfig() : nullptr; }
  void Attach(GameClient* client) { client_ = client; }

 private:
  GameClient* client_ = nullptr;
};

// menus_ is declared ahead of the reference members and so is built first; they bind to messages
// that live inside the view. Moving its declaration below them would bind them through an empty
// pointer.
GameClient::GameClient()
    : menus_(std::make_shared<MenuView>()),
      OnJoinedBattle(menus_->OnJoinedBattle),
      ShowPopupOk(menus_->ShowPopupOk),
      ConditionRejoinRoom(menus_->ConditionRejoinRoom) {}

Ref<GameClient> GameClient::Instance() {
  // The search runs only while nothing is cached. OnDestroy clears the cache when the client it
  // holds goes, so a later call searches again.
  if (!_gameClient) _gameClient = FindObjectOfType<GameClient>();
  return _gameClient;
}

Ref<GameClient> GameClient::Ensure() {
  if (Ref<GameClient> client = Instance()) return client;
  GameObject::Create("GameClient")->AddComponent<GameClient>();
  return Instance();
}

// ---- life cycle

void GameClient::Awake() {
  // The level is often chosen in a menu scene and read in the battle scene after it, so this
  // object has to survive the load between them.
  DontDestroyOnLoad(GetGameObject());
  keyServer_ = std::make_shared<LevelKey>(this);
  ::MapModeKey::Install(keyServer_);
  menus_->Attach(this);
  IBattleClient::Install(menus_);
  // From here on, changed player properties reach OnHealthChanged through
  // OnPlayerPropertiesUpdate. OnDestroy has to pass an equal binding to withdraw it.
  InfoExtensions::SetPublisher(Bind<&GameClient::OnPlayerPropertiesUpdate>(this));
}

void GameClient::OnEnable() {
  // Both hooks capture this, so their handles are kept for OnDisable to remove; a hook left behind
  // would call into a client that is gone.
  loadedHook_ =
      SceneManager::SceneLoaded().Add([this](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  unloadedHook_ = SceneManager::SceneUnloaded().Add([this](Scene& scene) { OnSceneUnloaded(scene); });
}

void GameClient::OnDisable() {
  SceneManager::SceneLoaded().Remove(loadedHook_);
  SceneManager::SceneUnloaded().Remove(unloadedHook_);
}

void GameClient::OnDestroy() {
  InfoExtensions::ClearPublisher(Bind<&GameClient::OnPlayerPropertiesUpdate>(this));
  // The key and the menu view are withdrawn only if they are still this client's own, so that one
  // installed since by another client stays in place.
  if (::MapModeKey::Current() == keyServer_) ::MapModeKey::Install(nullptr);
  // The cast holds because Awake puts nothing but a LevelKey in keyServer_. Detaching comes before
  // the reset, since others may share the key and would go on using the client pointer.
  if (keyServer_) static_cast<LevelKey&>(*keyServer_).Detach();
  keyServer_.reset();
  if (IBattleClient::Current() == menus_) IBattleClient::Install(nullptr);
  menus_->Attach(nullptr);
  if (_gameClient.Get() == this) _gameClient = nullptr;
}

// Even a non-additive load starts nothing while battleScene_ is set. The old battle scene must be
// unloaded before a new battle can begin.
void GameClient::OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
  // An additive scene joins the battle that runs; it never starts another.
  if (mode != LoadSceneMode::Additive && !battleScene_) HandleConnectAndJoindRoom(scene, false);
  ZTracking::Record("GameClient_OnSceneLoaded", ZTracking::FuncResult::Passed);
}

void GameClient::HandleConnectAndJoindRoom(Scene& scene, bool) {
  const std::string& name = scene.Name();
  // Back in the menus, the battle just played is over: the next one is whatever the menus hand
  // over, never a stage left from this one.
  if (name == "scene_Feature") {
    // CreateRoom_BOT picks a level only when myFightConfig is null, so a leftover would be played
    // again. myLevel, rePlay and missionName are not reset here.
    myFightConfig = nullptr;
    myMapConfig = nullptr;
  }
  // Battle scenes are recognised by exclusion: any name but these three starts a battle. A new
  // menu scene has to be added to this test.
  if (name != "scene_Permission" && name != "scene_Intro" && name != "scene_Feature") {
    // Set before Init, so that listeners of OnJoinedBattle already see InBattle as true. The reset
    // also comes first, because Init is what announces the battle.
    battleScene_ = &scene;
    if (std::shared_ptr<BattleReset> reset = BattleReset::Current()) reset->Begin();
    Init();
  }
  ZTracking::Record("GameClient_HandleConnectAndJoindRoom", ZTracking::FuncResult::Unknown);
}

void GameClient::OnSceneUnloaded(Scene& scene) {
  // Compared by address, so unloading an additive scene leaves the running battle and its
  // listeners alone.
  if (&scene != battleScene_) return;
  battleScene_ = nullptr;
  UnlinkBattle();
}

// The client outlives the scene, so a message added to the class needs a line here, or listeners
// from one battle stay attached in the next. The three messages shared with the menu view are
// emptied too, which also drops listeners the menus added.
void GameClient::UnlinkBattle() {
  OnJoinedBattle.RemoveAllListener();
  OnHealthChanged.RemoveAllListener();
  OnReliabilityChanged.RemoveAllListener();
  GetPopupOk.UnRegister();
  ShowPopupOk.RemoveAllListener();
  ShowPopupOkWithAction.RemoveAllListener();
  ShowPopupConfirmWithAction.RemoveAllListener();
  ShowPopupConfirmWithAction2.RemoveAllListener();
  ShowPopupPiggyBank.RemoveAllListener();
  OnHidePopupPiggyBank.RemoveAllListener();
  ShowTutorialTurret.RemoveAllListener();
  ShowTutorialChest.RemoveAllListener();
  ConditionRejoinRoom.RemoveAllListener();
  ConditionInit.RemoveAllListener();
  SocketI_GetMissionBotKilled1.UnRegister();
  SocketI_GetMissionBotKilled2.UnRegister();
  SocketI_NumberMissionBotMustKill1.UnRegister();
  SocketI_NumberMissionBotMustKill2.UnRegister();
}

void GameClient::Init() {
  CreateRoom_BOT();
  ZTracking::Record("GameClient_Init", ZTracking::FuncResult::Passed);
}

void GameClient::CreateRoom_BOT() {
  // The kill goals belong to the last level's StarConfig. The flags must be cleared along with the
  // maps, since GetBotKilled1 and GetBotKilled2 trust the flag alone.
  getBotKilled1Cache = getBotKilled2Cache = false;
  BotKilled1Cache = BotKilled2Cache = nullptr;
  Ref<ExtendedPlayerData> player = Player();
  // Without player data the default branch runs. It then picks no level, but the battle is still
  // announced.
  ModeTypeEnum mode = player ? player->ModeType : ModeTypeEnum::ShoreHold;
  std::optional<int32_t> medalId, medalScore;  // the tutorial tells the medal manager nothing
  switch (mode) {
    case ModeTypeEnum::Tutorial:
      if (!myFightConfig)
        if (Ref<M::TutorialConfig> tutorial = ConfigDataHelper::GetTutorialConfig())
          myFightConfig = tutorial->FightLevelConfig;
      // With no tutorial level to be had, the battle is announced all the same; only the turret
      // index below is left as it was.
      if (!myFightConfig) {
        OnJoinedBattle.Publish(true);
        ZTracking::Record("GameClient_CreateRoom_BOT", ZTracking::FuncResult::Passed);
        return;
      }
      if (player) player->CurrentShoreHoldScore = myFightConfig->Score;
      break;
    case ModeTypeEnum::RankShoreHoldSolo:
      // Runs only when the menus handed over no level. The -1 leaves the level to the player data,
      // and DeathMatchPVE makes RePlayOf use the account's own mode instead.
      if (!myFightConfig && player)
        SetMyFightConfig(ConfigDataHelper::GetShoreHoldRankConfigByMap(player->PvpMapName), -1,
                         ModeTypeEnum::DeathMatchPVE);
      if (myFightConfig && player) player->CurrentRankShoreHoldScore = myFightConfig->Score;
      // Id and score are the same figure in the rank, weapon and boss modes; only the default
      // branch works out a separate id.
      if (player) medalId = medalScore = player->CurrentRankShoreHoldScore;
      break;
    case ModeTypeEnum::WeaponShoreHold:
      if (!myFightConfig && player)
        SetMyFightConfig(ConfigDataHelper::GetShoreHoldTryWeaponConfigByScore(player->CurrentShoreHoldTryWeaponScore),
                         -1, ModeTypeEnum::DeathMatchPVE);
      // Writes back the score of the level really chosen, so that the medal figures below and
      // later lookups by score agree with it.
      if (myFightConfig && player) {
        player->CurrentShoreHoldTryWeaponScore = myFightConfig->Score;
        player->TryWeaponEventId = myFightConfig->TryWeaponEventId;
      }
      if (player) medalId = medalScore = player->CurrentShoreHoldTryWeaponScore;
      break;
    case ModeTypeEnum::BossShoreHold:
      if (!myFightConfig && player)
        SetMyFightConfig(ConfigDataHelper::GetShoreHoldBossConfigByScore(player->CurrentShoreHoldBossScore), -1,
                         ModeTypeEnum::DeathMatchPVE);
      if (myFightConfig && player) player->CurrentShoreHoldBossScore = myFightConfig->Score;
      if (player) medalId = medalScore = player->CurrentShoreHoldBossScore;
      break;
    default:
      if (!myFightConfig && player)
        SetMyFightConfig(ConfigDataHelper::GetShoreHoldConfigByScore(player->CurrentShoreHoldScore), -1,
                         ModeTypeEnum::DeathMatchPVE);
      if (myFightConfig && player) player->CurrentShoreHoldScore = myFightConfig->Score;
      if (player) {
        // Must follow the score written above, because GetShoreHoldId reads it. For a campaign
        // stage of score 3 with myLevel 4 the id is 4 + 30 + 1 = 35.
        medalId = GetShoreHoldId();
        medalScore = player->CurrentShoreHoldScore;
      }
      break;
  }
  // A medal manager made with the scene starts after this and writes its own figures, which then
  // stand; one already running (kept across the load) learns the battle's id only here.
  if (medalId && medalScore)
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
      medals->SetShoreHoldId(*medalId, *medalScore);
  // Set before the announcement, so that a listener that asks for turret data gets this level's.
  if (myFightConfig) ConfigDataHelper::TurretIndex = myFightConfig->TurretIndex;
  OnJoinedBattle.Publish(true);
  ZTracking::Record("GameClient_CreateRoom_BOT", ZTracking::FuncResult::Passed);
}

void GameClient::OnPlayerPropertiesUpdate(const std::map<std::string, int32_t>& changedProps) {
  HandleHealthChanged(changedProps);
}

void GameClient::HandleHealthChanged(const std::map<std::string, int32_t>& props) {
  auto h = props.find("h");
  // Without "h" there is no health change to report and nothing is published. For h = 40 and s = 7
  // with no "d", the event carries health 40, shooter 7, victim 1 and the Head slot.
  if (h == props.end()) return;
  HealthChangeEvent e;
  e.isLocal = true;
  auto s = props.find("s");
  e.shooterId = s == props.end() ? 0 : s->second;
  e.victimId = 1;
  e.currentHealth = h->second;
  auto d = props.find("d");
  e.damageSlot = d == props.end() ? Korvane::ConfigData::Enums::DamageSlot::Head
                                  : static_cast<Korvane::ConfigData::Enums::DamageSlot>(d->second);
  OnHealthChanged.Publish(e);
}

// ---- choosing the level

bool GameClient::SetMyFightConfig(const Ref<ModeShoreHoldConfig>& config, int32_t defaultLevel, ModeType modeType) {
  // An incomplete config changes nothing and returns false. Otherwise the result is that of
  // SetMyFightLevel, where true means the level lay past the last one, not that the call
  // succeeded.
  if (!config || !config->FightConfig || !config->FightConfig->FightLevels) return false;
  Ref<ExtendedPlayerData> player = Player();
  int32_t level;
  // During a battle a CurrentMapPlayed other than -1 wins even over an explicit defaultLevel: with
  // CurrentMapPlayed 2 and defaultLevel 5, level 2 is chosen. Outside battle, -1 asks for the
  // saved campaign progress.
  if (Config::IsBattle && player && player->CurrentMapPlayed != -1)
    level = player->CurrentMapPlayed;
  else
    level = defaultLevel != -1 ? defaultLevel : C_DataManager::GetCampaignProcess(config->FightConfig->Score);
  return SetMyFightLevel(config, level, modeType);
}

bool GameClient::SetMyFightLevel(const Ref<ModeShoreHoldConfig>& config, int32_t level, ModeType modeType) {
  if (!config || !config->FightConfig || !config->FightConfig->FightLevels) return false;
  Ref<ExtendedPlayerData> player = Player();
  const auto& levels = *config->FightConfig->FightLevels;
  myLevel = level;
  // Stored before RePlayOf is asked, so the replay answer is taken with the new progress in place.
  if (player) player->CurrentShoreHoldProgress = level;
  rePlay = RePlayOf(config, modeType);
  missionName = config->FightConfig->Name;
  int32_t count = static_cast<int32_t>(levels.size());
  // A level out of range, or one whose entry is null, falls back to the last entry; an empty list
  // leaves myFightConfig null.
  myFightConfig =
      (level >= 0 && level < count && levels[level]) ? levels[level] : (count > 0 ? levels[count - 1] : nullptr);
  myMapConfig = config->FightConfig;
  if (player && myFightConfig) player->TryWeaponId = myFightConfig->TryWeaonId;
  // With five levels and level 7, the last entry was chosen above, and myLevel and the player's
  // progress now drop from 7 to 4 to match it. The replay flag is asked for again because that
  // progress has changed, and true tells the caller the stages had run out.
  if (myLevel >= count) {
    myLevel = count - 1;
    if (player) player->CurrentShoreHoldProgress = count - 1;
    rePlay = RePlayOf(config, modeType);
    return true;
  }
  return false;
}

void GameClient::ChooseModeAndMap(const Ref<ModeShoreHoldConfig>& campaignConfig) {
  if (!campaignConfig) return;
  Ref<ExtendedPlayerData> player = Player();
  try {
    // Has to come first, since the map name handed to the player is that of the level chosen here.
    SetMyFightConfig(campaignConfig, -1, ModeTypeEnum::DeathMatchPVE);
    if (player)
      player->ChooseModeAndMap(ModeTypeEnum::ShoreHold, campaignConfig->FightConfig->Score, myFightConfig->MapName);
  } catch (const std::exception&) {
    if (player) player->ChooseModeAndMap(ModeTypeEnum::ShoreHold, 0, Str("scene_ShoreHold1"));
  }
}

void GameClient::ChooseModeAndMap(int32_t score) {
  // The overload called here handles exceptions of its own; this catch covers the lookup of the
  // config by score. A lookup that finds no config changes nothing.
  try {
    ChooseModeAndMap(ConfigDataHelper::GetShoreHoldConfigByScore(score));
  } catch (const std::exception&) {
    if (Ref<ExtendedPlayerData> player = Player())
      player->ChooseModeAndMap(ModeTypeEnum::ShoreHold, 0, Str("scene_ShoreHold1"));
  }
}

// Looks a level up without choosing it: no state changes and CurrentMapPlayed is not consulted. An
// index outside the list gives the last level, but a null entry inside it is returned as null.
Ref<GameClient::FightLevelConfig> GameClient::GetFightLevelConfig(const Ref<ModeShoreHoldConfig>& config,
                                                                  int32_t defaultLevel) const {
  if (!config || !config->FightConfig || !config->FightConfig->FightLevels || config->FightConfig->FightLevels->empty())
    return {};
  const auto& levels = *config->FightConfig->FightLevels;
  int32_t level = defaultLevel != -1 ? defaultLevel : C_DataManager::GetCampaignProcess(config->FightConfig->Score);
  if (level < 0 || level >= static_cast<int32_t>(levels.size())) return levels.back();
  return levels[level];
}

Str GameClient::GetNextMap(const Ref<ModeShoreHoldConfig>& config, int32_t defaultLevel, const Str& mapName) const {
  if (!config || !config->FightConfig || !config->FightConfig->FightLevels || config->FightConfig->FightLevels->empty())
    return mapName;
  const auto& levels = *config->FightConfig->FightLevels;
  int32_t level = defaultLevel != -1 ? defaultLevel : C_DataManager::GetCampaignProcess(config->FightConfig->Score);
  // Unlike GetFightLevelConfig, a null entry inside the list also falls back to the last one. With
  // five levels and progress 5, the map of index 4 is returned; mapName is used only when no level
  // can be found.
  Ref<FightLevelConfig> chosen =
      (level >= 0 && level < static_cast<int32_t>(levels.size()) && levels[level]) ? levels[level] : levels.back();
  return chosen ? chosen->MapName : mapName;
}

// Moves myLevel alone; myFightConfig and rePlay still describe the level chosen before.
void GameClient::GetNewLevel(int32_t score) { myLevel = C_DataManager::GetCampaignProcess(score); }

bool GameClient::CheckEndMap(const Ref<ModeShoreHoldConfig>& config) const {
  if (!config || !config->FightConfig) return false;
  int32_t count = config->FightConfig->FightLevels ? static_cast<int32_t>(config->FightConfig->FightLevels->size()) : 0;
  // Progress is compared with the count, not the last index: with five levels, progress 4 is still
  // open and 5 has ended. A missing list counts as zero levels, so progress 0 has ended it.
  return C_DataManager::GetCampaignProcess(config->FightConfig->Score) >= count;
}

// Asks the data manager afresh instead of reading the stored rePlay flag, and tells only the boss
// mode apart from the rest.
bool GameClient::GetRePlay(ModeType modeType) const {
  return modeType == ModeTypeEnum::BossShoreHold ? C_DataManager::IsRePlayBossMode() : C_DataManager::IsRePlay();
}

// Whether the level chosen from a mode's record is played again. A caller that names no mode of
// its own (the battle's creation, the end screen's next stage) chooses for the mode the account
// plays in. A weapon trial is a replay once won: the campaign's progress says nothing of it, and
// read as a campaign stage a trial the account never won paid the replay reward in the menus and
// the first win's in the battle command.
bool GameClient::RePlayOf(const Ref<ModeShoreHoldConfig>& config, ModeType modeType) const {
  // Without player data the mode stays DeathMatchPVE and the campaign's answer at the end is used.
  if (modeType == ModeTypeEnum::DeathMatchPVE)
    if (Ref<ExtendedPlayerData> player = Player()) modeType = player->ModeType;
  if (modeType == ModeTypeEnum::BossShoreHold) return C_DataManager::IsRePlayBossMode();
  if (modeType == ModeTypeEnum::WeaponShoreHold)
    return config && config->FightConfig && C_DataManager::IsRePlayTryWeaponMode(config->FightConfig->Score);
  return C_DataManager::IsRePlay();
}

Str GameClient::GetMapNameFromFightLevels(const Str&) const { return myFightConfig ? myFightConfig->MapName : Str(); }

// ---- versus maps

List<Str> GameClient::GetMaps() const {
  // The list is never null, even when it is empty; PassMap and GetPVPRandomMap dereference it
  // without a test.
  List<Str> maps = NewList<Str>();
  Ref<ExtendedPlayerData> player = Player();
  if (!player) return maps;
  Ref<M::ModeConfig> mode = ConfigDataHelper::GetModeConfigWithType(player->PvPModeType);
  if (!mode || !mode->MaxLevel) return maps;
  for (auto entry : *mode->MaxLevel) {
    // The entry's value is the account level at which the map drops out. With a value of 10 and a
    // LevelRequire of 5, the map is offered from level 5 to level 9.
    if (player->AccountLevel >= entry.Value) continue;
    Ref<M::MapConfig> map = ConfigDataHelper::GetMapConfig(Str(entry.Key));
    if (!map || !map->Enable || !CheckLevelLock(map->LevelRequire)) continue;
    bool listed = false;
    for (const Str& m : *maps) listed = listed || m == Str(entry.Key);
    if (!listed) maps->push_back(Str(entry.Key));
  }
  return maps;
}

bool GameClient::CheckLevelLock(int32_t LevelUnlock) const {
  Ref<ExtendedPlayerData> player = Player();
  return player && player->AccountLevel >= LevelUnlock;
}

bool GameClient::PassMap() const {
  // True when the account's PvpMapName is among the maps now open to it. No player means false,
  // but a lookup that throws counts as passed.
  try {
    Ref<ExtendedPlayerData> player = Player();
    // The list is held here: a range over the temporary's contents would outlive it.
    const List<Str> maps = GetMaps();
    for (const Str& m : *maps)
      if (player && m == player->PvpMapName) return true;
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

Str GameClient::GetPVPRandomMap() const {
  List<Str> maps = GetMaps();
  if (maps->empty()) return Str("scene_ShoreHold1");
  auto listed = [&](const Str& name) {
    for (const Str& m : *maps)
      if (m == name) return true;
    return false;
  };
  Ref<ExtendedPlayerData> player = Player();
  Ref<M::ModeConfig> mode = player ? ConfigDataHelper::GetModeConfigWithType(player->PvPModeType) : nullptr;
  // The mode's own default comes first, then the first open entry of DefaultMaps, then a random
  // pick. A default is used only if GetMaps lists it, so level limits hold for defaults too.
  if (mode && !mode->DefaultMap.IsNullOrEmpty() && !(mode->DefaultMap == "scene_Random") && listed(mode->DefaultMap))
    return mode->DefaultMap;
  if (mode && mode->DefaultMaps)
    for (const Str& m : *mode->DefaultMaps)
      if (listed(m)) return m;
  // The early return for an empty list is what makes this index valid.
  return (*maps)[BattleRandom::Source().Range(0, static_cast<int>(maps->size()))];
}

// ---- the chosen level

List<int32_t> GameClient::GetPrimaries() const { return myFightConfig ? myFightConfig->Primaries : nullptr; }
// Like the list getters beside it, gives a null list, not an empty one, when no level is chosen.
List<int32_t> GameClient::GetSecondaries() const { return myFightConfig ? myFightConfig->Secondaries : nullptr; }
List<int32_t> GameClient::GetTertiaries() const { return myFightConfig ? myFightConfig->Tertiaries : nullptr; }
Ref<M::BackgroundMusic> GameClient::GetBackgroundMusic() const {
  return myFightConfig ? myFightConfig->BackgroundMusic : nullptr;
}
List<Ref<GameClient::FightRoundConfig>> GameClient::GetFightRounds() const {
  return myFightConfig ? myFightConfig->FightRounds : nullptr;
}

List<Ref<GameClient::BotSpawnConfig>> GameClient::GetBotStatConfig(int32_t index) const {
  if (!myFightConfig || !myFightConfig->FightRounds) return {};
  const auto& rounds = *myFightConfig->FightRounds;
  // Rounds count from 0. A negative index, one past the end or a null round gives the default
  // result instead of an access outside the list.
  if (index < 0 || index >= static_cast<int32_t>(rounds.size()) || !rounds[index]) return {};
  return rounds[index]->BotStatConfig;
}

int32_t GameClient::GetBotLimit(int32_t index) const {
  if (!myFightConfig || !myFightConfig->FightRounds) return 0;
  const auto& rounds = *myFightConfig->FightRounds;
  // The 0 for a missing round cannot be told from a round whose BotLimit is 0.
  if (index < 0 || index >= static_cast<int32_t>(rounds.size()) || !rounds[index]) return 0;
  return rounds[index]->BotLimit;
}

Map<int32_t, int32_t> GameClient::GetStarConfig() const { return myFightConfig ? myFightConfig->StarConfig : nullptr; }
int32_t GameClient::GetTryWeaponId() const { return myFightConfig ? myFightConfig->TryWeaonId : -1; }
int32_t GameClient::GetScore() const { return myFightConfig ? myFightConfig->Score : -1; }
// The setting is a negative one, so its absence grants the chest; having no level at all gives
// none.
bool GameClient::IsReceiveBattleChest() const { return myFightConfig && !myFightConfig->DontReceiveBattleChest; }
int32_t GameClient::GetTimeReceiveBattleChest() const {
  return myFightConfig ? myFightConfig->TimeReceiveBattleChest : 0;
}
// UndyingRound 0 turns the mode off, -1 turns it on for every round, and another value picks one
// round: with 3, round 3 is undying and round 2 is not. Round 0 therefore cannot be picked alone.
bool GameClient::IsUndiyngMode(int32_t round) const {
  return myFightConfig && myFightConfig->UndyingRound != 0 &&
         (myFightConfig->UndyingRound == -1 || myFightConfig->UndyingRound == round);
}
Str GameClient::GetMissionName() const { return VMF_Helper::GetI2(missionName); }

// ---- battle ids

int32_t GameClient::GetShoreHoldId() const {
  Ref<ExtendedPlayerData> p = Player();
  if (!p) return myLevel + 1;
  // A boss stage of score 2 gives 3000. A rank stage gives its bare score, so this differs from
  // ShoreHoldIdOf, which scales it.
  if (p->IsShoreHoldBossMode()) return p->CurrentShoreHoldScore * 1000 + 1000;
  if (p->IsShoreHoldRankMode()) return p->CurrentRankShoreHoldScore;
  return myLevel + p->CurrentShoreHoldScore * 10 + 1;
}

int32_t GameClient::GetShoreHoldIdWithMode() const {
  Ref<ExtendedPlayerData> p = Player();
  if (!p) return myLevel + 1;
  // For a rank account with CurrentShoreHoldScore 2 this gives 300000, whereas GetShoreHoldId
  // would return CurrentRankShoreHoldScore itself.
  return ShoreHoldIdOf(p->ModeType, p->CurrentShoreHoldScore, myLevel);
}

int32_t GameClient::ShoreHoldIdOf(ModeType mode, int32_t score, int32_t level) {
  if (mode == ModeTypeEnum::BossShoreHold) return score * 1000 + 1000;
  if (mode == ModeTypeEnum::RankShoreHoldSolo) return score * 100000 + 100000;
  // Each score has room for ten levels: score 3 covers 31 to 40 for levels 0 to 9, and score 4
  // starts at 41.
  return level + score * 10 + 1;
}

// ---- stars

std::pair<int32_t, List<int32_t>> GameClient::GetStar() {
  Ref<ExtendedPlayerData> p = Player();
  List<int32_t> positions = NewList<int32_t>();
  // A lost battle earns nothing, whatever goals were met. Position 0, added next, is the star for
  // the win itself.
  if (!p || !p->PvEWin) return {0, positions};
  positions->push_back(0);
  // These modes have no separate goals to check here: a win gives all three stars.
  if (p->IsShoreHoldRankMode() || p->IsShoreHoldBossMode() || p->IsShoreHoldTryWeaponMode() || p->IsTutorialMode()) {
    positions->push_back(1);
    positions->push_back(2);
    return {3, positions};
  }
  if (!myFightConfig) return {1, positions};
  // GetPassStar treats counts that are not kept as missing and fails the goals that need them, so
  // they are begun before the goals are checked.
  if (std::shared_ptr<BattleCounts> stats = BattleCounts::Current(); stats && !stats->Kept()) stats->Begin();
  int32_t passed = 0;
  GetStar2And3(myFightConfig->StarConfig, positions, passed);
  int32_t stars = passed + 1;
  // The win plus two met goals make 3 stars. A third met goal is capped here, yet its position
  // stays in the list, which can then hold four entries.
  return {stars > 3 ? 3 : stars, positions};
}

void GameClient::GetStar2And3(const Map<int32_t, int32_t>& stars, List<int32_t>& positions, int32_t& passed) {
  if (!stars) return;
  int32_t position = 1;
  for (auto e : *stars) {
    if (GetPassStar(e.Key, e.Value)) {
      ++passed;
      positions->push_back(position);
    }
    // Moves on for a failed goal as well, so positions name the goal and not the number passed. If
    // the first goal fails and the second passes, GetStar returns 2 stars at positions 0 and 2.
    ++position;
  }
}

bool GameClient::GetPassStar(int32_t id, int32_t value) {
  Ref<ExtendedPlayerData> p = Player();
  std::shared_ptr<BattleCounts> stats = BattleCounts::Current();
  // From here a null stats means either no counts or counts not kept, and the goals resting on
  // them fail.
  if (stats && !stats->Kept()) stats = nullptr;
  if (id == 1) return p && p->PvEWin;
  if (id == 2) return p && p->AmountReSpawn == 0;
  // The value is the highest number of respawns allowed: with 2, two respawns pass and three fail.
  // The time goal below includes its limit in the same way.
  if (id == 3) return p && value >= p->AmountReSpawn;
  if (id == 4) return true;
  if (id == 5 || id == 53) return stats && value >= stats->GetTimePlayed();
  // The value is not used for kill goals: whoever registered on the message decides. This range
  // and the next must match the keys of GunGoals and ExplosionGoals.
  if (id >= 6 && id <= 22) return SocketI_GetMissionBotKilled1.Call();
  if (id >= 23 && id <= 38) return SocketI_GetMissionBotKilled2.Call();
  if (!stats) return false;
  if (id == 39) return stats->PassPickupRocket(value);
  if (id == 40) return stats->PassFireRocketNormal(value);
  if (id == 41) return stats->PassFireRocketFollow(value);
  if (id >= 42 && id <= 46) return stats->PassUsingSupporter(id, value);
  // Medal type and amount are read back from StarConfig by the two helpers, not taken from id and
  // value.
  if (id >= 47 && id <= 51) return stats->PassAchievemntStar(GetAchievementType(), GetAchievementAmount());
  if (id == 52) return stats->PassFullAchievemntStar();
  return false;
}

// Finds the first goal whose key is in ids and returns its position and value, or -1 for both.
// Positions start at 1, as in GetStar2And3, because 0 is the win.
std::pair<int32_t, int32_t> GameClient::GetStarIndex(const std::vector<int32_t>& ids) const {
  if (!myFightConfig || !myFightConfig->StarConfig) return {-1, -1};
  int32_t position = 1;
  for (auto e : *myFightConfig->StarConfig) {
    for (int32_t id : ids)
      if (e.Key == id) return {position, e.Value};
    ++position;
  }
  return {-1, -1};
}

int32_t GameClient::GetAchievementType() const {
  if (!myFightConfig || !myFightConfig->StarConfig) return -1;
  const auto& s = *myFightConfig->StarConfig;
  // Checked in this order, so the lowest key present decides. Key 2, the goal of no respawns,
  // counts only when none of these is there, and gives 0.
  static const std::pair<int32_t, int32_t> keys[] = {{47, 96}, {48, 95}, {49, 94}, {50, 93}, {51, 92}};
  for (const auto& [key, medal] : keys)
    if (s.ContainsKey(key)) return medal;
  return s.ContainsKey(2) ? 0 : -1;
}

int32_t GameClient::GetAchievementAmount() const {
  if (!myFightConfig || !myFightConfig->StarConfig) return -1;
  const auto& s = *myFightConfig->StarConfig;
  // Must walk the keys in the same order as GetAchievementType, or type and amount could come from
  // two different goals.
  for (int32_t key : {47, 48, 49, 50, 51})
    if (const int32_t* v = s.Find(key)) return *v;
  return s.ContainsKey(2) ? 0 : -1;
}

Map<int32_t, int32_t> GameClient::BuildKillGoal(bool explosionGoal) {
  Map<int32_t, int32_t> goal = NewMap<int32_t, int32_t>();
  // Both callers have already checked myFightConfig and its StarConfig, which are used here
  // without a test.
  const Map<int32_t, int32_t>& stars = myFightConfig->StarConfig;
  for (const GoalRow& row : explosionGoal ? ExplosionGoals() : GunGoals()) {
    const int32_t* value = stars->Find(row.key);
    if (!value) continue;
    // All ids of the row share one target: StarConfig {6: 20} gives {58: 20, 64: 20}. Only the
    // first matching row is used, and no match gives an empty map, not null.
    for (int32_t id : row.ids) goal->Set(id, *value);
    break;
  }
  return goal;
}

Map<int32_t, int32_t> GameClient::GetBotKilled1() {
  if (getBotKilled1Cache) return BotKilled1Cache;
  // With no level yet, the flag stays false and the result is null, so a later call can still
  // build the goal. Once built, even an empty goal is kept until CreateRoom_BOT clears it.
  if (!myFightConfig || !myFightConfig->StarConfig) return BotKilled1Cache;
  getBotKilled1Cache = true;
  BotKilled1Cache = BuildKillGoal(false);
  return BotKilled1Cache;
}

Map<int32_t, int32_t> GameClient::GetBotKilled2() {
  if (getBotKilled2Cache) return BotKilled2Cache;
  if (!myFightConfig || !myFightConfig->StarConfig) return BotKilled2Cache;
  // Kept apart from the gun goal's flag, since either goal may be asked for first or alone.
  getBotKilled2Cache = true;
  BotKilled2Cache = BuildKillGoal(true);
  return BotKilled2Cache;
}

bool GameClient::IsBotKilled1(int32_t botId) {
  Map<int32_t, int32_t> goal = GetBotKilled1();
  // Tells whether this bot counts towards the goal, not whether it has been killed.
  return goal && !goal->Empty() && goal->ContainsKey(botId);
}

bool GameClient::IsBotKilled2(int32_t botId) {
  Map<int32_t, int32_t> goal = GetBotKilled2();
  return goal && !goal->Empty() && goal->ContainsKey(botId);
}

float GameClient::GetScaleWithStar() {
  // Not a plain read: GetStar may begin the battle counts when they are not yet kept.
  int32_t s = GetStar().first;
  if (!rePlay) {
    if (s == 3) return ConfigDataHelper::GetStarConfig(1);
    if (s == 2) return ConfigDataHelper::GetStarConfig(2);
    if (s == 1) return ConfigDataHelper::GetStarConfig(3);
    return ConfigDataHelper::GetStarConfig(4);
  }
  Ref<ExtendedPlayerData> p = Player();
  int32_t best = p ? p->CurrentShoreHoldStar : 0;
  // Tested before the comparison with best, which may be 0 too; a replay without stars must take
  // entry 6 and not the equal-result entry.
  if (s == 0) return ConfigDataHelper::GetStarConfig(6);
  if (s == best) return ConfigDataHelper::GetStarConfig(p && p->IsShoreHoldBossMode() ? 1 : 5);
  // Pays for each star gained over the old best: with best 1 and 3 stars now, entry 7 counts
  // twice. Fewer stars than the best fall through to entry 4.
  if (s > best) return ConfigDataHelper::GetStarConfig(7) * static_cast<float>(s - best);
  return ConfigDataHelper::GetStarConfig(4);
}

namespace {
int32_t FirstQuantity(const List<Ref<M::RewardItem>>& list, int32_t rewardType) {
  if (!list) return 0;
  // Takes the minimum quantity of the first match only; further rewards of the same type are not
  // added up.
  for (const auto& item : *list)
    if (item && static_cast<int32_t>(item->RewardType) == rewardType) return item->QuantityMin;
  return 0;
}
}  // namespace

List<Ref<GameClient::RewardItem>> GameClient::GetListRewards() const {
  if (!myFightConfig) return {};
  // A replay list that exists but is empty is returned as it is, so such a replay shows no
  // rewards.
  if (rePlay && myFightConfig->RePlayRewards) return myFightConfig->RePlayRewards;
  return myFightConfig->Rewards;
}

int32_t GameClient::GetShoreHoldExpRewardByScore() const {
  if (!myFightConfig) return 0;
  // Unlike GetListRewards, an empty replay list falls back to the normal rewards here, so the two
  // can answer from different lists for the same level.
  const auto& list = rePlay && myFightConfig->RePlayRewards && !myFightConfig->RePlayRewards->empty()
                         ? myFightConfig->RePlayRewards
                         : myFightConfig->Rewards;
  return FirstQuantity(list, 5);
}

int32_t GameClient::GetShoreHoldCashRewardByScore() const {
  if (!myFightConfig) return 0;
  // Chooses the list by the same rule as the experience reward; keep the two conditions alike so
  // both amounts come from one list.
  const auto& list = rePlay && myFightConfig->RePlayRewards && !myFightConfig->RePlayRewards->empty()
                         ? myFightConfig->RePlayRewards
                         : myFightConfig->Rewards;
  return FirstQuantity(list, 4);
}

}  // namespace Netwrok
