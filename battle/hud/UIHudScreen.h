#pragma once
// The battle screen's widgets that follow the battle as it runs, as the battle scene builds them:
// the target markers with their marker template, the warning banner, the warning arrows with their
// icon template, the crosshair with the packaged crosshair templates, the reload arc and the hit
// marker around it, the bullet camera's panel, the damage layer (hit flash, arrow, low-health
// warning, status icons), the fire-assist lamp, the bar of secondary weapons, the cash counter with its pickup effect
// and the view touch pad over the whole screen. They sit on a canvas drawn below the controls, so a touch that misses
// every control reaches the touch pad.
#include "base/Base.h"
#include "engine/loop/Engine.h"

class UIBulletDropHit;
class UIBulletTrail;
class UICashEffect;
class UIDamageEffect;
class UIDynamicCrosshair;
class UIFireAssist;
class UIManagerWeapon;
class UIReloaderLine;
class UITarget;
class UITouchPad;
class UIWarning;
class UIWarningManager;

struct UIHudScreen {
  // How many arrows the battle screen's warning manager keeps.
  static constexpr int kArrows = 8;

  struct Parts {
    Ref<UITarget> target;
    Ref<UIWarning> warning;
    Ref<UIWarningManager> warnings;
    Ref<UITouchPad> touchPad;
    Ref<UIDynamicCrosshair> crosshair;
    Ref<UIReloaderLine> reloaderLine;
    Ref<UIBulletDropHit> bulletDropHit;
    Ref<UIBulletTrail> bulletTrail;
    Ref<UIDamageEffect> damageEffect;
    Ref<UIFireAssist> fireAssist;
    Ref<UIManagerWeapon> weaponBar;
    Ref<UICashEffect> cashEffect;
  };
  // The widgets under `parent`, built after the panels the bullet camera's panel fades (the
  // controls, the leaderboard and the main mode's panel, when `parent` holds them); they wake with
  // the scene (at once when `parent` is awake already).
  static Parts Build(const Ref<Transform>& parent, int arrows = kArrows);
  // The marker and icon templates the panels hand out copies of, the charge panel of hand-fired
  // accessories and the packaged crosshairs.
  static void RegisterTemplates();
};
