/*
 * Forwards the frame loop's steps and both halves of shutdown to the subsystem set that the engine
 * state points to, handing each subsystem its own part by reference.
 */
#include "engine/core/detail/Subsystems.h"

#include "engine/core/detail/EngineState.h"

namespace engine_detail {
// Like the accessors below, follows s.subsystems unchecked, so call it only once the loop has made
// the set; until then the pointer is null.
TweenSystem& Tweens(EngineState& s) { return s.subsystems->tweens; }
InputState& Inputs(EngineState& s) { return s.subsystems->input; }
StorageState& Storage(EngineState& s) { return s.subsystems->storage; }
WorkerPool& Pool(EngineState& s) { return s.subsystems->workers; }
AnimationSystem& Animations(EngineState& s) { return s.subsystems->anim; }
RenderSystem& Renders(EngineState& s) { return s.subsystems->render; }
AssetSystem& Assets(EngineState& s) { return s.subsystems->assets; }

void SubsystemsBeginFrame(EngineState& s) {
  Inputs(s).BeginFrame();
  CompleteAssetRequests(s, Assets(s));
}
void SubsystemsStepTweens(EngineState& s) { StepTweens(s, Tweens(s)); }
void SubsystemsStepAnimation(EngineState& s) { StepAnimation(s, Animations(s)); }
void SubsystemsStepAudio(EngineState& s) { StepAudio(s, s.subsystems->audio); }
void SubsystemsStepRender(EngineState& s) { StepRender(s, Renders(s)); }
void SubsystemsShutdownEarly(EngineState& s) {
  // Stopped before the drain, since a callback queued between an earlier drain and the stop would
  // be left waiting.
  Pool(s).Stop();
  // Callbacks of work that ended before the pool stopped still run.
  EngineAccess::DrainQueue(s);
}
// The tween system is replaced in place, so references from Tweens(s) stay valid.
void SubsystemsShutdownLate(EngineState& s) {
  StorageShutdown(Storage(s));
  // Tweens hold their targets; let them go with the objects.
  Tweens(s) = TweenSystem{};
}
}  // namespace engine_detail
