// The hub protocol on a scripted transport, HTTP function and clock: the handshake, frames both
// ways, keep-alive, reconnect, time-outs and abort, pinned by golden frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tests/social/HubFakes.h"

namespace social_test {
namespace {

using ::testing::ElementsAre;

// The percent-encoded form of [{"name":"chathub"}], with the hub name in lower case although the
// frames say ChatHub.
const std::string kData = "connectionData=%5B%7B%22name%22%3A%22chathub%22%7D%5D";
// The token is tok+1/x. Its plus and slash have to arrive escaped, since a bare plus in a query
// can be read as a space.
const std::string kToken = "connectionToken=tok%2B1%2Fx";

// Logs state changes by their capitalised names and the other events in lower case, so "Connected"
// is the state and "connected" the event. The callbacks capture this object, so it must outlive
// the connections that use them.
struct Recorder {
  std::vector<std::string> log;
  HubConnection::Events Events() {
    HubConnection::Events e;
    e.stateChanged = [this](HubState, HubState to) { log.push_back(HubStateName(to)); };
    e.connected = [this] { log.push_back("connected"); };
    e.reconnected = [this] { log.push_back("reconnected"); };
    e.closed = [this] { log.push_back("closed"); };
    return e;
  }
};

// Every connection a test makes shares one fake network and one log. A test that makes several
// must clear whatever the earlier ones left there before it compares.
class HubConnectionTest : public ::testing::Test {
 protected:
  std::shared_ptr<HubConnection> Make() { return HubConnection::Create(net.Options(), rec.Events()); }
  // Start, the init frame and start: Connected.
  std::shared_ptr<HubConnection> Connected() {
    auto c = Make();
    c->Start();
    net.Deliver(R"({"C":"s-0,1","S":1,"M":[]})");
    net.Drain();
    // Cleared after the drain, because the handshake's events are logged only when the posted work
    // runs. The requests in net.calls are kept, so later counts include negotiate and start.
    rec.log.clear();
    return c;
  }
  std::vector<std::string> Urls() {
    std::vector<std::string> urls;
    for (const auto& call : net.calls) urls.push_back(call.method + " " + call.url);
    return urls;
  }
  FakeNet net;
  Recorder rec;
};

TEST_F(HubConnectionTest, HandshakeGoesNegotiateConnectStartWithTheHeadersOnEach) {
  auto c = Make();
  EXPECT_FALSE(c->Send("GetTime", {}));
  c->Start();
  // The fake answers negotiate inside Start, so the transport is already open here and only the
  // init frame is awaited.
  EXPECT_EQ(c->State(), HubState::Connecting);
  ASSERT_EQ(net.opened.size(), 1u);
  EXPECT_EQ(net.opened[0].url, "ws://hub.test/chat/signalr/connect?transport=webSockets&clientProtocol=1.5&" + kToken +
                                   "&" + kData + "&tid=0");
  // An open socket is not enough: sending is refused until the init frame has come and the start
  // request has been answered.
  EXPECT_FALSE(c->Send("GetTime", {}));  // not started yet
  net.Deliver(R"({"C":"s-0,1","S":1,"M":[]})");
  net.Drain();
  EXPECT_THAT(Urls(), ElementsAre("GET http://hub.test/chat/signalr/negotiate?clientProtocol=1.5&" + kData,
                                  "GET http://hub.test/chat/signalr/start?transport=webSockets&clientProtocol=1.5&" +
                                      kToken + "&" + kData));
  const WsTransport::Headers headers{{"username", "acc-1"}, {"roles", "Invoker"}};
  for (const auto& call : net.calls) {
    EXPECT_EQ(call.headers, headers);
    EXPECT_EQ(call.timeoutMs, 30000);
  }
  EXPECT_EQ(net.opened[0].headers, headers);
  EXPECT_THAT(rec.log, ElementsAre("Negotiating", "Connecting", "Connected", "connected"));
  EXPECT_EQ(c->MessageId(), "s-0,1");
}

// The helper's handshake sends no invocation, so the first Send here gets number 0.
TEST_F(HubConnectionTest, InvocationsCountFromZeroAndTheirResultsClearThem) {
  auto c = Connected();
  ASSERT_TRUE(c->Send("SendChatMessage", {std::string("VN"), int64_t{2}, std::string("Ann \"A\""), true,
                                          std::vector<std::string>{"a", "b"}}));
  ASSERT_TRUE(c->Send("GetTime", {}));
  EXPECT_THAT(net.sent,
              ElementsAre(R"({"H":"ChatHub","M":"SendChatMessage","A":["VN",2,"Ann \"A\"",true,["a","b"]],"I":0})",
                          R"({"H":"ChatHub","M":"GetTime","A":[],"I":1})"));
  EXPECT_EQ(c->PendingInvocations(), 2u);
  // Results are matched as the frame arrives, without a drain. An error result settles its
  // invocation just as a success does, and the progress frame for 1, which is already settled,
  // leaves the count at zero.
  net.Deliver(R"({"I":"0"})");
  net.Deliver(R"({"I":"1","E":"failed","H":true})");
  net.Deliver(R"({"I":"P|1","P":{}})");
  EXPECT_EQ(c->PendingInvocations(), 0u);
}

