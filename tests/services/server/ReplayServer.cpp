// The game server for end-to-end tests: a process of its own that answers the API over HTTP on
// 127.0.0.1 with the offline database's rules on its own data folder: every call of the client
// whose row names an offline twin is answered by that twin, the way the device answers it (all of the offline
// database's state is per process), except the quests, the mailbox, the free crates, the offers,
// the boards and the friends, which the server keeps itself (ServerRules.h). A test starts it with the data folder and
// the device clock (ticks), reads the port from its first line of output and ends it when done. With a third argument,
// a folder of packaged configuration files, it serves the game's own content (the program's campaign) instead of the
// replay tests' small world.
//
// It hands out one token and refuses any other with 401 (the version check needs none), reads gzip request envelopes,
// and answers in the server's envelope (gzip JSON; protobuf bytes in Data where the client expects them). A call that
// carries a request id already answered gets that first answer again and changes nothing. With a file outages.txt in
// its data folder, one API path a line ("api/weapon/BuyWeapon/"), it answers the next call to each line's path with
// 503 Service Unavailable and changes nothing, once a line: a server that fails now and then. A line may begin with
// how it answers instead: a bare status ("404": a front end that does not route the path; "400", "502" ...),
// "refuse" (the server's own refusal: a 400 with its envelope, code 400) or "refuse CODE" (code CODE), "envelope
// CODE" (a 200 with the server's envelope, code CODE, and no data), "html" (a 200 with a portal's HTML page) or
// "json" (a 200 with another program's JSON) or "hold" (no answer at all: a hung server, which holds the call until
// the client gives up); its path may be "*" (every call but the token's, which only a line naming "api/token/get"
// matches); and a line ending in " always" answers so every call it matches, for as long as the server runs.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "engine/net/Gzip.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/ReplayWorld.h"
#include "tests/services/server/ServerEnvelopes.h"
#include "tests/services/server/ServerRules.h"

