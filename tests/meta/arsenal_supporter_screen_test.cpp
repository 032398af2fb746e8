// The supporter detail screen booted in the menus on the packaged configuration, offline, through
// the real data manager and the on-device database: each way of upgrading a supporter and what the
// player sees and pays after it, the two views, another player's supporter, and the rewarded video
// that pays only this screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/io/Network.h"
#include "engine/render/Render.h"
#include "meta/items/ArsenalSupporter.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Spy;
using Account = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;
using Panel = ArsenalSupporterInfo;

// What the player presses on the supporter screen: the panel's buttons by slot, the markers.
using Tap = Ref<Button> (*)(C_LArsenalSupporter&);
// A running step's finish-now offer takes the gold step's place.
const Tap kGoldStep = [](C_LArsenalSupporter& s) {
  // These lambdas capture nothing and so convert to the plain function pointer Tap, which lets a
  // case list its presses. The button is looked up at the time of the press, on the screen then
  // open.
  return Panel::GetButton(s.arsenalSupporterInfo->buttons, Panel::kGoldStep);
};
const Tap kCashStep = [](C_LArsenalSupporter& s) {
  return Panel::GetButton(s.arsenalSupporterInfo->buttons, Panel::kCashStep);
};
const Tap kUpgradeAll = [](C_LArsenalSupporter& s) {
  return Panel::GetButton(s.arsenalSupporterInfo->buttons, Panel::kUpgradeAll);
};
// The marker is a button of the screen and not of the panel. It has the same type so that a case
// can press it first to bring up the upgrade-all view.
const Tap kAllMarker = [](C_LArsenalSupporter& s) { return s.targetIndicator; };
Ref<Text> TextAt(C_LArsenalSupporter& s, Panel::TextSlot slot) {
  return Panel::GetButton(s.arsenalSupporterInfo->buttonText, slot);
}

