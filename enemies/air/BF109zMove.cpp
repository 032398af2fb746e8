#include "enemies/air/BF109zMove.h"

Ref<AirPlaneEffectBase> BF109zMove::CrashEffect() const { return effectSc; }

void BF109zMove::CheckEffect() { TUtilities::CheckInput(effectSc, GetGameObject(), "BF109zEffect"); }
