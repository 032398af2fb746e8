// The energy, ad-reward and invite requests of the battle scenes, which have no data-manager
// component (declarations inside C_DataManager). They call the API client directly and work on
// the static caches; their energy changes are published on the live player record.
//
// Energy: fetched when none is cached or with forceCall (the answer is kept whatever its code).
static RecordAnswer<services_detail::RS::GetEnergyResponseData> GetStaticEnergy(bool forceCall);
// Free energy for a watched ad (`arg`, the ad unit id); an OK answer also claims a free ad.
static RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData> StaticAdRewardFreeEnergy(Str arg);
// An energy purchase made in battle (the request goes out with Action "Game").
static RecordAnswer<services_detail::RS::BuyEnergyResponseData> StaticBuyEnergy(
    Ref<services_detail::RQ::BuyEnergyRequestData> requestData);
// A multiplied reward; an OK answer also claims a free ad.
static RecordAnswer<services_detail::RS::AdXRewardResponseData> StaticAdXReward(
    Ref<services_detail::RQ::AdXRewardRequestData> arg);
// The general free-ad reward: nothing is sent while no free ad is left today.
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> StaticAdRewardFree();
// The invite link of a friend invitation, straight from the server.
static RecordAnswer<services_detail::RS::UpdateFirebaseInviteResponData> CreateInviteFriendFirebase(
    Ref<services_detail::RQ::UpdateFirebaseInviteRequestData> req);
