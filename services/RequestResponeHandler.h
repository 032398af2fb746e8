#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Base.h"
#include "base/DateTime.h"
#include "framework/MainLoopClock.h"

// Every call to the game server's HTTP API goes through here: JSON calls with a bearer token and
// gzip bodies, protobuf bodies without the envelope, and the clocks: the game clock the main loop
// copies in every frame, and the server clock taken from the "date" header of the last reply. Both
// clocks' state sits in MainLoopClock (framework), so layers below this one read the same clocks.
//
// The JSON calls answer the reply as a JSON value, or one of two markers: "" (the token was refused:
// fetch a new one) and "NRF" (anything else went wrong: answer from the offline database). A reply
// that came but cannot be read (not JSON, nested too deep, a broken gzip body) is neither: it is
// the unreadable value, on which nothing is sent again (the server has answered: a purchase must
// not go twice) and which the replay counts as delivered.
// Every member may be used from any thread; the calls block their thread until the reply.
class RequestResponeHandler {
 public:
  // The two failure markers of the JSON calls.
  static constexpr const char* kTokenRefused = "";
  static constexpr const char* kNoReply = "NRF";
  // The unreadable reply, and its text as C_ApiManager::ToSafeString gives it.
  static nlohmann::json Unreadable() { return nlohmann::json(nlohmann::json::value_t::discarded); }
  static bool IsUnreadable(const nlohmann::json& reply) { return reply.is_discarded(); }
  static constexpr const char* kUnreadable = "<unreadable>";
  // Request time-outs of the JSON and of the protobuf calls.
  static constexpr long kJsonTimeoutMs = 60000;
  static constexpr long kProtobufTimeoutMs = 30000;
  // JSON replies past this size are refused; gzip replies past it once inflated are unreadable.
  // The largest real reply (the configuration) is far below it.
  static constexpr size_t kMaxReplyBytes = 4u << 20;
  // A JSON reply nested deeper than this is unreadable: writing or freeing a deeper value would
  // recurse past the stack.
  static constexpr int kMaxReplyDepth = 128;

  // Game clock in seconds since start; 0 until the first frame. Written only by TimeManager.
  static inline std::atomic<float>& CurrentTime = MainLoopClock::CurrentTime;

  // Seconds after which the last server time counts as too old.
  static inline std::atomic<float> OutTime{180.0f};

  // The game clock when the server time was last stored.
  static float ApiGetTime();
  // The last server time stored, in universal time; the device's universal time at start.
  static DateTime ServerTime();

  // Stores the game clock as ApiGetTime and time, in universal time, as ServerTime.
  static void SetTime(DateTime time);
  // The server-time message of the realtime hub: ApiGetTime now, then ServerTime from the text
  // (a text that does not parse leaves ServerTime as it was).
  static void SetTime(const std::string& dateResponse);
  // ApiGetTime now and ServerTime from the device's clock (offline answers run on the device clock).
  static void SetTime();
  // Posts to the main loop the setting of ApiGetTime to the game clock of that frame.
  static void OnGetTime();

  // The server clock: ServerTime plus the game seconds passed since it was stored. Never fails.
  static DateTime UtcNow();

  // True when more than OutTime game seconds have passed since the server time was stored.
  static bool OutOfTime();

  // The last call of this process that failed on the wire: "<path> failed: <the transfer's reason>",
  // "" before the first. A start-up that fails ends on generic texts; this says what happened.
  // The telemetry's own posts (analytics, tracking and logs) are left out: they go on failing
  // after the start-up's call did, and would hide it.
  static std::string LastFailure();

  // The HTTP status of the reply to this thread's last JSON call when that call failed on its
  // status (a refusal, a server error); 0 when it succeeded or no reply came at all.
  static long LastFailedStatus();
  // Whether a reply is the game server's answer envelope (it carries its return code), and that
  // code (0 for no envelope). A client error whose body is an envelope is the server's own refusal
  // and is answered as the envelope; any other failed exchange answers a failure marker.
  static bool IsEnvelope(const nlohmann::json& reply);
  static int ReturnCodeOf(const nlohmann::json& reply);
  static std::string MessageOf(const nlohmann::json& reply);
  // What a reply says of the call it answers, read the one way for the live call and for the
  // replay of a queued call alike:
  //   Answered      the server's envelope with a code that is its word on the call
  //   TokenRefused  the token was refused (the marker, or the envelope's TokenExpired): a new
  //                 token, and the call may go again
  //   ServerFailed  the server's envelope saying it failed the call (InternalServerError): the
  //                 server is there and gave no word on the call. A live call reports the failure
  //                 to its caller (answering it on the device would hide a server that is up); a
  //                 queued call stays queued and the replay stops until its next try.
  //   NotReached    no word from the server on the call: no reply, the failure marker, a reply
  //                 that is not the server's envelope (a portal's page, another program's JSON,
  //                 an unreadable body), or an envelope whose code says to try again later
  //                 (TooManyRequests). A call that may be queued goes with its request id, so
  //                 that sending it again is safe.
  enum class ReplyMeaning : uint8_t { Answered, TokenRefused, ServerFailed, NotReached };
  static ReplyMeaning MeaningOf(const nlohmann::json& reply);
  // Whether an envelope's code says the server holds the call's effect already (a claim made, a
  // reward given, an item owned): the call is done, as if taken now.
  static bool MeansDoneAlready(int code);

  // The API client's base address; telemetry posts to two of its paths are not themselves tracked.
  static void SetApiBaseAddress(std::string baseAddress);

  // The header that carries the request id of a call that may be queued, on its first send and
  // on every replay of its queued copy: a server that honours it answers a repeated id with its
  // first answer and changes nothing.
  static constexpr const char* kRequestIdHeader = "X-Request-Id";

  // POSTs data (the request envelope; JSON null sends an envelope without data) as gzip JSON,
  // with the request id in its header when one is given.
  static nlohmann::json PostApi(const nlohmann::json& data, const std::string& webApiUrl, const std::string& author,
                                const std::string& accessToken, bool isGzipCompressed,
                                const std::string& requestId = std::string());
  // GETs the address. With isUseReplace the answer is the reply text without tabs and line breaks.
  static nlohmann::json GetApi(const std::string& webApiUrl, const std::string& author, const std::string& accessToken,
                               bool isGzipCompressed, bool isUseReplace, const std::string& requestId = std::string());
  // POSTs the envelope as plain JSON without waiting for the reply; always answers null.
  static nlohmann::json PostApiAsync(const nlohmann::json& data, const std::string& webApiUrl,
                                     const std::string& author, const std::string& accessToken, bool isGzipCompressed);

  // POSTs protobuf bytes as they are (no envelope, no gzip); the reply bytes as received. Every
  // failure is logged and thrown (WebException for a failed request).
  static Bytes PostApi(const std::string& webApiUrl, const Bytes& body, const std::string& author,
                       const std::string& accessToken);
  // The same on a worker; exactly one of success (reply bytes) and failed runs later, on the main loop.
  static void PostAsync(const std::string& webApiUrl, const Bytes& body, std::function<void(const Bytes&)> success,
                        std::function<void(std::exception_ptr)> failed, const std::string& author,
                        const std::string& accessToken);
};
