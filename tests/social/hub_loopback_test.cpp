// The hub client against the loopback test hub: real sockets, the Beast transport and the HTTP
// client, on each client's own manual clock and main-loop queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>

#include <unistd.h>

#include "engine/net/Http.h"
#include "social/hub/SignalRManager.h"
#include "social/hub/WsTransport.h"
#include "tests/services/TestCertificates.h"
#include "tests/social/TestHub.h"

namespace social_test {
namespace {

using ::testing::ElementsAre;
using VelmorFW::EventDriven::Bind;

struct Client {
  Client(TestHub& hubServer, std::string accountId, std::string regionCode)
      : id(std::move(accountId)), region(std::move(regionCode)) {
    SignalRManager::Setup s;
    s.chatAddress = [&hubServer] { return hubServer.Address(); };
    s.accountId = [this] { return id; };
    s.accountName = [this] { return "Name " + id; };
    s.region = [this] { return region; };
    s.messageCache = [] { return 100; };
    s.messageLimit = [] { return 5; };
    s.linkedToSocial = [this] { return linked; };
    s.deviceId = [this] { return device; };
    s.activeScene = [] { return std::string("scene_Feature"); };
    s.productName = [] { return std::string("Shorehold"); };
    s.serverNow = [] { return DateTime::FromUnixSeconds(1767139200); };
    s.now = [this] { return clock.load(); };
    s.post = [this](std::function<void()> fn) {
      std::lock_guard lock(m);
      posted.push_back(std::move(fn));
      cv.notify_all();
    };
    hub = std::make_unique<SignalRManager>(s);
    hub->ShowPopupOk.AddListener(Bind<&Client::OnPopup>(this));
    hub->LobbyInfoChange.AddListener(Bind<&Client::OnLobby>(this));
    hub->ShowPopupOkWithAction.AddListener(Bind<&Client::OnPopupWithAction>(this));
  }
  ~Client() { hub.reset(); }

  // Runs the main loop's work once, waiting a little for some to arrive.
  void Pump() {
    std::vector<std::function<void()>> batch;
    {
      std::unique_lock lock(m);
      cv.wait_for(lock, std::chrono::milliseconds(2), [this] { return !posted.empty(); });
      batch.swap(posted);
    }
    for (auto& fn : batch) fn();
    const auto before = std::chrono::steady_clock::now();
    hub->Tick();
    longestTick = std::max(longestTick, std::chrono::steady_clock::now() - before);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& l : hub->GetChatList())
      out.push_back(std::to_string(l.chatType) + " " + l.accountId + ": " + l.message);
    return out;
  }
  void OnPopup(Str) { log.push_back("popup"); }
  void OnLobby() { log.push_back("lobby"); }
  void OnPopupWithAction(Str, SignalRManager::Action, SignalRManager::Action) { log.push_back("sign-out warning"); }

  std::string id, region;
  std::string device = "device-" + id;
  bool linked = false;
  std::chrono::steady_clock::duration longestTick{};
  std::atomic<double> clock{100};
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::function<void()>> posted;
  std::vector<std::string> log;
  std::unique_ptr<SignalRManager> hub;
};

// Pumps every client until `done` holds; bounded.
bool PumpUntil(const std::function<bool()>& done, const std::vector<Client*>& clients) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    for (Client* c : clients) c->Pump();
  }
  return true;
}

bool ConnectTo(TestHub& server, Client& c) {
  c.hub->Connect();
  return PumpUntil([&] { return c.hub->SignalRConnected() && server.Invocations(c.id).size() >= 2; }, {&c});
}

class HubLoopbackTest : public ::testing::Test {
 protected:
  bool Until(const std::function<bool()>& done, const std::vector<Client*>& clients) {
    return PumpUntil(done, clients);
  }
  bool Connect(Client& c) { return ConnectTo(server, c); }
  size_t Count(const std::string& path) {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }

  TestHub server;
};

