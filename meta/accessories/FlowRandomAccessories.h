#pragma once
// A designer's tool on a debug scene: it rolls accessory rewards on the device from the
// configuration and writes every step to the log. `OnChestOpenLikeServer` rolls one accessory the
// way the server does when a chest yields one (accessory, quality, number of lines, each line's
// value, the level) and logs the rolled reward as JSON; `RandomAccessoryReward` rolls every
// accessory reward of one battle chest into the lists the component keeps. The game itself never
// calls either. Every draw comes from the shared generator, so a seeded run repeats its rolls.
#include <cstdint>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "engine/core/Object.h"

class FlowRandomAccessories : public Component {
 public:
  using AccessoryAttribute = Korvane::ConfigData::Models::AccessoryAttribute;
  using AccessoryItem = Korvane::ConfigData::Models::AccessoryItem;
  using FRangeConfig = Korvane::ConfigData::Models::FRangeConfig;
  using RewardItem = Korvane::ConfigData::Models::RewardItem;

  Ref<Korvane::ConfigData::Models::BattleChestConfig> chestConfig;
  Ref<Korvane::ConfigData::Models::BattleChestItem> Chest;
  // The reward to roll like the server: -1 to -4 any accessory of quality 1 to 4, a positive id
  // that accessory.
  int32_t accessoryId = -1;
  // The battle chest of the chest roll, and the chests opened before it (the quality bonus).
  int32_t chestId = 0;
  int32_t openTurn = 0;
  List<Ref<Korvane::ConfigData::Models::RandomReward>> accessoriesConfig;
  // The chest roll's results, rebuilt by every run.
  List<Ref<AccessoryItem>> accessories = NewList<Ref<AccessoryItem>>();
  List<int32_t> qualityId = NewList<int32_t>();
  List<int32_t> accessoryType = NewList<int32_t>();
  List<int32_t> accessoryModelId = NewList<int32_t>();
  List<int32_t> numberOfOptions = NewList<int32_t>();
  List<Map<Str, float>> optionDetails = NewList<Map<Str, float>>();
  List<int32_t> accessoryStar = NewList<int32_t>();

  // ---- the server-like roll ----
  void OnChestOpenLikeServer();
  static Ref<RewardItem> GetAccessoryItemByRandom(const Ref<RewardItem>& item);
  static Ref<AccessoryItem> GetAccessoryById(int32_t itemId);
  // 1 to 4, among the qualities the accessory has a record for; 1 without any.
  static int32_t GetQualityRandomByAccessoryItem(const Ref<AccessoryItem>& accessoryItem);
  static Map<int32_t, float> GetOptionRateByLine(const Map<int32_t, float>& currentRate,
                                                 const Map<int32_t, float>& totalRate);
  static Map<int32_t, float> GetBaseData(const AccessoryAttribute& attribute, int32_t protoMemberId, int32_t maxPercent,
                                         int32_t& percent);
  static int32_t GetLevelByTotalPercent(int32_t percent);
  static Ref<FRangeConfig> GetFRangeConfigByProtoMemberId(const AccessoryAttribute& attribute, int32_t protoMemberId);
  static int32_t GetValueByProtoMemberId(const AccessoryAttribute& attribute, int32_t protoMemberId);

  // ---- the chest roll ----
  void RandomAccessoryReward();
  void RandomQualityAccessory(const Ref<Korvane::ConfigData::Models::RandomReward>& reward);
  void RandomTypeOfAccessories();
  void RandomAccessoryModel();
  int32_t AccessoryRandomModelId(const Map<int32_t, float>& modelIdAndRate);
  void RandomNumberOfOptions();
  int32_t RandomNumberOptionsWithQuality(const Array<float>& rates);
  void RandomOptionAndParam();
  void RandomOneAcceOptionAndParam(const AccessoryAttribute& accessoryAttribute, int32_t numberOptions, size_t index);
  static float GetRandomValueByProtoMemberID(const AccessoryAttribute& attribute, int32_t protomemberID,
                                             Str& optionName, float weight);
  static float CalculateDmgValueByTypeCase(const AccessoryAttribute& attribute, int32_t typeIncrease,
                                           int32_t typeOptionIncrease, float weight);
  static int32_t CalculateStar(int32_t weight);

 protected:
  void Start() override;
};
