#pragma once
// The volume controls of the audio component, as the local settings drive them. The audio
// component registers itself here while it exists, so code below it can reach it without
// depending on it. Main loop only.
#include <memory>

class SoundVolumes {
 public:
  virtual ~SoundVolumes() = default;
  // Each takes a volume from 0 to 1.
  virtual void SetVolumeSound(float vol) = 0;
  virtual void SetVolumeMusic(float vol) = 0;
  virtual void SetVolumeBattleMusic(float vol) = 0;
  virtual void SetVolumeEnviromentMusic(float vol) = 0;

  // The registered component, or null when there is none (or it is gone).
  static std::shared_ptr<SoundVolumes> Current() { return current_.lock(); }
  static void SetCurrent(const std::shared_ptr<SoundVolumes>& component) { current_ = component; }

 private:
  static inline std::weak_ptr<SoundVolumes> current_;
};
