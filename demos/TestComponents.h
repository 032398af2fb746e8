#pragma once
// Developer components for test scenes: a keyboard driver of a character's animator, a shooting
// target that falls and comes back, an asynchronous timing check, and a manager that cuts every
// battle to about five seconds. None of them may reach a player's build: they live in the demos
// library, which the game program never links.
#include <cstdint>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"

class SurfaceHelper;
class UITime;

class TestAnimator : public Component {
 public:
  Ref<::Animator> Animator;

 protected:
  void Update() override;
};

class SimpleTarget : public Component {
 public:
  Ref<::Animator> animator;
  int32_t MaxHP = 3;
  int32_t HP = 3;
  Ref<::SurfaceHelper> surfaceHelper;

  // Every hit costs one point whatever its amount; at none left the target falls.
  void TakeDamage(int32_t dmg);
  void Die();

 private:
  Routine Respawn();
};

class SphereAnim : public Component {
 public:
  Str Message;
  Ref<Transform> startPosition, endPosition;
  AnimationCurve animationCurve;
  Color colorCube;
  Ref<Texture> materialCube;
  float timeLerp = 0, distance = 0, rate = 0;

  void DoSomeThing() {}

 protected:
  void OnEnable() override;
  void Update() override {}

 private:
  Routine LogRandomNumber();
};

class TestManager : public Component {
 public:
  bool receiveUITimeEvent = false;
  Ref<UITime> uITime;

  // The single instance, looked up among the loaded objects when none is kept.
  static Ref<TestManager> Instance();
  void OnTimerChanged(int32_t timer);
  void Handle_TEST1();
  // Started by no code: a head hit on the battle's health event after two seconds.
  Routine SendHealthChangedAsync();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
  void Unhook();
  static inline Ref<TestManager> _testManager;
  int sceneHook_ = 0;
};
