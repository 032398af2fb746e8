/*
 * Stores the chest items together with the id lists that go with them.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The three integer lists share one type, so their order matters; defaultPlatinumChest is not
// checked against platinumChest.
ChestConfig::ChestConfig(List<Ref<::Korvane::ConfigData::Models::ChestItem>> chestItems, List<int32_t> defaultChest,
                         List<int32_t> nextChest, List<int32_t> platinumChest, int32_t defaultPlatinumChest)
    : ChestItems(std::move(chestItems)),
      DefaultChest(std::move(defaultChest)),
      NextChest(std::move(nextChest)),
      PlatinumChest(std::move(platinumChest)),
      DefaultPlatinumChest(defaultPlatinumChest) {}

}  // namespace Korvane::ConfigData::Models
