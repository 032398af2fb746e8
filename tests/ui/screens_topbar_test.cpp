// The top bar's parts beyond its titles and account numbers, on the menus of the offline
// database: the avatar, frame and region flag (the region asked for when the account has none),
// the offline indicator in place of the leaderboard and download buttons, the download manager's
// button and mark, the background download after the account loads (against a loopback mirror),
// and the widgets and panel following the layers.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/render/Render.h"
#include "framework/VMF_FileHelper.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/DownloadManager.h"
#include "tests/services/DownloadMirrors.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/AfterBattleMenu.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/hub/DownloadManager.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

namespace RS = services_detail::RS;
namespace CM = services_detail::CM;
namespace M = Korvane::ConfigData::Models;
namespace Core = Korvane::API::SharedData::Models::Core;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using VelmorFW::EventDriven::Bind;

// The picture a path registers, made once per run.
void Picture(const std::string& path) {
  if (!Resources::LoadSprite(path))
    Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 64, 64)));
}

std::string PictureName(const Ref<Image>& image) { return image && image->sprite ? image->sprite->name : ""; }

bool Shows(const Ref<Button>& b) { return b && b->GetGameObject()->ActiveInHierarchy(); }

// The menus after a battle, with the tutorial behind the account.
class TopBarParts : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* path : {"Sprite/Avatar/Av_0a", "Sprite/Flag/Northland", "Sprite/Flag/Southland"}) Picture(path);
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    BeforeBoot();
    BootAfterBattle(d);
    bar = d.Router().E_Topbar()->C_Topbar;
    ASSERT_TRUE(bar);
  }
  void TearDown() override { Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork); }
  virtual void BeforeBoot() {}

  // A copy of the cached account the bar can be given.
  static Ref<RS::GetAccountResponseData> Account() {
    auto account = New<RS::GetAccountResponseData>(*C_DataManager::GetAccountData());
    account->AccountInfo = New<CM::AccountInfo>(*account->AccountInfo);
    return account;
  }
  // A stand-in layer of that class name on the stack, bottom to top.
  void Stack(const std::vector<const char*>& names) {
    d.Stack().Layers = NewList<Ref<E_VMF_UI_Layer>>();
    for (const char* name : names) d.Stack().Layers->push_back(Layer(name));
  }
  static Ref<E_VMF_UI_Layer> Layer(const char* name) {
    return GameObject::Create(name)->AddComponent<E_LPopupReward>();
  }

  MenuDriver d{Packaged()};
  Ref<C_Topbar> bar;
};

// The server's answer to the region report, as the data layer would hand it on.
struct RegionServer {
  int asked = 0;
  bool withData = true;
  SocketI_UIManager::RecordAnswer<RS::UpdateCountryResponseData> Region() {
    ++asked;
    auto data = New<RS::UpdateCountryResponseData>();
    data->Name = Str("Southland");
    return New<Core::HttpResponse<Ref<RS::UpdateCountryResponseData>>>(Code::OK, Str(""), withData ? data : nullptr);
  }
};