namespace {

using namespace services_detail;
using namespace replay_server;
using DB = C_LocalDatabaseManager;

constexpr const char* kToken = "server-token-1";
constexpr const char* kAccountId = "server-account-1";
int64_t clockTicks = 0;
int64_t Clock() { return clockTicks; }

template <class R>
Op Serve(R (*op)()) {
  return [op](const PathRow& row, const Json&) { return AnswerOf(row, op()); };
}
template <class R, class Req>
Op Serve(R (*op)(Ref<Req>)) {
  return [op](const PathRow& row, const Json& data) { return AnswerOf(row, op(RequestOf<Req>(row, data))); };
}
// An operation whose arguments are the request record's fields.
template <class Req, class Read>
Op Fields(Read read) {
  return [read](const PathRow& row, const Json& data) {
    Ref<Req> request = RequestOf<Req>(row, data);
    if (!request) throw std::invalid_argument("the call carries no request record");
    return AnswerOf(row, read(*request));
  };
}

#define SHOREHOLD_SERVE(name) \
  { #name, Serve(&DB::name) }

// Every operation the rows name as their offline twin, by that name. The routes come from the
// client's own rows (C_ApiManager::AllRows): a row whose twin is missing here stops the server
// at start, so the client and the server cannot drift apart.
std::map<std::string, Op> Operations() {
  using WorldQuery = RQ::GetZDLeaderboardWorldRequestData;
  using CountryQuery = RQ::GetZDLeaderboardCountryRequestData;
  using RS::EquipTurretResponseData;
  return {
      SHOREHOLD_SERVE(AdRewardFree),
      SHOREHOLD_SERVE(AdUpgradeRateSupporter),
      SHOREHOLD_SERVE(AdUpgradeRateTurret),
      SHOREHOLD_SERVE(AdUpgradeRateWeapon),
      SHOREHOLD_SERVE(AdsDoubleReward),
      SHOREHOLD_SERVE(BuyAmmo),
      SHOREHOLD_SERVE(BuyAvatar),
      SHOREHOLD_SERVE(BuyBattleChest),
      SHOREHOLD_SERVE(BuyEnergy),
      SHOREHOLD_SERVE(BuyMaterial),
      SHOREHOLD_SERVE(BuyMaterialUpgrade),
      SHOREHOLD_SERVE(BuyTicket),
      SHOREHOLD_SERVE(BuyTurret),
      SHOREHOLD_SERVE(BuyWeapon),
      SHOREHOLD_SERVE(ClaimDailyGift21),
      SHOREHOLD_SERVE(EquipAccessory),
      SHOREHOLD_SERVE(EquipScope),
      SHOREHOLD_SERVE(EquipTicket),
      {"EquipTurret", Serve(static_cast<RecordAnswer<EquipTurretResponseData> (*)(Ref<RQ::EquipTurretRequestData>)>(
                          &DB::EquipTurret))},
      {"EquipWeapon", Fields<RQ::EquipWeaponRequestData>(
                          [](const RQ::EquipWeaponRequestData& r) { return DB::EquipWeapon(r.WeaponID); })},
      SHOREHOLD_SERVE(GetBackpackItems),
      SHOREHOLD_SERVE(GetBattleChest),
      SHOREHOLD_SERVE(GetChest),
      SHOREHOLD_SERVE(GetDailyGift21),
      SHOREHOLD_SERVE(GetDailyQuest),
      SHOREHOLD_SERVE(GetDefeatStatistics),
      SHOREHOLD_SERVE(GetEnergy),
      SHOREHOLD_SERVE(GetFriend),
      {"GetLeaderboardCountry",
       Fields<CountryQuery>([](const CountryQuery& r) { return DB::GetLeaderboardCountry(r.Score, r.Region); })},
      {"GetLeaderboardFriend", Fields<RQ::GetLeaderboardFriendRequestData>(
                                   [](const auto& r) { return DB::GetLeaderboardFriend(r.FriendsFacebookID); })},
      {"GetLeaderboardWorld", Fields<WorldQuery>([](const WorldQuery& r) { return DB::GetLeaderboardWorld(r.Score); })},
      SHOREHOLD_SERVE(GetLocalAccount),
      SHOREHOLD_SERVE(GetLocalAccounts),
      SHOREHOLD_SERVE(GetMailNews),
      SHOREHOLD_SERVE(GetMailPurchases),
      SHOREHOLD_SERVE(GetMailRewards),
      SHOREHOLD_SERVE(GetOtherProfile),
      SHOREHOLD_SERVE(GetPlayerOffer),
      SHOREHOLD_SERVE(GetProfile),
      SHOREHOLD_SERVE(GetShoreholdProcess),
      SHOREHOLD_SERVE(GetShoreholdRankInfo),
      SHOREHOLD_SERVE(GetTicket),
      SHOREHOLD_SERVE(GetVersion),
      SHOREHOLD_SERVE(LevelUpRewardWithApp),
      SHOREHOLD_SERVE(LocalBattleResult),
      SHOREHOLD_SERVE(LogDeadMission),
      SHOREHOLD_SERVE(MoreSupporter),
      SHOREHOLD_SERVE(OpenBattleChest),
      SHOREHOLD_SERVE(OpenChest),
      SHOREHOLD_SERVE(ReduceTimeBattleChest),
      SHOREHOLD_SERVE(SellAccessories),
      SHOREHOLD_SERVE(SellAccessory),
      SHOREHOLD_SERVE(ShoreholdClaimBoss),
      SHOREHOLD_SERVE(ShoreholdClaimDownload),
      SHOREHOLD_SERVE(ShoreholdClaimId),
      SHOREHOLD_SERVE(ShoreholdClaimStar),
      SHOREHOLD_SERVE(SkipTurretTutorial),
      SHOREHOLD_SERVE(SkipTutorial),
      SHOREHOLD_SERVE(Skyrook),
      SHOREHOLD_SERVE(Spin),
      SHOREHOLD_SERVE(SpinLeaderBoard),
      SHOREHOLD_SERVE(StartCooldownBattleChest),
      SHOREHOLD_SERVE(TutorialReward),
      SHOREHOLD_SERVE(UnlockDailyQuest),
      SHOREHOLD_SERVE(UnlockUpgradeSupporterLevel),
      SHOREHOLD_SERVE(UnlockUpgradeTurret),
      SHOREHOLD_SERVE(UnlockUpgradeTurretLevel),
      SHOREHOLD_SERVE(UnlockUpgradeWeapon),
      SHOREHOLD_SERVE(UnlockUpgradeWeaponLevel),
      {"UpdateCash", Fields<RQ::UpdateCashRequestData>([](const auto& r) { return DB::UpdateCash(r.cashID); })},
      SHOREHOLD_SERVE(UpdateLeaderBoardShorehold),
      SHOREHOLD_SERVE(UpdateNickNameAndRegionWithGold),
      SHOREHOLD_SERVE(UpdateProcessAccount),
      {"UpdateRegion", Fields<RQ::UpdateCountryRequestData>([](const RQ::UpdateCountryRequestData& r) {
         return DB::UpdateRegion(HttpRequest<Ref<RQ::UpdateCountryRequestData>>(New<RQ::UpdateCountryRequestData>(r)));
       })},
      SHOREHOLD_SERVE(UpgradeAccessory),
      SHOREHOLD_SERVE(UpgradeAllSupporter),
      SHOREHOLD_SERVE(UpgradeAllTurret),
      SHOREHOLD_SERVE(UpgradeAllWeapon),
      SHOREHOLD_SERVE(UpgradeSupporter),
      SHOREHOLD_SERVE(UpgradeSupporterLevel),
      SHOREHOLD_SERVE(UpgradeTurret),
      SHOREHOLD_SERVE(UpgradeTurretLevel),
      SHOREHOLD_SERVE(UpgradeWeapon),
      SHOREHOLD_SERVE(UpgradeWeaponLevel),
      SHOREHOLD_SERVE(UseAmmo),
  };
}
#undef SHOREHOLD_SERVE

struct Route {
  const PathRow* row;
  Op op;
};

// One route per path of every row that the server's own rules answer or that has an offline
// twin, and the path its queued call replays to; the names of twins this server lacks go to
// `missing`.
std::map<std::string, Route> Routes(ServerRules& rules, std::vector<std::string>& missing) {
  const std::map<std::string, Op> ops = Operations(), own = rules.Operations();
  std::map<std::string, Route> routes;
  for (const PathRow* row : C_ApiManager::AllRows()) {
    Op answer;
    if (auto mine = own.find(row->call.name); mine != own.end()) {
      answer = mine->second;
    } else if (row->twin) {
      auto op = ops.find(row->twin);
      if (op == ops.end()) {
        missing.push_back(row->twin);
        continue;
      }
      answer = rules.Counting(row->twin, op->second);
    } else {
      continue;
    }
    for (const char* path : {row->call.path, row->ReplayPath()})
      routes.emplace(std::string("/") + path, Route{row, answer});
  }
  return routes;
}

void Reply(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(Gzip::Compress(text), "application/octet-stream");
}

// One line of the data folder's outages.txt: how it answers (or that it holds the call
// unanswered), the route it matches ("*" for every one), and how many answers it has still to give
// (-1: every one).
struct Outage {
  int status = 503;
  bool hold = false;
  std::string body;
  std::string path;
  int left = 1;
};

// A held call: no answer for longer than any client waits. The call holds one of the server's
// threads, never the lock the other calls take, and the process ends with its test.
void Hold(const std::string& path) {
  std::fprintf(stderr, "replay server: %s held unanswered, as outages.txt asks\n", path.c_str());
  std::this_thread::sleep_for(std::chrono::minutes(30));
}

std::string EnvelopeText(int code, const char* message) {
  return Json{{"ReturnCode", code}, {"Message", message}}.dump();
}

std::vector<Outage> Outages(const std::filesystem::path& file) {
  std::vector<Outage> outages;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty()) continue;
    Outage o;
    if (words.size() > 1 && words.back() == "always") {
      o.left = -1;
      words.pop_back();
    }
    const std::string path = words.back();
    words.pop_back();
    auto number = [&](size_t at, int otherwise) { return at < words.size() ? std::stoi(words[at]) : otherwise; };
    if (!words.empty()) {
      const std::string& how = words[0];
      if (how == "refuse") {
        o.status = 400;
        o.body = EnvelopeText(number(1, 400), "refused, as outages.txt asks");
      } else if (how == "envelope") {
        o.status = 200;
        o.body = EnvelopeText(number(1, 200), "answered, as outages.txt asks");
      } else if (how == "html") {
        o.status = 200;
        o.body = "<!DOCTYPE html><html><body><h1>Sign in to the network</h1></body></html>";
      } else if (how == "json") {
        o.status = 200;
        o.body = Json{{"status", "ok"}, {"items", Json::array()}}.dump();
      } else if (how == "hold") {
        o.hold = true;
      } else {
        o.status = std::stoi(how);
      }
    }
    o.path = path == "*" || path.front() == '/' ? path : "/" + path;
    outages.push_back(std::move(o));
  }
  return outages;
}

