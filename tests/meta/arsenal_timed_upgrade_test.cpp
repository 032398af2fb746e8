// The timed level step over the weapon, turret and supporter records: the level held while a step
// runs, the finish-now price, the ad time cut, upgrade all and the count-down, on the server clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/TimedLevelUpgrade.h"
#include "services/RequestResponeHandler.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;

// One fixed moment from which the end dates are offset, so no result depends on the machine's
// clock.
const DateTime kTimedNow(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// Both values are in seconds: 3600 is an hour's step, and 300 is five minutes cut by one ad.
Ref<CM::UpgradeInfo> TimedStep(int32_t time, int32_t time1Video) {
  auto u = New<CM::UpgradeInfo>();
  u->Time = time;
  u->Time1Video = time1Video;
  return u;
}

// Builds a small configuration by hand, with round prices, so expected values can be worked out on
// paper. The tests pass the current time to each call instead of waiting for it to pass.
class TimedUpgradeTest : public ::testing::Test {
 protected:
  TimedUpgradeTest() {
    config_ = New<Korvane::ConfigData::GameConfig>();
    auto prices = New<CM::GunPriceSystem>();
    prices->DownTimePercent = 0.5f;
    prices->Time1Video = 90;
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    // Five weapon steps; six turret and supporter rows (row 0 is the item as bought).
    prices->LevelUpradeTree->Add(5, NewList<float>({0.1f, 0.15f, 0.2f, 0.25f, 0.3f}));
    // The shares add up to 1. At 10,000 gold the steps cost 1,000, 1,500, 2,000, 2,500 and 3,000;
    // the leading 0 moves them one place along, so row 1 here costs what weapon entry 0 costs.
    prices->LevelUpradeTree->Add(6, NewList<float>({0.0f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f}));
    config_->GunPriceSystem = prices;
    // This pointer is shared by the whole program, so the destructor clears it to keep later tests
    // from reading this configuration.
    ConfigDataHelper::data = config_;
    RequestResponeHandler::SetTime(kTimedNow);

    weapon_ = New<CM::Weapon>();
    weapon_->UpgradeGoldPrice = 10000;
    weapon_->UpgradeCashPrice = 500;
    weapon_->UnlockFullUpgradeScale = 0.8f;
    weapon_->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    // Entry 2, at 30 seconds, is the odd one out: it holds no whole minute, which exercises the
    // division by the step's length.
    for (int32_t time : {3600, 3600, 30, 3600, 3600})
      weapon_->LevelUpgradeInfos->push_back(New<CM::WeaponUpgradeLevelInfo>(nullptr, nullptr, TimedStep(time, 300)));

    turret_ = New<CM::Turret>();
    turret_->UpgradeGoldPrice = 10000;
    turret_->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
    // Row 0 stands for the bought turret and takes no time, so the step to level 1 reads row 1,
    // unlike the weapon, whose step to level 1 is entry 0.
    for (int32_t time : {0, 600, 600, 600, 600, 600})
      turret_->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>(nullptr, TimedStep(time, 300)));

    supporter_ = New<CM::Supporter>();
    supporter_->UpgradeGoldPrice = 2000;
    supporter_->UpgradeInfos = NewList<Ref<CM::SupporterUpgradeInfo>>();
    for (int32_t time : {0, 3600, 3600, 3600, 3600, 3600})
      supporter_->UpgradeInfos->push_back(New<CM::SupporterUpgradeInfo>(nullptr, TimedStep(time, 300)));
  }
  ~TimedUpgradeTest() override { ConfigDataHelper::data = nullptr; }

  // `level` is the one being reached and `end` is when it is reached: Weapon(1, end) is held at
  // level 0 until then. Weapons take a list of dates where the other two items take a single one.
  TimedLevelUpgrade Weapon(int32_t level, DateTime end) const {
    return TimedLevelUpgrade::ForWeapon(weapon_, level, NewList<DateTime>({end}));
  }

  Ref<Korvane::ConfigData::GameConfig> config_;
  Ref<CM::Weapon> weapon_;
  Ref<CM::Turret> turret_;
  Ref<CM::Supporter> supporter_;
};

