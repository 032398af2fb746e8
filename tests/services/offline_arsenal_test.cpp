// The offline weapon, turret, supporter, ammunition and accessory operations over the real
// offline database, a configuration built here, the fixed device clock and a seeded generator.
// Every case checks the answer, the cached account, the call queue and the files it left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/helper/AmmoPrice.h"
#include "framework/MainLoopClock.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "framework/VMF_Helper.h"
#include "services/data/C_DataManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using services_test::DeviceClock;
using services_test::OfflineFixture;

constexpr int32_t kCarbine = 10;          // a primary with two accessories and rockets
constexpr int32_t kPistol = 20;           // a secondary
constexpr int32_t kArsenalMarksman = 12;  // another primary
// Part numbers count from 1, while the per-part lists count from 0, hence the many "- 1" below.
// kRocket also serves as the key into AmmoAmount. Number 13, past the twelve part slots, asks for
// all parts of a weapon at once.
constexpr int32_t kMuzzle = 1, kScope = 5, kRocket = 9;

// A step with a time of 0 is in effect as soon as it is bought. A positive time is in seconds and
// makes the step run until then.
Ref<CM::UpgradeInfo> ArsenalStep(int32_t levelUnlock, int32_t time = 0) {
  auto info = New<CM::UpgradeInfo>();
  info->LevelUnlock = levelUnlock;
  info->Time = time;
  info->Time1Video = 30;
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoMin = 1;
  unlock->VideoNumber = 1;
  info->UnlockInfo = unlock;
  return info;
}

// Builds count steps alike, and each gets its own UpgradeInfo object. A test can therefore change
// the time or the materials of one step without touching its neighbours.
template <class Element>
List<Ref<Element>> ArsenalSteps(int count, int32_t time = 0) {
  auto list = NewList<Ref<Element>>();
  for (int i = 0; i < count; ++i) {
    auto e = New<Element>();
    e->UpgradeInfo = ArsenalStep(1, time);
    list->push_back(e);
  }
  return list;
}

// The prices are round so that expected balances can be worked out in the head. The cash price of
// 0 is deliberate input for the purchase cases: at a sufficient level it is answered with
// NotEnoughCash and not as a gift.
Ref<CM::Weapon> MakeWeapon(int32_t id) {
  auto w = New<CM::Weapon>();
  w->Id = id;
  w->LevelUnlock = 3;
  w->GoldPrice = 100;
  w->CashPrice = 0;
  w->UpgradeGoldPrice = 100;
  w->UpgradeCashPrice = 10;
  w->Rate = 0.2f;
  w->UnlockFullUpgradeScale = 0.5f;
  // Three level steps of ten minutes. The material added below belongs to the first step alone:
  // three pieces of item 1, needed when that step is bought with cash.
  w->LevelUpgradeInfos = ArsenalSteps<CM::WeaponUpgradeLevelInfo>(3, 600);
  auto material = New<CM::RewardItem>();
  material->RewardType = CE::RewardType::Material;
  material->ItemId = 1;
  material->Quantity = 3;
  (*w->LevelUpgradeInfos)[0]->UpgradeInfo->ItemRequires = NewList<Ref<CM::RewardItem>>({material});
  auto muzzle = New<CM::Accessory>();
  muzzle->AccessoryType = CE::AccessoryType::Muzzle;
  muzzle->AccessoryUpgradeInfos = ArsenalSteps<CM::AccessoryUpgradeInfo>(3);
  auto scope = New<CM::Accessory>();
  scope->AccessoryType = CE::AccessoryType::Scope;
  // Four steps, where the muzzle and the rocket have three. The number of steps is the key into
  // the price and chance tables of SetUp, so the scope reads row 4 and the others row 3. The sum 3
  // + 4 + 3 = 10 is the step count a purchase of all parts reports.
  scope->AccessoryUpgradeInfos = ArsenalSteps<CM::AccessoryUpgradeInfo>(4);
  w->AccessoryInfos = NewList<Ref<CM::Accessory>>({muzzle, scope});
  auto rocket = New<CM::Ammo>();
  rocket->AmmoType = CE::AmmoType::Rocket;
  rocket->AmmoUpgradeInfos = ArsenalSteps<CM::AmmoUpgradeInfo>(3);
  rocket->BuyInfo = New<CM::BuyInfo>();
  rocket->BuyInfo->LevelUnlock = 1;
  rocket->BuyInfo->GoldPrice = 3;
  rocket->BuyInfo->CashPrice = 1;
  // A pack holds ten rounds and costs 3 gold. DefaultAmmo is the stock a newly bought weapon
  // starts with, so ammunition tests count up from 2.
  rocket->BuyInfo->Amount = 10;
  rocket->BuyInfo->DefaultAmmo = 2;
  w->AmmoInfos = NewList<Ref<CM::Ammo>>({rocket});
  return w;
}

template <class T>
List<T> ArsenalRow(std::initializer_list<T> values) {
  return NewList<T>(values);
}

