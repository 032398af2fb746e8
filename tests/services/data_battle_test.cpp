// The data manager's battle chests and in-battle consumables over the real API client, against a
// loopback server that scripts the answers.
#include <gtest/gtest.h>

#include <vector>

#include "config/helper/Config.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiFixture.h"
#include "tests/services/ApiLink.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using DM = C_DataManager;
using services_test::Envelope;
using services_test::json;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;

// What the data manager published.
struct ChestEvents {
  std::vector<bool> freeChest;
  std::vector<std::pair<int64_t, int64_t>> currency;
  void OnFreeChest(bool ready) { freeChest.push_back(ready); }
  void OnCurrency(int64_t gold, int64_t cash) { currency.emplace_back(gold, cash); }
};

class DataBattleTest : public services_test::OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(server_.Url("/"), "");
    C_ApiManager::SetAccessToken("tok-0");
    Config::PlayerData = New<ExtendedPlayerData>();
    DM::ResetForTests();
    auto config = MakeConfig();
    config->BattleChestConfig = New<CM::BattleChestConfig>();
    config->BattleChestConfig->ChestItems = NewList<Ref<CM::BattleChestItem>>({Kind(3, 40, 5), Kind(7, 0, 0)});
    config->BattleChestConfig->FreeChest = NewList<int32_t>({7});
    config->BattleChestConfig->ShopChest = NewList<int32_t>({3});
    ConfigDataHelper::SetSharedData(config);
    manager_ = GameObject::Create("data")->AddComponent<DM>();
    link_.Link(manager_);
    manager_->SocketO->OnFreeChestChanged.AddListener(Bind<&ChestEvents::OnFreeChest>(published_));
    manager_->SocketO->OnCurrencyChanged.AddListener(Bind<&ChestEvents::OnCurrency>(published_));
    CacheAccount(100, 20);
  }
  void TearDown() override {
    DM::ResetForTests();
    C_ApiManager::ResetForTests();
    OfflineFixture::TearDown();
  }
  // A chest kind whose free refill takes `seconds`.
  static Ref<CM::BattleChestItem> Kind(int32_t id, int32_t gold, int32_t cash, float seconds = 3600) {
    auto kind = New<CM::BattleChestItem>();
    kind->Id = id;
    kind->GoldPrice = gold;
    kind->CashPrice = cash;
    kind->LifeTimeHour = seconds;
    return kind;
  }
  static void CacheAccount(int64_t gold, int64_t cash) {
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->AccountInfo->Gold = gold;
    account->AccountInfo->Cash = cash;
    auto rocket = New<CM::WeaponInfo>();
    rocket->WeaponID = 4;
    rocket->AmmoAmount = NewMap<int32_t, int32_t>();
    rocket->AmmoAmount->Add(9, 0);
    account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({rocket});
    auto answer = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    answer->ReturnCode = ReturnCode::OK;
    answer->Data = account;
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountResponseData = answer;
  }
  static Ref<CM::AccountInfo> Info() { return DM::GetAccountData()->AccountInfo; }
  static DateTime Now() { return DateTime(services_test::DeviceClock::Now()); }
  // A record with battle slot 2 holding chest 3 and free chest 7 fetched at `freeAt`.
  static Ref<RS::GetBattleChestResponseData> CacheChests(DateTime freeAt) {
    auto chests = New<RS::GetBattleChestResponseData>();
    chests->Slot2 = New<CM::BattleChestInfo>(3, 1, Now(), false);
    chests->Free1 = New<CM::BattleChestInfo>(7, 1, freeAt, true);
    chests->Buy1 = New<CM::BattleChestInfo>(3, 2, Now(), true);
    auto answer = New<HttpResponse<Ref<RS::GetBattleChestResponseData>>>();
    answer->ReturnCode = ReturnCode::OK;
    answer->Data = chests;
    std::lock_guard lock(DM::StoreLock());
    DM::GetBattleChestResponseData = answer;
    return chests;
  }
  void Answer(const std::string& path, int code, const json& data) {
    server_.On(path, [code, data](auto&, auto& res) { Reply(res, 200, Envelope(code, data)); });
  }

  services_test::LoopbackServer server_;
  Ref<DM> manager_;
  services_test::ApiLink link_;
  std::shared_ptr<ChestEvents> published_ = std::make_shared<ChestEvents>();
};