TEST_F(TimedUpgradeTest, OneTableOverTheThreeItems) {
  struct Case {
    const char* name;
    TimedLevelUpgrade step;
    DateTime now;
    int32_t level;
    // The end itself no longer counts as running. Level 0 isn't running either, even with a date
    // 30 minutes ahead, because no step leads to it.
    bool running;
    // The prices match half the step's gold, less the share of whole minutes gone, with time left
    // rounded up to a minute. For 25 of 60 minutes, 500 less 291 (35/60 of 500, fraction dropped)
    // is 209. For the turret, 7:30 counts as 8 of 10 minutes, giving 400.
    int32_t finishNow;
    // Seconds left after one ad: 25 minutes is 1,500, less 300 gives 1,200. It stops at 0 when
    // less than a full cut remains.
    int32_t cutTarget;
    bool cutCompletes;
    // Gold for the levels not yet held, where a running step still counts as not held. The
    // weapon's 0.8 scale turns 10,000 into 8,000, and 9,000 into 7,200 once level 1 is reached;
    // turret and supporter pay the full sum.
    int32_t upgradeAll;
  };
  const DateTime end = kTimedNow.AddMinutes(25);
  const std::vector<Case> cases = {
      // Weapon step 0 (1,000 gold, an hour) paid with cash: level 0 until it ends.
      {"weapon, 25 min left", Weapon(1, end), kTimedNow, 0, true, 209, 1200, false, 8000},
      {"weapon, 60 min left", Weapon(1, kTimedNow.AddMinutes(60)), kTimedNow, 0, true, 500, 3300, false, 8000},
      {"weapon, last half minute", Weapon(1, kTimedNow.AddSeconds(30)), kTimedNow, 0, true, 9, 0, true, 8000},
      {"weapon, at the step's end", Weapon(1, end), end, 1, false, 0, 0, true, 7200},
      // Upgrade all past two levels: 0.8 x (10,000 - 1,000 - 1,500).
      {"weapon, two levels held", Weapon(2, kTimedNow.AddMinutes(-1)), kTimedNow, 2, false, 0, 0, true, 6000},
      // Step 2 lasts 30 s: no whole minutes to run, the price never falls and nothing divides by 0.
      {"weapon, a step under a minute", Weapon(3, kTimedNow.AddSeconds(10)), kTimedNow, 2, true, 1000, 0, true, 6000},
      // The device clock behind the server: more minutes left than the step has, a higher price.
      {"weapon, clock behind", Weapon(1, kTimedNow.AddMinutes(70)), kTimedNow, 0, true, 583, 3900, false, 8000},
      // Turret row 1 (1,000 gold, 600 s).
      {"turret, 7:30 left", TimedLevelUpgrade::ForTurret(turret_, 1, kTimedNow.AddSeconds(450)), kTimedNow, 0, true,
       400, 150, false, 10000},
      {"turret, 9:59 left", TimedLevelUpgrade::ForTurret(turret_, 1, kTimedNow.AddSeconds(599)), kTimedNow, 0, true,
       500, 299, false, 10000},
      {"turret, 30 s left", TimedLevelUpgrade::ForTurret(turret_, 1, kTimedNow.AddSeconds(30)), kTimedNow, 0, true, 50,
       0, true, 10000},
      {"turret, done", TimedLevelUpgrade::ForTurret(turret_, 1, kTimedNow.AddSeconds(-1)), kTimedNow, 1, false, 0, 0,
       true, 9000},
      // Supporter row 1 (200 gold, an hour).
      {"supporter, 30 min left", TimedLevelUpgrade::ForSupporter(supporter_, 1, kTimedNow.AddMinutes(30)), kTimedNow, 0,
       true, 50, 1500, false, 2000},
      {"supporter, 20 s left", TimedLevelUpgrade::ForSupporter(supporter_, 1, kTimedNow.AddSeconds(20)), kTimedNow, 0,
       true, 2, 0, true, 2000},
      {"supporter, level 0", TimedLevelUpgrade::ForSupporter(supporter_, 0, kTimedNow.AddMinutes(30)), kTimedNow, 0,
       false, 0, 0, true, 2000},
  };
  // EXPECT with the case name lets the remaining rows run after a failure and shows which one
  // broke.
  for (const Case& c : cases) {
    EXPECT_EQ(c.step.Level(c.now), c.level) << c.name;
    EXPECT_EQ(c.step.Running(c.now), c.running) << c.name;
    EXPECT_EQ(c.step.FinishNowPrice(c.now, ConfigDataHelper::GetDownTimePercent()), c.finishNow) << c.name;
    // The 90 is a fallback; the targets show that the step's own 300 seconds is used instead.
    const TimedLevelUpgrade::AdCut cut = c.step.AdTimeCut(c.now, 90);
    EXPECT_EQ(cut.target, c.cutTarget) << c.name;
    EXPECT_EQ(cut.completes, c.cutCompletes) << c.name;
    EXPECT_EQ(c.step.UpgradeAllPrice(c.now), c.upgradeAll) << c.name;
  }
}

