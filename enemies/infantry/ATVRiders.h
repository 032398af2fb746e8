#pragma once
// The soldiers who ride all-terrain vehicles on the back of an armoured carrier: the carrier's
// spawner seats them as soon as it is set up (riders 0 and 1 in one pose, the others in another)
// and lets them jump off at its stop, the first two together and the others 0.7 s later. A rider
// killed on his seat drops off the vehicle; a rider's look and right hand follow the player while
// he aims; his fire animation launches his bazooka rocket. Main loop only.
#include <memory>
#include <vector>

#include "enemies/infantry/SpawmBotBase.h"

// Added to a seated rider: when he dies on the seat, his body leaves it and falls off the vehicle.
// Removed when he jumps off, or when he comes back from the pool still carrying it.
class OnBotSitOnATVDead : public Component {
 public:
  // Where a dead rider's body is put, from his seat, in world axes.
  static constexpr Vector3 kDropOffset{-0.317f, 1.885f, 2.05f};

  Ref<BotNetwork> botnet;

  void Setup(const Ref<BotNetwork>& rider);
  void OnBotDead(bool isDead);
  // Stops watching and removes the component after `DelayTime` seconds.
  void RemoveComponentDelay(float DelayTime);
  void RemoveComponent();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine IERemoveComponentDelay(float DelayTime);

 private:
  void StopWatching();
  bool listening_ = false;
};

// The rider's aim: head and body toward the target and the right hand on the weapon, by a weight
// that fades in and out.
class BlueOnATVIK : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<Animator> ator;
  Ref<Transform> RightHand;
  Ref<Transform> weaponRoot;
  Ref<Transform> target;
  float weightValue = 0;

  // Fades the look weight to 1 (isEnable) or to 0 over lookTime seconds.
  void SetLookAt(bool isEnable, float lookTime);
  virtual void OnAnimatorIK(int layerIndex);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
};

// The rider's fire animation's shot: a homing rocket at the player.
class BlueOnATVEvent : public Component {
 public:
  static constexpr float kRocketSpeed = 60;
  Ref<BotNetwork> botNet;
  Ref<GameObject> rocketSource;
  Ref<Transform> muzzle;
  Ref<Transform> target;

  void FireBazoka();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
};

// The carrier's spawner of ATV riders, seated from the second carried item.
class OshkoshMATVSpawmBot : public SpawmBotIdleOnVehicle {
 public:
  // How long the carrier is told to wait after the last jump started.
  static constexpr float kDoneAfterLastJump = 1.7f;
  // The riders from the third on jump this much after the first two.
  static constexpr float kSecondWave = 0.7f;

  std::shared_ptr<RuntimeAnimatorController> overrideController1;
  std::vector<Ref<OnBotSitOnATVDead>> setParentNullOnDeads;
  std::shared_ptr<RuntimeAnimatorController> overrideController3;
  std::shared_ptr<RuntimeAnimatorController> overrideController4;

  void SpawmBot() override;
  void BotJumpOut(Action OnSawpmBotDone) override;
  // Dead riders leave their seats; again every 0.2 s.
  void CheckBotDeath();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnDisable() override;
  Routine BotJumpOutCoroutine(Action OnSawpmBotDone);
};
