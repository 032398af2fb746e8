// Path operations of the ticket, material, accessory and avatar calls (declarations inside C_ApiManager).
static const std::vector<PathRow>& ItemsRows();

static RecordAnswer<services_detail::RS::GetTicketResponseData> GetTicket();
static RecordAnswer<services_detail::RS::BuyTicketResponseData> BuyTicket(
    Ref<services_detail::RQ::BuyTicketRequestData> reqData);
static RecordAnswer<services_detail::RS::EquipTicketResponseData> EquipTicket(
    Ref<services_detail::RQ::EquipTicketRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyMaterialResponseData> BuyMaterial(
    Ref<services_detail::RQ::BuyMaterialRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyMaterialUpgradeResponseData> BuyMaterialUpgrade(
    Ref<services_detail::RQ::BuyMaterialUpgradeRequestData> reqData);
static RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessories(
    Ref<services_detail::RQ::SellAccessoriesRequestData> reqData);
static RecordAnswer<services_detail::RS::SellAccessoryResponseData> SellAccessory(
    Ref<services_detail::RQ::SellAccessoryRequestData> reqData);
static RecordAnswer<services_detail::RS::UpgradeAccessoryResponseData> UpgradeAccessory(
    Ref<services_detail::RQ::UpgradeAccessoryRequestData> reqData);
static RecordAnswer<services_detail::RS::EquipAccessoryResponseData> EquipAccessory(
    Ref<services_detail::RQ::EquipAccessoryRequestData> reqData);
static RecordAnswer<services_detail::RS::BuyAvatarResponseData> BuyAvatar(int32_t avatarId);
