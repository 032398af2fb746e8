// The statistic row: value texts, bar fills (reversed for statistics where less is better), the
// upgrade preview, the delayed write of an animated row, and the captions.
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/hub/WeaponAbility.h"

namespace meta_test {
namespace {

// Wires a row with a widget in every slot the tests read, then drives it through SetInfo and
// SetInfoUpgrade and reads back its text, fills and active flags. Frames pass only when a test
// calls RunFrames, so a delayed write can be checked both before and after it lands.
class AbilityTest : public ::testing::Test {
 protected:
  AbilityTest() {
    Ref<GameObject> row = RectTransform::Create("row");
    auto make = [&](const char* name) { return RectTransform::Create(name, row->GetTransform()); };
    row_.currentValue = make("value")->AddComponent<Text>();
    row_.currentValuenumberOnly = make("number")->AddComponent<Text>();
    row_.progressBar = make("bar")->AddComponent<Image>();
    row_.progressBarUpgrade = make("barUp")->AddComponent<Image>();
    row_.iconUpgrade = make("icon")->AddComponent<Image>();
    row_.borderObj = make("border");
  }
  std::string Value() const { return row_.currentValue->GetText().ValueOr(""); }

  // Declared before row_, so the engine exists when the constructor body creates the widgets and
  // is destroyed after the row.
  Engine engine_;
  WeaponAbility row_;
};

TEST_F(AbilityTest, TextsAndBarsOfARow) {
  // 2.125 is exact in binary, so it is a true tie between 2.12 and 2.13.
  struct Case {
    const char* name;
    float current, max, scale;
    bool reverse;
    std::string text;
    float fill;
  } cases[] = {
      {"empty at 0", 0, 10, 20, false, "0/10", 0},
      {"empty at 0 reversed too", 0, 10, 20, true, "0/10", 0},
      {"a share of the scale", 3, 3, 10, false, "3/3", 0.3f},
      {"a spread fills the scale's share, clamped", 1.25f, 2, 4, true, "1.25/2", 1},
      {"two decimals, halves to even", 2.125f, 12.5f, 50, false, "2.12/12.5", 2.125f / 50},
  };
  for (const Case& c : cases) {
    row_.SetInfo(c.current, c.max, c.scale, false, c.reverse);
    EXPECT_EQ(Value(), c.text) << c.name;
    // The fill is measured against the scale, not the maximum: 3 of 10 gives 0.3 although the text
    // reads 3/3. Reversed, it is scale over current: 4 / 1.25 = 3.2, cut to 1.
    EXPECT_FLOAT_EQ(row_.progressBar->FillAmount(), c.fill) << c.name;
  }
  // Switched on by hand, so the check below proves that SetInfo turned it off.
  row_.iconUpgrade->GetGameObject()->SetActive(true);
  row_.SetInfo(3, 3, 10, false, false);
  EXPECT_FALSE(row_.iconUpgrade->GetGameObject()->ActiveSelf()) << "nothing left to upgrade";
}

TEST_F(AbilityTest, TheUpgradePreviewShowsTheGainAndClearsAtZero) {
  row_.SetInfo(2, 1.5f, 3, false, true);
  // On a reversed statistic a negative change is the gain: 2 - 0.5 = 1.5.
  row_.SetInfoUpgrade(-0.5f, true);
  EXPECT_EQ(Value(), "2 <color=#1EFF00FF>-0.5</color>/1.5");
  EXPECT_TRUE(row_.borderObj->ActiveSelf());
  EXPECT_TRUE(row_.iconUpgrade->GetGameObject()->ActiveSelf());
  engine_.RunFrames(61);
  EXPECT_FLOAT_EQ(row_.progressBarUpgrade->FillAmount(), 1.0f) << "3 / 1.5, a full bar";

  row_.SetInfo(2, 4, 8, false, false);
  row_.SetInfoUpgrade(1, false);
  EXPECT_EQ(Value(), "2 <color=#1EFF00FF>+1</color>/4");
  // A zero change has to undo the text, border, icon and fill at once, as no frame runs before the
  // checks.
  row_.SetInfoUpgrade(0, false);
  EXPECT_EQ(Value(), "2/4");
  EXPECT_FALSE(row_.borderObj->ActiveSelf());
  EXPECT_FALSE(row_.iconUpgrade->GetGameObject()->ActiveSelf());
  EXPECT_EQ(row_.progressBarUpgrade->FillAmount(), 0.0f);
}

TEST_F(AbilityTest, AnAnimatedRowWritesTheNewestValuesLaterAndFillsOverASecond) {
  row_.SetInfo(1, 2, 10, false, false);
  // The plain write left the fill at 1/10 and this one aims at 5/10, which gives the two bounds
  // checked after 30 frames.
  row_.SetInfo(5, 8, 10, true, false);
  EXPECT_EQ(Value(), "1/2") << "not yet";
  engine_.RunFrames(30);
  EXPECT_GT(row_.progressBar->FillAmount(), 0.1f);
  EXPECT_LT(row_.progressBar->FillAmount(), 0.5f);
  row_.SetInfo(6, 8, 10, false, false);  // a plain write meanwhile; the delayed one still comes
  row_.SetInfo(7, 9, 10, true, false);
  engine_.RunFrames(40);
  EXPECT_EQ(Value(), "7/9") << "the stored values when it falls due";
  engine_.RunFrames(40);
  EXPECT_FLOAT_EQ(row_.progressBar->FillAmount(), 0.7f);
}

TEST(AttributeCaptions, CaptionsAreUpperCasedKeysWithoutATranslation) {
  EXPECT_EQ(WeaponAttribute::MUZZLE(), "MUZZLE");
  EXPECT_EQ(WeaponAttribute::FIRERATE(), "ZDGUN_ATTACKRATE");
  EXPECT_EQ(WeaponAttribute::GetNameByType(7), WeaponAttribute::THERMALUPGRADE());
  // Numbers without a caption give an empty string, not a key.
  EXPECT_EQ(WeaponAttribute::GetNameByType(13), "");
  EXPECT_EQ(WeaponAttribute::GetNameByType(0), "");
  EXPECT_EQ(TurretConstant::DamageReduce(), "ARMOR");
  EXPECT_EQ(TurretConstant::Health(), "DURABILITY");
  EXPECT_EQ(TurretConstant::TURRETUPGRADE(), "TURRET UPGRADE");
}

}  // namespace
}  // namespace meta_test
