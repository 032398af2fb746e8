#pragma once
// The headless engine's frame loop: it owns the running state and the subsystem set and steps
// them in the frame order below. Include this one header for everything.
//
// Names (stable; extend, don't rename):
//   Engine                 one per process/test: Engine engine; engine.Step(); engine.RunFrames(n);
//                          engine.RunFor(seconds); SetFrameTime(dt) (1/60 s default);
//                          AddFrameHook(FrameStep, fn) / RemoveFrameHook(id); Engine::Current()
//   GameObject             Create(name[, parent]), Name/SetName, Tag/SetTag/CompareTag, Layer/SetLayer,
//                          ActiveSelf, ActiveInHierarchy, SetActive, GetTransform, GetScene,
//                          AddComponent<T>(args...), GetComponent<T>, GetComponents<T>,
//                          GetComponent(s)InChildren<T>(includeInactive), GetComponent(s)InParent<T>,
//                          Find(name or path), FindWithTag, FindGameObjectsWithTag, IsDestroyed
//   Component              hooks (protected virtual): Awake, OnEnable, Start, FixedUpdate, Update,
//                          LateUpdate, OnDisable, OnDestroy; GetGameObject, GetTransform, Enabled,
//                          SetEnabled, IsActiveAndEnabled, IsDestroyed; StartCoroutine(Routine),
//                          StopCoroutine(Coroutine), StopAllCoroutines; Invoke(name, delay),
//                          InvokeRepeating(name, delay, rate), CancelInvoke([name]),
//                          IsInvoking([name]); CallOperation(name, arg) + OperationTable<T>
//   EngineObject (base)    Destroy(obj[, delay]), Instantiate(original[, pos, rot][, parent]),
//                          FindObjectOfType<T>, FindObjectsOfType<T>, DontDestroyOnLoad
//   Transform              Position/SetPosition, LocalPosition, Rotation, LocalRotation, EulerAngles,
//                          LocalEulerAngles, LocalScale, LossyScale, Forward/Right/Up,
//                          TransformPoint, InverseTransformPoint, TransformDirection, TransformVector,
//                          Translate, Rotate, RotateAround, LookAt, Parent, SetParent(p, worldStays),
//                          Root, ChildCount, GetChild, Find, sibling index operations
//   Routine / Coroutine    coroutine return type / task handle; waits WaitForSeconds,
//                          WaitForSecondsRealtime, WaitForNextFrame, WaitForEndOfFrame,
//                          WaitForFixedUpdate, WaitUntil, WaitWhile, co_await Coroutine / Routine
//   Time                   DeltaTime, TimeSinceStart, TimeScale/SetTimeScale, UnscaledTime,
//                          UnscaledDeltaTime, FrameCount, FixedDeltaTime, TimeSinceLevelLoad
//   MainThread             Post(fn) from any thread; drained once per frame
//   SceneManager, Scene    Register(name, builder), LoadScene, LoadSceneAsync, UnloadSceneAsync,
//                          GetActiveScene, SceneLoaded/SceneUnloaded events; Templates::Register/Get/Instantiate
//   Debug                  Log, LogWarning, LogError, LogException, SetHandler
//   Math                   Mathf, Vector2, Vector3, Vector4, Quaternion, Color, Rect, Matrix4x4 (Math.h)
//   Tween (Tween.h)        Value, Move, MoveLocal, MoveLocalX/Y/Z, RotateLocalX/Y/Z, RotateLocal/Rotate (Euler or
//                          Quaternion), Scale, DelayedCall; TweenHandle SetDelay, SetEase, SetLoops,
//                          SetIgnoreTimeScale, OnUpdate, OnComplete, Id, Kill; Tween::Kill(target|id)
//   AnimationCurve, Keyframe (Curve.h)  Evaluate, AddKey, MoveKey, RemoveKey, SmoothTangents
//   Input, InputScript (Input.h)  GetAxis, GetButton(Down/Up), GetKey(Down/Up), touches, gyro
//   Application (Application.h)  folders, SetPaused / SetFocused (OnApplicationPause / Focus
//                          hooks, PauseChanged / FocusChanged events), Quit / QuitRequested;
//                          DeviceClock::UtcNow / Set (what DateTime::UtcNow reads)
//   PlayerPrefs, PackagedFiles, DataFiles (Storage.h)
//   Workers::Run(work) -> Future<T> with Then / OnError on the main loop; SetDeterministic (Workers.h)
//   Network (reachability), SystemInfo (device id, build id, memory), QualitySettings (level, MSAA)
//   EngineEvent<Args...>   Add / Remove / Invoke (Event.h)
//   AnimationClip, AnimatorController, AnimatorOverrideController, Animator, Animation (engine/anim)
//   AudioClip, AudioSource, AudioMixer, AudioMixerGroup (engine/audio/Audio.h)
//   Screen, Camera, GeometryUtility (engine/render/Camera.h); Shader, Material, MaterialPropertyBlock,
//                          Renderer kinds, LineRenderer, TrailRenderer, ParticleSystem, Light, textures,
//                          Sprite, RenderSettings (engine/render/Render.h); Ray, Plane, Bounds (Geometry.h)
//   AssetPackage, AssetFactories, TextAsset, Resources (engine/assets/Assets.h)
//
// Frame order (Engine::Step):
//   1. clocks advance (frame count, scaled and real time), input edges
//   1b. pointer input dispatched to the UI (touches, back key)
//   2. physics: 0..n fixed steps of FixedDeltaTime over scaled time (at most 1/3 s of them in one
//      frame; a longer frame drops the rest), each: FixedUpdate hooks, bodies and trigger contacts,
//      FrameStep::Physics hooks, then tasks waiting for a physics step
//   3. Start of components enabled since the last start step (repeats until none is pending)
//   4. Update
//   5. task resumptions (frame, seconds, real seconds, conditions), in start order
//   6. delayed calls that are due (and delayed destroys)
//   7. tweens (FrameStep::Tweens hooks)
//   8. FrameStep::Navigation hooks
//   9. animators and clip players (engine/anim), then FrameStep::Animation hooks
//   10. audio voices on real time (engine/audio), then FrameStep::Audio hooks
//   11. FrameStep::UI hooks, then particle clocks and the renderers' visibility pass (engine/render)
//   12. LateUpdate
//   12b. UI layout: layout groups, canvas rects, graphic depths
//   13. end-of-frame task resumptions
//   14. main-thread queue (posts made while draining run in the same drain; in the deterministic
//       workers mode, first the callbacks of work started before this frame)
//   15. deferred destroys, then queued scene unloads/loads (and their destroys)
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/io/SystemInfo.h"
#include "engine/io/Workers.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

