// The data manager's weapon level, upgrade-all and finish-now requests and its armour, booster and
// gold-for-cash requests, over the real API client against a loopback server (and the offline
// database for the exchange): the prices recomputed on the device, the answers merged into the
// cached account, the tutorial step, the analytics and which answers write the account file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiFixture.h"
#include "tests/services/ApiLink.h"

namespace {

using namespace services_detail;
using DM = C_DataManager;
using DB = C_LocalDatabaseManager;
using services_test::Envelope;
using services_test::json;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;
namespace fs = std::filesystem;

// kMarksman sits in the configured Primaries list and kScout in ShoreHoldSecondaries. That class
// decides the analytics event: an upgrade of the first logs ArsenalTrevasko1Upgrade, a purchase of
// the second logs ArsenalZD2Purchased. Moving an id to another list changes the expected events.
constexpr int32_t kMarksman = 38;  // the tutorial's upgrade weapon, a primary sniper rifle
constexpr int32_t kScout = 26;     // the tutorial's finish-now weapon, a Shorehold secondary
// Configuration() stores this value as UpgradeAllStepId, and the weapon tests expect the tutorial
// to land on it from step 3.
constexpr int32_t kStepAfterUpgrade = 9;
constexpr int32_t kVest = 4;    // owned at level 1, worn
constexpr int32_t kHelmet = 5;  // owned at level 0
constexpr int32_t kGoldRush = 3;
const DateTime kNow(2026, 3, 14, 9, 30, 0, 0, DateTimeKind::Utc);
// The same instant as kNow in HTTP date form. The two must change together: Answer() sends this
// header with its replies, and the half-run waits are measured against that time.
constexpr const char* kNowHeader = "Sat, 14 Mar 2026 09:30:00 GMT";

// Listener that records what the data manager's socket announces. Currency changes keep their
// values as (gold, cash) pairs in order of arrival, while the list notices are just counted, so a
// test can tell one notice from two but must read the cached account for the contents.
struct WeaponPublished {
  std::vector<std::pair<int64_t, int64_t>> currency;
  int weapons = 0, armour = 0, boosters = 0, materials = 0;
  void OnCurrency(int64_t gold, int64_t cash) { currency.emplace_back(gold, cash); }
  void OnWeapons(List<Ref<CM::WeaponInfo>>) { ++weapons; }
  void OnArmour(List<Ref<CM::ArmorInfo>>) { ++armour; }
  void OnBoosters(List<Ref<CM::BoosterInfo>>) { ++boosters; }
  void OnMaterials(List<Ref<CM::MaterialInfo>>) { ++materials; }
};

// Builds one priced step. The unlock part stays null for steps that offer no finish-now price, as
// with the marksman's level steps.
Ref<CM::UpgradeInfo> WeaponStep(int32_t gold, int32_t cash, Ref<CM::UnlockInfo> unlock = nullptr) {
  auto step = New<CM::UpgradeInfo>();
  step->GoldPrice = gold;
  step->CashPrice = cash;
  step->UnlockInfo = unlock;
  return step;
}

// Fixture that joins a real data manager to the API client, a loopback server, a seeded account
// and a recording analytics backend. A test scripts a reply with Answer(), calls the manager, then
// reads the cached account, the published notices, the logged events and the files on disk.
class DataWeaponsTest : public services_test::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    // The device clock and the handler's server time start at the same instant, so time-based
    // prices come out the same whichever of them is read, and no result depends on the day the
    // test runs.
    services_test::DeviceClock::ticks = kNow.Ticks();
    RequestResponeHandler::SetTime(kNow);
    C_ApiManager::SetAccessToken("tok-0");
    ConfigDataHelper::SetSharedData(Configuration());
    Config::PlayerData = New<ExtendedPlayerData>();
    // The live tutorial step and the account's own TutStep both start at 3, below the configured
    // 20. They are separate values, and some answers move just the live one, so the tests check
    // both.
    Config::PlayerData->TutStep = 3;
    // The manager's cached responses are static and would carry over from an earlier test. The
    // reset has to come before CacheAccount(), which fills them again.
    DM::ResetForTests();
    CacheAccount();
    manager_ = GameObject::Create("data")->AddComponent<DM>();
    link_.Link(manager_);
    auto& out = *manager_->SocketO;
    out.OnCurrencyChanged.AddListener(Bind<&WeaponPublished::OnCurrency>(published_));
    out.OnWeaponChanged.AddListener(Bind<&WeaponPublished::OnWeapons>(published_));
    out.OnArmorChanged.AddListener(Bind<&WeaponPublished::OnArmour>(published_));
    out.OnBoosterChanged.AddListener(Bind<&WeaponPublished::OnBoosters>(published_));
    out.OnMaterialChanged.AddListener(Bind<&WeaponPublished::OnMaterials>(published_));
    analytics_ = std::make_shared<RecordingAnalyticsBackend>();
    auto analytics = GameObject::Create("KorvaneAnalytics")->AddComponent<KorvaneAnalytics>();
    analytics->backend = analytics_;
    analytics->dependencyStatus = 0;
  }
  void TearDown() override {
    // Instance is static and would outlast this fixture, leaving later tests pointing at this
    // test's analytics component.
    KorvaneAnalytics::Instance = nullptr;
    DM::ResetForTests();
    ApiClientTest::TearDown();
  }

  // Level steps priced 1/4, 1/2 and 3/4 of the whole upgrade's 2000 gold; the muzzle's second
  // step finishes at once for 120 gold or 12 cash, over a wait of 60 minutes.
  static Ref<CM::Weapon> Marksman() {
    auto weapon = New<CM::Weapon>();
    weapon->Id = kMarksman;
    weapon->Name = "marksman";
    // The base for upgrade prices. Multiplied by the fractions 0.25, 0.5 and 0.75 it gives steps
    // of 500, 1000 and 1500 gold.
    weapon->UpgradeGoldPrice = 2000;
    weapon->LevelUpgradeInfos = NewList<Ref<CM::WeaponUpgradeLevelInfo>>();
    for (int i = 0; i < 3; ++i) {
      auto level = New<CM::WeaponUpgradeLevelInfo>();
      // The 300 gold here is not what a level step costs: the offline upgrade pays 500, a quarter
      // of 2000. Keeping the two numbers apart lets a test show which source the price came from.
      level->UpgradeInfo = WeaponStep(300, 30);
      weapon->LevelUpgradeInfos->push_back(level);
    }
    auto muzzle = New<CM::Accessory>();
    muzzle->AccessoryType = CE::AccessoryType::Muzzle;
    muzzle->AccessoryUpgradeInfos = NewList<Ref<CM::AccessoryUpgradeInfo>>();
    for (int i = 0; i < 3; ++i) {
      auto part = New<CM::AccessoryUpgradeInfo>();
      part->UpgradeInfo = WeaponStep(0, 0, New<CM::UnlockInfo>(120, 12, 0, 0, 0, 1));
      // One video, at the Time1Video of 60 set in Configuration(), makes up the 60-minute wait
      // that the finish-now price is scaled by.
      part->UpgradeInfo->UnlockInfo->VideoNumber = 1;
      muzzle->AccessoryUpgradeInfos->push_back(part);
    }
    weapon->AccessoryInfos = NewList<Ref<CM::Accessory>>({muzzle});
    return weapon;
  }
  static Ref<Korvane::ConfigData::GameConfig> Configuration() {
    auto config = MakeConfig();
    // The step at which the tutorial counts as over. With the live step at 3 a request goes out
    // with NoUpdateStep false, and with it at 20 the flag is true and the step stays put.
    config->PlayerDefaultConfig->TutStep = 20;
    auto scout = New<CM::Weapon>();
    scout->Id = kScout;
    scout->Name = "scout";
    config->Weapons = NewList<Ref<CM::Weapon>>({Marksman(), scout});
    config->GunPriceSystem = New<CM::GunPriceSystem>();
    config->GunPriceSystem->Time1Video = 60;
    config->GunPriceSystem->LevelUpradeTree = NewMap<int32_t, List<float>>();
    // The key is the number of steps, 3, which fits both the marksman's three level steps and the
    // vest's three armour steps. Changing the length of either list would leave it without a row
    // of fractions here.
    config->GunPriceSystem->LevelUpradeTree->Add(3, NewList<float>({0.25f, 0.5f, 0.75f}));
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({kMarksman});
    config->WeaponTypeConfig->ShoreHoldSecondaries = NewList<int32_t>({kScout});
    config->BattleConfig = New<CM::BattleConfig>();
    config->BattleConfig->TutorialConfig = New<CM::TutorialConfig>();
    config->BattleConfig->TutorialConfig->UpgradeAllStepId = kStepAfterUpgrade;
    auto vest = New<CM::Armor>();
    vest->Id = kVest;
    vest->Name = "vest";
    vest->GoldPrice = 300;
    vest->CashPrice = 30;
    vest->UpgradeGoldPrice = 100;
    // The entries are empty because their count is what matters: the price comes from
    // UpgradeGoldPrice and the row of fractions for three steps.
    vest->ArmorUpgradeInfos = NewList<Ref<CM::ArmorUpgradeInfo>>(
        {New<CM::ArmorUpgradeInfo>(), New<CM::ArmorUpgradeInfo>(), New<CM::ArmorUpgradeInfo>()});
    auto helmet = New<CM::Armor>();
    helmet->Id = kHelmet;
    helmet->Name = "helmet";
    helmet->GoldPrice = 200;
    config->Armors = NewList<Ref<CM::Armor>>({vest, helmet});
    auto rush = New<CM::Booster>();
    rush->Id = kGoldRush;
    rush->BoosterType = CE::BoosterType::Finder;
    rush->BuyInfoWithLevel = NewMap<int32_t, Ref<CM::BuyInfo>>();
    // The account is level 3, so the middle row applies. The unit prices differ enough to expose a
    // wrong row: three boosters cost 120 gold at level 3, but would cost 30 at level 1 and 270 at
    // level 5.
    rush->BuyInfoWithLevel->Add(1, New<CM::BuyInfo>(0, 10, 1, 0, 0, 1));
    rush->BuyInfoWithLevel->Add(3, New<CM::BuyInfo>(0, 40, 4, 0, 0, 1));
    rush->BuyInfoWithLevel->Add(5, New<CM::BuyInfo>(0, 90, 9, 0, 0, 1));
    config->Boosters = NewList<Ref<CM::Booster>>({rush});
    auto exchange = New<CM::CurencyExchange>();
    exchange->ID = 2;
    // The exchange takes 500 gold for 60 cash, so 500 is also the least cached gold that can cover
    // it.
    exchange->SourceAmount = 500;
    exchange->TargetAmount = 60;
    config->CurrencyExchangeConfig = New<CM::CurrencyExchangeConfig>(NewList<Ref<CM::CurencyExchange>>({exchange}));
    return config;
  }
  // Puts a known account and backpack straight into the manager's static cache, without a request.
  // The balances of 5000 gold and 400 cash are the starting point of the sums in the tests.
  static void CacheAccount() {
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->AccountInfo->Gold = 5000;
    account->AccountInfo->Cash = 400;
    account->AccountInfo->Level = 3;
    account->AccountInfo->TutStep = 3;
    auto marksman = New<CM::WeaponInfo>();
    marksman->WeaponID = kMarksman;
    marksman->Level = 2;
    marksman->AccessoryLevel = NewList<int32_t>({2, 0, 0});
    // The first entry lies 30 minutes back, which is half of the muzzle's 60-minute wait. The
    // upgrade-all price reads the same entry as the end of the running level step, so
    // UpgradeAllPriceTest overwrites it.
    marksman->UpgradeTime = NewList<DateTime>({kNow.AddMinutes(-30), kNow, kNow});
    auto scout = New<CM::WeaponInfo>();
    scout->WeaponID = kScout;
    account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({marksman, scout});
    account->ArmorInfos = NewList<Ref<CM::ArmorInfo>>({New<CM::ArmorInfo>(kVest, 1, CE::ArmorState::Equipped, kNow),
                                                       New<CM::ArmorInfo>(kHelmet, 0, CE::ArmorState::None, kNow)});
    account->BoosterInfos =
        NewList<Ref<CM::BoosterInfo>>({New<CM::BoosterInfo>(CE::BoosterType::Finder, 2, CE::BoosterState::None)});
    auto answer = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    answer->ReturnCode = ReturnCode::OK;
    answer->Data = account;
    auto backpack = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    backpack->ReturnCode = ReturnCode::OK;
    backpack->Data = New<RS::GetBackpackItemsResponseData>();
    backpack->Data->MaterialInfos = NewList<Ref<CM::MaterialInfo>>({New<CM::MaterialInfo>(1, 5)});
    // The lock is held until the function returns, so code that takes the same lock cannot see the
    // new account next to the old backpack.
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountResponseData = answer;
    DM::GetBackpackItemsResponseData = backpack;
  }

  // Gives access to the cached object itself, not a copy. A test may write through it, as the
  // exchange test does to lower the gold to 499.
  static Ref<CM::AccountInfo> Info() { return DM::GetAccountData()->AccountInfo; }
  // Searches the current list on each call, because an answer can replace an entry and a reference
  // kept from before would show the old values. Returns null for a weapon that is not owned; the
  // tests dereference the result directly, so they ask for ids they know are held.
  static Ref<CM::WeaponInfo> Weapon(int32_t id) {
    for (const auto& w : *DM::GetAccountData()->WeaponInfos)
      if (w->WeaponID == id) return w;
    return nullptr;
  }
  static Ref<CM::ArmorInfo> Armour(int32_t id) {
    for (const auto& a : *DM::GetAccountData()->ArmorInfos)
      if (a->ArmorID == id) return a;
    return nullptr;
  }
  // Every answer of the path carries the code and data, and the server's clock reads kNow.
  void Answer(const std::string& path, int code, const json& data) {
    // The code and data are captured by value because the handler runs later, when the request
    // reaches the server, after this function has returned. The HTTP status is 200 even for a
    // refusal: the refusal is in the envelope's code.
    server_.On(path, [code, data](auto&, auto& res) {
      res.set_header("Date", kNowHeader);
      Reply(res, 200, Envelope(code, data));
    });
  }
  // Returns the Data part of the last request sent to the path. With no request it returns a null
  // JSON value, so a comparison on one of its fields fails the test instead of reading past an
  // empty list.
  json SentData(const std::string& path) {
    auto seen = RequestsTo(path);
    return seen.empty() ? json() : json::parse(seen.back().body)["Data"];
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics_->Events()) names.push_back(e.name);
    return names;
  }
  // Tells whether the account file was written during the test, not what is in it. That is enough
  // because tests which expect no save check that the file is absent.
  bool AccountSaved() const { return fs::exists(File("Data2.dat")); }

  Ref<DM> manager_;
  services_test::ApiLink link_;
  std::shared_ptr<WeaponPublished> published_ = std::make_shared<WeaponPublished>();
  std::shared_ptr<RecordingAnalyticsBackend> analytics_;
};

