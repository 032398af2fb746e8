// The armour screen booted in the menus on the packaged configuration, its calls answered by a
// loopback game server through the real data manager: what each panel button sends and what the
// player sees after it, the waiting upgrade's prices, another player's armour, and the video that
// pays only this screen; the model from its download with the camera and marker following it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/math/Math.h"
#include "engine/net/Gzip.h"
#include "meta/items/ArsenalShield.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Spy;
using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;
using ArmorSlot = ArsenalArmorInfo::Slot;
using ArmorTextSlot = ArsenalArmorInfo::TextSlot;

// Fixture of the armour screen tests. SetUp boots the menus, reprices the first packaged armour
// and points the API at a loopback server. A test then puts the armour in the account with Own,
// scripts replies with Answer, brings the screen up with Open, presses panel buttons and reads
// what went out with Sent. The script has to be in place before the press that needs it.
class ShieldScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<Ref<CM::Armor>> all = ConfigDataHelper::GetAllArmor();
    // A fatal assertion here makes googletest skip the test body but still run TearDown, so
    // TearDown must cope with a SetUp that stopped halfway.
    ASSERT_TRUE(all && !all->empty() && all->front());
    armor_ = keep_.Keep(all->front());
    // The armour's model package is on the device.
    models_ = std::make_shared<ScriptedModels>();
    // The last argument says whether the package is already on the device; the download test at
    // the end passes false to a source of its own.
    models_->Add(MenuModelKind::Armor, armor_->Id, true);
    MenuModelSource::Install(models_);
    // Three rows; each of the two steps is half of 200 gold or of 100 cash.
    armor_->GoldPrice = 500;
    armor_->CashPrice = 40;
    // With no old price the buy offer is a plain one, so the not-owned test reads just the price
    // of 500.
    armor_->OldGoldPrice = 0;
    armor_->UpgradeGoldPrice = 200;
    armor_->UpgradeCashPrice = 100;
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // The key is the number of rows, three here as built below, so the packaged entry for three
    // rows goes before the test's own is added. The list has one share per row: 0 for level 0,
    // which no step leads to, then 0.5 and 0.5. A gold step therefore costs 0.5 * 200 = 100 and a
    // cash step 0.5 * 100 = 50.
    prices->LevelUpradeTree->Remove(3);
    prices->LevelUpradeTree->Add(3, NewList<float>({0.0f, 0.5f, 0.5f}));
    // Without unlock data an upgrade has no waiting time. The waiting test sets its own before it
    // opens the screen.
    armor_->UnlockInfo = nullptr;
    armor_->ArmorUpgradeInfos = NewList<Ref<CM::ArmorUpgradeInfo>>();
    // The rows give head reduction 100, 150, 200 and reliability 20, 20, 0. The zero in the last
    // row is deliberate: it makes the panel fall back to the first row for the maximum.
    for (int i = 0; i < 3; ++i) {
      auto a = New<CM::ArmorAttribute>();
      a->HeadReduce = 100 + 50 * i;
      a->PVEHeadReduce = 10 * i;
      a->Reliability = i < 2 ? 20 : 0;
      armor_->ArmorUpgradeInfos->push_back(New<CM::ArmorUpgradeInfo>(a, New<CM::UpgradeInfo>()));
    }
    // The token reply is a bare JSON string sent uncompressed, unlike the gzipped envelopes that
    // Answer builds for the armour calls.
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    // Set after the boot, so that calls made from the screen go to the loopback server instead of
    // being treated as offline.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  // The model source, the server override and the reachability are global, so they would leak into
  // the next test if they were not put back here.
  void TearDown() override {
    MenuModelSource::Install(nullptr);
    C_ApiManager::SetServerOverride("");
    Network::SetInternetReachability(reachability_);
  }

  // The armour held at `level`, its step ended `minutesAgo` before now on the server clock.
  void Own(int32_t level, double minutesAgo = 60 * 24) {
    // Both the cached account and the local database's account are written, so the two agree
    // whichever one the code under test reads. Held runs once per account, which gives each its
    // own record rather than a shared one.
    for (auto* a : {Cached().Get(), C_LocalDatabaseManager::NeedAccount().Get()}) {
      a->AccountInfo->Gold = 100000;
      a->AccountInfo->Cash = 100000;
      if (!a->ArmorInfos) a->ArmorInfos = NewList<Ref<CM::ArmorInfo>>();
      // The earlier record is dropped first because a test may call this repeatedly on the same
      // account; otherwise a level left by the previous case would sit beside the new one.
      std::erase_if(*a->ArmorInfos, [&](const Ref<CM::ArmorInfo>& i) { return i && i->ArmorID == armor_->Id; });
      // A negative level leaves the armour out of the list, which is how a test asks for an armour
      // that is not owned.
      if (level >= 0) a->ArmorInfos->push_back(Held(level, minutesAgo));
    }
  }
  // The default end time lies a full day back, so any wait counted from it is long over; passing 0
  // makes the wait start now.
  Ref<CM::ArmorInfo> Held(int32_t level, double minutesAgo = 60 * 24) const {
    return New<CM::ArmorInfo>(armor_->Id, level, CE::ArmorState::None,
                              RequestResponeHandler::UtcNow().AddMinutes(-minutesAgo));
  }
  Account Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }

  // Answers the path with the code and, for 200, the data.
  void Answer(const std::string& path, int code, std::string data) {
    // The handler runs later, when a request arrives, so it takes copies of the code and the data
    // instead of references to the arguments.
    server.On(path, [code, data](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      // The HTTP status stays 200 even for a refusal; the result travels in ReturnCode. Code 628
      // with no data becomes {"ReturnCode":628,"Message":null}, the last brace being added at the
      // compression.
      std::string body = "{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null";
      if (!data.empty()) body += ",\"Data\":" + data;
      res.set_content(Gzip::Compress(body + "}"), "application/octet-stream");
    });
  }
  // The armour record at `level` as the server writes it, under the answer's field `field`.
  std::string Level(int32_t level, const char* field = "ArmorInfo") const {
    // For level 1 this yields {"ArmorInfo":{"ArmorID":<id>,"Level":1,"ArmorState":1}}. The unlock
    // call carries the same record under ItemInfo, hence the field argument.
    return std::string("{\"") + field + "\":{\"ArmorID\":" + std::to_string(armor_->Id) +
           ",\"Level\":" + std::to_string(level) + ",\"ArmorState\":1}}";
  }
  // Gives the bodies received for exactly this path, oldest first, over the whole test. A test
  // that loops must compare with a count taken beforehand, and back() is the latest call.
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> bodies;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == path) bodies.push_back(r.body);
    return bodies;
  }

  template <class... A>
  Ref<C_LArsenalShield> Open(std::string_view command, const A&... args) {
    // Settle lets the command create its layer before the layer is looked up.
    d.Command(command, args...);
    d.Settle();
    Ref<E_LArsenalShield> layer = d.Layer<E_LArsenalShield>();
    // EXPECT is used because the ASSERT macros need a function returning void. A missing layer
    // therefore comes back as null, and each caller asserts on the result before using it.
    EXPECT_TRUE(layer && layer->C_LArsenalShield) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalShield : nullptr;
  }
  Ref<C_LArsenalShield> Open() { return Open("ShowArsenalShield", armor_); }
  // Closes through the screen's own hide event and checks that the layer is gone. HideAllLayer
  // then clears whatever else was opened, so the next case of a loop starts from the same stack.
  void Close() {
    if (Ref<E_LArsenalShield> layer = d.Layer<E_LArsenalShield>(); layer && layer->C_LArsenalShield)
      layer->C_LArsenalShield->SocketO->HideThis->Publish();
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalShield>());
    d.Command("HideAllLayer");
    d.Settle();
  }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : "<none>"; }
  // Looks at the object's own flag and ignores hidden parents; a missing object counts as not
  // shown.
  static bool Shown(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
  static Ref<Button> ButtonOf(const Ref<C_LArsenalShield>& s, ArmorSlot slot) {
    return ArsenalArmorInfo::Get(s->arsenalArmorInfo->buttons, slot);
  }
  static Ref<GameObject> GroupOf(const Ref<C_LArsenalShield>& s, ArmorSlot slot) {
    return ArsenalArmorInfo::Get(s->arsenalArmorInfo->buttonGroup, slot);
  }
  static std::string TextAt(const Ref<C_LArsenalShield>& s, ArmorTextSlot slot) {
    return TextOf(ArsenalArmorInfo::Get(s->arsenalArmorInfo->buttonText, slot));
  }

  // Members are initialised in the order they are declared, so this records the state of the
  // network before the menu driver is built and before SetUp changes it.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  // googletest builds a new fixture for each test, so the recorded requests start empty every
  // time.
  services_test::LoopbackServer server;
  std::shared_ptr<ScriptedModels> models_;
  Ref<CM::Armor> armor_;
};

