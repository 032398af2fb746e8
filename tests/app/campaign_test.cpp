// The packaged campaign played by the built program on data folders of its own, offline, in
// entries that run side by side: each episode from an account seeded at its first stage (the first
// episode from a fresh account, whose tutorial stands for its opening stage), every stage won in
// order with the gear it recommends (a lost stage played again, a new battle each time, a few
// times at most), the account's progress, level and balances moving as the offline database's
// rules say, the level within reach of each stage's range, every enemy template its stages field
// spawned, every enemy family it fields hitting the player, every hit on the player naming the
// enemy that made it, no enemy placed under the gun, no error lines; the later episodes with the
// starting gear, which loses one of them; a finished account's replay on every map and one battle
// of the rank and the boss mode; the stages together fielding every registered enemy template; and
// a new account playing the whole campaign as a player does, on what it earns, upgrading its
// turret where a stage asks it and playing a lost stage again.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BetweenSessions.h"
#include "base/BuildPaths.h"
#include "battle/scene/BattlePicture.h"
#include "enemies/planes/BonusPlaneScene.h"
#include "enemies/registry/EnemyModels.h"
#include "tests/app/ProgramRuns.h"

namespace {

namespace fs = std::filesystem;

using app_test::ProgramRun;

ProgramRun Run(const std::string& program, const std::string& args) { return app_test::RunProgram(program, args); }

ProgramRun Shorehold(const std::string& args) { return Run(SHOREHOLD_PROGRAM, args); }

// The account line's figures: "account: ... level L, exp E, ..., gold G, cash C, ...".
struct Account {
  long level = -1, exp = -1, gold = -1, cash = -1;
};

Account AccountOf(const std::string& out) {
  Account a;
  std::smatch m;
  if (std::regex_search(out, m,
                        std::regex(R"(account: .*level (\d+), exp (\d+), tutorial step \d+, gold (\d+), cash (\d+))")))
    a = {std::stol(m[1]), std::stol(m[2]), std::stol(m[3]), std::stol(m[4])};
  return a;
}

// "stage: main NAME (number S), stage K/N, ..." as {S, K}.
std::pair<int, int> StageOf(const std::string& out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex(R"(stage: \w+ .* \(number (\d+)\), stage (\d+)/(\d+))"))) return {-1, -1};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

// The templates the battle's trace spawned.
std::set<std::string> Spawned(const fs::path& trace) {
  std::set<std::string> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"spawn\"") == std::string::npos) continue;
    nlohmann::json j = nlohmann::json::parse(line);
    out.insert(j.value("template", ""));
  }
  return out;
}

// The enemy templates a trace placed, by bot id: a pooled bot placed again is a new life.
std::map<int, std::string> TemplatesById(const fs::path& trace) {
  std::map<int, std::string> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"spawn\"") == std::string::npos && line.find("\"ev\":\"reuse\"") == std::string::npos)
      continue;
    nlohmann::json j = nlohmann::json::parse(line);
    out[j["id"].get<int>()] = j.value("template", "");
  }
  return out;
}

// How the enemies of one template fared in a trace: the hits with which they took health off the
// player, and how many of them the player killed.
struct Fared {
  int hits = 0, killed = 0;
};
Fared FaredOf(const fs::path& trace, const std::string& model) {
  const std::map<int, std::string> templates = TemplatesById(trace);
  const auto of = [&](const nlohmann::json& j) {
    auto it = templates.find(j["id"].get<int>());
    return it != templates.end() && it->second == model;
  };
  Fared fared;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const bool damage = line.find("\"ev\":\"damage\"") != std::string::npos;
    if (!damage && line.find("\"ev\":\"kill\"") == std::string::npos) continue;
    nlohmann::json j = nlohmann::json::parse(line);
    if (!of(j)) continue;
    if (damage && j["amount"].get<int>() > 0) ++fared.hits;
    if (!damage && j.value("by", "") == "player") ++fared.killed;
  }
  return fared;
}

// The family of a template: its registry row's, or "Soldiers" for the battle's own soldiers.
std::string FamilyOf(const std::string& model) {
  for (const EnemyModel& row : EnemyModels())
    if (model == row.name) return std::string(FamilyName(row.family));
  return "Soldiers";
}

// No enemy comes out this near the gun (seen from above): the map gives no house there, and an
// enemy put on no spawn point of its house is left at the map's origin, under the gun. An enemy
// placed there counts only when the next position sample still finds it there: a carrier may make
// a rider at the origin and set it on its own place in the same frame.
constexpr float kUnderTheGun = 5;

// Adds to `hits` the families whose bots took health off the player in the trace, to `blasts`
// those that did it with a projectile's blast (the health lost in the frame of an enemy
// explosion), and checks that every hit on the player names an enemy the battle placed and that
// no enemy was placed (spawned or placed again for a new life) under the gun.
void ReadTrace(const fs::path& trace, std::set<std::string>& hits, const std::string& what,
               std::set<std::string>* blasts = nullptr) {
  double lastBlast = -1;
  const std::map<int, std::string> templates = TemplatesById(trace);
  std::optional<std::pair<float, float>> gun;
  std::map<int, nlohmann::json> placed;  // by bot id, the placements under the gun not yet sampled
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"turret\"") != std::string::npos) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j.value("manned", false)) gun = {j["p"][0].get<float>(), j["p"][2].get<float>()};
    }
    if (line.find("\"ev\":\"spawn\"") != std::string::npos || line.find("\"ev\":\"reuse\"") != std::string::npos) {
      nlohmann::json j = nlohmann::json::parse(line);
      // The spare bonus plane, built as the battle starts and put away at once, is no enemy
      // coming out; it may be built before the gun is manned.
      if (!gun && j.value("template", "") == BonusPlaneScene::kModel) continue;
      EXPECT_TRUE(gun.has_value()) << "no manned turret before the enemies, " << what;
      const float dx = j["p"][0].get<float>() - (gun ? gun->first : 0.0f);
      const float dz = j["p"][2].get<float>() - (gun ? gun->second : 0.0f);
      if (std::hypot(dx, dz) < kUnderTheGun) placed[j["id"].get<int>()] = j;
    }
    if (line.find("\"ev\":\"pos\"") != std::string::npos && !placed.empty()) {
      nlohmann::json j = nlohmann::json::parse(line);
      for (const nlohmann::json& bot : j["bots"]) {
        auto it = placed.find(bot[0].get<int>());
        if (it == placed.end()) continue;
        const float dx = bot[1].get<float>() - (gun ? gun->first : 0.0f);
        const float dz = bot[3].get<float>() - (gun ? gun->second : 0.0f);
        EXPECT_GE(std::hypot(dx, dz), kUnderTheGun)
            << it->second.value("template", "") << " placed under the gun (" << it->second["ev"].get<std::string>()
            << " at t " << it->second["t"].get<double>() << ", standing there at t " << j["t"].get<double>() << "), "
            << what;
        placed.erase(it);
      }
    }
    if (line.find("\"ev\":\"explosion\"") != std::string::npos) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (!j.value("byPlayer", true)) lastBlast = j["t"].get<double>();
    }
    if (line.find("\"ev\":\"damage\"") == std::string::npos) continue;
    nlohmann::json j = nlohmann::json::parse(line);
    if (j["amount"].get<int>() <= 0) continue;
    auto it = templates.find(j["id"].get<int>());
    EXPECT_NE(it, templates.end()) << "a hit on the player from shooter " << j["id"].get<int>()
                                   << ", which the battle never placed, at t " << j["t"].get<double>() << ", " << what;
    if (it == templates.end()) continue;
    hits.insert(FamilyOf(it->second));
    if (blasts && j["t"].get<double>() == lastBlast) blasts->insert(FamilyOf(it->second));
  }
}

