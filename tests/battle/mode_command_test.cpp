// The headless battle behind the battle command: what it prints, the result file and the trace
// it writes, the player's kills by the rays of its machine gun, and the clear errors for a map it
// cannot play and a player without a weapon.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UISetting.h"
#include "battle/mode/BaseTurret.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/HeadlessBattle.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "services/SignInNotices.h"
#include "services/download/VMF_AssetBundleManager.h"

namespace battle_test {
namespace {

class HeadlessBattleTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    BattleScene::Register();
    MapScenes::Register("scene_ShoreHold1", FixtureSidecar());
    config->BattleConfig->MapConfigs = NewList<Ref<BM::MapConfig>>();
    for (const Ref<BM::MapConfig>& r : FixtureMapRecords()) config->BattleConfig->MapConfigs->push_back(r);
    CarryMachineGun();
  }
  std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  struct Played {
    HeadlessBattle::Outcome outcome;
    std::string out;
    fs::path folder;
  };
  // A battle on the fixture map of `seed` (none: its number on the data folder), its files in the
  // folder `name` of the data folder.
  Played PlayInto(std::optional<uint64_t> seed, const std::string& name) {
    HeadlessBattle::Options options;
    options.map = "scene_ShoreHold1";
    options.seed = seed;
    options.pictureSize = 64;
    options.outDir = (Persistent() / name).string();
    std::ostringstream out;
    Played played;
    played.outcome = HeadlessBattle::Play(options, out);
    played.out = out.str();
    played.folder = options.outDir;
    return played;
  }
};

TEST_F(HeadlessBattleTest, ABattleWritesItsResultAndTrace) {
  HoldAccount(1, 0, 1000);
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.seed = 7;
  options.pictureSize = 256;
  options.outDir = (Persistent() / "run").string();
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  ASSERT_TRUE(outcome.error.empty()) << outcome.error;
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 0) << out.str();
  EXPECT_NE(out.str().find("round 1/3: kills left kind 0: 3"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("round 3/3: kills left kind 0: 4"), std::string::npos);
  EXPECT_NE(out.str().find("result: won, rounds 3/3, stars 3, cash 150, exp 50"), std::string::npos);
  // What the offline database answered, and the account once the answer is applied.
  EXPECT_NE(out.str().find("answer (offline database): cash 1150, gold 0, energy 10; account level 1, exp 50"),
            std::string::npos);

  std::ifstream file(fs::path(options.outDir) / "result.json");
  nlohmann::json result = nlohmann::json::parse(file);
  EXPECT_EQ(result["won"], true);
  EXPECT_EQ(result["seed"], 7);
  EXPECT_EQ(result["rounds"].size(), 3u);
  EXPECT_EQ(result["roundsCleared"], 3);
  EXPECT_EQ(result["killsByKind"], nlohmann::json({{"0", 9}, {"2", 1}}));
  EXPECT_EQ(result["stars"], 3);
  EXPECT_EQ(result["request"]["Cash"], 150);
  EXPECT_EQ(result["request"]["Exp"], 50);
  EXPECT_EQ(result["answer"]["NewCash"], 1150);

  // Every kill is the player's, by a hit of its gun's rays: the hit that took the bot's last
  // health, after a shot of the player's.
  int rounds = 0, kills = 0, shots = 0;
  std::map<int, int> lastHitHealth;
  for (const std::string& line : Lines(fs::path(options.outDir) / "trace.jsonl")) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["ev"] == "round" && j["state"] == "start") ++rounds;
    if (j["ev"] == "shot" && j["by"] == "player") ++shots;
    if (j["ev"] == "hit" && j["by"] == "player") lastHitHealth[j["id"].get<int>()] = j["health"].get<int>();
    if (j["ev"] == "kill") {
      ++kills;
      EXPECT_EQ(j["by"], "player") << line;
      auto hit = lastHitHealth.find(j["id"].get<int>());
      ASSERT_NE(hit, lastHitHealth.end()) << line;
      EXPECT_LE(hit->second, 0) << line;
      EXPECT_GT(shots, 0);
      lastHitHealth.erase(hit);
    }
  }
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(kills, 10);
  // A rifleman takes three body rounds (55 each through armour 5), the officer more.
  EXPECT_GE(shots, 30);
  // A picture at each round end, its legend naming the round that ended (the mode has moved on).
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "round-" + std::to_string(k) + ".png";
    EXPECT_TRUE(fs::exists(fs::path(options.outDir) / name)) << k;
    EXPECT_NE(out.str().find(name + " (round " + std::to_string(k) + "/3)"), std::string::npos) << out.str();
  }
  // The trace holds what the pictures draw beside the bots: the manned turret, its house points,
  // the view at each picture, and what each of the player's shots ended on.
  std::map<std::string, int> seen;
  for (const std::string& line : Lines(fs::path(options.outDir) / "trace.jsonl")) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["ev"] == "turret" && j["manned"] == true) ++seen["manned"];
    if (j["ev"] == "house") ++seen["house " + j["role"].get<std::string>()];
    if (j["ev"] == "view") ++seen["view"];
    if (j["ev"] == "shot" && j["by"] == "player") ++seen["out " + j["out"].get<std::string>()];
  }
  EXPECT_EQ(seen["manned"], 1);
  EXPECT_GT(seen["house spawn"], 0);
  EXPECT_EQ(seen["view"], 3);
  EXPECT_GT(seen["out head"] + seen["out body"], 9);
}

