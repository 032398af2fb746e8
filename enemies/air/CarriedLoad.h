#pragma once
// The load an enemy carries and drops as bots of their own: its own copy of the statistics' carry
// list, expanded into one spawn entry per unit, and the drop of one unit where the carrier is.
// The bombers that drop parachute bombs, the parachutes that carry the bombs and the helicopters
// that bring soldiers (down a rope or on their skids) share it.
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"

namespace CarriedLoad {
using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

// When the bot's statistics carry a list, `carryAttributes` becomes a deep copy of it (otherwise it
// is kept): spawning a unit writes to its entry, and the kind's configured load must stay whole
// for the next carrier of the kind.
void Copy(const Ref<BotNetwork>& botNet, List<Ref<CarryAttribute>>& carryAttributes);
// The expansion of the carry list, one entry per unit; an empty list (never none) without units.
List<Ref<BotSpawnConfig>> Units(const List<Ref<CarryAttribute>>& carryAttributes);
// Copy; then, when `carryAttributes` has entries, `units` becomes their expansion (otherwise it
// is kept).
void Load(const Ref<BotNetwork>& botNet, List<Ref<CarryAttribute>>& carryAttributes, List<Ref<BotSpawnConfig>>& units);
// One unit spawned by the bot manager at `position` (under `parent` when given), or none without
// an entry or a manager.
Ref<BotNetwork> Drop(const Ref<BotSpawnConfig>& unit, Vector3 position, const Ref<Transform>& parent = {});
}  // namespace CarriedLoad
