// The battle scenes' energy, ad-reward and invite requests over the real API client, a loopback
// server and the offline database: what an answer does to the cached account and energy, online
// and offline, the free-ad gate, refusals that change nothing, and the invite link.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "framework/Delegate.h"
#include "services/data/C_DataManager.h"
#include "tests/services/ApiFixture.h"

namespace {

using namespace services_detail;
using DM = C_DataManager;
using DB = C_LocalDatabaseManager;
using nlohmann::json;
using services_test::Envelope;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;
namespace fs = std::filesystem;

constexpr const char* kGetEnergy = "/api/account/GetEnergy/";
constexpr const char* kBuyEnergy = "/api/account/BuyEnergy/";
constexpr const char* kFreeEnergy = "/api/reward/AdRewardFreeEnergy/";
constexpr const char* kAdX = "/api/reward/AdXReward/";
constexpr const char* kAdFree = "/api/reward/AdRewardFree/";
constexpr const char* kInvite = "/api/firebase/CreateInviteFriendFirebase/";
constexpr int32_t kEnergyPrice = 100;

// A battle screen showing the energy through the live player record.
struct EnergyScreen {
  std::vector<int32_t> shown;
  void OnEnergy(Ref<RS::GetEnergyResponseData> energy) { shown.push_back(energy ? energy->Amount : -1); }
};

class DataStaticTest : public services_test::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    auto config = MakeConfig();
    // Max 10, a refill every 300 s, 5 ad grants a day, 5 energy for 100 gold.
    config->EnergyConfig = New<CM::EnergyConfig>(10, 300, 5, kEnergyPrice, 5, 1);
    ConfigDataHelper::SetSharedData(config);
    Config::PlayerData = New<ExtendedPlayerData>();
    Config::PlayerData->OnEnergyChanged.AddListener(Bind<&EnergyScreen::OnEnergy>(screen_));
    DM::ResetForTests();
    {
      std::lock_guard lock(DM::StoreLock());
      DM::GetAccountResponseData = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
      DM::GetAccountResponseData->ReturnCode = ReturnCode::OK;
      DM::GetAccountResponseData->Data = New<RS::GetAccountResponseData>();
      auto info = New<CM::AccountInfo>();
      info->AccountID = "acc-1";
      info->Gold = 1000;
      info->Cash = 40;
      info->FreeAdRemain = 2;
      DM::GetAccountResponseData->Data->AccountInfo = info;
    }
    Config::FreeAdRemain = 2;
    C_ApiManager::SetAccessToken("tok-0");
  }
  void TearDown() override {
    DM::ResetForTests();
    Config::FreeAdRemain = 0;
    Config::PlayerData = New<ExtendedPlayerData>();
    ApiClientTest::TearDown();
  }

  static Ref<CM::AccountInfo> Info() { return DM::GetAccountData()->AccountInfo; }
  static json Now() { return DateTime::UtcNow().ToIsoString(); }
  // A cached energy of `amount` with `adRemain` ad grants left, as a server answer.
  static void CacheEnergy(int32_t amount, int32_t adRemain) {
    std::lock_guard lock(DM::StoreLock());
    DM::GetEnergyResponseData = New<HttpResponse<Ref<RS::GetEnergyResponseData>>>();
    DM::GetEnergyResponseData->ReturnCode = ReturnCode::OK;
    DM::GetEnergyResponseData->Data = New<RS::GetEnergyResponseData>(amount, adRemain, DateTime::UtcNow());
  }
  void Answer(const char* path, int code, json data) {
    server_.On(path, [code, data](auto&, auto& res) { Reply(res, 200, Envelope(code, data)); });
  }
  // Answers the ad bonus with its protobuf record carrying one reward of `quantity`.
  void AnswerAdX(int code, int32_t quantity) {
    auto reward = New<CM::RewardItem>();
    reward->Quantity = quantity;
    Bytes bytes =
        ConfigDataProtobufSerializer::Serialize(New<RS::AdXRewardResponseData>(NewList<Ref<CM::RewardItem>>({reward})));
    Answer(kAdX, code, HttpRequest<Bytes>(bytes).ToJson()["Data"]);
  }
  static json DataOf(const services_test::SeenRequest& r) { return json::parse(r.body).at("Data"); }

  std::shared_ptr<EnergyScreen> screen_ = std::make_shared<EnergyScreen>();
};

