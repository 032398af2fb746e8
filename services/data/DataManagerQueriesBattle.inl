// Incoming queries of the battle results, battle chests and in-battle consumables (rows as in DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(GetBattleChest, RecordAnswer<services_detail::RS::GetBattleChestResponseData>)
SHOREHOLD_DM_QUERY(OpenBattleChest, Ref<services_detail::RQ::OpenBattleChestRequestData>, RecordAnswer<services_detail::RS::OpenBattleChestResponseData>)
SHOREHOLD_DM_QUERY(BuyBattleChest, Ref<services_detail::RQ::BuyBattleChestRequestData>, RecordAnswer<services_detail::RS::BuyBattleChestResponseData>)
SHOREHOLD_DM_QUERY(ReduceTimeBattleChest, Ref<services_detail::RQ::ReduceTimeBattleChestRequestData>, RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData>)
SHOREHOLD_DM_QUERY(StartCooldownBattleChest, Ref<services_detail::RQ::StartCountdownBattleChestRequestData>, RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData>)
// clang-format on
