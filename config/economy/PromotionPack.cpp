/*
 * Describes one timed promotion by type, texts, start time, duration in hours and discount.
 * LifeTimeHour is stored without the float cast that EventData applies.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

PromotionPack::PromotionPack(int32_t iD, ::Korvane::ConfigData::Enums::PromotionPackType promotionType, Str name,
                             Str detail, DateTime timeStart, int32_t lifeTimeHour, int32_t discountPercent)
    : ID(iD),
      PromotionType(promotionType),
      Name(std::move(name)),
      Detail(std::move(detail)),
      TimeStart(timeStart),
      LifeTimeHour(lifeTimeHour),
      DiscountPercent(discountPercent) {}

}  // namespace Korvane::ConfigData::Models
