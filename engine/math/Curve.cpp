/*
 * Evaluates and edits keyed curves held as one vector in ascending time. Evaluate brings a time
 * outside the keys back into range, by holding an end value or through Wrap, then finds the two
 * neighbours by binary search and blends them with Hermite. The search relies on the order, so the
 * constructors and SetKeys sort, while AddKey and MoveKey insert at the sorted place.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

// Stable, so keys that share a time keep the order given. Such a pair makes a jump: the curve runs
// up to the first one's value and takes the second one's at the shared time itself.
void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so they get a flat line. The segment reads the first key's
  // out tangent and the second key's in tangent; the outer two can stay 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

namespace {
float Wrap(float t, float start, float end, WrapMode mode) {
  // With keys from 1 to 3 and t = 4.5, the length is 2 and the remainder 1.5. Loop gives 2.5;
  // ping-pong is on pass 1, an odd one, and gives 3 - 1.5 = 1.5.
  float len = end - start;
  if (len <= 0) return start;
  float x = std::fmod(t - start, len);
  // fmod keeps the sign of its first argument, so a time before the start leaves a negative
  // remainder.
  if (x < 0) x += len;
  if (mode == WrapMode::Loop) return start + x;
  // Ping-pong: odd passes run backwards.
  float pass = std::floor((t - start) / len);
  // Before the start the pass is negative and -1 % 2 is -1, hence the test against 0 and not 1.
  bool back = static_cast<long long>(pass) % 2 != 0;
  return back ? end - x : start + x;
}

float Hermite(const Keyframe& a, const Keyframe& b, float t) {
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by dt. At s
  // = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125: flat tangents give the plain average.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_[0].value;
  float first = keys_.front().time, last = keys_.back().time;
  if (time < first) {
    if (pre_ != WrapMode::Loop && pre_ != WrapMode::PingPong) return keys_.front().value;
    time = Wrap(time, first, last, pre_);
  } else if (time > last) {
    if (post_ != WrapMode::Loop && post_ != WrapMode::PingPong) return keys_.back().value;
    time = Wrap(time, first, last, post_);
  }
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys_.begin()) return keys_.front().value;
  // A time equal to the last key's has no later key and ends up here.
  if (it == keys_.end()) return keys_.back().value;
  return Hermite(*(it - 1), *it, time);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  for (const Keyframe& k : keys_)
    if (k.time == key.time) return -1;
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  int index = static_cast<int>(it - keys_.begin());
  keys_.insert(it, key);
  return index;
}

// Unlike AddKey, this accepts a time that is already taken and puts the key after those there.
// With times 0, 1, 2, moving key 0 to 1.5 leaves 1, 2 after the erase and returns index 1.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= Length()) throw ArgumentOutOfRangeError("index");
  keys_.erase(keys_.begin() + index);
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  int at = static_cast<int>(it - keys_.begin());
  keys_.insert(it, key);
  return at;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) throw ArgumentOutOfRangeError("index");
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= Length()) throw ArgumentOutOfRangeError("index");
  auto slope = [&](int a, int b) {
    float dt = keys_[b].time - keys_[a].time;
    return dt != 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
  };
  bool hasIn = index > 0, hasOut = index + 1 < Length();
  float t;
  if (hasIn && hasOut) {
    t = (1 - weight) * slope(index - 1, index) + weight * slope(index, index + 1);
  } else if (hasIn) {
    t = slope(index - 1, index);
  } else if (hasOut) {
    t = slope(index, index + 1);
  } else {
    t = 0;
  }
  keys_[index].inTangent = keys_[index].outTangent = t;
}

const Keyframe& AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= Length()) throw ArgumentOutOfRangeError("index");
  return keys_[index];
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Sort();
}
