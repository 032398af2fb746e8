// Offline play, then online: the device's queue replayed through the API client to the game
// server of the tests (a process of its own running the offline rules on its own data folder,
// tests/services/server), and the server's account compared with the device's.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/BuildPaths.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "services/ApiRows.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/ApiLink.h"
#include "tests/services/LoopbackServer.h"
#include "tests/services/ReplayWorld.h"
#include "tests/services/ServerProcess.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using services_test::kReplayCarbine;
using services_test::OfflineFixture;
using services_test::ServerProcess;
namespace fs = std::filesystem;

class OfflineReplayTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    ConfigDataHelper::SetSharedData(services_test::ReplayWorld::Config());
    serverRoot_ = root_.string() + "-server";
    fs::remove_all(serverRoot_);
    fs::create_directories(serverRoot_);
    C_ApiManager::ServeOfflineReplay();
    C_ApiManager::SetAccessToken("");
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  }
  void TearDown() override {
    server_.reset();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::ResetForTests();
    fs::remove_all(serverRoot_);
    OfflineFixture::TearDown();
  }
  // The device and the server start from the same account: the device's files, copied.
  void StartServerFromTheDevice() {
    for (const auto& entry : fs::directory_iterator(root_))
      fs::copy(entry.path(), serverRoot_ / entry.path().filename());
    server_ = std::make_unique<ServerProcess>(serverRoot_, services_test::DeviceClock::Now());
    ASSERT_TRUE(server_->Running());
    C_ApiManager::SetAddresses(server_->Url(), "");
  }
  static std::vector<uint8_t> Encoded(const Ref<RS::GetAccountResponseData>& account) {
    Bytes b = ConfigDataProtobufSerializer::Serialize(account);
    return b ? std::vector<uint8_t>(b->begin(), b->end()) : std::vector<uint8_t>();
  }
  // The server's account and energy, asked over the API. The server names its account by an id,
  // which the device's offline account lacks: the id is checked and set aside, so that the rest
  // compares whole with the device's.
  // Asked straight of the server: while the device still owes it calls, the API client answers
  // from the device's database.
  static Ref<RS::GetAccountResponseData> ServerAccount() {
    const std::string token = C_ApiManager::AccessToken();
    if (token.empty() || token == RequestResponeHandler::kNoReply) C_ApiManager::GetAccessToken(false);
    nlohmann::json reply =
        RequestResponeHandler::GetApi(C_ApiManager::BaseAddress() + "api/account/GetAccount/",
                                      C_ApiManager::authourName, C_ApiManager::AccessToken(), true, false);
    Ref<RS::GetAccountResponseData> account;
    try {
      auto raw = HttpResponse<Bytes>::FromJson(reply);
      if (raw.Data) account = ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetAccountResponseData>>(raw.Data);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the server's account does not read: " << e.what();
    }
    EXPECT_TRUE(account) << "the server answered no account";
    if (account && account->AccountInfo) {
      EXPECT_FALSE(account->AccountInfo->AccountID.IsNullOrEmpty()) << "the server's account has no id";
      account->AccountInfo->AccountID = Str();
    }
    return account;
  }
  static Ref<RS::GetEnergyResponseData> ServerEnergy() {
    nlohmann::json reply =
        RequestResponeHandler::GetApi(C_ApiManager::BaseAddress() + "api/account/GetEnergy/", C_ApiManager::authourName,
                                      C_ApiManager::AccessToken(), true, false);
    return HttpResponse<Ref<RS::GetEnergyResponseData>>::FromJson(reply).Data;
  }

  static Ref<RQ::BattleResultRequestData> RankBattle() { return services_test::ReplayWorld::RankBattle(); }
  // The device's account, saved, with `gold`.
  static void DeviceGold(int64_t gold) {
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount()->AccountInfo->Gold = gold;
    DB::SaveUserData(DB::GetAccountResponseData, false);
  }
  // Offline, the carbine and then a pack of its rockets, which only an owner of the carbine may buy.
  static void BuyTheCarbineAndItsRocketsOffline() {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
    ASSERT_EQ(DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kReplayCarbine, false))->ReturnCode, ReturnCode::OK);
    ASSERT_EQ(
        DB::BuyAmmo(New<RQ::BuyAmmoRequestData>(kReplayCarbine, static_cast<int32_t>(CE::AmmoType::Rocket), false, 10))
            ->ReturnCode,
        ReturnCode::OK);
  }
  // The device as it is read again at a start: only what is on the disk.
  void Restart() {
    DB::ResetState();
    Application::SetPersistentDataPath(root_.string());
    DB::SetPaths();
    C_ApiManager::ServeOfflineReplay();
  }

  fs::path serverRoot_;
  std::unique_ptr<ServerProcess> server_;
};

