// Field constructor of SkillConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

SkillConfig::SkillConfig(Map<float, Ref<::Korvane::ConfigData::Models::SkillRequire>> skillConfigs) {
  this->SkillConfigs = std::move(skillConfigs);
}

}  // namespace Korvane::ConfigData::Models