// ---- weapons

struct UpgradeAllCase {
  // Becomes the suffix of the generated test name, so googletest needs it to be unique within the
  // suite and made of letters, digits or underscores.
  const char* name;
  int32_t weaponId;
  int minutesToLevelEnd;  // the running level step ends this far from now
  int64_t gold;
};

class UpgradeAllPriceTest : public DataWeaponsTest, public ::testing::WithParamInterface<UpgradeAllCase> {};

TEST_P(UpgradeAllPriceTest, PaysWhatIsLeftOfTheWholeUpgrade) {
  const UpgradeAllCase& c = GetParam();
  (*Weapon(kMarksman)->UpgradeTime)[0] = kNow.AddMinutes(c.minutesToLevelEnd);
  // The answer names the requested weapon even when it is 99, which is not owned. The list staying
  // at two entries therefore shows that the manager refuses to add it, not that the answer lacked
  // it.
  Answer("/api/weapon/UpgradeAllWeapon/", 200, {{"WeaponInfo", {{"WeaponID", c.weaponId}, {"Level", 5}}}});
  manager_->UpgradeAllWeapon(New<RQ::UpgradeAllWeaponRequestData>(c.weaponId, true));
  EXPECT_EQ(Info()->Gold, c.gold);
  EXPECT_EQ(DM::GetAccountData()->WeaponInfos->size(), 2u);  // a weapon not owned is not added
}