TEST_F(TimedUpgradeTest, TheStepOfferAndTheAdCutAnimation) {
  const TimedLevelUpgrade idle = Weapon(2, kTimedNow.AddMinutes(-5));
  ASSERT_TRUE(idle.NextStep());
  EXPECT_EQ(idle.NextStep()->Time, 30) << "entry 2 is the step from level 2";
  // 0.2 of 10,000 gold, and below it 0.2 of 500 cash, both from the third share of the table.
  EXPECT_EQ(idle.NextGold(), 2000);
  EXPECT_EQ(idle.NextCash(), 100);

  // The weapon's entries run from 0 to 4, so level 5 points past the last one and must give no
  // step rather than read beyond the list.
  const TimedLevelUpgrade last = Weapon(5, kTimedNow.AddMinutes(-5));
  EXPECT_FALSE(last.NextStep()) << "nothing is offered at the last level";
  EXPECT_TRUE(last.AtMax(kTimedNow));
  EXPECT_EQ(last.UpgradeAllPrice(kTimedNow), 0);

  // A 300 s cut of the hour step with 25 min left animates over 2 x 300 / 3,600 s.
  const TimedLevelUpgrade::AdCut cut = Weapon(1, kTimedNow.AddMinutes(25)).AdTimeCut(kTimedNow, 90);
  EXPECT_EQ(cut.secondsLeft, 1500);
  EXPECT_EQ(cut.shownCut, 300);
  EXPECT_FLOAT_EQ(cut.duration, 600.0f / 3600.0f);
  // A cut larger than what is left runs only the rest.
  const TimedLevelUpgrade::AdCut tail =
      TimedLevelUpgrade::ForTurret(turret_, 1, kTimedNow.AddSeconds(30)).AdTimeCut(kTimedNow, 0);
  // The ad is worth 300 seconds but 30 remain, so the animation covers 30 and lasts 2 x 30 / 600 =
  // 0.1 seconds.
  EXPECT_EQ(tail.shownCut, 30);
  EXPECT_FLOAT_EQ(tail.duration, 60.0f / 600.0f);

  // The step's 300 seconds are 5 minutes, written without decimals. The empty upgrade below has no
  // step, so it falls back to 90 seconds.
  EXPECT_EQ(Weapon(1, kTimedNow.AddMinutes(25)).SpeedUpMinutes(90).Value(), "5");
  EXPECT_EQ(TimedLevelUpgrade().SpeedUpMinutes(90).Value(), "1.5") << "the configuration's cut, as a fraction";
}

TEST_F(TimedUpgradeTest, TheCountdownWritesTheTimeLeftAndEndsOnce) {
  Engine engine;
  Ref<Text> text = RectTransform::Create("time")->AddComponent<Text>();
  Ref<Image> fill = RectTransform::Create("fill")->AddComponent<Image>();
  Ref<Image> marker = RectTransform::Create("marker")->AddComponent<Image>();
  // The end is 3,599 seconds ahead on a 3,600-second step, so one second already counts as gone at
  // the first tick.
  StepCountdown countdown(Weapon(1, kTimedNow.AddSeconds(3599)), text, fill, marker);
  EXPECT_FALSE(countdown.Tick(kTimedNow));
  EXPECT_EQ(text->GetText().Value(), "00:59:59");
  // The bar fills with time gone, not time left: 1 of 3,600 seconds.
  EXPECT_NEAR(fill->FillAmount(), 1.0f / 3600.0f, 1e-6);
  // After 1,799 seconds 1,800 are left, exactly half of the step's length.
  EXPECT_FALSE(countdown.Tick(kTimedNow.AddSeconds(1799)));
  EXPECT_NEAR(marker->GetComponent<RectTransform>()->AnchoredPosition().x, 126.0f, 1e-3f)
      << "the marker rides along the bar, halfway at half the step";
  EXPECT_EQ(marker->GetComponent<RectTransform>()->AnchoredPosition().y, 0.0f);
  // Half a second remains and is rounded up, so the text can't show zero while the step still
  // runs.
  EXPECT_FALSE(countdown.Tick(kTimedNow.AddSeconds(3598.5)));
  EXPECT_EQ(text->GetText().Value(), "00:00:01") << "a part second counts as a whole one";
  // True comes at the exact end and not a tick later. That same tick writes the zero text and
  // empties the bar instead of leaving it full.
  EXPECT_TRUE(countdown.Tick(kTimedNow.AddSeconds(3599)));
  EXPECT_EQ(text->GetText().Value(), "00:00:00");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  // A caller that completes the step on true can keep ticking without completing it twice.
  EXPECT_FALSE(countdown.Tick(kTimedNow.AddSeconds(3600))) << "the end is reported once";

  // Hours count whole days.
  EXPECT_EQ(Weapon(1, kTimedNow.AddHours(26).AddSeconds(5)).CountdownText(kTimedNow).Value(), "26:00:05");
}

}  // namespace
}  // namespace meta_test
