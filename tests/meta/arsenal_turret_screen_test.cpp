// The turret detail screen booted in the menus on the packaged configuration, offline, through the
// real data manager and the on-device database: each way of buying and upgrading a turret, and
// what the player sees and pays after it; covering layers; the preview's set-up after the model's
// download, its camera and markers, and the package check after a purchase or an equip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/io/Network.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "framework/VMF_FileHelper.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/items/ArsenalTurretUpgrade.h"
#include "meta/preview/Render3D.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/app/AdmobManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Recording;
using ui_test::Spy;
using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;
using TurretSlot = ArsenalTurretInfo::Slot;

// What the player presses on the turret screen: the panel's buttons by slot, the markers.
using TurretTap = Ref<Button> (*)(C_LArsenalTurret&);
// Looks a button up through the panel's own accessor. The result may be null, which Offered below
// accepts and reports as not offered.
Ref<Button> Slotted(C_LArsenalTurret& s, TurretSlot slot) {
  return ArsenalTurretInfo::GetButton(s.arsenalTurretInfo->buttons, slot);
}
// A running step's finish-now offer takes the gold step's place.
const TurretTap kTurretGoldStep = [](C_LArsenalTurret& s) { return Slotted(s, ArsenalTurretInfo::kGoldStep); };
// The lambdas capture nothing, so they convert to plain function pointers and can sit in a table
// of cases. Each finds its button on the screen it is given at the moment of the press.
const TurretTap kTurretCashStep = [](C_LArsenalTurret& s) { return Slotted(s, ArsenalTurretInfo::kCashStep); };
const TurretTap kTurretUpgradeAll = [](C_LArsenalTurret& s) { return Slotted(s, ArsenalTurretInfo::kUpgradeAll); };
const TurretTap kGoldBuy = [](C_LArsenalTurret& s) { return Slotted(s, ArsenalTurretInfo::kGoldBuy); };
// The marker belongs to the screen, not to the panel's slots; it only chooses the view in which
// the upgrade-all button is offered.
const TurretTap kTurretAllMarker = [](C_LArsenalTurret& s) { return s.targetIndicator; };

// Boots the menus, then gives one configured turret round prices and hour-long steps. A test
// usually calls Own to set the purse and the record, opens a screen, presses its buttons and reads
// the account back. The screens read their data when they open or when SetTurretId is called, so
// changes to the records have to come before that.
class TurretScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<int32_t> ids = ConfigDataHelper::GetAllTurretId();
    ASSERT_TRUE(ids && !ids->empty());
    turretId_ = ids->front();
    // The turret and the prices are taken through keep_ before they are edited; TearDown itself
    // puts back only the network state.
    turret_ = keep_.Keep(ConfigDataHelper::GetTurretById(turretId_));
    ASSERT_TRUE(turret_);
    // Five hour-long steps over the bought row, each 200 gold or 100 cash.
    turret_->Lock = false;
    turret_->LevelUnlock = 0;
    turret_->GoldPrice = 300;
    // A cash price of 0 means not sold for cash: the buy layout then hides its cash group.
    turret_->CashPrice = 0;
    turret_->UpgradeGoldPrice = 1000;
    turret_->UpgradeCashPrice = 500;
    turret_->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
    // Six rows make levels 0 to 5. Time is in seconds, so 3600 is the "01:00:00" of the countdown
    // and 300 the "5 min" that a video takes off.
    for (int i = 0; i < 6; ++i) {
      auto step = New<CM::UpgradeInfo>();
      step->Time = 3600;
      step->Time1Video = 300;
      // No stat values are given here; the test that reads the stat bars fills them in itself.
      turret_->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>(nullptr, step));
    }
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // Finishing a running step at once costs this share of its gold: 200 * 0.5 = 100 while nothing
    // has run yet.
    prices->DownTimePercent = 0.5f;
    // Shares of the total for a turret with six rows: 0.2 * 1000 gold and 0.2 * 500 cash make 200
    // and 100 a step, and nothing for the row that comes with the purchase.
    SetRow(prices->LevelUpradeTree, 6, {0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
    SetRow(prices->CashUpradeBase, 6, {100, 100, 100, 100, 100, 100});
  }

  void TearDown() override { Network::SetInternetReachability(reachability_); }

  // The turret owned at level 0 (a cash step always succeeds) or not owned, with this purse.
  void Own(bool owned, int32_t gold) {
    // Both accounts get the same purse and record, so they cannot disagree about what the player
    // owns.
    for (auto* a : BothAccounts(d)) {
      a->AccountInfo->Gold = gold;
      a->AccountInfo->Cash = 100000;
      // The list may be missing in the data, and the erase below dereferences it.
      if (!a->TurretInfos) a->TurretInfos = NewList<Ref<CM::TurretInfo>>();
      // The old record goes first, so calling this again for the next case resets the turret
      // instead of leaving two records with one id.
      std::erase_if(*a->TurretInfos, [&](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == turretId_; });
      if (owned)
        a->TurretInfos->push_back(
            New<CM::TurretInfo>(turretId_, 0, CE::TurretState::None, DateTime::UtcNow().AddDays(-1), 0, 100.0f));
    }
  }
  Account Cached() { return CachedAccount(d); }
  Ref<CM::TurretInfo> Record() {
    // The account's list must exist, which Own guarantees. A null result means that the turret is
    // not owned, and the purchase tests rely on that.
    for (const Ref<CM::TurretInfo>& t : *Cached()->TurretInfos)
      if (t->TurretID == turretId_) return t;
    return nullptr;
  }
  // Sends the menu command, lets the menus settle and returns the screen's controller. An ASSERT
  // cannot be used in a function that returns a value, so a failed opening is reported here and
  // returned as null, which the caller has to check.
  Ref<C_LArsenalTurret> Open() {
    d.Command("ShowArsenalTurret", turret_);
    d.Settle();
    Ref<E_LArsenalTurret> layer = d.Layer<E_LArsenalTurret>();
    EXPECT_TRUE(layer && layer->C_LArsenalTurret) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalTurret : nullptr;
  }
  // Same contract as Open, but this command takes the turret's id and not the configured turret.
  Ref<C_LArsenalTurretUpgrade> OpenUpgrade() {
    d.Command("ShowArsenalTurretUpgradeWithID", turretId_);
    d.Settle();
    Ref<E_LArsenalTurretUpgrade> layer = d.Layer<E_LArsenalTurretUpgrade>();
    EXPECT_TRUE(layer && layer->C_LArsenalTurretUpgrade) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalTurretUpgrade : nullptr;
  }
  // The backpack holds exactly these materials (id, amount).
  void Hold(const std::vector<std::pair<int32_t, int32_t>>& held) {
    // The backpack exists both in the answer to the screen's request and in the on-device
    // database. Setting just one would let the counts on screen differ from what a purchase finds.
    for (auto* b :
         {d.Router().SocketI->GetBackpackItems->Call()->Data.Get(), C_LocalDatabaseManager::NeedBackpack().Get()}) {
      // A new list for each copy, so nothing held in an earlier case is left over.
      b->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
      for (auto [id, amount] : held) b->MaterialInfos->push_back(New<CM::MaterialInfo>(id, amount));
    }
    C_LocalDatabaseManager::SaveBackpackData();  // a material purchase reads the backpack's file
  }
  // The next step from level 0 needs these materials (id, amount).
  void Needs(const std::vector<std::pair<int32_t, int32_t>>& needs) {
    auto items = NewList<Ref<CM::RewardItem>>();
    // An id given twice stays two separate entries, which one of the upgrade cases depends on.
    for (auto [id, amount] : needs)
      items->push_back(New<CM::RewardItem>(CE::RewardType::Material, id, amount, amount, amount));
    (*turret_->UpgradeInfos)[1]->UpgradeInfo->ItemRequires = items;
  }
  // Takes the ids from the configuration instead of fixing them, so the tests hold for whatever
  // materials it lists first.
  std::pair<int32_t, int32_t> TwoMaterials() {
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    EXPECT_TRUE(config->Materials && config->Materials->size() >= 2);
    return {(*config->Materials)[0]->Id, (*config->Materials)[1]->Id};
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  // Reads the button's own switch only. A shown button inside a hidden group passes this check but
  // not Offered.
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }
  // The button and every group it sits in are shown.
  static bool Offered(const Ref<Button>& b) { return b && b->GetGameObject()->ActiveInHierarchy(); }

  // The offline boot takes the device off the network; the programme's other tests expect it back.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  int32_t turretId_ = 0;
  Ref<CM::Turret> turret_;
};

