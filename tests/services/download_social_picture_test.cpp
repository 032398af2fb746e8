// Social-network pictures through the asset manager: asked of the platform's social network at the
// picture service's address of the profile, shown on a later frame; the player's own picture is
// kept until a refetch is forced, another player's is kept per id; a refused request leaves the
// image as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"
#include "services/download/AssetsManager.h"
#include "tests/services/ScriptedSocialNetwork.h"

namespace {

constexpr const char* kService = "https://pictures.example.org/";

struct PictureCase {
  const char* name;
  bool other;           // another player's picture, else the player's own
  const char* id;       // asked twice, each time for its own image
  bool forceSecond;     // the second own request forces a refetch
  bool refuse;          // the network brings no picture
  const char* service;  // the picture service's address
  size_t requests;      // what reached the network
  const char* shown;    // what both images show afterwards ("" nothing)
};

class SocialPictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    PlatformServices::InstallSocialNetwork(network_);
    assets_ = GameObject::Create("assets")->AddComponent<AssetsManager>();
    assets_->DefaultAvatar = std::make_shared<Sprite>("default avatar", nullptr, Rect{0, 0, 100, 100});
  }
  void TearDown() override { PlatformServices::InstallSocialNetwork(nullptr); }

  Ref<Image> NewImage(const std::string& name) { return GameObject::Create(name)->AddComponent<Image>(); }
  void Ask(const PictureCase& c, const Ref<Image>& image, bool force) {
    if (c.other)
      assets_->GetSpriteOtherAvatarByFacebookId(image, Str(c.id));
    else
      assets_->GetSpriteAvatarByFacebookId(image, Str(c.id), force);
  }
  static std::string Shown(const Ref<Image>& image) { return image->sprite ? image->sprite->name : ""; }

  Engine engine_;
  std::shared_ptr<services_test::ScriptedSocialNetwork> network_ =
      std::make_shared<services_test::ScriptedSocialNetwork>();
  Ref<AssetsManager> assets_;
};

TEST_P(SocialPictureTest, ThePictureComesOnALaterFrameAndIsKeptAsItsKindSays) {
  const PictureCase c = GetParam();
  network_->refusePictures = c.refuse;
  assets_->SocialPictureService = c.service;
  Ref<Image> first = NewImage("first"), second = NewImage("second");
  Ask(c, first, false);
  if (*c.id) {
    EXPECT_EQ(Shown(first), "") << "the answer is applied on a later frame";
  }
  engine_.RunFrames(2);
  Ask(c, second, c.forceSecond);
  engine_.RunFrames(2);
  EXPECT_EQ(network_->pictures.size(), c.requests);
  for (const std::string& url : network_->pictures)
    EXPECT_EQ(url, std::string(kService) + c.id + "/picture?width=100&height=100");
  EXPECT_EQ(Shown(first), c.shown);
  EXPECT_EQ(Shown(second), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SocialPictureTest,
    ::testing::Values(PictureCase{"OwnWithoutIdShowsTheDefault", false, "", false, false, kService, 0,
                                  "default avatar"},
                      PictureCase{"OwnIsKept", false, "fb-7", false, false, kService, 1,
                                  "picture https://pictures.example.org/fb-7/picture?width=100&height=100"},
                      PictureCase{"OwnForcedIsFetchedAgain", false, "fb-7", true, false, kService, 2,
                                  "picture https://pictures.example.org/fb-7/picture?width=100&height=100"},
                      PictureCase{"OtherIsKeptPerId", true, "fb-9", false, false, kService, 1,
                                  "picture https://pictures.example.org/fb-9/picture?width=100&height=100"},
                      PictureCase{"OwnRefusedLeavesTheImageAndAsksAgain", false, "fb-7", false, true, kService, 2, ""},
                      PictureCase{"OtherRefusedLeavesTheImageAndAsksAgain", true, "fb-9", false, true, kService, 2, ""},
                      PictureCase{"NoServiceNoRequest", true, "fb-9", false, false, "", 0, ""}),
    [](const ::testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

TEST_F(SocialPictureTest, ClearingTheOwnPictureFetchesItAgainAndAGoneImageIsLeftAlone) {
  assets_->SocialPictureService = kService;
  Ref<Image> image = NewImage("image");
  assets_->GetSpriteAvatarByFacebookId(image, Str("fb-7"), false);
  engine_.RunFrames(2);
  assets_->ClearAvatar();
  Ref<Image> gone = NewImage("gone");
  assets_->GetSpriteAvatarByFacebookId(gone, Str("fb-8"), false);
  EngineObject::Destroy(gone->GetGameObject());
  engine_.RunFrames(2);
  EXPECT_EQ(network_->pictures.size(), 2u);
  ASSERT_TRUE(assets_->avatar);
  EXPECT_EQ(assets_->avatar->Name(), "picture https://pictures.example.org/fb-8/picture?width=100&height=100");
}

TEST_F(SocialPictureTest, AnImageShowsItsLatestRequestsPictureWhateverOrderTheAnswersComeIn) {
  assets_->SocialPictureService = kService;
  network_->holdPictures = true;
  Ref<Image> image = NewImage("slot");
  // The image is given one player, then another, before either picture has come.
  assets_->GetSpriteOtherAvatarByFacebookId(image, Str("fb-1"));
  assets_->GetSpriteOtherAvatarByFacebookId(image, Str("fb-2"));
  network_->AnswerHeld(1);
  engine_.RunFrames(2);
  network_->AnswerHeld(0);
  engine_.RunFrames(2);
  EXPECT_EQ(Shown(image), "picture https://pictures.example.org/fb-2/picture?width=100&height=100");
  // The late picture is still kept for its player.
  ASSERT_EQ(assets_->avatarCache.count("fb-1"), 1u);

  // A kept picture shown at once also outranks a request still on its way.
  assets_->GetSpriteOtherAvatarByFacebookId(image, Str("fb-3"));
  assets_->GetSpriteOtherAvatarByFacebookId(image, Str("fb-1"));
  network_->AnswerHeld(2);
  engine_.RunFrames(2);
  EXPECT_EQ(Shown(image), "picture https://pictures.example.org/fb-1/picture?width=100&height=100");
}

}  // namespace