// Fixture of the supporter screen tests. SetUp fixes one supporter's steps, prices and times; Own
// then resets the account, Open shows the screen, and the tests press buttons and compare the
// screen with the stored Record. The boot leaves the device offline, so upgrades are answered from
// the on-device database.
class SupporterScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<int32_t> ids = ConfigDataHelper::GetAllSupporterId();
    ASSERT_TRUE(ids && !ids->empty());
    supporterId_ = ids->front();
    supporter_ = keep_.Keep(ConfigDataHelper::GetSupporterById(supporterId_));
    ASSERT_TRUE(supporter_);
    // Five hour-long steps over the first row, each 200 gold or 100 cash; a video cuts 5 minutes.
    supporter_->UpgradeGoldPrice = 1000;
    supporter_->UpgradeCashPrice = 500;
    supporter_->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
    // Times are in seconds: 3600 shows as 01:00:00 and a video's 300 as "5 min". The rows have no
    // attributes; the stat and model tests add their own.
    for (int i = 0; i < 6; ++i) {
      auto step = New<CM::UpgradeInfo>();
      step->Time = 3600;
      step->Time1Video = 300;
      auto row = New<CM::SupporterUpgradeInfo>();
      row->UpgradeInfo = step;
      supporter_->UpgradeInfos->push_back(row);
    }
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // Finishing a running step costs this share of its gold price: 0.5 * 200 = 100 when none of
    // its time has run.
    prices->DownTimePercent = 0.5f;
    // Both tables are keyed by the number of rows, six, and hold one entry per row. The packaged
    // entry is removed first in each.
    prices->LevelUpradeTree->Remove(6);
    prices->LevelUpradeTree->Add(6, NewList<float>({0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
    // Cash prices come from a table of amounts of their own, 100 for each step.
    prices->CashUpradeBase->Remove(6);
    prices->CashUpradeBase->Add(6, NewList<int32_t>({100, 100, 100, 100, 100, 100}));
  }

  void TearDown() override { Network::SetInternetReachability(reachability_); }

  // The supporter held at level 0 (a step always succeeds) with this purse.
  void Own(int32_t gold) {
    // The cached account and the database's account must start equal: the screen shows one and the
    // offline upgrade is worked out on the other. Each receives a separate record, since Held
    // makes a new one per call.
    for (auto* a : {Cached().Get(), C_LocalDatabaseManager::NeedAccount().Get()}) {
      a->AccountInfo->Gold = gold;
      a->AccountInfo->Cash = 100000;
      if (!a->SupporterInfos) a->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
      // Takes out the record a previous case has upgraded, so that exactly one remains, back at
      // level 0.
      std::erase_if(*a->SupporterInfos, [&](const Ref<CM::SupporterInfo>& s) { return s && s->Id == supporterId_; });
      a->SupporterInfos->push_back(Held(0));
    }
  }
  Ref<CM::SupporterInfo> Held(int32_t level) const {
    auto held = New<CM::SupporterInfo>();
    held->Id = supporterId_;
    held->Level = level;
    // A full success rate rules chance out of the upgrade tests.
    held->Rate = 100.0f;
    // An end time a day in the past means that no step is running when the screen opens.
    held->UpgradeTime = DateTime::UtcNow().AddDays(-1);
    return held;
  }
  Account Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }
  // Looks the record up afresh in the cached account at each call, so a record replaced by an
  // upgrade is seen; null if the supporter is not held.
  Ref<CM::SupporterInfo> Record() {
    for (const Ref<CM::SupporterInfo>& s : *Cached()->SupporterInfos)
      if (s->Id == supporterId_) return s;
    return nullptr;
  }
  template <class... A>
  Ref<C_LArsenalSupporter> Open(std::string_view command, const A&... args) {
    d.Command(command, args...);
    d.Settle();
    Ref<E_LArsenalSupporter> layer = d.Layer<E_LArsenalSupporter>();
    // Reports a missing layer with the names on the stack and then returns null, as ASSERT cannot
    // be used in a function that returns a value. Callers assert on the result.
    EXPECT_TRUE(layer && layer->C_LArsenalSupporter) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalSupporter : nullptr;
  }
  Ref<C_LArsenalSupporter> Open() { return Open("ShowArsenalSupporter", supporter_); }
  // HideAllLayer after the check clears other layers the case opened, such as a refusal's dialog,
  // before the next case begins.
  void Close(const Ref<C_LArsenalSupporter>& screen) {
    screen->OnBack();  // the top bar's back closes the screen
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalSupporter>());
    d.Command("HideAllLayer");
    d.Settle();
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  // Reads the button's own flag only. A button can be shown by this test and still be invisible
  // inside a hidden group, which is why presses are checked with Offered instead.
  static bool Shown(const Ref<Button>& b) { return b->GetGameObject()->ActiveSelf(); }
  // The button and every group it sits in are shown.
  static bool Offered(const Ref<Button>& b) { return b && b->GetGameObject()->ActiveInHierarchy(); }

  // The offline boot takes the device off the network; the programme's other tests expect it back.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  int32_t supporterId_ = 0;
  Ref<CM::Supporter> supporter_;
};

