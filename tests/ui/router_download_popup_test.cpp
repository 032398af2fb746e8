// The package download popup opened through the router against a loopback mirror: a package the
// mirror serves is fetched and recorded before the screen's action runs; a package no manifest
// lists closes the popup without the action unless the program carries it; a mirror that fails
// every fetch brings up the router's confirm dialog after the silent retries, whose cancel closes
// the popup without the action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "services/download/C_UserInfo.h"
#include "tests/services/DownloadMirrors.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/screens/popups/PopupConfirm.h"

namespace {

using namespace ui_test;
using services_test::Mirrors;
using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

// Counts in finished_ how often the popup's action ran, so the tests can tell never, once and
// twice apart. d_ is declared before mirrors_, so the driver is built first and destroyed last,
// and the constructor body boots the menus when both exist.
class DownloadPopup : public ::testing::Test {
 public:
  int finished_ = 0;
  void OnFinished() { ++finished_; }

 protected:
  DownloadPopup() {
    // The template registry outlives one fixture and gtest builds a new fixture for each test, so
    // the name is registered only if it is not there yet.
    if (!AssetFactories::HasTemplate("Test.Model"))
      AssetFactories::RegisterTemplate("Test.Model", [] { return GameObject::Create("Model"); });
    d_.Boot();
  }
  // metaData is static: without this reset the entries of one test, with URLs of mirrors that are
  // gone, would reach the next.
  ~DownloadPopup() override { ConfigDataHelper::metaData = nullptr; }

  // Manifest entries, versions counted from 1; a reachable one is served by every mirror.
  void Entries(const std::vector<std::pair<std::string, bool>>& names) {
    auto list = NewList<Ref<M::MetaFile>>();
    int version = 1;
    for (const auto& [name, reachable] : names) {
      auto urls = NewArray<Str>();
      // An entry gets one URL per mirror, all served or all refused, so an unreachable package has
      // no mirror left to fall back on.
      for (int i = 0; i < Mirrors::kCount; ++i)
        urls->push_back(Str(reachable ? mirrors_.Base(i) : services_test::RefusedUrl("")));
      list->push_back(New<M::MetaFile>(Str(name), version++, Str(), Str(), true, urls, 0));
      if (reachable)
        mirrors_.Serve(
            name, R"({ "templates": [ { "name": ")" + name + R"(_model", "factory": "Test.Model" } ], "texts": {} })");
    }
    // Replaces the whole collection, so a second call drops the entries of the first.
    ConfigDataHelper::metaData = New<M::MetaFileCollection>(Str("m2"), list);
  }
  Action Finished() { return Action(Bind<&DownloadPopup::OnFinished>(this)); }
  template <class P>
  bool Until(P done) {
    return services_test::RunUntil(d_.engine(), done);
  }
  // Gives "name=version" in the order of the router's list. A null list gives an empty vector too,
  // so an empty result does not tell the two apart.
  std::vector<std::string> Recorded() {
    std::vector<std::string> out;
    List<Ref<MetaFileInfo>> files = d_.Router().SocketI->GetFileInfos->Call();
    if (files)
      for (const Ref<MetaFileInfo>& f : *files) out.push_back(f->Name.ValueOr("") + "=" + std::to_string(f->Version));
    return out;
  }

  MenuDriver d_{Packaged()};
  Mirrors mirrors_;
};

TEST_F(DownloadPopup, AServedPackageIsFetchedRecordedAndThenTheActionRuns) {
  Entries({{"fm_char", true}, {"fm_scope", true}});
  d_.Command("ShowDownloadAssetBundlesStatus", NewList<Str>({Str("fm_char"), Str("fm_scope")}), false, Finished());
  ASSERT_TRUE(d_.Layer<E_DownloadAssetBundle>());
  EXPECT_EQ(d_.Top(), "E_LDownloadAssetBundle");
  EXPECT_EQ(d_.Text("layer:E_LDownloadAssetBundle/StatusTxt"), Str("Unlocking"));
  // A second request while the popup is on top is dropped: its action never runs.
  d_.Command("ShowDownloadAssetBundle", Str("fm_scope"), Finished());
  ASSERT_TRUE(Until([&] { return finished_ > 0; }));
  // The wait ends at the first run of the action; these extra frames give an unwanted second run
  // time to show in the count.
  d_.engine().RunFrames(5);
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(d_.Layer<E_DownloadAssetBundle>());
  // Entries numbers by position, so fm_char, the first, is 1 and fm_scope is 2.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"fm_char=1", "fm_scope=2"}));
  EXPECT_EQ(mirrors_.Seen("GET", "fm_scope").size(), 1u);
}

TEST_F(DownloadPopup, AnUnlistedPackageClosesThePopupUnlessTheProgramCarriesIt) {
  auto stages = ConfigDataHelper::GetShoreHoldConfig();
  ASSERT_TRUE(stages && stages->size() > 1 && (*stages)[1]->FightConfig);
  std::string scene = (*stages)[1]->FightConfig->MapName.ValueOr("");
  std::string package = scene;
  // The package name is the map name in lower case. The cast matters because std::tolower is
  // undefined for negative char values.
  for (char& c : package) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!SceneManager::IsRegistered(scene)) SceneManager::Register(scene, [](Scene&) {});
  struct Case {
    std::string name;
    int finished;
  };
  const std::vector<Case> cases = {{"no_such_package", 0}, {package, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so the count starts again for each.
    finished_ = 0;
    d_.Command("ShowDownloadAssetBundle", Str(c.name), Finished());
    ASSERT_TRUE(d_.Layer<E_DownloadAssetBundle>());
    // Waits for the close, not for the action, because the unlisted case must leave finished_ at
    // 0.
    ASSERT_TRUE(Until([&] { return !d_.Layer<E_DownloadAssetBundle>(); }));
    d_.engine().RunFrames(5);
    EXPECT_EQ(finished_, c.finished);
    EXPECT_TRUE(Recorded().empty()) << "nothing was fetched";
  }
}

TEST_F(DownloadPopup, AFailingMirrorAsksThePlayerAfterTheSilentRetriesAndCancelCloses) {
  Entries({{"fm_turret", false}});
  d_.Command("ShowDownloadAssetBundle", Str("fm_turret"), Finished());
  // Taken while the popup is on top and held, so its ErrorCount can still be read with the confirm
  // above it.
  Ref<E_DownloadAssetBundle> popup = d_.Layer<E_DownloadAssetBundle>();
  ASSERT_TRUE(popup && popup->DownloadAssetBundle);
  ASSERT_TRUE(Until([&] { return d_.Top() == "E_LPopupConfirm"; }));
  EXPECT_EQ(popup->DownloadAssetBundle->ErrorCount, 7) << "six silent retries, the seventh asks";
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(d_.Text("layer:E_LPopupConfirm/Content").ValueOr("").rfind("WWW download had an error:", 0), 0u);
  d_.Settle();
  ASSERT_TRUE(d_.Press("Buttons/btn_Cancel"));
  d_.Settle();
  EXPECT_FALSE(d_.Layer<E_DownloadAssetBundle>());
  EXPECT_FALSE(d_.Layer<E_LPopupConfirm>());
  EXPECT_EQ(finished_, 0) << "cancelling closes without the action";
}

}  // namespace
