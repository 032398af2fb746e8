// Outgoing messages of the ad rewards, level-up and reward items (members of SocketO_DataManager).
// clang-format off
  CallMessage<List<Ref<services_detail::CM::RewardItem>>, bool> AddItemProcess;
  Return<Str, CodeAnswer> AdRewardNewMap;
  Return<Str, RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData>> AdRewardFreeCrate;
  Return<Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> AdRewardFreeGold;
  Return<Str, RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> AdRewardEndGame;
  Return<RecordAnswer<services_detail::RS::ClaimRewardsResponseData>> WinComboReward;
  Return<RecordAnswer<services_detail::RS::IntResponseData>> CheckLevelUp;
  Return<RecordAnswer<services_detail::RS::LevelUpRewardResponseData>> LevelUpReward;
  Void<int32_t> OnExpChanged;
  Void<List<Ref<services_detail::CM::TicketInfo>>> OnTicketChanged;
  Void<List<Ref<services_detail::CM::MaterialInfo>>> OnMaterialChanged;
  Void<List<Ref<services_detail::CM::AccessoryInfo>>> OnAccessoryChanged;
// clang-format on