// The process ending at a point of the replay: thrown out of the replay, past every handler of
// its (which catch only std::exception), so nothing after that point runs; the test then starts
// again from what the disk holds, as a new process would. (A forked child that really ends can
// stall on locks that the parent's other threads held at the fork.)
struct ProcessEnded {
  bool answered = false;  // the call at the stop was answered before the end
};

// Sends through the API client and ends the process just before one call goes.
class KilledReplay final : public LocalApiSender {
 public:
  explicit KilledReplay(int stopAt) : stopAt_(stopAt) {}
  ReplayAnswer SendLocalAPI(const Str& apiName, const std::string& id) override {
    if (calls_++ < stopAt_) return C_ApiManager::SendLocalAPI(apiName, id);
    throw ProcessEnded{};
  }
  ReplayAnswer SendLocalAPI(const AnyObject& reqData, const Str& apiName, const std::string& id) override {
    if (calls_++ < stopAt_) return C_ApiManager::SendLocalAPI(reqData, apiName, id);
    throw ProcessEnded{};
  }

 private:
  int calls_ = 0, stopAt_;
};

// Sends through the API client and ends the process just after the server answered one call,
// before the device could take it off its queue: the answer is lost.
class LostAnswerReplay final : public LocalApiSender {
 public:
  explicit LostAnswerReplay(int lostAt) : lostAt_(lostAt) {}
  ReplayAnswer SendLocalAPI(const Str& apiName, const std::string& id) override {
    return Stop(C_ApiManager::SendLocalAPI(apiName, id));
  }
  ReplayAnswer SendLocalAPI(const AnyObject& reqData, const Str& apiName, const std::string& id) override {
    return Stop(C_ApiManager::SendLocalAPI(reqData, apiName, id));
  }

 private:
  ReplayAnswer Stop(ReplayAnswer answer) {
    if (calls_++ == lostAt_) throw ProcessEnded{answer.kind != ReplayAnswer::Kind::Kept};
    return answer;
  }
  int calls_ = 0, lostAt_;
};

// The parameter: the calls answered before the process stops; with `lost`, the call at that place
// was answered too and its answer lost.
class KilledReplayTest : public OfflineReplayTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(KilledReplayTest, EachQueuedCallIsAppliedOnceWhereverTheReplayStops) {
  const auto [stopAt, lost] = GetParam();
  DeviceGold(1000);
  StartServerFromTheDevice();