TEST_F(DataBattleTest, BuyingAChestTakesItsPriceAndCashAlsoTakesTheShopStock) {
  auto chests = CacheChests(Now());
  Answer("/api/chest/BuyBattleChest/", 200, json::object());
  manager_->BuyBattleChest(New<RQ::BuyBattleChestRequestData>(3, false, 9));
  EXPECT_EQ(Info()->Gold, 60);
  EXPECT_EQ(chests->Buy1->Amount, 2);
  manager_->BuyBattleChest(New<RQ::BuyBattleChestRequestData>(3, true, 9));
  EXPECT_EQ(Info()->Cash, 15);
  EXPECT_EQ(chests->Buy1->Amount, 1);
  ASSERT_EQ(published_->currency.size(), 2u);
  EXPECT_EQ(published_->currency[1], std::make_pair(int64_t{60}, int64_t{15}));
  // A price the balance does not cover is left to the server's next account load.
  CacheAccount(10, 20);
  manager_->BuyBattleChest(New<RQ::BuyBattleChestRequestData>(3, false, 9));
  EXPECT_EQ(Info()->Gold, 10);
  EXPECT_EQ(published_->currency.size(), 2u);
  // Nothing is saved by a purchase.
  EXPECT_FALSE(std::filesystem::exists(File("Data8.dat")));
}

// The speed-up costs what the server and the on-device database charge for it, the battle-chest
// configuration's price (not the chest kind's own): nothing by video or for a chest that opens at
// once, and a balance short of it is left to the next account load.
TEST_F(DataBattleTest, ASpeedUpMovesTheCountdownAndPaysTheConfiguredGoldUnlessByAd) {
  ConfigDataHelper::GetGameConfig()->BattleChestConfig->GoldPrice = 30;
  ConfigDataHelper::GetGameConfig()->BattleChestConfig->FastOpenChest = NewList<int32_t>({7});
  auto chests = CacheChests(Now());
  DateTime start(2026, 3, 14, 8, 0, 0, 0, DateTimeKind::Utc);
  Answer("/api/chest/ReduceTimeBattleChest/", 200,
         {{"Gettime", "2026-03-14T08:00:00Z"}, {"Accessories", json::array()}, {"QuantityReward", json::array()}});
  struct Row {
    const char* what;
    int32_t chest;
    bool ad;
    int64_t goldBefore, goldAfter;
  };
  const Row rows[] = {
      {"by gold", 3, false, 100, 70},
      {"by video", 3, true, 100, 100},
      {"a chest that opens at once", 7, false, 100, 100},
      {"a balance short of the price", 3, false, 29, 29},
  };
  size_t published = 0;
  for (const Row& r : rows) {
    CacheAccount(r.goldBefore, 0);
    manager_->ReduceTimeBattleChest(New<RQ::ReduceTimeBattleChestRequestData>(r.chest, r.ad, 2, false));
    EXPECT_EQ(Info()->Gold, r.goldAfter) << r.what;
    published += r.goldAfter != r.goldBefore;
    EXPECT_EQ(published_->currency.size(), published) << r.what;
  }
  EXPECT_EQ(chests->Slot2->GetTime, start);
  EXPECT_EQ(chests->Slot2->Amount, 1);
  // A speed-up that hands out the rewards opened the chest.
  Answer("/api/chest/ReduceTimeBattleChest/", 200, {{"Gettime", "2026-03-14T08:00:00Z"}, {"QuantityReward", {5}}});
  manager_->ReduceTimeBattleChest(New<RQ::ReduceTimeBattleChestRequestData>(3, true, 2, false));
  EXPECT_EQ(chests->Slot2->Amount, 0);
}

