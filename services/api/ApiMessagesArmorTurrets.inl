// Query rows of the armour and turret calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(BuyArmor, BuyArmor, int32_t, bool, RecordAnswer<services_detail::RS::BuyArmorResponseData>)
SHOREHOLD_API_RETURN_STATIC(EquipArmor, EquipArmor, int32_t, RecordAnswer<services_detail::RS::EquipArmorResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdUpgradeRateArmor, AdUpgradeRateArmor, Ref<services_detail::RQ::AdUpgradeRateArmorRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateArmorResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeArmor, UpgradeArmor, Ref<services_detail::RQ::UpgradeArmorRequestData>, RecordAnswer<services_detail::RS::UpgradeArmorResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeAllArmor, UpgradeAllArmor, Ref<services_detail::RQ::UpgradeAllArmorRequestData>, RecordAnswer<services_detail::RS::UpgradeAllArmorResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockUpgradeArmor, UnlockUpgradeArmor, Ref<services_detail::RQ::UnlockUpgradeArmorRequestData>, RecordAnswer<services_detail::RS::UnlockUpgradeArmorResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyTurret, BuyTurret, int32_t, bool, RecordAnswer<services_detail::RS::BuyTurretResponseData>)
SHOREHOLD_API_RETURN_STATIC(EquipTurret, EquipTurret, int32_t, RecordAnswer<services_detail::RS::EquipTurretResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdUpgradeRateTurret, AdUpgradeRateTurret, Ref<services_detail::RQ::AdUpgradeRateTurretRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateTurretResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeTurret, UpgradeTurret, Ref<services_detail::RQ::UpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeTurretResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeTurretLevel, UpgradeTurretLevel, Ref<services_detail::RQ::UpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockUpgradeTurretLevel, UnlockUpgradeTurretLevel, Ref<services_detail::RQ::UnlockUpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeAllTurret, UpgradeAllTurret, Ref<services_detail::RQ::UpgradeAllTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeAllTurretResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockUpgradeTurret, UnlockUpgradeTurret, Ref<services_detail::RQ::UnlockUpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UnlockUpgradeTurretResponseData>)
// clang-format on
