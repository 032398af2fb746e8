// Path operations of the supporter and booster calls (declarations inside C_ApiManager). The
// supporter requests carry the battle's map and mode key; the booster calls send once.
// A supporter used in battle: null without network or on a failed request, never a device answer.
static RecordAnswer<services_detail::RS::MoreSupporterResponseData> UseSupporter(
    services_detail::CE::BoosterType boosterType, int32_t type);
static RecordAnswer<services_detail::RS::MoreSupporterResponseData> MoreSupporter(
    services_detail::CE::BoosterType boosterType, int32_t buyType);
static RecordAnswer<services_detail::RS::AdUpgradeRateSupporterResponseData> AdUpgradeRateSupporter(
    Ref<services_detail::RQ::AdUpgradeRateSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeSupporterResponseData> UpgradeSupporter(
    Ref<services_detail::RQ::UpgradeSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData> UpgradeSupporterLevel(
    Ref<services_detail::RQ::UpgradeSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData> UnlockUpgradeSupporterLevel(
    Ref<services_detail::RQ::UnlockUpgradeSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeAllSupporterResponseData> UpgradeAllSupporter(
    Ref<services_detail::RQ::UpgradeAllSupporterRequestData> reqData);
static RecordAnswer<services_detail::RS::EquipBoosterResponseData> EquipBooster(
    Ref<services_detail::RQ::EquipBoosterRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyBoosterResponseData> BuyBooster(
    Ref<services_detail::RQ::BuyBoosterRequestData> reqData);
