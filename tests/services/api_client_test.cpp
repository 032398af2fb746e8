// The API client core against a loopback server scripted per path: the token request, the call
// pattern over a few operations and scripted answers, and the replay of the offline queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "framework/ZTracking.h"
#include "services/ApiRows.h"
#include "services/RequestResponeHandler.h"
#include "services/api/ApiCall.h"
#include "services/app/TrackingTransport.h"
#include "tests/services/ApiFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using nlohmann::json;
using services_test::ApiClientTest;
using services_test::Envelope;
using services_test::Reply;

TEST_F(ApiClientTest, TheTokenQueryIsEncodedAndAnEmptyAnswerAskedOnceMore) {
  Config::DeviceID = "dev 1/\xC3\xA4";
  Config::GoogleID = "g+1";
  Config::AccountID = "acc&2";
  std::atomic<int> asked{0};
  server_.On("/api/token/get", [&](auto&, httplib::Response& res) {
    res.status = 200;
    res.set_content(++asked == 1 ? "\"\"" : "\"tok-abc\"", "application/octet-stream");
  });
  EXPECT_EQ(C_ApiManager::GetAccessToken(false), "tok-abc");
  EXPECT_EQ(C_ApiManager::AccessToken(), "tok-abc");
  auto targets = Targets("/api/token/get");
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0],
            "/api/token/get?deviceID=dev%201%2F%C3%A4&facebookID=&googleID=g%2B1&gameCenterID=&buildID=b7"
            "&accountID=acc%262&isNew=False");
  EXPECT_EQ(targets[1], targets[0]);
  EXPECT_FALSE(RequestsTo("/api/token/get")[0].Has("Authorization"));
  EXPECT_TRUE(Tracked("C_ApiManager_GetAccessToken", ZTracking::FuncResult::Passed));

  EXPECT_EQ(C_ApiManager::GetAccessTokenSync(false), "tok-abc");
  EXPECT_NE(Targets("/api/token/get").back().find("&isNew=True"), std::string::npos);

  // A reply that is a JSON object is no token: it is asked once more, then none is kept.
  server_.On("/api/token/get", [](auto&, auto& res) {
    res.status = 200;
    res.set_content(R"({"token":"tok-x"})", "application/octet-stream");
  });
  EXPECT_EQ(C_ApiManager::GetAccessToken(false), "");
  EXPECT_EQ(C_ApiManager::AccessToken(), "");

  // A failed request leaves the failure marker as the token.
  server_.On("/api/token/get", [](auto&, auto& res) { res.status = 500; });
  EXPECT_EQ(C_ApiManager::GetAccessToken(false), "NRF");
  EXPECT_EQ(C_ApiManager::AccessToken(), "NRF");
}

// ---- the call pattern over a few operations

const PathRow& kGetAccounts = api_detail::kGetAccounts;
const PathRow& kGetAccount = api_detail::kGetAccount;
const PathRow kSelectAccount{{"SelectAccount", "api/account/SelectAccount/", "O E J R T"}};
// Two of the client's own rows whose answers are nothing without their bytes.
const PathRow& kDailyQuests = api_detail::kStaticGetDailyQuest;
const PathRow& kAdBonus = api_detail::kStaticAdXReward;

enum class Script {
  None,
  NoNetwork,
  Failed,
  Refused,
  Ok,
  OkWithoutData,
  OkCodeOnly,
  Unreadable,
  Bare404,
  EnvelopeRefusal,
  EnvelopeFailure,
  Owed
};
enum class Expect { Null, Local, Server, ServerWithoutData, ServerFailure };

struct PatternCase {
  const char* name;
  const PathRow* row;
  Script script;
  Expect expect;
  int calls;  // requests that reach the operation's path
};

