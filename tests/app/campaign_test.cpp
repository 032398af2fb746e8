// The packaged campaign played by the built program on one data folder from a fresh account,
// offline: every stage won in order, the account's progress, level and balances moving as the
// offline database's rules say, every registered enemy template spawned in some stage's trace, no
// error lines; then a finished account's replay, and one battle of the rank and the boss mode.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EnergyRefill.h"
#include "base/BuildPaths.h"
#include "battle/scene/BattlePicture.h"
#include "enemies/registry/EnemyModels.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status;
  std::string out;  // standard output and error together
};

ProgramRun Shorehold(const std::string& args) {
  std::string command = std::string(SHOREHOLD_PROGRAM) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int raw = ::pclose(pipe);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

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

// The battle pictures of `folder` show the boss and its parts: each picture is drawn from the trace
// up to its "view" line, so in the first picture taken after the boss came, every bot of the boss's
// kind spawned by then has its spawn mark in that kind's colour. Returns how many marks it checked.
int ExpectPicturesShowBoss(const fs::path& folder, const std::string& boss) {
  std::vector<std::string> lines;
  std::ifstream in(folder / "trace.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int kind = -1, picture = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    nlohmann::json j = nlohmann::json::parse(lines[i]);
    if (j["ev"] == "spawn" && j.value("template", "") == boss) kind = j["kind"];
    if (j["ev"] != "view") continue;
    ++picture;
    if (kind < 0) continue;
    const std::string name = "round-" + std::to_string(picture) + ".png";
    cairo_surface_t* png = cairo_image_surface_create_from_png((folder / name).c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << name;
    const int size = cairo_image_surface_get_width(png);
    const std::vector<std::string> drawn(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    const BattlePicture::Frame frame = BattlePicture::FrameOf(drawn, size);
    const std::array<uint8_t, 3> colour = BattlePicture::KindColour(kind);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    int marks = 0;
    for (const std::string& line : drawn) {
      nlohmann::json s = nlohmann::json::parse(line);
      if (s["ev"] != "spawn" || s["kind"] != kind) continue;
      const auto [x, y] = frame.Pixel({s["p"][0].get<float>(), s["p"][1].get<float>(), s["p"][2].get<float>()});
      const std::string what = s.value("template", "") + " in " + name;
      EXPECT_TRUE(x >= 0 && x < size && y >= 0 && y < cairo_image_surface_get_height(png)) << what;
      if (x < 0 || x >= size || y < 0 || y >= cairo_image_surface_get_height(png)) continue;
      // The 9-pixel square around the spawn point: a death cross drawn over it leaves its corners.
      int inColour = 0;
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
          const int px = std::clamp(x + dx, 0, size - 1), py = std::clamp(y + dy, 0, size - 1);
          const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
          if (std::array<uint8_t, 3>{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                     static_cast<uint8_t>(argb)} == colour)
            ++inColour;
        }
      EXPECT_GE(inColour, 20) << what;
      ++marks;
    }
    cairo_surface_destroy(png);
    return marks;
  }
  ADD_FAILURE() << "no picture of " << folder << " was taken after " << boss << " came";
  return 0;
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
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  std::ifstream in(fs::path(source ? source : ".") / "data" / "shared_data.json");
  const nlohmann::json shared = nlohmann::json::parse(in);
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
nlohmann::json BattleConfig() {
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  std::ifstream in(fs::path(source ? source : ".") / "data" / "battle_data.json");
  return nlohmann::json::parse(in)["BattleConfig"];
}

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

// The game time of a trace's last line, and the templates it spawned at the map's origin, under
// the gun, where a bot is left that finds no house of its kind on the map.
std::pair<double, std::set<std::string>> EndAndOriginSpawns(const fs::path& trace) {
  std::pair<double, std::set<std::string>> out{-1, {}};
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    out.first = j.value("t", out.first);
    if (j["ev"] != "spawn") continue;
    if (std::abs(j["p"][0].get<float>()) < 0.01f && std::abs(j["p"][2].get<float>()) < 0.01f)
      out.second.insert(j.value("template", ""));
  }
  return out;
}

TEST(PackagedCampaign, PlaysThroughEveryStageAndFieldsEveryEnemyTemplate) {
  const nlohmann::json config = BattleConfig();
  const nlohmann::json& stars = config["StarConfig"];
  // The star factor of a first win: three stars pay most.
  auto firstWin = [&](int s) {
    return stars.value(s == 3 ? "Star1" : s == 2 ? "Star2" : s == 1 ? "Star3" : "Star0", 0.0f);
  };
  // A replay pays by the stars the stage already held: as many again, more, or fewer.
  auto replayFactor = [&](int s, int best) {
    if (s == 0) return stars.value("Lose", 0.0f);
    if (s == best) return stars.value("Win", 0.0f);
    if (s > best) return stars.value("StarIncrease", 0.0f) * static_cast<float>(s - best);
    return stars.value("Star0", 0.0f);
  };
  std::map<std::pair<int, int>, int> bestStars;
  float mostCash = 0, mostExp = 0;
  const fs::path data = fs::temp_directory_path() / ("shorehold-campaign-" + std::to_string(::getpid()));
  fs::remove_all(data);
  std::set<std::string> spawned;
  auto noErrors = [](const ProgramRun& run, const std::string& what) {
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("[error]", 0) == 0) ADD_FAILURE() << what << ": " << line;
  };

  // A new account's first battle is the tutorial, which the offline database counts as the
  // first stage of the first episode.
  ProgramRun first = Shorehold("--data " + data.string());
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_NE(first.out.find("result: won"), std::string::npos) << first.out;
  noErrors(first, "the tutorial");
  for (const auto& t : Spawned(data / "battle" / "trace.jsonl")) spawned.insert(t);

  // Then every stage of both episodes, in order, each opened by the one before.
  int stages = 0, levelUps = 0;
  Account last;
  std::pair<int, int> expected{0, 2};
  for (int run = 0; run < 20; ++run) {
    const fs::path out = data / ("stage-" + std::to_string(run));
    // Each battle after a wait long enough for the energy to fill up.
    RefillEnergy(data, 30);
    ProgramRun battle = Shorehold("battle --data " + data.string() + " --out " + out.string());
    const std::string what = "battle " + std::to_string(run) + "\n" + battle.out;
    // Past the last stage the furthest episode's last stage is played again, under the replay
    // reward scale.
    const bool replay = battle.out.find("finished the campaign") != std::string::npos;
    ASSERT_EQ(battle.status, 0) << what;
    EXPECT_NE(battle.out.find("result: won"), std::string::npos) << what;
    noErrors(battle, what);
    if (replay) {
      EXPECT_NE(battle.out.find("a replay under the replay reward scale"), std::string::npos) << what;
      EXPECT_EQ(StageOf(battle.out), (std::pair<int, int>{1, 6})) << what;
    } else {
      EXPECT_EQ(StageOf(battle.out), expected) << what;
      ++stages;
      expected = expected.second == 6 ? std::pair<int, int>{expected.first + 1, 1}
                                      : std::pair<int, int>{expected.first, expected.second + 1};
    }
    for (const auto& t : Spawned(out / "trace.jsonl")) spawned.insert(t);
    // The answer line gives the account as the offline database left it.
    const Account before = AccountOf(battle.out);
    nlohmann::json result = Result(out);
    ASSERT_TRUE(result.value("won", false)) << what;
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
    // The stage's own reward, by the configuration's rules.
    const auto [episode, stage] = StageOf(battle.out);
    const nlohmann::json& level =
        config["PVEConfig"]["ShoreHoldConfigs"][episode]["FightConfig"]["FightLevels"][stage - 1];
    const int won = result.value("stars", 0);
    const long sentCash = result["request"].value("Cash", -1L), sentExp = result["request"].value("Exp", -1L);
    if (replay) {
      const float scale = config["CampaignRePlayScaleReward"].value(std::to_string(episode), 1.0f);
      const float factor = replayFactor(won, bestStars[{episode, stage}]);
      EXPECT_EQ(sentCash, MapCash(Quantity(level["RePlayRewards"], 4), factor, scale)) << what;
      EXPECT_GE(sentExp, static_cast<int32_t>(scale * static_cast<float>(static_cast<int32_t>(
                                                          factor * Quantity(level["RePlayRewards"], 5)))))
          << what;
    } else {
      EXPECT_EQ(sentCash, MapCash(Quantity(level["Rewards"], 4), firstWin(won), 1)) << what;
      EXPECT_GE(sentExp, static_cast<int32_t>(firstWin(won) * Quantity(level["Rewards"], 5))) << what;
      bestStars[{episode, stage}] = won;
    }
    mostCash = std::max(mostCash, Quantity(level["Rewards"], 4));
    mostExp = std::max(mostExp, Quantity(level["Rewards"], 5));
    // The account saved in the folder is the one the previous answer left.
    if (last.level >= 0) {
      EXPECT_EQ(before.cash, last.cash) << what;
      EXPECT_EQ(before.exp, last.exp) << what;
      EXPECT_EQ(before.level, last.level) << what;
    }
    last = after;
    if (replay) break;
  }
  EXPECT_EQ(stages, 11) << "every stage after the tutorial's";
  EXPECT_GT(levelUps, 0) << "the campaign reached no level";

  // Every enemy row of the registry and the battle's own soldiers. Not fielded: the player's support
  // helicopter, which only the player's helicopter call brings (the scripted gunner calls no
  // supporter), and the slide rope, a rope object no bot: only a soldier's own rope slide makes
  // one, and no carrier starts that slide.
  std::vector<std::string> missing;
  std::vector<std::string> wanted = {"enemy_rifleman", "enemy_officer",       "enemy_grenadier",  "enemy_bazooka",
                                     "enemy_bomber",   "enemy_landing_craft", "enemy_troop_plane"};
  for (const EnemyModel& row : EnemyModels()) wanted.push_back(row.name);
  const std::set<std::string> notFielded = {"friend_support_helicopter", "SlideRope"};
  for (const std::string& name : wanted)
    if (!notFielded.count(name) && !spawned.count(name)) missing.push_back(name);
  EXPECT_EQ(missing, std::vector<std::string>{}) << "templates no stage spawned";

  // The finished account's replay of the last stage on every packaged map: its enemies come out on
  // that map's own houses, lanes and water, and it is won within its rounds' time.
  const nlohmann::json& episodesConfig = config["PVEConfig"]["ShoreHoldConfigs"];
  double lastStageTime = 0;
  for (const nlohmann::json& round : episodesConfig.back()["FightConfig"]["FightLevels"].back()["FightRounds"])
    lastStageTime += round.value("TimeEnd", 0);
  for (const std::string map : {"scene_ShoreHold1", "scene_Waterfront", "scene_Railyard", "scene_Airfield"}) {
    const fs::path out = data / ("map-" + map);
    RefillEnergy(data, 30);
    ProgramRun battle = Shorehold("battle --map " + map + " --data " + data.string() + " --out " + out.string());
    const std::string what = "the last stage on " + map + "\n" + battle.out;
    EXPECT_EQ(battle.status, 0) << what;
    EXPECT_NE(battle.out.find("result: won"), std::string::npos) << what;
    const auto [end, atOrigin] = EndAndOriginSpawns(out / "trace.jsonl");
    EXPECT_GT(end, 0) << what;
    EXPECT_LE(end, lastStageTime) << what;
    EXPECT_EQ(atOrigin, std::set<std::string>{}) << what;
  }

  // The rank and the boss mode each play a battle of their own; the boss mode fights a boss.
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
  ProgramRun boss = Shorehold("battle --mode boss --data " + data.string() + " --out " + (data / "boss").string());
  EXPECT_EQ(boss.status, 0) << boss.out;
  EXPECT_NE(boss.out.find("result: won"), std::string::npos) << boss.out;
  EXPECT_TRUE(Spawned(data / "boss" / "trace.jsonl").count("enemy_boss_spider")) << boss.out;
  // The spider with its legs and bombs: at least the boss and one part.
  EXPECT_GE(ExpectPicturesShowBoss(data / "boss", "enemy_boss_spider"), 2);
  fs::remove_all(data);
}

}  // namespace
