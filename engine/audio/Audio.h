#pragma once
// Headless audio: clips with a length, sources that play voices on real (unscaled) time, and
// mixers with named float parameters and groups. Nothing is heard; what the game reads back is
// whether a source is playing, its settings and the one-shots it started.
//
// A voice started at real time t lasts until t + length / |pitch| (a pitch of 0 holds it); a
// looping main voice lasts until stopped. `IsPlaying` is true while the main voice or any
// one-shot lasts and the source is not paused; it turns false in the audio step of the frame in
// which the last voice ends. Deactivating or disabling a source stops its voices.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

class AudioClip {
 public:
  // A negative length throws ArgumentOutOfRangeError.
  explicit AudioClip(std::string name, float length = 1.0f);
  const std::string& Name() const { return name_; }
  float Length() const { return length_; }

 private:
  std::string name_;
  float length_;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  // "Master/Music/..." from the mixer's root group.
  const std::string& Path() const { return path_; }
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }

 private:
  friend class AudioMixer;
  std::string name_, path_;
  std::weak_ptr<AudioMixer> mixer_;
};
using AudioMixerGroupRef = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer with its "Master" group.
  static std::shared_ptr<AudioMixer> Create(std::string name);
  const std::string& Name() const { return name_; }

  // An exposed parameter; a duplicate name throws DuplicateKeyError.
  void DeclareParameter(std::string name, float defaultValue = 0);
  // False (and nothing changes) for a name that is not declared.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  // Back to the declared default.
  bool ClearFloat(std::string_view name);

  const AudioMixerGroupRef& Master() const { return groups_.front(); }
  // A group under `parent` (the master group when null); a parent from another mixer throws
  // ArgumentError.
  AudioMixerGroupRef AddGroup(std::string name, const AudioMixerGroupRef& parent = nullptr);
  // Groups whose path contains `subPath` ("" gives all), in the order they were added.
  std::vector<AudioMixerGroupRef> FindMatchingGroups(std::string_view subPath) const;

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  std::string name_;
  struct Param {
    float value, defaultValue;
  };
  std::map<std::string, Param, std::less<>> params_;
  std::vector<AudioMixerGroupRef> groups_;
};

struct OneShotRecord {
  std::string clip;
  float volumeScale;
  double unscaledTime;
};

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const AudioClipRef& Clip() const { return clip_; }
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  // Clamped to [0, 1].
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Plays the clip when the source is enabled on an active object.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  const AudioMixerGroupRef& OutputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(AudioMixerGroupRef group) { group_ = std::move(group); }

  // Seconds into the main voice's clip.
  float Time() const { return static_cast<float>(time_); }
  // Clamped to [0, clip length].
  void SetTime(float seconds);

  // Starts the main voice over from the start of the clip.
  // A source that is not active and enabled, or has no clip, logs a warning and plays nothing.
  void Play();
  // An extra voice of `clip` alongside the main one; a null clip logs a warning.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
  // Ends every voice.
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Every one-shot started, oldest first.
  const std::vector<OneShotRecord>& OneShotLog() const { return oneShotLog_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct AudioAccess;
  struct Voice {
    AudioClipRef clip;
    double time = 0;
    int64_t startFrame = -1;
  };
  void Advance(double unscaledDelta, int64_t frame);
  bool CanPlay(std::string_view what) const;

  AudioClipRef clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, mute_ = false, playOnAwake_ = true;
  AudioMixerGroupRef group_;
  bool playing_ = false, paused_ = false;
  double time_ = 0;
  int64_t startFrame_ = -1;
  std::vector<Voice> oneShots_;
  std::vector<OneShotRecord> oneShotLog_;
  int64_t seq_ = -1;
  bool listed_ = false;
};
