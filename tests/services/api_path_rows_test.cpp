// The path operations of the battle, configuration, Shorehold, gift, item, friend and tutorial
// groups, each run by its row: one table checked against a scripted loopback server (verb, path,
// base address, body form, authorisation, compression) and without network (the twin or nothing
// sent), then the cases where an operation leaves the common pattern, then where every row goes
// while a queued call is owed to the server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "framework/ZTracking.h"
#include "services/ApiRows.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using VelmorFW::EventDriven::Bind;
using Row = PathRow;
using nlohmann::json;
using services_test::LoopbackServer;
using services_test::OfflineFixture;

std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (auto* table :
       {&C_ApiManager::BattleRows, &C_ApiManager::ConfigDataRows, &C_ApiManager::ShoreholdRows,
        &C_ApiManager::GiftsRows, &C_ApiManager::ItemsRows, &C_ApiManager::FriendsRows, &C_ApiManager::TutorialRows})
    for (const Row& row : table()) rows.push_back(row);
  return rows;
}

// What came back: an answer (or true), whether it is the device's own, and its code.
struct Outcome {
  bool answered = false;
  bool local = false;
  int code = 0;
};
template <class D>
Outcome Of(const Ref<HttpResponse<D>>& answer) {
  if (!answer) return {};
  return {true, answer->IsLocal, static_cast<int>(answer->ReturnCode)};
}
Outcome Of(bool result) { return {result, false, 0}; }

Ref<CM::APIGetBotNameResponseData> BotNames() {
  auto names = New<CM::APIGetBotNameResponseData>();
  names->Names = NewArray<Str>({"Ada", "Bo"});
  return names;
}