TEST_F(TopBarParts, TheAccountBlockShowsTheAvatarItsFrameAndTheRegionsFlag) {
  ASSERT_TRUE(bar->AvatarImg && bar->BorderImg && bar->RegionImg);
  auto server = std::make_shared<RegionServer>();
  bar->SocketI->UpdateRegion->Register(Bind<&RegionServer::Region>(server));
  Ref<RS::GetAccountResponseData> account = Account();
  // An id the configuration does not know shows the default avatar.
  account->AccountInfo->AvatartId = 9999;
  account->AccountInfo->FacebookID = Str("");
  account->AccountInfo->Region = Str("Northland");
  for (int32_t border : {0, 9998}) {
    SCOPED_TRACE(border);
    account->AccountInfo->BorderId = border;
    bar->AccountInfo = account;
    bar->ShowAccountHUD();
    EXPECT_EQ(PictureName(bar->AvatarImg), "Sprite/Avatar/Av_0a");
    EXPECT_EQ(bar->BorderImg->Enabled(), border != 0);
    EXPECT_EQ(PictureName(bar->RegionImg), "Sprite/Flag/Northland");
  }
  EXPECT_EQ(server->asked, 0) << "an account with a region asks for none";

  // Without a region the bar reports the device's and shows the server's answer; offline, before
  // the end of the tutorial or without an answer's data it keeps the flag it had.
  struct Case {
    const char* name;
    NetworkReachability network;
    bool tutorialDone, withData;
    int asked;
    const char* flag;
  } cases[] = {
      {"online", NetworkReachability::ViaLocalNetwork, true, true, 1, "Sprite/Flag/Southland"},
      {"offline", NetworkReachability::NotReachable, true, true, 0, "Sprite/Flag/Northland"},
      {"in the tutorial", NetworkReachability::ViaLocalNetwork, false, true, 0, "Sprite/Flag/Northland"},
      {"an answer without data", NetworkReachability::ViaCarrierData, true, false, 1, "Sprite/Flag/Northland"},
  };
  const int32_t stepWas = Config::PlayerData->TutStep;
  account->AccountInfo->Region = Str("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->RegionImg->sprite = New<UiSprite>(UiSprite{"Sprite/Flag/Northland", {64, 64}});
    server->asked = 0;
    server->withData = c.withData;
    Network::SetInternetReachability(c.network);
    Config::PlayerData->TutStep = c.tutorialDone ? ConfigDataHelper::GetMaxStep() : 0;
    bar->OnAccountLoaded(New<Core::HttpResponse<Ref<RS::GetAccountResponseData>>>(Code::OK, Str(""), account));
    EXPECT_EQ(server->asked, c.asked);
    EXPECT_EQ(PictureName(bar->RegionImg), c.flag);
  }
  Config::PlayerData->TutStep = stepWas;
  bar->SocketI->UpdateRegion->UnRegister();
}

// An account without a region, online, against a game server that refuses the region report or
// fails it: the bar asks once for the account it loaded, and the redraws of later account changes
// ask nothing more; the next load asks again.
TEST_F(TopBarParts, ARefusedOrFailedRegionIsAskedOncePerAccountLoad) {
  struct Case {
    const char* name;
    int status;  // the HTTP status; a 200 carries a refusal in its envelope
  } cases[] = {{"refused", 200}, {"failed", 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_test::LoopbackServer server;
    std::atomic<int> asked{0};
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/account/UpdateCountry/", [&asked, &c](const httplib::Request&, httplib::Response& res) {
      ++asked;
      res.status = c.status;
      const ser::Json envelope{{"ReturnCode", 400}, {"Message", "no region"}, {"Data", nullptr}};
      if (c.status == 200) res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
    });
    C_ApiManager::SetServerOverride(server.Url("/"));
    struct Offline {
      ~Offline() { C_ApiManager::SetServerOverride(""); }
    } offline;
    {
      std::lock_guard lock(C_DataManager::StoreLock());
      C_DataManager::GetAccountData()->AccountInfo->Region = Str("");
    }
    bar->LoadAccount();
    const int first = asked.load();
    EXPECT_GE(first, 1) << "the load asks";
    for (int i = 0; i < 5; ++i) {
      d.Router().SocketO->OnAccountDataChange->Publish(d.Router().SocketI->GetAccount->Call());
      d.Advance(0.5f);
    }
    EXPECT_EQ(asked.load(), first) << "the redraws ask nothing more";
    bar->LoadAccount();
    EXPECT_GT(asked.load(), first) << "the next load asks again";
  }
}

