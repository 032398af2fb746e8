// The grenade launchers' arcs: the previewed landing marker scaled by its distance, the grenade
// thrown along the previewed arc, the stand-alone launcher's bomb arc toward its target, and the
// markers dropped when a launcher is left and made anew when it is used again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ProjectileFixture.h"
#include "battle/projectile/GrenadePath.h"
#include "battle/projectile/LocalGrenade.h"

namespace battle_test {
namespace {

// The launcher's throw, opened for the test.
class OpenGrenade : public LocalGrenade {
 public:
  using LocalGrenade::ThrowGrenade;
};

Vector3 PointOf(const nlohmann::json& p) { return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}; }

class GrenadeLauncherTest : public ProjectileFixture {
 protected:
  // Inactive templates of the landing marker and of the path strip.
  void MakeTemplates(ArcPreview& preview) {
    preview.ExplosionPreview = GameObject::Create("Marker");
    preview.ExplosionPreview->SetActive(false);
    preview.PathPreview = GameObject::Create("Strip");
    preview.PathPreview->AddComponent<PathPreviewStrip>();
    preview.PathPreview->SetActive(false);
  }
};

TEST_F(GrenadeLauncherTest, TheArcIsPreviewedAndTheGrenadeFollowsIt) {
  // A launcher held but never woken: only its arc and throw are used here.
  Ref<GameObject> object = GameObject::Create("Launcher");
  object->SetActive(false);
  Ref<OpenGrenade> launcher = object->AddComponent<OpenGrenade>();
  launcher->projectilePos = GameObject::Create("Muzzle")->GetTransform();
  launcher->projectilePos->SetPosition({0, 2, 0});
  launcher->ammoAttribute = New<BM::AmmoAttribute>();
  launcher->ammoAttribute->MaxVelocity = 30;
  launcher->ammoAttribute->Step = 0.05f;
  launcher->ammoAttribute->Range = 30;
  MakeTemplates(launcher->preview);

  // Level, without gravity, for one second: the marker lands 30 m out at its own size.
  launcher->GrenadeVerticalAngleInput = -30;
  launcher->AimAndPreview();
  ArcPreview& preview = launcher->preview;
  ASSERT_GE(preview._grenadePathLength, 2);
  ASSERT_TRUE(preview._explosionPreview);
  EXPECT_NEAR(preview._grenadeDistance, 30, 1.6f);
  EXPECT_NEAR(preview._explosionPreview->GetTransform()->LocalScale().x, preview._grenadeDistance / 30, 1e-5f);
  ASSERT_TRUE(preview._path);
  EXPECT_EQ(preview._path->PointCount, preview._grenadePathLength);
  const Ref<GameObject> marker = preview._explosionPreview;

  // The ammunition's angle limit holds the elevation at 5 degrees; the marker is kept.
  launcher->ammoAttribute->MaxThrowAngle = 5;
  launcher->ammoAttribute->Gravity = 10;
  launcher->GrenadeVerticalAngleInput = 0;
  launcher->AimAndPreview();
  EXPECT_EQ(preview._explosionPreview, marker);
  const Vector3 first = preview._grenadePath[1] - preview._grenadePath[0];
  EXPECT_NEAR(GrenadePath::Elevation(first), 5, 0.6f);

  auto sink = StartTrace();
  Ref<Grenade> grenade = Take(ProjectileTemplates::kPlayerRocket)->GetComponent<Grenade>();
  launcher->ThrowGrenade(grenade);
  preview._grenadePathLength = 1;
  launcher->ThrowGrenade(Take(ProjectileTemplates::kPlayerRocket)->GetComponent<Grenade>());
  BattleTrace::Stop();
  std::vector<TraceEvent> flights = Events(sink, "rocket");
  ASSERT_EQ(flights.size(), 1u) << "a path of one point throws nothing";
  EXPECT_EQ(PointOf(flights[0].data["from"]), preview._grenadePath[0]);
  const Vector3 v = PointOf(flights[0].data["velocity"]);
  EXPECT_NEAR(Vector3::Distance(v, first / 0.05f), 0, 1e-3f);
}

TEST_F(GrenadeLauncherTest, TheStandAloneLauncherAimsAtItsTargetAndDropsItsMarkersWhenLeft) {
  Ref<GameObject> target = GameObject::Create("Target");
  target->GetTransform()->SetPosition({0, 2, 30});
  Ref<GameObject> object = GameObject::Create("PathPreview");
  object->SetActive(false);
  object->GetTransform()->SetPosition({0, 2, 0});
  Ref<LocalPathPreview> launcher = object->AddComponent<LocalPathPreview>();
  launcher->projectilePos = GameObject::Create("Muzzle", object->GetTransform())->GetTransform();
  launcher->target = target->GetTransform();
  launcher->projectileSecondary = Templates::Get(ProjectileTemplates::kEnemyGrenade);
  MakeTemplates(launcher->preview);
  object->SetActive(true);
  engine.Step();
  ArcPreview& preview = launcher->preview;
  ASSERT_TRUE(preview._explosionPreview);
  ASSERT_GE(preview._grenadePathLength, 2);
  // The arc passes the target; the marker stands at its last point, scaled by its distance.
  float nearest = 1e9f;
  for (int i = 0; i < preview._grenadePathLength; ++i)
    nearest = std::min(
        nearest, Vector3::Distance(preview._grenadePath[static_cast<size_t>(i)], target->GetTransform()->Position()));
  EXPECT_LT(nearest, 1.5f);
  const Vector3 landing = preview._grenadePath[static_cast<size_t>(preview._grenadePathLength - 1)];
  EXPECT_EQ(preview._explosionPreview->GetTransform()->Position(), landing);
  EXPECT_NEAR(preview._explosionPreview->GetTransform()->LocalScale().x,
              Vector3::Distance(landing, launcher->projectilePos->Position()) / 30, 1e-4f);

  // The bomb climbs at the target's elevation plus the offset, 30 degrees, at the launcher's speed.
  auto sink = StartTrace();
  launcher->Fire_Bomb();
  BattleTrace::Stop();
  std::vector<TraceEvent> flights = Events(sink, "rocket");
  ASSERT_EQ(flights.size(), 1u);
  const Vector3 v = PointOf(flights[0].data["velocity"]);
  EXPECT_NEAR(GrenadePath::Elevation(v), 30, 0.5f);
  EXPECT_NEAR(v.Magnitude(), 165, 1);
  EXPECT_FALSE(flights[0].data["byPlayer"].get<bool>());

  // Leaving destroys the markers; coming back makes new ones.
  object->SetActive(false);
  EXPECT_FALSE(preview._explosionPreview);
  EXPECT_FALSE(preview._pathPreview);
  object->SetActive(true);
  engine.Step();
  EXPECT_TRUE(preview._explosionPreview);
  EXPECT_TRUE(preview._pathPreview);
}

}  // namespace
}  // namespace battle_test
