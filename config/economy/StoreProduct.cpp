/*
 * Builds one store product from eight values matched by position; the last four are all int32_t,
 * so a call that swaps the price and a type still compiles.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

StoreProduct::StoreProduct(int32_t iD, Str indipendentID, Str androidID, Str iosID, int32_t realPrice,
                           int32_t productType, int32_t androidProductType, int32_t iosProductType)
    : ID(iD),
      IndipendentID(std::move(indipendentID)),
      AndroidID(std::move(androidID)),
      IosID(std::move(iosID)),
      RealPrice(realPrice),
      ProductType(productType),
      AndroidProductType(androidProductType),
      IosProductType(iosProductType) {}

}  // namespace Korvane::ConfigData::Models