TEST_F(TopBarParts, OfflineTheIndicatorTakesTheLeaderboardAndDownloadButtonsPlaces) {
  ASSERT_TRUE(bar->OfflineButton && bar->LeaderBoardNewButton && bar->LeaderboardButton && bar->DownloadManagerButton);
  EXPECT_FALSE(Shows(bar->OfflineButton));
  EXPECT_TRUE(Shows(bar->LeaderBoardNewButton));
  EXPECT_TRUE(Shows(bar->DownloadManagerButton));
  EXPECT_FALSE(Shows(bar->LeaderboardButton)) << "the map's leaderboard button waits for a world map";

  // Over a world map online: its own leaderboard button too; offline: the indicator, under the
  // world map's parent, and none of the three buttons.
  const auto legible = [&] { return LayoutCheck::Run(*bar->GetGameObject(), "E_TopBar"); };
  EXPECT_EQ(legible(), std::vector<std::string>{}) << "online over the main menu";
  Stack({"E_LMainMenu", "E_LCampaign"});
  bar->AddTitle("E_LCampaign", LayerName::Campaign());
  bar->OnLastLayerChange(Str("E_LCampaign"));
  EXPECT_TRUE(Shows(bar->LeaderboardButton));
  EXPECT_TRUE(Shows(bar->LeaderBoardNewButton));
  EXPECT_EQ(legible(), std::vector<std::string>{}) << "online over a world map";
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  bar->OnLastLayerChange(Str("E_LCampaign"));
  EXPECT_TRUE(Shows(bar->OfflineButton));
  EXPECT_EQ(bar->myOfflineMode->GetTransform()->Parent(), bar->worldMapParent->GetTransform());
  for (const Ref<Button>& b : {bar->LeaderboardButton, bar->LeaderBoardNewButton, bar->DownloadManagerButton})
    EXPECT_FALSE(Shows(b)) << b->GetGameObject()->Name();

  // Offline, a leaderboard press shows the network error even in the tutorial.
  Recording ok(Message(SetOf(bar->SocketO), "ShowPopupOk"));
  Spy board(Message(SetOf(bar->SocketO), "ShowLeaderBoard"));
  const int32_t stepWas = Config::PlayerData->TutStep;
  Config::PlayerData->TutStep = 0;
  bar->LeaderboardClicked();
  Config::PlayerData->TutStep = stepWas;
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::code_PopupContent_NetworkError_new().ValueOr(""));
  EXPECT_EQ(board.Count(), 0);

  // The network back while the app was away: the indicator follows 2 s and a frame after the app
  // is back in front, under the main menu's parent once the map has gone.
  EXPECT_EQ(legible(), std::vector<std::string>{}) << "offline over a world map";
  Stack({"E_LMainMenu"});
  bar->RemoveTitle("E_LCampaign");
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  Application::SetFocused(false);
  Application::SetFocused(true);
  d.Advance(1.9f);
  EXPECT_TRUE(Shows(bar->OfflineButton));
  d.Advance(0.3f);
  EXPECT_FALSE(Shows(bar->OfflineButton));
  EXPECT_EQ(bar->myOfflineMode->GetTransform()->Parent(), bar->mainmenuParent->GetTransform());
  EXPECT_TRUE(Shows(bar->LeaderBoardNewButton));
  EXPECT_TRUE(Shows(bar->DownloadManagerButton));
}

