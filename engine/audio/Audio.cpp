/*
 * Tracks which clips audio sources are playing and how far along they are, and holds mixer groups
 * and parameters. A source joins the AudioSystem list when enabled and leaves it when disabled or
 * destroyed; StepAudio advances the listed ones by the unscaled frame time. Each source has one
 * main voice and any number of one-shots, all governed by a single pause flag. Mixers stand apart
 * from that stepping and just store values and group paths.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/detail/EngineState.h"

namespace {
// Sums of frame steps land on a clip's end within this much.
constexpr double kEndSlack = 1e-6;
}  // namespace

// Written as a negated comparison so that NaN is refused too; a length of zero is allowed. The
// message uses name_ because name has been moved from.
AudioClip::AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {
  if (!(length >= 0)) throw ArgumentOutOfRangeError("length", "A clip's length cannot be negative: " + name_);
}

// ---- mixers ----

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  std::shared_ptr<AudioMixer> m(new AudioMixer(std::move(name)));
  auto master = std::make_shared<AudioMixerGroup>();
  master->name_ = "Master";
  master->path_ = "Master";
  // The mixer owns its groups while a group refers back weakly, so the two do not keep each other
  // alive.
  master->mixer_ = m;
  m->groups_.push_back(std::move(master));
  return m;
}

void AudioMixer::DeclareParameter(std::string name, float defaultValue) {
  if (params_.count(name)) throw DuplicateKeyError("Mixer " + name_ + " already has a parameter " + name + ".");
  params_.emplace(std::move(name), Param{defaultValue, defaultValue});
}

// Only declared parameters can be set; an unknown name returns false and creates nothing.
bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second.value = value;
  return true;
}

// On false the caller's value is left untouched.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  value = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second.value = it->second.defaultValue;
  return true;
}

// A null parent means the master group. Paths grow from the parent, so Drums under Music becomes
// Master/Music/Drums.
AudioMixerGroupRef AudioMixer::AddGroup(std::string name, const AudioMixerGroupRef& parent) {
  const AudioMixerGroupRef& under = parent ? parent : Master();
  if (under->Mixer().get() != this) throw ArgumentError("The parent group belongs to another mixer.", "parent");
  auto g = std::make_shared<AudioMixerGroup>();
  g->path_ = under->path_ + "/" + name;
  g->name_ = std::move(name);
  g->mixer_ = weak_from_this();
  groups_.push_back(g);
  return g;
}

// Matches text anywhere in the full path, case included: Music finds Master/Music and also
// Master/Music/Drums. An empty text matches every group.
std::vector<AudioMixerGroupRef> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroupRef> out;
  for (const auto& g : groups_)
    if (g->path_.find(subPath) != std::string::npos) out.push_back(g);
  return out;
}

// ---- sources ----

struct AudioAccess {
  static void Advance(AudioSource& a, double dt, int64_t frame) { a.Advance(dt, frame); }
};

// Copies the settings alone. Playback position, running one-shots and the place in the system's
// list are not taken over from the other source.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      group_(other.group_) {}

AudioSource::~AudioSource() {
  if (!listed_) return;
  // The engine state may already be gone when a source is destroyed, so it is asked for without
  // assuming it exists.
  if (EngineState* s = TryCurrentState(); s && s->subsystems) engine_detail::Audio(*s).sources.Remove(this);
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }

void AudioSource::SetTime(float seconds) {
  // Without a clip the range collapses to zero, so any time given becomes 0.
  const double length = clip_ ? clip_->Length() : 0.0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

bool AudioSource::CanPlay(std::string_view what) const {
  if (IsActiveAndEnabled()) return true;
  Debug::LogWarning("AudioSource on " + Name() + " cannot " + std::string(what) + " while disabled or inactive.");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  if (!clip_) {
    Debug::LogWarning("AudioSource on " + Name() + " has no clip to play.");
    return;
  }
  // Playing again restarts from the beginning. Clearing the pause flag also lets paused one-shots
  // continue.
  playing_ = true;
  paused_ = false;
  time_ = 0;
  startFrame_ = CurrentState().frameCount;
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("AudioSource on " + Name() + ": PlayOneShot was given no clip.");
    return;
  }
  if (!CanPlay("play a one-shot")) return;
  EngineState& s = CurrentState();
  // The voice keeps its own clip, independent of the source's. It does not lift a pause, so a
  // one-shot added to a paused source waits for UnPause or Play.
  oneShots_.push_back({clip, 0, s.frameCount});
  oneShotLog_.push_back({clip->Name(), volumeScale, s.unscaledTime});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing an idle source has no effect; otherwise the flag would hold back a one-shot started
  // later.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Advance(double dt, int64_t frame) {
  if (paused_) return;
  // The sign of the pitch is ignored: with pitch -2, a frame of 0.016 s moves playback forward by
  // 0.032 s.
  const double step = dt * std::fabs(static_cast<double>(pitch_));
  // A voice started in this frame began at this frame's time: it does not advance until the next.
  if (playing_ && startFrame_ != frame) {
    const double length = clip_ ? clip_->Length() : 0.0;
    time_ += step;
    if (loop_ && length > 0) {
      // The remainder carries over the loop point: at 1.9 s of a 2 s clip, a step of 0.3 s lands
      // on 0.2 s.
      time_ = std::fmod(time_, length);
    } else if (time_ >= length - kEndSlack) {
      playing_ = false;
      time_ = 0;
    }
  }
  for (Voice& v : oneShots_)
    if (v.startFrame != frame) v.time += step;
  // One-shots never loop. The slack matters here as well: ten steps of 0.1 add up to slightly less
  // than 1.0, yet a 1 s clip must end on the tenth.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const Voice& v) { return v.time >= v.clip->Length() - kEndSlack; }),
                  oneShots_.end());
}

void AudioSource::Awake() {
  if (seq_ < 0) seq_ = engine_detail::Audio(CurrentState()).nextSeq++;
}

void AudioSource::OnEnable() {
  AudioSystem& sys = engine_detail::Audio(CurrentState());
  // The number is drawn once, here or in Awake, and kept, so a source enabled again is added under
  // its old number.
  if (seq_ < 0) seq_ = sys.nextSeq++;
  if (!listed_) sys.sources.Add(seq_, this);
  listed_ = true;
  // Applies on every enable, not just the first.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Disabling discards the position and the one-shots, so enabling again does not resume them.
  Stop();
  if (listed_) engine_detail::Audio(CurrentState()).sources.Remove(this);
  listed_ = false;
}

namespace engine_detail {
void StepAudio(EngineState& s, AudioSystem& sys) {
  if (sys.sources.Empty()) return;
  // Unscaled time keeps audio moving at its own rate when game time is slowed or stopped.
  const double dt = s.unscaledDelta;
  const int64_t frame = s.frameCount;
  sys.sources.ForEach([&](AudioSource& a) { AudioAccess::Advance(a, dt, frame); });
}
}  // namespace engine_detail