// Each operation of the tables called with a small request. `online` is whether a server reply
// of 200 gives an answer (the fire-and-forget calls give null whatever comes back).
struct Operation {
  std::function<Outcome()> run;
  bool online = true;
};
const std::map<std::string, Operation>& Operations() {
  static const std::map<std::string, Operation> ops{
      {"BattleResult2", {[] { return Of(C_ApiManager::BattleResult2(New<RQ::BattleResultRequestData>())); }}},
      {"AdsDoubleReward", {[] { return Of(C_ApiManager::AdsDoubleReward(New<RQ::AdRewardEndGameRequestData>())); }}},
      {"GoldDoubleReward", {[] { return Of(C_ApiManager::GoldDoubleReward(New<RQ::AdRewardEndGameRequestData>())); }}},
      {"BoosterDoubleReward",
       {[] { return Of(C_ApiManager::BoosterDoubleReward(New<RQ::AdRewardEndGameRequestData>())); }}},
      {"StaticLevelUpReward", {[] { return Of(C_ApiManager::StaticLevelUpReward()); }}},
      {"Respawn", {[] { return Of(C_ApiManager::Respawn()); }}},
      {"UseBooster", {[] { return Of(C_ApiManager::UseBooster(CE::BoosterType{})); }}},
      {"AddBooster", {[] { return Of(C_ApiManager::AddBooster(New<RQ::AddBoosterRequestData>())); }}},
      {"AddTicket", {[] { return Of(C_ApiManager::AddTicket(1, 2, true)); }}},
      {"UseAmmo", {[] { return Of(C_ApiManager::UseAmmo(1, 1)); }}},
      {"AddAmmo", {[] { return Of(C_ApiManager::AddAmmo(1, 1, 3, false)); }}},
      {"GetSharedData", {[] { return Of(C_ApiManager::GetSharedData()); }}},
      {"GetBattleData", {[] { return Of(C_ApiManager::GetBattleData()); }}},
      {"GetMetaCollection", {[] { return Of(C_ApiManager::GetMetaCollection()); }}},
      {"GetVersion", {[] { return Of(C_ApiManager::GetVersion(New<RQ::GetVersionRequestData>(Str("dev-1")))); }}},
      {"UpdateProcessAccount",
       {[] { return Of(C_ApiManager::UpdateProcessAccount(New<RQ::UpdateProcessAccountRequestData>())); }}},
      {"ShoreholdClaimId", {[] { return Of(C_ApiManager::ShoreholdClaimId(New<RQ::ShoreholdClaimRequestData>(3))); }}},
      {"ShoreholdClaimDownload",
       {[] { return Of(C_ApiManager::ShoreholdClaimDownload(New<RQ::ShoreholdClaimRequestData>(3, 1))); }}},
      {"StaticShoreholdClaimBoss",
       {[] { return Of(C_ApiManager::ShoreholdClaimBoss(New<RQ::ShoreholdClaimRequestData>(3))); }}},
      {"ShoreholdClaimStar",
       {[] { return Of(C_ApiManager::ShoreholdClaimStar(New<RQ::ShoreholdClaimRequestData>(3))); }}},
      {"GetShoreholdProcess", {[] { return Of(C_ApiManager::GetShoreholdProcess()); }}},
      {"GetShoreholdRankInfo", {[] { return Of(C_ApiManager::GetShoreholdRankInfo()); }}},
      {"GetDefeatStatistics", {[] { return Of(C_ApiManager::GetDefeatStatistics()); }}},
      {"GetLeaderboardShorehold", {[] { return Of(C_ApiManager::GetLeaderboardShorehold(3)); }}},
      {"GetLeaderboardShoreholdRank", {[] { return Of(C_ApiManager::GetLeaderboardShoreholdRank(120)); }}},
      {"UpdateLeaderBoardShorehold",
       {[] { return Of(C_ApiManager::UpdateLeaderBoardShorehold(New<RQ::UpdateLeaderBoardShoreholdRequestData>())); }}},
      {"GetDailyGift", {[] { return Of(C_ApiManager::GetDailyGift()); }}},
      {"ClaimDailyGift", {[] { return Of(C_ApiManager::ClaimDailyGift()); }}},
      {"GetChest", {[] { return Of(C_ApiManager::GetChest()); }}},
      {"OpenChest", {[] { return Of(C_ApiManager::OpenChest(New<RQ::OpenChestRequestData>())); }}},
      {"GetBattleChest", {[] { return Of(C_ApiManager::GetBattleChest()); }}},
      {"OpenBattleChest", {[] { return Of(C_ApiManager::OpenBattleChest(New<RQ::OpenBattleChestRequestData>())); }}},
      {"BuyBattleChest", {[] { return Of(C_ApiManager::BuyBattleChest(New<RQ::BuyBattleChestRequestData>())); }}},
      {"ReduceTimeBattleChest",
       {[] { return Of(C_ApiManager::ReduceTimeBattleChest(New<RQ::ReduceTimeBattleChestRequestData>())); }}},
      {"StartCooldownBattleChest",
       {[] { return Of(C_ApiManager::StartCooldownBattleChest(New<RQ::StartCountdownBattleChestRequestData>())); }}},
      {"GetBackpackItems", {[] { return Of(C_ApiManager::GetBackpackItems()); }}},
      {"GetTicket", {[] { return Of(C_ApiManager::GetTicket()); }}},
      {"BuyTicket", {[] { return Of(C_ApiManager::BuyTicket(New<RQ::BuyTicketRequestData>())); }}},
      {"EquipTicket", {[] { return Of(C_ApiManager::EquipTicket(New<RQ::EquipTicketRequestData>())); }}},
      {"BuyMaterial", {[] { return Of(C_ApiManager::BuyMaterial(New<RQ::BuyMaterialRequestData>())); }}},
      {"BuyMaterialUpgrade",
       {[] { return Of(C_ApiManager::BuyMaterialUpgrade(New<RQ::BuyMaterialUpgradeRequestData>())); }}},
      {"SellAccessories", {[] { return Of(C_ApiManager::SellAccessories(New<RQ::SellAccessoriesRequestData>())); }}},
      {"SellAccessory", {[] { return Of(C_ApiManager::SellAccessory(New<RQ::SellAccessoryRequestData>())); }}},
      {"UpgradeAccessory", {[] { return Of(C_ApiManager::UpgradeAccessory(New<RQ::UpgradeAccessoryRequestData>())); }}},
      {"EquipAccessory", {[] { return Of(C_ApiManager::EquipAccessory(New<RQ::EquipAccessoryRequestData>())); }}},
      {"BuyAvatar", {[] { return Of(C_ApiManager::BuyAvatar(4)); }}},
      {"UnFriend", {[] { return Of(C_ApiManager::UnFriend(New<RQ::UnFriendRequestData>())); }}},
      {"SearchFriend", {[] { return Of(C_ApiManager::SearchFriend(New<RQ::SearchFriendRequestData>())); }}},
      {"FindAnonymous", {[] { return Of(C_ApiManager::FindAnonymous(New<RQ::FindAnonymousRequestData>())); }}},
      {"Spin", {[] { return Of(C_ApiManager::Spin(New<RQ::SpinRequestData>())); }}},
      {"SpinLeaderBoard", {[] { return Of(C_ApiManager::SpinLeaderBoard(New<RQ::SpinLeaderBoardRequestData>())); }}},
      {"UpdateRegion", {[] { return Of(C_ApiManager::UpdateRegion()); }}},
      {"UpdateRemoveAd", {[] { return Of(C_ApiManager::UpdateRemoveAd()); }}},
      {"PlayTime", {[] { return Of(C_ApiManager::PlayTime(30)); }}},
      {"PlayTutorial_BAK", {[] { return Of(C_ApiManager::PlayTutorial_BAK(2)); }}},
      {"LogLoading", {[] { return Of(C_ApiManager::LogLoading(2, "dev-1")); }}},
      {"PlayTutorial", {[] { return Of(C_ApiManager::PlayTutorial(2, "dev-1")); }}},
      {"SkipTutorial", {[] { return Of(C_ApiManager::SkipTutorial(5, 1)); }}},
      {"SkipTurretTutorial", {[] { return Of(C_ApiManager::SkipTurretTutorial()); }}},
      {"UpdateStatus", {[] { return Of(C_ApiManager::UpdateStatus("dev-1", 3)); }, false}},
      {"StartBattleAnalytics", {[] { return Of(C_ApiManager::StartBattleAnalytics(3, false, 2)); }, false}},
      {"Skyrook", {[] { return Of(C_ApiManager::Skyrook(1, 2, 3)); }}},
      {"LogDeadMission", {[] { return Of(C_ApiManager::LogDeadMission(New<RQ::LogDeadMissionRequestData>())); }}},
      {"LogAd", {[] { return Of(C_ApiManager::LogAd(1, true)); }}},
      {"LogPlayerInfo", {[] { return Of(C_ApiManager::LogPlayerInfo(New<RQ::UpdatePlayerInfoRequestData>())); }}},
      {"LogPlayerVersion",
       {[] { return Of(C_ApiManager::LogPlayerVersion(New<RQ::UpdatePlayerVersionRequestData>())); }}},
      {"ReportPlayOfflineMode", {[] { return Of(C_ApiManager::ReportPlayOfflineMode()); }}},
      {"GetBotNameAsync", {[] {
         auto future = C_ApiManager::GetBotNameAsync(New<CM::APIGetBotNameRequestData>(150, 20));
         future.Wait();
         return Outcome{!future.IsFaulted() && future.Result()->Names && future.Result()->Names->size() == 2, false, 0};
       }}},
  };
  return ops;
}