// A player with ad removal holds free ad rewards, and the ad manager grants a "video" speed-up at
// once while one is left: every speed-up by video spends one on the server, and the device's
// database keeps the lowered count too; a speed-up paid with gold shows no video and spends none,
// a refused one none, and with none left nothing is claimed.
TEST_F(DataBattleTest, EverySpeedUpByVideoSpendsOneFreeAdReward) {
  CacheChests(Now());
  Answer("/api/reward/AdRewardFree/", 200, {{"QuantityReward", json::array()}});
  struct Row {
    const char* what;
    bool ad;
    int code;
    int32_t freeBefore, freeAfter;
    size_t claims;  // claims of a free ad reward sent so far
  };
  const Row rows[] = {
      {"by video", true, 200, 2, 1, 1},         {"by gold", false, 200, 1, 1, 1},  {"refused", false, 628, 1, 1, 1},
      {"refused by video", true, 611, 1, 1, 1}, {"none left", true, 200, 0, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Answer("/api/chest/ReduceTimeBattleChest/", r.code, {{"Gettime", "2026-03-14T08:00:00Z"}});
    Info()->FreeAdRemain = r.freeBefore;
    Config::FreeAdRemain = r.freeBefore;
    const size_t before = server_.Requests().size();
    manager_->ReduceTimeBattleChest(New<RQ::ReduceTimeBattleChestRequestData>(3, r.ad, 2, false));
    EXPECT_EQ(Info()->FreeAdRemain, r.freeAfter);
    EXPECT_EQ(Config::FreeAdRemain, r.freeAfter);
    size_t claims = 0, claimed = 0;
    const auto seen = server_.Requests();
    for (size_t i = 0; i < seen.size(); ++i) {
      claims += seen[i].path == "/api/reward/AdRewardFree/";
      claimed += i >= before && seen[i].path == "/api/reward/AdRewardFree/";
    }
    EXPECT_EQ(claims, r.claims);
    if (claimed) {
      // The count the server lowered is the device's too: a restart without network keeps it.
      ASSERT_TRUE(DB::GetAccountResponseData && DB::GetAccountResponseData->AccountInfo);
      EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->FreeAdRemain, r.freeAfter);
    }
  }
  Config::FreeAdRemain = 0;
}

TEST_F(DataBattleTest, OpeningEmptiesABattleSlotAndRestartsAndSavesAFreeChest) {
  auto chests = CacheChests(Now().AddSeconds(-7200));
  Answer("/api/chest/OpenBattleChest/", 200, {{"GoldSpend", 25}});
  manager_->OpenBattleChest(New<RQ::OpenBattleChestRequestData>(3, 2));
  EXPECT_EQ(chests->Slot2->Amount, 0);
  EXPECT_EQ(Info()->Gold, 75);
  EXPECT_FALSE(std::filesystem::exists(File("Data8.dat")));
  Answer("/api/chest/OpenBattleChest/", 200, {{"GoldSpend", 0}});
  manager_->OpenBattleChest(New<RQ::OpenBattleChestRequestData>(7, 5));
  // The refill starts at the server-corrected time, which the answers' date header set.
  EXPECT_EQ(chests->Free1->GetTime, RequestResponeHandler::UtcNow());
  EXPECT_EQ(chests->Free1->Amount, 1);
  EXPECT_EQ(published_->freeChest, std::vector<bool>{false});
  EXPECT_TRUE(std::filesystem::exists(File("Data8.dat")));
  // A refused opening changes nothing.
  Answer("/api/chest/OpenBattleChest/", 609, nullptr);
  chests->Slot2->Amount = 1;
  manager_->OpenBattleChest(New<RQ::OpenBattleChestRequestData>(3, 2));
  EXPECT_EQ(chests->Slot2->Amount, 1);
  EXPECT_EQ(Info()->Gold, 75);
}

