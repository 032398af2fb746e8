#pragma once
// The effect of a vehicle whose gun and rocket deaths look alike: the mover hears of the death, the
// wreck explodes at the body (at the vehicle when unset) and the shadow, shown while it lives,
// hides. The mover is found on the same object when it is not set (an error is logged without one).
#include "battle/enemy/TUtilities.h"
#include "enemies/air/AirPlaneEffectBase.h"

template <class Mover>
class WreckEffect : public AirPlaneEffectBase {
 public:
  // The machines' wreck: a gun kill reaches the mover as one, and the damage smoke stays as it is.
  WreckEffect() = default;

  Ref<Mover> moveScript;
  Ref<Transform> rotaBody;
  Ref<GameObject> shadow;

  void CheckInput() override {
    AirPlaneEffectBase::CheckInput();
    TUtilities::CheckInput(moveScript, GetGameObject(), "...........");
  }
  void InitiBot() override {
    if (shadow) shadow->SetActive(true);
  }
  void botDieByGun() override { Wreck(tellsGunKill_); }
  void botDieByRocket() override { Wreck(false); }

 protected:
  // tellsGunKill: a gun kill reaches the mover as one, else every death reaches it as by rocket;
  // the damage smoke goes off at the wreck.
  explicit WreckEffect(bool tellsGunKill) : tellsGunKill_(tellsGunKill), endsSmoke_(true) {}

  virtual void Wreck(bool byGun) {
    if (moveScript) moveScript->OnDead(byGun);
    HeliExplosion(rotaBody ? rotaBody->Position() : GetTransform()->Position());
    if (shadow) shadow->SetActive(false);
    if (endsSmoke_) SetStep(kDamaged, false);
  }

 private:
  bool tellsGunKill_ = true;
  bool endsSmoke_ = false;
};