TEST_F(HubConnectionTest, NegotiateFailuresCloseWithoutATransport) {
  // The replies fail in different ways: an error status, a body that is not JSON, a missing token,
  // an empty token, unclosed deep nesting and a default reply.
  const std::vector<HttpReply> cases = {FakeNet::Ok("", 500),
                                        FakeNet::Ok("not json"),
                                        FakeNet::Ok(R"({"Url":"/signalr"})"),
                                        FakeNet::Ok(R"({"ConnectionToken":""})"),
                                        FakeNet::Ok("[" + std::string(100, '[') + "]"),
                                        HttpReply{}};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    net.replies["/negotiate"] = cases[i];
    // The network and the log are shared by all the cases, so leftovers of the previous one would
    // spoil the checks below.
    net.opened.clear();
    rec.log.clear();
    auto c = Make();
    c->Start();
    net.Drain();
    EXPECT_EQ(c->State(), HubState::Closed);
    EXPECT_TRUE(net.opened.empty());
    // "Connecting" is absent from the log because the failure comes before a transport is tried.
    EXPECT_THAT(rec.log, ElementsAre("Negotiating", "Closed", "closed"));
  }
}

TEST_F(HubConnectionTest, StartOrUpgradeFailuresClose) {
  net.refuseOpen = true;
  auto refused = Make();
  refused->Start();
  EXPECT_EQ(refused->State(), HubState::Closed);

  net.refuseOpen = false;
  // The socket opens and the init frame arrives, but the start request gets an unexpected answer.
  // This reply stays in place for the next connection, which never gets as far as start.
  net.replies["/start"] = FakeNet::Ok(R"({"Response":"nope"})");
  auto badStart = Make();
  badStart->Start();
  net.Deliver(R"({"S":1,"M":[]})");
  EXPECT_EQ(badStart->State(), HubState::Closed);

  // No init frame within the transport's connect time-out.
  auto silent = Make();
  silent->Start();
  // At 4.9 s the connection still waits; at 5.1 s it gives up. The time-out is noticed in Tick, so
  // moving the clock alone changes nothing.
  net.Advance(4.9);
  silent->Tick();
  EXPECT_EQ(silent->State(), HubState::Connecting);
  net.Advance(0.2);
  silent->Tick();
  EXPECT_EQ(silent->State(), HubState::Closed);
}