// The marksman is at level 2, so two steps count towards the 2000 gold. With both finished, 500
// and 1000 come off and 500 is charged, leaving 4500. If the second still runs for a minute, just
// the first 500 comes off and 1500 is charged, leaving 3500.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeAllPriceTest,
                         ::testing::Values(UpgradeAllCase{"TwoStepsPaid", kMarksman, -1, 5000 - (2000 - 500 - 1000)},
                                           UpgradeAllCase{"SecondStepStillRunning", kMarksman, 1, 5000 - (2000 - 500)},
                                           UpgradeAllCase{"NotOwned", 99, -1, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataWeaponsTest, UpgradeAllReplacesTheWeaponMovesTheTutorialAndIsSaved) {
  Answer("/api/weapon/UpgradeAllWeapon/", 200, {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 5}}}});
  // The request says whether the tutorial may still move, whatever the caller put in it.
  auto answer = manager_->UpgradeAllWeapon(New<RQ::UpgradeAllWeaponRequestData>(kMarksman, true));
  ASSERT_TRUE(answer);
  EXPECT_EQ(SentData("/api/weapon/UpgradeAllWeapon/")["NoUpdateStep"], false);
  EXPECT_EQ(Weapon(kMarksman)->Level, 5);
  EXPECT_EQ(published_->weapons, 1);
  EXPECT_EQ(Config::PlayerData->TutStep, kStepAfterUpgrade);
  EXPECT_EQ(Info()->TutStep, kStepAfterUpgrade);
  auto events = analytics_->Events();
  // Upgrade-all logs the class event alone, whereas a part upgrade logs ArsenalGunUpgrade before
  // it.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, KorvaneAnalytics::EventName::ArsenalTrevasko1Upgrade);
  EXPECT_EQ(std::get<std::string>(events[0].parameters.at(0).value), "marksman");
  EXPECT_TRUE(AccountSaved());
}

