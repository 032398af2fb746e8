#pragma once
// Tweens, stepped once per frame in the frame's tween step on scaled time (unless set to ignore
// the time scale). A tween starts from the target's current value when its delay has run out,
// sets the final value exactly and calls its completion callback in the first frame whose time
// since the tween was made reaches delay + duration (a zero-length tween completes in its first
// step), then ends. Kill ends tweens without completion callbacks; a tween whose target is
// destroyed ends silently. A new tween does not replace an older one on the same property.
// The default ease is Ease::OutQuad.
#include <cstdint>
#include <functional>
#include <memory>

#include "base/Ref.h"
#include "engine/math/Math.h"

class GameObject;
struct TweenState;

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
};
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for t in [0, 1] (Back and Spring overshoot).
float EaseValue(Ease ease, float t);

enum class LoopType : uint8_t { Restart, PingPong };

// How a rotation tween by angles travels: along the shortest arc to the target orientation (a yaw
// of 330 to 0 passes 345), or through the angle values as given (330 down to 0 passes 165).
enum class RotateMode : uint8_t { Shortest, AsGiven };

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
  // Seconds before the tween starts (its start value is read then).
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // Plays in total (1 = once); -1 repeats until killed.
  TweenHandle& SetLoops(int plays, LoopType type = LoopType::Restart);
  TweenHandle& SetIgnoreTimeScale(bool ignore);
  // Called after each step with the current value (value tweens) or the eased fraction.
  TweenHandle& OnUpdate(std::function<void(float)> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  int Id() const;
  // Still running (not completed, killed or dropped).
  bool IsActive() const;
  void Kill();
  explicit operator bool() const { return static_cast<bool>(s_); }

 private:
  std::shared_ptr<TweenState> s_;
};

struct Tween {
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
  static TweenHandle Value(const Ref<GameObject>& target, float from, float to, float duration,
                           std::function<void(float)> onValue);
  // World position.
  static TweenHandle Move(const Ref<GameObject>& target, Vector3 to, float duration);
  static TweenHandle MoveLocal(const Ref<GameObject>& target, Vector3 to, float duration);
  // One axis of the local position.
  static TweenHandle MoveLocalX(const Ref<GameObject>& target, float to, float duration);
  static TweenHandle MoveLocalY(const Ref<GameObject>& target, float to, float duration);
  static TweenHandle MoveLocalZ(const Ref<GameObject>& target, float to, float duration);
  // To the local (or world) orientation Euler(eulerTo): by default along the shortest arc between
  // the two orientations; AsGiven moves each read-back angle (in [0, 360)) to eulerTo's value.
  static TweenHandle RotateLocal(const Ref<GameObject>& target, Vector3 eulerTo, float duration,
                                 RotateMode mode = RotateMode::Shortest);
  static TweenHandle Rotate(const Ref<GameObject>& target, Vector3 eulerTo, float duration,
                            RotateMode mode = RotateMode::Shortest);
  // One local Euler angle, the other two kept as they read each step (a turret's yaw or pitch, a
  // door's hinge); by default by the shorter way round.
  static TweenHandle RotateLocalX(const Ref<GameObject>& target, float angle, float duration,
                                  RotateMode mode = RotateMode::Shortest);
  static TweenHandle RotateLocalY(const Ref<GameObject>& target, float angle, float duration,
                                  RotateMode mode = RotateMode::Shortest);
  static TweenHandle RotateLocalZ(const Ref<GameObject>& target, float angle, float duration,
                                  RotateMode mode = RotateMode::Shortest);
  // Rotations by spherical interpolation (the shortest arc).
  static TweenHandle RotateLocal(const Ref<GameObject>& target, Quaternion to, float duration);
  static TweenHandle Rotate(const Ref<GameObject>& target, Quaternion to, float duration);
  static TweenHandle Scale(const Ref<GameObject>& target, Vector3 to, float duration);
  // A timer: calls fn after `delay` seconds (killed with its target, when given).
  static TweenHandle DelayedCall(float delay, std::function<void()> fn);
  static TweenHandle DelayedCall(const Ref<GameObject>& target, float delay, std::function<void()> fn);

  // Ends every tween of the target; returns how many.
  static int Kill(const Ref<GameObject>& target);
  static bool Kill(int id);
  static void KillAll();
  static bool IsTweening(const Ref<GameObject>& target);
  static int ActiveCount();
  // Room for this many running tweens before the store grows.
  static void SetCapacity(int tweens);
};
