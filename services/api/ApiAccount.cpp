// The account, login and social-link calls, and the sign-in flows that lead to a link.
#include <cstdlib>
#include <mutex>
#include <string>

#include "config/helper/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"
#include "services/ApiRows.h"
#include "services/SignalRHub.h"
#include "services/api/AccountPictures.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using CE::ConnectSocialType;

namespace {
// These paths are appended to BaseAddress() as they stand, so the base address has to bring the
// slash between them.
const char* kCheckSocialPath = "api/facebook/CheckSocialHasLinkToDevice/";
const char* kCreateInvitePath = "api/firebase/CreateInviteFriendFirebase/";
const char* kUpdateInvitePath = "api/firebase/UpdateInviteFriendFirebase/";
const char* kCheckBanPath = "api/account/CheckBan/";

// A JSON call without token step, retry or fallback whose decode errors reach the caller.
template <class T>
Answer<T> DirectCall(const char* path, const nlohmann::json& envelope) {
  nlohmann::json reply = RequestResponeHandler::PostApi(envelope, C_ApiManager::BaseAddress() + path,
                                                        C_ApiManager::authourName, C_ApiManager::AccessToken(), true);
  // A reply with no text becomes null, so a caller can tell "no answer" from an answer that
  // carries a refusing code.
  if (C_ApiManager::ToSafeString(reply).empty()) return nullptr;
  return New<HttpResponse<T>>(HttpResponse<T>::FromJson(reply));
}

// Starts with the values of four environment variables, read once when Logout() is first called;
// SetLogoutSettings replaces all of them later. The mutex guards the strings between that setter
// and logout().
struct LogoutSettings {
  std::mutex m;
  std::string page, clientId, redirectUri, clientSecret;
  LogoutSettings() {
    auto env = [](const char* n) {
      const char* v = std::getenv(n);
      // getenv gives null for an unset variable, and a std::string must not be built from null, so
      // unset reads as empty.
      return v ? std::string(v) : std::string();
    };
    page = env("SHOREHOLD_LOGOUT_URL");
    clientId = env("SHOREHOLD_CLIENT_ID");
    redirectUri = env("SHOREHOLD_REDIRECT_URI");
    clientSecret = env("SHOREHOLD_CLIENT_SECRET");
  }
};
LogoutSettings& Logout() {
  static LogoutSettings s;
  return s;
}

// Percent-encodes each byte outside the unreserved URL characters. For '/' (0x2F), c >> 4 is 2 and
// c & 15 is 15, which gives %2F; a space gives %20, not a plus sign. The loop variable is unsigned
// because a negative char from a UTF-8 letter would index outside kHex.
std::string QueryValue(const std::string& value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Stores a social identity and its link flag in the local settings.
void StoreIdentity(ConnectSocialType type, const Str& socialID, const Str& email) {
  // A type outside these three stores nothing.
  switch (type) {
    case ConnectSocialType::Facebook:
      Config::SetLinkedFB(1);
      Config::SetFacebookID(socialID, email);
      break;
    case ConnectSocialType::Google:
      Config::SetLinkedGG(1);
      Config::SetGoogleID(socialID, email);
      break;
    case ConnectSocialType::GameCenter:
      Config::SetLinkedGC(1);
      Config::SetGameCenterID(socialID, email);
      break;
  }
}

// Without player data this stores a default Str; it does not keep the id stored before.
void StorePlayersAccountId() { Config::SetAccountID(Config::PlayerData ? Config::PlayerData->AccountID : Str()); }

}  // namespace

// Holds the rows of the operations here that go through Call. The three DirectCall operations and
// CheckBan use bare paths and have no row. The list is static, so the returned reference stays
// valid.
const std::vector<PathRow>& C_ApiManager::AccountRows() {
  static const std::vector<PathRow> rows{kGetAccounts,
                                         kSelectAccount,
                                         kGetAccount,
                                         kGetInfoCurrency,
                                         kGetProfile,
                                         kGetOtherProfile,
                                         kUpdateWeaponEquipped,
                                         kUpdateNicknameAndRegion,
                                         kCheckNickname,
                                         kRemoveAccount,
                                         kUpdateCash,
                                         kLinkDeviceToSocial,
                                         kUpdateNickNameAndRegionWithGold};
  return rows;
}

// ---- path operations

RecordAnswer<RS::GetAccountsResponseData> C_ApiManager::GetAccounts(Ref<RQ::GetAccountRequestData> reqData) {
  // The lambda is the fallback that answers from the device's own database. Operations that pass
  // none, such as SelectAccount, have no local answer to offer.
  return Call<Ref<RS::GetAccountsResponseData>>(kGetAccounts, reqData, [] { return DB::GetLocalAccounts(); });
}

RecordAnswer<RS::SelectAccountResponseData> C_ApiManager::SelectAccount(Ref<RQ::SelectAccountRequestData> reqData) {
  auto answer = Call<Ref<RS::SelectAccountResponseData>>(kSelectAccount, reqData);
  // Only a missing answer is tracked as a failure; an answer with a code other than OK goes back
  // to the caller untracked.
  if (!answer) {
    Track(kSelectAccount, false);
    return answer;
  }
  if (answer->ReturnCode == ReturnCode::OK) {
    // The token is replaced before this method returns, so whatever the caller sends next already
    // uses the selected account's token. A reply without Data leaves the old token in place.
    if (answer->Data) SetAccessToken(answer->Data->AccessToken.ValueOr(""));
    Track(kSelectAccount, true);
    Str accountId = reqData ? reqData->AccountId : Str();
    // The settings are written on the main thread. A caller on another thread may therefore still
    // read the previous account id right after this method returns. The id is copied, so the task
    // does not depend on the request object.
    TimeManager::ExecuteOnMainThread([accountId] { Config::SetAccountID(accountId); });
  }
  return answer;
}

RecordAnswer<RS::GetAccountResponseData> C_ApiManager::GetAccount() {
  return Call<Ref<RS::GetAccountResponseData>>(kGetAccount, nullptr, [] { return DB::GetLocalAccount(); });
}

RecordAnswer<RS::GetInfoCurrencyResponseData> C_ApiManager::GetInfoCurrency() {
  return Call<Ref<RS::GetInfoCurrencyResponseData>>(kGetInfoCurrency);
}

RecordAnswer<RS::GetProfileResponseData> C_ApiManager::GetProfile() {
  return Call<Ref<RS::GetProfileResponseData>>(kGetProfile, nullptr, [] { return DB::GetProfile(); });
}

RecordAnswer<RS::GetOtherProfileResponseData> C_ApiManager::GetOtherProfile(
    Ref<RQ::GetOtherProfileRequestData> reqData) {
  // The fallback refers to this method's own parameter, so it must not be kept beyond the call.
  return Call<Ref<RS::GetOtherProfileResponseData>>(kGetOtherProfile, reqData,
                                                    [&] { return DB::GetOtherProfile(reqData); });
}

CodeAnswer C_ApiManager::UpdateWeaponEquipped(Ref<RQ::UpdateWeaponEquippedRequestData> reqData) {
  return Call<AnyObject>(kUpdateWeaponEquipped, reqData);
}

CodeAnswer C_ApiManager::UpdateNicknameAndRegion(Str nickname, Str region, int32_t avatarId) {
  auto reqData = New<RQ::UpdateNicknameAndRegionRequestData>(nickname, region, avatarId, -1);
  return Call<AnyObject>(kUpdateNicknameAndRegion, reqData);
}

CodeAnswer C_ApiManager::UpdateNickNameAndRegionWithGold(Ref<RQ::UpdateNicknameAndRegionRequestData> reqData) {
  return Call<AnyObject>(kUpdateNickNameAndRegionWithGold, reqData,
                         [&] { return DB::UpdateNickNameAndRegionWithGold(reqData); });
}

CodeAnswer C_ApiManager::CheckNickname(Str nickname) {
  return Call<AnyObject>(kCheckNickname, New<RQ::CheckNicknameRequestData>(nickname));
}

CodeAnswer C_ApiManager::RemoveAccount() { return Call<AnyObject>(kRemoveAccount); }

RecordAnswer<RS::ShopCashResponseData> C_ApiManager::UpdateCash(int32_t id) {
  auto reqData = New<RQ::UpdateCashRequestData>();
  reqData->cashID = id;
  return Call<Ref<RS::ShopCashResponseData>>(kUpdateCash, reqData, [id] { return DB::UpdateCash(id); });
}

RecordAnswer<RS::LinkDeviceToSocialResponseData> C_ApiManager::LinkDeviceToSocial(Str socialID, Str email,
                                                                                  ConnectSocialType type) {
  // Linking can be the first thing that needs a token. One is then requested with the device id
  // and the other identity fields empty, before the link call is made.
  if (AccessToken().empty())
    SetAccessToken(GetAccessToken(Config::DeviceID, Str(""), Str(""), Str(""), Str(""), false, false));
  auto reqData = New<RQ::LinkDeviceToSocialRequestData>(socialID, email, type, Str(""));
  auto answer = Call<Ref<RS::LinkDeviceToSocialResponseData>>(kLinkDeviceToSocial, reqData);
  bool ok = answer && answer->ReturnCode == ReturnCode::OK;
  // A successful link can bring a new token, which replaces the one the link call was made with.
  if (ok && answer->Data) SetAccessToken(answer->Data->AccessToken.ValueOr(""));
  ZTracking::Record("C_ApiManager_LinkDeviceToSocial", ok);
  return answer;
}

CodeAnswer C_ApiManager::CheckSocialHasLinkToDevice(Str facebookID, ConnectSocialType type) {
  auto reqData = New<RQ::CheckSocialHasLinkToDeviceRequestData>(facebookID, type);
  return DirectCall<AnyObject>(kCheckSocialPath,
                               HttpRequest<Ref<RQ::CheckSocialHasLinkToDeviceRequestData>>(reqData).ToJson());
}

RecordAnswer<RS::UpdateFirebaseInviteResponData> C_ApiManager::CreateInviteFriendFirebaseAsync(
    Ref<RQ::UpdateFirebaseInviteRequestData> reqData) {
  return DirectCall<Ref<RS::UpdateFirebaseInviteResponData>>(
      kCreateInvitePath, HttpRequest<Ref<RQ::UpdateFirebaseInviteRequestData>>(reqData).ToJson());
}

CodeAnswer C_ApiManager::UpdateInviteFriendFirebaseAsync(Ref<RQ::UpdateFirebaseInviteRequestData> reqData) {
  return DirectCall<AnyObject>(kUpdateInvitePath,
                               HttpRequest<Ref<RQ::UpdateFirebaseInviteRequestData>>(reqData).ToJson());
}

// ---- the ban query

void C_ApiManager::CheckBan(CheckBanSuccess checkSuccessHandler, Failure checkFailedHander) {
  // Has to come before AccessToken() is read for the post below, so that the request carries
  // whatever token this step leaves.
  TokenStep(ApiSteps("O E"));
  // The device id and all three stored social ids travel together in one query; the second field
  // stays empty.
  auto request = New<CM::APICheckBanRequestData>(Config::DeviceID, Str(""), Config::GoogleID, Config::GameCenterID,
                                                 Config::FacebookID);
  Bytes body = ConfigDataProtobufSerializer::Serialize(request);
  // Both handlers are copied into the lambdas because they may run after CheckBan has returned.
  RequestResponeHandler::PostAsync(
      BaseAddress() + kCheckBanPath, body,
      [checkSuccessHandler](const Bytes& reply) {
        // A reply that cannot be decoded ends in the log. The failure handler is not told, so a
        // caller must not count on one of its two handlers running.
        try {
          auto answer = ConfigDataProtobufSerializer::Deserialize<Ref<CM::APICheckBanResponseData>>(reply);
          checkSuccessHandler.CallIfSet(answer);
        } catch (const std::exception& e) {
          Debug::LogError(std::string("CheckBan: the reply is unreadable: ") + e.what());
        }
      },
      [checkFailedHander](std::exception_ptr error) { checkFailedHander.CallIfSet(error); }, authourName,
      AccessToken());
}

// ---- Google

void C_ApiManager::LinkGoogle(bool autoLink) {
  // Offline, the attempt is tracked as failed and nothing is shown, while LinkGameCenter also
  // publishes a network error.
  if (ConfigDataHelper::NoInternet()) {
    ZTracking::Record("C_ApiManager_LinkGoogle", false);
    return;
  }
  // Says only that the attempt got past the network check. Whether the link succeeded is recorded
  // by LinkDeviceToSocial.
  ZTracking::Record("C_ApiManager_LinkGoogle", true);
  InitGoogle(autoLink);
}

void C_ApiManager::InitGoogle(bool autoLink) {
  // A stored Google id makes a new sign-in needless, so the link request goes out at once, on the
  // calling thread.
  if (!Config::GoogleID.IsNullOrEmpty()) {
    LinkDeviceToSocialAsync(Config::GoogleID, Config::GoogleEmail, ConnectSocialType::Google, autoLink);
    return;
  }
  // A sign-in service that is missing or fails to start links nothing: the linked flag says the
  // player can sign in again with it, which the hub's sign-out on another device relies on.
  try {
    std::shared_ptr<SocialSignIn> google = PlatformServices::Google();
    if (!google || !google->Initialize()) return;
    GoogleLogin(autoLink);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Google sign-in did not start: ") + e.what());
  }
}

void C_ApiManager::GoogleLogin(bool autoLink) {
  std::shared_ptr<SocialSignIn> google = PlatformServices::Google();
  if (!google) return;
  // Lets the callbacks reach the manager after this method has returned. shared_from_this requires
  // that a shared_ptr already owns the manager; otherwise it throws.
  Ref<C_ApiManager> self(std::static_pointer_cast<C_ApiManager>(shared_from_this()));
  if (google->IsSignedIn()) {
    Str id = google->LocalPlayerId();
    TimeManager::ExecuteOnMainThread([self, id, autoLink] {
      if (self) self->AuthenSuccess(id, Str(""), ConnectSocialType::Google, autoLink);
    });
    return;
  }
  // The answer may come on any thread, so only the player id is read there and the rest is queued
  // for the main thread. Capturing the service keeps it alive until it answers, even if another
  // one is installed meanwhile. With autoLink a refusal stays silent, since the player did not ask
  // for the sign-in.
  google->SignIn([self, google, autoLink](bool success) {
    Str id = success ? google->LocalPlayerId() : Str();
    TimeManager::ExecuteOnMainThread([self, success, id, autoLink] {
      if (!self) return;
      if (success) {
        self->AuthenSuccess(id, Str(""), ConnectSocialType::Google, autoLink);
        return;
      }
      // A refused sign-in leaves the account as unlinked as it was.
      if (!autoLink && self->SocketO)
        self->SocketO->ShowPopupNotify.Publish(SignInPopupTexts::noti_link_account_unsuccess());
    });
  });
}

// ---- Game Center

void C_ApiManager::LinkGameCenter(bool autoLink) {
  if (ConfigDataHelper::NoInternet()) {
    if (SocketO) SocketO->ShowPopupResult.Publish(SignInPopupTexts::NetworkError());
    ZTracking::Record("C_ApiManager_LinkGameCenter", false);
    return;
  }
  ZTracking::Record("C_ApiManager_LinkGameCenter", true);
  InitGameCenter(autoLink);
}

// Follows the same rule as InitGoogle: a stored id is linked directly, and only without one is the
// player asked to sign in.
void C_ApiManager::InitGameCenter(bool autoLink) {
  if (Config::GameCenterID.IsNullOrEmpty())
    GameCenterLogin(autoLink);
  else
    LinkDeviceToSocialAsync(Config::GameCenterID, Config::GameCenterEmail, ConnectSocialType::GameCenter, autoLink);
}

void C_ApiManager::GameCenterLogin(bool autoLink) {
  std::shared_ptr<SocialSignIn> gameCenter = PlatformServices::GameCenter();
  // Unlike Google's service, this one is not initialised here, only asked whether it has a local
  // player. Without one the attempt ends with no popup.
  if (!gameCenter || !gameCenter->HasLocalPlayer()) return;
  if (gameCenter->IsSignedIn()) {
    Str id = gameCenter->LocalPlayerId();
    if (!id.IsNullOrEmpty()) AuthenSuccess(id, Str(""), ConnectSocialType::GameCenter, autoLink);
    return;
  }
  Ref<C_ApiManager> self(std::static_pointer_cast<C_ApiManager>(shared_from_this()));
  // The answer is handled on whichever thread delivers it, so a successful sign-in makes that
  // thread wait for the link request.
  gameCenter->SignIn([self, gameCenter, autoLink](bool success) {
    if (!self) return;
    if (success) {
      self->AuthenSuccess(gameCenter->LocalPlayerId(), Str(""), ConnectSocialType::GameCenter, autoLink);
      return;
    }
    // A refused sign-in leaves the account as unlinked as it was.
    if (self->SocketO) self->SocketO->ShowPopupNotify.Publish(SignInPopupTexts::noti_link_account_unsuccess());
    GetAccessToken(false);
  });
}

// ---- the link and its outcomes

void C_ApiManager::AuthenSuccess(Str socialID, Str email, ConnectSocialType type, bool autoLink) {
  // An empty id ends the flow here without a request or a message.
  if (!socialID.IsNullOrEmpty()) LinkDeviceToSocialAsync(socialID, email, type, autoLink);
}

// Waits for the server's reply on the calling thread despite its name. The result is true on every
// path, even without an answer, so it tells nothing about the link; the outcome shows in the
// SocketO events and the stored settings.
bool C_ApiManager::LinkDeviceToSocialAsync(Str socialID, Str email, ConnectSocialType type, bool autoLink) {
  auto res = LinkDeviceToSocial(socialID, email, type);
  if (!res) return true;
  Ref<C_ApiManager> self(std::static_pointer_cast<C_ApiManager>(shared_from_this()));
  switch (res->ReturnCode) {
    case ReturnCode::OK:
      TimeManager::ExecuteOnMainThread([self, type, socialID, autoLink] {
        // SocketO is checked when the task runs, not when it is queued. If it is gone by then, the
        // account id is not stored here either.
        if (!self || !self->SocketO) return;
        if (!autoLink && type == ConnectSocialType::GameCenter)
          self->SocketO->ShowPopupNotify.Publish(SignInPopupTexts::noti_link_account_success_GameCenter());
        if (!autoLink && type == ConnectSocialType::Google)
          self->SocketO->ShowPopupNotify.Publish(SignInPopupTexts::noti_link_account_success_Google());
        StorePlayersAccountId();
        self->SocketO->LinkSocialSuccess.Publish(type, socialID);
      });
      // A task of its own, so the identity is stored even when the previous one returns early for
      // want of SocketO. It is queued after that one, so listeners of LinkSocialSuccess should
      // take the id from the event and not from Config.
      TimeManager::ExecuteOnMainThread([type, socialID, email] { StoreIdentity(type, socialID, email); });
      break;
    // For these codes only the token is requested anew. The link is not repeated here, so it takes
    // another attempt to complete it.
    case ReturnCode::TokenExpired:
    case ReturnCode::NotFound:
    case ReturnCode::TooManyRequests:
      GetAccessToken(false);
      break;
    case ReturnCode::AlreadyLinked:
    case ReturnCode::ReNewSocial: {
      // Both codes store the current player's account id again, but only AlreadyLinked offers the
      // other account. Say the player has account 17 and the Google id belongs to 42: Config gets
      // 17 and the LoadOldAccountGG dialog opens. If its action runs, the Google identity and
      // account 42 are stored and the hub announces 42.
      const bool offer = res->ReturnCode == ReturnCode::AlreadyLinked;
      Str otherAccount = res->Data ? res->Data->AccountId : Str();
      TimeManager::ExecuteOnMainThread([self, type, socialID, email, offer, otherAccount] {
        StorePlayersAccountId();
        if (!offer || !self || !self->SocketO) return;
        // Any type other than Google and Game Center, so Facebook too, gets the general
        // LoadOldAccount dialog.
        PopupConfirmEnum kind = type == ConnectSocialType::Google       ? PopupConfirmEnum::LoadOldAccountGG
                                : type == ConnectSocialType::GameCenter ? PopupConfirmEnum::LoadOldAccountGC
                                                                        : PopupConfirmEnum::LoadOldAccount;
        // The action holds copies, because the player may answer long after this task has ended.
        // Until it runs, neither the identity nor the other account id is stored. The hub is
        // looked up only then, and without one the change stays in the settings.
        self->SocketO->ShowPopupConfirmWithAction.Publish(kind, [type, socialID, email, otherAccount] {
          StoreIdentity(type, socialID, email);
          Config::SetAccountID(otherAccount);
          if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->AnnounceSignIn(otherAccount);
        });
      });
      break;
    }
    // Other codes change nothing and show nothing; the refusal is visible only in the tracking
    // done by LinkDeviceToSocial.
    default:
      break;
  }
  return true;
}

// ---- account switch

void C_ApiManager::HandleLoadOldAccount() {
  if (ConfigDataHelper::NoInternet()) {
    if (SocketO) SocketO->ShowPopupResult.Publish(SignInPopupTexts::NetworkError());
    return;
  }
  // The order matters: listeners are told to clear while Config::PlayerData is still the old
  // object, then it is replaced by an empty one, and only then is the scene loaded, so that it
  // does not start from the previous account's data.
  if (SocketO) SocketO->ClearAccountData.Publish();
  Config::PlayerData = New<ExtendedPlayerData>();
  Config::IsPlayed = false;
  Config::SetLinkedFB(1);
  SceneManager::LoadScene("scene_Feature");
  AccountPictures::ClearOwn();
}

void C_ApiManager::HandleChooseAnotherAccount() {
  if (ConfigDataHelper::NoInternet()) {
    if (SocketO) SocketO->ShowPopupResult.Publish(SignInPopupTexts::NetworkError());
    return;
  }
  // Clears nothing on the device; it only leads to the logout page in the browser.
  logout();
}

void C_ApiManager::SetLogoutSettings(std::string pageUrl, std::string clientId, std::string redirectUri,
                                     std::string clientSecret) {
  // All four values change under one lock, so logout() cannot build an address from a mix of old
  // and new ones. They also override what the environment gave, and an empty page leaves logout()
  // with nothing to open.
  LogoutSettings& s = Logout();
  std::lock_guard lock(s.m);
  s.page = std::move(pageUrl);
  s.clientId = std::move(clientId);
  s.redirectUri = std::move(redirectUri);
  s.clientSecret = std::move(clientSecret);
}

void C_ApiManager::logout() {
  // The address is built inside the block below so that the lock is released before the browser is
  // called.
  std::string url;
  {
    LogoutSettings& s = Logout();
    std::lock_guard lock(s.m);
    if (s.page.empty()) {
      Debug::LogWarning("logout: no logout page is configured");
      return;
    }
    // The page address is used unencoded and gets its own question mark, so it must not already
    // contain a query. A client id of "a b" arrives as client_id=a%20b.
    url = s.page + "?client_id=" + QueryValue(s.clientId) + "&redirect_uri=" + QueryValue(s.redirectUri);
    if (!s.clientSecret.empty()) url += "&client_secret=" + QueryValue(s.clientSecret);
  }
  // Without an installed browser service the address is dropped silently.
  if (std::shared_ptr<UrlOpener> browser = PlatformServices::Browser()) browser->OpenURL(url);
}