// Each case presses its buttons as an impatient player would, then compares the stored level, the
// level on screen, both currencies and the dialogs with the table. Stored and shown level differ
// while a cash step runs: the account already holds level 1, the screen still says "Level 0".
TEST_F(TurretScreen, EachPurchaseAndUpgradeShowsAndChargesWhatItOffered) {
  struct Case {
    const char* name;
    bool owned;
    int32_t gold;
    std::vector<TurretTap> taps;  // each tap twice before the answer: one call goes out
    int32_t level;                // the stored level after the taps
    const char* shown;            // the level the screen shows
    int32_t goldSpent, cashSpent;
    bool counting;  // a step is counting down
    int refusals;   // confirm dialogs (not enough gold)
  };
  // At 200 gold or 100 cash a step, five steps come to 1000 gold. A step started for 100 cash and
  // finished at once costs another 100 gold. A purse of 150 cannot pay 200, so nothing is charged
  // and one dialog appears, despite the double press.
  const Case cases[] = {
      {"a gold step completes at once", true, 100000, {kTurretGoldStep}, 1, "Level 1", 200, 0, false, 0},
      {"a cash step runs, the old level shows", true, 100000, {kTurretCashStep}, 1, "Level 0", 0, 100, true, 0},
      {"a running step finished now for half its gold",
       true,
       100000,
       {kTurretCashStep, kTurretGoldStep},
       1,
       "Level 1",
       100,
       100,
       false,
       0},
      {"upgrade all, chosen with its marker, buys every step",
       true,
       100000,
       {kTurretAllMarker, kTurretUpgradeAll},
       5,
       "Level 5",
       1000,
       0,
       false,
       0},
      {"a gold step without the gold", true, 150, {kTurretGoldStep}, 0, "Level 0", 0, 0, false, 1},
      {"bought with gold", false, 100000, {kGoldBuy}, 0, "Level 0", 300, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier case has spent money and changed the record, so both are set again before the
    // screen opens.
    Own(c.owned, c.gold);
    Ref<C_LArsenalTurret> screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(Offered(kGoldBuy(*screen)), !c.owned);
    // Created for each case after the screen has opened, so the counts start at zero and cover
    // just this case's presses.
    Spy refused(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    Spy bought(Message(SetOf(screen->SocketO), "ShowPopBuyTurret"));
    for (TurretTap tap : c.taps) {
      ASSERT_TRUE(Offered(tap(*screen)));
      tap(*screen)->onClick.Invoke();
      // The second press comes before the answer to the first. If it started a call of its own,
      // the gold or cash compared below would be charged twice.
      tap(*screen)->onClick.Invoke();
      // The answer has to arrive and the screen has to redraw before the next button is looked
      // for: the offer to finish now exists only once the cash step is running.
      d.Settle();
      d.Advance(0.1f);
    }
    ASSERT_TRUE(Record() || !c.owned);
    if (Record()) {
      EXPECT_EQ(Record()->Level, c.level);
    }
    EXPECT_EQ(Cached()->AccountInfo->Gold, c.gold - c.goldSpent);
    EXPECT_EQ(Cached()->AccountInfo->Cash, 100000 - c.cashSpent);
    EXPECT_EQ(refused.Count(), c.refusals);
    if (!c.owned) {
      EXPECT_EQ(bought.Count(), 1);
      EXPECT_TRUE(Record()) << "owned after the purchase";
      EXPECT_FALSE(Offered(kGoldBuy(*screen)));
      EXPECT_TRUE(screen->upgradeGroup->ActiveSelf());
    }
    EXPECT_EQ(TextOf(screen->currentLevelTxt), c.shown);
    EXPECT_EQ(screen->upgradeStep->ActiveSelf(), c.counting);
    EXPECT_EQ(Shown(screen->adButton), c.counting);
    // The cash step is hidden in two situations, while a step runs and at the last level, where
    // none is left.
    EXPECT_EQ(Offered(kTurretCashStep(*screen)), !c.counting && c.level < 5) << "no second step while one runs";
    if (c.counting) {
      EXPECT_EQ(
          TextOf(ArsenalTurretInfo::GetButton(screen->arsenalTurretInfo->buttonText, ArsenalTurretInfo::kGoldStepText)),
          "100")
          << "half the running step's gold, nothing run yet";
      EXPECT_EQ(TextOf(screen->speedUpTimeTxt), "5 min");
      // A second of the hour may pass between the start of the step and this reading, so both
      // values are right.
      const std::string left = TextOf(screen->timeCountDownTxt);
      EXPECT_TRUE(left == "01:00:00" || left == "00:59:59") << left;
    }
    if (c.level == 5) {
      EXPECT_TRUE(screen->maxButton->ActiveSelf());
    }
    screen->OnBack();  // the top bar's back closes the screen
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalTurret>());
    // Also clears whatever else is open, such as the dialog of the refused step, so the next case
    // starts from an empty stack.
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// The panel has a step view, an upgrade-all view and a view of the current values. The two markers
// choose the first two and lifting the finger from the rotation pad returns to the third; at the
// last level the view no longer changes.
TEST_F(TurretScreen, TheMarkersAndAFingerUpChooseThePanelsViewBelowTheLastLevel) {
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  ArsenalTurretInfo& panel = *screen->arsenalTurretInfo;
  EXPECT_TRUE(screen->TargetIndicatorPanelRect->ActiveSelf());
  EXPECT_TRUE(panel.IsUpgradeNext()) << "the step view on opening";
  EXPECT_TRUE(screen->boderStepUpgrade->ActiveSelf());
  EXPECT_FALSE(Offered(kTurretUpgradeAll(*screen))) << "upgrade all waits for its marker";

  kTurretAllMarker(*screen)->onClick.Invoke();
  EXPECT_TRUE(panel.IsUpgradeAll());
  EXPECT_TRUE(Offered(kTurretUpgradeAll(*screen)));
  // Five steps of 200 gold, written with a thousands separator.
  EXPECT_EQ(TextOf(ArsenalTurretInfo::GetButton(panel.buttonText, ArsenalTurretInfo::kUpgradeAllText)), "1,000");
  EXPECT_TRUE(screen->boderAllUpgrade->ActiveSelf());
  EXPECT_FALSE(screen->boderStepUpgrade->ActiveSelf());

  // Published directly on the pad's event, so no touch has to be simulated.
  screen->rotatePad->OnFingerUp->Publish();
  EXPECT_EQ(panel.state, ArsenalTurretInfo::kCurrent);
  EXPECT_TRUE(panel.byGroup->ActiveSelf());
  EXPECT_FALSE(screen->boderAllUpgrade->ActiveSelf());
  screen->targetIndicatorStepByStep->onClick.Invoke();
  EXPECT_TRUE(panel.IsUpgradeNext());
  EXPECT_TRUE(Offered(kTurretGoldStep(*screen)));

  // At the last level there are no markers and a finger up keeps the view.
  for (auto* a : BothAccounts(d))
    for (const Ref<CM::TurretInfo>& t : *a->TurretInfos)
      if (t->TurretID == turretId_) t->Level = 5;
  // The record was changed behind the screen's back; this call makes the screen read it again and
  // redraw.
  screen->SetTurretId(turretId_);
  EXPECT_FALSE(screen->TargetIndicatorPanelRect->ActiveSelf());
  EXPECT_TRUE(screen->maxButton->ActiveSelf());
  // Read after the reload, which may itself set the view, so the comparison covers only the finger
  // being lifted.
  const int32_t state = panel.state;
  screen->rotatePad->OnFingerUp->Publish();
  EXPECT_EQ(panel.state, state);
}

// The picture is drawn by a camera into a texture that the screen creates on opening and must
// release on closing.
TEST_F(TurretScreen, ThePreviewDrawsAtHalfSizeTurnsWithADragAndIsReleasedWithTheScreen) {
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  // Holding a pointer keeps the texture object alive after the screen has gone, so the last line
  // can still ask whether its memory was released.
  std::shared_ptr<RenderTexture> texture = screen->renderTexture;
  ASSERT_TRUE(texture && texture->IsCreated());
  EXPECT_EQ(texture->Width(), std::max(1, Config::GetRenderTextureSizeInAccessory() / 2));
  ASSERT_TRUE(screen->iconRender->texture);
  EXPECT_EQ(screen->iconRender->texture->width, texture->Width());

  const float before = screen->cameraRotation->EulerAngles().y;
  screen->rotatePad->OnFingerDrag->Publish(Vector2{20, 0});
  d.Advance(0.05f);
  // The turn is taken modulo 360 so that passing zero does not spoil it: from 350 to 10 degrees
  // gives (10 - 350 + 360) = 20. A turn the other way also comes out positive, so this checks that
  // the rig moved, not in which direction.
  EXPECT_GT(std::fmod(screen->cameraRotation->EulerAngles().y - before + 360.0f, 360.0f), 0.0f);
  // A drag adds to a pending turn that shrinks over the following frames; three seconds are enough
  // for it to fall below 0.01.
  d.Advance(3.0f);
  EXPECT_NEAR(screen->_xRotation, 0.0f, 0.01f) << "the pending turn dies away";

  screen->OnBack();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LArsenalTurret>());
  EXPECT_FALSE(texture->IsCreated());
}

// Ad callbacks may come from another thread, while UI objects may be changed on the main loop
// only. The screen therefore has to hold the news back until the next frame, for all three loading
// states.
TEST_F(TurretScreen, AVideosLoadingStatesReadOnTheAdButtonOnTheMainLoop) {
  auto service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  ads->service = service;
  d.engine().Step();
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  kTurretCashStep(*screen)->onClick.Invoke();  // a running step shows the ad button
  d.Settle();
  d.Advance(0.1f);
  ASSERT_TRUE(Offered(screen->adButton));

  // join() makes sure that the event was raised before the next line runs, so the spinner still
  // being hidden shows that the change was deferred and not merely late.
  std::thread([&] { ads->OnVideoRequest.Publish(); }).join();
  EXPECT_FALSE(screen->loadingObj->ActiveSelf()) << "shown on the main loop only";
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->upgradeText), "LOADING");
  EXPECT_TRUE(screen->loadingObj->ActiveSelf());
  ads->OnVideoLoaded.Publish();
  d.Advance(0.1f);
  EXPECT_FALSE(screen->loadingObj->ActiveSelf());
  // A failed load changes the caption to "RELOAD" and must not leave the spinner showing.
  ads->OnVideoFailedToLoad.Publish();
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->upgradeText), "RELOAD");
  EXPECT_FALSE(screen->loadingObj->ActiveSelf());
}

