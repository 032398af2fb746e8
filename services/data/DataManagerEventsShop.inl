// Outgoing messages of the energy, daily gift, chests, backpack, materials, tickets and avatars (members of
// SocketO_DataManager).
// clang-format off
  Return<bool, RecordAnswer<services_detail::RS::GetEnergyResponseData>> GetEnergy;
  Return<Str, RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData>> AdRewardFreeEnergy;
  Return<Ref<services_detail::RQ::BuyEnergyRequestData>, RecordAnswer<services_detail::RS::BuyEnergyResponseData>> BuyEnergy;
  Return<Ref<services_detail::RQ::GetSubscriptionRequestData>, RecordAnswer<services_detail::RS::GetSubscriptionResponseData>> GetSubscription;
  Return<RecordAnswer<services_detail::RS::GetDailyGiftResponseData>> GetDailyGift;
  Return<RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData>> ClaimDailyGift;
  Return<Ref<services_detail::RQ::AdXRewardRequestData>, RecordAnswer<services_detail::RS::AdXRewardResponseData>> AdXReward;
  Return<RecordAnswer<services_detail::RS::GetChestResponseData>> GetChest;
  Return<Ref<services_detail::RQ::OpenChestRequestData>, RecordAnswer<services_detail::RS::OpenChestResponseData>> OpenChest;
  Return<RecordAnswer<services_detail::RS::GetBackpackItemsResponseData>> GetBackpackItems;
  Return<RecordAnswer<services_detail::RS::GetTicketResponseData>> GetTicket;
  Return<Ref<services_detail::RQ::BuyTicketRequestData>, RecordAnswer<services_detail::RS::BuyTicketResponseData>> BuyTicket;
  Return<Ref<services_detail::RQ::EquipTicketRequestData>, RecordAnswer<services_detail::RS::EquipTicketResponseData>> EquipTicket;
  Return<Ref<services_detail::RQ::BuyMaterialRequestData>, RecordAnswer<services_detail::RS::BuyMaterialResponseData>> BuyMaterial;
  Return<Ref<services_detail::RQ::BuyMaterialUpgradeRequestData>, RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData>> BuyMaterialUpgrade;
  Return<int32_t, RecordAnswer<services_detail::RS::BuyAvatarResponseData>> BuyAvatar;
  Void<Ref<services_detail::RS::GetEnergyResponseData>> OnEnergyChanged;
  Void<Ref<services_detail::RS::GetDailyGiftResponseData>> OnDailyGiftChanged;
// clang-format on
