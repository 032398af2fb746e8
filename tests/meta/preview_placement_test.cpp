// Stored placements of preview models: the hub renderer's views and close-up animation, the
// picture's slide-in, the level decorations, and an accessory model on a weapon, in the inventory
// and on a first-person gun.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/ItemPlacement.h"

namespace meta_test {
namespace {

// Compares the squared length, so positions closer than 1e-4 count as equal.
bool PlacedNear(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-8f; }

TEST(ItemPlacement, ViewsAndTheCloseUpThatEndsThreeSecondsAfterItsFirstStep) {
  Engine engine;
  Ref<ViewItemController> item = GameObject::Create("renderer")->AddComponent<ViewItemController>();
  // The two stored positions differ so that the check can tell which one the upgrade view uses: it
  // is _itemPosition.
  item->itemPosition = Vector3{1, 2, 3};
  item->_itemPosition = Vector3{4, 5, 6};
  item->MagazineViewPositon = Vector3{0, 1, 0};
  // Growth takes x for all three axes. The 9s in y and z would show up in the uniformity check if
  // they were used.
  item->MagazineViewScale = Vector3{3, 9, 9};
  item->MagazineViewRawImage = Vector2{100, 50};
  item->SetItemPosition(ViewItemType::OnArsenalUpgrade);
  EXPECT_TRUE(PlacedNear(item->GetTransform()->LocalPosition(), Vector3{4, 5, 6}));
  item->SetItemPosition(ViewItemType::OnArsenalAccessory);
  EXPECT_TRUE(PlacedNear(item->GetTransform()->LocalPosition(), Vector3{4, 5, 6})) << "that view changes nothing";

  Ref<RectTransform> image = RectTransform::Create("raw")->GetComponent<RectTransform>();
  item->SetViewMagazinePosition(image);
  EXPECT_TRUE(PlacedNear(item->GetTransform()->LocalPosition(), Vector3{0, 1, 0})) << "the position jumps";
  // At 60 frames a second this is one second in, so scale and picture must be on their way but not
  // at their goals of 3 and 100.
  engine.RunFrames(60);
  float scale = item->GetTransform()->LocalScale().x;
  EXPECT_GT(scale, 1.5f);
  EXPECT_LT(scale, 3.0f);
  EXPECT_EQ(item->GetTransform()->LocalScale().y, scale) << "uniform";
  EXPECT_GT(image->AnchoredPosition().x, 50.0f);
  // Together with the first 60 frames this makes 185, just past the 180 frames of three seconds.
  engine.RunFrames(2 * 60 + 5);
  EXPECT_FALSE(item->LerpScale) << "ended 3 s after the first step";
  float stopped = item->GetTransform()->LocalScale().x;
  engine.RunFrames(30);
  // Exact equality after 30 more frames shows that the animation has stopped and is not merely
  // creeping towards its goal.
  EXPECT_EQ(item->GetTransform()->LocalScale().x, stopped);

  item->rawImgPosition = Vector2{-20, 7};
  item->SetRawImagePosition(image, true);
  // With true the picture starts from x 1500 and slides to the stored x, while y takes its stored
  // value at once.
  EXPECT_EQ(image->AnchoredPosition().x, 1500.0f);
  EXPECT_EQ(image->AnchoredPosition().y, 7.0f);
  engine.RunFrames(19);
  EXPECT_NEAR(image->AnchoredPosition().x, -20.0f, 1e-3f);

  // The level is a count of decorations to show: 2 shows entries 0 and 1, and 5 shows all three,
  // since it is past the end.
  for (int i = 0; i < 3; ++i) item->meshRenderer.push_back(GameObject::Create("deco"));
  struct Case {
    int level;
    bool shown[3];
  } cases[] = {{0, {false, false, false}}, {2, {true, true, false}}, {5, {true, true, true}}};
  for (const Case& c : cases) {
    item->SetMeshRenderer(c.level);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(item->meshRenderer[i]->ActiveSelf(), c.shown[i]) << c.level << " " << i;
  }
}

TEST(ItemPlacement, AnAccessoryTakesItsStoredPlaceOrStaysPutWithoutOne) {
  Engine engine;
  Ref<AccessoryPositionController> deco = GameObject::Create("deco")->AddComponent<AccessoryPositionController>();
  Ref<Transform> weapon = GameObject::Create("mount")->GetTransform();
  weapon->SetPosition(Vector3{10, 0, 0});
  auto at = New<ObjTrans>();
  at->Postion = Vector3{0.5f, 0, 0};
  at->Scale = Vector3{2, 2, 2};
  // Entry 12 gets the same place in both arrays, one for the inventory and one for the gun in
  // play; entry 13 stays unset for the check below.
  deco->OnWeaponTrans[12] = at;
  deco->PosInGun[12] = at;

  // The two refused ids come before the good one, because once the model has a parent an untouched
  // model could no longer be told from a placed one.
  deco->SetAccessoryTransform(weapon, 100);
  EXPECT_FALSE(deco->GetTransform()->Parent()) << "an id beyond the array leaves it untouched";
  deco->SetAccessoryTransform(weapon, 13);
  EXPECT_FALSE(deco->GetTransform()->Parent()) << "an entry never set up likewise";
  deco->SetAccessoryTransform(weapon, 12);
  EXPECT_EQ(deco->GetTransform()->Parent().Get(), weapon.Get());
  // The stored position is local to the mount: 10 for the mount plus 0.5 gives 10.5 in the world.
  EXPECT_TRUE(PlacedNear(deco->GetTransform()->Position(), Vector3{10.5f, 0, 0}));
  // In play, an id without a stored place resets the model to the mount's origin at scale one. Had
  // it been left alone, the offset 0.5 and scale 2 of the call before would remain.
  deco->SetAccessoryPositionInGame(weapon, 40);
  EXPECT_TRUE(PlacedNear(deco->GetTransform()->LocalPosition(), Vector3{}));
  EXPECT_TRUE(PlacedNear(deco->GetTransform()->LocalScale(), Vector3::One()));
}

}  // namespace
}  // namespace meta_test
