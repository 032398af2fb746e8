#pragma once
// The parts of the engine that hang off the frame loop (tweens, input, storage, workers, physics,
// navigation, animation, audio, rendering, assets, text, UI), owned by the running engine. Only
// the loop sees the whole set; each part reaches its own state through the accessor its detail
// header declares, defined here.
#include "engine/anim/detail/AnimationSystem.h"
#include "engine/assets/detail/AssetSystem.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/io/detail/InputState.h"
#include "engine/io/detail/StorageState.h"
#include "engine/io/detail/WorkerPool.h"
#include "engine/nav/detail/NavSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/detail/RenderSystem.h"
#include "engine/text/detail/TextState.h"
#include "engine/tween/detail/TweenSystem.h"
#include "engine/ui/detail/UiSystem.h"

struct EngineState;

// Members are destroyed in reverse order: the workers stop before anything they might touch.
struct EngineSubsystems {
  TweenSystem tweens;
  UiSystem ui;
  InputState input;
  StorageState storage;
  TextState text;
  physics_detail::PhysicsWorld physics;
  NavSystem nav;
  AnimationSystem anim;
  AudioSystem audio;
  RenderSystem render;
  AssetSystem assets;
  WorkerPool workers;
};

namespace engine_detail {
void SubsystemsBeginFrame(EngineState& s);
void SubsystemsStepTweens(EngineState& s);
// Bodies and triggers, once per physics step after FixedUpdate.
void SubsystemsStepPhysics(EngineState& s);
void SubsystemsStepNavigation(EngineState& s);
void SubsystemsStepAnimation(EngineState& s);
void SubsystemsStepAudio(EngineState& s);
// Particle clocks and the renderers' visibility pass.
void SubsystemsStepRender(EngineState& s);
// Before the objects are torn down (workers stop), and after (prefs are saved).
void SubsystemsShutdownEarly(EngineState& s);
void SubsystemsShutdownLate(EngineState& s);
}  // namespace engine_detail
