// Query rows of the daily gift, chest, battle-chest and backpack calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(GetDailyGift, GetDailyGift, RecordAnswer<services_detail::RS::GetDailyGiftResponseData>)
SHOREHOLD_API_RETURN_STATIC(ClaimDailyGift, ClaimDailyGift, RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetChest, GetChest, RecordAnswer<services_detail::RS::GetChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(OpenChest, OpenChest, Ref<services_detail::RQ::OpenChestRequestData>, RecordAnswer<services_detail::RS::OpenChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetBattleChest, GetBattleChest, RecordAnswer<services_detail::RS::GetBattleChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(OpenBattleChest, OpenBattleChest, Ref<services_detail::RQ::OpenBattleChestRequestData>, RecordAnswer<services_detail::RS::OpenBattleChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyBattleChest, BuyBattleChest, Ref<services_detail::RQ::BuyBattleChestRequestData>, RecordAnswer<services_detail::RS::BuyBattleChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(ReduceTimeBattleChest, ReduceTimeBattleChest, Ref<services_detail::RQ::ReduceTimeBattleChestRequestData>, RecordAnswer<services_detail::RS::ReduceTimeBattleChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(StartCooldownBattleChest, StartCooldownBattleChest, Ref<services_detail::RQ::StartCountdownBattleChestRequestData>, RecordAnswer<services_detail::RS::StartCountdownBattleChestResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetBackpackItems, GetBackpackItems, RecordAnswer<services_detail::RS::GetBackpackItemsResponseData>)
// clang-format on
