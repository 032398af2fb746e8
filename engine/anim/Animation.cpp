/*
 * Plays clips through named states: Play() enables one state, and StepAnimation() moves enabled
 * states along, fires their clip events, applies the pose and switches off those that have ended.
 * Event callbacks may call back into the player, so adding, removing, playing and stopping bump
 * epoch_, which tells a step in progress to quit.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

AnimationState::AnimationState(std::string name, AnimationClipRef clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

void AnimationState::SetTime(float seconds) {
  time_ = seconds;
  // Makes the next step count an event lying exactly at the new time.
  fresh_ = true;
}

float AnimationState::NormalizedTime() const {
  float length = Length();
  // Not wrapped: 3 s into a 2 s clip gives 1.5.
  return length > 0 ? static_cast<float>(time_ / length) : 0.0f;
}

// Copies the settings and gives the new player states of its own, disabled and at time 0, so a
// copy of a playing player does not start in mid-clip.
Animation::Animation(const Animation& other)
    : AnimatedComponent(other),
      clip_(other.clip_),
      playAutomatically_(other.playAutomatically_),
      wrapMode_(other.wrapMode_) {
  for (const auto& s : other.states_) {
    auto copy = std::unique_ptr<AnimationState>(new AnimationState(s->name_, s->clip_));
    copy->speed_ = s->speed_;
    copy->wrapMode_ = s->wrapMode_;
    copy->weight_ = s->weight_;
    states_.push_back(std::move(copy));
  }
}

void Animation::AddClip(AnimationClipRef clip, std::string name) {
  if (!clip) throw ArgumentNullError("clip");
  if (name.empty()) name = clip->Name();
  // The name is copied, not moved, because the search below still compares against it.
  auto state = std::unique_ptr<AnimationState>(new AnimationState(name, std::move(clip)));
  for (auto& s : states_) {
    if (s->name_ == name) {
      // Destroys the old state, so pointers to it from State() or StateAt() dangle. The new one
      // starts disabled, even if the old one was playing.
      s = std::move(state);
      ++epoch_;
      return;
    }
  }
  states_.push_back(std::move(state));
  ++epoch_;
}

// The default clip stays set even when its state goes; Play() without a name then returns false.
void Animation::RemoveClip(std::string_view name) {
  auto it = std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; });
  if (it == states_.end()) return;
  states_.erase(it, states_.end());
  ++epoch_;
}

AnimationState* Animation::State(std::string_view name) {
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void Animation::SetClip(AnimationClipRef clip) {
  clip_ = std::move(clip);
  // A state that already has the clip's name is kept, whichever clip it holds.
  if (clip_ && !State(clip_->Name())) AddClip(clip_);
}

bool Animation::Play() { return clip_ && Play(clip_->Name()); }

bool Animation::Play(std::string_view name) {
  AnimationState* target = State(name);
  if (!target) return false;
  // A playing state is left at its time, so repeated calls do not restart it.
  if (target->enabled_) return true;
  for (auto& s : states_) {
    s->enabled_ = false;
    s->time_ = 0;
  }
  target->enabled_ = true;
  // Backward play starts at the end: at speed -1 a 2 s clip runs from 2 down to 0.
  target->time_ = target->speed_ < 0 ? target->Length() : 0;
  target->fresh_ = true;
  ++epoch_;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled_ = false;
    s->time_ = 0;
  }
  ++epoch_;
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = State(name)) {
    s->enabled_ = false;
    s->time_ = 0;
    ++epoch_;
  }
}

// Enabled flags and epoch_ stay as they are, so playing states go on from 0 and a step in progress
// is not cut short.
void Animation::Rewind() {
  for (auto& s : states_) s->SetTime(0);
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name && s->enabled_; });
}

WrapMode Animation::ModeOf(const AnimationState& s) const {
  return s.wrapMode_ != WrapMode::Default ? s.wrapMode_
         : wrapMode_ != WrapMode::Default ? wrapMode_
                                          : s.clip_->GetWrapMode();
}

void Animation::StepAnimation(float scaledDelta, float /*unscaledDelta*/) {
  const uint64_t epoch = epoch_;
  auto valid = [&] { return epoch_ == epoch; };
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled_) continue;
    const WrapMode mode = ModeOf(s);
    const double from = s.time_, to = s.time_ + static_cast<double>(scaledDelta) * s.speed_;
    const bool includeFrom = s.fresh_;
    s.fresh_ = false;
    // Stored before the events fire, so a SetTime() from a callback is not overwritten.
    s.time_ = to;
    // A callback may have destroyed s by replacing or removing its clip, so nothing may touch s
    // after a failed check.
    if (!FireEvents(*s.clip_, mode, from, to, includeFrom, valid)) return;
    ApplyPose(*s.clip_, mode, to);
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong || mode == WrapMode::ClampForever) continue;
    const double length = s.Length();
    // With length 2, a step from 1.9 to 2.1 poses at 2.1 and then switches the state off at time
    // 0. Speed 0 counts as forward, so a state held before its end stays enabled.
    if (s.speed_ >= 0 ? to >= length : to <= 0) {
      s.enabled_ = false;
      s.time_ = 0;
    }
  }
}

void Animation::OnEnable() {
  AnimatedComponent::OnEnable();
  // A state still enabled from before carries on from its time, since Play() leaves it alone.
  if (playAutomatically_ && clip_) Play();
}
