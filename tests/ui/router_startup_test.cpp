// The start-up screens through the real router on the booted menus: the cold start into the
// download-data screen and its version check (offline, and against a loopback game server whose
// version is another), its stops for maintenance and a restricted account, the version check's own
// screen, the download manager screen and the account screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/BuildPaths.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "services/SocialSignIn.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/AutoLogin.h"
#include "ui/screens/hub/DownloadManager.h"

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
// screen (the menus alone have no battle to load) to the main menu, which a new account finds under
// the menu tutorial, and closes.
TEST(ColdStart, OfflineTheVersionCheckPassesAndTheStartUpEndsOnTheMainMenu) {
  MenuDriver d({SHOREHOLD_PACKAGED_DATA_DIR, "", "", true});
  FakeScreens::Register();
  d.Boot();
  EXPECT_EQ(d.StackNames(), (Names{"E_LBgCenter", "E_LDownloadData"}));
  Ref<E_LDownloadData> screen = d.Layer<E_LDownloadData>();
  ASSERT_TRUE(screen && screen->C_CheckVersion && screen->C_DownloadData);
  Ref<SocketI_CheckVersion> asks = screen->C_CheckVersion->SocketI;
  d.Settle(120);
  EXPECT_EQ(Config::MetaVersion, Str("0.1.5.01"));
  EXPECT_EQ(Config::DataVersion, 1501);
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LTutorial"}));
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
  FakeScreens::Register();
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

// A copy of the packaged data in a fresh folder, with one file's configuration edited.
class PackagedCopy {
 public:
  PackagedCopy(const char* file, const std::function<void(Korvane::ConfigData::GameConfig&)>& edit) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("shorehold-packaged-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(SHOREHOLD_PACKAGED_DATA_DIR))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), dir_ / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::ifstream in(dir_ / file, std::ios::binary);
    auto bytes = NewBytes(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
    in.close();
    auto config = ConfigDataProtobufSerializer::Deserialize<Ref<Korvane::ConfigData::GameConfig>>(bytes);
    edit(*config);
    Bytes out = ConfigDataProtobufSerializer::Serialize(config);
    std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out->data()), std::streamsize(out->size()));
  }
  ~PackagedCopy() { std::filesystem::remove_all(dir_); }
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// A game server of the app's own version that lists no files to download.
void ScriptSameVersion(services_test::LoopbackServer& server) {
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  server.On("/api/data/GetVersion/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"versionData":)"
                                   R"({"AndroidVersion":"0.1.5","IOSVersion":"0.1.5","Meta":"0.1.5.01","Data":1501,)"
                                   R"("HuntingVersion":1501,"Battle":1501},"autoFire":1,"holidayEvents":[]}})"),
                    "application/octet-stream");
  });
  server.On("/api/data/GetMetaFileCollection/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
  });
}

// The start-up's stops: a configuration that switches maintenance on, and an account the server
// answers as restricted. Each shows its text on the error dialog, whose OK quits the app; the
// start-up goes no further (no main menu).
TEST(ColdStart, MaintenanceOrARestrictedAccountStopsOnItsTextAndOkQuits) {
  struct Case {
    const char* what;
    bool maintenance;
    const char* text;
  };
  const Case cases[] = {{"maintenance", true, "maintenance"}, {"a restricted account", false, "banned"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackagedCopy packaged("shared_data.bytes", [&](Korvane::ConfigData::GameConfig& g) {
      g.FeatureConfig->E_LPopupMaintain = c.maintenance;
    });
    services_test::LoopbackServer server;
    ScriptSameVersion(server);
    server.On("/api/account/GetAccount/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":639,"Message":null,"Data":null})"), "application/octet-stream");
    });
    MenuDriver d({packaged.Dir(), "", server.Url("/"), true});
    FakeScreens::Register();
    d.Boot();
    RunUntil(
        d, [&] { return d.Top() == "E_LPopupConfirm"; }, 60);
    ASSERT_EQ(d.Top(), "E_LPopupConfirm") << d.Dump();
    const std::string shown = d.Text("layer:E_LPopupConfirm/Content").ValueOr("");
    EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    size_t accountCalls = 0;
    for (const services_test::SeenRequest& r : server.Requests()) accountCalls += r.path == "/api/account/GetAccount/";
    EXPECT_EQ(accountCalls, c.maintenance ? 0u : 1u);
    d.Advance(3);
    EXPECT_FALSE(d.Layer<E_LMainMenu>());
    EXPECT_FALSE(Application::QuitRequested());
    ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
    EXPECT_TRUE(Application::QuitRequested());
  }
}

