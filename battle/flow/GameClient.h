#pragma once
// The battle's set-up object, kept across scene loads. When a battle map's scene has loaded it
// chooses the fight level for the current mode and the player's progress, hands the level's
// turret index to the query layer and announces the battle; during the battle it answers the
// questions about the chosen level (rounds, bots, weapons, rewards, stars, kill goals). Its
// messages are a meeting point for battle and menu components.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class E_LPopupOk;
class MapModeKey;
class UIControl;

namespace Netwrok {

struct HealthChangeEvent {
  bool isLocal = false;
  int32_t shooterId = 0;
  int32_t victimId = 0;
  int32_t currentHealth = 0;
  Korvane::ConfigData::Enums::DamageSlot damageSlot{};
};

class GameClient : public Component, public BattleMessageKinds {
 public:
  using FightConfig = Korvane::ConfigData::Models::FightConfig;
  using FightLevelConfig = Korvane::ConfigData::Models::FightLevelConfig;
  using FightRoundConfig = Korvane::ConfigData::Models::FightRoundConfig;
  using ModeShoreHoldConfig = Korvane::ConfigData::Models::ModeShoreHoldConfig;
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using RewardItem = Korvane::ConfigData::Models::RewardItem;
  using ModeType = Korvane::ConfigData::Enums::ModeType;
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  GameClient();

 private:
  // What the menus see of this client, served while the client lives. It holds the messages the
  // menus and the battle share, so that both meet on one message whichever side comes first.
  class MenuView;
  std::shared_ptr<MenuView> menus_;

 public:
  Ref<FightConfig> myMapConfig;
  Ref<FightLevelConfig> myFightConfig;
  bool rePlay = false;
  int32_t myLevel = 0;
  Str missionName = "";
  Void<bool>& OnJoinedBattle;
  Void<HealthChangeEvent> OnHealthChanged;
  Void<List<Ref<Korvane::ConfigData::Models::ArmorData>>> OnReliabilityChanged;
  Query<Ref<E_LPopupOk>> GetPopupOk;
  Void<Str>& ShowPopupOk;
  Void<Str, Action> ShowPopupOkWithAction;
  Void<Str, Action> ShowPopupConfirmWithAction;
  Void<Str, Action, Action> ShowPopupConfirmWithAction2;
  Void<> ShowPopupPiggyBank;
  Void<> OnHidePopupPiggyBank;
  Void<> ShowTutorialTurret;
  Void<> ShowTutorialChest;
  VelmorFW::EventDriven::TED_ConditionMessage& ConditionRejoinRoom;
  VelmorFW::EventDriven::TED_ConditionMessage ConditionInit;
  Query<bool> SocketI_GetMissionBotKilled1;
  Query<bool> SocketI_GetMissionBotKilled2;
  Query<int32_t, int32_t> SocketI_NumberMissionBotMustKill1;
  Query<int32_t, int32_t> SocketI_NumberMissionBotMustKill2;
  bool getBotKilled1Cache = false;
  bool getBotKilled2Cache = false;
  Map<int32_t, int32_t> BotKilled1Cache;
  Map<int32_t, int32_t> BotKilled2Cache;

  static Ref<GameClient> Instance();
  // The client, made when there is none yet: it keeps itself across scene loads from then on and
  // serves the menus' view of it (the program makes it before its first scene loads).
  static Ref<GameClient> Ensure();

  // ---- set-up
  void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
  void HandleConnectAndJoindRoom(Scene& scene, bool reconnect);
  void Init();
  void CreateRoom_BOT();
  // Whether a battle scene is loaded now (additive loads join it, they do not start another).
  bool InBattle() const { return battleScene_ != nullptr; }

  // The local player's changed battle properties.
  void OnPlayerPropertiesUpdate(const std::map<std::string, int32_t>& changedProps);

