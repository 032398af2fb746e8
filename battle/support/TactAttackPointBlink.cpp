/*
 * Plays a blink curve on a marker's material from the moment it is started until it is disabled.
 */
#include "battle/support/TactAttackPointBlink.h"

#include <vector>

void TactAttackPointBlink::StartBlink() {
  // ChooseAttackPoint calls this on each frame with a hit, so a running blink must not start over.
  if (isStartBlink) return;
  isStartBlink = true;
  countTime = 0;
}

void TactAttackPointBlink::Update() {
  if (!isStartBlink) return;
  countTime += Time::DeltaTime();
  const float v = animCurve.Evaluate(countTime);
  SetBlink(v, v / 40);
}

void TactAttackPointBlink::OnDisable() {
  // Clearing both lets the next start play the curve from 0.
  isStartBlink = false;
  countTime = 0;
  SetBlink(10, 0);
}

void TactAttackPointBlink::SetBlink(float blinkSpeed, float bias) {
  if (!tactMeshRenderer) return;
  const std::vector<MaterialRef>& materials = tactMeshRenderer->Materials();
  if (materials.empty() || !materials.front()) return;
  materials.front()->SetFloat("_BlinkSpeed", blinkSpeed);
  materials.front()->SetFloat("_Bias", bias);
}