// The screen counts the layers above it: quest and lobby make 2, the popup is ignored, and the
// content returns when the count is back at 0.
TEST_F(TurretScreen, CoveringLayersHideTheContentUntilTheLastCloses) {
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  // All three layers have the same type, so the object's name is the only thing by which the
  // screen can tell a popup from a covering layer.
  auto layer = [](const char* name) { return GameObject::Create(name)->AddComponent<E_VMF_UI_Layer>(); };
  Ref<E_VMF_UI_Layer> quest = layer("E_LQuest"), lobby = layer("E_LLobby"), popup = layer("E_LPopupConfirm");
  // Switched off by hand, so that seeing it lit at the end proves the return from cover has
  // restored the chosen view.
  screen->boderStepUpgrade->SetActive(false);
  screen->OnLayerCreate(quest);
  screen->OnLayerCreate(lobby);
  screen->OnLayerCreate(popup);  // a popup covers nothing
  EXPECT_FALSE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(quest);
  screen->OnLayerDestroy(popup);
  EXPECT_FALSE(screen->ContentObj->ActiveSelf()) << "one of two still open";
  screen->OnLayerDestroy(lobby);
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
  EXPECT_TRUE(screen->boderStepUpgrade->ActiveSelf()) << "the chosen view lights again";
  // The count must not go below zero. At -1 the next covering layer would only bring it back to 0
  // and the content would stay visible under it.
  screen->OnLayerDestroy(quest);  // a close without an open keeps it shown
  EXPECT_EQ(screen->layerStack, 0);
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
}

