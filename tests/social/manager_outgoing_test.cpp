// The hub client's operations: the frame each one sends (or that it sends nothing) and its local
// effect, connected and not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Engine.h"
#include "tests/social/ManagerFixture.h"

namespace social_test {
namespace {

using ::testing::ElementsAre;

// One row of the operations table. The same call is made on a client that has not connected and
// again once it has; frame is matched as part of the text that follows the hub's name, so the
// invocation number after it is left open.
struct OutCase {
  const char* name;
  std::function<void(SignalRManager&)> call;
  const char* frame;  // the invocation's method and arguments; "" for none
};

// The table is built on the first call and shared afterwards. Connecting already reports position
// 1, so SendPosition(0) is a change and is sent, while SendPosition(1) repeats the known value and
// sends nothing. The room calls marked "alone" send nothing because the lobby has no other member.
// In the first chat form the region and the two numbers follow the message; the short form stops
// at the message.
const std::vector<OutCase>& OutCases() {
  static const std::vector<OutCase> cases = {
      {"private message", [](auto& h) { h.SendPrivateMessage("f1", 0, ""); },
       R"("SendPrivateMessage","A":["f1",0,""])"},
      {"chat, first form", [](auto& h) { h.SendChatMessage("f1", 3, "Me", 7, 8, "hi", "Viet Nam", true); },
       R"("SendChatMessage","A":["f1",3,"Me","hi","Viet Nam",7,8])"},
      {"chat, short form", [](auto& h) { h.SendChatMessage("VN", 2, "Me", 7, 8, "hi", "Viet Nam", false); },
       R"("SendChatMessage","A":["VN",2,"Me","hi"])"},
      {"lobby chat", [](auto& h) { h.SendChatLobby("Me", "go"); }, R"("SendChatLobby","A":["Me","go"])"},
      {"room ready alone", [](auto& h) { h.SetRoomReady(true); }, ""},
      {"map alone", [](auto& h) { h.SetMapInRoom("map1"); }, ""},
      {"find match", [](auto& h) { h.SendFindMatchRequest(); }, R"("SendFindMatchRequest","A":[])"},
      {"create lobby", [](auto& h) { h.CreateLobby(); }, R"("CreateLobby","A":[0])"},
      {"get lobby", [](auto& h) { h.GetLobby(); }, R"("GetLobby","A":[])"},
      {"leave lobby", [](auto& h) { h.LeaveLobby(); }, R"("LeaveLobby","A":[])"},
      {"kick", [](auto& h) { h.KickPlayer("p2"); }, R"("KickPlayer","A":["p2"])"},
      {"time", [](auto& h) { h.GetTime(); }, R"("GetTime","A":[])"},
      {"position", [](auto& h) { h.SendPosition(0); }, R"("SendPosition","A":[0])"},
      {"same position", [](auto& h) { h.SendPosition(1); }, ""},
      {"mode", [](auto& h) { h.SetMode(6); }, R"("SetMode","A":[6])"},
      {"bet", [](auto& h) { h.SetBet(2); }, R"("SetBet","A":[2])"},
      {"weapon", [](auto& h) { h.SetWeapon(9); }, R"("SetWeapon","A":[9])"},
      {"message cache", [](auto& h) { h.GetMessageCache(); }, R"("GetMessageCache","A":["VN"])"},
      {"online",
       [](auto& h) {
         h.GetUserOnline(NewList<Str>({"a", "b"}));
       },
       R"("GetUserOnline","A":[["a","b"]])"},
      {"room record", [](auto& h) { h.LeadboardRoomChange("CAE="); }, R"("LeadboardRoomChange","A":["CAE="])"},
      {"accept solo", [](auto& h) { h.RequestSoloSuccess(false, "f1"); }, R"("SendPrivateMessage","A":["f1",6,""])"},
      {"refuse solo", [](auto& h) { h.RequestSoloFail(true, "f1"); }, R"("SendPrivateMessage","A":["f1",5,"Me"])"},
      {"accept lobby", [](auto& h) { h.InviteLobbySuccess(false, "f1"); }, R"("SendPrivateMessage","A":["f1",9,""])"},
      {"refuse lobby", [](auto& h) { h.InviteLobbyFail(false, "f1"); }, R"("SendPrivateMessage","A":["f1",8,"Me"])"},
  };
  return cases;
}

class ManagerOutgoingTest : public ManagerFixture {};

TEST_F(ManagerOutgoingTest, EachOperationSendsItsFrameWhenConnectedAndNothingOtherwise) {
  for (const auto& c : OutCases()) {
    SCOPED_TRACE(c.name);
    net.sent.clear();
    // A new client for each row, because position, mode and bet are remembered: the row "same
    // position" expects a client that last reported 1, not the 0 sent by the row before it.
    hub = std::make_unique<SignalRManager>(MakeSetup());
    c.call(*hub);
    EXPECT_TRUE(net.sent.empty());

    ConnectHub();
    c.call(*hub);
    if (std::string(c.frame).empty()) {
      EXPECT_TRUE(net.sent.empty());
    } else {
      // Exactly one frame: ASSERT stops here if there is none, since the next line reads the first
      // element.
      ASSERT_EQ(net.sent.size(), 1u);
      EXPECT_THAT(net.sent[0], ::testing::HasSubstr(std::string(R"({"H":"ChatHub","M":)") + c.frame));
    }
  }
}

TEST_F(ManagerOutgoingTest, ConnectingAsksForTheCacheAndThePositionOnce) {
  // Connect and the start message are played by hand instead of through ConnectHub, because the
  // frames sent while connecting are what is checked here. Invocation numbers start at 0 for the
  // connection.
  hub->Connect();
  net.Deliver(R"({"C":"1","S":1,"M":[]})");
  net.Drain();
  EXPECT_THAT(net.sent, ElementsAre(R"({"H":"ChatHub","M":"GetMessageCache","A":["VN"],"I":0})",
                                    R"({"H":"ChatHub","M":"SendPosition","A":[1],"I":1})"));
  net.sent.clear();
  // scene_Solo and scene_Feature both count as position 1, which is already reported.
  // scene_ShoreHold1 changes it to 0 and scene_ShoreHold2 keeps it there, so four scene loads give
  // one frame.
  hub->OnSceneLoaded("scene_Solo");
  hub->OnSceneLoaded("scene_Feature");
  scene = "scene_ShoreHold1";
  hub->OnSceneLoaded("scene_ShoreHold1");
  hub->OnSceneLoaded("scene_ShoreHold2");
  EXPECT_THAT(net.sent, ElementsAre(R"({"H":"ChatHub","M":"SendPosition","A":[0],"I":2})"));
}

// A run steps its engines one after another, each next one made where the last one stood: the
// client hears the scene loads of each in turn and reports the battle map and the menu of each.
TEST_F(ManagerOutgoingTest, EachEngineOfTheRunInTurnReportsTheScenesItLoads) {
  ConnectHub();
  // An optional lets reset destroy one engine before emplace makes the next, so the two never
  // exist side by side.
  std::optional<Engine> engine;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    engine.emplace();
    hub->Tick();  // the run's first frame in this engine
    for (const char* name : {"scene_ShoreHold1", "scene_Feature"}) {
      SceneManager::Register(name, [](Scene&) {});
      scene = name;
      SceneManager::LoadScene(name);
      engine->Step();
      net.Drain();
    }
    engine.reset();
  }
  // The numbers start at 2 because connecting used 0 and 1. Each engine adds two frames, 0 for the
  // battle map and 1 for the menu; a client that still listened to the first engine's scenes would
  // stop after number 3.
  EXPECT_THAT(net.sent, ElementsAre(R"({"H":"ChatHub","M":"SendPosition","A":[0],"I":2})",
                                    R"({"H":"ChatHub","M":"SendPosition","A":[1],"I":3})",
                                    R"({"H":"ChatHub","M":"SendPosition","A":[0],"I":4})",
                                    R"({"H":"ChatHub","M":"SendPosition","A":[1],"I":5})"));
}

TEST_F(ManagerOutgoingTest, NoAddressNoConnection) {
  address = "";
  hub->Connect();
  EXPECT_FALSE(hub->SignalRConnectionAvaiable());
  // A chat line is refused without a connection, whereas GetTime answers true even though no
  // request goes out, so its result does not tell whether the hub was asked.
  EXPECT_FALSE(hub->SendChatMessage("VN", 2, "Me", 0, 0, "hi", "", true));
  EXPECT_TRUE(hub->GetTime());
  EXPECT_TRUE(net.calls.empty());
}

TEST_F(ManagerOutgoingTest, RoomSettingsChangeOnlyWhenSent) {
  hub->Connect();  // negotiated, not started
  // The connection exists but has not started, so neither setting can be sent and both local
  // values stay 0. Otherwise the player would see a bet the hub does not know.
  hub->SetBet(3);
  hub->SetMode(4);
  EXPECT_EQ(hub->GetBetIndex(), 0);
  EXPECT_EQ(hub->GetModeType(), 0);
  net.Deliver(R"({"S":1,"M":[]})");
  net.Drain();
  Call("RefreshRoom", R"([["me","p2"],true,"1","m"])");
  ASSERT_TRUE(hub->GetRoomReady());
  // Once started, the bet is sent and stored, and the change takes the room out of ready, which
  // the refreshed room had just set.
  hub->SetBet(3);
  EXPECT_EQ(hub->GetBetIndex(), 3);
  EXPECT_FALSE(hub->GetRoomReady());
}

TEST_F(ManagerOutgoingTest, SpamRuleRefusesTheSixthLineInAMinuteAndAReceiverChangeResetsIt) {
  ConnectHub();
  std::vector<bool> results;
  // Five lines to one receiver within a minute pass. The sixth returns false and sends no frame,
  // hence five frames for six calls.
  for (int i = 0; i < 6; ++i) results.push_back(hub->SendChatMessage("f1", 3, "Me", 0, 0, "x", "", false));
  EXPECT_THAT(results, ElementsAre(true, true, true, true, true, false));
  EXPECT_EQ(net.sent.size(), 5u);
  EXPECT_TRUE(hub->SendChatMessage("VN", 2, "Me", 0, 0, "x", "", false));  // another channel
  serverNow = serverNow.AddSeconds(61);
  EXPECT_TRUE(hub->SendChatMessage("f1", 3, "Me", 0, 0, "x", "", false));
  // The receiver alternates f2, f1, f2 and so on, so every line is a change of receiver and the
  // count does not build up, although all ten fall in the same minute.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(hub->SendChatMessage(i % 2 ? "f1" : "f2", 3, "Me", 0, 0, "x", "", false));
  }
}

