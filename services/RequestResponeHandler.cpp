#include "services/RequestResponeHandler.h"

#include <cctype>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/net/HttpDate.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"
#include "services/ReplyReader.h"
#include "services/WebClients.h"

namespace {

// The hub's server-time text: an HTTP date or an ISO 8601 date-time.
std::optional<DateTime> ParseDateResponse(const std::string& text) {
  if (auto http = HttpDate::Parse(text)) return http;
  try {
    return DateTime::ParseIso(text);
  } catch (const ShoreholdError&) {
    return std::nullopt;
  }
}

}  // namespace

float RequestResponeHandler::ApiGetTime() { return MainLoopClock::ApiGetTime(); }

DateTime RequestResponeHandler::ServerTime() { return MainLoopClock::ServerTime(); }

void RequestResponeHandler::SetTime(DateTime time) { MainLoopClock::SetServerTime(time); }

DateTime RequestResponeHandler::UtcNow() { return MainLoopClock::ServerUtcNow(); }

bool RequestResponeHandler::OutOfTime() { return OutTime.load() < CurrentTime.load() - ApiGetTime(); }

// ---- the HTTP calls ----

namespace {

struct BaseAddress {
  std::mutex m;
  std::string value;
};
BaseAddress& Base() {
  static BaseAddress b;
  return b;
}

// The paths whose posts are the telemetry itself: tracking them would feed on itself.
bool IsTelemetryPath(const std::string& url) {
  std::string base;
  {
    std::lock_guard lock(Base().m);
    base = Base().value;
  }
  return url == base + "api/analytic/LogSessionInfo/" || url == base + "api/tracking/GetTrackingSystem/";
}

Ref<ZTracking::API> StartEntry(const std::string& url) {
  Ref<ZTracking> tracking = ZTracking::Instance;
  if (!tracking || !tracking->isTrackRealtime) return {};
  auto entry = New<ZTracking::API>();
  entry->apiName = url;
  return entry;
}

void FinishEntry(const Ref<ZTracking::API>& entry, ZTracking::ApiResult result) {
  if (!entry) return;
  entry->apiResult = result;
  ZTracking::RecordApi(entry);
}

struct LastFailureText {
  std::mutex m;
  std::string value;
};
LastFailureText& Failure() {
  static LastFailureText f;
  return f;
}

// Whether the call is one of the telemetry's own posts: analytics, tracking and logs under the
// API's base address (or under an address's own path when the call has another base).
bool IsTelemetryFamily(const std::string& url) {
  std::string base;
  {
    std::lock_guard lock(Base().m);
    base = Base().value;
  }
  std::string_view path = url;
  if (!base.empty() && path.substr(0, base.size()) == base) {
    path.remove_prefix(base.size());
  } else if (size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    size_t slash = path.find('/', scheme + 3);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  for (std::string_view family : {"api/analytic/", "api/tracking/", "api/log/"})
    if (path.substr(0, family.size()) == family) return true;
  return false;
}

// One line per failed call with its path (never its query) and the transfer's own reason (a
// time-out, a refused TLS handshake, a status): the one thing that tells a player or an operator
// what went wrong, as every later message is generic.
void NoteFailure(const char* who, const std::string& url, const std::exception& e, LogLevel level) {
  std::string line = ReplyReader::Logged(url) + " failed: " + e.what();
  if (!IsTelemetryFamily(url)) {
    std::lock_guard lock(Failure().m);
    Failure().value = line;
  }
  if (level == LogLevel::Warning)
    Debug::LogWarning(std::string(who) + ": " + line);
  else
    Debug::LogError(std::string(who) + ": " + line);
}

// The failure marker in place of a token is no token: such a call goes without the header.
void Authorize(DesktopApp::WebClient& client, const std::string& author, const std::string& accessToken) {
  if (author.empty() || accessToken.empty() || accessToken == RequestResponeHandler::kNoReply) return;
  // The scheme word may come with its blank ("Bearer "): one blank parts it from the token.
  std::string scheme = author;
  while (!scheme.empty() && scheme.back() == ' ') scheme.pop_back();
  client.SetHeader("Authorization", scheme + " " + accessToken);
}

std::string ToJsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Envelope(const nlohmann::json& data) {
  return data.is_null() ? nlohmann::json{{"Data", nullptr}} : data;
}

// The failure marker of a JSON call: a refused token that was a real one asks for a new token;
// everything else sends the caller to the offline database.
nlohmann::json Marker(const WebException& e, const std::string& accessToken) {
  bool realToken = !accessToken.empty() && accessToken != RequestResponeHandler::kNoReply;
  if (realToken && e.HasResponse && e.StatusCode == 401) return RequestResponeHandler::kTokenRefused;
  return RequestResponeHandler::kNoReply;
}

void TakeServerDate(const DesktopApp::WebClient& client) {
  const std::string* date = client.ResponseHeader("date");
  if (!date || date->empty()) return;
  if (auto parsed = HttpDate::Parse(*date)) MainLoopClock::SetServerTimeOnly(*parsed);
}

thread_local long lastFailedStatus = 0;

// A refusal the game server itself gave: a client error other than a refused token, a time-out or
// too many requests, whose body is the server's answer envelope with its return code. It is the
// server's answer, final like any other; a bare status or another program's page (a gateway that
// does not route yet, a proxy) says nothing of the call and is a failure to reach the server.
std::optional<nlohmann::json> ServerRefusal(const WebException& e, bool isGzipCompressed, const std::string& url) {
  const long status = e.StatusCode;
  if (!e.HasResponse || status < 400 || status >= 500 || status == 401 || status == 408 || status == 429)
    return std::nullopt;
  if (e.Body.empty()) return std::nullopt;
  std::optional<std::string> text = ReplyReader::Text(e.Body, isGzipCompressed, url);
  if (!text) return std::nullopt;
  nlohmann::json reply = nlohmann::json::parse(*text, nullptr, false);
  if (!RequestResponeHandler::IsEnvelope(reply)) return std::nullopt;
  return ReplyReader::Parse(text, url);
}

template <class Send>
nlohmann::json JsonCall(const std::string& url, const std::string& author, const std::string& accessToken,
                        bool isGzipCompressed, bool tracked, const std::string& requestId, Send&& send,
                        bool isUseReplace = false) {
  Ref<ZTracking::API> entry = tracked ? StartEntry(url) : Ref<ZTracking::API>();
  DesktopApp::ExtendedWebClient client;
  client.SetMaxReplyBytes(RequestResponeHandler::kMaxReplyBytes);
  client.SetHeader("Content-Type", "application/json");
  client.SetHeader("Accept-Encoding", "gzip,deflate");
  if (!requestId.empty()) client.SetHeader(RequestResponeHandler::kRequestIdHeader, requestId);
  Authorize(client, author, accessToken);
  std::string body;
  lastFailedStatus = 0;
  try {
    body = send(client);
  } catch (const WebException& e) {
    lastFailedStatus = e.HasResponse ? e.StatusCode : 0;
    if (std::optional<nlohmann::json> refusal = ServerRefusal(e, isGzipCompressed, url);
        refusal && !RequestResponeHandler::IsUnreadable(*refusal)) {
      RequestResponeHandler::OnGetTime();
      TakeServerDate(client);
      FinishEntry(entry, ZTracking::ApiResult::Completed);
      return *refusal;
    }
    FinishEntry(entry, ZTracking::ApiResult::RequestFail);
    NoteFailure("RequestResponeHandler", url, e, LogLevel::Warning);
    return Marker(e, accessToken);
  }
  std::optional<std::string> text = ReplyReader::Text(body, isGzipCompressed, url);
  RequestResponeHandler::OnGetTime();
  TakeServerDate(client);
  FinishEntry(entry, ZTracking::ApiResult::Completed);
  if (isUseReplace) {
    if (!text) return nullptr;
    std::string cleaned;
    for (char c : *text)
      if (c != '\t' && c != '\n' && c != '\r') cleaned += c;
    return cleaned;
  }
  return ReplyReader::Parse(text, url);
}

}  // namespace

long RequestResponeHandler::LastFailedStatus() { return lastFailedStatus; }

namespace {
// A member of an envelope, named without regard to case as the envelope's reader matches names;
// null when there is none.
const nlohmann::json* EnvelopeMember(const nlohmann::json& reply, std::string_view want) {
  if (!reply.is_object()) return nullptr;
  for (const auto& [name, value] : reply.items()) {
    if (name.size() != want.size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(name[k])) == std::tolower(static_cast<unsigned char>(want[k]));
    if (same) return &value;
  }
  return nullptr;
}
const nlohmann::json* ReturnCodeMember(const nlohmann::json& reply) {
  const nlohmann::json* code = EnvelopeMember(reply, "ReturnCode");
  return code && code->is_number_integer() ? code : nullptr;
}
}  // namespace

bool RequestResponeHandler::IsEnvelope(const nlohmann::json& reply) { return ReturnCodeMember(reply) != nullptr; }

int RequestResponeHandler::ReturnCodeOf(const nlohmann::json& reply) {
  const nlohmann::json* code = ReturnCodeMember(reply);
  return code ? code->get<int>() : 0;
}

std::string RequestResponeHandler::MessageOf(const nlohmann::json& reply) {
  const nlohmann::json* message = EnvelopeMember(reply, "Message");
  return message && message->is_string() ? message->get<std::string>() : std::string();
}

RequestResponeHandler::ReplyMeaning RequestResponeHandler::MeaningOf(const nlohmann::json& reply) {
  // An empty reply is the refused token's marker too: a refused token came without a body.
  if (reply.is_null()) return ReplyMeaning::TokenRefused;
  if (reply.is_string()) {
    const std::string& text = reply.get_ref<const std::string&>();
    if (text == kTokenRefused) return ReplyMeaning::TokenRefused;
    if (text == kNoReply) return ReplyMeaning::NotReached;
  }
  if (!IsEnvelope(reply)) return ReplyMeaning::NotReached;
  switch (ReturnCodeOf(reply)) {
    case 401:  // TokenExpired
      return ReplyMeaning::TokenRefused;
    case 429:  // TooManyRequests
      return ReplyMeaning::NotReached;
    case 500:  // InternalServerError
      return ReplyMeaning::ServerFailed;
    default:
      return ReplyMeaning::Answered;
  }
}

bool RequestResponeHandler::MeansDoneAlready(int code) {
  switch (code) {
    case 200:  // OK
    case 201:  // Created
    case 601:  // AlreadyLinked
    case 606:  // MailRewardWasClaimed
    case 610:  // RecentGameWasRewarded
    case 612:  // AlreadyExisted
    case 618:  // AlreadyClaimRewards
    case 640:  // AlreadyBuyAvatar
      return true;
    default:
      return false;
  }
}

std::string RequestResponeHandler::LastFailure() {
  std::lock_guard lock(Failure().m);
  return Failure().value;
}

void RequestResponeHandler::SetApiBaseAddress(std::string baseAddress) {
  std::lock_guard lock(Base().m);
  Base().value = std::move(baseAddress);
}

void RequestResponeHandler::SetTime(const std::string& dateResponse) {
  MainLoopClock::SetApiGetTimeNow();
  if (auto parsed = ParseDateResponse(dateResponse)) MainLoopClock::SetServerTimeOnly(*parsed);
}

void RequestResponeHandler::SetTime() { SetTime(DateTime::UtcNow()); }

void RequestResponeHandler::OnGetTime() {
  TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&MainLoopClock::SetApiGetTimeNow>());
}

