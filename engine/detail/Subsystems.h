#pragma once
// The parts of the engine that hang off the frame loop (tweens, input, storage, workers).
struct EngineState;
struct TweenSystem;
struct InputState;
struct StorageState;
struct WorkerPool;

struct EngineSubsystems {
  TweenSystem* tweens = nullptr;
  InputState* input = nullptr;
  StorageState* storage = nullptr;
  WorkerPool* workers = nullptr;
};

namespace engine_detail {
EngineSubsystems* CreateSubsystems(EngineState& s);
void DeleteSubsystems(EngineSubsystems* p);
void SubsystemsBeginFrame(EngineState& s);
void SubsystemsStepTweens(EngineState& s);
void SubsystemsEndFrame(EngineState& s);
// Before the objects are torn down (workers stop), and after (prefs are saved).
void SubsystemsShutdownEarly(EngineState& s);
void SubsystemsShutdownLate(EngineState& s);

TweenSystem& Tweens(EngineState& s);
InputState& Inputs(EngineState& s);
StorageState& Storage(EngineState& s);
WorkerPool& Pool(EngineState& s);

TweenSystem* NewTweenSystem();
void DeleteTweenSystem(TweenSystem* p);
void StepTweens(EngineState& s, TweenSystem& sys);
InputState* NewInputState();
void DeleteInputState(InputState* p);
void InputBeginFrame(InputState& in);
StorageState* NewStorageState();
void DeleteStorageState(StorageState* p);
void StorageShutdown(StorageState& st);
WorkerPool* NewWorkerPool();
void DeleteWorkerPool(WorkerPool* p);
void WorkersShutdown(WorkerPool& p);
}  // namespace engine_detail
