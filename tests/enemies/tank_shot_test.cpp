// The all-in-one vehicles' hull recoil: rolled across the hull by the turret's angle off its
// forward (none when it points ahead), no pitch with the turret square to the hull, then level.
#include "VehiclesFixture.h"
#include "battle/enemy/TUtilities.h"
#include "enemies/vehicles/D_Tank_Shot.h"

namespace enemies_test {
namespace {

TEST_F(VehiclesFixture, TheHullSwaysByTheTurretsAngleWhenTheGunFiresAndComesBackLevel) {
  struct Row {
    float turretYaw;
    float roll;  // degrees once the roll's first tween has ended
  };
  for (const Row& r : {Row{0, 0}, Row{90, 4.5f}, Row{-90, -4.5f}}) {
    SCOPED_TRACE(r.turretYaw);
    Ref<GameObject> hull = GameObject::Create("Hull");
    auto shot = hull->AddComponent<D_Tank_Shot>();
    shot->body = GameObject::Create("Body", hull->GetTransform());
    shot->Yaw = GameObject::Create("Yaw", hull->GetTransform());
    shot->Yaw->GetTransform()->SetLocalRotation(Quaternion::Euler(0, r.turretYaw, 0));
    shot->TankShot();
    auto angle = [](float e) { return TUtilities::ConvertAngle180(e); };
    RunSeconds(0.15f);
    const Vector3 e = shot->body->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(angle(e.z), r.roll, 0.05f);
    if (std::abs(r.turretYaw) == 90) {
      EXPECT_NEAR(angle(e.x), 0, 1e-3f);
    }
    RunSeconds(1);
    const Vector3 rest = shot->body->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(angle(rest.x), 0, 1e-3f);
    EXPECT_NEAR(angle(rest.z), 0, 1e-3f);
    EngineObject::Destroy(hull);
  }
}

}  // namespace
}  // namespace enemies_test