TEST_F(HubLoopbackTest, ARealConnectCarriesTheHeadersOnEveryStep) {
  Client a(server, "acc-a", "VN");
  ASSERT_TRUE(Connect(a));
  std::vector<std::string> steps;
  for (const auto& r : server.Requests()) {
    steps.push_back(r.path);
    EXPECT_EQ(r.headers.at("username"), "acc-a");
    EXPECT_EQ(r.headers.at("roles"), "Invoker");
  }
  EXPECT_THAT(steps, ElementsAre("/signalr/negotiate", "/signalr/connect", "/signalr/start"));
  EXPECT_THAT(server.Invocations("acc-a"), ElementsAre(R"({"H":"ChatHub","M":"GetMessageCache","A":["VN"],"I":0})",
                                                       R"({"H":"ChatHub","M":"SendPosition","A":[1],"I":1})"));
}

TEST_F(HubLoopbackTest, APushedKickShowsTheDialogThenTheLobbyChange) {
  Client a(server, "acc-a", "VN");
  ASSERT_TRUE(Connect(a));
  server.Push("acc-a", "ReceivePrivateMessage", "[4]");
  ASSERT_TRUE(Until([&] { return a.log.size() >= 2; }, {&a}));
  EXPECT_THAT(a.log, ElementsAre("popup", "lobby"));
}

TEST_F(HubLoopbackTest, LinesArriveWhereTheirChannelSendsThem) {
  Client a(server, "a", "VN"), b(server, "b", "VN"), c(server, "c", "TH");
  ASSERT_TRUE(Connect(a));
  ASSERT_TRUE(Connect(b));
  ASSERT_TRUE(Connect(c));
  ASSERT_TRUE(a.hub->SendChatMessage("VN", 1, "A", 0, 0, "hello all", "Viet Nam", true));
  ASSERT_TRUE(a.hub->SendChatMessage("VN", 2, "A", 0, 0, "hello VN", "Viet Nam", true));
  ASSERT_TRUE(a.hub->SendChatMessage("b", 3, "A", 0, 0, "hello b", "Viet Nam", true));
  ASSERT_TRUE(Until([&] { return b.Lines().size() >= 3 && c.Lines().size() >= 1; }, {&a, &b, &c}));
  // c's region line would have come before a's friend line, and a's friend line reached b.
  ASSERT_TRUE(Until([&] { return server.Invocations("c").size() >= 2; }, {&a, &b, &c}));
  EXPECT_THAT(b.Lines(), ElementsAre("1 a: hello all", "2 a: hello VN", "3 a: hello b"));
  EXPECT_THAT(c.Lines(), ElementsAre("1 a: hello all"));
  EXPECT_THAT(a.Lines(), ElementsAre("1 VN: hello all", "2 VN: hello VN", "3 b: hello b"));
}

TEST_F(HubLoopbackTest, ADroppedSocketReconnectsFromTheLastMessageAndGetsWhatItMissed) {
  Client a(server, "a", "VN"), b(server, "b", "VN");
  ASSERT_TRUE(Connect(a));
  ASSERT_TRUE(Connect(b));
  ASSERT_TRUE(a.hub->SendChatMessage("VN", 1, "A", 0, 0, "before", "", true));
  ASSERT_TRUE(Until([&] { return b.Lines().size() == 1; }, {&a, &b}));
  server.DropSocket("b");
  // b's loop (which makes the attempt) runs again only once the hub has kept the line b misses.
  ASSERT_TRUE(server.WaitFor([&] { return b.hub->ConnectionState() == HubState::Reconnecting; }));
  ASSERT_TRUE(a.hub->SendChatMessage("VN", 1, "A", 0, 0, "missed", "", true));
  ASSERT_TRUE(Until([&] { return server.Invocations("a").size() >= 4; }, {&a}));
  const size_t positionsBefore = server.Invocations("b").size();
  EXPECT_EQ(b.Lines().size(), 1u);
  ASSERT_TRUE(Until([&] { return b.Lines().size() == 2; }, {&a, &b}));
  EXPECT_THAT(b.Lines(), ElementsAre("1 a: before", "1 a: missed"));
  ASSERT_TRUE(Until([&] { return server.Invocations("b").size() > positionsBefore; }, {&a, &b}));
  EXPECT_THAT(server.Invocations("b").back(), ::testing::HasSubstr(R"("M":"SendPosition","A":[1])"));
  const auto requests = server.Requests();
  auto reconnect =
      std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/signalr/reconnect"; });
  ASSERT_NE(reconnect, requests.end());
  EXPECT_THAT(reconnect->query, ::testing::HasSubstr("&messageId=3"));
  EXPECT_EQ(reconnect->headers.at("username"), "b");
}

