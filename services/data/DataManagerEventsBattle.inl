// Outgoing messages of the battle results, battle chests and in-battle consumables (members of SocketO_DataManager).
// clang-format off
  Return<int32_t, int32_t> GetOpenBattleChestAmount;
  Return<int32_t, Ref<services_detail::CM::BattleChestInfo>> GetBattleChestInfo;
  Return<RecordAnswer<services_detail::RS::GetBattleChestResponseData>> GetBattleChest;
  Return<Ref<services_detail::RQ::OpenBattleChestRequestData>, RecordAnswer<services_detail::RS::OpenBattleChestResponseData>> OpenBattleChest;
  Return<Ref<services_detail::RQ::BuyBattleChestRequestData>, RecordAnswer<services_detail::RS::BuyBattleChestResponseData>> BuyBattleChest;
  Return<Ref<services_detail::RQ::ReduceTimeBattleChestRequestData>, RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData>> ReduceTimeBattleChest;
  Return<Ref<services_detail::RQ::StartCountdownBattleChestRequestData>, RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData>> StartCooldownBattleChest;
  Void<bool> OnFreeChestChanged;
// clang-format on
