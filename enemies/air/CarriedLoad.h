#pragma once
// The load an enemy carries and drops as bots of their own: its own copy of the statistics' carry
// list, expanded into one spawn entry per unit, and the drop of one unit where the carrier is.
// The bombers that drop parachute bombs and the parachutes that carry the bombs share it.
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"

namespace CarriedLoad {
using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

// When the bot's statistics carry a list, `carryAttributes` becomes a deep copy of it (otherwise it
// is kept); when `carryAttributes` then has entries, `units` becomes their expansion (otherwise it
// is kept).
void Load(const Ref<BotNetwork>& botNet, List<Ref<CarryAttribute>>& carryAttributes, List<Ref<BotSpawnConfig>>& units);
// One unit spawned by the bot manager at `position` (under `parent` when given), or none without
// an entry or a manager.
Ref<BotNetwork> Drop(const Ref<BotSpawnConfig>& unit, Vector3 position, const Ref<Transform>& parent = {});
}  // namespace CarriedLoad