// ---- energy

TEST_F(DataStaticTest, TheEnergyIsFetchedOnceShownOnThePlayerRecordAndSaved) {
  Answer(kGetEnergy, 200, {{"Amount", 6}, {"AdRemain", 3}, {"LastTimeGetEnergy", Now()}});
  auto first = DM::GetStaticEnergy(false);
  ASSERT_TRUE(first && first->Data);
  EXPECT_EQ(Config::PlayerData->Energy, 6);
  EXPECT_EQ(screen_->shown, std::vector<int32_t>{6});
  EXPECT_TRUE(fs::exists(File("Data1.dat")));
  DB::ResetState();
  DB::LoadEnergyData();
  EXPECT_EQ(DB::GetEnergyResponseData->Amount, 6);

  EXPECT_EQ(DM::GetStaticEnergy(false), first);  // the cache answers
  EXPECT_EQ(RequestsTo(kGetEnergy).size(), 1u);
  Answer(kGetEnergy, 200, {{"Amount", 8}, {"AdRemain", 3}, {"LastTimeGetEnergy", Now()}});
  EXPECT_EQ(DM::GetStaticEnergy(true)->Data->Amount, 8);
  EXPECT_EQ(RequestsTo(kGetEnergy).size(), 2u);
  EXPECT_EQ(screen_->shown, (std::vector<int32_t>{6, 6, 8}));
}

TEST_F(DataStaticTest, WithoutNetworkTheEnergyComesFromTheDevice) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  auto answer = DM::GetStaticEnergy(false);
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(Config::PlayerData->Energy, answer->Data->Amount);
  EXPECT_EQ(screen_->shown.size(), 1u);
  EXPECT_TRUE(server_.Requests().empty());
}

struct BuyCase {
  const char* name;
  bool online;
  int code;        // the server's answer (online)
  int32_t cached;  // the cached energy before the purchase
  int32_t energy;  // the cached energy after it
  int32_t gold;    // the cached gold after it
  bool saved;      // the data manager wrote the energy and account files
};