// The twins that give no offline service: OfflineMode (641), local.
const std::set<std::string>& OfflineModeOnly() {
  static const std::set<std::string> names{"AdsDoubleReward", "GetVersion", "GetChest",        "OpenChest",
                                           "BuyBattleChest",  "Spin",       "SpinLeaderBoard", "UpdateRegion"};
  return names;
}

class PathRowsTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(main_.Url("/"), shared_.Url("/"));
    C_ApiManager::SetAccessToken("tok-0");
    C_ApiManager::SetAdministrativeCredentials("adminuser", "adminpass");
    Config::DeviceID = "dev-1";
    Config::AccountID = Str();
    tracking_ = New<ZTracking>();
    ZTracking::Instance = tracking_;
    for (LoopbackServer* s : {&main_, &shared_})
      s->On("/api/token/get", [](auto&, auto& res) {
        res.status = 200;
        res.set_content("\"tok-1\"", "application/octet-stream");
      });
  }
  void TearDown() override {
    ZTracking::Instance = nullptr;
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::ResetForTests();
    OfflineFixture::TearDown();
  }
  // The server's answer to a row: code 200, protobuf result bytes where the row expects them,
  // the raw protobuf names for the bot-name call; gzip when the row reads gzip.
  void Answer(const Row& row, httplib::Response& res) {
    res.status = 200;
    std::string body;
    if (row.raw) {
      Bytes b = ConfigDataProtobufSerializer::Serialize(BotNames());
      body.assign(b->begin(), b->end());
    } else {
      json j = {{"ReturnCode", 200}, {"Message", nullptr}};
      if (row.call.steps.Has('D')) j["Data"] = "";
      body = j.dump();
    }
    res.set_content(row.gzip && !row.raw ? Gzip::Compress(body) : body, "application/octet-stream");
  }
  std::vector<services_test::SeenRequest> To(LoopbackServer& s, const std::string& path) {
    std::vector<services_test::SeenRequest> out;
    for (auto& r : s.Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  LoopbackServer main_;
  LoopbackServer shared_;
  Ref<ZTracking> tracking_;
};

bool WellFormedPath(const std::string& path) {
  return path.rfind("api/", 0) == 0 && path.back() == '/' && path.find(' ') == std::string::npos;
}

// Every row of every group: one name each (the telemetry entry is named after it), a path below
// the API root that ends in a slash, and no twin that its steps never reach (N or F). The twin
// queues its call with the row, so a replay path of its own is well formed, set only on a row with
// a twin and only where it differs; and one twin (answering several rows) has one replay path.
TEST(PathRowRegistry, EveryRowHasItsOwnNameWellFormedPathsAndNoUnreachableTwin) {
  std::set<std::string> names;
  std::map<std::string, std::string> replayOfTwin;
  std::vector<std::string> wrong;
  for (const Row* row : C_ApiManager::AllRows()) {
    std::string name = row->call.name, path = row->call.path, replay = row->ReplayPath();
    if (!names.insert(name).second) wrong.push_back(name + ": named twice");
    if (!WellFormedPath(path)) wrong.push_back(name + ": path " + path);
    if (row->twin && !row->call.steps.Has('N') && !row->call.steps.Has('F'))
      wrong.push_back(name + ": twin " + row->twin + " never answers");
    if (row->replay && (!row->twin || replay == path || !WellFormedPath(replay)))
      wrong.push_back(name + ": replay path " + replay);
    if (!row->twin) continue;
    auto [known, added] = replayOfTwin.emplace(row->twin, replay);
    if (!added && known->second != replay)
      wrong.push_back(name + ": twin " + row->twin + " replays to " + known->second + " and " + replay);
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST_F(PathRowsTest, EveryRowHasOneOperation) {
  std::map<std::string, int> names;
  for (const Row& row : AllRows()) {
    ++names[row.call.name];
    EXPECT_TRUE(Operations().count(row.call.name)) << row.call.name;
    EXPECT_EQ(std::string(row.call.path).rfind("api/", 0), 0u) << row.call.name;
  }
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(names.size(), Operations().size());
}

TEST_F(PathRowsTest, OnlineEachRowSendsItsVerbBodyAndHeadersToItsBase) {
  for (const Row& row : AllRows()) {
    SCOPED_TRACE(row.call.name);
    const std::string path = std::string("/") + row.call.path;
    LoopbackServer& here = row.call.base == ApiBase::Shared ? shared_ : main_;
    LoopbackServer& other = row.call.base == ApiBase::Shared ? main_ : shared_;
    here.On(path, [&](auto&, auto& res) { Answer(row, res); });
    C_ApiManager::SetAccessToken("tok-0");

    Outcome out = Operations().at(row.call.name).run();
    EXPECT_EQ(out.answered, Operations().at(row.call.name).online);
    EXPECT_FALSE(out.local);

    auto seen = To(here, path);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(To(other, path).empty());
    const auto& req = seen[0];
    EXPECT_EQ(req.method, row.call.steps.Has('G') ? "GET" : "POST");
    EXPECT_EQ(req.Has("Authorization"), row.bearer);
    if (row.bearer) {
      EXPECT_EQ(req.Header("Authorization"), "Bearer tok-0");
    }
    if (row.call.steps.Has('G')) {
      EXPECT_TRUE(req.body.empty());
    } else if (row.raw) {
      Bytes sent = ConfigDataProtobufSerializer::Serialize(New<CM::APIGetBotNameRequestData>(150, 20));
      EXPECT_EQ(req.body, std::string(sent->begin(), sent->end()));
    } else {
      json body = json::parse(req.body);
      ASSERT_TRUE(body.contains("Data"));
      // Protobuf bodies travel as base64 text in the envelope, JSON bodies as the record.
      EXPECT_EQ(body["Data"].is_string(), row.call.steps.Has('P'));
      EXPECT_EQ(body["Data"].is_object(), row.call.steps.Has('J'));
    }
    here.On(path, nullptr);
  }
}

TEST_F(PathRowsTest, OfflineTheTwinAnswersOrNothingIsSent) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  for (const Row& row : AllRows()) {
    SCOPED_TRACE(row.call.name);
    const std::string path = std::string("/") + row.call.path;
    LoopbackServer& here = row.call.base == ApiBase::Shared ? shared_ : main_;
    here.On(path, [&](auto&, auto& res) { Answer(row, res); });

    const size_t queuedBefore = DB::CallQueue().size();
    Outcome out = Operations().at(row.call.name).run();
    // Without network a change the device can answer is answered there whatever the letters.
    const bool offlineFirst =
        row.call.steps.Has('N') || (row.effect == ApiEffect::WritesAccount && row.twin != nullptr);
    const size_t sent = To(here, path).size();
    // Whatever the twin queued is replayed to the row's replay path.
    const auto queue = DB::CallQueue();
    for (size_t i = queuedBefore; i < queue.size(); ++i) EXPECT_EQ(queue[i]->apiName, Str(row.ReplayPath()));
    if (offlineFirst || row.skipOffline) {
      EXPECT_EQ(sent, 0u);
      // The twin answered, or ran and refused to guess on this empty account (logged).
      if (offlineFirst && row.twin) {
        EXPECT_TRUE(out.answered || Logged(std::string(row.twin) + "_error"));
      } else if (offlineFirst) {
        EXPECT_FALSE(out.answered);
      }
      if (row.twin && OfflineModeOnly().count(row.twin)) {
        EXPECT_TRUE(out.local);
        EXPECT_EQ(out.code, static_cast<int>(ReturnCode::OfflineMode));
      }
    } else {
      // No network test: the request goes out all the same.
      EXPECT_EQ(sent, 1u);
    }
    here.On(path, nullptr);
  }
}

TEST_F(PathRowsTest, AFailedRequestGoesToTheTwinOnlyWhereTheRowSaysSo) {
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), services_test::RefusedUrl("/"));
  for (const Row& row : AllRows()) {
    SCOPED_TRACE(row.call.name);
    errors_.clear();
    C_ApiManager::SetAccessToken("tok-0");
    // What an earlier row's twin queued would have the client answer from the device at once.
    DB::SetDefaultTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    Outcome out = Operations().at(row.call.name).run();
    const bool twinRan = row.twin && (out.answered || Logged(std::string(row.twin) + "_error"));
    if (row.call.steps.Has('F')) {
      EXPECT_TRUE(twinRan);
    } else if (row.twin && std::string(row.call.name) != "ClaimDailyGift") {
      // The twin is for the offline case only: the failure marker does not decode.
      EXPECT_FALSE(out.answered);
    }
  }
}

