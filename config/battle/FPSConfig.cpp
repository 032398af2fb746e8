/*
 * Stores the three integers as given; Min is not checked against Max.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

FPSConfig::FPSConfig(int32_t min, int32_t max, int32_t current) : Min(min), Max(max), Current(current) {}

}  // namespace Korvane::ConfigData::Models