class StaticBuyEnergyTest : public DataStaticTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StaticBuyEnergyTest, AnOkPurchaseSetsTheEnergyAndTakesThePrice) {
  const BuyCase& c = GetParam();
  if (c.online) {
    Answer(kBuyEnergy, c.code, {{"Amount", 8}, {"DateTime", Now()}});
    CacheEnergy(c.cached, 2);
  } else {
    // The device's energy file holds what the server last said.
    Answer(kGetEnergy, 200, {{"Amount", c.cached}, {"AdRemain", 2}, {"LastTimeGetEnergy", Now()}});
    DM::GetStaticEnergy(false);
    screen_->shown.clear();
    fs::remove(File("Data1.dat"));
    Network::SetInternetReachability(NetworkReachability::NotReachable);
  }
  auto request = New<RQ::BuyEnergyRequestData>();
  auto answer = DM::StaticBuyEnergy(request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(DM::BuyEnergyResponseData, answer);
  EXPECT_EQ(request->Action, "Game");
  EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, c.energy);
  EXPECT_EQ(DM::GetEnergyResponseData->Data->AdRemain, 2);
  EXPECT_EQ(Info()->Gold, c.gold);
  const bool ok = c.energy != c.cached;
  EXPECT_EQ(screen_->shown, ok ? std::vector<int32_t>{c.energy} : std::vector<int32_t>{});
  if (ok) {
    EXPECT_EQ(Config::PlayerData->Energy, c.energy);
  }
  if (c.online) {
    EXPECT_EQ(static_cast<int>(answer->ReturnCode), c.code);
    EXPECT_EQ(RequestsTo(kBuyEnergy).size(), 1u);
    EXPECT_EQ(fs::exists(File("Data1.dat")), c.saved);
    EXPECT_EQ(fs::exists(File("Data2.dat")), c.saved);
  } else {
    EXPECT_TRUE(answer->IsLocal);
    EXPECT_TRUE(RequestsTo(kBuyEnergy).empty());
    const size_t queued = DB::CallQueue().size();
    EXPECT_EQ(queued, ok ? 1u : 0u);
    if (ok) {
      EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 500 - kEnergyPrice);
    }
    // Only an accepted purchase is written (by the offline database itself).
    EXPECT_EQ(fs::exists(File("Data1.dat")), ok);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, StaticBuyEnergyTest,
                         ::testing::Values(BuyCase{"Ok", true, 200, 3, 8, 1000 - kEnergyPrice, true},
                                           BuyCase{"NotEnoughGold", true, 628, 3, 3, 1000, false},
                                           BuyCase{"FullEnergy", true, 636, 10, 10, 1000, false},
                                           BuyCase{"OfflineOk", false, 0, 4, 9, 1000 - kEnergyPrice, false},
                                           BuyCase{"OfflineFull", false, 0, 10, 10, 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An OK answer that does not carry the energy it set (another call's record, an empty record, no
// record or not a record) is no purchase: nothing is charged and the energy stays as it was; an ad
// grant answered so grants nothing either.
TEST_F(DataStaticTest, AnOkEnergyAnswerWithoutItsAmountChargesAndGrantsNothing) {
  const std::pair<const char*, json> answers[] = {
      {"another call's record", json({{"QuantityReward", json::array()}})},
      {"an empty record", json::object()},
      {"no record", json(nullptr)},
      {"not a record", json("8")},
  };
  for (const auto& [name, data] : answers) {
    SCOPED_TRACE(name);
    CacheEnergy(3, 2);
    Answer(kBuyEnergy, 200, data);
    auto bought = DM::StaticBuyEnergy(New<RQ::BuyEnergyRequestData>());
    EXPECT_FALSE(bought && bought->ReturnCode == ReturnCode::OK);
    EXPECT_EQ(Info()->Gold, 1000) << "no gold taken";
    EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, 3);
    Answer(kFreeEnergy, 200, data);
    DM::StaticAdRewardFreeEnergy("unit-3");
    EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, 3);
    EXPECT_EQ(DM::GetEnergyResponseData->Data->AdRemain, 2);
  }
  EXPECT_TRUE(screen_->shown.empty());
}

// An OK purchase answer whose energy the game never allows (below 0, above the maximum of 10 plus
// the player's bonus to the cap) is no purchase either: nothing is charged, shown or written.
TEST_F(DataStaticTest, AnEnergyPurchaseAnsweredWithAnImpossibleAmountChargesAndGrantsNothing) {
  for (int32_t amount : {-50, -1, 11}) {
    SCOPED_TRACE(amount);
    CacheEnergy(3, 2);
    Answer(kBuyEnergy, 200, {{"Amount", amount}, {"DateTime", Now()}});
    auto bought = DM::StaticBuyEnergy(New<RQ::BuyEnergyRequestData>());
    ASSERT_TRUE(bought);
    EXPECT_NE(bought->ReturnCode, ReturnCode::OK);
    EXPECT_EQ(Info()->Gold, 1000);
    EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, 3);
  }
  EXPECT_TRUE(screen_->shown.empty());
  EXPECT_FALSE(fs::exists(File("Data1.dat")));
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
  // The bounds themselves are purchases.
  for (int32_t amount : {0, 10}) {
    Answer(kBuyEnergy, 200, {{"Amount", amount}, {"DateTime", Now()}});
    auto bought = DM::StaticBuyEnergy(New<RQ::BuyEnergyRequestData>());
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->ReturnCode, ReturnCode::OK);
    EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, amount);
  }
  EXPECT_EQ(Info()->Gold, 1000 - 2 * kEnergyPrice);
  // A subscription's bonus of 3 raises the cap to 13: a player at 10 of 13 buys up to it.
  Config::PlayerData->MoreEnery = 3;
  for (auto [amount, bought] : {std::pair{13, true}, std::pair{11, true}, std::pair{14, false}}) {
    SCOPED_TRACE(amount);
    CacheEnergy(10, 2);
    const int64_t gold = Info()->Gold;
    Answer(kBuyEnergy, 200, {{"Amount", amount}, {"DateTime", Now()}});
    auto answer = DM::StaticBuyEnergy(New<RQ::BuyEnergyRequestData>());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ReturnCode == ReturnCode::OK, bought);
    EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, bought ? amount : 10);
    EXPECT_EQ(Info()->Gold, bought ? gold - kEnergyPrice : gold);
  }
}

