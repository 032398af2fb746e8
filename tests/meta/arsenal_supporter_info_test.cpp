// The supporter information panel on the packaged configuration and the real engine loop: the
// step and upgrade-all offers while a timed step runs and at the last level, a next level without
// its step record, the display modes, and the model posed for the level's first bot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/pool/ObjectPool.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/items/ArsenalSupporterInfo.h"
#include "meta/preview/PreviewNodes.h"
#include "services/RequestResponeHandler.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/meta/ScriptedModels.h"
#include "tests/ui/MenuFixture.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using ui_test::Packaged;
using VelmorFW::EventDriven::Bind;
using SupporterSlot = ArsenalSupporterInfo::Slot;
using SupporterTextSlot = ArsenalSupporterInfo::TextSlot;

// Bound to the panel's two callbacks in place of the screen. It turns each call into a word, so a
// whole set of offers can be compared as one string.
struct SupporterTapSpy {
  std::vector<std::string> taps;
  void Upgrade(int32_t, bool cash) { taps.push_back(cash ? "step cash" : "step gold"); }
  void All(int32_t, bool) { taps.push_back("all"); }
};

// Fixture that drives the panel without its screen. SetUp gives one supporter six known rows and
// assembles the panel's object tree by hand; tests then call Show with a Held record and read
// bars, texts and groups, or press the buttons through TapAll.
class SupporterInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    List<int32_t> ids = ConfigDataHelper::GetAllSupporterId();
    ASSERT_TRUE(ids && !ids->empty());
    supporter_ = keep_.Keep(ConfigDataHelper::GetSupporterById(ids->front()));
    ASSERT_TRUE(supporter_);
    // Six rows; each of the five steps is a fifth of 1000 gold or of 500 cash.
    supporter_->BoosterType = CE::BoosterType::HelicopterSupport;
    supporter_->UpgradeGoldPrice = 1000;
    supporter_->UpgradeCashPrice = 500;
    supporter_->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
    // Damage rises 100, 110, up to 150 and cooldown falls 60, 55, down to 35, so any value on a
    // bar identifies the level it was taken from.
    for (int i = 0; i < 6; ++i) {
      auto a = New<CM::SupporterAttribute>();
      a->Damage = 100 + 10 * i;
      a->Cooldown = 60 - 5 * i;
      supporter_->UpgradeInfos->push_back(New<CM::SupporterUpgradeInfo>(a, New<CM::UpgradeInfo>()));
    }
    Ref<CM::GunPriceSystem> prices = keep_.KeepPrices();
    ASSERT_TRUE(prices);
    // The entry is keyed by the row count, six, and replaces the packaged one. Its first share is
    // 0 because no step leads to level 0; each other share makes 0.2 * 1000 = 200 gold or 0.2 *
    // 500 = 100 cash.
    prices->LevelUpradeTree->Remove(6);
    prices->LevelUpradeTree->Add(6, NewList<float>({0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));

    info_ = std::make_shared<ArsenalSupporterInfo>();
    Ref<GameObject> root = RectTransform::Create("panel");
    // Each stat row gets a parent of its own holding the value, bar and border, so that a row can
    // be switched off as a whole without touching its neighbours.
    auto row = [&](WeaponAbility& r, const char* name) {
      Ref<GameObject> parent = RectTransform::Create(name, root->GetTransform());
      r.currentValue = RectTransform::Create("value", parent->GetTransform())->AddComponent<Text>();
      r.progressBar = RectTransform::Create("bar", parent->GetTransform())->AddComponent<Image>();
      r.borderObj = RectTransform::Create("border", parent->GetTransform());
    };
    row(info_->damage, "damage");
    row(info_->cooldown, "cooldown");
    row(info_->upgradeInfo, "level");
    info_->nameTxt = RectTransform::Create("name", root->GetTransform())->AddComponent<Text>();
    info_->upgradeGroup = RectTransform::Create("upgrade", root->GetTransform());
    info_->upgradeAllGroup = RectTransform::Create("all", root->GetTransform());
    // The lists are indexed by slot number, so they must be long enough for the highest slot the
    // panel touches; a shorter list would be read past its end.
    for (int i = 0; i < 12; ++i) info_->buttonGroup.push_back(RectTransform::Create("group", root->GetTransform()));
    for (int i = 0; i < 9; ++i)
      info_->buttons.push_back(RectTransform::Create("button", root->GetTransform())->AddComponent<Button>());
    // The bound is inclusive because slots count from 0 and kUpgradeAllText itself needs an entry.
    for (int i = 0; i <= ArsenalSupporterInfo::kUpgradeAllText; ++i)
      info_->buttonText.push_back(RectTransform::Create("text", root->GetTransform())->AddComponent<Text>());
    // The callbacks are bound before any Show, so that a press made after it reaches the spy.
    info_->OnUpgrade = Bind<&SupporterTapSpy::Upgrade>(spy_);
    info_->OnUpgradeAll = Bind<&SupporterTapSpy::All>(spy_);
  }
  void TearDown() override {
    MenuModelSource::Install(nullptr);
    Network::SetInternetReachability(reachability_);
  }

  // A positive minutesLeft puts the end of the step in the future, so the stored level is still
  // being built; a negative one means it is finished.
  Ref<SupporterCellDto> Held(int32_t level, double minutesLeft) const {
    return New<SupporterCellDto>(supporter_->Id, level, RequestResponeHandler::UtcNow().AddMinutes(minutesLeft));
  }
  // The slot is used directly as an index without a range check, so it must be one that SetUp
  // created.
  std::string TextAt(int32_t slot) const { return info_->buttonText[static_cast<size_t>(slot)]->GetText().ValueOr(""); }
  bool GroupShown(int32_t slot) const { return info_->buttonGroup[static_cast<size_t>(slot)]->ActiveSelf(); }
  // Presses the three action buttons whether or not they are visible and joins what the spy heard.
  // A withdrawn offer must therefore have no working listener, not merely a hidden button.
  std::string TapAll() {
    for (int32_t slot : {SupporterSlot::kGoldStep, SupporterSlot::kCashStep, SupporterSlot::kUpgradeAll})
      info_->buttons[static_cast<size_t>(slot)]->onClick.Invoke();
    std::string all;
    for (const std::string& t : spy_->taps) all += (all.empty() ? "" : ", ") + t;
    spy_->taps.clear();
    // Show attaches its listeners again for the next case. Clearing them here keeps an offer of
    // this case from answering a press in the next one.
    for (const Ref<Button>& b : info_->buttons) b->onClick.RemoveAllListeners();
    return all;
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  ConfigKeeper keep_;
  Ref<CM::Supporter> supporter_;
  std::shared_ptr<ArsenalSupporterInfo> info_;
  Ref<SupporterTapSpy> spy_ = New<SupporterTapSpy>();
};

