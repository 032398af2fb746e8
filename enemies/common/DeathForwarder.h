#pragma once
// The vehicle effects of movers that need little of their own: death, stop and restart go to the
// mover's OnDead, StopVehical and RestartVehical; or, for a vehicle nothing stops, the death only;
// or, on the machine effect base (no electric stop), the death with its wreck and shadow.
#include "battle/enemy/TUtilities.h"
#include "enemies/vehicles/CarEffectBase.h"

template <class Mover>
class DeathForwarder : public CarEffectBase {
 public:
  Ref<Mover> moveSc;

  void MoveScriptDead(bool isByGun) override {
    if (moveSc) moveSc->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {
    if (moveSc) moveSc->StopVehical();
  }
  void MoveScriptRestartVehical() override {
    if (moveSc) moveSc->RestartVehical();
  }
};

template <class Mover>
class DeathOnlyForwarder : public CarEffectBase {
 public:
  Ref<Mover> moveSc;

  void MoveScriptDead(bool isByGun) override {
    if (moveSc) moveSc->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};

// The effect of a machine whose wreck goes off at its body, with a shadow shown while it lives:
// a death (by gun or not) reaches the mover's OnDead, the wreck explodes at rotaBody (at the
// machine when unset) and the shadow hides.
template <class Mover>
class WreckEffect : public AirPlaneEffectBase {
 public:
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
  void botDieByGun() override { Wreck(true); }
  void botDieByRocket() override { Wreck(false); }

 protected:
  virtual void Wreck(bool byGun) {
    if (moveScript) moveScript->OnDead(byGun);
    HeliExplosion(rotaBody ? rotaBody->Position() : GetTransform()->Position());
    if (shadow) shadow->SetActive(false);
  }
};
