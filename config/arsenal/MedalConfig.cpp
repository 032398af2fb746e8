/*
 * Holds two medal lists of the same type.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

MedalConfig::MedalConfig(List<Ref<::Korvane::ConfigData::Models::D_Medal>> medalConfig,
                         List<Ref<::Korvane::ConfigData::Models::D_Medal>> medalPVPConfig) {
  // The parameters share the fields' names, so this-> is required to reach the fields.
  this->medalConfig = std::move(medalConfig);
  this->medalPVPConfig = std::move(medalPVPConfig);
}

}  // namespace Korvane::ConfigData::Models
