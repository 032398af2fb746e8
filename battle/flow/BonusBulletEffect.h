#pragma once
// The bonus bullet effect that the player's shots carry while it runs, with the numbers it applies,
// and the report of the battle's bonus planes. The battle's bonus-plane manager (in the enemies
// layer) is one of these and installs itself while it is enabled; the shooter reads the one
// installed for every pellet, the end-of-battle screen asks it for the report. Main loop only.
#include <cstdint>

#include "battle/MessageKinds.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"

enum class BulletEffect : int32_t { None = 0, Break = 1, Electric = 2, Fire = 3 };

class BonusBulletEffect : public BattleMessageKinds {
 public:
  // The enemy kind of the bonus plane.
  int aircraftID = 170;
  BulletEffect CurrentEffect = BulletEffect::None;
  // Electric hits reach the enemies within this radius of the hit point.
  int ElectricEffectArena = 5;
  // Set by a critical Break hit, cleared by the damage number that shows it.
  bool isMutipleDamage = false;
  float BulletBreakScaleDamage = 1.3f;
  float MutipleDamageRate = 0.5f;
  float BulletFireScaleDamage = 1.5f;
  // The damage an electric chain hands each enemy it reaches, as a factor of the shot's base damage.
  float BulletElectricScaleDamage = 1;
  // The chain drawn from the hit point to each enemy it reaches.
  Ref<GameObject> ElectricChain;
  // Published true when an effect starts and false when it ends.
  Void<bool> OnEffect;

  // Reports this battle's bonus planes to the server; completes with its success flag.
  virtual Future<bool> UpdateSkyrook() = 0;

  // The effect in force, or none while no manager is installed.
  static BonusBulletEffect* Installed() { return installed_; }

 protected:
  BonusBulletEffect() = default;
  ~BonusBulletEffect() = default;
  void Install() { installed_ = this; }
  void Uninstall() {
    if (installed_ == this) installed_ = nullptr;
  }

 private:
  static inline BonusBulletEffect* installed_ = nullptr;
};
