// Offline emulation of the the account, profile, name, region and cash operations (declarations inside
// C_LocalDatabaseManager).

// ---- avatar, profile and cash ---------------------------------------------------------------
// Buys an avatar or border with gold (640 when owned, 628 when gold is short) and puts it in use.
static RecordAnswer<services_detail::RS::BuyAvatarResponseData> BuyAvatar(
    Ref<services_detail::RQ::BuyAvatarRequestData> reqData);
// Changes the region, avatar and border shown in the profile, using free changes first. The whole
// price is checked before anything changes (628 changes nothing); a nickname change needs the
// server (641).
static CodeAnswer UpdateNickNameAndRegionWithGold(Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData> reqData);
// Exchanges gold for cash by an exchange of the configuration; 403 for an unknown exchange or too
// little gold.
static RecordAnswer<services_detail::RS::ShopCashResponseData> UpdateCash(int32_t cashID);