nlohmann::json RequestResponeHandler::PostApi(const nlohmann::json& data, const std::string& webApiUrl,
                                              const std::string& author, const std::string& accessToken,
                                              bool isGzipCompressed, const std::string& requestId) {
  std::string json = ToJsonText(Envelope(data));
  return JsonCall(webApiUrl, author, accessToken, isGzipCompressed, !IsTelemetryPath(webApiUrl), requestId,
                  [&](DesktopApp::ExtendedWebClient& client) { return client.UploadString(webApiUrl, json); });
}

nlohmann::json RequestResponeHandler::GetApi(const std::string& webApiUrl, const std::string& author,
                                             const std::string& accessToken, bool isGzipCompressed, bool isUseReplace,
                                             const std::string& requestId) {
  return JsonCall(
      webApiUrl, author, accessToken, isGzipCompressed, true, requestId,
      [&](DesktopApp::ExtendedWebClient& client) { return client.DownloadString(webApiUrl); }, isUseReplace);
}

nlohmann::json RequestResponeHandler::PostApiAsync(const nlohmann::json& data, const std::string& webApiUrl,
                                                   const std::string& author, const std::string& accessToken, bool) {
  try {
    std::string json = ToJsonText(Envelope(data));
    Debug::Log("PostApi webApiUrl: " + webApiUrl + ". data: " + json);
    Workers::Run([json, webApiUrl, author, accessToken] {
      DesktopApp::ExtendedWebClient client;
      client.SetHeader("Content-Type", "application/json");
      client.SetHeader("Accept-Encoding", "gzip,deflate");
      Authorize(client, author, accessToken);
      try {
        client.UploadData(webApiUrl, json);
      } catch (const std::exception&) {
        // Nobody waits for this reply.
      }
    });
  } catch (const std::exception&) {
    // Telemetry that cannot start is dropped.
  }
  return nullptr;
}