class OfflineArsenalTest : public OfflineFixture {
 protected:
  // The base fixture comes first, since the configuration is built on what MakeConfig returns.
  // Everything is filled in before SetSharedData hands it to the code under test. Each test gets a
  // new configuration, so a test may change prices or times in it without putting them back.
  void SetUp() override {
    OfflineFixture::SetUp();
    Ref<Korvane::ConfigData::GameConfig> config = MakeConfig();
    config->Weapons->push_back(MakeWeapon(1));
    config->Weapons->push_back(MakeWeapon(kCarbine));
    config->Weapons->push_back(MakeWeapon(kPistol));
    config->Weapons->push_back(MakeWeapon(kArsenalMarksman));
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    // The class lists decide which weapons displace each other: 1, kCarbine and kArsenalMarksman
    // share the primary place, and the pistol stands alone as secondary.
    config->WeaponTypeConfig->Primaries = ArsenalRow<int32_t>({1, kCarbine, kArsenalMarksman});
    config->WeaponTypeConfig->Secondaries = ArsenalRow<int32_t>({kPistol});
    auto prices = New<CM::GunPriceSystem>();
    prices->DownTimePercent = 0.5f;
    prices->Time1Video = 20;  // minutes of a one-video unlock wait
    prices->LevelUpradeTree = NewMap<int32_t, List<float>>();
    // Shares of an upgrade price by step, keyed by the number of steps. A weapon level reads from
    // the first entry: 100 for the first level, 50 for the second. Turrets and supporters start
    // one entry later, so a supporter's first step costs 0.5 x 40 = 20 gold and a turret's two
    // paid steps 45 each.
    prices->LevelUpradeTree->Add(3, ArsenalRow<float>({1, 0.5f, 0.5f}));
    prices->LevelUpradeTree->Add(4, ArsenalRow<float>({1, 1, 1, 1}));
    prices->CashUpradeBase = NewMap<int32_t, List<int32_t>>();
    // Success chances in percent, laid out like the price shares above. At level 0 a muzzle has
    // 40, while a supporter, which starts one entry later, has 30. The four-step row is 100
    // throughout.
    prices->CashUpradeBase->Add(3, ArsenalRow<int32_t>({40, 30, 30}));
    prices->CashUpradeBase->Add(4, ArsenalRow<int32_t>({100, 100, 100, 100}));
    // The upper limit of the bonus that ads can add to the chance. It bounds the bonus alone, not
    // the sum: a muzzle's bonus stops at 50 beside a base of 40.
    prices->CashUpradeMax = NewMap<int32_t, List<int32_t>>();
    prices->CashUpradeMax->Add(3, ArsenalRow<int32_t>({50, 50, 50}));
    prices->CashUpradeMax->Add(4, ArsenalRow<int32_t>({100, 100, 100, 100}));
    config->GunPriceSystem = prices;
    // One ad removes 30% of the wait that is left, but no less than TimeR, 60 seconds. Gold buys
    // the same views at 10 each, so these three values also fix the price of ending a wait at
    // once.
    config->FeatureConfig->ReduceTimePercent = 0.3f;
    config->FeatureConfig->TimeR = 60;
    config->FeatureConfig->VideoExchageGold = 10;
    auto turret = New<CM::Turret>();
    turret->Id = 1;
    turret->GoldPrice = 50;
    turret->UpgradeGoldPrice = 90;
    turret->Rate = 0.2f;
    turret->UpgradeInfos = ArsenalSteps<CM::TurretUpgradeInfo>(3);
    turret->UnlockInfo = ArsenalStep(1)->UnlockInfo;
    auto second = New<CM::Turret>();
    second->Id = 2;
    // Free on purpose: buying this turret shows that a price of 0 is accepted here, where
    // ammunition at price 0 is refused.
    second->GoldPrice = 0;
    second->UpgradeInfos = ArsenalSteps<CM::TurretUpgradeInfo>(3);
    config->Turrets = NewList<Ref<CM::Turret>>({turret, second});
    auto supporter = New<CM::Supporter>();
    supporter->Id = 7;
    supporter->Rate = 0.2f;
    supporter->UpgradeGoldPrice = 40;
    supporter->UpgradeInfos = ArsenalSteps<CM::SupporterUpgradeInfo>(3);
    config->Supporters = NewList<Ref<CM::Supporter>>({supporter});
    auto plain = New<CM::AccessoryItem>();
    plain->Id = 100;
    plain->Type = 1;
    auto charm = New<CM::AccessoryItem>();
    charm->Id = 101;
    charm->Type = 2;
    config->Accessories = NewList<Ref<CM::AccessoryItem>>({plain, charm});
    auto accessories = New<CM::AccessoryConfig>();
    accessories->UpgradePoint = New<CM::AccessoryPoint>();
    // An accessory fed to another is worth the sum of its quality, star and type entries, read
    // with numbers that count from 1: 30 + 5 + 0 = 35 experience for the pieces used below.
    accessories->UpgradePoint->QualityLevel = NewArray<float>({30});
    accessories->UpgradePoint->StarLevel = NewArray<float>({5});
    accessories->UpgradePoint->Type = NewArray<float>({0});
    accessories->SellPoint = New<CM::AccessoryPoint>();
    accessories->SellPoint->QualityLevel = NewArray<float>({7, 9});
    accessories->SellPoint->StarLevel = NewArray<float>({1, 2});
    accessories->SellPoint->Type = NewArray<float>({2, 0});
    accessories->UpgradeExp = NewMap<int32_t, int32_t>();
    // The last digit of a key is the level being left: 10 experience from level 1 to 2, then 20,
    // then 100 twice.
    for (auto [key, exp] : {std::pair{11, 10}, {12, 20}, {13, 100}, {14, 100}}) accessories->UpgradeExp->Add(key, exp);
    auto cashByLevel = NewMap<int32_t, int32_t>();
    // The one price entry, 4 cash at level 1. A feeding that passes two levels is still charged
    // once, by the level it started from.
    cashByLevel->Add(1, 4);
    accessories->MuzzleCash = NewMap<int32_t, Map<int32_t, int32_t>>();
    accessories->MuzzleCash->Add(1, cashByLevel);
    config->AccessoryConfig = accessories;
    ConfigDataHelper::SetSharedData(config);
    RandomStream::Shared().Seed(7);
  }

  // The cached account itself and not a copy. Assignments through Info() or Weapon() change the
  // state the database works on, but reach the file just when something saves it.
  static Ref<RS::GetAccountResponseData> Account() { return DB::NeedAccount(); }
  static Ref<CM::AccountInfo> Info() { return Account()->AccountInfo; }
  static Ref<CM::WeaponInfo> Weapon(int32_t id) { return FindWeapon(Account(), id); }
  // The device clock is fixed, so repeated calls agree and the tests can compare times for
  // equality.
  static DateTime Now() { return DateTime::UtcNow(); }
  // Writes the cached account as it now stands, as a state the test starts from.
  static void Store() { DB::SaveUserData(Account(), false); }

  // The account and the call queue as the files hold them.
  static Ref<RS::GetAccountResponseData> FileAccount() {
    // Reads the file and passes the cache by. Comparing it with Info() or Weapon() catches an
    // operation that changed the account in memory and forgot to save it.
    return ReadRecord<RS::GetAccountResponseData>(C_LocalDatabaseManager::kUserFile);
  }
  static std::vector<std::string> FileQueue() {
    DB::Queue queue;
    DB::LoadTData(DB::localAPIDataPath, queue);
    std::vector<std::string> paths;
    for (const auto& entry : *queue) paths.push_back(entry->apiName.Value());
    return paths;
  }
  static std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const auto& entry : DB::CallQueue()) paths.push_back(entry->apiName.Value());
    return paths;
  }
  // Both queues (memory and file) hold exactly these calls.
  static void ExpectQueued(const std::vector<std::string>& paths) {
    // Comparing the whole list checks order and count too. A refused call that slipped into the
    // queue, or a call queued twice, fails here even if its answer was right.
    EXPECT_EQ(Paths(), paths);
    EXPECT_EQ(FileQueue(), paths);
  }

  // Owns the carbine (bought with gold) with 500 gold and 100 cash left to spend.
  static Ref<CM::WeaponInfo> OwnCarbine() {
    // 600 less the price of 100 leaves the 500 gold that later expectations start from.
    Info()->Gold = 600;
    EXPECT_EQ(DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kCarbine, false))->ReturnCode, ReturnCode::OK);
    // The purchase's queue entry is not part of what the tests look at.
    DB::ResetState();
    // The reset clears the queue in memory; the file has to go as well, or ExpectQueued would
    // still find the purchase there.
    std::filesystem::remove(DB::localAPIDataPath);
    // Set after the reset, as is the lookup of the returned weapon, so that both belong to the
    // account in use from here on. The 100 cash is in memory alone until the test calls Store.
    Info()->Cash = 100;
    return Weapon(kCarbine);
  }
};

// ---- weapons ------------------------------------------------------------------------------------

struct ArsenalBuyCase {
  const char* name;
  int32_t weaponId;
  bool cashBy;
  int32_t level;
  // The expected answer and the gold left after the attempt. The account starts with 500, so 400
  // marks the one case that pays.
  ReturnCode code;
  int64_t gold;
};

class BuyWeaponTest : public OfflineArsenalTest, public ::testing::WithParamInterface<ArsenalBuyCase> {};

TEST_P(BuyWeaponTest, EveryAttemptIsQueuedAndSaved) {
  const ArsenalBuyCase& c = GetParam();
  Info()->Level = c.level;
  Store();
  auto answer = DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(c.weaponId, c.cashBy));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, c.code);
  EXPECT_EQ(Info()->Gold, c.gold);
  EXPECT_EQ(FileAccount()->AccountInfo->Gold, c.gold);
  // The weapon must be in the file exactly when the purchase succeeded, except for weapon 1, which
  // the starting account already owns.
  EXPECT_EQ(FindWeapon(FileAccount(), c.weaponId) != nullptr, c.code == ReturnCode::OK || c.weaponId == 1);
  ExpectQueued({"api/weapon/BuyWeapon/"});
}

