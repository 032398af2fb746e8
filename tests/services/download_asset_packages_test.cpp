// Asset packages: the on-demand download of a missing package (mirror probe, progress to the
// listeners, the finished notice that the user-info file records), the package table's lookups
// and its memory policy, against loopback mirrors and real package files in a temp data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "services/PooledObjects.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_DownloadAssetBundle.h"
#include "services/download/C_UserInfo.h"
#include "services/download/VMF_AssetBundleManager.h"
#include "services/download/VMF_VersionChecker.h"
#include "tests/services/DownloadMirrors.h"

namespace {

using namespace services_test;
using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

// Builds the JSON text of a package with one template and one text. The template name is pasted in
// without escaping, so it must not hold a quote or a backslash. The factory "Test.Model" has to be
// registered before such a package can produce an object, which the fixture's constructor takes
// care of.
std::string Package(const std::string& templateName) {
  return R"({ "templates": [ { "name": ")" + templateName + R"(", "factory": "Test.Model" } ],
              "texts": { "about": "a package" } })";
}

// The engine is declared ahead of the folder, the mirrors and the component references, so it is
// constructed before them and destroyed after them. OnProgress has to be public: the tests form
// its member pointer through this base class's name, which C++ does not allow a derived class to
// do for a protected member.
class AssetPackagesTest : public ::testing::Test {
 public:
  std::vector<float> progress_;
  void OnProgress(float p) { progress_.push_back(p); }

 protected:
  AssetPackagesTest() {
    // The registration outlasts a single test, while this constructor runs for each one, so the
    // factory is added only when it is absent.
    if (!AssetFactories::HasTemplate("Test.Model"))
      AssetFactories::RegisterTemplate("Test.Model", [] { return GameObject::Create("Model"); });
    Ref<GameObject> host = GameObject::Create("managers");
    packages_ = host->AddComponent<VMF_AssetBundleManager>();
    assets_ = host->AddComponent<AssetsManager>();
    user_ = host->AddComponent<C_UserInfo>();
    // The user-info component is woken by hand and then linked. Without the link a finished
    // download would leave no record in GetFileInfos, which several tests read.
    user_->OnComponentAwake();
    user_->SocketLink();  // listens to the asset manager's finished downloads
  }
  // The manifest pointer and the reachability are static state shared by the whole process. Both
  // are put back here, so a test that goes offline does not leave the next one without a network.
  // The members still exist while this body runs, so user_ can still be unlinked.
  ~AssetPackagesTest() override {
    user_->SocketUnlink();
    ConfigDataHelper::metaData = nullptr;
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  }
  // Replaces the whole manifest with a single entry that lists every mirror's address. The version
  // given here is the number that the user-info record must show after a successful download.
  void Manifest(const std::string& name, int version) {
    auto urls = NewArray<Str>();
    for (int i = 0; i < Mirrors::kCount; ++i) urls->push_back(Str(mirrors_.Base(i)));
    auto list = NewList<Ref<M::MetaFile>>({New<M::MetaFile>(Str(name), version, Str(), Str(), true, urls, 0)});
    ConfigDataHelper::metaData = New<M::MetaFileCollection>(Str("m2"), list);
  }

  Engine engine_;
  TempFolder folder_;
  Mirrors mirrors_;
  Ref<VMF_AssetBundleManager> packages_;
  Ref<AssetsManager> assets_;
  Ref<C_UserInfo> user_;
};

