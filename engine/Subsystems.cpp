#include "engine/detail/Subsystems.h"

#include "engine/detail/EngineState.h"

struct EngineSubsystems {};

namespace engine_detail {
EngineSubsystems* CreateSubsystems(EngineState&) { return new EngineSubsystems(); }
void DeleteSubsystems(EngineSubsystems* p) { delete p; }
void SubsystemsBeginFrame(EngineState&) {}
void SubsystemsStepTweens(EngineState&) {}
void SubsystemsEndFrame(EngineState&) {}
void SubsystemsShutdownEarly(EngineState&) {}
void SubsystemsShutdownLate(EngineState&) {}
}  // namespace engine_detail
