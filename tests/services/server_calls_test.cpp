// The server calls of RequestResponeHandler against a loopback server: what the server sees, the
// markers each kind of reply gives, the server clock, protobuf bodies, telemetry and HTTPS.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/net/Gzip.h"
#include "engine/net/Http.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"
#include "services/RequestResponeHandler.h"
#include "services/WebClients.h"
#include "tests/services/LoopbackServer.h"
#include "tests/services/TestCertificates.h"

namespace fs = std::filesystem;
using nlohmann::json;
using services_test::Certificates;
using services_test::LoopbackServer;

namespace {

void Reply(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  // An opaque type, so the server sends the bytes exactly as given (it compresses JSON by itself).
  res.set_content(body, "application/octet-stream");
}

class ServerCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) errors_.push_back(line);
    });
    host_ = GameObject::Create("time")->AddComponent<TimeManager>();
    tracking_ = New<ZTracking>();
    tracking_->isTrackRealtime = true;
    ZTracking::Instance = tracking_;
    RequestResponeHandler::SetApiBaseAddress(server_.Url("/"));
    RequestResponeHandler::CurrentTime = 0.0f;
  }
  void TearDown() override {
    ZTracking::Instance = nullptr;
    RequestResponeHandler::SetApiBaseAddress("");
    DesktopApp::ExtendedWebClient::TimeoutMs = 60000;
    Http::SetMaxReplyBytes(64u << 20);
    Http::SetCaFile("");
    Debug::SetHandler(previous_);
  }

  json Post(const std::string& path, const json& data = nullptr, const std::string& token = "tok") {
    return RequestResponeHandler::PostApi(data, server_.Url(path), "Bearer ", token, true);
  }

  Engine engine_;
  LoopbackServer server_;
  Ref<TimeManager> host_;
  Ref<ZTracking> tracking_;
  std::vector<std::string> errors_;
  Debug::Handler previous_;
};

// Each kind of reply and the answer it gives the caller.
TEST_F(ServerCallsTest, RepliesAndTheMarkersTheyGive) {
  const std::string object = R"({"ReturnCode":0,"Message":null,"Data":{"a":1}})";
  server_.On("/gzip", [object](auto&, auto& res) { Reply(res, 200, Gzip::Compress(object)); });
  server_.On("/plain", [object](auto&, auto& res) { Reply(res, 200, object); });
  server_.On("/string", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("\"a-token\"")); });
  server_.On("/empty", [](auto&, auto& res) { Reply(res, 200, ""); });
  server_.On("/401", [](auto&, auto& res) { Reply(res, 401, ""); });
  server_.On("/500", [object](auto&, auto& res) { Reply(res, 500, Gzip::Compress(object)); });
  server_.On("/garbage", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("<html>")); });
  server_.On("/cut", [object](auto&, auto& res) { Reply(res, 200, Gzip::Compress(object).substr(0, 15)); });
  server_.On("/big", [](auto&, auto& res) { Reply(res, 200, std::string(5000, ' ')); });
  // Nested far past the depth limit (a few hundred bytes gzipped), and just inside it.
  server_.On("/deep", [](auto&, auto& res) {
    Reply(res, 200, Gzip::Compress(std::string(100000, '[') + std::string(100000, ']')));
  });
  server_.On("/nested", [](auto&, auto& res) { Reply(res, 200, std::string(128, '[') + std::string(128, ']')); });
  // The slow answer is still being written when the test has moved on: it keeps its own copy.
  server_.On("/slow", [object](auto&, auto& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Reply(res, 200, Gzip::Compress(object));
  });
  services_test::ClosingListener closing;
  DesktopApp::ExtendedWebClient::TimeoutMs = 400;
  Http::SetMaxReplyBytes(4096);

  const json unreadable = RequestResponeHandler::Unreadable();
  struct Case {
    std::string url, token;
    json want;
    bool logged;
  } cases[] = {
      {server_.Url("/gzip"), "tok", json::parse(object), false},
      {server_.Url("/plain"), "tok", json::parse(object), false},  // a plain reply is read as it is
      {server_.Url("/string"), "tok", "a-token", false},
      {server_.Url("/empty"), "tok", nullptr, false},
      {server_.Url("/401"), "tok", "", true},
      {server_.Url("/401"), "NRF", "NRF", true},
      {server_.Url("/401"), "", "NRF", true},
      {server_.Url("/500"), "tok", "NRF", true},
      {server_.Url("/garbage"), "tok", unreadable, true},
      {server_.Url("/cut"), "tok", unreadable, true},
      {server_.Url("/big"), "tok", "NRF", true},
      {server_.Url("/deep"), "tok", unreadable, true},
      {server_.Url("/nested"), "tok", json::parse(std::string(128, '[') + std::string(128, ']')), false},
      {closing.Url("/closed"), "tok", "NRF", true},
      {services_test::RefusedUrl("/refused"), "tok", "NRF", true},
      // Last: a call that runs out of time holds the server's other calls back for a while.
      {server_.Url("/slow"), "tok", "NRF", true},
  };
  // A failed transfer names the call and its own reason.
  errors_.clear();
  Post("/500");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("/500 failed: The server answered 500"), std::string::npos) << errors_[0];
  for (const Case& c : cases) {
    errors_.clear();
    json got = RequestResponeHandler::PostApi(nullptr, c.url, "Bearer ", c.token, true);
    // The unreadable value equals nothing, itself included.
    if (RequestResponeHandler::IsUnreadable(c.want)) {
      EXPECT_TRUE(RequestResponeHandler::IsUnreadable(got)) << c.url;
    } else {
      EXPECT_EQ(got, c.want) << c.url << " token '" << c.token << "'";
    }
    EXPECT_EQ(!errors_.empty(), c.logged) << c.url;
  }
}