  // Offline: a weapon, a pack of its rockets and a battle on the rank map: three calls that each
  // change the account again when applied twice.
  BuyTheCarbineAndItsRocketsOffline();
  if (HasFatalFailure()) return;
  auto battle = RankBattle();
  auto result = C_ApiManager::BattleResult(battle);
  ASSERT_TRUE(result && result->IsLocal);
  ASSERT_EQ(DB::CallQueue().size(), 3u);
  const std::vector<uint8_t> device = Encoded(DB::GetLocalAccount()->Data);

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server_->Url(), "");
  ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  if (lost)
    DB::SetSender(std::make_shared<LostAnswerReplay>(stopAt));
  else
    DB::SetSender(std::make_shared<KilledReplay>(stopAt));
  bool ended = false;
  try {
    DB::SendLocalData();
  } catch (const ProcessEnded& end) {
    ended = true;
    if (lost) {
      EXPECT_TRUE(end.answered) << "the call whose answer is lost reached the server";
    }
  }
  ASSERT_TRUE(ended) << "the replay went past the call it was to stop at";

  // The next start replays what the disk still holds.
  Restart();
  DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  EXPECT_EQ(DB::CallQueue().size(), static_cast<size_t>(3 - stopAt)) << "an answer lost keeps its call queued";
  ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  DB::SendLocalData();
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_EQ(Encoded(DB::GetLocalAccount()->Data), device);
  auto server = ServerAccount();
  ASSERT_TRUE(server);
  EXPECT_EQ(server->AccountInfo->Gold, DB::GetLocalAccount()->Data->AccountInfo->Gold);
  EXPECT_EQ(server->AccountInfo->Cash, DB::GetLocalAccount()->Data->AccountInfo->Cash);
  EXPECT_EQ(Encoded(server), device);
}

INSTANTIATE_TEST_SUITE_P(EveryStop, KilledReplayTest, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param) ? "AnswerLostAt" : "StoppedBefore") +
                                  std::to_string(std::get<0>(info.param));
                         });

// Every queued call carries its own request id, the same in every replay, in its header.
TEST_F(OfflineReplayTest, EachQueuedCallIsSentWithItsOwnRequestIdAtEveryReplay) {
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  // The purchase is taken; its rounds fail on the server (500), so they stay queued.
  server.On("/api/weapon/BuyWeapon/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress(R"({"ReturnCode": 200})"), "application/octet-stream");
  });
  server.On("/api/weapon/BuyAmmo/", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
  {
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount()->AccountInfo->Gold = 100000;
  }
  ASSERT_EQ(DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kReplayCarbine, false))->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(
      DB::BuyAmmo(New<RQ::BuyAmmoRequestData>(kReplayCarbine, static_cast<int32_t>(CE::AmmoType::Rocket), false, 10))
          ->ReturnCode,
      ReturnCode::OK);
  ASSERT_EQ(DB::CallQueue().size(), 2u);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server.Url("/"), "");
  auto ids = [&] {
    std::vector<std::string> out;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path.rfind("/api/weapon/", 0) == 0) out.push_back(r.Header("X-Request-Id"));
    return out;
  };
  // Without a token the replay's first call fetches one first.
  C_ApiManager::SetAccessToken("");
  DB::SendLocalData();
  const std::vector<std::string> first = ids();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].size(), 32u);
  EXPECT_NE(first[0], first[1]);
  // Read again from the disk, as at the next start: the rounds go again with the same id.
  Restart();
  DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  ASSERT_EQ(DB::CallQueue().size(), 1u);
  C_ApiManager::SetAccessToken("");
  DB::SendLocalData();
  const std::vector<std::string> both = ids();
  ASSERT_EQ(both.size(), 3u);
  EXPECT_EQ(both[2], first[1]);
  // The id is the replayed call's own: the token fetched for it goes without one.
  size_t tokens = 0;
  for (const services_test::SeenRequest& r : server.Requests()) {
    if (r.path != "/api/token/get") continue;
    ++tokens;
    EXPECT_FALSE(r.Has("X-Request-Id")) << "a token request carries " << r.Header("X-Request-Id");
  }
  EXPECT_EQ(tokens, 2u);
}

// Passes a request on to the game server at `to` ("http://host:port") and hands its answer back.
void Forward(const std::string& to, const httplib::Request& req, httplib::Response& res) {
  httplib::Client client(to);
  httplib::Headers headers;
  for (const char* name : {"Authorization", "X-Request-Id"})
    if (req.has_header(name)) headers.emplace(name, req.get_header_value(name));
  auto answer = req.method == "GET" ? client.Get(req.target, headers)
                                    : client.Post(req.target, headers, req.body, "application/json");
  if (!answer) {
    res.status = 502;
    return;
  }
  res.status = answer->status;
  res.set_content(answer->body, answer->get_header_value("Content-Type"));
}

