// The social screens in the booted menus (offline, on the packaged configuration), opened through
// the router and pressed through the toolkit, with the hub client on the loopback test hub. The
// game server's answers to the screens' friend and board calls are scripted in place of the
// router's queries; everything between the screen and those answers is the real wiring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoopingList.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_FileHelper.h"
#include "services/ApiEnvelopes.h"
#include "services/SocialSignIn.h"
#include "services/download/AssetsManager.h"
#include "social/hub/SignalRManager.h"
#include "social/screens/chat/Chat.h"
#include "social/screens/chat/ChatPanel.h"
#include "social/screens/chat/ChatTickers.h"
#include "social/screens/chat/Lobby.h"
#include "social/screens/chat/SocialScreens.h"
#include "social/screens/chat/TeamHelper.h"
#include "social/screens/friends/Friend.h"
#include "social/screens/leaderboard/LeaderBoard.h"
#include "tests/services/ScriptedSocialNetwork.h"
#include "tests/social/HubClientSetup.h"
#include "tests/social/TestHub.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Battle.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace social_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using VelmorFW::EventDriven::Bind;
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using ::Korvane::API::SharedData::Models::Core::HttpResponse;

template <class R>
Ref<HttpResponse<Ref<R>>> ScreensOk(Ref<R> data) {
  auto a = New<HttpResponse<Ref<R>>>();
  a->ReturnCode = ReturnCode::OK;
  a->Data = std::move(data);
  return a;
}

Ref<CM::PlayerInfoLeaderboard> Player(const std::string& id, CE::FriendType state, int32_t points = 0) {
  auto p = New<CM::PlayerInfoLeaderboard>();
  p->AccountId = Str(id);
  p->DisplayName = Str("Name " + id);
  p->State = state;
  p->RankPoint = points;
  return p;
}

// A hub client whose main-loop work runs where the test pumps it.
struct Peer {
  Peer(TestHub& hub, std::string accountId) : id(std::move(accountId)) {
    SignalRManager::Setup s;
    s.chatAddress = [&hub] { return hub.Address(); };
    s.accountId = [this] { return id; };
    s.accountName = [this] { return "Name " + id; };
    ShareScreenTestSettings(s, m, posted);
    s.messageLimit = [] { return 2; };
    s.linkedToSocial = [] { return false; };
    s.activeScene = [this] { return scene; };
    manager = std::make_shared<SignalRManager>(s);
  }
  ~Peer() { manager.reset(); }
  void Pump() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(m);
      batch.swap(posted);
    }
    for (auto& fn : batch) fn();
    manager->Tick();
  }
  void OnGetFriend() { ++friendReloads; }

  std::string id;
  std::string scene = "scene_Feature";
  std::mutex m;
  std::vector<std::function<void()>> posted;
  std::shared_ptr<SignalRManager> manager;
  int friendReloads = 0;
};

// The player's account as the game server gives it: in the hub's region.
struct Account {
  Ref<HttpResponse<Ref<RS::GetAccountResponseData>>> Get() {
    auto data = New<RS::GetAccountResponseData>();
    data->AccountInfo = New<CM::AccountInfo>();
    data->AccountInfo->AccountID = Str("acc-me");
    data->AccountInfo->Region = region;
    return ScreensOk(data);
  }
  Str region = Str("VN");
};

class SocialScreensTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Workers::SetDeterministic(true);
    SignalRHub::Install(nullptr);
    IBattleClient::Install(nullptr);
    Network::SetInternetReachability(NetworkReachability::NotReachable);
  }

  // The menus, offline; online also with the player's own hub client, installed as the app's
  // before the menus start and connected to the test hub.
  void Start(bool online) {
    if (online) {
      Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
      me = std::make_unique<Peer>(server, "acc-me");
      SignalRHub::Install(me->manager);
    }
    SocialScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    if (!online) return;
    d.Router().SocketI->GetAccount->Register(Bind<&Account::Get>(account));
    me->manager->Connect();
    ASSERT_TRUE(Until([&] { return me->manager->SignalRConnected() && server.Invocations("acc-me").size() >= 2; }));
  }
  // Frames and hub work until `done`; bounded on the wall clock, with room for a loaded machine
  // (the first connection to the hub under the sanitizers, beside a full test run, took over 10 s).
  bool Until(const std::function<bool()>& done, std::vector<Peer*> others = {}) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      if (me) me->Pump();
      for (Peer* p : others) p->Pump();
      d.Advance(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::vector<std::string> Sent(const std::string& method) {
    std::vector<std::string> out;
    for (const std::string& f : server.Invocations("acc-me"))
      if (f.find("\"M\":\"" + method + "\"") != std::string::npos) out.push_back(f);
    return out;
  }

  // The chat screen's balloon showing line `i` of the visible conversation, or null.
  Ref<ChatElement> Balloon(int i) {
    Ref<E_LUIChat> chat = d.Layer<E_LUIChat>();
    if (!chat || !chat->C_LUIChat->m_scrollRect) return nullptr;
    Ref<GameObject> row = chat->C_LUIChat->m_scrollRect->RowOf(i);
    return row && row->ActiveInHierarchy() ? row->GetComponent<ChatElement>() : nullptr;
  }
  Str BalloonText(int i) {
    Ref<ChatElement> b = Balloon(i);
    return b ? b->messageText->GetText() : Str("(none)");
  }

  TestHub server;
  std::unique_ptr<Peer> me;
  std::shared_ptr<Account> account = std::make_shared<Account>();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

// ---- chat ----

TEST_F(SocialScreensTest, AChatLineIsFilteredThenSpamCheckedThenEchoedAndSent) {
  Start(true);
  d.Command("ShowChat", Str(""), int32_t{1});
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LUIChat");
  const std::string at = "layer:E_LUIChat/";
  EXPECT_FALSE(d.Visible(at + "NetworkError"));

  // The filter runs first: the echo, the screen and the hub all get the masked line.
  ASSERT_TRUE(d.Type(at + "Input", "hello SHIT"));
  ASSERT_TRUE(d.Press(at + "Send"));
  EXPECT_EQ(d.Text(at + "Input"), Str(""));
  ASSERT_FALSE(me->manager->GetChatList().empty());
  EXPECT_EQ(me->manager->GetChatList().back().message, "hello ****");
  EXPECT_EQ(BalloonText(0), Str("hello ****"));
  ASSERT_TRUE(Until([&] { return Sent("SendChatMessage").size() == 1; }));
  // The first line of a screen goes in the short form, the later ones with the sender's looks.
  EXPECT_THAT(Sent("SendChatMessage")[0], HasSubstr(R"("A":["VN",1,)"));
  EXPECT_THAT(Sent("SendChatMessage")[0], HasSubstr(R"("hello ****"],"I")"));

  ASSERT_TRUE(d.Type(at + "Input", "second"));
  ASSERT_TRUE(d.Press(at + "Send"));
  ASSERT_TRUE(Until([&] { return Sent("SendChatMessage").size() == 2; }));
  EXPECT_THAT(Sent("SendChatMessage")[1], HasSubstr(R"("second",)"));

  // Past the limit of two lines a minute the spam rule refuses before any echo or frame.
  const size_t echoed = me->manager->GetChatList().size();
  ASSERT_TRUE(d.Type(at + "Input", "third"));
  ASSERT_TRUE(d.Press(at + "Send"));
  d.Settle();
  EXPECT_EQ(me->manager->GetChatList().size(), echoed);
  EXPECT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(d.Text(at + "Input"), Str(""));
  d.Advance(0.5f);
  EXPECT_EQ(Sent("SendChatMessage").size(), 2u);
}

// A chat asked for while one is open under another screen: the open chat comes to the front on
// the new conversation, announced again, and its back entry is the newest; no second chat opens.
TEST_F(SocialScreensTest, AChatAskedForWhileOneIsOpenComesToTheFrontOnTheNewConversation) {
  Start(true);
  d.Command("ShowChat", Str(""), int32_t{1});
  d.Settle();
  Ref<E_LUIChat> chat = d.Layer<E_LUIChat>();
  ASSERT_TRUE(chat && chat->C_LUIChat);
  const size_t links = d.Router().LinksOf(chat);
  d.Command("ShowPopupOk", Str("over the chat"));
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupOk");
  struct Heard {
    std::vector<std::string> names;
    void On(Ref<E_VMF_UI_Layer> layer) { names.push_back(layer ? layer->GetGameObject()->Name() : ""); }
  } heard;
  d.Router().SocketO->LayerReCreate->AddListener(Bind<&Heard::On>(&heard));
  d.Command("ShowChat", Str("acc-b"), int32_t{3});
  d.Settle();
  d.Router().SocketO->LayerReCreate->RemoveListener(Bind<&Heard::On>(&heard));
  const std::vector<std::string> stack = d.StackNames();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "E_LUIChat"), 1);
  EXPECT_EQ(d.Router().LinksOf(chat), links);
  EXPECT_EQ(heard.names, std::vector<std::string>{"E_LUIChat"});
  EXPECT_EQ(chat->C_LUIChat->GetToggleActive(), 3);
  EXPECT_EQ(chat->C_LUIChat->friendId, Str("acc-b"));
  d.Router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LUIChat>());
}

// A line with nobody to hear it is not sent, and the player is told what is missing.
TEST_F(SocialScreensTest, ALineWithoutARegionOrAPartnerSaysWhyAndStaysTyped) {
  account->region = Str("");
  Start(true);
  struct Case {
    int32_t tab;
    Str popup;
  };
  const std::string at = "layer:E_LUIChat/";
  for (const Case& c : {Case{1, UITextContent::ChatNoRegion()}, Case{2, UITextContent::ChatNoRegion()},
                        Case{3, UITextContent::ChatNoPartner()}, Case{4, UITextContent::ChatNoPartner()}}) {
    d.Command("ShowChat", Str(""), c.tab);
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LUIChat");
    ASSERT_TRUE(d.Type(at + "Input", "anyone there"));
    ASSERT_TRUE(d.Press(at + "Send"));
    d.Settle();
    EXPECT_EQ(d.Top(), "E_LPopupOk") << c.tab;
    EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), c.popup) << c.tab;
    EXPECT_EQ(d.Text(at + "Input"), Str("anyone there")) << c.tab;
    EXPECT_TRUE(me->manager->GetChatList().empty()) << c.tab;
    d.Command("HidePopupOk");
    d.Command("HideChat");
    d.Settle();
  }
  d.Advance(0.5f);
  EXPECT_TRUE(Sent("SendChatMessage").empty());
}

TEST_F(SocialScreensTest, AnArrivingGlobalLineShowsAndAPrivateOneMarksItsTab) {
  Start(true);
  Peer other(server, "acc-other");
  other.manager->Connect();
  ASSERT_TRUE(Until([&] { return other.manager->SignalRConnected(); }, {&other}));
  d.Command("ShowChat", Str(""), int32_t{1});
  d.Settle();
  const std::string at = "layer:E_LUIChat/";
  ASSERT_TRUE(other.manager->SendChatMessage("VN", 1, "Other", 0, 0, "<color=red>hi</color>", "VN", false));
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Balloon(0)); }, {&other}));
  // A player's text is drawn as it was typed, never as markup, in the other side's balloon.
  EXPECT_EQ(BalloonText(0), Str("<color=red>hi</color>"));
  EXPECT_FALSE(Balloon(0)->messageText->supportRichText);
  EXPECT_EQ(Balloon(0)->m_horizontalLayoutGroup->childAlignment, TextAnchor::UpperLeft);
  EXPECT_FALSE(d.Visible(at + "Tabs/Anonymous/Ntf"));
  ASSERT_TRUE(other.manager->SendChatMessage("acc-me", 4, "Other", 0, 0, "psst", "VN", true));
  ASSERT_TRUE(Until([&] { return d.Visible(at + "Tabs/Anonymous/Ntf"); }, {&other}))
      << me->manager->GetAnonymousIdList().size() << " " << d.Layer<E_LUIChat>()->C_LUIChat->anonymousIds.size() << " "
      << me->manager->GetChatList().size();
  // The global conversation shown is unchanged by the private line.
  EXPECT_EQ(d.Layer<E_LUIChat>()->C_LUIChat->m_scrollRect->totalCount, 1);
  EXPECT_FALSE(Balloon(1));
}

// Coming to the global tab, the line list's content goes back to its resting place a moment later
// (its anchored height equal to its own height), keeping its horizontal place.
TEST_F(SocialScreensTest, TheGlobalTabPutsTheLineListBackAtItsRestingPlaceAMomentLater) {
  Start(false);
  d.Command("ShowChat", Str(""), int32_t{2});
  d.Settle();
  Ref<C_LUIChat> chat = d.Layer<E_LUIChat>()->C_LUIChat;
  ASSERT_TRUE(chat->m_scrollRect && chat->m_scrollRect->content && chat->AllBtn);
  RectTransform* content = RectTransform::Of(chat->m_scrollRect->content->GetTransform().Get());
  content->SetAnchoredPosition({7, -300});
  chat->AllBtn->SetIsOn(true);
  d.Advance(0.02f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -300);
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 7);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, content->Height());
  // The region tab leaves the content where it is.
  content->SetAnchoredPosition({7, -300});
  chat->RegionBtn->SetIsOn(true);
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, -300);
}

// What a confirm dialog's two flag actions heard.
struct Answers {
  std::vector<std::string> heard;
  void Ok(bool ignore) { heard.push_back(std::string("ok ") + (ignore ? "1" : "0")); }
  void Cancel(bool ignore) { heard.push_back(std::string("cancel ") + (ignore ? "1" : "0")); }
};

::ChatReceiveInfo Said(const std::string& from, int32_t type, const std::string& text) {
  ::ChatReceiveInfo l;
  l.isLeft = from != "me";
  l.accountId = from == "me" ? "acc-me" : from;
  l.displayName = "Name " + from;
  l.chatType = type;
  l.message = text;
  return l;
}

