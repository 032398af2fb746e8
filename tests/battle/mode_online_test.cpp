// A main-mode battle online, against a loopback game server the test starts: the battle result
// goes to the server and its answer reaches the account, and the calls an earlier offline battle
// left in the queue are replayed first, each once, although both calls of the match end replay
// the queue on their workers at the same time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "engine/net/Gzip.h"
#include "services/ApiEnvelopes.h"
#include "services/ApiRows.h"
#include "tests/services/LoopbackServer.h"

namespace battle_test {
namespace {

using DB = C_LocalDatabaseManager;
using nlohmann::json;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

void Reply(httplib::Response& res, const json& data) {
  json envelope = {{"ReturnCode", 200}, {"Message", nullptr}};
  if (!data.is_null()) envelope["Data"] = data;
  res.status = 200;
  res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
}

// The server's answer to a battle result: the cash it holds for the account afterwards.
struct ResultScript {
  int64_t newCash = 0;
  void operator()(const httplib::Request&, httplib::Response& res) const {
    auto answer = New<RS::BattleResultResponseData>();
    answer->NewCash = newCash;
    answer->NewGold = 20;
    answer->Energy = 8;
    Reply(res,
          Korvane::API::SharedData::Models::Core::HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(answer))
              .ToJson()["Data"]);
  }
};

struct CodeOnly {
  void operator()(const httplib::Request&, httplib::Response& res) const { Reply(res, nullptr); }
};

class OnlineBattleTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    C_ApiManager::ServeOfflineReplay();
    C_ApiManager::SetAccessToken("");
    server_.On("/api/token/get", [](auto&, auto& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server_.On("/" + std::string(api_detail::kBattleResult2.call.path), ResultScript{1450});
    for (const char* path : {api_detail::kUpdateLeaderBoardShorehold.call.path,
                             api_detail::kStartBattleAnalytics.call.path, api_detail::kLogDeadMission.call.path})
      server_.On("/" + std::string(path), CodeOnly{});
  }
  // The battle results the server was sent, in order.
  std::vector<Ref<RQ::BattleResultRequestData>> ResultsSent() {
    std::vector<Ref<RQ::BattleResultRequestData>> out;
    for (const services_test::SeenRequest& r : server_.Requests())
      if (r.path == "/" + std::string(api_detail::kBattleResult2.call.path)) {
        Bytes bytes = Korvane::API::SharedData::Models::Core::HttpResponse<Bytes>::FromJson(json::parse(r.body)).Data;
        out.push_back(ConfigDataProtobufSerializer::Deserialize<Ref<RQ::BattleResultRequestData>>(bytes));
      }
    return out;
  }
  int PostsTo(const char* path) {
    std::vector<services_test::SeenRequest> seen = server_.Requests();
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const services_test::SeenRequest& r) {
      return r.path == "/" + std::string(path);
    }));
  }

  services_test::LoopbackServer server_;
};

TEST_F(OnlineBattleTest, TheQueueGoesFirstAndOnceThenTheResultAndItsAnswerIsApplied) {
  // Offline: the result and the star upload wait in the queue.
  StartModeBattle();
  KillAtPace(2, 200);
  ASSERT_TRUE(Config::PlayerStats && Config::PlayerStats->sendSuccess);
  ASSERT_EQ(DB::CallQueue().size(), 2u);

  // Online for the next battle, with the account the client holds after the first.
  HoldAccount(1, 50, 1150);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server_.Url("/"), "");
  recorder = std::make_shared<ModeRecorder>();
  player->PvEWin = false;
  StartModeBattle();
  KillAtPace(2, 200);
  ASSERT_EQ(recorder->endGames.size(), 1u);
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats);
  ASSERT_TRUE(RunUntil([&] { return stats->sendSuccess; }, 2));
  EXPECT_EQ(stats->sendCount, 1);

  // The queued result first, once, with its offline figure (half the map's cash); then this
  // battle's, online, with the whole of it. The star upload too: the queued one and this one.
  std::vector<Ref<RQ::BattleResultRequestData>> results = ResultsSent();
  ASSERT_EQ(results.size(), 2u);
  ASSERT_TRUE(results[0] && results[1]);
  EXPECT_EQ(results[0]->Cash, 150);
  EXPECT_EQ(results[1]->Cash, 300);
  EXPECT_EQ(PostsTo(api_detail::kUpdateLeaderBoardShorehold.call.path), 2);
  EXPECT_TRUE(DB::CallQueue().empty());

  // The server's answer, not the device's database, holds the account's cash now.
  ASSERT_TRUE(stats->battleResultResponseData);
  EXPECT_EQ(stats->battleResultResponseData->NewCash, 1450);
  Ref<RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
  ASSERT_TRUE(account && account->AccountInfo);
  EXPECT_EQ(account->AccountInfo->Cash, 1450);
  EXPECT_EQ(account->AccountInfo->Exp, 100);
}

}  // namespace
}  // namespace battle_test
