// The data manager core: the account load from the server and from the offline database, the
// request shape's gate, saves and locking, the named-lock first fetch and the clears.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "framework/ZTracking.h"
#include "services/SignalRHub.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiLink.h"
#include "tests/services/LoopbackServer.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using DM = C_DataManager;
using VelmorFW::EventDriven::Bind;

// Stands in for the live hub: a connect is only counted and a private message is dropped, so a
// test can tell whether an account load tried to connect without opening a real connection.
class RecordingHub final : public SignalRHub {
 public:
  std::atomic<int> connects{0};
  void Connect() override { ++connects; }
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
};

// Joins the offline database's test files with a loopback server, so one fixture covers both
// sources of an account. The reachability a test sets before its call picks the source. The data
// manager, API client and hub keep static state, which is why both SetUp and TearDown reset it.
class DataManagerTest : public services_test::OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    // Each test starts online. One that wants the device's data switches to NotReachable after
    // saving its account.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(server_.Url("/"), "");
    C_ApiManager::SetAccessToken("tok-0");
    // Answers are cached in static members; one left by an earlier test would satisfy GetAccount
    // without any load.
    DM::ResetForTests();
    Config::PlayerData = New<ExtendedPlayerData>();
    hub_ = std::make_shared<RecordingHub>();
    // Installed before any load, because a server account connects whichever hub is installed at
    // that moment.
    SignalRHub::Install(hub_);
    // What the menu's wiring root does: the data manager's queries reach the API client.
    manager_ = GameObject::Create("feature")->AddComponent<DM>();
    link_.Link(manager_);
  }
  void TearDown() override {
    SignalRHub::Install(nullptr);
    DM::ResetForTests();
    C_ApiManager::ResetForTests();
    // Reachability is process-wide and several tests end with it switched off, so it is put back
    // for the next one.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    OfflineFixture::TearDown();
  }
  // Builds the account the tests save or serve, with a new record on each call, so a change to one
  // never shows in another.
  static Ref<RS::GetAccountResponseData> Account(const char* nickName) {
    auto account = New<RS::GetAccountResponseData>();
    auto info = New<CM::AccountInfo>();
    account->AccountInfo = info;
    info->AccountID = "acc-1";
    info->NickName = nickName;
    info->Level = 7;
    info->TutStep = 3;
    info->ShoreHoldScore = 6;
    info->Progress = NewMap<int32_t, int32_t>();
    // The key equals ShoreHoldScore. The load looks up the progress for the current score, so
    // score 6 gives a CurrentShoreHoldProgress of 4.
    info->Progress->Add(6, 4);
    info->Gold = 100;
    return account;
  }

  services_test::LoopbackServer server_;
  std::shared_ptr<RecordingHub> hub_;
  Ref<DM> manager_;
  services_test::ApiLink link_;
};

TEST_F(DataManagerTest, AnOfflineAccountIsLoadedAndDerivedButNotWrittenBack) {
  DB::SaveUserData(Account("Local"), false);
  // The raw bytes are taken before the load, so the later comparison also catches a rewrite that
  // stores only the derived values.
  std::vector<uint8_t> before = ReadFile("Data2.dat");
  Network::SetInternetReachability(NetworkReachability::NotReachable);

  auto answer = manager_->GetAccount();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  // Account() leaves BorderId unset, so 32 is not a value this test stored.
  EXPECT_EQ(answer->Data->AccountInfo->BorderId, 32);
  EXPECT_EQ(Config::PlayerData->TutStep, 3);
  EXPECT_EQ(Config::PlayerData->AccountLevel, 7);
  EXPECT_EQ(Config::PlayerData->AccountName, "Local");
  EXPECT_EQ(Config::PlayerData->CurrentShoreHoldProgress, 4);
  EXPECT_EQ(Config::PlayerData->AccountID, "acc-1");
  EXPECT_EQ(hub_->connects.load(), 0);
  EXPECT_EQ(ReadFile("Data2.dat"), before);
  EXPECT_TRUE(server_.Requests().empty());
  // Cached: the same answer, no new load.
  EXPECT_EQ(manager_->GetAccount(), answer);
}

