// The timed-upgrade countdown with a clock image, and the animations that show an advert taking
// time off an upgrade.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MetaTexts.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/MainLoopClock.h"

namespace {

using VelmorFW::EventDriven::Delegate;

constexpr float kUpgradeTick = 0.05f;
constexpr int kUpgradePriceTicks = 60;
// A drop of more than this much time left is an advert's speed-up, and is animated.
const TimeSpan kAdvertDrop = TimeSpan(0, 0, 10);

TimeSpan TimeLeft(DateTime target) { return target - MainLoopClock::ServerUtcNow(); }

bool Exists(const Ref<CountdownText>& text) { return text && text->Exists(); }
bool Exists(const Ref<CountdownImage>& image) { return image && image->Exists(); }

// "hh:mm:ss" of a span: the hours of the day, no days and no sign.
std::string Clock(TimeSpan span) {
  auto part = [](int v) { return MetaTexts::TwoDigits(std::abs(v)); };
  return part(span.Hours()) + ":" + part(span.Minutes()) + ":" + part(span.Seconds());
}

float Progress(int32_t totalTime, TimeSpan left) {
  if (totalTime == 0) return 1.0f;
  return static_cast<float>((totalTime - left.TotalSeconds()) / totalTime);
}

Delegate<void(Ref<CountdownImage>, float, float, float, Delegate<void()>)> FillAnimation() {
  return &ConfigDataHelper::ReduceTimeUpgrade;
}

Delegate<void(Ref<CountdownText>, TimeSpan, TimeSpan, float, Delegate<void()>, Ref<CountdownSound>, Ref<CountdownImage>,
              Ref<CountdownGroup>)>
TextAnimation() {
  return &ConfigDataHelper::ReduceTimeTxt;
}

// Arms a pending animation once: a run that arms what an earlier run left armed does not double it.
template <class Callbacks, class Callback>
void Arm(Callbacks& callbacks, const Callback& callback) {
  callbacks.Remove(callback);
  callbacks.Add(callback);
}

}  // namespace

void ConfigDataHelper::ReduceTimeUpgrade(Ref<CountdownImage> obj, float from, float to, float time,
                                         Delegate<void()> onFinish) {
  TimeCount.Remove(FillAnimation());
  if (!Exists(obj)) return;
  // A negative length (the fill already past its target) animates at once.
  Tween::Value(obj->Owner(), from, to, std::max(0.0f, time), [obj](float value) {
    if (obj->Exists()) obj->SetFillAmount(value);
  }).OnComplete([onFinish] { onFinish.CallIfSet(); });
}

void ConfigDataHelper::ReduceTimeTxt(Ref<CountdownText> countDownTxt, TimeSpan nextTime, TimeSpan currentTime,
                                     float timeScale, Delegate<void()> onFinish, Ref<CountdownSound> audioSource,
                                     Ref<CountdownImage> clockImg, Ref<CountdownGroup> effectGreen) {
  if (currentTime - nextTime <= kAdvertDrop) return;
  if (audioSource) audioSource->Play();
  TimeCountTxt.Remove(TextAnimation());
  const float hold = std::max(0.0f, timeScale - 0.3f);

  if (clockImg) {
    if (effectGreen) effectGreen->SetAlpha(1.0f);
    Ref<GameObject> clock = clockImg->Owner();
    clock->GetTransform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    Tween::Scale(clock, Vector3(1.2f, 1.2f, 1.2f), 0.2f).SetEase(Ease::OutCubic).OnComplete([clock, hold, effectGreen] {
      Tween::Scale(clock, Vector3(1.0f, 1.0f, 1.0f), 0.2f).SetDelay(hold).OnComplete([effectGreen] {
        if (effectGreen) effectGreen->SetAlpha(0.0f);
      });
    });
  }

  if (!Exists(countDownTxt)) return;
  Ref<GameObject> owner = countDownTxt->Owner();
  const double from = currentTime.TotalSeconds(), to = nextTime.TotalSeconds();
  Tween::Value(owner, 0.0f, 1.0f, 0.2f, [countDownTxt](float v) {
    if (countDownTxt->Exists()) countDownTxt->SetFontSize(28 + 5 * static_cast<int>(std::lround(v)));
  }).OnComplete([=] {
    Tween::Value(owner, 1.0f, 0.0f, 0.2f, [countDownTxt](float v) {
      if (countDownTxt->Exists()) countDownTxt->SetFontSize(30 + 5 * static_cast<int>(std::lround(v)));
    }).SetDelay(hold);
    Tween::Value(owner, static_cast<float>(from), static_cast<float>(to), std::max(0.0f, timeScale),
                 [countDownTxt](float seconds) {
                   if (countDownTxt->Exists()) countDownTxt->SetText(Clock(TimeSpan::FromSeconds(seconds)));
                 })
        .SetEase(Ease::OutSine)
        .OnComplete([audioSource, onFinish] {
          if (audioSource && audioSource->IsPlaying()) audioSource->Stop();
          onFinish.CallIfSet();
        });
  });
}