// Runs each case on a freshly reset account: open, check the offers, tap three times, then compare
// the panel with the level the server answered. The panel can reach that level only by taking the
// answer into the account and redrawing.
TEST_F(ShieldScreen, EachUpgradeSendsOneCallAndTheScreenRedrawsFromTheAccount) {
  struct Case {
    const char* name;
    bool viaMarker;  // the upgrade-all view chosen on the model first
    ArmorSlot button;
    const char* path;
    int code;
    int32_t level;  // the level the server answers and the panel then shows
    // An empty flag checks nothing, since searching a string for "" succeeds at position 0.
    const char* sentFlag;
    bool confirm;  // a refusal's dialog
  };
  const Case cases[] = {
      {"a gold step", false, ArsenalArmorInfo::kGoldStep, "/api/armor/UpgradeArmor/", 200, 1, "\"CashBy\":false",
       false},
      {"upgrade all", true, ArsenalArmorInfo::kUpgradeAll, "/api/armor/UpgradeAllArmor/", 200, 2, "", false},
      {"a gold step without the gold", false, ArsenalArmorInfo::kGoldStep, "/api/armor/UpgradeArmor/", 628, 0, "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets level and purse, because the previous case has left the armour upgraded.
    Own(0);
    Answer(c.path, c.code, c.code == 200 ? Level(c.level) : "");
    // Two cases use the same path, so the last one starts with one request already recorded; the
    // count below is taken relative to this.
    const size_t before = Sent(c.path).size();
    Ref<C_LArsenalShield> screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextAt(screen, ArsenalArmorInfo::kGoldStepText), "100");
    EXPECT_EQ(TextAt(screen, ArsenalArmorInfo::kCashStepText), "50");
    // Both remaining steps together: 100 + 100 gold.
    EXPECT_EQ(TextAt(screen, ArsenalArmorInfo::kUpgradeAllText), "200");
    // The maximum is the highest level, not the number of rows: three rows hold levels 0 to 2.
    EXPECT_EQ(TextOf(screen->arsenalArmorInfo->upgradeInfo.currentValue), "0/2");
    ASSERT_TRUE(Shown(screen->targetIndicator->GetGameObject()));
    if (c.viaMarker) {
      screen->targetIndicator->onClick.Invoke();
      EXPECT_TRUE(Shown(screen->arsenalArmorInfo->upgradeAllGroup));
      EXPECT_FALSE(Shown(screen->arsenalArmorInfo->upgradeGroup));
    }
    // The spy is set up before the taps so that it is listening when the refusal arrives.
    Spy confirms(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    // There is no Settle between the taps, so the second and third arrive while the first call is
    // still unanswered.
    for (int tap = 0; tap < 3; ++tap) ButtonOf(screen, c.button)->onClick.Invoke();
    d.Settle();
    const std::vector<std::string> sent = Sent(c.path);
    ASSERT_EQ(sent.size(), before + 1) << "three quick taps send one call";
    EXPECT_NE(sent.back().find(c.sentFlag), std::string::npos) << sent.back();
    EXPECT_EQ(confirms.Count(), c.confirm ? 1 : 0);
    // The level-up effect belongs to a granted upgrade; the refused case must leave it off.
    EXPECT_EQ(Shown(screen->effectUpgrade), c.code == 200);
    // A few frames pass before the level text is read, giving the panel time to redraw.
    d.Advance(0.1f);
    EXPECT_EQ(TextOf(screen->arsenalArmorInfo->upgradeInfo.currentValue), std::to_string(c.level) + "/2");
    EXPECT_EQ(Shown(screen->targetIndicator->GetGameObject()), c.level < 2) << "no marker at the last level";
    Close();
  }
}

// No reply is scripted here because the cash button must stop at the popup. Level 1 is used so
// that one step is still left to offer.
TEST_F(ShieldScreen, ACashStepOpensTheUpgradePopupAndSendsNothing) {
  Own(1);
  Ref<C_LArsenalShield> screen = Open();
  ASSERT_TRUE(screen);
  Spy popup(Message(SetOf(screen->SocketO), "ShowPopupUpgrade"));
  ButtonOf(screen, ArsenalArmorInfo::kCashStep)->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(popup.Count(), 1);
  EXPECT_TRUE(Sent("/api/armor/UpgradeArmor/").empty());
  Close();
}

TEST_F(ShieldScreen, AnArmourNotOwnedIsBoughtAndThenShownOwned) {
  // Level -1 removes the record from both accounts, so the screen has to open in its buying state.
  Own(-1);
  Ref<C_LArsenalShield> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Shown(GroupOf(screen, ArsenalArmorInfo::kNotOwned)));
  EXPECT_TRUE(Shown(GroupOf(screen, ArsenalArmorInfo::kGoldBuy)));
  EXPECT_FALSE(Shown(screen->arsenalArmorInfo->upgradeGroup));
  // An armour that is not owned reads "0/1", while an owned one at level 0 reads "0/2" as in the
  // first test.
  EXPECT_EQ(TextOf(screen->arsenalArmorInfo->upgradeInfo.currentValue), "0/1");
  EXPECT_EQ(TextAt(screen, ArsenalArmorInfo::kGoldBuyText), "500");
  // The first row against the last: a last reliability of 0 reads against the first.
  EXPECT_EQ(TextOf(screen->arsenalArmorInfo->damageHead.currentValue), "100/200");
  EXPECT_EQ(TextOf(screen->arsenalArmorInfo->reliability.currentValue), "20/20");
  EXPECT_EQ(screen->accessoryLevel->accessoryLevel, 0) << "the pips are left as they were";

  // A purchase answers with a list under ArmorInfos, so the body is written out here instead of
  // coming from Level, which makes a single record.
  Answer("/api/armor/BuyArmor/", 200,
         "{\"ArmorInfos\":[{\"ArmorID\":" + std::to_string(armor_->Id) + ",\"Level\":0,\"ArmorState\":1}]}");
  Spy ok(Message(SetOf(screen->SocketO), "ShowPopupOk"));
  ButtonOf(screen, ArsenalArmorInfo::kGoldBuy)->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(Sent("/api/armor/BuyArmor/").size(), 1u);
  EXPECT_EQ(ok.Count(), 1);
  EXPECT_FALSE(Shown(GroupOf(screen, ArsenalArmorInfo::kNotOwned)));
  EXPECT_TRUE(Shown(GroupOf(screen, ArsenalArmorInfo::kEquip)));
  // Level 0 reduces by 100, the next row by 150, hence +50, and the last row gives the maximum of
  // 200. Before the purchase the same row had no gain part.
  EXPECT_EQ(TextOf(screen->arsenalArmorInfo->damageHead.currentValue), "100 <color=#1EFF00FF>+50</color>/200")
      << "an owned armour shows the next level's gain";
  Close();
}