// Each case starts from a reset account, makes its presses and checks twice: right after the
// answer for level, charge and effect, and again when the effect is over for what the screen
// settles on. A cash step stores level 1 at once but keeps showing level 0 until its hour is up.
TEST_F(SupporterScreen, EachUpgradeShowsAndChargesWhatItOffered) {
  struct Case {
    const char* name;
    int32_t gold;
    std::vector<Tap> taps;  // each tap twice before the answer: one call goes out
    int32_t level;          // the stored level after the taps
    int32_t shown;          // the level the stars show
    int32_t goldSpent, cashSpent;
    bool effect;    // the level-up effect plays on the answer
    bool counting;  // a step is counting down once the effect is over
    int refusals;   // confirm dialogs (not enough gold)
  };
  const Case cases[] = {
      {"a gold step completes at once", 100000, {kGoldStep}, 1, 1, 200, 0, true, false, 0},
      {"a cash step runs, the old level shows", 100000, {kCashStep}, 1, 0, 0, 100, false, true, 0},
      {"a running step finished now for half its gold", 100000, {kCashStep, kGoldStep}, 1, 1, 100, 100, true, false, 0},
      {"upgrade all buys every step", 100000, {kAllMarker, kUpgradeAll}, 5, 5, 1000, 0, true, false, 0},
      {"a gold step without the gold", 150, {kGoldStep}, 0, 0, 0, 0, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.gold);
    Ref<C_LArsenalSupporter> screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 0");
    EXPECT_EQ(TextOf(screen->nextLevelTxt), "Level 1");
    // 0.2 * 1000 gold, and 100 cash from the cash table.
    EXPECT_EQ(TextOf(TextAt(*screen, Panel::kGoldStepText)), "200");
    EXPECT_EQ(TextOf(TextAt(*screen, Panel::kCashStepText)), "100");
    EXPECT_EQ(TextOf(screen->waitTimeTxt), "01:00:00");
    // Listens from before the first press, so the refusal of the case without enough gold is
    // counted.
    Spy refused(Message(SetOf(screen->SocketO), "ShowPopupConfirm"));
    for (Tap tap : c.taps) {
      // Checked before every press of the list: finishing a running step depends on the gold
      // button still being offered after the cash step.
      ASSERT_TRUE(Offered(tap(*screen)));
      tap(*screen)->onClick.Invoke();
      // Second press before Settle, while the first is still unanswered. Were it accepted, the
      // purse below would be charged twice.
      tap(*screen)->onClick.Invoke();
      d.Settle();
      d.Advance(0.1f);
    }
    EXPECT_EQ(Record()->Level, c.level);
    // Finishing a running step costs 100 cash to start plus 0.5 * 200 = 100 gold to end it;
    // upgrading all costs 5 * 200 = 1000 gold.
    EXPECT_EQ(Cached()->AccountInfo->Gold, c.gold - c.goldSpent);
    EXPECT_EQ(Cached()->AccountInfo->Cash, 100000 - c.cashSpent);
    EXPECT_EQ(refused.Count(), c.refusals);
    EXPECT_EQ(screen->effectUpgrade->ActiveSelf(), c.effect);
    EXPECT_EQ(screen->upgradeGroup->ActiveSelf(), !c.effect) << "the panel gives way to the effect";
    // Runs just past the effect, after which the panel must be back whether or not the effect was
    // played.
    d.Advance(C_LArsenalSupporter::kEffectSeconds + 0.1f);
    d.Settle();
    EXPECT_FALSE(screen->effectUpgrade->ActiveSelf());
    EXPECT_TRUE(screen->upgradeGroup->ActiveSelf());
    // The stars follow the level reached, so for the running cash step they stay at 0 although the
    // record already says 1.
    EXPECT_EQ(screen->accessoryLevel->accessoryLevel, c.shown);
    EXPECT_EQ(screen->upgradeStep->ActiveSelf(), c.counting);
    EXPECT_EQ(Shown(screen->adButton), c.counting);
    if (c.counting) {
      EXPECT_EQ(TextOf(screen->currentLevelTxt), "Level 0");
      EXPECT_FALSE(Offered(kCashStep(*screen))) << "no second step while one runs";
      // The gold button stays because it now offers to finish the running step.
      EXPECT_TRUE(Offered(kGoldStep(*screen)));
      EXPECT_EQ(TextOf(TextAt(*screen, Panel::kGoldStepText)), "100")
          << "half the running step's gold, nothing run yet";
      EXPECT_EQ(TextOf(TextAt(*screen, Panel::kOldGoldStepText)), "");
      EXPECT_EQ(TextOf(screen->speedUpTimeTxt), "5 min");
      const std::string left = TextOf(screen->timeCountDownTxt);
      // The exact second depends on the time the test itself takes, so any reading within the
      // first minute is accepted.
      EXPECT_TRUE(left == "01:00:00" || left.rfind("00:59:", 0) == 0) << left;
    }
    // At the last level there is nothing left to choose.
    EXPECT_EQ(Shown(screen->targetIndicator), c.level < 5);
    Close(screen);
  }
}

