/*
 * Pairs a number with the condition for a quest change, both unchecked.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

ChangeQuestInfo::ChangeQuestInfo(int32_t number, ::Korvane::ConfigData::Enums::ChangeQuestCondition condition)
    : Number(number), Condition(condition) {}

}  // namespace Korvane::ConfigData::Models
