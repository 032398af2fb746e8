/*
 * Turns a bot's carry attributes into flat lists of spawn configs or stat ids, and spawns a single
 * bot from nothing more than its id. The list functions share one expansion, in which a repeated
 * element stands for a count. Missing state, stats or entries shorten the result instead of
 * raising an error.
 */
#include <exception>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/VMF_Helper.h"

namespace M = Korvane::ConfigData::Models;

namespace {
// Where the bot manager takes (0, -1, 0) as "choose the spawn positions yourself".
const Vector3 kManagerChooses{0, -1, 0};

// Amount repeats the whole config list and WeightCount repeats a config within it: Amount 2 with
// configs A (weight 3) and B (weight 1) appends A A A B A A A B. A count of zero or less appends
// nothing.
void Expand(const Ref<M::CarryAttribute>& entry, List<Ref<M::BotSpawnConfig>>& out) {
  if (!entry || !entry->BotStatConfig) return;
  for (int32_t n = 0; n < entry->Amount; ++n)
    for (const Ref<M::BotSpawnConfig>& config : *entry->BotStatConfig) {
      if (!config) continue;
      for (int32_t w = 0; w < config->WeightCount; ++w) out->push_back(config);
    }
}

// Yields a null list, not an empty one, when a link is missing, so callers test it before
// dereferencing.
List<Ref<M::CarryAttribute>> CarryOf(const Ref<BotNetwork>& botNet) {
  if (!botNet || !botNet->state || !botNet->state->enemyStats) return {};
  return botNet->state->enemyStats->CarryAttributes;
}
}  // namespace

Ref<BotNetwork> TUtilities::SpawmBotByID(int32_t botID) {
  Ref<BotManager> manager = BotManager::Instance();
  if (botID < 0 || !manager) return {};
  auto config = New<M::BotSpawnConfig>();
  config->StatId = botID;
  if (ConfigDataHelper::GetBotStatById(botID)) {
    try {
      // This lookup may throw, and the plain stat by id then takes its place. An id without any
      // stat skips both, leaves BotExtend unset and is still spawned.
      config->BotExtend = ConfigDataHelper::GetBotStatFromBotArrayConfig(botID, manager->GetBotArrayIndex());
    } catch (const std::exception&) {
      config->BotExtend = ConfigDataHelper::GetBotStatById(botID);
    }
  }
  return manager->SpawnBot(config, kManagerChooses, BotManager::SpawnType::None, {});
}

List<Ref<TUtilities::BotSpawnConfig>> TUtilities::GetListBotSpawnConfigCarryAttributes(
    const List<Ref<CarryAttribute>>& carry) {
  List<Ref<M::BotSpawnConfig>> out = NewList<Ref<M::BotSpawnConfig>>();
  if (!carry) return out;
  for (const Ref<M::CarryAttribute>& entry : *carry) Expand(entry, out);
  return out;
}

List<int32_t> TUtilities::GetListBotIDOnCarryAttributes(const Ref<BotNetwork>& botNet) {
  List<int32_t> ids = NewList<int32_t>();
  const List<Ref<M::BotSpawnConfig>> configs = GetListBotSpawnConfigCarryAttributes(CarryOf(botNet));
  for (const Ref<M::BotSpawnConfig>& config : *configs) ids->push_back(config->StatId);
  return ids;
}

List<Ref<TUtilities::BotSpawnConfig>> TUtilities::GetListBotInCarryAttributesItem(
    const Ref<BotNetwork>& botNet, int32_t itemIndex, List<Ref<CarryAttribute>>& carryAttributes) {
  List<Ref<M::BotSpawnConfig>> out = NewList<Ref<M::BotSpawnConfig>>();
  List<Ref<M::CarryAttribute>> carry = CarryOf(botNet);
  if (!carry || carry->empty()) return out;
  // Written before the index check, so a bad itemIndex still hands the caller the clone; with
  // nothing carried the caller's list stays untouched.
  carryAttributes = VMF_Helper::Clone(carry);
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= carryAttributes->size()) return out;
  Expand((*carryAttributes)[static_cast<size_t>(itemIndex)], out);
  return out;
}
