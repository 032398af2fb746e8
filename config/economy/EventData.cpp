/*
 * Builds an event record and tests a player's progress against its four condition lists. Each list
 * has a no-argument check for whether the condition is set, and an overload that tests player
 * data. Payments and boss plays need one element fully met, while rank plays and boss defeats sum
 * counts toward one threshold.
 */
#include "config/gen/economy.h"

#include <algorithm>

namespace Korvane::ConfigData::Models {

namespace {

using Conditions = List<Ref<DictionaryIntWrapper>>;

bool SetsCondition(const Conditions& conditions) { return !conditions.IsNull() && !conditions->empty(); }

// Each element is an alternative: the condition is met by the first element whose every entry
// holds. Elements with a null or empty map take no part.
template <class Holds>
bool AnyElementFullyHeld(const Conditions& conditions, Holds holds) {
  // An unset condition passes, but a set list whose elements all have null or empty maps falls
  // through to false.
  if (!SetsCondition(conditions)) return true;
  for (const Ref<DictionaryIntWrapper>& element : *conditions) {
    const Map<int32_t, int32_t>& dictionary = element->Dictionary;
    if (dictionary.IsNull() || dictionary->Empty()) continue;
    // Drops by one per entry that holds: {1: 2, 7: 1} starts at 2 and reaches 0 when both hold.
    int remaining = dictionary->Count();
    for (const auto& entry : *dictionary) {
      if (holds(entry.Key, entry.Value)) --remaining;
    }
    if (remaining == 0) return true;
  }
  return false;
}

// The value of the first entry met is the threshold; the player's counts on every listed key, in
// every element, are summed against it.
bool TotalReachesFirstThreshold(const Conditions& conditions, const Map<int32_t, int32_t>& counts) {
  if (!SetsCondition(conditions)) return true;
  bool seen = false;
  int64_t remaining = -1;
  for (const Ref<DictionaryIntWrapper>& element : *conditions) {
    const Map<int32_t, int32_t>& dictionary = element->Dictionary;
    if (dictionary.IsNull() || dictionary->Empty()) continue;
    for (const auto& entry : *dictionary) {
      // Later values are ignored, though their keys still count: {3: 5, 4: 9} with counts of 2 and
      // 3 takes remaining from 5 to 3 to 0, which passes.
      if (!seen) {
        remaining = entry.Value;
        seen = true;
      }
      // Null counts subtract nothing, so the threshold itself must be below 1 to pass.
      if (!counts.IsNull()) {
        if (const int32_t* count = counts->Find(entry.Key)) remaining -= *count;
      }
    }
  }
  return seen && remaining < 1;
}

}  // namespace

// LifeTimeHour is a whole number here but is stored through a float cast, exact up to 16777216.
EventData::EventData(int32_t id, ::Korvane::ConfigData::Enums::EventType eventType, Str title, Str content,
                     DateTime timeStart, int32_t lifeTimeHour, List<int32_t> parameters,
                     List<Ref<RewardItem>> itemEffects)
    : Id(id),
      EventType(eventType),
      Title(std::move(title)),
      Content(std::move(content)),
      TimeStart(timeStart),
      LifeTimeHour(static_cast<float>(lifeTimeHour)),
      Parameters(std::move(parameters)),
      ItemEffects(std::move(itemEffects)) {}

// These four tell whether a condition exists, not whether the player meets it.
bool EventData::PassIAPAmounts() const { return SetsCondition(IAPAmounts); }
bool EventData::PassRankMapPlay() const { return SetsCondition(RankMapPlays); }
bool EventData::PassBossMapPlay() const { return SetsCondition(BossMapPlays); }
bool EventData::PassBossMapDefeat() const { return SetsCondition(BossMapDefeats); }

bool EventData::PassIAPAmounts(const List<int32_t>& PaymentIds) const {
  return AnyElementFullyHeld(IAPAmounts, [&](int32_t id, int32_t needed) {
    if (PaymentIds.IsNull()) return false;
    // Duplicates matter: an entry {101: 2} needs 101 to appear twice in PaymentIds.
    return std::count(PaymentIds->begin(), PaymentIds->end(), id) >= needed;
  });
}

bool EventData::PassBossMapPlay(const Map<int32_t, int32_t>& bossMapPlay) const {
  return AnyElementFullyHeld(BossMapPlays, [&](int32_t mapId, int32_t needed) {
    if (bossMapPlay.IsNull()) return false;
    const int32_t* plays = bossMapPlay->Find(mapId);
    return plays != nullptr && *plays >= needed;
  });
}

bool EventData::PassRankMapPlay(const Map<int32_t, int32_t>& rankMapPlay) const {
  return TotalReachesFirstThreshold(RankMapPlays, rankMapPlay);
}

bool EventData::PassBossMapDefeat(const Map<int32_t, int32_t>& bossMapDefeat) const {
  return TotalReachesFirstThreshold(BossMapDefeats, bossMapDefeat);
}

}  // namespace Korvane::ConfigData::Models