TEST_F(SocialScreensTest, TheConversationIsDrawnAsBalloonsThatFollowTheNewestLine) {
  Start(false);
  d.Command("ShowChat", Str(""), int32_t{1});
  d.Settle();
  Ref<C_LUIChat> chat = d.Layer<E_LUIChat>()->C_LUIChat;
  chat->ChatReceiveInfo(Said("acc-a", 1, "one"), true);
  chat->ChatReceiveInfo(Said("acc-a", 1, "two"), true);
  chat->ChatReceiveInfo(Said("me", 1, "mine"), true);
  d.Advance(0.1f);
  // The same sender's second balloon carries no name; an own line sits on the other side.
  ASSERT_TRUE(Balloon(0) && Balloon(1) && Balloon(2));
  EXPECT_TRUE(Balloon(0)->nameText->Enabled());
  EXPECT_EQ(Balloon(0)->nameText->GetText(), Str("Name acc-a"));
  EXPECT_FALSE(Balloon(1)->nameText->Enabled());
  EXPECT_EQ(Balloon(2)->m_horizontalLayoutGroup->childAlignment, TextAnchor::UpperRight);
  EXPECT_EQ(Balloon(2)->m_textWidth, chat->configFile->widthDefault);

  // Pressing another player's balloon opens that player's actions.
  Balloon(0)->myButton->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupListButton");
  d.Command("HidePopupListButton");
  d.Settle();

  // Past the refresh amount the list runs on to each new line while the reader is at the newest.
  for (int i = 0; i < 30; ++i) chat->ChatReceiveInfo(Said("acc-" + std::to_string(i % 2), 1, "line"), true);
  d.Advance(10);
  const int last = chat->m_scrollRect->totalCount - 1;
  ASSERT_EQ(last, 32);
  EXPECT_EQ(chat->m_scrollRect->LastShown(), last);
  // A reader who scrolled back to the first lines keeps the place when a line arrives.
  chat->m_scrollRect->ScrollToIndex(0, 100000);
  d.Advance(1);
  ASSERT_EQ(chat->m_scrollRect->FirstShown(), 0);
  chat->ChatReceiveInfo(Said("acc-b", 1, "late"), true);
  d.Advance(10);
  EXPECT_EQ(chat->m_scrollRect->FirstShown(), 0);
  EXPECT_EQ(chat->m_scrollRect->totalCount, 34);
}

TEST_F(SocialScreensTest, TheFriendTabListsPartnersUnreadFirstBesideNarrowerBalloons) {
  Start(false);
  d.Command("ShowChat", Str("acc-b"), int32_t{3});
  d.Settle();
  const std::string at = "layer:E_LUIChat/";
  Ref<C_LUIChat> chat = d.Layer<E_LUIChat>()->C_LUIChat;
  EXPECT_TRUE(d.Visible(at + "Partners"));
  EXPECT_EQ(chat->configFile->width, chat->configFile->widthMin);
  EXPECT_FLOAT_EQ(chat->ScrollViewRectTransform->OffsetMin().x, C_LUIChat::kLinesLeftPrivate);
  chat->ChatReceiveInfo(Said("acc-b", 3, "to b"), true);
  chat->ChatReceiveInfo(Said("acc-c", 3, "from c"), true);
  auto friends = NewList<Ref<CM::PlayerInfoLeaderboard>>({Player("acc-a", CE::FriendType::Acept),
                                                          Player("acc-b", CE::FriendType::Acept),
                                                          Player("acc-c", CE::FriendType::Acept)});
  chat->OnFriendChange(friends, nullptr, false);
  d.Advance(0.1f);

  // acc-c's unread line puts its row first; acc-b, the one opened, is highlighted and shown.
  const auto& cells = chat->scrollView->Cells();
  ASSERT_GE(cells.size(), 3u);
  std::vector<std::string> order;
  for (const LeaderBoardCellDto& r : chat->scrollView->Rows()) order.push_back(r.AccountId.ValueOr(""));
  EXPECT_EQ(order, (std::vector<std::string>{"acc-c", "acc-a", "acc-b"}));
  EXPECT_TRUE(cells[0]->NtfImg->ActiveSelf());
  EXPECT_TRUE(cells[2]->SelectImg->Enabled());
  EXPECT_FALSE(cells[0]->SelectImg->Enabled());
  EXPECT_EQ(d.Text(at + "ChatContent/Lines/RightTitle"), Str("Name acc-b"));
  ASSERT_TRUE(Balloon(0));
  EXPECT_EQ(BalloonText(0), Str("to b"));
  EXPECT_FALSE(Balloon(1));

  // Tapping acc-c's row shows that conversation and clears its mark.
  cells[0]->myButton->onClick.Invoke();
  d.Advance(0.1f);
  EXPECT_EQ(d.Text(at + "ChatContent/Lines/RightTitle"), Str("Name acc-c"));
  EXPECT_EQ(BalloonText(0), Str("from c"));
  EXPECT_TRUE(chat->friendIds.empty());
  for (const LeaderBoardCellDto& r : chat->scrollView->Rows()) EXPECT_FALSE(r.Ntf) << r.AccountId.ValueOr("");

  // The global tab hides the partners and widens the balloons again.
  ASSERT_TRUE(d.Press(at + "Tabs/All"));
  d.Advance(0.1f);
  EXPECT_FALSE(d.Visible(at + "Partners"));
  EXPECT_EQ(chat->configFile->width, chat->configFile->widthDefault);
  EXPECT_FLOAT_EQ(chat->ScrollViewRectTransform->OffsetMin().x, C_LUIChat::kLinesLeftPublic);
}

TEST_F(SocialScreensTest, TheHubsDialogsOpenThroughTheRouter) {
  Start(true);
  server.Push("acc-me", "ReceivePrivateMessage", "[1]");
  ASSERT_TRUE(Until([&] { return d.Top() == "E_LPopupOk"; }));
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), PopupContent::LobbyFull());

  // The confirm dialog whose actions take the ignore toggle's state: OK hands it on.
  d.Command("HideAllLayer");
  auto answers = std::make_shared<Answers>();
  me->manager->ShowPopupConfirmWithContentIsActionCall(Str("Join the duo?"), Bind<&Answers::Ok>(answers),
                                                       Bind<&Answers::Cancel>(answers));
  ASSERT_TRUE(Until([&] { return d.Top() == "E_LPopupConfirm"; }));
  d.Settle();
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), Str("Join the duo?"));
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  d.Settle();
  EXPECT_EQ(answers->heard, std::vector<std::string>{"ok 0"});
  // An empty text opens the dialog with nothing handed over.
  me->manager->ShowPopupConfirmWithContentIsActionCall(Str(""), Bind<&Answers::Ok>(answers),
                                                       Bind<&Answers::Cancel>(answers));
  d.Settle();
  if (d.Top() == "E_LPopupConfirm") {
    ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  }
  d.Settle();
  EXPECT_EQ(answers->heard, std::vector<std::string>{"ok 0"});
}

// The hub's word that the game's shared data changed opens the menus' dialog, which says so in the
// catalogue's own words, and its OK loads the menus afresh.
TEST_F(SocialScreensTest, TheSharedDataNoticeSaysTheDataChangedAndItsOkReloadsTheMenus) {
  Start(true);
  const Ref<E_FeatureManager> menus = MenuScene::Root();
  server.Push("acc-me", "UpdateSharedData", R"([""])");
  ASSERT_TRUE(Until([&] { return d.Top() == "E_LPopupOk"; }));
  d.Settle();
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("Game data has been updated and the game will reload"));
  ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok"));
  ASSERT_TRUE(Until([&] { return MenuScene::Root() && MenuScene::Root() != menus; }));
}

// The notices this client raises for its lobby screens reach the router: the dialogs open, and
// the router's lobby commands hear the lobby notices.
TEST_F(SocialScreensTest, TheHubsOtherNoticesReachTheRouter) {
  Start(true);
  auto log = std::make_shared<std::vector<std::string>>();
  struct Named {
    std::shared_ptr<std::vector<std::string>> log;
    std::string name;
    void Run() { log->push_back(name); }
  };
  auto ok = std::make_shared<Named>(Named{log, "ok"});
  auto cancel = std::make_shared<Named>(Named{log, "cancel"});
  me->manager->ShowPopupConfirmWithContentAction.Publish(Str("leave the room?"), Bind<&Named::Run>(ok),
                                                         Bind<&Named::Run>(cancel));
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), Str("leave the room?"));
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  EXPECT_EQ(*log, std::vector<std::string>{"ok"});

  me->manager->ShowPopupOkSprite.Publish(Ref<UiSprite>(), Str("a picture"), Bind<&Named::Run>(ok),
                                         SignalRManager::Action());
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("a picture"));

  for (const char* command : {"ShowLobby", "HideLobby"}) {
    ui_test::Recording heard(ui_test::Message(SetOf(d.Router().SocketO), command));
    if (std::string(command) == "ShowLobby") {
      me->manager->ShowLobby.Publish();
    } else {
      me->manager->HideLobby.Publish();
    }
    EXPECT_EQ(heard.Calls().size(), 1u) << command;
  }
}

// A room on a map whose package is not here asks the router for its download; a map the
// manifest does not list, or one that is here, asks for nothing.
TEST_F(SocialScreensTest, ARoomOnAMissingMapAsksForItsDownload) {
  Start(true);
  ui_test::Recording download(ui_test::Message(SetOf(d.Router().SocketO), "ShowDownloadAssetBundle"));
  auto room = [&](const std::string& map) {
    const size_t before = download.Calls().size();
    int changes = 0;
    struct Count {
      int* n;
      void Up() { ++*n; }
    };
    auto counter = std::make_shared<Count>(Count{&changes});
    me->manager->LobbyInfoChange.AddListener(Bind<&Count::Up>(counter));
    server.Push("acc-me", "RefreshRoom", R"([["acc-me","acc-b"],false,"ShoreHold",")" + map + R"("])");
    EXPECT_TRUE(Until([&] { return changes > 0; }));
    me->manager->LobbyInfoChange.RemoveListener(Bind<&Count::Up>(counter));
    return download.Calls().size() - before;
  };
  EXPECT_EQ(room("maps_harbor.pack"), 1u);
  ASSERT_FALSE(download.Calls().empty());
  EXPECT_THAT(download.Calls().back().front(), HasSubstr("maps_harbor.pack"));
  EXPECT_EQ(room("../../outside.pack"), 0u);
  EXPECT_EQ(room(""), 0u);
  // An unlocked package that is here but not in the downloaded list is stale.
  VMF_FileHelper::WriteBinaryToFile(Str("maps_ridge.pack"), std::vector<uint8_t>{1});
  EXPECT_EQ(room("maps_ridge.pack"), 1u);
  VMF_FileHelper::WriteBinaryToFile(Str("maps_harbor.pack"), std::vector<uint8_t>{1});
  EXPECT_EQ(room("maps_harbor.pack"), 0u);
}

// Loading a main-mode battle map tells the hub where the player is; another kind of scene does not.
TEST_F(SocialScreensTest, ALoadedSceneReportsThePosition) {
  Start(true);
  for (const char* name : {"scene_Solo_t", "scene_ShoreHold_t"}) {
    if (!SceneManager::IsRegistered(name)) SceneManager::Register(name, [](Scene&) {});
  }
  const size_t before = Sent("SendPosition").size();
  me->scene = "scene_Solo_t";
  SceneManager::LoadScene("scene_Solo_t", LoadSceneMode::Additive);
  d.Advance(1.0f / 60);
  me->scene = "scene_ShoreHold_t";
  SceneManager::LoadScene("scene_ShoreHold_t", LoadSceneMode::Additive);
  ASSERT_TRUE(Until([&] { return Sent("SendPosition").size() > before; }));
  EXPECT_THAT(Sent("SendPosition").back(), HasSubstr(R"("A":[0])"));
  EXPECT_EQ(Sent("SendPosition").size(), before + 1);
}

TEST_F(SocialScreensTest, OfflineTheScreensSayTheyNeedTheConnection) {
  Start(false);
  d.Command("ShowChat", Str(""), int32_t{1});
  d.Settle();
  const std::string at = "layer:E_LUIChat/";
  EXPECT_TRUE(d.Visible(at + "NetworkError"));
  ASSERT_TRUE(d.Type(at + "Input", "kept"));
  ASSERT_TRUE(d.Press(at + "Send"));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(d.Text(at + "Input"), Str("kept"));
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  d.Command("ShowFriend");
  d.Settle();
  EXPECT_TRUE(d.Visible("layer:E_LFriend/Offline"));
}

