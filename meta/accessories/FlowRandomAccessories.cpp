/*
 * Rolls random accessories from the chest and accessory config in two independent ways.
 * OnChestOpenLikeServer turns one item id into a finished reward with quality, level and base
 * values, while RandomAccessoryReward runs a chain of steps that fill lists on the object for a
 * whole chest. Both address an accessory's options by member number, which the two lookup switches
 * map to ranges and to plain numbers. Start loads the chest's reward list, so the chest roll has
 * nothing to roll before it. The draws come from a shared generator, so adding, removing or
 * reordering one changes the results that follow.
 */
#include "meta/accessories/FlowRandomAccessories.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Numeric.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "engine/core/Debug.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "ui/texts/CompositeFormat.h"

namespace CM = Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::RewardType;

namespace {

// Rounds to three decimals with halves going to the even digit: 0.0625 becomes 62.5, then 62, then
// 0.062.
float Round3(double value) { return static_cast<float>(RoundToEven(value * 1000.0) / 1000.0); }

// Draws r in [0, 1) from the shared generator; the first index whose running sum of weights
// exceeds it, else 0.
int32_t WeightedIndex(const std::vector<float>& weights) {
  // The weights are not scaled to 1: with {0.5, 0.3} a draw of 0.6 gives index 1, but 0.9 lies
  // past the sum of 0.8 and gives index 0.
  return RandomExtensions::Random(New<ArrayOf<float>>(weights));
}

// The key at a weighted index over a table's weights, both in the table's order.
int32_t WeightedKey(const Map<int32_t, float>& table) {
  // An empty table answers 0 without using up a draw.
  if (!table || table->Empty()) return 0;
  std::vector<float> weights;
  std::vector<int32_t> keys;
  for (auto entry : *table) {
    keys.push_back(entry.Key);
    weights.push_back(entry.Value);
  }
  return keys[static_cast<size_t>(WeightedIndex(weights))];
}

// The chest roll's draw: the first entry whose band (s, s + weight] holds u; -1 without one.
int32_t BandIndex(const std::vector<float>& weights, float u) {
  // With weights {0.2, 0.5}, u = 0.6 lies in (0.2, 0.7] and gives 1. A u of exactly 0 lies in no
  // band, because the lower edge is excluded, and neither does a u above the sum.
  float s = 0.0f;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (s < u && u <= s + weights[i]) return static_cast<int32_t>(i);
    s += weights[i];
  }
  return -1;
}

RandomStream& Shared() { return RandomStream::Shared(); }

// A float in its shortest text that reads back as the same float ("0.3", not the double's digits).
std::string F(float v) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the returned end. 32
  // characters are ample for the shortest form of a float.
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

void Log(const Str& format, std::initializer_list<FormatArg> args) {
  Debug::Log(CompositeFormat::Format(format, args).ValueOr(""));
}

// These members carry a type number, and the amount belonging to it sits under the next number: 13
// goes with 14, 32 with 33. GetBaseData relies on that step of one.
bool IsDamageType(int32_t member) {
  switch (member) {
    case 13:
    case 15:
    case 22:
    case 24:
    case 26:
    case 28:
    case 30:
    case 32:
      return true;
    default:
      return false;
  }
}

// Null means either a quality outside 1 to 4 or one this accessory does not have; callers use that
// to find the qualities it holds.
Ref<CM::AccessoryAttribute> AttributeOfQuality(const CM::AccessoryItem& item, int32_t quality) {
  switch (quality) {
    case 1:
      return item.Common;
    case 2:
      return item.Rare;
    case 3:
      return item.Epic;
    case 4:
      return item.Legend;
    default:
      return nullptr;
  }
}

// The position in the returned rates is itself the number of lines, so the first rate is the
// chance of no line at all.
Array<float> LineCountRates(const CM::BattleChestConfig& config, int32_t quality) {
  switch (quality) {
    case 1:
      return config.CommonRate;
    case 2:
      return config.RareRate;
    case 3:
      return config.EpicRate;
    case 4:
      return config.LegendRate;
    default:
      return nullptr;
  }
}