// Walks through the two views on one open screen. The steps build on each other: the upgrade-all
// view chosen first is the one that must light up again after the covering layers have gone.
TEST_F(SupporterScreen, TheMarkersChooseTheViewAndACoveredScreenLightsItsViewAgain) {
  Own(100000);
  Ref<C_LArsenalSupporter> screen = Open();
  ASSERT_TRUE(screen);
  ArsenalSupporterInfo& panel = *screen->arsenalSupporterInfo;
  EXPECT_FALSE(panel.isUpgradeAll) << "the step view is chosen on opening";
  EXPECT_TRUE(panel.upgradeGroup->ActiveSelf());
  EXPECT_FALSE(panel.upgradeAllGroup->ActiveSelf());
  EXPECT_TRUE(screen->targetIndicatorStepByStepCheck->ActiveSelf());
  EXPECT_FALSE(screen->targetIndicatorCheck->ActiveSelf());
  // Five steps at 200 gold, written with a thousands separator.
  EXPECT_EQ(TextOf(TextAt(*screen, Panel::kUpgradeAllText)), "1,000");

  screen->targetIndicator->onClick.Invoke();
  EXPECT_TRUE(panel.upgradeAllGroup->ActiveSelf());
  EXPECT_FALSE(panel.upgradeGroup->ActiveSelf());
  EXPECT_TRUE(screen->targetIndicatorCheck->ActiveSelf());
  EXPECT_FALSE(screen->targetIndicatorStepByStepCheck->ActiveSelf());
  EXPECT_FALSE(panel.ShowUpgradeALl(true)) << "the same view again changes nothing";

  // A covering layer hides the content; closing it lights the chosen view's marker again.
  screen->targetIndicatorCheck->SetActive(false);
  // The layers are bare objects told apart by name; they are handed to the screen's callbacks
  // directly instead of being opened through the menus.
  Ref<E_VMF_UI_Layer> quest = GameObject::Create("E_LQuest")->AddComponent<E_VMF_UI_Layer>();
  Ref<E_VMF_UI_Layer> popup = GameObject::Create("E_LPopupConfirm")->AddComponent<E_VMF_UI_Layer>();
  screen->OnLayerCreate(quest);
  // The same layer is reported twice, so the screen has to count openings: two now, one after the
  // first closing, and the content returns at zero.
  screen->OnLayerCreate(quest);
  screen->OnLayerCreate(popup);  // a popup covers nothing
  EXPECT_FALSE(screen->ContentObj->ActiveSelf());
  screen->OnLayerDestroy(quest);
  // The popup was not counted on opening, so its closing must not lower the count either; if it
  // did, the content would come back one layer too early.
  screen->OnLayerDestroy(popup);
  EXPECT_FALSE(screen->ContentObj->ActiveSelf()) << "one of two still open";
  screen->OnLayerDestroy(quest);
  EXPECT_TRUE(screen->ContentObj->ActiveSelf());
  // The mark was switched off by hand before the layers came, so finding it lit shows that the
  // screen restored it.
  EXPECT_TRUE(screen->targetIndicatorCheck->ActiveSelf());

  screen->targetIndicatorStepByStep->onClick.Invoke();
  EXPECT_TRUE(panel.upgradeGroup->ActiveSelf());
  EXPECT_TRUE(screen->targetIndicatorStepByStepCheck->ActiveSelf());
  EXPECT_FALSE(screen->targetIndicatorCheck->ActiveSelf());

  // The solo button fades the interface and the top bar out, then back in.
  Spy topBar(Message(SetOf(screen->SocketO), "ShowTopBarAlpha"));
  screen->ViewInfoSoloBtn->onClick.Invoke();
  // Slightly longer than the fade, so that the alpha has reached its end value and can be compared
  // exactly.
  d.Advance(C_LArsenalSupporter::kSoloFadeSeconds + 0.1f);
  EXPECT_EQ(screen->InfoGroup->Alpha(), 0.0f);
  // While the interface is faded out by the button, its invisible controls must not take touches.
  EXPECT_FALSE(screen->InfoGroup->blocksRaycasts);
  screen->ViewInfoSoloBtn->onClick.Invoke();
  d.Advance(C_LArsenalSupporter::kSoloFadeSeconds + 0.1f);
  EXPECT_EQ(screen->InfoGroup->Alpha(), 1.0f);
  // One message for the fade out and one for the fade back in.
  EXPECT_EQ(topBar.Count(), 2);
  Close(screen);
}

TEST_F(SupporterScreen, AnotherPlayersSupporterShowsTheirLevelAndNoUpgrade) {
  Own(100000);
  // Level 3 against the own level 0, so the stars tell whose record is shown.
  Ref<C_LArsenalSupporter> screen = Open("ShowArsenalWithSupporterInfo", supporter_, Held(3));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->accessoryLevel->accessoryLevel, 3) << "their level, not the own 0";
  EXPECT_FALSE(Shown(screen->targetIndicator));
  EXPECT_FALSE(Shown(screen->targetIndicatorStepByStep));
  EXPECT_FALSE(screen->upgradeGroup->ActiveSelf());
  Close(screen);
}