// Stored is the level in the record, shown the level actually reached: one lower while the step
// still runs. The price of all steps counts from the shown level, so level 2 reached and level 3
// running both cost (5 - 2) * 200 = 600.
TEST_F(SupporterInfo, TheOffersFollowTheStoredLevelAndTheBarsTheLevelReached) {
  struct Case {
    const char* name;
    int32_t stored;
    double minutesLeft;
    enum { Plain, GoldOnly, NoStepRecord } next;
    int32_t shown;
    std::string taps;
    int32_t all;  // 0: not offered
  } cases[] = {
      {"level 2 reached", 2, -5, Case::Plain, 2, "step gold, step cash, all", 600},
      {"level 3 still running", 3, 30, Case::Plain, 2, "step gold, step cash, all", 600},
      {"a gold-only next level", 1, -5, Case::GoldOnly, 1, "step gold, all", 800},
      {"a next level without its step record", 1, -5, Case::NoStepRecord, 1, "step gold, step cash, all", 800},
      {"the last level still running", 5, 30, Case::Plain, 4, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives every row a clean step record, undoing the old price, the gold-only mark or the
    // missing record of the previous case.
    for (auto& row : *supporter_->UpgradeInfos) row->UpgradeInfo = New<CM::UpgradeInfo>();
    // At the last stored level there is no next row to prepare; indexing it would run past the
    // list.
    if (c.stored + 1 < 6) {
      Ref<CM::SupporterUpgradeInfo>& next = (*supporter_->UpgradeInfos)[static_cast<size_t>(c.stored + 1)];
      // The cash step costs 100, so an old price of 125 makes the discount (125 - 100) / 125 =
      // 20%.
      next->UpgradeInfo->OldCashPrice = 125;
      next->UpgradeInfo->GoldOnly = c.next == Case::GoldOnly;
      // Done last, because the two lines before it write through the record that is removed here.
      if (c.next == Case::NoStepRecord) next->UpgradeInfo = nullptr;
    }
    info_->Show(Held(c.stored, c.minutesLeft), supporter_, true);
    // With level 3 still running the bar shows level 2: 100 + 10 * 2 = 120.
    EXPECT_FLOAT_EQ(info_->damage.CurrentValue(), static_cast<float>(100 + 10 * c.shown));
    EXPECT_FLOAT_EQ(info_->damage.MaxValue(), 150);
    // No case shows level 5, so this must be false throughout, including the one where the last
    // level is stored but still running.
    EXPECT_EQ(info_->GetMaxUpgrade(), c.shown == 5);
    EXPECT_EQ(info_->IsFinishCountDown(), c.minutesLeft < 0);
    // The single-step group goes as soon as the last level is stored, even though the level shown
    // is still 4.
    EXPECT_EQ(info_->upgradeGroup->ActiveSelf(), c.stored != 5);
    EXPECT_FALSE(GroupShown(SupporterSlot::kHidden));
    EXPECT_FALSE(GroupShown(SupporterSlot::kOldGoldStep));
    if (c.stored != 5) {
      EXPECT_EQ(TextAt(SupporterTextSlot::kGoldStepText), ConfigDataHelper::GetCurrencyFormat(200).Value());
      // The old cash price lives in the step record, so without that record there is neither an
      // old-price group nor a discount text, while the step itself is still offered.
      const bool cashOld = c.next != Case::NoStepRecord;
      EXPECT_EQ(GroupShown(SupporterSlot::kOldCashStep), cashOld);
      if (c.next != Case::GoldOnly) {
        EXPECT_EQ(TextAt(SupporterTextSlot::kCashStepDiscountText), cashOld ? "20%" : "");
      } else {
        EXPECT_FALSE(GroupShown(SupporterSlot::kCashStep));
      }
    }
    if (c.all != 0) {
      // Compared through the same formatter the prices use, so the check does not depend on the
      // separator it puts in.
      EXPECT_EQ(TextAt(SupporterTextSlot::kUpgradeAllText), ConfigDataHelper::GetCurrencyFormat(c.all).Value());
    }
    EXPECT_EQ(TapAll(), c.taps);
  }
}

TEST_F(SupporterInfo, TheUpgradeAllModeIsTheFirstAndTheMaximumBarsShowTheLastLevel) {
  info_->Show(Held(1, -5), supporter_, false);
  // The return value tells whether the mode changed: false here because the panel already is in
  // it, true below when it switches to the single step.
  EXPECT_FALSE(info_->ShowUpgradeALl(true)) << "the upgrade-all mode from the start";
  EXPECT_TRUE(info_->upgradeAllGroup->ActiveSelf());
  EXPECT_TRUE(info_->ShowUpgradeALl(false));
  EXPECT_TRUE(info_->IsUpgradeNext());
  EXPECT_TRUE(info_->upgradeGroup->ActiveSelf());
  EXPECT_FALSE(info_->upgradeAllGroup->ActiveSelf());
  info_->ShowItemMax();
  EXPECT_FLOAT_EQ(info_->upgradeInfo.CurrentValue(), 1);
  EXPECT_FLOAT_EQ(info_->upgradeInfo.MaxValue(), 5);
  // The current value stays that of level 1, 60 - 5 = 55, while the maximum is the last row's 60 -
  // 25 = 35: the best cooldown is the smallest.
  EXPECT_FLOAT_EQ(info_->cooldown.CurrentValue(), 55);
  EXPECT_FLOAT_EQ(info_->cooldown.MaxValue(), 35) << "the last level's cooldown";
}

// Follows one model across the end of a timed step. The bot changes between levels 2 and 3, so the
// missile that is lit tells which level the pose was taken from.
TEST_F(SupporterInfo, TheModelIsPosedForTheFirstBotOfTheLevelItShows) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  auto models = std::make_shared<ScriptedModels>();
  MenuModelSource::Install(models);
  // The pool is a single instance, so one is made only when an earlier part of the run has not
  // left one.
  if (!ObjectPool::Instance()) GameObject::Create("pool")->AddComponent<ObjectPool>();
  models->Add(MenuModelKind::Supporter, supporter_->Id, true);
  List<Ref<CM::EnemyStats>> bots = ConfigDataHelper::GetGameConfig()->BotStats;
  ASSERT_TRUE(bots && bots->size() >= 2);
  Ref<CM::EnemyStats> plain = (*bots)[0], rockets = (*bots)[1];
  // The bots come from the shared game configuration, so their types are remembered here and put
  // back at the end.
  const int32_t plainType = plain->Type, rocketType = rockets->Type;
  plain->Type = 6;
  rockets->Type = 7;
  // Levels 0 to 2 use the plain bot and levels 3 to 5 the rocket bot, placing the change exactly
  // at the step under test.
  for (int i = 0; i < 6; ++i) {
    auto spawn = New<CM::BotSpawnConfig>();
    spawn->StatId = i < 3 ? plain->Id : rockets->Id;
    (*supporter_->UpgradeInfos)[static_cast<size_t>(i)]->SupporterAttribute->BotStatConfig =
        NewList<Ref<CM::BotSpawnConfig>>({spawn});
  }
  Ref<Transform> parent = GameObject::Create("root")->GetTransform();

  info_->Show(Held(3, 30), supporter_, false);  // level 3 still running: level 2's bot
  info_->InitSupporterBundle(supporter_->Id, parent);
  // Waits up to five short frames for the model and stops as soon as it is there; the assertion
  // after the loop reports a model that did not come.
  for (int frame = 0; frame < 5 && !info_->GetItemClone(); ++frame) d.Advance(0.05f);
  ASSERT_TRUE(info_->GetItemClone());
  EXPECT_EQ(info_->GetItemClone()->GetTransform()->Parent().Get(), parent.Get());
  Ref<SupporterFMLevel> level = info_->GetItemClone()->GetComponent<SupporterFMLevel>();
  ASSERT_TRUE(level && level->missles.size() == 2);
  EXPECT_TRUE(level->missles[0]->ActiveSelf());
  EXPECT_FALSE(level->missles[1]->ActiveSelf());

  // The step ends: the same supporter again re-poses its model for level 3's rocket helicopter.
  info_->Show(Held(3, -1), supporter_, false);
  // The missiles are read through the component found before, so the checks pass only if this call
  // re-poses the existing model rather than showing a new one.
  info_->InitSupporterFromPool(supporter_->Id, parent, false);
  EXPECT_FALSE(level->missles[0]->ActiveSelf());
  EXPECT_TRUE(level->missles[1]->ActiveSelf());
  plain->Type = plainType;
  rockets->Type = rocketType;
}

}  // namespace
}  // namespace meta_test
