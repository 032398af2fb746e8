/*
 * Keeps a clip's events in time order, turns play time into clip time, and runs the frame's
 * animation step over the listed components. A component joins the engine's list when enabled and
 * leaves it on disable or destruction, under a number that fixes its place from the first wake on.
 * For derived types the base class offers Dispatch, through which FireEvents reaches the object's
 * components, and ApplyPose, which writes curve values to transforms.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/detail/AnimationSystem.h"
#include "engine/core/detail/EngineState.h"

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {
  // Written as a negated test so that NaN is refused too; the message reads name_ because name has
  // been moved from.
  if (!(length >= 0)) throw ArgumentOutOfRangeError("length", "A clip's length cannot be negative: " + name_);
}

void AnimationClip::AddEvent(AnimationEvent event) {
  if (!(event.time >= 0 && event.time <= length_))
    throw ArgumentOutOfRangeError("time", "An event of clip " + name_ + " lies outside the clip.");
  // upper_bound puts a new event behind those of equal time: 0.5 added to 0.2, 0.5, 0.9 lands at
  // index 2. FireEvents searches this list by bisection, so it must stay sorted.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

void AnimationClip::AddEvent(float time, std::string functionName, OperationArg argument) {
  AddEvent(AnimationEvent{time, std::move(functionName), std::move(argument)});
}

void AnimationClip::SetCurve(std::string relativePath, AnimatedProperty property, AnimationCurve curve) {
  for (PoseCurve& c : curves_) {
    if (c.path == relativePath && c.property == property) {
      c.curve = std::move(curve);
      return;
    }
  }
  curves_.push_back({std::move(relativePath), property, std::move(curve)});
}

double AnimationClip::SampleTime(double playTime, WrapMode mode) const {
  const double length = length_;
  // Also keeps the division below from dividing by zero.
  if (length <= 0) return 0;
  if (mode != WrapMode::Loop && mode != WrapMode::PingPong) return std::clamp(playTime, 0.0, length);
  // Rounding down keeps local in range for backward play too: with length 2, a play time of -0.5
  // gives pass -1 and local 1.5.
  double pass = std::floor(playTime / length);
  double local = playTime - pass * length;
  // Odd negative passes leave a remainder of -1, hence the test against 0 and not 1. With length
  // 2, play time 3.5 is pass 1, local 1.5, shown as 0.5.
  if (mode == WrapMode::PingPong && static_cast<int64_t>(pass) % 2 != 0) local = length - local;
  return local;
}

// ---- animated components ----

struct AnimationAccess {
  static void Step(AnimatedComponent& c, float scaled, float unscaled) { c.StepAnimation(scaled, unscaled); }
};

AnimatedComponent::~AnimatedComponent() {
  if (!listed_) return;
  // The engine state or its subsystems may already be gone at this point, and the list with them.
  if (EngineState* s = TryCurrentState(); s && s->subsystems) engine_detail::Animations(*s).components.Remove(this);
}

void AnimatedComponent::Awake() {
  // Given once and kept, so disabling and enabling again does not move the component to the end.
  if (seq_ < 0) seq_ = engine_detail::Animations(CurrentState()).nextSeq++;
}

void AnimatedComponent::OnEnable() {
  if (listed_) return;
  if (seq_ < 0) seq_ = engine_detail::Animations(CurrentState()).nextSeq++;
  engine_detail::Animations(CurrentState()).components.Add(seq_, this);
  listed_ = true;
}

void AnimatedComponent::OnDisable() {
  if (!listed_) return;
  engine_detail::Animations(CurrentState()).components.Remove(this);
  listed_ = false;
}

bool AnimatedComponent::Dispatch(const AnimationEvent& e) {
  // By index, re-reading the list: an event may add components (removals wait for the frame's end).
  const std::vector<Ref<Component>>& components = GetGameObject()->Components();
  for (size_t i = 0; i < components.size(); ++i) {
    // A copy, because an operation that adds a component can reallocate the list and leave a
    // reference to the element dangling.
    Ref<Component> c = components[i];
    if (!c) continue;
    Guarded([&] { c->CallOperation(e.functionName, e.argument); });
    // The operation may have disabled this component; the remaining components then miss the
    // event, and false makes FireEvents stop.
    if (!IsActiveAndEnabled()) return false;
  }
  return true;
}

void AnimatedComponent::ApplyPose(const AnimationClip& clip, WrapMode mode, double playTime) {
  const auto& curves = clip.Curves();
  if (curves.empty()) return;
  const float t = static_cast<float>(clip.SampleTime(playTime, mode));
  const Ref<Transform>& self = GetTransform();
  // The own transform is used through the reference the component holds: a copy of a reference
  // costs two atomic count changes, paid per curve every frame by each clip that plays.
  Ref<Transform> found;
  for (const PoseCurve& c : curves) {
    const Ref<Transform>* at = &self;
    if (!c.path.empty()) {
      found = self->Find(c.path);
      at = &found;
    }
    if (!*at) continue;
    Transform* target = at->Get();
    const float v = c.curve.Evaluate(t);
    // Relies on AnimatedProperty listing X, Y, Z for position, Euler angles and scale in turn:
    // LocalEulerY is 4, so 4 / 3 = 1 picks the angles and 4 % 3 = 1 the Y axis.
    const int axis = static_cast<int>(c.property) % 3;
    switch (static_cast<int>(c.property) / 3) {
      case 0: {
        Vector3 p = target->LocalPosition();
        p[axis] = v;
        EngineAccess::SetLocalPosition(*target, p);
        break;
      }
      case 1: {
        Vector3 e = target->LocalEulerAngles();
        e[axis] = v;
        target->SetLocalEulerAngles(e);
        break;
      }
      default: {
        Vector3 sc = target->LocalScale();
        sc[axis] = v;
        target->SetLocalScale(sc);
        break;
      }
    }
  }
}

namespace engine_detail {
void StepAnimation(EngineState& s, AnimationSystem& sys) {
  if (sys.components.Empty()) return;
  const float scaled = static_cast<float>(s.delta), unscaled = static_cast<float>(s.unscaledDelta);
  sys.components.ForEach([&](AnimatedComponent& c) {
    // Tested at the component's own turn, since an earlier step in this pass may have disabled it.
    if (!c.IsActiveAndEnabled()) return;
    Guarded([&] { AnimationAccess::Step(c, scaled, unscaled); });
  });
}
}  // namespace engine_detail
