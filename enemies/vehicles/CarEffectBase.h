#pragma once
// The effect base of ground vehicles: the machine effect base with three hooks through which death,
// stop and restart reach the vehicle's mover. An electric hit stops the vehicle for the effect's
// time instead of killing it, and the wreck's explosion goes off at the body.
#include "enemies/air/AirPlaneEffectBase.h"

class CarEffectBase : public AirPlaneEffectBase {
 public:
  // The body; explosions are placed at it (at the vehicle when unset).
  Ref<Transform> rotaBody;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
  void OnGetEffect(int effectType, Ref<GameObject> effectDataInput) override;
  virtual void MoveScriptDead(bool isByGun) = 0;
  virtual void MoveScriptStopVehical() = 0;
  virtual void MoveScriptRestartVehical() = 0;
  void SetEffectIcon(bool isShow, const Ref<UiSprite>& iconImage, Color imageColor);

 protected:
  Routine OnElectricityEffect(RocketEffectData effectData);
  Vector3 BodyPosition() const;
};
