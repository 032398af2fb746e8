#pragma once
// The effect component of every enemy machine (aircraft, helicopters, boats, and through the
// vehicles' effect base every car, tank, mech and boss): it turns the hub's events into the model's
// damage steps (intact, smoking, wrecked), runs the effects of the player's bonus rockets with
// their damage over time, burns a badly damaged machine down and decides whether a death is by gun
// or by rocket. What a death looks like is the subclass's. Main loop only.
//
// deadSteps by index: 0 damaged (smoke), 1 destroyed (wreck), 2 intact, 3 electric, 4 frozen,
// 5 burning; an index beyond the list is skipped wherever it is used.
#include <memory>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "battle/projectile/RocketEffect.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"

class CarMoveBase;
class RotaBodyOnMap;

class AirPlaneEffectBase : public Component {
 public:
  enum DeadStep { kDamaged = 0, kWreck = 1, kIntact = 2, kElectric = 3, kFrozen = 4, kBurning = 5 };

  Ref<AudioSource> moveAudioSource;
  Ref<BotNetwork> botNet;
  Ref<GameObject> muzzle;
  Ref<GameObject> explosionObject;
  Ref<GameObject> iconEffect;
  Ref<Image> imageEffect;
  std::shared_ptr<const RocketEffect> rocketEffectData;
  Ref<CarMoveBase> carMoveBase;
  std::vector<Ref<GameObject>> deadSteps;
  int WeaponIdWithDamage = 250;
  bool autoExplosion = true;
  Ref<RotaBodyOnMap> rotaBodyOnMapSc;
  Ref<Transform> myTrans;
  int currentDamage = 0;

  virtual void OnGetEffect(int effectType, Ref<GameObject> effectDataInput);
  virtual void CheckHp();
  virtual void OnDead(bool deadState);
  virtual void StartDeadStep(bool dead);
  virtual void CheckInput();
  virtual void InitiBot() = 0;
  virtual void botDieByGun() = 0;
  virtual void botDieByRocket() = 0;
  virtual void BotAutoExplosion();
  virtual void HeliExplosion();
  virtual void HeliExplosion(Vector3 explosionPos);
  virtual void HeliExplosionNoDamage();
  virtual void SetOnOneDeadStep(int onStepIndex);

  void OnHealthChange(int newHp);
  void GetCurrentDamageGet(int damage);
  // Whether step `index` exists and is shown.
  bool StepShown(int index) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  Routine StartInitiBot();
  // The effect shown on `effectObject` with its damage each second for its time.
  Routine SetSustainDamage(RocketEffectData effectData, Ref<GameObject> effectObject);
  Routine TimeAutoExplosion();
  bool BotDead() const { return !botNet || botNet->Dead; }
  // Starts the sustained effect when the step exists.
  void SustainOnStep(const RocketEffectData& effectData, int stepIndex);
  void SetStep(int index, bool shown);
};

// The concrete form with nothing of its own: the base's steps and effects only.
class VehicleEffectBase : public AirPlaneEffectBase {
 public:
  void InitiBot() override {}
  void botDieByGun() override {}
  void botDieByRocket() override {}
};