TEST_F(HubLoopbackTest, AFailingNegotiationIsRetriedAtAPace) {
  server.FailNegotiate(1000);
  Client a(server, "a", "VN");
  a.hub->Connect();
  for (int step = 0; step < 50; ++step) {  // 5 s of the client's clock
    ASSERT_TRUE(Until([&] { return a.hub->ConnectionState() != HubState::Negotiating; }, {&a}));
    a.Pump();
    a.clock = a.clock.load() + 0.1;
  }
  EXPECT_GE(Count("/signalr/negotiate"), 2u);
  EXPECT_LE(Count("/signalr/negotiate"), 4u);
}

// An upgrade the hub refuses, never answers or answers a byte at a time ends as a failed connect
// (a refusal at once, the others at the connect deadline), and no tick of the loop waits for the
// socket, then or after. A frame is 1/60 s; the bound leaves a loaded machine room (the fault held
// a tick for most of 30 s).
TEST_F(HubLoopbackTest, AnUpgradeThatNeverCompletesClosesWithinTheConnectDeadlineWhileTicksStayShort) {
  struct Case {
    const char* name;
    TestHub::Upgrade how;
    bool clockRuns;  // a refusal needs no deadline to close
  };
  const Case cases[] = {
      {"refused", TestHub::Upgrade::Refuse, false},
      {"silent", TestHub::Upgrade::Silent, true},
      {"trickled 101", TestHub::Upgrade::Trickle, true},
  };
  constexpr double kConnectDeadline = 0.5;
  server.SetTimeouts(20, 30, kConnectDeadline);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetUpgrade(c.how);
    Client a(server, "a", "VN");
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    a.hub->Connect();
    while (a.hub->ConnectionState() != HubState::Closed && elapsed() < 10) {
      if (c.clockRuns) a.clock = 100 + elapsed();
      a.Pump();
    }
    ASSERT_EQ(a.hub->ConnectionState(), HubState::Closed);
    EXPECT_LT(elapsed(), kConnectDeadline + 3);
    for (int i = 0; i < 30; ++i) a.Pump();
    EXPECT_LT(a.longestTick, std::chrono::milliseconds(100));
    EXPECT_EQ(a.hub->ConnectionState(), HubState::Closed);
  }
  EXPECT_EQ(Count("/signalr/start"), 0u);
}

TEST_F(HubLoopbackTest, ADropUnderAOneSecondDisconnectTimeoutReconnects) {
  server.SetTimeouts(20, 1, 5);
  Client a(server, "a", "VN");
  ASSERT_TRUE(Connect(a));
  server.DropSocket("a");
  // The client's clock stands still: the first attempt goes at once, not after a wait longer than
  // the hub's disconnect time-out.
  // The client counts itself connected once its start is answered, which can come before the hub
  // has recorded the new socket: the wait is for both.
  ASSERT_TRUE(Until(
      [&] { return Count("/signalr/reconnect") == 1 && a.hub->SignalRConnected() && server.Connected("a"); }, {&a}));
  EXPECT_EQ(Count("/signalr/negotiate"), 1u);
}