TEST_F(DataBattleTest, ACountdownStartsOnlyOnAFilledBattleSlot) {
  auto chests = CacheChests(Now());
  Answer("/api/chest/StartCountdownBattleChest/", 200, {{"Gettime", "2026-03-14T09:00:00Z"}});
  manager_->StartCooldownBattleChest(New<RQ::StartCountdownBattleChestRequestData>(3, 2));
  EXPECT_TRUE(chests->Slot2->IsOpen);
  EXPECT_EQ(chests->Slot2->GetTime, DateTime(2026, 3, 14, 9, 0, 0, 0, DateTimeKind::Utc));
  manager_->StartCooldownBattleChest(New<RQ::StartCountdownBattleChestRequestData>(3, 1));
  EXPECT_FALSE(chests->Slot1);
}

TEST_F(DataBattleTest, AFreeChestIsReadyWhenItsRefillTimeHasPassed) {
  CacheChests(Now().AddSeconds(-3600));
  manager_->CheckFreeBattleChest();
  CacheChests(Now().AddSeconds(-3599));
  manager_->CheckFreeBattleChest();
  EXPECT_EQ(published_->freeChest, (std::vector<bool>{true, false}));
  EXPECT_EQ(DM::GetBattleChestInfo(7)->Id, 7);
  EXPECT_EQ(DM::GetBattleChestInfo(3)->Amount, 2);
  EXPECT_FALSE(DM::GetBattleChestInfo(5));
}

TEST_F(DataBattleTest, TheFetchKeepsAServerRecordAndSavesIt) {
  Answer("/api/chest/GetBattleChest/", 200,
         {{"Free1", {{"Id", 7}, {"Amount", 1}, {"GetTime", "2026-03-14T08:00:00Z"}}}});
  auto answer = manager_->GetBattleChest();
  ASSERT_TRUE(answer && answer->Data && answer->Data->Free1);
  EXPECT_TRUE(std::filesystem::exists(File("Data8.dat")));
  EXPECT_EQ(published_->freeChest, std::vector<bool>{true});
  EXPECT_EQ(manager_->GetBattleChest(), answer);
  EXPECT_EQ(server_.Requests().size(), 1u);
}

// An answer that does not read as the slots' record, or whose record holds no slot, says nothing of
// them: the slots the device holds stay, in memory and in its file (the record in hand is the
// device's own, which the fetch asks the server to replace).
TEST_F(DataBattleTest, AFetchAnsweredWithoutTheSlotsRecordKeepsTheSlotsHeld) {
  for (const json& data : {json("not the slots"), json(nullptr), json::object()}) {
    SCOPED_TRACE(data.dump());
    CacheChests(Now());
    DM::GetBattleChestResponseData->IsLocal = true;
    Answer("/api/chest/GetBattleChest/", 200, data);
    auto answer = manager_->GetBattleChest();
    ASSERT_TRUE(answer && answer->Data && answer->Data->Slot2);
    EXPECT_EQ(answer->Data->Slot2->Id, 3);
    EXPECT_EQ(DM::GetBattleChestInfo(3)->Amount, 2);
    EXPECT_FALSE(std::filesystem::exists(File("Data8.dat")));
  }
}

TEST_F(DataBattleTest, AmmunitionReportsNeverTakeACountBelowZero) {
  Answer("/api/weapon/UseAmmo/", 200, nullptr);
  Answer("/api/weapon/AddAmmo/", 200, nullptr);
  auto rounds = [] { return *DM::GetAmmoAmount(4)->Find(9); };
  DM::UseAmmo(4, 9);
  EXPECT_EQ(rounds(), 0);
  DM::AddAmmo(4, 9, 5, true);
  EXPECT_EQ(rounds(), 5);
  DM::UseAmmo(4, 9);
  EXPECT_EQ(rounds(), 4);
  // A type the weapon lacks is left alone; a refused report changes nothing.
  DM::AddAmmo(4, 10, 5, true);
  EXPECT_FALSE(DM::GetAmmoAmount(4)->Find(10));
  Answer("/api/weapon/UseAmmo/", 613, nullptr);
  DM::UseAmmo(4, 9);
  EXPECT_EQ(rounds(), 4);
}

