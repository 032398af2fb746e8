/*
 * Fills the balance record from three drop lists and three integers. The lists share one type, and
 * supports stands apart from the other two, at the end.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

BalanceConfig::BalanceConfig(const List<Ref<Models::PackageDropConfig>>& pvP,
                             const List<Ref<Models::PackageDropConfig>>& pvE, int32_t topPvP, int32_t topSupport,
                             int32_t levelSupport, const List<Ref<Models::PackageDropConfig>>& supports)
    : PvP(pvP), PvE(pvE), TopPvP(topPvP), TopSupport(topSupport), LevelSupport(levelSupport), Supports(supports) {}

}  // namespace Korvane::ConfigData::Models