// A battle result the server applied, whose answer was lost on the way back (a 500 in its
// place): the device applies it too and queues it, and the replay leaves the server holding that
// one result, because the live call and its queued copy carry one request id.
TEST_F(OfflineReplayTest, ABattleResultTheServerAppliedButWhoseAnswerWasLostIsHeldOnce) {
  StartServerFromTheDevice();
  std::string server = server_->Url();
  server.pop_back();  // the client's address form, without the path
  services_test::LoopbackServer proxy;
  proxy.On("/api/token/get",
           [server](const httplib::Request& req, httplib::Response& res) { Forward(server, req, res); });
  auto lost = std::make_shared<std::atomic<int>>(1);
  proxy.On("/api/battle/reward/SendBattleResult/", [server, lost](const httplib::Request& req, httplib::Response& res) {
    Forward(server, req, res);
    if (lost->fetch_sub(1) > 0) {
      res.status = 500;
      res.body.clear();
    }
  });
  const Ref<RS::GetAccountResponseData> before = ServerAccount();
  ASSERT_TRUE(before);
  C_ApiManager::SetAddresses(proxy.Url("/"), "");
  ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());

  auto battle = RankBattle();
  auto result = C_ApiManager::BattleResult(battle);
  ASSERT_TRUE(result && result->Data);
  EXPECT_TRUE(result->IsLocal) << "the device answered in the server's place";
  ASSERT_EQ(DB::CallQueue().size(), 1u);

  // The replay goes through the same way, whose answers now come back.
  DB::SendLocalData();
  EXPECT_TRUE(DB::CallQueue().empty());
  std::vector<std::string> ids;
  for (const services_test::SeenRequest& r : proxy.Requests())
    if (r.path == "/api/battle/reward/SendBattleResult/") ids.push_back(r.Header("X-Request-Id"));
  ASSERT_EQ(ids.size(), 2u) << "the live call and its replay";
  EXPECT_EQ(ids[0].size(), 32u);
  EXPECT_EQ(ids[1], ids[0]) << "the queued copy keeps the id of the call the server applied";

  C_ApiManager::SetAddresses(server_->Url(), "");
  auto after = ServerAccount();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->AccountInfo->Exp, before->AccountInfo->Exp + battle->Exp) << "one result held";
  EXPECT_EQ(after->AccountInfo->Cash, before->AccountInfo->Cash + battle->Cash);
  EXPECT_EQ(Encoded(after), Encoded(DB::GetLocalAccount()->Data));
}

