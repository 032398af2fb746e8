#pragma once
// What the drones' effect components share: the hover bobbing switched on when the drone is set
// up and off at its death, and the bonus rockets' effects on a drone: an electric rocket kills it
// outright at any health (the electric look shown, the kill the player's), while flame and frost
// only show their icon (when the kind shows it for them); no sustained effect runs. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/BellUHFloatBody.h"

class HoverDroneEffectBase : public AirPlaneEffectBase {
 public:
  Ref<BellUHFloatBody> floatBody;

  void OnGetEffect(int effectType, Ref<GameObject> effectData) override;
  void InitiBot() override;

 protected:
  // Whether the icon shows for flame and frost too (else for electricity only).
  virtual bool IconForEveryEffect() const { return true; }
  void StopBobbing();
};