// In Arabic or Persian the input reads from the right, and what the player types is shaped once
// the edit ends (once only); in English it stays as typed, on the left.
TEST_F(SocialScreensTest, InARightToLeftLanguageTheTypedLineIsAlignedRightAndShaped) {
  Start(false);
  const std::string salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
  const std::string at = "layer:E_LUIChat/";
  for (const char* language : {UITextContent::kArabic, "English {United States}"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::SetCurrentLanguage(Str(language)));
    const bool rtl = UITextContent::IsAracbic();
    d.Command("ShowChat", Str(""), int32_t{1});
    d.Settle();
    Ref<InputField> input = d.Layer<E_LUIChat>()->C_LUIChat->chatInput;
    EXPECT_EQ(input->textComponent->alignment, rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    EXPECT_EQ(input->placeholder->alignment, rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    ASSERT_TRUE(d.Type(at + "Input", salam));
    EXPECT_EQ(d.Text(at + "Input"), rtl ? RtlShaper::Fix(Str(salam)) : Str(salam));
    input->ActivateInputField();
    input->DeactivateInputField();
    EXPECT_EQ(d.Text(at + "Input"), rtl ? RtlShaper::Fix(Str(salam)) : Str(salam)) << "shaped once";
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Settle();
  }
}

// ---- friends ----

// The game server's side of the friend calls: a search finds the other player by name and nobody
// else, an add is taken.
struct FriendServer {
  std::mutex m;
  std::vector<std::string> adds;
  Ref<HttpResponse<Ref<RS::SearchFriendResponseData>>> Search(Ref<RQ::SearchFriendRequestData> req, int32_t) {
    auto data = New<RS::SearchFriendResponseData>();
    data->Friends = NewList<Ref<CM::PlayerInfoLeaderboard>>();
    if (req && req->FriendName == Str("Name acc-b")) data->Friends->push_back(Player("acc-b", CE::FriendType::None));
    return ScreensOk(data);
  }
  Ref<HttpResponse<Ref<RS::AddFriendResponseData>>> Add(Ref<RQ::AddFriendRequestData> req) {
    {
      std::lock_guard lock(m);
      adds.push_back(req->FriendID.ValueOr("") + " " + std::to_string(static_cast<int>(req->State)));
    }
    auto data = New<RS::AddFriendResponseData>();
    data->Friend = Player(req->FriendID.ValueOr(""), CE::FriendType::Pending);
    return ScreensOk(data);
  }
};

// Opens the friend screen on its add tab and searches there for `name`; false when a step fails.
bool SearchOnTheAddTab(MenuDriver& d, const std::string& name) {
  d.Command("ShowFriend");
  d.Settle();
  const std::string at = "layer:E_LFriend/";
  if (d.Top() != "E_LFriend" || !d.Press(at + "Tabs/AddFriend") || !d.Type(at + "Search", name) ||
      !d.Press(at + "SearchBtn"))
    return false;
  d.Settle();
  return true;
}

TEST_F(SocialScreensTest, AddingAFriendAsksTheServerThenTellsTheOtherClientWhichReloadsItsFriends) {
  Start(true);
  Peer b(server, "acc-b");
  b.manager->GetFriend.AddListener(Bind<&Peer::OnGetFriend>(&b));
  b.manager->Connect();
  ASSERT_TRUE(Until([&] { return b.manager->SignalRConnected(); }, {&b}));
  auto game = std::make_shared<FriendServer>();
  d.Router().SocketI->SearchFriend->Register(Bind<&FriendServer::Search>(game));
  d.Router().SocketI->AddFriend->Register(Bind<&FriendServer::Add>(game));

  ASSERT_TRUE(SearchOnTheAddTab(d, "Name acc-b"));
  const std::string at = "layer:E_LFriend/";
  ASSERT_TRUE(d.Visible(at + "Friends/List/Row0"));
  EXPECT_EQ(d.Text(at + "Friends/List/Row0/Name"), Str("Name acc-b"));
  ASSERT_TRUE(d.Press(at + "Friends/List/Row0/RightButton2/Add"));
  d.Settle();
  {
    std::lock_guard lock(game->m);
    EXPECT_THAT(game->adds, ::testing::ElementsAre("acc-b 1"));
  }
  // Only after the server took the request does the other player hear of it.
  ASSERT_TRUE(Until([&] { return b.friendReloads == 1; }, {&b}));
  EXPECT_THAT(Sent("SendPrivateMessage"), ::testing::ElementsAre(HasSubstr(R"("A":["acc-b",0,""])")));
}

// A search that finds nobody tells the player so in words, not by the term's key, and leaves the
// list empty.
TEST_F(SocialScreensTest, ASearchThatFindsNobodySaysSo) {
  Start(true);
  auto game = std::make_shared<FriendServer>();
  d.Router().SocketI->SearchFriend->Register(Bind<&FriendServer::Search>(game));
  ASSERT_TRUE(SearchOnTheAddTab(d, "Name nobody"));
  const std::string at = "layer:E_LFriend/";
  ASSERT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("USER NOT FOUND"));
  d.Command("HidePopupOk");
  d.Settle();
  EXPECT_FALSE(d.Visible(at + "Friends/List/Row0"));
  // Each tab stands its title in its place: the add tab's a little lower than the lists'.
  Ref<C_LFriend> screen = d.Layer<E_LFriend>()->C_LFriend;
  EXPECT_EQ(screen->titleTxt->GetTransform()->LocalPosition(), (Vector3{-670, -20, 0}));
  ASSERT_TRUE(d.Press(at + "Tabs/Requests"));
  EXPECT_EQ(screen->titleTxt->GetTransform()->LocalPosition(), (Vector3{-670, 0, 0}));
}

// Joining a battle closes the friend screen; once closed it no longer hears the battle client.
TEST_F(SocialScreensTest, JoiningABattleClosesTheFriendScreen) {
  auto battle = std::make_shared<ui_test::ScriptedBattle>();
  IBattleClient::Install(battle);
  Start(true);
  d.Command("ShowFriend");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LFriend");
  battle->OnJoinedBattle.Publish(true);
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LFriend>());
  d.Command("ShowChat", Str(""), int32_t{1});
  d.Settle();
  battle->OnJoinedBattle.Publish(true);
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LUIChat");
}

using services_test::ScriptedSocialNetwork;

// The game server's side of the social link: the link's code, and the social friends' rows.
struct SocialServer {
  ReturnCode linkCode = ReturnCode::OK;
  std::vector<std::string> links, boards;
  // Whether a link was asked on the frame loop, which waits for no server.
  std::atomic<bool> linkedOnMainLoop{false};
  Ref<HttpResponse<Ref<RS::LinkDeviceToSocialResponseData>>> Link(Str id, Str email, CE::ConnectSocialType) {
    if (MainThread::IsMainThread()) linkedOnMainLoop = true;
    links.push_back(id.ValueOr("") + " " + email.ValueOr(""));
    auto a = New<HttpResponse<Ref<RS::LinkDeviceToSocialResponseData>>>();
    a->ReturnCode = linkCode;
    a->Data = New<RS::LinkDeviceToSocialResponseData>();
    return a;
  }
  Ref<HttpResponse<Ref<RS::GetLeaderboardResponseData>>> Board(List<Str> ids) {
    std::string all;
    for (const Str& id : *ids) all += id.ValueOr("") + ",";
    boards.push_back(all);
    auto data = New<RS::GetLeaderboardResponseData>();
    data->Leaderboards = NewList<Ref<CM::PlayerInfoLeaderboard>>({Player("acc-fb-1", CE::FriendType::None)});
    return ScreensOk(data);
  }
};

// Connecting the social network from the friends screen: the sign-in's identity links the device,
// and the friends' rows follow only when the link was taken; an identity already linked to another
// account offers to load that account instead.
struct SocialLinkCase {
  ReturnCode code;
  bool rows, loadOld;
};

class SocialLinkTest : public SocialScreensTest, public ::testing::WithParamInterface<SocialLinkCase> {
 protected:
  void TearDown() override {
    PlatformServices::InstallSocialNetwork(nullptr);
    SocialScreensTest::TearDown();
  }
};

TEST_P(SocialLinkTest, TheSocialTabLinksTheSignedInIdentityAndListsTheSocialFriendsOnlyWhenTaken) {
  const SocialLinkCase c = GetParam();
  auto network = std::make_shared<ScriptedSocialNetwork>();
  PlatformServices::InstallSocialNetwork(network);
  Start(true);
  auto game = std::make_shared<SocialServer>();
  game->linkCode = c.code;
  d.Router().SocketI->LinkDeviceToSocial->Register(Bind<&SocialServer::Link>(game));
  d.Router().SocketI->GetLeaderboardFriend->Register(Bind<&SocialServer::Board>(game));
  d.Command("ShowFriend");
  d.Settle();
  const std::string at = "layer:E_LFriend/";
  ASSERT_TRUE(d.Press(at + "Tabs/Facebook"));
  d.Settle();
  ASSERT_TRUE(d.Visible(at + "FacebookPnl"));
  ASSERT_TRUE(d.Press(at + "FacebookPnl/Connect"));
  d.Settle();
  EXPECT_EQ(network->asked, 1);
  EXPECT_THAT(game->links, ::testing::ElementsAre("fb-me me@example.org"));
  EXPECT_FALSE(game->linkedOnMainLoop) << "the link runs on a worker";
  EXPECT_EQ(game->boards, c.rows ? std::vector<std::string>{"fb-1,fb-2,"} : std::vector<std::string>{});
  EXPECT_EQ(d.Visible(at + "Friends/List/Row0"), c.rows);
  EXPECT_EQ(d.Top() == "E_LPopupConfirm", c.loadOld) << d.Top();
}

INSTANTIATE_TEST_SUITE_P(Codes, SocialLinkTest,
                         ::testing::Values(SocialLinkCase{ReturnCode::OK, true, false},
                                           SocialLinkCase{ReturnCode::AlreadyLinked, false, true},
                                           SocialLinkCase{ReturnCode::InternalServerError, false, false}));

// ---- leaderboard ----

// The game server's world boards: board 3 answers only when the test lets it, any other at once.
struct BoardServer {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  std::atomic<int> asked{0};
  Ref<HttpResponse<Ref<RS::GetLeaderboardResponseData>>> World(int32_t board) {
    ++asked;
    if (board == 3) {
      std::unique_lock lock(m);
      cv.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
    }
    auto data = New<RS::GetLeaderboardResponseData>();
    data->Leaderboards =
        NewList<Ref<CM::PlayerInfoLeaderboard>>({Player("top-of-" + std::to_string(board), CE::FriendType::None)});
    return ScreensOk(data);
  }
  void Release() {
    std::lock_guard lock(m);
    release = true;
    cv.notify_all();
  }
};

TEST_F(SocialScreensTest, ASlowAnswerForABoardLeftEarlierIsNotDrawn) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  Start(false);
  auto game = std::make_shared<BoardServer>();
  struct Releaser {
    std::shared_ptr<BoardServer> server;
    ~Releaser() { server->Release(); }
  } releaser{game};
  d.Router().SocketI->GetLeaderboardWorld->Register(Bind<&BoardServer::World>(game));
  d.Command("ShowLeaderBoard");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LLeaderBoard");
  const std::string at = "layer:E_LLeaderBoard/";
  EXPECT_EQ(d.Text(at + "Board/List/Row0/Name"), Str("Name top-of-0"));

  // The slow board's answer must come in after the later one's, so the workers run free here.
  Workers::SetDeterministic(false);
  ASSERT_TRUE(d.Press(at + "Boards/Board3"));
  ASSERT_TRUE(Until([&] { return game->asked.load() == 2; }));
  // The player leaves the wait (its back button) and picks another board.
  d.Command("HideLoadingListener");
  d.Advance(0.5f);
  ASSERT_TRUE(d.Press(at + "Boards/Board5")) << UiGate::Describe(d.LastRefusal()) << " " << d.Top();
  ASSERT_TRUE(Until([&] { return d.Text(at + "Board/List/Row0/Name") == Str("Name top-of-5"); }));
  game->Release();
  Ref<E_LLeaderBoard> layer = d.Layer<E_LLeaderBoard>();
  ASSERT_TRUE(Until([&] {
    return layer->C_LLeaderBoard->LeaderboardWorld && layer->C_LLeaderBoard->LeaderboardWorld->Leaderboards &&
           layer->C_LLeaderBoard->LeaderboardWorld->Leaderboards->front()->AccountId == Str("top-of-3");
  }));
  d.Advance(0.1f);
  EXPECT_EQ(d.Text(at + "Board/List/Row0/Name"), Str("Name top-of-5"));
}

// The lists' rows as a player reads them: a found player's row with its buttons, a board's row
// over the player's own.
TEST_F(SocialScreensTest, AFoundPlayersRowIsLegible) {
  Start(true);
  auto game = std::make_shared<FriendServer>();
  d.Router().SocketI->SearchFriend->Register(Bind<&FriendServer::Search>(game));
  ASSERT_TRUE(SearchOnTheAddTab(d, "Name acc-b"));
  const std::string at = "layer:E_LFriend/";
  ASSERT_TRUE(d.Visible(at + "Friends/List/Row0/RightButton2/Add"));
  EXPECT_THAT(LayoutCheck::Run(*d.Layer<E_LFriend>()->GetGameObject(), "E_LFriend"), ::testing::IsEmpty());
}

// A player's row, pressed, opens the player's actions beside it, where the finger touched it: the
// panel's nearest corner stands within the placement's margins of the touch, not in a corner of
// the screen.
TEST_F(SocialScreensTest, APressedRowOpensThePlayersActionsBesideIt) {
  Start(true);
  auto game = std::make_shared<FriendServer>();
  d.Router().SocketI->SearchFriend->Register(Bind<&FriendServer::Search>(game));
  ASSERT_TRUE(SearchOnTheAddTab(d, "Name acc-b"));
  const std::string row = "layer:E_LFriend/Friends/List/Row0";
  const auto r = RectTransform::Of(d.Find(row)->GetTransform().Get())->WorldCorners();
  const Vector3 touch = (r[0] + r[2]) * 0.5f;
  ASSERT_TRUE(d.Press(row));
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupListButton");
  const auto p =
      RectTransform::Of(d.Find("layer:E_LPopupListButton/ContentHolder")->GetTransform().Get())->WorldCorners();
  const float dx = std::max({p[0].x - touch.x, touch.x - p[2].x, 0.0f});
  const float dy = std::max({p[0].y - touch.y, touch.y - p[2].y, 0.0f});
  EXPECT_LE(dx, 50.5f) << "the panel opens across from the touch";
  EXPECT_LE(dy, 30.5f) << "the panel opens level with the touch";
}

TEST_F(SocialScreensTest, ABoardsRowsAreLegible) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  Start(false);
  auto game = std::make_shared<BoardServer>();
  d.Router().SocketI->GetLeaderboardWorld->Register(Bind<&BoardServer::World>(game));
  d.Command("ShowLeaderBoard");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LLeaderBoard");
  ASSERT_EQ(d.Text("layer:E_LLeaderBoard/Board/List/Row0/Name"), Str("Name top-of-0"));
  EXPECT_THAT(LayoutCheck::Run(*d.Layer<E_LLeaderBoard>()->GetGameObject(), "E_LLeaderBoard"), ::testing::IsEmpty());
}

