// The download manager screen on the engine's UI widgets: the size text, a row's layout per
// state, the network switches and the mirrored on-demand progress, over a real download manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_LDownloadManager.h"
#include "services/download/PackageLabels.h"
#include "tests/services/DownloadMirrors.h"

namespace {

using namespace services_test;
namespace M = Korvane::ConfigData::Models;

TEST(DownloadScreen, SizeTexts) {
  // The number is divided by 1024 per unit and cut, not rounded, to two decimals. So 12845 bytes
  // are 12.5439 KB and read "12.54KB", and one byte less than a megabyte reads "1023.99KB", not
  // "1024KB". Trailing zeros are dropped, zero has a text of its own without a unit, and a
  // negative size stays in bytes. The casts keep the large shifts in 64 bits.
  struct Case {
    int64_t bytes;
    const char* want;
  } cases[] = {{0, "00"},       {1023, "1023B"},           {1024, "1KB"},
               {1536, "1.5KB"}, {12845, "12.54KB"},        {5 << 20, "5MB"},
               {-5, "-5B"},     {int64_t(3) << 30, "3GB"}, {(int64_t(1) << 20) - 1, "1023.99KB"}};
  for (const Case& c : cases) EXPECT_EQ(C_FileItemScrollViewRow::ToSizeStr(c.bytes), c.want) << c.bytes;
}

class DownloadScreenTest : public ::testing::Test {
 protected:
  // The order matters: the manifest and the manager's two lists must be filled before InitResource
  // runs, and the screen comes last because its rows are made from that manager's items.
  DownloadScreenTest() {
    auto list = NewList<Ref<M::MetaFile>>();
    auto urls = NewArray<Str>();
    for (int i = 0; i < Mirrors::kCount; ++i) urls->push_back(Str(mirrors_.Base(i)));
    for (const char* name : {"scene_shorehold2", "fm_shorehold_primary_weapon", "fm_shorehold_secondary_weapon",
                             "fm_turret", "fm_supporter"}) {
      // The served body is as long as the size stated in the manifest, 30000 bytes, which the size
      // text, the mirrored progress and the finished file are all checked against.
      mirrors_.Serve(name, std::string(30000, 'p'));
      list->push_back(New<M::MetaFile>(Str(name), 1, Str(), Str(), true, urls, 30000));
    }
    ConfigDataHelper::metaData = New<M::MetaFileCollection>(Str("m2"), list);
    GameObject::Create("assets")->AddComponent<AssetsManager>();
    manager_ = GameObject::Create("downloads")->AddComponent<DownloadManager>();
    // One map package and four arsenal packages make the five that the mobile switch queues later.
    manager_->MapDatas.push_back(New<FileInfo>("scene_shorehold2"));
    for (const char* name :
         {"fm_shorehold_primary_weapon", "fm_shorehold_secondary_weapon", "fm_turret", "fm_supporter"})
      manager_->ArsenalDatas.push_back(New<FileInfo>(name));
    manager_->InitResource();

    // The row template: a row component with its buttons and texts as children.
    rowTemplate_ = GameObject::Create("row");
    auto row = rowTemplate_->AddComponent<C_FileItemScrollViewRow>();
    auto child = [&](const char* name) { return GameObject::Create(name, rowTemplate_->GetTransform()); };
    row->downloadBtn = child("download")->AddComponent<Button>();
    row->pauseBtn = child("pause")->AddComponent<Button>();
    row->resumeBtn = child("resume")->AddComponent<Button>();
    row->queueBtn = child("queue")->AddComponent<Button>();
    row->doneBtn = child("done")->AddComponent<Button>();
    row->sizeTxt = child("size")->AddComponent<Text>();
    row->stateTxt = child("state")->AddComponent<Text>();
    row->nameTxt = child("name")->AddComponent<Text>();
    row->slideObj = child("slide");
    row->totalBar = child("bar");
    rowTemplate_->SetActive(false);

    Ref<GameObject> screen = GameObject::Create("E_LDownloadManager");
    screen_ = screen->AddComponent<C_LDownloadManager>();
    screen_->FileItemScrollViewRow = rowTemplate_;
    screen_->WifiToggle = GameObject::Create("wifi")->AddComponent<Toggle>();
    screen_->CellularToggle = GameObject::Create("cellular")->AddComponent<Toggle>();
    screen_->Icon_Arsenal = GameObject::Create("mark");
  }
  ~DownloadScreenTest() override {
    // The tests call OnComponentCreate by hand, and this is its counterpart. It runs before the
    // manifest is taken away.
    screen_->OnComponentDestroy();
    ConfigDataHelper::metaData = nullptr;
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  }
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }
  // Gives one letter per visible button, in the fixed order D, P, R, Q, F. Comparing the whole
  // string therefore also checks that the other buttons are hidden, and an empty string means that
  // none is shown.
  std::string Buttons(const Ref<C_FileItemScrollViewRow>& r) {
    std::string s;
    for (auto& [b, c] : std::vector<std::pair<Ref<Button>, char>>{
             {r->downloadBtn, 'D'}, {r->pauseBtn, 'P'}, {r->resumeBtn, 'R'}, {r->queueBtn, 'Q'}, {r->doneBtn, 'F'}})
      if (Shown(b)) s += c;
    return s;
  }