struct EngineState;
struct EngineSubsystems;

// Steps of the frame that other parts of the layer plug into.
enum class FrameStep : uint8_t { Physics, Tweens, Navigation, Animation, Audio, UI };

class Engine {
 public:
  struct Options {
    float frameTime = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
  };
  Engine();
  explicit Engine(Options options);
  // Destroys every object (OnDisable/OnDestroy run), stops tasks and workers, saves prefs.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; InvalidOperationError when there is none.
  static Engine& Current();
  static bool Exists();

  // One frame of the fixed frame time, or of `realDelta` seconds of real time.
  void Step();
  void Step(float realDelta);
  void RunFrames(int frames);
  // Frames until at least `seconds` of real time have passed.
  void RunFor(float seconds);
  float FrameTime() const;
  void SetFrameTime(float seconds);
  bool InFrame() const;

  int AddFrameHook(FrameStep step, std::function<void()> hook);
  void RemoveFrameHook(int id);

  EngineState& State() { return *state_; }

 private:
  struct Hook {
    int id;
    FrameStep step;
    std::function<void()> fn;
  };
  void RunFrame(float realDelta);
  void RunHooks(FrameStep step);
  void Shutdown();
  // The subsystems go before the state they hang off.
  std::unique_ptr<EngineState> state_;
  std::unique_ptr<EngineSubsystems> subsystems_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 0;
};