TEST_F(DataStaticTest, FreeEnergyForAnAdSetsTheAmountSpendsAnAdGrantAndAFreeAd) {
  CacheEnergy(3, 2);
  Answer(kFreeEnergy, 200, {{"Amount", 4}, {"DateTime", Now()}});
  Answer(kAdFree, 200, {{"QuantityReward", json::array()}});
  auto answer = DM::StaticAdRewardFreeEnergy("unit-3");
  ASSERT_TRUE(answer);
  EXPECT_EQ(DM::AdRewardFreeEnergyResponseData, answer);
  EXPECT_EQ(DataOf(RequestsTo(kFreeEnergy).at(0)), json({{"Nickname", "unit-3"}}));
  const auto& energy = DM::GetEnergyResponseData->Data;
  EXPECT_EQ(energy->Amount, 4);
  EXPECT_EQ(energy->AdRemain, 1);
  EXPECT_EQ(screen_->shown, std::vector<int32_t>{4});
  EXPECT_TRUE(fs::exists(File("Data1.dat")));
  // The free ad the video also counts as.
  ASSERT_EQ(RequestsTo(kAdFree).size(), 1u);
  EXPECT_EQ(Info()->FreeAdRemain, 1);
  EXPECT_EQ(Config::FreeAdRemain, 1);
}

TEST_F(DataStaticTest, ARefusedFreeEnergyChangesNothingAndClaimsNoFreeAd) {
  CacheEnergy(3, 2);
  Answer(kFreeEnergy, 611, {{"Amount", 4}, {"DateTime", Now()}});
  auto answer = DM::StaticAdRewardFreeEnergy("unit-3");
  ASSERT_TRUE(answer);
  EXPECT_EQ(static_cast<int>(answer->ReturnCode), 611);
  EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, 3);
  EXPECT_EQ(DM::GetEnergyResponseData->Data->AdRemain, 2);
  EXPECT_TRUE(screen_->shown.empty());
  EXPECT_TRUE(RequestsTo(kAdFree).empty());
  EXPECT_EQ(Info()->FreeAdRemain, 2);
  EXPECT_FALSE(fs::exists(File("Data1.dat")));
}

// ---- ad rewards and the free-ad gate

TEST_F(DataStaticTest, TheFreeAdClaimSendsAnEmptyAdUnitAndLowersEveryCounter) {
  Answer(kAdFree, 200, {{"QuantityReward", {1}}});
  auto answer = DM::StaticAdRewardFree();
  ASSERT_TRUE(answer);
  EXPECT_EQ(DM::AdRewardFreeResponseData, answer);
  EXPECT_EQ(DataOf(RequestsTo(kAdFree).at(0)), json({{"AdUnitID", ""}}));
  EXPECT_EQ(Info()->FreeAdRemain, 1);
  EXPECT_EQ(Config::FreeAdRemain, 1);
  // The device's account file keeps the lowered count: a start without network does not hand
  // the spent reward out again.
  ASSERT_TRUE(fs::exists(File("Data2.dat")));
  DB::ResetState();
  DB::LoadUserData();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->FreeAdRemain, 1);
}

