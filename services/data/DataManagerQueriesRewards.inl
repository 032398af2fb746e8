// Incoming queries of the ad rewards, level-up and reward items (rows as in DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(AdRewardNewMap, Str, CodeAnswer)
SHOREHOLD_DM_QUERY(AdRewardFreeCrate, Str, RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData>)
SHOREHOLD_DM_QUERY(AdRewardFreeGold, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(AdRewardEndGame, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(WinComboReward, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_QUERY(CheckLevelUp, RecordAnswer<services_detail::RS::IntResponseData>)
SHOREHOLD_DM_QUERY(LevelUpReward, RecordAnswer<services_detail::RS::LevelUpRewardResponseData>)
SHOREHOLD_DM_QUERY(AdRewardFree, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
// clang-format on
