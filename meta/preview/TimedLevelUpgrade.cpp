/*
 * Turns an item's step records, stored level and completion time into one value object that
 * answers questions about levels, time left and prices. The For functions choose an adapter, and
 * From uses it to copy the records and prices needed, so later readings do not go back to the
 * configuration rows. Those readings rest on Running, which compares the given time with the
 * stored end. StepCountdown keeps its own copy of the object and writes its readings to the
 * widgets on each tick.
 */
#include "meta/preview/TimedLevelUpgrade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace CM = timed_upgrade::CM;

namespace {

// How far the count-down's marker travels along its bar from start to end.
constexpr float kMarkerTravel = 252.0f;

// A step price of the configuration; 0 where the price tree has no entry for it.
template <class Item, class Price>
int32_t PriceOr0(Price price, const Ref<Item>& item, int32_t level, int32_t count) {
  // The level below the first is asked for too: a weapon stored at level 0 has its running step at
  // index -1.
  if (!item || level < 0) return 0;
  try {
    return price(item, level, count, 1);
  } catch (const std::exception&) {
    return 0;
  }
}

// A missing list, an index off either end and an empty row all give null, so From can ask for the
// steps around the stored level without checking the ends itself.
template <class Row>
Ref<CM::UpgradeInfo> InfoAt(const List<Ref<Row>>& rows, int32_t index) {
  if (!rows || index < 0 || index >= static_cast<int32_t>(rows->size())) return nullptr;
  const Ref<Row>& row = (*rows)[static_cast<size_t>(index)];
  return row ? row->UpgradeInfo : nullptr;
}

// Rounds up, so one tick past 5 seconds counts as 6 and a step still running shows at least 1
// second.
int64_t CeilSeconds(int64_t ticks) {
  if (ticks <= 0) return 0;
  return (ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond;
}

// How each item keeps its step records. A weapon's entry k is the step from level k to k + 1; a
// turret's and a supporter's row 0 is the item as bought and row L the step that reaches level L.
// `kFirstStep` is the index of the step that reaches level 1, so the step reaching level L is at
// L - 1 + kFirstStep and the item's last level is its record count less kFirstStep.
struct WeaponSteps {
  using Item = CM::Weapon;
  static constexpr int32_t kFirstStep = 0;
  static const auto& Rows(const Item& w) { return w.LevelUpgradeInfos; }
  static constexpr auto Gold = &ConfigDataHelper::GetWeaponGoldUpgrade;
  static constexpr auto Cash = &ConfigDataHelper::GetWeaponCashUpgrade;
  static float AllScale(const Item& w) { return w.UnlockFullUpgradeScale; }
};

struct TurretSteps {
  using Item = CM::Turret;
  static constexpr int32_t kFirstStep = 1;
  static const auto& Rows(const Item& t) { return t.UpgradeInfos; }
  static constexpr auto Gold = &ConfigDataHelper::GetTurretGoldUpgrade;
  static constexpr auto Cash = &ConfigDataHelper::GetTurretCashUpgrade;
  static float AllScale(const Item&) { return 1.0f; }
};

struct SupporterSteps {
  using Item = CM::Supporter;
  static constexpr int32_t kFirstStep = 1;
  static const auto& Rows(const Item& s) { return s.UpgradeInfos; }
  static constexpr auto Gold = &ConfigDataHelper::GetSupporterGoldUpgrade;
  static constexpr auto Cash = &ConfigDataHelper::GetSupporterCashUpgrade;
  static float AllScale(const Item&) { return 1.0f; }
};

}  // namespace

// With 11 turret rows and stored level 3, first is 1: the last level is 10, the next step is row 4
// and the running one row 3. With 10 weapon entries and the same level, first is 0: the last level
// is again 10, with entries 3 and 2.
template <class Steps>
TimedLevelUpgrade TimedLevelUpgrade::From(const Ref<typename Steps::Item>& item, int32_t storedLevel, bool hasEnd,
                                          DateTime end) {
  TimedLevelUpgrade s;
  s.storedLevel_ = std::max(0, storedLevel);
  s.hasEnd_ = hasEnd;
  s.end_ = end;
  // Without an item the stored level and end time remain, while the last level is 0 and there are
  // no records or prices.
  if (!item) return s;
  const auto& rows = Steps::Rows(*item);
  const int32_t n = rows ? static_cast<int32_t>(rows->size()) : 0;
  const int32_t first = Steps::kFirstStep;
  s.maxLevel_ = std::max(0, n - first);
  const int32_t next = s.storedLevel_ + first;  // the step reaching the level above the stored one
  s.next_ = InfoAt(rows, next);
  s.running_ = InfoAt(rows, next - 1);
  s.nextGold_ = PriceOr0(Steps::Gold, item, next, n);
  s.nextCash_ = PriceOr0(Steps::Cash, item, next, n);
  s.runningGold_ = PriceOr0(Steps::Gold, item, next - 1, n);
  // Steps without a record, and a base row, are stored as 0 rather than left out, so that an index
  // in stepGold_ stays the index of its row.
  for (int32_t i = 0; i < n; ++i)
    s.stepGold_.push_back(i >= first && InfoAt(rows, i) ? PriceOr0(Steps::Gold, item, i, n) : 0);
  s.paidFrom_ = first;
  s.allTotal_ = item->UpgradeGoldPrice;
  s.allScale_ = Steps::AllScale(*item);
  return s;
}

TimedLevelUpgrade TimedLevelUpgrade::ForWeapon(const Ref<CM::Weapon>& weapon, int32_t storedLevel,
                                               const List<DateTime>& upgradeTime) {
  // A weapon's completion time is the first entry of its list; with no entry no step can be
  // running.
  const bool hasEnd = upgradeTime && !upgradeTime->empty();
  return From<WeaponSteps>(weapon, storedLevel, hasEnd, hasEnd ? (*upgradeTime)[0] : DateTime());
}

TimedLevelUpgrade TimedLevelUpgrade::ForTurret(const Ref<CM::Turret>& turret, int32_t storedLevel,
                                               DateTime upgradeTime) {
  return From<TurretSteps>(turret, storedLevel, true, upgradeTime);
}

TimedLevelUpgrade TimedLevelUpgrade::ForSupporter(const Ref<CM::Supporter>& supporter, int32_t storedLevel,
                                                  DateTime upgradeTime) {
  return From<SupporterSteps>(supporter, storedLevel, true, upgradeTime);
}

// At stored level 0 no step has been bought, so an end time is ignored; the step counts as over at
// the exact moment of its end.
bool TimedLevelUpgrade::Running(DateTime now) const { return storedLevel_ > 0 && hasEnd_ && now < end_; }

int32_t TimedLevelUpgrade::Level(DateTime now) const { return Running(now) ? storedLevel_ - 1 : storedLevel_; }

int32_t TimedLevelUpgrade::SecondsLeft(DateTime now) const {
  if (!Running(now)) return 0;
  return static_cast<int32_t>(std::min<int64_t>(CeilSeconds((end_ - now).ticks), INT32_MAX));
}

// Hours are not wrapped at a day: 90061 seconds gives "25:01:01".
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
  // A step without a record or a length counts as fully run, which also keeps the division below
  // from dividing by zero.
  if (total <= 0) return 1.0f;
  return std::clamp(static_cast<float>(total - SecondsLeft(now)) / static_cast<float>(total), 0.0f, 1.0f);
}