TEST_F(DataWeaponsTest, ALevelUpgradeTakesTheServersBalanceAndReplacesTheMaterials) {
  // Amount is the balance left after payment, not a price: 370 replaces the cached 400 cash. The
  // material amounts work the same way, so material 1 goes from 5 to 2 and not to 3.
  Answer("/api/weapon/UpgradeWeaponLevel/", 200,
         {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 3}}},
          {"MaterialInfos", {{{"Id", 1}, {"Amount", 2}}, {{"Id", 4}, {"Amount", 1}}}},
          {"Amount", 370}});
  // Past the tutorial: the step stays where it is.
  Config::PlayerData->TutStep = 20;
  manager_->UpgradeWeaponLevel(New<RQ::UpgradeWeaponLevelRequestData>(kMarksman, true, false));
  EXPECT_EQ(SentData("/api/weapon/UpgradeWeaponLevel/")["NoUpdateStep"], true);
  EXPECT_EQ(Info()->Cash, 370);
  EXPECT_EQ(Info()->Gold, 5000);
  EXPECT_EQ(Weapon(kMarksman)->Level, 3);
  const auto& materials = DM::GetBackpackItemsResponseData->Data->MaterialInfos;
  ASSERT_EQ(materials->size(), 2u);
  EXPECT_EQ((*materials)[0]->Amount, 2);
  EXPECT_EQ(published_->materials, 1);
  EXPECT_EQ(Config::PlayerData->TutStep, 20);
  // The account's copy keeps its seeded 3, since the test raised just the live step to 20 and the
  // answer moved neither.
  EXPECT_EQ(Info()->TutStep, 3);
  EXPECT_EQ(EventNames(), std::vector<std::string>{KorvaneAnalytics::EventName::ArsenalTrevasko1Upgrade});
  EXPECT_TRUE(AccountSaved());
  EXPECT_TRUE(fs::exists(File("Data4.dat")));  // the backpack too
}

