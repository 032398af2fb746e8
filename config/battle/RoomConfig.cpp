// Field constructor of RoomConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The strings, lists and range are taken by value and moved into the members; treat those
// parameters as spent once their line has run. Of the integers, lifeTime and closeTime stand side
// by side, so swapping them compiles unnoticed.
RoomConfig::RoomConfig(Str name, Ref<::Korvane::ConfigData::Models::RangeConfig> range,
                       List<Ref<::Korvane::ConfigData::Models::RoomLevelConfig>> roomLevels, int32_t lifeTime,
                       int32_t closeTime, Str mapName, int32_t score, Str description, int32_t quitTime,
                       List<Ref<::Korvane::ConfigData::Models::LocalSpawnConfig>> localSpawnConfigs, bool mustKillBoss,
                       bool requiredLevel) {
  this->Name = std::move(name);
  this->Range = std::move(range);
  this->RoomLevels = std::move(roomLevels);
  this->LifeTime = lifeTime;
  this->CloseTime = closeTime;
  this->MapName = std::move(mapName);
  this->Score = score;
  this->Description = std::move(description);
  this->QuitTime = quitTime;
  this->LocalSpawnConfigs = std::move(localSpawnConfigs);
  // Both flags are plain bools, so only their order keeps mustKillBoss apart from requiredLevel.
  this->MustKillBoss = mustKillBoss;
  this->RequiredLevel = requiredLevel;
}

}  // namespace Korvane::ConfigData::Models
