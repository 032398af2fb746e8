// Request operations of the material, ticket and avatar purchases and of the turret and supporter
// purchases and upgrades (declarations inside C_DataManager).

// ---- materials, tickets and avatars --------------------------------------------------------
// The server does not send the prices back: the deductions recompute them from the configuration
// at the account's level (a ticket that calls a supporter at the request's supporter level). An
// item the configuration lacks is mirrored without a deduction.
RecordAnswer<services_detail::RS::BuyMaterialResponseData> BuyMaterialResponseData;
RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData> BuyMaterialUpgradeResponseData;
RecordAnswer<services_detail::RS::BuyTicketResponseData> BuyTicketResponseData;
RecordAnswer<services_detail::RS::EquipTicketResponseData> EquipTicketResponseData;
RecordAnswer<services_detail::RS::BuyAvatarResponseData> BuyAvatarResponseData;

RecordAnswer<services_detail::RS::BuyMaterialResponseData> BuyMaterial(
    Ref<services_detail::RQ::BuyMaterialRequestData> req);
RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData> BuyMaterialUpgrade(
    Ref<services_detail::RQ::BuyMaterialUpgradeRequestData> req);
RecordAnswer<services_detail::RS::BuyTicketResponseData> BuyTicket(Ref<services_detail::RQ::BuyTicketRequestData> req);
// Sends the tutorial state as NoUpdateStep, whatever the caller set; an OK answer switches the
// ticket and may move the tutorial on. Only the backpack is saved.
RecordAnswer<services_detail::RS::EquipTicketResponseData> EquipTicket(
    Ref<services_detail::RQ::EquipTicketRequestData> req);
// A bought avatar or border is put in use at once; one already owned changes nothing.
RecordAnswer<services_detail::RS::BuyAvatarResponseData> BuyAvatar(int32_t avatarId);

void UpdateCurrencyBuyMaterial(int32_t itemId, bool cashBy, int32_t amount);
void UpdateCurrencyBuyMaterial(Ref<services_detail::RQ::BuyMaterialUpgradeRequestData> reqData);
void UpdateCurrencyBuyTicket(int32_t itemId, bool cashBy, int32_t amount, int32_t supporterLevel);
void UpdateCurrencyPurchaseAvatar(int32_t avatarId);
// The ticket switch: an equipped ticket is taken off, an unequipped one is put on (and is no
// longer new). Its own failures are logged, never thrown.
void UpdateTicketInfo(int32_t ticketId);

// ---- turret and supporter purchases and upgrades -------------------------------------------
// Each applies an OK answer to the cached lists and balance and saves the account unless the
// answer is local. The level upgrades take the balance the server reports; the others deduct.
RecordAnswer<services_detail::RS::BuyTurretResponseData> BuyTurret(int32_t arg1, bool arg2);
RecordAnswer<services_detail::RS::EquipTurretResponseData> EquipTurret(int32_t arg1);
RecordAnswer<services_detail::RS::AdUpgradeRateTurretResponseData> AdUpgradeRateTurret(
    Ref<services_detail::RQ::AdUpgradeRateTurretRequestData> arg);
RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData> UpgradeTurretLevel(
    Ref<services_detail::RQ::UpgradeTurretRequestData> arg1);
RecordAnswer<services_detail::RS::UpgradeTurretLevelResponseData> UnlockUpgradeTurretLevel(
    Ref<services_detail::RQ::UnlockUpgradeTurretRequestData> arg1);
RecordAnswer<services_detail::RS::UpgradeAllTurretResponseData> UpgradeAllTurret(
    Ref<services_detail::RQ::UpgradeAllTurretRequestData> arg);
RecordAnswer<services_detail::RS::UnlockUpgradeTurretResponseData> UnlockUpgradeTurret(
    Ref<services_detail::RQ::UnlockUpgradeTurretRequestData> arg1);
RecordAnswer<services_detail::RS::AdUpgradeRateSupporterResponseData> AdUpgradeRateSupporter(
    Ref<services_detail::RQ::AdUpgradeRateSupporterRequestData> arg);
RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData> UpgradeSupporterLevel(
    Ref<services_detail::RQ::UpgradeSupporterRequestData> arg1);
RecordAnswer<services_detail::RS::UpgradeSupporterLevelResponseData> UnlockUpgradeSupporterLevel(
    Ref<services_detail::RQ::UnlockUpgradeSupporterRequestData> arg1);
RecordAnswer<services_detail::RS::UpgradeAllSupporterResponseData> UpgradeAllSupporter(
    Ref<services_detail::RQ::UpgradeAllSupporterRequestData> arg);

// Merge: each incoming entry replaces the first cached one of its turret or is appended. With no
// list the turret arg1 is taken off when it is equipped.
void UpdateTurretInfo(int32_t arg1, List<Ref<services_detail::CM::TurretInfo>> itemInfos);
// Merge as for turrets; no list keeps the cached one.
void UpdateSupporterInfo(int32_t arg1, List<Ref<services_detail::CM::SupporterInfo>> itemInfos);
void UpdateCurrencyPurchaseTurret(const Ref<services_detail::RQ::UpgradeTurretRequestData>& req);
// The next three pay gold for a turret or supporter that is configured and owned.
void UpdateCurrencyUpgradeAllTurret(int32_t itemID, int32_t purchasedGold);
void UpdateCurrencyUnlockUpgradeTurret(int32_t itemID, bool CashBy, int32_t purchasedGold);
void UpdateCurrencyUpgradeAllSupporter(int32_t itemID, int32_t purchasedGold);
void UpdateCurrencyUnlockUpgradeSupporter(int32_t itemID, bool CashBy, int32_t purchasedGold);

// ---- one more supporter in battle (static: the battle scene has no data manager component) ----
// Only a gold purchase (buyType 0) costs: the configured price for the map and mode being played
// leaves the cached gold when it is covered. Nothing is published or saved.
static RecordAnswer<services_detail::RS::MoreSupporterResponseData> MoreSupporter(
    services_detail::CE::BoosterType boosterType, int32_t buyType);
