// The character camera's picture: one texture shared by the screens that show the soldier, bound
// to the camera tagged for it, replaced after a quality change and released with the main menu.
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "services/download/AssetsManager.h"

namespace {

// The quality level is global, so SetUp fixes it at 2 for the expected sizes and TearDown puts it
// at 1 for the tests that follow.
class CharacterTextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QualitySettings::SetQualityLevel(2);
    assets_ = GameObject::Create("assets")->AddComponent<AssetsManager>();
  }
  void TearDown() override { QualitySettings::SetQualityLevel(1); }

  // The tag on the holder object is what the asset manager finds the camera by; the object's name
  // plays no part.
  static Ref<Camera> MakeCamera() {
    Ref<GameObject> holder = GameObject::Create("PivotCamera");
    holder->SetTag(AssetsManager::kCharacterCameraTag);
    return holder->AddComponent<Camera>();
  }

  Engine engine_;
  Ref<AssetsManager> assets_;
};

TEST_F(CharacterTextureTest, OneSharedTextureAtTheMenuSizeBecomesTheTaggedCamerasTarget) {
  Ref<GameObject> other = GameObject::Create("OtherCamera");
  // The untagged camera is created first, so a search that took whichever camera came first would
  // bind the wrong one.
  Ref<Camera> untagged = other->AddComponent<Camera>();
  Ref<Camera> camera = MakeCamera();

  std::shared_ptr<RenderTexture> texture = assets_->GetTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 1280);
  EXPECT_EQ(texture->Height(), 960);
  EXPECT_EQ(texture->Depth(), 16) << "the depth buffer is 16 bits whatever the quality";
  EXPECT_EQ(assets_->TextureAntiAliasing(), 2);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(camera->TargetTexture(), texture);
  EXPECT_FALSE(untagged->TargetTexture());
  EXPECT_EQ(assets_->GetTexture(), texture) << "asked twice, the same picture";

  // A screen that cleared the camera's target gets it drawn again on its next ask.
  camera->SetTargetTexture(nullptr);
  // The texture is kept, but its binding is renewed on each ask, so a cleared target does not stay
  // empty.
  EXPECT_EQ(assets_->GetTexture(), texture);
  EXPECT_EQ(camera->TargetTexture(), texture);
}

TEST_F(CharacterTextureTest, WithoutTheCameraThePictureWaitsAndIsBoundOnceTheCameraIsThere) {
  std::shared_ptr<RenderTexture> texture = assets_->GetTexture();
  ASSERT_TRUE(texture) << "a screen still gets its picture without the camera";
  EXPECT_FALSE(assets_->Camera());

  Ref<Camera> camera = MakeCamera();
  // The camera was missing on the first ask, so it is searched for again here. The waiting texture
  // is bound to it and not replaced.
  EXPECT_EQ(assets_->GetTexture(), texture);
  EXPECT_EQ(camera->TargetTexture(), texture);
}

TEST_F(CharacterTextureTest, ReleaseForgetsCameraAndPictureAndTheNextAskFindsTheCameraAgain) {
  Ref<Camera> first = MakeCamera();
  std::shared_ptr<RenderTexture> old = assets_->GetTexture();
  assets_->ReleaseRenderTexture();
  // Release clears the camera's target and frees the picture's storage. The test's own pointer
  // keeps the old object alive, so its state can still be read.
  EXPECT_FALSE(first->TargetTexture());
  EXPECT_FALSE(old->IsCreated());

  // The first camera still carries the tag, so it is switched off to leave the second as the one
  // to be found.
  first->GetGameObject()->SetActive(false);
  Ref<Camera> second = MakeCamera();
  std::shared_ptr<RenderTexture> fresh = assets_->GetTexture();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(second->TargetTexture(), fresh);
}

TEST_F(CharacterTextureTest, ResizeReplacesTheDrawnPictureAtTheNewQuality) {
  Ref<Camera> camera = MakeCamera();
  std::shared_ptr<RenderTexture> old = assets_->GetTexture();
  // Lowering the level changes nothing by itself; the picture is replaced only when ResizeTexture
  // is called.
  QualitySettings::SetQualityLevel(0);
  std::shared_ptr<RenderTexture> resized = assets_->ResizeTexture();
  EXPECT_NE(resized, old);
  EXPECT_FALSE(old->IsCreated());
  EXPECT_EQ(resized->Width(), 1024);
  EXPECT_EQ(resized->Height(), 768);
  EXPECT_EQ(resized->Depth(), 4) << "a resized picture keeps the settings' depth";
  EXPECT_EQ(camera->TargetTexture(), resized);
  EXPECT_EQ(assets_->GetTexture(), resized);

  // A camera that draws nothing: resizing is a plain ask.
  camera->SetTargetTexture(nullptr);
  // With no target on the camera, the current texture is returned and bound again, although the
  // method is called ResizeTexture.
  EXPECT_EQ(assets_->ResizeTexture(), resized);
  EXPECT_EQ(camera->TargetTexture(), resized);
}

}  // namespace
