#pragma once
// What the player's weapons need of the projectiles, which sit above them: the launch of a
// bullet-drop weapon's round, a pooled projectile already placed at the weapon's launch point.
// Served by the projectiles once their templates are registered; with no server the round stays
// where it was put and nothing flies.
#include "base/Seam.h"
#include "engine/loop/Engine.h"

class LocalWeapon;

class PhysicalRound : public Seam<PhysicalRound> {
 public:
  virtual ~PhysicalRound() = default;
  // Sets the round's projectile up for the weapon's shot (the player as shooter, the weapon, its
  // ammunition's flight, its damage, its silencer) and throws it along the main camera's aim with
  // the weapon's spread. Nothing when the object carries no projectile or the weapon has no
  // ammunition to fly by.
  virtual void Throw(LocalWeapon& weapon, const Ref<GameObject>& round) = 0;
};
