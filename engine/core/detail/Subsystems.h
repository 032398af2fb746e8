#pragma once
// The parts of the engine that hang off the frame loop (tweens, input, storage, workers), owned by
// the running engine's state.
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

TweenSystem& Tweens(EngineState& s);
InputState& Inputs(EngineState& s);
StorageState& Storage(EngineState& s);
WorkerPool& Pool(EngineState& s);
TextState& Texts(EngineState& s);
physics_detail::PhysicsWorld& Physics(EngineState& s);
NavSystem& Nav(EngineState& s);
AnimationSystem& Animations(EngineState& s);
RenderSystem& Renders(EngineState& s);
AssetSystem& Assets(EngineState& s);

void StepTweens(EngineState& s, TweenSystem& sys);
void StepNavigation(EngineState& s, NavSystem& sys);
void StorageShutdown(StorageState& st);
// Hands the callbacks of deterministic work started before this frame (or, with `all`, of all of
// it) to the main-thread queue, waiting for that work to end.
void DeliverWork(EngineState& s, bool all);
void StepAnimation(EngineState& s, AnimationSystem& sys);
void StepAudio(EngineState& s, AudioSystem& sys);
void StepRender(EngineState& s, RenderSystem& sys);
// Asynchronous asset loads made in an earlier frame.
void CompleteAssetRequests(EngineState& s, AssetSystem& sys);
}  // namespace engine_detail
