#pragma once
// Small parts of enemy, effect and marker templates: turning to face the player (once or every
// frame) or a fixed object, an effect timeline's hooks (particle speed, a sound clip, the bullet
// camera's hit), and a bullet's clock.
// Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class LootAtTarget : public Component {
 public:
  enum class LootAtType { LootAtOneTime = 0, LootAtOnUpdate = 1 };

  Ref<Transform> myTrans;
  Ref<Transform> target;  // the local player when unset
  ActionChain LootAtAction;
  LootAtType lootAtType = LootAtType::LootAtOneTime;

  void LootAtUpdateOneTime();
  void LootAtUpdate();

 protected:
  void OnEnable() override;
  void OnDisable() override { LootAtAction.Clear(); }
  void Update() override;
};

class LootAtObj : public Component {
 public:
  Ref<Transform> lootAtTarget;
  Ref<Transform> myTrans;

 protected:
  void OnEnable() override { myTrans = GetTransform(); }
  void Update() override;
};

class ParticleSpeed : public Component {
 public:
  Ref<AudioSource> audioSource;
  float speed = 0.1f;
  std::vector<Ref<ParticleSystem>> ps;
  std::vector<AudioClipRef> audioClip;

  void ParticleSpeedEvent(float newSpeed);
  // Plays clip `audioIndex` once over whatever plays; an index outside the clips plays nothing.
  void AudioClipEvent(int audioIndex);
  void HitTarget();

 protected:
  void Start() override;
};

class TactBullet : public Component {
 public:
  Ref<GameObject> explosionSource;
  float bulletSpeed = 0.8f;
  float countTime = 0;

  void TactBulletAttack() { countTime += Time::DeltaTime(); }

 protected:
  void OnEnable() override { countTime = 0; }
  void Update() override { countTime += Time::DeltaTime(); }
};