// The price helper gets the exact time left, not the rounded seconds the count-down shows.
int32_t TimedLevelUpgrade::FinishNowPrice(DateTime now, float downTimePercent) const {
  if (!Running(now)) return 0;
  return ConfigDataHelper::GetFinishNowGold(runningGold_, downTimePercent, running_ ? running_->Time : 0, end_ - now);
}

// Example: a 600 second step with 200 seconds left and a 300 second cut gives shownCut 200,
// duration about 0.67, target 0 and completes true.
TimedLevelUpgrade::AdCut TimedLevelUpgrade::AdTimeCut(DateTime now, int32_t fallbackCut) const {
  AdCut c;
  c.secondsLeft = SecondsLeft(now);
  c.cut = running_ ? running_->Time1Video : fallbackCut;
  c.shownCut = std::max(0, std::min(c.cut, c.secondsLeft));
  const int32_t total = running_ ? running_->Time : 0;
  c.duration = total > 0 ? 2.0f * static_cast<float>(c.shownCut) / static_cast<float>(total) : 0.0f;
  c.target = c.secondsLeft - c.shownCut;
  c.completes = c.cut >= c.secondsLeft;
  return c;
}

// A step's 90 seconds give "1" through whole division, while a fallback of 90 gives "1.5".
Str TimedLevelUpgrade::SpeedUpMinutes(int32_t fallbackCut) const {
  if (running_) return Str(std::to_string(running_->Time1Video / 60));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(static_cast<float>(fallbackCut) / 60.0f));
  return Str(buf);
}

// Takes the steps already held off the item's total and scales the rest. With a total of 1000,
// steps of 100 and 200 held at level 2 and a factor of 0.5, the price is 350. A step still running
// is not among the held levels, so its gold stays in the price.
int32_t TimedLevelUpgrade::UpgradeAllPrice(DateTime now) const {
  if (allTotal_ == 0) return 0;
  const int32_t level = Level(now);
  int64_t paid = 0;
  for (int32_t k = paidFrom_; k < paidFrom_ + level && k < static_cast<int32_t>(stepGold_.size()); ++k)
    paid += stepGold_[static_cast<size_t>(k)];
  const int64_t price = static_cast<int64_t>(allScale_ * static_cast<float>(static_cast<int64_t>(allTotal_) - paid));
  return price > 0 ? static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX)) : 0;
}

StepCountdown::StepCountdown(TimedLevelUpgrade step, Ref<Text> text, Ref<Image> fill, Ref<Image> marker)
    : step_(std::move(step)), text_(std::move(text)), fill_(std::move(fill)), marker_(std::move(marker)) {}

bool StepCountdown::Tick(DateTime now) {
  if (finished_) return false;
  const bool running = step_.Running(now);
  if (text_) text_->SetText(step_.CountdownText(now));
  // Elapsed gives 1 for an ended step, so the bar is emptied here explicitly.
  if (fill_) fill_->SetFillAmount(running ? step_.Elapsed(now) : 0.0f);
  if (running && marker_)
    if (Ref<RectTransform> at = marker_->GetComponent<RectTransform>())
      at->SetAnchoredPosition({step_.Elapsed(now) * kMarkerTravel, 0});
  // The end is reported after the widgets were written, so the text already reads "00:00:00" when
  // the caller sees true.
  if (running) return false;
  finished_ = true;
  return true;
}
