#pragma once
// The parts of the engine that hang off the frame loop (tweens, input, storage, workers), owned by
// the running engine's state.
#include "engine/io/detail/InputState.h"
#include "engine/io/detail/StorageState.h"
#include "engine/io/detail/WorkerPool.h"
#include "engine/nav/detail/NavSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/tween/detail/TweenSystem.h"

struct EngineState;

// Members are destroyed in reverse order: the workers stop before anything they might touch.
struct EngineSubsystems {
  TweenSystem tweens;
  InputState input;
  StorageState storage;
  WorkerPool workers;
  physics_detail::PhysicsWorld physics;
  NavSystem nav;
};

namespace engine_detail {
void SubsystemsBeginFrame(EngineState& s);
void SubsystemsStepTweens(EngineState& s);
// Bodies and triggers, once per physics step after FixedUpdate.
void SubsystemsStepPhysics(EngineState& s);
void SubsystemsStepNavigation(EngineState& s);
// Before the objects are torn down (workers stop), and after (prefs are saved).
void SubsystemsShutdownEarly(EngineState& s);
void SubsystemsShutdownLate(EngineState& s);

TweenSystem& Tweens(EngineState& s);
InputState& Inputs(EngineState& s);
StorageState& Storage(EngineState& s);
WorkerPool& Pool(EngineState& s);
physics_detail::PhysicsWorld& Physics(EngineState& s);
NavSystem& Nav(EngineState& s);

void StepTweens(EngineState& s, TweenSystem& sys);
void StepNavigation(EngineState& s, NavSystem& sys);
void StorageShutdown(StorageState& st);
}  // namespace engine_detail
