#include "battle/hud/TutorialPupil.h"

#include "battle/hud/UIControl.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/UIShoreHold.h"
#include "engine/io/Input.h"

namespace {
constexpr const char* kFire2 = "Fire2";
// The hints that ask for a press: aim, repair kit, napalm, rocket.
constexpr int32_t kAimHint = 1, kRepairKitHint = 4, kNapalmHint = 6, kRocketHint = 8;
}  // namespace

void TutorialPupil::OnEnable() { Input::RegisterVirtualButton(kFire2); }

void TutorialPupil::OnDisable() {
  Input::SetVirtualButton(kFire2, false);
  Input::UnregisterVirtualButton(kFire2);
}

void TutorialPupil::Update() {
  if (!tutorial_) tutorial_ = FindObjectOfType<UITutorial>(true);
  int32_t hint = -1;
  if (tutorial_)
    for (size_t i = 0; i < tutorial_->tutObjs.size(); ++i)
      if (tutorial_->tutObjs[i] && tutorial_->tutObjs[i]->ActiveSelf()) hint = static_cast<int32_t>(i);
  paused_ = Time::TimeScale() == 0 && hint == hint_ ? paused_ + 1 : 0;
  // The aim toggles, so it is pressed once, when its hint comes up; the supporter buttons again
  // while their hint stays (a refused press, a kit still cooling down, is tried the next frame;
  // once used, their cooldown refuses the repeats).
  if (hint != hint_ || hint == kRepairKitHint || hint == kNapalmHint) Answer(hint);
  hint_ = hint;
  Input::SetVirtualButton(kFire2, hint == kRocketHint);
}

void TutorialPupil::Answer(int32_t hint) {
  switch (hint) {
    case kAimHint:
      if (Ref<UIControl> controls = FindObjectOfType<UIControl>(true);
          controls && controls->aimButton && !tutorial_->currentAim)
        driver_.Click(controls->aimButton->GetGameObject());
      break;
    case kRepairKitHint:
      if (Ref<UIShoreHold> supporters = FindObjectOfType<UIShoreHold>(true); supporters && supporters->repairKit.button)
        driver_.Click(supporters->repairKit.button->GetGameObject());
      break;
    case kNapalmHint:
      if (Ref<UIShoreHold> supporters = FindObjectOfType<UIShoreHold>(true);
          supporters && supporters->napalmStrike.button)
        driver_.Click(supporters->napalmStrike.button->GetGameObject());
      break;
    default:
      break;
  }
}