Routine ConfigDataHelper::CountDown(DateTime nextTime, Ref<CountdownText> countDownTxt,
                                    Ref<CountdownImage> countDownImg, Ref<CountdownImage> clock,
                                    Delegate<void()> action, Delegate<void()> action2, Delegate<void()> action3,
                                    int32_t totalTime, int32_t) {
  bool isAdsClick = false;
  TimeSpan timeSpan = TimeLeft(nextTime);
  float scaleTime = totalTime != 0 ? static_cast<float>((tempTimeSpan - timeSpan).TotalSeconds() / totalTime * 2) : 0;
  const TimeSpan whole = TimeSpan::FromSeconds(totalTime);
  if (timeSpan >= whole) {
    TimeCountTxt.Remove(TextAnimation());
    nextTime = nextTime - (timeSpan - (whole - TimeSpan(0, 0, 1)));
    if (Exists(countDownTxt)) countDownTxt->SetText(MetaTexts::ToTime(totalTime));
  }
  if (Exists(countDownTxt)) {
    if (TimeCountTxt.IsArmed())
      TimeCountTxt.Invoke(countDownTxt, timeSpan, tempTimeSpan, scaleTime, Delegate<void()>(), countDownTxt->Sound(),
                          clock, clock ? clock->GroupUnderParent() : nullptr);
    if (tempTimeSpan - timeSpan > kAdvertDrop) {
      isAdsClick = true;
      Arm(TimeCount, FillAnimation());
      TimeCount.Invoke(countDownImg, tempAmount, Progress(totalTime, timeSpan), scaleTime, Delegate<void()>());
      co_await WaitForSeconds(scaleTime);
    }
  }
  int time = timeSpan.Seconds();
  action2.CallIfSet();
  Arm(TimeCount, FillAnimation());
  Arm(TimeCountTxt, TextAnimation());
  co_await WaitForSeconds(kUpgradeTick);
  for (;;) {
    timeSpan = TimeLeft(nextTime);
    if (Exists(countDownTxt)) {
      countDownTxt->SetText(Clock(timeSpan));
      tempTimeSpan = timeSpan;
    }
    if (Exists(countDownImg)) {
      tempAmount = countDownImg->FillAmount();
      if (!isAdsClick) {
        scaleTime = (Progress(totalTime, timeSpan) - tempAmount) * 2;
        if (TimeCount.IsArmed())
          TimeCount.Invoke(countDownImg, tempAmount, Progress(totalTime, timeSpan), scaleTime, Delegate<void()>());
      }
      co_await WaitForSeconds(scaleTime);
      if (Exists(countDownImg)) countDownImg->SetFillAmount(Progress(totalTime, timeSpan));
    }
    if (--time <= 0) {
      time = kUpgradePriceTicks;
      action2.CallIfSet();
    }
    if (timeSpan <= TimeSpan::Zero()) {
      if (Exists(countDownTxt)) countDownTxt->SetText("00:00:00");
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