TEST_F(DataStaticTest, NoFreeAdLeftSendsNothingButTheAdBonusStillGoesOut) {
  Config::FreeAdRemain = 0;
  Answer(kAdFree, 200, {{"QuantityReward", {1}}});
  AnswerAdX(200, 40);
  EXPECT_FALSE(DM::StaticAdRewardFree());
  auto bonus = DM::StaticAdXReward(New<RQ::AdXRewardRequestData>("unit", NewList<Ref<CM::RewardItem>>()));
  ASSERT_TRUE(bonus && bonus->Data && bonus->Data->Rewards);
  EXPECT_EQ(bonus->Data->Rewards->at(0)->Quantity, 40);
  EXPECT_EQ(DM::AdXRewardResponseData, bonus);
  EXPECT_EQ(RequestsTo(kAdX).size(), 1u);
  EXPECT_TRUE(RequestsTo(kAdFree).empty());
  EXPECT_EQ(Info()->FreeAdRemain, 2);
}

struct AdXCase {
  const char* name;
  int adX;         // the ad bonus answer
  int adFree;      // the free-ad answer
  int32_t remain;  // the account's free ads afterwards
};

class StaticAdXTest : public DataStaticTest, public ::testing::WithParamInterface<AdXCase> {};

TEST_P(StaticAdXTest, AnAcceptedBonusAlsoSpendsAFreeAdWhenTheServerAgrees) {
  const AdXCase& c = GetParam();
  AnswerAdX(c.adX, 40);
  Answer(kAdFree, c.adFree, {{"QuantityReward", {1}}});
  auto bonus = DM::StaticAdXReward(New<RQ::AdXRewardRequestData>("unit", NewList<Ref<CM::RewardItem>>()));
  ASSERT_TRUE(bonus);
  EXPECT_EQ(static_cast<int>(bonus->ReturnCode), c.adX);
  EXPECT_EQ(RequestsTo(kAdFree).size(), c.adX == 200 ? 1u : 0u);
  EXPECT_EQ(Info()->FreeAdRemain, c.remain);
  EXPECT_EQ(Config::FreeAdRemain, c.adX == 200 && c.adFree == 200 ? c.remain : 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, StaticAdXTest,
                         ::testing::Values(AdXCase{"BothOk", 200, 200, 1}, AdXCase{"FreeAdRefused", 200, 618, 2},
                                           AdXCase{"BonusRefused", 611, 200, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataStaticTest, AFailedAdBonusRequestAnswersNothingAndKeepsTheCounters) {
  server_.On(kAdX, [](auto&, auto& res) { res.status = 500; });
  Answer(kAdFree, 200, {{"QuantityReward", {1}}});
  EXPECT_FALSE(DM::StaticAdXReward(New<RQ::AdXRewardRequestData>("unit", NewList<Ref<CM::RewardItem>>())));
  EXPECT_FALSE(DM::AdXRewardResponseData);
  EXPECT_TRUE(RequestsTo(kAdFree).empty());
  EXPECT_EQ(Info()->FreeAdRemain, 2);
  EXPECT_EQ(Config::FreeAdRemain, 2);
}

// ---- invites

TEST_F(DataStaticTest, TheInviteLinkRequestPassesThroughAndItsAnswerComesBack) {
  Answer(kInvite, 200, {{"Limit", true}});
  auto answer = DM::CreateInviteFriendFirebase(New<RQ::UpdateFirebaseInviteRequestData>(NewList<Str>({"f-1", "f-2"})));
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_TRUE(answer->Data->Limit);
  auto seen = RequestsTo(kInvite);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(DataOf(seen[0]), json({{"InvitationIDs", {"f-1", "f-2"}}}));
  EXPECT_EQ(tokens_.load(), 0);  // no token step of its own
}

}  // namespace