class CallPatternTest : public ApiClientTest, public ::testing::WithParamInterface<PatternCase> {
 protected:
  // The operation of the row: its request record and offline twin.
  Answer<AnyObject> Run(const PathRow& row, bool& local, bool& hasData, int& code) {
    auto finish = [&](auto answer) -> Answer<AnyObject> {
      if (!answer) return nullptr;
      local = answer->IsLocal;
      hasData = static_cast<bool>(answer->Data);
      code = static_cast<int>(answer->ReturnCode);
      return New<HttpResponse<AnyObject>>();
    };
    if (&row == &kGetAccounts)
      return finish(C_ApiManager::Call<Ref<RS::GetAccountsResponseData>>(row, New<RQ::GetAccountRequestData>("dev-1"),
                                                                         [] { return DB::GetLocalAccounts(); }));
    if (&row == &kDailyQuests) return finish(C_ApiManager::StaticGetDailyQuest());
    if (&row == &kAdBonus) return finish(C_ApiManager::StaticAdXReward(New<RQ::AdXRewardRequestData>()));
    if (&row == &kGetAccount)
      return finish(
          C_ApiManager::Call<Ref<RS::GetAccountResponseData>>(row, nullptr, [] { return DB::GetLocalAccount(); }));
    return finish(
        C_ApiManager::Call<Ref<RS::SelectAccountResponseData>>(row, New<RQ::SelectAccountRequestData>("a", "d")));
  }
};