TEST_F(DataManagerTest, TheLoadAppliesTheSubscriptionAndNamesTheTelemetrySession) {
  // Two monthly products: "vip" runs for another hour, "old" ran out an hour ago.
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
  auto product = [](int32_t id, const char* key) {
    auto p = New<CM::StoreProduct>();
    p->ID = id;
    p->IndipendentID = key;
    return p;
  };
  // Three records are joined here by value: the SubAmount key "vip" matches IndipendentID "vip",
  // whose ID 1 matches ItemID 1 of the rewards below. Changing one of them alone breaks the chain
  // and the bonus is not applied.
  config->StoreProductConfig =
      New<CM::StoreProductConfig>(NewList<Ref<CM::StoreProduct>>({product(1, "vip"), product(2, "old")}));
  auto reward = [](CE::RewardType type, int32_t itemId, int32_t amount) {
    auto r = New<CM::RewardItem>();
    r->RewardType = type;
    r->ItemId = itemId;
    r->QuantityMin = amount;
    return r;
  };
  auto bonus = [](int32_t item, List<Ref<CM::RewardItem>> rewards) {
    auto iap = New<CM::IAPProduct>();
    iap->ItemID = item;
    iap->Rewards = std::move(rewards);
    return iap;
  };
  // "vip": half again as much cash per kill and unlimited energy; "old": more experience.
  config->IAPProductConfig = New<CM::IAPProductConfig>();
  // The amounts are percentages on top of 1: 50 on item 5 gives a cash scale of 1 + 50/100 = 1.5.
  // The expired product's 80 on item 6 would give an experience scale of 1.8 if it were wrongly
  // counted.
  config->IAPProductConfig->Config =
      NewList<Ref<CM::IAPProduct>>({bonus(1, NewList<Ref<CM::RewardItem>>({reward(CE::RewardType::Scale, 5, 50),
                                                                           reward(CE::RewardType::Energy, -1, 0)})),
                                    bonus(2, NewList<Ref<CM::RewardItem>>({reward(CE::RewardType::Scale, 6, 80)}))});
  // Ticks count from year 1, so the Unix epoch is subtracted before dividing down to milliseconds.
  // The expiry times below are then one hour, 3600000 ms, either side of now.
  int64_t nowMs = (DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  Ref<RS::GetAccountResponseData> account = Account("Local");
  account->AccountInfo->Region = "EU";
  account->AccountInfo->SubAmount = NewMap<Str, List<Ref<CM::SubscriptionStatus>>>();
  account->AccountInfo->SubAmount->Add(
      Str("vip"), NewList<Ref<CM::SubscriptionStatus>>({New<CM::SubscriptionStatus>(nowMs + 3600000, false)}));
  account->AccountInfo->SubAmount->Add(
      Str("old"), NewList<Ref<CM::SubscriptionStatus>>({New<CM::SubscriptionStatus>(nowMs - 3600000, false)}));
  DB::SaveUserData(account, false);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  auto tracking = New<ZTracking>();
  tracking->Create();
  ZTracking::Instance = tracking;

  ASSERT_TRUE(manager_->GetAccount());
  // The global is cleared as soon as the load is done; the local reference keeps the session alive
  // for the checks below.
  ZTracking::Instance = nullptr;
  EXPECT_FLOAT_EQ(Config::PlayerData->CashKillScale, 1.5f);
  // Still the neutral 1.0, which shows that the expired "old" product was skipped rather than
  // added to "vip".
  EXPECT_FLOAT_EQ(Config::PlayerData->ExpScale, 1.0f);
  EXPECT_TRUE(Config::PlayerData->IsUnlimitEnery);
  Ref<ZTracking::Info> info = tracking->SnapshotSession()->info;
  EXPECT_EQ(info->accountId, "acc-1");
  EXPECT_EQ(info->region, "EU");
}

TEST_F(DataManagerTest, AServerAccountConnectsTheHubAndIsSaved) {
  server_.On("/api/account/GetAccount/", [](auto&, auto& res) {
    // The account travels as protobuf bytes inside a JSON envelope. HttpRequest's own ToJson
    // encodes them, so the Data field has the form the client uses for bytes, and the whole
    // envelope is then gzipped.
    Bytes bytes = ConfigDataProtobufSerializer::Serialize(Account("Server"));
    nlohmann::json envelope = {{"ReturnCode", 200}, {"Data", HttpRequest<Bytes>(bytes).ToJson()["Data"]}};
    res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
  });
  auto answer = manager_->GetAccount();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->IsLocal);
  EXPECT_EQ(hub_->connects.load(), 1);
  // Dropping the in-memory state first forces the load to read the file, so the name below proves
  // that the account was written.
  DB::ResetState();
  DB::LoadUserData();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->NickName, "Server");
  // The file holds a copy: later changes to the cached account do not reach it.
  answer->Data->AccountInfo->Gold = 1;
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 100);
}