// The carbine unlocks at level 3. Gold buys it at level 1 for 100; cash is refused as locked at
// level 2 and, at level 3, because its cash price is 0. Refused attempts are queued and saved like
// the successful one, which sets weapon purchases apart from turret purchases and level upgrades.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BuyWeaponTest,
    ::testing::Values(ArsenalBuyCase{"goldIgnoresTheLevel", kCarbine, false, 1, ReturnCode::OK, 400},
                      ArsenalBuyCase{"alreadyOwned", 1, false, 5, ReturnCode::AlreadyExisted, 500},
                      ArsenalBuyCase{"cashBelowTheLevel", kCarbine, true, 2, ReturnCode::LockedItem, 500},
                      ArsenalBuyCase{"cashPriceZero", kCarbine, true, 3, ReturnCode::NotEnoughCash, 500},
                      ArsenalBuyCase{"unknown", 99, false, 1, ReturnCode::InvalidArguments, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineArsenalTest, APurchaseAnswersBalancesBeyondThirtyTwoBits) {
  // Chosen so that both the balance before and the 5,000,000,000 after the purchase exceed 32
  // bits. The cash of 3,000,000,000 would fit an unsigned 32-bit value but not a signed one, so it
  // catches that narrowing too.
  Info()->Gold = int64_t{5'000'000'100};
  Info()->Cash = int64_t{3'000'000'000};
  auto answer = DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kCarbine, false));
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->CurrentGold, int64_t{5'000'000'000});
  EXPECT_EQ(answer->Data->CurrentCash, int64_t{3'000'000'000});
}

TEST_F(OfflineArsenalTest, BuyingAndEquippingLeaveOneWeaponPerClass) {
  Info()->Gold = 1000;
  auto pistol = DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kPistol, false));
  ASSERT_EQ(pistol->Data->WeaponInfos->size(), 1u);  // the primary stays equipped
  auto carbine = DB::BuyWeapon(New<RQ::BuyWeaponRequestData>(kCarbine, false));
  ASSERT_EQ(carbine->ReturnCode, ReturnCode::OK);
  // The answer lists the weapons whose state changed, the one taken off before the one put on. The
  // pistol is absent, as it belongs to the other class.
  const auto& changed = *carbine->Data->WeaponInfos;
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0]->WeaponID, 1);
  EXPECT_EQ(changed[0]->WeaponState, CE::WeaponState::None);
  EXPECT_EQ(changed[1]->WeaponID, kCarbine);
  EXPECT_EQ(changed[1]->WeaponState, CE::WeaponState::Equipped);
  EXPECT_EQ(carbine->Data->CurrentGold, 800);
  // The answer holds copies: changing them leaves the account alone.
  changed[1]->WeaponState = CE::WeaponState::None;
  EXPECT_EQ(Weapon(kCarbine)->WeaponState, CE::WeaponState::Equipped);
  EXPECT_EQ(Weapon(kPistol)->WeaponState, CE::WeaponState::Equipped);
  auto bought = Weapon(kCarbine);
  // Eleven part slots after a purchase. An upgrade of a part or of the whole weapon brings the
  // list to twelve, so code that indexes it cannot count on one fixed size.
  EXPECT_EQ(bought->AccessoryLevel->size(), 11u);
  EXPECT_EQ(bought->AmmoAmount->Get(kRocket), 2);

  // Equipping the idle rifle takes the carbine off; equipping it again is refused and not queued.
  auto equip = DB::EquipWeapon(1);
  ASSERT_EQ(equip->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(equip->Data->WeaponInfos->size(), 2u);
  EXPECT_EQ((*equip->Data->WeaponInfos)[0]->WeaponID, kCarbine);
  // Refused because rifle 1 is already in use. The queue check below counts a single EquipWeapon,
  // so this refusal leaves no entry. Turrets behave differently: equipping the one in use takes it
  // off.
  EXPECT_EQ(DB::EquipWeapon(1)->ReturnCode, ReturnCode::InvalidArguments);
  Ref<RS::GetAccountResponseData> file = FileAccount();
  EXPECT_EQ(FindWeapon(file, 1)->WeaponState, CE::WeaponState::Equipped);
  EXPECT_EQ(FindWeapon(file, kCarbine)->WeaponState, CE::WeaponState::None);
  EXPECT_EQ(FindWeapon(file, kPistol)->WeaponState, CE::WeaponState::Equipped);
  ExpectQueued({"api/weapon/BuyWeapon/", "api/weapon/BuyWeapon/", "api/weapon/EquipWeapon/"});
}

// ---- timed level upgrades -----------------------------------------------------------------------

struct FinishCase {
  const char* name;
  int32_t stepTime;
  // The time left on the step; the operation has to count the run time as stepTime less this
  // value.
  int32_t secondsLeft;  // on the server's clock, which the screens show the price by
  int64_t cost;
  int32_t serverAhead = 0;  // seconds the server's clock runs ahead of the device's
};

class FinishNowTest : public OfflineArsenalTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishNowTest, PaysForTheMinutesLeft) {
  // The step's time is changed in the shared configuration, and the carbine is then put into a
  // running step by hand, with the clock case deciding how far the server is ahead.
  const FinishCase& c = GetParam();
  (*ConfigDataHelper::GetWeaponById(kCarbine)->LevelUpgradeInfos)[0]->UpgradeInfo->Time = c.stepTime;
  const DateTime server = Now().AddSeconds(c.serverAhead);
  MainLoopClock::SetServerTime(server);
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  // Level already names the level that was bought. While the end time in slot 0 lies in the
  // future, GetLevel reports one less, which is why the check before the call expects 0.
  carbine->Level = 1;
  (*carbine->UpgradeTime)[0] = server.AddSeconds(c.secondsLeft);
  Store();
  EXPECT_EQ(carbine->GetLevel(server), 0);

  auto answer = DB::UnlockUpgradeWeaponLevel(New<RQ::UnlockUpgradeWeaponRequestData>(kCarbine, 0, false, false));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->Amount, 500 - c.cost);
  EXPECT_EQ(Info()->Gold, 500 - c.cost);
  // Finishing keeps Level and moves the end time a day into the past, measured on the server's
  // clock. That alone makes GetLevel return 1, and it is also why a second finish finds nothing
  // running.
  EXPECT_EQ((*carbine->UpgradeTime)[0], server.AddDays(-1));
  EXPECT_EQ(carbine->GetLevel(server), 1);
  EXPECT_EQ(FileAccount()->AccountInfo->Gold, 500 - c.cost);
  ExpectQueued({"api/weapon/UnlockUpgradeWeaponLevel/"});
  // Nothing runs any more.
  EXPECT_EQ(
      DB::UnlockUpgradeWeaponLevel(New<RQ::UnlockUpgradeWeaponRequestData>(kCarbine, 0, false, false))->ReturnCode,
      ReturnCode::InvalidArguments);
  ExpectQueued({"api/weapon/UnlockUpgradeWeaponLevel/"});
}