TEST_F(AssetPackagesTest, AMissingPackageIsFetchedOnceWithProgressAndThenServesItsTemplates) {
  // The trailing spaces take the body past 200,000 bytes without changing what the JSON says.
  mirrors_.Serve("fm_armor", Package("Armor3") + std::string(200000, ' '));
  Manifest("fm_armor", 7);
  EXPECT_FALSE(AssetsManager::HaveFmArmor(3));
  // This early lookup also leaves a none in armorCache. That is why the same lookup still fails
  // after the download, until the cache is cleared.
  EXPECT_FALSE(assets_->GetBundlePrefabFmArmorById(3)) << "none while the package is missing";

  // The listener is added before the start, so no report can come ahead of it.
  assets_->AddArmorListener(3, Bind<&AssetPackagesTest::OnProgress>(this));
  assets_->DownloadAssetBundleFmArmorById(3);
  // No engine frame runs between the two starts, so the second meets a download that is still
  // under way. It must join that one and not open another, which the GET count below confirms.
  assets_->DownloadAssetBundleFmArmorById(3);
  EXPECT_TRUE(assets_->HaveFmArmorDownload(3));
  // The empty check has to come first, because back() on an empty vector is undefined. A last
  // value of exactly 1.0 is the sign of completion. The assertion ends the test on a timeout,
  // since everything below relies on the finished package.
  ASSERT_TRUE(RunUntil(engine_, [&] { return !progress_.empty() && progress_.back() == 1.0f; }));
  // Exactly one report of 1.0 may arrive, although the download was started twice.
  EXPECT_EQ(std::count(progress_.begin(), progress_.end(), 1.0f), 1);
  for (float p : progress_) EXPECT_TRUE(p >= 0 && p <= 1);
  // A GET stands for a transfer of the body and a HEAD for a probe, so eight probes lead to a
  // single transfer.
  EXPECT_EQ(mirrors_.Seen("GET", "fm_armor").size(), 1u) << "two starts, one download";
  EXPECT_EQ(mirrors_.Seen("HEAD", "fm_armor").size(), 8u) << "every mirror probed";
  EXPECT_TRUE(AssetsManager::HaveFmArmor(3));
  EXPECT_TRUE(assets_->HaveFmArmorDownload(3)) << "a finished package stays listed for the run";
  // The record comes from the finished notice alone, as the test writes none itself. Its version
  // is the 7 given to Manifest.
  ASSERT_EQ(user_->GetFileInfos()->size(), 1u);
  EXPECT_EQ((*user_->GetFileInfos())[0]->Version, 7);

  EXPECT_FALSE(assets_->GetBundlePrefabFmArmorById(3)) << "the cached none stays until a battle map loads";
  // Clearing the cache by hand takes the place of the battle map load. The next lookup then has to
  // go to the package, which is on disk by now.
  assets_->armorCache.clear();
  Ref<GameObject> armour = assets_->GetBundlePrefabFmArmorById(3);
  ASSERT_TRUE(armour);
  EXPECT_TRUE(armour->IsTemplate());
  EXPECT_TRUE(packages_->GetAssetBundle("FM_Armor")) << "keys are lower-cased";
  EXPECT_EQ(packages_->GetTextAssetInAssetBundle("fm_armor", "about")->Text(), "a package");

  // Offline, the members with a result refuse at once.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(assets_->AddTurretListener(2, Bind<&AssetPackagesTest::OnProgress>(this)));
  EXPECT_FALSE(assets_->DownloadAssetBundleFmTurretById(2));
}

TEST_F(AssetPackagesTest, AFailedDownloadDropsItsListenersAndReleasesTheName) {
  mirrors_.Serve("fm_supporter", Package("Supporter1") + std::string(200000, ' '));
  // This has to be set before the start, because it applies to the next GET of that name.
  mirrors_.DropNextGet("fm_supporter", 1000);
  Manifest("fm_supporter", 2);
  assets_->AddSupporterListener(1, Bind<&AssetPackagesTest::OnProgress>(this));
  // The start itself is accepted and returns true. The failure shows only later, while the engine
  // runs.
  ASSERT_TRUE(assets_->DownloadAssetBundleFmSupporterById(1));
  // Here the name leaves the download list, whereas a successful package stays listed, as the
  // previous test checks. Leaving the list is therefore the sign of failure to wait for.
  ASSERT_TRUE(RunUntil(engine_, [&] { return !assets_->HaveFmSupporterDownload(1); }));
  // A listener takes 1.0 as the end of a download, so a broken one must not report it.
  EXPECT_EQ(std::count(progress_.begin(), progress_.end(), 1.0f), 0);
  EXPECT_FALSE(AssetsManager::HaveFmSupporter(1)) << "no partial package file";
  // The body is collected under the package's name with ".download" added. Neither that file nor
  // one under the final name may remain after the failure.
  EXPECT_FALSE(fs::exists(folder_.Data("fm_supporter.download")));
  // The listeners are kept under the package's name. With the entry gone, a screen that wants
  // progress from another attempt has to add its listener again.
  EXPECT_EQ(assets_->downloadProgress.count("fm_supporter"), 0u);
  EXPECT_TRUE(user_->GetFileInfos()->empty());
}