// Each case sets the needs, then the backpack, then opens the screen, which reads both on opening.
// It checks the labels of the four slots, the list of what is missing and the preview beside them.
TEST_F(TurretScreen, UpgradeScreenShowsEachMaterialOwnedAgainstNeededAndWhatIsMissing) {
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  // A local object, because a failed ASSERT returns from the test at once and the scripted source
  // must be removed on that path too.
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Turret, turretId_, true);
  const auto [a, b] = TwoMaterials();
  // counts has a label for each of the four slots, with "" for an unused one. shortSlots covers
  // just the used slots, and missing lists the shortfall by material.
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> needs, held;
    std::vector<std::string> counts;  // the four slots' count labels
    std::vector<bool> shortSlots;     // shown in red
    std::vector<std::pair<int32_t, int32_t>> missing;
  };
  const Case cases[] = {
      {"one short, one enough", {{a, 3}, {b, 5}}, {{a, 1}, {b, 5}}, {"1/3", "5/5", "", ""}, {true, false}, {{a, 2}}},
      {"none held", {{b, 2}}, {}, {"0/2", "", "", ""}, {true}, {{b, 2}}},
      // Needed together the two entries ask for 5; what is held covers each alone but not both.
      {"one material in two entries", {{a, 3}, {a, 2}}, {{a, 4}}, {"4/3", "4/2", "", ""}, {false, false}, {{a, 1}}},
  };
  // Each row a point of damage reduction and ten of health more than the row before.
  for (int32_t i = 0; i < 6; ++i) {
    // Level 0 has 10 reduction and 100 health, level 5 has 15 and 150. The next step therefore
    // gains 10 health, the "+10" looked for below.
    auto param = New<CM::TurretParam>();
    param->Reduce = 10 + i;
    param->Health = 100 + 10 * i;
    (*turret_->UpgradeInfos)[static_cast<size_t>(i)]->TurretParam = param;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Own(true, 100000);
    Needs(c.needs);
    Hold(c.held);
    Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->PopupUpgradeObj->ActiveSelf());
    EXPECT_FALSE(screen->InfoGroupObj->ActiveSelf());
    EXPECT_EQ(TextOf(screen->LevelValueTxt), "Lv  <color=#F8AE00>0/5</color>") << "out of 5 for a 6-row turret";
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(TextOf(screen->materialAmountTxts[i]), c.counts[i]) << "slot " << i;
      // Slots beyond the needs are checked for an empty label only; used slots must also be
      // unlocked and have the right colour.
      if (i < c.shortSlots.size()) {
        EXPECT_FALSE(screen->lockObjs[i]->ActiveSelf());
        // The green channel tells the two colours apart: 0 in the red of a short slot, 1 in the
        // normal colour.
        EXPECT_EQ(screen->materialAmountTxts[i]->color.g, c.shortSlots[i] ? 0.0f : 1.0f) << "slot " << i;
      }
    }
    // Needs are summed by material before what is held is taken off. In the third case 3 + 2 - 4
    // leaves 1 missing although neither label is red, because each entry alone is covered.
    ASSERT_EQ(screen->materialNeed->Count(), static_cast<int32_t>(c.missing.size()));
    for (auto [id, amount] : c.missing) {
      ASSERT_TRUE(screen->materialNeed->ContainsKey(id));
      EXPECT_EQ(*screen->materialNeed->Find(id), amount);
    }
    EXPECT_TRUE(Shown(screen->goldButton));
    EXPECT_TRUE(Shown(screen->cashButton));
    EXPECT_EQ(TextOf(screen->goldText), "200");
    // The screen's bars show the level held against the last, with the next step's gain.
    EXPECT_FLOAT_EQ(screen->reduce.CurrentValue(), 10);
    // The range runs to the last row's 15, not to the next level's 11.
    EXPECT_FLOAT_EQ(screen->reduce.MaxValue(), 15);
    EXPECT_FLOAT_EQ(screen->health.CurrentValue(), 100);
    EXPECT_NE(TextOf(screen->health.currentValue).find("+10"), std::string::npos)
        << TextOf(screen->health.currentValue);
    // The turret's model stands in the preview, the picture aside for the upgrade panel.
    for (int i = 0; i < 20 && !screen->arsenalTurretInfo->GetItemClone(); ++i) d.Advance(0.05f);
    Ref<GameObject> model = screen->arsenalTurretInfo->GetItemClone();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetTransform()->Parent().Get(), screen->itemRoot.Get());
    // temp is what the camera is aimed at; here it is the model itself.
    EXPECT_EQ(screen->temp.Get(), model->GetTransform().Get());
    EXPECT_FLOAT_EQ(screen->iconRender->GetTransform()->LocalPosition().x, -335);
    EXPECT_FLOAT_EQ(screen->iconRender->GetTransform()->LocalScale().x, 0.8f);
    screen->OnBack();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// One screen goes through three states: a gold-only step, the last level, and a turret that is not
// owned, where the upgrade popup gives way to the panel's buy layout.
TEST_F(TurretScreen, UpgradeScreenHidesWhatTheStepDoesNotOffer) {
  Own(true, 100000);
  (*turret_->UpgradeInfos)[1]->UpgradeInfo->GoldOnly = true;
  Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Shown(screen->goldButton));
  EXPECT_FALSE(Shown(screen->cashButton)) << "a gold-only step";
  EXPECT_EQ(TextOf(screen->cashText), "100") << "its price is still written";
  EXPECT_FALSE(screen->maxButton->ActiveSelf());

  for (auto* a : BothAccounts(d))  // the last level
    for (const Ref<CM::TurretInfo>& t : *a->TurretInfos)
      if (t->TurretID == turretId_) t->Level = 5;
  // The same screen is reused; this reload is what makes it read the changed record.
  screen->SetTurretId(turretId_);
  EXPECT_TRUE(screen->maxButton->ActiveSelf());
  EXPECT_FALSE(Shown(screen->goldButton));
  EXPECT_FALSE(Shown(screen->cashButton));
  // With no next step there is nothing to need, so the slots show their locks and no counts.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(screen->lockObjs[i]->ActiveSelf());
    EXPECT_EQ(TextOf(screen->materialAmountTxts[i]), "");
  }

  Own(false, 100000);
  screen->SetTurretId(turretId_);
  EXPECT_FALSE(screen->PopupUpgradeObj->ActiveSelf());
  EXPECT_TRUE(screen->InfoGroupObj->ActiveSelf());
  // The panel's buy layout: its gold price, and its gold button buys the turret.
  const ArsenalTurretInfo& panel = *screen->arsenalTurretInfo;
  EXPECT_TRUE(panel.buttonGroup[ArsenalTurretInfo::kGoldBuy]->ActiveSelf());
  EXPECT_FALSE(panel.buttonGroup[ArsenalTurretInfo::kCashBuy]->ActiveSelf()) << "not sold for cash";
  EXPECT_EQ(TextOf(panel.buttonText[ArsenalTurretInfo::kGoldBuyText]), "300");
  // The buy layout returns the picture to full size; the upgrade panel draws it at 0.8.
  EXPECT_FLOAT_EQ(screen->iconRender->GetTransform()->LocalScale().x, 1.0f);
  panel.buttons[ArsenalTurretInfo::kGoldBuy]->onClick.Invoke();
  d.Settle();
  ASSERT_TRUE(Record()) << "bought from the panel";
  EXPECT_EQ(Cached()->AccountInfo->Gold, 100000 - 300);
}