TEST_F(ShieldScreen, AnotherPlayersArmourShowsTheirLevelAndNoAction) {
  Own(0);
  // The other player's level 2 differs from the own level 0, so reading 2 below shows which record
  // the screen used.
  Ref<C_LArsenalShield> screen = Open("ShowArsenalShieldWithArmorInfo", armor_, Held(2));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->accessoryLevel->accessoryLevel, 2);
  EXPECT_FALSE(Shown(screen->arsenalArmorInfo->byGroup));
  EXPECT_FALSE(Shown(screen->arsenalArmorInfo->upgradeGroup));
  EXPECT_FALSE(Shown(screen->targetIndicator->GetGameObject()));
  // The listener is called directly, as a finger lifted from the model would; on another player's
  // armour it must not bring the upgrade panel back.
  screen->TapGunListener();
  EXPECT_FALSE(Shown(screen->arsenalArmorInfo->upgradeGroup)) << "a finger up switches nothing";
  Close();
}

TEST_F(ShieldScreen, AWaitingUpgradeCountsDownAndOpensForGoldOrForTheScreensOwnVideo) {
  Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
  Ref<CM::FeatureConfig> feature = keep_.Keep(ConfigDataHelper::GetFeatureConfig());
  ASSERT_TRUE(prices && feature);
  // A ten-minute wait; one video cuts half of what is left but never less than a minute, and is
  // worth 5 gold: four videos, 20 gold.
  prices->Time1Video = 10;
  feature->TimeR = 60;
  feature->ReduceTimePercent = 0.5f;
  feature->VideoExchageGold = 5;
  armor_->UnlockInfo = New<CM::UnlockInfo>();
  armor_->UnlockInfo->VideoMin = 1;
  armor_->UnlockInfo->VideoNumber = 1;
  // Checks the arranged wait before anything depends on it: one video of ten minutes gives 10.
  ASSERT_EQ(ConfigDataHelper::GetArmorTimeUpgrade(armor_->UnlockInfo), 10);
  // The last step ended just now, so the whole wait is still ahead when the screen opens.
  Own(0, 0.0);
  auto service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  ads->service = service;
  // One engine step after the service is attached lets the ad manager come up before the screen
  // opens.
  d.engine().Step();

  Ref<C_LArsenalShield> screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->arsenalArmorInfo->haveTimeUnlockUpgrade);
  EXPECT_TRUE(Shown(GroupOf(screen, ArsenalArmorInfo::kVideoUnlock)));
  EXPECT_FALSE(Shown(GroupOf(screen, ArsenalArmorInfo::kCashStep)));
  EXPECT_TRUE(Shown(screen->arsenalArmorInfo->anvilObj));
  // The gold step's slot now carries the price of ending the wait, 20, instead of the step's own
  // 100.
  EXPECT_EQ(TextAt(screen, ArsenalArmorInfo::kGoldStepText), "20");
  EXPECT_FALSE(Shown(screen->targetIndicator->GetGameObject())) << "no upgrade all while it waits";
  // A little over a second, so that the countdown text has been refreshed at least once.
  d.Advance(1.1f);
  const std::string left = TextAt(screen, ArsenalArmorInfo::kNextValueText);
  // Either reading is right, depending on how much of the first second has gone. The rfind call
  // with position 0 is a test for the prefix "09:".
  EXPECT_TRUE(left == "10:00" || left.rfind("09:", 0) == 0) << left;

  // The gold unlock, refused for want of gold: one call for two quick taps, the wait stays.
  Answer("/api/armor/UnlockUpgradeArmor/", 628, "");
  // While the armour waits, this button calls the unlock path and not the upgrade path. Both
  // presses come before Settle, so the second finds the first call unanswered.
  ButtonOf(screen, ArsenalArmorInfo::kGoldStep)->onClick.Invoke();
  ButtonOf(screen, ArsenalArmorInfo::kGoldStep)->onClick.Invoke();
  d.Settle();
  std::vector<std::string> sent = Sent("/api/armor/UnlockUpgradeArmor/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"AdmobBy\":false"), std::string::npos) << sent[0];

  // Another screen's video opens nothing here; this screen's opens it once, as a video.
  Answer("/api/armor/UnlockUpgradeArmor/", 200, Level(0, "ItemInfo"));
  int other = 0;
  // The ticket names the right kind of reward, but its owner is the address of a local variable,
  // which the screen cannot have given as its own. With success already scripted, a wrongly
  // accepted ticket would show up as a second request.
  ads->OnTicketRewarded.Publish(AdmobManager::RewardTicket{99, AdmobManager::RewardedVideoType::UnlockUpgrade, &other});
  d.Settle();
  EXPECT_EQ(Sent("/api/armor/UnlockUpgradeArmor/").size(), 1u);
  service->SetRewardedAvailable(true);
  ButtonOf(screen, ArsenalArmorInfo::kVideoUnlock)->onClick.Invoke();
  d.Settle();
  sent = Sent("/api/armor/UnlockUpgradeArmor/");
  // The earlier gold attempt plus this video's call; the body below tells the two apart.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].find("\"AdmobBy\":true"), std::string::npos) << sent[1];
  Close();
}