TEST_F(AssetPackagesTest, ClosingPackagesSweepsAndEveryThirdCloseReleasesMemory) {
  for (const char* name : {"pack_a", "pack_b", "pack_c"}) folder_.Write(name, Package(std::string(name) + "_model"));
  // Three closes fill the list of unloaded names: the first two only sweep, and the third triggers
  // the full release.
  packages_->MaxAssetUnload = 3;
  // The sweep counter is static and earlier tests may have raised it, so the test compares against
  // its value at the start and not against zero.
  int sweeps = Resources::UnloadUnusedAssetsCount();
  for (const char* name : {"Pack_A", "pack_b", "pack_c"}) ASSERT_TRUE(packages_->LoadAssetBundle(name));
  EXPECT_FALSE(packages_->LoadAssetBundle("pack_missing"));
  packages_->UnloadAsset("pack_a", false);
  packages_->UnloadAsset("PACK_B", false);
  // The closed names are collected in lower case and in the order of closing, so "PACK_B" is
  // listed as "pack_b".
  EXPECT_EQ(packages_->_listAssetUnloaded, (std::vector<std::string>{"pack_a", "pack_b"}));
  // Each of the two closes swept once, while the full release has not happened yet because two is
  // below the limit of three.
  EXPECT_EQ(Resources::UnloadUnusedAssetsCount(), sweeps + 2);
  EXPECT_EQ(packages_->ReleaseCount(), 0);
  // With this close the list reaches MaxAssetUnload. The release runs once and empties the list,
  // so the count towards the next release starts again from zero.
  packages_->UnloadAsset("pack_c", false);
  EXPECT_EQ(packages_->ReleaseCount(), 1);
  EXPECT_TRUE(packages_->_listAssetUnloaded.empty());
  EXPECT_TRUE(packages_->CurAssets.empty());

  // Queue mode: a close that a later load of the same package follows is dropped.
  packages_->IsQueuePrefabAsync = true;
  ASSERT_TRUE(packages_->LoadAssetBundle("pack_a"));
  Ref<GameObject> got;
  // In queue mode a close is held back and not carried out on the spot. That leaves room for the
  // request on the next line, for the same key, to cancel it.
  packages_->Unload("pack_a", false);
  packages_->GetPrefabInAssetBundleAsync("pack_a", "pack_a_model", assets_->GetGameObject(),
                                         [&got](Ref<GameObject> g) { got = g; });
  ASSERT_TRUE(RunUntil(
      engine_, [&] { return static_cast<bool>(got); }, 2000));
  // The open package and the empty queue belong together: the close was dropped for good, not just
  // postponed to a later frame.
  EXPECT_TRUE(packages_->GetAssetBundle("pack_a")) << "still open";
  EXPECT_TRUE(packages_->_queuePrefabs.empty());
}