// The type is a position in TypeRate, so the order of these cases must match the order of that
// array.
Map<int32_t, float> TypeTable(const CM::BattleChestConfig& config, int32_t type) {
  switch (type) {
    case 0:
      return config.MuzzleRate;
    case 1:
      return config.FlashightRate;
    case 2:
      return config.MagazineRate;
    case 3:
      return config.CharmRate;
    case 4:
      return config.LegendaryRate;
    default:
      return nullptr;
  }
}

std::vector<float> Weights(const Array<float>& rates) {
  // Absent rates become an empty list, for which BandIndex returns -1.
  return rates ? std::vector<float>(rates->begin(), rates->end()) : std::vector<float>{};
}

}  // namespace

void FlowRandomAccessories::Start() {
  chestConfig = ConfigDataHelper::GetBattleChestConfig();
  Chest = ConfigDataHelper::GetBattleChestItemById(chestId);
  // The reward list is taken only when the config and the chest's rewards are all there; otherwise
  // accessoriesConfig keeps its value.
  if (chestConfig && Chest && Chest->AccessoryRewards) accessoriesConfig = Chest->AccessoryRewards->RandomRewards;
}

// ---- the server-like roll ----

void FlowRandomAccessories::OnChestOpenLikeServer() {
  auto item = New<RewardItem>(RewardType::Accessory, accessoryId, 1, 1, 1);
  Ref<RewardItem> rolled = GetAccessoryItemByRandom(item);
  Debug::Log(rolled ? ser::ToJson(rolled) : std::string("null"));
}

// Builds one reward from a request whose ItemId has two meanings. A positive id names the
// accessory, and its quality is drawn; a negative one gives the quality, and the accessory is
// drawn, so -3 means some accessory of quality 3. Missing config, an unknown accessory or a
// quality it does not have yields null.
Ref<CM::RewardItem> FlowRandomAccessories::GetAccessoryItemByRandom(const Ref<RewardItem>& item) {
  Ref<CM::BattleChestConfig> config = ConfigDataHelper::GetBattleChestConfig();
  if (!item || !ConfigDataHelper::GetAccessoryItemsConfig() || !config) return nullptr;

  // The accessory and its quality.
  int32_t id = 0, quality = 1;
  if (item->ItemId < 0) {
    quality = std::abs(item->ItemId);
    // Without type rates the roll falls back to type 0.
    const int32_t type = config->TypeRate ? WeightedIndex(Weights(config->TypeRate)) : 0;
    Map<int32_t, float> table;
    // Type 4 prefers a table made for the wanted quality and uses the general one from TypeTable
    // only when there is none.
    if (type == 4 && config->LegendaryRateWithQuality && config->LegendaryRateWithQuality->ContainsKey(quality))
      table = config->LegendaryRateWithQuality->Get(quality);
    else
      table = TypeTable(*config, type);
    id = WeightedKey(table);
  } else if (item->ItemId > 0) {
    id = item->ItemId;
  }
  Ref<AccessoryItem> accessory = GetAccessoryById(id);
  if (!accessory) return nullptr;
  if (item->ItemId > 0) {
    // A named accessory gets its quality only now, because the draw is limited to the qualities
    // that the accessory found above really has.
    quality = GetQualityRandomByAccessoryItem(accessory);
    Log(Str("quality = {0}"), {quality});
  }

  // The number of lines.
  if (quality < 1 || quality > 4) return nullptr;
  // The drawn index is the line count itself: rates {0.5, 0.3, 0.2} and a draw of 0.6 give index
  // 1, so one line.
  const int32_t lines = WeightedIndex(Weights(LineCountRates(*config, quality)));
  Ref<AccessoryAttribute> attribute = AttributeOfQuality(*accessory, quality);
  if (!attribute || !attribute->OptionRate) return nullptr;
  Log(Str("lineAmount = {0}"), {lines});

  // The lines: four are rolled from the last line down, fewer from the first up. Each line's
  // percent comes out of what the earlier lines left of 100, so the sum stays below 100.
  std::vector<int32_t> order;
  if (lines == 4)
    order = {4, 3, 2, 1};
  else
    for (int32_t k = 1; k <= lines; ++k) order.push_back(k);
  auto rolled = NewMap<int32_t, float>();
  int32_t percentSum = 0, lastPercent = 0, remaining = 100;
  for (int32_t k : order) {
    Map<int32_t, float> line;
    // A line without a table is skipped before anything is drawn. The percent of the line before
    // it is still pending in lastPercent and is taken off at the next line that does roll.
    if (!attribute->OptionRate->TryGetValue(k, line)) continue;
    Map<int32_t, float> options = GetOptionRateByLine(line, rolled);
    const int32_t member = WeightedKey(options);
    // If the first line draws 40 of 100, the second draws below 60. Even a 99 leaves 1 for the
    // next line, which can then only draw 0.
    remaining -= lastPercent;
    int32_t percent = 0;
    Map<int32_t, float> values = GetBaseData(*attribute, member, remaining, percent);
    lastPercent = percent;
    percentSum += percent;
    // TryAdd keeps the value already stored under a key, so a later line cannot overwrite an
    // earlier one.
    if (values)
      for (auto entry : *values) rolled->TryAdd(entry.Key, entry.Value);
  }

  const int32_t level = GetLevelByTotalPercent(percentSum);
  Log(Str(" totalPercent {0} => level {1}"), {percentSum, level});
  Ref<CM::AccessoryConfig> accessoryConfig = ConfigDataHelper::GetAccessoryConfig();
  // Without the config the growth is 0, the divisor below becomes 1 and the rolled values are just
  // rounded.
  const float upgradeStat = accessoryConfig ? accessoryConfig->UpgradeStat : 0.0f;
  auto base = NewMap<int32_t, float>();
  for (auto entry : *rolled) {
    // A type number or an ammunition id is a name, not an amount: the level does not scale it.
    if (IsDamageType(entry.Key) || entry.Key == 10) {
      base->Add(entry.Key, entry.Value);
      continue;
    }
    // Divides out the growth of the level, so that multiplying the stored base by the same factor
    // gives the rolled value again, up to rounding. A rolled 12 at level 3 with UpgradeStat 0.1 is
    // stored as 12 / 1.2 = 10; at level 1 nothing changes.
    const float value = Round3(static_cast<double>(entry.Value) /
                               (static_cast<double>(upgradeStat) * static_cast<double>(level - 1) + 1.0));
    Log(Str("newValue: {0} / (1 + (({1} - 1) * {2} = {3}"), {F(entry.Value), level, F(upgradeStat), F(value)});
    base->Add(entry.Key, value);
  }

  auto result = New<RewardItem>(item);
  result->ObjectId = Str("");
  result->Base = base;
  // The drawn or named accessory replaces the request's id, which may have been a negative
  // quality.
  result->ItemId = id;
  result->Level = level;
  result->Quality = quality;
  return result;
}