// The energy widget moves under the world map's parent while a map is open and back after; the
// bar's panel turns opaque over the screens that want it; a tutorial's end brings the name
// change button.
TEST_F(TopBarParts, TheWidgetsAndThePanelFollowTheLayers) {
  ASSERT_TRUE(bar->myEnergy && bar->canvasGroup && bar->ChangeNameFreeButton);
  struct Case {
    const char* layer;
    bool opaque, energyOnMap;
  } cases[] = {{"E_LQuest", false, false},  {"E_LLobby", true, false},       {"E_LBackpack", true, false},
               {"E_LCampaign", true, true}, {"E_LCampaignRank", true, true}, {"E_LPopupOffer", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    bar->canvasGroup->SetAlpha(0.5f);
    Ref<E_VMF_UI_Layer> layer = Layer(c.layer);
    bar->OnLayerCreate(layer);
    EXPECT_FLOAT_EQ(bar->canvasGroup->Alpha(), c.opaque ? 1.0f : 0.5f);
    EXPECT_EQ(bar->myEnergy->GetTransform()->Parent(),
              (c.energyOnMap ? bar->worldMapParent : bar->mainmenuParent)->GetTransform());
    bar->OnLayerDestroy(layer);
    EXPECT_EQ(bar->myEnergy->GetTransform()->Parent(), bar->mainmenuParent->GetTransform());
  }

  // The account after the tutorial holds a free name change: the button shows once the tutorial
  // layer is gone and the account read again says so.
  Ref<RS::GetAccountResponseData> cached = C_DataManager::GetAccountData();
  ASSERT_TRUE(cached && cached->AccountInfo);
  auto freeWas = cached->AccountInfo->UpdateNameRegion;
  cached->AccountInfo->UpdateNameRegion = NewList<int32_t>({1});
  bar->ChangeNameFreeButton->GetGameObject()->SetActive(false);
  bar->OnLayerDestroy(Layer("E_LTutorial"));
  EXPECT_TRUE(Shows(bar->ChangeNameFreeButton));
  cached->AccountInfo->UpdateNameRegion = freeWas;
}

// With a download manager on the scene: its button opens its screen, its mark follows the
// manager's and the watched packages' progress, and the account's load starts the background
// download of the packages a loopback mirror serves when the network and settings allow.
class TopBarPartsWithDownloads : public TopBarParts {
 protected:
  void BeforeBoot() override {
    auto urls = NewArray<Str>();
    for (int i = 0; i < services_test::Mirrors::kCount; ++i) urls->push_back(Str(mirrors_.Base(i)));
    for (const char* name : {"fm_shorehold_primary_weapon", "fm_shorehold_secondary_weapon"}) {
      mirrors_.Serve(name, std::string(20000, 'p'));
      entries_.push_back(New<M::MetaFile>(Str(name), 1, Str(), Str(), true, urls, 20000));
    }
    holder_ = GameObject::Create("downloads");
    EngineObject::DontDestroyOnLoad(holder_);
    manager_ = holder_->AddComponent<DownloadManager>();
    for (const char* name : {"fm_shorehold_primary_weapon", "fm_shorehold_secondary_weapon"})
      manager_->ArsenalDatas.push_back(New<FileInfo>(name));
  }
  void TearDown() override {
    ConfigDataHelper::metaData = nullptr;
    EngineObject::Destroy(holder_);
    TopBarParts::TearDown();
  }
  // The mirror's manifest in place and the manager's items filled from it.
  void Manifest() {
    auto list = NewList<Ref<M::MetaFile>>();
    for (const auto& e : entries_) list->push_back(e);
    ConfigDataHelper::metaData = New<M::MetaFileCollection>(Str("m2"), list);
    manager_->InitItems(manager_->ArsenalDatas);
  }

  services_test::Mirrors mirrors_;
  std::vector<Ref<M::MetaFile>> entries_;
  Ref<GameObject> holder_;
  Ref<DownloadManager> manager_;
};

TEST_F(TopBarPartsWithDownloads, TheButtonOpensTheManagerAndTheMarkFollowsTheDownloads) {
  ASSERT_TRUE(bar->DownloadManagerButton && bar->DownloadManagerImg);
  d.Advance(1.1f);  // past the first second of the scene, when presses are ignored
  ASSERT_TRUE(bar->DownloadManagerButton->Press());
  ASSERT_TRUE(d.Layer<E_LDownloadManager>());
  EXPECT_EQ(d.Top(), "E_LDownloadManager");
  EXPECT_TRUE(bar->CloseBtn->GetGameObject()->ActiveSelf()) << "a titled screen";
  EXPECT_EQ(bar->LayerNameTxt->GetText(), Str("Download manager"));

  EXPECT_FALSE(bar->DownloadManagerImg->Enabled());
  manager_->ActiveDownload->Publish(true);
  EXPECT_TRUE(bar->DownloadManagerImg->Enabled());
  manager_->ActiveDownload->Publish(false);
  EXPECT_FALSE(bar->DownloadManagerImg->Enabled());

  Ref<AssetsManager> assets = AssetsManager::Instance();
  ASSERT_TRUE(assets);
  const std::string primary = AssetsManager::WeaponPackage(75);
  auto progress = [&](const std::string& package, float fraction) {
    ASSERT_TRUE(assets->downloadProgress[package]) << package;
    assets->downloadProgress[package]->Publish(fraction);
  };
  progress(primary, 0.4f);
  EXPECT_TRUE(bar->DownloadManagerImg->Enabled());
  progress(primary, 1.0f);
  EXPECT_FALSE(bar->DownloadManagerImg->Enabled());
  progress(AssetBundleName::FMTurret, 0.2f);
  EXPECT_TRUE(bar->DownloadManagerImg->Enabled());
  // A finished package's listener goes and the mark shows the manager's own answer (nothing is
  // queued); once all four are done no progress brings it back.
  manager_->DownloadCompleted->Publish(New<FileInfo>(AssetBundleName::FMShoreholdPrimary));
  EXPECT_FALSE(bar->DownloadManagerImg->Enabled());
  for (const char* done :
       {AssetBundleName::FMShoreholdSecondary, AssetBundleName::FMTurret, AssetBundleName::FMSupporter})
    manager_->DownloadCompleted->Publish(New<FileInfo>(done));
  for (const std::string& package : {primary, AssetsManager::WeaponPackage(39), std::string(AssetBundleName::FMTurret),
                                     std::string(AssetBundleName::FMSupporter)}) {
    progress(package, 0.5f);
    EXPECT_FALSE(bar->DownloadManagerImg->Enabled()) << package << " is no longer listened to";
  }
}

TEST_F(TopBarPartsWithDownloads, TheAccountsLoadStartsTheBackgroundDownloadWhereTheSettingsAllow) {
  Manifest();
  struct Case {
    const char* name;
    NetworkReachability network;
    bool wifi, cellular;
    bool queued;
  } cases[] = {
      {"mobile data, switched off", NetworkReachability::ViaCarrierData, true, false, false},
      {"Wi-Fi, switched off", NetworkReachability::ViaLocalNetwork, false, true, false},
      {"offline", NetworkReachability::NotReachable, true, true, false},
      {"Wi-Fi, switched on", NetworkReachability::ViaLocalNetwork, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network::SetInternetReachability(c.network);
    Config::SetWifiDownload(c.wifi);
    Config::SetCellularDownload(c.cellular);
    bar->LoadAccount();
    EXPECT_EQ(manager_->queueList().size(), c.queued ? 2u : 0u);
  }
  ASSERT_TRUE(services_test::RunUntil(d.engine(), [&] { return manager_->queueList().empty(); }));
  for (const auto& e : entries_)
    EXPECT_TRUE(VMF_FileHelper::Exists(e->Name, true)) << e->Name.ValueOr("") << " fetched in the background";
  Config::SetWifiDownload(true);
  Config::SetCellularDownload(true);
}

// The menus as the program boots them make the run's download manager: the account's load
// fetches in the background the package a loopback mirror serves, the bar's mark showing while it
// does, and the manager's screen lists by tab the packages the manifest names, each with its state.
class ProgramDownloads : public TopBarParts {
 protected:
  void BeforeBoot() override {
    ASSERT_FALSE(DownloadManager::Instance()) << "no manager before the menus";
    auto urls = NewArray<Str>();
    for (int i = 0; i < services_test::Mirrors::kCount; ++i) urls->push_back(Str(mirrors_.Base(i)));
    mirrors_.Serve(AssetBundleName::FMTurret, std::string(20000, 't'));
    // The package's transfer waits until the test has seen it under way.
    mirrors_.Hold(0, "GET");
    ASSERT_TRUE(ConfigDataHelper::metaData && ConfigDataHelper::metaData->MetaFiles);
    ConfigDataHelper::metaData->MetaFiles->push_back(
        New<M::MetaFile>(Str(AssetBundleName::FMTurret), 1, Str(), Str(), true, urls, 20000));
    // Three more the manifest names without an address: listed, never fetched.
    for (const char* name : {"scene_shorehold3", AssetBundleName::FMSupporter, AssetBundleName::Bot2})
      ConfigDataHelper::metaData->MetaFiles->push_back(
          New<M::MetaFile>(Str(name), 1, Str(), Str(), true, NewArray<Str>(), 1000));
  }
  void TearDown() override {
    ConfigDataHelper::metaData = nullptr;
    TopBarParts::TearDown();
  }
  services_test::Mirrors mirrors_;
};

TEST_F(ProgramDownloads, TheMenusManagerFetchesInTheBackgroundAndItsScreenListsThePackages) {
  Ref<DownloadManager> downloads = DownloadManager::Instance();
  ASSERT_TRUE(downloads) << "the menu scene makes the run's download manager";
  EXPECT_EQ(downloads->GetFileStateType(AssetBundleName::FMTurret), FileInfo::StateType::Queue);
  EXPECT_EQ(downloads->queueList().size(), 1u) << "only what the manifest names is fetched";
  EXPECT_TRUE(bar->DownloadManagerImg->Enabled());
  mirrors_.Release(0, "GET");
  ASSERT_TRUE(services_test::RunUntil(d.engine(), [&] { return downloads->IsComplete(AssetBundleName::FMTurret); }));
  EXPECT_EQ(std::filesystem::file_size(Application::PersistentDataPath() + "/" + AssetBundleName::FMTurret), 20000u);
  EXPECT_FALSE(bar->DownloadManagerImg->Enabled()) << "nothing is queued any more";

  d.Advance(1.1f);  // past the first second of the scene, when presses are ignored
  ASSERT_TRUE(bar->DownloadManagerButton->Press());
  d.Settle();
  Ref<E_LDownloadManager> screen = d.Layer<E_LDownloadManager>();
  ASSERT_TRUE(screen && screen->C_LDownloadManager);
  const C_LDownloadManager& shown = *screen->C_LDownloadManager;
  using State = FileInfo::StateType;
  struct Tab {
    const char* name;
    const std::vector<Ref<C_FileItemScrollViewRow>>& rows;
    std::vector<std::pair<std::string, State>> packages;
  } tabs[] = {
      {"maps", shown.MapItemScrollViewRows, {{"scene_shorehold3", State::None}}},
      {"arsenal",
       shown.ArsenalItemScrollViewRows,
       {{AssetBundleName::FMTurret, State::Complete}, {AssetBundleName::FMSupporter, State::None}}},
      {"other", shown.OtherItemScrollViewRows, {{AssetBundleName::Bot2, State::None}}},
  };
  for (const Tab& tab : tabs) {
    SCOPED_TRACE(tab.name);
    ASSERT_EQ(tab.rows.size(), tab.packages.size());
    for (size_t i = 0; i < tab.rows.size(); ++i) {
      ASSERT_TRUE(tab.rows[i] && tab.rows[i]->fileInfo);
      EXPECT_EQ(tab.rows[i]->fileInfo->bundleName, tab.packages[i].first);
      EXPECT_EQ(tab.rows[i]->fileInfo->state, tab.packages[i].second) << tab.packages[i].first;
    }
  }
}

}  // namespace
}  // namespace ui_test
