#pragma once
// The audio hub of a scene: three sources (button sounds, effects, music), the volume parameters
// of two mixers driven from the player's 0-to-1 settings, a stack of background music so that a
// screen's music can interrupt another's and give it back, and the battle-music clips of the
// downloaded sound package. The static operations do nothing without a manager. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Collections.h"
#include "base/Ref.h"
#include "engine/audio/Audio.h"
#include "framework/SoundVolumes.h"

enum class SoundType : int32_t {
  None = 0,
  Button = 1,
  Toggle = 2,
  BackgroundMusic = 3,
  Effect = 4,
  Slider = 5,
  Hide = 6
};

struct SoundDefine {
  SoundType soundType = SoundType::None;
  // For background music: whether the music source loops it.
  bool Loop = false;
  AudioClipRef Clip;
};

// Where the battle-music clips come from: the asset service of the start-up serves it (the
// "sound_theme" package), registered while it exists.
class SoundThemeSource {
 public:
  virtual ~SoundThemeSource() = default;
  // Every audio clip of the package in its order; null when the package is not available.
  virtual Array<AudioClipRef> GetAllBundleSoundTheme() = 0;

  static std::shared_ptr<SoundThemeSource> Current() { return current_.lock(); }
  static void SetCurrent(const std::shared_ptr<SoundThemeSource>& source) { current_ = source; }

 private:
  static inline std::weak_ptr<SoundThemeSource> current_;
};

class SoundManager : public Component {
 public:
  Ref<AudioSource> soundBtnSource;
  Ref<AudioSource> soundSource;
  Ref<AudioSource> musicSource;
  // Exposes "MusicVolume", "SoundVolume", "EnviromentVolume" and "BattleMusicVolume".
  std::shared_ptr<AudioMixer> mixerMaster;
  // Its own "SoundVolume", kept at the master's level.
  std::shared_ptr<AudioMixer> bulletLineMaster;
  // Routing targets set up with the scene.
  AudioMixerGroupRef soundMixerMaster, musicMixerMaster, musicBattleMaster, soundBulletLineMaster, enviromentMaster;
  // The battle-music clips, loaded on first use.
  Array<AudioClipRef> audioClips;

  // The manager created last; nothing clears it.
  static inline Ref<SoundManager> Instance;

  SoundManager() = default;
  SoundManager(const SoundManager& other);

  // The decibel level of a 0-to-1 setting: -30 + 30 v (clamped), silence (-80) below -29 dB.
  static float Level(float vol);

  void SetVolumeMusic(float vol);
  // Both mixers' "SoundVolume"; the button source keeps the stored sound setting.
  void SetVolumeSound(float vol);
  void SetVolumeEnviromentMusic(float vol);
  void SetVolumeBattleMusic(float vol);
  // Null for an index outside the clips or when the sound package gives none.
  AudioClipRef GetBattleMusicByIndex(int32_t index);

  // Background music is pushed and played; any other kind plays once on the button source.
  static void PlaySound(const SoundDefine& define);
  // Background music: stops the current one and returns to the one below it.
  static void StopSound(const SoundDefine& define);
  // A one-shot on the effect source.
  static void PlaySound(const AudioClipRef& clip, float volume);
  static void StopSound();
  static void SetMuteSound(bool ismute);
  static void MuteAudio(bool value);
  static bool SoundIsPlaying();

  // Background music in order of request, the top one playing.
  const std::vector<SoundDefine>& MusicStack() const { return musicStack; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PlayMusic(const SoundDefine& define);
  void StopMusic();
  void PlayPeekMusic();
  void PlayButtonSound(const SoundDefine& define);

  std::vector<SoundDefine> musicStack;
  std::shared_ptr<SoundVolumes> volumes_;
};
