#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

Ref<AIConfig> AIConfig::Clone() const {
  // Member by member: lists, maps and nested records stay shared with this record.
  return New<AIConfig>(*this);
}

}  // namespace Korvane::ConfigData::Models
