/*
 * Supplies the physical round that throws grenades for the local weapon. Serve installs it; Throw
 * then loads the grenade with the weapon's data, and Fly works out the arc and launches it.
 */
#include "battle/projectile/WeaponRounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "battle/flow/BattleRandom.h"
#include "battle/player/LocalWeapon.h"
#include "battle/player/PhysicalRound.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/GrenadePath.h"
#include "config/gen/arsenal.h"
#include "engine/render/Camera.h"

namespace {
// Room for the whole arc, though the launch reads only its first two points.
constexpr int kPathPoints = 128;

class ThrownRound : public PhysicalRound {
 public:
  void Throw(LocalWeapon& weapon, const Ref<GameObject>& round) override {
    Ref<Grenade> grenade = round ? round->GetComponent<Grenade>() : Ref<Grenade>();
    // A round without a Grenade is left as it is.
    if (!grenade) return;
    grenade->SetShooter(true, 0);
    grenade->SetWeapon(weapon.weapon);
    grenade->SetExplosionScale(1);
    grenade->SetData(weapon.ammoAttribute, {});
    grenade->SetWeaponDamage(weapon.damage);
    grenade->SetSilence(weapon.silence);
    Fly(weapon, grenade);
  }

 private:
  // The weapon's throw: the elevation of the camera's aim plus the ammunition's throw offset
  // (capped), the heading of the aim turned by the spread, the arc from the launch point.
  static void Fly(LocalWeapon& weapon, const Ref<Grenade>& grenade) {
    const Ref<Korvane::ConfigData::Models::AmmoAttribute>& a = weapon.ammoAttribute;
    Ref<Camera> eye = Camera::Main();
    // MaxVelocity and Step are divisors below, so zero, negative and NaN values end the throw
    // here.
    if (!a || !eye || !(a->MaxVelocity > 0) || !(a->Step > 0)) return;
    const Vector3 forward = eye->GetTransform()->Forward();
    // A MaxThrowAngle of 0 means a cap of 90. Elevation 30 with offset 20 and a cap of 45 gives
    // 45.
    const float cap = a->MaxThrowAngle != 0 ? a->MaxThrowAngle : 90;
    const float elevation = std::min(GrenadePath::Elevation(forward) + a->ThrowAngleOffset, cap);
    const auto u = BattleRandom::Source().InsideUnitCircle();
    const Vector3 aim = Quaternion::Euler(u.x * weapon.inaccuracy, u.y * weapon.inaccuracy, 0) * forward;
    GrenadeDescription desc;
    desc.Gravity = a->Gravity;
    const float range = weapon.weapon && weapon.weapon->GunAttribute ? weapon.weapon->GunAttribute->Range : 0;
    // Flight time is the summed range over speed: (20 + 10) / 15 gives 2.
    desc.Duration = (range + a->Range) / a->MaxVelocity;
    desc.Bounciness = a->Bounciness;
    const bool piercing = weapon.weapon && weapon.weapon->PiercingWallPower > 0;
    const Ref<Transform>& from = weapon.projectilePos ? weapon.projectilePos : weapon.GetTransform();
    std::array<Vector3, kPathPoints> path{};
    const int n = GrenadePath::Calculate(from->Position(), GrenadePath::HorizontalAngle(aim), elevation, a->MaxVelocity,
                                         desc, path, piercing, a->Step);
    // The launch velocity needs two points.
    if (n < 2) return;
    grenade->Activate(0);
    // The first segment over its time step gives the velocity: 0.5 in 0.05 is 10.
    grenade->Fly(path[0], (path[1] - path[0]) / a->Step, a->Gravity, Grenade::EndAction());
  }
};
}  // namespace

void WeaponRounds::Serve() {
  // Repeated calls keep the installed round; another kind, or none, is replaced.
  if (!std::dynamic_pointer_cast<ThrownRound>(PhysicalRound::Current()))
    PhysicalRound::Install(std::make_shared<ThrownRound>());
}