// The packaged campaign's source: per episode (the episode's Score) the turrets each stage
// recommends and the level of the turret its map's defence record asks (-1 without one), its
// level range, the enemy templates its rounds field and its rounds' time.
struct StagePlan {
  std::vector<int> turrets;
  int turretLevel = -1;
  int minLevel = 0, maxLevel = 0;
  std::set<std::string> templates;
  double seconds = 0;
};
nlohmann::json SourceFile(const char* name) {
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  std::ifstream in(fs::path(source ? source : ".") / "data" / name);
  return nlohmann::json::parse(in, nullptr, false);
}
std::map<std::pair<int, int>, StagePlan> Plans() {
  std::map<std::pair<int, int>, StagePlan> out;
  const nlohmann::json data = SourceFile("battle_data.json"), shared = SourceFile("shared_data.json");
  if (data.is_discarded() || shared.is_discarded()) return out;
  std::map<int, std::string> models;
  for (const nlohmann::json& stat : shared["BotStats"]) models[stat["Id"].get<int>()] = stat.value("Model", "");
  const nlohmann::json& defence = shared["CombatDefenseConfig"]["CombatDefenseItems"];
  for (const nlohmann::json& episode : data["BattleConfig"]["PVEConfig"]["ShoreHoldConfigs"]) {
    const int score = episode["FightConfig"]["Score"];
    int k = 0;
    for (const nlohmann::json& level : episode["FightConfig"]["FightLevels"]) {
      StagePlan plan;
      for (int t : level["TurretRequires"]) plan.turrets.push_back(t);
      // A stage's battle id is its episode's Score * 10 + its place from 1.
      const std::string id = std::to_string(score * 10 + k + 1);
      if (defence.contains(id)) plan.turretLevel = defence[id].value("TurretLevel", 0);
      plan.minLevel = level["Range"].value("Min", 0);
      plan.maxLevel = level["Range"].value("Max", 0);
      for (const nlohmann::json& round : level["FightRounds"]) {
        plan.seconds += round.value("TimeEnd", 0);
        for (const nlohmann::json& bot : round["BotStatConfig"])
          plan.templates.insert(models[bot["StatId"].get<int>()]);
      }
      out[{score, ++k}] = plan;
    }
  }
  return out;
}

// The game time of the battle's last round line: "round N/M: ..., game time T s".
double GameTime(const std::string& out) {
  double t = -1;
  std::regex r(R"(game time ([0-9.]+) s)");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), r); it != std::sregex_iterator(); ++it)
    t = std::stod((*it)[1]);
  return t;
}

nlohmann::json Result(const fs::path& folder) {
  std::ifstream in(folder / "result.json");
  return nlohmann::json::parse(in);
}

// What the level-up claimed before the battle paid: "level-up: ... rewards cash C, gold G".
std::pair<long, long> LevelUpPaid(const std::string& out) {
  std::smatch m;
  long cash = 0, gold = 0;
  if (!std::regex_search(out, m, std::regex(R"(level-up: the account reaches level \d+[^\n]*)"))) return {0, 0};
  const std::string line = m[0];
  if (std::regex_search(line, m, std::regex(R"(cash (\d+))"))) cash = std::stol(m[1]);
  if (std::regex_search(line, m, std::regex(R"(gold (\d+))"))) gold = std::stol(m[1]);
  return {cash, gold};
}

// The level the battle's level-up line says the account reached, or 0 without one.
int LevelUpTo(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex(R"(level-up: the account reaches level (\d+))")) ? std::stoi(m[1]) : 0;
}

// The cash and gold the packaged level table pays for each level above `from` up to `to`: a claim
// climbs as far as the experience reaches and pays every level gained.
std::pair<long, long> LevelUpConfigured(long from, int to) {
  const nlohmann::json shared = SourceFile("shared_data.json");
  std::pair<long, long> paid{0, 0};
  for (const nlohmann::json& step : shared["LevelUpRewards"]) {
    if (step.value("Level", 0) <= from || step.value("Level", 0) > to) continue;
    for (const nlohmann::json& r : step["Rewards"])
      if (r.value("RewardType", 0) == 4)
        (r.value("ItemId", 0) == 2 ? paid.first : paid.second) += r.value("Quantity", 0L);
  }
  return paid;
}

