/*
 * Gives vehicle groups the steps of their life: choosing what to spawn, spawning a member, placing
 * it at its house, and keeping the group's health in step with its members. The functions hold no
 * state of their own; they work on the bots and lists passed in.
 */
#include "enemies/common/VehicleGroupKit.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/VelmorExtensionsRecords.h"

List<Ref<VehicleGroupKit::BotSpawnConfig>> VehicleGroupKit::SpawnList(const Ref<BotNetwork>& group,
                                                                      List<Ref<CarryAttribute>>& carryAttributes,
                                                                      const List<Ref<BotSpawnConfig>>& fallback) {
  // On the fallback path the caller's carryAttributes list is left as it was.
  if (!group || !group->state || !group->state->HaveCarryAttributes() || !group->Kind()) return fallback;
  carryAttributes = NewList<Ref<CarryAttribute>>();
  // Entries are copied, so changing a copy's own fields leaves the group's statistics alone; null
  // entries are dropped.
  for (const Ref<CarryAttribute>& a : *group->Kind()->CarryAttributes)
    if (a) carryAttributes->push_back(New<CarryAttribute>(*a));
  return TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

Ref<BotNetwork> VehicleGroupKit::SpawnMember(const Ref<BotSpawnConfig>& config, Vector3 at) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !config) return {};
  return manager->SpawnBot(config, at, BotManager::SpawnType::None, Ref<Transform>());
}

void VehicleGroupKit::PlaceAtSpawnPoint(const Ref<BotNetwork>& bot) {
  if (!bot) return;
  // A member without a house only takes one here and is not moved by this call.
  if (!bot->House) {
    bot->UpdateHouse(true, 0);
    if (!bot->House) Debug::LogError("vehicle group: the map has no house for " + bot->GetGameObject()->Name());
    return;
  }
  const auto& house = bot->House;
  if (!house->SpawnPoints || house->SpawnPoints->empty()) {
    Debug::LogError("vehicle group: the house " + std::to_string(house->HouseIndex) + " of " +
                    bot->GetGameObject()->Name() + " has no spawn point");
    return;
  }
  const auto& points = *house->SpawnPoints;
  // The upper bound is exclusive: three points give an index from 0 to 2.
  const int pick = BattleRandom::Source().Range(0, static_cast<int>(points.size()));
  bot->GetTransform()->SetPosition(VelmorExtensions::ToVector3(points[static_cast<size_t>(pick)]));
}

void VehicleGroupKit::FollowSum(const Ref<BotNetwork>& group, int sum) {
  if (!group || group->Dead) return;
  // With a health of 300, a sum of 240 deals 60 damage, while a sum of 350 deals -50 and so raises
  // the health.
  group->BotTakeDamage(true, 1, group->Health - sum, false);
}

void VehicleGroupKit::KillByForce(const Ref<BotNetwork>& bot) {
  if (!bot || bot->Dead) return;
  // The flag and the low health are set before the hit, so that 100 damage exceeds what is left
  // however much health the bot had.
  bot->isImmortal = false;
  bot->Health = 10;
  bot->BotTakeDamage(true, 1, 100, false);
}
