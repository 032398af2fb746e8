// The battle screen's marker, warning arrow and enemy health bar keep their work while neither the
// camera nor the enemy moves, and follow at the next frame whatever moves: the camera, its rig,
// the enemy, the squad it stands in, or the camera's field of view. They also keep what they found
// behind their references while nothing is activated, enabled or destroyed, and see at once a
// change made from outside: a target hidden or destroyed, another target, a part switched.
#include <gtest/gtest.h>

#include <string>

#include "RigFixture.h"
#include "battle/flow/HealthBarController.h"
#include "battle/hud/S_MathHelper.h"
#include "battle/hud/UIHudScreen.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UIWarning.h"

namespace battle_test {
namespace {

// The handles Build fills and a case's functions work on. Each test builds its own, so a case may
// move, hide or destroy things without touching the next case.
struct StillScreen {
  Ref<Transform> rig, eye, squad, enemy, bar;
  Ref<Camera> camera;
  Ref<UITargetIndicator> marker;
  // Borrowed from an entry of the warning manager's ArrowPool, which owns it. It stays null when
  // Build finds no arrow switched on, so a test asserts it before use.
  UIWarningManager::Arrow* arrow = nullptr;
  // Two more objects a marker can be given, made before the screen settles: one shown, one hidden.
  Ref<Transform> other, hidden;
  // What a change case found before it changed something.
  bool iconWas = false, bodyWas = false;
  uint64_t barVersion = 0;
};

// The table's lambdas capture nothing, so they convert to plain function pointers; whatever a case
// needs must come through the StillScreen.
struct MoveCase {
  const char* name;
  void (*move)(StillScreen&);
};

// "nothing" is the control: work that is skipped must still leave correct values. The eye is a
// child of the rig and the enemy a child of the squad, so the rig and squad cases leave the
// child's local position as it was and change only its world position.
const MoveCase kMoves[] = {
    {"nothing", [](StillScreen&) {}},
    {"the camera turns", [](StillScreen& s) { s.eye->SetLocalRotation(Quaternion::Euler(0, 6, 0)); }},
    {"the camera rig moves", [](StillScreen& s) { s.rig->SetPosition(s.rig->Position() + Vector3(3, 1, -2)); }},
    {"the enemy moves",
     [](StillScreen& s) { s.enemy->SetLocalPosition(s.enemy->LocalPosition() + Vector3(-4, 0, 5)); }},
    {"its squad moves", [](StillScreen& s) { s.squad->SetPosition(s.squad->Position() + Vector3(2, 0, 3)); }},
    {"the view zooms", [](StillScreen& s) { s.camera->SetFieldOfView(40); }},
};

class StillScreenBuild : public RigFixture {
 protected:
  // Build returns a value, and gtest's ASSERT macros need a function returning void. It can
  // therefore only EXPECT, and a missing marker or arrow comes back as null for the test to stop
  // on.
  StillScreen Build() {
    StillScreen s;
    s.rig = GameObject::Create("CameraRig")->GetTransform();
    s.rig->SetPosition({0, 5, 0});
    Ref<GameObject> eye = GameObject::Create("Eye", s.rig);
    // Nothing in Build hands the camera to the widgets; this tag is the only thing here that marks
    // it as the main one.
    eye->SetTag("MainCamera");
    s.eye = eye->GetTransform();
    s.camera = eye->AddComponent<Camera>();
    UIHudScreen::Parts hud = UIHudScreen::Build(GameObject::Create("BattleScreen")->GetTransform(), 1);
    hud.warnings->MainTargetShowTime = 1e9f;
    s.squad = GameObject::Create("Squad")->GetTransform();
    s.squad->SetPosition({-3, 0, 20});
    Ref<GameObject> enemy = GameObject::Create("Enemy", s.squad);
    // The enemy stays inactive until its bar, colours and maxHp are set, so the controller first
    // becomes active with all of them in place.
    enemy->SetActive(false);
    s.enemy = enemy->GetTransform();
    // With the squad at (-3, 0, 20) this puts the enemy at (1, 0, 30) in the world, ahead of the
    // eye at (0, 5, 0).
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
    // Entries may be null or inactive. One marker was requested, so the active one is taken to be
    // it; with several active the last would win.
    for (const Ref<UITargetIndicator>& m : hud.target->remoteObjs)
      if (m && m->GetGameObject()->ActiveSelf()) s.marker = m;
    for (const auto& a : hud.warnings->ArrowPool)
      if (a && a->IsOn()) s.arrow = a.get();
    // This object and the hidden one stand at the same point, so their two cases differ only in
    // whether the new target is active. As both exist already, swapping objectToFollow comes with
    // no creation or activation that could give the change away.
    s.other = GameObject::Create("Other")->GetTransform();
    s.other->SetPosition({6, 1, 30});
    s.hidden = GameObject::Create("Hidden")->GetTransform();
    s.hidden->SetPosition({6, 1, 30});
    s.hidden->GetGameObject()->SetActive(false);
    return s;
  }
};

class StillWidgets : public StillScreenBuild, public testing::WithParamInterface<MoveCase> {};

TEST_P(StillWidgets, FollowWhateverMovedAtTheNextFrame) {
  StillScreen s = Build();
  ASSERT_TRUE(s.marker);
  ASSERT_TRUE(s.arrow);
  engine.RunFrames(10);
  // Ten frames let the bar settle first; an equal version three frames later shows that its
  // transform was not written meanwhile.
  const uint64_t barStill = s.bar->Version();
  engine.RunFrames(3);
  EXPECT_EQ(s.bar->Version(), barStill) << "a still bar is not turned again";
  GetParam().move(s);
  // Exactly one frame: a widget that lags by a frame fails here.
  engine.Step();
  // The marker sits where the camera now sees the enemy's aim point (inside the screen: no clamp).
  const Vector3 aim = s.enemy->Position() + Vector3(s.marker->positionCorrection.x, s.marker->positionCorrection.y, 0);
  // The expected point is computed afresh from the camera after the move, so one test body serves
  // every row. A positive z means the point lies in front of the camera.
  const Vector3 seen = s.camera->WorldToViewportPoint(aim);
  ASSERT_GT(seen.z, 0);
  ASSERT_GT(seen.x, 0.1f);
  ASSERT_LT(seen.x, 0.9f);
  EXPECT_NEAR(s.marker->ViewportPosition.x, seen.x, 1e-5f);
  EXPECT_NEAR(s.marker->ViewportPosition.y, seen.y, 1e-5f);
  const Vector2 at = s.marker->myRectTransform->AnchoredPosition();
  // Viewport x runs from 0 to 1 while the anchored position is measured from the screen's centre:
  // at a width of 1280, 0.75 gives 960 - 640 = 320.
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
  // For unit quaternions the dot is the cosine of half the angle between them, so 1e-5 allows
  // about half a degree. The sign must agree too, since the negated quaternion would give -1.
  EXPECT_NEAR(Quaternion::Dot(s.arrow->_ArrowRect->LocalRotation(), Quaternion::Euler(0, 0, bearing)), 1, 1e-5f);
  // The bar faces away from the camera, its up axis square to the camera's right.
  const Vector3 away = (s.bar->Position() - s.eye->Position()).Normalized();
  EXPECT_GT(Vector3::Dot(s.bar->Forward(), away), 0.99999f);
  // The forward check alone would accept a bar rolled about its own axis; this one rules the roll
  // out.
  EXPECT_NEAR(Vector3::Dot(s.bar->Up(), s.eye->Right()), 0, 1e-4f);
}

// Change and check are separate because the frames run between them; anything the check must
// compare with is stored in the StillScreen. A row that leaves out the last field gets 2 frames.
struct OutsideCase {
  const char* name;
  void (*change)(StillScreen&);
  void (*check)(StillScreen&);
  int frames = 2;  // run after the change (a destroy takes effect at the end of its frame)
};

// The marker sits where the camera sees `target`'s aim point, in the marker's screen size.
void ExpectTheMarkerOn(const StillScreen& s, const Transform& target) {
  // The size is read from the marker at check time, so the resize case is measured against its new
  // 1280 by 720.
  const UITargetIndicator& m = *s.marker;
  const Vector3 seen =
      s.camera->WorldToViewportPoint(target.Position() + Vector3(m.positionCorrection.x, m.positionCorrection.y, 0));
  EXPECT_NEAR(m.ViewportPosition.x, seen.x, 1e-5f);
  EXPECT_NEAR(m.ViewportPosition.y, seen.y, 1e-5f);
  const Vector2 at = m.myRectTransform->AnchoredPosition();
  EXPECT_NEAR(at.x, seen.x * m.ScreenWidth - m.ScreenWidth * 0.5f, 0.05f);
  EXPECT_NEAR(at.y, seen.y * m.ScreenHeight - m.ScreenHeight * 0.5f, 0.05f);
}

void TurnTheCamera(StillScreen& s) { s.eye->SetLocalRotation(Quaternion::Euler(0, 8, 0)); }
void ExpectTheBarFacesTheCamera(const StillScreen& s) {
  const Vector3 away = (s.bar->Position() - s.eye->Position()).Normalized();
  EXPECT_GT(Vector3::Dot(s.bar->Forward(), away), 0.99999f);
}

const OutsideCase kOutside[] = {
    {"the enemy is deactivated", [](StillScreen& s) { s.enemy->GetGameObject()->SetActive(false); },
     [](StillScreen& s) {
       EXPECT_FALSE(s.marker->GetGameObject()->ActiveSelf()) << "the marker lets go of a hidden enemy";
       EXPECT_FALSE(s.arrow->IsOn()) << "the arrow goes off";
     }},
    {"the enemy is destroyed", [](StillScreen& s) { EngineObject::Destroy(s.enemy->GetGameObject()); },
     [](StillScreen& s) {
       // By now the enemy is gone, so this check reads the marker and the arrow and never s.enemy.
       EXPECT_FALSE(s.marker->GetGameObject()->ActiveSelf());
       EXPECT_TRUE(s.arrow->IsOn()) << "the arrow keeps pointing where the enemy was";
     }},
    {"the marker is given another target", [](StillScreen& s) { s.marker->objectToFollow = s.other; },
     [](StillScreen& s) { ExpectTheMarkerOn(s, *s.other); }},
    {"the marker's screen is resized",
     [](StillScreen& s) {
       s.marker->ScreenWidth = 1280;
       s.marker->ScreenHeight = 720;
     },
     [](StillScreen& s) { ExpectTheMarkerOn(s, *s.enemy); }},
    {"the camera's aspect changes", [](StillScreen& s) { s.camera->SetAspect(2.5f); },
     [](StillScreen& s) {
       // Neither the camera nor the enemy has moved here; only the projection differs, and both
       // widgets must notice it.
       ExpectTheMarkerOn(s, *s.enemy);
       const Vector3 warned = s.camera->WorldToViewportPoint(s.enemy->Position() + Vector3(0, 3, 0));
       EXPECT_NEAR(s.arrow->viewportPoint.x, warned.x, 1e-5f);
       EXPECT_NEAR(s.arrow->viewportPoint.y, warned.y, 1e-5f);
     }},
    {"the marker's body is scaled from outside",
     [](StillScreen& s) {
       s.marker->childObj->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.3f});
     },
     [](StillScreen& s) {
       // The shrink is gradual, hence this row's 20 frames.
       EXPECT_NEAR(s.marker->childObj->GetTransform()->LocalScale().x, 1, 1e-4f) << "the body shrinks back";
     },
     20},
    {"the marker is given a hidden target", [](StillScreen& s) { s.marker->objectToFollow = s.hidden; },
     [](StillScreen& s) { EXPECT_FALSE(s.marker->GetGameObject()->ActiveSelf()) << "a hidden target has no marker"; }},
    {"the arrow's icon is switched from outside",
     [](StillScreen& s) {
       // The state is recorded and then inverted, so the case works whichever way the arrow had
       // left its icon.
       s.iconWas = s.arrow->_ImgIcon->Enabled();
       s.arrow->_ImgIcon->SetEnabled(!s.iconWas);
     },
     [](StillScreen& s) { EXPECT_EQ(s.arrow->_ImgIcon->Enabled(), s.iconWas) << "the arrow sets it back"; }},
    {"the marker's body is switched from outside",
     [](StillScreen& s) {
       s.bodyWas = s.marker->childObj->ActiveSelf();
       s.marker->childObj->SetActive(!s.bodyWas);
     },
     [](StillScreen& s) { EXPECT_EQ(s.marker->childObj->ActiveSelf(), s.bodyWas) << "the marker sets it back"; }},
    {"the bar is hidden and the camera turns",
     [](StillScreen& s) {
       s.bar->GetGameObject()->SetActive(false);
       // Read after the hiding, so that a version change caused by the hiding itself is not
       // counted against the bar.
       s.barVersion = s.bar->Version();
       TurnTheCamera(s);
     },
     [](StillScreen& s) { EXPECT_EQ(s.bar->Version(), s.barVersion) << "a hidden bar is not turned"; }},
    {"the bar is hidden, shown again and the camera turns",
     [](StillScreen& s) {
       // Hidden and shown with no frame between, the bar looks unchanged to anything that compares
       // its active state frame by frame, yet it must still follow the camera.
       s.bar->GetGameObject()->SetActive(false);
       s.bar->GetGameObject()->SetActive(true);
       TurnTheCamera(s);
     },
     [](StillScreen& s) { ExpectTheBarFacesTheCamera(s); }},
};