TEST_F(DataWeaponsTest, FinishingALevelByAdvertKeepsTheGold) {
  Answer("/api/weapon/UnlockUpgradeWeaponLevel/", 200,
         {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 2}}}, {"Amount", 0}});
  // The last argument marks an advert. The answer's Amount of 0 must then be ignored, as taking it
  // for a balance would wipe out the 5000 gold. The second call pays, so its Amount of 4100
  // becomes the new gold.
  manager_->UnlockUpgradeWeaponLevel(New<RQ::UnlockUpgradeWeaponRequestData>(kMarksman, 13, false, true));
  EXPECT_EQ(Info()->Gold, 5000);
  Answer("/api/weapon/UnlockUpgradeWeaponLevel/", 200,
         {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 2}}}, {"Amount", 4100}});
  manager_->UnlockUpgradeWeaponLevel(New<RQ::UnlockUpgradeWeaponRequestData>(kMarksman, 13, false, false));
  EXPECT_EQ(Info()->Gold, 4100);
  // Both finishes publish the weapon list, including the free one.
  EXPECT_EQ(published_->weapons, 2);
}

TEST_F(DataWeaponsTest, AnOfflineLevelUpgradeIsMirroredButNotWrittenOverTheOfflineAccount) {
  auto offline = New<RS::GetAccountResponseData>();
  offline->AccountInfo = New<CM::AccountInfo>();
  // The offline balances differ from the cached 5000 gold and 400 cash, so each check can tell
  // which account a value came from.
  offline->AccountInfo->Gold = 600;
  offline->AccountInfo->Cash = 20;
  offline->AccountInfo->Level = 3;
  auto owned = New<CM::WeaponInfo>();
  owned->WeaponID = kMarksman;
  owned->UpgradeTime = NewList<DateTime>({kNow.AddHours(-1)});
  offline->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({owned});
  DB::SaveUserData(offline, false);
  Network::SetInternetReachability(NetworkReachability::NotReachable);

  auto answer = manager_->UpgradeWeaponLevel(New<RQ::UpgradeWeaponLevelRequestData>(kMarksman, false));
  ASSERT_TRUE(IsOk(answer));
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_TRUE(server_.Requests().empty());
  // The first level step costs a quarter of 2000 gold; the cache takes the offline balance.
  EXPECT_EQ(Info()->Gold, 100);
  // The offline weapon starts at level 0 and moves to 1. The cached one was at level 2, so reading
  // 1 here proves that the offline entry replaced it instead of the cached level being raised.
  EXPECT_EQ(Weapon(kMarksman)->Level, 1);
  // The offline database keeps its own account: the cached one (400 cash) was not saved over it.
  DB::ResetState();
  DB::LoadUserData();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 100);
  // Gold is 100 in both accounts by now and cannot tell them apart. The cash does: 20 belongs to
  // the offline account and 400 to the cached one.
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Cash, 20);
}

struct UnlockCase {
  const char* name;
  int32_t accessoryType;
  bool cashBy, admobBy;
  int64_t gold, cash;
  // Null means that the log must stay empty, not that the event is unchecked.
  const char* event;  // the finish's own event, if any
};

class UnlockPriceTest : public DataWeaponsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockPriceTest, PaysForTheWaitStillToRun) {
  const UnlockCase& c = GetParam();
  // Each case gets the same answer with 700 gold in it, but just the accessory type 13 case pays
  // that figure, going from 5000 to 4300. The muzzle cases ignore it and work out the price on the
  // device: half of 120 gold is 60, and half of 12 cash is 6.
  Answer("/api/weapon/UnlockUpgradeWeapon/", 200,
         {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 2}}}, {"Gold", 700}, {"UnlockAmount", 0}});
  manager_->UnlockUpgradeWeapon(
      New<RQ::UnlockUpgradeWeaponRequestData>(kMarksman, c.accessoryType, c.cashBy, c.admobBy));
  EXPECT_EQ(Info()->Gold, c.gold);
  EXPECT_EQ(Info()->Cash, c.cash);
  std::vector<std::string> expected;
  if (c.event) expected.push_back(c.event);
  EXPECT_EQ(EventNames(), expected);
  // The weapon list is published even when nothing was paid, as for an advert or a slot without a
  // step.
  EXPECT_EQ(published_->weapons, 1);
}

