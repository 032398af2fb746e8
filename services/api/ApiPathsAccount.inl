// Path operations of the account, login and social-link calls (declarations inside C_ApiManager).
static const std::vector<PathRow>& AccountRows();
static RecordAnswer<services_detail::RS::GetAccountsResponseData> GetAccounts(
    Ref<services_detail::RQ::GetAccountRequestData> reqData);
// Keeps the new token when the answer is OK and stores the account id in the local settings.
static RecordAnswer<services_detail::RS::SelectAccountResponseData> SelectAccount(
    Ref<services_detail::RQ::SelectAccountRequestData> reqData);
static RecordAnswer<services_detail::RS::GetAccountResponseData> GetAccount();
static RecordAnswer<services_detail::RS::GetInfoCurrencyResponseData> GetInfoCurrency();
static RecordAnswer<services_detail::RS::GetProfileResponseData> GetProfile();
static RecordAnswer<services_detail::RS::GetOtherProfileResponseData> GetOtherProfile(
    Ref<services_detail::RQ::GetOtherProfileRequestData> reqData);
static CodeAnswer UpdateWeaponEquipped(Ref<services_detail::RQ::UpdateWeaponEquippedRequestData> reqData);
// Sends the border -1 (unchanged).
static CodeAnswer UpdateNicknameAndRegion(Str nickname, Str region, int32_t avatarId);
// The change paid in gold; the offline database answers it without network or after a failed request.
static CodeAnswer UpdateNickNameAndRegionWithGold(Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData> reqData);
static CodeAnswer CheckNickname(Str nickname);
static CodeAnswer RemoveAccount();
// Gold for cash by the exchange entry `id`; CashReward is the cash bought.
static RecordAnswer<services_detail::RS::ShopCashResponseData> UpdateCash(int32_t id);
// Keeps the new token when the answer is OK; asks for a token first when there is none.
static RecordAnswer<services_detail::RS::LinkDeviceToSocialResponseData> LinkDeviceToSocial(
    Str socialID, Str email, services_detail::CE::ConnectSocialType connectSocialType);
// These three pass a reply that does not decode to their caller (an empty reply gives null).
static CodeAnswer CheckSocialHasLinkToDevice(Str facebookID, services_detail::CE::ConnectSocialType connectSocialType);
static RecordAnswer<services_detail::RS::UpdateFirebaseInviteResponData> CreateInviteFriendFirebaseAsync(
    Ref<services_detail::RQ::UpdateFirebaseInviteRequestData> reqData);
static CodeAnswer UpdateInviteFriendFirebaseAsync(Ref<services_detail::RQ::UpdateFirebaseInviteRequestData> reqData);

// Sign-in and account switch.
using CheckBanSuccess = SocketO_ApiManager::CheckBanSuccess;
using Failure = SocketO_ApiManager::Failure;
// Posts the ban query (protobuf, no envelope); exactly one of the two runs later on the main loop.
void CheckBan(CheckBanSuccess checkSuccessHandler, Failure checkFailedHander);
void LinkGoogle(bool autoLink);
void InitGoogle(bool autoLink);
void GoogleLogin(bool autoLink);
void LinkGameCenter(bool autoLink);
void InitGameCenter(bool autoLink);
void GameCenterLogin(bool autoLink);
void AuthenSuccess(Str socialID, Str email, services_detail::CE::ConnectSocialType connectSocialType, bool autoLink);
bool LinkDeviceToSocialAsync(Str socialID, Str email, services_detail::CE::ConnectSocialType connectSocialType,
                             bool autoLink);
void HandleLoadOldAccount();
void HandleChooseAnotherAccount();
void logout();
void LinkFacebook() {}
void SwitchAccount() {}
// Settings of the social network's logout page (the client secret only where the deployment needs
// one; never built in). Initially from SHOREHOLD_LOGOUT_URL, SHOREHOLD_CLIENT_ID,
// SHOREHOLD_REDIRECT_URI and SHOREHOLD_CLIENT_SECRET.
static void SetLogoutSettings(std::string pageUrl, std::string clientId, std::string redirectUri,
                              std::string clientSecret);
