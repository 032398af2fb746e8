/*
 * Wraps a list of shared product references, moving the list in as it stands.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

StoreProductConfig::StoreProductConfig(List<Ref<::Korvane::ConfigData::Models::StoreProduct>> productIDByPlatform)
    : ProductIDByPlatform(std::move(productIDByPlatform)) {}

}  // namespace Korvane::ConfigData::Models
