// Query rows of the weapon calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(EquipWeapon, EquipWeapon, int32_t, RecordAnswer<services_detail::RS::EquipWeaponResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyAmmo, BuyAmmo, Ref<services_detail::RQ::BuyAmmoRequestData>, RecordAnswer<services_detail::RS::BuyAmmoResponseData>)
SHOREHOLD_API_RETURN_STATIC(BuyWeapon, BuyWeapon, Ref<services_detail::RQ::BuyWeaponRequestData>, RecordAnswer<services_detail::RS::BuyWeaponResponseData>)
SHOREHOLD_API_RETURN_STATIC(AdUpgradeRateWeapon, AdUpgradeRateWeapon, Ref<services_detail::RQ::AdUpgradeRateWeaponRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateWeaponResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeAllWeapon, UpgradeAllWeapon, Ref<services_detail::RQ::UpgradeAllWeaponRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeWeapon, UpgradeWeapon, Ref<services_detail::RQ::UpgradeWeaponRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpgradeWeaponLevel, UpgradeWeaponLevel, Ref<services_detail::RQ::UpgradeWeaponLevelRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockUpgradeWeaponLevel, UnlockUpgradeWeaponLevel, Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData>)
SHOREHOLD_API_RETURN_STATIC(UnlockUpgradeWeapon, UnlockUpgradeWeapon, Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData>, RecordAnswer<services_detail::RS::UnlockUpgradeWeaponResponseData>)
SHOREHOLD_API_RETURN_STATIC(EquipScope, EquipScope, int32_t, int32_t, RecordAnswer<services_detail::RS::EquipScopeResponseData>)
// clang-format on