// Starts a cash step, then offers it in turn a reward without a ticket, a foreign ticket and the
// screen's own video, and checks the stored end time after them. The cut is written to the account
// at once, while the countdown plays it out over about a second.
TEST_F(SupporterScreen, OnlyTheScreensOwnVideoCutsTheRunningStep) {
  auto service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  ads->service = service;
  // The ad manager must be running with its service before the screen opens, hence one engine step
  // here.
  d.engine().Step();
  Own(100000);
  // A cut of half the step plays out over a second.
  (*supporter_->UpgradeInfos)[1]->UpgradeInfo->Time1Video = 1800;
  Ref<C_LArsenalSupporter> screen = Open();
  ASSERT_TRUE(screen);
  kCashStep(*screen)->onClick.Invoke();
  d.Settle();
  d.Advance(0.1f);
  ASSERT_TRUE(Shown(screen->adButton));
  // The reference for what follows: unchanged means no reward was taken, changed means a cut was
  // made.
  const DateTime end = Record()->UpgradeTime;

  // A video another screen asked for, or one without a ticket, cuts nothing here.
  ads->OnVideoRewarded.Publish();
  int other = 0;
  // Right kind of reward, wrong owner: the address of a local variable is not one the screen has
  // given out.
  ads->OnTicketRewarded.Publish(AdmobManager::RewardTicket{99, AdmobManager::RewardedVideoType::UnlockUpgrade, &other});
  d.Settle();
  d.Advance(0.1f);
  EXPECT_EQ(Record()->UpgradeTime, end);
  EXPECT_TRUE(screen->upgradeStep->ActiveSelf());

  // The loading states of a video read on the ad button, published off the main loop.
  std::thread([&] { ads->OnVideoRequest.Publish(); }).join();
  EXPECT_FALSE(screen->loadingObj->ActiveSelf()) << "shown on the main loop only";
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->upgradeText), "LOADING");
  EXPECT_TRUE(screen->loadingObj->ActiveSelf());
  ads->OnVideoFailedToLoad.Publish();
  d.Advance(0.1f);
  EXPECT_EQ(TextOf(screen->upgradeText), "RELOAD");
  EXPECT_FALSE(screen->loadingObj->ActiveSelf());

  // The screen's own video: one cut, played out on the count-down, then the screen shows the step
  // as the account has it.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  service->SetRewardedAvailable(true);
  screen->adButton->onClick.Invoke();
  // The network is on for the press alone, as the video needs it. Going offline again before
  // Settle has the reward handled in the same offline state as the rest of the test.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Settle();
  EXPECT_TRUE(screen->onUpgrading) << "the cut plays";
  EXPECT_FALSE(screen->reduceTimeAudio->IsPlaying()) << "silent while the pulse comes in";
  // The service still has a video to give, so it is the running cut that must turn this press
  // away.
  screen->adButton->onClick.Invoke();  // no second video while it plays
  // The account has the new end time although the screen is still counting down to it.
  EXPECT_NE(Record()->UpgradeTime, end);
  // Far enough for the pulse to have come in, yet well inside the second the cut takes to play.
  d.Advance(0.3f);
  EXPECT_EQ(screen->reduceTimeEffect->Alpha(), 1.0f) << "the pulse holds while the time runs down";
  EXPECT_EQ(screen->timeCountDownTxt->fontSize, 35);
  EXPECT_TRUE(screen->reduceTimeAudio->IsPlaying());
  // 1.5 seconds in all since the reward, past the end of the animation.
  d.Advance(1.2f);
  d.Settle();
  EXPECT_FALSE(screen->onUpgrading);
  EXPECT_EQ(screen->reduceTimeEffect->Alpha(), 0.0f);
  EXPECT_FALSE(screen->reduceTimeAudio->IsPlaying());
  // The rest of the step is decided by the record and not assumed: if it still runs, the stars
  // stay at 0 and the countdown remains, otherwise level 1 is shown.
  const bool stillRuns = Record()->UpgradeTime > DateTime::UtcNow();
  EXPECT_EQ(screen->upgradeStep->ActiveSelf(), stillRuns);
  EXPECT_EQ(screen->accessoryLevel->accessoryLevel, stillRuns ? 0 : 1);
  Close(screen);
}

