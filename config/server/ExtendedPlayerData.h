#pragma once
// The live player record that screens, battles and the configuration queries read while the
// app runs: the battle-relevant part of the cached account (level, name, avatar, Shorehold
// progress, currencies, farm limits), the loadout of the next battle, the selected mode and map,
// and the per-battle counters and flags. One instance lives in Config::PlayerData; a new one
// replaces it when the player switches accounts.
//
// The record is used on the main thread. The two reads it makes of the data manager's cached
// account (tickets, a weapon's ammunition) go through AccountReads, which the data manager
// installs, because the data manager sits above this layer.
#include <cstdint>
#include <memory>
#include <optional>

#include "config/battle/BossType.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "engine/io/Workers.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class ExtendedPlayerData : public Korvane::ConfigData::Models::PlayerData {
 public:
  using ModeTypeEnum = Korvane::ConfigData::Enums::ModeType;
  template <class... A>
  using Void = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  template <class... P>
  using Return = VelmorFW::EventDriven::TED_ReturnMessage<P...>;

  // What the record reads of the data manager's cached account; both may be left unset.
  struct AccountReads {
    // The backpack's tickets, or null when no backpack is cached.
    static inline List<Ref<Korvane::ConfigData::Models::TicketInfo>> (*TicketData)() = nullptr;
    // The ammunition map of a weapon of the cached account, or null when it lacks the weapon.
    static inline Map<int32_t, int32_t> (*AmmoAmount)(int32_t weaponId) = nullptr;
  };

  // The server reports of the battle's consumables. The data manager serves them, because it
  // sits above this layer; without it a report runs and has no answer.
  class BattleReports {
   public:
    virtual ~BattleReports() = default;
    // The answer's quest flag, or nothing when no answer came.
    virtual std::optional<bool> UseBooster(Korvane::ConfigData::Enums::BoosterType booster) = 0;
    virtual void AddBooster(Ref<Korvane::API::SharedData::Models::RequestData::AddBoosterRequestData> reqData) = 0;
    virtual void AddAmmo(int32_t weaponId, int32_t ammoType, int32_t amount, bool isPve) = 0;
    virtual void UseAmmo(int32_t weaponId, int32_t ammoType) = 0;
    virtual void AddTicket(int32_t ticketId, int32_t amount, bool isPve) = 0;
  };
  static inline std::shared_ptr<BattleReports> Reports;

  int32_t ShowNotiUnlockNewmap = -1;
  int32_t ShowFeatureId = -1;
  bool FirstPlay = false;
  int32_t TimePlayed = 0;
  Map<int32_t, float> BestTimeEnd;
  List<Ref<Korvane::ConfigData::Models::AccessoryInfo>> AccessoryInfos;
  bool HavePurchase = false;
  Str AccountID;
  int32_t AccountLevel = 0;
  int32_t ShoreHoldScore = 0;
  int32_t TryWeaponId = 0;
  int32_t CurrentShoreHoldStar = 0;
  int32_t CurrentMapPlayed = -1;
  int32_t CurrentShoreHoldProgress = -1;
  int32_t CurrentShoreHoldScore = 0;
  int32_t CurrentRankShoreHoldScore = 0;
  int32_t CurrentShoreHoldTryWeaponScore = 0;
  int32_t TryWeaponEventId = -1;
  bool MoreGold = false;
  int32_t CurrentShoreHoldBossScore = 0;
  int32_t ShoreHoldStart = 0;
  int32_t FarmCashRemain = 0;
  int32_t FarmCashRemainPVE = 0;
  int32_t FreeEndGameAdRemain = 0;
  int32_t FreeEndRoundAdRemain = 0;
  int64_t Gold = 0;
  int64_t Cash = 0;
  // Respawns paid with gold, with cash, and all respawns, in the running battle.
  int32_t GoldReSpawn = 0;
  int32_t CashReSpawn = 0;
  int32_t AmountReSpawn = 0;
  int32_t RankPoint = 0;
  int32_t CashChange = 0;
  int32_t CashChangeScale = 0;
  // Set only by the rebuild operations and UpdateNameAndReion.
  int32_t AvatarId = 0;
  int32_t BorderId = 0;
  bool QuestDone = false;
  bool IsRandomMap = true;
  // Scene name of the battle's map.
  Str MapName = "";
  ModeTypeEnum PvPModeType = ModeTypeEnum::RankShoreHoldSolo;
  Str PvpMapName = "";
  int32_t ModeIndex = 0;
  bool PvPWin = false;
  // The last environment battle was won.
  bool PvEWin = false;
  int32_t CurrentWeaponIndex = 0;
  List<Ref<Korvane::ConfigData::Models::QuestPlayer>> MainQuestInGame =
      NewList<Ref<Korvane::ConfigData::Models::QuestPlayer>>();
  int32_t RegionId = 1;
  int32_t PvMId = 0;
  int32_t TotalDayPlay = 0;
  // Menu-tutorial steps done, and whether the last step is still open.
  int32_t TutStep = 0;
  bool LastStep = false;
  bool DoneTurretTut = false;
  int32_t TurretTutId = 0;
  int32_t TurretTutLevel = 0;
  List<int32_t> TurretTutStep = NewList<int32_t>();
  int32_t IconIndex = 0;
  bool AdEndGameShowed = false;
  bool LevelNtf = false;
  bool PiggyBankShopNtf = false;
  float CashKillScale = 1.0f;
  float ExpScale = 1.0f;
  int32_t MoreEnery = 0;
  bool IsUnlimitEnery = false;
  int32_t Energy = 10;
  List<Ref<Korvane::ConfigData::Models::BoosterInfo>> BoosterInfos;

  Void<> ModeChanged;
  Void<> MapChanged;
  Void<Ref<Korvane::API::SharedData::Models::ResponseData::GetEnergyResponseData>> OnEnergyChanged;
  Void<int32_t> SocketO_AchievementTypeChanged;
  Void<> SocketO_PickupRocket;
  Void<> SocketO_FireRocketNormal;
  Void<> SocketO_FireRocketFollow;
  Void<int32_t> SocketO_UsingSuppoter;
  Return<Array<int32_t>> SocketO_GetMaterials;
  Return<int32_t> SocketO_GetNumberOfMaterialKind;

  Ref<Korvane::ConfigData::Models::TicketAttribute> sniperTicketAttribute =
      New<Korvane::ConfigData::Models::TicketAttribute>();
  Ref<Korvane::ConfigData::Models::TicketAttribute> shoreholdTicketAttribute =
      New<Korvane::ConfigData::Models::TicketAttribute>();
  ModeTypeEnum MenuMode = ModeTypeEnum::ShoreHold;
  // Mode of the selected or running battle.
  ModeTypeEnum ModeType = ModeTypeEnum::ShoreHold;
  int32_t ammoPickup = 0;
  Ref<Korvane::ConfigData::Models::SupporterAttribute> repairKitAttribute;
  Ref<Korvane::ConfigData::Models::SupporterAttribute> armySupportAttribute;
  Ref<Korvane::ConfigData::Models::SupporterAttribute> helicopterSupportAttribute;
  Ref<Korvane::ConfigData::Models::SupporterAttribute> napalmStrikeAttribute;
  Ref<Korvane::ConfigData::Models::SupporterAttribute> airDropAttribute;

  ExtendedPlayerData() = default;
  ExtendedPlayerData(const ExtendedPlayerData&) = delete;
  ExtendedPlayerData& operator=(const ExtendedPlayerData&) = delete;

  // The player-versus-environment modes: 2, 6, 11, 12 and 13.
  bool IsPVEMode() const;
  bool IsShoreHoldRankMode() const;
  bool IsTutorialMode() const;
  bool IsShoreHoldMode() const;
  bool IsShoreHoldTryWeaponMode() const;
  bool IsShoreHoldBossMode() const;

  // Copies the account header (name, level, avatar, Shorehold score and start, farm cash).
  void InitLevel(const Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>& accountData);
  // Rebuilds the battle loadout from the account for the current mode.
  void Convert(const Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>& accountData);
  void UpdateSuppoters(const List<Ref<Korvane::ConfigData::Models::SupporterInfo>>& SupporterInfos);
  // Supporters 1 to 4 at level 0.
  void ResetSupporter();
  // The summed effects of the equipped Shorehold tickets of the backpack.
  void CalculateTicket();
  // Each loadout weapon's ammunition from the cached account; no rounds picked up.
  void CalculateBzkAmmo();
  void UpdateNameAndReion(Str displayName, Str region, int32_t avatarId, int32_t borderId);

  using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;
  int32_t GetEquippedSniperWeapon(const Account& accountData) const;
  int32_t GetEquippedShoreHoldMachineWeapon(const Account& accountData) const;
  int32_t GetEquippedShoreHoldRocketWeapon(const Account& accountData) const;
  Ref<Korvane::ConfigData::Models::WeaponInfo> GetEquippedShoreHoldWeapon(const Account& accountData,
                                                                          const List<int32_t>& primaries) const;
  int32_t GetEquippedShoreHoldTurret(const Account& accountData) const;
  Ref<Korvane::ConfigData::Models::TurretInfo> GetEquippedShoreHoldTurret2(const Account& accountData) const;
  bool CheckHaveWeapon(const Account& accountData, int32_t weaponID) const;
  // The loadout order: machine guns first.
  int32_t CompareTo(const Ref<Korvane::ConfigData::Models::WeaponData>& a,
                    const Ref<Korvane::ConfigData::Models::WeaponData>& b) const;

  // ---- mode and map selection ----------------------------------------------------------------
  bool IsDeathMatchPVE() const;
  bool IsSoloMode() const;
  bool IsCampaignMode() const;
  void ChooseMode(ModeTypeEnum modeType, int32_t modeIndex);
  // An empty map name keeps the previous one; both messages are published in every case.
  void ChooseModeAndMap(ModeTypeEnum modeType, int32_t modeIndex, const Str& mapName);
  void SetMapName(const Str& mapName);
  void SetPVPMode(ModeTypeEnum modeType, bool forceUpdate);
  void SetPvpMapName(const Str& mapName);
  void ChoosePVPMode();
  // The map key of the selected map of the current mode.
  int32_t GetCurrentScoreByMode() const;
  // Whether the energy covers the selected map; energyRequire is the map's need when it does not.
  bool CheckEnergy(int32_t& energyRequire) const;

  // ---- battle consumables and their server reports --------------------------------------------
  // Each report runs on a worker; the battle never waits for it.
  Future<std::optional<bool>> UseBoosterAsync(Korvane::ConfigData::Enums::BoosterType booster);
  Future<void> AddBoosterAsync(Ref<Korvane::API::SharedData::Models::RequestData::AddBoosterRequestData> reqData);
  Future<void> AddAmmoAsync(int32_t weaponId, int32_t ammoType, int32_t amount, bool isPve);
  Future<void> UseAmmoAsync(int32_t weaponId, int32_t ammoType);
  Future<void> AddTicketAsync(int32_t ticketId, int32_t amount, bool isPve);
  // A use lowers the count first; a count below 0 refuses the use and sends nothing.
  bool UseHealthKit(int32_t amount);
  bool UseBandageKit(int32_t amount);
  bool UseFinder(int32_t amount);
  bool UsePiercing(int32_t amount);
  // Repair kits are the battle's own allowance: the account keeps no count of them, so a use is
  // always granted and changes nothing here.
  bool UseRepairKit(int32_t) { return true; }
  // So are the called supporters: the battle screen counts their uses from its own maxima, and the
  // account grants each use before it runs.
  bool UseAirDrop(int32_t) { return true; }
  bool UseArmySupport(int32_t) { return true; }
  bool UseHelicopterSupport(int32_t) { return true; }
  bool UseNapalmStrike(int32_t) { return true; }
  // A pick-up raises the count once its report has run.
  void AddHealthKit(int32_t amount, bool isBoss);
  void AddBandageKit(int32_t amount, bool isBoss);
  void AddFinder(int32_t amount, bool isBoss);
  // Rounds picked up that the server hears of only when they are spent.
  void AddAmmoLocal(int32_t weaponId, int32_t ammoType, int32_t amount);
  void AddAmmo(int32_t weaponId, int32_t ammoType, int32_t amount);
  // Spends one round; picked-up rounds go first and unreported, but for the one that ends them.
  bool UseAmmo(int32_t weaponId, int32_t ammoType);
  void AddTicket(int32_t ticketId, int32_t amount);

  // ---- ticket scales ----------------------------------------------------------------------------
  // Percentage points that the sniper ticket adds to a spawn's boss chance.
  int32_t GetTicketSpawnRate(const Ref<Korvane::ConfigData::Models::BotSpawnConfig>& spawn) const;
  float GetTotalTicketRewardScale(Korvane::ConfigData::Enums::BossType bossType) const;

#include "config/server/ExtendedPlayerDataScales.inl"

 private:
  bool UseBoosterCount(int32_t& count, int32_t amount, Korvane::ConfigData::Enums::BoosterType booster);
  void AddBoosterCount(int32_t ExtendedPlayerData::*count, int32_t amount, bool isBoss,
                       Korvane::ConfigData::Enums::BoosterType booster);
  void ClearSupporterAttributes();
};
