// Field constructor of MapConfig.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Nine of the seventeen parameters are MapHouse lists, and two runs of four stand next to each
// other: pVEMapHouses, flyPositions, pVEMapHouses2, movePositions, and later pVEMapHouses3,
// swimPositions, airlinePositions, dronePositions. Within a run the compiler sees no difference,
// so position alone decides which field a list reaches. A new list added inside a run means
// checking each call by hand.
MapConfig::MapConfig(List<Ref<::Korvane::ConfigData::Models::MapHouse>> mapHouses,
                     List<Ref<::Korvane::ConfigData::Models::Vector3D>> dropPositions, Str name, bool enable,
                     int32_t levelRequire, int32_t player, Str description,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> pVEMapHouses,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> flyPositions,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> pVEMapHouses2,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> movePositions, int32_t musicIndex,
                     List<Ref<::Korvane::ConfigData::Models::LocalSpawnConfig>> localSpawnConfigs,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> pVEMapHouses3,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> swimPositions,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> airlinePositions,
                     List<Ref<::Korvane::ConfigData::Models::MapHouse>> dronePositions) {
  this->MapHouses = std::move(mapHouses);
  // dropPositions holds bare Vector3D points, unlike the MapHouse list before it, so the two
  // differ in type.
  this->DropPositions = std::move(dropPositions);
  this->Name = std::move(name);
  // bool and int convert into each other, so swapping enable and levelRequire compiles: 12 and
  // true give Enable true and LevelRequire 1.
  this->Enable = enable;
  this->LevelRequire = levelRequire;
  this->Player = player;
  this->Description = std::move(description);
  this->PVEMapHouses = std::move(pVEMapHouses);
  this->FlyPositions = std::move(flyPositions);
  this->PVEMapHouses2 = std::move(pVEMapHouses2);
  this->MovePositions = std::move(movePositions);
  this->MusicIndex = musicIndex;
  this->LocalSpawnConfigs = std::move(localSpawnConfigs);
  this->PVEMapHouses3 = std::move(pVEMapHouses3);
  this->SwimPositions = std::move(swimPositions);
  this->AirlinePositions = std::move(airlinePositions);
  this->DronePositions = std::move(dronePositions);
}

}  // namespace Korvane::ConfigData::Models
