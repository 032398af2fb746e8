#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

AIConfig::AIConfig(int32_t id, int32_t health, float moveSpeed, int32_t attackDamageHuman, int32_t attackDamageBuilding,
                   int32_t errorHit, const Ref<Models::RangeConfig>& range,
                   const Ref<Models::RandomRewardType>& randomRewardType, int32_t showRange, int32_t healthReward,
                   int32_t thermalReward, int32_t respawnTime, int32_t attackTime, bool attackTown, bool shootToAttack,
                   bool findToRun, const Str& name, const List<Ref<Models::RadiusDamageArea>>& radiusDamageAreas,
                   float runSpeed, float runTime, float restTime, float wanderTime,
                   const Map<Enums::DamageSlot, float>& damageSlotScale,
                   const Ref<Models::AIAttackConfig>& aIAttackConfig, int32_t type, const List<int32_t>& weaponIds,
                   const Map<int32_t, int32_t>& botSpawn, const Map<int32_t, int32_t>& maxSpawn, bool shootAndRun,
                   const Str& model)
    : ID(id),
      Health(health),
      MoveSpeed(moveSpeed),
      AttackDamageHuman(attackDamageHuman),
      AttackDamageBuilding(attackDamageBuilding),
      ErrorHit(errorHit),
      Range(range),
      RandomRewardType(randomRewardType),
      ShowRange(showRange),
      HealthReward(healthReward),
      ThermalReward(thermalReward),
      RespawnTime(respawnTime),
      AttackTime(attackTime),
      AttackTown(attackTown),
      ShootToAttack(shootToAttack),
      FindToRun(findToRun),
      Name(name),
      RadiusDamageAreas(radiusDamageAreas),
      RunSpeed(runSpeed),
      RunTime(runTime),
      RestTime(restTime),
      WanderTime(wanderTime),
      DamageSlotScale(damageSlotScale),
      AIAttackConfig(aIAttackConfig),
      Type(type),
      WeaponIds(weaponIds),
      BotSpawn(botSpawn),
      MaxSpawn(maxSpawn),
      ShootAndRun(shootAndRun),
      Model(model) {}

Ref<AIConfig> AIConfig::Clone() const {
  // Member by member: lists, maps and nested records stay shared with this record.
  return New<AIConfig>(*this);
}

}  // namespace Korvane::ConfigData::Models
