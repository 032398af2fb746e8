/*
 * Holds one notification's id and texts together with a whole number of minutes.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

Notification::Notification(int32_t id, Str title, Str message, int32_t minutes)
    : Id(id), Title(std::move(title)), Message(std::move(message)), Minutes(minutes) {}

}  // namespace Korvane::ConfigData::Models
