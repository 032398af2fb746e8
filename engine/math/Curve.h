#pragma once
// Keyed curves: cubic Hermite between neighbouring keys, clamped to the end values outside the
// keyed range unless a wrap mode says otherwise. No key gives 0, one key a constant. Keys made
// from (time, value) alone have flat (zero) tangents, so two such keys ease in and out.
// SmoothTangents(i, w) sets both tangents of key i to (1 − w)·(incoming slope) + w·(outgoing
// slope); an end key takes the slope of its one segment.
#include <cstdint>
#include <initializer_list>
#include <vector>

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// How a curve or clip continues past its end. Curves treat every mode but Loop and PingPong as
// Clamp; clips: Once stops at the end, ClampForever holds the last instant, Default defers to
// the clip (or the player's own mode).
enum class WrapMode : uint8_t { Clamp, Loop, PingPong, Default, Once, ClampForever };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A straight line (tangent = slope) from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  // Inserted in time order; -1 (and nothing added) when a key already sits at that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index`, keeping time order; returns the key's new index.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void SmoothTangents(int index, float weight);
  int Length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  WrapMode PreWrapMode() const { return pre_; }
  WrapMode PostWrapMode() const { return post_; }
  void SetPreWrapMode(WrapMode m) { pre_ = m; }
  void SetPostWrapMode(WrapMode m) { post_ = m; }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
  WrapMode pre_ = WrapMode::Clamp, post_ = WrapMode::Clamp;
};