TEST_F(ManagerOutgoingTest, AnEchoTheHubCouldNotTakeIsMarkedUnsent) {
  ConnectHub();
  ASSERT_TRUE(hub->SendChatMessage("f1", 3, "Me", 0, 0, "sent", "", false));
  net.DropSocket();  // reconnecting
  // The call still returns true while reconnecting: the echo is added to the list and only its
  // unsent mark shows that the hub did not get it.
  ASSERT_TRUE(hub->SendChatMessage("f1", 3, "Me", 0, 0, "not sent", "", false));
  auto lines = hub->GetChatList();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(lines[0].unsent);
  EXPECT_TRUE(lines[1].unsent);
  // isLeft is false for the player's own lines, and accountId holds the receiver, so the echo is
  // filed under the friend it was written to.
  EXPECT_FALSE(lines[1].isLeft);
  EXPECT_EQ(lines[1].accountId, "f1");
}

TEST_F(ManagerOutgoingTest, NegotiationFailuresReconnectWithBackOff) {
  net.replies["/negotiate"] = FakeNet::Ok("", 500);
  hub->Connect();
  std::vector<double> attempts;
  size_t seen = net.calls.size();
  // Stands for the attempt Connect has just made, which is already counted in seen; the first gap
  // is measured from it.
  attempts.push_back(0);
  for (int i = 0; i < 700; ++i) {  // 70 s in steps of 0.1 s
    net.Advance(0.1);
    net.Drain();
    hub->Tick();
    // A new network call marks an attempt, recorded by its step number, so a gap of 10 means one
    // second.
    if (net.calls.size() != seen) {
      seen = net.calls.size();
      attempts.push_back(i + 1);
    }
  }
  // 1, 2, 4, 8, 16, then 30 s apart (in tenths of a second, give or take the steps the notice takes).
  std::vector<double> gaps;
  for (size_t i = 1; i < attempts.size(); ++i) gaps.push_back(attempts[i] - attempts[i - 1]);
  // The six waits add up to 61 seconds and a seventh attempt would come near 91, so exactly six
  // gaps fit in the 70 seconds played.
  ASSERT_EQ(gaps.size(), 6u);
  const double expected[] = {10, 20, 40, 80, 160, 300};
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 2.5);
}

TEST_F(ManagerOutgoingTest, GetTimeFromAWorkerWhileTheConnectionIsReplaced) {
  ConnectHub();
  std::atomic<bool> stop{false};
  // The worker keeps using the connection while the main thread replaces it twenty times. What is
  // tested is that the two can overlap; the answers of GetTime are ignored.
  std::thread worker([&] {
    while (!stop) hub->GetTime();
  });
  for (int i = 0; i < 20; ++i) {
    hub->Connect();
    net.Deliver(R"({"S":1,"M":[]})");
    net.Drain();
  }
  stop = true;
  // Joined before the test returns, because the worker reaches the hub through the fixture and
  // must be done before that is destroyed.
  worker.join();
  EXPECT_TRUE(hub->SignalRConnected());
}

}  // namespace
}  // namespace social_test