TEST(LeaderBoardReset, TheNextResetAndTheClockLine) {
  const DateTime wednesday = DateTime::FromUnixSeconds(1798624800);  // 2026-12-30 10:00 UTC
  std::optional<DateTime> next = C_LLeaderBoard::CronNextSchedule(Str("0 0 0 ? * SUN"), wednesday);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, DateTime::FromUnixSeconds(1798934400));  // Sunday 2027-01-03 00:00
  EXPECT_FALSE(C_LLeaderBoard::CronNextSchedule(Str("not a schedule"), wednesday));
  struct Case {
    int64_t unix;
    const char* line;
  };
  for (Case c : {Case{1798722300, "<color=#C30000>01:05 PM 12/31/2026</color>"},
                 Case{1798675200, "<color=#C30000>12:00 AM 12/31/2026</color>"},
                 Case{1798675200 + 12 * 3600, "<color=#C30000>12:00 PM 12/31/2026</color>"}})
    EXPECT_EQ(C_LLeaderBoard::ClockLine(DateTime::FromUnixSeconds(c.unix)), Str(c.line)) << c.unix;
}

TEST_F(SocialScreensTest, TheLeaderboardSaysWhenItResetsAndCountsDown) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  Start(false);
  d.Command("ShowLeaderBoard");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LLeaderBoard");
  const std::string at = "layer:E_LLeaderBoard/Reset/";
  d.Advance(1.5f);
  EXPECT_THAT(d.Text(at + "Description").ValueOr(""), HasSubstr("every week"));
  EXPECT_THAT(d.Text(at + "Description").ValueOr(""), ::testing::Not(HasSubstr("{0}")));
  EXPECT_THAT(d.Text(at + "Clock").ValueOr(""), HasSubstr("<color=#C30000>"));
  EXPECT_THAT(d.Text(at + "Days").ValueOr(""), ::testing::MatchesRegex(".*[0-9]+ DAYS?"));
  EXPECT_THAT(d.Text(at + "CountDown").ValueOr(""), ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"));
  // A reset on a Sunday at midnight is described by the following Monday.
  EXPECT_THAT(C_LLeaderBoard::ResetDescription(DateTime::FromUnixSeconds(1798934400)).ValueOr(""),
              HasSubstr("<color=#C30000>01/04/2027</color> every week"));
}

// ---- the list-button popup's lobby actions ----

// The host kicks a member only after confirming, with the hub call below; a duo invitation and a
// solo request carry the player's nickname, each refused with its text when the rules say no.
TEST_F(SocialScreensTest, ThePopupsLobbyActionsReachTheHub) {
  Start(true);
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  ASSERT_TRUE(duo && solo && solo->ModeConfig);
  const CM::DuoConfig savedDuo = *duo;
  const Str savedMap = solo->MapName;
  const bool savedSolo = solo->ModeConfig->Enable;
  struct Restore {
    Ref<CM::DuoConfig> duo;
    CM::DuoConfig saved;
    Ref<CM::SoloConfig> solo;
    Str map;
    bool enable;
    ~Restore() {
      *duo = saved;
      solo->MapName = map;
      solo->ModeConfig->Enable = enable;
    }
  } restore{duo, savedDuo, solo, savedMap, savedSolo};
  duo->Enable = true;
  duo->LevelRequire = 5;
  duo->RankpointRange = 100;
  // A map the content manifest does not list is built in: no download is asked.
  solo->MapName = Str("scene_Solo_BuiltIn");
  solo->ModeConfig->Enable = true;

  auto open = [&](int32_t level, int32_t points) {
    auto target = Player("acc-p2", CE::FriendType::Acept, points);
    target->Level = level;
    d.Command("ShowPopupListButton", target, Vector3{0.5f, 0.5f, 0});
    d.Settle();
    Ref<E_LPopupListButton> layer = d.Layer<E_LPopupListButton>();
    if (!layer) return Ref<C_LPopupListButton>();
    Ref<C_LPopupListButton> popup = layer->C_LPopupListButton;
    popup->myPlayerInfo = New<RS::GetAccountResponseData>();
    popup->myPlayerInfo->AccountInfo = New<CM::AccountInfo>();
    popup->myPlayerInfo->AccountInfo->AccountID = Str("acc-me");
    popup->myPlayerInfo->AccountInfo->NickName = Str("Me");
    popup->myPlayerInfo->AccountInfo->Level = 6;
    popup->myPlayerInfo->AccountInfo->Rank = New<CM::Rank>();
    return popup;
  };

  Ref<C_LPopupListButton> popup = open(9, 0);
  ASSERT_TRUE(popup);
  popup->KickButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_TRUE(Sent("KickPlayer").empty()) << "nothing before the confirmation";
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  ASSERT_TRUE(Until([&] { return !Sent("KickPlayer").empty(); }));
  EXPECT_THAT(Sent("KickPlayer"), ::testing::ElementsAre(::testing::MatchesRegex(
                                      R"(\{"H":"ChatHub","M":"KickPlayer","A":\["acc-p2"\],"I":[0-9]+\})")));

  struct Case {
    int32_t level, points;
    bool sent;
  };
  for (Case c : {Case{2, 0, false}, Case{9, 500, false}, Case{9, 80, true}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.points));
    const size_t before = Sent("SendPrivateMessage").size();
    popup = open(c.level, c.points);
    ASSERT_TRUE(popup);
    popup->InviteToLobbyButton->onClick.Invoke();
    d.Settle();
    if (c.sent) {
      ASSERT_TRUE(Until([&] { return Sent("SendPrivateMessage").size() == before + 1; }));
      EXPECT_THAT(Sent("SendPrivateMessage").back(), HasSubstr(R"("A":["acc-p2",7,"Me"])"));
    } else {
      d.Advance(0.2f);
      EXPECT_EQ(Sent("SendPrivateMessage").size(), before);
    }
    d.Command("HideAllLayer");
    d.Settle();
  }

  popup = open(9, 0);
  ASSERT_TRUE(popup);
  const size_t before = Sent("SendPrivateMessage").size();
  popup->SoloWithFriendButton->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Sent("SendPrivateMessage").size() == before + 1; }));
  EXPECT_THAT(Sent("SendPrivateMessage").back(), HasSubstr(R"("A":["acc-p2",4,"Me"])"));
  EXPECT_FALSE(d.Layer<E_LPopupListButton>()) << "the popup closes after the request";
}

// ---- duo invitation ----

TEST_F(SocialScreensTest, ADuoInvitationGoesOutOnlyWhenBothPlayersMeetTheDuoRules) {
  Start(true);
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  ASSERT_TRUE(duo);
  const CM::DuoConfig saved = *duo;
  struct Restore {
    Ref<CM::DuoConfig> duo;
    CM::DuoConfig saved;
    ~Restore() { *duo = saved; }
  } restore{duo, saved};
  duo->Enable = true;
  duo->LevelRequire = 5;
  duo->RankpointRange = 100;
  d.Command("ShowFriend");
  d.Settle();
  Ref<C_LFriend> screen = d.Layer<E_LFriend>()->C_LFriend;
  auto mate = [](const std::string& id, int32_t level, int32_t points) {
    auto p = Player(id, CE::FriendType::Acept, points);
    p->Level = level;
    return p;
  };
  screen->AllFriend =
      NewList<Ref<CM::PlayerInfoLeaderboard>>({mate("acc-low", 2, 0), mate("acc-far", 9, 500), mate("acc-duo", 9, 80)});
  screen->MyPlayerData = New<RS::GetAccountResponseData>();
  screen->MyPlayerData->AccountInfo = New<CM::AccountInfo>();
  screen->MyPlayerData->AccountInfo->NickName = Str("Me");
  screen->MyPlayerData->AccountInfo->Level = 6;
  screen->MyPlayerData->AccountInfo->Rank = New<CM::Rank>();
  auto invite = [](const std::string& id) {
    auto r = New<RQ::AddFriendRequestData>();
    r->FriendID = Str(id);
    return r;
  };
  struct Case {
    const char* friendId;
    bool sent;
  };
  for (Case c : {Case{"acc-low", false}, Case{"acc-far", false}, Case{"acc-nobody", false}, Case{"acc-duo", true}}) {
    const size_t before = Sent("SendPrivateMessage").size();
    screen->AddFriendDuo(invite(c.friendId));
    d.Settle();
    if (c.sent) {
      ASSERT_TRUE(Until([&] { return Sent("SendPrivateMessage").size() == before + 1; })) << c.friendId;
      EXPECT_THAT(Sent("SendPrivateMessage").back(), HasSubstr(R"("A":["acc-duo",7,"Me"])"));
    } else {
      d.Advance(0.2f);
      EXPECT_EQ(Sent("SendPrivateMessage").size(), before) << c.friendId;
    }
    // A friend below the level is named in the refusal.
    if (std::string(c.friendId) == "acc-low") {
      EXPECT_EQ(d.Top(), "E_LPopupOk");
      EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str("Name acc-low require level 5 or higher"));
    }
    d.Command("HidePopupOk");
    d.Settle();
  }
}

// ---- team lobby ----

// The game server's side of the lobby's reads: the account, one accepted friend, and the players
// it is asked to look up ("acc-ghost" is not found; another player is answered instead).
struct LobbyServer {
  int32_t level = 20;
  int64_t cash = 500;
  Ref<HttpResponse<Ref<RS::GetAccountResponseData>>> Account() {
    auto data = New<RS::GetAccountResponseData>();
    data->AccountInfo = New<CM::AccountInfo>();
    CM::AccountInfo& a = *data->AccountInfo;
    a.AccountID = Str("acc-me");
    a.NickName = Str("<color=red>Me</color>");
    a.Region = Str("VN");
    a.Level = level;
    a.Cash = cash;
    a.Rank = New<CM::Rank>();
    return ScreensOk(data);
  }
  Ref<HttpResponse<Ref<RS::GetFriendResponseData>>> Friends(Ref<RQ::GetFriendRequestData>) {
    auto data = New<RS::GetFriendResponseData>();
    data->Friends = NewList<Ref<CM::PlayerInfoLeaderboard>>({Player("acc-friend", CE::FriendType::Acept)});
    return ScreensOk(data);
  }
  Ref<HttpResponse<Ref<RS::GetLeaderboardResponseData>>> Board(List<Str>) {
    return ScreensOk(New<RS::GetLeaderboardResponseData>());
  }
  List<Ref<CM::PlayerInfoLeaderboard>> Find(Ref<RQ::FindAnonymousRequestData> request) {
    auto found = NewList<Ref<CM::PlayerInfoLeaderboard>>();
    if (request && request->AnonymousIds)
      for (const Str& id : *request->AnonymousIds)
        found->push_back(Player(id == Str("acc-ghost") ? "acc-other" : id.ValueOr(""), CE::FriendType::None));
    return found;
  }
};

// A configuration record changed for one test and put back after it.
template <class R>
struct Keep {
  Ref<R> record;
  R saved = *record;
  ~Keep() { *record = saved; }
};

class LobbyTest : public SocialScreensTest {
 protected:
  void OpenLobby() {
    auto& in = *d.Router().SocketI;
    in.GetAccount->Register(Bind<&LobbyServer::Account>(game));
    in.GetFriend->Register(Bind<&LobbyServer::Friends>(game));
    in.GetLeaderboardFriend->Register(Bind<&LobbyServer::Board>(game));
    in.FindAnonymous->Register(Bind<&LobbyServer::Find>(game));
    Config::PlayerData->AccountID = Str("acc-me");
    Config::PlayerData->AccountName = Str("Name acc-me");
    d.Command("ShowLobby");
    d.Settle();
  }
  // The hub's room as it tells it: members (host first), the ready flag and the mode's name.
  void Room(const std::vector<std::string>& members, bool ready, const std::string& mode) {
    std::string ids;
    for (const std::string& m : members) ids += (ids.empty() ? "\"" : ",\"") + m + "\"";
    server.Push("acc-me", "RefreshRoom", "[[" + ids + "]," + (ready ? "true" : "false") + ",\"" + mode + "\",\"\"]");
    ASSERT_TRUE(
        Until([&] { return me->manager->GetUserInLobby() == members && me->manager->GetRoomReady() == ready; }));
    d.Settle();
  }
  Ref<Dropdown> Drop(const std::string& name) { return d.Find(at + name)->GetComponent<Dropdown>(); }
  Ref<C_LLobby> Screen() { return d.Layer<E_LLobby>()->C_LLobby; }

  const std::string at = "layer:E_LLobby/";
  std::shared_ptr<LobbyServer> game = std::make_shared<LobbyServer>();
};

TEST_F(LobbyTest, TheSlotsAndTheRoleFollowTheHubsRoom) {
  Start(true);
  OpenLobby();
  ASSERT_EQ(d.Top(), "E_LLobby");
  // The host with a player who is no friend: the own slot from the account, the name shown as
  // typed; the other slot from the look-up.
  Room({"acc-me", "acc-stranger"}, false, "TeamDeathMatchPVP");
  EXPECT_EQ(d.Text(at + "Slots/Slot0/HavePlayer/Name"), Str("<color=red>Me</color>"));
  EXPECT_FALSE(d.Find(at + "Slots/Slot0/HavePlayer/Name")->GetComponent<Text>()->supportRichText);
  EXPECT_EQ(d.Text(at + "Slots/Slot1/HavePlayer/Name"), Str("Name acc-stranger"));
  EXPECT_EQ(d.Text(at + "Start/Text"), ButtonContent::Start());
  EXPECT_TRUE(Drop("Mode")->interactable);
  EXPECT_FALSE(d.Visible(at + "Slots/Ready"));

  // A ready member behind a friend: the host's slot from the friend list, the cancel caption,
  // the choices locked, the ready mark.
  Room({"acc-friend", "acc-me"}, true, "TeamDeathMatchPVP");
  EXPECT_EQ(d.Text(at + "Slots/Slot0/HavePlayer/Name"), Str("Name acc-friend"));
  EXPECT_EQ(d.Text(at + "Start/Text"), ButtonContent::Cancel());
  EXPECT_FALSE(Drop("Mode")->interactable);
  EXPECT_FALSE(Drop("Bet")->interactable);
  EXPECT_TRUE(d.Visible(at + "Slots/Ready"));

  // A look-up whose answer lacks the player empties that slot.
  Room({"acc-me", "acc-ghost"}, false, "TeamDeathMatchPVP");
  EXPECT_TRUE(d.Visible(at + "Slots/Slot1/NoPlayer"));
  EXPECT_FALSE(d.Visible(at + "Slots/Slot1/HavePlayer"));

  // A room without the player leaves the lobby as it was.
  Room({"acc-x", "acc-y"}, true, "SoloWithFriend");
  EXPECT_EQ(d.Top(), "E_LLobby");
  EXPECT_EQ(d.Text(at + "Start/Text"), ButtonContent::Start());
  EXPECT_FALSE(d.Visible(at + "Slots/Ready"));
}

