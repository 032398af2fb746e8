/*
 * Ties the parts of the engine to the frame loop. The accessors pick one member out of
 * s.subsystems, and the step functions hand that member to the part's own code together with the
 * whole engine state. The accessors follow s.subsystems unchecked, so it must be set before the
 * first call and last through both shutdown calls.
 */
#include "engine/loop/detail/Subsystems.h"

#include "engine/core/detail/EngineState.h"

namespace engine_detail {
TweenSystem& Tweens(EngineState& s) { return s.subsystems->tweens; }
UiSystem& Ui(EngineState& s) { return s.subsystems->ui; }
InputState& Inputs(EngineState& s) { return s.subsystems->input; }
StorageState& Storage(EngineState& s) { return s.subsystems->storage; }
WorkerPool& Pool(EngineState& s) { return s.subsystems->workers; }
TextState& Texts(EngineState& s) { return s.subsystems->text; }
physics_detail::PhysicsWorld& Physics(EngineState& s) { return s.subsystems->physics; }
NavSystem& Nav(EngineState& s) { return s.subsystems->nav; }
AnimationSystem& Animations(EngineState& s) { return s.subsystems->anim; }
AudioSystem& Audio(EngineState& s) { return s.subsystems->audio; }
RenderSystem& Renders(EngineState& s) { return s.subsystems->render; }
AssetSystem& Assets(EngineState& s) { return s.subsystems->assets; }

void SubsystemsBeginFrame(EngineState& s) {
  Inputs(s).BeginFrame();
  CompleteAssetRequests(s, Assets(s));
}
void SubsystemsStepTweens(EngineState& s) { StepTweens(s, Tweens(s)); }
void SubsystemsStepPhysics(EngineState& s) { Physics(s).Step(s.fixedDelta); }
void SubsystemsStepNavigation(EngineState& s) { StepNavigation(s, Nav(s)); }
void SubsystemsStepAnimation(EngineState& s) { StepAnimation(s, Animations(s)); }
void SubsystemsStepAudio(EngineState& s) { StepAudio(s, Audio(s)); }
void SubsystemsStepRender(EngineState& s) { StepRender(s, Renders(s)); }
void SubsystemsShutdownEarly(EngineState& s) {
  // Stopping comes first, so the delivery after it covers the work that had ended by then.
  Pool(s).Stop();
  DeliverWork(s, true);
  // Callbacks of work that ended before the pool stopped still run.
  EngineAccess::DrainQueue(s);
}
// Empties parts in place: the members themselves stay alive, so references obtained from the
// accessors remain valid until the engine's state is destroyed.
void SubsystemsShutdownLate(EngineState& s) {
  StorageShutdown(Storage(s));
  Physics(s).Clear();
  // Tweens hold their targets; let them go with the objects.
  Tweens(s) = TweenSystem{};
  // Meshes go after the agents and obstacles on them.
  Nav(s) = NavSystem{};
}
}  // namespace engine_detail
