#pragma once
// Enemies whose flight or voyage is a designer's animation clip: these components only join the
// clip to the enemy's hub. They play the death animation (held back while the bullet camera follows
// the killing shot), unload the carried troops at the clip's drop frame and take the enemy out of
// the battle when it leaves the scene. The clip events (SpawnBot, OnOutOfSpawn, BoatStop,
// SetAnimatorSpeed) are called by name from the clips. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class EnemyCarry;
class FriendAirDrop;

class AirCraftAnimatorController : public Component {
 public:
  Ref<Animator> animator;
  Ref<BotNetwork> bot;
  Ref<EnemyCarry> carry;
  Ref<FriendAirDrop> airDrop;
  int IsDead = Animator::StringToHash("IsDead");

  void SetIsDead(bool v);
  Routine DelayUpdateHealth(bool v);
  // Takes the bot out of the battle through the bot manager's hiding task, run here.
  void HideBot(const Ref<BotNetwork>& botBeHide, bool isWaiting, float waitTime);
  void OnOutOfSpawn();
  void SpawnBot();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class PlaneAnimatorController : public Component {
 public:
  Ref<AudioSource> planeAudio;
  Ref<Animator> animator;
  int IsDead = Animator::StringToHash("IsDead");
  int IsFire = Animator::StringToHash("IsFire");
  Ref<BotNetwork> bot;

  void SetFire();
  void SetIsDead(bool v);
  Routine DelayUpdateHealth(bool v);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class BoatAnimatorController : public Component {
 public:
  Ref<AudioSource> audioSource;
  Ref<Animator> animator;
  Ref<BotNetwork> bot;
  float botHideTime = 0;
  Ref<EnemyCarry> carry;
  int IsDead = Animator::StringToHash("IsDead");
  int IsHide = Animator::StringToHash("IsHide");

  void SetIsDead(bool v);
  Routine DelayUpdateHealth(bool v);
  // The hub reports that the boat left the playing area.
  void OnOutOfSpawn();
  void HideBot(const Ref<BotNetwork>& botBeHide, bool isWaiting, float waitTime);
  // The boat has landed: the troops leave it.
  void BoatStop();
  void SetAnimatorSpeed(int speed);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};
