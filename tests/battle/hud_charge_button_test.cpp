// The charge panel of hand-fired accessories and its rings on the fire buttons, from the battle
// screen's template, on the fixed frame clock: the cooldown ring, the ready flash and sound, a
// held button charging its ring to the attack signal, the drain after a release, the spinning
// ring while shots are left, and a panel without shots.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/support/SpecialAccessoryUI.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"

namespace battle_test {
namespace {

class ChargePanelTest : public BotsFixture {
 protected:
  // The panel with `total` shots, a cooldown of `coolDown` s and a charge speed of `holdFire`,
  // and one ring on a fire button.
  void Make(float coolDown, int32_t total, float holdFire) {
    SpecialAccessoryUI::RegisterTemplate();
    Ref<GameObject> canvas = RectTransform::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Ref<GameObject> fire = RectTransform::Create("FireButton", canvas->GetTransform());
    fire->AddComponent<Image>();
    fireButton = fire->AddComponent<Button>();
    Ref<GameObject> g = Templates::Instantiate(SpecialAccessoryUI::kTemplate, Vector3::Zero(), Quaternion::Identity());
    g->GetTransform()->SetParent(canvas->GetTransform(), false);
    panel = g->GetComponent<SpecialAccessoryUI>();
    panel->SetParameterUI(coolDown, total, holdFire);
    panel->TurnOnSpecialAccessoryChargeUI({fire->GetTransform()});
    ASSERT_EQ(panel->Buttons().size(), 1u);
    ring = panel->Buttons().front();
    engine.Step();
  }
  // Frames until the panel allows charging; the game time it took.
  float UntilReady(float limit) {
    const float start = Time::TimeSinceStart();
    for (int frames = static_cast<int>(limit / kFrame); frames > 0 && !panel->isCanCharge; --frames) engine.Step();
    return Time::TimeSinceStart() - start;
  }
  void Press(bool down) {
    PointerEventData e;
    if (down)
      ring->OnPointerDown(e);
    else
      ring->OnPointerUp(e);
  }
  Ref<Button> fireButton;
  Ref<SpecialAccessoryUI> panel;
  Ref<SpecialAccessoryUIButton> ring;
};

TEST_F(ChargePanelTest, TheCooldownRingEmptiesOverItsTimeThenFlashesAndAllowsCharging) {
  Make(4, 2, 1.5f);
  EXPECT_FALSE(panel->isCanCharge);
  EXPECT_EQ(panel->tempBullet, 0);
  EXPECT_EQ(fireButton->targetGraphic, panel->loadBackImage) << "the fire button shows the ring's background";
  engine.RunFor(2);
  EXPECT_NEAR(panel->coolDownImg->FillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(panel->isCanCharge);
  const float waited = UntilReady(5);
  EXPECT_NEAR(2 + waited, 4, 2 * kFrame);
  EXPECT_EQ(panel->tempBullet, 2);
  EXPECT_EQ(panel->coolDownImg->FillAmount(), 0);
  EXPECT_TRUE(panel->canAttackAudioSource->IsPlaying()) << "the ready sound";
  EXPECT_EQ(panel->bulletIconFlareCanvasGroup->Alpha(), 1);
  engine.RunFor(1.1f);
  EXPECT_EQ(panel->bulletIconFlareCanvasGroup->Alpha(), 0);
  EXPECT_EQ(panel->bulletIconFlareImg->GetTransform()->LocalScale().x, 1) << "the flash scales back";
  EXPECT_EQ(panel->bulletLeftTxt->GetText().ValueOr(""), "2");
}

TEST_F(ChargePanelTest, AHeldButtonFillsItsRingInTheChargeTimeAndSignalsTheAttackOnce) {
  Make(0.5f, 2, 1.5f);
  UntilReady(1);
  ASSERT_TRUE(panel->isCanCharge);
  Press(true);
  engine.RunFor(1.9f);
  EXPECT_FALSE(panel->isCanAttack);
  EXPECT_EQ(ring->fillAmountAttackImg->color, ring->colorCharge);
  EXPECT_NEAR(ring->circleChargeRect->LocalEulerAngles().z, 360 - 55 * ring->Fill(), 0.5f) << "the marker turns";
  engine.RunFor(0.15f);
  EXPECT_TRUE(panel->isCanAttack) << "3 charge units at 1.5 a second";
  EXPECT_FALSE(panel->isCanCharge);
  EXPECT_EQ(ring->fillAmountAttackImg->color, ring->colorOverload);
  // The accessory takes the signal; the full ring drains at 2 a second while the panel rests.
  panel->isCanAttack = false;
  panel->UpdateCurrentBullet();
  engine.RunFor(1.4f);
  EXPECT_FALSE(panel->isCanAttack) << "held on, a full ring fires once";
  EXPECT_GT(ring->count, 0);
  engine.RunFor(0.2f);
  EXPECT_EQ(ring->count, 0);
  EXPECT_EQ(ring->fillAmountAttackImg->color, ring->colorDefault);
}

TEST_F(ChargePanelTest, ReleasedAtHalfTheRingDrainsInASecond) {
  Make(0.5f, 2, 1.5f);
  UntilReady(1);
  Press(true);
  engine.RunFor(1);
  EXPECT_NEAR(ring->Fill(), 0.5f, 0.02f);
  Press(false);
  engine.RunFor(0.9f);
  EXPECT_GT(ring->count, 0);
  engine.RunFor(0.15f);
  EXPECT_EQ(ring->count, 0);
}

TEST_F(ChargePanelTest, TheRingSpinsWhileShotsAreLeftAndAPanelWithoutShotsIsNeverReadyForLong) {
  Make(0.5f, 1, 1.5f);
  EXPECT_FALSE(ring->buttonRotateRect->GetGameObject()->ActiveSelf());
  UntilReady(1);
  engine.Step();
  ASSERT_TRUE(ring->buttonRotateRect->GetGameObject()->ActiveSelf());
  const float before = ring->buttonRotateRect->LocalEulerAngles().z;
  engine.Step();
  EXPECT_NEAR(ring->buttonRotateRect->LocalEulerAngles().z - before, ring->rotateValue, 1e-3f);
  panel->UpdateCurrentBullet();
  engine.Step();
  EXPECT_FALSE(ring->buttonRotateRect->GetGameObject()->ActiveSelf()) << "no shot left";
  EXPECT_FALSE(panel->isCanCharge) << "the cooldown runs again";

  panel->SetParameterUI(0.5f, 0, 1.5f);
  UntilReady(1);
  ASSERT_TRUE(panel->isCanCharge);
  engine.Step();
  EXPECT_FALSE(panel->isCanCharge) << "zero shots start the cooldown over the next frame";
}

TEST_F(ChargePanelTest, ACooldownOfNoLengthIsOverAtOnce) {
  Make(0, 1, 1.5f);
  EXPECT_TRUE(panel->isCanCharge);
  EXPECT_EQ(panel->tempBullet, 1);
}

}  // namespace
}  // namespace battle_test