// The muzzle (slot 1) is at level 2 and its step started 30 of 60 minutes ago.
INSTANTIATE_TEST_SUITE_P(Kinds, UnlockPriceTest,
                         ::testing::Values(UnlockCase{"WholeWeaponPaysTheServersGold", 13, false, false, 4300, 400,
                                                      nullptr},
                                           UnlockCase{"HalfTheWaitInGold", 1, false, false, 5000 - 60, 400, nullptr},
                                           UnlockCase{"HalfTheWaitInCash", 1, true, false, 5000, 400 - 6,
                                                      KorvaneAnalytics::EventName::ArsenalUpgradeBuyMoney},
                                           UnlockCase{"ByAdvertIsFree", 1, false, true, 5000, 400,
                                                      KorvaneAnalytics::EventName::ArsenalUpgradeByAds},
                                           UnlockCase{"SlotWithoutAStep", 2, false, false, 5000, 400, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataWeaponsTest, FinishingTheTutorialWeaponMovesOnlyTheLiveStep) {
  Answer("/api/weapon/UnlockUpgradeWeapon/", 200, {{"WeaponInfo", {{"WeaponID", kScout}, {"Level", 1}}}});
  manager_->UnlockUpgradeWeapon(New<RQ::UnlockUpgradeWeaponRequestData>(kScout, 1, false, false));
  EXPECT_EQ(Config::PlayerData->TutStep, kStepAfterUpgrade);
  // Unlike upgrade-all, which moves both copies, this finish leaves the account's TutStep at 3.
  EXPECT_EQ(Info()->TutStep, 3);
  EXPECT_EQ(Weapon(kScout)->Level, 1);
}

TEST_F(DataWeaponsTest, PurchasesAndPartUpgradesAreReportedWithTheWeaponsClass) {
  Answer("/api/weapon/BuyWeapon/", 200,
         {{"WeaponInfos", {{{"WeaponID", kScout}}}}, {"CurrentGold", 4000}, {"CurrentCash", 400}});
  auto buy = New<RQ::BuyWeaponRequestData>();
  buy->WeaponID = kScout;
  manager_->BuyWeapon(buy);
  Answer("/api/weapon/UpgradeWeapon/", 200, {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 2}}}});
  manager_->UpgradeWeapon(New<RQ::UpgradeWeaponRequestData>(kMarksman, 1, false));
  using E = KorvaneAnalytics::EventName;
  auto events = analytics_->Events();
  // The order matters: each action logs its general event first and the event for the weapon's
  // class second. The purchase is of the scout and the part upgrade is of the marksman, so two
  // classes are covered.
  ASSERT_EQ(EventNames(), (std::vector<std::string>{E::ArsenalGunPurchased, E::ArsenalZD2Purchased,
                                                    E::ArsenalGunUpgrade, E::ArsenalTrevasko1Upgrade}));
  EXPECT_EQ(std::get<std::string>(events[1].parameters.at(0).value), "scout");
  EXPECT_EQ(events[2].parameters.at(0).name, KorvaneAnalytics::ParameterName::GunAttribute);
  EXPECT_EQ(std::get<std::string>(events[2].parameters.at(0).value), "Muzzle");
}

// ---- refusals: nothing is applied, published, logged or saved

struct RefusalCase {
  const char* name;
  const char* path;
  // Takes the manager as an argument because the cases are built before any fixture exists, so a
  // lambda could not capture manager_.
  std::function<void(DM&)> call;
};

