// A house clone lets a unit replace its attack point without touching the configuration;
// the point lists stay shared with the configured house.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

Ref<MapHouse> MapHouse::Clone() const { return New<MapHouse>(*this); }

MapHouse::MapHouse(List<Ref<::Korvane::ConfigData::Models::Vector3D>> spawnPoints,
                   List<Ref<::Korvane::ConfigData::Models::Vector3D>> botDestinations,
                   List<Ref<::Korvane::ConfigData::Models::HouseHidePosition>> houseHidePositions, bool botHouse,
                   Ref<::Korvane::ConfigData::Models::Vector3D> attackPoint,
                   List<Ref<::Korvane::ConfigData::Models::Vector3D>> lookPositions, bool bazokaHouse, int32_t moveType,
                   bool playerHouse, int32_t houseIndex) {
  this->SpawnPoints = std::move(spawnPoints);
  this->BotDestinations = std::move(botDestinations);
  this->HouseHidePositions = std::move(houseHidePositions);
  this->BotHouse = botHouse;
  this->AttackPoint = std::move(attackPoint);
  this->LookPositions = std::move(lookPositions);
  this->BazokaHouse = bazokaHouse;
  this->MoveType = moveType;
  this->PlayerHouse = playerHouse;
  this->HouseIndex = houseIndex;
}

}  // namespace Korvane::ConfigData::Models
