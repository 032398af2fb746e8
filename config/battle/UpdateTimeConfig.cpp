/*
 * Stores an on/off flag and a time without validation.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

UpdateTimeConfig::UpdateTimeConfig(bool enable, int32_t time) : Enable(enable), Time(time) {}

}  // namespace Korvane::ConfigData::Models
