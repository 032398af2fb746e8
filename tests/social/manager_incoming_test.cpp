// The hub's calls into the client: what each one changes and announces, and that malformed ones
// change nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/helper/Config.h"
#include "engine/core/Debug.h"
#include "framework/MainLoopClock.h"
#include "framework/TimeManager.h"
#include "services/RequestResponeHandler.h"
#include "services/SignalRHub.h"
#include "social/hub/HubLobbyReadiness.h"
#include "tests/social/ManagerFixture.h"
#include "ui/texts/PopupContent.h"

namespace social_test {
namespace {

using ::testing::ElementsAre;
using VelmorFW::EventDriven::Bind;

// Fixture that turns what the hub client announces into text. Each listener adds one line to log,
// so a test plays a hub call with Call(method, JSON arguments) and compares the log, or reads the
// state back through the client's getters. The listeners are added before ConnectHub, so an
// announcement made while connecting is logged as well, and every test starts from a connected
// client.
class ManagerIncomingTest : public ManagerFixture {
 protected:
  void SetUp() override {
    hub->ShowPopupOk.AddListener(Bind<&ManagerIncomingTest::OnPopup>(this));
    hub->ShowPopupOkWithAction.AddListener(Bind<&ManagerIncomingTest::OnPopupAction>(this));
    hub->LobbyInfoChange.AddListener(Bind<&ManagerIncomingTest::OnLobby>(this));
    hub->ShowLoading.AddListener(Bind<&ManagerIncomingTest::OnLoading>(this));
    hub->GetFriend.AddListener(Bind<&ManagerIncomingTest::OnFriend>(this));
    hub->SpinJackpotNtf.AddListener(Bind<&ManagerIncomingTest::OnJackpot>(this));
    hub->ChatReceiveInfo.AddListener(Bind<&ManagerIncomingTest::OnLine>(this));
    ConnectHub();
  }
  void OnPopup(Str) { log.push_back("popup"); }
  void OnPopupAction(Str text, SignalRManager::Action ok, SignalRManager::Action) {
    log.push_back("popup+action " + text.ValueOr(""));
    lastOk = ok;
  }
  void OnLobby() { log.push_back("lobby"); }
  void OnLoading() { log.push_back("loading"); }
  void OnFriend() { log.push_back("friend"); }
  void OnJackpot(int32_t amount) { log.push_back("jackpot " + std::to_string(amount)); }
  // The trailing " new" keeps a line announced as new apart from the same line announced
  // otherwise, so an expected entry has to state which of the two it means.
  void OnLine(ChatReceiveInfo line, bool isNew) {
    log.push_back("line " + line.accountId + " " + line.message + (isNew ? " new" : ""));
  }
  std::vector<std::string> Members() { return hub->GetUserInLobby(); }