TEST_F(HubConnectionTest, CallsDispatchByNameWithoutCaseAndOddFramesAreDropped) {
  auto c = Connected();
  std::vector<std::string> seen;
  c->On("receiveChatMessage", [&](const HubArgs& a) { seen.push_back("chat " + a.Text(0).value_or("?")); });
  // This handler throws in the third frame, ahead of a chat call in the same frame. The "chat 7"
  // below shows that the fault ends only its own call.
  c->On("Spin", [&](const HubArgs&) { throw std::runtime_error("handler fault"); });
  // The padded frame is valid JSON but eight bytes over the size limit. The 40 brackets are
  // balanced, and [1,2] is valid too but is not an envelope object.
  const std::vector<std::string> frames = {
      R"({"C":"c-2","M":[{"H":"chathub","M":"RECEIVECHATMESSAGE","A":["x"]},{"H":"ChatHub","M":"Unknown","A":[]}],"G":"g-1"})",
      R"({"C":"c-3","M":[{"H":"OtherHub","M":"ReceiveChatMessage","A":["other hub"]}]})",
      R"({"M":[{"H":"ChatHub","M":"Spin","A":["n",1]},{"H":"ChatHub","M":"ReceiveChatMessage","A":[7]}]})",
      R"({"M":[{"H":"ChatHub","M":"ReceiveChatMessage","A":"not a list"},5,{"H":1}]})",
      "{\"M\":[" + std::string(HubConnection::kMaxFrameBytes, ' ') + "]}",
      std::string(40, '[') + std::string(40, ']'),
      "[1,2]",
      "{broken",
      "",
      "\xff\xfe",
  };
  for (const auto& f : frames) EXPECT_NO_THROW(net.Deliver(f));
  EXPECT_NO_THROW(net.Drain());
  EXPECT_THAT(seen, ElementsAre("chat x", "chat 7"));
  // The frame for another hub still moves the cursor to c-3. The later frames carry no cursor, and
  // the missing G in c-3 does not wipe the groups token g-1.
  EXPECT_EQ(c->MessageId(), "c-3");
  EXPECT_EQ(c->GroupsToken(), "g-1");
  EXPECT_EQ(c->State(), HubState::Connected);
}

TEST_F(HubConnectionTest, KeepAliveSilenceReconnectsWithTheLastCursorAndGroups) {
  auto c = Connected();
  net.Deliver(R"({"C":"c-9","G":"grp/1","M":[]})");
  // The scripted keep-alive time-out is 20 s. 19 s, a keep-alive and another 19 s stay under it,
  // while without that frame the silence would be 38 s.
  net.Advance(19);
  net.Deliver("{}");  // a keep-alive resets the silence
  net.Advance(19);
  c->Tick();
  EXPECT_EQ(c->State(), HubState::Connected);
  net.Advance(2);
  c->Tick();  // 21 s of silence: the link is taken as lost
  EXPECT_EQ(c->State(), HubState::Reconnecting);
  EXPECT_FALSE(c->Send("GetTime", {}));
  net.Advance(2);
  c->Tick();  // the first attempt
  ASSERT_EQ(net.opened.size(), 2u);
  EXPECT_EQ(net.opened[1].url, "ws://hub.test/chat/signalr/reconnect?transport=webSockets&clientProtocol=1.5&" +
                                   kToken + "&" + kData + "&tid=2&messageId=c-9&groupsToken=grp%2F1");
  // No init frame is delivered for the new socket: a reconnect counts as connected once its
  // transport opens.
  net.Drain();
  EXPECT_THAT(rec.log, ElementsAre("Reconnecting", "Connected", "reconnected"));
  // The two calls are the negotiate and start of the first handshake, which Connected() leaves in
  // the list.
  EXPECT_EQ(net.calls.size(), 2u);  // no second start
  EXPECT_TRUE(c->Send("GetTime", {}));
}

TEST_F(HubConnectionTest, ReconnectAttemptsArePacedAndEndAtTheDisconnectTimeout) {
  auto c = Connected();
  // Set only after the handshake, so the first socket opens and each later attempt is refused.
  net.refuseOpen = true;
  net.DropSocket();
  // The 40 steps run past the 30 s limit, so an attempt made after giving up would show in the
  // count. Attempts at 0, 2, 4 and so on to 30 s make 16.
  for (int i = 0; i < 40; ++i) {
    c->Tick();
    net.Advance(1);
  }
  // One attempt at once, then one every 2 s until 30 s have passed since the drop.
  EXPECT_EQ(net.opened.size(), 1u + 16u);
  net.Drain();
  EXPECT_EQ(c->State(), HubState::Closed);
  EXPECT_THAT(rec.log, ElementsAre("Reconnecting", "Closed", "closed"));
}

