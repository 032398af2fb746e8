// Countdowns on the server clock and the time texts they show.
#include <string>

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MetaTexts.h"
#include "framework/MainLoopClock.h"

namespace {

constexpr float kUpgradeTick = 0.05f;
// Width of the upgrade bar along which the finish marker moves.
constexpr float kUpgradeBarWidth = 252.0f;
// Ticks between refreshes of the instant-finish price (3 s of 0.05 s ticks).
constexpr int kUpgradePriceTicks = 60;

std::string Two(int64_t value) { return MetaTexts::TwoDigits(value); }

std::string Text(const Str& s) { return s.IsNull() ? std::string() : s.Value(); }

TimeSpan TimeLeft(DateTime target) { return target - MainLoopClock::ServerUtcNow(); }

bool Exists(const Ref<CountdownText>& text) { return text && text->Exists(); }
bool Exists(const Ref<CountdownImage>& image) { return image && image->Exists(); }

void Show(const Ref<CountdownText>& text, Str value) {
  if (Exists(text)) text->SetText(std::move(value));
}

// Hours counted through the days: 25 h shows as 25:00:00.
std::string TotalHoursClock(TimeSpan left) {
  int64_t hours = static_cast<int64_t>(left.Days()) * 24 + left.Hours();
  return Two(hours) + ":" + Two(left.Minutes()) + ":" + Two(left.Seconds());
}

const TimeSpan kOneSecond = TimeSpan(0, 0, 1);

}  // namespace

// ---------------------------------------------------------------- time texts

Str ConfigDataHelper::GetTimesFormat(TimeSpan timeSpan) {
  return Two(timeSpan.Hours()) + ":" + Two(timeSpan.Minutes()) + ":" + Two(timeSpan.Seconds());
}

Str ConfigDataHelper::GetDateFormat(TimeSpan timeSpan) {
  int days = timeSpan.Days();
  return std::to_string(days) + " " + Text(days < 2 ? MetaTexts::DAY() : MetaTexts::DAYS());
}

Str ConfigDataHelper::GetDateTimeFormat(TimeSpan timeSpan) {
  const std::string clock = Two(timeSpan.Minutes()) + ":" + Two(timeSpan.Seconds());
  if (timeSpan.Days() != 0) return std::to_string(timeSpan.Days()) + "D-" + Two(timeSpan.Hours()) + ":" + clock;
  if (timeSpan.Hours() != 0) return Two(timeSpan.Hours()) + ":" + clock;
  if (timeSpan.Minutes() != 0) return clock;
  return "00:" + Two(timeSpan.Seconds());
}

Str ConfigDataHelper::GetTimeFormat(TimeSpan timeSpan) {
  const std::string seconds = std::to_string(timeSpan.Seconds()) + "s ";
  if (timeSpan.Hours() != 0)
    return std::to_string(timeSpan.Hours()) + "h " + std::to_string(timeSpan.Minutes()) + "m " + seconds;
  if (timeSpan.Minutes() != 0) return std::to_string(timeSpan.Minutes()) + "m " + seconds;
  return seconds;
}

Str ConfigDataHelper::GetTimeFormatNoSecond(TimeSpan timeSpan) {
  if (timeSpan.Days() != 0)
    return "-" + std::to_string(timeSpan.Days()) + "d " + std::to_string(timeSpan.Hours()) + "h";
  if (timeSpan.Hours() != 0)
    return "-" + std::to_string(timeSpan.Hours()) + "h " + std::to_string(timeSpan.Minutes()) + "m";
  return "-" + std::to_string(timeSpan.Minutes()) + "m";
}

DateTime ConfigDataHelper::EndOfDay(DateTime date) {
  return DateTime(date.Year(), date.Month(), date.Day(), 23, 59, 59, 999, DateTimeKind::Unspecified);
}

DateTime ConfigDataHelper::GetEndOfDay(DateTime dateTime) { return EndOfDay(dateTime); }

