/*
 * Plays a battle with no one at the controls and reports how it went. Play settles the map,
 * registers and loads its scene, then steps the engine in a loop while Fire shoots for the player,
 * dialogs are pressed away and pictures are drawn. The trace sink keeps its lines for the
 * pictures, and RoundLog gathers rounds and kills from events for result.json. State is shared
 * through Config::PlayerData and the manager singletons, so the chosen mode and map stay in the
 * loaded account afterwards.
 */
#include "battle/mode/HeadlessBattle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIBattleMedalManager.h"
#include "battle/hud/UIManager.h"
#include "battle/map/MapScenes.h"
#include "battle/map/MapSidecar.h"
#include "battle/mode/BattlePicture.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/player/InfoExtensions.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "framework/Delegate.h"

namespace fs = std::filesystem;
namespace E = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;

namespace {

// A null table and an empty one both read "none". Otherwise the entries are joined like "kind 3:
// 5, kind 7: 2".
std::string Table(const Map<int32_t, int32_t>& table) {
  std::ostringstream s;
  bool first = true;
  if (table)
    for (auto e : *table) {
      s << (first ? "" : ", ") << "kind " << e.Key << ": " << e.Value;
      first = false;
    }
  return first ? "none" : s.str();
}

// JSON object keys are strings, hence the conversion. A null table gives an empty object, not
// null, so readers of the result find the same type each time.
nlohmann::json TableJson(const Map<int32_t, int32_t>& table) {
  nlohmann::json j = nlohmann::json::object();
  if (table)
    for (auto e : *table) j[std::to_string(e.Key)] = e.Value;
  return j;
}

// The trace into its file, and kept for the pictures.
class KeptTraceSink : public TraceSink {
 public:
  explicit KeptTraceSink(const std::string& path) : file_(path) {}
  void Write(std::string_view line) override {
    file_.Write(line);
    // Copies the text, as the view is only good for the length of the call.
    lines.emplace_back(line);
  }
  void Flush() override { file_.Flush(); }
  std::vector<std::string> lines;

 private:
  FileTraceSink file_;
};

// Prints a line when a round starts and keeps the battle's rounds for the result.
struct RoundLog {
  // Borrowed from the caller of Play, not owned. Both out and mode must be set before a round
  // event arrives, since OnNewRound uses them without a check.
  std::ostream* out = nullptr;
  Ref<ShoreHold::ModeShoreHoldManager> mode;
  nlohmann::json rounds = nlohmann::json::array();
  std::map<int32_t, int32_t> killsByKind;
  // A kind seen for the first time starts at 0 through the map's subscript. The other arguments of
  // the event are not needed for the count.
  void OnBotDie(int32_t kind, int32_t, bool, bool) { ++killsByKind[kind]; }
  // The event counts rounds from 0 and the output from 1, so round 0 of five prints as "round
  // 1/5".
  void OnNewRound(int32_t round) {
    int32_t count = mode->FightRounds ? static_cast<int32_t>(mode->FightRounds->size()) : 0;
    *out << std::fixed << std::setprecision(1) << "round " << round + 1 << "/" << count << ": kills left "
         << Table(mode->BotKilled) << ", player health " << InfoExtensions::GetHealth() << ", game time "
         << Time::TimeSinceStart() << " s" << std::endl;
    rounds.push_back({{"round", round + 1}, {"start", Time::TimeSinceStart()}, {"kills", TableJson(mode->BotKilled)}});
  }
};

// Any other text, an empty one included, gives the plain ShoreHold mode.
E::ModeType ModeOf(const std::string& mode) {
  if (mode == "rank") return E::ModeType::RankShoreHoldSolo;
  if (mode == "boss") return E::ModeType::BossShoreHold;
  return E::ModeType::ShoreHold;
}

// The stand-in gunner's shot: the nearest live enemy to the player takes a killing hit.
void Fire() {
  Ref<BotManager> bots = BotManager::Instance();
  Ref<Transform> me = PlayerManager::myPlayer;
  if (!bots || !me) return;
  Ref<BotNetwork> target;
  float best = 0;
  for (const Ref<BotNetwork>& b : bots->Bots) {
    // Skips bots that are gone, dead, inactive, without a kind or on the player's side, so Kind()
    // can be read without harm further along the condition.
    if (!b || b->Dead || !b->GetGameObject()->ActiveInHierarchy() || !b->Kind() || b->Kind()->IsFriend) continue;
    // Squared distances order the same way as real ones, 9 before 16 as 3 before 4, and spare the
    // root.
    float d = (b->GetTransform()->Position() - me->Position()).SqrMagnitude();
    // The test for no target takes the first candidate whatever best holds, so its starting 0 is
    // never compared. On a tie the earlier bot stays.
    if (!target || d < best) {
      target = b;
      best = d;
    }
  }
  if (!target) return;
  // Traced before the damage is dealt, so whatever the hit itself writes to the trace comes after
  // its shot.
  BattleTrace::Shot(true, 0, me->Position() + Vector3(0, 1.6f, 0), target->GetTransform()->Position());
  target->BotTakeDamage(true, InfoExtensions::GetLocalPlayerID(), 100000, false);
}

}  // namespace