// Step price 100 and DownTimePercent 0.5: b = 50. 90 of 600 s left: 8 whole minutes run at 5 each.
// 24.5 of 60 minutes left: 35 minutes run at a sixtieth of b each, 50 - trunc(35 x 50 / 60) = 21,
// the price the screens show (a sixtieth of 50 is no whole gold). A step under a minute has no
// per-minute share and costs b.
INSTANTIATE_TEST_SUITE_P(Examples, FinishNowTest,
                         ::testing::Values(FinishCase{"tenMinuteStep", 600, 90, 10},
                                           FinishCase{"hourStep", 3600, 1470, 21},
                                           FinishCase{"halfMinuteStep", 30, 20, 50},
                                           // The price of 24.5 minutes left on the server's clock,
                                           // which the screens show: on the device's, ten minutes
                                           // behind, 34.5 would be left and cost 30.
                                           FinishCase{"serverClockAhead", 3600, 1470, 21, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a finish-now share of 0 the price is 0, which is no price: a paid finish of any kind is
// answered as failed and changes, charges and queues nothing, while the video's finish still goes.
TEST_F(OfflineArsenalTest, AFinishNowPricedBelowOneGoldIsRefused) {
  // The finish price is a share of the step price, so a share of 0 makes it 0 for all three kinds,
  // whatever time is left.
  ConfigDataHelper::GetGunPriceSystem()->DownTimePercent = 0;
  // One row per kind of upgrade, so that weapon, turret and supporter go through the same checks
  // although their requests and level records differ.
  struct Row {
    const char* kind;
    std::function<void()> start;             // a step that runs for five more minutes
    std::function<ReturnCode(bool)> finish;  // by gold (true) or by video
    std::function<int32_t()> level;          // the level in effect now
    const char* path;
  };
  const Row rows[] = {
      {"weapon",
       [] {
         Ref<CM::WeaponInfo> carbine = OwnCarbine();
         carbine->Level = 1;
         (*carbine->UpgradeTime)[0] = Now().AddMinutes(5);
       },
       [](bool gold) {
         // The last argument of the weapon and turret requests asks for the video's finish, so
         // gold is negated. The supporter request takes its flag the other way round and gets gold
         // as it is.
         return DB::UnlockUpgradeWeaponLevel(New<RQ::UnlockUpgradeWeaponRequestData>(kCarbine, 0, false, !gold))
             ->ReturnCode;
       },
       [] { return Weapon(kCarbine)->GetLevel(Now()); }, "api/weapon/UnlockUpgradeWeaponLevel/"},
      {"turret",
       [] {
         Ref<CM::TurretInfo> turret = FindTurret(Account(), 1);
         turret->Level = 1;
         turret->UpgradeTime = Now().AddMinutes(5);
       },
       [](bool gold) {
         return DB::UnlockUpgradeTurretLevel(New<RQ::UnlockUpgradeTurretRequestData>(1, false, !gold))->ReturnCode;
       },
       [] { return FindTurret(Account(), 1)->GetLevel(Now()); }, "api/armor/UnlockUpgradeTurretLevel/"},
      {"supporter",
       [] { Account()->SupporterInfos->push_back(New<CM::SupporterInfo>(7, 1, 0.0f, Now().AddMinutes(5))); },
       [](bool gold) {
         return DB::UnlockUpgradeSupporterLevel(New<RQ::UnlockUpgradeSupporterRequestData>(7, gold))->ReturnCode;
       },
       [] { return FindSupporter(Account(), 7)->GetLevel(Now()); }, "api/supporter/UnlockUpgradeSupporterLevel/"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    r.start();
    // Saved after start, and the queue is noted after it too: the weapon's start goes through
    // OwnCarbine, which clears the queue, while the other two keep what earlier rows queued.
    Store();
    const int64_t gold = Info()->Gold;
    std::vector<std::string> queued = Paths();
    EXPECT_EQ(r.finish(true), ReturnCode::InternalServerError);
    EXPECT_EQ(Info()->Gold, gold);
    EXPECT_EQ(r.level(), 0) << "the step still runs";
    ExpectQueued(queued);
    // Finishes the very step that the paid attempt refused. It succeeds just because the refusal
    // left the step running and its end time alone.
    EXPECT_EQ(r.finish(false), ReturnCode::OK);
    EXPECT_EQ(r.level(), 1);
    queued.push_back(r.path);
    ExpectQueued(queued);
  }
}

TEST_F(OfflineArsenalTest, ACashLevelUpgradeNeedsItsMaterialsAndRunsForItsTime) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  auto backpack = DB::NeedBackpack();
  // Two pieces where the first step asks for three, so the first attempt fails on materials
  // although the cash would do.
  backpack->MaterialInfos->push_back(New<CM::MaterialInfo>(1, 2));
  DB::SaveBackpackData();
  Store();
  auto byCash = New<RQ::UpgradeWeaponLevelRequestData>(kCarbine, true, true);
  EXPECT_EQ(DB::UpgradeWeaponLevel(byCash)->ReturnCode, ReturnCode::NotEnoughMaterial);
  EXPECT_EQ(carbine->Level, 0);
  EXPECT_EQ(Info()->Cash, 100);
  // Unlike a weapon purchase, a refused level upgrade leaves no entry in the queue, in memory or
  // in the file.
  ExpectQueued({});

  (*backpack->MaterialInfos)[0]->Amount = 3;
  auto answer = DB::UpgradeWeaponLevel(byCash);
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->Amount, 90);
  ASSERT_EQ(answer->Data->MaterialInfos->size(), 1u);
  // The used-up material stays in the backpack with an amount of 0; the entry is not removed. The
  // file check below expects the same.
  EXPECT_EQ((*answer->Data->MaterialInfos)[0]->Amount, 0);
  // The level is recorded at once but takes effect when the ten minutes are over. At exactly 600
  // seconds it already counts, so the end is inclusive.
  EXPECT_EQ(carbine->Level, 1);
  EXPECT_EQ(carbine->GetLevel(Now()), 0);  // ten minutes to go
  EXPECT_EQ(carbine->GetLevel(Now().AddSeconds(600)), 1);
  auto fileBackpack = ReadRecord<RS::GetBackpackItemsResponseData>(DB::kBackpackFile);
  EXPECT_EQ((*fileBackpack->MaterialInfos)[0]->Amount, 0);
  EXPECT_EQ(FindWeapon(FileAccount(), kCarbine)->Level, 1);
  EXPECT_EQ(FileAccount()->AccountInfo->Cash, 90);

  // With gold the next level is in effect at once.
  ASSERT_EQ(DB::UpgradeWeaponLevel(New<RQ::UpgradeWeaponLevelRequestData>(kCarbine, false, true))->ReturnCode,
            ReturnCode::OK);
  // The first level still had ten minutes to run. Buying the second with gold puts both in effect,
  // so the result is 2 and not 1.
  EXPECT_EQ(carbine->GetLevel(Now()), 2);
  EXPECT_EQ(Info()->Gold, 450);
  ExpectQueued({"api/weapon/UpgradeWeaponLevel/", "api/weapon/UpgradeWeaponLevel/"});
}

TEST_F(OfflineArsenalTest, BuyingEveryWeaponLevelPaysWhatTheLevelUpgradesHaveNotAndMatchesTheDataManager) {
  // Level steps of 25, 25 and 50 gold; the weapon stands at level 2, so steps 0 and 1 are paid.
  ConfigDataHelper::GetGameConfig()->GunPriceSystem->LevelUpradeTree->Set(3, ArsenalRow<float>({0.25f, 0.25f, 0.5f}));
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  carbine->Level = 2;
  // The end time lies an hour back, so level 2 is in effect. With a running step the count of paid
  // steps could not be taken for granted.
  carbine->UpgradeTime = NewList<DateTime>({Now().AddHours(-1)});
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(kCarbine);
  // The price shown by the data manager and the one charged offline must agree: 100 x (0.25 +
  // 0.25) = 50 paid. The upgrade below then charges the other 50 and leaves 450.
  EXPECT_EQ(C_DataManager::GetWeaponPurchasedCost(carbine, weapon), 50);
  auto answer = DB::UpgradeAllWeapon(New<RQ::UpgradeAllWeaponRequestData>(kCarbine, true));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(Info()->Gold, 500 - (100 - 50));
  EXPECT_EQ(FileAccount()->AccountInfo->Gold, 450);
}

TEST_F(OfflineArsenalTest, BuyingEveryTurretLevelPaysWhatIsLeft) {
  Ref<CM::TurretInfo> turret = FindTurret(Account(), 1);
  // Level 1 is in effect: of the 90 for the two steps, 45 are paid.
  turret->Level = 1;
  turret->UpgradeTime = Now().AddHours(-1);
  Store();
  auto answer = DB::UpgradeAllTurret(New<RQ::UpgradeAllTurretRequestData>(1));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->Gold, 45);
  // One step was bought. The stored level still jumps to 5, the value that marks a finished
  // turret, although the turret has three steps in the configuration.
  EXPECT_EQ(answer->Data->UnlockAmount, 1);
  EXPECT_EQ(Info()->Gold, 455);
  EXPECT_EQ(FindTurret(FileAccount(), 1)->Level, 5);
  ExpectQueued({"api/armor/UpgradeAllTurret/"});
  // Everything is paid now: answered as failed, nothing queued.
  EXPECT_EQ(DB::UpgradeAllTurret(New<RQ::UpgradeAllTurretRequestData>(1))->ReturnCode, ReturnCode::InternalServerError);
  ExpectQueued({"api/armor/UpgradeAllTurret/"});
}

TEST_F(OfflineArsenalTest, ASupporterNeverHadIsCreatedOnlyWhenItsUpgradeGoesAhead) {
  // Short of gold: refused, and no record appears.
  auto request = New<RQ::UpgradeSupporterRequestData>(7, false);
  // Stored with no gold so that a stray record would show up. A database that created the
  // supporter before checking the price would leave it behind here.
  Info()->Gold = 0;
  Store();
  ASSERT_EQ(DB::UpgradeSupporterLevel(request)->ReturnCode, ReturnCode::NotEnoughGold);
  EXPECT_FALSE(FindSupporter(Account(), 7));
  ExpectQueued({});

  Info()->Gold = 500;
  auto answer = DB::UpgradeSupporterLevel(request);
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->SupporterInfo->Level, 1);
  EXPECT_EQ(answer->Data->Amount, 480);  // step 1 of three: half of 40
  Ref<CM::SupporterInfo> stored = FindSupporter(FileAccount(), 7);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Level, 1);
  // The configured steps take no time, so the level bought is in effect immediately and there is
  // nothing for the finish below to end.
  EXPECT_EQ(stored->GetLevel(Now()), 1);
  // The starting account has two supporters; this one is the third.
  EXPECT_EQ(FileAccount()->SupporterInfos->size(), 3u);
  ExpectQueued({"api/supporter/UpgradeSupporterLevel/"});
  // Finishing when nothing runs is refused.
  EXPECT_EQ(DB::UnlockUpgradeSupporterLevel(New<RQ::UnlockUpgradeSupporterRequestData>(7, true))->ReturnCode,
            ReturnCode::InvalidArguments);
  ExpectQueued({"api/supporter/UpgradeSupporterLevel/"});
}

