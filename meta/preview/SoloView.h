#pragma once
// The solo view of the item detail screens: the panels over the model fade out so that only the
// model shows. A press held kHoldToViewSolo on holdable ground (no hit tagged "NotHold"), while the
// screen is the topmost layer and shown whole, fades them out until the finger lifts; the solo
// button fades them out and back in on alternate presses, switching their input with them. The top
// bar fades with them.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace item_screen {

class SoloView {
 public:
  static constexpr float kHoldToViewSolo = 0.4f;
  static constexpr float kSoloFadeSeconds = 0.5f;

  bool OnViewSolo = false;
  bool canViewSolo = false;
  float countTimeViewSolo = 0;
  // Presses of the solo button; odd: the panels are shown.
  int32_t number = 1;

  virtual ~SoloView() = default;

  // A press on the screen with its hits from the top, and its release.
  void HoldPressed(const std::vector<Ref<GameObject>>& hits);
  void HoldReleased();
  // The solo button.
  void OnviewInfoSolo();
  void OnViewSoloSlown(bool view);

 protected:
  // The groups that fade, the one that must be fully shown for a hold to start, whether the screen
  // is the topmost layer, and where the top bar's alpha (0 or 1) goes.
  virtual std::vector<Ref<CanvasGroup>> SoloGroups() const = 0;
  virtual Ref<CanvasGroup> SoloWholeGroup() const = 0;
  virtual bool SoloOnTop() const = 0;
  virtual void SoloTopBar(int32_t alpha) = 0;
  // Each frame: the held press (by the frame's time) and the running fade.
  void TickSolo(float deltaTime);

 private:
  void StartFade(float from, float to, bool setsInput, bool blocks);
  void Fade(float now);

  float fadeStartsAt_ = -1, fadeFrom_ = 1, fadeTo_ = 1;
  // The button's fade also turns the groups' input off and on; the hold's leaves it.
  bool fadeSetsInput_ = false, fadeBlocks_ = true;
  bool holding_ = false;
};

}  // namespace item_screen
