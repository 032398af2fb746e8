// The tactical rain fire on the player's weapon: the laser and blinking marker in the last seconds
// of the cooldown, the rain released on the marked ground (by itself in plan 1, by the button in
// plan 2), its beam, its rockets falling from the sky onto random points around it and exploding,
// and the cooldown that starts again when the rain is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/support/TactAttackPointBlink.h"
#include "battle/support/TactSystemController.h"
#include "battle/support/TactSystemUIController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace battle_test {
namespace {

Vector3 PointOf(const nlohmann::json& p) { return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}; }

class RainFireTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    UI_SpecialEquipment::Reset();
    TactSystemUIController::Reset();
    Box({0, -0.5f, 0}, {400, 1, 400});
    GameObject::Create("SpecialEquipment")->AddComponent<UI_SpecialEquipment>();
    Item({1}, [](int32_t, BM::SpecialAccessoryAttributes& a) {
      a.FireTimePerTurn = 5;
      a.AffectArena = 6;
      a.PVEDamage = 250;
      a.MaxVelocity = 1;
      a.FiringRate = 1;
      a.SpreadArena = 4.6f;
    });
    trace = StartTrace();
  }
  void TearDown() override {
    UI_SpecialEquipment::Reset();
    TactSystemUIController::Reset();
    AccessoryFixture::TearDown();
  }
  // The rain fire on the rig, its laser 3 up at the origin looking toward `aim`.
  Ref<TactSystemController> RainFire(bool plan2, Vector3 aim, bool withRecord = true) {
    Ref<TactSystemController> t = TactSystemController::Build(rig->GetTransform(), plan2);
    if (withRecord) t->accessoryInfo = Equipped(1);
    t->GetGameObject()->SetActive(true);
    Aim(t, aim);
    engine.Step();
    return t;
  }
  static void Aim(const Ref<TactSystemController>& t, Vector3 aim) {
    t->startLaserTransform->SetPosition({0, 3, 0});
    t->startLaserTransform->LookAt(aim);
  }
  static bool MarkerShown(const Ref<TactSystemController>& t) {
    return t->tactAttackPointBlink && t->tactAttackPointBlink->GetGameObject()->ActiveInHierarchy();
  }
  static bool Raining(const Ref<TactSystemController>& t) {
    return t->tactSystemRainFire->GetGameObject()->ActiveInHierarchy();
  }
  std::vector<TraceEvent> Blasts() const { return Events(trace, "explosion"); }
  std::shared_ptr<MemoryTraceSink> trace;
};

TEST_F(RainFireTest, PlanOneMarksTheGroundInTheLastSecondsThenRainsThereAndCoolsDownAgain) {
  const float start = Time::TimeSinceStart();
  Ref<TactSystemController> t = RainFire(false, {0, 0, 20});
  ASSERT_TRUE(t->tactSystemUIController);
  Ref<TactSystemUI_Plan1> plan = t->tactSystemUIController->tactUIPlan1;
  EXPECT_TRUE(plan->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(t->tactSystemUIController->tactUIPlan2->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(t->tactSystemRainFire->GetTransform()->Parent()) << "the rain object left the accessory";

  // Aiming starts with four seconds left: the laser ends on the ground, where the marker blinks.
  RunSeconds(5.9f);
  EXPECT_FALSE(MarkerShown(t));
  RunSeconds(0.2f);
  ASSERT_TRUE(MarkerShown(t));
  EXPECT_EQ(plan->countdownTxt->VisibleText(), "3");
  EXPECT_TRUE(t->laserLine->Enabled());
  const Vector3 marked = t->tactAttackPointBlink->GetTransform()->Position();
  EXPECT_NEAR(marked.y, 0, 1e-3f);
  EXPECT_EQ(t->laserLine->GetPosition(1), marked);
  EXPECT_TRUE(t->tactAttackPointBlink->isStartBlink);

  // At 10 s the rain is released on the marked point, the laser and marker hidden.
  ASSERT_TRUE(RunUntil([&] { return Raining(t); }, 4.5f));
  EXPECT_NEAR(Time::TimeSinceStart() - start, 10, 2 * kFrame);
  const Vector3 rainAt = t->tactSystemRainFire->GetTransform()->Position();
  EXPECT_LT(Vector3::Distance(rainAt, marked), 0.01f);
  EXPECT_FALSE(MarkerShown(t));
  EXPECT_FALSE(t->laserLine->Enabled());
  EXPECT_TRUE(t->tactSystemRainFire->lineRenderer->Enabled()) << "the beam shows first";

  // 3 s of beam, then the rockets: each starts 81.8 along x and 100 up from where it lands.
  const float released = Time::TimeSinceStart();
  Ref<TactRainRocket> first;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<TactRainRocket>& r : Component::FindObjectsOfType<TactRainRocket>())
          if (r->GetGameObject()->ActiveInHierarchy()) first = r;
        return static_cast<bool>(first);
      },
      3.5f));
  EXPECT_NEAR(Time::TimeSinceStart() - released, 3, 2 * kFrame);
  EXPECT_FALSE(t->tactSystemRainFire->lineRenderer->Enabled());
  const Vector3 offset = first->GetTransform()->Position() - first->landing;
  EXPECT_NEAR(offset.x, 81.8f, 2.5f);
  EXPECT_NEAR(offset.y, 100, 3);
  EXPECT_NEAR(offset.z, 0, 0.1f);

  // Five rockets, each exploding on the ground within 6 of the rain point; the rain ends by itself
  // and the cooldown starts again.
  ASSERT_TRUE(RunUntil([&] { return !Raining(t); }, 6));
  RunSeconds(1.1f);
  const std::vector<TraceEvent> blasts = Blasts();
  ASSERT_EQ(blasts.size(), 5u);
  for (const TraceEvent& b : blasts) {
    const Vector3 at = PointOf(b.data["at"]);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_LE(Vector2::Distance({at.x, at.z}, {rainAt.x, rainAt.z}), 6.01f);
    EXPECT_EQ(b.data["damage"].get<int>(), 250);
    EXPECT_EQ(b.data["radius"].get<float>(), 4);
  }
  EXPECT_FALSE(t->isTactAttack);
  EXPECT_TRUE(plan->isStartCountDown);
  EXPECT_LT(plan->countTime, 1.5f);
}