// A hub that takes every reconnect and then says nothing drops each one at its keep-alive time-out:
// the client goes on reconnecting, never sooner than 2 s after its last attempt.
TEST_F(HubConnectionTest, AHubThatTakesEveryReconnectAndFallsSilentIsStillReconnectedAtTheSpacing) {
  std::string& negotiate = net.replies["/negotiate"].body;
  // Has to happen before Connected(), which reads the reply. The 23 characters are exactly the old
  // key and value; if the fake's reply no longer contains them, replace throws instead of leaving
  // the time-out unchanged.
  negotiate.replace(negotiate.find("\"KeepAliveTimeout\":20.0"), 23, "\"KeepAliveTimeout\":0.5");
  auto c = Connected();
  std::vector<double> attempts;
  for (int i = 0; i < 100; ++i) {  // 10 s
    const size_t before = net.opened.size();
    c->Tick();
    if (net.opened.size() > before) attempts.push_back(net.clock.load());
    net.Advance(0.1);
  }
  ASSERT_GE(attempts.size(), 4u) << "each drop is reconnected";
  // The ticks cover just under 10 s, and a spacing of 2 s leaves room for at most five attempts,
  // as at 0, 2, 4, 6 and 8 s.
  EXPECT_LE(attempts.size(), 5u);
  // The small tolerance absorbs rounding, since the clock is a sum of 0.1 steps that binary
  // floating point cannot hold exactly.
  for (size_t i = 1; i < attempts.size(); ++i) EXPECT_GE(attempts[i] - attempts[i - 1], 2.0 - 1e-6) << "attempt " << i;
  net.Drain();
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "reconnected"), static_cast<long>(attempts.size()));
  EXPECT_NE(c->State(), HubState::Closed) << "a reconnect that opens resets the disconnect time-out";
}

TEST_F(HubConnectionTest, ServerDisconnectAndReconnectRequests) {
  auto d = Connected();
  net.Deliver(R"({"D":1})");
  EXPECT_EQ(d->State(), HubState::Closed);
  // Drops the handshake's requests, so that the emptiness check sees only what Close sends.
  net.calls.clear();
  d->Close();
  EXPECT_TRUE(net.calls.empty());  // closed already: no abort

  auto t = Connected();
  net.Deliver(R"({"T":1})");
  EXPECT_EQ(t->State(), HubState::Reconnecting);
}

TEST_F(HubConnectionTest, CloseSendsAbortAndNothingFollowsTheClosedEvent) {
  auto c = Connected();
  c->On("Spin", [&](const HubArgs&) { rec.log.push_back("spin"); });
  // Left undrained on purpose: this call is posted before Close, so it must still reach its
  // handler, ahead of the closing events.
  net.Deliver(R"({"M":[{"H":"ChatHub","M":"Spin","A":[]}]})");
  net.calls.clear();
  c->Close();
  ASSERT_EQ(net.calls.size(), 1u);
  EXPECT_EQ(net.calls[0].method, "POST");
  EXPECT_EQ(net.calls[0].url,
            "http://hub.test/chat/signalr/abort?transport=webSockets&clientProtocol=1.5&" + kToken + "&" + kData);
  // Arrives after Close and must not be dispatched; the log below holds a single "spin".
  net.Deliver(R"({"M":[{"H":"ChatHub","M":"Spin","A":[]}]})");
  net.Drain();
  EXPECT_THAT(rec.log, ElementsAre("spin", "Closed", "closed"));
  EXPECT_FALSE(c->Send("GetTime", {}));
}

// Frames that arrive before the owner has run what was posted reach it in one post, in order; a
// frame after another event is posted after that event.
TEST_F(HubConnectionTest, FramesWaitingForTheOwnerShareOnePostButNeverPassAnEvent) {
  auto c = Connected();
  c->On("Spin", [&](const HubArgs& a) { rec.log.push_back("spin " + a.Text(0).value_or("?")); });
  auto spin = [](const std::string& n) { return R"({"M":[{"H":"ChatHub","M":"Spin","A":[")" + n + R"("]}]})"; };
  net.Deliver(spin("1"));
  net.Deliver(spin("2"));
  EXPECT_EQ(net.posted.size(), 1u);
  net.DropSocket();
  net.Advance(2);
  c->Tick();  // reconnects on a new transport
  ASSERT_EQ(c->State(), HubState::Connected);
  // The reconnect events are still waiting to run. Adding this frame to the first post would run
  // spin 3 before "Reconnecting".
  net.Deliver(spin("3"));
  net.Drain();
  EXPECT_THAT(rec.log, ElementsAre("spin 1", "spin 2", "Reconnecting", "Connected", "reconnected", "spin 3"));
  net.Deliver(spin("4"));  // the owner ran the last post: this one needs its own
  net.Deliver(spin("5"));
  EXPECT_EQ(net.posted.size(), 1u);
  net.Drain();
  EXPECT_THAT(rec.log, ElementsAre("spin 1", "spin 2", "Reconnecting", "Connected", "reconnected", "spin 3", "spin 4",
                                   "spin 5"));
}