class OutsideChanges : public StillScreenBuild, public testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideChanges, SeenAtTheNextFrames) {
  StillScreen s = Build();
  ASSERT_TRUE(s.marker);
  ASSERT_TRUE(s.arrow);
  // The cases dereference the body and the icon without checking, so a missing one has to stop the
  // test here.
  ASSERT_TRUE(s.marker->childObj);
  ASSERT_TRUE(s.arrow->_ImgIcon);
  // The change must meet widgets that have settled and hold on to what they found; on a fresh
  // screen a stale reference could go unnoticed.
  engine.RunFrames(10);
  GetParam().change(s);
  engine.RunFrames(GetParam().frames);
  GetParam().check(s);
}

// gtest accepts only letters, digits and underscores in a parameter's name, and names must be
// unique within a suite. "the camera's aspect changes" becomes "the_camera_s_aspect_changes", so
// two rows must differ in more than punctuation.
template <class Info>
std::string CaseName(const Info& i) {
  std::string n = i.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Hud, StillWidgets, testing::ValuesIn(kMoves), CaseName<testing::TestParamInfo<MoveCase>>);
INSTANTIATE_TEST_SUITE_P(Hud, OutsideChanges, testing::ValuesIn(kOutside),
                         CaseName<testing::TestParamInfo<OutsideCase>>);

}  // namespace
}  // namespace battle_test