TEST_F(HubLoopbackTest, OnlyTheOwnAccountSignsAPlayerOut) {
  Client a(server, "a", "VN"), b(server, "b", "VN");
  a.linked = true;
  ASSERT_TRUE(Connect(a));
  ASSERT_TRUE(Connect(b));
  b.hub->SendPrivateMessage(Str("a"), SignalRHub::LoginOnOtherDevice, Str(""));
  ASSERT_TRUE(server.WaitFor([&] { return server.Invocations("b").size() >= 3; }));
  // A later frame to a shows that b's notice has been handled by then.
  server.Push("a", "ReceivePrivateMessage", "[1]");
  ASSERT_TRUE(Until([&] { return !a.log.empty(); }, {&a, &b}));
  EXPECT_THAT(a.log, ElementsAre("popup"));
  server.Push("a", "ReceivePrivateMessage", R"([12,"a",""])");
  ASSERT_TRUE(Until([&] { return a.log.size() >= 2; }, {&a, &b}));
  EXPECT_THAT(a.log, ElementsAre("popup", "sign-out warning"));
}

TEST_F(HubLoopbackTest, ASignInIsAnnouncedAsTheAccountOnceConnectedAsIt) {
  // The new device switches to the old account before its hub connection is up: the notice waits
  // for the connection as that account and carries the device, whose own copy is an echo.
  Client fresh(server, "a", "VN");
  fresh.linked = true;
  fresh.hub->AnnounceSignIn(Str("a"));
  ASSERT_TRUE(Connect(fresh));
  ASSERT_TRUE(Until([&] { return server.Invocations("a").size() >= 3; }, {&fresh}));
  EXPECT_THAT(server.Invocations("a").back(),
              ::testing::HasSubstr(R"("M":"SendPrivateMessage","A":["a",12,"device-a"])"));
  server.Push("a", "ReceivePrivateMessage", R"([12,"a","device-a"])");
  server.Push("a", "ReceivePrivateMessage", "[1]");
  ASSERT_TRUE(Until([&] { return !fresh.log.empty(); }, {&fresh}));
  EXPECT_THAT(fresh.log, ElementsAre("popup"));
  // Another device of the same account is signed out.
  server.Push("a", "ReceivePrivateMessage", R"([12,"a","device-old"])");
  ASSERT_TRUE(Until([&] { return fresh.log.size() >= 2; }, {&fresh}));
  EXPECT_THAT(fresh.log, ElementsAre("popup", "sign-out warning"));
}

TEST_F(HubLoopbackTest, ASlowStartAnswerStillConnects) {
  server.SetTimeouts(20, 30, 0.5);
  server.DelayStart(std::chrono::milliseconds(300));
  Client a(server, "a", "VN");
  a.hub->Connect();
  ASSERT_TRUE(Until([&] { return Count("/signalr/start") == 1; }, {&a}));
  // The init frame's deadline passes while the start answer is on its way.
  a.clock = a.clock.load() + 2;
  ASSERT_TRUE(Until([&] { return a.hub->SignalRConnected(); }, {&a}));
}

TEST_F(HubLoopbackTest, AThirdLobbyMemberIsRefused) {
  Client a(server, "a", "VN");
  ASSERT_TRUE(Connect(a));
  for (const char* id : {"a", "b", "c"}) server.Push("a", "AddUser", std::string("[\"") + id + "\"]");
  ASSERT_TRUE(Until([&] { return std::count(a.log.begin(), a.log.end(), "lobby") == 3; }, {&a}));
  EXPECT_THAT(a.hub->GetUserInLobby(), ElementsAre("a", "b"));
  EXPECT_TRUE(a.hub->IsHost("a"));
}

// The hub over TLS, with throw-away certificates: the HTTP client and the socket both trust the
// test authority through the CA file setting, restored afterwards.
class HubTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certs.Ok()) << "openssl could not make the test certificates";
    ASSERT_TRUE(certs.AddServer("elsewhere", "elsewhere.test", "DNS:elsewhere.test"));
  }
  void TearDown() override { Http::SetCaFile(""); }
  TestHub::Tls Served(const std::string& name) const { return {certs.File(name + ".pem"), certs.File(name + ".key")}; }

  services_test::Certificates certs{std::filesystem::temp_directory_path() /
                                    ("shorehold_hub_tls_" + std::to_string(::getpid()))};
};

