#pragma once
// The rocket of the rocket-artillery tanks. It is an enemy with its own hub, so the player can
// shoot it down: it climbs steeply while slowing, tips over near the top, ignites and dives onto a
// point on the ground near its target, where it kills its own hub. Its blast always comes from
// that death. Main loop only.
#include <cstdint>
#include <memory>
#include <utility>

#include "battle/ActionChain.h"
#include "battle/projectile/CalculMoveSpeed.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"

class BotNetwork;

class RocketPanzerwerfer : public Component {
 public:
  using AmmoAttribute = Korvane::ConfigData::Models::AmmoAttribute;

  Ref<AudioSource> audioSource;
  Ref<Transform> target;
  Ref<GameObject> fireEf;
  Ref<GameObject> explosionObj;
  int hitLayer = 0;
  Ref<BotNetwork> botNet;
  Ref<Collider> rocketCollider;
  Ref<GameObject> body;
  AudioClipRef startSound, moveSound;
  std::pair<float, float> speed{38, 40};
  float rotaSpeed = 40;
  float dropValue = 0.85f;
  float startRota = 0;
  float startInscreatSpeed = 0;
  float maxHeigh = 40;
  Ref<Transform> myTrans;
  ActionChain moveAction;
  Vector2 increatSpeedSetting{0.01f, 0.02f};
  Vector2 dropSetting{0.01f, 0.01f};
  float timeStartCollier = 0.3f;
  float currentSpeed = 0;
  Vector3 moveDir{0, 0, 1};
  float speeded = 0;
  Vector3 StartPos;
  Quaternion startRotaa;
  Ref<AmmoAttribute> ammoAttribute;
  bool isPlayerShoot = false;
  int32_t shooterID = 1;
  std::unique_ptr<CalculMoveSpeed> calculMoveSpeed;
  Vector3 rotaPos;
  float maxHight = 0;
  float minMaxDamage = 0;

  // Chooses the aim point on the ground in front of the target, between the two distances and up
  // to 45 degrees to either side; the blast settings and the shooter come with it.
  void SetupRocket(float minDistance, float maxDistance, const Ref<Transform>& inputTarget,
                   const Ref<AmmoAttribute>& ammoAttributeIP, float randomDamage, bool isPlayerShootIP,
                   int32_t shooterIDIP);
  void OnDead(bool isdead);

  // The flight's phase steps.
  void Climb();
  void Turning();
  void Tipping();
  void Dive();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine EnableColliderLater();
  Routine StartClimbAtEndOfFrame();
  void Explode();
  bool listening_ = false;
};
