// Path operations of the energy, tutorial-reward and ad-reward calls (declarations inside
// C_ApiManager). None applies its answer; the caller does.
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> TutorialReward();
static RecordAnswer<services_detail::RS::GetEnergyResponseData> GetEnergy();
static RecordAnswer<services_detail::RS::GetEnergyResponseData> GetStaticEnergy();
// The ad unit id travels as the Nickname of a nickname check record.
static RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData> AdRewardFreeEnergy(Str arg);
static RecordAnswer<services_detail::RS::AdRewardFreeEnergyResponseData> StaticAdRewardFreeEnergy(Str arg);
// Set Action in the caller's record to "Menu" (or "Game" in battle), then answer on the device
// without network, else as StaticBuyEnergy. A null record is replaced by a new one.
static RecordAnswer<services_detail::RS::BuyEnergyResponseData> BuyEnergy(
    Ref<services_detail::RQ::BuyEnergyRequestData> requestData);
static RecordAnswer<services_detail::RS::BuyEnergyResponseData> StaticBuyEnergyInBattle(
    Ref<services_detail::RQ::BuyEnergyRequestData> requestData);
static RecordAnswer<services_detail::RS::BuyEnergyResponseData> StaticBuyEnergy(
    Ref<services_detail::RQ::BuyEnergyRequestData> reqData);
static RecordAnswer<services_detail::RS::AdXRewardResponseData> AdXReward(
    Ref<services_detail::RQ::AdXRewardRequestData> reqData);
static RecordAnswer<services_detail::RS::AdXRewardResponseData> StaticAdXReward(
    Ref<services_detail::RQ::AdXRewardRequestData> reqData);
// The ad unit id is not sent.
static CodeAnswer AdRewardNewMap(Str AdUnitID);
static RecordAnswer<services_detail::RS::AdRewardFreeCrateResponseData> AdRewardFreeCrate(Str AdUnitID);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFree(Str AdUnitID);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> StaticAdRewardFree(Str AdUnitID);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardFreeGold(Str AdUnitID);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> AdRewardEndGame(Str AdUnitID);
static RecordAnswer<services_detail::RS::ClaimRewardsResponseData> WinComboReward();