// A linear search that passes over null entries and returns the first match, or null when the list
// or the id is missing.
Ref<CM::AccessoryItem> FlowRandomAccessories::GetAccessoryById(int32_t itemId) {
  List<Ref<AccessoryItem>> all = ConfigDataHelper::GetAccessoryItemsConfig();
  if (!all) return nullptr;
  for (const Ref<AccessoryItem>& a : *all)
    if (a && a->Id == itemId) return a;
  return nullptr;
}

int32_t FlowRandomAccessories::GetQualityRandomByAccessoryItem(const Ref<AccessoryItem>& accessoryItem) {
  if (!accessoryItem) return 1;
  // Collects the existing qualities in rising order, so that the drawn index can be turned back
  // into a quality: with {1, 2, 4} held, index 2 means quality 4.
  std::vector<int32_t> held;
  for (int32_t q = 1; q <= 4; ++q)
    if (AttributeOfQuality(*accessoryItem, q)) held.push_back(q);
  // Indexed by the number of qualities held, which the loop above limits to 4. The first of the
  // three weights is slightly larger so that they add up to 1.
  static const std::vector<float> kEven[] = {
      {}, {1.0f}, {0.5f, 0.5f}, {0.3334f, 0.3333f, 0.3333f}, {0.25f, 0.25f, 0.25f, 0.25f}};
  if (held.empty()) return 1;
  return held[static_cast<size_t>(WeightedIndex(kEven[held.size()]))];
}

