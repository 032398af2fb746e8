#pragma once
// The blinking ground marker of the player's tactical rain fire: while blinking it writes its
// curve at the elapsed time to its first material's "_BlinkSpeed" and (divided by 40) "_Bias";
// disabled, it stops and rests them at 10 and 0. Main loop only.
#include "engine/loop/Engine.h"
#include "engine/math/Curve.h"
#include "engine/render/Render.h"

class TactAttackPointBlink : public Component {
 public:
  Ref<MeshRenderer> tactMeshRenderer;
  AnimationCurve animCurve;
  float countTime = 0;
  bool isStartBlink = false;

  void StartBlink();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SetBlink(float blinkSpeed, float bias);
};
