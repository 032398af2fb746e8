/*
 * Copies a carrier's configured load, expands it into spawn entries and hands single entries to
 * the bot manager, keeping no state of its own.
 */
#include "enemies/air/CarriedLoad.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "framework/VMF_Helper.h"

void CarriedLoad::Copy(const Ref<BotNetwork>& botNet, List<Ref<CarryAttribute>>& carryAttributes) {
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
}

List<Ref<CarriedLoad::BotSpawnConfig>> CarriedLoad::Units(const List<Ref<CarryAttribute>>& carryAttributes) {
  // A null or empty list skips the expansion and a null result falls through as well, so the
  // caller can loop over what it gets without a check.
  if (carryAttributes && !carryAttributes->empty())
    if (List<Ref<BotSpawnConfig>> units = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes))
      return units;
  return NewList<Ref<BotSpawnConfig>>();
}

void CarriedLoad::Load(const Ref<BotNetwork>& botNet, List<Ref<CarryAttribute>>& carryAttributes,
                       List<Ref<BotSpawnConfig>>& units) {
  // The copy comes first so that the units are expanded from this carrier's own entries, not from
  // the shared statistics.
  Copy(botNet, carryAttributes);
  if (carryAttributes && !carryAttributes->empty())
    units = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

Ref<BotNetwork> CarriedLoad::Drop(const Ref<BotSpawnConfig>& unit, Vector3 position, const Ref<Transform>& parent) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!unit || !manager) return {};
  return manager->SpawnBot(unit, position, BotManager::SpawnType::None, parent);
}