Map<int32_t, float> FlowRandomAccessories::GetOptionRateByLine(const Map<int32_t, float>& currentRate,
                                                               const Map<int32_t, float>& totalRate) {
  // Collects the options in a new map, so the later changes to the weights never reach the
  // configured table.
  auto free = NewMap<int32_t, float>();
  std::vector<float> taken;
  if (!currentRate) return free;
  for (auto entry : *currentRate) {
    if (totalRate && totalRate->ContainsKey(entry.Key))
      taken.push_back(entry.Value);
    else
      free->Add(entry.Key, entry.Value);
  }
  // With nothing taken the weights go back as configured, even if they do not sum to 1. With
  // everything taken the result is empty, and the division by the count below is avoided.
  if (taken.empty() || free->Empty()) return free;
  // A taken option's weight is shared out evenly among the free ones; the first free one takes
  // up what rounding leaves, so the line still sums to 1.
  const float count = static_cast<float>(free->Count());
  for (float weight : taken) {
    // From {1: 0.5, 2: 0.3, 3: 0.2} with option 1 taken, 0.5 / 2 = 0.25 goes to each of the
    // others, giving 0.55 and 0.45.
    const float share = Round3(static_cast<double>(weight / count));
    for (auto entry : *free) entry.Value += share;
  }
  double sum = 0.0;
  for (auto entry : *free) sum += static_cast<double>(entry.Value);
  // Three free options of 0.3 sharing a taken 0.1 get 0.033 each and sum to 0.999; the first one
  // then receives the missing 0.001 and ends at 0.334.
  if (static_cast<float>(sum) != 1.0f) {
    auto first = *free->begin();
    first.Value = (1.0f - static_cast<float>(sum)) + first.Value;
  }
  return free;
}

// Rolls the values of one option and returns them keyed by member number. The percent drawn goes
// back through the last parameter, since the caller needs it for the next line's limit and for the
// level.
Map<int32_t, float> FlowRandomAccessories::GetBaseData(const AccessoryAttribute& attribute, int32_t member,
                                                       int32_t maxPercent, int32_t& percent) {
  // When no percent is left, the result is 0 without a draw, which also avoids asking for an empty
  // range.
  percent = maxPercent > 0 ? Shared().Range(0, maxPercent) : 0;
  Log(Str("GetBaseData {0}, maxPercent {1}, percent {2}"), {member, maxPercent, percent});
  const int32_t p = percent;
  // Goes linearly from Min to Max: a range of 2 to 6 at 25 percent gives 3. A missing range counts
  // as 0.
  auto value = [p](const Ref<FRangeConfig>& range) {
    if (!range) return 0.0f;
    return Round3(static_cast<double>(range->Min) +
                  static_cast<double>(range->Max - range->Min) * static_cast<double>(p) / 100.0);
  };
  auto result = NewMap<int32_t, float>();
  // A damage option fills two members: 13 receives the type number unscaled, and 14 the rolled
  // amount.
  if (IsDamageType(member)) {
    Ref<FRangeConfig> range = GetFRangeConfigByProtoMemberId(attribute, member + 1);
    const float v = value(range);
    if (range)
      Log(Str("newValue: {0} + ({1}/ 100) * {2} => {3}"), {F(range->Min), percent, F(range->Max - range->Min), F(v)});
    result->Add(member, static_cast<float>(GetValueByProtoMemberId(attribute, member)));
    result->Add(member + 1, v);
    return result;
  }
  // The ammunition option fills three members, and its frequency and time share the one percent
  // drawn, so both lie equally far along their ranges.
  if (member == 10) {
    const float frequency = value(attribute.Frequency), time = value(attribute.Time);
    if (attribute.Frequency)
      Log(Str("newValue: {0} + ({1}/ 100) * {2} = {3}"),
          {F(attribute.Frequency->Min), percent, F(attribute.Frequency->Max - attribute.Frequency->Min), F(frequency)});
    if (attribute.Time)
      Log(Str("newValue2: {0} + ({1}/ 100) * {2} => {3}"),
          {F(attribute.Time->Min), percent, F(attribute.Time->Max - attribute.Time->Min), F(time)});
    result->Add(10, static_cast<float>(attribute.AmmoId));
    result->Add(11, frequency);
    result->Add(12, time);
    return result;
  }
  Ref<FRangeConfig> range = GetFRangeConfigByProtoMemberId(attribute, member);
  const float v = value(range);
  if (range)
    Log(Str("newValue: {0} + ({1}/ 100) * {2} => {3}"), {F(range->Min), percent, F(range->Max - range->Min), F(v)});
  // Added even without a range, then as 0, so the member counts as taken for the following lines.
  result->Add(member, v);
  return result;
}

