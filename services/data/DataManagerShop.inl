// Request operations and queries of the energy, daily gift, chests, backpack, materials, tickets and avatars
// (declarations inside C_DataManager).
RecordAnswer<services_detail::RS::GetSubscriptionResponseData> GetSubscriptionResponseData;
// The daily-gift claim is sent once per component life; later claims reuse its answer.
RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData> ClaimDailyGiftResponseData;
RecordAnswer<services_detail::RS::OpenChestResponseData> OpenChestResponseData;

// Energy: fetched once, again with forceCall; the grants update it in place.
RecordAnswer<services_detail::RS::GetEnergyResponseData> GetEnergy(bool forceCall);
RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData> AdRewardFreeEnergy(Str arg);
RecordAnswer<services_detail::RS::BuyEnergyResponseData> BuyEnergy(
    Ref<services_detail::RQ::BuyEnergyRequestData> requestData);
RecordAnswer<services_detail::RS::GetSubscriptionResponseData> GetSubscription(
    Ref<services_detail::RQ::GetSubscriptionRequestData> requestData);
RecordAnswer<services_detail::RS::GetDailyGiftResponseData> GetDailyGift();
RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData> ClaimDailyGift();
void UpdateDailyGift();
RecordAnswer<services_detail::RS::GetChestResponseData> GetChest();
RecordAnswer<services_detail::RS::OpenChestResponseData> OpenChest(Ref<services_detail::RQ::OpenChestRequestData> req);
static bool HavePlatitumChest();
// Fetched again while the cached backpack is an offline answer and the device is online.
RecordAnswer<services_detail::RS::GetBackpackItemsResponseData> GetBackpackItems();
// The tickets of the backpack (the same list object, so later ticket changes show through).
RecordAnswer<services_detail::RS::GetTicketResponseData> GetTicket();