TEST_F(HubConnectionTest, FramesOfAReplacedTransportAreDropped) {
  auto c = Connected();
  auto* old = net.live.back();
  // Copies the old transport's callbacks while it is still live, so the test can fire them after
  // the connection has moved to a new one.
  auto oldEvents = old->events;
  net.DropSocket();
  net.Advance(2);
  c->Tick();
  ASSERT_EQ(c->State(), HubState::Connected);
  int calls = 0;
  c->On("Spin", [&](const HubArgs&) { ++calls; });
  oldEvents.onText(R"({"C":"late","M":[{"H":"ChatHub","M":"Spin","A":[]}]})");
  oldEvents.onClosed(1006, "late");
  net.Drain();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(c->State(), HubState::Connected);
  // A stale cursor would do harm later, because the next reconnect sends the stored message id to
  // the hub.
  EXPECT_NE(c->MessageId(), "late");
}

TEST_F(HubConnectionTest, DestroyedConnectionPostsNothingMore) {
  auto c = Connected();
  c->On("Spin", [&](const HubArgs&) { rec.log.push_back("spin"); });
  net.Deliver(R"({"M":[{"H":"ChatHub","M":"Spin","A":[]}]})");
  // Destroys the connection while the frame's post is still queued. The drain then runs that post,
  // which must neither touch the connection nor log anything, not even a closed event.
  c.reset();
  EXPECT_NO_THROW(net.Drain());
  EXPECT_TRUE(rec.log.empty());
}

TEST(HubArgsTest, ReadsStrictly) {
  HubArgs a;
  // Indexes 0 to 10 each hold a different kind of value, and the checks below refer to them by
  // position.
  ASSERT_TRUE(a.Parse(R"(["12", 7, " 3 ", "x", true, "TRUE", null, ["a","b"], ["a",1], 2147483648, 1.5])"));
  EXPECT_EQ(a.Int32(0), 12);
  EXPECT_EQ(a.Int32(1), 7);
  EXPECT_EQ(a.Int32(2), 3);
  EXPECT_EQ(a.Int32(3), std::nullopt);
  // 2147483648 is one more than the largest int32; it is refused rather than wrapped to a negative
  // number.
  EXPECT_EQ(a.Int32(9), std::nullopt);  // past int32
  EXPECT_EQ(a.Int32(10), std::nullopt);
  EXPECT_EQ(a.Bool(4), true);
  EXPECT_EQ(a.Bool(5), std::nullopt);
  // Bool takes only a JSON boolean, while BoolWord also reads the word as text, whatever its case.
  EXPECT_EQ(a.BoolWord(5), true);
  EXPECT_EQ(a.Text(6), std::nullopt);
  EXPECT_EQ(a.StringList(7, 5), (std::vector<std::string>{"a", "b"}));
  // The second argument caps the number of entries. Two strings against a cap of 1 refuse the
  // whole list instead of cutting it, and so does one entry that is not a string.
  EXPECT_EQ(a.StringList(7, 1), std::nullopt);
  EXPECT_EQ(a.StringList(8, 5), std::nullopt);
  // String wants a JSON string and refuses the number 7, which Text would turn into "7".
  EXPECT_EQ(a.String(1), std::nullopt);
  EXPECT_EQ(a.Text(20), std::nullopt);
  EXPECT_FALSE(a.Parse(R"({"a":1})"));
  // A failed Parse also discards the arguments of the earlier successful one, so old values cannot
  // be read by mistake.
  EXPECT_EQ(a.Size(), 0u);
}

TEST(HubConnectionEndpointTest, OneSlashThenSignalr) {
  EXPECT_EQ(HubConnection::EndpointFor("http://h/chat"), "http://h/chat/signalr");
  EXPECT_EQ(HubConnection::EndpointFor("http://h/chat/"), "http://h/chat/signalr");
}

}  // namespace
}  // namespace social_test
