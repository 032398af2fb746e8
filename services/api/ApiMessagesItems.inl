// Query rows of the ticket, material, accessory and avatar calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(GetTicket, GetTicket, RecordAnswer<services_detail::RS::GetTicketResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyTicket, BuyTicket, Ref<services_detail::RQ::BuyTicketRequestData>, RecordAnswer<services_detail::RS::BuyTicketResponseData>)
SHOREHOLD_API_RETURN_STATIC(EquipTicket, EquipTicket, Ref<services_detail::RQ::EquipTicketRequestData>, RecordAnswer<services_detail::RS::EquipTicketResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyMaterial, BuyMaterial, Ref<services_detail::RQ::BuyMaterialRequestData>, RecordAnswer<services_detail::RS::BuyMaterialResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyMaterialUpgrade, BuyMaterialUpgrade, Ref<services_detail::RQ::BuyMaterialUpgradeRequestData>, RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData>)
SHOREHOLD_API_RETURN_STATIC(SellAccessories, SellAccessories, Ref<services_detail::RQ::SellAccessoriesRequestData>, RecordAnswer<services_detail::RS::SellAccessoryResponseData>)
SHOREHOLD_API_RETURN_STATIC(SellAccessory, SellAccessory, Ref<services_detail::RQ::SellAccessoryRequestData>, RecordAnswer<services_detail::RS::SellAccessoryResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeAccessory, UpgradeAccessory, Ref<services_detail::RQ::UpgradeAccessoryRequestData>, RecordAnswer<services_detail::RS::UpgradeAccessoryResponseData>)
SHOREHOLD_API_RETURN_STATIC(EquipAccessory, EquipAccessory, Ref<services_detail::RQ::EquipAccessoryRequestData>, RecordAnswer<services_detail::RS::EquipAccessoryResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyAvatar, BuyAvatar, int32_t, RecordAnswer<services_detail::RS::BuyAvatarResponseData>)
// clang-format on