TEST_F(LobbyTest, TheHostsChoicesGoToTheHubAndABetBeyondTheCashFallsBackToTheFirst) {
  Start(true);
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  ASSERT_TRUE(solo);
  Keep<CM::SoloConfig> keep{solo};
  solo->BetRange = NewArray<Str>({Str("100"), Str("500"), Str("1000")});
  solo->WeaponRange = NewArray<Str>({Str("rifle"), Str("sniper")});
  OpenLobby();
  Room({"acc-me", "acc-b"}, false, "TeamDeathMatchPVP");
  struct Case {
    const char* dropdown;
    int index;
    const char* method;
    const char* args;
  };
  // A bet equal to the cash (500) is taken.
  for (Case c : {Case{"Mode", 1, "SetMode", "[4]"}, Case{"Mode", 0, "SetMode", "[3]"},
                 Case{"Weapon", 1, "SetWeapon", "[1]"}, Case{"Bet", 1, "SetBet", "[1]"}}) {
    const size_t before = Sent(c.method).size();
    ASSERT_TRUE(d.Set(at + c.dropdown, std::to_string(c.index))) << c.dropdown;
    ASSERT_TRUE(Until([&] { return Sent(c.method).size() == before + 1; })) << c.dropdown << " " << c.index;
    EXPECT_THAT(Sent(c.method).back(), HasSubstr(std::string("\"A\":") + c.args));
  }
  // One more than the cash: the more-cash question, and the first bet, which the cash covers.
  const size_t bets = Sent("SetBet").size();
  ASSERT_TRUE(d.Set(at + "Bet", "2"));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_EQ(Drop("Bet")->Value(), 0);
  ASSERT_TRUE(Until([&] { return Sent("SetBet").size() == bets + 1; }));
  EXPECT_THAT(Sent("SetBet").back(), HasSubstr(R"("A":[0])"));
  d.Command("HidePopupConfirm");
  d.Settle();

  // A member's choices are the host's to make: nothing is sent.
  Room({"acc-b", "acc-me"}, false, "TeamDeathMatchPVP");
  const size_t modes = Sent("SetMode").size();
  Screen()->ModeDropdownChanged(1);
  d.Advance(0.2f);
  EXPECT_EQ(Sent("SetMode").size(), modes);
}

TEST_F(LobbyTest, StartFindsAMatchOnlyWhenTheGroupAndTheLevelAllowIt) {
  Start(true);
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  ASSERT_TRUE(duo);
  Keep<CM::DuoConfig> keep{duo};
  duo->Enable = true;
  duo->LevelRequire = 10;
  const Str level10 = Str(UITextContent::InviteToLobby().ValueOr("") + " require level 10 or higher");
  struct Case {
    std::vector<std::string> members;
    bool ready;
    const char* mode;
    int32_t level;
    Str popup;  // the OK text, or none when the match is asked for
  };
  for (const Case& c : {Case{{"acc-me"}, false, "SoloWithFriend", 20, PopupContent::SoloWarning()},
                        Case{{"acc-me", "acc-b"}, false, "TeamDeathMatchPVP", 20, PopupContent::NotReady()},
                        Case{{"acc-me", "acc-b"}, true, "TeamDeathMatchPVP", 20, Str()},
                        Case{{"acc-b", "acc-me"}, false, "TeamDeathMatchPVP", 20, Str()},
                        Case{{"acc-b", "acc-me"}, false, "TeamDeathMatchPVP", 5, level10}}) {
    game->level = c.level;
    OpenLobby();
    Room(c.members, c.ready, c.mode);
    const size_t finds = Sent("SendFindMatchRequest").size();
    ASSERT_TRUE(d.Press(at + "Start"));
    d.Settle();
    if (c.popup.IsNull()) {
      EXPECT_TRUE(Until([&] { return Sent("SendFindMatchRequest").size() == finds + 1; })) << c.members.size();
    } else {
      EXPECT_EQ(d.Top(), "E_LPopupOk");
      EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), c.popup);
      d.Advance(0.2f);
      EXPECT_EQ(Sent("SendFindMatchRequest").size(), finds);
      d.Command("HidePopupOk");
    }
    // Closed without leaving the group, for the next case to open again.
    const size_t leaves = Sent("LeaveLobby").size();
    d.Command("HideAndLeaveLobby", false);
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LLobby>());
    d.Advance(0.2f);
    EXPECT_EQ(Sent("LeaveLobby").size(), leaves);
  }
}

TEST_F(LobbyTest, AloneInTeamModeTheStartConfirmsThenPlaysWithoutAPartner) {
  Start(true);
  OpenLobby();
  Room({"acc-me"}, false, "TeamDeathMatchPVP");
  ui_test::Recording match(ui_test::Message(SetOf(d.Router().SocketO), "ShowMatchMaking"));
  ASSERT_TRUE(d.Press(at + "Start"));
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), PopupContent::ConfirmDuo());
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  d.Settle();
  EXPECT_EQ(match.Calls().size(), 1u);
  EXPECT_EQ(Config::PlayerData->ModeType, CE::ModeType::TeamDeathMatchPVP);
  EXPECT_EQ(Config::PlayerData->ModeIndex, 0);
  EXPECT_FALSE(d.Layer<E_LLobby>());
  ASSERT_TRUE(Until([&] { return Sent("LeaveLobby").size() == 1; }));
}

TEST_F(LobbyTest, BackLeavesAtOnceWhenAloneAndAsksFirstInAGroup) {
  Start(true);
  OpenLobby();
  Room({"acc-me"}, false, "TeamDeathMatchPVP");
  d.Back();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LLobby>());
  ASSERT_TRUE(Until([&] { return Sent("LeaveLobby").size() == 1; }));

  OpenLobby();
  Room({"acc-me", "acc-b"}, false, "TeamDeathMatchPVP");
  d.Back();
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), PopupContent::LeaveLobby());
  // Cancelling keeps the lobby and puts its back entry back: the next back asks again.
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Cancel"));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LLobby");
  d.Back();
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LPopupConfirm");
  ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LLobby>());
  ASSERT_TRUE(Until([&] { return Sent("LeaveLobby").size() == 2; }));

  // The lobby's own close leaves the group as well.
  OpenLobby();
  Room({"acc-me", "acc-b"}, false, "TeamDeathMatchPVP");
  d.Publish("E_LLobby", "HideThis");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LLobby>());
  ASSERT_TRUE(Until([&] { return Sent("LeaveLobby").size() == 3; }));
}

TEST_F(LobbyTest, LobbyChatIsRateLimitedOnTheGameClockAndHearsTheOthers) {
  Start(true);
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  ASSERT_TRUE(feature);
  Keep<CM::FeatureConfig> keep{feature};
  feature->MessageLimit = 3;
  // The first window counts from the start of the game clock; once it has passed, a send opens a
  // new window without being counted.
  if (Time::TimeSinceStart() < C_LLobby::kChatWindowSeconds) d.Advance(C_LLobby::kChatWindowSeconds);
  OpenLobby();
  Room({"acc-me", "acc-b"}, false, "TeamDeathMatchPVP");
  // Whether the line went out; a refusal is the limit's notice, and nothing reaches the hub.
  Str notice;
  auto send = [&](const std::string& text) {
    const size_t before = Sent("SendChatLobby").size();
    EXPECT_TRUE(d.Type(at + "Chat/Input", text));
    d.Settle();
    if (d.Top() == "E_LPopupOk") {
      notice = d.Text("layer:E_LPopupOk/Content");
      d.Command("HidePopupOk");
      d.Settle();
      EXPECT_EQ(Sent("SendChatLobby").size(), before) << text;
      return false;
    }
    return Until([&] { return Sent("SendChatLobby").size() == before + 1; });
  };
  for (const char* text : {"1", "2", "3", "4", "5", "6", "7"}) EXPECT_TRUE(send(text)) << text;
  EXPECT_FALSE(send("8"));
  // The notice is about the pace of lines, with the limit as its count.
  EXPECT_EQ(notice, Str("You are sending messages too fast. After 3 messages, wait a minute before sending more."));
  EXPECT_THAT(Sent("SendChatLobby").back(), HasSubstr(R"("A":["Name acc-me","7"])"));
  d.Advance(C_LLobby::kChatWindowSeconds);
  EXPECT_TRUE(send("9"));

  auto line = New<CM::ChatData>(std::string("acc-b"), 0, std::string("Name acc-b"), std::string("hello"),
                                std::string("VN"), int64_t{1767139200});
  server.Push("acc-me", "ReceiveChatLobby",
              "[\"" + TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(line)) + "\"]");
  ASSERT_TRUE(Until([&] { return Screen()->m_chatTempElementInfoList.back().text == Str("hello"); }));
  const PlayerChatElementInfo& heard = Screen()->m_chatTempElementInfoList.back();
  EXPECT_TRUE(heard.left);
  EXPECT_EQ(heard.playerInfo->DisplayName, Str("Name acc-b"));
  // The player's own lines are kept too, echoed at once.
  EXPECT_EQ(Screen()->m_chatTempElementInfoList.size(), 9u);
  // The chat area shows them as balloons, scrolled to the newest: the heard line under the own.
  LoopingList<PlayerChatElementInfo>& area = *Screen()->m_scrollRect;
  ASSERT_EQ(area.LastShown(), 8);
  ASSERT_LT(area.FirstShown(), 8);
  auto balloon = [&](int i) {
    Ref<GameObject> row = area.RowOf(i);
    return row ? row->GetComponent<ChatElement>() : Ref<ChatElement>();
  };
  ASSERT_TRUE(balloon(8) && balloon(7));
  EXPECT_EQ(balloon(8)->messageText->GetText(), Str("hello"));
  EXPECT_EQ(balloon(8)->nameText->GetText(), Str("Name acc-b"));
  EXPECT_EQ(balloon(7)->messageText->GetText(), Str("9"));
}

// ---- the main menu's chat tickers ----

TEST(ChatTickerText, TheLineIsCutAfterSixteenCharactersAndBackslashNBreaksIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  for (Case c :
       {Case{"abcdefghijklmnop", "[Bo]: abcdefghijklmnop"}, Case{"abcdefghijklmnopq", "[Bo]: abcdefghijklmno..."},
        Case{"one\\ntwo", "[Bo]: one\ntwo"}, Case{"\\n", "[Bo]: \n"},
        // Characters, not bytes: seventeen two-byte letters keep fifteen.
        Case{"ééééééééééééééééé", "[Bo]: ééééééééééééééé..."}}) {
    ::ChatReceiveInfo line;
    line.displayName = "Bo";
    line.message = c.message;
    EXPECT_EQ(ChatTicker::LineText(line), Str(c.shown)) << c.message;
  }
}

// ---- players' pictures ----

// The game server's side where every player it names has a social id ("fb-" and the account id)
// beside the avatar id, but "acc-plain", who has only the avatar id; the player's own account is
// linked as "fb-me".
struct PictureServer {
  static constexpr int32_t kAvatar = 1;
  static Ref<CM::PlayerInfoLeaderboard> Named(const std::string& id) {
    auto p = Player(id, CE::FriendType::Acept);
    if (id != "acc-plain") p->AvatarURL = Str("fb-" + id);
    p->AvatarId = kAvatar;
    return p;
  }
  Ref<HttpResponse<Ref<RS::GetAccountResponseData>>> Account() {
    auto data = New<RS::GetAccountResponseData>();
    data->AccountInfo = New<CM::AccountInfo>();
    data->AccountInfo->AccountID = Str("acc-me");
    data->AccountInfo->Region = Str("VN");
    data->AccountInfo->FacebookID = Str("fb-me");
    data->AccountInfo->AvatartId = kAvatar;
    data->AccountInfo->Rank = New<CM::Rank>();
    return ScreensOk(data);
  }
  Ref<HttpResponse<Ref<RS::GetFriendResponseData>>> Friends(Ref<RQ::GetFriendRequestData>) {
    auto data = New<RS::GetFriendResponseData>();
    data->Friends = NewList<Ref<CM::PlayerInfoLeaderboard>>({Named("acc-friend"), Named("acc-plain")});
    return ScreensOk(data);
  }
  Ref<HttpResponse<Ref<RS::GetLeaderboardResponseData>>> World(int32_t) {
    auto data = New<RS::GetLeaderboardResponseData>();
    data->Leaderboards = NewList<Ref<CM::PlayerInfoLeaderboard>>({Named("acc-friend")});
    return ScreensOk(data);
  }
  Ref<HttpResponse<Ref<RS::GetLeaderboardResponseData>>> Social(List<Str>) {
    return ScreensOk(New<RS::GetLeaderboardResponseData>());
  }
  List<Ref<CM::PlayerInfoLeaderboard>> Find(Ref<RQ::FindAnonymousRequestData>) {
    return NewList<Ref<CM::PlayerInfoLeaderboard>>({Named("acc-stranger")});
  }
};

// What a screen's picture of a player shows: the player's own social picture, another player's
// social picture (both fetched from the phone's social network by the social id), or the
// packaged picture of the avatar id.
enum class Shows { OwnSocial, OtherSocial, AvatarById, DefaultAvatar };

