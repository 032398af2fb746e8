/*
 * Picks which of its house's destinations a bot heads for, stores the index on the bot and returns
 * the position. A free index is tried first and a random one is the fallback. The stored
 * HousePosIndex is what later calls read as held, so each choice affects the next.
 */
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"

namespace {
// A fresh index other than the current one (20 draws at most); the current one for fewer than two
// destinations.
int RePick(int current, int count) {
  if (count < 2) return current;
  for (int i = 0; i < 20; ++i) {
    const int drawn = BattleRandom::Source().Range(0, count);
    if (drawn != current) return drawn;
  }
  return current;
}

// The lowest destination index no bot of `same` holds, or -1 when every one is held.
int LowestFree(const std::vector<const BotNetwork*>& same, int count) {
  // With 0, 1 and 3 held out of 4, the result is 2.
  for (int index = 0; index < count; ++index) {
    bool held = false;
    for (const BotNetwork* b : same) held = held || b->HousePosIndex == index;
    if (!held) return index;
  }
  return -1;
}
}  // namespace

std::optional<Vector3> TUtilities::GetBotDestinations(const Ref<BotNetwork>& botNet, const EventHandler& GetAllBotType,
                                                      int32_t maxBotSameType, float percentFill, bool anyIndex) {
  if (!botNet || !botNet->House || !botNet->House->BotDestinations || botNet->House->BotDestinations->empty())
    return std::nullopt;
  const auto& destinations = *botNet->House->BotDestinations;
  const int count = static_cast<int>(destinations.size());
  const std::vector<const BotNetwork*> list = GetAllBotType.CallIfSet();
  int chosen = -1;
  // A list of exactly one bot goes straight to the random pick, as does one longer than
  // maxBotSameType.
  if (static_cast<int>(list.size()) <= maxBotSameType && list.size() != 1) {
    std::vector<const BotNetwork*> same;
    same.reserve(list.size());
    for (const BotNetwork* b : list)
      if (b && b->House && b->House->HouseIndex == botNet->House->HouseIndex) same.push_back(b);
    // The share is rounded up: 5 destinations at 0.5 give 3, so the search runs while at most 3
    // listed bots belong to this house.
    if (std::ceil(static_cast<float>(count) * percentFill) >= static_cast<float>(same.size()))
      chosen = LowestFree(same, count);
  }
  if (chosen < 0) chosen = anyIndex ? BattleRandom::Source().Range(0, count) : RePick(botNet->HousePosIndex, count);
  // RePick can hand back the bot's old index, which may be negative or beyond this house's list.
  if (chosen < 0 || chosen >= count) chosen = 0;
  botNet->HousePosIndex = chosen;
  if (!destinations[chosen]) return std::nullopt;
  return VelmorExtensions::ToVector3(destinations[chosen]);
}
