#pragma once
// A scripted pupil for the tutorial battle, on the player's rig beside the scripted gunner: each
// frame it does what the hint on screen asks, through the battle screen's own buttons (the UI
// driver's clicks): it aims when the aim hint comes up, uses the repair kit and calls the napalm
// strike when their hints come up, and holds "Fire2" while the rocket hint is up. "Fire" is the
// gunner's. It counts the frames the game has stood paused under one hint, so that a headless
// run can stop on a lesson nothing can complete. Main loop only.
#include <cstdint>

#include "engine/loop/Engine.h"
#include "engine/ui/UiDriver.h"

class UITutorial;

class TutorialPupil : public Component {
 public:
  // The hint on screen in the last frame, -1 none.
  int32_t Hint() const { return hint_; }
  // Frames in a row the game has stood paused with the same hint on screen.
  int32_t PausedFrames() const { return paused_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Before the controls and the weapons: they take this frame's presses.
  int ExecutionOrder() const override { return -10; }
  void Update() override;

 private:
  void Answer(int32_t hint);
  UiDriver driver_;
  Ref<UITutorial> tutorial_;
  int32_t hint_ = -1, paused_ = 0;
};