TEST_F(RainFireTest, PlanOneWithTheLaserAtTheSkyWaitsUntilItMeetsGroundAndThenRainsAtOnce) {
  Ref<TactSystemController> t = RainFire(false, {0, 10, 20});
  RunSeconds(10.5f);
  EXPECT_TRUE(t->tactSystemUIController->CheckTactAttackForPlan());
  EXPECT_FALSE(Raining(t));
  EXPECT_FALSE(MarkerShown(t));
  Aim(t, {0, 0, 20});
  engine.Step();
  EXPECT_TRUE(Raining(t));
}

TEST_F(RainFireTest, PlanTwoTicksItsLastSecondsAndTheButtonReleasesOnlyOnceTheDoneStateShows) {
  const float start = Time::TimeSinceStart();
  Ref<TactSystemController> t = RainFire(true, {0, 0, 20});
  Ref<TactSystemUI_Plan2> plan = t->tactSystemUIController->tactUIPlan2;
  ASSERT_TRUE(plan->GetGameObject()->ActiveSelf());
  std::vector<std::string> texts;
  float last = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (plan->countTime != last) {
          last = plan->countTime;
          texts.push_back(plan->countdownTxt->VisibleText());
        }
        return plan->tactSystemAttackBtn->interactable;
      },
      11));
  EXPECT_NEAR(Time::TimeSinceStart() - start, 9.5f, 2 * kFrame);
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 7, texts.end()),
            (std::vector<std::string>{"3", "2", "2", "1", "1", "0", ""}));
  EXPECT_TRUE(MarkerShown(t)) << "aiming in the last three seconds";
  // A click during the ready notice does nothing.
  plan->tactSystemAttackBtn->onClick.Invoke();
  EXPECT_FALSE(plan->isCanAttack);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(plan->countdownDoneCanvas->Alpha(), 1);
  EXPECT_FALSE(Raining(t));
  plan->tactSystemAttackBtn->onClick.Invoke();
  EXPECT_TRUE(plan->isCanAttack);
  EXPECT_FALSE(plan->tactSystemAttackBtn->interactable);
  EXPECT_FLOAT_EQ(plan->backgroundCanvas->Alpha(), 0);
  engine.Step();
  EXPECT_TRUE(Raining(t));
}

TEST_F(RainFireTest, WithoutARecordTheRainObjectStaysOnTheAccessory) {
  Ref<TactSystemController> t = RainFire(false, {0, 0, 20}, false);
  EXPECT_EQ(t->tactSystemRainFire->GetTransform()->Parent(), t->GetTransform());
  EXPECT_EQ(t->tactSystemRainFire->numberOfRocket, 40);
}

TEST_F(RainFireTest, TheMarkerBlinksByItsCurveAndRestsWhenDisabled) {
  Ref<GameObject> marker = GameObject::Create("TactMarker");
  auto renderer = marker->AddComponent<MeshRenderer>();
  renderer->SetMaterial(std::make_shared<Material>(nullptr));
  auto blink = marker->AddComponent<TactAttackPointBlink>();
  blink->tactMeshRenderer = renderer;
  blink->animCurve = AnimationCurve::Linear(0, 0, 1, 60);
  blink->StartBlink();
  engine.RunFrames(20);  // a third of a second: the curve at 20
  const MaterialRef& material = renderer->Materials().front();
  EXPECT_NEAR(material->GetFloat("_BlinkSpeed"), 20, 0.1f);
  EXPECT_NEAR(material->GetFloat("_Bias"), 0.5f, 0.01f);
  marker->SetActive(false);
  marker->SetActive(true);
  engine.RunFrames(5);
  EXPECT_EQ(material->GetFloat("_BlinkSpeed"), 10);
  EXPECT_EQ(material->GetFloat("_Bias"), 0);
}

}  // namespace
}  // namespace battle_test