  std::vector<std::string> log;
  SignalRManager::Action lastOk;
};

TEST_F(ManagerIncomingTest, PrivateMessagesByCodeAndKind) {
  struct Case {
    const char* args;
    std::vector<std::string> log;
  };
  // The length of the array picks the meaning of the first number: [1] is a notice and gives a
  // popup, while [1,"f",""] is a message from f and gives a friend event. A number sent as a
  // string still counts, as ["6"] shows. Two elements fit neither form and are ignored, and so are
  // unknown codes and a null code.
  const Case cases[] = {
      {"[1]", {"popup"}},
      {"[2]", {"popup"}},
      {"[3]", {}},
      {"[4]", {"popup", "lobby"}},
      {"[5]", {"popup"}},
      {"[\"6\"]", {"popup"}},
      {"[99]", {}},
      {"[0,\"f\",\"\"]", {"friend"}},
      {"[1,\"f\",\"\"]", {"friend"}},
      {"[2,\"f\",\"\"]", {"friend"}},
      {"[7,\"f\",\"Ann\"]", {}},
      {"[12,\"x\",\"\"]", {}},  // an unlinked account ignores the login warning
      {"[0,\"f\"]", {}},
      {"[\"x\"]", {}},
      {"[null,1,2]", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // All cases run against one client, so the log is emptied before each call; otherwise the
    // popup of [1] would be counted again for [2].
    log.clear();
    Call("ReceivePrivateMessage", c.args);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(ManagerIncomingTest, LoginWarningOnlyFromTheOwnAccountToALinkedOne) {
  struct Case {
    const char* args;
    bool linked;
    bool shown;
  };
  // The second element is the sender. It has to equal the player's own id "me" exactly: "ME", an
  // empty string and null are all refused. Even the right sender is ignored while the account is
  // not linked.
  const Case cases[] = {
      {R"([12,"me",""])", true, true},  // another device of the same account
      {R"([12,"x",""])", true, false},  // anyone else who knows the account id
      {R"([12,"",""])", true, false},   {R"([12,null,""])", true, false},
      {R"([12,"ME",""])", true, false}, {R"([12,"me",""])", false, false},  // a guest account's id is never cleared
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    log.clear();
    // Set before the call, because the client serves all the cases and has to see the link state
    // as it is when the message arrives.
    linked = c.linked;
    Call("ReceivePrivateMessage", c.args);
    if (c.shown) {
      // Comparing the text as well proves that it is the login warning and not some other popup
      // with an action.
      EXPECT_THAT(log, ElementsAre("popup+action " + PopupContent::login_warning().ValueOr("")));
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(ManagerIncomingTest, ChatLinesAreFiledByChannelWithCapsAndRegion) {
  // The number passed to Chat is the channel: 1 global, 2 region, 3 friend, 4 anonymous. Global
  // keeps its three newest lines, so of "global 1" to "global 4" the first one drops out.
  for (int i = 1; i <= 4; ++i) Call("ReceiveChatMessage", "[\"" + Chat("g", 1, "global " + std::to_string(i)) + "\"]");
  // The player's region here is VN, so a region line marked TH is not filed, while the next one,
  // built with the helper's own region, is.
  Call("ReceiveChatMessage", "[\"" + Chat("r", 2, "other region", "TH") + "\"]");
  Call("ReceiveChatMessage", "[\"" + Chat("r", 2, "my region") + "\"]");
  for (int i = 0; i < 5; ++i) Call("ReceiveChatMessage", "[\"" + Chat("f1", 3, "friend") + "\"]");
  Call("ReceiveChatMessage", "[\"" + Chat("a1", 4, "anon") + "\"]");
  std::vector<std::string> texts;
  for (const auto& l : hub->GetChatList()) texts.push_back(l.message);
  // Lines arrive here in the same order as the channels, so this list shows which lines are kept
  // but does not tell grouping by channel from order of arrival.
  EXPECT_THAT(texts, ElementsAre("global 2", "global 3", "global 4", "my region", "friend", "friend", "friend",
                                 "friend", "friend", "anon"));
  EXPECT_TRUE(hub->GetRegionNtf());
  // Five lines came from f1, yet the sender is listed once.
  EXPECT_THAT(hub->GetFriendIdList(), ElementsAre("f1"));
  EXPECT_THAT(hub->GetAnonymousIdList(), ElementsAre("a1"));
  // A dropped line must not be announced either; a listener that heard it would show text that
  // GetChatList does not hold.
  EXPECT_EQ(std::count(log.begin(), log.end(), "line r other region new"), 0);
}

TEST_F(ManagerIncomingTest, MalformedPayloadsChangeNothing) {
  // Each entry fails at a different step: characters outside Base64, bytes that are no record, an
  // argument that is not a string, no argument at all, and padding in the wrong place. The long
  // one is well-formed Base64, since 307,200 characters divide by four, and would decode to
  // 230,400 zero bytes.
  const std::vector<std::string> cases = {"[\"not base64!\"]",
                                          "[\"QUJD\"]" /* "ABC": not a record */,
                                          "[\"" + std::string(300 * 1024, 'A') + "\"]",
                                          "[12]",
                                          "[]",
                                          "[[\"x\"]]",
                                          "[\"=AAA\"]",
                                          "[\"AA=A\"]"};
  for (const char* method :
       {"ReceiveChatMessage", "ReceiveChatLobby", "ReceiveMessageCache", "ReceiveUserOnline", "ReceiveRoom"}) {
    for (const auto& args : cases) {
      SCOPED_TRACE(std::string(method) + " " + args.substr(0, 20));
      EXPECT_NO_THROW(Call(method, args));
    }
  }
  // One check at the end covers all forty calls: the log is not cleared between them, so an
  // announcement made by any of them would still be there.
  EXPECT_TRUE(hub->GetChatList().empty());
  EXPECT_TRUE(hub->GetLobbyChatList().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(ManagerIncomingTest, HostileTextsAreCutAndCleaned) {
  std::string longName(500, 'n');
  // The name carries a control character after 500 letters, the message hides an escape character
  // in its second place, and the time is -5.
  auto d = New<M::ChatData>("g", 1, longName + "\x01", std::string("a\x1b[2Jb") + std::string(5000, 'x'), "VN", -5, 0,
                            0, "c");
  Call("ReceiveChatMessage", "[\"" + TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(d)) + "\"]");
  auto lines = hub->GetChatList();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].displayName, std::string(64, 'n'));
  // Only the escape character itself is removed; the printable "[2J" that followed it stays as
  // plain text.
  EXPECT_EQ(lines[0].message.substr(0, 5), "a[2Jb");
  // size() counts bytes and the cap counts code points. They agree here because the kept text is
  // plain ASCII, one byte for each code point.
  EXPECT_EQ(lines[0].message.size(), SignalRManager::kMaxTextCodePoints);
  // A time below zero is read as the epoch instead of a moment before 1970.
  EXPECT_EQ(lines[0].getTime, DateTime::UnixEpoch());
}

TEST_F(ManagerIncomingTest, TheDebugSwitchLogsDecodeFailuresAndLobbyMoves) {
  std::vector<std::string> written;
  // The handler refers to a local vector, so the previous handler has to be back in place before
  // the test returns.
  auto previous = Debug::SetHandler([&written](LogLevel, const std::string& m) { written.push_back(m); });
  // AddUser and Leave undo each other, so the second run starts from the same lobby as the first
  // and differs only in the switch. The bell character in the joined name is removed, which is why
  // both lobby lines say px.
  const auto calls = [this] {
    Call("ReceiveMessageCache", R"(["not base64!"])");
    Call("ReceiveUserOnline", R"(["AAAA"])");
    Call("AddUser", R"(["p\u0007x"])");
    Call("Leave", R"(["px", false])");
  };
  calls();
  EXPECT_TRUE(written.empty()) << "quiet unless switched on";
  hub->IsDebug = true;
  calls();
  Debug::SetHandler(previous);
  EXPECT_THAT(written, ElementsAre("hub: the chat history did not decode", "hub: the presence map did not decode",
                                   "hub: px joined the lobby", "hub: px left the lobby"));
}

TEST(CleanText, KeepsPrintableCodePointsAndCountsThemAgainstTheCap) {
  struct Case {
    std::string in;
    size_t cap;
    std::string out;
  };
  // Some literals are split after an escape because a hex escape takes in every hex digit that
  // follows: "\x01b" would be one escape, not a control character and the letter b.
  const std::vector<Case> cases = {
      {"plain line", 100, "plain line"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80!", 100, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80!"},
      {"a\x01"
       "b\x7F"
       "c\xC2\x85"
       "d",
       100, "abcd"},  // C0, DEL and C1 controls
      {"a\xFF"
       "b\xC0\xAF"
       "c\xED\xA0\x80"
       "d\xE2\x82",
       100, "abcd"},  // stray, overlong, surrogate, cut
      {"ab\xC3\xA9"
       "cd",
       4,
       "ab\xC3\xA9"
       "c"},  // the cap counts code points
      {"abcdef", 3, "abc"},
      {"", 5, ""},
  };
  // In the capped case "ab\xC3\xA9cd" with a cap of 4 keeps a, b, the accented letter and c: four
  // code points in five bytes.
  for (const Case& c : cases) {
    EXPECT_EQ(SignalRManager::CleanText(c.in, c.cap), c.out) << c.in;
  }
}

TEST_F(ManagerIncomingTest, MessageCacheReplacesTheLinesAndKeepsTheNewest) {
  // This line is here to be lost: the cache that arrives later has no friend lines, and the old
  // one must not survive next to it.
  Call("ReceiveChatMessage", "[\"" + Chat("f1", 3, "old friend line") + "\"]");
  auto cache = New<M::ChatCache>(NewList<Ref<M::ChatData>>(), NewList<Ref<M::ChatData>>());
  // The fifth line is the player's own, so the three that remain, g3 to g5, include one whose
  // isLeft is false. The same cap of three holds for cached lines as for live ones.
  for (int i = 1; i <= 5; ++i) {
    cache->Global->push_back(New<M::ChatData>(i == 5 ? "me" : "g", 1, "n", "g" + std::to_string(i), "VN", 0));
  }
  cache->Region->push_back(New<M::ChatData>("r", 2, "n", "elsewhere", "TH", 0));
  cache->Region->push_back(New<M::ChatData>("r", 2, "n", "here", "VN", 0));
  Call("ReceiveMessageCache", "[\"" + TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(cache)) + "\"]");
  std::vector<std::string> texts;
  for (const auto& l : hub->GetChatList()) texts.push_back(l.message + (l.isLeft ? "" : " (mine)"));
  EXPECT_THAT(texts, ElementsAre("g3", "g4", "g5 (mine)", "here"));
  // A hub with no history (both lists empty: zero bytes) empties the lists; one that does not
  // decode leaves them.
  Call("ReceiveMessageCache", "[\"%%%\"]");
  EXPECT_EQ(hub->GetChatList().size(), 4u);
  Call("ReceiveMessageCache", "[\"\"]");
  EXPECT_TRUE(hub->GetChatList().empty());
}

TEST_F(ManagerIncomingTest, LobbyMembersAreDeduplicatedBoundedAndLeftInOrder) {
  // A team lobby holds two: a third member the hub names is refused.
  Call("RefreshRoom", R"([["p1","me","p1","p3"],true,"ShoreHold","map_a"])");
  EXPECT_THAT(Members(), ElementsAre("p1", "me"));
  EXPECT_EQ(hub->GetModeType(), 6);
  EXPECT_TRUE(hub->IsHost("p1"));
  EXPECT_TRUE(hub->IsMember("me"));
  EXPECT_TRUE(hub->LocalInRoomAndReady());
  Call("RefreshRoom", R"([["x"],true,"14","map_b"])");  // no such mode: ignored
  EXPECT_EQ(hub->GetMapName(), "map_a");
  // Twenty more names and p3 all meet a full room, so the list stays as it was instead of growing
  // or pushing someone out.
  for (int i = 0; i < 20; ++i) Call("AddUser", "[\"u" + std::to_string(i) + "\"]");
  Call("AddUser", R"(["p3"])");
  EXPECT_THAT(Members(), ElementsAre("p1", "me"));
  // p1's leaving frees a place and moves me to the front, so the p3 refused above now fits behind
  // me.
  Call("Leave", R"(["p1",false])");
  Call("AddUser", R"(["p3"])");
  EXPECT_THAT(Members(), ElementsAre("me", "p3"));
  Call("Leave", R"(["p3",false])");
  EXPECT_FALSE(hub->IsInLobby("p3"));
  Call("Leave", R"(["me",false])");
  EXPECT_TRUE(Members().empty());
  // The flag is accepted as the text "True", and the names that come with it become the lobby.
  // "false" below carries no names: it leaves the lobby alone and only announces loading.
  Call("FindMatch", R"(["True",["a","b"]])");
  EXPECT_THAT(Members(), ElementsAre("a", "b"));
  log.clear();
  Call("FindMatch", R"(["false"])");
  EXPECT_THAT(Members(), ElementsAre("a", "b"));
  EXPECT_THAT(log, ElementsAre("loading"));
}

// The ad manager's lobby check, served by the installed hub: only a member who is not the host,
// in a ready room of more than one, holds back a video.
TEST_F(ManagerIncomingTest, TheAdLobbyCheckIsAReadyRoomWhereThePlayerIsNotTheHost) {
  struct Case {
    const char* name;
    const char* room;
    bool held;
  };
  const Case cases[] = {{"member of a ready room", R"([["p1","me"],true,"ShoreHold","map_a"])", true},
                        {"host of a ready room", R"([["me","p1"],true,"ShoreHold","map_a"])", false},
                        {"member of a room not ready", R"([["p1","me"],false,"ShoreHold","map_a"])", false},
                        {"alone", R"([["me"],true,"ShoreHold","map_a"])", false}};
  HubLobbyReadiness lobby;
  const Str before = Config::PlayerData->AccountID;
  // HubLobbyReadiness is given no player of its own, so the id has to be set in Config, where it
  // outlives the test and must be put back at the end.
  Config::PlayerData->AccountID = Str("me");
  Call("RefreshRoom", cases[0].room);
  EXPECT_FALSE(lobby.IsMemberAndReady()) << "no hub installed";
  // The fixture keeps ownership of the hub, so the shared pointer gets a deleter that does
  // nothing; an ordinary one would destroy the hub a second time.
  SignalRHub::Install(std::shared_ptr<SignalRManager>(hub.get(), [](SignalRManager*) {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call("RefreshRoom", c.room);
    EXPECT_EQ(lobby.IsMemberAndReady(), c.held);
  }
  // While calls are owed the account is the device's, which may carry no id: the id the device
  // signed in with names the player.
  const Str signedIn = Config::AccountID;
  Config::PlayerData->AccountID = Str("");
  Config::AccountID = Str("me");
  Call("RefreshRoom", cases[0].room);
  EXPECT_TRUE(lobby.IsMemberAndReady());
  Config::AccountID = signedIn;
  // Uninstalled before the fixture destroys the hub, since the installed pointer does not keep it
  // alive.
  SignalRHub::Install(nullptr);
  Config::PlayerData->AccountID = before;
}

// The name the hub knows the player by: the account's id, or, for an account the device answered
// without one (while calls are owed), the id the device signed in with.
TEST(HubIdentity, TheSignedInIdStandsForAnAccountWithoutOne) {
  const struct {
    const char *account, *signedIn, *name;
  } cases[] = {{"acc-1", "acc-2", "acc-1"}, {"", "acc-2", "acc-2"}, {"", "", ""}};
  const Str accountWas = Config::PlayerData->AccountID, signedInWas = Config::AccountID;
  // Made once, before the ids change, so accountId has to read Config at each call; an id
  // remembered from here would fail the cases.
  const SignalRManager::Setup setup = SignalRManager::Setup::Defaults();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    Config::PlayerData->AccountID = Str(c.account);
    Config::AccountID = Str(c.signedIn);
    EXPECT_EQ(setup.accountId(), c.name);
  }
  Config::PlayerData->AccountID = accountWas;
  Config::AccountID = signedInWas;
}

TEST_F(ManagerIncomingTest, RepeatedLeaveWithRecreateMakesOneLobbyAPause) {
  // The second argument asks for a new lobby. Ten requests with no time passing give one
  // CreateLobby frame, and once the full gap has passed the next request gives the second.
  for (int i = 0; i < 10; ++i) Call("Leave", R"(["p2",true])");
  net.Advance(SignalRManager::kCreateLobbyGapSeconds);
  Call("Leave", R"(["p2",true])");
  int creates = 0;
  for (const auto& f : net.sent) creates += f.find("\"CreateLobby\"") != std::string::npos;
  EXPECT_EQ(creates, 2);
}

TEST_F(ManagerIncomingTest, SetTimeStoresOnlyADate) {
  MainLoopClock::SetServerTime(DateTime::FromUnixSeconds(1000));
  const float before = MainLoopClock::ApiGetTime();
  // The clock moves on by 50 after the time was stored, so a bad value that was stored anyway
  // would also show as a changed ApiGetTime.
  MainLoopClock::CurrentTime = before + 50;
  for (const char* bad : {R"(["soon"])", R"([""])", "[]", "[null]"}) Call("SetTime", bad);
  EXPECT_EQ(MainLoopClock::ServerTime().ToUnixSeconds(), 1000);
  EXPECT_EQ(MainLoopClock::ApiGetTime(), before);
  Call("SetTime", R"(["Thu, 31 Dec 2026 06:00:00 GMT"])");
  // 2027 begins at 1798761600 in UTC; eighteen hours, or 64,800 seconds, earlier gives this value.
  EXPECT_EQ(MainLoopClock::ServerTime().ToUnixSeconds(), 1798696800);
}

TEST_F(ManagerIncomingTest, JackpotOnlyWhileRegisteredOnThisConnection) {
  Call("Jackpot", "[500]");
  // 500 arrived before this registration and is lost, 600 is announced, and "oops" is no amount.
  // The registration belongs to the connection, so after ConnectHub it would have to be made again
  // for 700 to be heard.
  hub->RegistJackpotCallBack(true);
  Call("Jackpot", "[600]");
  Call("Jackpot", R"(["oops"])");
  ConnectHub();  // a new connection starts without it
  Call("Jackpot", "[700]");
  EXPECT_THAT(log, ElementsAre("jackpot 600"));
}

TEST_F(ManagerIncomingTest, SharedDataNoticeOutsideTheMenuWaitsAsOneDialog) {
  Call("UpdateSharedData", R"(["Another"])");
  EXPECT_TRUE(log.empty());
  scene = "scene_ShoreHold1";
  // Five notices in the battle scene leave a single piece of work for the main thread, so nothing
  // is logged until it runs and then only one entry appears. In scene_Feature the notice is
  // announced at once.
  for (int i = 0; i < 5; ++i) Call("UpdateSharedData", R"([""])");
  EXPECT_TRUE(log.empty());
  TimeManager::RunExecuteOnMainThread();
  EXPECT_EQ(log.size(), 1u);
  scene = "scene_Feature";
  Call("UpdateSharedData", R"(["Shorehold"])");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ManagerIncomingTest, PresenceMapReplacesTheOldOne) {
  auto online = New<OrderedMap<Str, bool>>();
  online->Set(Str("a"), true);
  online->Set(Str("b"), false);
  Map<Str, bool> map = online;
  Call("ReceiveUserOnline", "[\"" + TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(map)) + "\"]");
  EXPECT_TRUE(hub->IsOnline("a"));
  // A name that is listed as offline and a name that is not in the map give the same answer.
  EXPECT_FALSE(hub->IsOnline("b"));
  EXPECT_FALSE(hub->IsOnline("c"));
}

}  // namespace
}  // namespace social_test