struct PictureRow {
  const char* name;
  Ref<Image> (*open)(class ScreenPictureTest&);
  Shows shows;
  const char* socialId;  // the social picture's id
};

class ScreenPictureTest : public LobbyTest, public ::testing::WithParamInterface<PictureRow> {
 public:
  void TearDown() override {
    PlatformServices::InstallSocialNetwork(nullptr);
    LobbyTest::TearDown();
  }
  // Online with the linked account, the social network's pictures and the packaged avatars.
  void Begin() {
    PlatformServices::InstallSocialNetwork(network);
    // The packaged pictures are there before the menus draw any (the top bar draws the avatar).
    for (const std::string& path : {AvatarPath(), std::string("Sprite/Avatar/Av_0a")})
      if (!Resources::LoadSprite(path))
        Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 100, 100)));
    Start(true);
    auto& in = *d.Router().SocketI;
    in.GetAccount->Register(Bind<&PictureServer::Account>(pictures));
    in.GetFriend->Register(Bind<&PictureServer::Friends>(pictures));
    in.GetLeaderboardWorld->Register(Bind<&PictureServer::World>(pictures));
    in.GetLeaderboardFriend->Register(Bind<&PictureServer::Social>(pictures));
    in.FindAnonymous->Register(Bind<&PictureServer::Find>(pictures));
    Config::PlayerData->AccountID = Str("acc-me");
    Config::PlayerData->AvatarId = PictureServer::kAvatar;
    AssetsManager::Instance()->SocialPictureService = "https://pictures.example.org/";
  }
  static std::string AvatarPath() {
    return "Sprite/Avatar/" + ConfigDataHelper::GetAvatartModelById(PictureServer::kAvatar).ValueOr("");
  }
  Ref<Image> At(const std::string& path) {
    Ref<GameObject> g = d.Find(path);
    return g ? g->GetComponent<Image>() : nullptr;
  }
  Ref<Image> LobbySlot(const std::vector<std::string>& room, int slot) {
    Begin();
    d.Command("ShowLobby");
    d.Settle();
    Room(room, false, "TeamDeathMatchPVP");
    EXPECT_TRUE(Until([&] { return d.Visible(at + "Slots/Slot" + std::to_string(slot) + "/HavePlayer"); }));
    return At(at + "Slots/Slot" + std::to_string(slot) + "/HavePlayer/Avatar");
  }
  Ref<Image> Leaderboard(const std::string& part) {
    Begin();
    d.Command("ShowLeaderBoard");
    d.Settle();
    return At("layer:E_LLeaderBoard/" + part);
  }
  Ref<Image> Chat(const std::string& partner, int32_t type) {
    Begin();
    d.Command("ShowChat", Str(partner), type);
    d.Settle();
    return nullptr;
  }

  // The screens, each opened on a player of the game server's, and that player's picture.
  static Ref<Image> OwnLobbySlot(ScreenPictureTest& t) { return t.LobbySlot({"acc-me", "acc-friend"}, 0); }
  static Ref<Image> FriendsLobbySlot(ScreenPictureTest& t) { return t.LobbySlot({"acc-me", "acc-friend"}, 1); }
  static Ref<Image> StrangersLobbySlot(ScreenPictureTest& t) { return t.LobbySlot({"acc-me", "acc-stranger"}, 1); }
  static Ref<Image> UnlinkedFriendsLobbySlot(ScreenPictureTest& t) { return t.LobbySlot({"acc-plain", "acc-me"}, 0); }
  static Ref<Image> LeaderboardRow(ScreenPictureTest& t) { return t.Leaderboard("Board/List/Row0/Avatar"); }
  static Ref<Image> LeaderboardOwnRow(ScreenPictureTest& t) { return t.Leaderboard("MyPlayer/Avatar"); }
  static Ref<Image> FriendRow(ScreenPictureTest& t) {
    t.Begin();
    t.d.Command("ShowFriend");
    t.d.Settle();
    return t.At("layer:E_LFriend/Friends/List/Row0/Avatar");
  }
  static Ref<Image> ChatPartnerRow(ScreenPictureTest& t) {
    t.Chat("acc-friend", 3);
    Ref<E_LUIChat> chat = t.d.Layer<E_LUIChat>();
    EXPECT_TRUE(t.Until([&] { return chat && !chat->C_LUIChat->scrollView->Cells().empty(); }));
    return chat && !chat->C_LUIChat->scrollView->Cells().empty() ? chat->C_LUIChat->scrollView->Cells()[0]->AvatarImg
                                                                 : nullptr;
  }
  static Ref<Image> ChatBalloon(ScreenPictureTest& t) {
    t.Chat("", 1);
    auto line = New<CM::ChatData>("acc-friend", 1, "Name acc-friend", "hello", std::string("VN"), int64_t{1767139200},
                                  PictureServer::kAvatar, 0, std::string("Viet Nam"));
    t.server.Push("acc-me", "ReceiveChatMessage",
                  "[\"" + TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(line)) + "\"]");
    EXPECT_TRUE(t.Until([&] { return static_cast<bool>(t.Balloon(0)); }));
    return t.Balloon(0) ? t.Balloon(0)->avatarImg : nullptr;
  }

  std::shared_ptr<PictureServer> pictures = std::make_shared<PictureServer>();
  std::shared_ptr<ScriptedSocialNetwork> network = std::make_shared<ScriptedSocialNetwork>();
};

// Where a screen draws a player, the lobby's slots show the player's social picture and every
// other screen the packaged picture of the avatar id, whatever social id the player has.
TEST_P(ScreenPictureTest, EachScreenDrawsThePlayersPictureItsOwnWay) {
  const PictureRow row = GetParam();
  Ref<Image> image = row.open(*this);
  ASSERT_TRUE(image);
  const std::string social =
      std::string("picture https://pictures.example.org/") + row.socialId + "/picture?width=100&height=100";
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // The picture comes on a later frame.
  d.Advance(0.1f);
  const std::string shown = image->sprite ? image->sprite->name : "";
  const std::string url = social.substr(std::string("picture ").size());
  const auto asked = std::count(network->pictures.begin(), network->pictures.end(), url);
  switch (row.shows) {
    case Shows::OwnSocial:
      EXPECT_EQ(shown, social);
      EXPECT_GE(asked, 1);
      ASSERT_TRUE(assets->avatar);
      EXPECT_EQ(assets->avatar->Name(), social) << "kept as the player's own";
      break;
    case Shows::OtherSocial:
      EXPECT_EQ(shown, social);
      EXPECT_GE(asked, 1);
      EXPECT_EQ(assets->avatarCache.count(row.socialId), 1u) << "kept under the player's id";
      EXPECT_TRUE(!assets->avatar || assets->avatar->Name() != social) << "not taken for the player's own";
      break;
    case Shows::AvatarById:
      EXPECT_EQ(shown, AvatarPath());
      EXPECT_THAT(network->pictures, ::testing::IsEmpty());
      break;
    case Shows::DefaultAvatar:
      EXPECT_EQ(shown, "Sprite/Avatar/Av_0a");
      EXPECT_EQ(asked, 0) << "nothing is asked without a social id";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPictureTest,
    ::testing::Values(
        PictureRow{"OwnLobbySlot", &ScreenPictureTest::OwnLobbySlot, Shows::OwnSocial, "fb-me"},
        PictureRow{"FriendsLobbySlot", &ScreenPictureTest::FriendsLobbySlot, Shows::OtherSocial, "fb-acc-friend"},
        PictureRow{"StrangersLobbySlot", &ScreenPictureTest::StrangersLobbySlot, Shows::OtherSocial, "fb-acc-stranger"},
        PictureRow{"UnlinkedFriendsLobbySlot", &ScreenPictureTest::UnlinkedFriendsLobbySlot, Shows::DefaultAvatar, ""},
        PictureRow{"LeaderboardRow", &ScreenPictureTest::LeaderboardRow, Shows::AvatarById, ""},
        PictureRow{"LeaderboardOwnRow", &ScreenPictureTest::LeaderboardOwnRow, Shows::AvatarById, ""},
        PictureRow{"FriendRow", &ScreenPictureTest::FriendRow, Shows::AvatarById, ""},
        PictureRow{"ChatPartnerRow", &ScreenPictureTest::ChatPartnerRow, Shows::AvatarById, ""},
        PictureRow{"ChatBalloon", &ScreenPictureTest::ChatBalloon, Shows::AvatarById, ""}),
    [](const ::testing::TestParamInfo<PictureRow>& i) { return std::string(i.param.name); });

class ChatTickerTest : public SocialScreensTest {
 protected:
  void OpenMenu() {
    d.Command("ShowMainMenu");
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LMainMenu");
  }
  Ref<C_ChatAndNewFeedHelper> Feed() { return d.Find(kFeed)->GetComponent<C_ChatAndNewFeedHelper>(); }
  float FeedTextX() { return Feed()->RectTransMessageText->AnchoredPosition().x; }
  static Ref<CM::ChatData> Line(const std::string& from, const std::string& text) {
    return New<CM::ChatData>(from, 1, "Name " + from, text, std::string("VN"), int64_t{1767139200});
  }

  const std::string kChat = "layer:E_LMainMenu/Content/ChatHelper";
  const std::string kFeed = "layer:E_LMainMenu/Content/ChatAndNewFeed";
};

TEST_F(ChatTickerTest, BothBarsShowTheNewestLineAndMarkOnlyOthersNewLines) {
  Start(true);
  OpenMenu();
  Peer other(server, "acc-other");
  other.manager->Connect();
  ASSERT_TRUE(Until([&] { return other.manager->SignalRConnected(); }, {&other}));
  ASSERT_TRUE(other.manager->SendChatMessage("VN", 1, "Other", 0, 0, "<b>hello</b>", "VN", false));
  ASSERT_TRUE(Until([&] { return d.Text(kChat + "/Message") == Str("[Other]: <b>hello</b>"); }, {&other}));
  for (const std::string& bar : {kChat, kFeed}) {
    EXPECT_EQ(d.Text(bar + "/Message"), Str("[Other]: <b>hello</b>")) << bar;
    EXPECT_TRUE(d.Visible(bar + "/Ntf")) << bar;
  }
  // The channel's icon: global is the first.
  Ref<C_ChatHelper> chat = d.Find(kChat)->GetComponent<C_ChatHelper>();
  EXPECT_EQ(chat->ChatTypeIconImg->sprite, chat->ChatTypeSprites[0]);

  // The player's own line leaves the mark as it is.
  ASSERT_TRUE(me->manager->SendChatMessage("VN", 1, "Me", 0, 0, "mine", "VN", false));
  d.Settle();
  EXPECT_EQ(d.Text(kChat + "/Message"), Str("[Me]: mine"));
  EXPECT_TRUE(d.Visible(kChat + "/Ntf"));
  // A history batch whose last line from someone else is not new ends with the mark hidden.
  me->manager->AddChatMessage(*Line("acc-a", "old one"), false, true);
  me->manager->AddChatMessage(*Line("acc-b", "old two"), false, false);
  d.Settle();
  EXPECT_EQ(d.Text(kFeed + "/Message"), Str("[Name acc-b]: old two"));
  EXPECT_FALSE(d.Visible(kChat + "/Ntf"));
  EXPECT_FALSE(d.Visible(kFeed + "/Ntf"));
}

TEST_F(ChatTickerTest, TappingOpensTheGlobalChatOrWithoutNetworkSaysSoAndKeepsTheMark) {
  Start(true);
  OpenMenu();
  me->manager->AddChatMessage(*Line("acc-a", "hi"), false, true);
  d.Settle();
  ASSERT_TRUE(d.Visible(kChat + "/Ntf"));
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  ASSERT_TRUE(d.Press(kChat));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), PopupContent::code_PopupContent_NetworkError_new());
  EXPECT_TRUE(d.Visible(kChat + "/Ntf"));

  d.Command("HidePopupOk");
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  ASSERT_TRUE(d.Press(kChat));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LUIChat");
  EXPECT_FALSE(d.Visible(kChat + "/Ntf"));
}

TEST_F(ChatTickerTest, ANoticeScrollsOnceAndSilencesTheBarUntilTheNextChatLine) {
  Start(true);
  OpenMenu();
  server.Push("acc-me", "Spin", R"(["<i>Bob</i>",500])");
  ASSERT_TRUE(Until([&] { return Feed()->InNoticeMode(); }));
  EXPECT_EQ(d.Text(kFeed + "/Message"),
            UITextContent::StringFormat(UITextContent::SpinReward(), {Str("<i>Bob</i>"), int32_t{500}}));
  EXPECT_FALSE(d.Visible(kFeed + "/IconChat"));
  EXPECT_EQ(Feed()->ChatTypeIconImg->sprite, Feed()->ChatTypeSprites[4]);
  EXPECT_NE(Feed()->scrollAnimationId, C_ChatAndNewFeedHelper::kNoAnimation);
  EXPECT_GT(FeedTextX(), 0);
  d.Advance(C_ChatAndNewFeedHelper::kNoticeSeconds + 1);
  EXPECT_FLOAT_EQ(FeedTextX(), C_ChatAndNewFeedHelper::kNoticeEndX);
  // While the notice lasts the bar does nothing.
  d.Press(kFeed);
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LMainMenu");

  // A notice arriving mid-scroll starts again from the right; the next chat line ends the notice.
  server.Push("acc-me", "Spin", R"(["Ann",7])");
  ASSERT_TRUE(Until([&] { return d.Text(kFeed + "/Message").ValueOr("").find("Ann") != std::string::npos; }));
  d.Advance(1);
  me->manager->AddChatMessage(*Line("acc-a", "back"), false, true);
  d.Advance(C_ChatAndNewFeedHelper::kNoticeSeconds);
  EXPECT_FALSE(Feed()->InNoticeMode());
  EXPECT_FLOAT_EQ(FeedTextX(), C_ChatAndNewFeedHelper::kChatX);
  EXPECT_TRUE(d.Visible(kFeed + "/IconChat"));
  EXPECT_EQ(d.Text(kFeed + "/Message"), Str("[Name acc-a]: back"));
  ASSERT_TRUE(d.Press(kFeed));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LUIChat");
}

