// Path operations of the armour and turret calls (declarations inside C_ApiManager). The armour
// calls send once and are never answered on the device; the turret calls follow the full pattern.
static RecordAnswer<services_detail::RS::BuyArmorResponseData> BuyArmor(int32_t arg1, bool arg2);
static RecordAnswer<services_detail::RS::EquipArmorResponseData> EquipArmor(int32_t arg1);
static RecordAnswer<services_detail::RS::AdUpgradeRateArmorResponseData> AdUpgradeRateArmor(
    Ref<services_detail::RQ::AdUpgradeRateArmorRequestData> arg);
static RecordAnswer<services_detail::RS::UpgradeArmorResponseData> UpgradeArmor(
    Ref<services_detail::RQ::UpgradeArmorRequestData> arg1);
static RecordAnswer<services_detail::RS::UpgradeAllArmorResponseData> UpgradeAllArmor(
    Ref<services_detail::RQ::UpgradeAllArmorRequestData> arg);
static RecordAnswer<services_detail::RS::UnlockUpgradeArmorResponseData> UnlockUpgradeArmor(
    Ref<services_detail::RQ::UnlockUpgradeArmorRequestData> arg1);
static RecordAnswer<services_detail::RS::BuyTurretResponseData> BuyTurret(int32_t arg1, bool arg2);
static RecordAnswer<services_detail::RS::EquipTurretResponseData> EquipTurret(int32_t arg1);
static RecordAnswer<services_detail::RS::AdUpgradeRateTurretResponseData> AdUpgradeRateTurret(
    Ref<services_detail::RQ::AdUpgradeRateTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeTurretResponseData> UpgradeTurret(
    Ref<services_detail::RQ::UpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData> UpgradeTurretLevel(
    Ref<services_detail::RQ::UpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData> UnlockUpgradeTurretLevel(
    Ref<services_detail::RQ::UnlockUpgradeTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeAllTurretResponseData> UpgradeAllTurret(
    Ref<services_detail::RQ::UpgradeAllTurretRequestData> reqData);
static RecordAnswer<services_detail::RS::UnlockUpgradeTurretResponseData> UnlockUpgradeTurret(
    Ref<services_detail::RQ::UnlockUpgradeTurretRequestData> reqData);