// The supporter screen prices a running step's finish on the server's clock; the device's
// database takes that price, also when the device's own clock runs ten minutes behind.
TEST_F(OfflineArsenalTest, ASupporterFinishIsPricedOnTheServersClock) {
  (*ConfigDataHelper::GetSupporterById(7)->UpgradeInfos)[0]->UpgradeInfo->Time = 3600;
  Account()->SupporterInfos->push_back(New<CM::SupporterInfo>(7, 1, 0.0f, Now()));
  // Holds what each pass cost. The passes differ in how far the server's clock is ahead, and the
  // time left on that clock is the same in both, so the costs must be equal.
  int64_t paid[2] = {0, 0};
  const int32_t ahead[2] = {0, 600};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(ahead[i]);
    const DateTime server = Now().AddSeconds(ahead[i]);
    MainLoopClock::SetServerTime(server);
    // Starts the step anew in each pass, because the first pass ended it. The gold is reset along
    // with it, so the cost is simply 500 less what remains.
    FindSupporter(Account(), 7)->UpgradeTime = server.AddSeconds(1470);  // 24.5 minutes to go
    Info()->Gold = 500;
    Store();
    ASSERT_EQ(DB::UnlockUpgradeSupporterLevel(New<RQ::UnlockUpgradeSupporterRequestData>(7, true))->ReturnCode,
              ReturnCode::OK);
    paid[i] = 500 - Info()->Gold;
    EXPECT_EQ(FindSupporter(Account(), 7)->GetLevel(server), 1);
  }
  // Without this check two costs of 0 would satisfy the comparison that follows.
  EXPECT_GT(paid[0], 0);
  EXPECT_EQ(paid[1], paid[0]);
}

TEST_F(OfflineArsenalTest, TurretsAreBoughtAndEquippedOneAtATime) {
  FindTurret(Account(), 1)->TurretState = CE::TurretState::Equipped;
  Store();
  auto bought = DB::BuyTurret(New<RQ::BuyTurretRequestData>(2, false));
  ASSERT_EQ(bought->ReturnCode, ReturnCode::OK);
  // The turret taken off comes before the one just bought, as with weapons. Buying equips the
  // turret at once.
  ASSERT_EQ(bought->Data->TurretInfos->size(), 2u);
  EXPECT_EQ((*bought->Data->TurretInfos)[0]->TurretID, 1);
  EXPECT_EQ((*bought->Data->TurretInfos)[0]->TurretState, CE::TurretState::None);
  EXPECT_EQ((*bought->Data->TurretInfos)[1]->TurretState, CE::TurretState::Equipped);
  EXPECT_EQ(Info()->Gold, 500);  // a price of 0 is accepted
  // The refusal leaves no entry: the queue below holds one BuyTurret. A refused weapon purchase,
  // by contrast, is queued.
  EXPECT_EQ(DB::BuyTurret(New<RQ::BuyTurretRequestData>(2, false))->ReturnCode, ReturnCode::AlreadyExisted);

  // Equipping the turret in use takes it off.
  auto equip = DB::EquipTurret(New<RQ::EquipTurretRequestData>(2));
  ASSERT_EQ(equip->ReturnCode, ReturnCode::OK);
  // Taking a turret off succeeds without a list of changes, so a caller has to allow for a null
  // list in a successful answer.
  EXPECT_FALSE(equip->Data->TurretInfos);
  Ref<RS::GetAccountResponseData> file = FileAccount();
  EXPECT_EQ(FindTurret(file, 1)->TurretState, CE::TurretState::None);
  EXPECT_EQ(FindTurret(file, 2)->TurretState, CE::TurretState::None);
  ExpectQueued({"api/armor/BuyTurret/", "api/armor/EquipTurret/"});
  // Ads still owed keep a turret locked however long ago its wait ended.
  Ref<CM::TurretInfo> turret = FindTurret(Account(), 2);
  turret->Ad = 1;
  EXPECT_TRUE(DB::CheckTurretLocked(turret, ConfigDataHelper::GetTurretById(2)));
  // A turret the account has no record of does not count as locked; a null record gives false.
  EXPECT_FALSE(DB::CheckTurretLocked(nullptr, ConfigDataHelper::GetTurretById(2)));
}

// ---- chance rolls -------------------------------------------------------------------------------

TEST(ChanceRollTest, AWeaponPartDrawsFromAHundredAndATurretFromAHundredAndOne) {
  // drawEnd is exclusive, and a draw succeeds when it is at most base plus bonus. A chance of 30
  // therefore covers 0 to 30, which is 31 draws. 60 + 45 exceeds the range and covers all 100. At
  // 99.5 the draw 100 fails, leaving 100 of 101.
  struct Case {
    ChanceRoll roll;
    float base, bonus;
    int successes;
  };
  for (const Case& c :
       {Case{kWeaponPartRoll, 30, 0, 31}, Case{kItemLevelRoll, 30, 0, 31}, Case{kWeaponPartRoll, 60, 45, 100},
        Case{kItemLevelRoll, 100, 0, 101}, Case{kItemLevelRoll, 99.5f, 0, 100}}) {
    int successes = 0;
    // Goes through the whole range in place of random draws, so the count is exact and needs no
    // seed.
    for (int r = 0; r < c.roll.drawEnd; ++r) successes += c.roll.Succeeds(c.base, c.bonus, r) ? 1 : 0;
    EXPECT_EQ(successes, c.successes) << c.roll.drawEnd << " " << c.base << "+" << c.bonus;
  }
  EXPECT_EQ(kWeaponPartRoll.drawEnd, 100);
  EXPECT_EQ(kItemLevelRoll.drawEnd, 101);
}