// The code and local flag describe the answer fed to the request; applied and saved are the
// effects expected from it.
struct GateCase {
  const char* name;
  ReturnCode code;
  bool local;
  bool applied;
  bool saved;
};

class RequestPatternTest : public DataManagerTest, public ::testing::WithParamInterface<GateCase> {};

// Gold starts at 100 in both the cache and the file, and the apply step adds 50. A refusal leaves
// 100 in both, a local OK gives 150 cached and 100 on file, and a server OK gives 150 in both.
TEST_P(RequestPatternTest, AppliesOnlyOkAndSavesOnlyServerAnswers) {
  const GateCase& c = GetParam();
  DB::SaveUserData(Account("Local"), false);
  // Loading offline fills the cache without writing the file, so a later 150 on file can only come
  // from the request.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  ASSERT_TRUE(manager_->GetAccount());
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);

  // The first argument names the lock held while applying and the file to save. The apply step
  // changes the shared account without locking because the request already holds the store lock.
  auto answer = DM::Request(
      {DM::ApplyLock::Store, DataSaves::Account},
      [&] {
        auto a = New<HttpResponse<AnyObject>>();
        a->ReturnCode = c.code;
        a->IsLocal = c.local;
        return CodeAnswer(a);
      },
      [](const CodeAnswer&) { DM::GetAccountResponseData->Data->AccountInfo->Gold += 50; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(DM::GetAccountData()->AccountInfo->Gold, c.applied ? 150 : 100);
  DB::ResetState();
  DB::LoadUserData();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, c.saved ? 150 : 100);
}

