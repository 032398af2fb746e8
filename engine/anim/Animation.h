#pragma once
// The legacy clip player: named states over clips, one playing at a time, on scaled time.
// A state of a clip that does not loop stops (and rewinds) once its time passes the clip's
// length (or 0 when playing backwards); ClampForever holds at the end and keeps playing.
// Clip events fire as for the animator.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

class AnimationState {
 public:
  const std::string& Name() const { return name_; }
  const AnimationClipRef& Clip() const { return clip_; }
  float Length() const { return clip_->Length(); }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float Time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  float NormalizedTime() const;
  void SetNormalizedTime(float t) { SetTime(t * Length()); }
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool Enabled() const { return enabled_; }
  float Weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w; }

 private:
  friend class Animation;
  AnimationState(std::string name, AnimationClipRef clip);
  std::string name_;
  AnimationClipRef clip_;
  float speed_ = 1;
  double time_ = 0;
  bool fresh_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
  bool enabled_ = false;
  float weight_ = 1;
};

class Animation final : public AnimatedComponent {
 public:
  Animation() = default;
  Animation(const Animation& other);

  // A state named `name` (the clip's name when empty) over the clip; an existing state of that
  // name is replaced. A null clip throws ArgumentNullError.
  void AddClip(AnimationClipRef clip, std::string name = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The states in the order they were added (a replaced state keeps its place); null outside
  // 0 .. GetClipCount() - 1.
  AnimationState* StateAt(int index) {
    return index >= 0 && index < GetClipCount() ? states_[static_cast<size_t>(index)].get() : nullptr;
  }
  // The state by name, or null.
  AnimationState* State(std::string_view name);
  AnimationState* operator[](std::string_view name) { return State(name); }

  // The default clip, played by Play() and on enable when PlayAutomatically.
  const AnimationClipRef& Clip() const { return clip_; }
  // Also adds a state for it when there is none.
  void SetClip(AnimationClipRef clip);
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  // The wrap mode of states whose own mode is Default.
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Stops every other state and plays this one from its start, unless it is already playing.
  // False (and nothing changes) for an unknown name or no default clip.
  bool Play();
  bool Play(std::string_view name);
  // Stopped states rewind to 0.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

 protected:
  void StepAnimation(float scaledDelta, float unscaledDelta) override;
  void OnEnable() override;

 private:
  // The state's mode, else the player's, else the clip's.
  WrapMode ModeOf(const AnimationState& s) const;
  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationClipRef clip_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
  uint64_t epoch_ = 0;
};
