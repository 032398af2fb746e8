// Outgoing message rows of the battle results, battle chests and in-battle consumables (see DataManagerMessages.inl).
// clang-format off
SHOREHOLD_DM_RETURN(GetOpenBattleChestAmount, GetOpenBattleChestAmount, int32_t, int32_t)
SHOREHOLD_DM_RETURN(GetBattleChestInfo, GetBattleChestInfo, int32_t, Ref<services_detail::CM::BattleChestInfo>)
SHOREHOLD_DM_RETURN(GetBattleChest, GetBattleChest, RecordAnswer<services_detail::RS::GetBattleChestResponseData>)
SHOREHOLD_DM_RETURN(OpenBattleChest, OpenBattleChest, Ref<services_detail::RQ::OpenBattleChestRequestData>, RecordAnswer<services_detail::RS::OpenBattleChestResponseData>)
SHOREHOLD_DM_RETURN(BuyBattleChest, BuyBattleChest, Ref<services_detail::RQ::BuyBattleChestRequestData>, RecordAnswer<services_detail::RS::BuyBattleChestResponseData>)
SHOREHOLD_DM_RETURN(ReduceTimeBattleChest, ReduceTimeBattleChest, Ref<services_detail::RQ::ReduceTimeBattleChestRequestData>, RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData>)
SHOREHOLD_DM_RETURN(StartCooldownBattleChest, StartCooldownBattleChest, Ref<services_detail::RQ::StartCountdownBattleChestRequestData>, RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData>)
SHOREHOLD_DM_NOTICE(OnFreeChestChanged, bool)
// clang-format on