TEST(AssetSprites, TheRewardSpriteNameFollowsTheTiers) {
  using Korvane::ConfigData::Enums::RewardType;
  // Most rows sit on either side of a tier's edge. An amount of 100 still gives Gold2 and 101
  // gives Gold3, so that edge belongs to the lower tier. For 7499 and 7500 it is the other way
  // round: 7500 already gives Gold8. Cash keeps 95000 in Cash6 and moves up at 95001. An unknown
  // currency or a chest gives an empty name.
  struct Case {
    RewardType type;
    int32_t item, quantity;
    const char* want;
  } cases[] = {
      {RewardType::Currency, 1, 100, "Gold2"},
      {RewardType::Currency, 1, 101, "Gold3"},
      {RewardType::Currency, 1, 7499, "Gold7"},
      {RewardType::Currency, 1, 7500, "Gold8"},
      {RewardType::Currency, 2, 95000, "Cash6"},
      {RewardType::Currency, 2, 95001, "Cash7"},
      {RewardType::Currency, 3, 10, ""},
      {RewardType::Scale, 5, 0, "Cash"},
      {RewardType::Exp, 0, 0, "EXP2"},
      {RewardType::RemoveAds, 0, 0, "Gold10"},
      {RewardType::Chest, 1, 1, ""},
  };
  // A fresh item is used for each row, so nothing carries over. The amount is put in QuantityMin
  // alone, which is the field the tiers are judged by.
  for (const Case& c : cases) {
    M::RewardItem item;
    item.RewardType = c.type;
    item.ItemId = c.item;
    item.QuantityMin = c.quantity;
    EXPECT_EQ(AssetsManager::RewardSpriteName(item), c.want) << static_cast<int>(c.type) << " " << c.quantity;
  }
}

TEST_F(AssetPackagesTest, SpriteLookupsCacheWhatTheyFindAndBotTemplatesComeFromTheirPackage) {
  // The flag survives a repeat of the test within the same process, so the sprites are registered
  // once.
  static bool registered = false;
  if (!registered) {
    for (const char* path : {"Sprite/Flag/None", "Sprite/IconBot/ID_07", "Sprite/Item/Chest1", "Sprite/Item/Gold3",
                             "Weapons/Symbol/Weapon18"})
      Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 8, 8)));
    registered = true;
  }
  // An empty region name falls back to "None", and the cache entry is made under that name, not
  // under the empty one.
  ASSERT_TRUE(assets_->GetSpriteFlagByName(""));
  EXPECT_EQ(assets_->regionCache.count("None"), 1u);
  // The number is padded to two digits, so 7 finds "ID_07", while 123 is used as it is and gives
  // the key "ID_123" checked below.
  EXPECT_TRUE(assets_->GetSpriteIconBotById(7));
  EXPECT_FALSE(assets_->GetSpriteIconBotById(123));
  EXPECT_EQ(assets_->spriteIconItemCaches.count("ID_123"), 1u) << "a none is cached too";
  ASSERT_TRUE(assets_->GetImageSymbolWeaponById(18));
  EXPECT_EQ(assets_->GetImageSymbolWeaponById(18)->Name(), "Weapons/Symbol/Weapon18");
  EXPECT_FALSE(assets_->GetImageSymbolWeaponById(19));
  // Symbol 18 was asked for twice and 19 once, which makes two entries: one with a sprite and one
  // with a none.
  EXPECT_EQ(assets_->weaponIconCache.size(), 2u) << "a symbol is looked up once, a none too";
  // Chest1 is the only chest sprite registered above, so a sprite for number 9 can only have come
  // from the fallback.
  EXPECT_TRUE(assets_->GetSpriteIconChestById(9, false)) << "a chest without a known model is number 1";
  auto gold = New<M::RewardItem>();
  gold->RewardType = Korvane::ConfigData::Enums::RewardType::Currency;
  gold->ItemId = 1;
  // An amount of 150 is past the edge at 100, so item 1 becomes "Gold3", which is then looked up
  // under "Sprite/Item/".
  gold->QuantityMin = 150;
  EXPECT_EQ(assets_->GetSpriteItemByRewardItem(gold, 0)->Name(), "Sprite/Item/Gold3");
  // The mode is tested ahead of the cache: symbol 18 was found and kept a moment ago, yet it is
  // refused while package mode is on. The mode is set back afterwards because the lookups further
  // down rely on packaged resources.
  assets_->TypeResourceLoad = AssetsManager::TypeResource::AssetBundle;
  EXPECT_FALSE(assets_->GetSpriteItemByName("Gold3")) << "no packaged resources in package mode";
  EXPECT_FALSE(assets_->GetImageSymbolWeaponById(18)) << "not even a cached one";
  assets_->TypeResourceLoad = AssetsManager::TypeResource::ResourceFolder;

  EXPECT_FALSE(assets_->LoadBundleSpriteIconMap("map1")) << "no package yet";
  // The template called "Parachute" lives in the package file bot2, so the file's name and the
  // template's name differ here.
  folder_.Write("bot2", Package("Parachute"));
  EXPECT_TRUE(assets_->IsLoadBundlePrefabOfBot("Parachute"));
  Ref<GameObject> first = assets_->GetDuPrefab("Parachute");
  ASSERT_TRUE(first);
  EXPECT_EQ(assets_->GetDuPrefab("Glider").Get(), first.Get()) << "the first name fixes the template";
  EXPECT_FALSE(assets_->GetBotPrefabByName("Unknown")) << "neither in the package nor packaged";

  // Menu backgrounds: the packaged one by its resource path, the others from their own packages.
  if (!Templates::Contains("Backgrounds/Background1"))
    Templates::Register("Backgrounds/Background1", [] { return GameObject::Create("Background1"); });
  // The package file exists before number 2 is asked for, so the refusal from
  // GetPrefabBackgroundById shows that this method does not look into packages.
  folder_.Write("background2", Package("background2"));
  Ref<GameObject> packaged = assets_->GetPrefabBackgroundById(1);
  ASSERT_TRUE(packaged);
  EXPECT_EQ(assets_->GetPrefabBackgroundById(1).Get(), packaged.Get()) << "kept once found";
  EXPECT_FALSE(assets_->GetPrefabBackgroundById(2)) << "the second is not packaged";
  // The packaged lookup and the package lookup are both checked around this one cache. Whatever
  // was kept for numbers 1 and 2 has to go before the other source can be judged on its own.
  assets_->backgroundCache.clear();
  EXPECT_TRUE(assets_->GetBundlePrefabBackgroundById(2));
  EXPECT_FALSE(assets_->GetBundlePrefabBackgroundById(1)) << "the first has no package";
  assets_->backgroundCache.clear();
  assets_->TypeResourceLoad = AssetsManager::TypeResource::AssetBundle;
  EXPECT_FALSE(assets_->GetPrefabBackgroundById(1)) << "no packaged resources in package mode";
  assets_->TypeResourceLoad = AssetsManager::TypeResource::ResourceFolder;
}