TEST_F(DataBattleTest, BoosterAndTicketReportsMergeIntoTheCache) {
  Answer("/api/booster/UseBooster/", 200, {{"Amount", 0}, {"QuestNtf", false}});
  Answer("/api/ticket/AddTicket/", 200, nullptr);
  DM::UseBooster(CE::BoosterType::HealthKit);
  auto boosters = DM::GetAccountData()->BoosterInfos;
  ASSERT_EQ(boosters->size(), 1u);
  EXPECT_EQ((*boosters)[0]->Amount, -1);
  {
    std::lock_guard lock(DM::StoreLock());
    auto backpack = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    backpack->Data = New<RS::GetBackpackItemsResponseData>();
    backpack->Data->TicketInfos = NewList<Ref<CM::TicketInfo>>({New<CM::TicketInfo>(2, 3, CE::TicketState::None)});
    DM::GetBackpackItemsResponseData = backpack;
  }
  DM::AddTicket(2, 4, true);
  DM::AddTicket(5, 1, false);
  auto tickets = DM::GetTicketData();
  ASSERT_EQ(tickets->size(), 2u);
  EXPECT_EQ((*tickets)[0]->Amount, 7);
  EXPECT_TRUE((*tickets)[0]->IsNew);
  EXPECT_TRUE((*tickets)[1]->IsNew);
}

// The live record's reports reach the server through the data manager.
class BattleRecordTest : public DataBattleTest {
 protected:
  void SetUp() override {
    DataBattleTest::SetUp();
    Workers::SetDeterministic(true);
    DM::InstallBattleReports();  // what the data manager's awakening does
    record_ = Config::PlayerData;
    record_->ModeType = CE::ModeType::ShoreHold;
    auto launcher = New<CM::WeaponData>();
    launcher->WeaponId = 4;
    launcher->AmmoAmount = NewMap<int32_t, int32_t>();
    launcher->AmmoAmount->Add(9, 2);
    record_->WeaponDatas = NewList<Ref<CM::WeaponData>>({launcher});
    Answer("/api/weapon/UseAmmo/", 200, nullptr);
  }
  void TearDown() override {
    Workers::SetDeterministic(false);
    DataBattleTest::TearDown();
  }
  // Runs frames until the server has seen `count` requests to `path` (or a bound is reached).
  size_t SeenAfterFrames(const std::string& path, size_t count) {
    size_t seen = 0;
    for (int i = 0; i < 2000 && seen < count; ++i) {
      engine_.Step();
      seen = 0;
      for (const auto& r : server_.Requests())
        if (r.path == path) ++seen;
    }
    return seen;
  }
  int32_t Rounds() const { return *(*record_->WeaponDatas)[0]->AmmoAmount->Find(9); }
  Ref<ExtendedPlayerData> record_;
};

TEST_F(BattleRecordTest, PickedUpRoundsAreSpentFirstAndReportedOnceTheyRunOut) {
  record_->AddAmmoLocal(4, 9, 3);
  EXPECT_EQ(Rounds(), 5);
  EXPECT_TRUE(record_->UseAmmo(4, 9));
  EXPECT_TRUE(record_->UseAmmo(4, 9));
  EXPECT_TRUE(record_->UseAmmo(4, 9));
  EXPECT_EQ(SeenAfterFrames("/api/weapon/UseAmmo/", 1), 1u);
  EXPECT_TRUE(record_->UseAmmo(4, 9));
  EXPECT_EQ(SeenAfterFrames("/api/weapon/UseAmmo/", 2), 2u);
  EXPECT_EQ(Rounds(), 1);
  // A weapon outside the loadout, or an empty type, spends nothing and sends nothing.
  EXPECT_FALSE(record_->UseAmmo(8, 9));
  EXPECT_FALSE(record_->UseAmmo(4, 10));
  // The cached account's rounds follow the reports that the server accepted.
  EXPECT_EQ(*DM::GetAmmoAmount(4)->Find(9), 0);
}