// First reads the texts in both views, then shows the rows for four supporter kinds. A text reads
// as current value, coloured gain, and the last level's value as the maximum.
TEST_F(SupporterScreen, TheStatBarsShowTheRowsOfTheKindWithTheChosenGain) {
  using Kind = Korvane::ConfigData::Enums::BoosterType;
  // Levels 0..5: units 2 -> 4 at the top, calls 1 more at each level, cooldown 30 -> 20 s, range
  // 0 at the top (its text maximum falls back to the current value).
  for (int i = 0; i < 6; ++i) {
    // Set before the screen opens, as the rows made in SetUp have no attributes to show.
    auto a = New<CM::SupporterAttribute>();
    a->Quantity = i < 5 ? 2 : 4;
    a->Amount = 1 + i;
    a->Cooldown = 30 - 2 * i;
    a->HP = 100 + 10 * i;
    a->HealthRegen = 5.0f;
    a->Damage = 50;
    a->Range = i < 5 ? 40 : 0;
    (*supporter_->UpgradeInfos)[static_cast<size_t>(i)]->SupporterAttribute = a;
  }
  Own(100000);
  Ref<C_LArsenalSupporter> screen = Open();
  ASSERT_TRUE(screen);
  SupporterStatBars& bars = *screen->arsenalSupporterInfo;
  // A row is hidden through its parent object, so the check goes up from the value text instead of
  // asking the text itself.
  auto shown = [](const WeaponAbility& row) {
    return row.currentValue->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
  };
  // Level 0 allows 1 call and level 1 allows 2, hence +1; the top level allows 6.
  EXPECT_EQ(TextOf(bars.boosterQuantity.currentValue), "1 <color=#1EFF00FF>+1</color>/6") << "the next level's gain";
  // The gain is a difference and is negative here: 28 - 30 = -2, with 20 as the best value.
  EXPECT_EQ(TextOf(bars.cooldown.currentValue), "30 <color=#1EFF00FF>-2</color>/20") << "a shorter cooldown";
  // Level 1 has the same range of 40, so there is no gain part. The top level's 0 cannot serve as
  // a maximum, so the current 40 stands in for it.
  EXPECT_EQ(TextOf(bars.range.currentValue), "40/40");
  EXPECT_GT(bars.cooldown.progressBar->FillAmount(), 0.0f);

  screen->targetIndicator->onClick.Invoke();  // the upgrade-all view: the gain up to the top
  // In this view the gain runs to the last level: 6 - 1 = 5 calls.
  EXPECT_EQ(TextOf(bars.boosterQuantity.currentValue), "1 <color=#1EFF00FF>+5</color>/6");
  // Units stay at 2 until the last level, so this gain of 4 - 2 appears only in the upgrade-all
  // view.
  EXPECT_EQ(TextOf(bars.quantity.currentValue), "2 <color=#1EFF00FF>+2</color>/4");

  struct Case {
    Kind kind;
    bool healthRows, quantityRow, rocketRow;
  };
  const Case cases[] = {
      {Kind::RepairKit, true, true, false},
      {Kind::ArmySupport, false, true, false},
      {Kind::HelicopterSupport, false, true, false},
      {Kind::Airdrop, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    supporter_->BoosterType = c.kind;
    // Switches the four rows on again, so that a row hidden for the previous kind cannot pass for
    // one hidden by this call.
    for (WeaponAbility* row : {&bars.healthRegen, &bars.health, &bars.quantity, &bars.rocketAmount})
      row->EnableParent(true);
    bars.ShowItemCurrent(supporter_, 0);
    EXPECT_EQ(shown(bars.healthRegen), c.healthRows);
    EXPECT_EQ(shown(bars.health), c.healthRows);
    EXPECT_EQ(shown(bars.quantity), c.quantityRow);
    EXPECT_EQ(shown(bars.rocketAmount), c.rocketRow);
    if (c.rocketRow) {
      // Quantity is 2 at level 0 and 4 at the top; for this kind it is written to the rocket row
      // and the ordinary quantity row is hidden.
      EXPECT_EQ(TextOf(bars.rocketAmount.currentValue), "2/4") << "the units counted as rockets";
    }
  }
  Close(screen);
}

// Feeds the press with a prepared list of hit objects instead of real touches. The cases bracket
// the delay: 0.2 s is too short, 0.5 s is enough, and 2 s on a forbidden control still does
// nothing.
TEST_F(SupporterScreen, AHeldPressFadesTheInterfaceUntilItsReleaseUnlessItStartsOnANotHoldControl) {
  Own(100000);
  Ref<C_LArsenalSupporter> screen = Open();
  ASSERT_TRUE(screen);
  Ref<GameObject> stat = GameObject::Create("Stat");
  Ref<GameObject> button = GameObject::Create("Upgrade");
  // The tag bars the hold even if another object in the same list is free of it, as the third case
  // has both.
  button->SetTag("NotHold");
  Spy topBar(Message(SetOf(screen->SocketO), "ShowTopBarAlpha"));
  struct Case {
    const char* name;
    std::vector<Ref<GameObject>> hits;
    float held;
    bool solo;
  } cases[] = {
      {"held on the model", {stat}, 0.5f, true},
      {"released too soon", {stat}, 0.2f, false},
      {"a control that must not start it", {stat, button}, 2.0f, false},
  };
  int fades = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->HoldPressed(c.hits);
    d.Advance(c.held);
    EXPECT_EQ(screen->OnViewSolo, c.solo);
    if (c.solo) {
      // The time for the fade itself, counted after the hold has already been recognised.
      d.Advance(C_LArsenalSupporter::kSoloFadeSeconds);
      EXPECT_FLOAT_EQ(screen->InfoGroup->Alpha(), 0.0f);
      // This differs from the solo button, which also stops the interface from taking touches.
      EXPECT_TRUE(screen->InfoGroup->blocksRaycasts) << "the hold's fade leaves the input as it was";
    }
    screen->HoldReleased();
    // Runs past a full fade back in. For the two cases that did not start one, it also gives a
    // late fade the time to show itself.
    d.Advance(C_LArsenalSupporter::kSoloFadeSeconds + 0.1f);
    EXPECT_FALSE(screen->OnViewSolo);
    EXPECT_FLOAT_EQ(screen->InfoGroup->Alpha(), 1.0f);
    // The spy outlives the loop, so its count adds up: two messages for a hold that worked, none
    // for the others.
    fades += c.solo ? 2 : 0;
    EXPECT_EQ(topBar.Count(), fades) << "the top bar fades out and back with the interface";
  }
  Close(screen);
}