Bytes RequestResponeHandler::PostApi(const std::string& webApiUrl, const Bytes& body, const std::string& author,
                                     const std::string& accessToken) {
  try {
    DesktopApp::WebClientWithTimeout client;
    client.Timeout = static_cast<int32_t>(kProtobufTimeoutMs);
    client.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    Authorize(client, author, accessToken);
    std::string payload = body ? std::string(body->begin(), body->end()) : std::string();
    std::string reply = client.UploadData(webApiUrl, payload);
    return New<ListVec<uint8_t>>(reply.begin(), reply.end());
  } catch (const std::exception& e) {
    NoteFailure("RequestResponeHandler.PostApi", webApiUrl, e, LogLevel::Error);
    throw;
  }
}

void RequestResponeHandler::PostAsync(const std::string& webApiUrl, const Bytes& body,
                                      std::function<void(const Bytes&)> success,
                                      std::function<void(std::exception_ptr)> failed, const std::string& author,
                                      const std::string& accessToken) {
  try {
    Workers::Run([=] { return PostApi(webApiUrl, body, author, accessToken); })
        .Then([success](const Bytes& reply) {
          if (success) success(reply);
        })
        .OnError([failed](std::exception_ptr e) {
          if (failed) failed(e);
        });
  } catch (const std::exception& e) {
    Debug::LogError(std::string("RequestResponeHandler.PostAsync: ") + e.what());
    if (failed) failed(std::current_exception());
  }
}