TEST_F(BattleRecordTest, ABoosterUseBelowZeroIsRefusedAndAPickUpCountsOnceReported) {
  Answer("/api/booster/AddBooster/", 200, {{"Amount", 1}});
  record_->HealthKitCount = 0;
  EXPECT_FALSE(record_->UseHealthKit(1));
  EXPECT_EQ(record_->HealthKitCount, -1);
  record_->AddHealthKit(1, false);
  SeenAfterFrames("/api/booster/AddBooster/", 1);
  for (int i = 0; i < 2000 && record_->HealthKitCount != 0; ++i) engine_.Step();
  EXPECT_EQ(record_->HealthKitCount, 0);
  // The tutorial's health kits are free and unreported.
  record_->ModeType = CE::ModeType::Tutorial;
  EXPECT_TRUE(record_->UseHealthKit(1));
  EXPECT_EQ(record_->HealthKitCount, 0);
}

struct EnergyCase {
  const char* name;
  CE::ModeType mode;
  int32_t energy;
  int32_t mapKey;
  bool enough;
  int32_t require;
};

class EnergyCheckTest : public DataBattleTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyCheckTest, TheSelectedMapsEnergyNeedDecides) {
  const EnergyCase& c = GetParam();
  auto config = MakeConfig();
  config->FeatureConfig->E_LPopupEnergy = true;
  auto map = New<CM::ModeShoreHoldConfig>();
  map->FightConfig = New<CM::FightConfig>();
  map->FightConfig->Score = 6;
  map->Energy = 5;
  config->BattleConfig = New<CM::BattleConfig>();
  config->BattleConfig->PVEConfig = New<CM::PVEConfig>();
  config->BattleConfig->PVEConfig->ShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({map});
  config->BattleConfig->PVEConfig->WeaponShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({map});
  ConfigDataHelper::SetSharedData(config);
  auto record = Config::PlayerData;
  record->ModeType = c.mode;
  record->Energy = c.energy;
  record->CurrentShoreHoldScore = c.mapKey;
  record->CurrentShoreHoldTryWeaponScore = c.mapKey;
  int32_t require = -1;
  EXPECT_EQ(record->CheckEnergy(require), c.enough);
  EXPECT_EQ(require, c.require);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnergyCheckTest,
                         ::testing::Values(EnergyCase{"Short", CE::ModeType::ShoreHold, 3, 6, false, 5},
                                           EnergyCase{"Enough", CE::ModeType::ShoreHold, 5, 6, true, 0},
                                           EnergyCase{"UnknownMap", CE::ModeType::ShoreHold, 0, 99, true, 0},
                                           EnergyCase{"TryWeaponIsFree", CE::ModeType::WeaponShoreHold, 0, 6, true, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(TicketScale, TheSubBossChanceAddsToTheGeneralOne) {
  ExtendedPlayerData record;
  record.sniperTicketAttribute->AllSpawnRate = 0.255f;
  record.sniperTicketAttribute->SubSpawnRate = 0.1f;
  auto spawn = New<CM::BotSpawnConfig>();
  spawn->SubBossCount = 1;
  EXPECT_EQ(record.GetTicketSpawnRate(spawn), 35);
  // A main boss takes only the general part.
  spawn->BossCount = 1;
  EXPECT_EQ(record.GetTicketSpawnRate(spawn), 25);
  record.sniperTicketAttribute->AllRewardScale = -3;
  EXPECT_EQ(record.GetTotalTicketRewardScale(CE::BossType::Sub), 1.0f);
}

}  // namespace