// The refused answer is marked as a server one, so its missing save is due to the code and not to
// the local flag.
INSTANTIATE_TEST_SUITE_P(Gates, RequestPatternTest,
                         ::testing::Values(GateCase{"Refused", ReturnCode::NotEnoughGold, false, false, false},
                                           GateCase{"LocalOk", ReturnCode::OK, true, true, false},
                                           GateCase{"ServerOk", ReturnCode::OK, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept form keeps every answer, refused or not; the apply lines run only for an OK answer,
// holding the store lock exactly when the request says so.
TEST_F(DataManagerTest, RequestKeepsEveryAnswerAndAppliesUnderTheLockItNames) {
  for (DM::ApplyLock where : {DM::ApplyLock::Store, DM::ApplyLock::Own})
    for (ReturnCode code : {ReturnCode::NotEnoughGold, ReturnCode::OK}) {
      SCOPED_TRACE(testing::Message() << "store lock: " << (where == DM::ApplyLock::Store) << ", code "
                                      << static_cast<int>(code));
      CodeAnswer kept;
      int applied = 0;
      bool lockFreeElsewhere = false;
      auto answer = DM::Request(
          {where}, kept,
          [&] {
            auto a = New<HttpResponse<AnyObject>>();
            a->ReturnCode = code;
            a->IsLocal = true;
            return CodeAnswer(a);
          },
          [&](const CodeAnswer&) {
            ++applied;
            // The probe needs a second thread: trying a lock the calling thread already holds is
            // undefined for a plain mutex and succeeds for a recursive one, so it would prove
            // nothing.
            std::thread other([&] {
              if ((lockFreeElsewhere = DM::StoreLock().try_lock())) DM::StoreLock().unlock();
            });
            // Joined inside the apply step, so the probe finishes while the request still holds
            // whatever lock it took.
            other.join();
          });
      EXPECT_EQ(kept, answer);
      EXPECT_EQ(applied, code == ReturnCode::OK ? 1 : 0);
      if (applied) {
        EXPECT_EQ(lockFreeElsewhere, where == DM::ApplyLock::Own);
      }
    }
}

TEST_F(DataManagerTest, ConcurrentFirstCallsUnderANamedLockFetchOnce) {
  // Static, so it outlives the threads that share it by reference, and cleared next so that a
  // repeated run starts empty.
  static Answer<AnyObject> cache;
  cache = nullptr;
  std::atomic<int> calls{0};
  auto fetch = [&] {
    ++calls;
    // The pause keeps the first fetch running long enough for the other thread to arrive. That
    // thread waits on the named lock, then finds the cache filled, so the count stays at 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return New<HttpResponse<AnyObject>>();
  };
  Answer<AnyObject> a, b;
  std::thread t1([&] { a = DM::CachedQuery(DM::lock_Profile, cache, fetch); });
  std::thread t2([&] { b = DM::CachedQuery(DM::lock_Profile, cache, fetch); });
  t1.join();
  t2.join();
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(a, b);
  // A failure inside the lock gives null and leaves the lock free.
  cache = nullptr;
  // Thrown while the named lock is held. The next call succeeds only if the lock was released and
  // the failure was not cached as an answer.
  auto failing = []() -> Answer<AnyObject> { throw InvalidDataError("broken"); };
  EXPECT_FALSE(DM::CachedQuery(DM::lock_Profile, cache, failing));
  EXPECT_TRUE(DM::CachedQuery(DM::lock_Profile, cache, fetch));
}

TEST_F(DataManagerTest, ClearingKeepsTheBattleSideCaches) {
  {
    // The block ends before the clear runs, so the test does not hold the store lock during that
    // call.
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountResponseData = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    DM::GetBattleChestResponseData = New<HttpResponse<Ref<RS::GetBattleChestResponseData>>>();
    DM::GetDefeatStatisticsResponseData = New<HttpResponse<Ref<RS::GetDefeatStatisticsResponseData>>>();
  }
  manager_->ClearAccountData();
  EXPECT_FALSE(DM::GetAccountResponseData);
  EXPECT_TRUE(DM::GetBattleChestResponseData);
  EXPECT_TRUE(DM::GetDefeatStatisticsResponseData);
}

TEST_F(DataManagerTest, ANewAccountIsOneListedAccountOrNoneListed) {
  // After the reset no account list is cached, and that counts as new.
  EXPECT_TRUE(DM::isNewAccount());
  auto two = New<HttpResponse<Ref<RS::GetAccountsResponseData>>>();
  two->Data = New<RS::GetAccountsResponseData>(NewList<Ref<CM::UserInfo>>({New<CM::UserInfo>(), New<CM::UserInfo>()}));
  {
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountsResponseData = two;
  }
  EXPECT_FALSE(DM::isNewAccount());
  // The cached answer is the same object as this one, so removing an entry here takes the list the
  // data manager reads from two accounts to one.
  two->Data->UserInfos->pop_back();
  EXPECT_TRUE(DM::isNewAccount());
}

}  // namespace
