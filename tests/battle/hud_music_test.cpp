// The battle music in a main-mode battle offline: the stage's plan plays its opening clip after
// its delay, then its loop clip with the pause between plays; a battle outside the modes against
// the bots, a plan that is off and a playlist whose clips are all missing play nothing.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/hud/UIMusic.h"
#include "framework/SoundManager.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;

class MusicTest : public ModeFixture {
 protected:
  void TearDown() override {
    SoundManager::Instance = nullptr;
    ModeFixture::TearDown();
  }
  // The sound manager of the app, with the battle music clips 0 (5 s) and 1 (4 s).
  void HoldSoundManager() {
    Ref<GameObject> g = GameObject::Create("SoundManager");
    EngineObject::DontDestroyOnLoad(g);
    Ref<SoundManager> sound = g->AddComponent<SoundManager>();
    sound->audioClips = NewArray<AudioClipRef>();
    sound->audioClips->push_back(std::make_shared<AudioClip>("opening", 5));
    sound->audioClips->push_back(std::make_shared<AudioClip>("loop", 4));
  }
  void Plan(bool on, std::vector<int32_t> playlist = {}) {
    auto plan = New<BM::BackgroundMusic>();
    plan->On = on;
    plan->TimeOn = 2;
    plan->Repeat = 3;
    plan->Index = 1;
    plan->StartIndex = 0;
    plan->BackgroundMusicItems = NewList<Ref<BM::BackgroundMusicItem>>();
    for (int32_t i : playlist) plan->BackgroundMusicItems->push_back(New<BM::BackgroundMusicItem>(i, 1.0f, 2.0f));
    Level()->BackgroundMusic = plan;
  }
  Ref<AudioSource> Music() {
    Ref<UIMusic> music = EngineObject::FindObjectOfType<UIMusic>(true);
    return music ? music->audioSource : nullptr;
  }
  std::string Playing() {
    Ref<AudioSource> source = Music();
    return source && source->IsPlaying() && source->Clip() ? source->Clip()->Name() : "";
  }
};

TEST_F(MusicTest, TheOpeningPlaysAfterItsDelayThenTheLoopWithItsPause) {
  HoldSoundManager();
  Plan(true);
  StartModeBattle();
  ASSERT_TRUE(Music());
  const float start = Time::TimeSinceStart();
  auto at = [&](float t) { RunSeconds(start + t - Time::TimeSinceStart()); };
  at(1.9f);
  EXPECT_EQ(Playing(), "");
  at(2.1f);
  EXPECT_EQ(Playing(), "opening");
  at(7.2f);
  EXPECT_EQ(Playing(), "loop");
  at(11.3f);
  EXPECT_EQ(Playing(), "");
  at(14.4f);
  EXPECT_EQ(Playing(), "loop");
}

TEST_F(MusicTest, NothingPlaysOutsideTheBotBattlesWhenOffOrWithoutTheClips) {
  struct Case {
    const char* name;
    E::ModeType mode;
    bool on;
    std::vector<int32_t> playlist;
  } cases[] = {{"a player-versus-player mode", static_cast<E::ModeType>(1), true, {}},
               {"the plan off", E::ModeType::ShoreHold, false, {}},
               {"a playlist of missing clips", E::ModeType::ShoreHold, true, {7, 9}}};
  HoldSoundManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan(c.on, c.playlist);
    player->ModeType = c.mode;
    StartModeBattle();
    ASSERT_TRUE(Music());
    bool played = false;
    for (int f = 0; f < static_cast<int>(12 / kFrame); ++f) {
      engine.Step();
      played = played || !Playing().empty();
    }
    EXPECT_FALSE(played);
  }
}

}  // namespace
}  // namespace battle_test