  // ---- choosing the level
  bool SetMyFightConfig(const Ref<ModeShoreHoldConfig>& modeShoreHoldConfig, int32_t defaultLevel, ModeType modeType);
  // The same for a level already chosen (a node the player pressed): that level is played, whatever
  // the last battle left in the player data.
  bool SetMyFightLevel(const Ref<ModeShoreHoldConfig>& modeShoreHoldConfig, int32_t level, ModeType modeType);
  void ChooseModeAndMap(const Ref<ModeShoreHoldConfig>& campaignConfig);
  void ChooseModeAndMap(int32_t score);
  Ref<FightLevelConfig> GetFightLevelConfig(const Ref<ModeShoreHoldConfig>& config, int32_t defaultLevel) const;
  Str GetNextMap(const Ref<ModeShoreHoldConfig>& config, int32_t defaultLevel, const Str& mapName) const;
  void GetNewLevel(int32_t score);
  bool CheckEndMap(const Ref<ModeShoreHoldConfig>& config) const;
  bool GetRePlay() const { return rePlay; }
  void SetRePlay(bool value) { rePlay = value; }
  bool GetRePlay(ModeType modeType) const;
  bool RePlayOf(const Ref<ModeShoreHoldConfig>& config, ModeType modeType) const;
  Str GetMapNameFromFightLevels(const Str& mapName) const;

  // ---- maps of the versus picker
  List<Str> GetMaps() const;
  bool CheckLevelLock(int32_t LevelUnlock) const;
  bool PassMap() const;
  Str GetPVPRandomMap() const;

  // ---- the chosen level
  List<int32_t> GetPrimaries() const;
  List<int32_t> GetSecondaries() const;
  List<int32_t> GetTertiaries() const;
  Ref<Korvane::ConfigData::Models::BackgroundMusic> GetBackgroundMusic() const;
  List<Ref<FightRoundConfig>> GetFightRounds() const;
  List<Ref<BotSpawnConfig>> GetBotStatConfig(int32_t index) const;
  int32_t GetBotLimit(int32_t index) const;
  Map<int32_t, int32_t> GetStarConfig() const;
  int32_t GetTryWeaponId() const;
  int32_t GetScore() const;
  bool IsReceiveBattleChest() const;
  int32_t GetTimeReceiveBattleChest() const;
  bool IsUndiyngMode(int32_t round) const;
  Str GetMissionName() const;
  int32_t GetMissionLevel() const { return myLevel + 1; }

  // ---- battle ids
  int32_t GetShoreHoldId() const;
  int32_t GetShoreHoldIdWithMode() const;
  // The battle id of level `level` of the stage of `score` in `mode`: a boss stage's score * 1000
  // + 1000, a rank stage's score * 100000 + 100000, otherwise level + score * 10 + 1.
  static int32_t ShoreHoldIdOf(ModeType mode, int32_t score, int32_t level);

  // ---- stars, kill goals, rewards
  std::pair<int32_t, List<int32_t>> GetStar();
  void GetStar2And3(const Map<int32_t, int32_t>& stars, List<int32_t>& positions, int32_t& passed);
  bool GetPassStar(int32_t id, int32_t value);
  std::pair<int32_t, int32_t> GetStarIndex(const std::vector<int32_t>& ids) const;
  int32_t GetAchievementType() const;
  int32_t GetAchievementAmount() const;
  Map<int32_t, int32_t> GetBotKilled1();
  Map<int32_t, int32_t> GetBotKilled2();
  bool IsBotKilled1(int32_t botId);
  bool IsBotKilled2(int32_t botId);
  float GetScaleWithStar();
  int32_t GetShoreHoldExpRewardByScore() const;
  int32_t GetShoreHoldCashRewardByScore() const;
  List<Ref<RewardItem>> GetListRewards() const;

  // Drops every listener and owner of the messages: the battle scene that made them is gone.
  void UnlinkBattle();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleHealthChanged(const std::map<std::string, int32_t>& props);
  void OnSceneUnloaded(Scene& scene);
  Map<int32_t, int32_t> BuildKillGoal(bool explosionGoal);
  int loadedHook_ = 0;
  int unloadedHook_ = 0;
  Scene* battleScene_ = nullptr;
  // The map-and-mode key this client serves to the server calls while it lives.
  std::shared_ptr<::MapModeKey> keyServer_;
  static inline Ref<GameClient> _gameClient;
};

}  // namespace Netwrok
