#pragma once
// The battle's background music: the stage's music plan (an opening clip, then a loop clip with
// pauses between its plays, or a playlist of timed clips) on the music source in the main mode's
// battles, and the scene's audio sources routed to the sound, music and ambience groups.
// Main loop only.
#include <vector>

#include "base/Base.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class UIMusic : public Component {
 public:
  std::vector<Ref<AudioSource>> audioSources;
  Ref<AudioSource> audioSource, enviromentSource;

  static Ref<GameObject> CreatePanel();
  void StopEnviromentSource();
  // The list becomes every audio source of the loaded scenes, inactive ones included.
  void SetupAudioSources();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine PlayPlan();
  void PlayOnce(const AudioClipRef& clip);
};