TEST_F(SupporterScreen, ThePreviewDrawsAtHalfSizeTurnsWithADragAndIsReleasedWithTheScreen) {
  Own(100000);
  Ref<C_LArsenalSupporter> screen = Open();
  ASSERT_TRUE(screen);
  // Keeps a reference of its own, so that after Close the texture object can still be asked
  // whether it has been released.
  std::shared_ptr<RenderTexture> texture = screen->renderTexture;
  ASSERT_TRUE(texture && texture->IsCreated());
  EXPECT_EQ(texture->Width(), std::max(1, Config::GetRenderTextureSizeInAccessory() / 2));
  ASSERT_TRUE(screen->iconRender->texture);
  // The image must show the same reduced texture the camera draws into; here the two are compared
  // by width.
  EXPECT_EQ(screen->iconRender->texture->width, texture->Width());

  const float before = screen->cameraRotation->EulerAngles().y;
  screen->rotatePad->OnFingerDrag->Publish(Vector2{20, 0});
  d.Advance(0.05f);
  const float turned = screen->cameraRotation->EulerAngles().y;
  // Adding 360 before fmod keeps the difference positive across the wrap: from 350 to 5 degrees
  // gives -345 + 360 = 15. A rig that has not turned gives 0 and fails.
  EXPECT_GT(std::fmod(turned - before + 360.0f, 360.0f), 0.0f);
  // The drag put in 20; less than that must be left after the first frames, otherwise the turning
  // would not slow down.
  EXPECT_LT(screen->_xRotation, 20.0f) << "the pending turn dies away";
  d.Advance(3.0f);
  EXPECT_NEAR(screen->_xRotation, 0.0f, 0.01f);

  Close(screen);
  // The test's own reference still keeps the object alive, so this shows that closing released the
  // texture explicitly.
  EXPECT_FALSE(texture->IsCreated());
}