TEST_P(CallPatternTest, AnswersAsTheVariantAndTheServerDecide) {
  const PatternCase& c = GetParam();
  const std::string path = std::string("/") + c.row->call.path;
  const bool protobuf = c.row->call.steps.Has('D');
  std::atomic<int> calls{0};
  // The handler runs on the server's thread and reads the case after counting the call; it takes
  // its own copies so that nothing it reads lives in this frame's stack once the test moves on.
  server_.On(path, [&calls, c, protobuf](auto&, auto& res) {
    int n = ++calls;
    switch (c.script) {
      case Script::Failed:
        res.status = 500;
        return;
      case Script::Bare404:
        // A front end that does not route the path yet: no answer of the server's.
        res.status = 404;
        return;
      case Script::EnvelopeRefusal:
        // The server's own refusal, in its envelope, under a client-error status.
        Reply(res, 400, Envelope(628, nullptr));
        return;
      case Script::EnvelopeFailure:
        // The server's own failure, in its envelope: it is up, and failed the call.
        Reply(res, 200, Envelope(500, nullptr));
        return;
      case Script::OkCodeOnly:
        Reply(res, 200, Envelope(200, nullptr));
        return;
      case Script::Unreadable:
        // A proxy's page in place of the server's answer.
        res.status = 200;
        res.set_content("<html><body>Service unavailable</body></html>", "text/html");
        return;
      case Script::Refused:
        if (n == 1) {
          res.status = 401;
          return;
        }
        [[fallthrough]];
      case Script::NoNetwork:
      case Script::Ok: {
        json data;
        if (protobuf) {
          auto account = New<RS::GetAccountResponseData>();
          account->AccountInfo = New<CM::AccountInfo>();
          account->AccountInfo->NickName = "Server";
          auto accounts = New<RS::GetAccountsResponseData>(NewList<Ref<CM::UserInfo>>({New<CM::UserInfo>()}));
          Bytes b = c.row == &kGetAccount ? ConfigDataProtobufSerializer::Serialize(account)
                                          : ConfigDataProtobufSerializer::Serialize(accounts);
          data = HttpRequest<Bytes>(b).ToJson()["Data"];
        } else {
          data = {{"AccessToken", "sel-1"}};
        }
        Reply(res, 200, Envelope(200, data));
        return;
      }
      default:
        Reply(res, 200, Envelope(628, nullptr));
    }
  });
  if (c.script == Script::NoNetwork) Network::SetInternetReachability(NetworkReachability::NotReachable);
  C_ApiManager::SetAccessToken("tok-0");
  if (c.script == Script::Owed) {
    // A call made offline that the start's replay could not get through: the server lags.
    server_.On("/api/pay/UpdateCash/", [](auto&, auto& res) { res.status = 503; });
    DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    DB::QueueCall(AnyObject(New<RQ::UpdateCashRequestData>()), "api/pay/UpdateCash/");
    DB::SendLocalData();
    ASSERT_TRUE(DB::CallsOwed());
  }

  bool local = false, hasData = false;
  int code = 0;
  auto answer = Run(*c.row, local, hasData, code);
  EXPECT_EQ(calls.load(), c.calls);
  switch (c.expect) {
    case Expect::Null:
      EXPECT_FALSE(answer);
      break;
    case Expect::Local:
      ASSERT_TRUE(answer);
      EXPECT_TRUE(local);
      EXPECT_EQ(code, 200);
      break;
    case Expect::Server:
      ASSERT_TRUE(answer);
      EXPECT_FALSE(local);
      EXPECT_EQ(code, 200);
      EXPECT_TRUE(hasData);
      break;
    case Expect::ServerWithoutData:
      ASSERT_TRUE(answer);
      EXPECT_FALSE(local);
      EXPECT_EQ(code, 628);
      EXPECT_FALSE(hasData);
      break;
    case Expect::ServerFailure:
      ASSERT_TRUE(answer);
      EXPECT_FALSE(local);
      EXPECT_EQ(code, 500);
      EXPECT_FALSE(hasData);
      break;
  }
  // The refused first attempt costs exactly one new token; nothing else asks for one.
  EXPECT_EQ(tokens_.load(), c.script == Script::Refused && c.row->call.steps.Has('R') ? 1 : 0);
  if (c.row->call.steps.Has('T') && c.script != Script::NoNetwork && c.expect != Expect::Local) {
    std::string name = std::string("C_ApiManager_") + c.row->call.name;
    EXPECT_TRUE(Tracked(name, answer ? ZTracking::FuncResult::Passed : ZTracking::FuncResult::Failed));
  }
  // Protobuf calls send the request's bytes in the envelope; JSON calls the record itself.
  if (calls > 0 && !c.row->call.steps.Has('G')) {
    json body = json::parse(RequestsTo(path)[0].body);
    EXPECT_EQ(body["Data"].is_string(), c.row->call.steps.Has('P'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CallPatternTest,
    ::testing::Values(
        PatternCase{"NoNetworkAnswersOffline", &kGetAccounts, Script::NoNetwork, Expect::Local, 0},
        PatternCase{"NoNetworkWithoutTwinStillCalls", &kSelectAccount, Script::NoNetwork, Expect::Server, 1},
        PatternCase{"FailedGoesToTheTwin", &kGetAccount, Script::Failed, Expect::Local, 1},
        PatternCase{"FailedWithoutTwinIsNull", &kSelectAccount, Script::Failed, Expect::Null, 1},
        PatternCase{"OkProtobuf", &kGetAccounts, Script::Ok, Expect::Server, 1},
        PatternCase{"OkGetProtobuf", &kGetAccount, Script::Ok, Expect::Server, 1},
        PatternCase{"OkJson", &kSelectAccount, Script::Ok, Expect::Server, 1},
        PatternCase{"OkWithoutData", &kGetAccount, Script::OkWithoutData, Expect::ServerWithoutData, 1},
        // Lists and rewards without their bytes are no answer, whatever the code says.
        PatternCase{"QuestsWithoutDataAreNull", &kDailyQuests, Script::OkCodeOnly, Expect::Null, 1},
        PatternCase{"AdBonusRefusalWithoutDataIsNull", &kAdBonus, Script::OkWithoutData, Expect::Null, 1},
        PatternCase{"RefusedTokenRetriesOnce", &kSelectAccount, Script::Refused, Expect::Server, 2},
        PatternCase{"RefusedWithoutRetryIsNull", &kGetAccount, Script::Refused, Expect::Null, 1},
        // A page that is not the server's answer says nothing of the call: null without a twin,
        // the twin's answer where a failed request goes to it (F).
        PatternCase{"UnreadableIsNotRetried", &kSelectAccount, Script::Unreadable, Expect::Null, 1},
        PatternCase{"UnreadableGoesToTheTwin", &kGetAccount, Script::Unreadable, Expect::Local, 1},
        // A status without the server's answer is no answer: the twin answers, as
        // the replay keeps such a call; the server's refusal in its envelope is shown.
        PatternCase{"BareClientErrorGoesToTheTwin", &kGetAccount, Script::Bare404, Expect::Local, 1},
        PatternCase{"EnvelopeRefusalIsTheAnswer", &kGetAccount, Script::EnvelopeRefusal, Expect::ServerWithoutData, 1},
        PatternCase{"EnvelopeRefusalIsNotRetried", &kSelectAccount, Script::EnvelopeRefusal, Expect::ServerWithoutData,
                    1},
        // The server's own failure in its envelope: the server is up, so its failure is the
        // caller's answer, never the twin's.
        PatternCase{"EnvelopeServerFailureIsReported", &kGetAccount, Script::EnvelopeFailure, Expect::ServerFailure, 1},
        // Calls queued offline that the replay could not get through: the device answers.
        PatternCase{"OwedCallsAnswerOffline", &kGetAccount, Script::Owed, Expect::Local, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiClientTest, InitAPITakesTheConfiguredAddressesThenATokenAndTheReplay) {
  auto connection = New<CM::ConnectionConfig>();
  connection->APIAddress = server_.Url("/");
  connection->SharedAPIAddress = "";
  ConfigDataHelper::GetGameConfig()->ConnectionConfig = connection;
  C_ApiManager::SetAddresses("https://built-in.example/", "https://shared.example/");
  DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  DB::QueueCall(AnyObject(New<RQ::UpdateCashRequestData>()), "api/pay/UpdateCash/");
  server_.On("/api/pay/UpdateCash/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  server_.On("/api/token/get",
             [](auto&, httplib::Response& res) { res.set_content("\"tok-init\"", "application/octet-stream"); });

  auto api = GameObject::Create("feature")->AddComponent<C_ApiManager>();
  api->InitAPI();
  EXPECT_EQ(C_ApiManager::BaseAddress(), server_.Url("/"));
  EXPECT_EQ(C_ApiManager::SharedAddress(), server_.Url("/"));
  // A fresh device has just written its default account: not a registered-new one yet.
  auto targets = Targets("/api/token/get");
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_NE(targets[0].find("&isNew=False"), std::string::npos);
  EXPECT_EQ(C_ApiManager::AccessToken(), "tok-init");
  EXPECT_EQ(RequestsTo("/api/pay/UpdateCash/").size(), 1u);
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_TRUE(Tracked("C_ApiManager_InitAPI", ZTracking::FuncResult::Passed));
}

TEST_F(ApiClientTest, SwitchServerKeepsTheAddressForAnEmptyText) {
  C_ApiManager::SwitchServer("");
  EXPECT_EQ(C_ApiManager::BaseAddress(), server_.Url("/"));
  C_ApiManager::SwitchServer("https://other.example/");
  EXPECT_EQ(C_ApiManager::BaseAddress(), "https://other.example/");
  EXPECT_EQ(C_ApiManager::SharedAddress(), server_.Url("/"));
}

TEST_F(ApiClientTest, TheRegionLookUpIsCutToTenCharacters) {
  server_.On("/country", [](auto&, auto& res) { res.set_content("US\n", "application/octet-stream"); });
  server_.On("/long", [](auto&, auto& res) { res.set_content("ABCDEFGHIJKLMN", "application/octet-stream"); });
  C_ApiManager::SetRegionLookupAddress(server_.Url("/country"));
  EXPECT_EQ(C_ApiManager::GetRegionFromWeb(), "US");
  C_ApiManager::SetRegionLookupAddress(server_.Url("/long"));
  EXPECT_EQ(C_ApiManager::GetRegionFromWeb(), "ABCDEFGHIJ");
  C_ApiManager::SetRegionLookupAddress("");
  EXPECT_EQ(C_ApiManager::GetRegionFromWeb(), "NRF");
}

// A teardown while a loading step waits on a server that has the request and never answers: the
// wait gives the step its grace, then ends its exchange as cancelled (not answered, and not after
// the client's 60 s time-out), and the client's retry is never sent.
TEST_F(ApiClientTest, ATeardownEndsALoadingStepTheServerNeverAnswers) {
  services_test::HeldAnswers held;
  server_.On("/api/analytic/LogLoading/", held.Script());
  class ApiSteps : public LoadingStepLog {
   public:
    void LogLoading(int32_t step, const std::string& device) override {
      answered = C_ApiManager::LogLoading(step, Str(device)) != nullptr;
      ended = true;
    }
    std::atomic<bool> answered{false}, ended{false};
  };
  auto steps = std::make_shared<ApiSteps>();
  auto tracking = New<ZTracking>();
  TrackingTransport::Attach(
      *tracking, std::make_shared<TrackingTransport>(TrackingTransport::Settings{server_.Url("/"), ""}, steps));
  tracking->LoadingStep(5);
  ASSERT_TRUE(held.WaitForHeld(1));
  tracking = nullptr;  // the owner's teardown
  EXPECT_TRUE(steps->ended);
  EXPECT_FALSE(steps->answered);
  // The failure line names the call and the cancel (the telemetry's posts stay out of LastFailure).
  bool named = false;
  for (const std::string& e : errors_)
    named = named || (e.find("api/analytic/LogLoading/ failed: ") != std::string::npos &&
                      e.find("cancelled") != std::string::npos);
  EXPECT_TRUE(named) << ::testing::PrintToString(errors_);
  EXPECT_EQ(RequestsTo("/api/analytic/LogLoading/").size(), 1u) << "no retry after the cancel";
}

// ---- the replay of the offline queues

class ReplayTest : public ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    C_ApiManager::SetAccessToken("tok-0");
    DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    DB::LoadTData(DB::localLogAPIDataPath, DB::LocalLogAPIDatas);
  }
  static void QueueCalls(int n) {
    for (int i = 1; i <= n; ++i) {
      auto req = New<RQ::UpdateCashRequestData>();
      DB::QueueCall(AnyObject(req), "api/call/" + std::to_string(i) + "/");
    }
  }
  static std::vector<std::string> Paths(const ListVec<Ref<CM::LocalAPIData>>& queue) {
    std::vector<std::string> out;
    for (const auto& e : queue) out.push_back(e->apiName.Value());
    return out;
  }
  // Serves the numbered call paths: the listed ones answer as a failed request.
  void Serve(std::vector<int> failing) {
    for (int i = 1; i <= 8; ++i) {
      bool fails = std::find(failing.begin(), failing.end(), i) != failing.end();
      server_.On("/api/call/" + std::to_string(i) + "/", [fails](auto&, auto& res) {
        if (fails)
          res.status = 500;
        else
          Reply(res, 200, Envelope(628, nullptr));  // an error answer still counts as delivered
      });
    }
    server_.On("/api/battle/Skyrook/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  }
  // The queue as the file holds it.
  std::vector<std::string> FilePaths() {
    DB::Queue list;
    DB::LoadTData(DB::localAPIDataPath, list);
    return Paths(*list);
  }
};

TEST_F(ReplayTest, ASmallQueueIsSentInOrderAndThenTheLogQueue) {
  QueueCalls(3);
  DB::QueueCall(AnyObject(), "api/call/4/");  // neither record nor bytes: replayed as a GET
  DB::Skyrook(New<RQ::SkyrookRequestData>());
  Serve({});
  DB::SendLocalData();
  std::vector<std::string> order;
  for (const auto& r : server_.Requests())
    if (r.path != "/api/token/get") order.push_back(r.method + " " + r.path);
  EXPECT_EQ(order, (std::vector<std::string>{"POST /api/call/1/", "POST /api/call/2/", "POST /api/call/3/",
                                             "GET /api/call/4/", "POST /api/battle/Skyrook/"}));
  EXPECT_TRUE(FilePaths().empty());
  EXPECT_TRUE(DB::LogQueue().empty());
  json body = json::parse(RequestsTo("/api/call/1/")[0].body);
  EXPECT_TRUE(body.contains("Data"));
}

TEST_F(ReplayTest, ThreeFailuresInARowStopTheWalkAndKeepTheRestInOrder) {
  QueueCalls(6);
  DB::Skyrook(New<RQ::SkyrookRequestData>());
  Serve({3, 4, 5});
  DB::SendLocalData();
  EXPECT_EQ(RequestsTo("/api/call/6/").size(), 0u);
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"api/call/3/", "api/call/4/", "api/call/5/", "api/call/6/"}));
  // The walk stopped on failures: the log queue waits for a later replay.
  EXPECT_EQ(RequestsTo("/api/battle/Skyrook/").size(), 0u);
  EXPECT_EQ(DB::LogQueue().size(), 1u);
}

TEST_F(ReplayTest, ALongQueueLeavesTheLogQueueForLater) {
  QueueCalls(5);
  DB::Skyrook(New<RQ::SkyrookRequestData>());
  Serve({});
  DB::SendLocalData();
  EXPECT_TRUE(FilePaths().empty());
  EXPECT_EQ(RequestsTo("/api/battle/Skyrook/").size(), 0u);
}

TEST_F(ReplayTest, ACallAppendedDuringTheReplayIsKept) {
  QueueCalls(2);
  Serve({});
  server_.On("/api/call/1/", [](auto&, auto& res) {
    // The player acts offline while the replay is on the wire.
    DB::QueueCall(AnyObject(New<RQ::UpdateCashRequestData>()), "api/call/7/");
    Reply(res, 200, Envelope(200, nullptr));
  });
  DB::SendLocalData();
  EXPECT_EQ(Paths(DB::CallQueue()), (std::vector<std::string>{"api/call/7/"}));
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"api/call/7/"}));
  EXPECT_TRUE(DB::IsNeedUpdate());
}

