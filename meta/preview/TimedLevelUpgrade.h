#pragma once
// The timed level step of a weapon, turret or supporter, as its detail screen reads it. A step paid
// with gold completes at once; one paid with cash runs until a completion time on the server
// clock, and the item shows its old level until then. While a step runs the screen offers to
// finish it for a finish-now price in gold (falling with the whole minutes already run) and an ad
// time cut (one rewarded video removes a configured number of seconds). Upgrade all buys every
// remaining step at once for gold.
//
// The three items keep their step records differently (a weapon's entry k is the step from level
// k to k + 1; a turret's and a supporter's row L is the step that reaches level L), so each has an
// adapter that reads its configuration and account record into one form; everything after that
// is shared. Every reading takes the server time it is asked at, so the count-down, the
// finish-now price and the ad time cut all read the same clock.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "engine/ui/Graphic.h"

namespace timed_upgrade {
namespace CM = ::Korvane::ConfigData::Models;
}  // namespace timed_upgrade

class TimedLevelUpgrade {
 public:
  // What one rewarded video does to the running step, measured at the time it is asked at.
  struct AdCut {
    int32_t secondsLeft = 0;  // whole seconds to the step's end, rounded up
    int32_t cut = 0;          // the seconds one video removes
    int32_t shownCut = 0;     // the part of them the step still has: min(cut, secondsLeft)
    float duration = 0;       // animation seconds: 2 x shownCut / the step's whole time
    int32_t target = 0;       // seconds left once the cut is taken
    bool completes = false;   // the cut covers the rest of the step
  };

  TimedLevelUpgrade() = default;
  static TimedLevelUpgrade ForWeapon(const Ref<timed_upgrade::CM::Weapon>& weapon, int32_t storedLevel,
                                     const List<DateTime>& upgradeTime);
  static TimedLevelUpgrade ForTurret(const Ref<timed_upgrade::CM::Turret>& turret, int32_t storedLevel,
                                     DateTime upgradeTime);
  static TimedLevelUpgrade ForSupporter(const Ref<timed_upgrade::CM::Supporter>& supporter, int32_t storedLevel,
                                        DateTime upgradeTime);

  // The level held once the latest step completes, and the item's last level.
  int32_t StoredLevel() const { return storedLevel_; }
  int32_t MaxLevel() const { return maxLevel_; }
  // The level that counts at `now`: the one below the stored level while its step runs.
  int32_t Level(DateTime now) const;
  bool Running(DateTime now) const;
  bool AtMax(DateTime now) const { return Level(now) >= maxLevel_; }
  // The step offered when none runs (none at the last level), and the running step's record.
  const Ref<timed_upgrade::CM::UpgradeInfo>& NextStep() const { return next_; }
  const Ref<timed_upgrade::CM::UpgradeInfo>& RunningStep() const { return running_; }
  int32_t NextGold() const { return nextGold_; }
  int32_t NextCash() const { return nextCash_; }
  // A cash step of the offer starts a timed step (its time above 0).
  bool NextIsTimed() const { return next_ && next_->Time > 0; }

  // Whole seconds to the running step's end, rounded up; 0 when none runs.
  int32_t SecondsLeft(DateTime now) const;
  // The count-down text "HH:MM:SS" (hours counting whole days), "00:00:00" once the step ended.
  Str CountdownText(DateTime now) const;
  // The share of the running step already run, 0 to 1.
  float Elapsed(DateTime now) const;

  // The finish-now price: the share `downTimePercent` of the running step's gold, less what the
  // whole minutes already run take off. A step shorter than a minute has no whole minutes to run,
  // so its price never falls. 0 when no step runs.
  int32_t FinishNowPrice(DateTime now, float downTimePercent) const;
  // One rewarded video on the running step; `fallbackCut` stands in when the step has no record.
  AdCut AdTimeCut(DateTime now, int32_t fallbackCut) const;
  // The time-cut label's minutes: the step's video seconds in whole minutes, or the fallback's
  // minutes as a fraction without a step record ("1", "1.5").
  Str SpeedUpMinutes(int32_t fallbackCut) const;

  // The gold of every remaining step at once, by the levels held at `now`; 0 when nothing is left
  // or the item has no total price.
  int32_t UpgradeAllPrice(DateTime now) const;

 private:
  // Reads one item kind's step records through its adapter (see the .cpp).
  template <class Steps>
  static TimedLevelUpgrade From(const Ref<typename Steps::Item>& item, int32_t storedLevel, bool hasEnd, DateTime end);

  int32_t storedLevel_ = 0;
  int32_t maxLevel_ = 0;
  bool hasEnd_ = false;
  DateTime end_;
  Ref<timed_upgrade::CM::UpgradeInfo> running_, next_;
  int32_t runningGold_ = 0, nextGold_ = 0, nextCash_ = 0;
  // Gold of each step record by its index, the index of the first step a level pays for, the
  // total of all steps and the factor upgrade all takes of the rest.
  std::vector<int32_t> stepGold_;
  int32_t paidFrom_ = 0;
  int32_t allTotal_ = 0;
  float allScale_ = 1.0f;
};

// The count-down of a running step on a screen: each tick writes the time left and the elapsed
// share, and reports the step's end once.
class StepCountdown {
 public:
  StepCountdown() = default;
  // `marker`, when given, rides along the fill's 252 units.
  StepCountdown(TimedLevelUpgrade step, Ref<Text> text, Ref<Image> fill, Ref<Image> marker = nullptr);
  // true exactly once: on the first tick at or after the step's end.
  bool Tick(DateTime now);
  bool Finished() const { return finished_; }

 private:
  TimedLevelUpgrade step_;
  Ref<Text> text_;
  Ref<Image> fill_, marker_;
  bool finished_ = false;
};