// A server that let a call run out of time is not called again for as long as that call waited:
// a start-up's calls to a hung server cost it one time-out, not one each. The first call after
// the pause tries the server again.
TEST_F(ServerCallsTest, AfterACallRunsOutOfTimeTheServerRestsForAsLongAgain) {
  const std::string object = R"({"ReturnCode":0,"Message":null,"Data":{"a":1}})";
  std::atomic<int> answered{0};
  server_.On("/hung", [object](auto&, auto& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    Reply(res, 200, Gzip::Compress(object));
  });
  server_.On("/fine", [object, &answered](auto&, auto& res) {
    ++answered;
    Reply(res, 200, Gzip::Compress(object));
  });
  DesktopApp::ExtendedWebClient::TimeoutMs = 1000;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Post("/hung"), "NRF");
  const Clock::time_point timedOut = Clock::now();
  ASSERT_GE(timedOut - start, std::chrono::milliseconds(1000));
  errors_.clear();
  const json inPause = Post("/fine");
  // Only a call that ended inside the pause certainly started in it: on a machine that stalled
  // past the pause, the server was rightly tried again.
  if (Clock::now() - timedOut < std::chrono::milliseconds(500)) {
    EXPECT_EQ(inPause, "NRF") << "the call in the pause is not sent";
    EXPECT_EQ(answered.load(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("let an earlier call run out of time"), std::string::npos) << errors_[0];
  }
  std::this_thread::sleep_until(timedOut + std::chrono::milliseconds(1100));
  EXPECT_EQ(Post("/fine"), json::parse(object)) << "after the pause the server is tried again";
  EXPECT_GE(answered.load(), 1);
}