// Steps of 20 with the upper bound included: 20 is still level 1, 21 is level 2 and 99 is level 5.
int32_t FlowRandomAccessories::GetLevelByTotalPercent(int32_t percent) {
  if (percent <= 20) return 1;
  if (percent <= 40) return 2;
  if (percent <= 60) return 3;
  if (percent <= 80) return 4;
  if (percent <= 100) return 5;
  return 1;
}

// Maps a member number to its range. Members that hold a type number or the ammunition id have
// none and give null here; GetValueByProtoMemberId answers for those.
Ref<CM::FRangeConfig> FlowRandomAccessories::GetFRangeConfigByProtoMemberId(const AccessoryAttribute& a,
                                                                            int32_t member) {
  switch (member) {
    case 1:
      return a.PiercingArmorPower;
    case 2:
      return a.PVEDamage;
    case 3:
      return a.FiringRate;
    case 4:
      return a.MagazineSize;
    case 5:
      return a.ReloadTime;
    case 6:
      return a.SpreadNormal;
    case 7:
      return a.PercentPVEDamage;
    case 8:
      return a.PercentFiringRate;
    case 9:
      return a.PercentReloadTime;
    case 11:
      return a.Frequency;
    case 12:
      return a.Time;
    case 14:
      return a.IncreaseDamageValue;
    case 16:
      return a.CriticalDamageValue;
    case 17:
      return a.EarnCash;
    case 18:
      return a.EarnExp;
    case 19:
      return a.EarnRank;
    case 20:
      return a.BzkSpawnRate;
    case 23:
      return a.IncreaseDamageValue2;
    case 25:
      return a.IncreaseDamageValue3;
    case 27:
      return a.IncreaseDamageValue4;
    case 29:
      return a.CriticalDamageValue2;
    case 31:
      return a.CriticalDamageValue3;
    case 33:
      return a.CriticalDamageValue4;
    default:
      return nullptr;
  }
}

// The counterpart for members that hold a plain number; a member that has a range gives 0.
int32_t FlowRandomAccessories::GetValueByProtoMemberId(const AccessoryAttribute& a, int32_t member) {
  switch (member) {
    case 10:
      return a.AmmoId;
    case 13:
      return a.IncreaseDamageType;
    case 15:
      return a.CriticalDamageType;
    case 22:
      return a.IncreaseDamageType2;
    case 24:
      return a.IncreaseDamageType3;
    case 26:
      return a.IncreaseDamageType4;
    case 28:
      return a.CriticalDamageType2;
    case 30:
      return a.CriticalDamageType3;
    case 32:
      return a.CriticalDamageType4;
    default:
      return 0;
  }
}

// ---- the chest roll ----

void FlowRandomAccessories::RandomAccessoryReward() {
  // The lists are replaced by new ones, so a second roll does not add to the first. The steps
  // below depend on their order: types are drawn per quality, models per type, and the options
  // need the qualities, the option counts and the accessories.
  for (auto* list : {&qualityId, &accessoryType, &accessoryModelId, &numberOfOptions, &accessoryStar})
    *list = NewList<int32_t>();
  accessories = NewList<Ref<AccessoryItem>>();
  optionDetails = NewList<Map<Str, float>>();
  if (accessoriesConfig)
    for (const Ref<CM::RandomReward>& reward : *accessoriesConfig) RandomQualityAccessory(reward);
  RandomTypeOfAccessories();
  RandomAccessoryModel();
  RandomNumberOfOptions();
  for (int32_t id : *accessoryModelId) {
    Ref<AccessoryItem> item = GetAccessoryById(id);
    // An id without an accessory falls back to accessory 1. The entry is pushed even if that one
    // is missing too, which keeps accessories and optionDetails the same length.
    accessories->push_back(item ? item : GetAccessoryById(1));
    optionDetails->push_back(NewMap<Str, float>());
  }
  RandomOptionAndParam();
}

