// Field constructor of HuntingConfig.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// houseType is a uint8_t, so a wider integer converted to it keeps just its low eight bits: 260
// arrives as 4. The RoundConfig type needs its namespace because the class has a member of that
// name.
HuntingConfig::HuntingConfig(int32_t iD, int32_t levelUnlock, Array<int32_t> weaponUnlocks,
                             List<Ref<::Korvane::ConfigData::Models::SpawnPointType>> spawnPoints, Str mapName,
                             Map<int32_t, int32_t> botSpawn,
                             Ref<::Korvane::ConfigData::Models::RoundConfig> roundConfig, Str name, Str description,
                             Ref<::Korvane::ConfigData::Models::Vector3D> position, uint8_t houseType) {
  this->ID = iD;
  this->LevelUnlock = levelUnlock;
  this->WeaponUnlocks = std::move(weaponUnlocks);
  this->SpawnPoints = std::move(spawnPoints);
  this->MapName = std::move(mapName);
  this->BotSpawn = std::move(botSpawn);
  this->RoundConfig = std::move(roundConfig);
  // Name and Description are both Str and follow each other in the parameters, so swapped
  // arguments would still compile.
  this->Name = std::move(name);
  this->Description = std::move(description);
  this->Position = std::move(position);
  this->HouseType = houseType;
}

}  // namespace Korvane::ConfigData::Models
