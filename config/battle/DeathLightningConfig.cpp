// Field constructor of DeathLightningConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// A false enable leaves the list in place, so a reader has to test the flag itself.
DeathLightningConfig::DeathLightningConfig(
    List<Ref<::Korvane::ConfigData::Models::DeathLightning>> deathLightningConfigs, bool enable) {
  this->DeathLightningConfigs = std::move(deathLightningConfigs);
  this->Enable = enable;
}

}  // namespace Korvane::ConfigData::Models