// ---------------------------------------------------------------- one-second countdowns
//
// A countdown's action (most often a refresh whose answer starts the countdown again) runs on a
// later turn, never inside the countdown's own start: one that starts past its end waits a second
// first, so a refresh answered with a time already gone cannot call itself again and again.

Routine ConfigDataHelper::CountDown(DateTime nextTime, Ref<CountdownText> countDown, Str AddText) {
  co_await CountDown(nextTime, countDown, VelmorFW::EventDriven::Delegate<void()>(), AddText);
}

Routine ConfigDataHelper::CountDown(std::optional<DateTime> nextTime, Ref<CountdownText> day,
                                    Ref<CountdownText> countDown, VelmorFW::EventDriven::Delegate<void()> action,
                                    Str AddText) {
  // The target is the instant of the schedule's next run; the time left is measured to it.
  const DateTime dateTimeOffset = nextTime.value().ToUniversalTime();
  for (bool later = false;; later = true) {
    TimeSpan left = TimeLeft(dateTimeOffset);
    Show(day, Text(AddText) + Text(GetDateFormat(left)));
    Show(countDown, Text(AddText) + Text(GetTimesFormat(left)));
    if (left < TimeSpan::Zero()) {
      Show(countDown, "");
      if (left < -kOneSecond && later) {
        action.CallIfSet();
        co_return;
      }
    }
    co_await WaitForOneSeConds;
  }
}

Routine ConfigDataHelper::CountDown(DateTime nextTime, Ref<CountdownText> countDown,
                                    VelmorFW::EventDriven::Delegate<void()> action, Str AddText) {
  for (bool later = false;; later = true) {
    TimeSpan left = TimeLeft(nextTime);
    Show(countDown, Text(AddText) + Text(GetDateTimeFormat(left)));
    if (left < TimeSpan::Zero()) {
      Show(countDown, "");
      if (left < -kOneSecond && later) {
        action.CallIfSet();
        co_return;
      }
    }
    co_await WaitForOneSeConds;
  }
}

Routine ConfigDataHelper::CountDownAction(DateTime nextTime, VelmorFW::EventDriven::Delegate<void(Str)> countDown,
                                          VelmorFW::EventDriven::Delegate<void()> action, Str AddText) {
  for (bool later = false;; later = true) {
    TimeSpan left = TimeLeft(nextTime);
    if (left < TimeSpan::Zero()) {
      countDown.CallIfSet(Str(""));
      if (left < -kOneSecond && later) {
        action.CallIfSet();
        co_return;
      }
    } else {
      countDown.CallIfSet(Str(Text(AddText) + Text(GetDateTimeFormat(left))));
    }
    co_await WaitForOneSeConds;
  }
}

Routine ConfigDataHelper::CountDownEnergy(DateTime nextTime, Ref<CountdownText> countDown,
                                          VelmorFW::EventDriven::Delegate<void()> action) {
  bool started = false;
  for (;;) {
    if (!Exists(countDown)) co_return;
    TimeSpan left = TimeLeft(nextTime);
    // Started part of a second: a point due in 4.3 s shows 00:05, and 00:00 only once it is due.
    const int64_t part = left.Ticks() % TimeSpan::TicksPerSecond;
    const TimeSpan shown = part > 0 ? left + TimeSpan::FromTicks(TimeSpan::TicksPerSecond - part) : left;
    countDown->SetText(GetDateTimeFormat(shown));
    if (left < TimeSpan::Zero()) {
      countDown->SetText("00:00");
      // A time already past when the count starts is acted on a second later: the action asks for
      // a fresh record, whose answer starts the next count, and a record that stays past (a server
      // clock behind the device's) would otherwise ask again inside its own answer without end.
      if (left < -kOneSecond && started) {
        action.CallIfSet();
        co_return;
      }
    }
    OnCountDownChange.Publish(countDown->GetText());
    started = true;
    // The next step falls on the next whole second of the time left, not a second after this
    // frame: frames end a little after each wait, and that lateness would add up until a second
    // was skipped.
    if (part > 0) {
      co_await WaitForSeconds(static_cast<float>(static_cast<double>(part) / TimeSpan::TicksPerSecond));
    } else {
      co_await WaitForOneSeConds;
    }
  }
}

