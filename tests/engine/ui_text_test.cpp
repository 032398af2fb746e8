#include <gtest/gtest.h>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
struct WidthCase {
  const char* text;
  int size;
  float width;
};
}  // namespace

TEST(UiText, WidthsPerGraphemeCluster) {
  const WidthCase cases[] = {
      {"Hello", 20, 50},                     // 5 x 10
      {"a b", 20, 25},                       // 10 + 5 + 10
      {"\xE4\xBD\xA0\xE5\xA5\xBD", 20, 40},  // two CJK characters, 20 each
      {"e\xCC\x81t\xC3\xA9", 20, 30},        // e + combining accent is one cluster
      {"\xEF\xBC\xA1"
       "A",
       10, 15},                                       // full-width A then A
      {"<color=#FFAE00>Gold</color> x2", 10, 32.5f},  // tags unmeasured
      {"ab\ncdef", 10, 20},                           // longest line
      {"", 10, 0},
  };
  Engine engine;
  auto g = RectTransform::Create("label");
  auto t = g->AddComponent<Text>();
  for (const WidthCase& c : cases) {
    t->SetText(c.text);
    t->fontSize = c.size;
    EXPECT_FLOAT_EQ(t->PreferredWidth(), c.width) << c.text;
  }
  t->supportRichText = false;
  t->SetText("<b>x</b>");
  EXPECT_FLOAT_EQ(t->PreferredWidth(), 8 * 5);
}

TEST(UiText, WrappingLineCountAndHeight) {
  Engine engine;
  auto g = RectTransform::Create("body");
  static_cast<RectTransform*>(g->GetTransform().Get())->SetSizeDelta({300, 100});
  auto t = g->AddComponent<Text>();
  t->fontSize = 20;  // 10 per letter, 5 per space
  t->lineSpacing = 1.5f;
  // Words of 10 letters (100 wide): two fit a 300 box with the space between (205), three do not.
  t->SetText("aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee");
  EXPECT_EQ(t->LineCount(), 3);
  EXPECT_FLOAT_EQ(t->PreferredHeight(), 3 * 30);
  EXPECT_EQ(t->LineCount(315), 2);
  // A word longer than the line breaks between characters.
  t->SetText(std::string(45, 'x'));
  EXPECT_EQ(t->LineCount(), 2);
  // The 449/450 threshold: 45 letters at size 20 are 450 wide, 44 letters and a space 445.
  EXPECT_FLOAT_EQ(t->PreferredWidth(), 450);
  t->SetText(std::string(44, 'x') + " ");
  EXPECT_LT(t->PreferredWidth(), 450);
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->SetText(std::string(45, 'x'));
  EXPECT_EQ(t->LineCount(), 1);
}

namespace {
// Colours each vertex by its height: the lower half dark.
class Shade : public BaseMeshEffect {
 public:
  void ModifyMesh(std::vector<UiVertex>& v) override {
    for (UiVertex& x : v)
      if (x.position.y < 0) x.color = Color::Black();
  }
};
}  // namespace

TEST(UiText, MeshHasFourVerticesPerVisibleClusterPlacedByAlignment) {
  Engine engine;
  auto g = RectTransform::Create("label");
  static_cast<RectTransform*>(g->GetTransform().Get())->SetSizeDelta({200, 100});
  auto t = g->AddComponent<Text>();
  t->fontSize = 20;
  t->SetText("ab c");
  t->alignment = TextAnchor::MiddleCenter;
  g->AddComponent<Shade>();
  auto v = t->BuildMesh();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_FLOAT_EQ(v[0].position.x, -17.5f);  // 35 wide, centred
  EXPECT_FLOAT_EQ(v[0].position.y, -10);
  EXPECT_FLOAT_EQ(v[1].position.y, 10);
  EXPECT_EQ(v[0].color, Color::Black());
  EXPECT_EQ(v[1].color, Color::White());
  t->alignment = TextAnchor::LowerRight;
  v = t->BuildMesh();
  EXPECT_FLOAT_EQ(v[11].position.x, 100);
  EXPECT_FLOAT_EQ(v[11].position.y, -50);
}
