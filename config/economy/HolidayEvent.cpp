/*
 * Holds a start and end date with their guns and sale packs; SalePackWithDay keys match by
 * instant, through MapKeyTraits<DateTime>.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

HolidayEvent::HolidayEvent(DateTime startEventDay, DateTime endEventDay, List<int32_t> gunEvents,
                           Map<DateTime, List<Str>> salePackWithDay)
    : StartEventDay(startEventDay),
      EndEventDay(endEventDay),
      GunEvents(std::move(gunEvents)),
      SalePackWithDay(std::move(salePackWithDay)) {}

}  // namespace Korvane::ConfigData::Models