TEST_F(HubTlsTest, ChatLinesCrossAVerifiedSecureSocket) {
  TestHub server(Served("server"));
  ASSERT_EQ(server.Address().rfind("https://", 0), 0u);
  Http::SetCaFile(certs.File("ca.pem"));
  Client a(server, "a", "VN"), b(server, "b", "VN");
  ASSERT_TRUE(ConnectTo(server, a));
  ASSERT_TRUE(ConnectTo(server, b));
  ASSERT_TRUE(a.hub->SendChatMessage("VN", 1, "A", 0, 0, "over tls", "Viet Nam", true));
  ASSERT_TRUE(PumpUntil([&] { return !b.Lines().empty(); }, {&a, &b}));
  EXPECT_THAT(b.Lines(), ElementsAre("1 a: over tls"));
  const auto requests = server.Requests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/signalr/connect"; }),
            2);
}

TEST_F(HubTlsTest, APeerThatFailsTheCertificateCheckGetsNoUpgradeAndSendsNoFrame) {
  struct Case {
    const char* what;
    std::string served, trusted, host, error;
  };
  const std::vector<Case> cases = {
      {"verified", "server", "ca", "127.0.0.1", ""},
      {"signed by an authority not trusted", "server", "other", "127.0.0.1", "unable to get local issuer certificate"},
      {"the system's store alone", "server", "", "127.0.0.1", "unable to get local issuer certificate"},
      {"naming another host", "elsewhere", "ca", "127.0.0.1", "IP address mismatch"},
      {"a name the certificate lacks", "server", "ca", "localhost", "hostname mismatch"},
      {"an unreadable authority file", "server", "missing", "127.0.0.1", "cannot load the certificate authorities"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestHub server(Served(c.served));
    BeastWsOptions options;
    if (!c.trusted.empty()) options.caFile = certs.File(c.trusted + ".pem");
    auto transport = MakeBeastWssTransport(options);
    std::atomic<int> frames{0};
    WsEvents events;
    events.onText = [&frames](std::string_view) { ++frames; };
    const std::string address = server.Address();  // https://127.0.0.1:<port>/
    const std::string port = address.substr(address.rfind(':') + 1, address.size() - address.rfind(':') - 2);
    const std::string url = "wss://" + c.host + ":" + port + "/signalr/connect?x=1";
    std::string error = transport->Open(url, {{"username", "a"}, {"roles", "Invoker"}}, 5000, std::move(events));
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_TRUE(server.WaitFor([&] { return frames.load() == 1; })) << "the hub's first frame";
    } else {
      EXPECT_THAT(error, ::testing::HasSubstr(c.error));
      EXPECT_THAT(error, ::testing::StartsWith("TLS: "));
      EXPECT_FALSE(server.Connected("a"));
      for (const auto& r : server.Requests()) EXPECT_NE(r.path, "/signalr/connect") << "the upgrade was sent";
    }
    transport->Close();
    if (!c.error.empty()) {
      EXPECT_EQ(frames.load(), 0);
    }
    if (c.host == "localhost") {
      EXPECT_THAT(server.ServerNames(), ::testing::Contains("localhost"));
    }
    if (c.host == "127.0.0.1") {
      EXPECT_THAT(server.ServerNames(), ::testing::Each("")) << "no server name for an address";
    }
  }
}

TEST(WsUrl, SchemesPortsAndTargets) {
  struct Case {
    std::string url;
    bool ok, secure;
    std::string host, port, target;
  };
  const std::vector<Case> cases = {
      {"ws://hub.test/signalr/connect?a=1", true, false, "hub.test", "80", "/signalr/connect?a=1"},
      {"wss://hub.test/signalr", true, true, "hub.test", "443", "/signalr"},
      {"wss://hub.test:8443?a=1", true, true, "hub.test", "8443", "/?a=1"},
      {"https://hub.test/", false, false, "", "", ""},
      {"wss://user@hub.test/", false, false, "", "", ""},
      {"wss://hub.test:44x/", false, false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    bool secure = false;
    std::string host, port, target;
    ASSERT_EQ(SplitWsUrl(c.url, secure, host, port, target), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(secure, c.secure);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(target, c.target);
  }
}

}  // namespace
}  // namespace social_test