// The battle's files stay inside the folder they are held to: a link planted for the battle's
// folder or for result.json leads nothing out, and the pictures of the battle before are gone.
// Nothing a battle leaves in the engine or the process shifts the next one: each sequence is
// played on one engine, a battle after another, and every seed played again gives the trace of its
// first play there, while two seeds in a row give two battles. So too with the device clock on the
// system's, as the main job and the battle command run: the battle keeps its frame clock whatever
// the device clock reads.
struct SeedSequence {
  std::vector<uint64_t> seeds;
  bool systemClock = false;
};
class HeadlessBattleReplayTest : public HeadlessBattleTest, public ::testing::WithParamInterface<SeedSequence> {
 protected:
  void TearDown() override {
    DeviceClock::FollowSystemClock(false);
    HeadlessBattleTest::TearDown();
  }
};

TEST_P(HeadlessBattleReplayTest, ASeedPlayedAgainAfterOtherBattlesGivesItsFirstTrace) {
  HoldAccount(1, 0, 1000);
  DeviceClock::FollowSystemClock(GetParam().systemClock);
  std::map<uint64_t, std::vector<std::string>> firstTrace;
  std::optional<uint64_t> previousSeed;
  std::vector<std::string> previous;
  int played = 0;
  for (uint64_t seed : GetParam().seeds) {
    const std::string name = "battle-" + std::to_string(++played) + "-seed-" + std::to_string(seed);
    const Played battle = PlayInto(seed, name);
    EXPECT_EQ(HeadlessBattle::ExitStatus(battle.outcome), 0) << name << "\n" << battle.out;
    const std::vector<std::string> trace = Lines(battle.folder / "trace.jsonl");
    ASSERT_FALSE(trace.empty()) << name;
    if (previousSeed && *previousSeed != seed) {
      EXPECT_NE(trace, previous) << name << ": another seed, another battle";
    }
    previousSeed = seed;
    previous = trace;
    const auto [first, isFirst] = firstTrace.emplace(seed, trace);
    if (isFirst) continue;
    const std::vector<std::string>& expected = first->second;
    const auto [want, got] = std::mismatch(expected.begin(), expected.end(), trace.begin(), trace.end());
    EXPECT_TRUE(want == expected.end() && got == trace.end())
        << name << " differs from the first battle of seed " << seed << " at trace line "
        << (want - expected.begin()) + 1 << "\n  first: " << (want != expected.end() ? *want : "(ended)")
        << "\n  now:   " << (got != trace.end() ? *got : "(ended)");
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, HeadlessBattleReplayTest,
                         ::testing::Values(SeedSequence{{7, 3, 7}}, SeedSequence{{1, 2, 1}}, SeedSequence{{2, 1, 2}},
                                           SeedSequence{{3, 3}}, SeedSequence{{4, 7, 1, 4}},
                                           SeedSequence{{7, 3, 7}, true}),
                         [](const ::testing::TestParamInfo<SeedSequence>& info) {
                           std::string name = "Seeds";
                           for (uint64_t seed : info.param.seeds) name += "_" + std::to_string(seed);
                           return info.param.systemClock ? name + "_OnTheSystemClock" : name;
                         });

// The menus' map loading brings the battle's scene in itself. A battle begun before that plays on
// the scene it brought, built once with the battle's seed: the trace is the one the battle gives
// that builds its own scene, and a dialog opened in the scene's first frames (a notice of the
// realtime hub) is the battle's, answered on the scene the battle ends on.
TEST_F(HeadlessBattleTest, ABattleBegunBeforeTheMapLoadingBringsItsScenePlaysOnThatScene) {
  HoldAccount(1, 0, 1000);
  const Played own = PlayInto(7, "own");
  ASSERT_EQ(HeadlessBattle::ExitStatus(own.outcome), 0) << own.out;
  for (const bool notice : {false, true}) {
    SCOPED_TRACE(notice ? "with a notice in the first frames" : "without a notice");
    HeadlessBattle::Options options;
    options.map = "scene_ShoreHold1";
    options.seed = 7;
    options.pictureSize = 64;
    options.outDir = (Persistent() / (notice ? "brought-notice" : "brought")).string();
    std::ostringstream out;
    const auto begun = HeadlessBattle::Begin(options, out);
    SceneManager::LoadSceneAsync("scene_ShoreHold1");
    for (int frame = 0; frame < 10 && BattleContext::Waiting(); ++frame) engine.Step();
    ASSERT_FALSE(BattleContext::Waiting()) << "the scene brought in is the battle's";
    const Ref<UIManager> hud = UIManager::Instance();
    ASSERT_TRUE(hud);
    if (notice) hud->ShowPopupOk(Str("A notice of the first frames"));
    const HeadlessBattle::Outcome outcome = HeadlessBattle::Play(begun, out);
    ASSERT_EQ(HeadlessBattle::ExitStatus(outcome), 0) << out.str();
    EXPECT_EQ(UIManager::Instance(), hud) << "the battle ended on the scene the loading brought";
    EXPECT_EQ(out.str().find("dialog: A notice of the first frames") != std::string::npos, notice) << out.str();
    if (!notice) {
      EXPECT_EQ(Lines(fs::path(options.outDir) / "trace.jsonl"), Lines(own.folder / "trace.jsonl"));
    }
  }
}

// A battle given no seed takes its number on the data folder as its random source, the folder
// counting every battle begun on it in its preferences (a chosen seed's too): the battle after one
// is another, and a fresh folder's first battle is the one seed 1 gives.
TEST_F(HeadlessBattleTest, ABattleWithoutASeedTakesItsNumberOnTheDataFolder) {
  HoldAccount(1, 0, 1000);
  auto play = [&](std::optional<uint64_t> seed, const std::string& name, uint64_t expected, const std::string& line) {
    const Played played = PlayInto(seed, name);
    EXPECT_TRUE(played.outcome.error.empty()) << played.outcome.error;
    EXPECT_NE(played.out.find("battle: map scene_ShoreHold1, mode main, " + line + "\n"), std::string::npos)
        << name << "\n"
        << played.out;
    std::ifstream file(played.folder / "result.json");
    EXPECT_EQ(nlohmann::json::parse(file)["seed"], expected) << name;
    return Lines(played.folder / "trace.jsonl");
  };
  const std::vector<std::string> first = play(std::nullopt, "first", 1, "seed 1 (the data folder's battle 1)");
  EXPECT_NE(play(std::nullopt, "second", 2, "seed 2 (the data folder's battle 2)"), first)
      << "a battle played after another is a new one";
  play(7, "chosen", 7, "seed 7 (chosen; the data folder's battle 3)");
  play(std::nullopt, "fourth", 4, "seed 4 (the data folder's battle 4)");
  std::ifstream prefs(Persistent() / "prefs.txt");
  const std::string kept((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
  EXPECT_NE(kept.find("i BattlesBegun 4\n"), std::string::npos) << kept;
}

// Every round's picture is refused (a folder stands where each would go): each refusal is said,
// and the battle still goes on to its end screen, sends its result and is rewarded.
TEST_F(HeadlessBattleTest, PicturesThatCannotBeWrittenCostNotTheBattle) {
  HoldAccount(1, 0, 1000);
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.seed = 7;
  options.pictureSize = 64;
  options.outDir = (Persistent() / "refusing").string();
  for (const char* name : {"round-1.png", "round-2.png", "round-3.png"}) {
    fs::create_directories(fs::path(options.outDir) / name / "inside");
  }
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  EXPECT_TRUE(outcome.error.empty()) << outcome.error;
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 0) << out.str();
  EXPECT_TRUE(outcome.sent);
  EXPECT_NE(out.str().find("picture: round-1.png could not be written: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("answer (offline database): cash 1150"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(fs::path(options.outDir) / "result.json"));
}

TEST_F(HeadlessBattleTest, PlantedLinksLeadNoneOfTheBattlesFilesOut) {
  HoldAccount(1, 0, 1000);
  const fs::path keep = Persistent() / "keep", outside = Persistent() / "outside";
  fs::create_directories(keep);
  fs::create_directories(outside);
  std::ofstream(outside / "theirs.json") << "theirs";
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.limitSeconds = 0.5f;  // before the first bot comes
  options.outWithin = keep.string();
  options.outDir = (keep / "battle").string();
  std::ostringstream out;

  fs::create_directory_symlink(outside, keep / "battle");
  HeadlessBattle::Outcome linkedFolder = HeadlessBattle::Play(options, out);
  EXPECT_NE(linkedFolder.error.find("the battle's folder " + options.outDir + " cannot be used: "), std::string::npos)
      << linkedFolder.error;

  fs::remove(keep / "battle");
  fs::create_directories(keep / "battle");
  fs::create_symlink(outside / "theirs.json", keep / "battle" / "result.json");
  std::ofstream(keep / "battle" / "round-7.png") << "an earlier battle's";
  fs::create_symlink(outside / "theirs.json", keep / "battle" / "at-2.png");
  HeadlessBattle::Outcome linkedFile = HeadlessBattle::Play(options, out);
  EXPECT_NE(linkedFile.error.find("the battle's files could not be written: "), std::string::npos) << linkedFile.error;
  EXPECT_NE(linkedFile.error.find("result.json"), std::string::npos) << linkedFile.error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(keep / "battle" / "round-7.png")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(keep / "battle" / "at-2.png")));

  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(outside)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"theirs.json"}) << "nothing written outside";
  EXPECT_EQ(Lines(outside / "theirs.json"), std::vector<std::string>{"theirs"});
}

