// Outgoing messages of the weapons, armour, boosters, turrets, supporters and accessories (members of
// SocketO_DataManager).
// clang-format off
  Return<int32_t, RecordAnswer<services_detail::RS::ShopCashResponseData>> UpdateCash;
  Return<Ref<services_detail::RQ::BuyAmmoRequestData>, RecordAnswer<services_detail::RS::BuyAmmoResponseData>> BuyAmmo;
  Return<Ref<services_detail::RQ::BuyWeaponRequestData>, RecordAnswer<services_detail::RS::BuyWeaponResponseData>> BuyWeapon;
  Return<int32_t, RecordAnswer<services_detail::RS::EquipWeaponResponseData>> EquipWeapon;
  Return<int32_t, int32_t, RecordAnswer<services_detail::RS::EquipScopeResponseData>> EquipScope;
  Return<Ref<services_detail::RQ::AdUpgradeRateWeaponRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateWeaponResponseData>> AdUpgradeRateWeapon;
  Return<Ref<services_detail::RQ::UpgradeAllWeaponRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponResponseData>> UpgradeAllWeapon;
  Return<Ref<services_detail::RQ::UpgradeWeaponRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponResponseData>> UpgradeWeapon;
  Return<Ref<services_detail::RQ::UpgradeWeaponLevelRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData>> UpgradeWeaponLevel;
  Return<Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData>, RecordAnswer<services_detail::RS::UpgradeWeaponLevelResponseData>> UnlockUpgradeWeaponLevel;
  Return<Ref<services_detail::RQ::UnlockUpgradeWeaponRequestData>, RecordAnswer<services_detail::RS::UnlockUpgradeWeaponResponseData>> UnlockUpgradeWeapon;
  Return<int32_t, bool, RecordAnswer<services_detail::RS::BuyArmorResponseData>> BuyArmor;
  Return<int32_t, RecordAnswer<services_detail::RS::EquipArmorResponseData>> EquipArmor;
  Return<Ref<services_detail::RQ::AdUpgradeRateArmorRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateArmorResponseData>> AdUpgradeRateArmor;
  Return<Ref<services_detail::RQ::UpgradeArmorRequestData>, RecordAnswer<services_detail::RS::UpgradeArmorResponseData>> UpgradeArmor;
  Return<Ref<services_detail::RQ::UpgradeAllArmorRequestData>, RecordAnswer<services_detail::RS::UpgradeAllArmorResponseData>> UpgradeAllArmor;
  Return<Ref<services_detail::RQ::UnlockUpgradeArmorRequestData>, RecordAnswer<services_detail::RS::UnlockUpgradeArmorResponseData>> UnlockUpgradeArmor;
  Return<Ref<services_detail::RQ::BuyBoosterRequestData>, RecordAnswer<services_detail::RS::BuyBoosterResponseData>> BuyBooster;
  Return<Ref<services_detail::RQ::EquipBoosterRequestData>, RecordAnswer<services_detail::RS::EquipBoosterResponseData>> EquipBooster;
  Return<int32_t, bool, RecordAnswer<services_detail::RS::BuyTurretResponseData>> BuyTurret;
  Return<int32_t, RecordAnswer<services_detail::RS::EquipTurretResponseData>> EquipTurret;
  Return<Ref<services_detail::RQ::AdUpgradeRateTurretRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateTurretResponseData>> AdUpgradeRateTurret;
  Return<Ref<services_detail::RQ::UpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeTurretResponseData>> UpgradeTurret;
  Return<Ref<services_detail::RQ::UpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData>> UpgradeTurretLevel;
  Return<Ref<services_detail::RQ::UnlockUpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData>> UnlockUpgradeTurretLevel;
  Return<Ref<services_detail::RQ::UpgradeAllTurretRequestData>, RecordAnswer<services_detail::RS::UpgradeAllTurretResponseData>> UpgradeAllTurret;
  Return<Ref<services_detail::RQ::UnlockUpgradeTurretRequestData>, RecordAnswer<services_detail::RS::UnlockUpgradeTurretResponseData>> UnlockUpgradeTurret;
  Return<Ref<services_detail::RQ::AdUpgradeRateSupporterRequestData>, RecordAnswer<services_detail::RS::AdUpgradeRateSupporterResponseData>> AdUpgradeRateSupporter;
  Return<Ref<services_detail::RQ::UpgradeSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeSupporterResponseData>> UpgradeSupporter;
  Return<Ref<services_detail::RQ::UpgradeSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData>> UpgradeSupporterLevel;
  Return<Ref<services_detail::RQ::UnlockUpgradeSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData>> UnlockUpgradeSupporterLevel;
  Return<Ref<services_detail::RQ::UpgradeAllSupporterRequestData>, RecordAnswer<services_detail::RS::UpgradeAllSupporterResponseData>> UpgradeAllSupporter;
  Return<Ref<services_detail::RQ::SellAccessoriesRequestData>, RecordAnswer<services_detail::RS::SellAccessoryResponseData>> SellAccessories;
  Return<Ref<services_detail::RQ::SellAccessoryRequestData>, RecordAnswer<services_detail::RS::SellAccessoryResponseData>> SellAccessory;
  Return<Ref<services_detail::RQ::UpgradeAccessoryRequestData>, RecordAnswer<services_detail::RS::UpgradeAccessoryResponseData>> UpgradeAccessory;
  Return<Ref<services_detail::RQ::EquipAccessoryRequestData>, RecordAnswer<services_detail::RS::EquipAccessoryResponseData>> EquipAccessory;
  Void<List<Ref<services_detail::CM::WeaponInfo>>> OnWeaponChanged;
  Void<List<Ref<services_detail::CM::ArmorInfo>>> OnArmorChanged;
  Void<List<Ref<services_detail::CM::BoosterInfo>>> OnBoosterChanged;
  Void<List<Ref<services_detail::CM::TurretInfo>>> OnTurretChanged;
  Void<List<Ref<services_detail::CM::SupporterInfo>>> OnSupporterChanged;
  Void<> ReShowWeapon;
// clang-format on
