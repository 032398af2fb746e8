#pragma once
// The battle screen's widgets that follow the battle as it runs, as the battle scene builds them:
// the target markers with their marker template, the warning banner, the warning arrows with their
// icon template and the view touch pad over the whole screen. They sit on a canvas drawn below the
// controls, so a touch that misses every control reaches the touch pad.
#include "base/Base.h"
#include "engine/loop/Engine.h"

class UITarget;
class UITouchPad;
class UIWarning;
class UIWarningManager;

struct UIHudScreen {
  // How many arrows the warning manager keeps.
  static constexpr int kArrows = 8;

  struct Parts {
    Ref<UITarget> target;
    Ref<UIWarning> warning;
    Ref<UIWarningManager> warnings;
    Ref<UITouchPad> touchPad;
  };
  // The widgets under `parent`; they wake with the scene (at once when `parent` is awake already).
  static Parts Build(const Ref<Transform>& parent);
  // The marker template the target panel hands out copies of.
  static void RegisterTemplates();
};
