/*
 * Turns an item's stored level, its finish time and its price table into what an upgrade screen
 * shows and charges: the level in effect, the countdown, the price of finishing now, the cut a
 * video gives and the price of all steps. Three factories read differently laid out tables into
 * one record, and the queries then take the current time as an argument, so one copy serves a
 * whole countdown. The stored level already includes a step under way. StepCountdown draws such a
 * copy tick by tick and reports its end once.
 */
#include "meta/TimedLevelUpgrade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Graphic.h"

namespace CM = timed_upgrade::CM;

namespace {

// A step price of the configuration; 0 where the price tree has no entry for it.
template <class Item, class Price>
int32_t PriceOr0(Price price, const Ref<Item>& item, int32_t level, int32_t count) {
  // A weapon stored at level 0 asks for its running step at -1, which has no price.
  if (!item || level < 0) return 0;
  try {
    return price(item, level, count, 1);
  } catch (const std::exception&) {
    return 0;
  }
}

template <class Row>
Ref<CM::UpgradeInfo> InfoAt(const List<Ref<Row>>& rows, int32_t index) {
  // Callers pass the stored level plus or minus one unchecked, so both ends of the table must give
  // null here.
  if (!rows || index < 0 || index >= static_cast<int32_t>(rows->size())) return nullptr;
  const Ref<Row>& row = (*rows)[static_cast<size_t>(index)];
  return row ? row->UpgradeInfo : nullptr;
}

// Rounds up, so a step with a single tick left still counts as one second and does not read
// 00:00:00 while it runs.
int64_t CeilSeconds(int64_t ticks) {
  if (ticks <= 0) return 0;
  return (ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond;
}

}  // namespace

TimedLevelUpgrade TimedLevelUpgrade::ForWeapon(const Ref<CM::Weapon>& weapon, int32_t storedLevel,
                                               const List<DateTime>& upgradeTime) {
  TimedLevelUpgrade s;
  s.storedLevel_ = std::max(0, storedLevel);
  if (upgradeTime && !upgradeTime->empty()) {
    s.hasEnd_ = true;
    s.end_ = (*upgradeTime)[0];
  }
  // Without configuration the timer still works, as the end is set above; prices and rows keep
  // their defaults.
  if (!weapon) return s;
  const int32_t n = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
  s.maxLevel_ = n;
  // Entry k is the step from level k to level k + 1.
  s.next_ = InfoAt(weapon->LevelUpgradeInfos, s.storedLevel_);
  // At stored level 3 the running step is entry 2, from level 2 to 3, and the next is entry 3.
  s.running_ = InfoAt(weapon->LevelUpgradeInfos, s.storedLevel_ - 1);
  s.nextGold_ = PriceOr0(&ConfigDataHelper::GetWeaponGoldUpgrade, weapon, s.storedLevel_, n);
  s.nextCash_ = PriceOr0(&ConfigDataHelper::GetWeaponCashUpgrade, weapon, s.storedLevel_, n);
  s.runningGold_ = PriceOr0(&ConfigDataHelper::GetWeaponGoldUpgrade, weapon, s.storedLevel_ - 1, n);
  for (int32_t k = 0; k < n; ++k)
    s.stepGold_.push_back(
        InfoAt(weapon->LevelUpgradeInfos, k) ? PriceOr0(&ConfigDataHelper::GetWeaponGoldUpgrade, weapon, k, n) : 0);
  s.paidFrom_ = 0;
  s.allTotal_ = weapon->UpgradeGoldPrice;
  s.allScale_ = weapon->UnlockFullUpgradeScale;
  return s;
}

// Turrets and supporters: row 0 is the item as bought, row L the step that reaches level L.
TimedLevelUpgrade TimedLevelUpgrade::ForTurret(const Ref<CM::Turret>& turret, int32_t storedLevel,
                                               DateTime upgradeTime) {
  TimedLevelUpgrade s;
  s.storedLevel_ = std::max(0, storedLevel);
  s.hasEnd_ = true;
  s.end_ = upgradeTime;
  if (!turret) return s;
  const int32_t rows = turret->UpgradeInfos ? static_cast<int32_t>(turret->UpgradeInfos->size()) : 0;
  // Row 0 is no step: six rows make five levels.
  s.maxLevel_ = std::max(0, rows - 1);
  s.next_ = InfoAt(turret->UpgradeInfos, s.storedLevel_ + 1);
  s.running_ = InfoAt(turret->UpgradeInfos, s.storedLevel_);
  s.nextGold_ = PriceOr0(&ConfigDataHelper::GetTurretGoldUpgrade, turret, s.storedLevel_ + 1, rows);
  s.nextCash_ = PriceOr0(&ConfigDataHelper::GetTurretCashUpgrade, turret, s.storedLevel_ + 1, rows);
  s.runningGold_ = PriceOr0(&ConfigDataHelper::GetTurretGoldUpgrade, turret, s.storedLevel_, rows);
  // Row 0 holds a 0 so that a row's index stays its level.
  for (int32_t i = 0; i < rows; ++i)
    s.stepGold_.push_back(i >= 1 && InfoAt(turret->UpgradeInfos, i)
                              ? PriceOr0(&ConfigDataHelper::GetTurretGoldUpgrade, turret, i, rows)
                              : 0);
  s.paidFrom_ = 1;
  s.allTotal_ = turret->UpgradeGoldPrice;
  s.allScale_ = 1.0f;
  return s;
}

// Laid out as for turrets, so the index shifts must stay the same in both.
TimedLevelUpgrade TimedLevelUpgrade::ForSupporter(const Ref<CM::Supporter>& supporter, int32_t storedLevel,
                                                  DateTime upgradeTime) {
  TimedLevelUpgrade s;
  s.storedLevel_ = std::max(0, storedLevel);
  s.hasEnd_ = true;
  s.end_ = upgradeTime;
  if (!supporter) return s;
  const int32_t rows = supporter->UpgradeInfos ? static_cast<int32_t>(supporter->UpgradeInfos->size()) : 0;
  s.maxLevel_ = std::max(0, rows - 1);
  s.next_ = InfoAt(supporter->UpgradeInfos, s.storedLevel_ + 1);
  s.running_ = InfoAt(supporter->UpgradeInfos, s.storedLevel_);
  s.nextGold_ = PriceOr0(&ConfigDataHelper::GetSupporterGoldUpgrade, supporter, s.storedLevel_ + 1, rows);
  s.nextCash_ = PriceOr0(&ConfigDataHelper::GetSupporterCashUpgrade, supporter, s.storedLevel_ + 1, rows);
  s.runningGold_ = PriceOr0(&ConfigDataHelper::GetSupporterGoldUpgrade, supporter, s.storedLevel_, rows);
  for (int32_t i = 0; i < rows; ++i)
    s.stepGold_.push_back(i >= 1 && InfoAt(supporter->UpgradeInfos, i)
                              ? PriceOr0(&ConfigDataHelper::GetSupporterGoldUpgrade, supporter, i, rows)
                              : 0);
  s.paidFrom_ = 1;
  s.allTotal_ = supporter->UpgradeGoldPrice;
  s.allScale_ = 1.0f;
  return s;
}

// Strict at the end: when now equals the end the step is done and Level gives the full stored
// level.
bool TimedLevelUpgrade::Running(DateTime now) const { return storedLevel_ > 0 && hasEnd_ && now < end_; }

int32_t TimedLevelUpgrade::Level(DateTime now) const { return Running(now) ? storedLevel_ - 1 : storedLevel_; }

int32_t TimedLevelUpgrade::SecondsLeft(DateTime now) const {
  if (!Running(now)) return 0;
  return static_cast<int32_t>(std::min<int64_t>(CeilSeconds((end_ - now).ticks), INT32_MAX));
}

// Hours are not wrapped into days: 90061 seconds read 25:01:01.
Str TimedLevelUpgrade::CountdownText(DateTime now) const {
  const int64_t left = SecondsLeft(now);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return Str(buf);
}

float TimedLevelUpgrade::Elapsed(DateTime now) const {
  if (!Running(now)) return storedLevel_ > 0 ? 1.0f : 0.0f;
  const int32_t total = running_ ? running_->Time : 0;
  // A step of unknown length draws as complete instead of dividing by zero.
  if (total <= 0) return 1.0f;
  return std::clamp(static_cast<float>(total - SecondsLeft(now)) / static_cast<float>(total), 0.0f, 1.0f);
}

// Takes off the minutes already waited, counting the minute under way as still to come. With 100
// gold, a factor of 1, 600 seconds in all and 150 left: 3 minutes left, 7 done, cut 70, price 30.
int32_t TimedLevelUpgrade::FinishNowPrice(DateTime now, float downTimePercent) const {
  if (!Running(now)) return 0;
  const int32_t full = static_cast<int32_t>(downTimePercent * static_cast<float>(runningGold_));
  const int32_t total = running_ ? running_->Time : 0;
  const int32_t perMinute = total / 60;
  // A step shorter than a minute costs the full price until it ends.
  if (perMinute <= 0) return full;
  const int64_t ticksLeft = (end_ - now).ticks;
  const int64_t minutesLeft = (ticksLeft + TimeSpan::TicksPerMinute - 1) / TimeSpan::TicksPerMinute;
  const int64_t done = (static_cast<int64_t>(total) - minutesLeft * 60) / 60;
  const int32_t cut =
      static_cast<int32_t>(static_cast<float>(full) / static_cast<float>(perMinute) * static_cast<float>(done));
  return full - cut;
}

TimedLevelUpgrade::AdCut TimedLevelUpgrade::AdTimeCut(DateTime now, int32_t fallbackCut) const {
  AdCut c;
  c.secondsLeft = SecondsLeft(now);
  c.cut = running_ ? running_->Time1Video : fallbackCut;
  // Of 600 seconds with 200 left, a cut of 300 shows as 200: the target is 0, the step completes
  // and the duration is about 0.67.
  c.shownCut = std::max(0, std::min(c.cut, c.secondsLeft));
  const int32_t total = running_ ? running_->Time : 0;
  c.duration = total > 0 ? 2.0f * static_cast<float>(c.shownCut) / static_cast<float>(total) : 0.0f;
  c.target = c.secondsLeft - c.shownCut;
  c.completes = c.cut >= c.secondsLeft;
  return c;
}

Str TimedLevelUpgrade::SpeedUpMinutes(int32_t fallbackCut) const {
  // A running row gives whole minutes, 90 seconds reading 1; the fallback keeps fractions and
  // reads 1.5.
  if (running_) return Str(std::to_string(running_->Time1Video / 60));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(static_cast<float>(fallbackCut) / 60.0f));
  return Str(buf);
}

