// Path operations of the weapon calls (declarations inside C_ApiManager). BuyWeapon,
// UpgradeAllWeapon and UpgradeWeaponLevel reset the server clock before the device answers.
static RecordAnswer<services_detail::RS::EquipWeaponResponseData> EquipWeapon(int32_t arg1);
static RecordAnswer<services_detail::RS::BuyAmmoResponseData> BuyAmmo(
    Ref<services_detail::RQ::BuyAmmoRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyWeaponResponseData> BuyWeapon(
    Ref<services_detail::RQ::BuyWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::AdUpgradeRateWeaponResponseData> AdUpgradeRateWeapon(
    Ref<services_detail::RQ::AdUpgradeRateWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeWeaponResponseData> UpgradeAllWeapon(
    Ref<services_detail::RQ::UpgradeAllWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeWeaponResponseData> UpgradeWeapon(
    Ref<services_detail::RQ::UpgradeWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData> UpgradeWeaponLevel(
    Ref<services_detail::RQ::UpgradeWeaponLevelRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData> UnlockUpgradeWeaponLevel(
    Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::UnlockUpgradeWeaponResponseData> UnlockUpgradeWeapon(
    Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData> reqData);
static RecordAnswer<services_detail::RS::EquipScopeResponseData> EquipScope(int32_t arg1, int32_t arg2);
