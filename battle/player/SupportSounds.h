#pragma once
// Small parts around the player's rig: the supporters' radio calls, the friendly transport's
// supply drop, and a weapon model's clips and shooting loop. Main loop only.
#include <memory>
#include <string>
#include <vector>

#include "config/gen/Forward.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

// The radio call of a supporter and, a second after its channel falls silent, the answer.
class BoosterSound : public Component {
 public:
  // The answer to call i is clip i + kAnswerOffset.
  static constexpr int kAnswerOffset = 3;

  std::vector<AudioClipRef> supportAudioClips;
  std::vector<Ref<AudioSource>> supportAudioSources;
  WaitForSeconds Wait1Seconds{1};

  // Call `slot` on channel `boosterType`, then its answer; indices out of range play nothing.
  void PlayAudio(int boosterType, int slot);
  void PlayAirdropAudio(int boosterType, int slot);

 private:
  Routine CallAndAnswer(int boosterType, int slot);
  // The clip and source at these indices, or nulls.
  AudioClipRef Clip(int index) const;
  Ref<AudioSource> Source(int index) const;
};

// Drops the player's air-drop supporter packages around the friendly transport's drop point.
class FriendAirDrop : public Component {
 public:
  using SupporterAttribute = Korvane::ConfigData::Models::SupporterAttribute;
  static constexpr float kSpread = 8;

  Ref<GameObject> healthPrefab;
  Ref<GameObject> bzkPrefab;
  // The HUD icons of the health package and of the rocket package.
  std::vector<std::shared_ptr<Sprite>> srouces;

  // Both packages for a non-negative quantity, else one of the two at random.
  void SpawnBot();
  void SpawnHealth(const Ref<SupporterAttribute>& attributes);
  void SpawnBzk(const Ref<SupporterAttribute>& attributes);

 private:
  void Drop(const Ref<GameObject>& prefab, int value, size_t icon);
};

// Clips and a repeating shooting animation of a weapon model.
class PlaySound : public Component {
 public:
  Ref<AudioSource> audioSource;
  Ref<Animation> anim;
  float buttonWidth = 150;
  float buttonHeight = 100;
  float shootRate = 0.2f;
  bool isAutoShoot = false;
  std::string ShootAni;

  void PlayAudioClip(const AudioClipRef& clip);
  // Plays the shooting animation every shootRate seconds while auto-shooting is on.
  Routine AutoShoot();

 protected:
  void Start() override;
};