TEST_F(OfflineArsenalTest, ACashPartUpgradeFollowsItsDrawAndQueuesTheOutcome) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  (*carbine->AccessoryLevel)[kMuzzle - 1] = 1;  // the step from 1 to 2: base 30
  // Enough cash for many attempts, since each one is paid whether it succeeds or not.
  Info()->Cash = 1000;
  Store();
  bool seen[2] = {false, false};
  // Tries seeds until one success and one failure have been seen, 40 at most. The outcome is
  // worked out from the draw, so no particular seed has to be known to win or lose.
  for (uint64_t seed = 1; seed <= 40 && !(seen[0] && seen[1]); ++seed) {
    RandomStream::Shared().Seed(seed);
    // Looks ahead at the number the operation will draw. Seeding again with the same value
    // afterwards rewinds the generator; this holds as long as the chance roll is the operation's
    // first draw and uses the same range.
    int32_t r = VMF_Helper::Random(0, 100);
    RandomStream::Shared().Seed(seed);
    int32_t before = (*carbine->AccessoryLevel)[kMuzzle - 1];
    int64_t cash = Info()->Cash;
    auto request = New<RQ::UpgradeWeaponRequestData>(kCarbine, kMuzzle, true);
    auto answer = DB::UpgradeWeapon(request);
    ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
    // Base 30 with no bonus, and the limit is inclusive: a draw of 30 succeeds and 31 fails.
    bool success = r <= 30;
    seen[success ? 1 : 0] = true;
    // A failed roll still answers OK. The missing weapon in the answer is what tells the caller
    // that the part did not improve.
    EXPECT_EQ(static_cast<bool>(answer->Data->WeaponInfo), success) << r;
    EXPECT_LT(Info()->Cash, cash);  // paid either way
    EXPECT_EQ(request->SS, success);
    EXPECT_EQ(request->FL, !success);
    if (success) {
      EXPECT_EQ(carbine->AccessoryLevel->at(kMuzzle - 1), before + 1);
      (*carbine->AccessoryLevel)[kMuzzle - 1] = 1;
      // Back to level 1 and saved, so that the next seed meets the same base chance of 30. After a
      // failure nothing needs putting back.
      Store();
    } else {
      EXPECT_EQ(carbine->AccessoryLevel->at(kMuzzle - 1), before);
    }
    // The queue grows with each pass, so the newest entry in the file belongs to this seed. It is
    // read back from disk to show that the outcome was settled before the entry was written.
    DB::Queue file;
    DB::LoadTData(DB::localAPIDataPath, file);
    auto queued = file->back()->reqData.As<Ref<RQ::UpgradeWeaponRequestData>>();
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->SS, success);
    EXPECT_EQ(queued->FL, !success);
  }
  // Guards the loop itself: 40 seeds with one kind of outcome would have checked half of the
  // behaviour.
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(OfflineArsenalTest, AGoldPartUpgradeAlwaysSucceeds) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  Store();
  auto answer = DB::UpgradeWeapon(New<RQ::UpgradeWeaponRequestData>(kCarbine, kScope, false));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  ASSERT_TRUE(answer->Data->WeaponInfo);
  EXPECT_EQ(carbine->AccessoryLevel->size(), 12u);
  // The scope's level is kept twice, in its part slot and in ScopeLevel. An upgrade has to change
  // both.
  EXPECT_EQ((*carbine->AccessoryLevel)[kScope - 1], 1);
  EXPECT_EQ(carbine->ScopeLevel, 1);
  // n = 2 accessories + 1 ammunition: ceil(100 / 3).
  EXPECT_EQ(Info()->Gold, 500 - 34);
  EXPECT_EQ((*FindWeapon(FileAccount(), kCarbine)->AccessoryLevel)[kScope - 1], 1);
  ExpectQueued({"api/weapon/UpgradeWeapon/"});
}

// ---- ad bonuses ---------------------------------------------------------------------------------

struct AdCase {
  const char* name;
  int32_t part;
  // The bonus before and after one ad. At base 40 the gap to 100 is 60, and a fifth of it is 12.
  // At base 100 there is no gap, yet the bonus still rises by a minimum of 0.01. From 49.9 the sum
  // would pass the limit, so it stops at 50.
  float bonusBefore;
  float bonusAfter;
};

class AdBonusTest : public OfflineArsenalTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdBonusTest, OneAdAddsAShareOfTheGap) {
  const AdCase& c = GetParam();
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  (*carbine->UpgradeRate)[c.part - 1] = c.bonusBefore;
  Store();
  auto answer = DB::AdUpgradeRateWeapon(New<RQ::AdUpgradeRateWeaponRequestData>(kCarbine, c.part));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The same value is expected in the cached weapon, in the answer and in the file.
  EXPECT_FLOAT_EQ((*carbine->UpgradeRate)[c.part - 1], c.bonusAfter);
  EXPECT_FLOAT_EQ((*answer->Data->WeaponInfo->UpgradeRate)[c.part - 1], c.bonusAfter);
  EXPECT_FLOAT_EQ((*FindWeapon(FileAccount(), kCarbine)->UpgradeRate)[c.part - 1], c.bonusAfter);
  EXPECT_EQ(Info()->Gold, 500);
  ExpectQueued({"api/weapon/AdUpgradeRateWeapon/"});
}

