// The turret information panel on the packaged configuration and the real engine loop: the buy
// layout's level lock and prices, the owned layout while a timed step runs and at the last level,
// the waiting upgrade's video count and gold price, the display modes, and the model placed now or
// after its package's download.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/items/ArsenalTurretInfo.h"
#include "meta/preview/Render3D.h"
#include "services/RequestResponeHandler.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Packaged;
using VelmorFW::EventDriven::Bind;
using TurretSlot = ArsenalTurretInfo::Slot;
using TurretTextSlot = ArsenalTurretInfo::TextSlot;

// Records the panel's callbacks as short texts, so one string comparison checks which event fired,
// in what order, in which currency and for which turret. SetUp binds one method to each of the
// panel's six events, and Taps() reads the list and empties it. For turret 7, a gold purchase
// followed by equipping reads "buy gold 7, equip 7".
struct TurretTapSpy {
  std::vector<std::string> taps;
  void Purchase(int32_t id, bool cash) { taps.push_back((cash ? "buy cash " : "buy gold ") + std::to_string(id)); }
  void Upgrade(int32_t id, bool cash) { taps.push_back((cash ? "step cash " : "step gold ") + std::to_string(id)); }
  // The flag is dropped, so an "all" entry does not tell which currency the panel passed.
  void All(int32_t id, bool) { taps.push_back("all " + std::to_string(id)); }
  void Equip(int32_t id) { taps.push_back("equip " + std::to_string(id)); }
  void Lock(int32_t id) { taps.push_back("lock " + std::to_string(id)); }
  // The currency comes first and "video " is added only when the video flag is set. The waiting
  // upgrade's video button passes both flags as true, which is why its entry reads "unlock cash
  // video" and not just "unlock video".
  void Unlock(int32_t id, bool cash, bool video) {
    taps.push_back(std::string("unlock ") + (cash ? "cash " : "gold ") + (video ? "video " : "") + std::to_string(id));
  }
};

