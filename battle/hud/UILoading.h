#pragma once
// The overlay shown while a map loads, with the current main-mode map's loading picture: one still
// visible 15 s after it first appeared takes the player back to the menu scene. Hiding it stops
// that wait. Main loop only.
#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"

class UILoading : public Component {
 public:
  static constexpr float kFallbackSeconds = 15;

  Ref<Image> centerImage;

  // The code-built overlay of the battle screen, hidden.
  static Ref<GameObject> CreatePanel();
  void Enable();
  void Disable();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine BackToMenu();
};