class RefusalTest : public DataWeaponsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, LeavesTheCacheAsItWas) {
  const RefusalCase& c = GetParam();
  // The refused reply still carries data that would be visible if applied, such as level 5, 9
  // boosters or 1 gold. One body serves all the requests, so a handler that skips the code check
  // changes something the test looks at.
  Answer(c.path, 628,
         {{"WeaponInfo", {{"WeaponID", kMarksman}, {"Level", 5}}},
          {"ArmorInfo", {{"ArmorID", kVest}, {"Level", 2}}},
          {"BoosterInfo", {{"BoosterType", 3}, {"Amount", 9}}},
          {"Amount", 1},
          {"Gold", 1},
          {"CashReward", 60}});
  c.call(*manager_);
  // Shows that the call did reach the server, so the unchanged account is down to the refusal, and
  // that the refused request was not sent again.
  EXPECT_EQ(RequestsTo(c.path).size(), 1u);
  EXPECT_EQ(Info()->Gold, 5000);
  EXPECT_EQ(Info()->Cash, 400);
  EXPECT_EQ(Weapon(kMarksman)->Level, 2);
  EXPECT_EQ(Armour(kVest)->Level, 1);
  EXPECT_EQ(DM::GetAccountData()->BoosterInfos->front()->Amount, 2);
  EXPECT_EQ(published_->currency.size() + published_->weapons + published_->armour + published_->boosters, 0u);
  EXPECT_TRUE(analytics_->Events().empty());
  EXPECT_FALSE(AccountSaved());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RefusalTest,
    ::testing::Values(
        RefusalCase{"UpgradeAllWeapon", "/api/weapon/UpgradeAllWeapon/",
                    [](DM& m) { m.UpgradeAllWeapon(New<RQ::UpgradeAllWeaponRequestData>(kMarksman, false)); }},
        RefusalCase{"UpgradeWeaponLevel", "/api/weapon/UpgradeWeaponLevel/",
                    [](DM& m) { m.UpgradeWeaponLevel(New<RQ::UpgradeWeaponLevelRequestData>(kMarksman, false)); }},
        RefusalCase{
            "UnlockUpgradeWeapon", "/api/weapon/UnlockUpgradeWeapon/",
            [](DM& m) { m.UnlockUpgradeWeapon(New<RQ::UnlockUpgradeWeaponRequestData>(kMarksman, 13, false, false)); }},
        RefusalCase{"UpgradeArmor", "/api/armor/UpgradeArmor/",
                    [](DM& m) { m.UpgradeArmor(New<RQ::UpgradeArmorRequestData>(kVest, false)); }},
        RefusalCase{"BuyBooster", "/api/booster/BuyBooster/",
                    [](DM& m) { m.BuyBooster(New<RQ::BuyBoosterRequestData>(kGoldRush, false, 3)); }},
        RefusalCase{"UpdateCash", "/api/pay/UpdateCash/", [](DM& m) { m.UpdateCash(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- armour and boosters (never saved after the answer)

TEST_F(DataWeaponsTest, AnArmourPurchaseMergesTheListAndPaysTheListPrice) {
  Answer(
      "/api/armor/BuyArmor/", 200,
      {{"ArmorInfos",
        {{{"ArmorID", kHelmet}, {"Level", 0}, {"ArmorState", 2}}, {{"ArmorID", 7}, {"Level", 0}, {"ArmorState", 1}}}}});
  manager_->BuyArmor(kHelmet, false);
  const auto& list = DM::GetAccountData()->ArmorInfos;
  // The answer lists two armours: the helmet replaces the held entry and armour 7 is added. The
  // vest is absent from the answer and keeps its place and its Equipped state, which gives three.
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(Armour(kHelmet)->ArmorState, CE::ArmorState::Equipped);
  EXPECT_EQ(Armour(kVest)->ArmorState, CE::ArmorState::Equipped);
  // The answer carries no balance, so the helmet's configured price of 200 is taken off on the
  // device.
  EXPECT_EQ(Info()->Gold, 5000 - 200);
  auto events = analytics_->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, KorvaneAnalytics::EventName::ArsenalArmorPurchased);
  EXPECT_EQ(events[0].parameters.at(0).name, KorvaneAnalytics::ParameterName::ArmorName);
  EXPECT_EQ(std::get<std::string>(events[0].parameters.at(0).value), "helmet");
  EXPECT_FALSE(AccountSaved());
}

TEST_F(DataWeaponsTest, AnEquipAnsweredWithoutAListTakesTheArmourOff) {
  // A successful answer with null data. The manager has no list to merge and changes the state
  // itself, which takes the worn vest from Equipped to None.
  Answer("/api/armor/EquipArmor/", 200, nullptr);
  manager_->EquipArmor(kVest);
  EXPECT_EQ(Armour(kVest)->ArmorState, CE::ArmorState::None);
  EXPECT_EQ(published_->armour, 1);
  EXPECT_FALSE(AccountSaved());
}

TEST_F(DataWeaponsTest, ArmourUpgradesPayTheNextStepOrTheServersGold) {
  // Level 1 to 2: step 2 of 3, three quarters of the 100 gold base.
  Answer("/api/armor/UpgradeArmor/", 200, {{"ArmorInfo", {{"ArmorID", kVest}, {"Level", 2}, {"ArmorState", 2}}}});
  manager_->UpgradeArmor(New<RQ::UpgradeArmorRequestData>(kVest, false));
  EXPECT_EQ(Info()->Gold, 5000 - 75);
  EXPECT_EQ(Armour(kVest)->Level, 2);
  // Past the last step nothing more is paid.
  manager_->UpgradeArmor(New<RQ::UpgradeArmorRequestData>(kVest, false));
  EXPECT_EQ(Info()->Gold, 5000 - 75);

  // Gold is an amount to subtract here, unlike the Amount of a weapon level upgrade, which is a
  // balance: 4925 less 250 leaves 4675. The UnlockAmount of 3 has no effect on either balance.
  Answer("/api/armor/UpgradeAllArmor/", 200,
         {{"ArmorInfo", {{"ArmorID", kHelmet}, {"Level", 4}}}, {"Gold", 250}, {"UnlockAmount", 3}});
  manager_->UpgradeAllArmor(New<RQ::UpgradeAllArmorRequestData>(kHelmet));
  EXPECT_EQ(Info()->Gold, 5000 - 75 - 250);
  EXPECT_EQ(Armour(kHelmet)->Level, 4);
  // A finish paid "in cash" costs the gold the server names; an advert costs nothing.
  Answer("/api/armor/UnlockUpgradeArmor/", 200, {{"ItemInfo", {{"ArmorID", kHelmet}, {"Level", 4}}}, {"Gold", 90}});
  manager_->UnlockUpgradeArmor(New<RQ::UnlockUpgradeArmorRequestData>(kHelmet, true, false));
  EXPECT_EQ(Info()->Gold, 5000 - 75 - 250 - 90);
  EXPECT_EQ(Info()->Cash, 400);
  // The server's answer still names 90 gold, so the unchanged balance shows that the advert flag
  // overrides it.
  manager_->UnlockUpgradeArmor(New<RQ::UnlockUpgradeArmorRequestData>(kHelmet, false, true));
  EXPECT_EQ(Info()->Gold, 5000 - 75 - 250 - 90);
  // An armour not owned is neither priced nor added.
  Answer("/api/armor/UpgradeAllArmor/", 200, {{"ArmorInfo", {{"ArmorID", 7}, {"Level", 4}}}, {"Gold", 250}});
  manager_->UpgradeAllArmor(New<RQ::UpgradeAllArmorRequestData>(7));
  EXPECT_EQ(Info()->Gold, 5000 - 75 - 250 - 90);
  EXPECT_EQ(DM::GetAccountData()->ArmorInfos->size(), 2u);
  // The second vest upgrade is logged although it cost nothing, while the request for armour 7,
  // which is not owned, adds no event. The two finishes log how they were paid for.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{
                              KorvaneAnalytics::EventName::ArsenalArmorUpgrade,
                              KorvaneAnalytics::EventName::ArsenalArmorUpgrade,
                              KorvaneAnalytics::EventName::ArsenalArmorUpgrade,
                              KorvaneAnalytics::EventName::ArsenalUpgradeBuyMoney,
                              KorvaneAnalytics::EventName::ArsenalUpgradeByAds,
                          }));
  EXPECT_FALSE(AccountSaved());
}

TEST_F(DataWeaponsTest, BoostersArePricedAtTheAccountLevelAndToggleWhenEquipped) {
  Answer("/api/booster/BuyBooster/", 200, {{"BoosterInfo", {{"BoosterType", 3}, {"Amount", 5}, {"BoosterState", 1}}}});
  manager_->BuyBooster(New<RQ::BuyBoosterRequestData>(kGoldRush, false, 3));
  EXPECT_EQ(Info()->Gold, 5000 - 3 * 40);
  // A reference to the account's own list, so the later checks see the changes made by the equip
  // calls without another lookup.
  const auto& boosters = DM::GetAccountData()->BoosterInfos;
  ASSERT_EQ(boosters->size(), 1u);
  EXPECT_EQ(boosters->front()->Amount, 5);  // the answer's entry replaces the held one
  // The answer has no state in it, so each equip flips the cached one: the first call gives
  // Equipped and the second, identical call gives None.
  Answer("/api/booster/EquipBooster/", 200, nullptr);
  manager_->EquipBooster(New<RQ::EquipBoosterRequestData>(CE::BoosterType::Finder));
  EXPECT_EQ(boosters->front()->BoosterState, CE::BoosterState::Equipped);
  manager_->EquipBooster(New<RQ::EquipBoosterRequestData>(CE::BoosterType::Finder));
  EXPECT_EQ(boosters->front()->BoosterState, CE::BoosterState::None);
  // One notice for the purchase and one for each of the two equip calls.
  EXPECT_EQ(published_->boosters, 3);
  EXPECT_FALSE(AccountSaved());
}

// ---- the exchange of gold for cash

TEST_F(DataWeaponsTest, TheExchangeTakesTheGoldAndLeavesTheCashToTheReward) {
  Answer("/api/pay/UpdateCash/", 200, {{"CashReward", 60}});
  auto answer = manager_->UpdateCash(2);
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_EQ(answer->Data->CashReward, 60);
  EXPECT_EQ(SentData("/api/pay/UpdateCash/")["cashID"], 2);
  EXPECT_EQ(Info()->Gold, 4500);
  // The server grants 60 cash, but the balance stays at 400 until the reward is taken through
  // AddItemProcess. Adding it here as well would count it twice and end at 520 instead of 460.
  EXPECT_EQ(Info()->Cash, 400);
  ASSERT_EQ(published_->currency.size(), 1u);
  EXPECT_EQ(published_->currency[0], std::make_pair(int64_t{4500}, int64_t{400}));
  auto events = analytics_->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, KorvaneAnalytics::EventName::ShopCashPurchased);
  // The event carries the id of the exchange, not the gold spent or the cash gained.
  EXPECT_EQ(std::get<int64_t>(events[0].parameters.at(0).value), 2);
  EXPECT_FALSE(AccountSaved());
  // The cash reaches the cached account when the shown reward is taken.
  manager_->AddItemProcess(NewList({New<CM::RewardItem>(CE::RewardType::Currency, 2, 60, 60, 60)}), false);
  EXPECT_EQ(Info()->Cash, 460);
}

TEST_F(DataWeaponsTest, AnExchangeTheCachedGoldCannotCoverAppliesNothing) {
  // One gold short of the 500 that exchange 2 takes. The server would accept the request, so it is
  // the device's own check against the cached gold that keeps the answer from being applied.
  Info()->Gold = 499;
  Answer("/api/pay/UpdateCash/", 200, {{"CashReward", 60}});
  manager_->UpdateCash(2);
  manager_->UpdateCash(8);  // no such exchange
  EXPECT_EQ(Info()->Gold, 499);
  EXPECT_TRUE(published_->currency.empty());
  EXPECT_TRUE(analytics_->Events().empty());
}

TEST_F(DataWeaponsTest, OfflineTheDatabaseExchangesAndTheCacheFollows) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  auto answer = manager_->UpdateCash(2);
  ASSERT_TRUE(IsOk(answer));
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_TRUE(server_.Requests().empty());
  // The cache subtracts the 500 gold from its own 5000. It does not copy the database's balance as
  // the offline level upgrade does, since that would leave 0 here.
  EXPECT_EQ(Info()->Gold, 4500);
  // The offline account (the starter content: 500 gold, 20 cash) made the exchange itself.
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 0);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Cash, 80);
}

}  // namespace
