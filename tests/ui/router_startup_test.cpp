// The start-up screens through the real router on the booted menus: the cold start into the
// download-data screen and its version check (offline, and against a loopback game server whose
// version is another), the version check's own screen and the download manager screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Gzip.h"
#include "services/SocialSignIn.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/DownloadManager.h"
#include "ui/screens/StartupStandIns.h"

namespace ui_test {
namespace {

using Names = std::vector<std::string>;

struct RecordingBrowser final : UrlOpener {
  std::vector<std::string> opened;
  void OpenURL(const std::string& url) override { opened.push_back(url); }
};

// Frames until `done` holds or `seconds` of game time have passed. The server calls run on worker
// threads against the loopback server, so each frame leaves them a moment.
template <class P>
void RunUntil(MenuDriver& d, P done, float seconds) {
  const float end = Time::TimeSinceStart() + seconds;
  while (!done() && Time::TimeSinceStart() < end) {
    d.engine().Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

// Offline the check decides by the version record built into the app, stores its content versions
// and hands over; the download screen loads the new account and routes on, through the map loading
// screen (the menus alone have no battle to load) to the main menu, and closes.
TEST(ColdStart, OfflineTheVersionCheckPassesAndTheStartUpEndsOnTheMainMenu) {
  MenuDriver d({SHOREHOLD_PACKAGED_DATA_DIR, "", "", true});
  d.Boot();
  EXPECT_EQ(d.StackNames(), (Names{"E_LBgCenter", "E_LDownloadData"}));
  Ref<E_LDownloadData> screen = d.Layer<E_LDownloadData>();
  ASSERT_TRUE(screen && screen->C_CheckVersion && screen->C_DownloadData);
  Ref<SocketI_CheckVersion> asks = screen->C_CheckVersion->SocketI;
  d.Settle(120);
  EXPECT_EQ(Config::MetaVersion, Str("0.1.5.01"));
  EXPECT_EQ(Config::DataVersion, 1501);
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  EXPECT_FALSE(d.Layer<E_LDownloadData>());
  // Closing the screen took the router's answer away from the check.
  EXPECT_FALSE(asks->GetVersion.Call(VersionQuery()).IsLocal);
}

// A server whose version is another stops the start-up on the update message; the store page
// opens 2 s later and the download never asks for an account.
TEST(ColdStart, AnotherVersionOnTheServerStopsOnTheUpdateMessage) {
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  server.On("/api/data/GetVersion/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"versionData":)"
                                   R"({"AndroidVersion":"9.9.9","IOSVersion":"9.9.9","Meta":"9.9.9.01","Data":9901,)"
                                   R"("HuntingVersion":9901,"Battle":9901},"autoFire":1,"holidayEvents":[]}})"),
                    "application/octet-stream");
  });
  MenuDriver d({SHOREHOLD_PACKAGED_DATA_DIR, "", server.Url("/"), true});
  d.Boot();
  Ref<E_LDownloadData> screen = d.Layer<E_LDownloadData>();
  ASSERT_TRUE(screen && screen->C_CheckVersion);
  auto browser = std::make_shared<RecordingBrowser>();
  screen->C_CheckVersion->urlOpener = browser;
  RunUntil(
      d, [&] { return d.Top() == "E_LPopupOk"; }, 30);
  EXPECT_EQ(d.StackNames(), (Names{"E_LBgCenter", "E_LDownloadData", "E_LPopupOk"}));
  EXPECT_NE(d.Text("layer:E_LPopupOk/Content").ValueOr("").find("old game version"), std::string::npos)
      << d.Text("layer:E_LPopupOk/Content").ValueOr("");
  EXPECT_TRUE(browser->opened.empty());
  d.Advance(2.1f);
  EXPECT_EQ(browser->opened, (std::vector<std::string>{Config::AndroidUrl.ValueOr("")}));
  EXPECT_NE(Config::MetaVersion, Str("9.9.9.01"));
  for (const services_test::SeenRequest& r : server.Requests())
    EXPECT_EQ(r.path.find("/api/account/"), std::string::npos) << r.path;
}

// The version check on its own layer asks through the router like the inner one; its own close
// message, or the router's Hide, closes it and takes the answer away; a second Hide does nothing.
TEST(VersionCheckScreen, OpensWiredAndClosesByItsMessageOrTheHide) {
  for (bool byMessage : {true, false}) {
    SCOPED_TRACE(byMessage ? "its close message" : "the router's Hide");
    MenuDriver d(Packaged());
    d.Boot();
    d.Command("ShowVersionChecker");
    Ref<E_LVersionCheck> screen = d.Layer<E_LVersionCheck>();
    ASSERT_TRUE(screen && screen->CheckVersion);
    EXPECT_EQ(d.Top(), "E_LVersionCheck");
    Ref<C_CheckVersion> check = screen->CheckVersion;
    Ref<SocketI_CheckVersion> asks = check->SocketI;
    // Offline the on-device database answers through the router.
    EXPECT_TRUE(asks->GetVersion.Call(VersionQuery()).IsLocal);
    Spy destroyed(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
    if (byMessage)
      check->SocketO->RequestHide_CheckVersion.Publish();
    else
      d.Command("HideVersionChecker");
    d.engine().Step();
    EXPECT_FALSE(d.Layer<E_LVersionCheck>());
    EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
    EXPECT_EQ(destroyed.Count(), 0);
    EXPECT_FALSE(asks->GetVersion.Call(VersionQuery()).IsLocal);
    d.Command("HideVersionChecker");
    EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  }
}

// The download manager opens once over the menu with the top bar; the router answers its queries
// and saves what it hands on; the top bar's back entry closes it, announcing the close once.
TEST(DownloadManagerScreen, OpensOnceWiredAndClosesByTheBackEntry) {
  MenuDriver d(Packaged());
  d.Boot();
  Spy created(Message(SetOf(d.Router().SocketO), "LayerCreate"));
  Spy destroyed(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
  Recording items(Message(SetOf(d.Router().SocketI), "GetItemDatas"));
  Recording saved(Message(SetOf(d.Router().SocketO), "SaveFileInfos"));
  d.Command("ShowDownloadManager");
  d.Command("ShowDownloadManager");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LDownloadManager"}));
  EXPECT_EQ(created.Count(), 1);
  Ref<E_LDownloadManager> screen = d.Layer<E_LDownloadManager>();
  ASSERT_TRUE(screen);
  Ref<C_LDownloadManager> manager = screen->GetComponent<C_LDownloadManager>();
  ASSERT_TRUE(manager);
  manager->SocketI->GetItemDatas.Call(2);
  manager->SocketO->SaveFileInfos.Publish(NewList<Ref<MetaFileInfo>>());
  EXPECT_EQ(items.Calls(), (std::vector<std::vector<std::string>>{{"2"}}));
  EXPECT_EQ(saved.Calls().size(), 1u);
  d.Back();
  d.engine().Step();
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  EXPECT_EQ(destroyed.Count(), 1);
  d.Command("HideDownloadManager");
  EXPECT_EQ(destroyed.Count(), 1);
}

// The account screens' pairs: each Show opens its layer, each Hide closes it; only the account
// picker's and the nickname screen's Hides announce the close, and a second Hide does nothing.
TEST(AccountScreens, ShowAndHideEachPairAnnouncingOnlyWhereAsked) {
  struct Case {
    const char* show;
    const char* hide;
    const char* layer;
    int announced;
  };
  const std::vector<Case> cases = {
      {"ShowSelectAccount", "HideSelectAccount", "E_LSelectAccount", 1},
      {"ShowSelectServer", "HideSelectServer", "E_LSelectServer", 0},
      {"ShowSelectCharacter", "HideSelectCharacter", "E_LSelectCharacter", 0},
      {"ShowCreateNameRegion", "HideCreateNameRegion", "E_LCreateNameRegion", 1},
  };
  MenuDriver d(Packaged());
  d.Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    Spy destroyed(Message(SetOf(d.Router().SocketO), "LayerDestroy"));
    Spy hidden(Message(SetOf(d.Router().SocketO), "HideLayerT"));
    d.Command(c.show);
    EXPECT_EQ(d.Top(), c.layer);
    EXPECT_GT(d.Router().LinksOf(d.LayerNamed(c.layer)), 0u);
    d.Command(c.hide);
    d.Command(c.hide);
    EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
    EXPECT_EQ(destroyed.Count(), c.announced);
    EXPECT_EQ(hidden.Count(), 1);
  }
}

// The screens' own messages reach the router's: the account picker's close, the character
// picker's way on to the nickname screen, and the nickname screen's close (its message is named
// after the change screen, but closes the creation screen).
TEST(AccountScreens, TheirMessagesReachTheRouter) {
  MenuDriver d(Packaged());
  d.Boot();
  d.Command("ShowSelectAccount");
  d.Publish("E_LSelectAccount", "HideThis");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  d.Command("ShowSelectCharacter");
  d.Publish("E_LSelectCharacter", "RequestShow_CreateNameRegion");
  d.Publish("E_LSelectCharacter", "RequestHide_SelectCharacter");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LCreateNameRegion"}));
  d.Publish("E_LCreateNameRegion", "RequestHide_UpdateNameRegion");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  // The server picker's queries are answered through the router.
  Recording servers(Message(SetOf(d.Router().SocketI), "GetListServer"));
  d.Command("ShowSelectServer");
  Ref<E_LSelectServer> picker = d.Layer<E_LSelectServer>();
  ASSERT_TRUE(picker && picker->SelectServer);
  picker->SelectServer->SocketI->GetListServer->Call();
  EXPECT_EQ(servers.Calls().size(), 1u);
}

// With the download-data screen open, closing the account picker ends the start-up's wait for the
// account choice; closing another layer that announces its close does not.
TEST(AccountScreens, OnlyTheAccountPickersCloseReleasesTheStartUp) {
  MenuDriver d({SHOREHOLD_PACKAGED_DATA_DIR, "", "", true});
  d.Boot();
  Ref<E_LDownloadData> screen = d.Layer<E_LDownloadData>();
  ASSERT_TRUE(screen && screen->C_DownloadData);
  Ref<C_DownloadData> download = screen->C_DownloadData;
  download->isSelectAccountsDone = false;
  d.Command("ShowCreateNameRegion");
  d.Command("HideCreateNameRegion");
  EXPECT_FALSE(download->isSelectAccountsDone);
  d.Command("ShowSelectAccount");
  EXPECT_EQ(d.Top(), "E_LSelectAccount");
  d.Command("HideSelectAccount");
  EXPECT_TRUE(download->isSelectAccountsDone);
}

// The server picker hands a chosen server on to the auto-login screen, wired by the router: offline
// its account load asks through the router's confirm dialog to try again, and its own close
// message closes it alone.
TEST(AccountScreens, TheServerPickerOpensTheAutoLoginScreen) {
  MenuDriver d(Packaged());
  d.Boot();
  d.Command("ShowSelectServer");
  d.Publish("E_LSelectServer", "RequestShow_AutoLogin");
  EXPECT_EQ(d.Top(), "E_LAutoLogin");
  Ref<E_LAutoLogin> login = d.Layer<E_LAutoLogin>();
  ASSERT_TRUE(login && login->AutoLogin);
  d.Advance(1);
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LSelectServer", "E_LAutoLogin", "E_LPopupConfirm"}));
  login->AutoLogin->SocketO->RequestHide_AutoLogin.Publish();
  EXPECT_FALSE(d.Layer<E_LAutoLogin>());
  EXPECT_TRUE(d.Layer<E_LSelectServer>());
}

}  // namespace
}  // namespace ui_test