TEST_F(ShieldScreen, TheModelComesFromItsDownloadAndTheCameraAndMarkerFollowIt) {
  Own(1);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  // Removes the source even when an ASSERT leaves the test early, since the destructor runs on any
  // return from the body.
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Armor, armor_->Id, false);  // its package must be downloaded
  Ref<C_LArsenalShield> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->renderTexture);
  // Half the configured size but at least one pixel: 1024 would give 512, and 1 would give max(1,
  // 0) = 1.
  EXPECT_EQ(screen->renderTexture->Width(), std::max(1, Config::GetRenderTextureSizeInAccessory() / 2));
  EXPECT_EQ(models->StartedDownloads(), 1);
  // No model yet, so there is nothing for the camera rig to follow.
  EXPECT_FALSE(screen->temp);
  EXPECT_EQ(screen->accessoryLevel->accessoryLevel, 0) << "the pips wait for the model";

  // Time for the scripted download to finish and the model to be placed.
  d.Advance(0.3f);
  Ref<GameObject> model = screen->arsenalArmorInfo->GetItemClone();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetTransform()->Parent().Get(), screen->itemRoot.Get());
  EXPECT_EQ(screen->accessoryLevel->accessoryLevel, 1);
  ASSERT_TRUE(screen->currentAPath);
  EXPECT_EQ(screen->temp, model->GetTransform());
  Ref<TargetIndicator> follower = screen->targetIndicator->GetGameObject()->GetComponent<TargetIndicator>();
  EXPECT_EQ(follower->objectToFollow, screen->currentAPath->Full) << "the upgrade-all marker rides its node";
  EXPECT_EQ(follower->mainCamera, screen->cameraRender);

  // Measures the distance anew on each call, as both the rig and the model may have moved.
  const auto gap = [&] { return (screen->cameraRotation->Position() - model->GetTransform()->Position()).Magnitude(); };
  d.Advance(12.0f);
  EXPECT_LT(gap(), 0.01f) << "the rig has come to the model";
  // A drag turns the rig and dies away; the rig keeps following the model all along.
  screen->rotatePad->OnFingerDrag->Publish(Vector2{20, 5});
  EXPECT_TRUE(screen->isLookAt);
  d.Advance(0.05f);
  // DeltaAngle takes the shorter way round, so 359 against 1 degree counts as 2 and not 358;
  // comparing the raw angles would fail near the wrap.
  EXPECT_GT(
      std::abs(Mathf::DeltaAngle(screen->cameraRotation->EulerAngles().y, model->GetTransform()->EulerAngles().y)),
      1.0f);
  d.Advance(12.0f);
  // The leftover drag has to fade to nothing, otherwise the rig would keep turning away from the
  // model's own heading.
  EXPECT_NEAR(screen->_xRotation, 0, 0.01f);
  EXPECT_NEAR(Mathf::DeltaAngle(screen->cameraRotation->EulerAngles().y, model->GetTransform()->EulerAngles().y), 0,
              0.5f)
      << "and settles back";

  // A redraw of the same armour keeps its model.
  screen->OnArmorChange(nullptr);
  // Frames are run so that a wrongly started reload would have time to replace the model or start
  // a second download.
  d.Advance(0.1f);
  EXPECT_EQ(screen->arsenalArmorInfo->GetItemClone(), model);
  EXPECT_EQ(models->StartedDownloads(), 1);
  Close();
}

}  // namespace
}  // namespace meta_test
