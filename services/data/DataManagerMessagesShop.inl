// Outgoing message rows of the energy, daily gift, chests, backpack, materials, tickets and avatars (see
// DataManagerMessages.inl).
// clang-format off
SHOREHOLD_DM_RETURN(GetEnergy, GetEnergy, bool, RecordAnswer<services_detail::RS::GetEnergyResponseData>)
SHOREHOLD_DM_RETURN(AdRewardFreeEnergy, AdRewardFreeEnergy, Str, RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>)
SHOREHOLD_DM_RETURN(BuyEnergy, BuyEnergy, Ref<services_detail::RQ::BuyEnergyRequestData>, RecordAnswer<services_detail::RS::BuyEnergyResponseData>)
SHOREHOLD_DM_RETURN(GetSubscription, GetSubscription, Ref<services_detail::RQ::GetSubscriptionRequestData>, RecordAnswer<services_detail::RS::GetSubscriptionResponseData>)
SHOREHOLD_DM_RETURN(GetDailyGift, GetDailyGift, RecordAnswer<services_detail::RS::GetDailyGiftResponseData>)
SHOREHOLD_DM_RETURN(ClaimDailyGift, ClaimDailyGift, RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData>)
SHOREHOLD_DM_RETURN(AdXReward, AdXReward, Ref<services_detail::RQ::AdXRewardRequestData>, RecordAnswer<services_detail::RS::AdXRewardResponseData>)
SHOREHOLD_DM_RETURN(GetChest, GetChest, RecordAnswer<services_detail::RS::GetChestResponseData>)
SHOREHOLD_DM_RETURN(OpenChest, OpenChest, Ref<services_detail::RQ::OpenChestRequestData>, RecordAnswer<services_detail::RS::OpenChestResponseData>)
SHOREHOLD_DM_RETURN(GetBackpackItems, GetBackpackItems, RecordAnswer<services_detail::RS::GetBackpackItemsResponseData>)
SHOREHOLD_DM_RETURN(GetTicket, GetTicket, RecordAnswer<services_detail::RS::GetTicketResponseData>)
SHOREHOLD_DM_RETURN(BuyTicket, BuyTicket, Ref<services_detail::RQ::BuyTicketRequestData>, RecordAnswer<services_detail::RS::BuyTicketResponseData>)
SHOREHOLD_DM_RETURN(EquipTicket, EquipTicket, Ref<services_detail::RQ::EquipTicketRequestData>, RecordAnswer<services_detail::RS::EquipTicketResponseData>)
SHOREHOLD_DM_RETURN(BuyMaterial, BuyMaterial, Ref<services_detail::RQ::BuyMaterialRequestData>, RecordAnswer<services_detail::RS::BuyMaterialResponseData>)
SHOREHOLD_DM_RETURN(BuyMaterialUpgrade, BuyMaterialUpgrade, Ref<services_detail::RQ::BuyMaterialUpgradeRequestData>, RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData>)
SHOREHOLD_DM_RETURN(BuyAvatar, BuyAvatar, int32_t, RecordAnswer<services_detail::RS::BuyAvatarResponseData>)
SHOREHOLD_DM_NOTICE(OnEnergyChanged, Ref<services_detail::RS::GetEnergyResponseData>)
SHOREHOLD_DM_NOTICE(OnDailyGiftChanged, Ref<services_detail::RS::GetDailyGiftResponseData>)
// clang-format on