TEST_F(ServerCallsTest, RequestsAsTheServerSeesThem) {
  server_.On("/api/x/", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("{}")); });
  Post("/api/x/");
  Post("/api/x/", json{{"Data", {{"cashID", 3}}}});
  RequestResponeHandler::PostApi(nullptr, server_.Url("/api/x/"), "", "tok", true);
  RequestResponeHandler::PostApi(nullptr, server_.Url("/api/x/"), "Bearer ", "", true);
  RequestResponeHandler::GetApi(server_.Url("/api/x/"), "Bearer ", "tok", true, false);
  RequestResponeHandler::PostApi(nullptr, server_.Url("/api/x/"), "Bearer ", "NRF", true);

  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("Accept-Encoding"), "gzip,deflate");
  EXPECT_EQ(seen[0].Header("Content-Encoding"), "gzip");
  EXPECT_EQ(seen[0].Header("Authorization"), "Bearer tok") << "one blank after the scheme word";
  EXPECT_EQ(json::parse(seen[0].body), json::parse(R"({"Data":null})")) << "null data sends an empty envelope";
  EXPECT_EQ(json::parse(seen[1].body), json::parse(R"({"Data":{"cashID":3}})"));
  EXPECT_FALSE(seen[2].Has("Authorization")) << "no scheme";
  EXPECT_FALSE(seen[3].Has("Authorization")) << "no token";
  EXPECT_EQ(seen[4].method, "GET");
  EXPECT_EQ(seen[4].Header("Content-Encoding"), "gzip");
  EXPECT_EQ(seen[4].Header("Accept-Encoding"), "gzip,deflate");
  EXPECT_TRUE(seen[4].body.empty());
  EXPECT_FALSE(seen[5].Has("Authorization")) << "the failure marker is no token";
}

// Calls of one thread go over one kept-alive connection; another thread has its own.
TEST_F(ServerCallsTest, AThreadKeepsItsConnectionBetweenCalls) {
  // The library's default, so that a loaded machine's gap between two calls cannot close the
  // connection (the server's stop then waits that long at the end).
  server_.KeepIdleConnectionsFor(5);
  server_.On("/api/x/", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("{}")); });
  for (int k = 0; k < 3; ++k) Post("/api/x/");
  std::thread other([this] { Post("/api/x/"); });
  other.join();
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].remotePort, seen[0].remotePort);
  EXPECT_EQ(seen[2].remotePort, seen[0].remotePort);
  EXPECT_NE(seen[3].remotePort, seen[0].remotePort);
}

// A JSON reply may not take more than a few MiB, received or inflated, and a log names the path
// of a call but never its query (which carries the device's and the player's ids).
TEST_F(ServerCallsTest, JsonRepliesAreCappedAndLogsLeaveTheQueryOut) {
  const size_t cap = RequestResponeHandler::kMaxReplyBytes;
  server_.On("/large", [cap](auto&, auto& res) { Reply(res, 200, "\"" + std::string(cap, 'a') + "\""); });
  server_.On("/bomb", [cap](auto&, auto& res) { Reply(res, 200, Gzip::Compress(std::string(cap + 1, ' '))); });
  server_.On("/fits",
             [cap](auto&, auto& res) { Reply(res, 200, Gzip::Compress("\"" + std::string(cap - 2, 'a') + "\"")); });
  server_.On("/token", [](auto&, auto& res) { Reply(res, 200, "<html>"); });
  EXPECT_EQ(Post("/large"), "NRF");
  EXPECT_TRUE(RequestResponeHandler::IsUnreadable(Post("/bomb")));
  EXPECT_EQ(Post("/fits"), std::string(cap - 2, 'a'));
  errors_.clear();
  EXPECT_TRUE(RequestResponeHandler::IsUnreadable(
      RequestResponeHandler::GetApi(server_.Url("/token?deviceId=d-42&socialId=s-77"), "", "", true, false)));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("/token"), std::string::npos);
  EXPECT_EQ(errors_[0].find("d-42"), std::string::npos) << errors_[0];
  EXPECT_EQ(errors_[0].find("s-77"), std::string::npos) << errors_[0];
}

