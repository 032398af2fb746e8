/*
 * Turns the stat ranges of an accessory into rolled numbers and adjusts the odds of the options
 * left for later lines. GetBaseData drives a roll: it takes one number from Draw, finds the range
 * through GetFRangeConfigByProtoMemberId and scales it with Roll, adding a kind code or an
 * ammunition id where the line has one. Its results are maps keyed by member number. Draw asks the
 * process-wide source installed by SetRandomSource, or a default generator when there is none, so
 * a source has to be installed before the rolls it should control.
 */
#include "config/gen/arsenal.h"

#include <cmath>
#include <random>
#include <utility>

namespace Korvane::ConfigData::Models {

namespace {

// Built on first use and empty until SetRandomSource fills it; while it is empty, Draw uses
// DefaultDraw.
AccessoryAttribute::RandomSource& CurrentSource() {
  static AccessoryAttribute::RandomSource source;
  return source;
}

// A fresh generator for every draw, seeded from the device: no state carries over between rolls.
int32_t DefaultDraw(int32_t maxValue) {
  std::random_device device;
  std::mt19937 generator(device());
  // Both bounds are inclusive, hence the minus one: maxValue 100 gives 0 to 99. Draw has already
  // answered for 1 and below, so the upper bound here is at least 1.
  std::uniform_int_distribution<int32_t> distribution(0, maxValue - 1);
  return distribution(generator);
}

// Rounds to three decimals, ties to even, as the rolled values are stored.
float RoundTo3(double value) { return static_cast<float>(RoundToEven(value * 1000.0) / 1000.0); }

// Reads r as hundredths of the way from Min to Max: Min 10, Max 20 and r 25 give 10 + 0.25 * 10 =
// 12.5. A draw with maxValue 100 ends at 99, so this range then tops out at 19.9.
float Roll(const FRangeConfig& range, int32_t r) {
  float fraction = static_cast<float>(r) / 100.0f;
  float value = range.Min + fraction * (range.Max - range.Min);
  return RoundTo3(static_cast<double>(value));
}

// Tells the lines that pair a kind code with a range. A number added here also needs a case in
// GetFRangeConfigByProtoMemberId, or the roll gives null, and one in GetValueByProtoMemberId, or
// the kind reads as 0.
bool IsKindLine(int32_t protoMemberId) {
  switch (protoMemberId) {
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

}  // namespace

// The source is shared by all instances; passing an empty one brings back the default generator.
void AccessoryAttribute::SetRandomSource(RandomSource source) { CurrentSource() = std::move(source); }

int32_t AccessoryAttribute::Draw(int32_t maxValue) {
  if (maxValue < 0) throw ArgumentOutOfRangeError("maxValue");
  // With 0 or 1 the only possible result is 0, so the source is not asked and its sequence does
  // not advance.
  if (maxValue <= 1) return 0;
  const RandomSource& source = CurrentSource();
  int32_t r = source ? source(maxValue) : DefaultDraw(maxValue);
  // An installed source is held to the same range as the default one, because Roll does not clamp
  // and a stray number could land outside Min to Max.
  if (r < 0 || r >= maxValue) throw ArgumentOutOfRangeError("random source result");
  return r;
}

// Tests whether a range is present, not its numbers: a range from 0 to 0 still counts. The four
// group tests are independent, so one attribute can belong to several groups.
bool AccessoryAttribute::IsBaseStats() const {
  return static_cast<bool>(PiercingArmorPower) || static_cast<bool>(PVEDamage) || static_cast<bool>(FiringRate) ||
         static_cast<bool>(MagazineSize) || static_cast<bool>(ReloadTime) || static_cast<bool>(SpreadNormal);
}

// AmmoId is a plain code and not a range, so it counts by being nonzero.
bool AccessoryAttribute::IsSpecialStats() const {
  return static_cast<bool>(PercentPVEDamage) || static_cast<bool>(PercentFiringRate) ||
         static_cast<bool>(PercentReloadTime) || AmmoId != 0;
}

// Looks at the kind codes alone; a value range whose kind is 0 does not count.
bool AccessoryAttribute::IsSubStats() const {
  return IncreaseDamageType != 0 || CriticalDamageType != 0 || IncreaseDamageType2 != 0 || CriticalDamageType2 != 0 ||
         IncreaseDamageType3 != 0 || CriticalDamageType3 != 0 || IncreaseDamageType4 != 0 || CriticalDamageType4 != 0;
}

bool AccessoryAttribute::IsLuckyStats() const {
  return static_cast<bool>(EarnCash) || static_cast<bool>(EarnExp) || static_cast<bool>(EarnRank) ||
         static_cast<bool>(BzkSpawnRate);
}

// A stat is addressed by its member number; the value range that belongs to a kind code is
// reached through the kind code's number, and its own number addresses nothing.
Ref<FRangeConfig> AccessoryAttribute::GetFRangeConfigByProtoMemberId(int32_t protoMemberId) const {
  switch (protoMemberId) {
    case 1:
      return PiercingArmorPower;
    case 2:
      return PVEDamage;
    case 3:
      return FiringRate;
    case 4:
      return MagazineSize;
    case 5:
      return ReloadTime;
    case 6:
      return SpreadNormal;
    case 7:
      return PercentPVEDamage;
    case 8:
      return PercentFiringRate;
    case 9:
      return PercentReloadTime;
    case 11:
      return Frequency;
    case 12:
      return Time;
    case 13:
      return IncreaseDamageValue;
    case 15:
      return CriticalDamageValue;
    case 17:
      return EarnCash;
    case 18:
      return EarnExp;
    case 19:
      return EarnRank;
    case 20:
      return BzkSpawnRate;
    case 22:
      return IncreaseDamageValue2;
    case 24:
      return IncreaseDamageValue3;
    case 26:
      return IncreaseDamageValue4;
    case 28:
      return CriticalDamageValue2;
    case 30:
      return CriticalDamageValue3;
    case 32:
      return CriticalDamageValue4;
    default:
      return {};
  }
}

// Gives the whole-number part of a line: a kind code, or for 10 an ammunition id that may be drawn
// anew on each call. Other numbers give 0, which looks the same as an unset kind.
int32_t AccessoryAttribute::GetValueByProtoMemberId(int32_t protoMemberId) const {
  switch (protoMemberId) {
    case 10:
      return GetRandomAmmoId();
    case 13:
      return IncreaseDamageType;
    case 15:
      return CriticalDamageType;
    case 22:
      return IncreaseDamageType2;
    case 24:
      return IncreaseDamageType3;
    case 26:
      return IncreaseDamageType4;
    case 28:
      return CriticalDamageType2;
    case 30:
      return CriticalDamageType3;
    case 32:
      return CriticalDamageType4;
    default:
      return 0;
  }
}

// Codes 0 to 3 name an ammunition id; 12, 13, 23 and 123 pick one of the ids whose digits
// they list; anything else falls back to id 1.
int32_t AccessoryAttribute::GetRandomAmmoId() const {
  if (AmmoId >= 0 && AmmoId <= 3) return AmmoId;
  // Codes outside the listed ones reach this draw too, so they use up a number from the source
  // before giving 1.
  int32_t r = Draw(100);
  switch (AmmoId) {
    case 12:
      return r < 50 ? 1 : 2;
    case 13:
      return r < 50 ? 1 : 3;
    case 23:
      return r < 50 ? 2 : 3;
    case 123:
      // The hundred outcomes split 34, 33 and 33: 0 to 33 give 1, 34 to 66 give 2 and 67 to 99
      // give 3.
      return r <= 33 ? 1 : (r <= 66 ? 2 : 3);
    default:
      return 1;
  }
}

// Rolls one line. The raw draw goes out through percent, which is set even when a missing range
// makes the result null.
Map<int32_t, float> AccessoryAttribute::GetBaseData(int32_t protoMemberId, int32_t maxPercent, int32_t& percent) const {
  const int32_t r = Draw(maxPercent);
  percent = r;
  if (IsKindLine(protoMemberId)) {
    auto range = GetFRangeConfigByProtoMemberId(protoMemberId);
    if (!range) return {};
    auto result = NewMap<int32_t, float>();
    result->Add(protoMemberId, static_cast<float>(GetValueByProtoMemberId(protoMemberId)));
    result->Add(protoMemberId + 1, Roll(*range, r));
    return result;
  }
  // Frequency and time share r, so both sit at the same point of their ranges. Both are checked
  // before the id is picked, so a missing range costs no second draw.
  if (protoMemberId == 10) {
    if (!Frequency) return {};
    float frequency = Roll(*Frequency, r);
    if (!Time) return {};
    float time = Roll(*Time, r);
    auto result = NewMap<int32_t, float>();
    result->Add(10, static_cast<float>(GetRandomAmmoId()));
    result->Add(11, frequency);
    result->Add(12, time);
    return result;
  }
  // Numbers that address nothing, such as 14, also end here with null.
  auto range = GetFRangeConfigByProtoMemberId(protoMemberId);
  if (!range) return {};
  auto result = NewMap<int32_t, float>();
  result->Add(protoMemberId, Roll(*range, r));
  return result;
}

// The options of one line without those already rolled on earlier lines; the probability of
// each taken option is shared out evenly among the rest and the first remaining option absorbs
// the rounding error so that the line sums to 1.
Map<int32_t, float> AccessoryAttribute::GetOptionRateByLine(const Map<int32_t, float>& currentRate,
                                                            const Map<int32_t, float>& totalRate) const {
  auto remaining = NewMap<int32_t, float>();
  auto taken = NewMap<int32_t, float>();
  for (auto entry : *currentRate) {
    if (totalRate->ContainsKey(entry.Key)) {
      taken->Add(entry.Key, entry.Value);
    } else {
      remaining->Add(entry.Key, entry.Value);
    }
  }
  // With nothing taken there is no probability to share out, and with nothing remaining the
  // division below would be by zero. The rates then come back without the correction to 1.
  if (taken->Empty() || remaining->Empty()) return remaining;
  const float count = static_cast<float>(remaining->Count());
  for (auto takenEntry : *taken) {
    // Take four options at 0.25 with one already taken: 0.25 / 3 rounds to 0.083, so the other
    // three rise to 0.333.
    float share = RoundTo3(static_cast<double>(takenEntry.Value / count));
    for (auto entry : *remaining) entry.Value += share;
  }
  double sum = 0.0;
  for (auto entry : *remaining) sum += static_cast<double>(entry.Value);
  const float total = static_cast<float>(sum);
  // Those three add up to 0.999, so the first gains 0.001 and becomes 0.334. The correction is
  // negative when the shares were rounded up.
  if (total != 1.0f) {
    auto first = *remaining->begin();
    first.Value = (1.0f - total) + first.Value;
  }
  return remaining;
}

}  // namespace Korvane::ConfigData::Models
