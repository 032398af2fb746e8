/*
 * Measures in whole frames when a voice stops counting as playing, and checks how sources and
 * mixers refuse or clamp input. Sources advance with Engine::Step, so the timing tests start a
 * voice, step and read IsPlaying after the frame. The mixer test needs no engine at all.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "tests/engine/Fixtures.h"

using namespace engine_test;

namespace {

TEST(Audio, IsPlayingTurnsFalseOnTheFrameTheLastVoiceEnds) {
  // Clip of 1.2 s at 1/60 s frames: 72 frames at pitch 1, 36 at pitch 2.
  struct Case {
    const char* name;
    float pitch, timeScale;
    bool loop, oneShot, pauseFor10;
    int lastPlayingFrame;  // -1: still playing after 200 frames
  };
  // A 1.2 s clip ends during step 72, so frame 71 is the last that reads as playing; at pitch 2 it
  // lasts 0.6 s, giving 35. Pitch counts by magnitude, so -2 matches 2, and time scale 0 changes
  // nothing because voices run on unscaled time. A pause over frames 11 to 20 moves the end from
  // 71 to 81.
  const Case cases[] = {
      {"pitch 1", 1, 1, false, false, false, 71},
      {"pitch 2", 2, 1, false, false, false, 35},
      {"negative pitch", -2, 1, false, false, false, 35},
      {"time scale 0", 1, 0, false, false, false, 71},
      {"loop", 1, 1, true, false, false, -1},
      {"one-shot", 1, 1, false, true, false, 71},
      {"one-shot pitch 2", 2, 1, false, true, false, 35},
      {"paused 10 frames", 1, 1, false, false, true, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case; the previous one is gone by then, as two cannot exist
    // together.
    Engine engine;
    auto clip = std::make_shared<AudioClip>("shot", 1.2f);
    auto source = GameObject::Create("Gun")->AddComponent<AudioSource>();
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    Time::SetTimeScale(c.timeScale);
    if (c.oneShot) {
      source->PlayOneShot(clip, 0.5f);
    } else {
      source->SetClip(clip);
      source->Play();
    }
    int lastPlaying = 0;
    bool ended = false;
    for (int frame = 1; frame <= 200; ++frame) {
      if (c.pauseFor10 && frame == 11) source->Pause();
      if (c.pauseFor10 && frame == 21) source->UnPause();
      engine.Step();
      if (c.pauseFor10 && frame > 10 && frame <= 20) {
        EXPECT_FALSE(source->IsPlaying());
        // Skips the bookkeeping below, since otherwise the pause would set ended and the resumed
        // voice would be reported as playing again.
        continue;
      }
      if (source->IsPlaying()) {
        EXPECT_FALSE(ended) << "playing again after it ended, frame " << frame;
        lastPlaying = frame;
      } else {
        ended = true;
      }
    }
    if (c.lastPlayingFrame < 0) {
      EXPECT_EQ(lastPlaying, 200);
    } else {
      EXPECT_EQ(lastPlaying, c.lastPlayingFrame);
    }
  }
}

TEST(Audio, VoiceStartedInUpdateLastsItsFullLength) {
  class Starter : public Component {
   public:
    Ref<AudioSource> source;
    int startFrame = 3;

   protected:
    void Update() override {
      // Started inside frame 3, the voice does not use up that frame: 0.5 s is 30 frames, so it
      // still plays after frame 32 and has ended after frame 33.
      if (Time::FrameCount() == startFrame) source->PlayOneShot(std::make_shared<AudioClip>("beep", 0.5f));
    }
  };
  Engine engine;
  auto obj = GameObject::Create("Radio");
  auto source = obj->AddComponent<AudioSource>();
  obj->AddComponent<Starter>()->source = source;
  engine.RunFrames(3);
  EXPECT_TRUE(source->IsPlaying());
  engine.RunFrames(29);  // 0.5 s is 30 frames after frame 3
  EXPECT_TRUE(source->IsPlaying());
  engine.Step();
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(source->OneShotLog().size(), 1u);
  EXPECT_EQ(source->OneShotLog()[0].clip, "beep");
}

TEST(Audio, PlayOnAwakeStopOnDeactivateAndRefusals) {
  Engine engine;
  LogCapture logs;
  auto obj = GameObject::Create("Engine");
  // Deactivated before the source is added, so that waking, and with it play on awake, waits until
  // a clip has been set.
  obj->SetActive(false);
  auto source = obj->AddComponent<AudioSource>();
  source->SetClip(std::make_shared<AudioClip>("hum", 5.0f));
  source->Play();  // inactive: refused
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(logs.entries.size(), 1u);
  obj->SetActive(true);  // plays on awake
  EXPECT_TRUE(source->IsPlaying());
  engine.RunFrames(10);
  obj->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  obj->SetActive(true);
  source->PlayOneShot(nullptr);
  EXPECT_EQ(logs.entries.size(), 2u);
  source->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST(Audio, MixerParametersAndGroups) {
  auto mixer = AudioMixer::Create("Main");
  mixer->DeclareParameter("SoundVolume", 0.0f);
  // Starts at 1 so that reading 0 proves GetFloat wrote the value.
  float v = 1;
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80.0f));
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, -80.0f);
  EXPECT_FALSE(mixer->SetFloat("MusicVolume", 1.0f));
  EXPECT_FALSE(mixer->GetFloat("MusicVolume", v));
  // Clearing goes back to the declared default of 0 and keeps the parameter declared, so the next
  // read still succeeds.
  EXPECT_TRUE(mixer->ClearFloat("SoundVolume"));
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_THROW(mixer->DeclareParameter("SoundVolume"), DuplicateKeyError);

  auto sfx = mixer->AddGroup("SFX");
  auto guns = mixer->AddGroup("Guns", sfx);
  mixer->AddGroup("Music");
  EXPECT_EQ(guns->Path(), "Master/SFX/Guns");
  auto found = mixer->FindMatchingGroups("SFX");
  // The search matches anywhere in the path, so Master/SFX/Guns is found through its parent's name
  // and follows it in the result.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], guns);
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
  auto other = AudioMixer::Create("Other");
  // A parent group must belong to the same mixer; sfx comes from the first one.
  EXPECT_THROW(other->AddGroup("X", sfx), ArgumentError);
}

}  // namespace
