/*
 * Describes one store product with its rewards and a 64-bit expiry in milliseconds.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Three parameters share the type IAPProductType: the general one comes first, then Android, then
// iOS after the rewards. A swap between them compiles.
IAPProduct::IAPProduct(int32_t iD, ::Korvane::ConfigData::Enums::IAPProductType productType, Str productID,
                       int32_t itemID, List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards,
                       ::Korvane::ConfigData::Enums::IAPProductType androidProductType,
                       ::Korvane::ConfigData::Enums::IAPProductType iOSProductType, int64_t expiryTimeMillis)
    : ID(iD),
      ProductType(productType),
      ProductID(std::move(productID)),
      ItemID(itemID),
      Rewards(std::move(rewards)),
      AndroidProductType(androidProductType),
      IOSProductType(iOSProductType),
      ExpiryTimeMillis(expiryTimeMillis) {}

}  // namespace Korvane::ConfigData::Models
