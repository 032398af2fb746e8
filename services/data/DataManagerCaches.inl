// The data manager's static caches, one row each, in declaration order (see C_DataManager.h):
//   SHOREHOLD_DM_CACHE(EnvelopeDataType, Name, DroppedByClear), types spelt from services_detail
// clang-format off
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetAccountsResponseData>, GetAccountsResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetAccountResponseData>, GetAccountResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetMailNewsResponseData>, GetMailNewsResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetMailRewardResponseData>, GetMailRewardsResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetMailPurchaseResponseData>, GetMailPurchaseResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::AdXRewardResponseData>, AdXRewardResponseData, false)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetEnergyResponseData>, GetEnergyResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetDailyGiftResponseData>, GetDailyGiftResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetBattleChestResponseData>, GetBattleChestResponseData, false)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetBackpackItemsResponseData>, GetBackpackItemsResponseData, false)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetTicketResponseData>, GetTicketResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetShoreholdProcessResponseData>, GetShoreholdProcessResponseData, true)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetShoreholdRankInfoResponseData>, GetShoreholdRankInfoResponseData, false)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetDefeatStatisticsResponseData>, GetDefeatStatisticsResponseData, false)
#include "services/data/DataManagerCachesBattle.inl"
#include "services/data/DataManagerCachesProfile.inl"
#include "services/data/DataManagerCachesQuests.inl"
#include "services/data/DataManagerCachesArsenal.inl"
#include "services/data/DataManagerCachesSocial.inl"
#include "services/data/DataManagerCachesRewards.inl"
#include "services/data/DataManagerCachesShop.inl"
#include "services/data/DataManagerCachesShorehold.inl"
#include "services/data/DataManagerCachesTutorial.inl"
// clang-format on