// Rate 0.2. Muzzle at level 0: base 40, cap 50; scope: base 100.
INSTANTIATE_TEST_SUITE_P(Examples, AdBonusTest,
                         ::testing::Values(AdCase{"base40", kMuzzle, 0, 12}, AdCase{"base100", kScope, 0, 0.01f},
                                           AdCase{"capped", kMuzzle, 49.9f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineArsenalTest, AnAdForASupporterNeverHadCreatesItsRecord) {
  auto answer = DB::AdUpgradeRateSupporter(New<RQ::AdUpgradeRateSupporterRequestData>(7));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  // Level 0 -> step 1 of three: base 30, gap 70 x 0.2.
  EXPECT_FLOAT_EQ(answer->Data->SupporterInfo->Rate, 14);
  Ref<CM::SupporterInfo> stored = FindSupporter(FileAccount(), 7);
  ASSERT_TRUE(stored);
  // Watching an ad creates the record at level 0 with a bonus. An upgrade that is refused for lack
  // of gold creates none.
  EXPECT_EQ(stored->Level, 0);
  EXPECT_FLOAT_EQ(stored->Rate, 14);
  ExpectQueued({"api/supporter/AdUpgradeRateSupporter/"});
}

// ---- unlock waits -------------------------------------------------------------------------------

struct WaitCase {
  const char* name;
  int32_t secondsLeft;  // on the server's clock, which the screens show the wait by
  // Seconds by which one ad shifts the start of the wait, and so the time it saves.
  int32_t movedBack;
  int32_t serverAhead = 0;  // seconds the server's clock runs ahead of the device's
};

class AdWaitTest : public OfflineArsenalTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(AdWaitTest, OneAdMovesTheStartBack) {
  const WaitCase& c = GetParam();
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  // The muzzle at level 1 waits 20 minutes from its start.
  (*carbine->AccessoryLevel)[kMuzzle - 1] = 1;
  (*carbine->Ads)[kMuzzle - 1] = 2;
  const DateTime server = Now().AddSeconds(c.serverAhead);
  MainLoopClock::SetServerTime(server);
  // For a part this list holds the start of the wait, where a running level step keeps its end
  // there. With 100 seconds of the 20 minutes left, the start lies 1100 seconds before the
  // server's time.
  DateTime start = server.AddSeconds(c.secondsLeft - 20 * 60);
  (*carbine->UpgradeTime)[kMuzzle - 1] = start;
  Store();
  auto answer = DB::UnlockUpgradeWeapon(New<RQ::UnlockUpgradeWeaponRequestData>(kCarbine, kMuzzle, false, true));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  // Moving the start into the past shortens the wait without changing its configured length. The
  // count of ads drops by one in the same call.
  EXPECT_EQ((*carbine->UpgradeTime)[kMuzzle - 1], start.AddSeconds(-c.movedBack));
  EXPECT_EQ((*carbine->Ads)[kMuzzle - 1], 1);
  Ref<CM::WeaponInfo> file = FindWeapon(FileAccount(), kCarbine);
  EXPECT_EQ((*file->UpgradeTime)[kMuzzle - 1], start.AddSeconds(-c.movedBack));
  ExpectQueued({"api/weapon/UnlockUpgradeWeapon/"});
}

// ReduceTimePercent 0.3, TimeR 60: the larger of 30% of what is left and 60 s.
INSTANTIATE_TEST_SUITE_P(Examples, AdWaitTest,
                         ::testing::Values(WaitCase{"hundredSecondsLeft", 100, 60},
                                           WaitCase{"thousandSecondsLeft", 1000, 300},
                                           // 1000 s left on the server's clock; on the device's,
                                           // ten minutes behind, 1600 s would be left and 480 go.
                                           WaitCase{"serverClockAhead", 1000, 300, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineArsenalTest, GoldEndsATurretWaitAndBuysTheViewsItStandsFor) {
  Ref<CM::TurretInfo> turret = FindTurret(Account(), 1);
  turret->Ad = 3;
  // The views are counted on the server's clock, which the screens price by: here ten minutes
  // ahead, so 1000 s of the 20 minutes are left where the device's clock would leave 1600.
  const DateTime server = Now().AddSeconds(600);
  MainLoopClock::SetServerTime(server);
  DateTime start = server.AddSeconds(-200);
  // A start and not an end: 200 seconds of the 1200 have passed on the server's clock, so 1000 are
  // left. The running turret levels in other tests put an end time into the same field.
  turret->UpgradeTime = start;
  Store();
  // By cash: not a way to pay here; answered as failed and not queued.
  EXPECT_EQ(DB::UnlockUpgradeTurret(New<RQ::UnlockUpgradeTurretRequestData>(1, true, false))->ReturnCode,
            ReturnCode::InternalServerError);
  ExpectQueued({});
  auto answer = DB::UnlockUpgradeTurret(New<RQ::UnlockUpgradeTurretRequestData>(1, false, false));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  // log base 0.7 of 60/1000 is 7.9: 8 views at 10 gold.
  EXPECT_EQ(answer->Data->Gold, 80);
  // Each view leaves 70% of the wait: seven bring 1000 seconds down to about 82, eight to about
  // 58, below the 60 aimed at. Counted from the device's 1600 seconds it would take ten views and
  // cost 100.
  EXPECT_EQ(Info()->Gold, 420);
  EXPECT_EQ(turret->Ad, 0);
  // The start goes back 1000 days from where it was, not from now, so any configured wait is long
  // over.
  EXPECT_EQ(FindTurret(FileAccount(), 1)->UpgradeTime, start.AddDays(-1000));
  EXPECT_FALSE(DB::CheckTurretLocked(turret, ConfigDataHelper::GetTurretById(1)));
  ExpectQueued({"api/armor/UnlockUpgradeTurret/"});
}

TEST_F(OfflineArsenalTest, BuyingEveryPartOfANewWeaponSetsThemAllToTheTop) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  Store();
  // 13 stands for all parts of the weapon together.
  auto answer = DB::UnlockUpgradeWeapon(New<RQ::UnlockUpgradeWeaponRequestData>(kCarbine, 13, false, false));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  // Nothing paid yet: half of the 100 of the whole weapon, for the 3 + 4 + 3 part steps.
  EXPECT_EQ(answer->Data->Gold, 50);
  EXPECT_EQ(answer->Data->UnlockAmount, 10);
  EXPECT_EQ(Info()->Gold, 450);
  Ref<CM::WeaponInfo> file = FindWeapon(FileAccount(), kCarbine);
  // All twelve slots get the value 5, including those for which the weapon has no part and those
  // with three steps. ScopeLevel takes the real number of scope steps, 4, so the two differ after
  // this call.
  EXPECT_EQ(*file->AccessoryLevel, std::vector<int32_t>(12, 5));
  EXPECT_EQ(file->ScopeLevel, 4);
  EXPECT_EQ((*file->UpgradeTime)[kScope - 1], Now().AddDays(-1000));
  ExpectQueued({"api/weapon/UnlockUpgradeWeapon/"});
}

// ---- refusals that still reach the server -------------------------------------------------------

TEST_F(OfflineArsenalTest, RefusedUnlocksAndAmmunitionPurchasesAreStillQueuedAndSaved) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  (*carbine->AccessoryLevel)[kMuzzle - 1] = 1;
  // One gold short of a single pack, which costs 3.
  Info()->Gold = 2;
  Store();
  // With the file gone, its return after the next call can come just from that call. This proves
  // that the refused unlock saves the account too.
  std::filesystem::remove(File(DB::kUserFile));
  auto cash = DB::UnlockUpgradeWeapon(New<RQ::UnlockUpgradeWeaponRequestData>(kCarbine, kMuzzle, true, false));
  EXPECT_EQ(cash->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_TRUE(std::filesystem::exists(File(DB::kUserFile)));
  auto ammo = DB::BuyAmmo(New<RQ::BuyAmmoRequestData>(kCarbine, kRocket, false, 5));
  EXPECT_EQ(ammo->ReturnCode, ReturnCode::NotEnoughGold);
  // A refused purchase carries no data, so callers have to look at the code before the balances.
  EXPECT_FALSE(ammo->Data);
  EXPECT_EQ(Info()->Gold, 2);
  EXPECT_EQ(carbine->AmmoAmount->Get(kRocket), 2);
  EXPECT_EQ(FileAccount()->AccountInfo->Gold, 2);
  ExpectQueued({"api/weapon/UnlockUpgradeWeapon/", "api/weapon/BuyAmmo/"});
}

// ---- ammunition ---------------------------------------------------------------------------------

struct AmmoCase {
  const char* name;
  // The number of rounds asked for, which need not be a multiple of the pack size.
  int32_t scale;
  int64_t price;
};

class BuyAmmoTest : public OfflineArsenalTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(BuyAmmoTest, PaysWholePacksAndAddsTheRoundsAskedFor) {
  const AmmoCase& c = GetParam();
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  Store();
  auto answer = DB::BuyAmmo(New<RQ::BuyAmmoRequestData>(kCarbine, kRocket, false, c.scale));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(Info()->Gold, 500 - c.price);
  EXPECT_EQ(answer->Data->CurrentGold, 500 - c.price);
  // The stock of 2 grows by the rounds asked for, not by whole packs. Five rounds cost a full pack
  // and 25 cost two, with the odd five free.
  EXPECT_EQ(carbine->AmmoAmount->Get(kRocket), 2 + c.scale);
  EXPECT_EQ((*answer->Data->WeaponInfos)[0]->AmmoAmount->Get(kRocket), 2 + c.scale);
  EXPECT_EQ(FindWeapon(FileAccount(), kCarbine)->AmmoAmount->Get(kRocket), 2 + c.scale);
  ExpectQueued({"api/weapon/BuyAmmo/"});
}

// Packs of 10 rounds at 3 gold: 5 rounds are one pack, 25 are two.
INSTANTIATE_TEST_SUITE_P(Examples, BuyAmmoTest,
                         ::testing::Values(AmmoCase{"lessThanAPack", 5, 3}, AmmoCase{"twoAndAHalfPacks", 25, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AmmoPriceTest, WholePacksOfAtLeastOneInSixtyFourBits) {
  // The division drops the remainder and the result is raised to at least 1: 5 / 10 gives 0 and
  // counts as one pack, 25 / 10 gives 2. A pack size of zero or below also gives one pack, so
  // nothing is divided by zero.
  EXPECT_EQ(ammo_price::Packs(5, 10), 1);
  EXPECT_EQ(ammo_price::Packs(25, 10), 2);
  EXPECT_EQ(ammo_price::Packs(7, 0), 1) << "no whole packs: one";
  EXPECT_EQ(ammo_price::Packs(7, -3), 1);
  EXPECT_EQ(ammo_price::Packs(0, 0), 1);
  // The product is about 2.1 x 10^15. Multiplying in 32 bits would overflow, and the LL suffixes
  // keep the expected value itself in 64.
  EXPECT_EQ(ammo_price::Price(999999, 1, 2147483647), 999999LL * 2147483647LL);
}

// Rounds priced 0 in gold are not sold for gold: refused (and queued, as every refused round
// purchase is), nothing paid and nothing added, where they were given away.
TEST_F(OfflineArsenalTest, RoundsAreNotSoldInACurrencyTheyArePricedBelowOneIn) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  Store();
  (*ConfigDataHelper::GetWeaponById(kCarbine)->AmmoInfos)[0]->BuyInfo->GoldPrice = 0;
  // Ten rounds are exactly one pack, so the price of 0 is the one thing that can refuse this
  // purchase. The answer is InvalidArguments and not a shortage of gold.
  auto answer = DB::BuyAmmo(New<RQ::BuyAmmoRequestData>(kCarbine, kRocket, false, 10));
  EXPECT_EQ(answer->ReturnCode, ReturnCode::InvalidArguments);
  EXPECT_EQ(Info()->Gold, 500);
  EXPECT_EQ(carbine->AmmoAmount->Get(kRocket), 2);
  EXPECT_EQ(FindWeapon(FileAccount(), kCarbine)->AmmoAmount->Get(kRocket), 2);
  ExpectQueued({"api/weapon/BuyAmmo/"});
}

TEST_F(OfflineArsenalTest, RoundsForAWeaponNotOwnedAreRefusedBeforePayment) {
  // The account has the 500 gold to pay, so the refusal must come from the missing weapon. As with
  // the other refused round purchases, the call is queued.
  auto answer = DB::BuyAmmo(New<RQ::BuyAmmoRequestData>(kCarbine, kRocket, false, 5));
  EXPECT_EQ(answer->ReturnCode, ReturnCode::InvalidArguments);
  EXPECT_EQ(Info()->Gold, 500);
  EXPECT_EQ(FileAccount()->AccountInfo->Gold, 500);
  ExpectQueued({"api/weapon/BuyAmmo/"});
}

TEST_F(OfflineArsenalTest, SpendingTheLastRoundLeavesNothingToSpend) {
  Ref<CM::WeaponInfo> carbine = OwnCarbine();
  carbine->AmmoAmount->Set(kRocket, 1);
  Store();
  EXPECT_EQ(DB::UseAmmo(New<RQ::UseAmmoRequestData>(kCarbine, kRocket))->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(FindWeapon(FileAccount(), kCarbine)->AmmoAmount->Get(kRocket), 0);
  // At 0 the call is refused and the amount does not go negative. No entry is added for it, so
  // spending differs here from buying, where refusals are queued.
  EXPECT_EQ(DB::UseAmmo(New<RQ::UseAmmoRequestData>(kCarbine, kRocket))->ReturnCode, ReturnCode::InternalServerError);
  ExpectQueued({"api/weapon/UseAmmo/"});
}

// ---- accessories --------------------------------------------------------------------------------

Ref<CM::AccessoryInfo> ArsenalAccessory(const char* id, int32_t itemId, int32_t quality, int32_t level) {
  auto a = New<CM::AccessoryInfo>();
  // ObjectID tells single pieces apart and has to be unique within a test; ItemID names the kind,
  // which several pieces share.
  a->ObjectID = id;
  a->ItemID = itemId;
  a->Quality = quality;
  a->Level = level;
  return a;
}

TEST_F(OfflineArsenalTest, FeedingThroughTwoThresholdsRaisesTwoLevels) {
  Account()->AccessoryInfos =
      NewList<Ref<CM::AccessoryInfo>>({ArsenalAccessory("target", 100, 1, 1), ArsenalAccessory("food", 100, 1, 1),
                                       ArsenalAccessory("kept", 100, 1, 1)});
  Store();
  auto request = New<RQ::UpgradeAccessoryRequestData>();
  request->ItemID = 100;
  request->ObjectID = "target";
  // "nobody" matches no piece. The feeding goes ahead with what it finds and counts 35 experience
  // once.
  request->ConsumeIds = NewList<Str>({"food", "nobody"});
  auto answer = DB::UpgradeAccessory(request);
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(answer->IsLocal);
  // 35 experience: 10 to leave level 1, 20 to leave level 2, 5 left; level 3 needs 100.
  EXPECT_EQ(answer->Data->AccessoryInfo->Level, 3);
  EXPECT_EQ(answer->Data->AccessoryInfo->Exp, 5);
  EXPECT_EQ(answer->Data->CashSpend, 4);
  // The starting account has 20 cash.
  EXPECT_EQ(Info()->Cash, 16);
  Ref<RS::GetAccountResponseData> file = FileAccount();
  EXPECT_EQ(FindAccessory(file, "target")->Level, 3);
  EXPECT_FALSE(FindAccessory(file, "food"));
  EXPECT_TRUE(FindAccessory(file, "kept"));
  EXPECT_EQ(file->AccountInfo->Cash, 16);
  ExpectQueued({"api/accessory/UpgradeAccessory/"});

  // At the top level: refused, nothing queued.
  FindAccessory(Account(), "target")->Level = 5;
  // The same request object with new food. The refusal has to come before anything is consumed,
  // which the check for "kept" confirms.
  request->ConsumeIds = NewList<Str>({"kept"});
  EXPECT_EQ(DB::UpgradeAccessory(request)->ReturnCode, ReturnCode::MaxUpgrade);
  EXPECT_TRUE(FindAccessory(Account(), "kept"));
  ExpectQueued({"api/accessory/UpgradeAccessory/"});
}

TEST_F(OfflineArsenalTest, SalesAreLocalAndCarryTheirCash) {
  // Prices: quality 1, type 1, level 1 -> 7 + 2 + 1; quality 2, level 2 -> 9 + 2 + 2; the charm
  // of quality 3 at level 3 is worth nothing.
  Account()->AccessoryInfos =
      NewList<Ref<CM::AccessoryInfo>>({ArsenalAccessory("a", 100, 1, 1), ArsenalAccessory("b", 100, 2, 2),
                                       ArsenalAccessory("c", 101, 3, 3), ArsenalAccessory("d", 100, 1, 1)});
  Store();
  auto many = New<RQ::SellAccessoriesRequestData>();
  many->ObjectIDs = NewList<Str>({"a", "b", "c"});
  auto sold = DB::SellAccessories(many);
  ASSERT_EQ(sold->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(sold->IsLocal);
  // 10 + 13 + 0. The charm adds nothing to the sum, and the check of the file below shows that it
  // was left with the account, not sold for 0.
  EXPECT_EQ(sold->Data->Cash, 23);
  EXPECT_EQ(Info()->Cash, 43);
  auto one = New<RQ::SellAccessoryRequestData>();
  one->ItemID = 100;
  one->ObjectID = "d";
  auto single = DB::SellAccessory(one);
  ASSERT_EQ(single->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(single->IsLocal);
  EXPECT_EQ(single->Data->Cash, 10);
  Ref<RS::GetAccountResponseData> file = FileAccount();
  // 20 at the start, 23 from the first sale and 10 from the second.
  EXPECT_EQ(file->AccountInfo->Cash, 53);
  ASSERT_EQ(file->AccessoryInfos->size(), 1u);
  EXPECT_EQ((*file->AccessoryInfos)[0]->ObjectID, "c");
  // Nothing left that sells: answered as failed, nothing queued.
  many->ObjectIDs = NewList<Str>({"c"});
  // With no piece worth anything the whole call fails, where the earlier mixed sale succeeded and
  // passed over the charm. Just the two sales that paid are in the queue.
  EXPECT_EQ(DB::SellAccessories(many)->ReturnCode, ReturnCode::InternalServerError);
  ExpectQueued({"api/accessory/SellAccessories/", "api/accessory/SellAccessory/"});
}

}  // namespace
