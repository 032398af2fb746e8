// The battle screen's marker, warning arrow and enemy health bar keep their work while neither the
// camera nor the enemy moves, and follow at the next frame whatever moves: the camera, its rig,
// the enemy, the squad it stands in, or the camera's field of view.
#include <gtest/gtest.h>

#include <string>

#include "RigFixture.h"
#include "battle/hud/HealthBarController.h"
#include "battle/hud/S_MathHelper.h"
#include "battle/hud/UIHudScreen.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UIWarning.h"

namespace battle_test {
namespace {

struct StillScreen {
  Ref<Transform> rig, eye, squad, enemy, bar;
  Ref<Camera> camera;
  Ref<UITargetIndicator> marker;
  UIWarningManager::Arrow* arrow = nullptr;
};

struct MoveCase {
  const char* name;
  void (*move)(StillScreen&);
};

const MoveCase kMoves[] = {
    {"nothing", [](StillScreen&) {}},
    {"the camera turns", [](StillScreen& s) { s.eye->SetLocalRotation(Quaternion::Euler(0, 6, 0)); }},
    {"the camera rig moves", [](StillScreen& s) { s.rig->SetPosition(s.rig->Position() + Vector3(3, 1, -2)); }},
    {"the enemy moves",
     [](StillScreen& s) { s.enemy->SetLocalPosition(s.enemy->LocalPosition() + Vector3(-4, 0, 5)); }},
    {"its squad moves", [](StillScreen& s) { s.squad->SetPosition(s.squad->Position() + Vector3(2, 0, 3)); }},
    {"the view zooms", [](StillScreen& s) { s.camera->SetFieldOfView(40); }},
};

class StillWidgets : public RigFixture, public testing::WithParamInterface<MoveCase> {
 protected:
  StillScreen Build() {
    StillScreen s;
    s.rig = GameObject::Create("CameraRig")->GetTransform();
    s.rig->SetPosition({0, 5, 0});
    Ref<GameObject> eye = GameObject::Create("Eye", s.rig);
    eye->SetTag("MainCamera");
    s.eye = eye->GetTransform();
    s.camera = eye->AddComponent<Camera>();
    UIHudScreen::Parts hud = UIHudScreen::Build(GameObject::Create("BattleScreen")->GetTransform(), 1);
    hud.warnings->MainTargetShowTime = 1e9f;
    s.squad = GameObject::Create("Squad")->GetTransform();
    s.squad->SetPosition({-3, 0, 20});
    Ref<GameObject> enemy = GameObject::Create("Enemy", s.squad);
    enemy->SetActive(false);
    s.enemy = enemy->GetTransform();
    s.enemy->SetLocalPosition({4, 0, 10});
    Ref<GameObject> bar = GameObject::Create("Bar", s.enemy);
    s.bar = bar->GetTransform();
    s.bar->SetLocalPosition({0, 2.5f, 0});
    for (const char* strip : {"Next", "Notice", "Current"})
      GameObject::Create(strip, s.bar)->AddComponent<BarPicture>();
    auto health = enemy->AddComponent<HealthBarController>();
    health->healthBarTrans = s.bar;
    health->numberHealthBar = {{50, Color::Red()}, {50, Color::Green()}};
    health->maxHp = 500;
    enemy->SetActive(true);
    engine.RunFor(0.2f);
    hud.target->GenerateTargetIndicator(s.enemy);
    EXPECT_TRUE(hud.warnings->ShowZDWarning(s.enemy, 0, WarningType::Shoot));
    health->OnHealthChanged(300);
    for (const Ref<UITargetIndicator>& m : hud.target->remoteObjs)
      if (m && m->GetGameObject()->ActiveSelf()) s.marker = m;
    for (const auto& a : hud.warnings->ArrowPool)
      if (a && a->IsOn()) s.arrow = a.get();
    return s;
  }
};

TEST_P(StillWidgets, FollowWhateverMovedAtTheNextFrame) {
  StillScreen s = Build();
  ASSERT_TRUE(s.marker);
  ASSERT_TRUE(s.arrow);
  engine.RunFrames(10);
  const uint64_t barStill = s.bar->Version();
  engine.RunFrames(3);
  EXPECT_EQ(s.bar->Version(), barStill) << "a still bar is not turned again";
  GetParam().move(s);
  engine.Step();
  // The marker sits where the camera now sees the enemy's aim point (inside the screen: no clamp).
  const Vector3 aim = s.enemy->Position() + Vector3(s.marker->positionCorrection.x, s.marker->positionCorrection.y, 0);
  const Vector3 seen = s.camera->WorldToViewportPoint(aim);
  ASSERT_GT(seen.z, 0);
  ASSERT_GT(seen.x, 0.1f);
  ASSERT_LT(seen.x, 0.9f);
  EXPECT_NEAR(s.marker->ViewportPosition.x, seen.x, 1e-5f);
  EXPECT_NEAR(s.marker->ViewportPosition.y, seen.y, 1e-5f);
  const Vector2 at = s.marker->myRectTransform->AnchoredPosition();
  EXPECT_NEAR(at.x, seen.x * s.marker->ScreenWidth - s.marker->ScreenWidth * 0.5f, 0.05f);
  EXPECT_NEAR(at.y, seen.y * s.marker->ScreenHeight - s.marker->ScreenHeight * 0.5f, 0.05f);
  // The arrow's point is 3 above the enemy; it turns by the enemy's bearing from the view.
  const Vector3 warned = s.camera->WorldToViewportPoint(s.enemy->Position() + Vector3(0, 3, 0));
  EXPECT_NEAR(s.arrow->viewportPoint.x, warned.x, 1e-5f);
  EXPECT_NEAR(s.arrow->viewportPoint.y, warned.y, 1e-5f);
  const Vector3 f = s.eye->Forward();
  const Vector3 d = (s.enemy->Position() + Vector3(0, 3, 0) - s.eye->Position()).Normalized();
  const float bearing =
      S_MathHelper::ConvertRadiansToDegrees(S_MathHelper::GetRadiansFromBetweenVector({f.x, f.z}, {d.x, d.z}));
  EXPECT_NEAR(Quaternion::Dot(s.arrow->_ArrowRect->LocalRotation(), Quaternion::Euler(0, 0, bearing)), 1, 1e-5f);
  // The bar faces away from the camera, its up axis square to the camera's right.
  const Vector3 away = (s.bar->Position() - s.eye->Position()).Normalized();
  EXPECT_GT(Vector3::Dot(s.bar->Forward(), away), 0.99999f);
  EXPECT_NEAR(Vector3::Dot(s.bar->Up(), s.eye->Right()), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Hud, StillWidgets, testing::ValuesIn(kMoves), [](const auto& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

}  // namespace
}  // namespace battle_test