// ---- the chat on the main menu ----

class MenuChatTest : public ChatTickerTest {
 protected:
  Ref<C_LUIChat> MenuChat() { return d.Find(kMenuChat)->GetComponent<C_LUIChat>(); }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const PlayerChatElementInfo& l : MenuChat()->VisibleLines()) out.push_back(l.text.ValueOr(""));
    return out;
  }
  // The menu chat's drawn balloon of visible line `i`, or null.
  Ref<ChatElement> MenuBalloon(int i) {
    Ref<GameObject> row = MenuChat()->m_scrollRect ? MenuChat()->m_scrollRect->RowOf(i) : nullptr;
    return row && row->ActiveInHierarchy() ? row->GetComponent<ChatElement>() : nullptr;
  }
  const std::string kMenuChat = "layer:E_LMainMenu/Content/Chat";
  const std::string kDrawer = "layer:E_LMainMenu/Content/ChatDrawer";
  // The menu, with its chat unfolded from the handle it starts folded behind.
  void OpenMenu() {
    ChatTickerTest::OpenMenu();
    ASSERT_TRUE(d.Find(kMenuChat + "/Tabs/All"));
    EXPECT_FALSE(d.Visible(kMenuChat + "/Tabs/All")) << "the menu's chat starts folded";
    ASSERT_TRUE(d.Press(kDrawer));
    d.Settle();
    ASSERT_TRUE(d.Visible(kMenuChat + "/Tabs/All"));
  }
};

TEST_F(MenuChatTest, AnotherPlayersLineShowsAsTypedAndALineElsewhereMarksItsTab) {
  Start(true);
  OpenMenu();
  EXPECT_FALSE(d.Visible(kMenuChat + "/NetworkError"));
  ASSERT_TRUE(MenuChat()->AllBtn->IsOn());
  Peer other(server, "acc-other");
  other.manager->Connect();
  ASSERT_TRUE(Until([&] { return other.manager->SignalRConnected(); }, {&other}));
  const std::string typed = "<b>hi</b> <img src=\"../../data\"/>";
  ASSERT_TRUE(other.manager->SendChatMessage("VN", 1, "<i>Other</i>", 0, 0, typed, "VN", false));
  ASSERT_TRUE(Until([&] { return !Shown().empty(); }, {&other}));
  EXPECT_THAT(Shown(), ElementsAre(typed));
  Ref<ChatElement> balloon;
  ASSERT_TRUE(Until([&] { return static_cast<bool>(balloon = MenuBalloon(0)); }));
  EXPECT_EQ(balloon->messageText->GetText(), Str(typed));
  // A script reaches the balloon by its path, through the row named after its template.
  EXPECT_EQ(d.Text(kMenuChat + "/ChatContent/Lines/Content/Chat/ChatElement(Clone)/Message/Text"), Str(typed));
  EXPECT_EQ(balloon->nameText->GetText(), Str("<i>Other</i>"));
  EXPECT_FALSE(balloon->messageText->supportRichText);
  EXPECT_FALSE(balloon->nameText->supportRichText);

  // A region line while the global conversation shows lights the region tab and stays off the view.
  ASSERT_TRUE(other.manager->SendChatMessage("VN", 2, "<i>Other</i>", 0, 0, "region line", "VN", false));
  ASSERT_TRUE(Until([&] { return d.Visible(kMenuChat + "/Tabs/Region/Ntf"); }, {&other}));
  EXPECT_THAT(Shown(), ElementsAre(typed));
  EXPECT_FALSE(d.Visible(kMenuChat + "/Tabs/All/Ntf"));
}

TEST_F(MenuChatTest, TheMenuShowingAgainBringsBackTheGlobalConversation) {
  Start(true);
  // Lines the hub client kept before the menu opened are drawn on its first view.
  me->manager->AddChatMessage(*Line("acc-a", "global line"), false, true);
  me->manager->AddChatMessage(*New<CM::ChatData>(std::string("acc-a"), 2, std::string("Name acc-a"),
                                                 std::string("region line"), std::string("VN"), int64_t{1767139200}),
                              false, true);
  OpenMenu();
  ASSERT_THAT(Shown(), ElementsAre("global line"));
  ASSERT_TRUE(MenuBalloon(0));
  EXPECT_EQ(MenuBalloon(0)->messageText->GetText(), Str("global line"));
  // Closing a screen that covered the menu shows the menu again on the global conversation.
  struct Covering {
    const char* layer;
    std::function<void()> show;
    const char* hide;
  };
  for (const Covering& c : {Covering{"E_LUIChat", [&] { d.Command("ShowChat", Str(""), int32_t{1}); }, "HideChat"},
                            Covering{"E_LFriend", [&] { d.Command("ShowFriend"); }, "HideFriend"}}) {
    MenuChat()->RegionBtn->SetIsOn(true);
    d.Settle();
    ASSERT_THAT(Shown(), ElementsAre("region line"));
    c.show();
    d.Settle();
    ASSERT_EQ(d.Top(), c.layer);
    EXPECT_FALSE(d.Visible("layer:E_LMainMenu/Content")) << c.layer;
    d.Command(c.hide);
    d.Settle();
    EXPECT_TRUE(d.Visible("layer:E_LMainMenu/Content")) << c.layer;
    EXPECT_THAT(Shown(), ElementsAre("global line")) << c.layer;
    EXPECT_TRUE(MenuChat()->AllBtn->IsOn()) << c.layer;
    EXPECT_FALSE(MenuChat()->RegionBtn->IsOn()) << c.layer;
  }
  // A later region line marks its tab instead of joining the global conversation.
  me->manager->AddChatMessage(*New<CM::ChatData>(std::string("acc-b"), 2, std::string("Name acc-b"),
                                                 std::string("later"), std::string("VN"), int64_t{1767139200}),
                              false, true);
  d.Settle();
  EXPECT_THAT(Shown(), ElementsAre("global line"));
  EXPECT_TRUE(d.Visible(kMenuChat + "/Tabs/Region/Ntf"));
}

TEST_F(MenuChatTest, OfflineTheMenusChatSaysItNeedsTheConnection) {
  Start(false);
  OpenMenu();
  EXPECT_TRUE(d.Visible(kMenuChat + "/NetworkError"));
  EXPECT_TRUE(Shown().empty());
  // Folded again, the chat takes no press meant for the menu below it.
  ASSERT_TRUE(d.Press(kDrawer));
  d.Settle();
  EXPECT_FALSE(d.Visible(kMenuChat + "/NetworkError"));
  EXPECT_FALSE(d.Press(kMenuChat + "/Send"));
}

