#pragma once
// A waiting upgrade's count-down on a detail screen: once a second on the server clock on the
// panel's next-value text, ending in the screen's operation `Done`, with the time one video would
// cut shown on the ad button's caption.
#include "base/Base.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "ui/shell/UiCountdowns.h"

namespace item_screen {

class UnlockCountdown {
 public:
  template <auto Done, class Screen>
  void Start(Screen& screen, DateTime end, const Ref<Text>& label, const Ref<Text>& caption) {
    StopOne(screen, countdown_);
    if (label)
      countdown_ = screen.StartCoroutine(ConfigDataHelper::CountDown(
          end, New<UiTextCountdown>(label), VelmorFW::EventDriven::Bind<Done>(&screen), Str("")));
    StopOne(screen, cut_);
    if (caption) cut_ = screen.StartCoroutine(ConfigDataHelper::CaculateTime(end, New<UiTextCountdown>(caption)));
  }
  // No wait to count: the count-down stops and its label empties.
  template <class Screen>
  void Stop(Screen& screen, const Ref<Text>& label) {
    StopOne(screen, countdown_);
    if (label) label->SetText(Str(""));
  }

 private:
  template <class Screen>
  static void StopOne(Screen& screen, Coroutine& c) {
    if (c) screen.StopCoroutine(c);
    c = {};
  }

  Coroutine countdown_, cut_;
};

}  // namespace item_screen
