#include "enemies/air/BF109zMove.h"

// The fighter names its effect and mover links on its own; the torpedo bomber's machine reads them
// through its own links, which these fill.
void BF109zMove::CheckInput() {
  TUtilities::CheckInput(effectSc, GetGameObject(), "BF109zEffect");
  if (!swordfishEffectSc) swordfishEffectSc = effectSc;
  TorpedoBomberMove::CheckInput();
}

void BF109zEffect::Start() {
  TUtilities::CheckInput(moveSc, GetGameObject(), "BF109zMove");
  if (!swordfishMoveSc) swordfishMoveSc = moveSc;
  TorpedoBomberEffect::Start();
}
