// The upgrade banner's timeline on the real engine loop at 60 frames a second: the rays light up
// in the first colour, turn to the second and fade out; the banner appears at 0.7 s and settles to
// its height; the rays go out 0.4 s after that; hiding the object stops the rays' tweens.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "meta/items/UpgradeSuccess.h"

namespace meta_test {
namespace {

class UpgradeBanner : public ::testing::Test {
 protected:
  UpgradeBanner() {
    root = GameObject::Create("Effect");
    root->SetActive(false);
    banner = root->AddComponent<UpgradeSuccess>();
    banner->rayBoder = GameObject::Create("Rays", root->GetTransform());
    for (int i = 0; i < 2; ++i)
      banner->rayColors.push_back(GameObject::Create("Ray", banner->rayBoder->GetTransform())->AddComponent<Image>());
    banner->colorChange = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    banner->upgradeSuccessfullyRect =
        RectTransform::Create("Banner", root->GetTransform())->GetComponent<RectTransform>();
    banner->upgradeSuccessfullyRect->SetSizeDelta({400, 100});
    banner->upgradeAnimator = root->AddComponent<Animator>();
  }
  // Runs the frames up to `seconds` after the object was shown.
  void RunTo(float seconds) {
    while (static_cast<float>(frames_) / 60.0f < seconds - 1e-4f) {
      engine.Step();
      ++frames_;
    }
  }
  Color Ray() const { return banner->rayColors[0]->color; }

  Engine engine;
  Ref<GameObject> root;
  Ref<UpgradeSuccess> banner;
  int frames_ = 0;
};

TEST_F(UpgradeBanner, RaysLightUpTheBannerSettlesAndTheRaysGoOut) {
  root->SetActive(true);
  EXPECT_TRUE(banner->rayBoder->ActiveSelf());
  EXPECT_FALSE(banner->upgradeSuccessfullyRect->GetGameObject()->ActiveSelf());
  RunTo(0.3f);
  EXPECT_EQ(Ray().r, 1) << "the first colour while the rays light up";
  EXPECT_GT(banner->upgradeAnimator->Speed(), 0.8f);
  RunTo(0.6f);
  EXPECT_NEAR(banner->upgradeAnimator->Speed(), 0.8f, 1e-4f);
  EXPECT_FALSE(banner->upgradeSuccessfullyRect->GetGameObject()->ActiveSelf());
  RunTo(0.75f);
  EXPECT_TRUE(banner->upgradeSuccessfullyRect->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Ray().b, 1) << "the second colour at the end";
  EXPECT_LT(Ray().a, 1) << "then the rays fade";
  RunTo(0.9f);
  EXPECT_FLOAT_EQ(banner->upgradeSuccessfullyRect->SizeDelta().y, 65);
  EXPECT_FLOAT_EQ(banner->upgradeSuccessfullyRect->SizeDelta().x, 400);
  EXPECT_TRUE(banner->rayBoder->ActiveSelf());
  RunTo(1.35f);
  EXPECT_FALSE(banner->rayBoder->ActiveSelf()) << "0.4 s after the banner settled";
}

TEST_F(UpgradeBanner, HidingTheObjectStopsTheRaysTweens) {
  root->SetActive(true);
  RunTo(0.8f);
  const float alpha = Ray().a;
  ASSERT_LT(alpha, 1);
  root->SetActive(false);
  RunTo(1.2f);
  EXPECT_FLOAT_EQ(Ray().a, alpha);
}

}  // namespace
}  // namespace meta_test
