// Small parts of the battle screen and of scene objects with sound: the fire-assist lamp hears the
// local rig's fire assist, and a sounding object's sources go to the effects group and fall
// silent while the bullet camera runs or enemy sounds are muted.
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "battle/player/CameraManager.h"
#include "battle/player/HudParts.h"
#include "battle/player/PlayerAim.h"
#include "engine/audio/Audio.h"
#include "framework/SoundManager.h"

namespace battle_test {
namespace {

class HudPartsTest : public RigFixture {
 protected:
  void TearDown() override {
    SoundManager::Instance = nullptr;
    CameraManager::Reset();
    Time::SetTimeScale(1);
    RigFixture::TearDown();
  }
};

TEST_F(HudPartsTest, TheFireAssistLampFollowsTheRigsFireAssist) {
  Ref<LocalPlayer> rig = MakeRig();
  ASSERT_TRUE(rig->FireAssist);
  Ref<GameObject> g = RectTransform::Create("UIFireAssist", nullptr);
  auto lamp = g->AddComponent<UIFireAssist>();
  lamp->myImage = g->AddComponent<Image>();
  engine.Step();
  for (auto [active, colour] : {std::pair<bool, Color>{true, Color::Red()}, {false, Color::White()}}) {
    rig->FireAssist->SocketO_FireAssist.Publish(active);
    EXPECT_EQ(lamp->myImage->color, colour) << active;
  }
}

TEST_F(HudPartsTest, SoundsGoToTheEffectsGroupAndFallSilentUnderTheBulletCamera) {
  Ref<GameObject> manager = GameObject::Create("SoundManager");
  Ref<SoundManager> sound = manager->AddComponent<SoundManager>();
  sound->soundSource = manager->AddComponent<AudioSource>();
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
  sound->soundMixerMaster = mixer->AddGroup("Sound");
  Ref<CameraManager> cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  cameras->MuteBotSound(true);

  Ref<GameObject> boat = GameObject::Create("Boat");
  boat->SetActive(false);
  boat->AddComponent<AudioSource>();
  Ref<GameObject> engineRoom = GameObject::Create("Engine", boat->GetTransform());
  engineRoom->AddComponent<AudioSource>();
  engineRoom->SetActive(false);
  auto handler = boat->AddComponent<HandleAudioSourceOutput>();
  handler->GetAudioSources();
  ASSERT_EQ(handler->audioSources.size(), 2u) << "inactive ones included";
  boat->SetActive(true);
  // Enemy sounds muted at enable time: silent at once, before any event.
  for (const Ref<AudioSource>& s : handler->audioSources) {
    EXPECT_EQ(s->OutputAudioMixerGroup(), sound->soundMixerMaster);
    EXPECT_FALSE(s->Enabled());
  }
  cameras->MuteBotSound(false);
  for (const Ref<AudioSource>& s : handler->audioSources) EXPECT_TRUE(s->Enabled());
  cameras->Enable(true);
  for (const Ref<AudioSource>& s : handler->audioSources) EXPECT_FALSE(s->Enabled());
  cameras->Enable(false);
  // Disabled, the object no longer follows the switches.
  boat->SetActive(false);
  cameras->Enable(true);
  for (const Ref<AudioSource>& s : handler->audioSources) EXPECT_TRUE(s->Enabled());
}

}  // namespace
}  // namespace battle_test
