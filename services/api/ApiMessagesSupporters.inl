// Query rows of the supporter and booster calls (the two static supporter calls have none) (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(AdUpgradeRateSupporter, AdUpgradeRateSupporter, Ref<services_detail::RQ::AdUpgradeRateSupporterRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateSupporterResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeSupporter, UpgradeSupporter, Ref<services_detail::RQ::UpgradeSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeSupporterResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeSupporterLevel, UpgradeSupporterLevel, Ref<services_detail::RQ::UpgradeSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockUpgradeSupporterLevel, UnlockUpgradeSupporterLevel, Ref<services_detail::RQ::UnlockUpgradeSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeAllSupporter, UpgradeAllSupporter, Ref<services_detail::RQ::UpgradeAllSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeAllSupporterResponseData>)
SHOREHOLD_API_RETURN_STATIC(EquipBooster, EquipBooster, Ref<services_detail::RQ::EquipBoosterRequestData>, RecordAnswer<services_detail::RS::EquipBoosterResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyBooster, BuyBooster, Ref<services_detail::RQ::BuyBoosterRequestData>, RecordAnswer<services_detail::RS::BuyBoosterResponseData>)
// clang-format on
