#pragma once
// The animator of a troop carrier that drives to its unloading point on the navigation mesh: it
// shows the carrier moving while more than `remainingDistance` of its path is left, with the
// engine loud while moving and at half volume while standing; on arrival it opens its door and,
// half a second later, lets its carry component put the soldiers out. When they are out it closes
// the door and drives to a hiding point, where it is taken out of the battle without a kill
// (DesantAnimatorController), or it stays and fights from where it stands
// (DesantFireAnimatorController). Main loop only.
#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class DesantAnimatorController : public Component {
 public:
  // Engine volume while moving and while standing.
  static constexpr float kMovingVolume = 1;
  static constexpr float kStandingVolume = 0.5f;
  // The door is open this long before the soldiers are put out.
  static constexpr float kDoorOpenTime = 0.5f;

  Ref<AudioSource> audioSource;
  Ref<Animator> animator;
  Ref<BotNetwork> bot;
  float remainingDistance = 2;
  bool isSpawn = false;
  Ref<EnemyCarry> carry;
  Ref<::EnemyNavMesh> enemyNavMesh;
  int IsMoving = Animator::StringToHash("IsMoving");
  int OpenDoor = Animator::StringToHash("OpenDoor");
  int CloseDoor = Animator::StringToHash("CloseDoor");
  bool IsMove = false;

  virtual void OnStartMove();
  // Waits for the mover to arrive, then unloads or, on the second drive, leaves the battle.
  virtual Routine WaitUntilReachTarget();
  virtual void OnOutOfSpawn();
  // Takes `botBeHide` out of the battle without a kill through the bot manager's hide task.
  void HideBot(Ref<BotNetwork> botBeHide, bool isWaiting, float waitTime);
  // Standing: the engine quietens and the carry component starts putting its soldiers out.
  void DesantStop();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void SetEngineVolume(float volume);
  void SetTrigger(int hash);
  // Starts the wait for the arrival, replacing one still running.
  void StartWaiting();

 private:
  Coroutine waiting_;
};

// The carrier that fights where it unloaded: after the soldiers are out (or at once when it
// carries none) it closes its door and its AI takes over; it waits for one arrival only.
class DesantFireAnimatorController : public DesantAnimatorController {
 public:
  void OnStartMove() override;
  void OnOutOfSpawn() override;
};