// A turret of a content package: its pivots and seat, as the packaged ones have them.
Ref<GameObject> PackagedTurret() {
  Ref<GameObject> root = GameObject::Create("Turret");
  auto turret = root->AddComponent<ShoreHold::BaseTurret>();
  turret->RotationX = GameObject::Create("RotationX", root->GetTransform())->GetTransform();
  turret->RotationY = GameObject::Create("RotationY", turret->RotationX)->GetTransform();
  turret->GunSpawnPoint = GameObject::Create("GunSpawnPoint", turret->RotationY)->GetTransform();
  return root;
}

TEST_F(HeadlessBattleTest, TheTurretChosenIsMannedFromItsPackageOrElseTurretOne) {
  // Turrets 4 and 5 are configured; only 4's package is in the data folder.
  for (int32_t id : {4, 5}) {
    auto turret = New<BM::Turret>();
    turret->Id = id;
    auto level = New<BM::TurretUpgradeInfo>();
    level->TurretParam = New<BM::TurretParam>();
    level->TurretParam->Health = 700 + id;
    turret->UpgradeInfos = NewList<Ref<BM::TurretUpgradeInfo>>({level});
    config->Turrets->push_back(turret);
  }
  AssetFactories::RegisterTemplate("Turrets.FP.Turret4", &PackagedTurret);
  std::ofstream(Persistent() / "fp_turret4")
      << R"({"templates": [{"name": "PackagedTurret", "factory": "Turrets.FP.Turret4"}]})";
  EngineObject::DontDestroyOnLoad(
      GameObject::Create("AssetBundles")->AddComponent<VMF_AssetBundleManager>()->GetGameObject());

  struct Case {
    int32_t turret;
    std::string error, model;
    int health;
  } cases[] = {{4, "", "PackagedTurret(Clone)", 704},
               {5, "", "Turrets/FP/Turret1(Clone)", 705},
               {2, "turret 2 is not in the configuration", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turret);
    HeadlessBattle::Options options;
    options.map = "scene_ShoreHold1";
    options.turret = c.turret;
    options.limitSeconds = 0.5f;  // before the first bot comes
    std::ostringstream out;
    HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
    EXPECT_EQ(outcome.error, c.error);
    if (!c.error.empty()) continue;
    Ref<ShoreHold::ModeShoreHoldManager> manager = ShoreHold::ModeShoreHoldManager::Instance();
    ASSERT_TRUE(manager && manager->turret);
    EXPECT_EQ(manager->turret->GetGameObject()->Name(), c.model);
    EXPECT_EQ(InfoExtensions::GetHealth(), c.health) << "the turret's first level";
    // The player sits in the turret.
    EXPECT_TRUE(PlayerManager::myPlayer->IsChildOf(*manager->turret->GetTransform()));
  }
}