// The chat's parts have places of their own, on the menu and on the chat screen alike: the four
// tabs side by side along its top edge clear of the top bar, the titles under them, the offline note over the
// conversation, the input beside Send under it; on a private tab the partner list and its title
// on the left, the conversation and its title beside them.
TEST_F(MenuChatTest, TheChatsPartsSitInTheirOwnPlacesOnTheMenuAndOnTheScreen) {
  struct Box {
    float x0, y0, x1, y1;
  };
  auto box = [&](const std::string& path) {
    Ref<GameObject> g = d.Find(path);
    EXPECT_TRUE(g) << path;
    if (!g) return Box{0, 0, 0, 0};
    const auto c = RectTransform::Of(g->GetTransform().Get())->WorldCorners();
    return Box{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  constexpr float e = 0.5f;
  auto inside = [](Box a, Box b) {
    return a.x0 >= b.x0 - e && a.x1 <= b.x1 + e && a.y0 >= b.y0 - e && a.y1 <= b.y1 + e;
  };
  auto apart = [](Box a, Box b) {
    return a.x1 <= b.x0 + e || b.x1 <= a.x0 + e || a.y1 <= b.y0 + e || b.y1 <= a.y0 + e;
  };
  auto sized = [](Box a) { return a.x1 - a.x0 > 10 && a.y1 - a.y0 > 10; };

  Start(false);
  OpenMenu();
  const std::string screen = "layer:E_LUIChat";
  for (const std::string& at : {kMenuChat, screen}) {
    if (at == screen) {
      d.Command("ShowChat", Str(""), int32_t{1});
      d.Settle();
      ASSERT_EQ(d.Top(), "E_LUIChat");
    }
    SCOPED_TRACE(at);
    Ref<C_LUIChat> chat = d.Find(at)->GetComponent<C_LUIChat>();
    ASSERT_TRUE(chat);
    const Box all = box(at), lines = box(at + "/ChatContent/Lines");
    std::vector<Box> tabs;
    for (const char* tab : {"All", "Region", "Friend", "Anonymous"}) tabs.push_back(box(at + "/Tabs/" + tab));
    for (size_t i = 0; i < tabs.size(); ++i) {
      EXPECT_TRUE(sized(tabs[i]) && inside(tabs[i], all)) << i;
      EXPECT_NEAR(tabs[i].y1, tabs[0].y1, e) << i;
      EXPECT_LE(all.y1 - tabs[i].y1, 100 + e) << i << " along the top edge";
      ASSERT_TRUE(d.Visible("bar:Strip"));
      EXPECT_TRUE(apart(tabs[i], box("bar:Strip"))) << i << " clear of the top bar";
      EXPECT_GE(tabs[i].y0, lines.y1) << i;
      if (i > 0) {
        EXPECT_GE(tabs[i].x0, tabs[i - 1].x1 - e) << i;
      }
    }
    const Box right = box(at + "/ChatContent/Lines/RightTitle");
    EXPECT_TRUE(sized(right));
    EXPECT_LE(right.y1, tabs[0].y0 + e);
    EXPECT_NEAR(right.y0, lines.y1, e);
    ASSERT_TRUE(d.Visible(at + "/NetworkError"));
    const Box note = box(at + "/NetworkError");
    EXPECT_TRUE(inside(note, lines) && inside(lines, note)) << "the note covers the conversation";
    const Box input = box(at + "/Input"), send = box(at + "/Send");
    EXPECT_TRUE(sized(input) && sized(send));
    EXPECT_TRUE(apart(input, send));
    EXPECT_LT(input.x1, send.x0);
    for (Box b : {input, send}) EXPECT_TRUE(inside(b, all) && b.y1 <= lines.y0 + e);

    chat->FriendBtn->SetIsOn(true);
    d.Settle();
    ASSERT_TRUE(d.Visible(at + "/Partners/LeftTitle"));
    const Box left = box(at + "/Partners/LeftTitle"), partners = box(at + "/Partners");
    const Box privateLines = box(at + "/ChatContent/Lines"), privateRight = box(at + "/ChatContent/Lines/RightTitle");
    EXPECT_TRUE(sized(left) && apart(left, privateRight));
    EXPECT_NEAR(left.y0, partners.y1, e);
    EXPECT_GE(privateLines.x0, partners.x1 - e);
    EXPECT_GE(privateRight.x0, left.x1 - e);
    chat->AllBtn->SetIsOn(true);
    d.Settle();
    EXPECT_FALSE(d.Visible(at + "/Partners/LeftTitle")) << "the public tabs have no partner list";
  }
}

TEST_F(ChatTickerTest, TheMenusNewVersionNoticeReachesTheNewsBar) {
  Start(true);
  OpenMenu();
  Ref<C_LMainMenu> menu = d.Layer<E_LMainMenu>()->C_LMainMenu;
  menu->ShowNewVersion.Publish(true);
  EXPECT_TRUE(Feed()->InNoticeMode());
  EXPECT_EQ(d.Text(kFeed + "/Message"),
            UITextContent::StringFormat(UITextContent::speaker_notifi_new_version(), {Config::NextVersion}));
  // No newer version: the text is cleared, and the bar still goes into notice mode.
  me->manager->AddChatMessage(*Line("acc-a", "hi"), false, true);
  ASSERT_FALSE(Feed()->InNoticeMode());
  menu->ShowNewVersion.Publish(false);
  EXPECT_TRUE(Feed()->InNoticeMode());
  EXPECT_EQ(d.Text(kFeed + "/Message"), Str(""));
}

// ---- the main menu's team panel ----

// The account the panel reads: its level and which turret and weapons are equipped.
struct TeamAccount {
  int32_t level = 20;
  bool turret = true;
  std::vector<int32_t> equipped;
  Ref<HttpResponse<Ref<RS::GetAccountResponseData>>> Get() {
    auto data = New<RS::GetAccountResponseData>();
    data->AccountInfo = New<CM::AccountInfo>();
    data->AccountInfo->AccountID = Str("acc-me");
    data->AccountInfo->NickName = Str("Me");
    data->AccountInfo->Region = Str("VN");
    data->AccountInfo->Level = level;
    data->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    auto t = New<CM::TurretInfo>();
    t->TurretID = 1;
    t->TurretState = turret ? CE::TurretState::Equipped : CE::TurretState::None;
    data->TurretInfos->push_back(t);
    data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    for (int32_t id : equipped) {
      auto w = New<CM::WeaponInfo>();
      w->WeaponID = id;
      w->WeaponState = CE::WeaponState::Equipped;
      data->WeaponInfos->push_back(w);
    }
    return ScreensOk(data);
  }
};

// What the panel raised, in order.
struct PanelLog {
  std::vector<std::string> heard;
  void MatchMaking() { heard.push_back("ShowMatchMaking"); }
  void TopBar() { heard.push_back("HideTopBar"); }
  void Loading() { heard.push_back("HideLoading"); }
  void MainMenu() { heard.push_back("HideMainMenu"); }
  void This() { heard.push_back("HideThis"); }
  void Ok(Str text) { heard.push_back("ShowPopupOk " + text.ValueOr("")); }
  void Campaign() { heard.push_back("ShowCampaign"); }
  void Download(Str name, Action) { heard.push_back("download " + name.ValueOr("")); }
  void Confirm(Str, Action ok, Action) {
    heard.push_back("ShowPopupConfirmWithContentAction");
    confirm = ok;
  }
  Action confirm;
};

class TeamPanelTest : public LobbyTest {
 protected:
  void OpenMenu() {
    auto& in = *d.Router().SocketI;
    in.GetAccount->Register(Bind<&TeamAccount::Get>(team));
    in.FindAnonymous->Register(Bind<&LobbyServer::Find>(game));
    Config::PlayerData->AccountID = Str("acc-me");
    // The team area needs the duo rules on and the player's level.
    Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
    ASSERT_TRUE(duo);
    keepDuo.emplace(Keep<CM::DuoConfig>{duo});
    duo->Enable = true;
    duo->LevelRequire = 1;
    // Start goes past the campaign screen (the packaged configuration switches it on).
    Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(features);
    keepFeatures.emplace(Keep<CM::FeatureConfig>{features});
    features->E_LCampaign = false;
    d.Command("ShowMainMenu");
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LMainMenu");
    panel = d.Find(kTeam)->GetComponent<C_TeamHelper>();
    ASSERT_TRUE(panel);
    auto& o = *panel->SocketO;
    o.ShowMatchMaking->AddListener(Bind<&PanelLog::MatchMaking>(log));
    o.HideTopBar->AddListener(Bind<&PanelLog::TopBar>(log));
    o.HideLoading->AddListener(Bind<&PanelLog::Loading>(log));
    o.HideMainMenu->AddListener(Bind<&PanelLog::MainMenu>(log));
    o.HideThis->AddListener(Bind<&PanelLog::This>(log));
    o.ShowPopupOk->AddListener(Bind<&PanelLog::Ok>(log));
    o.ShowCampaign->AddListener(Bind<&PanelLog::Campaign>(log));
    o.ShowPopupConfirmWithContentAction->AddListener(Bind<&PanelLog::Confirm>(log));
    o.ShowDownloadAssetBundle->AddListener(Bind<&PanelLog::Download>(log));
  }
  static int32_t Weapon(bool primary) {
    for (int32_t id = 1; id < 200; ++id)
      if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(id) == primary) return id;
    return -1;
  }

  const std::string kTeam = "layer:E_LMainMenu/Content/Team";
  std::optional<Keep<CM::DuoConfig>> keepDuo;
  std::optional<Keep<CM::FeatureConfig>> keepFeatures;
  std::shared_ptr<TeamAccount> team = std::make_shared<TeamAccount>();
  std::shared_ptr<PanelLog> log = std::make_shared<PanelLog>();
  Ref<C_TeamHelper> panel;
};

TEST_F(TeamPanelTest, TheSlotsShowTheRolesTheHubTells) {
  Start(true);
  OpenMenu();
  Room({"acc-me", "acc-stranger"}, false, "TeamDeathMatchPVP");
  ASSERT_TRUE(Until([&] { return d.Text(kTeam + "/User/Name") == Str("Name acc-stranger"); }));
  EXPECT_FALSE(d.Visible(kTeam + "/Add"));
  EXPECT_EQ(d.Text(kTeam + "/MyUser/Name"), Str("Me"));
  EXPECT_EQ(d.Text(kTeam + "/MyUser/Index/Text"), Str("1"));
  EXPECT_TRUE(d.Visible(kTeam + "/MyUser/Host"));
  EXPECT_EQ(d.Text(kTeam + "/User/Index/Text"), Str("2"));
  EXPECT_FALSE(d.Visible(kTeam + "/User/Host"));
  EXPECT_EQ(d.Text("layer:E_LMainMenu/Content/StartBtn/Text"), ButtonContent::Start());
  EXPECT_EQ(panel->myUserIndexImg->color, panel->colorIndexs[0]);
  // The lobby sets the versus choice to the team mode.
  EXPECT_EQ(Config::PlayerData->PvPModeType, CE::ModeType::TeamDeathMatchPVP);

  // A member: "2" and Ready, then Cancel and the ready mark once the room is ready.
  Room({"acc-stranger", "acc-me"}, false, "TeamDeathMatchPVP");
  EXPECT_EQ(d.Text(kTeam + "/MyUser/Index/Text"), Str("2"));
  EXPECT_EQ(d.Text("layer:E_LMainMenu/Content/StartBtn/Text"), ButtonContent::Ready());
  EXPECT_FALSE(d.Visible(kTeam + "/MyUser/Ready"));
  Room({"acc-stranger", "acc-me"}, true, "TeamDeathMatchPVP");
  EXPECT_EQ(d.Text("layer:E_LMainMenu/Content/StartBtn/Text"), ButtonContent::Cancel());
  EXPECT_TRUE(d.Visible(kTeam + "/MyUser/Ready"));
  EXPECT_EQ(panel->myUserIndexImg->color, panel->colorIndexs[1]);

  // Alone again: the add area, no slots, Start.
  Room({"acc-me"}, false, "TeamDeathMatchPVP");
  EXPECT_TRUE(d.Visible(kTeam + "/Add"));
  EXPECT_FALSE(d.Visible(kTeam + "/MyUser"));
  EXPECT_FALSE(d.Visible(kTeam + "/User"));
  EXPECT_EQ(d.Text("layer:E_LMainMenu/Content/StartBtn/Text"), ButtonContent::Start());

  // The add button opens the friends screen through the router.
  ASSERT_TRUE(d.Press(kTeam + "/Add/AddBtn"));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LFriend");
}

TEST_F(TeamPanelTest, StartAloneChecksTheEquipmentThenGoesToTheMatchSearch) {
  Start(true);
  OpenMenu();
  const int32_t primary = Weapon(true), other = Weapon(false);
  ASSERT_GT(primary, 0);
  ASSERT_GT(other, 0);
  struct Case {
    bool turret;
    std::vector<int32_t> weapons;
    bool passes;
  };
  for (const Case& c : {Case{false, {primary}, false}, Case{true, {other}, false}, Case{true, {}, false},
                        Case{true, {other, primary}, true}}) {
    team->turret = c.turret;
    team->equipped = c.weapons;
    log->heard.clear();
    panel->Play();
    if (c.passes)
      EXPECT_EQ(log->heard,
                (std::vector<std::string>{"ShowMatchMaking", "HideTopBar", "HideLoading", "HideMainMenu", "HideThis"}));
    else
      EXPECT_EQ(log->heard, std::vector<std::string>{"ShowPopupOk " + PopupContent::ShoreHoldLocked().ValueOr("")})
          << c.turret << " " << c.weapons.size();
  }
  // The start that passed closed the main menu behind the match search.
  EXPECT_FALSE(d.Layer<E_LMainMenu>());
}

// Joining a team lobby turns the open battle panel to the team mode: its list cells off, its
// online mode entry on. A closed panel is reached no more.
TEST_F(TeamPanelTest, JoiningATeamLobbyTurnsTheOpenBattlePanelToTheTeamMode) {
  Start(true);
  OpenMenu();
  d.Command("ShowSelectMode");
  d.Settle();
  Ref<E_LBattle> layer = d.Layer<E_LBattle>();
  ASSERT_TRUE(layer && layer->C_LBattle && layer->C_LBattle->scrollView && layer->C_LBattle->pvpModeItem);
  const Ref<C_LBattle> battle = layer->C_LBattle;
  ASSERT_FALSE(battle->scrollView->VisibleCells().empty());
  auto* row = static_cast<LCampaign::CampaignScrollViewCell*>(battle->scrollView->VisibleCells().front());
  const Ref<Toggle> cell = row->myToggle, online = battle->pvpModeItem->myToggle;
  ASSERT_TRUE(cell && online);
  cell->SetIsOn(true);
  online->SetIsOn(false);
  Room({"acc-me", "acc-stranger"}, false, "TeamDeathMatchPVP");
  EXPECT_FALSE(cell->IsOn());
  EXPECT_TRUE(online->IsOn());

  // The closed panel's toggle, held past its layer.
  const std::shared_ptr<Toggle> kept = online.Shared();
  d.Command("HideBattle");
  d.Settle();
  ASSERT_FALSE(d.Layer<E_LBattle>());
  kept->SetIsOn(false);
  Room({"acc-me", "acc-other"}, false, "TeamDeathMatchPVP");
  EXPECT_FALSE(kept->IsOn());
}

TEST_F(TeamPanelTest, StartInALobbyAsksToLeaveFirstAndThenStartsAlone) {
  Start(true);
  OpenMenu();
  // With the campaign screen switched on, Start only opens it. Asked while the panel stands: the
  // start below hides the menu, and how many frames the wait for the server then takes decides
  // when the panel goes.
  ConfigDataHelper::GetFeatureConfig()->E_LCampaign = true;
  log->heard.clear();
  panel->Play();
  EXPECT_EQ(log->heard, std::vector<std::string>{"ShowCampaign"});
  ConfigDataHelper::GetFeatureConfig()->E_LCampaign = false;
  d.Command("HideCampaign");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LMainMenu");

  team->equipped = {Weapon(true)};
  Room({"acc-me", "acc-stranger"}, false, "TeamDeathMatchPVP");
  d.Advance(C_TeamHelper::kStartGuardSeconds + 0.5f);
  log->heard.clear();
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/StartBtn"));
  ASSERT_EQ(log->heard, std::vector<std::string>{"ShowPopupConfirmWithContentAction"});
  log->heard.clear();
  log->confirm();
  EXPECT_TRUE(me->manager->GetUserInLobby().empty());
  ASSERT_FALSE(log->heard.empty());
  EXPECT_EQ(log->heard.front(), "ShowMatchMaking");
  EXPECT_TRUE(Until([&] { return Sent("LeaveLobby").size() == 1; }));
}

TEST_F(TeamPanelTest, TheLevelRuleFollowsTheLobbyModeAndTheTeamAreaTheDuoRules) {
  Start(true);
  OpenMenu();
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  ASSERT_TRUE(duo && solo && solo->ModeConfig);
  Keep<CM::DuoConfig> keepRule{duo};
  Keep<CM::ModeConfig> keepSolo{solo->ModeConfig};
  duo->Enable = true;
  duo->LevelRequire = 7;
  solo->ModeConfig->Enable = true;
  solo->ModeConfig->LevelRequire = 9;
  struct Case {
    const char* mode;
    const char* partner;
    int32_t required;
  };
  // A new partner each time, so that each room is told apart from the one before.
  for (Case c : {Case{"TeamDeathMatchPVP", "acc-p1", 7}, Case{"SoloWithFriend", "acc-p2", 9},
                 Case{"DeathMatchPVP", "acc-p3", 100}}) {
    Room({"acc-me", c.partner}, false, c.mode);
    int32_t required = 0;
    EXPECT_EQ(panel->ValidateStart(required), team->level >= c.required) << c.mode;
    EXPECT_EQ(required, c.required) << c.mode;
  }

  // The team area: shown only with the duo rules on and the level reached.
  struct Area {
    bool enable;
    int32_t require;
    bool shown;
  };
  for (Area a : {Area{true, 20, true}, Area{true, 21, false}, Area{false, 1, false}}) {
    duo->Enable = a.enable;
    duo->LevelRequire = a.require;
    panel->ShowInvite();
    EXPECT_EQ(d.Visible(kTeam), a.shown) << a.enable << " " << a.require;
  }
}

// Packages of the equipped weapons in list order: the first one missing asks for its download and
// ends the check; a name the manifest does not list counts as here.
TEST_F(TeamPanelTest, WeaponPackagesAreCheckedInOrderUpToTheFirstMissing) {
  Start(true);
  OpenMenu();
  List<Ref<CM::MetaFile>> files = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(files);
  struct Restore {
    List<Ref<CM::MetaFile>> list;
    size_t size;
    ~Restore() { list->resize(size); }
  } restore{files, files->size()};
  for (const char* name : {"fp_weapon3", "fp_weapon7"}) {
    auto f = New<CM::MetaFile>();
    f->Name = Str(name);
    files->push_back(f);
  }
  team->equipped = {3, 9, 7};
  panel->MyPlayerData = nullptr;
  log->heard.clear();
  EXPECT_FALSE(panel->CheckAssetBundleWithWeaponEquiped(Action()));
  EXPECT_EQ(log->heard, std::vector<std::string>{"download fp_weapon3"});
  VMF_FileHelper::WriteBinaryToFile(Str("fp_weapon3"), std::vector<uint8_t>{1});
  EXPECT_FALSE(panel->CheckAssetBundleWithWeaponEquiped(Action()));
  EXPECT_EQ(log->heard.back(), "download fp_weapon7");
  VMF_FileHelper::WriteBinaryToFile(Str("fp_weapon7"), std::vector<uint8_t>{1});
  log->heard.clear();
  EXPECT_TRUE(panel->CheckAssetBundleWithWeaponEquiped(Action()));
  EXPECT_TRUE(log->heard.empty());
}

TEST_F(TeamPanelTest, TheAutoMatchingToggleIsStored) {
  Start(true);
  OpenMenu();
  ASSERT_TRUE(panel->autoMatchingToggle);
  EXPECT_EQ(panel->autoMatchingToggle->IsOn(), Config::GetToggleAutoMatching(true));
  panel->autoMatchingToggle->SetIsOn(false);
  EXPECT_FALSE(Config::GetToggleAutoMatching(true));
  panel->autoMatchingToggle->SetIsOn(true);
  EXPECT_TRUE(Config::GetToggleAutoMatching(false));
}

TEST(SocialLists, ShortNumbers) {
  struct Case {
    int64_t n;
    const char* text;
  };
  for (Case c :
       {Case{999, "999"}, Case{1000, "1K"}, Case{1234, "1.2K"}, Case{2500000, "2.5M"}, Case{1234567890, "1.235B"},
        Case{-1500, "-1.5K"}, Case{1250, "1.3K"}, Case{2555000, "2.56M"}, Case{999950, "1000K"}, Case{-1999, "-2K"}})
    EXPECT_EQ(C_LLeaderBoard::ToKMB(c.n), Str(c.text)) << c.n;
}

}  // namespace
}  // namespace social_test
