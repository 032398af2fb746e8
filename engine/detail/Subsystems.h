#pragma once
// The parts of the engine that hang off the frame loop (tweens, input, prefs, workers).
struct EngineState;

struct EngineSubsystems;

namespace engine_detail {
EngineSubsystems* CreateSubsystems(EngineState& s);
void DeleteSubsystems(EngineSubsystems* p);
void SubsystemsBeginFrame(EngineState& s);
void SubsystemsStepTweens(EngineState& s);
void SubsystemsEndFrame(EngineState& s);
// Before the objects are torn down (workers stop), and after (prefs are saved).
void SubsystemsShutdownEarly(EngineState& s);
void SubsystemsShutdownLate(EngineState& s);
}  // namespace engine_detail