TEST_F(HeadlessBattleTest, ABattleThatCannotStartIsAClearError) {
  struct Case {
    const char* map;
    bool armed;
    const char* error;
  } cases[] = {{"scene_Nowhere", true, "map scene_Nowhere has no map file (data/maps/scene_Nowhere.json)"},
               {"scene_ShoreHold1", false, "the account carries no weapon for map scene_ShoreHold1"}};
  for (const Case& c : cases) {
    if (!c.armed) player->WeaponDatas = NewList<Ref<BM::WeaponData>>();
    HeadlessBattle::Options options;
    options.map = c.map;
    std::ostringstream out;
    HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 1);
  }
}

// A round that waits for kills of a kind no spawn brings stands still: the run stops it long
// before its time cap, says why, and claims no answer it never asked for.
TEST_F(HeadlessBattleTest, ABattleThatCannotGoOnStopsWithItsReason) {
  HoldAccount(1, 0, 1000);
  Level()->FightRounds = NewList<Ref<BM::FightRoundConfig>>({FixtureRound(8, {{0, 3}}, {})});
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.standstillSeconds = 30;
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  EXPECT_EQ(outcome.error,
            "the battle cannot go on: for 30 s of battle no enemy came or fell and no shot took health off an enemy "
            "or the player; round 1/1 waits for kills (kind 0: 3) and no enemy is on the map");
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 1);
  EXPECT_LT(Time::TimeSinceStart(), 60) << "long before the cap of " << options.limitSeconds << " s";
  EXPECT_NE(out.str().find("result: stopped, rounds 0/1"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("answer: none, no result was sent: the battle did not end"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("not accepted"), std::string::npos) << out.str();
}

// The player's pause pressed in battle, held far past the run's limit: nothing in the headless run
// resumes a pause it does not know.
class PauseHeld : public Component {
 public:
  static constexpr float kPressAt = 3, kHeldFor = 30;  // seconds of frames

 protected:
  void Update() override {
    const float now = Time::UnscaledTime();
    if (start_ < 0) start_ = now;
    if (!paused_ && now - start_ >= kPressAt) {
      paused_ = true;
      UISetting::IsPause(true);
    } else if (paused_ && now - start_ >= kPressAt + kHeldFor && Time::TimeScale() == 0) {
      UISetting::IsPause(false);
    }
  }

 private:
  float start_ = -1;
  bool paused_ = false;
};

// Puts the pause on the battle's map scene as it loads.
struct PauseOnLoad {
  void Loaded(Scene& scene, LoadSceneMode) {
    if (scene.Name() == "scene_ShoreHold1") GameObject::Create("PauseHeld")->AddComponent<PauseHeld>();
  }
};

// A battle paused by what the run cannot answer: its clock stands, so neither its time limit nor
// its standstill watch would end it; the run stops it after the bounded frames, saying why.
TEST_F(HeadlessBattleTest, APauseNothingAnswersStopsTheBattleAfterItsLimit) {
  HoldAccount(1, 0, 1000);
  PauseOnLoad hook;
  const int listener = SceneManager::SceneLoaded().Add(VelmorFW::EventDriven::Delegate<void(Scene&, LoadSceneMode)>(
      VelmorFW::EventDriven::Bind<&PauseOnLoad::Loaded>(&hook)));
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.pausedLimitSeconds = 5;
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  SceneManager::SceneLoaded().Remove(listener);
  EXPECT_EQ(outcome.error, "the battle stood paused for 5 s of frames: nothing in the battle answers it") << out.str();
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 1);
  EXPECT_LT(Time::UnscaledTime(), PauseHeld::kPressAt + PauseHeld::kHeldFor) << "stopped before the pause ended";
  EXPECT_NE(out.str().find("battle: stopped at game time"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("result: stopped"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("answer: none, no result was sent: the battle did not end"), std::string::npos) << out.str();
  UISetting::IsPause(false);
}

// Another device's sign-in as the realtime hub client tells it through the battle screen (the
// client itself lives above the battle: this stands in for it): the HUD's dialog, opened at a
// second of battle, whose OK signs this device out and loads the menus' scene (here an empty one).
struct SignedOutHere : SignInNotices {
  bool out = false;
  void RaiseUnansweredNotice() override {}
  bool SignedOutElsewhere() const override { return out; }
};

class SignOutDialog : public Component {
 public:
  static inline std::shared_ptr<SignedOutHere> client;

 protected:
  void Update() override {
    const Ref<UIManager> hud = UIManager::Instance();
    if (told_ || !hud || Time::TimeSinceStart() < 1) return;
    told_ = true;
    hud->ShowPopupOkWithAction(Str("Signed in on another device"),
                               VelmorFW::EventDriven::Bind<&SignOutDialog::SignOut>(this));
  }

 private:
  void SignOut() {
    client->out = true;
    SceneManager::LoadSceneAsync("scene_SignedOut_t");
  }
  bool told_ = false;
};

struct SignOutOnLoad {
  void Loaded(Scene& scene, LoadSceneMode) {
    if (scene.Name() == "scene_ShoreHold1") GameObject::Create("SignOutDialog")->AddComponent<SignOutDialog>();
  }
};

// A sign-out taken in the battle's first seconds stops the battle before its end: it sent no
// result, says that the sign-out stopped it, and no line speaks of a result the server failed.
TEST_F(HeadlessBattleTest, ASignOutBeforeTheEndStopsTheBattleAndSaysSo) {
  if (!SceneManager::IsRegistered("scene_SignedOut_t")) SceneManager::Register("scene_SignedOut_t", [](Scene&) {});
  HoldAccount(1, 0, 1000);
  SignOutDialog::client = std::make_shared<SignedOutHere>();
  SignInNotices::Install(SignOutDialog::client);
  SignOutOnLoad hook;
  const int listener = SceneManager::SceneLoaded().Add(VelmorFW::EventDriven::Delegate<void(Scene&, LoadSceneMode)>(
      VelmorFW::EventDriven::Bind<&SignOutOnLoad::Loaded>(&hook)));
  HeadlessBattle::Options options;
  options.map = "scene_ShoreHold1";
  options.seed = 7;
  std::ostringstream out;
  const HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  SceneManager::SceneLoaded().Remove(listener);
  SignInNotices::Install(nullptr);
  SignOutDialog::client = nullptr;
  EXPECT_TRUE(outcome.signedOut) << out.str();
  EXPECT_EQ(outcome.error,
            "the battle was stopped before its end by a sign-out: another device signed in to the account");
  EXPECT_FALSE(outcome.resultSent);
  EXPECT_EQ(HeadlessBattle::ExitStatus(outcome), 1);
  EXPECT_NE(out.str().find("(signed out: another device signed in to the account)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("result: stopped"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("not accepted"), std::string::npos) << out.str();
}

// The account's own battle (the battle command) keeps the menus' rules: a stage its level does
// not open and a stage whose energy it lacks are refused with the reason, and a level-up its
// experience has reached is claimed first, which can open the stage.
TEST_F(HeadlessBattleTest, TheAccountsBattleKeepsItsLevelAndEnergyRules) {
  auto& stage = *(*config->BattleConfig->PVEConfig->ShoreHoldConfigs)[0];
  stage.Energy = 5;
  stage.FightConfig->RequiredLevel = true;
  Level()->Range = New<BM::RangeConfig>();
  Level()->Range->Min = 2;
  config->FeatureConfig->E_LPopupEnergy = true;
  auto row = New<BM::LevelUpReward>();
  row->Id = 1;
  row->Level = 2;
  row->Exp = 40;
  row->Rewards = NewList<Ref<BM::RewardItem>>(
      {New<BM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Currency, 2, 100, 100)});
  config->LevelUpRewards->push_back(row);
  struct Case {
    int32_t exp, energy;
    std::string error, line;
  } cases[] = {
      {30, 10, "refused: FIXTURE 1 requires level 2 or higher (the account is level 1)", ""},
      {50, 2, "refused: not enough energy: the stage costs 5 and the account holds 2 (one more every 5 min, up to 10)",
       "level-up: the account reaches level 2 (exp 10 carried over), rewards cash 100"},
      {50, 10, "", "level-up: the account reaches level 2 (exp 10 carried over), rewards cash 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    C_LocalDatabaseManager::ResetState();
    C_LocalDatabaseManager::SetPaths();
    {
      std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
      C_LocalDatabaseManager::NeedAccount()->AccountInfo->Level = 1;
      C_LocalDatabaseManager::NeedAccount()->AccountInfo->Exp = c.exp;
      C_LocalDatabaseManager::NeedEnergy()->Amount = c.energy;
    }
    HoldAccount(1, c.exp, 1000);
    player->AccountLevel = 1;
    HeadlessBattle::Options options;
    options.accountRules = true;
    options.limitSeconds = 0.5f;  // before the first bot comes
    std::ostringstream out;
    HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
    EXPECT_EQ(outcome.error, c.error) << out.str();
    if (!c.line.empty()) {
      EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
      EXPECT_EQ(player->AccountLevel, 2);
      std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
      EXPECT_EQ(C_LocalDatabaseManager::NeedAccount()->AccountInfo->Level, 2) << "the claim is the account's";
    }
    EXPECT_EQ(out.str().find("battle: map") != std::string::npos, c.error.empty()) << "a refused battle is not loaded";
  }
}

}  // namespace
}  // namespace battle_test