// A step short of materials asks before it buys. Confirming buys what is missing and then repeats
// the step by itself, so the player does not have to press the button a second time.
TEST_F(TurretScreen, UpgradeScreenBuysMissingMaterialsAndAsksForTheStepAgain) {
  const auto [a, b] = TwoMaterials();
  Own(true, 100000);
  Needs({{a, 3}, {b, 1}});
  Hold({{a, 1}, {b, 1}});
  Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
  ASSERT_TRUE(screen);
  // Has to listen before the first press; a question asked earlier would not be recorded.
  Recording confirm(Message(SetOf(screen->SocketO), "ShowPopupConfirmWithActionValue"));

  screen->cashButton->onClick.Invoke();
  screen->cashButton->onClick.Invoke();  // a double tap asks once
  d.Settle();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  // The first argument is the dialog's kind, passed as its number.
  EXPECT_EQ(confirm.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreMaterial)));
  // Asking changes nothing: until the player confirms, the level stays as it was.
  EXPECT_EQ(Record()->Level, 0);

  const int32_t goldBefore = Cached()->AccountInfo->Gold;
  // The price of one piece depends on the account's level, so it is read the same way the shop
  // works it out and not written down as a number. Three are needed and one is held, hence two
  // pieces below.
  const int32_t price = ConfigDataHelper::GetMaterialById(a)->GetGoldUpgradeItemWithLevel(Cached()->AccountInfo->Level);
  // A quick OK, within the tap guard of the cash tap that asked: the step is still asked again.
  ConfirmMissingMaterials(d, a, 2);
  d.Settle();
  EXPECT_EQ(Cached()->AccountInfo->Gold, goldBefore - 2 * price) << "exactly the two missing";
  EXPECT_EQ(Record()->Level, 1) << "the cash step went through with the bought materials";
  EXPECT_EQ(Cached()->AccountInfo->Cash, 100000 - 100);
  EXPECT_TRUE(screen->effectUpgrade->ActiveSelf());
  // The effect hides itself after its own duration; the extra tenth of a second carries the test
  // past that moment.
  d.Advance(C_LArsenalTurretUpgrade::kEffectSeconds + 0.1f);
  d.Settle();
  EXPECT_FALSE(screen->effectUpgrade->ActiveSelf());
  EXPECT_EQ(TextOf(screen->LevelValueTxt), "Lv  <color=#F8AE00>1/5</color>") << "reloaded from the account";
}

// A material that the shop does not sell for gold is never offered (a purchase naming it is
// refused); once only such materials are short, the notice says that more are needed.
TEST_F(TurretScreen, UpgradeScreenOffersOnlyMaterialsTheShopSells) {
  const auto [a, b] = TwoMaterials();
  // A material without a gold price list counts as not for sale.
  ConfigDataHelper::GetMaterialById(b)->GoldUpgradeItemWithLevel = nullptr;
  Own(true, 100000);
  // Two of each are missing, but only the two of the first material can be bought.
  Needs({{a, 3}, {b, 2}});
  Hold({{a, 1}});
  Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
  ASSERT_TRUE(screen);
  Recording confirm(Message(SetOf(screen->SocketO), "ShowPopupConfirmWithActionValue"));
  Recording ok(Message(SetOf(screen->SocketO), "ShowPopupOk"));

  screen->cashButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  // The name with the amount sign after it, the form in which the dialog would list the material.
  // The dialog must not contain it.
  const std::string unsold = UITextContent::GetI2(ConfigDataHelper::GetMaterialById(b)->Name).ValueOr("") + " x";
  EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content").ValueOr("").find(unsold), std::string::npos);
  const int32_t goldBefore = Cached()->AccountInfo->Gold;
  ConfirmMissingMaterials(d, a, 2);
  d.Settle();
  EXPECT_LT(Cached()->AccountInfo->Gold, goldBefore) << "the two of the sold material were bought";
  EXPECT_EQ(Record()->Level, 0) << "still short of the unsold one";
  // After the purchase the step is asked for again and is still short. Nothing is left that could
  // be sold, so the notice takes the place of a second question.
  EXPECT_EQ(confirm.Calls().size(), 1u) << "nothing more can be bought";
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::not_enough_material_des().ValueOr(""));
}

// No refusal of an item screen's request goes unexplained: the shop's questions for money, the
// notice of too few materials, an error notice with its code for any other refusal.
TEST_F(TurretScreen, EveryRefusalOfAnItemScreenSaysWhy) {
  using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
  Own(true, 100000);
  Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
  ASSERT_TRUE(screen);
  Recording confirm(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
  Recording ok(Message(SetOf(screen->SocketO), "ShowPopupOk"));
  // An empty text stands for a dialog that must not open, so each row checks both that the right
  // dialog appears and that the other one stays away.
  struct Row {
    ReturnCode code;
    std::string confirm, ok;  // what the dialogs were asked to show ("" for nothing)
  };
  const Row rows[] = {
      {ReturnCode::NotEnoughGold, std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold)), ""},
      {ReturnCode::LockedItem, std::to_string(static_cast<int>(PopupConfirmEnum::ItemLocked)), ""},
      {ReturnCode::NotEnoughMaterial, "", PopupContent::not_enough_material_des().ValueOr("")},
      {ReturnCode::InternalServerError, "", ServerCall::ReactionTo(ReturnCode::InternalServerError).text.ValueOr("")},
      {ReturnCode::InvalidArguments, "", ServerCall::ReactionTo(ReturnCode::InvalidArguments).text.ValueOr("")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.code));
    // The recorders run across all rows, so each row compares with the counts from just before it.
    const size_t confirms = confirm.Calls().size(), oks = ok.Calls().size();
    // The shared function is called with the code directly, which covers refusals that would be
    // hard to provoke through the buttons.
    item_screen::ShowRefusal(*screen->SocketO, r.code);
    ASSERT_EQ(confirm.Calls().size(), confirms + (r.confirm.empty() ? 0 : 1));
    ASSERT_EQ(ok.Calls().size(), oks + (r.ok.empty() ? 0 : 1));
    if (!r.confirm.empty()) {
      EXPECT_EQ(confirm.Calls().back()[0], r.confirm);
    }
    if (!r.ok.empty()) {
      EXPECT_EQ(ok.Calls().back()[0], r.ok);
    }
  }
  // Checks that the code itself stands in the text, which the comparisons above would not notice,
  // as they take both sides from the same source.
  EXPECT_NE(ServerCall::ReactionTo(ReturnCode::InternalServerError).text.ValueOr("").find("500"), std::string::npos);
}

