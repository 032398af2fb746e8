// Incoming queries of the energy, daily gift, chests, backpack, materials, tickets and avatars (rows as in
// DataManagerQueries.inl).
// clang-format off
SHOREHOLD_DM_QUERY(GetEnergy, RecordAnswer<services_detail::RS::GetEnergyResponseData>)
SHOREHOLD_DM_QUERY(AdRewardFreeEnergy, Str, RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>)
SHOREHOLD_DM_QUERY(BuyEnergy, Ref<services_detail::RQ::BuyEnergyRequestData>, RecordAnswer<services_detail::RS::BuyEnergyResponseData>)
SHOREHOLD_DM_QUERY(GetSubscription, Ref<services_detail::RQ::GetSubscriptionRequestData>, RecordAnswer<services_detail::RS::GetSubscriptionResponseData>)
SHOREHOLD_DM_QUERY(GetDailyGift, RecordAnswer<services_detail::RS::GetDailyGiftResponseData>)
SHOREHOLD_DM_QUERY(ClaimDailyGift, RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData>)
SHOREHOLD_DM_QUERY(AdXReward, Ref<services_detail::RQ::AdXRewardRequestData>, RecordAnswer<services_detail::RS::AdXRewardResponseData>)
SHOREHOLD_DM_QUERY(GetChest, RecordAnswer<services_detail::RS::GetChestResponseData>)
SHOREHOLD_DM_QUERY(OpenChest, Ref<services_detail::RQ::OpenChestRequestData>, RecordAnswer<services_detail::RS::OpenChestResponseData>)
SHOREHOLD_DM_QUERY(GetBackpackItems, RecordAnswer<services_detail::RS::GetBackpackItemsResponseData>)
SHOREHOLD_DM_QUERY(GetTicket, RecordAnswer<services_detail::RS::GetTicketResponseData>)
SHOREHOLD_DM_QUERY(BuyTicket, Ref<services_detail::RQ::BuyTicketRequestData>, RecordAnswer<services_detail::RS::BuyTicketResponseData>)
SHOREHOLD_DM_QUERY(EquipTicket, Ref<services_detail::RQ::EquipTicketRequestData>, RecordAnswer<services_detail::RS::EquipTicketResponseData>)
SHOREHOLD_DM_QUERY(BuyMaterial, Ref<services_detail::RQ::BuyMaterialRequestData>, RecordAnswer<services_detail::RS::BuyMaterialResponseData>)
SHOREHOLD_DM_QUERY(BuyMaterialUpgrade, Ref<services_detail::RQ::BuyMaterialUpgradeRequestData>, RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData>)
SHOREHOLD_DM_QUERY(BuyAvatar, int32_t, RecordAnswer<services_detail::RS::BuyAvatarResponseData>)
// clang-format on