// A read finds the replay due while the server holds the head of the queue unanswered (a hung
// server): the read goes its way at once, the replay running beside it; a change waits for that
// replay and, the queue through, goes to the server after it.
TEST_F(ReplayTest, AReadNeverWaitsForTheReplayItFindsDueAndAChangeGoesAfterIt) {
  QueueCalls(1);
  struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool seen = false, open = false;
  };
  auto gate = std::make_shared<Gate>();
  server_.On("/api/call/1/", [gate](auto&, auto& res) {
    std::unique_lock lock(gate->m);
    gate->seen = true;
    gate->cv.notify_all();
    // Held until the test lets it go; the bound only keeps a failing test from hanging.
    gate->cv.wait_for(lock, std::chrono::minutes(2), [&] { return gate->open; });
    Reply(res, 200, Envelope(200, nullptr));
  });
  DB::SendLocalData2();  // what each data-manager call does first
  {
    std::unique_lock lock(gate->m);
    gate->cv.wait_for(lock, std::chrono::minutes(2), [&] { return gate->seen; });
    EXPECT_TRUE(gate->seen) << "the replay did not start";
  }
  EXPECT_TRUE(DB::CallsOwed());
  EXPECT_EQ(C_ApiManager::RouteOf(kGetAccount), C_ApiManager::CallRoute::Device);
  EXPECT_EQ(C_ApiManager::RouteOf(api_detail::kGetFriend), C_ApiManager::CallRoute::Live);
  std::future<C_ApiManager::CallRoute> change =
      std::async(std::launch::async, [] { return C_ApiManager::RouteOf(api_detail::kUpdateCash); });
  {
    std::lock_guard lock(gate->m);
    gate->open = true;
  }
  gate->cv.notify_all();
  EXPECT_EQ(change.get(), C_ApiManager::CallRoute::Live);
  DB::WaitForBackgroundReplay();
  EXPECT_EQ(RequestsTo("/api/call/1/").size(), 1u);
  EXPECT_TRUE(FilePaths().empty());
}