// Steps of 100, 200 and 300 at level 2 with scale 1 leave 600 - 300 = 300. Level leaves out a step
// under way, so its gold is not counted as paid.
int32_t TimedLevelUpgrade::UpgradeAllPrice(DateTime now) const {
  if (allTotal_ == 0) return 0;
  const int32_t level = Level(now);
  int64_t paid = 0;
  for (int32_t k = paidFrom_; k < paidFrom_ + level && k < static_cast<int32_t>(stepGold_.size()); ++k)
    paid += stepGold_[static_cast<size_t>(k)];
  const int64_t price = static_cast<int64_t>(allScale_ * static_cast<float>(static_cast<int64_t>(allTotal_) - paid));
  return price > 0 ? static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX)) : 0;
}

StepCountdown::StepCountdown(TimedLevelUpgrade step, Ref<Text> text, Ref<Image> fill)
    : step_(std::move(step)), text_(std::move(text)), fill_(std::move(fill)) {}

// True exactly once, on the first tick that finds the step over; later ticks draw nothing.
bool StepCountdown::Tick(DateTime now) {
  if (finished_) return false;
  const bool running = step_.Running(now);
  if (text_) text_->SetText(step_.CountdownText(now));
  // Elapsed would give 1 for a finished step, so the last draw empties the bar itself.
  if (fill_) fill_->SetFillAmount(running ? step_.Elapsed(now) : 0.0f);
  if (running) return false;
  finished_ = true;
  return true;
}