// ---- where an operation leaves the common pattern

TEST_F(PathRowsTest, AFailedDailyGiftClaimAnswersOfflineModeAndGrantsNothing) {
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
  auto claim = C_ApiManager::ClaimDailyGift();
  ASSERT_TRUE(claim);
  EXPECT_TRUE(claim->IsLocal);
  EXPECT_EQ(claim->ReturnCode, ReturnCode::OfflineMode);
  EXPECT_FALSE(claim->Data);
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_FALSE(services_test::fs::exists(File(DB::kDailyGiftFile)));

  // The read of the gift after a failed request is the offline database's.
  auto gift = C_ApiManager::GetDailyGift();
  ASSERT_TRUE(gift);
  EXPECT_TRUE(gift->IsLocal);
}

TEST_F(PathRowsTest, ClaimsMarkWhetherTheServerOrTheDeviceAnswered) {
  const std::string path = "/api/shorehold/ShoreholdClaimStar/";
  main_.On(path, [](auto&, auto& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
  });
  auto claim = New<RQ::ShoreholdClaimRequestData>(7);
  claim->IsOffline = true;
  EXPECT_TRUE(C_ApiManager::ShoreholdClaimStar(claim));
  EXPECT_FALSE(claim->IsOffline);
  ASSERT_EQ(To(main_, path).size(), 1u);
  EXPECT_EQ(json::parse(To(main_, path)[0].body)["Data"]["IsOffline"], false);

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  C_ApiManager::ShoreholdClaimId(claim);
  EXPECT_TRUE(claim->IsOffline);

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
  claim->IsOffline = false;
  C_ApiManager::ShoreholdClaimBoss(claim);
  EXPECT_TRUE(claim->IsOffline);
}

