// The API client core: addresses, the token, the replay of queued offline calls, the region
// look-up and the steps of the call pattern that do not depend on the record types.
#include "services/api/C_ApiManager.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/VMF_HelperRecords.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "framework/ZTracking.h"
#include "services/ApiRows.h"
#include "services/api/ApiAccountReads.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

std::string FromEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The client's settings and tokens; their start-up values are the member initialisers, so that
// ResetForTests puts back exactly what a fresh process has.
struct ClientValues {
  std::string baseAddress = FromEnv("SHOREHOLD_API_ADDRESS");
  std::string sharedAddress = FromEnv("SHOREHOLD_SHARED_API_ADDRESS");
  std::string regionLookup = FromEnv("SHOREHOLD_REGION_LOOKUP_URL");
  std::string accessToken;
  std::string sharedToken;
  // A server chosen at launch; it wins over the configuration's connection record.
  std::string serverOverride;
  std::string productName = "Shorehold";
  // The administrative credentials of the configuration downloads.
  std::string adminUser = FromEnv("SHOREHOLD_ADMIN_USER");
  std::string adminPass = FromEnv("SHOREHOLD_ADMIN_PASS");
};

struct ClientState : ClientValues {
  std::mutex m;
};

ClientState& State() {
  static ClientState s;
  return s;
}

std::string TextOf(const Str& s) { return s.IsNull() ? std::string() : s.Value(); }

// A query value in the percent-encoded form (unreserved characters stay as they are).
std::string Escape(const Str& value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : TextOf(value)) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The token request of GetAccessToken and GetAccessTokenSync: the social identity from the
// local settings, one more request after an empty answer.
std::string RequestToken(bool isShared, bool isNew, const char* telemetryName) {
  auto once = [&] {
    if (!Config::FacebookID.IsNullOrEmpty())
      return C_ApiManager::GetAccessToken(Config::DeviceID, Config::FacebookID, "", "", Config::AccountID, false,
                                          isNew);
    if (Config::GoogleID.IsNullOrEmpty())
      return C_ApiManager::GetAccessToken(Config::DeviceID, "", "", "", Config::AccountID, false, isNew);
    return C_ApiManager::GetAccessToken(Config::DeviceID, "", Config::GoogleID, "", Config::AccountID, false, isNew);
  };
  std::string token = once();
  if (token.empty()) token = once();
  {
    ClientState& s = State();
    std::lock_guard lock(s.m);
    (isShared ? s.sharedToken : s.accessToken) = token;
  }
  ZTracking::Record(telemetryName, !token.empty());
  return token;
}

// The replay's way to the server.
class ApiReplaySender final : public LocalApiSender {
 public:
  ReplayAnswer SendLocalAPI(const Str& apiName, const std::string& requestId) override {
    return C_ApiManager::SendLocalAPI(apiName, requestId);
  }
  ReplayAnswer SendLocalAPI(const AnyObject& reqData, const Str& apiName, const std::string& requestId) override {
    return C_ApiManager::SendLocalAPI(reqData, apiName, requestId);
  }
};

}  // namespace

std::string C_ApiManager::BaseAddress() {
  std::lock_guard lock(State().m);
  return State().baseAddress;
}
std::string C_ApiManager::SharedAddress() {
  std::lock_guard lock(State().m);
  return State().sharedAddress;
}
std::string C_ApiManager::AccessToken() {
  std::lock_guard lock(State().m);
  return State().accessToken;
}
void C_ApiManager::SetAccessToken(std::string token) {
  std::lock_guard lock(State().m);
  State().accessToken = std::move(token);
}
std::string C_ApiManager::SharedToken() {
  std::lock_guard lock(State().m);
  return State().sharedToken;
}
std::string C_ApiManager::ProductName() {
  std::lock_guard lock(State().m);
  return State().productName;
}

void C_ApiManager::SetAddresses(std::string baseAddress, std::string sharedAddress) {
  {
    std::lock_guard lock(State().m);
    State().baseAddress = baseAddress;
    State().sharedAddress = sharedAddress.empty() ? baseAddress : std::move(sharedAddress);
  }
  RequestResponeHandler::SetApiBaseAddress(std::move(baseAddress));
}

void C_ApiManager::SetAdministrativeCredentials(std::string user, std::string pass) {
  std::lock_guard lock(State().m);
  State().adminUser = std::move(user);
  State().adminPass = std::move(pass);
}
std::string C_ApiManager::AdministrativeUser() {
  std::lock_guard lock(State().m);
  return State().adminUser;
}
std::string C_ApiManager::AdministrativePass() {
  std::lock_guard lock(State().m);
  return State().adminPass;
}

