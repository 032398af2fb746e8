// Outgoing message rows of the ad rewards, level-up and reward items (see DataManagerMessages.inl).
// clang-format off
SHOREHOLD_DM_CALL(AddItemProcess, AddItemProcess, List<Ref<services_detail::CM::RewardItem>>, bool)
SHOREHOLD_DM_RETURN(AdRewardNewMap, AdRewardNewMap, Str, CodeAnswer)
SHOREHOLD_DM_RETURN(AdRewardFreeCrate, AdRewardFreeCrate, Str, RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData>)
SHOREHOLD_DM_RETURN(AdRewardFreeGold, AdRewardFreeGold, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_RETURN(AdRewardEndGame, AdRewardEndGame, Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_UNOWNED(WinComboReward, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>)
SHOREHOLD_DM_RETURN(CheckLevelUp, CheckLevelUp, RecordAnswer<services_detail::RS::IntResponseData>)
SHOREHOLD_DM_RETURN(LevelUpReward, LevelUpReward, RecordAnswer<services_detail::RS::LevelUpRewardResponseData>)
SHOREHOLD_DM_NOTICE(OnExpChanged, int32_t)
SHOREHOLD_DM_NOTICE(OnTicketChanged, List<Ref<services_detail::CM::TicketInfo>>)
SHOREHOLD_DM_NOTICE(OnMaterialChanged, List<Ref<services_detail::CM::MaterialInfo>>)
SHOREHOLD_DM_NOTICE(OnAccessoryChanged, List<Ref<services_detail::CM::AccessoryInfo>>)
// clang-format on
