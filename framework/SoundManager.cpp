/*
 * Turns the stored sound settings into mixer levels and routes play requests to the audio sources.
 * Awake publishes the instance and registers the volume controls, then Start reads the settings
 * and pushes them through the same setters that those controls call. The static operations reach
 * the instance through Live and give up when it is null. Background music goes through a stack:
 * starting or stopping a piece changes the top entry, and PlayPeekMusic then plays whatever is on
 * top.
 */
#include "framework/SoundManager.h"

#include <string_view>

#include "engine/io/Storage.h"
#include "engine/math/Math.h"

namespace {

// The stored settings, read by the local settings' own rules: a missing key is stored with the
// default and saved. The keys are those of the settings screen.
float StoredFloat(std::string_view key, float defaultValue) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetFloat(key, defaultValue);
  // Reading has a side effect: the first read of a missing key writes the default, so later reads
  // find it stored.
  PlayerPrefs::SetFloat(key, defaultValue);
  PlayerPrefs::Save();
  return defaultValue;
}

bool StoredSwitch(std::string_view key, bool defaultValue) {
  // Only a stored 1 counts as true; any other number reads as false.
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, 0) == 1;
  PlayerPrefs::SetInt(key, defaultValue ? 1 : 0);
  PlayerPrefs::Save();
  return defaultValue;
}

void SetParameter(const std::shared_ptr<AudioMixer>& mixer, std::string_view name, float vol) {
  if (mixer) mixer->SetFloat(name, SoundManager::Level(vol));
}

// The volume controls the local settings drive, served by the manager while it exists.
class Volumes final : public SoundVolumes {
 public:
  explicit Volumes(Ref<SoundManager> manager) : manager_(std::move(manager)) {}
  void SetVolumeSound(float vol) override {
    if (manager_) manager_->SetVolumeSound(vol);
  }
  void SetVolumeMusic(float vol) override {
    if (manager_) manager_->SetVolumeMusic(vol);
  }
  void SetVolumeBattleMusic(float vol) override {
    if (manager_) manager_->SetVolumeBattleMusic(vol);
  }
  void SetVolumeEnviromentMusic(float vol) override {
    if (manager_) manager_->SetVolumeEnviromentMusic(vol);
  }

 private:
  Ref<SoundManager> manager_;
};

SoundManager* Live() { return SoundManager::Instance ? SoundManager::Instance.Get() : nullptr; }

}  // namespace

// Copies only the sources, mixers and routing groups. The clips, music stack and volume controls
// start empty, so a copy loads its own clips and registers its own controls in Awake.
SoundManager::SoundManager(const SoundManager& other)
    : Component(other),
      soundBtnSource(other.soundBtnSource),
      soundSource(other.soundSource),
      musicSource(other.musicSource),
      mixerMaster(other.mixerMaster),
      bulletLineMaster(other.bulletLineMaster),
      soundMixerMaster(other.soundMixerMaster),
      musicMixerMaster(other.musicMixerMaster),
      musicBattleMaster(other.musicBattleMaster),
      soundBulletLineMaster(other.soundBulletLineMaster),
      enviromentMaster(other.enviromentMaster) {}

float SoundManager::Level(float vol) {
  float t = Mathf::Clamp01(vol);
  // 0.8 gives -6 dB and 0.05 gives -28.5 dB, while 0.03 gives -29.1 dB and so drops to -80.
  float dB = -30.0f + 30.0f * t;
  return dB < -29.0f ? -80.0f : dB;
}

void SoundManager::Awake() {
  Ref<SoundManager> self;
  // Finds the Ref that stands for this very component, since several managers may sit on the same
  // object.
  for (const Ref<SoundManager>& m : GetComponents<SoundManager>()) {
    if (m.Get() == this) self = m;
  }
  Instance = self;
  // The registry holds only a weak pointer, so volumes_ must own the controls; a local pointer
  // would let them expire when Awake returns.
  volumes_ = std::make_shared<Volumes>(self);
  SoundVolumes::SetCurrent(volumes_);
}