// The version check on its own layer asks through the router like the inner one; its own close
// message, or the router's Hide, closes it and takes the answer away; a second Hide does nothing.
TEST(VersionCheckScreen, OpensWiredAndClosesByItsMessageOrTheHide) {
  for (bool byMessage : {true, false}) {
    SCOPED_TRACE(byMessage ? "its close message" : "the router's Hide");
    MenuDriver d(Packaged());
    PastTheMenuTutorial();
    FakeScreens::Register();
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
  PastTheMenuTutorial();
  FakeScreens::Register();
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
      {"ShowCreateNameRegion", "HideCreateNameRegion", "E_LCreateNameRegion", 1},
      {"ShowUpdateNameRegion", "HideUpdateNameRegion", "E_LUpdateNameRegion", 1},
  };
  MenuDriver d(Packaged());
  PastTheMenuTutorial();
  FakeScreens::Register();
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

// The screens' own messages reach the router's: the account picker's close and the nickname
// screen's close (its message is named after the change screen, but closes the creation screen).
TEST(AccountScreens, TheirMessagesReachTheRouter) {
  MenuDriver d(Packaged());
  PastTheMenuTutorial();
  FakeScreens::Register();
  d.Boot();
  d.Command("ShowSelectAccount");
  d.Publish("E_LSelectAccount", "HideThis");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  d.Command("ShowCreateNameRegion");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LCreateNameRegion"}));
  d.Publish("E_LCreateNameRegion", "RequestHide_UpdateNameRegion");
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  // The server picker's queries are answered through the router.
  Recording servers(Message(SetOf(d.Router().SocketI), "GetListServer"));
  d.Command("ShowSelectServer");
  Ref<E_FakeSelectServer> picker = d.Layer<E_FakeSelectServer>();
  ASSERT_TRUE(picker && picker->screen);
  picker->screen->SocketI->GetListServer->Call();
  EXPECT_EQ(servers.Calls().size(), 1u);
}

// The nickname change screen: its name component's queries, and the avatar and the border lists'
// purchases, reach the router; the base layer's close closes it and undoes every link. The
// creation screen carries its region list.
TEST(AccountScreens, TheChangeScreenWiresItsListsAndClosesByTheBaseLayer) {
  MenuDriver d(Packaged());
  PastTheMenuTutorial();
  FakeScreens::Register();
  d.Boot();
  d.Command("ShowCreateNameRegion");
  Ref<E_FakeCreateNameRegion> create = d.Layer<E_FakeCreateNameRegion>();
  ASSERT_TRUE(create);
  EXPECT_TRUE(create->screen);
  EXPECT_TRUE(create->regions);
  d.Command("HideCreateNameRegion");

  Recording buy(Message(SetOf(d.Router().SocketI), "BuyAvatar"));
  Recording regions(Message(SetOf(d.Router().SocketI), "GetListRegion"));
  Spy loading(Message(SetOf(d.Router().SocketO), "ShowLoadingListener"));
  d.Command("ShowUpdateNameRegion");
  Ref<E_FakeUpdateNameRegion> screen = d.Layer<E_FakeUpdateNameRegion>();
  ASSERT_TRUE(screen && screen->screen && screen->regions && screen->avatars && screen->borders);
  ASSERT_NE(screen->avatars, screen->borders);
  screen->screen->SocketI->GetListRegion->Call();
  screen->avatars->SocketI->BuyAvatar->Call(3);
  screen->borders->SocketI->BuyAvatar->Call(4);
  screen->borders->SocketO->ShowLoading->Publish();
  EXPECT_EQ(regions.Calls().size(), 1u);
  EXPECT_EQ(buy.Calls(), (std::vector<std::vector<std::string>>{{"3"}, {"4"}}));
  EXPECT_EQ(loading.Count(), 1);
  // The screen's own close message is not linked; the base layer's is.
  screen->screen->SocketO->HideThis->Publish();
  EXPECT_EQ(d.Top(), "E_LUpdateNameRegion");
  screen->C_VMF_UI_Layer()->SocketO->HideThis->Publish();
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  EXPECT_EQ(d.Router().LinksOf(screen), 0u);
}

// With the download-data screen open, closing the account picker ends the start-up's wait for the
// account choice; closing another layer that announces its close does not.
TEST(AccountScreens, OnlyTheAccountPickersCloseReleasesTheStartUp) {
  MenuDriver d({SHOREHOLD_PACKAGED_DATA_DIR, "", "", true});
  FakeScreens::Register();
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
  PastTheMenuTutorial();
  FakeScreens::Register();
  d.Boot();
  d.Settle();
  CloseTheDailyGift(d);
  d.Command("ShowSelectServer");
  d.Publish("E_LSelectServer", "RequestShow_AutoLogin");
  EXPECT_EQ(d.Top(), "E_LAutoLogin");
  Ref<E_LAutoLogin> login = d.Layer<E_LAutoLogin>();
  ASSERT_TRUE(login && login->AutoLogin);
  d.Advance(1);
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu", "E_LSelectServer", "E_LAutoLogin", "E_LPopupConfirm"}));
  login->AutoLogin->SocketO->RequestHide_AutoLogin.Publish();
  EXPECT_FALSE(d.Layer<E_LAutoLogin>());
  EXPECT_TRUE(d.Layer<E_FakeSelectServer>());
}

// The server picker's choice through the router: the API client asks the chosen server from then
// on, the user-info store keeps its address, and the picker's close message closes it.
TEST(AccountScreens, TheServerPickersChoiceSwitchesTheServerAndIsKept) {
  services_test::LoopbackServer server;
  ScriptSameVersion(server);
  MenuDriver d(Packaged());
  PastTheMenuTutorial();
  FakeScreens::Register();
  d.Boot();
  d.Command("ShowSelectServer");
  Ref<E_FakeSelectServer> picker = d.Layer<E_FakeSelectServer>();
  ASSERT_TRUE(picker && picker->screen);
  const std::string address = server.Url("/");
  picker->screen->SocketO->SwitchServer->Publish(Str(address));
  picker->screen->SocketO->SaveServer->Publish(Str(address));
  EXPECT_EQ(d.Router().SocketI->GetPreviousServer->Call(), Str(address));
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  d.Command("ShowVersionChecker");
  Ref<E_LVersionCheck> check = d.Layer<E_LVersionCheck>();
  ASSERT_TRUE(check && check->CheckVersion);
  auto answer = check->CheckVersion->SocketI->GetVersion.Call(VersionQuery());
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(answer.IsLocal);
  size_t asked = 0;
  for (const services_test::SeenRequest& r : server.Requests()) asked += r.path == "/api/data/GetVersion/";
  EXPECT_GE(asked, 1u);
  d.Command("HideVersionChecker");
  picker->screen->SocketO->RequestHide_SelectServer->Publish();
  EXPECT_EQ(d.StackNames(), (Names{"E_LMainMenu"}));
  C_ApiManager::ResetForTests();
}

}  // namespace
}  // namespace ui_test
