// The health bar on the fixed frame clock: both bars tween to the clamped fraction, the trailing
// bar stops trailing after a reset, the text and the gradient follow the value, and a child of
// the trailing bar keeps its size.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/hud/ControlWidgets.h"
#include "engine/ui/Ui.h"

namespace battle_test {
namespace {

class HealthBarGaugeTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Ref<GameObject> g = RectTransform::Create("HPSlider", nullptr);
    g->GetTransform().As<RectTransform>()->SetSizeDelta({300, 30});
    slider = HPSliderController::Attach(g, {300, 30});
    slider->infoText = RectTransform::Create("info", g->GetTransform())->AddComponent<Text>();
    keep = GameObject::Create("badge", slider->m_SubImage->GetTransform());
    slider->otherObj = keep->GetTransform();
    engine.Step();
  }
  float Main() const { return slider->m_MainImage->GetTransform()->LocalScale().x; }
  float Sub() const { return slider->m_SubImage->GetTransform()->LocalScale().x; }

  Ref<HPSliderController> slider;
  Ref<GameObject> keep;
};

TEST_F(HealthBarGaugeTest, BothBarsEaseToTheValueOverTheFullValue) {
  slider->SetDefaultValue(200);
  EXPECT_EQ(slider->infoText->GetText().ValueOr(""), "200/200");
  slider->SetNewValue(100);
  EXPECT_EQ(slider->infoText->GetText().ValueOr(""), "100/200");
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  // Easing in: half the time has gone a quarter of the way.
  engine.RunFrames(3);
  EXPECT_NEAR(Main(), 0.875f, 0.02f);
  EXPECT_NEAR(Sub(), 0.875f, 0.02f);
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(Main(), 0.5f);
  EXPECT_FLOAT_EQ(Sub(), 0.5f);
  EXPECT_FLOAT_EQ(keep->GetTransform()->LocalScale().x, 2) << "the child keeps its size";
  EXPECT_EQ(slider->m_FillImage->color, slider->hpGradient.Evaluate(0.5f));
  // Down but not out the fill takes the gradient's colour at 0.1; standing up again, the bar's.
  slider->SetSliderColor(true);
  EXPECT_EQ(slider->m_FillImage->color, slider->hpGradient.Evaluate(0.1f));
  slider->SetSliderColor(false);
  EXPECT_EQ(slider->m_FillImage->color, slider->hpGradient.Evaluate(0.5f));
}

TEST_F(HealthBarGaugeTest, ValuesAreClampedAndAResetStopsTheTrailingBarForGood) {
  for (auto [value, shown] : {std::pair<float, float>{1.4f, 1}, {-1, 0}, {0.25f, 0.25f}}) {
    slider->SetSliderValue(value);
    RunSeconds(0.12f);
    EXPECT_FLOAT_EQ(Main(), shown) << value;
    EXPECT_FLOAT_EQ(Sub(), shown) << value;
  }
  EXPECT_FLOAT_EQ(keep->GetTransform()->LocalScale().x, 4);
  slider->resetSlider(0.8f);
  engine.Step();
  EXPECT_FLOAT_EQ(Sub(), 0.8f);
  EXPECT_LT(Main(), 0.8f);
  RunSeconds(0.12f);
  EXPECT_FLOAT_EQ(Main(), 0.8f);
  slider->SetSliderValue(0.3f);
  engine.Step();
  EXPECT_FLOAT_EQ(Sub(), 0.3f) << "later values keep the trailing bar instant";
  EXPECT_GT(Main(), 0.3f);
}

}  // namespace
}  // namespace battle_test