// The offline database's answer to a won main-mode battle: the request's cash and farmed cash
// added to the balance (beside what a level-up claimed before the battle paid), the request's
// experience to the account's.
void ExpectBalances(const Account& before, const Account& after, const nlohmann::json& result, const std::string& what,
                    std::pair<long, long> levelUp) {
  const nlohmann::json& req = result["request"];
  ASSERT_TRUE(req.is_object()) << what;
  const long cash = req.value("Cash", 0L) + req.value("FarmCashEarnt", 0L);
  EXPECT_EQ(after.cash, before.cash + levelUp.first + cash) << what;
  EXPECT_EQ(after.gold, before.gold + levelUp.second) << what;
  // A level-up carries the experience over; the level never falls.
  EXPECT_GE(after.level, before.level) << what;
  if (after.level == before.level) {
    EXPECT_EQ(after.exp, before.exp + req.value("Exp", 0L)) << what;
  }
}

// The battle configuration the packaged files were built from, for the rules of the rewards.
nlohmann::json BattleConfig() { return SourceFile("battle_data.json")["BattleConfig"]; }

// The quantity of the first reward of the type (4 cash, 5 experience) in a reward list.
float Quantity(const nlohmann::json& rewards, int type) {
  for (const nlohmann::json& r : rewards)
    if (r.value("RewardType", 0) == type) return static_cast<float>(r.value("QuantityMin", 0));
  return 0;
}

// A main-mode battle's map cash as the battle result sends it offline: the stage's reward (its
// replay reward on a replay) scaled by the star factor, then by the replay scale, halved.
long MapCash(float reward, float starFactor, float replayScale) {
  const auto win = static_cast<float>(static_cast<int32_t>(starFactor * reward));
  return static_cast<int32_t>(replayScale * win) / 2;
}

// The battle command's options that man the turret the stage recommends, when it is not the
// account's equipped one.
std::string GearFor(const StagePlan& plan, int equipped) {
  return plan.turrets.empty() || plan.turrets[0] == equipped ? "" : " --turret " + std::to_string(plan.turrets[0]);
}

void ExpectNoErrors(const ProgramRun& run, const std::string& what) {
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("[error]", 0) == 0) ADD_FAILURE() << what << ": " << line;
}

// Every enemy row of the registry and the battle's own soldiers. Not fielded: the player's support
// helicopter, which only the player's helicopter call brings (the scripted gunner calls no
// supporter), and the slide rope, a rope object no bot: only a soldier's own rope slide makes one,
// and no carrier starts that slide.
std::set<std::string> FieldedTemplates() {
  std::set<std::string> wanted = {"enemy_rifleman", "enemy_officer",       "enemy_grenadier",  "enemy_bazooka",
                                  "enemy_bomber",   "enemy_landing_craft", "enemy_troop_plane"};
  for (const EnemyModel& row : EnemyModels()) wanted.insert(row.name);
  wanted.erase("friend_support_helicopter");
  wanted.erase("SlideRope");
  return wanted;
}

