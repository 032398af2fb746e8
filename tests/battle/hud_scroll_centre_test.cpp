// Centring a scroll view on an item: a snap puts the item in the middle of the mask at the
// working scale; a tween keeps the content's own scale and arrives after its time.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/hud/ScrollRectEnsureVisible.h"
#include "engine/ui/Ui.h"

namespace battle_test {
namespace {

class ScrollCentreTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    Ref<GameObject> canvas = RectTransform::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Ref<GameObject> view = RectTransform::Create("View", canvas->GetTransform());
    view->SetActive(false);
    view->GetTransform().As<RectTransform>()->SetSizeDelta({400, 300});
    auto scroll = view->AddComponent<ScrollRect>();
    Ref<GameObject> content = RectTransform::Create("Content", view->GetTransform());
    // Wide enough that the spot lies inside the scroll's own limits.
    content->GetTransform().As<RectTransform>()->SetSizeDelta({2000, 300});
    scroll->content = content;
    item = RectTransform::Create("Item", content->GetTransform())->GetTransform().As<RectTransform>();
    item->SetSizeDelta({100, 100});
    item->SetAnchoredPosition({400, 0});
    centre = view->AddComponent<ScrollRectEnsureVisible>();
    centre->_MaskTransform = view->GetTransform().As<RectTransform>();
    view->SetActive(true);
    ASSERT_TRUE(centre->mContent);
  }
  Vector3 MaskCentre() const {
    const Vector2 c = centre->_MaskTransform->GetRect().Center();
    return centre->_MaskTransform->Position() + Vector3(c.x, c.y, 0);
  }
  Ref<RectTransform> item;
  Ref<ScrollRectEnsureVisible> centre;
};

TEST_F(ScrollCentreTest, ASnapPutsTheItemInTheMiddleAtTheWorkingScale) {
  centre->_Snap = true;
  centre->CenterOnItem(item);
  EXPECT_EQ(centre->mContent->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_LT(Vector3::Distance(item->Position(), MaskCentre()), 1e-3f);
}

TEST_F(ScrollCentreTest, ATweenKeepsTheContentsScaleAndArrivesAfterItsTime) {
  const Vector3 start = centre->mContent->Position();
  centre->CenterOnItem(item);
  EXPECT_EQ(centre->mContent->LocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(centre->mContent->Position(), start);
  // Where the item would sit in the middle at the working scale.
  const Vector3 spot = MaskCentre() - (item->Position() - start) * 1.5f;
  engine.RunFor(0.1f);
  EXPECT_GT(Vector3::Distance(centre->mContent->Position(), spot), 1);
  engine.RunFor(0.07f);
  EXPECT_LT(Vector3::Distance(centre->mContent->Position(), spot), 1e-3f);
  EXPECT_EQ(centre->mContent->LocalScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace battle_test