// A weapon bought offline on the offer the server listed costs the offer's price on the device,
// the price the arsenal shows, and the server charges the same when the purchase is replayed: the
// two accounts stay one.
TEST_F(OfflineReplayTest, AWeaponBoughtOfflineOnItsOfferCostsTheOfferPriceOnTheDeviceAndTheServer) {
  {
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount()->AccountInfo->Gold = 2000;
    DB::SaveUserData(DB::GetAccountResponseData, false);
  }
  std::ofstream(serverRoot_ / "records.json")
      << R"({"Offers": {"WeaponEvent": [{"ID": )" << services_test::kReplayRifleOffer << R"(, "SubID": 1}]}})";
  StartServerFromTheDevice();
  ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  // The menus load the account and learn the player's offers from the server.
  Ref<C_DataManager> menus = GameObject::Create("data")->AddComponent<C_DataManager>();
  services_test::ApiLink link;
  link.Link(menus);
  ASSERT_TRUE(menus->GetAccount());
  auto offers = menus->GetPlayerOffer();
  ASSERT_TRUE(offers && offers->Data && offers->Data->WeaponEvent);

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  auto bought = C_ApiManager::BuyWeapon(New<RQ::BuyWeaponRequestData>(services_test::kReplayRifle, false));
  ASSERT_TRUE(bought && bought->Data);
  EXPECT_TRUE(bought->IsLocal);
  EXPECT_EQ(bought->ReturnCode, ReturnCode::OK);
  const int64_t price = 739;  // 60 % off 1,850, as the arsenal shows it
  EXPECT_EQ(bought->Data->CurrentGold, 2000 - price);
  EXPECT_EQ(DB::GetLocalAccount()->Data->AccountInfo->Gold, 2000 - price);

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  DB::SendLocalData();
  EXPECT_TRUE(DB::CallQueue().empty());
  auto server = ServerAccount();
  ASSERT_TRUE(server && server->WeaponInfos);
  EXPECT_EQ(server->AccountInfo->Gold, 2000 - price);
  EXPECT_TRUE(std::any_of(server->WeaponInfos->begin(), server->WeaponInfos->end(),
                          [](const Ref<CM::WeaponInfo>& w) { return w->WeaponID == services_test::kReplayRifle; }));
  link.Unlink();
  C_DataManager::ResetForTests();
}

// A weapon bought offline meets one 503 when its purchase is replayed: the replay stops there, so
// the weapon's ammunition is not sent ahead of it (the server would refuse it, the weapon not being
// owned yet, and the refusal would take it off the queue for good). The next replay sends both,
// and the server's account is the device's.
TEST_F(OfflineReplayTest, AQueuedCallThatFailsOnceHoldsBackTheCallsAfterIt) {
  DeviceGold(1000);
  std::ofstream(serverRoot_ / "outages.txt") << api_detail::kBuyWeapon.ReplayPath() << "\n";
  StartServerFromTheDevice();
  BuyTheCarbineAndItsRocketsOffline();
  if (HasFatalFailure()) return;
  ASSERT_EQ(DB::CallQueue().size(), 2u);
  const std::vector<uint8_t> device = Encoded(DB::GetLocalAccount()->Data);

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server_->Url(), "");
  ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  const std::vector<uint8_t> before = Encoded(ServerAccount());
  DB::SendLocalData();
  EXPECT_EQ(DB::CallQueue().size(), 2u) << "nothing is sent past the purchase that failed";
  EXPECT_EQ(Encoded(ServerAccount()), before);

  DB::SendLocalData();
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_EQ(Encoded(ServerAccount()), device);
}

// A queued call the server refuses for good (its answer under a 400) leaves the queue, so that it
// holds nothing back; one it cannot take now (503) stays with the calls after it, which are not sent.
TEST_F(OfflineReplayTest, ACallRefusedForGoodLeavesTheQueueAndOneThatFailedStopsTheReplay) {
  services_test::LoopbackServer server;
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  struct Status {
    int status;
    void operator()(const httplib::Request&, httplib::Response& res) const { res.status = status; }
  };
  server.On("/api/test/Refused/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 400;
    res.set_content(Gzip::Compress(R"({"ReturnCode":400,"Message":"not yours"})"), "application/octet-stream");
  });
  server.On("/api/test/Unavailable/", Status{503});
  server.On("/api/test/Later/", Status{200});
  for (const char* path : {"api/test/Refused/", "api/test/Unavailable/", "api/test/Later/"})
    DB::QueueCall(AnyObject(New<RQ::BuyWeaponRequestData>(kReplayCarbine, false)), Str(path));
  C_ApiManager::SetAddresses(server.Url("/"), "");
  DB::SendLocalData();
  std::vector<std::string> left;
  for (const Ref<CM::LocalAPIData>& e : DB::CallQueue()) left.push_back(e->apiName.ValueOr(""));
  EXPECT_EQ(left, (std::vector<std::string>{"api/test/Unavailable/", "api/test/Later/"}));
  for (const services_test::SeenRequest& r : server.Requests()) EXPECT_NE(r.path, "/api/test/Later/");
  EXPECT_TRUE(Logged("C_ApiManager: the server refused the queued api/test/Refused/"));
}