// The base chance is lowered to 60 for this test. With the record's rate of 30 that comes to 90
// and the step is sent to the popup; with 40 it comes to 100, which is certain, and the step runs
// straight from the panel.
TEST_F(TurretScreen, UpgradeScreenSendsAnUnsureCashStepFromThePanelToThePopup) {
  struct Case {
    float rate;
    bool popup;
  };
  Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
  prices->CashUpradeBase->Remove(6);
  // The other tests use 100 here, so their cash steps are certain and do not open the popup.
  prices->CashUpradeBase->Add(6, NewList<int32_t>({60, 60, 60, 60, 60, 60}));
  for (const Case c : {Case{30.0f, true}, Case{40.0f, false}}) {
    SCOPED_TRACE(c.rate);
    Own(true, 100000);
    for (auto* a : BothAccounts(d))
      for (const Ref<CM::TurretInfo>& t : *a->TurretInfos)
        if (t->TurretID == turretId_) t->Rate = c.rate;
    Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
    ASSERT_TRUE(screen);
    Recording popup(Message(SetOf(screen->SocketO), "ShowPopupUpgrade"));
    // The panel's own cash step.
    const Ref<Button>& step = screen->arsenalTurretInfo->buttons[ArsenalTurretInfo::kCashStep];
    ASSERT_TRUE(step->GetGameObject()->ActiveInHierarchy());
    step->onClick.Invoke();
    d.Settle();
    EXPECT_EQ(popup.Calls().size(), c.popup ? 1u : 0u);
    // When the popup opens, the step has not been requested yet, so the level must still be 0.
    EXPECT_EQ(Record()->Level, c.popup ? 0 : 1);
    screen->OnBack();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    d.Advance(1.0f);
  }
}

// A tap on a material slot is remembered and changes what going back does. Without it the screen
// simply closes and sends no tab request.
TEST_F(TurretScreen, UpgradeScreenBackReturnsToTheHubOnlyAfterAMaterialTap) {
  for (const bool tapped : {false, true}) {
    SCOPED_TRACE(tapped);
    Own(true, 100000);
    Ref<C_LArsenalTurretUpgrade> screen = OpenUpgrade();
    ASSERT_TRUE(screen);
    Recording tab(Message(SetOf(screen->SocketO), "ShowArsenalWithTab"));
    // No materials are needed in this test; the tap on the slot is enough.
    if (tapped) screen->materialBtns[2]->onClick.Invoke();
    screen->OnBack();
    // The two requests come in a fixed order: first the material tab, then the turret tab with
    // this turret's id.
    const auto calls = tab.Calls();
    if (!tapped) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[0], (std::vector<std::string>{"1", std::to_string(static_cast<int>(ArsenalTab::Material))}));
      EXPECT_EQ(calls[1], (std::vector<std::string>{std::to_string(turretId_),
                                                    std::to_string(static_cast<int>(ArsenalTab::Turret))}));
    }
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalTurretUpgrade>());
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// Opens the screen with a model that is not on the device and waits for it. The screen has to
// attach it under the item root itself and must keep it when a later upgrade redraws everything.
TEST_F(TurretScreen, TheModelComesUnderTheItemRootAtItsCloseUpPoseAtOnceOrAfterItsDownload) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  models->Add(MenuModelKind::Turret, turretId_, false);
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  // Waits for at most 20 frames, one second, and stops at the first frame that has a model.
  for (int i = 0; i < 20 && !screen->arsenalTurretInfo->GetItemClone(); ++i) d.Advance(0.05f);
  // Turret 1 comes with the app; any other is downloaded first.
  EXPECT_EQ(models->StartedDownloads(), IsPackagedMenuModel(MenuModelKind::Turret, turretId_) ? 0 : 1);
  Ref<GameObject> model = screen->arsenalTurretInfo->GetItemClone();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetTransform()->Parent().Get(), screen->itemRoot.Get());
  // The pose is read from the model itself and compared by squared distance, which allows a
  // difference of 0.0001 units.
  EXPECT_LT((model->GetTransform()->LocalPosition() - model->GetComponent<ObjectPool_Item>()->GetPositionAccessory())
                .SqrMagnitude(),
            1e-8f);
  // A purchase or upgrade redraws the screen with the same model.
  kTurretGoldStep(*screen)->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  EXPECT_EQ(screen->arsenalTurretInfo->GetItemClone(), model);
}

// Camera target and markers come from the path object on the model, so they cannot be set before
// the model exists. This test looks at the screen before and after that moment.
TEST_F(TurretScreen, TheSetUpWaitsForTheDownloadThenTheCameraAndMarkersFollowTheModel) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  struct Uninstall {
    ~Uninstall() { MenuModelSource::Install(nullptr); }
  } uninstall;
  const bool packaged = IsPackagedMenuModel(MenuModelKind::Turret, turretId_);
  models->Add(MenuModelKind::Turret, turretId_, false);
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  // A model that comes with the app is there as soon as the screen opens, so the waiting state can
  // be seen only for one that is downloaded.
  if (!packaged) {
    EXPECT_FALSE(screen->TargetIndicatorPanelRect->ActiveSelf()) << "the markers wait for the download";
    EXPECT_FALSE(screen->temp);
  }
  for (int i = 0; i < 20 && !screen->currentAPath; ++i) d.Advance(0.05f);
  Ref<GameObject> model = screen->arsenalTurretInfo->GetItemClone();
  ASSERT_TRUE(model && screen->currentAPath);
  const Ref<C_TPSAccessoryPath> path = screen->currentAPath;
  EXPECT_TRUE(screen->TargetIndicatorPanelRect->ActiveSelf());
  EXPECT_EQ(screen->temp, path->TT) << "the camera looks at the model's centre";
  // Each marker button carries the component that keeps it over a point of the model; this reads
  // which point and which camera it was given.
  const auto follows = [](const Ref<Button>& marker) {
    return marker->GetGameObject()->GetComponent<TargetIndicator>();
  };
  EXPECT_EQ(follows(screen->targetIndicator)->objectToFollow, path->Full);
  EXPECT_EQ(follows(screen->targetIndicatorStepByStep)->objectToFollow, path->StepByStep);
  EXPECT_EQ(follows(screen->targetIndicator)->mainCamera, screen->cameraRender);
  // The rig glides to the model instead of jumping, so the test allows twelve seconds before it
  // compares positions.
  d.Advance(12.0f);
  EXPECT_LT((screen->cameraRotation->Position() - path->TT->Position()).Magnitude(), 0.01f)
      << "the rig has come to the model";
}