TEST_F(PathRowsTest, ConfigurationCallsSendTheCredentialsAndNoToken) {
  for (const char* path : {"/api/data/GetSharedData/", "/api/data/GetBattleData/", "/api/data/GetMetaFileCollection/"})
    main_.On(path, [](auto&, auto& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"data":"AQID"}})"),
                      "application/octet-stream");
    });
  auto shared = C_ApiManager::GetSharedData();
  ASSERT_TRUE(shared && shared->Data);
  ASSERT_TRUE(shared->Data->data);
  EXPECT_EQ(*shared->Data->data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(C_ApiManager::GetBattleData());
  EXPECT_TRUE(C_ApiManager::GetMetaCollection());
  for (const char* path :
       {"/api/data/GetSharedData/", "/api/data/GetBattleData/", "/api/data/GetMetaFileCollection/"}) {
    auto seen = To(main_, path);
    ASSERT_EQ(seen.size(), 1u) << path;
    EXPECT_FALSE(seen[0].Has("Authorization"));
    json data = json::parse(seen[0].body)["Data"];
    EXPECT_EQ(data["User"], "adminuser");
    EXPECT_EQ(data["Pass"], "adminpass");
  }

  // The version check after an empty reply: a new token, and one more request still without it.
  std::atomic<int> versions{0};
  main_.On("/api/data/GetVersion/", [&](auto&, auto& res) {
    res.status = 200;
    res.set_content(++versions == 1 ? "" : Gzip::Compress(R"({"ReturnCode":200,"Message":null})"),
                    "application/octet-stream");
  });
  EXPECT_TRUE(C_ApiManager::GetVersion(New<RQ::GetVersionRequestData>(Str("dev-1"))));
  auto seen = To(main_, "/api/data/GetVersion/");
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& r : seen) EXPECT_FALSE(r.Has("Authorization"));
  EXPECT_EQ(C_ApiManager::AccessToken(), "tok-1");

  // The progress reset without progress sends the key with null, and reads a plain reply.
  main_.On("/api/data/UpdateZDProcessAccount/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content(R"({"ReturnCode":200,"Message":null})", "application/octet-stream");
  });
  auto reset = C_ApiManager::UpdateProcessAccount(New<RQ::UpdateProcessAccountRequestData>("u", "p", "Nick"));
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->ReturnCode, ReturnCode::OK);
  json sent = json::parse(To(main_, "/api/data/UpdateZDProcessAccount/")[0].body)["Data"];
  ASSERT_TRUE(sent.contains("Process"));
  EXPECT_TRUE(sent["Process"].is_null());
}

