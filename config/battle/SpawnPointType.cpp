// Field constructor of SpawnPointType.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// type is one byte wide, so a larger integer argument is reduced modulo 256: 256 arrives as 0.
SpawnPointType::SpawnPointType(Ref<::Korvane::ConfigData::Models::Vector3D> posstion, uint8_t type) {
  this->Posstion = std::move(posstion);
  this->Type = type;
}

}  // namespace Korvane::ConfigData::Models
