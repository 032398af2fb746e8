#pragma once
// Animation clips: shared, code-built assets with a length, a wrap mode, timed events and a root
// velocity. Clips carry no poses; what the game reads back is time, state and events.
//
// Clip events call an operation by name (Component::CallOperation) on every component of the
// animated object, in time order within a frame's animation step, every time the clip's play
// time crosses them (each loop of a looping clip; in reverse order when playing backwards).
// A name no component knows does nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

// A local transform component a clip's curve drives.
enum class AnimatedProperty : uint8_t {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ
};

struct PoseCurve {
  // Child path from the animated object ("" for the object itself), as Transform::Find takes it.
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  // Empty, an int, a float or a text.
  OperationArg argument;
};

class AnimationClip {
 public:
  // A negative length throws ArgumentOutOfRangeError.
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool IsLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

  // Events are kept in time order (equal times in the order they were added). A time outside
  // [0, length] throws ArgumentOutOfRangeError.
  void AddEvent(AnimationEvent event);
  void AddEvent(float time, std::string functionName, OperationArg argument = {});
  const std::vector<AnimationEvent>& Events() const { return events_; }

  // Metres per second of clip time in the animated object's local frame, applied to its position
  // by an animator with root motion on.
  Vector3 RootVelocity() const { return rootVelocity_; }
  void SetRootVelocity(Vector3 v) { rootVelocity_ = v; }

  // Curves over clip time that set local transform values of the object or its children while
  // the clip plays (a path that finds nothing is skipped). One curve per path and property.
  void SetCurve(std::string relativePath, AnimatedProperty property, AnimationCurve curve);
  const std::vector<PoseCurve>& Curves() const { return curves_; }
  // The clip time shown at a play time (seconds since the start, unbounded): wrapped for looping
  // clips (mirrored on odd passes of a ping-pong clip), clamped to [0, length] otherwise.
  double SampleTime(double playTime) const { return SampleTime(playTime, wrapMode_); }
  // The same under another wrap mode (a player's own).
  double SampleTime(double playTime, WrapMode mode) const;

 private:
  std::string name_;
  float length_;
  WrapMode wrapMode_;
  std::vector<AnimationEvent> events_;
  Vector3 rootVelocity_;
  std::vector<PoseCurve> curves_;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

// Base of the components the animation step advances (animators and legacy clip players), kept
// in one list in the order they first woke.
class AnimatedComponent : public Component {
 public:
  ~AnimatedComponent() override;

 protected:
  AnimatedComponent() = default;
  AnimatedComponent(const AnimatedComponent& other) : Component(other) {}

  // Called for a component on an active object while enabled, once per frame.
  virtual void StepAnimation(float scaledDelta, float unscaledDelta) = 0;

  // Derived types that override these must call them.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fires the events of `clip` met when its play time moves from `from` to `to` (seconds since
  // the clip started, unbounded; `includeFrom` when `from` is the start of a fresh play). Stops
  // early, returning false, once the component is no longer active or `stillValid()` says so.
  template <class Valid>
  bool FireEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeFrom,
                  Valid&& stillValid);
  // Calls one operation on every component of the object; false when the caller should stop.
  bool Dispatch(const AnimationEvent& e);
  // Sets what the clip's curves give at `playTime` on the object and its children.
  void ApplyPose(const AnimationClip& clip, WrapMode mode, double playTime);

 private:
  friend struct AnimationAccess;
  int64_t seq_ = -1;
  bool listed_ = false;
};

template <class Valid>
bool AnimatedComponent::FireEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool includeFrom,
                                   Valid&& stillValid) {
  const auto& events = clip.Events();
  if (events.empty() || (from == to && !includeFrom)) return true;
  const bool forward = to >= from;
  auto inRange = [&](double t) {
    if (forward) return (t > from || (includeFrom && t == from)) && t <= to;
    return (t < from || (includeFrom && t == from)) && t >= to;
  };
  auto fire = [&](const AnimationEvent& e) { return Dispatch(e) && stillValid(); };
  // Most steps meet no event: find out with one search over the sorted times of the pass.
  auto noneWithin = [&](double base) {
    const double lo = std::min(from, to) - base, hi = std::max(from, to) - base;
    auto it = std::lower_bound(events.begin(), events.end(), lo,
                               [](const AnimationEvent& e, double t) { return e.time < t; });
    return it == events.end() || it->time > hi;
  };
  const double length = clip.Length();
  const bool looping = mode == WrapMode::Loop || mode == WrapMode::PingPong;
  if (!looping || length <= 0) {
    if (noneWithin(0)) return true;
    if (forward) {
      for (const auto& e : events)
        if (inRange(e.time) && !fire(e)) return false;
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (inRange(it->time) && !fire(*it)) return false;
    }
    return true;
  }
  // A huge step over a short looping clip fires at most this many loops (the latest ones).
  constexpr int64_t kMaxLoopsPerStep = 64;
  const bool pingPong = mode == WrapMode::PingPong;
  int64_t k0 = static_cast<int64_t>(std::floor(std::min(from, to) / length));
  int64_t k1 = static_cast<int64_t>(std::floor(std::max(from, to) / length));
  if (k1 - k0 > kMaxLoopsPerStep) {
    if (forward)
      k0 = k1 - kMaxLoopsPerStep;
    else
      k1 = k0 + kMaxLoopsPerStep;
  }
  if (k0 == k1 && !pingPong && noneWithin(static_cast<double>(k0) * length)) return true;
  // In a ping-pong clip the odd loops play the clip backwards: their events come mirrored.
  auto loopPass = [&](int64_t k) {
    const bool mirrored = pingPong && (k % 2 != 0);
    const bool ascending = forward != mirrored;
    const size_t n = events.size();
    for (size_t j = 0; j < n; ++j) {
      const AnimationEvent& e = ascending ? events[j] : events[n - 1 - j];
      double local = mirrored ? length - e.time : e.time;
      if (inRange(static_cast<double>(k) * length + local) && !fire(e)) return false;
    }
    return true;
  };
  if (forward) {
    for (int64_t k = k0; k <= k1; ++k)
      if (!loopPass(k)) return false;
  } else {
    for (int64_t k = k1; k >= k0; --k)
      if (!loopPass(k)) return false;
  }
  return true;
}