// The screen offers a download only when three things hold: the package is in the manifest, its
// file is not on the device and there is a network. The cases break the first and the last in
// turn.
TEST_F(TurretScreen, APurchaseOrEquipOpensTheDownloadScreenOnlyForAListedPackageTheDeviceLacks) {
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  List<Ref<CM::MetaFile>> manifest = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(manifest);
  // Package names are "fp_turret" followed by the id, so this entry matches id 777 and leaves 778
  // unlisted.
  const std::string listed = "fp_turret777";
  auto entry = New<CM::MetaFile>();
  entry->Name = Str(listed);
  entry->Version = 3;
  manifest->push_back(entry);
  // The manifest is shared by the whole process, so the added entry is taken out again even when
  // an ASSERT ends the test early. It is found by its name.
  struct Unlist {
    List<Ref<CM::MetaFile>> files;
    ~Unlist() {
      std::erase_if(*files, [](const Ref<CM::MetaFile>& f) { return f && f->Name.ValueOr("") == "fp_turret777"; });
    }
  } unlist{manifest};
  struct Case {
    const char* name;
    int32_t id;
    bool online, offered;
  } cases[] = {
      {"listed and not on the device", 777, true, true},
      {"offline nothing is offered", 777, false, false},
      {"not in the manifest", 778, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording offers(Message(SetOf(screen->SocketO), "ShowDownloadAssetBundleStatus"));
    Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    // The purchase check runs first and the equip check second, which fixes the order of the two
    // recorded calls read below.
    for (bool equip : {false, true}) screen->CheckAssetBundle(c.id, equip);
    ASSERT_EQ(offers.Calls().size(), c.offered ? 2u : 0u);
    if (!c.offered) continue;
    EXPECT_EQ(offers.Calls()[0][0], listed);
    EXPECT_EQ(offers.Calls()[0][1], "false") << "the unlocking caption after a purchase";
    EXPECT_EQ(offers.Calls()[1][1], "true") << "the loading caption after an equip";
  }

  // An accepted equip checks the shown turret's package; a refused one checks nothing.
  using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  entry->Name = Str("fp_turret" + std::to_string(turretId_));
  for (ReturnCode code : {ReturnCode::LockedItem, ReturnCode::OK}) {
    Recording offers(Message(SetOf(screen->SocketO), "ShowDownloadAssetBundleStatus"));
    // Hands the screen an answer directly, without a request, so that both outcomes can be tried
    // on the same screen.
    screen->Answered("EquipTurret", code);
    // Whether this turret's package file is present depends on the device running the test, so the
    // expected count is worked out and not fixed.
    const bool onDevice = VMF_FileHelper::Exists(entry->Name, true);
    EXPECT_EQ(offers.Calls().size(), code == ReturnCode::OK && !onDevice ? 1u : 0u);
  }
  // The clean-up finds the entry by this name; under the turret's name it would stay in the shared
  // manifest.
  entry->Name = Str(listed);
  d.Settle();
}

// There are two ways into the view without panels: holding, which ends on release, and a button
// that switches it on and off. Each change also tells the top bar to hide or show.
TEST_F(TurretScreen, TheSoloViewFadesThePanelsAndTheTopBarByHoldOrButton) {
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  const std::vector<Ref<CanvasGroup>> groups = {screen->InfoGroup, screen->upgradeGroupCanvas, screen->byGroupCanvas,
                                                screen->TargetIndicatorPanelRectCanvas};
  for (const Ref<CanvasGroup>& g : groups) ASSERT_TRUE(g);
  Recording topBar(Message(SetOf(screen->SocketO), "ShowTopBar"));
  // Compares exactly, without a tolerance, so a fade has to end on its target value.
  const auto alphaIs = [&](float alpha) {
    for (const Ref<CanvasGroup>& g : groups)
      if (g->Alpha() != alpha) return false;
    return true;
  };
  Ref<GameObject> stat = GameObject::Create("Stat");
  screen->HoldPressed({stat});
  // Half a second for the hold to count, then the time of the fade.
  d.Advance(0.5f + C_LArsenalTurret::kSoloFadeSeconds);
  EXPECT_TRUE(screen->OnViewSolo);
  EXPECT_TRUE(alphaIs(0)) << "only the model shows";
  screen->HoldReleased();
  d.Advance(C_LArsenalTurret::kSoloFadeSeconds + 0.1f);
  EXPECT_TRUE(alphaIs(1));

  // The first press of the solo button hides the panels and their input, the next shows them.
  screen->ViewInfoSoloBtn->onClick.Invoke();
  d.Advance(C_LArsenalTurret::kSoloFadeSeconds + 0.1f);
  EXPECT_TRUE(alphaIs(0));
  // Alpha alone would leave invisible buttons that still take presses, so the input has to be
  // blocked as well.
  EXPECT_FALSE(screen->InfoGroup->blocksRaycasts);
  // Faded, a hold starts nothing.
  screen->HoldPressed({stat});
  d.Advance(0.5f);
  EXPECT_FALSE(screen->OnViewSolo);
  screen->HoldReleased();
  screen->ViewInfoSoloBtn->onClick.Invoke();
  d.Advance(C_LArsenalTurret::kSoloFadeSeconds + 0.1f);
  EXPECT_TRUE(alphaIs(1));
  // Hold, release and two button presses make four calls, alternating hide and show. The hold
  // tried while the panels were faded must add none.
  ASSERT_EQ(topBar.Calls().size(), 4u);
  EXPECT_EQ(topBar.Calls()[0][0], "0");
  EXPECT_EQ(topBar.Calls()[1][0], "1");
  EXPECT_EQ(topBar.Calls()[2][0], "0");
  EXPECT_EQ(topBar.Calls()[3][0], "1");

  // Under another layer a hold starts nothing.
  d.Command("ShowArsenalShield", ConfigDataHelper::GetAllArmor()->front());
  d.Settle();
  screen->HoldPressed({stat});
  d.Advance(0.5f);
  EXPECT_FALSE(screen->OnViewSolo);
  screen->HoldReleased();
}

// Covers the two timed effects: the success panel after a completed step, and the countdown
// running down quickly after a watched video. In both the screen is in a passing state that has to
// clear itself.
TEST_F(TurretScreen, AStepReachedPlaysTheSuccessEffectAndAnAdCutPlaysOutOnTheCountdown) {
  auto service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  ads->service = service;
  d.engine().Step();
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  kTurretGoldStep(*screen)->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  // The step block gives way to the success panel for a while, then the screen is rebuilt.
  EXPECT_TRUE(screen->effectUpgrade->ActiveSelf());
  EXPECT_TRUE(screen->EffectUpgrade2->ActiveSelf());
  EXPECT_TRUE(screen->upgradeSuccess->ActiveSelf());
  EXPECT_FALSE(screen->upgradeGroup->ActiveSelf());
  EXPECT_FALSE(screen->TargetIndicatorPanelRect->ActiveSelf());
  EXPECT_EQ(screen->upgradeGroupCanvas->Alpha(), 0.0f);
  // Together with the tenth of a second above, this is long enough for the success panel to close
  // and the screen to be rebuilt.
  d.Advance(2.6f);
  EXPECT_FALSE(screen->effectUpgrade->ActiveSelf());
  EXPECT_FALSE(screen->upgradeSuccess->ActiveSelf());
  EXPECT_TRUE(screen->upgradeGroup->ActiveSelf());
  EXPECT_EQ(screen->upgradeGroupCanvas->Alpha(), 1.0f);
  EXPECT_TRUE(screen->TargetIndicatorPanelRect->ActiveSelf());
  EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 1");

  // A cut of half the running step plays out over a second after the pulse comes in.
  for (const Ref<CM::TurretUpgradeInfo>& row : *turret_->UpgradeInfos) row->UpgradeInfo->Time1Video = 1800;
  kTurretCashStep(*screen)->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  ASSERT_TRUE(Shown(screen->adButton));
  // The device is online just for the press that asks for the video; the rest of the test runs
  // offline as before.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  service->SetRewardedAvailable(true);
  screen->adButton->onClick.Invoke();
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Settle();
  ASSERT_TRUE(screen->onUpgrading) << "the cut plays";
  ASSERT_TRUE(screen->reduceTimeAudio);
  EXPECT_FALSE(screen->reduceTimeAudio->IsPlaying()) << "silent while the pulse comes in";
  // Long enough for the pulse to have come in, short enough for the time to be still running down.
  d.Advance(0.3f);
  EXPECT_TRUE(screen->reduceTimeAudio->IsPlaying());
  EXPECT_EQ(screen->reduceTimeEffect->Alpha(), 1.0f) << "the pulse holds while the time runs down";
  EXPECT_EQ(screen->timeCountDownTxt->fontSize, 35);
  const std::string during = TextOf(screen->timeCountDownTxt);
  // The texts are compared as strings, which orders times correctly because every field has two
  // digits. A cut of 1800 seconds runs from 01:00:00 towards 00:30:00, so a reading in the middle
  // lies between them.
  EXPECT_LT(during, "01:00:00");
  EXPECT_GT(during, "00:30:00") << during;
  screen->adButton->onClick.Invoke();  // no second video while it plays
  // With the 0.3 seconds above this passes the end of the effect, after which sound, pulse and
  // font size must all be back to rest.
  d.Advance(1.2f);
  d.Settle();
  EXPECT_FALSE(screen->onUpgrading);
  EXPECT_FALSE(screen->reduceTimeAudio->IsPlaying()) << "stopped once the time has run down";
  EXPECT_EQ(screen->reduceTimeEffect->Alpha(), 0.0f);
  EXPECT_EQ(screen->timeCountDownTxt->fontSize, 30);
  screen->OnBack();
  d.Settle();
}

// A running step is marked in one of two ways: a shader switch on the model's own meshes, or, at
// the lowest quality level, a picture over it. The mark must go when the step is finished.
TEST_F(TurretScreen, ARunningStepMarksTheModelByItsQualityLevel) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  // Read before the cases change it; the quality level is global and would otherwise carry over
  // into later tests.
  const int quality = QualitySettings::GetQualityLevel();
  struct Restore {
    int quality;
    ~Restore() {
      MenuModelSource::Install(nullptr);
      QualitySettings::SetQualityLevel(quality);
    }
  } restore{quality};
  models->Add(MenuModelKind::Turret, turretId_, true);
  Own(true, 100000);
  Ref<C_LArsenalTurret> screen = Open();
  ASSERT_TRUE(screen);
  for (int i = 0; i < 20 && !screen->currentAPath; ++i) d.Advance(0.05f);
  ASSERT_TRUE(screen->currentAPath);
  // One mesh whose shader burns, one whose shader has no such property.
  auto burns = std::make_shared<Shader>("Burn", std::vector<ShaderProperty>{{"_OnOff"}});
  Ref<GameObject> model = screen->arsenalTurretInfo->GetItemClone();
  Ref<MeshRenderer> burning = GameObject::Create("Body", model->GetTransform())->AddComponent<MeshRenderer>();
  burning->SetSharedMaterial(std::make_shared<Material>(burns));
  Ref<MeshRenderer> plain = GameObject::Create("Base", model->GetTransform())->AddComponent<MeshRenderer>();
  // A material without a shader has no properties, so setting the switch on it must be skipped
  // without adding one.
  plain->SetSharedMaterial(std::make_shared<Material>(nullptr));
  // Replaces the model's own list, so the screen marks exactly these two meshes.
  screen->currentAPath->meshRenderer = {burning, plain};

  struct Case {
    const char* name;
    int quality;
    float burn;
    bool picture;
  } cases[] = {{"above the lowest quality the model burns", 2, 1, false},
               {"at the lowest the picture shows instead", 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualitySettings::SetQualityLevel(c.quality);
    Own(true, 100000);
    // Own has put the turret back to level 0; the reload makes the open screen offer the first
    // step again.
    screen->SetTurretId(turretId_);
    d.Advance(0.1f);
    kTurretCashStep(*screen)->onClick.Invoke();
    d.Settle();
    d.Advance(1.2f);
    EXPECT_FLOAT_EQ(burning->GetMaterial()->GetFloat("_OnOff"), c.burn);
    EXPECT_FALSE(plain->GetMaterial()->HasProperty("_OnOff"));
    // Picture and burning exclude each other: one case expects 1 and no picture, the other 0 and
    // the picture.
    EXPECT_EQ(screen->upgradingEffect->ActiveSelf(), c.picture);
    // Finished now: the mark goes at once.
    kTurretGoldStep(*screen)->onClick.Invoke();
    d.Settle();
    d.Advance(0.1f);
    EXPECT_FLOAT_EQ(burning->GetMaterial()->GetFloat("_OnOff"), 0);
    EXPECT_FALSE(screen->upgradingEffect->ActiveSelf());
    // Lets the success effect of the finished step play out, since it hides the step buttons that
    // the next case presses.
    d.Advance(2.6f);
  }
}

}  // namespace
}  // namespace meta_test
