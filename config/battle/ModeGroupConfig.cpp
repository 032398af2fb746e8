// Field constructor of ModeGroupConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Swapping the first two arguments compiles through implicit conversion: 7 and true store Enable
// as true and LevelRequire as 1. Duplicate modes are not filtered out.
ModeGroupConfig::ModeGroupConfig(bool enable, int32_t levelRequire, Str name,
                                 List<Ref<::Korvane::ConfigData::Models::ModeConfig>> modeConfigs) {
  this->Enable = enable;
  this->LevelRequire = levelRequire;
  this->Name = std::move(name);
  this->ModeConfigs = std::move(modeConfigs);
}

}  // namespace Korvane::ConfigData::Models
