#pragma once
// The effect of a vehicle whose gun and rocket deaths look alike: the mover is stopped, the wreck
// shows with its explosion at the body and the smoke step goes off. Whether the mover hears which
// death it was is the model's choice. The mover is found on the same object when it is not set.
#include "enemies/air/AirPlaneEffectBase.h"

template <class Mover>
class WreckEffect : public AirPlaneEffectBase {
 public:
  Ref<Mover> moveScript;
  Ref<Transform> rotaBody;

  void CheckInput() override {
    AirPlaneEffectBase::CheckInput();
    if (!moveScript) moveScript = GetComponent<Mover>();
  }
  void InitiBot() override {}
  void botDieByGun() override { Wreck(tellsGunKill_); }
  void botDieByRocket() override { Wreck(false); }

 protected:
  // tellsGunKill: a gun kill reaches the mover as one; otherwise every death reaches it as by rocket.
  explicit WreckEffect(bool tellsGunKill) : tellsGunKill_(tellsGunKill) {}

  virtual void Wreck(bool byGun) {
    if (moveScript) moveScript->OnDead(byGun);
    HeliExplosion(rotaBody ? rotaBody->Position() : GetTransform()->Position());
    SetStep(kDamaged, false);
  }

 private:
  bool tellsGunKill_;
};