// ---- the package download popup ----

class PopupTest : public AssetPackagesTest {
 public:
  // These count the callbacks of a completed request and the requests to hide the popup. The two
  // differ when the player cancels, because the popup then hides without a callback.
  int finished_ = 0, hidden_ = 0;
  std::vector<std::string> dialogs_;
  // The actions of the latest dialog are kept here, and a test answers for the player by calling
  // one of them. A new dialog replaces both.
  SocketO_DownloadData::Finish ok_, cancel_;
  void OnHide() { ++hidden_; }
  void OnDialog(Str text, SocketO_DownloadData::Finish ok, SocketO_DownloadData::Finish cancel) {
    // A null text is recorded as an empty string, so the number of entries still equals the number
    // of dialogs shown.
    dialogs_.push_back(text.ValueOr(""));
    ok_ = std::move(ok);
    cancel_ = std::move(cancel);
  }

 protected:
  // The base constructor has already run, so user_ exists and its sockets can be handed to the
  // popup below.
  PopupTest() {
    Ref<GameObject> go = GameObject::Create("E_LDownloadAssetBundle");
    popup_ = go->AddComponent<C_DownloadAssetBundle>();
    popup_->AssetBundlesDownloader = go->AddComponent<VMF_AssetBundlesDownloader>();
    popup_->statusTxt = GameObject::Create("status")->AddComponent<Text>();
    popup_->downloadBarImg = GameObject::Create("bar")->AddComponent<Image>();
    popup_->downloadSuccess = std::make_shared<AudioClip>("success", 0.1f);
    // The popup reads and saves its records through the user-info component, so the tests can
    // check its work with user_->GetFileInfos.
    popup_->SocketI->GetFileInfos = user_->SocketO->GetFileInfos;
    popup_->SocketO->SaveFileInfos = user_->SocketO->SaveFileInfos;
    popup_->SocketO->HideThis->AddListener(Bind<&PopupTest::OnHide>(this));
    popup_->SocketO->ShowPopupConfirmWithContentAction->AddListener(Bind<&PopupTest::OnDialog>(this));
    popup_->SocketLink();
    popup_->OnComponentCreate();
  }
  // A derived destructor runs before the base one, so the popup lets go while the user-info
  // component it depends on is still linked.
  ~PopupTest() override {
    popup_->SocketUnlink();
    popup_->OnComponentDestroy();
  }
  // Builds a manifest with versions counted from 1 in the order given. A reachable name gets all
  // the mirrors and a served package whose template is called name_model. An unreachable one gets
  // addresses that refuse the connection, and nothing is served for it.
  void Entries(std::vector<std::pair<std::string, bool>> names) {
    auto list = NewList<Ref<M::MetaFile>>();
    int version = 1;
    for (auto& [name, reachable] : names) {
      auto urls = NewArray<Str>();
      for (int i = 0; i < Mirrors::kCount; ++i)
        urls->push_back(Str(reachable ? mirrors_.Base(i) : services_test::RefusedUrl("")));
      list->push_back(New<M::MetaFile>(Str(name), version++, Str(), Str(), true, urls, 0));
      if (reachable) mirrors_.Serve(name, Package(name + "_model"));
    }
    ConfigDataHelper::metaData = New<M::MetaFileCollection>(Str("m2"), list);
  }