// The start-up's calls reach the server: the version check before any token, the device's
// account list and its battle chests, each answered by the server, not by the device.
TEST_F(OfflineReplayTest, TheStartUpsCallsAreAnsweredByTheServer) {
  StartServerFromTheDevice();
  C_ApiManager::SetAccessToken("");
  auto version = C_ApiManager::GetVersion(New<RQ::GetVersionRequestData>(Str("device-1"), Str(""), Str("")));
  ASSERT_TRUE(version);
  EXPECT_FALSE(version->IsLocal);
  auto accounts = C_ApiManager::GetAccounts(New<RQ::GetAccountRequestData>(Str("device-1")));
  ASSERT_TRUE(accounts && accounts->Data && accounts->Data->UserInfos);
  EXPECT_FALSE(accounts->IsLocal);
  EXPECT_EQ(accounts->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(accounts->Data->UserInfos->size(), 1u);
  // The device's account, listed under the id the server gives it.
  const Ref<CM::AccountInfo> device = DB::GetLocalAccount()->Data->AccountInfo;
  EXPECT_TRUE(device->AccountID.IsNullOrEmpty());
  EXPECT_FALSE((*accounts->Data->UserInfos)[0]->AccountID.IsNullOrEmpty());
  EXPECT_EQ((*accounts->Data->UserInfos)[0]->Level, device->Level);
  auto chests = C_ApiManager::GetBattleChest();
  ASSERT_TRUE(chests);
  EXPECT_FALSE(chests->IsLocal);
  EXPECT_EQ(chests->ReturnCode, ReturnCode::OK);
}

// The record of an answer as the wire carries it (empty for none), to compare two answers.
template <class R>
std::vector<uint8_t> Record(const RecordAnswer<R>& answer) {
  if (!answer || !answer->Data) return {};
  Bytes b = ConfigDataProtobufSerializer::Serialize(answer->Data);
  return b ? std::vector<uint8_t>(b->begin(), b->end()) : std::vector<uint8_t>();
}

template <class R>
void ExpectTheDevicesAnswer(const char* call, const RecordAnswer<R>& server, const RecordAnswer<R>& device) {
  SCOPED_TRACE(call);
  ASSERT_TRUE(server);
  ASSERT_TRUE(device);
  EXPECT_FALSE(server->IsLocal);
  EXPECT_EQ(server->ReturnCode, device->ReturnCode);
  EXPECT_EQ(Record(server), Record(device));
}

// The menus' queries and a purchase, asked of the server over the API, get what the device's
// own database answers on the same account: the same records and the same refusals. (The quests
// and the mailbox are the server's own rules, tested on their own.)
TEST_F(OfflineReplayTest, TheMenusCallsAreAnsweredByTheServerAsTheDeviceAnswersThem) {
  {
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount()->AccountInfo->Gold = 1000;
    DB::SaveUserData(DB::GetAccountResponseData, false);
  }
  StartServerFromTheDevice();
  ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  ExpectTheDevicesAnswer("GetShoreholdProcess", C_ApiManager::GetShoreholdProcess(), DB::GetShoreholdProcess());
  ExpectTheDevicesAnswer("GetShoreholdRankInfo", C_ApiManager::GetShoreholdRankInfo(), DB::GetShoreholdRankInfo());
  ExpectTheDevicesAnswer("GetDefeatStatistics", C_ApiManager::GetDefeatStatistics(), DB::GetDefeatStatistics());
  ExpectTheDevicesAnswer("GetBackpackItems", C_ApiManager::GetBackpackItems(), DB::GetBackpackItems());
  ExpectTheDevicesAnswer("GetTicket", C_ApiManager::GetTicket(), DB::GetTicket());
  // The server first: the device's own purchase queues a call for the server, and while one is
  // queued the client answers from the device. (The device here is the test, which needs no replay.)
  auto buy = [] {
    auto server = C_ApiManager::BuyWeapon(New<RQ::BuyWeaponRequestData>(kReplayCarbine, false));
    auto device = DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kReplayCarbine, false));
    DB::SetDefaultTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    return std::make_pair(server, device);
  };
  const auto first = buy();
  ExpectTheDevicesAnswer("BuyWeapon", first.first, first.second);
  auto account = ServerAccount();
  ASSERT_TRUE(account);
  EXPECT_EQ(Encoded(account), Encoded(DB::GetLocalAccount()->Data));
  // The same purchase again is refused alike.
  const auto again = buy();
  ExpectTheDevicesAnswer("BuyWeapon again", again.first, again.second);
}