// A portal's page with 200 is not the server's answer: the call stays at the head, and goes again
// with its request id once the server answers.
TEST_F(ReplayTest, APageThatIsNotTheServersAnswerKeepsTheCall) {
  QueueCalls(2);
  Serve({});
  server_.On("/api/call/1/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content("<html><body>Sign in to the network</body></html>", "text/html");
  });
  DB::SendLocalData();
  EXPECT_EQ(RequestsTo("/api/call/1/").size(), 1u);
  EXPECT_EQ(RequestsTo("/api/call/2/").size(), 0u);
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"api/call/1/", "api/call/2/"}));
  Serve({});
  DB::SendLocalData();
  const auto sent = RequestsTo("/api/call/1/");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Header("X-Request-Id"), sent[1].Header("X-Request-Id"));
  EXPECT_TRUE(FilePaths().empty());
}

// Each answer a replayed call can get, read as the live call reads it: only the server's own
// answer lets it leave the queue; a refusal leaves it for good and is kept for the player.
TEST_F(ReplayTest, OnlyTheServersOwnAnswerLetsACallLeaveTheQueue) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool leaves, refused;
  } cases[] = {
      {"a server error", 503, "", false, false},
      {"a bare not-found from a front end", 404, "", false, false},
      {"a proxy's page", 404, "<html><body>Not routed</body></html>", false, false},
      {"too many requests, in the envelope", 429, Envelope(429, nullptr), false, false},
      // A 200 that is not the server's word on the call keeps it: a portal's page, another
      // program's JSON, an envelope saying to try again (a token expired, too many requests, the
      // server's own failure).
      {"a portal's page with 200", 200, "<html><body>Sign in to the network</body></html>", false, false},
      {"another program's JSON with 200", 200, R"({"status":"ok"})", false, false},
      {"a token expired, in a 200 envelope", 200, Envelope(401, nullptr), false, false},
      {"too many requests, in a 200 envelope", 200, Envelope(429, nullptr), false, false},
      {"the server's failure, in a 200 envelope", 200, Envelope(500, nullptr), false, false},
      {"a bare bad request", 400, "", false, false},
      {"a bare bad gateway", 502, "", false, false},
      {"not enough gold, refused under a client error", 400, Envelope(628, nullptr), true, true},
      {"the server's refusal under a client error", 400, Envelope(400, nullptr), true, true},
      {"the server's refusal under a conflict", 409, Envelope(613, nullptr), true, true},
      {"the server's refusal in its answer", 200, Envelope(600, nullptr), true, true},
      {"the server holding the call's effect already", 200, Envelope(618, nullptr), true, false},
      {"the server's answer", 200, Envelope(200, nullptr), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueueCalls(2);
    const size_t secondBefore = RequestsTo("/api/call/2/").size();
    server_.On("/api/call/1/", [&c](auto&, auto& res) {
      res.status = c.status;
      if (!c.body.empty()) res.set_content(Gzip::Compress(c.body), "application/octet-stream");
    });
    server_.On("/api/call/2/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
    DB::SendLocalData();
    const std::vector<std::string> kept = {"api/call/1/", "api/call/2/"};
    EXPECT_EQ(FilePaths(), c.leaves ? std::vector<std::string>() : kept);
    EXPECT_EQ(RequestsTo("/api/call/2/").size() - secondBefore, c.leaves ? 1u : 0u)
        << "nothing goes ahead of a call that did not get through";
    EXPECT_EQ(DB::CallsOwed(), !c.leaves);
    const std::vector<ReplayRefusal> refused = DB::TakeRefusals();
    ASSERT_EQ(refused.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(refused[0].apiName, "api/call/1/");
    }
    // The next case starts from an empty queue.
    DB::SetDefaultTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  }
}

// A weapon purchase the server refuses takes the calls that stand on it (its ammunition, its
// upgrade, an accessory equipped on it) out of the queue unsent; the rest of the queue goes.
TEST_F(ReplayTest, ARefusedPurchaseLeavesTheQueueWithTheCallsThatStandOnIt) {
  auto weaponCall = [](const char* path, auto request) { DB::QueueCall(AnyObject(request), Str(path)); };
  weaponCall("api/weapon/BuyWeapon/", New<RQ::BuyWeaponRequestData>(7, false));
  weaponCall("api/weapon/BuyAmmo/", New<RQ::BuyAmmoRequestData>(7, 1, false, 10));
  weaponCall("api/weapon/BuyWeapon/", New<RQ::BuyWeaponRequestData>(8, false));
  auto upgrade = New<RQ::UpgradeWeaponRequestData>();
  upgrade->WeaponID = 7;
  weaponCall("api/weapon/UpgradeWeapon/", upgrade);
  auto equip = New<RQ::EquipAccessoryRequestData>();
  equip->ObjectID = "acc-1";
  equip->WeaponID = 7;
  weaponCall("api/accessory/EquipAccessory/", equip);
  weaponCall("api/weapon/BuyAmmo/", New<RQ::BuyAmmoRequestData>(8, 1, false, 10));
  std::vector<int> bought;
  std::mutex m;
  server_.On("/api/weapon/BuyWeapon/", [&](auto& req, auto& res) {
    const int id = json::parse(req.body)["Data"]["WeaponID"].template get<int>();
    std::lock_guard lock(m);
    bought.push_back(id);
    Reply(res, id == 7 ? 400 : 200, Envelope(id == 7 ? 600 : 200, nullptr));
  });
  server_.On("/api/weapon/BuyAmmo/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  server_.On("/api/weapon/UpgradeWeapon/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  server_.On("/api/accessory/EquipAccessory/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  DB::SendLocalData();
  EXPECT_TRUE(FilePaths().empty());
  {
    // The server's thread wrote the list; read it under the same lock.
    std::lock_guard lock(m);
    EXPECT_EQ(bought, (std::vector<int>{7, 8}));
  }
  EXPECT_EQ(RequestsTo("/api/weapon/BuyAmmo/").size(), 1u) << "only the second weapon's ammunition";
  EXPECT_TRUE(RequestsTo("/api/weapon/UpgradeWeapon/").empty());
  EXPECT_TRUE(RequestsTo("/api/accessory/EquipAccessory/").empty());
  const std::vector<ReplayRefusal> refused = DB::TakeRefusals();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].item.kind, ReplayItem::Kind::Weapon);
  EXPECT_EQ(refused[0].item.configId, 7);
  EXPECT_EQ(refused[0].action, ApiAction::Purchase) << "the notice names the purchase";
  EXPECT_EQ(refused[0].code, 600);
  EXPECT_TRUE(DB::TakeRefusals().empty()) << "told once";
}

// A refused upgrade brings nothing into the account that later calls stand on: it leaves the queue
// alone, and the equip of the weapon the server holds goes after it.
TEST_F(ReplayTest, ARefusedUpgradeTakesOnlyItself) {
  auto upgrade = New<RQ::UpgradeWeaponRequestData>();
  upgrade->WeaponID = 7;
  DB::QueueCall(AnyObject(upgrade), Str("api/weapon/UpgradeWeapon/"));
  DB::QueueCall(AnyObject(New<RQ::EquipWeaponRequestData>(7)), Str("api/weapon/EquipWeapon/"));
  server_.On("/api/weapon/UpgradeWeapon/", [](auto&, auto& res) { Reply(res, 400, Envelope(628, nullptr)); });
  server_.On("/api/weapon/EquipWeapon/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  DB::SendLocalData();
  EXPECT_TRUE(FilePaths().empty());
  EXPECT_EQ(RequestsTo("/api/weapon/EquipWeapon/").size(), 1u);
  const std::vector<ReplayRefusal> refused = DB::TakeRefusals();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].apiName, "api/weapon/UpgradeWeapon/");
  EXPECT_EQ(refused[0].action, ApiAction::Upgrade) << "the notice names the upgrade, not only the weapon";
  EXPECT_EQ(refused[0].code, 628);
}