  Ref<C_DownloadAssetBundle> popup_;
};

TEST_F(PopupTest, ThreePackagesInOrderThenOneCallbackAndTheVersionsRecorded) {
  Entries({{"fm_char", true}, {"fm_scope", true}, {"icon_map", true}});
  auto names = NewList<Str>({Str("fm_char"), Str("fm_scope"), Str("icon_map")});
  popup_->SocketO->DownloadAssets->Publish(names, false, [this] { ++finished_; });
  // The text is checked before any frame has run, so it must be set during Publish itself.
  EXPECT_EQ(popup_->statusTxt->GetText(), Str("Unlocking"));
  ASSERT_TRUE(RunUntil(engine_, [&] { return finished_ > 0; }));
  // The extra frames give a repeated callback or a second hide the chance to happen before the
  // counts are checked.
  engine_.RunFrames(10);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(hidden_, 1);
  EXPECT_TRUE(names->empty()) << "the caller's list is worked through";
  std::vector<std::string> recorded;
  for (auto& r : *user_->GetFileInfos()) recorded.push_back(r->Name.Value() + "=" + std::to_string(r->Version));
  // The records follow the order of the request, and their versions 1, 2 and 3 are the ones
  // Entries assigned.
  EXPECT_EQ(recorded, (std::vector<std::string>{"fm_char=1", "fm_scope=2", "icon_map=3"}));
  auto first = mirrors_.Seen("GET", "fm_char"), last = mirrors_.Seen("GET", "icon_map");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_TRUE(fs::exists(folder_.Data("icon_map")));
}

TEST_F(PopupTest, SixErrorsAreRetriedSilentlyThenEachErrorAsksThePlayer) {
  // With all its addresses refusing, every attempt at this package ends in an error.
  Entries({{"fm_turret", false}});
  popup_->SocketO->DownloadAsset->Publish(Str("fm_turret"), [this] { ++finished_; });
  ASSERT_TRUE(RunUntil(engine_, [&] { return !dialogs_.empty(); }));
  EXPECT_EQ(popup_->ErrorCount, 7) << "six silent retries, the seventh asks";
  // Searching backwards from position 0 tests for a prefix, so the rest of the message may vary.
  EXPECT_EQ(dialogs_[0].rfind("WWW download had an error:", 0), 0u) << dialogs_[0];
  // Confirming tries again, but it does not grant another six silent retries: the very next error
  // raises the count to 8 and opens the second dialog.
  ok_();
  ASSERT_TRUE(RunUntil(engine_, [&] { return dialogs_.size() == 2; }));
  EXPECT_EQ(popup_->ErrorCount, 8);
  cancel_();
  engine_.RunFrames(5);
  EXPECT_EQ(hidden_, 1);
  EXPECT_EQ(finished_, 0) << "cancelling closes without the callback";

  // A name the manifest does not list closes the popup at once, without the callback either.
  popup_->SocketO->DownloadAsset->Publish(Str("no_such_package"), [this] { ++finished_; });
  engine_.RunFrames(3);
  EXPECT_EQ(hidden_, 2);
  EXPECT_EQ(finished_, 0);
}