TEST_F(SupporterScreen, TheModelComesUnderTheItemRootOnceItsPackageIsDownloadedPosedForTheShownLevel) {
  // The offline boot would rule out a download, so the network is switched on before the screen
  // asks for the model.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  models->Add(MenuModelKind::Supporter, supporterId_, false);  // its package must be downloaded
  // A helicopter whose bot at level 0 flies plain missiles and at level 1 rockets.
  List<Ref<CM::EnemyStats>> bots = ConfigDataHelper::GetGameConfig()->BotStats;
  ASSERT_TRUE(bots && bots->size() >= 2);
  Ref<CM::EnemyStats> plain = (*bots)[0], rockets = (*bots)[1];
  // The shared configuration and the model source are put back however the test ends.
  struct Restore {
    Ref<CM::EnemyStats> plain, rockets;
    int32_t plainType, rocketType;
    ~Restore() {
      plain->Type = plainType;
      rockets->Type = rocketType;
      MenuModelSource::Install(nullptr);
    }
  } restore{plain, rockets, plain->Type, rockets->Type};
  plain->Type = 6;
  rockets->Type = 7;
  supporter_->BoosterType = Korvane::ConfigData::Enums::BoosterType::HelicopterSupport;
  // The bot changes between levels 0 and 1, the one step the test takes, so the visible missile
  // tells whether the model was posed again.
  for (int i = 0; i < 6; ++i) {
    auto spawn = New<CM::BotSpawnConfig>();
    spawn->StatId = i == 0 ? plain->Id : rockets->Id;
    auto a = New<CM::SupporterAttribute>();
    a->BotStatConfig = NewList<Ref<CM::BotSpawnConfig>>({spawn});
    (*supporter_->UpgradeInfos)[static_cast<size_t>(i)]->SupporterAttribute = a;
    (*supporter_->UpgradeInfos)[static_cast<size_t>(i)]->UpgradeInfo->Time = 0;  // steps complete at once
  }
  Own(100000);
  Ref<C_LArsenalSupporter> screen = Open();
  ASSERT_TRUE(screen);
  // Up to 20 frames of 0.05 s, one second in all, ending as soon as the model is there.
  for (int i = 0; i < 20 && !screen->arsenalSupporterInfo->GetItemClone(); ++i) d.Advance(0.05f);
  EXPECT_EQ(models->StartedDownloads(), 1);
  Ref<GameObject> model = screen->arsenalSupporterInfo->GetItemClone();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetTransform()->Parent().Get(), screen->itemRoot.Get());
  Ref<SupporterFMLevel> level = model->GetComponent<SupporterFMLevel>();
  ASSERT_TRUE(level && level->missles.size() == 2);
  EXPECT_TRUE(level->missles[0]->ActiveSelf());
  EXPECT_FALSE(level->missles[1]->ActiveSelf());
  // The preview follows the model and its markers ride the model's upgrade nodes.
  Ref<C_TPSAccessoryPath> nodes = model->GetComponent<C_TPSAccessoryPath>();
  ASSERT_TRUE(nodes && nodes->Full && nodes->StepByStep);
  EXPECT_EQ(screen->temp.Get(), model->GetTransform().Get());
  EXPECT_EQ(screen->currentAPath.Get(), nodes.Get());
  EXPECT_EQ(screen->targetIndicator->GetComponent<TargetIndicator>()->objectToFollow.Get(), nodes->Full.Get());
  EXPECT_EQ(screen->targetIndicatorStepByStep->GetComponent<TargetIndicator>()->objectToFollow.Get(),
            nodes->StepByStep.Get());
  // Pushes the pivot five units aside, so that there is a clear gap to close; without it the pivot
  // might already be at the model.
  screen->cameraRotation->SetPosition(model->GetTransform()->Position() + Vector3{5, 0, 0});
  const float away = Vector3::Distance(screen->cameraRotation->Position(), model->GetTransform()->Position());
  d.Advance(0.5f);
  EXPECT_LT(Vector3::Distance(screen->cameraRotation->Position(), model->GetTransform()->Position()), away)
      << "the camera pivot follows the model";

  // A gold step completes at once: after its effect, the same model posed for level 1.
  kGoldStep(*screen)->onClick.Invoke();
  d.Settle(1.0f);  // within the effect's 2.5 s, while it is shown
  EXPECT_TRUE(screen->myAnimator->GetCurrentAnimatorStateInfo(0).IsName("Success")) << "the level-up plays its success";
  // Together with the second before it this is past the effect, which is when the model is posed
  // for the new level.
  d.Advance(3.0f);
  EXPECT_EQ(Record()->Level, 1);
  // The same object as before the upgrade, so the missile components found earlier are still the
  // ones on display.
  EXPECT_EQ(screen->arsenalSupporterInfo->GetItemClone(), model);
  EXPECT_TRUE(level->missles[1]->ActiveSelf());
}

}  // namespace
}  // namespace meta_test