// A call that stays at the head of the queue start after start is not kept silently: from the
// third start on which it did not get through, the player is told, once a start; a new head, or a
// queue that got through, starts the count again.
TEST_F(ReplayTest, AQueueThatStaysStartAfterStartIsToldToThePlayer) {
  QueueCalls(2);
  server_.On("/api/call/1/", [](auto&, auto& res) { res.status = 503; });
  for (int start = 1; start <= 4; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    DB::SendLocalData();
    DB::NoteStartReplay();
    EXPECT_EQ(DB::TakeKeptNotice(), start >= DB::kStartsBeforeTold);
    EXPECT_FALSE(DB::TakeKeptNotice()) << "once a start";
  }
  server_.On("/api/call/1/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  server_.On("/api/call/2/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  DB::SendLocalData();
  DB::NoteStartReplay();
  EXPECT_FALSE(DB::TakeKeptNotice());
  QueueCalls(1);
  server_.On("/api/call/1/", [](auto&, auto& res) { res.status = 503; });
  DB::SendLocalData();
  DB::NoteStartReplay();
  EXPECT_FALSE(DB::TakeKeptNotice()) << "the count starts again";
}

TEST_F(ReplayTest, ARefusedTokenOnTheRetryKeepsTheCallQueued) {
  QueueCalls(1);
  server_.On("/api/call/1/", [](auto&, auto& res) { res.status = 401; });
  DB::SendLocalData();
  EXPECT_EQ(RequestsTo("/api/call/1/").size(), 2u);
  EXPECT_EQ(FilePaths(), (std::vector<std::string>{"api/call/1/"}));
}

// The call queue is a file in the clear: a queued progress reset keeps the administrative
// credentials out of it, and its replay carries the configured ones.
TEST_F(ReplayTest, AQueuedProgressResetStoresNoCredentialsAndIsReplayedWithThem) {
  DB::SetAdministrativeCredentials("admin-user", "admin-pass");
  C_ApiManager::SetAdministrativeCredentials("admin-user", "admin-pass");
  auto request = New<RQ::UpdateProcessAccountRequestData>("admin-user", "admin-pass", "Nick");
  auto answer = DB::UpdateProcessAccount(request);
  DB::SetAdministrativeCredentials("", "");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(request->Pass, "admin-pass") << "the caller's request is left alone";
  DB::Queue stored;
  DB::LoadTData(DB::localAPIDataPath, stored);
  ASSERT_EQ(stored->size(), 1u);
  auto queued = (*stored)[0]->reqData.As<Ref<RQ::UpdateProcessAccountRequestData>>();
  ASSERT_TRUE(queued);
  EXPECT_TRUE(queued->User.IsNull());
  EXPECT_TRUE(queued->Pass.IsNull());
  EXPECT_EQ(queued->NickName, "Nick");

  server_.On("/api/data/UpdateZDProcessAccount/", [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  DB::SendLocalData();
  auto sent = RequestsTo("/api/data/UpdateZDProcessAccount/");
  ASSERT_EQ(sent.size(), 1u);
  json data = json::parse(sent[0].body)["Data"];
  EXPECT_EQ(data["User"], "admin-user");
  EXPECT_EQ(data["Pass"], "admin-pass");
  EXPECT_EQ(data["NickName"], "Nick");
  EXPECT_TRUE(FilePaths().empty());
}

}  // namespace