void C_ApiManager::ResetForTests() {
  std::string base;
  {
    std::lock_guard lock(State().m);
    static_cast<ClientValues&>(State()) = ClientValues();
    base = State().baseAddress;
  }
  RequestResponeHandler::SetApiBaseAddress(std::move(base));
}

void C_ApiManager::SetRegionLookupAddress(std::string address) {
  std::lock_guard lock(State().m);
  State().regionLookup = std::move(address);
}

// ---- life cycle

void C_ApiManager::OnComponentAwake() {
  {
    std::lock_guard lock(State().m);
    State().productName = Application::ProductName();
  }
  ServeOfflineReplay();
}

void C_ApiManager::SocketLink() {
  SocketO->InitAPI.Register(Bind<&C_ApiManager::InitAPI>(this));
  SocketO->SwitchServer.Register(Bind<&C_ApiManager::SwitchServer>());
  SocketO->GetAccessToken.Register(Bind<&C_ApiManager::OnGetAccessToken>(this));
  // clang-format off
#define SHOREHOLD_API_RETURN(message, owner, ...) SocketO->message.Register(Bind<&C_ApiManager::owner>(this));
#define SHOREHOLD_API_RETURN_STATIC(message, owner, ...) SocketO->message.Register(Bind<&C_ApiManager::owner>());
#define SHOREHOLD_API_CALL(message, handler, ...) SocketO->message.Register(Bind<&C_ApiManager::handler>(this));
#define SHOREHOLD_API_NOTICE(message, ...)
#include "services/api/ApiMessages.inl"
#undef SHOREHOLD_API_RETURN
#undef SHOREHOLD_API_RETURN_STATIC
#undef SHOREHOLD_API_CALL
#undef SHOREHOLD_API_NOTICE
  // clang-format on
}

void C_ApiManager::SocketUnlink() {
  SocketO->InitAPI.UnRegister();
  SocketO->SwitchServer.UnRegister();
  SocketO->GetAccessToken.UnRegister();
  // clang-format off
#define SHOREHOLD_API_RETURN(message, owner, ...) SocketO->message.UnRegister();
#define SHOREHOLD_API_RETURN_STATIC(message, owner, ...) SocketO->message.UnRegister();
#define SHOREHOLD_API_CALL(message, handler, ...) SocketO->message.UnRegister();
#define SHOREHOLD_API_NOTICE(message, ...)
#include "services/api/ApiMessages.inl"
#undef SHOREHOLD_API_RETURN
#undef SHOREHOLD_API_RETURN_STATIC
#undef SHOREHOLD_API_CALL
#undef SHOREHOLD_API_NOTICE
  // clang-format on
}

void C_ApiManager::OnComponentCreate() { Config::InitAllSetting(); }

void C_ApiManager::OnComponentDestroy() { SocketO = nullptr; }

// ---- start-up and token

void C_ApiManager::InitAPI() {
  ServeOfflineReplay();
  Ref<CM::ConnectionConfig> connection = ConfigDataHelper::GetAPIConnectionConfig();
  std::string chosen;
  {
    std::lock_guard lock(State().m);
    chosen = State().serverOverride;
  }
  if (!chosen.empty())
    SetAddresses(chosen, chosen);
  else if (connection)
    SetAddresses(TextOf(connection->APIAddress), TextOf(connection->SharedAPIAddress));
  if (!ConfigDataHelper::NoInternet()) {
    const std::string token = C_LocalDatabaseManager::isNewAccount() && ApiAccountReads::IsNewAccount()
                                  ? GetAccessTokenSync(false)
                                  : GetAccessToken(false);
    // Without a token (a failed request gives the no-reply mark) the server was not reached, or
    // does not know the device: the replay could not get through, and against a hung server it
    // would cost the start-up more time-outs.
    if (token.empty() || token == RequestResponeHandler::kNoReply)
      C_LocalDatabaseManager::PutOffReplay();
    else
      C_LocalDatabaseManager::SendLocalData();
    C_LocalDatabaseManager::NoteStartReplay();
  }
  ZTracking::Record("C_ApiManager_InitAPI", true);
}

std::string C_ApiManager::GetAccessToken(bool isShared) {
  return RequestToken(isShared, false, "C_ApiManager_GetAccessToken");
}

