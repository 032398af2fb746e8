/*
 * Ties an id and an active flag to a list of EventData records.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

EventContent::EventContent(int32_t id, List<Ref<::Korvane::ConfigData::Models::EventData>> events, bool active)
    : Id(id), Events(std::move(events)), Active(active) {}

}  // namespace Korvane::ConfigData::Models