// A data folder of the test's own, removed at the end.
struct Folder {
  explicit Folder(const std::string& name)
      : path(fs::temp_directory_path() / ("shorehold-campaign-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// A new account on `data`, as the program's first run makes it: its first battle is the tutorial,
// which the offline database counts as the first stage of the first episode. Adds what the
// tutorial spawned to `spawned`.
void PlayTutorial(const fs::path& data, std::set<std::string>& spawned) {
  ProgramRun first = Shorehold("--data " + data.string());
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_NE(first.out.find("result: won"), std::string::npos) << first.out;
  ExpectNoErrors(first, "the tutorial");
  for (const auto& t : Spawned(data / "battle" / "trace.jsonl")) spawned.insert(t);
}

// The account on `data` brought to the first stage of `episode` (past the last one: a finished
// campaign), every stage before it won with three stars, at `level`, with `turret` equipped (at
// `turretLevel`, its upgrade done, unless that is -1).
void SeedAt(const fs::path& data, int episode, int level, int turret, int turretLevel = -1) {
  std::set<std::string> ignored;
  PlayTutorial(data, ignored);
  ProgramRun seed = Run(SHOREHOLD_SEED_ACCOUNT,
                        data.string() + " --campaign " + std::to_string(episode) + " 3 --level " +
                            std::to_string(level) + " --exp 0 --turret " + std::to_string(turret) +
                            (turretLevel < 0 ? std::string() : " --turret-level " + std::to_string(turretLevel)));
  ASSERT_EQ(seed.status, 0) << seed.out;
}

// A player plays a lost stage again, each time a new battle: a stage is won within this many.
constexpr int kTries = 4;

// What one won campaign battle's output, result and trace say, checked against the configuration's
// rules; `best` holds the stars each stage held before.
struct CampaignChecks {
  nlohmann::json config = BattleConfig();
  std::map<std::pair<int, int>, int> best;
  std::set<std::string> spawned, hits, blasts;
  Account last;
  int levelUps = 0;

  // The star factor of a first win: three stars pay most.
  float FirstWin(int s) const {
    const nlohmann::json& stars = config["StarConfig"];
    return stars.value(s == 3 ? "Star1" : s == 2 ? "Star2" : s == 1 ? "Star3" : "Star0", 0.0f);
  }
  // A replay pays by the stars the stage already held: as many again, more, or fewer.
  float ReplayFactor(int s, int held) const {
    const nlohmann::json& stars = config["StarConfig"];
    if (s == 0) return stars.value("Lose", 0.0f);
    if (s == held) return stars.value("Win", 0.0f);
    if (s > held) return stars.value("StarIncrease", 0.0f) * static_cast<float>(s - held);
    return stars.value("Star0", 0.0f);
  }

  // One battle of the campaign, won or lost: what it spawned and what hit the player, the account
  // it left, and for a won stage its reward.
  void Played(const ProgramRun& battle, const fs::path& out, bool replay, const std::string& what) {
    for (const auto& t : Spawned(out / "trace.jsonl")) spawned.insert(t);
    ReadTrace(out / "trace.jsonl", hits, what, &blasts);
    // The answer line gives the account as the offline database left it.
    const Account before = AccountOf(battle.out);
    nlohmann::json result = Result(out);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(battle.out, m, std::regex(R"(; account level (\d+), exp (\d+))"))) << what;
    Account after = before;
    after.level = std::stol(m[1]);
    after.exp = std::stol(m[2]);
    after.cash = result["answer"].value("NewCash", -1L);
    after.gold = result["answer"].value("NewGold", -1L);
    ExpectBalances(before, after, result, what, LevelUpPaid(battle.out));
    // A due level-up pays what the level table gives for the levels gained.
    if (const int reached = LevelUpTo(battle.out)) {
      EXPECT_EQ(LevelUpPaid(battle.out), LevelUpConfigured(before.level, reached)) << what;
      ++levelUps;
    }
    // The account saved in the folder is the one the previous answer left.
    if (last.level >= 0) {
      EXPECT_EQ(before.cash, last.cash) << what;
      EXPECT_EQ(before.exp, last.exp) << what;
      EXPECT_EQ(before.level, last.level) << what;
    }
    last = after;
    if (!result.value("won", false)) return;
    // The stage's own reward, by the configuration's rules.
    const auto [episode, stage] = StageOf(battle.out);
    const nlohmann::json& level =
        config["PVEConfig"]["ShoreHoldConfigs"][episode]["FightConfig"]["FightLevels"][stage - 1];
    const int won = result.value("stars", 0);
    const long sentCash = result["request"].value("Cash", -1L), sentExp = result["request"].value("Exp", -1L);
    if (replay) {
      const float scale = config["CampaignRePlayScaleReward"].value(std::to_string(episode), 1.0f);
      const float factor = ReplayFactor(won, best[{episode, stage}]);
      EXPECT_EQ(sentCash, MapCash(Quantity(level["RePlayRewards"], 4), factor, scale)) << what;
      EXPECT_GE(sentExp, static_cast<int32_t>(scale * static_cast<float>(static_cast<int32_t>(
                                                          factor * Quantity(level["RePlayRewards"], 5)))))
          << what;
    } else {
      EXPECT_EQ(sentCash, MapCash(Quantity(level["Rewards"], 4), FirstWin(won), 1)) << what;
      EXPECT_GE(sentExp, static_cast<int32_t>(FirstWin(won) * Quantity(level["Rewards"], 5))) << what;
      best[{episode, stage}] = won;
    }
  }
};

// Per episode, the enemy families whose attacks it must show hitting the player: each family that
// attacks in some episode it is the heart of (a family only passing through an episode, as the rail
// yard's lone helicopter, may fall before it fires); and those whose shells, rockets or bombs must
// reach the gun with their blast.
struct EpisodeCase {
  const char* name;
  int episode;
  std::vector<std::string> families, blasting;
};

class PackagedCampaignEpisode : public ::testing::TestWithParam<EpisodeCase> {};

// Every stage of the episode in order, each opened by the one before, with the gear it recommends,
// a lost stage played again as a player plays it (each battle on the folder a new one) until it is
// won, within a few tries.
TEST_P(PackagedCampaignEpisode, WinsEveryStageInOrderWithTheRecommendedGear) {
  const int episode = GetParam().episode;
  const std::map<std::pair<int, int>, StagePlan> plans = Plans();
  ASSERT_FALSE(plans.empty()) << "the packaged campaign's source is read through SHOREHOLD_SOURCE_DIR";
  ASSERT_TRUE(plans.count({episode, 1})) << "no episode " << episode;
  Folder folder(GetParam().name);
  const fs::path& data = folder.path;
  CampaignChecks checks;
  std::set<std::string> fielded;
  // The first episode's opening stage is the new account's tutorial; a later episode starts from
  // an account that won the ones before, at its first stage's level with its turret at the level
  // the stage asks.
  int equipped = 1, first = 1;
  if (episode == 0) {
    PlayTutorial(data, checks.spawned);
    first = 2;
  } else {
    const StagePlan& opening = plans.at({episode, 1});
    equipped = opening.turrets.empty() ? 1 : opening.turrets[0];
    SeedAt(data, episode, (opening.minLevel + opening.maxLevel) / 2, equipped, opening.turretLevel);
  }
  if (HasFatalFailure()) return;
  int stages = 0;
  for (int k = first; plans.count({episode, k}); ++k) {
    const StagePlan& plan = plans.at({episode, k});
    const std::string gear = GearFor(plan, equipped);
    bool won = false;
    for (int attempt = 1; attempt <= kTries && !won; ++attempt) {
      const fs::path out = data / ("stage-" + std::to_string(k) + "-" + std::to_string(attempt));
      // Each battle after a wait long enough for the energy to fill up.
      RefillEnergy(data, 30);
      ProgramRun battle = Shorehold("battle --data " + data.string() + " --out " + out.string() + gear);
      const std::string what = "stage " + std::to_string(episode) + "/" + std::to_string(k) + gear + ", try " +
                               std::to_string(attempt) + "\n" + battle.out;
      won = battle.out.find("result: won") != std::string::npos;
      ASSERT_TRUE(won || battle.out.find("result: lost") != std::string::npos) << what;
      EXPECT_EQ(battle.status, won ? 0 : 1) << what;
      ExpectNoErrors(battle, what);
      EXPECT_EQ(StageOf(battle.out), (std::pair<int, int>{episode, k})) << what;
      EXPECT_LE(GameTime(battle.out), plan.seconds) << what;
      // Played in order, the account keeps near the stage's level range: a level-up claimed before
      // the battle may take it one level past the range, no further.
      const long level = LevelUpTo(battle.out) ? LevelUpTo(battle.out) : AccountOf(battle.out).level;
      EXPECT_GE(level, plan.minLevel) << what;
      EXPECT_LE(level, plan.maxLevel + 1) << what;
      // The stage asks no more of the gear than the battle carries.
      EXPECT_EQ(battle.out.find("short of the"), std::string::npos) << what;
      checks.Played(battle, out, false, what);
    }
    ASSERT_TRUE(won) << "stage " << episode << "/" << k << " lost " << kTries << " times";
    fielded.insert(plan.templates.begin(), plan.templates.end());
    ++stages;
  }
  const auto inEpisode =
      std::count_if(plans.begin(), plans.end(), [&](const auto& p) { return p.first.first == episode; });
  EXPECT_EQ(stages, inEpisode - (first - 1)) << "every stage of the episode";
  EXPECT_GT(checks.levelUps, 0) << "the episode reached no level";

  // Every template the episode's stages field spawned.
  std::vector<std::string> missing;
  for (const std::string& name : fielded)
    if (!checks.spawned.count(name)) missing.push_back(name);
  EXPECT_EQ(missing, std::vector<std::string>{}) << "templates the episode's stages field but did not spawn";
  // The families the episode is the heart of fight: each took health off the player.
  std::set<std::string> families;
  for (const std::string& name : fielded) families.insert(FamilyOf(name));
  for (const std::string& family : GetParam().families) {
    EXPECT_TRUE(families.count(family)) << family << " is not fielded by the episode";
    EXPECT_TRUE(checks.hits.count(family)) << family << " never hit the player";
  }
  for (const std::string& family : GetParam().blasting)
    EXPECT_TRUE(checks.blasts.count(family)) << family << "'s blasts never took health off the player";
}

const EpisodeCase kEpisodes[] = {
    {"harbour", 0, {"Soldiers", "infantry", "wheeled"}, {}},
    {"seawall", 1, {"Soldiers", "boats", "rotor", "planes"}, {"boats"}},
    {"railyard", 2, {"Soldiers", "wheeled", "tracked", "mechs"}, {}},
    {"airfield", 3, {"Soldiers", "planes", "rotor"}, {"planes"}},
};

INSTANTIATE_TEST_SUITE_P(HarbourWatch, PackagedCampaignEpisode, ::testing::Values(kEpisodes[0]),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(SeaWall, PackagedCampaignEpisode, ::testing::Values(kEpisodes[1]),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(RailYard, PackagedCampaignEpisode, ::testing::Values(kEpisodes[2]),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Airfield, PackagedCampaignEpisode, ::testing::Values(kEpisodes[3]),
                         [](const auto& info) { return std::string(info.param.name); });

// The later episodes once with the starting gear: each stage played once, in order, until one is
// lost; the arsenal matters, so one is, and the battle said beforehand that the stage asks more of
// the turret than the starting one has.
TEST(PackagedCampaignStartingGear, LosesOneOfTheLaterStages) {
  const std::map<std::pair<int, int>, StagePlan> plans = Plans();
  ASSERT_FALSE(plans.empty()) << "the packaged campaign's source is read through SHOREHOLD_SOURCE_DIR";
  const int episodes = plans.rbegin()->first.first + 1;
  Folder folder("starting-gear");
  const fs::path& data = folder.path;
  const StagePlan& later = plans.at({episodes / 2, 1});
  SeedAt(data, episodes / 2, (later.minLevel + later.maxLevel) / 2, 1);
  if (HasFatalFailure()) return;
  int lost = 0;
  for (int run = 0; run < 6 * (episodes - episodes / 2) && lost == 0; ++run) {
    const fs::path out = data / ("stage-" + std::to_string(run));
    RefillEnergy(data, 30);
    ProgramRun battle = Shorehold("battle --data " + data.string() + " --out " + out.string());
    const std::string what = "starting gear, battle " + std::to_string(run) + "\n" + battle.out;
    ExpectNoErrors(battle, what);
    if (battle.out.find("result: lost") != std::string::npos) {
      EXPECT_EQ(battle.status, 1) << what;
      EXPECT_LT(battle.out.find("short of the turret"), battle.out.find("battle: map ")) << what;
      ++lost;
    } else {
      EXPECT_EQ(battle.status, 0) << what;
    }
  }
  EXPECT_EQ(lost, 1) << "the starting gear won every later stage";
}

// A finished account: past the last stage it replays the furthest episode's last stage under the
// replay reward scale, on every packaged map its enemies come out on that map's own houses, lanes
// and water and it ends within its time, and the rank and the boss mode each play a battle of
// their own.
TEST(PackagedCampaignFinished, ReplaysTheLastStageOnEveryMapAndPlaysTheRankAndTheBossMode) {
  const std::map<std::pair<int, int>, StagePlan> plans = Plans();
  ASSERT_FALSE(plans.empty()) << "the packaged campaign's source is read through SHOREHOLD_SOURCE_DIR";
  const int episodes = plans.rbegin()->first.first + 1;
  const StagePlan& lastStage = plans.rbegin()->second;
  const int turret = lastStage.turrets.empty() ? 1 : lastStage.turrets[0];
  Folder folder("finished");
  const fs::path& data = folder.path;
  SeedAt(data, episodes, lastStage.maxLevel, turret, lastStage.turretLevel);
  if (HasFatalFailure()) return;
  CampaignChecks checks;
  for (const auto& [stage, plan] : plans) checks.best[stage] = 3;

  RefillEnergy(data, 30);
  const fs::path replayOut = data / "replay";
  ProgramRun replay = Shorehold("battle --data " + data.string() + " --out " + replayOut.string());
  const std::string what = "the finished account's battle\n" + replay.out;
  ASSERT_EQ(replay.status, 0) << what;
  EXPECT_NE(replay.out.find("result: won"), std::string::npos) << what;
  EXPECT_NE(replay.out.find("finished the campaign"), std::string::npos) << what;
  EXPECT_NE(replay.out.find("a replay under the replay reward scale"), std::string::npos) << what;
  EXPECT_EQ(StageOf(replay.out), (std::pair<int, int>{episodes - 1, 6})) << what;
  ExpectNoErrors(replay, what);
  checks.Played(replay, replayOut, true, what);
  // The campaign's last boss fights: the gunship comes in, fires on the gun and falls to the
  // player's gear, its round clearing on it.
  const Fared gunship = FaredOf(replayOut / "trace.jsonl", "enemy_scifi_gunship");
  EXPECT_GT(gunship.hits, 0) << what;
  EXPECT_EQ(gunship.killed, 1) << what;

  for (const char* map : {"scene_ShoreHold1", "scene_ShoreHold2", "scene_ShoreHold3", "scene_ShoreHold4"}) {
    const fs::path out = data / (std::string("map-") + map);
    RefillEnergy(data, 30);
    ProgramRun battle =
        Shorehold("battle --map " + std::string(map) + " --data " + data.string() + " --out " + out.string());
    const std::string on = std::string("the last stage on ") + map + "\n" + battle.out;
    EXPECT_EQ(battle.status, 0) << on;
    EXPECT_NE(battle.out.find("result: won"), std::string::npos) << on;
    EXPECT_LE(GameTime(battle.out), lastStage.seconds) << on;
    std::set<std::string> ignored;
    ReadTrace(out / "trace.jsonl", ignored, on);
  }

  float mostCash = 0, mostExp = 0;
  for (const nlohmann::json& episode : checks.config["PVEConfig"]["ShoreHoldConfigs"])
    for (const nlohmann::json& level : episode["FightConfig"]["FightLevels"]) {
      mostCash = std::max(mostCash, Quantity(level["Rewards"], 4));
      mostExp = std::max(mostExp, Quantity(level["Rewards"], 5));
    }
  RefillEnergy(data, 30);
  ProgramRun rank = Shorehold("battle --mode rank --data " + data.string() + " --out " + (data / "rank").string());
  EXPECT_EQ(rank.status, 0) << rank.out;
  EXPECT_NE(rank.out.find("result: won"), std::string::npos) << rank.out;
  // A rank battle pays on the campaign's scale: never more than a few stages' worth.
  const nlohmann::json rankResult = Result(data / "rank");
  EXPECT_GT(rankResult["request"].value("Cash", 0L), 0) << rank.out;
  EXPECT_LE(rankResult["request"].value("Cash", 0L), static_cast<long>(3 * mostCash)) << rank.out;
  EXPECT_LE(rankResult["request"].value("Exp", 0L), static_cast<long>(3 * mostExp)) << rank.out;
  RefillEnergy(data, 30);
  // The boss is the one the campaign map offers: the airfield's, where the finished account's map
  // stands, not the first boss configured. Its levels lie above the account's gear, so the battle
  // is played, not necessarily won; the gunship comes in the last round, which the gear reaches on
  // some draws and not on others, so the battle is one whose draw reaches it (about half do).
  ProgramRun boss =
      Shorehold("battle --mode boss --seed 1 --data " + data.string() + " --out " + (data / "boss").string());
  EXPECT_NE(boss.out.find("stage: boss Gunship Hunt"), std::string::npos) << boss.out;
  EXPECT_NE(boss.out.find("result: "), std::string::npos) << boss.out;
  EXPECT_TRUE(Spawned(data / "boss" / "trace.jsonl").count("enemy_scifi_gunship")) << boss.out;
}

// The turret upgraded as a player reaches it from the stage that asks more of it: the campaign
// map's node of the stage, Play, the power popup the short turret opens, its Arsenal, the turret's
// upgrade and its cash step, bought with the cash the campaign paid.
ProgramRun UpgradeTurretFromTheStage(const fs::path& data, std::pair<int, int> stage) {
  const fs::path script = data / "upgrade-turret.txt";
  std::ofstream(script) << "command HideTutorial\nsettle\nexpect-top E_LMainMenu\nwait 1.1\n"
                           "press layer:E_LMainMenu/Content/BattlePanel/Campaign\nsettle\nwait 1\n"
                        // The rail yard's map tells, at its first opening, of its boss and of the next episode.
                        << (stage.first == 2 ? "expect-top E_LPopupOk\npress btn_Ok\nsettle\n"
                                               "expect-top E_LPopupOk\npress btn_Ok\nsettle\n"
                                             : "")
                        << "expect-top E_LCampaign\n"
                           "press EpisodeBand/Episodes/Episode"
                        << stage.first << "/SelectMapArena/Nodes/Node" << stage.second - 1
                        << "/Button\nsettle\nwait 1\n"
                           "press RightPanel/Content/Unlocked/Play\nsettle\nexpect-top E_LPopupPower\n"
                           "press goArsenalBtn\nsettle\nwait 1.1\nexpect-top E_LArsenal_New\n"
                           "press Content/RightPanel/ButtonGroup/TurretPanel/UpgradeGroup/UpgradeButton\nsettle\n"
                           "wait 1.1\nexpect-top E_LArsenalTurret_New\npress Content/StepGroup/CashUpgrade\nsettle\n";
  return Shorehold("--ui " + script.string() + " --data " + data.string());
}

// A new account plays the packaged campaign in order as a player plays it, with the battle
// command on its own stage, gear and battles (each battle's random source its number on the
// folder, so a lost stage played again is a new battle). Where a stage says that it asks more of
// the turret than the battle's has, the player buys the upgrade the game offers from that stage
// with the cash the campaign paid, and plays on once the upgrade's time has run; a lost stage is
// played again. It finishes the campaign, each stage within a few tries, the turret's one upgrade
// bought where the rail yard asks for it.
TEST(PackagedCampaignPlayer, FinishesTheCampaignOnWhatItEarnsWithAFewRetries) {
  const std::map<std::pair<int, int>, StagePlan> plans = Plans();
  ASSERT_FALSE(plans.empty()) << "the packaged campaign's source is read through SHOREHOLD_SOURCE_DIR";
  Folder folder("player");
  const fs::path& data = folder.path;
  CampaignChecks checks;
  PlayTutorial(data, checks.spawned);
  if (HasFatalFailure()) return;
  std::map<std::pair<int, int>, int> tries;
  std::set<std::pair<int, int>> won, upgradedAt;
  bool finished = false;
  // The tutorial was the folder's first battle.
  for (int number = 2; number < 2 + kTries * static_cast<int>(plans.size()) && !finished; ++number) {
    const fs::path out = data / ("battle-" + std::to_string(number));
    RefillEnergy(data, 30);
    ProgramRun battle = Shorehold("battle --data " + data.string() + " --out " + out.string());
    const std::string what = "battle " + std::to_string(number) + "\n" + battle.out;
    ExpectNoErrors(battle, what);
    EXPECT_EQ(battle.out.find("outside the account's rules"), std::string::npos) << what;
    const std::string seed =
        "seed " + std::to_string(number) + " (the data folder's battle " + std::to_string(number) + ")";
    EXPECT_NE(battle.out.find(seed), std::string::npos) << what;
    const std::pair<int, int> stage = StageOf(battle.out);
    ASSERT_TRUE(plans.count(stage)) << what;
    finished = battle.out.find("finished the campaign") != std::string::npos;
    if (finished) break;
    ASSERT_TRUE(battle.out.find("result: won") != std::string::npos ||
                battle.out.find("result: lost") != std::string::npos)
        << what;
    checks.Played(battle, out, false, what);
    EXPECT_LE(++tries[stage], kTries) << what;
    if (battle.out.find("result: won") != std::string::npos) won.insert(stage);
    // The stage said before its battle what its turret falls short of: the player upgrades it.
    if (const size_t shortOf = battle.out.find("short of the turret (the arsenal");
        shortOf != std::string::npos && !upgradedAt.count(stage)) {
      EXPECT_LT(shortOf, battle.out.find("battle: map ")) << what;
      upgradedAt.insert(stage);
      ProgramRun upgrade = UpgradeTurretFromTheStage(data, stage);
      ASSERT_EQ(upgrade.status, 0) << upgrade.out;
      FinishTurretUpgrades(data);
      // The upgrade spent from the account the last battle left.
      checks.last = Account{};
    }
  }
  EXPECT_TRUE(finished) << "the campaign was not finished within " << kTries << " tries a stage";
  // Every stage won but the first episode's opening one, which the tutorial stands for.
  for (const auto& [stage, plan] : plans) {
    if (stage != std::pair<int, int>{0, 1}) {
      EXPECT_TRUE(won.count(stage)) << stage.first << "/" << stage.second;
    }
  }
  // One upgrade, at the rail yard's first stage, carried it through the rail yard and the airfield.
  EXPECT_EQ(upgradedAt, (std::set<std::pair<int, int>>{{2, 1}}));
}

// The mode of a battle the menus start, with the stage the player pressed: a campaign stage, the
// weapon trial or the boss node of the campaign map (then Play, past the power popup where the
// stage asks more of the gear), or the battle panel's rank toggle and Start. The battle plays in
// that mode on one of its stages, not in the main mode nor on the stage the battle client held from
// the account's last battle; its result carries the mode and the stage's episode, and the account
// records a won trial or boss.
struct MenusChoice {
  const char* name;
  int episode, level;  // where the account is seeded
  bool onTheCampaignMap;
  const char* presses;  // on the campaign map or the main menu
  const char* mode;     // as the battle line says it
  int modeType;         // as the result carries it
  const char* stages;   // the configuration's list the stage comes from
};

const MenusChoice kChoices[] = {
    {"campaign stage", 0, 12, true,
     "expect-top E_LCampaign\npress EpisodeBand/Episodes/Episode0/SelectMapArena/Nodes/Node0/Button\nsettle\n"
     "press RightPanel/Content/Unlocked/Play\nwait 0.05\n",
     "main", 6, "ShoreHoldConfigs"},
    {"rank", 1, 5, false,
     "press layer:E_LMainMenu/Content/BattlePanel/Modes/Rank\nsettle\nwait 1.1\n"
     "press layer:E_LMainMenu/Content/BattlePanel/Start\nsettle\n",
     "rank", 11, "RankShoreHoldConfigs"},
    {"weapon trial", 0, 12, true,
     "expect-top E_LCampaign\npress EpisodeBand/Episodes/Episode0/SelectMapArena/Nodes/TryWeapon/Button\nsettle\n"
     "press RightPanel/Content/Unlocked/Play\nwait 0.05\n",
     "trial", 12, "WeaponShoreHoldConfigs"},
    // The first boss fights on the rail yard, and stands on its episode, which tells of it and of
    // the next episode first.
    {"boss", 2, 12, true,
     "expect-top E_LPopupOk\npress btn_Ok\nsettle\nexpect-top E_LPopupOk\npress btn_Ok\nsettle\n"
     "expect-top E_LCampaign\n"
     "press EpisodeBand/Episodes/Episode2/SelectMapArena/Nodes/Boss/Button\nsettle\n"
     "press RightPanel/Content/Unlocked/Play\nwait 0.05\n",
     "boss", 13, "BossShoreHoldConfigs"},
};

// The episodes whose weapon trial and boss the folder's offline account has won.
std::pair<std::vector<int32_t>, std::vector<int32_t>> TrialsAndBossesWon(const fs::path& data) {
  Engine engine;
  Application::SetPersistentDataPath(data.string());
  C_LocalDatabaseManager::ResetState();
  C_LocalDatabaseManager::SetPaths();
  std::pair<std::vector<int32_t>, std::vector<int32_t>> won;
  {
    std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
    auto account = C_LocalDatabaseManager::NeedAccount();
    if (const auto& info = account ? account->AccountInfo : nullptr) {
      if (info->WeaponZDScores) won.first.assign(info->WeaponZDScores->begin(), info->WeaponZDScores->end());
      if (info->BossZDScores) won.second.assign(info->BossZDScores->begin(), info->BossZDScores->end());
    }
  }
  C_LocalDatabaseManager::ResetState();
  return won;
}

class PackagedCampaignModes : public ::testing::TestWithParam<MenusChoice> {};

TEST_P(PackagedCampaignModes, TheMenusChoicePlaysInItsModeAndTheResultCarriesItsEpisode) {
  const MenusChoice& c = GetParam();
  Folder folder(std::string("mode-") + c.mode);
  const fs::path& data = folder.path;
  SeedAt(data, c.episode, c.level, 1);
  if (HasFatalFailure()) return;
  const fs::path script = data / "choice.txt";
  // The first episode's map opens with no notice; a later episode's tells of what it opened (in
  // its choice's presses).
  std::ofstream(script) << "command HideTutorial\nsettle\nexpect-top E_LMainMenu\nwait 1.1\n"
                        << (c.onTheCampaignMap ? "press layer:E_LMainMenu/Content/BattlePanel/Campaign\nsettle\n"
                                                 "wait 1\n"
                                               : "")
                        << c.presses;
  ProgramRun run = Shorehold("--ui " + script.string() + " --data " + data.string());
  ASSERT_EQ(run.status, 0) << run.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(battle: map (\S+), mode (\w+))"))) << run.out;
  EXPECT_EQ(m[2], c.mode) << run.out;
  EXPECT_NE(run.out.find(std::string("stage: ") + c.mode + " "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("result: recorded by the offline database"), std::string::npos) << run.out;
  // The stage played is one of the mode's, on its own map, of the episode the result carries.
  std::map<std::string, std::set<int>> episodesByMap;
  const nlohmann::json config = BattleConfig();
  for (const nlohmann::json& stage : config["PVEConfig"][c.stages]) {
    const nlohmann::json& fight = stage["FightConfig"];
    for (const nlohmann::json& level : fight["FightLevels"])
      episodesByMap[level.value("MapName", fight.value("MapName", ""))].insert(fight.value("Score", -1));
  }
  ASSERT_TRUE(episodesByMap.count(m[1])) << run.out;
  std::ifstream in(data / "battle" / "result.json");
  const nlohmann::json result = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(result.is_object() && result["request"].is_object()) << run.out;
  EXPECT_EQ(result["mode"], c.mode);
  EXPECT_EQ(result["request"].value("ModeType", 0), c.modeType);
  const int episode = result["request"].value("BetIndex", -1);
  EXPECT_TRUE(episodesByMap[m[1]].count(episode)) << "episode " << episode << "\n" << run.out;
  // A node of the campaign map is one of the episode shown, the account's.
  if (c.modeType != 11) {
    EXPECT_EQ(episode, c.episode);
  }
  // A weapon trial lends its weapon at the level the trial gives it, which beats the stage.
  if (c.modeType == 12) {
    EXPECT_NE(run.out.find("the battle's Longreach SR at level 5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("result: won"), std::string::npos) << run.out;
  }
  if (run.out.find("result: won") == std::string::npos) return;
  const auto [trials, bosses] = TrialsAndBossesWon(data);
  EXPECT_EQ(std::count(trials.begin(), trials.end(), c.episode), c.modeType == 12 ? 1 : 0);
  EXPECT_EQ(std::count(bosses.begin(), bosses.end(), c.episode), c.modeType == 13 ? 1 : 0);
  if (c.modeType != 12 && c.modeType != 13) return;
  // A trial never won pays its first win's experience; the campaign's progress in its episode
  // does not make it a replay.
  if (c.modeType == 12) {
    EXPECT_GT(result["request"].value("Exp", 0), 0) << run.out;
  }
  // The battle command plays the stage the menus chose and pays as they would: the trial, won
  // now, as a replay.
  RefillEnergy(data, 30);
  ProgramRun again = Shorehold(std::string("battle --mode ") + c.mode + " --data " + data.string() + " --out " +
                               (data / "again").string());
  const nlohmann::json replay = Result(data / "again");
  EXPECT_EQ(replay["request"].value("BetIndex", -1), episode) << again.out;
  EXPECT_EQ(replay["request"].value("ModeType", 0), c.modeType) << again.out;
  if (c.modeType == 12 && again.out.find("result: won") != std::string::npos) {
    EXPECT_EQ(replay["request"].value("Exp", -1), 0) << again.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, PackagedCampaignModes, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<MenusChoice>& info) {
                           return std::string(info.param.mode);
                         });

// A kind a carrier brings (a rider, a boss's part, a launched rocket) is placed on its carrier at
// once: a timed spawn would take it off two seconds later and put it in a house of its own.
TEST(PackagedCampaignContent, EveryCarriedKindStaysWithItsCarrier) {
  const nlohmann::json shared = SourceFile("shared_data.json");
  ASSERT_FALSE(shared.is_discarded()) << "the packaged campaign's source is read through SHOREHOLD_SOURCE_DIR";
  std::map<int, int> timeSpawn;
  for (const nlohmann::json& stat : shared["BotStats"]) timeSpawn[stat["Id"].get<int>()] = stat.value("TimeSpawn", 0);
  std::set<int> carried;
  for (const nlohmann::json& stat : shared["BotStats"])
    for (const nlohmann::json& carry : stat.value("CarryAttributes", nlohmann::json::array()))
      for (const nlohmann::json& entry : carry.value("BotStatConfig", nlohmann::json::array()))
        carried.insert(entry["StatId"].get<int>());
  EXPECT_FALSE(carried.empty());
  for (int id : carried) EXPECT_EQ(timeSpawn[id], 0) << "kind " << id << " is carried";
}

// The campaign's stages together field every enemy template: the episodes' entries check that each
// stage's templates spawn, so every template spawns in some stage. The first episode's opening
// stage does not count: a new account's tutorial is played in its place.
TEST(PackagedCampaignContent, TheStagesFieldEveryEnemyTemplate) {
  const std::map<std::pair<int, int>, StagePlan> plans = Plans();
  ASSERT_FALSE(plans.empty()) << "the packaged campaign's source is read through SHOREHOLD_SOURCE_DIR";
  std::set<std::string> fielded;
  for (const auto& [stage, plan] : plans)
    if (stage != std::pair<int, int>{0, 1}) fielded.insert(plan.templates.begin(), plan.templates.end());
  // A boss's parts and riders (the spider's legs and bomb, the junkyard car's gunner and clown,
  // the clown's rocket) come with the kind that carries them: fielded as round entries of their
  // own they would stand idle, so they are fielded through their carrier.
  const nlohmann::json shared = SourceFile("shared_data.json");
  std::map<std::string, std::set<std::string>> carries;
  std::map<int, std::string> models;
  for (const nlohmann::json& stat : shared["BotStats"]) models[stat["Id"].get<int>()] = stat.value("Model", "");
  for (const nlohmann::json& stat : shared["BotStats"])
    for (const nlohmann::json& carry : stat.value("CarryAttributes", nlohmann::json::array()))
      for (const nlohmann::json& entry : carry.value("BotStatConfig", nlohmann::json::array()))
        carries[stat.value("Model", "")].insert(models[entry["StatId"].get<int>()]);
  for (std::vector<std::string> open(fielded.begin(), fielded.end()); !open.empty();) {
    const std::string carrier = open.back();
    open.pop_back();
    for (const std::string& carried : carries[carrier])
      if (fielded.insert(carried).second) open.push_back(carried);
  }
  std::vector<std::string> missing;
  for (const std::string& name : FieldedTemplates())
    if (!fielded.count(name)) missing.push_back(name);
  EXPECT_EQ(missing, std::vector<std::string>{}) << "templates no stage fields";
  // Every family that attacks is one some episode's entry shows hitting the player.
  std::set<std::string> families = {"Soldiers"}, shown;
  for (const EnemyModel& row : EnemyModels()) families.insert(std::string(FamilyName(row.family)));
  for (const EpisodeCase& episode : kEpisodes) shown.insert(episode.families.begin(), episode.families.end());
  EXPECT_EQ(shown, families);
}

}  // namespace