std::string C_ApiManager::GetAccessTokenSync(bool isShared) {
  return RequestToken(isShared, true, "C_ApiManager_GetAccessTokenSync");
}

std::string C_ApiManager::GetAccessToken(const Str& deviceID, const Str& facebookID, const Str& googleID,
                                         const Str& gameCenterID, const Str& accountID, bool, bool isNew) {
  std::string url = BaseAddress() + "api/token/get?deviceID=" + Escape(deviceID) + "&facebookID=" + Escape(facebookID) +
                    "&googleID=" + Escape(googleID) + "&gameCenterID=" + Escape(gameCenterID) +
                    "&buildID=" + Escape(Config::BuildID) + "&accountID=" + Escape(accountID) +
                    "&isNew=" + (isNew ? "True" : "False");
  nlohmann::json reply = RequestResponeHandler::GetApi(url, "", "", false, false);
  // A page that is not a token is no token, and neither is a JSON object or list.
  if (RequestResponeHandler::IsUnreadable(reply) || reply.is_structured()) return std::string();
  return ToSafeString(reply);
}

void C_ApiManager::SetServerOverride(std::string address) {
  {
    std::lock_guard lock(State().m);
    State().serverOverride = address;
  }
  if (!address.empty()) SetAddresses(address, address);
}

void C_ApiManager::SwitchServer(Str serverUrl) {
  if (serverUrl.IsNullOrEmpty()) return;
  {
    std::lock_guard lock(State().m);
    State().baseAddress = serverUrl.Value();
  }
  RequestResponeHandler::SetApiBaseAddress(serverUrl.Value());
}

// ---- the replay

namespace {

// What a replayed call's reply makes of it, read as the live call reads it
// (RequestResponeHandler::MeaningOf): no word from the server on the call keeps it queued, as
// the live call would answer it from the device's database; the server's envelope with a refusal
// is final, as the live call would show it refused. A refusal saying the server holds the call's
// effect already (a claim made, a reward given) is the server taking it.
ReplayAnswer ReadReplay(const nlohmann::json& reply, const Str& apiName) {
  if (RequestResponeHandler::MeaningOf(reply) != RequestResponeHandler::ReplyMeaning::Answered)
    return ReplayAnswer::Kept();
  const int code = RequestResponeHandler::ReturnCodeOf(reply);
  if (RequestResponeHandler::MeansDoneAlready(code)) return ReplayAnswer::Taken();
  const std::string message = RequestResponeHandler::MessageOf(reply);
  Debug::LogError("C_ApiManager: the server refused the queued " + TextOf(apiName) + " (" + std::to_string(code) +
                  (message.empty() ? "" : " " + message) + "); it leaves the queue");
  return ReplayAnswer::Refused(code, message);
}

// A replayed call sent once more with a new token when the first answer refused the token.
template <class SendFn>
nlohmann::json WithFreshToken(SendFn&& send) {
  nlohmann::json reply = send();
  if (RequestResponeHandler::MeaningOf(reply) == RequestResponeHandler::ReplyMeaning::TokenRefused) {
    C_ApiManager::GetAccessToken(false);
    reply = send();
  }
  return reply;
}

}  // namespace

void C_ApiManager::ServeOfflineReplay() { C_LocalDatabaseManager::SetSender(std::make_shared<ApiReplaySender>()); }

ReplayAnswer C_ApiManager::SendLocalAPI(const Str& apiName, const std::string& requestId) {
  TokenStep(ApiSteps("O E"));
  std::string url = BaseAddress() + TextOf(apiName);
  // A refused token: the call counts as answered only when the retry reaches the server.
  return ReadReplay(WithFreshToken([&] {
                      return RequestResponeHandler::GetApi(url, authourName, AccessToken(), true, false, requestId);
                    }),
                    apiName);
}

