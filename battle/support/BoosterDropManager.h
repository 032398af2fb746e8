#pragma once
// The battle's pickup dropper: groups of pickups at the map's drop positions renewed on their
// cooldowns, timed supply packages, farmed drops with a chance that climbs after each miss, and
// the rewards enemies carry (by damage dealt, by a random table, by drop rates), which become a
// pickup, an instant credit through the pickup messages, or a share of the battle's boss-kill
// totals. One per battle scene (none in the tutorial). Main loop only; delayed drops are timed
// sequences on the manager.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/battle/BossType.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class BoosterDropManager : public Component, public BattleMessageKinds {
 public:
  using FarmItemPackConfig = Korvane::ConfigData::Models::FarmItemPackConfig;
  using FarmPerGameConfig = Korvane::ConfigData::Models::FarmPerGameConfig;
  using FarmerConfig = Korvane::ConfigData::Models::FarmerConfig;
  using SupportItemConfig = Korvane::ConfigData::Models::SupportItemConfig;
  using MapBoosterDrop = Korvane::ConfigData::Models::MapBoosterDrop;
  using KillBossInfo = Korvane::ConfigData::Models::KillBossInfo;
  using RewardItemRecord = Korvane::ConfigData::Models::RewardItem;
  using RandomRewardRecord = Korvane::ConfigData::Models::RandomReward;
  using HitRewardTypeRecord = Korvane::ConfigData::Models::HitRewardType;
  using RandomRewardTypeRecord = Korvane::ConfigData::Models::RandomRewardType;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  using BossType = Korvane::ConfigData::Enums::BossType;
  using RewardType = Korvane::ConfigData::Enums::RewardType;

  // The template names of the pickups the manager places.
  static constexpr const char* kCashBonus = "CashBonus";
  static constexpr const char* kCashMapBonus = "CashMapBonus";
  static constexpr const char* kRocketBonus = "RocketBonus";
  static constexpr const char* kRocketMapBonus = "RocketMapBonus";
  static constexpr const char* kRocketExplosionMapBonus = "RocketExplosionMapBonus";
  static constexpr const char* kRocketSlowMapBonus = "RocketSlowMapBonus";
  static constexpr const char* kRocketElectricMapBonus = "RocketElectricMapBonus";
  static constexpr const char* kHP = "HP";

  // One map drop group.
  class BoosterDropDefine {
   public:
    Ref<MapBoosterDrop> mapBoosterDrop;
    std::vector<Vector3> LegalPositions;
    std::vector<Ref<GameObject>> dropInstances;
    float lastTimeRefresh = 0;
    float RefreshCooldown = 0;

    void Start();
    bool CanRefresh() const;
    void Refresh();
    void Spawn();
    void SpawnByCount();
    Vector3 GetPosition(int32_t ins) const;
    static bool InBounds(int32_t index, int32_t length) { return index >= 0 && index < length; }
  };

  // ---- templates (found by name when the manager wakes)
  Ref<GameObject> CashPrefab, CashMapPrefab, RocketPrefab, RocketMapPrefab, RocketExplosionMapPrefab,
      RocketSlowMapPrefab, RocketElectricMapPrefab, HPPrefab;
  std::vector<AudioClipRef> SoundDrop;

  // ---- state
  float currentCashChance = 0;
  float currentRocketChance = -1;
  float currentRocketExplosionChance = -1, currentRocketSlowChance = -1, currentRocketElectricChance = -1;
  std::vector<BoosterDropDefine> Drops;
  std::vector<BoosterDropDefine> SupportDrops;
  bool MapPickup = false;
  Ref<FarmPerGameConfig> gameFarmConfig;
  Ref<FarmerConfig> farmConfig;
  Ref<SupportItemConfig> supportItemConfig;
  Map<BossType, Ref<KillBossInfo>> bossItems;

  // ---- messages
  Void<Str, Ref<GameObject>, int32_t> AutoPickup;
  Void<int32_t, int32_t> PickupTicket, PickupBooster, PickupAmmo;
  Void<Vector3, List<Ref<RewardItemRecord>>, float> KillBossReward;

  // The manager of the running battle, or none.
  static Ref<BoosterDropManager> Instance() { return _instance; }
  static void Reset() { _instance = nullptr; }
  // Registers the pickup templates under their names (once per process).
  static void RegisterTemplates();

  // The map's drop positions (cached on first use).
  const std::vector<Vector3>& itemDropPositions();

  // ---- drops
  void DropPackage(int32_t timer);
  void DropCash(int32_t botLevel, Vector3 position, BossType bossType);
  void DropRocket(int32_t botLevel, Vector3 position, BossType bossType);
  void DropTemp(int32_t botLevel, Vector3 position, float& currentChance, const Ref<GameObject>& prefab,
                int32_t farmType, BossType bossType, Ref<FarmItemPackConfig> itemFarmConfig = nullptr);
  void DropBonusCash(int32_t botLevel, Vector3 position);
  void DropRandom(int32_t botLevel, Vector3 position, BossType bossType);
  static Array<float> ValidateProbabilities(Array<float> temp, bool haveCash, bool haveGrenade, bool haveRocket);
  // The chance ramp: the placed pickup (or none) and the chance after the roll.
  std::pair<Ref<GameObject>, float> DropBonusTemp(Vector3 position, const Ref<FarmItemPackConfig>& itemFarmConfig,
                                                  float currentChance, const Ref<GameObject>& prefab, bool canfarm,
                                                  BossType bossType, bool autoPickup = false);
  // Places a pickup without any roll.
  Ref<GameObject> DropBonusTemp(Vector3 position, const Ref<GameObject>& prefab, int32_t value);
  static bool CanDrop(const Str& dropName);
  Ref<GameObject> GetPrefabByName(const Str& dropName) const;
  Ref<FarmItemPackConfig> GetFarmItemPackConfigByName(const Str& name) const;
  Ref<FarmItemPackConfig> GetFarmItemPackConfigByNamePVP(const Str& name) const;

  // ---- rewards enemies carry
  void CalculateReawrd(const Ref<HitRewardTypeRecord>& hitRewardType, Vector3 position, bool autoPickup, float damage,
                       BossType bossType);
  void CalculateReawrd(const Ref<RandomRewardTypeRecord>& randomRewardType, Vector3 position, bool autoPickup,
                       float scale, BossType bossType);
  void DropItem(const Ref<EnemyStats>& enemyStats, Vector3 position, bool autoPickup, BossType bossType, float scale);
  void DropItem(float ItemDropRate, int32_t ItemDrop, Vector3 position, bool autoPickup, BossType bossType, float scale,
                RewardType rewardType);
  void RandomRewardType(const List<Ref<RandomRewardRecord>>& RandomRewards, Vector3 position,
                        int32_t IndexRandomRewardType, bool autoPickup, float scale, BossType bossType);
  Ref<RewardItemRecord> RewardItem(const List<Ref<RandomRewardRecord>>& RandomRewards, Vector3 position,
                                   int32_t IndexRandomRewardType, int32_t IndexRewardItem, bool autoPickup, float scale,
                                   BossType bossType, bool multipleItem = false);
  int32_t DropByItemReward(Vector3 position, const Ref<RewardItemRecord>& itemReward, bool autoPickup, float scale,
                           BossType bossType);
  void HandleBossItems(BossType bossType, const Ref<RewardItemRecord>& rewardItem, int32_t amount);
  const Map<BossType, Ref<KillBossInfo>>& GetBossItems() const { return bossItems; }
  int32_t GetTotalCashReward() const;
  int32_t GetTotalExpReward() const;
  // The totals of the running battle; 0 without a manager.
  static int32_t TotalCashReward();
  static int32_t TotalExpReward();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Whether the bullet camera is filming: delayed drops and rewards wait until it is off.
  static bool SpecialCameraOn();
  Routine PlayAudio();
  Routine DropRandomAfter(int32_t botLevel, Vector3 position, BossType bossType);
  Routine HitRewardAfter(Ref<HitRewardTypeRecord> table, Vector3 position, bool autoPickup, float damage,
                         BossType bossType);
  Routine RandomRewardAfter(Ref<RandomRewardTypeRecord> table, Vector3 position, bool autoPickup, float scale,
                            BossType bossType);
  Routine StatsDropAfter(Ref<EnemyStats> stats, Vector3 position, bool autoPickup, BossType bossType, float scale);
  Routine RateDropAfter(Ref<RewardItemRecord> reward, Vector3 position, bool autoPickup, BossType bossType,
                        float scale);
  void CountBossKill(BossType bossType);
  std::vector<Vector3> dropPositions_;
  // Set once the map's configuration was there to read, so that a map without drop positions is
  // not looked up again every few frames.
  bool dropPositionsRead_ = false;
  static inline Ref<BoosterDropManager> _instance;
};