// The outage line that answers a call to `path` now, if any (its count taken).
// `holdsOnly`: of the lines that hold calls unanswered (a hung server answers no call, known or
// not, with a token or without).
const Outage* TakeOutage(std::vector<Outage>& outages, const std::string& path, bool token, bool holdsOnly) {
  for (Outage& o : outages) {
    if (o.left == 0 || (holdsOnly && !o.hold) || (o.path == "*" ? token : o.path != path)) continue;
    if (o.left > 0) --o.left;
    return &o;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <data folder> <device clock ticks> [<packaged configuration folder>]\n", argv[0]);
    return 2;
  }
  Engine engine;
  clockTicks = std::stoll(argv[2]);
  DateTime::SetUtcSource(&Clock);
  Application::SetPersistentDataPath(argv[1]);
  if (argc == 4) {
    Application::SetPackagedDataPath(argv[3]);
    ConfigDataHelper::DeserializeSharedData(false);
    ConfigDataHelper::DeserializeBattleData(false);
    ConfigDataHelper::DeserializeMetaData(false);
    if (!ConfigDataHelper::lastLoadError.empty() || !ConfigDataHelper::GetGameConfig()) {
      std::fprintf(stderr, "replay server: the packaged configuration in %s cannot be read: %s\n", argv[3],
                   ConfigDataHelper::lastLoadError.c_str());
      return 2;
    }
  } else {
    ConfigDataHelper::SetSharedData(services_test::ReplayWorld::Config());
  }
  DB::ResetState();
  DB::SetPaths();
  RequestResponeHandler::SetTime(DateTime::UtcNow());
  {
    // A server has its records loaded before it answers (the device reads them at start-up too).
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount();
    DB::NeedEnergy();
    DB::NeedProcess();
    DB::NeedBackpack();
    DB::NeedDailyGift();
    DB::NeedRankInfo();
    DB::NeedBattleChest();
    DB::NeedDefeat();
  }
  {
    // The offline rules leave a device's own account without a server id; a server's account has
    // one, and the account answer carries it: the realtime hub knows the player by it.
    std::lock_guard lock(DB::StoreLock());
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    if (account && account->AccountInfo && account->AccountInfo->AccountID.IsNullOrEmpty()) {
      account->AccountInfo->AccountID = Str(kAccountId);
      DB::SaveUserData(account, false);
    }
  }

  std::unique_ptr<ServerRules> rules;
  try {
    rules = std::make_unique<ServerRules>(std::filesystem::path(argv[1]) / "mailbox.json",
                                          std::filesystem::path(argv[1]) / "records.json");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "replay server: %s\n", e.what());
    return 2;
  }
  std::vector<std::string> missing;
  const std::map<std::string, Route> routes = Routes(*rules, missing);
  if (!missing.empty()) {
    for (const std::string& name : missing)
      std::fprintf(stderr, "replay server: no operation answers the client's offline twin %s\n", name.c_str());
    return 2;
  }
  httplib::Server server;
  // The answers by request id; one call at a time, so that a repeat waits for its first answer.
  std::mutex calls;
  std::map<std::string, std::string> answered;
  std::vector<Outage> outages = Outages(std::filesystem::path(argv[1]) / "outages.txt");
  // Whether an outage line holds this call unanswered (its count taken), or answers it; the
  // caller holds `calls`.
  auto held = [&outages](const std::string& path, bool token, httplib::Response& res, bool holdsOnly = false) {
    const Outage* outage = TakeOutage(outages, path, token, holdsOnly);
    if (!outage) return std::optional<bool>();
    if (outage->hold) return std::optional<bool>(true);
    std::fprintf(stderr, "replay server: %s answered %d, as outages.txt asks\n", path.c_str(), outage->status);
    Reply(res, outage->status, outage->body);
    return std::optional<bool>(false);
  };
  server.Get("/api/token/get", [&calls, &held](const httplib::Request& req, httplib::Response& res) {
    std::optional<bool> outage;
    {
      std::lock_guard lock(calls);
      outage = held(req.path, true, res);
    }
    if (outage) {
      if (*outage) Hold(req.path);
      return;
    }
    res.status = 200;
    res.set_content(std::string("\"") + kToken + "\"", "application/octet-stream");
  });
  auto handler = [&routes, &calls, &answered, &held](const httplib::Request& req, httplib::Response& res) {
    std::optional<bool> hung;
    {
      std::lock_guard lock(calls);
      hung = held(req.path, false, res, true);
    }
    if (hung) return Hold(req.path);
    auto it = routes.find(req.path);
    if (it == routes.end()) return Reply(res, 404, "");
    // The rows that go without a token (the version check) are answered without one.
    const PathRow& row = *it->second.row;
    if (row.bearer && req.get_header_value("Authorization") != std::string("Bearer ") + kToken)
      return Reply(res, 401, "");
    std::unique_lock lock(calls);
    if (std::optional<bool> outage = held(req.path, false, res)) {
      lock.unlock();
      if (*outage) Hold(req.path);
      return;
    }
    const std::string id = req.get_header_value(RequestResponeHandler::kRequestIdHeader);
    if (!id.empty()) {
      if (auto first = answered.find(id); first != answered.end()) return Reply(res, 200, first->second);
    }
    Json data;
    if (!req.body.empty()) {
      Json body = Json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return Reply(res, 400, "");
      data = body.value("Data", Json());
    }
    try {
      if (row.call.steps.Has('S')) RequestResponeHandler::SetTime();
      const std::string text = it->second.op(row, data).dump();
      if (!id.empty()) answered[id] = text;
      Reply(res, 200, text);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "replay server: %s refused: %s\n", req.path.c_str(), e.what());
      Reply(res, 400, Json{{"ReturnCode", 400}, {"Message", e.what()}}.dump());
    }
  };
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    if (std::getenv("SHOREHOLD_REPLAY_SERVER_LOG"))
      std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
  });
  server.Get(".*", handler);
  server.Post(".*", handler);
  int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::printf("%d\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}
