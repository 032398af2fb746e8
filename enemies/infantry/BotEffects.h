#pragma once
// A soldier's hit and fire feedback. BotEffects puts a pooled blood impact where the rifle last
// hit him (the rifle stores the hit), plays a hit sound and, at his death, a death cry from the
// voice manager. BotSounds is an indexed list of sounds the kinds play when they fire. Main loop only.
#include <string>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"

class BotEffects : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::vector<AudioClipRef> GetHit;
  std::vector<AudioClipRef> Dead;
  Ref<GameObject> BloodImpact;
  Ref<BotNetwork> bot;
  RaycastHit hit;

  void SetHitPoin(const RaycastHit& hitPoin) { hit = hitPoin; }
  void OnGetHit();
  void OnDead(bool v);

 protected:
  void Awake() override;
  void Start() override { Subscribe(true); }
  void OnDestroy() override { Subscribe(false); }

 private:
  void Subscribe(bool on);
  bool subscribed_ = false;
};

class BotSounds : public Component {
 public:
  struct SoundData {
    std::string descript;
    bool SetOnStart = false;
    Ref<AudioSource> audioSource;
    AudioClipRef clipPlay;
  };
  std::vector<SoundData> soundDatas;

  // Plays entry `soundDataIndex` once; nothing for an index past the list, or without an enabled
  // source or a clip.
  void PlaySound(int soundDataIndex);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
};