TEST_F(AssetPackagesTest, TheSceneLoaderSwapsPackagesOnTheWayToTheNextScene) {
  for (const char* name : {"keep", "old_map", "pack_a", "pack_b", "scene_next"})
    folder_.Write(name, Package(std::string(name) + "_model"));
  static bool registered = false;
  if (!registered) {
    SceneManager::Register(
        "Loader", [](Scene&) { GameObject::Create("loader")->AddComponent<VMF_SceneLoader>()->_ignores = {"keep"}; });
    SceneManager::Register("scene_Next", [](Scene&) { GameObject::Create("next-root"); });
    registered = true;
  }
  for (const char* name : {"keep", "old_map", "stray"}) packages_->LoadAssetBundle(name);
  // This static list names what the previous scene change opened, and the loader closes those
  // packages on its way.
  VMF_SceneLoader::PrevAssetBundles = NewList<std::string>({"old_map"});
  VMF_SceneLoader::PrepareChangeScene("scene_Next", NewList<std::string>({"pack_a", "pack_missing", "pack_b"}),
                                      "scene_next");
  VMF_SceneLoader::StartChangeScene();
  // Three packages were requested, and the scene's own one makes four.
  ASSERT_EQ(VMF_SceneLoader::AssetBundles->size(), 4u) << "the scene's own package goes last";
  // The object next-root is created by the next scene, so finding it means that the loader scene
  // has finished its work.
  ASSERT_TRUE(RunUntil(
      engine_, [&] { return static_cast<bool>(GameObject::Find("next-root")); }, 3000));
  std::vector<std::string> open;
  for (auto& [k, v] : packages_->CurAssets) open.push_back(k);
  EXPECT_EQ(open, (std::vector<std::string>{"keep", "pack_a", "pack_b", "scene_next"}))
      << "the previous map closed, the kept one stays, the missing one skipped";
  // The list for the next change holds the names as requested, including pack_missing, which could
  // not be opened.
  EXPECT_EQ(*VMF_SceneLoader::PrevAssetBundles,
            (std::vector<std::string>{"pack_a", "pack_missing", "pack_b", "scene_next"}));
  EXPECT_EQ(packages_->ReleaseCount(), 1) << "one full memory release on the way";
}

// The pool test below uses the same scene names and registrations outlast a test, so each scene is
// registered only when it is absent.
TEST_F(AssetPackagesTest, AMainModeBattleSceneLoadForgetsTheMapPicturesFoundMissing) {
  for (const char* name : {"menu_extra", "scene_ShoreHold_extra"})
    if (!SceneManager::IsRegistered(name)) SceneManager::Register(name, [](Scene&) {});
  EXPECT_FALSE(assets_->GetMapByName("Ridge"));  // none yet, and the none is kept
  // The sprite becomes available only after the failed lookup. From here on, a none can come only
  // from the cache, which makes it visible which scene load clears it.
  Resources::RegisterSprite("Sprite/Map/Ridge", std::make_shared<Sprite>("Ridge", nullptr, Rect(0, 0, 8, 8)));
  SceneManager::LoadScene("menu_extra", LoadSceneMode::Additive);
  // The scene load is carried out by the engine step, so the check has to come after it.
  engine_.Step();
  EXPECT_FALSE(assets_->GetMapByName("Ridge"));
  SceneManager::LoadScene("scene_ShoreHold_extra", LoadSceneMode::Additive);
  engine_.Step();
  EXPECT_TRUE(assets_->GetMapByName("Ridge"));
  // A new player's first battle is over once a main-mode battle scene goes, not when another does.
  Config::PlayerData->FirstPlay = true;
  // The flag must survive this unload: the menu scene is not a main-mode battle, so its end says
  // nothing about the first battle.
  SceneManager::UnloadSceneAsync("menu_extra");
  engine_.Step();
  EXPECT_TRUE(Config::PlayerData->FirstPlay);
  SceneManager::UnloadSceneAsync("scene_ShoreHold_extra");
  engine_.Step();
  EXPECT_FALSE(Config::PlayerData->FirstPlay);
}

