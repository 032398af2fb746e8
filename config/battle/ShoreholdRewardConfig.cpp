// Field constructor of ShoreholdRewardConfig.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// All six maps have the same type, so only position tells them apart. The order is not claims
// first and offline claims second: the download pair was placed at the end. A claimDownload map
// passed third would land in OfflineClaimBoss without an error.
ShoreholdRewardConfig::ShoreholdRewardConfig(
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> claimBoss,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> claimStar,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> offlineClaimBoss,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> offlineClaimStar,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> claimDownload,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> offlineClaimDownload) {
  this->ClaimBoss = std::move(claimBoss);
  this->ClaimStar = std::move(claimStar);
  this->OfflineClaimBoss = std::move(offlineClaimBoss);
  this->OfflineClaimStar = std::move(offlineClaimStar);
  // Each map is moved exactly once, and null maps are stored as they are.
  this->ClaimDownload = std::move(claimDownload);
  this->OfflineClaimDownload = std::move(offlineClaimDownload);
}

}  // namespace Korvane::ConfigData::Models
