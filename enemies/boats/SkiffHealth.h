#pragma once
// The weak points of a skiff: its crew, shown as animated figures on board until the carrier
// unloads them as soldiers. Weak-point collider i belongs to figure i: shooting it plays the
// figure's hit or death, and a broken one is reported to the carrier by index, which counts that
// carried soldier as killed. The figures jump as the carrier unloads, and the first plays its fire
// when the skiff fires. A weak point without a figure is the base's. Main loop only.
#include <vector>

#include "battle/enemy/EnemyAttachments.h"
#include "battle/enemy/EnemyHealth.h"
#include "engine/anim/Animator.h"

class SkiffHealth : public EnemyHealth {
 public:
  std::vector<Ref<Animator>> Animators;
  std::vector<Ref<EnemyIKHandling>> EnemyIKHandlings;
  int jump = Animator::StringToHash("jump");
  int die = Animator::StringToHash("die");
  int idle = Animator::StringToHash("idle");
  int hit = Animator::StringToHash("hit");
  int fire = Animator::StringToHash("fire");
  Coroutine coroutineIdle;
  float waitTime = 1.4f;
  bool disableAnimator = true;
  bool getAnimator = false;

  void Init(const WeaknessList& weaknesses) override;
  void TurnOffWeakPoint(const Ref<WeakPointAttribute>& weakPoint, Vector3 bulletEnd) override;
  void TurnOnWeakPoint(const Ref<WeakPointAttribute>& weakPoint) override;
  void HitWeakPoint(const Ref<WeakPointAttribute>& weakPoint) override;
  // The carrier is unloading `amount` units.
  void OnBotSpawn(int amount);
  // The skiff fired.
  void SetFire();
  Routine PlayAnim(int index, int anim, Ref<WeakPointAttribute> weakPoint);
  Routine PlayAnimJump(int amount);
  Routine DelayPlayIdle();
  // The figure of a weak point: the index of the first collider named like it, or -1.
  int FigureIndex(const Ref<WeakPointAttribute>& weakPoint) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool HasFigure(int index) const {
    return index >= 0 && index < static_cast<int>(Animators.size()) && Animators[static_cast<size_t>(index)];
  }
  bool linkedSkiff_ = false;
};