// Adds one quality for a reward that has items. Qualities are kept as the items' negative ids
// here, so -2 stands for quality 2, and the later steps flip the sign.
void FlowRandomAccessories::RandomQualityAccessory(const Ref<CM::RandomReward>& reward) {
  if (!reward || !reward->RewardItems || reward->RewardItems->empty()) return;
  const auto& items = *reward->RewardItems;
  if (items.size() == 1) {
    // A single item wins without a draw, whatever its probability; if it is null, -1 is used.
    qualityId->push_back(items[0] ? items[0]->ItemId : -1);
    return;
  }
  // A MaxChangeRate of 0 would make the remainder below divide by zero, so 10 takes its place.
  const int32_t cycle = reward->MaxChangeRate != 0 ? reward->MaxChangeRate : 10;
  // The changes are matched to the items by position, so they apply only when there is exactly one
  // for each item.
  const bool bonus = reward->ChangeRate && static_cast<size_t>(reward->ChangeRate->Count()) == items.size();
  std::vector<float> changes;
  if (bonus)
    for (auto entry : *reward->ChangeRate) changes.push_back(entry.Value);
  std::vector<float> weights;
  for (size_t i = 0; i < items.size(); ++i) {
    float w = reward->Probabilities && i < reward->Probabilities->size() ? (*reward->Probabilities)[i] : 0.0f;
    // The bonus grows with the turn and starts over after each cycle: at turn 13 with a cycle of
    // 10 and a change of 0.01 it adds 0.03, and at turn 20 it adds nothing.
    if (bonus) w += static_cast<float>(openTurn % cycle) * changes[i];
    weights.push_back(w);
  }
  const float u = Shared().Value();
  float s = 0.0f;
  for (size_t i = 0; i < items.size(); ++i) {
    const bool wins = s < u && u <= s + weights[i];
    // The sum moves on before the win is acted on, so an absent item still occupies its band and
    // the bands of later items do not shift.
    s += weights[i];
    // An absent item is passed over.
    if (wins && items[i]) {
      qualityId->push_back(items[i]->ItemId);
      return;
    }
  }
  // Reached when the draw fell in no band or on an absent item; the reward then counts as quality
  // 1.
  qualityId->push_back(-1);
}

void FlowRandomAccessories::RandomTypeOfAccessories() {
  // Falls back to reading the config directly, so this step also works when Start has not stored
  // one.
  Ref<CM::BattleChestConfig> config = chestConfig ? chestConfig : ConfigDataHelper::GetBattleChestConfig();
  if (!config) return;
  for (size_t n = 0; n < qualityId->size(); ++n) {
    // The band's position is the type number that TypeTable understands.
    const int32_t type = BandIndex(Weights(config->TypeRate), Shared().Value());
    if (type >= 0) accessoryType->push_back(type);
  }
}

void FlowRandomAccessories::RandomAccessoryModel() {
  Ref<CM::BattleChestConfig> config = chestConfig ? chestConfig : ConfigDataHelper::GetBattleChestConfig();
  if (!config) return;
  for (int32_t type : *accessoryType) {
    Map<int32_t, float> table = TypeTable(*config, type);
    if (table) accessoryModelId->push_back(AccessoryRandomModelId(table));
  }
}

int32_t FlowRandomAccessories::AccessoryRandomModelId(const Map<int32_t, float>& modelIdAndRate) {
  std::vector<float> weights;
  std::vector<int32_t> keys;
  if (modelIdAndRate)
    for (auto entry : *modelIdAndRate) {
      keys.push_back(entry.Key);
      weights.push_back(entry.Value);
    }
  const int32_t at = BandIndex(weights, Shared().Value());
  // A missing or empty table, or a draw outside the bands, gives model 1.
  return at >= 0 ? keys[static_cast<size_t>(at)] : 1;
}

void FlowRandomAccessories::RandomNumberOfOptions() {
  Ref<CM::BattleChestConfig> config = chestConfig ? chestConfig : ConfigDataHelper::GetBattleChestConfig();
  if (!config) return;
  for (int32_t quality : *qualityId)
    if (quality <= -1 && quality >= -4)
      numberOfOptions->push_back(RandomNumberOptionsWithQuality(LineCountRates(*config, -quality)));
}

int32_t FlowRandomAccessories::RandomNumberOptionsWithQuality(const Array<float>& rates) {
  const int32_t at = BandIndex(Weights(rates), Shared().Value());
  // The position is the number of options, and 0 is a valid result; one option is the answer only
  // when no band holds the draw.
  return at >= 0 ? at : 1;
}

