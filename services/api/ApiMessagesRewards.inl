// Query rows of the energy, tutorial-reward and ad-reward calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(TutorialReward, TutorialReward, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetEnergy, GetEnergy, RecordAnswer<services_detail::RS::GetEnergyResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdRewardFreeEnergy, AdRewardFreeEnergy, Str, RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyEnergy, BuyEnergy, Ref<services_detail::RQ::BuyEnergyRequestData>, RecordAnswer<services_detail::RS::BuyEnergyResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdXReward, AdXReward, Ref<services_detail::RQ::AdXRewardRequestData>, RecordAnswer<services_detail::RS::AdXRewardResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdRewardNewMap, AdRewardNewMap, Str, CodeAnswer)
SHOREHOLD_API_RETURN_STATIC(AdRewardFreeCrate, AdRewardFreeCrate, Str, RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdRewardFree, AdRewardFree, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdRewardFreeGold, AdRewardFreeGold, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdRewardEndGame, AdRewardEndGame, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_API_RETURN_STATIC(WinComboReward, WinComboReward, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
// clang-format on