void SoundManager::Start() {
  // A switch stored as 1 silences its channel, whatever its key suggests. With nothing stored, the
  // switch reads false and the volume 0.8.
  SetVolumeMusic(StoredSwitch("musicEnable", false) ? 0.0f : StoredFloat("music", 0.8f));
  SetVolumeSound(StoredSwitch("soundEnable", false) ? 0.0f : StoredFloat("sound", 0.8f));
  SetVolumeEnviromentMusic(StoredSwitch("enviromentEnable", false) ? 0.0f : StoredFloat("enviroment", 0.8f));
}

void SoundManager::SetVolumeMusic(float vol) { SetParameter(mixerMaster, "MusicVolume", vol); }

void SoundManager::SetVolumeSound(float vol) {
  SetParameter(mixerMaster, "SoundVolume", vol);
  SetParameter(bulletLineMaster, "SoundVolume", vol);
  // Takes the stored 0-to-1 setting, not vol or decibels, so a new setting must be stored before
  // this call to reach the button source.
  if (soundBtnSource) soundBtnSource->SetVolume(StoredFloat("sound", 0.8f));
}

void SoundManager::SetVolumeEnviromentMusic(float vol) { SetParameter(mixerMaster, "EnviromentVolume", vol); }

void SoundManager::SetVolumeBattleMusic(float vol) { SetParameter(mixerMaster, "BattleMusicVolume", vol); }

AudioClipRef SoundManager::GetBattleMusicByIndex(int32_t index) {
  // An empty result is not final: the source is asked again on the next call, until it gives
  // clips.
  if (audioClips.IsNull() || audioClips->empty()) {
    std::shared_ptr<SoundThemeSource> source = SoundThemeSource::Current();
    audioClips = source ? source->GetAllBundleSoundTheme() : Array<AudioClipRef>();
    if (audioClips.IsNull() || audioClips->empty()) return nullptr;
  }
  if (index < 0 || index >= static_cast<int32_t>(audioClips->size())) return nullptr;
  return (*audioClips)[index];
}

void SoundManager::PlaySound(const SoundDefine& define) {
  SoundManager* m = Live();
  if (!m) return;
  if (define.soundType == SoundType::BackgroundMusic) {
    m->PlayMusic(define);
  } else {
    m->PlayButtonSound(define);
  }
}

void SoundManager::StopSound(const SoundDefine& define) {
  SoundManager* m = Live();
  // The define only selects the kind; the entry removed is the top one, whichever clip the define
  // names.
  if (!m || define.soundType != SoundType::BackgroundMusic) return;
  m->StopMusic();
}

void SoundManager::PlaySound(const AudioClipRef& clip, float volume) {
  SoundManager* m = Live();
  if (!m || !clip) return;
  m->soundSource->PlayOneShot(clip, volume);
}

void SoundManager::StopSound() {
  if (SoundManager* m = Live()) m->soundSource->Stop();
}

void SoundManager::SetMuteSound(bool ismute) {
  if (SoundManager* m = Live()) m->soundSource->SetMute(ismute);
}

void SoundManager::MuteAudio(bool value) {
  SoundManager* m = Live();
  if (!m) return;
  m->soundSource->SetMute(value);
  m->musicSource->SetMute(value);
}

bool SoundManager::SoundIsPlaying() {
  SoundManager* m = Live();
  return m && m->soundSource->IsPlaying();
}

void SoundManager::PlayMusic(const SoundDefine& define) {
  if (musicSource->IsPlaying()) musicSource->Stop();
  musicStack.push_back(define);
  PlayPeekMusic();
}

void SoundManager::StopMusic() {
  if (musicSource->IsPlaying()) musicSource->Stop();
  // With nothing stacked, a stop leaves the stack alone and PlayPeekMusic returns at once.
  if (!musicStack.empty()) musicStack.pop_back();
  PlayPeekMusic();
}

// With A then B stacked, stopping B pops it and plays A again. Both callers stop the source first,
// so a top entry without a clip leaves it silent but keeps its place until popped.
void SoundManager::PlayPeekMusic() {
  if (musicStack.empty()) return;
  const SoundDefine& top = musicStack.back();
  musicSource->SetLoop(top.Loop);
  if (top.Clip) {
    musicSource->SetClip(top.Clip);
    musicSource->Play();
  }
}

void SoundManager::PlayButtonSound(const SoundDefine& define) {
  if (define.Clip) soundBtnSource->PlayOneShot(define.Clip, 1.0f);
}
