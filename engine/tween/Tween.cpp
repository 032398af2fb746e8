/*
 * Runs values, transforms and timers over time. A factory calls Make, which appends a TweenState
 * to the engine's list, and the returned handle edits that same shared state. On each StepTweens,
 * StepOne turns elapsed time into a fraction, eases it, lets Apply write the value and then runs
 * the callbacks. Killing only sets done, and finished entries leave the list after the walk, so
 * callbacks may create or kill tweens while it runs. Start values are read on the first step after
 * the delay, not at creation.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/detail/EngineState.h"
#include "engine/tween/detail/TweenSystem.h"

namespace {
// Seconds of tolerance, so that rounding in the clock does not hold a start or an end back by a
// frame. With a duration of 0.3, a play time of 0.2999995 already counts as finished.
constexpr double kTimeSlack = 1e-6;
constexpr float kPi = 3.14159265358979f;

// Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75, which makes each arc meet the next
// at exactly 1. At t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1. The added
// constants are the low points of the rebounds.
float Bounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// Expects t from 0 to 1. The result may leave that range: InBack at 0.5 gives about -0.088, so
// whoever interpolates with it must not clamp. StepOne bypasses this function at exactly 0 and 1,
// so rounding in a curve cannot shift the end values.
float EaseValue(Ease ease, float t) {
  // Sets how far the Back curves swing past their ends; InOutBack enlarges it because each of its
  // halves is drawn at half height.
  constexpr float s = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo:
      // The formula alone gives 2^-10, about 0.001, at t = 0, which would be a small jump at the
      // start. The other Expo cases treat their ends specially for the same reason.
      return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
      return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack:
      return 1 + (s + 1) * std::pow(t - 1, 3.0f) + s * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
      constexpr float s2 = s * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - Bounce(1 - t);
    case Ease::OutBounce:
      return Bounce(t);
    case Ease::InOutBounce:
      // Each half squeezes a whole bounce into half the time and half the height. At t = 0.25 it
      // is (1 - Bounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2;
    case Ease::Spring:
      // A damped overshoot that settles on 1.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
  }
  // A value outside the enumeration falls back to linear.
  return t;
}

namespace {
TweenSystem& Sys() { return engine_detail::Tweens(CurrentState()); }

double Now(const EngineState& s, bool unscaled) { return unscaled ? s.unscaledTime : s.time; }

std::shared_ptr<TweenState> Make(TweenKind kind, const Ref<GameObject>* target, float duration) {
  // Written as a negated comparison so that NaN is refused as well as negative values.
  if (!(duration >= 0)) throw ArgumentOutOfRangeError("duration", "A tween cannot last less than 0 s.");
  EngineState& s = CurrentState();
  TweenSystem& sys = engine_detail::Tweens(s);
  auto t = std::make_shared<TweenState>();
  t->id = ++sys.nextId;
  t->kind = kind;
  if (target) {
    // Thrown before the count and the list change, so a refused tween leaves no entry behind.
    if (target->IsNull()) throw ArgumentNullError("target");
    t->target = *target;
    t->hasTarget = true;
    // The raw address serves only as a key into listed. It is kept beside the reference so that
    // Unlist can still find the count after the object has been destroyed.
    t->listedAs = target->Get();
    ++sys.listed[t->listedAs];
  }
  t->duration = duration;
  // Measured on the scaled clock, because a new tween follows the time scale until
  // SetIgnoreTimeScale moves it to the other one.
  t->created = s.time;
  sys.tweens.push_back(t);
  return t;
}

// Reads the start from the transform as it is when the tween begins to play, so a delayed tween
// continues from wherever earlier movement left the object. Value and Timer tweens need nothing
// from it.
void Capture(TweenState& t) {
  if (!t.hasTarget) return;
  Transform& tr = *t.target->GetTransform();
  switch (t.kind) {
    case TweenKind::Move:
      t.vFrom = tr.Position();
      break;
    case TweenKind::MoveLocal:
      t.vFrom = tr.LocalPosition();
      break;
    case TweenKind::MoveLocalAxis:
      t.fFrom = tr.LocalPosition()[t.axis];
      break;
    case TweenKind::EulerLocal:
      // Both forms are stored because Apply uses the quaternions for RotateMode::Shortest and the
      // angles otherwise.
      t.vFrom = tr.LocalEulerAngles();
      t.qFrom = tr.LocalRotation();
      t.qTo = Quaternion::Euler(t.vTo);
      break;
    case TweenKind::EulerWorld:
      t.vFrom = tr.EulerAngles();
      t.qFrom = tr.Rotation();
      t.qTo = Quaternion::Euler(t.vTo);
      break;
    case TweenKind::RotateLocalAxis:
      t.fFrom = tr.LocalEulerAngles()[t.axis];
      // Moves the goal to the equivalent angle nearest the start. From 350 to 10 the difference is
      // 20, so fTo becomes 370 and the turn covers 20 degrees instead of going back through 340.
      if (t.rotateMode == RotateMode::Shortest) t.fTo = t.fFrom + Mathf::DeltaAngle(t.fFrom, t.fTo);
      break;
    case TweenKind::RotLocal:
      t.qFrom = tr.LocalRotation();
      break;
    case TweenKind::RotWorld:
      t.qFrom = tr.Rotation();
      break;
    case TweenKind::Scale:
      t.vFrom = tr.LocalScale();
      break;
    default:
      break;
  }
}

// Sets the value at eased fraction e; returns what OnUpdate receives.
float Apply(TweenState& t, float e) {
  // Handled before the target check, because a value tween uses its target only to know when to
  // stop.
  if (t.kind == TweenKind::Value) {
    float v = t.fFrom + (t.fTo - t.fFrom) * e;
    if (t.onValue) t.onValue(v);
    return v;
  }
  if (t.kind == TweenKind::Timer || !t.hasTarget) return e;
  Transform& tr = *t.target->GetTransform();
  switch (t.kind) {
    case TweenKind::Move:
      // Unclamped here and below, so eases that overshoot really carry the object past its goal
      // and back.
      tr.SetPosition(Vector3::LerpUnclamped(t.vFrom, t.vTo, e));
      break;
    case TweenKind::MoveLocal:
      tr.SetLocalPosition(Vector3::LerpUnclamped(t.vFrom, t.vTo, e));
      break;
    case TweenKind::MoveLocalAxis: {
      // The whole vector is read again on each step and only one component replaced, so separate
      // tweens can drive the other axes at the same time.
      Vector3 p = tr.LocalPosition();
      p[t.axis] = t.fFrom + (t.fTo - t.fFrom) * e;
      tr.SetLocalPosition(p);
      break;
    }
    case TweenKind::EulerLocal:
      if (t.rotateMode == RotateMode::Shortest) {
        // At e == 1 the goal itself is written, so the final rotation carries no interpolation
        // error.
        tr.SetLocalRotation(e == 1 ? t.qTo : Quaternion::SlerpUnclamped(t.qFrom, t.qTo, e));
      } else {
        // The angles are interpolated one by one, so going from 0 to 720 makes two full turns,
        // which a quaternion path could not express.
        tr.SetLocalEulerAngles(e == 1 ? t.vTo : Vector3::LerpUnclamped(t.vFrom, t.vTo, e));
      }
      break;
    case TweenKind::EulerWorld:
      if (t.rotateMode == RotateMode::Shortest) {
        tr.SetRotation(e == 1 ? t.qTo : Quaternion::SlerpUnclamped(t.qFrom, t.qTo, e));
      } else {
        tr.SetEulerAngles(e == 1 ? t.vTo : Vector3::LerpUnclamped(t.vFrom, t.vTo, e));
      }
      break;
    case TweenKind::RotateLocalAxis: {
      Vector3 angles = tr.LocalEulerAngles();
      angles[t.axis] = t.fFrom + (t.fTo - t.fFrom) * e;
      tr.SetLocalEulerAngles(angles);
      break;
    }
    case TweenKind::RotLocal:
      tr.SetLocalRotation(e == 1 ? t.qTo : Quaternion::SlerpUnclamped(t.qFrom, t.qTo, e));
      break;
    case TweenKind::RotWorld:
      tr.SetRotation(e == 1 ? t.qTo : Quaternion::SlerpUnclamped(t.qFrom, t.qTo, e));
      break;
    case TweenKind::Scale:
      tr.SetLocalScale(Vector3::LerpUnclamped(t.vFrom, t.vTo, e));
      break;
    default:
      break;
  }
  return e;
}

// One step; true when the tween has ended.
bool StepOne(EngineState& s, TweenState& t) {
  if (t.done) return true;
  // The tween ends silently when its object is gone: neither OnUpdate nor OnComplete runs.
  if (t.hasTarget && !t.target) return true;  // target destroyed
  double elapsed = Now(s, t.ignoreTimeScale) - t.created;
  double play = elapsed - t.delay;
  if (play < -kTimeSlack) return false;
  if (!t.started) {
    // Set before Capture runs, so the start is read once per tween and repeated plays all begin
    // from the same values.
    t.started = true;
    Guarded([&] { Capture(t); });
  }
  // An even number of ping-pong plays finishes where it began: 2 plays go there and back, while 3
  // end at the goal.
  bool pingPongEndsAtStart = t.loopType == LoopType::PingPong && t.plays > 0 && t.plays % 2 == 0;
  bool finished;
  float fraction;
  // A tween without length finishes on its first step after the delay, whatever its number of
  // plays, and never reaches the division below.
  if (t.duration <= 0) {
    finished = true;
    fraction = pingPongEndsAtStart ? 0.0f : 1.0f;
  } else {
    // k counts plays, not seconds, so the slack is divided by the duration too. play can be
    // slightly negative within the slack and is raised to 0. With plays at -1 the first condition
    // fails and the tween never finishes by itself.
    double k = std::max(0.0, play) / t.duration;
    finished = t.plays > 0 && k >= t.plays - kTimeSlack / t.duration;
    if (finished) {
      fraction = pingPongEndsAtStart ? 0.0f : 1.0f;
    } else {
      double whole = std::floor(k);
      float frac = static_cast<float>(k - whole);
      // Odd plays run backwards. With a duration of 2 and a play time of 3.5, k is 1.75: whole is
      // 1, frac is 0.75, and the way back gives a fraction of 0.25.
      bool back = t.loopType == LoopType::PingPong && static_cast<int64_t>(whole) % 2 == 1;
      fraction = back ? 1 - frac : frac;
    }
  }
  float e = (fraction == 0 || fraction == 1) ? fraction : EaseValue(t.ease, fraction);
  float reported = e;
  Guarded([&] { reported = Apply(t, e); });
  // The value callback inside Apply may have killed this tween, so done is tested again here and
  // before completion. A killed tween gets no further callbacks.
  if (t.onUpdate && !t.done) Guarded([&] { t.onUpdate(reported); });
  if (finished && !t.done) {
    // Set before the callback, so code in OnComplete already sees this tween as ended and can
    // start a new one on the same target.
    t.done = true;
    if (t.onComplete) Guarded(t.onComplete);
  }
  return t.done;
}

// The entry is erased at zero, so a key's absence from listed means that the target has no tween
// in the list. Kill and IsTweening rely on that.
void Unlist(TweenSystem& sys, const GameObject* target) {
  auto it = sys.listed.find(target);
  if (it != sys.listed.end() && --it->second <= 0) sys.listed.erase(it);
}
}  // namespace

namespace engine_detail {
void StepTweens(EngineState& s, TweenSystem& sys) {
  // The count is fixed up front, so tweens created by callbacks during this walk take their first
  // step in the next one.
  size_t n = sys.tweens.size();
  for (size_t i = 0; i < n; ++i) {
    // Copies the shared pointer, because a callback that adds a tween can reallocate the vector
    // and leave a reference into it dangling.
    auto t = sys.tweens[i];
    if (StepOne(s, *t)) t->done = true;
  }
  auto& v = sys.tweens;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&sys](const auto& t) {
                           if (!t->done) return false;
                           // Runs once per removed entry, matching the single increment in Make.
                           // The count therefore still includes finished tweens until this sweep.
                           if (t->hasTarget) Unlist(sys, t->listedAs);
                           return true;
                         }),
          v.end());
}
}  // namespace engine_detail

// ---- handle ----

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // The setters ignore an empty handle and still return it, so a chain of calls works either way.
  // The delay counts from the tween's creation, not from this call.
  if (s_) s_->delay = seconds;
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (s_) s_->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int plays, LoopType type) {
  // Checked even on an empty handle, so a wrong count is noticed in any case.
  if (plays == 0 || plays < -1) throw ArgumentOutOfRangeError("plays", "A tween plays at least once (-1: forever).");
  if (s_) {
    s_->plays = plays;
    s_->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (s_ && ignore != s_->ignoreTimeScale) {
    EngineState& s = CurrentState();
    // Keep the time already elapsed, measured on the new clock.
    double elapsed = Now(s, s_->ignoreTimeScale) - s_->created;
    s_->ignoreTimeScale = ignore;
    // Moves the creation time so that the elapsed time stays the same. Created at 8 with scaled
    // time 10, the tween is 2 s old; if unscaled time is 50, created becomes 48.
    s_->created = Now(s, ignore) - elapsed;
  }
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn) {
  if (s_) s_->onUpdate = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (s_) s_->onComplete = std::move(fn);
  return *this;
}
int TweenHandle::Id() const { return s_ ? s_->id : 0; }
// A tween whose target was destroyed counts as inactive at once, even before the next step removes
// it.
bool TweenHandle::IsActive() const { return s_ && !s_->done && (!s_->hasTarget || s_->target); }
void TweenHandle::Kill() {
  // The value stays where the last step left it, and OnComplete is not called.
  if (s_) s_->done = true;
}

// ---- factories ----

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  auto t = Make(TweenKind::Value, nullptr, duration);
  t->fFrom = from;
  t->fTo = to;
  t->onValue = std::move(onValue);
  return TweenHandle(t);
}

TweenHandle Tween::Value(const Ref<GameObject>& target, float from, float to, float duration,
                         std::function<void(float)> onValue) {
  // The target is never written to; it ties the tween's life to the object and lets Kill and
  // IsTweening find it.
  auto t = Make(TweenKind::Value, &target, duration);
  t->fFrom = from;
  t->fTo = to;
  t->onValue = std::move(onValue);
  return TweenHandle(t);
}

namespace {
TweenHandle VectorTween(TweenKind kind, const Ref<GameObject>& target, Vector3 to, float duration) {
  auto t = Make(kind, &target, duration);
  t->vTo = to;
  return TweenHandle(t);
}
TweenHandle AxisTween(int axis, const Ref<GameObject>& target, float to, float duration) {
  auto t = Make(TweenKind::MoveLocalAxis, &target, duration);
  t->axis = axis;
  t->fTo = to;
  return TweenHandle(t);
}
// Normalized because spherical interpolation assumes unit quaternions, and because the goal is
// written as it is on the last step.
TweenHandle RotationTween(TweenKind kind, const Ref<GameObject>& target, Quaternion to, float duration) {
  auto t = Make(kind, &target, duration);
  t->qTo = to.Normalized();
  return TweenHandle(t);
}
}  // namespace

TweenHandle Tween::Move(const Ref<GameObject>& target, Vector3 to, float d) {
  return VectorTween(TweenKind::Move, target, to, d);
}
TweenHandle Tween::MoveLocal(const Ref<GameObject>& target, Vector3 to, float d) {
  return VectorTween(TweenKind::MoveLocal, target, to, d);
}
// The axis numbers 0, 1 and 2 index the x, y and z components of the vector.
TweenHandle Tween::MoveLocalX(const Ref<GameObject>& target, float to, float d) { return AxisTween(0, target, to, d); }
TweenHandle Tween::MoveLocalY(const Ref<GameObject>& target, float to, float d) { return AxisTween(1, target, to, d); }
TweenHandle Tween::MoveLocalZ(const Ref<GameObject>& target, float to, float d) { return AxisTween(2, target, to, d); }
TweenHandle Tween::RotateLocal(const Ref<GameObject>& target, Vector3 eulerTo, float d, RotateMode mode) {
  auto t = Make(TweenKind::EulerLocal, &target, d);
  // Only the angles are stored here; Capture derives the goal quaternion from them when the tween
  // starts.
  t->vTo = eulerTo;
  t->rotateMode = mode;
  return TweenHandle(t);
}
TweenHandle Tween::Rotate(const Ref<GameObject>& target, Vector3 eulerTo, float d, RotateMode mode) {
  auto t = Make(TweenKind::EulerWorld, &target, d);
  t->vTo = eulerTo;
  t->rotateMode = mode;
  return TweenHandle(t);
}
namespace {
TweenHandle RotateAxisTween(int axis, const Ref<GameObject>& target, float angle, float duration, RotateMode mode) {
  auto t = Make(TweenKind::RotateLocalAxis, &target, duration);
  t->axis = axis;
  t->fTo = angle;
  t->rotateMode = mode;
  return TweenHandle(t);
}
}  // namespace
TweenHandle Tween::RotateLocalX(const Ref<GameObject>& target, float angle, float d, RotateMode mode) {
  return RotateAxisTween(0, target, angle, d, mode);
}
TweenHandle Tween::RotateLocalY(const Ref<GameObject>& target, float angle, float d, RotateMode mode) {
  return RotateAxisTween(1, target, angle, d, mode);
}
TweenHandle Tween::RotateLocalZ(const Ref<GameObject>& target, float angle, float d, RotateMode mode) {
  return RotateAxisTween(2, target, angle, d, mode);
}
TweenHandle Tween::RotateLocal(const Ref<GameObject>& target, Quaternion to, float d) {
  return RotationTween(TweenKind::RotLocal, target, to, d);
}
TweenHandle Tween::Rotate(const Ref<GameObject>& target, Quaternion to, float d) {
  return RotationTween(TweenKind::RotWorld, target, to, d);
}
TweenHandle Tween::Scale(const Ref<GameObject>& target, Vector3 to, float d) {
  return VectorTween(TweenKind::Scale, target, to, d);
}

// A timer is a tween of zero length: the first step past the delay finishes it and runs fn through
// OnComplete. Even with a delay of 0, fn runs from a step and not inside this call.
TweenHandle Tween::DelayedCall(float delay, std::function<void()> fn) {
  auto t = Make(TweenKind::Timer, nullptr, 0);
  t->delay = delay;
  t->onComplete = std::move(fn);
  return TweenHandle(t);
}

// As above, but the call is dropped if the target is destroyed before the delay is over.
TweenHandle Tween::DelayedCall(const Ref<GameObject>& target, float delay, std::function<void()> fn) {
  auto t = Make(TweenKind::Timer, &target, 0);
  t->delay = delay;
  t->onComplete = std::move(fn);
  return TweenHandle(t);
}

int Tween::Kill(const Ref<GameObject>& target) {
  TweenSystem& sys = Sys();
  // A live target's tweens all hold its address, so one that has none listed has none to end.
  if (const GameObject* g = target.Get(); g && !sys.listed.count(g)) return 0;
  int n = 0;
  for (auto& t : sys.tweens) {
    // The count in listed may include tweens that are already done, so each is tested here, and
    // only those this call ends are counted.
    if (!t->done && t->hasTarget && t->target.Get() == target.Get()) {
      t->done = true;
      ++n;
    }
  }
  return n;
}

bool Tween::Kill(int id) {
  for (auto& t : Sys().tweens) {
    if (t->id == id && !t->done) {
      t->done = true;
      return true;
    }
  }
  return false;
}

void Tween::KillAll() {
  // Also works from a callback in the middle of a step, since StepOne returns at once for the
  // tweens still to come.
  for (auto& t : Sys().tweens) t->done = true;
}

bool Tween::IsTweening(const Ref<GameObject>& target) {
  TweenSystem& sys = Sys();
  if (const GameObject* g = target.Get(); g && !sys.listed.count(g)) return false;
  // The last condition leaves out tweens whose target no longer exists, which could otherwise
  // match when both references are empty.
  for (auto& t : sys.tweens)
    if (!t->done && t->hasTarget && t->target.Get() == target.Get() && t->target) return true;
  return false;
}

int Tween::ActiveCount() {
  int n = 0;
  for (auto& t : Sys().tweens)
    if (!t->done && (!t->hasTarget || t->target)) ++n;
  return n;
}

void Tween::SetCapacity(int tweens) {
  // Only reserves memory to avoid reallocations; it sets no upper limit, and zero or less is
  // ignored.
  if (tweens > 0) Sys().tweens.reserve(static_cast<size_t>(tweens));
}