// Builds the panel by hand from bare UI objects and feeds it a turret whose numbers are easy to
// check. The turret, price and feature objects are the shared ones of the configuration, edited in
// place, so whatever a test changes in them must be covered by the copies that TearDown writes
// back.
class TurretInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<int32_t> ids = ConfigDataHelper::GetAllTurretId();
    // front() on an empty list is undefined, so the set-up stops here. GoogleTest still runs
    // TearDown after a failed SetUp, which is why TearDown checks its pointers for null.
    ASSERT_TRUE(ids && !ids->empty());
    turret_ = ConfigDataHelper::GetTurretById(ids->front());
    ASSERT_TRUE(turret_);
    // The copy must be taken before the edits below. It still points at the original list of rows,
    // and that list stays intact because a new list is assigned further down instead of the old
    // one being changed.
    saved_ = *turret_;
    // Six rows; each of the five steps is a fifth of 1000 gold or of 500 cash.
    turret_->Lock = false;
    // 800 against an old price of 1000 is the 20% discount that the buy layout has to show.
    turret_->GoldPrice = 800;
    turret_->OldGoldPrice = 1000;
    turret_->CashPrice = 40;
    turret_->UpgradeGoldPrice = 1000;
    turret_->UpgradeCashPrice = 500;
    turret_->UnlockInfo = nullptr;
    turret_->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
    // The index is the level: level 0 gives 10 reduction and 1000 health, level 2 gives 20 and
    // 1200, and level 5 gives 35 and 1500. The tests compute the values they expect with the same
    // formula.
    for (int i = 0; i < 6; ++i) {
      auto param = New<CM::TurretParam>();
      param->Reduce = 10 + 5 * i;
      param->Health = 1000 + 100 * i;
      turret_->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>(param, New<CM::UpgradeInfo>()));
    }
    Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
    ASSERT_TRUE(prices && prices->LevelUpradeTree);
    savedPrices_ = *prices;
    // Copying the price system copies only the pointer to this map, and the map is edited in place
    // just below. Without a map of its own the saved copy would change along with the live one and
    // TearDown would restore the test's row.
    savedPrices_.LevelUpradeTree = New<OrderedMap<int32_t, List<float>>>(*prices->LevelUpradeTree);
    prices->LevelUpradeTree->Remove(6);
    // The key is the number of rows the turret has. The first share is 0 because the first row is
    // the turret as bought; each of the other five is 0.2, which makes a step 0.2 * 1000 = 200
    // gold or 0.2 * 500 = 100 cash.
    prices->LevelUpradeTree->Add(6, NewList<float>({0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
    feature_ = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(feature_);
    savedFeature_ = *feature_;
    savedLevel_ = Config::PlayerData->AccountLevel;
    Config::PlayerData->AccountLevel = 10;

    info_ = std::make_shared<ArsenalTurretInfo>();
    Ref<GameObject> root = RectTransform::Create("panel");
    // Gives one stat row the four parts set here. The object names are labels only, since the
    // references are assigned directly and nothing is looked up by name.
    auto row = [&](WeaponAbility& r, const char* name) {
      Ref<GameObject> parent = RectTransform::Create(name, root->GetTransform());
      r.currentValue = RectTransform::Create("value", parent->GetTransform())->AddComponent<Text>();
      r.progressBar = RectTransform::Create("bar", parent->GetTransform())->AddComponent<Image>();
      r.progressBarUpgrade = RectTransform::Create("gain", parent->GetTransform())->AddComponent<Image>();
      r.borderObj = RectTransform::Create("border", parent->GetTransform());
    };
    row(info_->reduce, "reduce");
    row(info_->health, "health");
    row(info_->upgradeInfo, "level");
    row(info_->LockInfo, "lock");
    info_->upgradeInfo.nameTxt = RectTransform::Create("caption", root->GetTransform())->AddComponent<Text>();
    info_->upgradeInfo.weaponLevelObj = RectTransform::Create("badge", root->GetTransform());
    info_->nameTxt = RectTransform::Create("name", root->GetTransform())->AddComponent<Text>();
    // The order of the names is tied to the indexes 0 to 6 below; a name inserted in the middle
    // would shift the later parts onto the wrong fields.
    for (const char* n : {"by", "upgrade", "upgradePanel", "all", "lockObj", "anvil", "offline"})
      parts_.push_back(RectTransform::Create(n, root->GetTransform()));
    info_->byGroup = parts_[0];
    info_->upgradeGroup = parts_[1];
    info_->upgradePanel = parts_[2];
    info_->upgradeAllGroup = parts_[3];
    info_->lockObj = parts_[4];
    info_->anvilObj = parts_[5];
    info_->model->E_OfflineMode = parts_[6];
    // Groups, buttons and texts are three separate lists, indexed by slot. The helpers below index
    // them without a bounds check, so the lists must be long enough for the highest slot a test
    // asks for.
    for (int i = 0; i < 12; ++i) info_->buttonGroup.push_back(RectTransform::Create("group", root->GetTransform()));
    for (int i = 0; i < 9; ++i)
      info_->buttons.push_back(RectTransform::Create("button", root->GetTransform())->AddComponent<Button>());
    // The bound is inclusive because kUpgradeAllText is itself an index that the tests read.
    for (int i = 0; i <= ArsenalTurretInfo::kUpgradeAllText; ++i)
      info_->buttonText.push_back(RectTransform::Create("text", root->GetTransform())->AddComponent<Text>());
    info_->model->assetBundleLoading =
        RectTransform::Create("bar", root->GetTransform())->AddComponent<AssetBundleLoading>();
    info_->OnPurchase = Bind<&TurretTapSpy::Purchase>(spy_);
    info_->OnUpgrade = Bind<&TurretTapSpy::Upgrade>(spy_);
    info_->OnUpgradeAll = Bind<&TurretTapSpy::All>(spy_);
    info_->OnEquipment = Bind<&TurretTapSpy::Equip>(spy_);
    info_->OnLock = Bind<&TurretTapSpy::Lock>(spy_);
    info_->OnUnlockUpgrade = Bind<&TurretTapSpy::Unlock>(spy_);
  }
  // Writes the saved values back into the same shared objects rather than replacing the objects,
  // so every holder of a pointer to them sees the configuration as it was.
  void TearDown() override {
    // Done for each test, including those that installed no model source, so a scripted one cannot
    // outlive the test that made it.
    MenuModelSource::Install(nullptr);
    Network::SetInternetReachability(reachability_);
    Config::PlayerData->AccountLevel = savedLevel_;
    if (turret_) *turret_ = saved_;
    if (feature_) *feature_ = savedFeature_;
    // A saved copy without a tree means that SetUp stopped before it reached the copy; writing it
    // back would wipe the live prices.
    if (Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem(); prices && savedPrices_.LevelUpradeTree)
      *prices = savedPrices_;
  }

  // Owned at stored level `level`, its step ending `minutesLeft` after now on the server clock
  // (negative: ended).
  Ref<TurretCellDto> Owned(int32_t level, double minutesLeft = -60, int32_t ad = 0,
                           CE::TurretState state = CE::TurretState::None) const {
    // With the defaults the step ended an hour ago, the video count is 0 and the turret is not
    // equipped, so most callers need to give only the level.
    return New<TurretCellDto>(turret_->Id, true, state, level, RequestResponeHandler::UtcNow().AddMinutes(minutesLeft),
                              ad, false, false);
  }
  Ref<TurretCellDto> NotOwned() const {
    return New<TurretCellDto>(turret_->Id, false, CE::TurretState::None, 0, DateTime(), 0, false, false);
  }
  // A text that was never set reads as "", so an expectation of "" accepts both an unset and an
  // emptied label.
  std::string TextAt(int32_t slot) const { return info_->buttonText[static_cast<size_t>(slot)]->GetText().ValueOr(""); }
  bool GroupShown(int32_t slot) const { return info_->buttonGroup[static_cast<size_t>(slot)]->ActiveSelf(); }
  bool ButtonShown(int32_t slot) const {
    return info_->buttons[static_cast<size_t>(slot)]->GetGameObject()->ActiveSelf();
  }
  // Hidden buttons cannot be pressed; a case starts without the handlers of the one before.
  void Unbind() {
    for (const Ref<Button>& b : info_->buttons) b->onClick.RemoveAllListeners();
  }
  // Invoke runs the handlers directly, whether or not the button is shown. A tap on a button that
  // is not offered therefore stays silent only if no handler is bound to it, and Unbind makes sure
  // that none is left from an earlier case.
  void Tap(int32_t slot) { info_->buttons[static_cast<size_t>(slot)]->onClick.Invoke(); }
  // Reading also empties the list, so each expectation covers just the presses made since the
  // previous one.
  std::string Taps() {
    std::string all;
    for (const std::string& t : spy_->taps) all += (all.empty() ? "" : ", ") + t;
    spy_->taps.clear();
    return all;
  }
  std::string Id() const { return std::to_string(turret_->Id); }

  // Declared before the driver because members are initialised in the order of their declaration:
  // the network state has to be read before the driver exists and the boot runs.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  // The live configuration object, not a copy; saved_ holds the values to put back.
  Ref<CM::Turret> turret_;
  CM::Turret saved_;
  CM::GunPriceSystem savedPrices_;
  Ref<CM::FeatureConfig> feature_;
  CM::FeatureConfig savedFeature_;
  int32_t savedLevel_ = 0;
  std::shared_ptr<ArsenalTurretInfo> info_;
  std::vector<Ref<GameObject>> parts_;
  Ref<TurretTapSpy> spy_ = New<TurretTapSpy>();
};

// Show is given a turret that is not owned. The account level decides what the cash button does,
// the lock flag decides whether anything is for sale, and the gold button stays a purchase even
// below the level.
TEST_F(TurretInfo, TheBuyLayoutLocksTheCashBuyBelowItsLevelAndShowsTheGoldDiscount) {
  struct Case {
    const char* name;
    int32_t accountLevel, needed;
    bool onSale;
    std::string cashTap, levelCaption;
  } cases[] = {
      {"below the level: the lock", 4, 5, true, "lock ", "5"},
      {"at the level: the purchase", 5, 5, true, "buy cash ", ""},
      {"not on sale: no buy button", 10, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::PlayerData->AccountLevel = c.accountLevel;
    (*turret_->UpgradeInfos)[0]->UpgradeInfo->LevelUnlock = c.needed;
    turret_->Lock = !c.onSale;
    Unbind();
    info_->Show(NotOwned(), turret_, false, false);
    EXPECT_EQ(info_->nameTxt->GetText().ValueOr(""), turret_->Name.ValueOr(""));
    // An unowned turret shows the first row measured against the last: 10 of 35, and for health a
    // maximum of 1000 + 5 * 100 = 1500.
    EXPECT_FLOAT_EQ(info_->reduce.CurrentValue(), 10);
    EXPECT_FLOAT_EQ(info_->reduce.MaxValue(), 35);
    EXPECT_FLOAT_EQ(info_->health.MaxValue(), 1500);
    // The level row has a range of 1 here, while an owned turret with the same six rows gets a
    // range of 5.
    EXPECT_FLOAT_EQ(info_->upgradeInfo.MaxValue(), 1);
    EXPECT_FALSE(info_->upgradeInfo.weaponLevelObj->ActiveSelf());
    EXPECT_FALSE(info_->upgradeGroup->ActiveSelf());
    EXPECT_FALSE(GroupShown(TurretSlot::kOldCashBuy));
    EXPECT_FALSE(GroupShown(TurretSlot::kHidden));
    EXPECT_EQ(GroupShown(TurretSlot::kCashBuy), c.onSale);
    EXPECT_EQ(GroupShown(TurretSlot::kGoldBuy), c.onSale);
    Tap(TurretSlot::kCashBuy);
    Tap(TurretSlot::kGoldBuy);
    // With the earlier case's handlers removed, an empty result proves that Show bound no purchase
    // to either button. The price checks below apply to a turret on sale, so the case ends here.
    if (!c.onSale) {
      EXPECT_EQ(Taps(), "");
      continue;
    }
    // For turret 7 the first case gives "lock 7, buy gold 7": the same cash button reports the
    // lock instead of a purchase.
    EXPECT_EQ(Taps(), c.cashTap + Id() + ", buy gold " + Id());
    EXPECT_EQ(TextAt(TurretTextSlot::kLevelLockText), c.levelCaption);
    EXPECT_EQ(info_->lockObj->ActiveSelf(), !c.levelCaption.empty());
    EXPECT_EQ(TextAt(TurretTextSlot::kGoldBuyText), ConfigDataHelper::GetCurrencyFormat(800).Value());
    EXPECT_EQ(TextAt(TurretTextSlot::kOldGoldBuyText), ConfigDataHelper::GetCurrencyFormat(1000).Value());
    // (1000 - 800) / 1000 = 20%.
    EXPECT_EQ(TextAt(TurretTextSlot::kGoldBuyDiscountText), "20%");
    EXPECT_EQ(TextAt(TurretTextSlot::kOldCashBuyText), "") << "the cash buy has no old price";
    EXPECT_EQ(TextAt(TurretTextSlot::kCashBuyDiscountText), "");
    EXPECT_TRUE(GroupShown(TurretSlot::kOldGoldBuy));
    // The slot number means different things in the two lists: as a group it is the struck-out
    // gold price, as a button it is another cash purchase. The group being shown says nothing
    // about that button's action.
    Tap(TurretSlot::kOldGoldBuy);
    EXPECT_EQ(Taps(), "buy cash " + Id()) << "the second cash buy button";
  }
}

// The stored level already counts a step that is still running. With level 3 stored and 30 minutes
// left, the panel shows level 2 and its values, while the offered step is priced from row 4, the
// one after the stored level.
TEST_F(TurretInfo, ARunningStepShowsTheLevelBelowWithThePricesOfTheLevelAfterTheStoredOne) {
  struct Case {
    const char* name;
    int32_t stored;
    double minutesLeft;
    bool goldOnlyNext;
    int32_t shownLevel;
    bool stepOffered;
    // Counted from the shown level at 200 gold a step: from level 2 three steps remain, 600 gold,
    // also when level 3 is stored but still running; from level 1 four remain, 800.
    int32_t upgradeAll;  // 0: not offered
  } cases[] = {
      {"level 2 reached", 2, -5, false, 2, true, 600},
      {"level 3 still running", 3, 30, false, 2, true, 600},
      {"the next step is gold only", 1, -5, true, 1, true, 800},
      {"the last level reached", 5, -5, false, 5, false, 0},
      {"the last level still running", 5, 30, false, 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unbind();
    // The cases share the same rows, so the gold-only mark of one case has to be cleared before
    // the next.
    for (auto& row : *turret_->UpgradeInfos) row->UpgradeInfo->GoldOnly = false;
    // At stored level 5 the next index would be 6, past the end of the six rows.
    if (c.stored + 1 < 6)
      (*turret_->UpgradeInfos)[static_cast<size_t>(c.stored + 1)]->UpgradeInfo->GoldOnly = c.goldOnlyNext;
    // An old price of 250 against the step's 200 gold gives the 20% checked below: 50 / 250.
    if (c.stored + 1 < 6) (*turret_->UpgradeInfos)[static_cast<size_t>(c.stored + 1)]->UpgradeInfo->OldGoldPrice = 250;
    info_->Show(Owned(c.stored, c.minutesLeft), turret_, false, true);
    EXPECT_FLOAT_EQ(info_->upgradeInfo.CurrentValue(), static_cast<float>(c.shownLevel));
    EXPECT_FLOAT_EQ(info_->upgradeInfo.MaxValue(), 5);
    EXPECT_FLOAT_EQ(info_->reduce.CurrentValue(), static_cast<float>(10 + 5 * c.shownLevel));
    EXPECT_FLOAT_EQ(info_->health.CurrentValue(), static_cast<float>(1000 + 100 * c.shownLevel));
    EXPECT_TRUE(info_->upgradeInfo.weaponLevelObj->ActiveSelf());
    // The maximum follows the shown level: while the step to level 5 runs it is not reached yet,
    // although no further step is offered.
    EXPECT_EQ(info_->GetMaxUpgrade(), c.shownLevel == 5);
    EXPECT_EQ(info_->IsFinishCountDown(), c.minutesLeft < 0);
    EXPECT_EQ(info_->upgradeGroup->ActiveSelf(), c.stepOffered);
    EXPECT_EQ(GroupShown(TurretSlot::kGoldStep), c.stepOffered);
    EXPECT_EQ(GroupShown(TurretSlot::kCashStep), c.stepOffered && !c.goldOnlyNext);
    EXPECT_EQ(GroupShown(TurretSlot::kOldGoldStep), c.stepOffered);
    EXPECT_TRUE(GroupShown(TurretSlot::kEquip));
    EXPECT_EQ(ButtonShown(TurretSlot::kUpgradeAll), c.upgradeAll != 0);
    // All three buttons are pressed whatever is offered; those without a handler add nothing, so
    // the joined text shows exactly which actions Show has bound.
    Tap(TurretSlot::kGoldStep);
    Tap(TurretSlot::kCashStep);
    Tap(TurretSlot::kEquip);
    if (c.stepOffered) {
      EXPECT_EQ(TextAt(TurretTextSlot::kGoldStepText), ConfigDataHelper::GetCurrencyFormat(200).Value());
      EXPECT_EQ(TextAt(TurretTextSlot::kGoldStepDiscountText), "20%");
      std::string cash = c.goldOnlyNext ? "" : ", step cash " + Id();
      EXPECT_EQ(Taps(), "step gold " + Id() + cash + ", equip " + Id());
    } else {
      EXPECT_EQ(Taps(), "equip " + Id());
    }
    if (c.upgradeAll != 0) {
      EXPECT_EQ(TextAt(TurretTextSlot::kUpgradeAllText), ConfigDataHelper::GetCurrencyFormat(c.upgradeAll).Value());
      Tap(TurretSlot::kUpgradeAll);
      EXPECT_EQ(Taps(), "all " + Id());
    }
  }
}

// The unlock condition sits on row 2, the stored level. While it holds, the gold step's place
// offers to end the wait and a video button appears, both reporting through the unlock event
// instead of the step event.
TEST_F(TurretInfo, AWaitingUpgradeCostsTheVideosItsTimeLeftNeeds) {
  feature_->TimeR = 60;
  feature_->ReduceTimePercent = 0.5f;
  feature_->VideoExchageGold = 5;
  ConfigDataHelper::GetGunPriceSystem()->Time1Video = 60;  // one video's worth: a wait of an hour
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoNumber = 1;
  unlock->VideoMin = 1;
  (*turret_->UpgradeInfos)[2]->UpgradeInfo->UnlockInfo = unlock;
  struct Case {
    const char* name;
    double minutesSinceStep;
    int32_t ad;
    std::string gold;
    bool timeLeft;
  } cases[] = {
      // ln(60 / 600) / ln(0.5) = 3.3: four videos of 5 gold.
      {"ten minutes left", 50, 0, "20", true},
      {"time run out, a video watched", 90, 1, "5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unbind();
    // The step ended this many minutes ago and the hour's wait counts from there: 50 minutes
    // leaves 10, which is 600 seconds in the worked sum above, and 90 minutes leaves none.
    info_->Show(Owned(2, -c.minutesSinceStep, c.ad, CE::TurretState::Equipped), turret_, false, false);
    EXPECT_TRUE(info_->CheckLocked(unlock));
    EXPECT_EQ(info_->haveTimeUnlockUpgrade, c.timeLeft);
    // The field stays true in both cases, since the second is still locked although its time has
    // run out, whereas the getter below follows only the time left.
    EXPECT_TRUE(info_->haveUnlockUpgrade);
    EXPECT_EQ(info_->GetHaveUnlockUpgrade(), c.timeLeft);
    EXPECT_EQ(TextAt(TurretTextSlot::kGoldStepText), ConfigDataHelper::GetCurrencyFormat(std::stoi(c.gold)).Value());
    EXPECT_TRUE(info_->anvilObj->ActiveSelf());
    EXPECT_TRUE(info_->upgradeGroup->ActiveSelf());
    EXPECT_TRUE(GroupShown(TurretSlot::kVideoUnlock));
    EXPECT_FALSE(GroupShown(TurretSlot::kCashStep));
    EXPECT_TRUE(GroupShown(TurretSlot::kEquipped) || !GroupShown(TurretSlot::kEquip))
        << "no equip offer while equipped";
    // The button that buys a step elsewhere must not start one here: it reports "unlock gold", and
    // the cash step is hidden.
    Tap(TurretSlot::kGoldStep);
    Tap(TurretSlot::kVideoUnlock);
    EXPECT_EQ(Taps(), "unlock gold " + Id() + ", unlock cash video " + Id());
  }
  // The wait over and no video owed: the step is offered again.
  info_->Show(Owned(2, -120), turret_, false, false);
  EXPECT_FALSE(info_->haveUnlockUpgrade);
  EXPECT_FALSE(info_->anvilObj->ActiveSelf());
  EXPECT_FALSE(GroupShown(TurretSlot::kVideoUnlock));
  EXPECT_TRUE(GroupShown(TurretSlot::kGoldStep));
}

// The return value tells whether the mode changed, but the groups are set on each call. A caller
// that takes false to mean that nothing was touched would be wrong.
TEST_F(TurretInfo, DisplayModesSwitchTheGroupsAndReportOnlyAChange) {
  info_->Show(Owned(1), turret_, false, false);
  EXPECT_TRUE(info_->ShowUpgradeALl(false, ArsenalTurretInfo::kStep));
  EXPECT_TRUE(info_->IsUpgradeNext());
  EXPECT_FALSE(info_->byGroup->ActiveSelf());
  EXPECT_TRUE(info_->upgradeGroup->ActiveSelf());
  EXPECT_FALSE(info_->upgradeAllGroup->ActiveSelf());
  EXPECT_TRUE(info_->ShowUpgradeALl(true, ArsenalTurretInfo::kAll));
  EXPECT_FALSE(info_->upgradeGroup->ActiveSelf());
  EXPECT_TRUE(info_->upgradeAllGroup->ActiveSelf());
  // Hidden by hand, so that the repeated call has something visible to put right.
  info_->upgradeAllGroup->SetActive(false);
  EXPECT_FALSE(info_->ShowUpgradeALl(true, ArsenalTurretInfo::kAll)) << "the same mode again";
  EXPECT_TRUE(info_->upgradeAllGroup->ActiveSelf()) << "the groups are still switched";
  // The bars follow the mode: the last level's gain, then none.
  info_->ShowItemMax();
  // The view of the last level leaves the current value alone: level 1 is 10 + 5 = 15, not the 35
  // of level 5.
  EXPECT_FLOAT_EQ(info_->reduce.CurrentValue(), 15);
  info_->ShowItemCurrent();
  EXPECT_TRUE(info_->ShowUpgradeALl(true, ArsenalTurretInfo::kCurrent));
  EXPECT_TRUE(info_->byGroup->ActiveSelf());
  EXPECT_FALSE(info_->upgradeGroup->ActiveSelf());
  // Another player's turret: values without actions.
  info_->Show(Owned(3), turret_, true, false);
  EXPECT_FALSE(info_->byGroup->ActiveSelf());
  EXPECT_FALSE(info_->upgradeGroup->ActiveSelf());
  // The step to level 3 ended an hour ago, so the stored level is also the shown one.
  EXPECT_FLOAT_EQ(info_->upgradeInfo.CurrentValue(), 3);
}

// Goes through the three outcomes of asking for a close-up model: placed and returned at once,
// created later when a download ends, and refused for lack of a network. The owner of the panel
// attaches a late model itself.
TEST_F(TurretInfo, TheModelIsPlacedAtItsCloseUpPoseNowOrOnceItsPackageIsDownloaded) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  // The menus may not have created a pool at this point, and the models need one.
  if (!pool) pool = GameObject::Create("pool")->AddComponent<ObjectPool>();
  models->Add(MenuModelKind::Turret, 1, false);  // packaged with the app
  models->Add(MenuModelKind::Turret, 3, false);
  models->Add(MenuModelKind::Turret, 4, false);
  Ref<Transform> parent = GameObject::Create("root")->GetTransform();
  info_->Show(Owned(1), turret_, false, false);

  // Needs no download, so the model is returned by the call itself and is already under the
  // parent.
  Ref<GameObject> model = info_->InitTurretBundle(1, parent);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetTransform()->Parent().Get(), parent.Get());
  Ref<ObjectPool_Item> pose =
      Templates::Get(MenuModelTemplates::Name(MenuModelKind::Turret, 1))->GetComponent<ObjectPool_Item>();
  ASSERT_TRUE(pose);
  // Positions are compared by squared distance, so 1e-8 allows a gap of 0.0001 units for rounding.
  EXPECT_LT((model->GetTransform()->LocalPosition() - pose->PositionAccessory).SqrMagnitude(), 1e-8f);
  EXPECT_FALSE(info_->InitTurretBundle(1, parent)) << "the same turret again places nothing";

  // Turret 3 must be downloaded: the model comes at the end of the download and the owner places it.
  EXPECT_FALSE(info_->InitTurretBundle(3, parent) && info_->GetItemClone() != model);
  EXPECT_EQ(models->StartedDownloads(), 1);
  // Waits ten frames at most, half a second, and ends as soon as another model has replaced the
  // first.
  for (int frame = 0; frame < 10 && info_->GetItemClone() == model; ++frame) d.Advance(0.05f);
  ASSERT_TRUE(info_->GetItemClone());
  ASSERT_NE(info_->GetItemClone(), model);
  // The end of the download only creates the model. Without this call it would not be under the
  // parent or at its pose.
  info_->SetUpModelAccessory(parent);
  EXPECT_EQ(info_->GetItemClone()->GetTransform()->Parent().Get(), parent.Get());
  EXPECT_TRUE(parent->GetGameObject()->ActiveSelf());

  // Offline, turret 4 cannot start its download: the no-network sign.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  info_->InitTurretBundle(4, parent);
  EXPECT_TRUE(info_->model->E_OfflineMode->ActiveSelf());
  // The panel notes the requested turret even though nothing could be loaded for it.
  EXPECT_EQ(info_->GetCurrentTurret(), 4);
}

// List cells use the pool and the list pose, unlike the close-up above. A cell holds one model at
// a time, and taking the next one returns the earlier copy for reuse.
TEST_F(TurretInfo, AListCellTakesAPooledModelAtTheListPoseAndGivesTheEarlierOneBack) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) pool = GameObject::Create("pool")->AddComponent<ObjectPool>();
  models->Add(MenuModelKind::Turret, 1, false);  // packaged with the app
  models->Add(MenuModelKind::Turret, 3, true);   // downloaded before
  Ref<Transform> parent = GameObject::Create("cell")->GetTransform();
  info_->Show(Owned(1), turret_, false, false);

  info_->InitTurretFromPool(1, parent, false);
  Ref<GameObject> first = info_->GetItemClone();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetTransform()->Parent().Get(), parent.Get());
  // The expected pose is read from the model's own pool item, so it holds for whatever the
  // template says.
  const Vector3 listPose = first->GetComponent<ObjectPool_Item>()->GetPositionArsenal();
  EXPECT_LT((first->GetTransform()->LocalPosition() - listPose).SqrMagnitude(), 1e-8f);
  info_->InitTurretFromPool(1, parent, false);
  EXPECT_EQ(info_->GetItemClone(), first) << "the same turret again keeps its model";

  info_->InitTurretFromPool(3, parent, false);  // its package's model may come a frame later
  // The clone is empty until the new model arrives, which is what this loop of at most five frames
  // waits for.
  for (int frame = 0; frame < 5 && !info_->GetItemClone(); ++frame) d.Advance(0.05f);
  Ref<GameObject> second = info_->GetItemClone();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(models->StartedDownloads(), 0);
  EXPECT_EQ(second->GetTransform()->Parent().Get(), parent.Get());
  // Returned models are switched off, not destroyed; the last expectations rely on getting the
  // same object again.
  EXPECT_FALSE(first->ActiveSelf());
  // The earlier model went back to the pool: turret 1 again gets that same copy.
  info_->InitTurretFromPool(1, parent, false);
  EXPECT_EQ(info_->GetItemClone(), first);
  EXPECT_TRUE(first->ActiveSelf());
}

}  // namespace
}  // namespace meta_test
