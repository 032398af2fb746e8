#pragma once
// The code-built animator controller of the foot soldiers: every parameter the soldier movers and
// the bot animator controller write, and the states they play by name with the lengths their
// timings rely on (a jump-out plays 2 s, a car exit 1.7 s, a reload 2 s, a rocket launch 0.3 s). Built once and shared;
// each soldier's animator plays it (or an override set over it).
#include <memory>

#include "engine/anim/Animator.h"

struct SoldierAnimator {
  // Seconds of the jump-out, landing and boat-jump states.
  static constexpr float kJumpOutLength = 2;
  static constexpr float kReloadLength = 2;
  // The longest rocket salvo the launch states play, and the seconds of one launch.
  static constexpr int kMaxSalvo = 8;
  static constexpr float kLaunchLength = 0.3f;
  // Seconds of a weapon swap on the upper body.
  static constexpr float kSwapLength = 2.4f;
  static std::shared_ptr<AnimatorController> Controller();
  // The same with an aiming pose held before the first launch ("LaunchAim", kLaunchWindup s).
  static constexpr float kLaunchWindup = 1.5f;
  static std::shared_ptr<AnimatorController> AimingLauncherController();
  // An animator on a child "Model" of `root` playing the soldier controller.
  static Ref<Animator> AddTo(const Ref<GameObject>& root);
};
