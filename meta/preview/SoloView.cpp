/*
 * Two triggers feed one fade: TickSolo turns a long enough press into OnViewSoloSlown, and the
 * button goes through OnviewInfoSolo. Both set the fade up in StartFade, and TickSolo then
 * advances it each frame against the main loop's clock until Fade marks it ended with a negative
 * start time.
 */
#include "meta/preview/SoloView.h"

#include <algorithm>

#include "framework/MainLoopClock.h"

namespace item_screen {

namespace {

float Now() { return MainLoopClock::CurrentTime.load(); }

}  // namespace

void SoloView::HoldPressed(const std::vector<Ref<GameObject>>& hits) {
  holding_ = true;
  countTimeViewSolo = 0;
  for (const Ref<GameObject>& hit : hits) {
    if (hit && hit->CompareTag("NotHold")) {
      canViewSolo = false;
      break;
    }
    // The loop goes on after this, so a "NotHold" object further down the hits still cancels the
    // hold.
    canViewSolo = true;
  }
}

void SoloView::HoldReleased() {
  holding_ = false;
  canViewSolo = false;
  countTimeViewSolo = 0;
  // A short tap that started no solo view has nothing to fade back.
  if (OnViewSolo) OnViewSoloSlown(false);
}

void SoloView::OnviewInfoSolo() {
  ++number;
  const bool shown = number % 2 != 0;
  StartFade(shown ? 0.0f : 1.0f, shown ? 1.0f : 0.0f, true, shown);
  SoloTopBar(shown ? 1 : 0);
}

void SoloView::OnViewSoloSlown(bool view) {
  OnViewSolo = view;
  StartFade(view ? 1.0f : 0.0f, view ? 0.0f : 1.0f, false, fadeBlocks_);
  SoloTopBar(view ? 0 : 1);
}

void SoloView::TickSolo(float deltaTime) {
  if (holding_) {
    countTimeViewSolo += deltaTime;
    const Ref<CanvasGroup> whole = SoloWholeGroup();
    if (canViewSolo && countTimeViewSolo >= kHoldToViewSolo && (!whole || whole->Alpha() == 1.0f) && SoloOnTop()) {
      // Cleared so that one press starts the fade once, however long it is held.
      canViewSolo = false;
      OnViewSoloSlown(true);
    }
  }
  if (fadeStartsAt_ >= 0) Fade(Now());
}

void SoloView::StartFade(float from, float to, bool setsInput, bool blocks) {
  fadeFrom_ = from;
  fadeTo_ = to;
  fadeSetsInput_ = setsInput;
  fadeBlocks_ = blocks;
  fadeStartsAt_ = Now();
  Fade(fadeStartsAt_);
}

void SoloView::Fade(float now) {
  // A quarter of a second into the half-second fade t is 0.5; the clamp makes the last step land
  // exactly on fadeTo_, which TickSolo's test for alpha 1 relies on.
  const float t = std::clamp((now - fadeStartsAt_) / kSoloFadeSeconds, 0.0f, 1.0f);
  const float alpha = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  for (const Ref<CanvasGroup>& g : SoloGroups()) {
    if (!g) continue;
    g->SetAlpha(alpha);
    if (!fadeSetsInput_) continue;
    g->interactable = fadeBlocks_;
    g->blocksRaycasts = fadeBlocks_;
  }
  if (t >= 1.0f) fadeStartsAt_ = -1;
}

}  // namespace item_screen