void FlowRandomAccessories::RandomOptionAndParam() {
  for (size_t i = 0; i < accessories->size(); ++i) {
    // Pushed before anything can skip this accessory, because RandomOneAcceOptionAndParam writes
    // to this position and needs it to exist.
    accessoryStar->push_back(0);
    const Ref<AccessoryItem>& item = (*accessories)[i];
    if (!item || i >= qualityId->size()) continue;
    // The sign flip turns the stored -2 back into quality 2; an accessory without that quality
    // keeps 0 stars.
    Ref<AccessoryAttribute> attribute = AttributeOfQuality(*item, -(*qualityId)[i]);
    const int32_t lines = i < numberOfOptions->size() ? (*numberOfOptions)[i] : 0;
    if (attribute) RandomOneAcceOptionAndParam(*attribute, lines, i);
  }
}

void FlowRandomAccessories::RandomOneAcceOptionAndParam(const AccessoryAttribute& attribute, int32_t numberOptions,
                                                        size_t index) {
  // Without options the star is the one CalculateStar gives for a sum of 0.
  if (numberOptions < 1) {
    (*accessoryStar)[index] = 5;
    return;
  }
  // Working copies of the line tables: a member taken on one line leaves the next line's table.
  std::vector<std::vector<std::pair<int32_t, float>>> tables(static_cast<size_t>(numberOptions) + 1);
  for (int32_t k = 1; k <= numberOptions; ++k) {
    Map<int32_t, float> line;
    // A line without a table simply stays empty here, and no option is added for it.
    if (attribute.OptionRate && attribute.OptionRate->TryGetValue(k, line) && line)
      for (auto entry : *line) tables[static_cast<size_t>(k)].push_back({entry.Key, entry.Value});
  }
  int32_t sum = 0;
  for (int32_t k = 1; k <= numberOptions; ++k) {
    auto& table = tables[static_cast<size_t>(k)];
    float total = 0.0f;
    for (const auto& [member, weight] : table) total += weight;
    // Drawn over the table's own total, so the weights need not sum to 1: once an option of 0.5
    // has been removed from a full table, the draw runs up to the remaining 0.5.
    const float r = Shared().Range(0.0f, total);
    const int32_t top = 100 - sum;
    // The share is a whole percent from 1 to what is left: after 70 it lies between 1 and 30. When
    // all 100 are used up, a further line still gets 1, so the sum can pass 100.
    const int32_t d = top < 1 ? 1 : Shared().Range(1, top + 1);
    sum += d;
    float t = 0.0f;
    for (const auto& [member, weight] : table) {
      const bool wins = t < r && r <= t + weight;
      t += weight;
      if (!wins) continue;
      Str name;
      const float value = GetRandomValueByProtoMemberID(attribute, member, name, static_cast<float>(d) / 100.0f);
      if (k < numberOptions) {
        // A different vector from the one being looped over, so erasing from it does not disturb
        // the outer loop.
        auto& next = tables[static_cast<size_t>(k) + 1];
        for (auto it = next.begin(); it != next.end(); ++it)
          if (it->first == member) {
            // The erase makes the iterator invalid, so the search has to stop right after it.
            next.erase(it);
            break;
          }
      }
      (*optionDetails)[index]->Set(name.IsNull() ? Str("") : name, value);
      break;
    }
  }
  (*accessoryStar)[index] = CalculateStar(sum);
}