TEST_F(PathRowsTest, TheRegionComesFromTheTelemetrySessionBeforeTheWeb) {
  std::atomic<int> lookups{0};
  main_.On("/country", [&](auto&, auto& res) {
    ++lookups;
    res.status = 200;
    res.set_content("DE\n", "application/octet-stream");
  });
  C_ApiManager::SetRegionLookupAddress(main_.Url("/country"));
  main_.On("/api/account/UpdateCountry/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
  });
  tracking_->SessionTrack->info->region = "FR";
  EXPECT_TRUE(C_ApiManager::UpdateRegion());
  EXPECT_EQ(lookups.load(), 0);
  static const Str kNoRegion;  // copied from a named null: g++ 12 at -O3 misreads a moved-from temporary
  tracking_->SessionTrack->info->region = kNoRegion;
  EXPECT_TRUE(C_ApiManager::UpdateRegion());
  EXPECT_EQ(lookups.load(), 1);
  EXPECT_EQ(tracking_->SessionTrack->info->region, Str("DE"));
  auto seen = To(main_, "/api/account/UpdateCountry/");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(json::parse(seen[0].body)["Data"]["Code"], "FR");
  EXPECT_EQ(json::parse(seen[1].body)["Data"]["Code"], "DE");
  C_ApiManager::SetRegionLookupAddress("");
}

TEST_F(PathRowsTest, TheBattleResultNeedsItsResultBytesAndAToken) {
  EXPECT_FALSE(C_ApiManager::BattleResult(nullptr));
  main_.On("/api/battle/reward/SendBattleResult/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
  });
  main_.On("/api/reward/GoldRewardEndGame/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
  });
  C_ApiManager::SetAccessToken("");
  // A reply without the result's bytes is a failed call: the device's database answers.
  auto answer = C_ApiManager::BattleResult(New<RQ::BattleResultRequestData>());
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  // No token stored: one was fetched before the post.
  auto posts = To(main_, "/api/battle/reward/SendBattleResult/");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Header("Authorization"), "Bearer tok-1");
  // The gold doubling keeps the code of an answer without bytes, and names the product. It has
  // no on-device answer: the result the device took goes to the server first.
  C_ApiManager::ServeOfflineReplay();
  auto request = New<RQ::AdRewardEndGameRequestData>();
  auto gold = C_ApiManager::GoldDoubleReward(request);
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->ReturnCode, ReturnCode::OK);
  EXPECT_FALSE(gold->Data);
  EXPECT_EQ(request->AppName, Str(C_ApiManager::ProductName()));
}

TEST_F(PathRowsTest, TheAdDoublingAnswersOfflineWhenNoTokenCanBeHad) {
  // An empty reply, and a token service that fails twice: the offline answer, no second post.
  std::atomic<int> tokens{0};
  main_.On("/api/token/get", [&](auto&, auto& res) {
    ++tokens;
    res.status = 500;
  });
  main_.On("/api/reward/AdRewardEndGame/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content("", "application/octet-stream");
  });
  auto answer = C_ApiManager::AdsDoubleReward(New<RQ::AdRewardEndGameRequestData>());
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OfflineMode);
  EXPECT_EQ(tokens.load(), 2);
  EXPECT_EQ(To(main_, "/api/reward/AdRewardEndGame/").size(), 1u);

  // With a token to be had, the same bytes go once more.
  main_.On("/api/token/get", [](auto&, auto& res) {
    res.status = 200;
    res.set_content("\"tok-2\"", "application/octet-stream");
  });
  C_ApiManager::SetAccessToken("tok-0");
  C_ApiManager::AdsDoubleReward(New<RQ::AdRewardEndGameRequestData>());
  auto posts = To(main_, "/api/reward/AdRewardEndGame/");
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(json::parse(posts[1].body)["Data"], json::parse(posts[2].body)["Data"]);
  EXPECT_EQ(posts[2].Header("Authorization"), "Bearer tok-2");
}

TEST_F(PathRowsTest, TheLogCallsCountAResendAsTheyShould) {
  // Empty replies to both attempts: the bonus-plane log reports the loss, the mission log does not.
  for (const char* path : {"/api/battle/Skyrook/", "/api/log/LogDeadMission/"})
    main_.On(path, [](auto&, auto& res) {
      res.status = 200;
      res.set_content("", "application/octet-stream");
    });
  EXPECT_FALSE(C_ApiManager::Skyrook(1, 2, 3));
  EXPECT_TRUE(C_ApiManager::LogDeadMission(New<RQ::LogDeadMissionRequestData>()));
  EXPECT_EQ(To(main_, "/api/battle/Skyrook/").size(), 2u);
  EXPECT_EQ(To(main_, "/api/log/LogDeadMission/").size(), 2u);
  // A failed request goes to the log queue.
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
  EXPECT_TRUE(C_ApiManager::LogDeadMission(New<RQ::LogDeadMissionRequestData>()));
  EXPECT_EQ(DB::LogQueue().size(), 1u);
}

