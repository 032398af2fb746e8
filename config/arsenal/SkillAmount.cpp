/*
 * Stores an amount with an index; neither is checked for range.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SkillAmount::SkillAmount(int32_t amount, int32_t index) {
  this->Amount = amount;
  this->Index = index;
}

}  // namespace Korvane::ConfigData::Models