TEST_F(OfflineReplayTest, PlayOfflineComeOnlineAndTheServerHoldsTheSameAccount) {
  {
    std::lock_guard lock(DB::StoreLock());
    DB::NeedAccount()->AccountInfo->Gold = 1000;
    DB::SaveUserData(DB::GetAccountResponseData, false);
    DB::SaveEnergyData(New<RS::GetEnergyResponseData>(4, 3, DateTime::UtcNow().AddSeconds(-120)), false);
  }
  StartServerFromTheDevice();

  // Offline: energy, a weapon, its level, a round of its ammunition, a skipped tutorial and a
  // battle on the rank map whose upload fails.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
  auto energy = DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
  ASSERT_TRUE(energy);
  EXPECT_EQ(energy->ReturnCode, ReturnCode::OK);
  auto bought = DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kReplayCarbine, false));
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->ReturnCode, ReturnCode::OK);
  auto upgraded = DB::UpgradeWeaponLevel(New<RQ::UpgradeWeaponLevelRequestData>(kReplayCarbine, false, true));
  ASSERT_TRUE(upgraded);
  EXPECT_EQ(upgraded->ReturnCode, ReturnCode::OK);
  auto ammo = C_ApiManager::UseAmmo(kReplayCarbine, static_cast<int32_t>(CE::AmmoType::Rocket));
  ASSERT_TRUE(ammo);
  EXPECT_TRUE(ammo->IsLocal);
  EXPECT_EQ(ammo->ReturnCode, ReturnCode::OK);
  auto skipped = C_ApiManager::SkipTurretTutorial();
  ASSERT_TRUE(skipped);
  EXPECT_TRUE(skipped->IsLocal);
  auto battle = RankBattle();
  battle->FarmCashEarnt = 2;
  auto result = C_ApiManager::BattleResult(battle);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->IsLocal);
  EXPECT_EQ(result->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(DB::CallQueue().size(), 6u);

  // Online again, with a token of the server: it has not seen any of it yet.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetAddresses(server_->Url(), "");
  EXPECT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  auto device = DB::GetLocalAccount()->Data;
  auto before = ServerAccount();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->AccountInfo->Gold, 1000);
  EXPECT_NE(Encoded(before), Encoded(device));

  DB::SendLocalData();
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_FALSE(Logged("SendLocalData_error"));

  auto after = ServerAccount();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->AccountInfo->Gold, device->AccountInfo->Gold);
  EXPECT_EQ(Encoded(after), Encoded(device));
  Ref<RS::GetEnergyResponseData> serverEnergy = ServerEnergy();
  ASSERT_TRUE(serverEnergy);
  std::lock_guard lock(DB::StoreLock());
  EXPECT_EQ(serverEnergy->Amount, DB::NeedEnergy()->Amount);
  EXPECT_EQ(serverEnergy->LastTimeGetEnergy, DB::NeedEnergy()->LastTimeGetEnergy);
  EXPECT_EQ(DB::NeedEnergy()->Amount, 6);  // 4, bought up to 9, less the battle's 3
}

}  // namespace