// The bot-name listener: an operation and its object.
struct BotNameScreen {
  std::atomic<int> names{0}, failures{0};
  void OnNames(Ref<CM::APIGetBotNameResponseData> r) {
    names = r && r->Names ? static_cast<int>(r->Names->size()) : -1;
  }
  void OnFailed(std::exception_ptr) { ++failures; }
};

TEST_F(PathRowsTest, ABotNameReplyThatDoesNotDecodeReachesTheFailureHandler) {
  main_.On("/api/battle/GetBotName/", [](auto&, auto& res) {
    res.status = 200;
    res.set_content(std::string("\xff\xff\xff", 3), "application/octet-stream");
  });
  auto screen = std::make_shared<BotNameScreen>();
  C_ApiManager api;
  api.GetBotName(New<CM::APIGetBotNameRequestData>(150, 20), Bind<&BotNameScreen::OnNames>(screen),
                 Bind<&BotNameScreen::OnFailed>(screen));
  for (int i = 0; i < 500 && screen->failures == 0 && screen->names == 0; ++i) {
    engine_.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(screen->names, 0);
}

}  // namespace

// ---- while the server has not taken a queued call

// The rows that change the player's account, and those that read it; every other row reads or
// keeps what only the server has. Written out here as the oracle of the table below: a new row
// must be placed in one of them.
const std::set<std::string>& ChangesTheAccount() {
  static const std::set<std::string> names{"UpdateWeaponEquipped",
                                           "UpdateNicknameAndRegion",
                                           "UpdateNickNameAndRegionWithGold",
                                           "RemoveAccount",
                                           "UpdateCash",
                                           "LinkDeviceToSocial",
                                           "BattleResult2",
                                           "AdsDoubleReward",
                                           "GoldDoubleReward",
                                           "BoosterDoubleReward",
                                           "StaticLevelUpReward",
                                           "Respawn",
                                           "UseBooster",
                                           "AddBooster",
                                           "AddTicket",
                                           "UseAmmo",
                                           "AddAmmo",
                                           "UpdateProcessAccount",
                                           "Spin",
                                           "UpdateRegion",
                                           "UpdateRemoveAd",
                                           "ClaimDailyGift",
                                           "OpenChest",
                                           "BuyBattleChest",
                                           "OpenBattleChest",
                                           "ReduceTimeBattleChest",
                                           "StartCooldownBattleChest",
                                           "BuyTicket",
                                           "EquipTicket",
                                           "BuyMaterial",
                                           "BuyMaterialUpgrade",
                                           "SellAccessories",
                                           "SellAccessory",
                                           "UpgradeAccessory",
                                           "EquipAccessory",
                                           "BuyAvatar",
                                           "ShoreholdClaimId",
                                           "ShoreholdClaimDownload",
                                           "StaticShoreholdClaimBoss",
                                           "ShoreholdClaimStar",
                                           "UpdateLeaderBoardShorehold",
                                           "PlayTutorial_BAK",
                                           "SkipTutorial",
                                           "SkipTurretTutorial",
                                           "TutorialReward",
                                           "AdRewardFreeEnergy",
                                           "BuyEnergy",
                                           "StaticBuyEnergy",
                                           "StaticAdXReward",
                                           "AdRewardNewMap",
                                           "AdRewardFreeCrate",
                                           "StaticAdRewardFree",
                                           "AdRewardFreeGold",
                                           "AdRewardEndGame",
                                           "WinComboReward",
                                           "ClaimMailRewards",
                                           "ClaimMailPurchase",
                                           "LevelUpReward",
                                           "EquipWeapon",
                                           "BuyAmmo",
                                           "BuyWeapon",
                                           "AdUpgradeRateWeapon",
                                           "UpgradeAllWeapon",
                                           "UpgradeWeapon",
                                           "UpgradeWeaponLevel",
                                           "UnlockUpgradeWeaponLevel",
                                           "UnlockUpgradeWeapon",
                                           "EquipScope",
                                           "BuyArmor",
                                           "EquipArmor",
                                           "AdUpgradeRateArmor",
                                           "UpgradeArmor",
                                           "UpgradeAllArmor",
                                           "UnlockUpgradeArmor",
                                           "BuyTurret",
                                           "EquipTurret",
                                           "AdUpgradeRateTurret",
                                           "UpgradeTurret",
                                           "UpgradeTurretLevel",
                                           "UnlockUpgradeTurretLevel",
                                           "UpgradeAllTurret",
                                           "UnlockUpgradeTurret",
                                           "UseSupporter",
                                           "MoreSupporter",
                                           "AdUpgradeRateSupporter",
                                           "UpgradeSupporter",
                                           "UpgradeSupporterLevel",
                                           "UnlockUpgradeSupporterLevel",
                                           "UpgradeAllSupporter",
                                           "EquipBooster",
                                           "BuyBooster",
                                           "ChangeDailyQuest",
                                           "ClaimMainQuest",
                                           "ClaimDailyQuest",
                                           "ClaimBigQuest",
                                           "UnlockDailyQuest",
                                           "ClaimInviteCycle",
                                           "ClaimSoloCycle"};
  return names;
}
const std::set<std::string>& ReadsTheAccount() {
  static const std::set<std::string> names{"GetAccounts",
                                           "SelectAccount",
                                           "GetAccount",
                                           "GetInfoCurrency",
                                           "GetProfile",
                                           "GetDailyGift",
                                           "GetChest",
                                           "GetBattleChest",
                                           "GetBackpackItems",
                                           "GetTicket",
                                           "GetShoreholdProcess",
                                           "GetShoreholdRankInfo",
                                           "GetDefeatStatistics",
                                           "GetStaticEnergy",
                                           "CheckLevelUp"};
  return names;
}

