/*
 * Checks how sound settings become mixer levels, how background music stacks, and when a voice
 * line may be given out. The sound tests share a fixture that builds an engine over a temporary
 * prefs folder and wires a manager to real mixers, so results are read back from the mixers and
 * sources themselves. Settings have to be stored before the manager's first frame, which is when
 * it applies them. The voice tests run a bare engine and step its frames to move the clock that
 * the no-repeat rule depends on.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "framework/SoundManager.h"
#include "framework/VoiceManager.h"

namespace fs = std::filesystem;

namespace {

// The starting value is one no test expects, so a failed read cannot pass for a level. EXPECT is
// used because ASSERT cannot return from a function that has a result.
float Param(const std::shared_ptr<AudioMixer>& mixer, const char* name) {
  float v = 1234;
  EXPECT_TRUE(mixer->GetFloat(name, v));
  return v;
}

// A scene with a sound manager wired to two real mixers and three sources; prefs in a temp folder.
class SoundScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs running side by side out of each other's
    // prefs.
    root_ = fs::temp_directory_path() / ("shorehold_sound_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same name may have left, so a test that expects no
    // stored value finds none.
    fs::remove_all(root_);
    fs::create_directories(root_);
    engine_.emplace();
    Application::SetPersistentDataPath(root_.string());
    // Instance is static and outlives a test, so it is cleared on both sides of one.
    SoundManager::Instance = nullptr;
  }
  void TearDown() override {
    // The engine ends first, while the folder its data path names still exists.
    engine_.reset();
    SoundManager::Instance = nullptr;
    fs::remove_all(root_);
  }

  // The manager's object is created inactive, wired, then activated (so its first frame reads
  // the stored settings).
  Ref<SoundManager> MakeManager() {
    Ref<GameObject> g = GameObject::Create("SoundManager");
    g->SetActive(false);
    auto m = g->AddComponent<SoundManager>();
    m->soundBtnSource = g->AddComponent<AudioSource>();
    m->soundSource = g->AddComponent<AudioSource>();
    m->musicSource = g->AddComponent<AudioSource>();
    // Otherwise activating the object could start the sources, and the IsPlaying checks would not
    // show what the manager did.
    for (const auto& s : {m->soundBtnSource, m->soundSource, m->musicSource}) s->SetPlayOnAwake(false);
    master = AudioMixer::Create("Master");
    // The starting value 5 lies above the 0 that Level tops out at, so a parameter still at 5 is
    // one the manager has not written.
    for (const char* p : {"MusicVolume", "SoundVolume", "EnviromentVolume", "BattleMusicVolume"})
      master->DeclareParameter(p, 5);
    bullets = AudioMixer::Create("BulletLine");
    bullets->DeclareParameter("SoundVolume", 5);
    m->mixerMaster = master;
    m->bulletLineMaster = bullets;
    g->SetActive(true);
    return m;
  }

  fs::path root_;
  // Optional, so that SetUp can build it after the folder and TearDown can end it before the
  // folder goes.
  std::optional<Engine> engine_;
  std::shared_ptr<AudioMixer> master, bullets;
};

TEST(SoundLevel, StraightLineWithSilenceBelowMinus29) {
  // The line is 30 * v - 30: 0.5 gives -15 and 0.8 gives -6. At 0.03 it would give -29.1, below
  // the cut, so the result is -80. Input past either end is held: 1.5 gives 0 and -1 gives -80.
  const std::pair<float, float> cases[] = {{0, -80},   {0.03f, -80}, {0.05f, -28.5f}, {0.5f, -15},
                                           {0.8f, -6}, {1, 0},       {1.5f, 0},       {-1, -80}};
  for (auto [v, dB] : cases) EXPECT_NEAR(SoundManager::Level(v), dB, 1e-4f) << v;
}

TEST_F(SoundScene, FirstFrameAppliesStoredSettings) {
  // Go by the expected level and not by the key's name: with 1 stored here, the music parameter
  // ends at -80.
  PlayerPrefs::SetInt("musicEnable", 1);
  PlayerPrefs::SetFloat("enviroment", 0.5f);
  auto m = MakeManager();
  EXPECT_EQ(SoundManager::Instance, m);
  engine_->Step();
  EXPECT_EQ(Param(master, "MusicVolume"), -80);
  // No stored sound level: the default is stored and applied.
  EXPECT_NEAR(Param(master, "SoundVolume"), -6, 1e-4f);
  // The sound level goes to both mixers: the default 0.8 gives 30 * 0.8 - 30 = -6 on each.
  EXPECT_NEAR(Param(bullets, "SoundVolume"), -6, 1e-4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound", 0), 0.8f);
  EXPECT_NEAR(Param(master, "EnviromentVolume"), -15, 1e-4f);
  // The battle-music level is left to the settings layer.
  EXPECT_EQ(Param(master, "BattleMusicVolume"), 5);
  // The settings layer reaches the manager through the volume interface.
  SoundVolumes::Current()->SetVolumeBattleMusic(1);
  EXPECT_EQ(Param(master, "BattleMusicVolume"), 0);
}

TEST_F(SoundScene, SilencedSoundKeepsTheButtonSourceAtTheStoredLevel) {
  PlayerPrefs::SetFloat("sound", 0.6f);
  auto m = MakeManager();
  engine_->Step();
  m->SetVolumeSound(0);
  EXPECT_EQ(Param(master, "SoundVolume"), -80);
  EXPECT_EQ(Param(bullets, "SoundVolume"), -80);
  // The source takes the stored 0.6 as a plain volume, not as decibels, and setting the level to 0
  // does not pull it down.
  EXPECT_FLOAT_EQ(m->soundBtnSource->Volume(), 0.6f);
  // A missing mixer is tolerated.
  m->bulletLineMaster = nullptr;
  m->SetVolumeSound(1);
  EXPECT_EQ(Param(master, "SoundVolume"), 0);
}

TEST_F(SoundScene, MusicStackResumesTheMusicBelow) {
  auto m = MakeManager();
  engine_->Step();
  auto a = std::make_shared<AudioClip>("A", 100), b = std::make_shared<AudioClip>("B", 100);
  SoundManager::PlaySound(SoundDefine{SoundType::BackgroundMusic, true, a});
  // Half a second into A, so that resuming it later can be told from starting it over.
  engine_->RunFrames(30);
  SoundManager::PlaySound(SoundDefine{SoundType::BackgroundMusic, false, b});
  EXPECT_EQ(m->musicSource->Clip(), b);
  EXPECT_FALSE(m->musicSource->Loop());
  EXPECT_TRUE(m->musicSource->IsPlaying());
  // A button define does not touch the stack.
  SoundManager::StopSound(SoundDefine{SoundType::Button, false, a});
  // The count stays at two although the button define carries A, a clip that is on the stack.
  EXPECT_EQ(m->MusicStack().size(), 2u);
  SoundManager::StopSound(SoundDefine{SoundType::BackgroundMusic, false, b});
  EXPECT_EQ(m->musicSource->Clip(), a);
  // The loop flag comes back from A's own entry; B had switched it off on the source they share.
  EXPECT_TRUE(m->musicSource->Loop());
  // The music below starts again from its beginning, not from the half second it had reached.
  EXPECT_NEAR(m->musicSource->Time(), 0, 1e-6f);
  // A was pushed with loop set and is stopped here without it, so the flag need not match.
  SoundManager::StopSound(SoundDefine{SoundType::BackgroundMusic, false, a});
  EXPECT_FALSE(m->musicSource->IsPlaying());
  // Stopping once more on an empty stack has no effect.
  SoundManager::StopSound(SoundDefine{SoundType::BackgroundMusic, false, a});
  EXPECT_TRUE(m->MusicStack().empty());
  // Other kinds play once on the button source; effects on the effect source.
  SoundManager::PlaySound(SoundDefine{SoundType::Toggle, false, a});
  ASSERT_EQ(m->soundBtnSource->OneShotLog().size(), 1u);
  SoundManager::PlaySound(b, 0.25f);
  ASSERT_EQ(m->soundSource->OneShotLog().size(), 1u);
  EXPECT_FLOAT_EQ(m->soundSource->OneShotLog()[0].volumeScale, 0.25f);
  EXPECT_TRUE(SoundManager::SoundIsPlaying());
  SoundManager::PlaySound(nullptr, 1);
  // The count is unchanged: a null clip is dropped before it reaches the source.
  EXPECT_EQ(m->soundSource->OneShotLog().size(), 1u);
}

class ScriptedTheme : public SoundThemeSource {
 public:
  // Null until a test fills it, which stands for a package that has no clips yet.
  Array<AudioClipRef> clips;
  int asked = 0;
  Array<AudioClipRef> GetAllBundleSoundTheme() override {
    ++asked;
    return clips;
  }
};

// An empty answer is not kept, so the first two calls both ask the theme. The third ask returns
// clips, and these are kept: the two calls after it, with indexes outside the array, return null
// without asking again.
TEST_F(SoundScene, BattleMusicAskedAgainUntilThePackageGivesClips) {
  auto m = MakeManager();
  auto theme = std::make_shared<ScriptedTheme>();
  SoundThemeSource::SetCurrent(theme);
  EXPECT_EQ(m->GetBattleMusicByIndex(0), nullptr);
  EXPECT_EQ(m->GetBattleMusicByIndex(0), nullptr);
  EXPECT_EQ(theme->asked, 2);
  auto c0 = std::make_shared<AudioClip>("battle0"), c1 = std::make_shared<AudioClip>("battle1");
  theme->clips = NewArray<AudioClipRef>({c0, c1});
  EXPECT_EQ(m->GetBattleMusicByIndex(1), c1);
  EXPECT_EQ(m->GetBattleMusicByIndex(2), nullptr);
  EXPECT_EQ(m->GetBattleMusicByIndex(-1), nullptr);
  EXPECT_EQ(theme->asked, 3);
  // The current theme is global, so it is taken out again before another test can meet it.
  SoundThemeSource::SetCurrent(nullptr);
}

// Most of these calls have no result to check; the test passes if they return quietly while
// Instance is null.
TEST(SoundManagerStatics, NothingWithoutAManager) {
  Engine engine;
  SoundManager::Instance = nullptr;
  auto clip = std::make_shared<AudioClip>("x");
  SoundManager::PlaySound(SoundDefine{SoundType::BackgroundMusic, true, clip});
  SoundManager::PlaySound(clip, 1);
  SoundManager::StopSound();
  SoundManager::MuteAudio(true);
  SoundManager::SetMuteSound(true);
  EXPECT_FALSE(SoundManager::SoundIsPlaying());
}

// The no-repeat gate on the frame clock: 60 frames of 1/60 s make a second.
TEST(VoiceManager, NoRepeatWithinFiveSeconds) {
  Engine engine;
  auto g = GameObject::Create("voices");
  auto vm = g->AddComponent<VoiceManager>();
  auto a = std::make_shared<AudioClip>("A"), b = std::make_shared<AudioClip>("B");
  vm->callTeamMoves = NewArray<AudioClipRef>({a, b});
  engine.RunFrames(600);  // 10 s
  // A set, because the order of the two picks is not fixed; that both names appear shows the
  // second call avoided the first one's clip.
  std::set<std::string> first{vm->GetCallTeamMove()->Name(), vm->GetCallTeamMove()->Name()};
  EXPECT_EQ(first, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(vm->GetCallTeamMove(), nullptr);
  // 299 frames are about 4.98 s, just short of the limit; the next one makes 5 s, which already
  // counts as enough.
  engine.RunFrames(299);
  EXPECT_EQ(vm->GetCallTeamMove(), nullptr);
  engine.RunFrames(1);  // exactly 5 s after the hand-out
  EXPECT_NE(vm->GetCallTeamMove(), nullptr);
  // Lines are told apart by name: a second clip named A shares A's entry.
  vm->callTeamFires = NewArray<AudioClipRef>({a, std::make_shared<AudioClip>("A")});
  EXPECT_NE(vm->GetCallTeamFire(), nullptr);
  EXPECT_EQ(vm->GetCallTeamFire(), nullptr);
  // Empty arrays give nothing.
  EXPECT_EQ(vm->GetSuicide(), nullptr);
  EXPECT_EQ(vm->GetSoundDead(), nullptr);
  vm->takeDamages = NewArray<AudioClipRef>({a});
  // GetSoundDead draws from takeDamages. The name A was given out by GetCallTeamFire in this same
  // frame, yet it does not hold this call back.
  EXPECT_EQ(vm->GetSoundDead(), a);
  EXPECT_EQ(VoiceManager::Instance(), vm);
}

// A voice that is speaking holds every other back.
class FakeVoice : public Component {
 public:
  Ref<AudioSource> source;
  // True means idle and able to speak. A missing source gives false, and it is tested before the
  // calls that would dereference it.
  bool CanPlay() { return IsActiveAndEnabled() && source && source->Enabled() && !source->IsPlaying(); }
};

TEST(VoiceManager, GateRefusesWhileAVoicePlays) {
  Engine engine;
  auto vm = GameObject::Create("voices")->AddComponent<VoiceManager>();
  // With no listener there is nobody to object, so the gate is open.
  EXPECT_TRUE(vm->SocketO_ConditionPlayVoice.IsCan());
  auto g = GameObject::Create("enemy");
  auto voice = g->AddComponent<FakeVoice>();
  voice->source = g->AddComponent<AudioSource>();
  voice->source->SetPlayOnAwake(false);
  // Kept in a variable because the same predicate is needed again to remove the listener.
  VelmorFW::EventDriven::TED_ConditionMessage::Predicate pred = VelmorFW::EventDriven::Bind<&FakeVoice::CanPlay>(voice);
  vm->SocketO_ConditionPlayVoice.AddListener(pred);
  EXPECT_TRUE(vm->SocketO_ConditionPlayVoice.IsCan());
  voice->source->SetClip(std::make_shared<AudioClip>("line", 1));
  voice->source->Play();
  EXPECT_FALSE(vm->SocketO_ConditionPlayVoice.IsCan());
  // The clip lasts 1 s, so after 1.1 s it has ended and the gate opens without being told.
  engine.RunFor(1.1f);
  EXPECT_TRUE(vm->SocketO_ConditionPlayVoice.IsCan());
  vm->SocketO_ConditionPlayVoice.RemoveListener(pred);
}

}  // namespace