HeadlessBattle::Outcome HeadlessBattle::Play(const Options& options, std::ostream& out) {
  Outcome outcome;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) {
    outcome.error = "no account is loaded";
    return outcome;
  }
  // A map named in the options takes precedence over the one in the account.
  std::string map = options.map.empty() ? player->MapName.ValueOr("") : options.map;
  if (map.empty()) {
    // An account that has not picked a map plays the map of its main-mode progress: the furthest
    // stage it has reached, or the first one.
    try {
      int32_t best = -1;
      if (auto stages = ConfigDataHelper::GetShoreHoldConfig())
        for (const auto& stage : *stages) {
          if (!stage || !stage->FightConfig) continue;
          int32_t score = stage->FightConfig->Score;
          bool reached = score <= player->CurrentShoreHoldScore;
          // The first stage with a map is taken even if it is not reached, and best then stays -1
          // so that any reached stage can replace it. With a score of 250 and stages at 0, 100 and
          // 300, the choice moves from 0 to 100 and stops there.
          if (map.empty() || (reached && score > best)) {
            map = stage->FightConfig->MapName.ValueOr("");
            if (reached) best = score;
          }
        }
    } catch (const std::exception&) {
    }
  }
  // Also reached when the stage lookup threw before a map was found: the exception is dropped
  // above and the caller gets an error text instead.
  if (map.empty()) {
    outcome.error = "the account has no map";
    return outcome;
  }
  BattleScene::Register();
  MapScenes::RegisterConfigured();
  // Both registrations must come first, or no map would be known here. The message then tells a
  // map that has a sidecar but no configuration from one without a sidecar.
  if (!SceneManager::IsRegistered(map)) {
    outcome.error = MapSidecar::Exists(map) ? "map " + map + " is not in the configuration"
                                            : "map " + map + " has no map file (data/maps/" + map + ".json)";
    return outcome;
  }
  player->ModeType = ModeOf(options.mode);
  player->MapName = map;
  // Cleared so that a win left by an earlier battle is not read as this one's result at the end.
  player->PvEWin = false;
  // Seeded before the scene loads, so numbers drawn from BattleRandom during loading follow the
  // seed too.
  BattleRandom::Seed(options.seed);
  // The battle client outlives the battle scene (it keeps itself across loads).
  if (!Netwrok::GameClient::Instance()) GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
  std::shared_ptr<KeptTraceSink> trace;
  // Without an output folder trace stays null, and the picture function below takes that as its
  // sign to do nothing. Starting before LoadScene lets the trace cover the loading as well.
  if (!options.outDir.empty()) {
    fs::create_directories(options.outDir);
    trace = std::make_shared<KeptTraceSink>((fs::path(options.outDir) / "trace.jsonl").string());
    BattleTrace::Start(trace);
  }
  out << "battle: map " << map << ", mode " << options.mode << ", seed " << options.seed << std::endl;
  SceneManager::LoadScene(map);
  Engine* engine = &Engine::Current();
  engine->Step();

  auto log = std::make_shared<RoundLog>();
  log->out = &out;
  log->mode = ShoreHold::ModeShoreHoldManager::Instance();
  Ref<UIManager> ui = UIManager::Instance();
  // The returns above happen before the trace starts; from here on an early return has to stop it
  // first.
  if (!log->mode || !ui) {
    BattleTrace::Stop();
    outcome.error = "map " + map + " is not a main-mode battle map";
    return outcome;
  }
  log->mode->SocketO_NewRound.AddListener(Bind<&RoundLog::OnNewRound>(log));
  if (Ref<BotManager> bots = BotManager::Instance()) bots->SocketO_BotDie.AddListener(Bind<&RoundLog::OnBotDie>(log));
  auto picture = [&](const std::string& name) {
    if (!trace) return;
    trace->Flush();
    BattlePicture::Legend legend;
    legend.map = map;
    legend.seed = options.seed;
    // After the last round currentRound equals the number of rounds, so the cap keeps the legend
    // from reading 6 of 5.
    legend.round = std::min(log->mode->currentRound + 1,
                            log->mode->FightRounds ? static_cast<int>(log->mode->FightRounds->size()) : 0);
    legend.rounds = log->mode->FightRounds ? static_cast<int>(log->mode->FightRounds->size()) : 0;
    legend.time = Time::TimeSinceStart();
    legend.killsLeft = Table(log->mode->BotKilled);
    if (Ref<UIBattleMedalManager> m = UIBattleMedalManager::Instance()) legend.stars = m->GetStar().first;
    legend.health = InfoExtensions::GetHealth();
    fs::path file = fs::path(options.outDir) / name;
    BattlePicture::Draw(trace->lines, legend, file.string(), options.pictureSize);
    out << "picture: " << file.string() << std::endl;
  };
  // Round 0 was loaded when the battle was joined; its line comes with the first tick.
  float nextShot = Time::TimeSinceStart() + options.firePace;
  // Holds the value of currentRound at the last picture. Starting at 0 means that the first
  // picture waits until a round has been passed.
  int pictured = 0;
  // A negative time asks for no timed picture, so it counts as done from the start.
  bool atDone = options.pictureAt < 0;
  while (Time::TimeSinceStart() < options.limitSeconds) {
    // Compares with the last pictured round, so several rounds passed within one step give a
    // single picture, named after the latest.
    if (log->mode->currentRound > pictured) {
      pictured = log->mode->currentRound;
      picture("round-" + std::to_string(pictured) + ".png");
    }
    if (!atDone && Time::TimeSinceStart() >= options.pictureAt) {
      atDone = true;
      std::ostringstream name;
      // The name drops the fraction: a picture asked for at 12.7 seconds becomes "at-12.png".
      name << "at-" << static_cast<int>(options.pictureAt) << ".png";
      picture(name.str());
    }
    Ref<PlayerStats> stats = Config::PlayerStats;
    // The end screen alone does not finish the loop: the engine keeps stepping until the result is
    // sent, a quit is requested or the time limit is reached.
    if (ui->endGameShown && stats && (stats->sendSuccess || Application::QuitRequested())) break;
    if (ui->PopupOkOpen()) {
      out << "dialog: " << ui->PopupOkText().ValueOr("") << std::endl;
      ui->PressPopupOk();
    }
    if (Application::QuitRequested()) break;
    if (Time::TimeSinceStart() >= nextShot) {
      // Adds the pace to the planned time, not to the present one, so a late step does not shift
      // later shots: with a pace of 0.5, a shot due at 10.0 but fired at 10.03 is followed by one
      // due at 10.5. At most one shot falls in each step.
      nextShot += options.firePace;
      Fire();
    }
    engine->Step();
  }

  Ref<PlayerStats> stats = Config::PlayerStats;
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  outcome.roundCount = log->mode->FightRounds ? static_cast<int32_t>(log->mode->FightRounds->size()) : 0;
  outcome.rounds = log->mode->currentRound;
  outcome.won = player->PvEWin;
  outcome.sent = stats && stats->sendSuccess;
  if (medals) outcome.stars = medals->GetStar().first;
  // Cash and exp are those of the request sent for the battle; the balance that came back is
  // printed separately below.
  if (stats && stats->reqData) {
    outcome.cash = stats->reqData->Cash;
    outcome.exp = stats->reqData->Exp;
  }
  out << "result: " << (outcome.won ? "won" : "lost") << ", rounds " << outcome.rounds << "/" << outcome.roundCount
      << ", stars " << outcome.stars << ", cash " << outcome.cash << ", exp " << outcome.exp << std::endl;
  if (stats && stats->battleResultResponseData) {
    const auto& a = *stats->battleResultResponseData;
    out << "answer (" << (ConfigDataHelper::NoInternet() ? "offline database" : "server") << "): cash " << a.NewCash
        << ", gold " << a.NewGold << ", exp " << a.EXP << ", energy " << a.Energy << std::endl;
  } else {
    out << "answer: none, the result was not accepted" << std::endl;
  }

  if (!options.outDir.empty()) {
    nlohmann::json result;
    result["map"] = map;
    result["mode"] = options.mode;
    result["seed"] = options.seed;
    result["won"] = outcome.won;
    result["rounds"] = log->rounds;
    result["roundsCleared"] = outcome.rounds;
    // This table comes from the mode manager, whereas killsByKind is counted by RoundLog from the
    // death events.
    result["killsById"] = TableJson(log->mode->TotalBotKilled);
    nlohmann::json byKind = nlohmann::json::object();
    for (auto [kind, count] : log->killsByKind) byKind[std::to_string(kind)] = count;
    result["killsByKind"] = byKind;
    result["stars"] = outcome.stars;
    // The serialized text is parsed again so that it nests as an object instead of a quoted
    // string; without a request the member is null.
    result["request"] = stats && stats->reqData ? nlohmann::json::parse(ser::ToApiJson(stats->reqData)) : nullptr;
    result["answer"] = stats && stats->battleResultResponseData
                           ? nlohmann::json::parse(ser::ToApiJson(stats->battleResultResponseData))
                           : nullptr;
    std::ofstream file(fs::path(options.outDir) / "result.json");
    file << result.dump(2) << "\n";
    out << "files: " << fs::absolute(options.outDir).string() << " (result.json, trace.jsonl, pictures)" << std::endl;
  }
  BattleTrace::Stop();
  // The test repeats the two causes for a picture in the loop, a passed round or a requested time,
  // and does not ask whether one was really drawn.
  if (pictured > 0 || options.pictureAt >= 0) BattlePicture::ReleaseCaches();
  return outcome;
}