// The battle's object pool as the asset manager sees it: how often it was emptied.
struct CountedPool final : PooledObjects {
  // The count lives in the pool itself, and the test keeps its own shared pointer, so it can still
  // be read after the pool has been uninstalled.
  int released = 0;
  void ReleasePool() override { ++released; }
};

TEST_F(AssetPackagesTest, EverySceneLoadEmptiesTheInstalledObjectPool) {
  for (const char* name : {"menu_extra", "scene_ShoreHold_extra"})
    if (!SceneManager::IsRegistered(name)) SceneManager::Register(name, [](Scene&) {});
  auto pool = std::make_shared<CountedPool>();
  PooledObjects::Install(pool);
  SceneManager::LoadScene("menu_extra", LoadSceneMode::Additive);
  engine_.Step();
  EXPECT_EQ(pool->released, 1);
  SceneManager::LoadScene("scene_ShoreHold_extra", LoadSceneMode::Additive);
  engine_.Step();
  // Both the menu scene and the battle scene count, unlike the map pictures, which are forgotten
  // for the battle scene alone.
  EXPECT_EQ(pool->released, 2);
  // Without a pool installed a scene load has nothing to release.
  PooledObjects::Install(nullptr);
  SceneManager::LoadScene("menu_extra", LoadSceneMode::Additive);
  engine_.Step();
  EXPECT_EQ(pool->released, 2);
}

TEST_F(AssetPackagesTest, TheVersionFileReachesTheFinishActionOrTheErrorAction) {
  services_test::LoopbackServer server;
  // The answer carries an unknown key, "extra", and has no iOS version. The first must be ignored
  // and the second must leave its field null.
  server.On("/version.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"AndroidVersion":"0.1.5","Meta":"m7","Data":12,"isTrackRealtime":true,"extra":1})",
                    "application/json");
  });
  Ref<VMF_VersionChecker> checker = GameObject::Create("version")->AddComponent<VMF_VersionChecker>();
  VMF_VersionData got;
  int finished = 0, failed = 0;
  // Both actions capture locals by reference, so they must not run after the test body ends. The
  // waits below see each download through to its outcome first.
  checker->finishAction = [&](const VMF_VersionData& d) {
    got = d;
    ++finished;
  };
  checker->errorAction = [&] { ++failed; };
  checker->StartCoroutine(checker->DownloadVersionDataAsync(server.Url("/version.json")));
  // Waiting for either outcome ends the wait at once on an error too, and the next check then
  // tells which of the two it was.
  ASSERT_TRUE(RunUntil(engine_, [&] { return finished + failed > 0; }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(got.AndroidVersion, Str("0.1.5"));
  EXPECT_EQ(got.Meta, Str("m7"));
  EXPECT_EQ(got.Data, 12);
  EXPECT_TRUE(got.isTrackRealtime);
  EXPECT_TRUE(got.IOSVersion.IsNull());
  // The server has no handler for this path, so the reply is an HTTP error. It must reach the
  // error action and leave the finish count at 1.
  checker->StartCoroutine(checker->DownloadVersionDataAsync(server.Url("/missing.json")));
  ASSERT_TRUE(RunUntil(engine_, [&] { return failed > 0; }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(VMF_VersionChecker::GetNameById(6), "DO");
}

}  // namespace
