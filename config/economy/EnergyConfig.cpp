/*
 * Stores six int32 settings unchanged; since their types match, argument order alone decides which
 * member gets which.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

EnergyConfig::EnergyConfig(int32_t max, int32_t time, int32_t adMax, int32_t gold, int32_t energy, int32_t adEnergy)
    : Max(max), Time(time), AdMax(adMax), Gold(gold), Energy(energy), AdEnergy(adEnergy) {}

}  // namespace Korvane::ConfigData::Models