// Computes the value of an option at a weight between 0 and 1 and sets the name it is listed
// under. An unknown member, or one without its range, gets an empty name and the value 1.
float FlowRandomAccessories::GetRandomValueByProtoMemberID(const AccessoryAttribute& attribute, int32_t member,
                                                           Str& optionName, float weight) {
  static const char* const kOwnRange[] = {
      nullptr,
      "PiercingArmorPower - tr\u1ecdng s\u1ed1 {0} ",
      "PVEDamage - tr\u1ecdng s\u1ed1 {0} ",
      "FiringRate - tr\u1ecdng s\u1ed1 {0}",
      "MagazineSize - tr\u1ecdng s\u1ed1 {0}",
      "ReloadTime - tr\u1ecdng s\u1ed1 {0}",
      "SpreadNormal - tr\u1ecdng s\u1ed1 {0}",
      "PercentPVEDamage - tr\u1ecdng s\u1ed1 {0}",
      "PercentFiringRate - tr\u1ecdng s\u1ed1 {0}",
      "PercentReloadTime - tr\u1ecdng s\u1ed1 {0}",
  };
  static const char* const kLucky[] = {
      "EarnCash - tr\u1ecdng s\u1ed1 {0}",
      "EarnExp - tr\u1ecdng s\u1ed1 {0}",
      "EarnRank - tr\u1ecdng s\u1ed1 {0}",
      "BzkSpawnRate - tr\u1ecdng s\u1ed1 {0}",
  };
  const char* name = nullptr;
  // The null at position 0 lets the member number serve as the index directly, while the second
  // table starts at member 17.
  if (member >= 1 && member <= 9) name = kOwnRange[member];
  if (member >= 17 && member <= 20) name = kLucky[member - 17];
  if (name) {
    Ref<FRangeConfig> range = GetFRangeConfigByProtoMemberId(attribute, member);
    if (!range) {
      optionName = Str("");
      return 1.0f;
    }
    // The weight becomes part of the name, so a share of 25 percent is listed with 0.25 in its
    // key.
    optionName = CompositeFormat::Format(Str(name), {F(weight)});
    // A range of 10 to 20 at weight 0.25 gives 12.5. Unlike in GetBaseData, the result is not
    // rounded.
    return range->Min + (range->Max - range->Min) * weight;
  }
  struct Pair {
    int32_t member, kind, slot;
    const char* name;
  };
  static const Pair kPairs[] = {
      {13, 1, 1, "IncreaseDamageType1 - tr\u1ecdng s\u1ed1 {0}"},
      {22, 1, 2, "IncreaseDamageType2 - tr\u1ecdng s\u1ed1 {0}"},
      {24, 1, 3, "IncreaseDamageType3 - tr\u1ecdng s\u1ed1 {0}"},
      {26, 1, 4, "IncreaseDamageType4 - tr\u1ecdng s\u1ed1 {0}"},
      {15, 2, 1, "CriticalDamageType1 - tr\u1ecdng s\u1ed1 {0}"},
      {28, 2, 2, "CriticalDamageType2 - tr\u1ecdng s\u1ed1 {0}"},
      {30, 2, 3, "CriticalDamageType3 - tr\u1ecdng s\u1ed1 {0}"},
      {32, 2, 4, "CriticalDamageType4 - tr\u1ecdng s\u1ed1 {0}"},
  };
  for (const Pair& p : kPairs) {
    if (p.member != member) continue;
    optionName = CompositeFormat::Format(Str(p.name), {F(weight)});
    return CalculateDmgValueByTypeCase(attribute, p.kind, GetValueByProtoMemberId(attribute, member), weight);
  }
  optionName = Str("");
  return 1.0f;
}

float FlowRandomAccessories::CalculateDmgValueByTypeCase(const AccessoryAttribute& a, int32_t typeIncrease,
                                                         int32_t typeOptionIncrease, float weight) {
  const Ref<FRangeConfig> increase[] = {a.IncreaseDamageValue, a.IncreaseDamageValue2, a.IncreaseDamageValue3,
                                        a.IncreaseDamageValue4};
  const Ref<FRangeConfig> critical[] = {a.CriticalDamageValue, a.CriticalDamageValue2, a.CriticalDamageValue3,
                                        a.CriticalDamageValue4};
  // Checked before the index is formed, because the arrays hold four ranges and are numbered from
  // 1 here. Kind 2 with option 3 reads critical[2], which is CriticalDamageValue3.
  if (typeOptionIncrease < 1 || typeOptionIncrease > 4) return 0.0f;
  const Ref<FRangeConfig>& range = (typeIncrease == 1 ? increase : critical)[typeOptionIncrease - 1];
  return range ? range->Min + (range->Max - range->Min) * weight : 0.0f;
}

// The same steps of 20 as the levels, but values outside 1 to 80 all give 5: 20 is one star, 21
// two, and 0, 81 and 101 are five.
int32_t FlowRandomAccessories::CalculateStar(int32_t weight) {
  if (weight >= 1 && weight <= 20) return 1;
  if (weight >= 21 && weight <= 40) return 2;
  if (weight >= 41 && weight <= 60) return 3;
  if (weight >= 61 && weight <= 80) return 4;
  return 5;
}