Routine ConfigDataHelper::CaculateTime(DateTime nextTime, Ref<CountdownText> content) {
  Ref<Korvane::ConfigData::Models::FeatureConfig> featureConfig = GetFeatureConfig();
  if (!featureConfig) co_return;
  for (;;) {
    if (IsCaculateTime) {
      double seconds = TimeLeft(nextTime).TotalSeconds() * featureConfig->ReduceTimePercent;
      if (seconds < featureConfig->TimeR) seconds = featureConfig->TimeR;
      Show(content, GetTimeFormatNoSecond(TimeSpan::FromSeconds(seconds)));
    }
    co_await WaitForOneSeConds;
  }
}

Routine ConfigDataHelper::CountDownCrate(DateTime nextTime, Ref<CountdownText> countDownTxt,
                                         Ref<CountdownImage> countDownImg,
                                         VelmorFW::EventDriven::Delegate<void()> action, float totalTime,
                                         bool isUseMessage) {
  const std::string message = isUseMessage ? Text(MetaTexts::ToOpen()) : std::string();
  for (bool later = false;; later = true) {
    TimeSpan left = TimeLeft(nextTime);
    Show(countDownTxt, TotalHoursClock(left) + " " + message);
    if (Exists(countDownImg)) countDownImg->SetFillAmount(static_cast<float>(left.TotalSeconds() / totalTime));
    if (left < TimeSpan::Zero()) {
      Show(countDownTxt, isUseMessage ? MetaTexts::TapToOpen() : Str(""));
      if (Exists(countDownImg)) countDownImg->SetFillAmount(0.0f);
      if (left < -kOneSecond && later) {
        action.CallIfSet();
        co_return;
      }
    }
    co_await WaitForOneSeConds;
  }
}

// ---------------------------------------------------------------- timed upgrades

Routine ConfigDataHelper::CountDown(DateTime nextTime, Ref<CountdownText> countDownTxt,
                                    Ref<CountdownImage> countDownImg, Ref<CountdownImage> futureImage,
                                    VelmorFW::EventDriven::Delegate<void()> action,
                                    VelmorFW::EventDriven::Delegate<void()> action2,
                                    VelmorFW::EventDriven::Delegate<void()> action3, int32_t totalTime, int32_t, bool) {
  // An upgrade never shows more time left than the level's whole duration.
  TimeSpan left = TimeLeft(nextTime);
  if (left >= TimeSpan::FromSeconds(totalTime)) {
    nextTime = nextTime - (left - TimeSpan::FromSeconds(totalTime));
    Show(countDownTxt, MetaTexts::ToTime(totalTime));
  }
  int time = TimeLeft(nextTime).Seconds() + 1;
  action2.CallIfSet();
  co_await WaitForSeconds(kUpgradeTick);
  for (;;) {
    left = TimeLeft(nextTime);
    Show(countDownTxt, TotalHoursClock(left));
    float fill = totalTime != 0 ? static_cast<float>((totalTime - left.TotalSeconds()) / totalTime) : 1.0f;
    if (Exists(countDownImg)) countDownImg->SetFillAmount(fill);
    if (Exists(futureImage)) futureImage->SetAnchoredPosition(fill * kUpgradeBarWidth, 0.0f);
    if (--time <= 0) {
      time = kUpgradePriceTicks;
      action2.CallIfSet();
    }
    if (left <= TimeSpan::Zero()) {
      Show(countDownTxt, "00:00:00");
      if (Exists(countDownImg)) countDownImg->SetFillAmount(0.0f);
      if (action) {
        action();
        action3.CallIfSet();
      }
      co_return;
    }
    co_await WaitForSeconds(kUpgradeTick);
  }
}