// The telemetry's posts go on failing after a start-up's own call did: the failure that says why
// the start-up failed stays that call's, while the telemetry's failures are still logged.
TEST_F(ServerCallsTest, TheLastFailureLeavesTheTelemetryPostsOut) {
  server_.On("/api/data/GetVersion/", [](auto&, auto& res) { Reply(res, 500, ""); });
  server_.On("/api/account/GetAccounts/", [](auto&, auto& res) { Reply(res, 503, ""); });
  for (const char* telemetry : {"/api/analytic/LogLoading/", "/api/tracking/GetTrackingSystem/", "/api/log/LogAd/"}) {
    SCOPED_TRACE(telemetry);
    server_.On(telemetry, [](auto&, auto& res) { Reply(res, 500, ""); });
    Post("/api/data/GetVersion/");
    errors_.clear();
    Post(telemetry);
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find(std::string(telemetry) + " failed: "), std::string::npos) << errors_.back();
    EXPECT_NE(RequestResponeHandler::LastFailure().find("/api/data/GetVersion/ failed: The server answered 500"),
              std::string::npos)
        << RequestResponeHandler::LastFailure();
  }
  // A later call of the game's own that fails takes its place.
  Post("/api/account/GetAccounts/");
  Post("/api/log/LogAd/");
  EXPECT_NE(RequestResponeHandler::LastFailure().find("/api/account/GetAccounts/ failed: "), std::string::npos)
      << RequestResponeHandler::LastFailure();
}

TEST_F(ServerCallsTest, GetWithReplaceAnswersTheCleanedText) {
  server_.On("/country", [](auto&, auto& res) { Reply(res, 200, "US\n"); });
  EXPECT_EQ(RequestResponeHandler::GetApi(server_.Url("/country"), "", "", false, true), "US");
}