  Engine engine_;
  TempFolder folder_;
  Mirrors mirrors_;
  Ref<DownloadManager> manager_;
  Ref<GameObject> rowTemplate_;
  Ref<C_LDownloadManager> screen_;
};

TEST_F(DownloadScreenTest, RowsFollowTheirItemsAndTheSwitchesQueueOnlyOnTheirOwnNetwork) {
  // The network and the stored Wi-Fi setting are set before the screen is created, so turning the
  // switch on later is a real change.
  Network::SetInternetReachability(NetworkReachability::ViaCarrierData);
  Config::SetWifiDownload(false);
  screen_->OnComponentCreate();
  ASSERT_EQ(screen_->ArsenalItemScrollViewRows.size(), 4u);
  // The rows follow the order of ArsenalDatas, so index 2 is fm_turret.
  Ref<C_FileItemScrollViewRow> turret = screen_->ArsenalItemScrollViewRows[2];
  EXPECT_EQ(turret->nameTxt->GetText(), Str("FM_TURRET")) << "with no labels served, the package's name";
  EXPECT_EQ(Buttons(turret), "D");
  // 30000 bytes are 29.296 KB, cut to two decimals.
  EXPECT_EQ(turret->sizeTxt->GetText(), Str("29.29KB"));

  // Wi-Fi turned on while on mobile data: only stored.
  screen_->WifiToggle->SetIsOn(true);
  EXPECT_TRUE(Config::GetWifiDownload());
  engine_.RunFrames(2);
  EXPECT_TRUE(manager_->queueList().empty());

  // On mobile data the mobile switch queues the recommended packages.
  screen_->CellularToggle->SetIsOnWithoutNotify(false);
  screen_->CellularToggle->SetIsOn(true);
  // No frame has run since the switch, so the whole queue is filled within the notification.
  EXPECT_EQ(manager_->queueList().size(), 5u);
  EXPECT_EQ(manager_->GetFileStateType("fm_turret"), FileInfo::StateType::Queue);
  ASSERT_TRUE(RunUntil(engine_, [&] { return manager_->queueList().empty(); }));
  // The test drives the screen's update by hand, which is where the rows take over the state of
  // their items.
  for (int i = 0; i < 3; ++i) screen_->OnComponentUpdate();
  EXPECT_EQ(Buttons(turret), "F") << "a finished package shows its done mark";
  EXPECT_EQ(folder_.Read("fm_turret").size(), 30000u);
}

// A row names its package by the label the screens above serve, in upper case.
struct Labels : PackageLabels {
  // The label is given in lower case, so the upper case in the row's text must come from the
  // screen.
  Str NameOf(const Str& bundleName) const override { return Str("label of " + bundleName.ValueOr("")); }
};

TEST_F(DownloadScreenTest, ARowNamesItsPackageByItsLabel) {
  // Labels are read while the rows are created, so the provider can be removed straight
  // afterwards. Removing it ahead of the first assertion keeps a failure from leaving it installed
  // for other tests.
  PackageLabels::Install(std::make_shared<Labels>());
  screen_->OnComponentCreate();
  PackageLabels::Install(nullptr);
  ASSERT_EQ(screen_->ArsenalItemScrollViewRows.size(), 4u);
  EXPECT_EQ(screen_->ArsenalItemScrollViewRows[0]->nameTxt->GetText(), Str("LABEL OF FM_SHOREHOLD_PRIMARY_WEAPON"));
  EXPECT_EQ(screen_->ArsenalItemScrollViewRows[2]->nameTxt->GetText(), Str("LABEL OF FM_TURRET"));
}

TEST_F(DownloadScreenTest, AnOnDemandDownloadIsMirroredWithoutPauseOrResume) {
  screen_->OnComponentCreate();
  Ref<C_FileItemScrollViewRow> primary = screen_->ArsenalItemScrollViewRows[0];
  // The progress handler is called directly, with no transfer behind it. Half of the manifest's
  // 30000 bytes gives the loaded size of 15000 expected below.
  screen_->FMShoreholdPrimaryDonwloadProgress(0.5f);
  screen_->OnComponentUpdate();
  ASSERT_TRUE(screen_->fmWeapon1);
  EXPECT_TRUE(screen_->fmWeapon1->autoDownload);
  // A mirrored download is held in the Queue state even though half of it is loaded.
  EXPECT_EQ(screen_->fmWeapon1->state, FileInfo::StateType::Queue);
  EXPECT_EQ(screen_->fmWeapon1->downloadFile->loadedSize, 15000);
  EXPECT_EQ(Buttons(primary), "") << "locked: pause hidden while the on-demand download runs";
  EXPECT_TRUE(screen_->Icon_Arsenal->ActiveSelf());
  // A progress of 1.0 completes the mirrored item, and after the next update the row shows its
  // done mark.
  screen_->FMShoreholdPrimaryDonwloadProgress(1.0f);
  screen_->OnComponentUpdate();
  EXPECT_EQ(screen_->fmWeapon1->state, FileInfo::StateType::Complete);
  EXPECT_EQ(Buttons(primary), "F");
}

}  // namespace
