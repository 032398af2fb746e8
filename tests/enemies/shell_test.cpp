#include "VehiclesFixture.h"
#include "battle/projectile/MortalBullet.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/vehicles/Granadelauncher.h"

namespace enemies_test {
namespace {

using ShellTest = VehiclesFixture;

// A shell at the default speed lands 1.25 s after it is fired, its arc's start dragged along by a
// moving barrel, and bursts by the player; one without a burst still leaves the field.
TEST_F(ShellTest, AShellFliesItsArcInOneOverItsSpeedAndBurstsAtItsTarget) {
  const Vector3 target = PlayerManager::myPlayer->Position() + Vector3{0, 0, 1};
  for (bool withBurst : {true, false}) {
    Ref<GameObject> barrel = GameObject::Create("Barrel");
    barrel->GetTransform()->SetPosition(target + Vector3{0, 0, 40});
    Ref<GameObject> shell = GameObject::Create("Shell");
    auto bullet = shell->AddComponent<MortalBullet>();
    if (withBurst) bullet->explosionObject = Templates::Get(ProjectileTemplates::kEnemyExplosion);
    const int health = InfoExtensions::GetHealth();
    bullet->SetvalueOnEnable(barrel->GetTransform(), target, target + Vector3{0, 5, 20}, 100, 5);
    int frames = 0;
    while (shell->ActiveSelf() && frames < 3 * 60) {
      barrel->GetTransform()->SetPosition(barrel->GetTransform()->Position() + Vector3{0.05f, 0, 0});
      engine.Step();
      ++frames;
      if (frames == 30) {
        // Half way: the point of the arc from where the barrel now stands.
        const Vector3 s = barrel->GetTransform()->Position();
        const Vector3 m = target + Vector3{0, 5, 20};
        const float t = 0.8f * 30 * kFrame;
        const Vector3 a = s + (m - s) * t, b = m + (target - m) * t;
        EXPECT_LT(Vector3::Distance(shell->GetTransform()->Position(), a + (b - a) * t), 1e-3f);
      }
    }
    EXPECT_FALSE(shell->ActiveSelf()) << withBurst;
    EXPECT_NEAR(frames * kFrame, 1.25f, 1.5f * kFrame) << withBurst;
    engine.Step();
    if (withBurst) {
      EXPECT_LT(InfoExtensions::GetHealth(), health);
    } else {
      EXPECT_EQ(InfoExtensions::GetHealth(), health);
    }
  }
}

TEST_F(ShellTest, TheLauncherLobsItsFirstGrenadeAfterItsDelayTowardAPointBeyondTheArcsMiddle) {
  Ref<GameObject> launcherObject = GameObject::Create("Launcher");
  Ref<Transform> muzzle = GameObject::Create("Muzzle", launcherObject->GetTransform())->GetTransform();
  muzzle->SetPositionAndRotation({35, 3, 60}, Quaternion::Euler(20, 180, 0));
  auto launcher = launcherObject->AddComponent<Granadelauncher>();
  launcher->LauncherDirection = muzzle;
  launcher->CuverRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  launcher->delayPerFire = 2;

  // Open sky: nothing the rays can hit.
  launcher->layerMask = 0;
  const std::vector<Vector3> sky = launcher->GrenadePath();
  ASSERT_EQ(sky.size(), 3u);
  const Vector3 p0 = muzzle->Position(), f = muzzle->Forward();
  EXPECT_LT(Vector3::Distance(sky[1], p0 + f * 60 + Vector3{0, 15, 0}), 1e-3f);
  EXPECT_LT(Vector3::Distance(sky[2], sky[1] + (p0 + f * 100 - sky[1]).Normalized() * 100), 1e-3f);
  // The ground in range: the grenade comes down where the muzzle's ray meets it.
  launcher->layerMask = ~0;
  RaycastHit ground;
  ASSERT_TRUE(Physics::Raycast(p0, f, ground, 100));
  EXPECT_LT(Vector3::Distance(launcher->GrenadePath()[2], ground.point), 1e-3f);

  auto fired = [] {
    int n = 0;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      n += r->GetGameObject()->ActiveInHierarchy() && !r->listPos.empty() ? 1 : 0;
    return n;
  };
  RunSeconds(2 - 2 * kFrame);
  EXPECT_EQ(fired(), 0);
  RunSeconds(3 * kFrame);
  EXPECT_EQ(fired(), 1);
}

}  // namespace
}  // namespace enemies_test