TEST_F(ServerCallsTest, DateHeaderSetsTheServerClockAndTheReplyTimeMovesOnTheNextFrame) {
  server_.On("/dated", [](auto&, auto& res) {
    res.set_header("Date", "Thu, 05 Mar 2026 10:00:00 GMT");
    Reply(res, 200, Gzip::Compress("{}"));
  });
  server_.On("/undated", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("{}")); });
  engine_.RunFrames(30);  // drains what earlier calls posted; the game clock is half a second on
  float before = RequestResponeHandler::CurrentTime;
  RequestResponeHandler::CurrentTime = 0.0f;
  RequestResponeHandler::SetTime(DateTime::UtcNow());
  RequestResponeHandler::CurrentTime = before;
  Post("/dated");
  DateTime server(2026, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(RequestResponeHandler::ServerTime(), server);
  EXPECT_EQ(RequestResponeHandler::ApiGetTime(), 0.0f) << "the reply time is taken on the main loop";
  engine_.Step();
  float taken = RequestResponeHandler::ApiGetTime();
  EXPECT_GT(taken, 0.4f);

  Post("/undated");
  EXPECT_EQ(RequestResponeHandler::ServerTime(), server) << "no header leaves the server time";
  engine_.RunFrames(3);
  EXPECT_GT(RequestResponeHandler::ApiGetTime(), taken) << "but the reply time still moves";

  RequestResponeHandler::SetTime(std::string("Fri, 06 Mar 2026 00:00:00 GMT"));
  EXPECT_EQ(RequestResponeHandler::ServerTime(), DateTime(2026, 3, 6, 0, 0, 0, 0, DateTimeKind::Utc));
  RequestResponeHandler::SetTime(std::string("not a date"));
  EXPECT_EQ(RequestResponeHandler::ServerTime(), DateTime(2026, 3, 6, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(ServerCallsTest, ProtobufBodiesInBothForms) {
  const std::string reply = std::string("\x08\x96\x01\x00\xff", 5);
  server_.On("/api/account/CheckBan/", [reply](auto&, auto& res) { Reply(res, 200, reply); });
  server_.On("/down", [](auto&, auto& res) { Reply(res, 503, ""); });
  Bytes body = NewBytes(std::vector<uint8_t>{0x0A, 0x02, 'h', 'i'});

  Bytes got = RequestResponeHandler::PostApi(server_.Url("/api/account/CheckBan/"), body, "Bearer ", "tok");
  EXPECT_EQ(std::string(got->begin(), got->end()), reply);
  auto seen = server_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].Header("Authorization"), "Bearer tok");
  EXPECT_FALSE(seen[0].Has("Content-Encoding"));
  EXPECT_EQ(seen[0].body, std::string("\x0A\x02hi", 4)) << "the bytes go as they are";
  EXPECT_THROW(RequestResponeHandler::PostApi(server_.Url("/down"), body, "", ""), WebException);
  EXPECT_FALSE(errors_.empty()) << "the failure is logged before it is thrown";

  std::string okBytes;
  int successes = 0, failures = 0;
  RequestResponeHandler::PostAsync(
      server_.Url("/api/account/CheckBan/"), body,
      [&](const Bytes& b) {
        ++successes;
        okBytes.assign(b->begin(), b->end());
      },
      [&](std::exception_ptr) { ++failures; }, "", "");
  RequestResponeHandler::PostAsync(
      server_.Url("/down"), body, [&](const Bytes&) { ++successes; }, [&](std::exception_ptr) { ++failures; }, "", "");
  for (int i = 0; i < 600 && successes + failures < 2; ++i) {
    engine_.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(okBytes, reply);
}

TEST_F(ServerCallsTest, OneTelemetryEntryPerCallButNotForTheTelemetryPaths) {
  server_.On("/api/a/", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("{}")); });
  server_.On("/api/analytic/LogSessionInfo/", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress("{}")); });
  Post("/api/a/");
  Post("/api/fails/");
  Post("/api/analytic/LogSessionInfo/");
  RequestResponeHandler::GetApi(server_.Url("/api/analytic/LogSessionInfo/"), "", "", true, false);

  auto& entries = *tracking_->SessionTrack->apiProcess;
  ASSERT_EQ(entries.size(), 3u) << "a POST to a telemetry path is not tracked; a GET is";
  EXPECT_EQ(entries[0]->apiName.Value(), server_.Url("/api/a/"));
  EXPECT_EQ(entries[0]->apiResult, ZTracking::ApiResult::Completed);
  EXPECT_EQ(entries[1]->apiResult, ZTracking::ApiResult::RequestFail);
  EXPECT_EQ(entries[2]->apiName.Value(), server_.Url("/api/analytic/LogSessionInfo/"));

  tracking_->isTrackRealtime = false;
  Post("/api/a/");
  EXPECT_EQ(entries.size(), 3u);
}

TEST_F(ServerCallsTest, HttpsVerifiesTheServerAgainstTheTrustedAuthorities) {
  Certificates certs(fs::temp_directory_path() / ("shorehold_tls_" + std::to_string(::getpid())));
  ASSERT_TRUE(certs.Ok()) << "openssl could not make the test certificates";
  LoopbackServer tls(certs.File("server.pem"), certs.File("server.key"));
  tls.On("/api/x/", [](auto&, auto& res) { Reply(res, 200, Gzip::Compress(R"({"ok":true})")); });

  Http::SetCaFile(certs.File("ca.pem"));
  EXPECT_EQ(RequestResponeHandler::PostApi(nullptr, tls.Url("/api/x/"), "Bearer ", "tok", true),
            json::parse(R"({"ok":true})"));
  Http::SetCaFile(certs.File("other.pem"));
  EXPECT_EQ(RequestResponeHandler::PostApi(nullptr, tls.Url("/api/x/"), "Bearer ", "tok", true), "NRF");
  Http::SetCaFile("");
  EXPECT_EQ(RequestResponeHandler::PostApi(nullptr, tls.Url("/api/x/"), "Bearer ", "tok", true), "NRF")
      << "the system store does not know the test authority";
  EXPECT_EQ(tls.Requests().size(), 1u) << "an unverified server never gets the request";
}

}  // namespace