ReplayAnswer C_ApiManager::SendLocalAPI(const AnyObject& reqData, const Str& apiName, const std::string& requestId) {
  if (reqData.IsNull()) {
    Debug::LogError("SendLocalAPI reqData = null, apiName" + TextOf(apiName));
    return ReplayAnswer::Taken();
  }
  TokenStep(ApiSteps("O E"));
  std::string url = BaseAddress() + TextOf(apiName);
  // A queued progress reset was stored without the administrative credentials: the configured
  // ones go with the replay.
  AnyObject body = reqData;
  if (auto reset = reqData.As<Ref<RQ::UpdateProcessAccountRequestData>>()) {
    auto withCredentials = VMF_Helper::Clone(reset);
    withCredentials->User = Str(AdministrativeUser());
    withCredentials->Pass = Str(AdministrativePass());
    body = AnyObject(withCredentials);
  }
  auto post = [&] {
    // Queued protobuf bytes (the battle result) travel as base64, as the online call sends them.
    nlohmann::json envelope = body.Type() == typeid(Bytes) ? HttpRequest<Bytes>(body.As<Bytes>()).ToJson()
                                                           : HttpRequest<AnyObject>(body).ToJson();
    return RequestResponeHandler::PostApi(envelope, url, authourName, AccessToken(), true, requestId);
  };
  return ReadReplay(WithFreshToken(post), apiName);
}

std::string C_ApiManager::GetRegionFromWeb() {
  std::string url;
  {
    std::lock_guard lock(State().m);
    url = State().regionLookup;
  }
  if (url.empty()) return RequestResponeHandler::kNoReply;
  std::string text = ToSafeString(RequestResponeHandler::GetApi(url, "", "", false, true));
  return VMF_Helper::LimitLength(Str(text), 10).Value();
}

// ---- call pattern steps

C_ApiManager::CallRoute C_ApiManager::RouteOf(const PathRow& row) {
  // Without network a change the device can answer is answered there, whatever the letters say of
  // the network test: sent, it could only fail and be handed to the twin.
  if (ConfigDataHelper::NoInternet())
    return row.call.steps.Has('N') || (row.effect == ApiEffect::WritesAccount && row.twin) ? CallRoute::Device
                                                                                           : CallRoute::Live;
  // A call without the player's token (the version check, the configuration) speaks of no account.
  if (!row.bearer || !C_LocalDatabaseManager::CallsOwed()) return CallRoute::Live;
  if (row.effect != ApiEffect::WritesAccount) {
    // A read does not depend on the queue: it never waits for the replay, which the back-off
    // starts beside it when due.
    C_LocalDatabaseManager::SendLocalData2();
    if (row.effect == ApiEffect::ServerOnly) return CallRoute::Live;
    return row.twin ? CallRoute::Device : CallRoute::Live;
  }
  // Sent ahead of what is owed, a change would be applied by the server to an account without
  // those calls, and its totals would overwrite the device's: it goes after the queue (a replay
  // running already, another call's at the same moment, is waited for, and one is tried when its
  // wait is over), or, while the queue does not get through, to the device's twin (queued behind)
  // or nowhere.
  C_LocalDatabaseManager::DrainBeforeWrite();
  if (!C_LocalDatabaseManager::CallsOwed()) return CallRoute::Live;
  return row.twin ? CallRoute::Device : CallRoute::Unavailable;
}

void C_ApiManager::TokenStep(const ApiSteps& steps) {
  if (steps.Has('A')) {
    GetAccessToken(false);
    return;
  }
  if (!steps.Has('O')) return;
  if (RequestResponeHandler::OutOfTime() || (steps.Has('E') && AccessToken().empty())) GetAccessToken(false);
}

nlohmann::json C_ApiManager::Send(const PathRow& row, const nlohmann::json* envelope, const std::string& requestId) {
  std::string url = (row.call.base == ApiBase::Shared ? SharedAddress() : BaseAddress()) + row.call.path;
  std::string scheme = row.bearer ? authourName : "";
  std::string token = row.bearer ? AccessToken() : "";
  if (!envelope) return RequestResponeHandler::GetApi(url, scheme, token, row.gzip, false, requestId);
  return RequestResponeHandler::PostApi(*envelope, url, scheme, token, row.gzip, requestId);
}

const std::vector<const PathRow*>& C_ApiManager::AllRows() {
  static const std::vector<const PathRow*> rows = [] {
    std::vector<const PathRow*> all;
    for (const auto* group : {&AccountRows(), &BattleRows(), &ConfigDataRows(), &FriendsRows(), &GiftsRows(),
                              &ItemsRows(), &ShoreholdRows(), &TutorialRows()})
      for (const PathRow& row : *group) all.push_back(&row);
    for (const PathRow* row : api_detail::kPlayerRows) all.push_back(row);
    return all;
  }();
  return rows;
}

void C_ApiManager::Track(const PathRow& row, bool passed) {
  ZTracking::Record(std::string("C_ApiManager_") + row.call.name, passed);
}