// One call owed (a purchase the server fails with 503). Every row of every group: a change tries
// the queue first, then, still behind it, is answered on the device and queued after it, or, with
// no on-device answer, answered as without network; a read of the account is the device's; whatever only the
// server holds goes to the server. Then each operation of the table is run: no change reaches the
// server ahead of the owed call, whose place at the head of the queue stands, and the reads of
// the server's own lists get to it.
TEST_F(PathRowsTest, WhileACallIsOwedNoChangeOfTheAccountOvertakesIt) {
  const std::string owed = "/api/weapon/BuyWeapon/";
  main_.On(owed, [](auto&, auto& res) { res.status = 503; });
  C_ApiManager::ServeOfflineReplay();
  DB::QueueCall(AnyObject(New<RQ::BuyWeaponRequestData>()), Str(owed.substr(1)));
  const Str head = DB::CallQueue().front()->requestId;
  using Route = C_ApiManager::CallRoute;
  for (const PathRow* row : C_ApiManager::AllRows()) {
    SCOPED_TRACE(row->call.name);
    const std::string name = row->call.name;
    const bool writes = ChangesTheAccount().count(name) > 0, reads = ReadsTheAccount().count(name) > 0;
    EXPECT_EQ(row->effect, writes ? ApiEffect::WritesAccount : reads ? ApiEffect::ReadsAccount : ApiEffect::ServerOnly);
    const Route route = C_ApiManager::RouteOf(*row);
    if (!row->bearer || (!writes && !reads) || (reads && !row->twin))
      EXPECT_EQ(route, Route::Live);
    else
      EXPECT_EQ(route, row->twin ? Route::Device : Route::Unavailable);
  }
  // The first change tried the queue; the wait after its failure held the later ones back without
  // a try.
  EXPECT_EQ(To(main_, owed).size(), 1u);

  for (const Row& row : AllRows()) {
    SCOPED_TRACE(row.call.name);
    const std::string path = std::string("/") + row.call.path;
    LoopbackServer& here = row.call.base == ApiBase::Shared ? shared_ : main_;
    here.On(path, [&](auto&, auto& res) { Answer(row, res); });
    C_ApiManager::SetAccessToken("tok-0");
    Operations().at(row.call.name).run();
    const size_t sent = To(here, path).size();
    if (row.effect == ApiEffect::WritesAccount || (row.effect == ApiEffect::ReadsAccount && row.twin)) {
      EXPECT_EQ(sent, 0u);
    } else {
      EXPECT_EQ(sent, 1u);
    }
    const auto queue = DB::CallQueue();
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front()->requestId, head);
    here.On(path, nullptr);
  }
}

// Once the server takes the owed call, a change without an on-device answer goes to the server
// after it: the queue is tried first, then the change is sent.
TEST_F(PathRowsTest, AChangeWithoutATwinSendsTheOwedCallsFirst) {
  const std::string owed = "/api/weapon/BuyWeapon/",
                    change = std::string("/") + api_detail::kGoldDoubleReward.call.path;
  main_.On(owed, [](auto&, auto& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(json{{"ReturnCode", 200}, {"Message", nullptr}}.dump()), "application/octet-stream");
  });
  main_.On(change, [&](auto&, auto& res) { Answer(api_detail::kGoldDoubleReward, res); });
  C_ApiManager::ServeOfflineReplay();
  DB::QueueCall(AnyObject(New<RQ::BuyWeaponRequestData>()), Str(owed.substr(1)));
  C_ApiManager::GoldDoubleReward(New<RQ::AdRewardEndGameRequestData>());
  std::vector<std::string> order;
  for (const auto& r : main_.Requests())
    if (r.path != "/api/token/get") order.push_back(r.path);
  EXPECT_EQ(order, (std::vector<std::string>{owed, change}));
  EXPECT_TRUE(DB::CallQueue().empty());
}
