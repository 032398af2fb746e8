// The offline economy: reward grants, energy, the backpack, the daily gift, level-ups, tutorial
// rewards and supporter purchases, on the real offline database over a configuration built
// here, with the device clock fixed and the shared random source seeded.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/server/Nrbf.h"
#include "engine/core/DeviceTimeZone.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "services/offline/OfflineCall.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using services_test::DeviceClock;
using services_test::OfflineFixture;
namespace fs = std::filesystem;

// These short names stand for the reward kinds that the tables below repeat most. The kinds used
// less often, such as Exp, Scale or Ammo, are spelled out where they appear.
constexpr CE::RewardType kWeapon = CE::RewardType::Weapon;
constexpr CE::RewardType kEconomyCurrency = CE::RewardType::Currency;
constexpr CE::RewardType kTicket = CE::RewardType::Ticket;
constexpr CE::RewardType kMaterial = CE::RewardType::Material;

// The last two numbers are the least amount and the upper bound of a roll. The bound is exclusive,
// so 1 and 5 can roll 1 to 4. A bound of 0 means there is no range and the first number is the
// amount.
Ref<CM::RewardItem> EconomyReward(CE::RewardType type, int32_t id, int32_t min, int32_t max) {
  return New<CM::RewardItem>(type, id, min, max);
}
// Builds the list type that the grant functions take. Called with empty braces it gives an empty
// list rather than a null one, and several tests below depend on that difference.
List<Ref<CM::RewardItem>> EconomyRewards(std::initializer_list<Ref<CM::RewardItem>> items) {
  return NewList<Ref<CM::RewardItem>>(items);
}
// Makes one price entry: the level it starts at, its gold and cash prices, and how many units one
// purchase brings. The two zeros in between are fields these tests do not use.
Ref<CM::BuyInfo> EconomyPrice(int32_t levelUnlock, int32_t gold, int32_t cash, int32_t amount) {
  return New<CM::BuyInfo>(levelUnlock, gold, cash, 0, 0, amount);
}

// Shared base of the tests here. SetUp fills the global game configuration with small round
// numbers that the expected values are worked out from, and the Saved functions decode the record
// files again, so a test can tell what was written from what merely changed in memory. The
// configuration, the clock and the weapon hook are process-wide, so a test may edit them freely
// but must not expect its own copy.
class OfflineEconomyTest : public OfflineFixture {
 protected:
  // Undoes the two global changes made on top of the base fixture before the base cleans up. A
  // hook left in place would make rifle 1 count as owned in later tests, and a clock left advanced
  // would shift their dates.
  void TearDown() override {
    ConfigDataHelper::CheckExistWeapon = nullptr;
    DeviceClock::ticks = start_;
    OfflineFixture::TearDown();
  }
  // The base must run first: it provides the configuration object edited below and the clock value
  // remembered here. Seeding the shared random source makes the rolled amounts the same in each
  // run.
  void SetUp() override {
    OfflineFixture::SetUp();
    start_ = DeviceClock::ticks.load();
    RandomStream::Shared().Seed(31);
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    // The energy numbers the later cases rely on: a cap of 10, one point per 300 seconds, 3 ad
    // refills a day, and 50 gold for 5 energy.
    config->EnergyConfig = New<CM::EnergyConfig>(10, 300, 3, 50, 5, 2);
    // A rocket launcher (not a primary) with a rocket and a grenade stock, and a primary rifle.
    auto launcher = New<CM::Weapon>();
    launcher->Id = 20;
    // The cash price doubles as the compensation for an owned weapon: a grant that reports two
    // owned launchers pays 2 x 300.
    launcher->CashPrice = 300;
    auto rockets = New<CM::Ammo>();
    rockets->AmmoType = CE::AmmoType::Rocket;
    rockets->BuyInfo = EconomyPrice(0, 0, 0, 0);
    // The default ammunition is what a newly granted weapon starts with, before any ammunition
    // kept for it at account level is added. The prices in these entries stay at zero because no
    // test buys ammunition.
    rockets->BuyInfo->DefaultAmmo = 4;
    auto grenades = New<CM::Ammo>();
    grenades->AmmoType = CE::AmmoType::Grenade;
    grenades->BuyInfo = EconomyPrice(0, 0, 0, 0);
    grenades->BuyInfo->DefaultAmmo = 2;
    launcher->AmmoInfos = NewList<Ref<CM::Ammo>>({rockets, grenades});
    auto rifle = New<CM::Weapon>();
    rifle->Id = 1;
    rifle->CashPrice = 100;
    // The rifle's list holds the same rocket object as the launcher's, so editing that entry for
    // one weapon would change it for the other.
    rifle->AmmoInfos = NewList<Ref<CM::Ammo>>({rockets});
    config->Weapons->push_back(launcher);
    config->Weapons->push_back(rifle);
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    // The launcher is left out of the primaries on purpose, which lets the ammunition test give it
    // rockets.
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({1});
    auto turret = New<CM::Turret>();
    turret->Id = 3;
    turret->CashPrice = 70;
    config->Turrets = NewList<Ref<CM::Turret>>({turret});
    config->ConnectionConfig = New<CM::ConnectionConfig>();
    auto avatar = New<CM::AvatarItem>();
    avatar->Id = 40;
    config->ConnectionConfig->AvatarItems = NewList<Ref<CM::AvatarItem>>({avatar});
    // Ticket 7 calls no supporter; ticket 8 calls one (priced by supporter level).
    auto ticket = [](int32_t id) {
      auto t = New<CM::Ticket>();
      t->Id = id;
      // The key is the lowest level the entry applies to. Level 9 still buys at the level 1 price
      // of 10 gold or 2 cash, and level 10 moves to 30 gold or 5 cash.
      t->BuyInfoWithLevel = NewMap<int32_t, Ref<CM::BuyInfo>>();
      t->BuyInfoWithLevel->Add(1, EconomyPrice(1, 10, 2, 1));
      t->BuyInfoWithLevel->Add(10, EconomyPrice(10, 30, 5, 1));
      return t;
    };
    config->Tickets = NewList<Ref<CM::Ticket>>({ticket(7), ticket(8)});
    (*config->Tickets)[1]->TicketAttribute = New<CM::TicketAttribute>();
    (*config->Tickets)[1]->TicketAttribute->InfantryCall = 1;
    // The material has two prices. Bought directly it comes in packs of 5 for 20 gold or 3 cash;
    // bought for an upgrade it costs 15 gold for each single unit.
    auto material = New<CM::Material>();
    material->Id = 2;
    material->BuyInfoWithLevel = NewMap<int32_t, Ref<CM::BuyInfo>>();
    material->BuyInfoWithLevel->Add(1, EconomyPrice(1, 20, 3, 5));
    material->GoldUpgradeItemWithLevel = NewMap<int32_t, int32_t>();
    material->GoldUpgradeItemWithLevel->Add(1, 15);
    config->Materials = NewList<Ref<CM::Material>>({material});
    // Levels 4 and 5 need 100 and 200 experience; both pay gold, level 5 also a ticket.
    config->LevelUpRewards = NewList<Ref<CM::LevelUpReward>>(
        {New<CM::LevelUpReward>(4, 4, 100, EconomyRewards({EconomyReward(kEconomyCurrency, 1, 30, 0)})),
         New<CM::LevelUpReward>(
             5, 5, 200, EconomyRewards({EconomyReward(kEconomyCurrency, 1, 70, 0), EconomyReward(kTicket, 7, 2, 0)}))});
    // Offline gift of day d: d + 1 gold; backup: d + 1 cash. Day 3 offers the rifle, which the
    // account owns. Day 5 is a reward not rolled yet (quantity 0 shown as its least amount).
    auto offline = NewMap<int32_t, List<Ref<CM::RewardItem>>>();
    auto backup = NewMap<int32_t, List<Ref<CM::RewardItem>>>();
    // Making each amount the day plus one lets a test read the paid day from the balance: 17 gold
    // can only be day 16. Gold shows that the offline table paid and cash that the backup table
    // did.
    for (int32_t day = 0; day <= 20; ++day) {
      offline->Add(day, EconomyRewards({EconomyReward(kEconomyCurrency, 1, day + 1, 0)}));
      backup->Add(day, EconomyRewards({EconomyReward(kEconomyCurrency, 2, day + 1, 0)}));
    }
    // Replaces the gold of day 3 with a weapon the hook below reports as owned, which is what
    // sends the claim to the backup table, where day 3 is worth 4 cash.
    offline->Set(3, EconomyRewards({EconomyReward(kWeapon, 1, 1, 0)}));
    // The first table is left empty, so whatever a claim pays in these tests comes from the backup
    // or the offline table.
    config->DailyGiftConfig = New<CM::DailyGiftConfig>(NewMap<int32_t, List<Ref<CM::RewardItem>>>(), backup, offline);
    // The gift claim asks this hook whether the account has a weapon. It is a plain function
    // pointer, hence the static function, and TearDown clears it.
    ConfigDataHelper::CheckExistWeapon = &OwnsRifle;
    config->BattleConfig = New<CM::BattleConfig>();
    config->BattleConfig->TutorialConfig = New<CM::TutorialConfig>();
    config->BattleConfig->TutorialConfig->MenuRewards =
        EconomyRewards({EconomyReward(kEconomyCurrency, 1, 25, 0), EconomyReward(CE::RewardType::Exp, 0, 5, 0)});
    // The step an account moves to when a ticket is equipped during the tutorial; EquippingToggles
    // expects this 6.
    config->BattleConfig->TutorialConfig->EquipTicketStepId = 6;
    auto more = New<CM::BuyMoreSupporterConfig>();
    // Each key is the score from which its price holds, so 4999 still costs 20 and 5000 costs 40.
    more->GoldPurchaseInfantryWithScore = NewMap<int32_t, int32_t>();
    more->GoldPurchaseInfantryWithScore->Add(0, 10);
    more->GoldPurchaseInfantryWithScore->Add(1000, 20);
    more->GoldPurchaseInfantryWithScore->Add(5000, 40);
    more->GoldPurchaseRepairKit = 15;  // no stepped table: the fixed price
    more->GoldPurchaseNapalmWithScore = NewMap<int32_t, int32_t>();
    more->GoldPurchaseNapalmWithScore->Add(100, 5);  // nothing at or below a score under 100
    // A price of 0 means the item is not for sale, not that it is free; the purchase is refused as
    // an invalid argument.
    more->GoldPurchaseBzk = 0;
    config->BuyMoreSupporterConfig = more;
  }
  // Only the rifle counts as owned, whatever the account in the test really holds.
  static bool OwnsRifle(int32_t weaponId) { return weaponId == 1; }

  // The account as the file holds it.
  Ref<RS::GetAccountResponseData> SavedAccount() {
    return ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetAccountResponseData>>(ReadRecordFile("Data2.dat"));
  }
  Ref<RS::GetBackpackItemsResponseData> SavedBackpack() {
    return ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetBackpackItemsResponseData>>(
        ReadRecordFile("Data4.dat"));
  }
  Ref<RS::GetEnergyResponseData> SavedEnergy() {
    return ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetEnergyResponseData>>(ReadRecordFile("Data1.dat"));
  }
  Ref<RS::GetDailyGiftResponseData> SavedGift() {
    return ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetDailyGiftResponseData>>(ReadRecordFile("Data6.dat"));
  }
  // Undoes the outer of two layers. The file is an NRBF stream holding one byte array, and that
  // array is the protobuf message the callers above decode. Reading from disk each time keeps the
  // database's cached objects out of the comparison.
  Bytes ReadRecordFile(const std::string& name) {
    std::vector<uint8_t> stream = ReadFile(name);
    return Nrbf::ReadByteArray(std::span<const uint8_t>(stream));
  }
  // The default account, cached and written.
  Ref<CM::AccountInfo> Account() { return DB::NeedAccount()->AccountInfo; }
  // A running subscription that adds `more` to the energy cap (none for 0), kept in the
  // account's file, as a purchase leaves it.
  void GiveEnergyBonus(int32_t more) {
    // Returning here leaves the account untouched, so cases without a bonus do not even create its
    // file.
    if (more == 0) return;
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    // Two keys tie the records together. The text "vip" leads from the account's subscription to
    // this store product, and the number 90 leads from the product to the rewards that carry the
    // bonus. If either differs, the cap stays at 10.
    auto product = New<CM::StoreProduct>();
    product->ID = 90;
    product->IndipendentID = Str("vip");
    config->StoreProductConfig = New<CM::StoreProductConfig>(NewList<Ref<CM::StoreProduct>>({product}));
    auto reward = New<CM::IAPProduct>();
    reward->ItemID = 90;
    // The bonus travels as a Scale reward with id 7, and its amount is the number of points added
    // to the cap: 3 here gives a cap of 13.
    reward->Rewards = EconomyRewards({EconomyReward(CE::RewardType::Scale, 7, more, 0)});
    config->IAPProductConfig = New<CM::IAPProductConfig>();
    config->IAPProductConfig->Config = NewList<Ref<CM::IAPProduct>>({reward});
    // Subscription ends are kept in milliseconds since the Unix epoch, while the clock counts
    // ticks. The 86400000 added below is one day, so the subscription is still running at the
    // fixed time of the test.
    const int64_t nowMs = (Now().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    Account()->SubAmount = NewMap<Str, List<Ref<CM::SubscriptionStatus>>>();
    Account()->SubAmount->Add(
        Str("vip"), NewList<Ref<CM::SubscriptionStatus>>({New<CM::SubscriptionStatus>(nowMs + 86400000, false)}));
    // The save matters because the energy tests reset the database afterwards, and a bonus that
    // existed only in memory would be gone by the time the cap is computed.
    DB::SaveUserData(DB::GetAccountResponseData, false);
  }
  // Lists the API paths of the calls waiting to be sent, in queue order, so one comparison checks
  // the number, the kind and the order of the calls.
  std::vector<std::string> QueuedPaths() {
    std::vector<std::string> paths;
    for (const auto& call : DB::CallQueue()) paths.push_back(call->apiName.Value());
    return paths;
  }
  // Moves the device clock forward without waiting. Records already written keep their old times,
  // which is how the tests make days or refill intervals pass.
  static void Advance(double seconds) {
    DeviceClock::ticks += static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond);
  }
  static DateTime Now() { return DateTime::UtcNow(); }

  int64_t start_ = 0;
};

// ---- reward grants

TEST_F(OfflineEconomyTest, MostRewardsAddTheConfiguredAmountWhateverTheRoll) {
  // Loads the account and the backpack first, so the grants below work on known default records:
  // 500 gold, 20 cash and no tickets.
  Account();
  DB::NeedBackpack();
  // Holding ticket 9 beforehand separates the two ticket rules below. A new ticket takes the
  // rolled amount, whereas a held one grows by the configured 1 and ends at 2.
  DB::StaticAddItemProcess(EconomyRewards({EconomyReward(kTicket, 9, 1, 1)}));  // ticket 9 held once
  DB::StaticAddItemProcess(EconomyRewards({
      EconomyReward(kEconomyCurrency, 1, 100, 200),     // +100 gold, not the roll
      EconomyReward(CE::RewardType::Scale, 2, 3, 0),    // +3 cash
      EconomyReward(CE::RewardType::Exp, 0, 40, 90),    // +40 experience
      EconomyReward(kTicket, 7, 1, 5),                  // new: the rolled amount, 1 to 4
      EconomyReward(kTicket, 9, 1, 5),                  // held: +1
      EconomyReward(CE::RewardType::Booster, 3, 5, 0),  // not granted offline
      EconomyReward(CE::RewardType::Avatar, 40, 1, 0),  // a configured avatar
      EconomyReward(CE::RewardType::Avatar, 41, 1, 0),  // an unknown one
  }));
  // Runs the same checks on the cached account and on the file, because a grant has to reach both.
  // Gold goes from 500 to 600 and cash from 20 to 23.
  for (const Ref<RS::GetAccountResponseData>& account : {DB::GetAccountResponseData, SavedAccount()}) {
    EXPECT_EQ(account->AccountInfo->Gold, 600);
    EXPECT_EQ(account->AccountInfo->Cash, 23);
    EXPECT_EQ(account->AccountInfo->Exp, 40);
    // One entry out of two avatar rewards: id 41 is not among the configured avatars and is
    // dropped without failing the rest of the list.
    EXPECT_EQ(*account->AccountInfo->AvatarAndBorder, std::vector<int32_t>{40});
  }
  Ref<RS::GetBackpackItemsResponseData> backpack = SavedBackpack();
  ASSERT_EQ(backpack->TicketInfos->size(), 2u);
  // Tickets keep the order in which they were first granted, so the one held before comes ahead of
  // the new one.
  EXPECT_EQ((*backpack->TicketInfos)[0]->Id, 9);
  EXPECT_EQ((*backpack->TicketInfos)[0]->Amount, 2);
  EXPECT_EQ((*backpack->TicketInfos)[1]->Id, 7);
  EXPECT_GE((*backpack->TicketInfos)[1]->Amount, 1);
  EXPECT_LE((*backpack->TicketInfos)[1]->Amount, 4);
  EXPECT_EQ((*backpack->TicketInfos)[1]->State, CE::TicketState::None);
  // The flag is checked on the cached record and not on the file, since it does not survive a save
  // and a read, as the backpack read test below shows.
  EXPECT_TRUE((*DB::GetBackpackItemsResponseData->TicketInfos)[1]->IsNew);
  // Grants are not calls of their own: nothing is queued.
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_TRUE(errors_.empty());
}

// One grant of a weapon or turret and the account after it. A negative amount stands for copies
// the account already has: they pay cash instead of adding an item.
struct OwnedCase {
  const char* name;
  CE::RewardType type;
  int32_t id, min, max;
  int64_t cash;  // cash after the grant (the default account has 20)
  size_t weapons, turrets;
};

// Adds the case table to the shared configuration; each case runs on a fresh SetUp.
class OwnedItemRewardTest : public OfflineEconomyTest, public ::testing::WithParamInterface<OwnedCase> {};

// Checks cash and item counts together, because a grant should change one or the other:
// compensation leaves the counts alone, and a new item leaves the cash alone.
TEST_P(OwnedItemRewardTest, AnOwnedWeaponOrTurretPaysItsCashPrice) {
  const OwnedCase& c = GetParam();
  Account();
  DB::StaticAddItemProcess(EconomyRewards({EconomyReward(c.type, c.id, c.min, c.max)}));
  Ref<RS::GetAccountResponseData> saved = SavedAccount();
  EXPECT_EQ(saved->AccountInfo->Cash, c.cash);
  EXPECT_EQ(saved->WeaponInfos->size(), c.weapons);
  EXPECT_EQ(saved->TurretInfos->size(), c.turrets);
}

// The default account has 20 cash, one weapon and one turret. An amount of -2 for launcher 20 pays
// 2 x 300 and gives 620; -1 for turret 3 pays 70 and gives 90. An amount of 0 does nothing, and
// weapon 99 has no configuration to take a price from. Positive amounts add items, so two turrets
// make three.
INSTANTIATE_TEST_SUITE_P(Cases, OwnedItemRewardTest,
                         ::testing::Values(OwnedCase{"weaponTwiceOwned", kWeapon, 20, -2, 0, 620, 1, 1},
                                           OwnedCase{"weaponZero", kWeapon, 20, 0, 0, 20, 1, 1},
                                           OwnedCase{"unknownWeapon", kWeapon, 99, -1, 0, 20, 1, 1},
                                           OwnedCase{"newWeapon", kWeapon, 20, 1, 0, 20, 2, 1},
                                           OwnedCase{"turretOwned", CE::RewardType::Turret, 3, -1, 0, 90, 1, 1},
                                           OwnedCase{"twoTurrets", CE::RewardType::Turret, 3, 2, 0, 20, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, AmmunitionWaitsAtAccountLevelUntilItsWeaponIsGranted) {
  // The ammunition rewards name the weapon by its id, 20, so they have nowhere to go until that
  // weapon exists in the account.
  Account();
  // The rifle is owned but has no rocket entry; the launcher is not owned yet.
  DB::StaticAddItemProcess(
      EconomyRewards({EconomyReward(CE::RewardType::Ammo, 20, 6, 0), EconomyReward(CE::RewardType::Ammo, 20, 3, 0)}));
  // Both rewards add up under the weapon's id: 6 + 3 = 9.
  EXPECT_EQ(SavedAccount()->AccountInfo->AmmoAmount->Get(20), 9);
  DB::StaticAddItemProcess(EconomyRewards({EconomyReward(kWeapon, 20, 1, 0)}));
  Ref<RS::GetAccountResponseData> saved = SavedAccount();
  // Once handed over, the waiting amount must be gone, or the next grant of the weapon would pay
  // it out again. Either a missing map or a map without the key will do.
  EXPECT_TRUE(!saved->AccountInfo->AmmoAmount || !saved->AccountInfo->AmmoAmount->ContainsKey(20));
  const Ref<CM::WeaponInfo>& launcher = (*saved->WeaponInfos)[1];
  EXPECT_EQ(launcher->WeaponID, 20);
  EXPECT_EQ(launcher->WeaponState, CE::WeaponState::None);
  // The 4 rockets the launcher starts with plus the 9 that waited. Grenades get just their default
  // of 2, so the waiting ammunition goes to the rocket entry alone.
  EXPECT_EQ(launcher->AmmoAmount->Get(static_cast<int32_t>(CE::AmmoType::Rocket)), 13);
  EXPECT_EQ(launcher->AmmoAmount->Get(static_cast<int32_t>(CE::AmmoType::Grenade)), 2);
  // The first eleven times are the moment of the grant and the twelfth lies 1000 minutes back.
  // Lists shorter than this would break code that indexes a weapon's upgrades by position.
  std::vector<DateTime> times(11, Now());
  times.push_back(Now().AddMinutes(-1000));
  EXPECT_EQ(*launcher->UpgradeTime, times);
  EXPECT_EQ(*launcher->AccessoryLevel, std::vector<int32_t>(11, 0));
  EXPECT_EQ(*launcher->Ads, std::vector<int32_t>(12, 0));
  // A rocket reward for the owned launcher now goes into it.
  DB::StaticAddItemProcess(EconomyRewards({EconomyReward(CE::RewardType::Ammo, 20, 5, 0)}));
  EXPECT_EQ((*SavedAccount()->WeaponInfos)[1]->AmmoAmount->Get(static_cast<int32_t>(CE::AmmoType::Rocket)), 18);
}

TEST_F(OfflineEconomyTest, TheFilesSavedFollowTheKindsOfReward) {
  // Loading the three records writes their default files. They are then deleted while the cached
  // records stay, so a file that exists later must come from the grant being tested.
  Account();
  DB::NeedEnergy();
  DB::NeedBackpack();
  fs::remove(File("Data1.dat"));
  fs::remove(File("Data2.dat"));
  fs::remove(File("Data4.dat"));
  // Currency belongs to the account, so the backpack and energy files must not come back.
  DB::StaticAddItemProcess(EconomyRewards({EconomyReward(kEconomyCurrency, 1, 5, 0)}));
  EXPECT_TRUE(fs::exists(File("Data2.dat")));
  EXPECT_FALSE(fs::exists(File("Data4.dat")));
  EXPECT_FALSE(fs::exists(File("Data1.dat")));
  DB::StaticAddItemProcess(
      EconomyRewards({EconomyReward(kMaterial, 2, 3, 0), EconomyReward(CE::RewardType::Energy, 0, 4, 0)}));
  EXPECT_EQ((*SavedBackpack()->MaterialInfos)[0]->Amount, 3);
  // The default energy is already at the cap of 10, and the reward still adds its full 4.
  EXPECT_EQ(SavedEnergy()->Amount, 14);  // energy rewards are not capped
  // An empty list saves nothing at all.
  fs::remove(File("Data2.dat"));
  // The account file was removed just above; if it reappeared, the grant would have saved without
  // having changed anything.
  DB::StaticAddItemProcess(EconomyRewards({}));
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

TEST_F(OfflineEconomyTest, TheQuantityRoll) {
  // Each entry covers one kind of range: no upper bound, an upper bound below the least amount,
  // equal bounds, and a real range. The null at the end must be skipped rather than read.
  auto fixed = EconomyReward(kEconomyCurrency, 1, 7, 0);
  auto reversed = EconomyReward(kEconomyCurrency, 1, 9, 3);
  // A recognisable value that must survive, since a reversed range is left as it is.
  reversed->Quantity = 42;
  auto same = EconomyReward(kEconomyCurrency, 1, 5, 5);
  auto range = EconomyReward(kEconomyCurrency, 1, 2, 4);
  List<Ref<CM::RewardItem>> list = EconomyRewards({fixed, reversed, same, range, nullptr});
  // A second argument of 0 asks for a roll. The range from 2 to 4 can give 2 or 3 but not 4,
  // because the upper bound is exclusive.
  DB::SetRewardQuantity(list, 0);
  EXPECT_EQ(fixed->Quantity, 7);
  EXPECT_EQ(reversed->Quantity, 42);
  EXPECT_EQ(same->Quantity, 5);
  EXPECT_TRUE(range->Quantity == 2 || range->Quantity == 3);
  // A number other than 0 replaces the configured amount, so the entry that gave 7 now gives 11.
  DB::SetRewardQuantity(list, 11);
  EXPECT_EQ(fixed->Quantity, 11);
}

TEST_F(OfflineEconomyTest, BattleMaterialsAreCountedWithoutASave) {
  // No backpack was loaded first, so the first call has to set one up by itself. The same material
  // is then added to its entry, 2 + 5 = 7, and a different id opens a second entry.
  DB::HandleMaterialChange(3, 2);
  DB::HandleMaterialChange(3, 5);
  DB::HandleMaterialChange(1, 1);
  const auto& materials = *DB::GetBackpackItemsResponseData->MaterialInfos;
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0]->Id, 3);
  EXPECT_EQ(materials[0]->Amount, 7);
  EXPECT_FALSE(materials[0]->IsNew);
  EXPECT_FALSE(SavedBackpack()->MaterialInfos);  // only the empty default was written
}

// ---- energy

struct RefillCase {
  const char* name;
  int32_t amount;
  double elapsed;  // seconds since the last refill
  int32_t expectedAmount;
  double expectedLastAgo;  // seconds between the new last refill and now
  int32_t more = 0;        // the subscription bonus to the cap of 10
};

// Runs the refill cases; the configuration's 300-second interval and cap of 10 apply to each of
// them.
class EnergyRefillTest : public OfflineEconomyTest, public ::testing::WithParamInterface<RefillCase> {};

// The elapsed time is turned into whole points, and the time of the last refill moves on by just
// the intervals used, so the unused seconds count towards the next point. Reaching the cap sets
// that time to now instead.
TEST_P(EnergyRefillTest, TheReadRefillsOnePointPerInterval) {
  const RefillCase& c = GetParam();
  GiveEnergyBonus(c.more);
  DateTime last = Now().AddSeconds(-c.elapsed);
  DB::SaveEnergyData(New<RS::GetEnergyResponseData>(c.amount, 1, last), false);
  // Drops the cached records, so the read has to work from the files written above, as it would
  // after a restart.
  DB::ResetState();
  auto answer = DB::GetEnergy();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The refill is written back by the read itself; otherwise the same points would be granted
  // again after a restart.
  for (const Ref<RS::GetEnergyResponseData>& energy : {answer->Data, SavedEnergy()}) {
    EXPECT_EQ(energy->Amount, c.expectedAmount);
    EXPECT_EQ(energy->LastTimeGetEnergy, Now().AddSeconds(-c.expectedLastAgo));
  }
  // Reading energy is not something the server needs to hear about, so it must leave the queue
  // empty.
  EXPECT_TRUE(DB::CallQueue().empty());
}

// With 1000 seconds, 4 energy gains three points for 900 seconds and keeps 100. An interval has to
// be exceeded: 300 seconds give nothing and 301 give one point with 1 second left. From 9, three
// points would make 12, which is cut to 10, but fits under a cap of 13 with a bonus of 3; from 11
// they would make 14 and are cut to 13.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyRefillTest,
                         ::testing::Values(RefillCase{"threePoints", 4, 1000, 7, 100},
                                           RefillCase{"cappedAtMax", 9, 1000, 10, 0},
                                           RefillCase{"exactlyOneInterval", 4, 300, 4, 300},
                                           RefillCase{"justOverOneInterval", 4, 301, 5, 1},
                                           RefillCase{"fullRestartsTheClock", 10, 900, 10, 0},
                                           RefillCase{"fillsTheBonusToo", 9, 1000, 12, 100, 3},
                                           RefillCase{"cappedAtMaxPlusBonus", 11, 1000, 13, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, ANewDayRestoresTheAdRefills) {
  // Starts with no ad refills left. What counts is the change of date, not a full 24 hours: ten
  // hours are enough here because midnight lies between them.
  DB::SaveEnergyData(New<RS::GetEnergyResponseData>(5, 0, Now().AddHours(-10)), false);
  DB::ResetState();
  EXPECT_EQ(DB::GetEnergy()->Data->AdRemain, 3);  // 09:30 minus 10 h is yesterday
  // Edits the cached record without a reset, since the next read works on it. Nine hours back is
  // still the same date, so the used-up refills must stay at 0.
  DB::GetEnergyResponseData->AdRemain = 0;
  DB::GetEnergyResponseData->LastTimeGetEnergy = Now().AddHours(-9);
  EXPECT_EQ(DB::GetEnergy()->Data->AdRemain, 0);  // 00:30 today
}

// ---- backpack reads

TEST_F(OfflineEconomyTest, BackpackReadsCopyTheFileAtEveryCall) {
  // Saving also makes this the cached backpack, which the next step then empties to prove where
  // the answer comes from.
  DB::SaveBackpackData(New<RS::GetBackpackItemsResponseData>(
      NewList<Ref<CM::TicketInfo>>({New<CM::TicketInfo>(7, 3, CE::TicketState::Equipped, true)}),
      NewList<Ref<CM::MaterialInfo>>({New<CM::MaterialInfo>(2, 9)})));
  DB::GetBackpackItemsResponseData->TicketInfos->clear();  // not in the file: the read rereads it
  auto items = DB::GetBackpackItems();
  ASSERT_TRUE(items);
  EXPECT_TRUE(items->IsLocal);
  EXPECT_EQ(items->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(items->Data->TicketInfos->size(), 1u);
  const Ref<CM::TicketInfo>& ticket = (*items->Data->TicketInfos)[0];
  EXPECT_EQ(ticket->Amount, 3);
  EXPECT_EQ(ticket->State, CE::TicketState::Equipped);
  // Saved as true and read back as false: the mark for new items lasts only as long as the record
  // in memory.
  EXPECT_FALSE(ticket->IsNew);
  // The answer must hold its own objects. If it shared them with the cache, a caller changing its
  // copy would silently change the player's stock.
  EXPECT_NE(ticket.Get(), (*DB::GetBackpackItemsResponseData->TicketInfos)[0].Get());
  EXPECT_EQ((*items->Data->MaterialInfos)[0]->Amount, 9);
  // The second way to read tickets is checked against the same stock.
  auto tickets = DB::GetTicket();
  ASSERT_TRUE(tickets);
  EXPECT_EQ((*tickets->Data->TicketInfos)[0]->Id, 7);
  EXPECT_TRUE(DB::CallQueue().empty());
}

// ---- daily gift

TEST_F(OfflineEconomyTest, TheGiftCycleMovesOnOnlyAfterAClaim) {
  // Goes through the public read each time, because the read is also what moves the cycle on.
  auto read = [] { return DB::GetDailyGift21()->Data; };
  EXPECT_EQ(read()->Current, 0);
  EXPECT_EQ(SavedGift()->Max, -1);
  // Unclaimed days do not advance the cycle.
  Advance(86400);
  EXPECT_EQ(read()->Current, 0);
  // Marks the gift as claimed directly in the record and saves it, which allows the cycle to be
  // tested without paying a reward.
  DB::GetDailyGiftResponseData->Claim = true;
  DB::SaveDailyGiftData(DB::GetDailyGiftResponseData, false);
  EXPECT_TRUE(read()->Claim);  // the same day
  // Three days pass at once. The cycle counts claims rather than calendar days, so the player
  // misses no gift by staying away.
  Advance(3 * 86400);
  Ref<RS::GetDailyGiftResponseData> rolled = read();
  EXPECT_EQ(rolled->Current, 1);  // one step, however many days passed
  EXPECT_FALSE(rolled->Claim);
  // The roll is written to the file with today's date, so a second read on the same day does not
  // roll again.
  EXPECT_EQ(SavedGift()->LastDate, Now().Date());
  EXPECT_TRUE(DB::CallQueue().empty());
}

// The day roll compares the UTC date with the device's local one, so it follows the player's
// time zone: the record was last rolled on 14 March (UTC) and that day's gift was claimed.
struct GiftZoneCase {
  const char* name;
  double hoursEast;
  DateTime utc;
  int localHour;
  bool rolled;
};

// Adds a time zone to the clock, which the tests set by hand for each case.
class GiftTimeZoneTest : public OfflineEconomyTest, public ::testing::WithParamInterface<GiftZoneCase> {
 protected:
  void TearDown() override {
    // The zone override is global as well, so the process's own zone has to be back before the
    // next test runs.
    DeviceTimeZone::UseProcessZone();
    OfflineEconomyTest::TearDown();
  }
};

TEST_P(GiftTimeZoneTest, TheCycleMovesOnAtTheFirstReadOfALaterLocalDay) {
  const GiftZoneCase& c = GetParam();
  // The zone is set before the first read, so the record is made under the same zone as the later
  // one. At 09:30 UTC it is still 14 March locally in each of the zones used here.
  DeviceTimeZone::SetUtcOffset(TimeSpan::FromHours(c.hoursEast));
  DeviceClock::ticks = DateTime(2026, 3, 14, 9, 30, 0, 0, DateTimeKind::Utc).Ticks();
  DB::GetDailyGift21();
  DB::GetDailyGiftResponseData->Claim = true;
  DB::SaveDailyGiftData(DB::GetDailyGiftResponseData, false);
  // Makes the later read start from the saved record, so the comparison uses the stored date and
  // not one left in memory.
  DB::ResetState();
  DeviceClock::ticks = c.utc.Ticks();
  // Confirms that the zone override took effect; without this a wrong offset could let a case pass
  // by accident.
  EXPECT_EQ(DateTime::Now().Hour(), c.localHour);
  Ref<RS::GetDailyGiftResponseData> gift = DB::GetDailyGift21()->Data;
  // A roll does two things together: it moves the cycle one step and opens the new gift for
  // claiming. Without a roll both stay as they were.
  EXPECT_EQ(gift->Current, c.rolled ? 1 : 0);
  EXPECT_EQ(gift->Claim, !c.rolled);
}

// In these cases the cycle moves when both the UTC day and the local day have passed 14 March.
// Five hours behind, 02:00 UTC on the 15th is still 21:00 on the 14th, so nothing moves; at 06:00
// UTC it is 01:00 on the 15th and the cycle moves. Nine hours ahead, 20:00 UTC on the 14th is
// already 05:00 on the 15th locally, yet the cycle waits until the UTC day changes too.
INSTANTIATE_TEST_SUITE_P(
    Zones, GiftTimeZoneTest,
    ::testing::Values(
        GiftZoneCase{"UtcAfterMidnight", 0, DateTime(2026, 3, 15, 2, 0, 0, 0, DateTimeKind::Utc), 2, true},
        GiftZoneCase{"BehindBeforeItsMidnight", -5, DateTime(2026, 3, 15, 2, 0, 0, 0, DateTimeKind::Utc), 21, false},
        GiftZoneCase{"BehindAfterItsMidnight", -5, DateTime(2026, 3, 15, 6, 0, 0, 0, DateTimeKind::Utc), 1, true},
        // Its local day changed, but the UTC day is still the one of the last roll.
        GiftZoneCase{"AheadOnTheSameUtcDay", 9, DateTime(2026, 3, 14, 20, 0, 0, 0, DateTimeKind::Utc), 5, false},
        GiftZoneCase{"AheadOnTheNextUtcDay", 9, DateTime(2026, 3, 15, 0, 30, 0, 0, DateTimeKind::Utc), 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- energy purchase

struct BuyEnergyCase {
  const char* name;
  int32_t amount;
  int64_t gold;
  ReturnCode code;
  int32_t expectedAmount;
  bool clockRestarts;
  int32_t more = 0;  // the subscription bonus to the cap of 10
};

// Runs the purchase cases, with and without the subscription bonus.
class BuyEnergyTest : public OfflineEconomyTest, public ::testing::WithParamInterface<BuyEnergyCase> {};

// Checks the answer, the queue and both files for each case. A refusal still carries the current
// energy in its answer, but must queue nothing and take no gold.
TEST_P(BuyEnergyTest, APurchaseAddsEnergyForGold) {
  const BuyEnergyCase& c = GetParam();
  GiveEnergyBonus(c.more);
  Account()->Gold = c.gold;
  DB::SaveUserData(DB::GetAccountResponseData, false);
  // 120 seconds is less than one refill interval, so no point comes from waiting and the change in
  // energy is the purchase alone.
  DateTime last = Now().AddSeconds(-120);
  DB::SaveEnergyData(New<RS::GetEnergyResponseData>(c.amount, 3, last), false);
  DB::ResetState();  // as in a fresh process: the purchase reads the files itself
  auto answer = DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu")));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, c.code);
  ASSERT_TRUE(answer->Data);
  EXPECT_EQ(answer->Data->Amount, c.expectedAmount);
  // The refill clock restarts only when the purchase reaches the cap. Below it the old time is
  // kept, so the player does not lose the 120 seconds already waited.
  DateTime expectedLast = c.clockRestarts ? Now() : last;
  EXPECT_EQ(answer->Data->DateTime, expectedLast);
  bool ok = c.code == ReturnCode::OK;
  EXPECT_EQ(QueuedPaths(), ok ? std::vector<std::string>{"api/account/BuyEnergy/"} : std::vector<std::string>{});
  EXPECT_EQ(SavedEnergy()->Amount, c.expectedAmount);
  EXPECT_EQ(SavedEnergy()->LastTimeGetEnergy, expectedLast);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, ok ? c.gold - 50 : c.gold);
}

// Each purchase costs 50 gold and adds 5 energy up to the cap. From 9 the sum of 14 is cut to 10;
// from 4 it gives 9 and the clock runs on; 49 gold is one short. With a bonus of 3 the cap is 13,
// so a player at 10 can still buy and 15 is cut to 13.
INSTANTIATE_TEST_SUITE_P(Cases, BuyEnergyTest,
                         ::testing::Values(BuyEnergyCase{"capped", 9, 60, ReturnCode::OK, 10, true},
                                           BuyEnergyCase{"belowMax", 4, 50, ReturnCode::OK, 9, false},
                                           BuyEnergyCase{"full", 10, 500, ReturnCode::FullEnergy, 10, false},
                                           BuyEnergyCase{"goldShort", 4, 49, ReturnCode::NotEnoughGold, 4, false},
                                           // The cap is the maximum plus the subscription's bonus.
                                           BuyEnergyCase{"atMaxBelowBonusCap", 10, 50, ReturnCode::OK, 13, true, 3},
                                           BuyEnergyCase{"fullWithBonus", 13, 500, ReturnCode::FullEnergy, 13, false,
                                                         3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, WithoutAnEnergyConfigurationAPurchaseAnswers500) {
  // Account and energy are loaded while the configuration is still there, so the purchase itself
  // is the first thing to miss it.
  Account();
  DB::NeedEnergy();
  ConfigDataHelper::GetGameConfig()->EnergyConfig = nullptr;
  auto answer = DB::BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Game")));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_FALSE(answer->Data);
  EXPECT_TRUE(DB::CallQueue().empty());
}

// ---- level-up rewards

struct LevelCase {
  const char* name;
  int32_t exp;
  ReturnCode code;
  int32_t level, remaining;
  int64_t gold;  // the default account starts with 500
  int32_t tickets;
};

// Runs the climb from level 3 with different amounts of experience.
class LevelUpTest : public OfflineEconomyTest, public ::testing::WithParamInterface<LevelCase> {};

// Each level takes its cost from the experience, and the climb goes on while the rest covers the
// next level. The rewards of the levels reached are merged and granted together.
TEST_P(LevelUpTest, TheLevelRisesAsFarAsTheExperienceReaches) {
  const LevelCase& c = GetParam();
  // Account returns the cached record, so these edits apply at once; the save then puts the file
  // in the same state, which the refusal case needs for its comparison with the file.
  Ref<CM::AccountInfo> info = Account();
  info->Level = 3;
  info->Exp = c.exp;
  DB::SaveUserData(DB::GetAccountResponseData, false);
  auto answer = DB::LevelUpRewardWithApp(New<RQ::LevelUpRewardAsyncWithAppRequestData>(Str("")));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, c.code);
  // A claim that grants is queued; the rule's refusal grants nothing here or on the server's copy,
  // and is not.
  EXPECT_EQ(QueuedPaths(), c.code == ReturnCode::OK ? std::vector<std::string>{"api/account/LevelUpRewardWithApp/"}
                                                    : std::vector<std::string>{});
  for (const Ref<RS::GetAccountResponseData>& account : {DB::GetAccountResponseData, SavedAccount()}) {
    EXPECT_EQ(account->AccountInfo->Level, c.level);
    EXPECT_EQ(account->AccountInfo->Exp, c.remaining);
    EXPECT_EQ(account->AccountInfo->Gold, c.gold);
  }
  if (c.code != ReturnCode::OK) {
    EXPECT_FALSE(answer->Data);
    return;
  }
  // The answer must report the same level and remaining experience as the account, since the
  // caller shows them without reading the account again.
  EXPECT_EQ(answer->Data->NewLevel, c.level);
  EXPECT_EQ(answer->Data->NewExp, c.remaining);
  // Rewards of the same kind from two levels are one entry.
  ASSERT_EQ(answer->Data->QuantityReward->size(), c.tickets ? 2u : 1u);
  EXPECT_EQ((*answer->Data->QuantityReward)[0]->QuantityMin, c.gold - 500);
  // Only a ticket reward touches the backpack file.
  ASSERT_EQ(fs::exists(File("Data4.dat")), c.tickets != 0);
  if (c.tickets) {
    EXPECT_EQ((*SavedBackpack()->TicketInfos)[0]->Amount, c.tickets);
  }
}

// Level 4 costs 100 and level 5 costs 200. With 250 the first leaves 150, too little for the
// second, and pays 30 gold. With 350 both are reached, 50 remains, and the gold rewards of 30 and
// 70 become one entry of 100 next to 2 tickets. With 99 nothing is taken.
INSTANTIATE_TEST_SUITE_P(Cases, LevelUpTest,
                         ::testing::Values(LevelCase{"oneLevel", 250, ReturnCode::OK, 4, 150, 530, 0},
                                           LevelCase{"twoLevelsMerged", 350, ReturnCode::OK, 5, 50, 600, 2},
                                           LevelCase{"notEnough", 99, ReturnCode::CannotGetReward, 3, 99, 500, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, ALevelWithoutConfiguredRewardsChangesNothing) {
  // Level 5 is the last one configured, so even 10000 experience finds no level to climb to and is
  // left unspent.
  Ref<CM::AccountInfo> info = Account();
  info->Level = 5;
  info->Exp = 10000;
  EXPECT_EQ(DB::LevelUpRewardWithApp(nullptr)->ReturnCode, ReturnCode::CannotGetReward);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Level, 5);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Exp, 10000);
  // No account: 614.
  DB::ResetState();
  // With the cache reset and the file deleted there is no account left to find. This check reports
  // that instead of creating a default account.
  fs::remove(File("Data2.dat"));
  EXPECT_EQ(DB::CheckLevelUpWithApp(nullptr, nullptr, "")->ReturnCode, ReturnCode::AccountIsInvalid);
}

// A level configured with an empty reward list is reached all the same, in memory: 609, the file
// keeps the old level until the account is next saved.
TEST_F(OfflineEconomyTest, ALevelWithAnEmptyRewardListIsReachedUnsaved) {
  (*ConfigDataHelper::GetGameConfig()->LevelUpRewards)[0]->Rewards = NewList<Ref<CM::RewardItem>>();
  // Level 4 has just lost its rewards, so reaching it costs 100 of the 250 experience and pays
  // nothing.
  Ref<CM::AccountInfo> info = Account();
  info->Level = 3;
  info->Exp = 250;
  DB::SaveUserData(DB::GetAccountResponseData, false);
  auto answer = DB::LevelUpRewardWithApp(New<RQ::LevelUpRewardAsyncWithAppRequestData>(Str("")));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::CannotGetReward);
  EXPECT_FALSE(answer->Data);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Level, 4);
  // Memory and file differ from here on: the cached account is at level 4 with 150 experience,
  // while the file still says level 3.
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Exp, 150);
  EXPECT_EQ(SavedAccount()->AccountInfo->Level, 3);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 500);
  // The next level pays: the climb goes on from level 4.
  info->Exp += 100;
  // The cached account now has 250 experience, and level 5 takes 200 of it. This claim grants
  // rewards, so it saves the account and brings the file up to level 5 as well.
  answer = DB::LevelUpRewardWithApp(New<RQ::LevelUpRewardAsyncWithAppRequestData>(Str("")));
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->NewLevel, 5);
  EXPECT_EQ(answer->Data->NewExp, 50);
  EXPECT_EQ(SavedAccount()->AccountInfo->Level, 5);
}

TEST_F(OfflineEconomyTest, ALevelUpAtTutorialStepOneEndsTheMenuTutorialWhenItPaysNothing) {
  // Exactly 100 experience is enough for level 4, so the climb succeeds with nothing left over.
  Ref<CM::AccountInfo> info = Account();
  info->Level = 3;
  info->Exp = 100;
  info->TutStep = 1;
  ConfigDataHelper::GetGameConfig()->BattleConfig->TutorialConfig->MenuRewards = nullptr;
  // With no menu rewards configured, the successful level-up itself moves the tutorial from step 1
  // to 2 and saves it. The request may be null.
  EXPECT_EQ(DB::LevelUpRewardWithApp(nullptr)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(SavedAccount()->AccountInfo->TutStep, 2);
}

// ---- backpack purchases

TEST_F(OfflineEconomyTest, TicketPurchasesAddToTheHeldStock) {
  // One level below the second price entry, to show that the level 1 price still applies.
  Account()->Level = 9;
  // Builds a purchase request in one line. The supporter level matters only for ticket 8, so it
  // defaults to 0.
  auto buy = [](int32_t id, int32_t amount, bool cash, int32_t supporterLevel = 0) {
    auto request = New<RQ::BuyTicketRequestData>();
    request->TicketID = id;
    request->Amount = amount;
    request->CashBy = cash;
    request->SupporterLevel = supporterLevel;
    return DB::BuyTicket(request);
  };
  auto first = buy(7, 3, false);
  ASSERT_EQ(first->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(first->Data->TicketInfo->Amount, 3);
  EXPECT_EQ(first->Data->TicketInfo->State, CE::TicketState::None);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 470);  // level 9: the level-1 entry, 10 gold each
  // An emptied ticket that stayed equipped is unequipped by a new purchase.
  (*DB::GetBackpackItemsResponseData->TicketInfos)[0]->Amount = 0;
  (*DB::GetBackpackItemsResponseData->TicketInfos)[0]->State = CE::TicketState::Equipped;
  // Writes the emptied but equipped ticket to the file too, so memory and file agree before the
  // next purchase.
  DB::SaveBackpackData();
  Account()->Level = 10;
  auto second = buy(7, 2, true);
  ASSERT_EQ(second->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(second->Data->TicketInfo->Amount, 2);
  EXPECT_EQ(second->Data->TicketInfo->State, CE::TicketState::None);
  EXPECT_EQ(SavedAccount()->AccountInfo->Cash, 10);  // level 10: the level-10 entry, 5 cash each
  // Ticket 8 calls a supporter: priced by the supporter's level, not the account's.
  EXPECT_EQ(buy(8, 1, false, 1)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 460);
  // Supporter level 0 lies below the first price entry, which counts as locked. That differs from
  // an unknown ticket or a negative amount, which are invalid requests.
  EXPECT_EQ(buy(8, 1, false, 0)->ReturnCode, ReturnCode::LockedItem);
  EXPECT_EQ(buy(99, 1, false)->ReturnCode, ReturnCode::InvalidArguments);
  EXPECT_EQ(buy(7, -1, false)->ReturnCode, ReturnCode::InvalidArguments);
  // Three tickets at 5 cash cost 15, and 10 is left. The gold purchase after it would cost
  // 143165577 x 30 = 4294967310, which is 14 more than 32 bits can hold: computed in 32 bits the
  // price would be 14 gold, and the 460 in the account would cover it.
  EXPECT_EQ(buy(7, 3, true)->ReturnCode, ReturnCode::NotEnoughCash);
  // A count so large its price would wrap round in 32 bits is still far too dear.
  EXPECT_EQ(buy(7, 143165577, false)->ReturnCode, ReturnCode::NotEnoughGold);
  // Of the nine purchases, the three that succeeded are queued. The refused ones must not reach
  // the server.
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>(3, "api/ticket/BuyTicket/")));
  Ref<RS::GetBackpackItemsResponseData> saved = SavedBackpack();
  ASSERT_EQ(saved->TicketInfos->size(), 2u);
  EXPECT_EQ((*saved->TicketInfos)[0]->Amount, 2);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 460);
  EXPECT_EQ(SavedAccount()->AccountInfo->Cash, 10);
}

// A currency an item's price entry prices below 1 is one the item is not sold in: the purchase
// is refused and nothing is taken, given or queued (a price of 0 gave it away); the other
// currency still sells it.
TEST_F(OfflineEconomyTest, AnItemIsNotSoldInACurrencyItIsPricedBelowOneIn) {
  // The default account uses the level 1 entries, which are the ones changed below. The changes
  // stay within this test's configuration.
  Account();
  ConfigDataHelper::GetTicketById(7)->BuyInfoWithLevel->Get(1)->GoldPrice = 0;
  ConfigDataHelper::GetMaterialById(2)->BuyInfoWithLevel->Get(1)->CashPrice = -3;
  auto ticket = New<RQ::BuyTicketRequestData>();
  ticket->TicketID = 7;
  ticket->Amount = 5;
  auto material = New<RQ::BuyMaterialRequestData>();
  material->MaterialID = 2;
  material->Amount = 1;
  material->CashBy = true;
  EXPECT_EQ(DB::BuyTicket(ticket)->ReturnCode, ReturnCode::InvalidArguments);
  EXPECT_EQ(DB::BuyMaterial(material)->ReturnCode, ReturnCode::InvalidArguments);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 500);
  EXPECT_EQ(SavedAccount()->AccountInfo->Cash, 20);
  EXPECT_TRUE(QueuedPaths().empty());
  // A refused purchase may leave the list missing or empty; both mean that nothing was given.
  EXPECT_TRUE(!DB::GetBackpackItemsResponseData->TicketInfos || DB::GetBackpackItemsResponseData->TicketInfos->empty());
  EXPECT_TRUE(!DB::GetBackpackItemsResponseData->MaterialInfos ||
              DB::GetBackpackItemsResponseData->MaterialInfos->empty());

  // The same request now pays in cash, which still has a price: 5 tickets at 2 cash take 10 of the
  // 20.
  ticket->CashBy = true;
  ASSERT_EQ(DB::BuyTicket(ticket)->ReturnCode, ReturnCode::OK);
  // One pack of the material costs 20 gold, which leaves 480 of the 500.
  material->CashBy = false;
  ASSERT_EQ(DB::BuyMaterial(material)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(SavedAccount()->AccountInfo->Cash, 10);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 480);
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>{"api/ticket/BuyTicket/", "api/ticket/BuyMaterial/"}));
}

TEST_F(OfflineEconomyTest, EquippingToggles) {
  // A step other than the configured 6, so a change made by equipping can be seen.
  Account()->TutStep = 3;
  DB::SaveBackpackData(New<RS::GetBackpackItemsResponseData>(
      NewList<Ref<CM::TicketInfo>>({New<CM::TicketInfo>(7, 1, CE::TicketState::None)}), nullptr));
  // Sends the same request each time. Whether it equips or unequips depends on the ticket's
  // present state.
  auto equip = [](bool noUpdateStep) {
    auto request = New<RQ::EquipTicketRequestData>(7);
    request->NoUpdateStep = noUpdateStep;
    return DB::EquipTicket(request)->ReturnCode;
  };
  // Equips the ticket, but the request asks for the tutorial step to be left alone, so it stays at
  // 3.
  EXPECT_EQ(equip(true), ReturnCode::OK);
  EXPECT_EQ((*SavedBackpack()->TicketInfos)[0]->State, CE::TicketState::Equipped);
  EXPECT_EQ(Account()->TutStep, 3);
  EXPECT_EQ(equip(false), ReturnCode::OK);  // unequips; the step stays
  EXPECT_EQ((*SavedBackpack()->TicketInfos)[0]->State, CE::TicketState::None);
  EXPECT_EQ(Account()->TutStep, 3);
  // Equipping without that request flag is the one combination that moves the step, here from 3 to
  // 6.
  EXPECT_EQ(equip(false), ReturnCode::OK);
  EXPECT_EQ(Account()->TutStep, 6);
  // Ticket 8 is configured but not held, and a ticket has to be in the backpack to be equipped.
  EXPECT_EQ(DB::EquipTicket(New<RQ::EquipTicketRequestData>(8))->ReturnCode, ReturnCode::InvalidArguments);
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>(3, "api/ticket/EquipTicket/")));
}

TEST_F(OfflineEconomyTest, MaterialsComeInPacksOrAsTheUpgradeAsks) {
  Account();
  auto request = New<RQ::BuyMaterialRequestData>();
  request->MaterialID = 2;
  // The amount counts packs, not units: two packs of 5 give 10 units for 2 x 20 gold.
  request->Amount = 2;
  auto bought = DB::BuyMaterial(request);
  ASSERT_EQ(bought->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(bought->Data->MaterialInfo->Amount, 10);  // packs of 5
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 460);
  request->MaterialID = 4;
  EXPECT_EQ(DB::BuyMaterial(request)->ReturnCode, ReturnCode::InvalidArguments);
  request->MaterialID = 2;
  request->CashBy = true;
  // Seven packs at 3 cash cost 21, one more than the 20 the account has.
  request->Amount = 7;
  EXPECT_EQ(DB::BuyMaterial(request)->ReturnCode, ReturnCode::NotEnoughCash);

  // An upgrade request names several materials at once, each with the exact number of units
  // needed, and is paid in gold per unit.
  auto upgrade = New<RQ::BuyMaterialUpgradeRequestData>();
  upgrade->Materials = NewMap<int32_t, int32_t>();
  upgrade->Materials->Add(4, 9);  // unknown: neither priced nor added
  upgrade->Materials->Add(2, 3);
  auto answer = DB::BuyMaterialUpgrade(upgrade);
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(bought->IsLocal);
  EXPECT_FALSE(answer->IsLocal) << "read as a server's answer: the data manager saves its copy";
  ASSERT_EQ(answer->Data->MaterialInfos->size(), 1u);
  // The 3 units join the 10 bought before. The answer carries the new total and not the amount
  // added.
  EXPECT_EQ((*answer->Data->MaterialInfos)[0]->Amount, 13);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 415);  // 3 x 15
  EXPECT_EQ((*SavedBackpack()->MaterialInfos)[0]->Amount, 13);
  // Only the unknown material 4 is left in the request. With nothing to price, the request fails
  // instead of succeeding for 0 gold.
  upgrade->Materials->Remove(2);
  EXPECT_EQ(DB::BuyMaterialUpgrade(upgrade)->ReturnCode, ReturnCode::InternalServerError);
  // 100 units at 15 gold come to 1500, far more than the 415 left.
  upgrade->Materials->Add(2, 100);
  EXPECT_EQ(DB::BuyMaterialUpgrade(upgrade)->ReturnCode, ReturnCode::NotEnoughGold);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 415);
  // A material without a gold price at the player's level is not for sale: asked for beside a
  // priced one, it refuses the whole request rather than coming free with it.
  auto unpriced = New<CM::Material>();
  unpriced->Id = 3;
  unpriced->GoldUpgradeItemWithLevel = NewMap<int32_t, int32_t>();
  // The entry for level 1 is the one that applies to this account, and its price of 0 counts as no
  // price. The entry for level 20 is out of reach and must not be used in its place.
  unpriced->GoldUpgradeItemWithLevel->Add(1, 0);
  unpriced->GoldUpgradeItemWithLevel->Add(20, 8);
  ConfigDataHelper::GetGameConfig()->Materials->push_back(unpriced);
  upgrade->Materials = NewMap<int32_t, int32_t>();
  upgrade->Materials->Add(3, 50);
  upgrade->Materials->Add(2, 1);
  EXPECT_EQ(DB::BuyMaterialUpgrade(upgrade)->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 415);
  // The priced material asked for in the same request was not added either, so the refusal holds
  // for the request as a whole.
  EXPECT_EQ((*SavedBackpack()->MaterialInfos)[0]->Amount, 13);
  EXPECT_EQ(SavedBackpack()->MaterialInfos->size(), 1u);
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>{"api/ticket/BuyMaterial/", "api/ticket/BuyMaterialUpgrade/"}));
}

// ---- daily gift claim

struct GiftCase {
  const char* name;
  int32_t current;
  int64_t gold, cash;  // after the claim (the default account has 500 and 20)
  bool backup;
  std::vector<int32_t> quantities;
};

// Runs the claim for chosen days of the cycle.
class DailyGiftClaimTest : public OfflineEconomyTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(DailyGiftClaimTest, TheClaimPaysTheDayOfTheCycle) {
  const GiftCase& c = GetParam();
  Account();
  // A claim works on the record that a read has loaded, so the read has to come first. The day is
  // then set directly instead of living through the cycle.
  DB::GetDailyGift21();
  DB::GetDailyGiftResponseData->Current = c.current;
  auto answer = DB::ClaimDailyGift21();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  ASSERT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(*answer->Data->QuantityReward, c.quantities);
  EXPECT_EQ(answer->Data->Pass, !c.backup) << "the answer says whether the day's own gift was paid";
  Ref<RS::GetAccountResponseData> account = SavedAccount();
  EXPECT_EQ(account->AccountInfo->Gold, c.gold);
  EXPECT_EQ(account->AccountInfo->Cash, c.cash);
  Ref<RS::GetDailyGiftResponseData> gift = SavedGift();
  EXPECT_TRUE(gift->Claim);
  // The record keeps the position in the cycle, not the day of the table that was paid: a claim at
  // 30 stores 30 although day 16 paid.
  EXPECT_EQ(*gift->OffClaims, std::vector<int32_t>{c.current});
  if (c.backup)
    EXPECT_EQ(*gift->DayClaims, std::vector<int32_t>{c.current});
  else
    EXPECT_FALSE(gift->DayClaims);
  auto queue = DB::CallQueue();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]->apiName, "api/gift/ClaimDailyGifts21/");
  // The queued request carries the day and date of the claim, so the call still names the right
  // gift when it is sent later.
  auto request = queue[0]->reqData.As<Ref<RQ::ClaimDailyGiftsRequestData>>();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Day, c.current);
  EXPECT_EQ(request->Date, Now().Date());
  // A second claim the same day.
  EXPECT_EQ(DB::ClaimDailyGift21()->ReturnCode, ReturnCode::AlreadyClaimRewards);
  EXPECT_EQ(DB::CallQueue().size(), 1u);
}

// The offline table covers days 0 to 20. Day 30 pays day 16, so 17 gold; day 34 pays day 20; day
// 35 is back at day 14. Day 21 finds no entry: the claim succeeds and pays nothing. On day 3 the
// rifle is already owned, so the backup pays 3 + 1 = 4 cash and the gold stays at 500.
INSTANTIATE_TEST_SUITE_P(Cases, DailyGiftClaimTest,
                         ::testing::Values(GiftCase{"firstDay", 0, 501, 20, false, {1}},
                                           GiftCase{"dayThirtyIsSixteen", 30, 517, 20, false, {17}},
                                           GiftCase{"dayThirtyFourIsTwenty", 34, 521, 20, false, {21}},
                                           GiftCase{"dayThirtyFiveIsFourteen", 35, 515, 20, false, {15}},
                                           GiftCase{"beyondTheTable", 21, 500, 20, false, {}},
                                           GiftCase{"ownedWeaponPaysTheBackup", 3, 500, 24, true, {4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, AGiftNotRolledYetShowsItsLeastQuantity) {
  Account();
  auto offline = ConfigDataHelper::GetGameConfig()->DailyGiftConfig->OfflineRewards;
  auto pending = EconomyReward(kTicket, 7, 2, 1);  // a reversed range keeps its quantity (0)
  // Replaces the gift of day 0, the day a new cycle starts on, so the next claim meets this
  // reward.
  offline->Set(0, EconomyRewards({pending}));
  DB::GetDailyGift21();
  // The quantity is still 0, and showing 0 would tell the player that nothing was won, so the
  // answer gives the least amount, 2.
  EXPECT_EQ(*DB::ClaimDailyGift21()->Data->QuantityReward, std::vector<int32_t>{2});
  EXPECT_EQ(pending->Quantity, 0);  // the configuration itself is never rolled
}

TEST_F(OfflineEconomyTest, AClaimBeforeAnyReadFailsAndChangesNothing) {
  // No gift record is loaded, so there is no day to pay. The failure shows as a missing answer and
  // a log entry, and no call is queued.
  EXPECT_FALSE(DB::ClaimDailyGift21());
  EXPECT_TRUE(Logged("ClaimDailyGift21_error "));
  EXPECT_TRUE(DB::CallQueue().empty());
}

TEST_F(OfflineEconomyTest, AFailedLookupLeavesEverythingAsItWas) {
  // Without their configuration the claim, the tutorial reward and the level-up fail before they
  // change anything: no half-granted list, no day marked claimed, no step moved on.
  Ref<CM::AccountInfo> info = Account();
  // Sets up an account for which both the tutorial reward and the level-up would succeed. These
  // values exist in memory only, so the file can later show that none of the failed calls saved
  // it.
  info->TutStep = 1;
  info->Level = 3;
  info->Exp = 250;
  // The gift record is loaded while its configuration still exists, so the claim below fails on
  // the missing configuration and not on a missing record.
  DB::GetDailyGift21();
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
  config->DailyGiftConfig = nullptr;
  config->BattleConfig = nullptr;
  EXPECT_FALSE(DB::ClaimDailyGift21());
  EXPECT_FALSE(DB::TutorialReward());
  // The level-up request still goes out: the server decides on its own copy.
  auto levelUp = DB::LevelUpRewardWithApp(nullptr);
  ASSERT_TRUE(levelUp);
  EXPECT_EQ(levelUp->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_FALSE(levelUp->Data);
  EXPECT_TRUE(Logged("ClaimDailyGift21_error "));
  EXPECT_TRUE(Logged("RewardTutorial_error "));
  EXPECT_TRUE(Logged("LevelUpRewardWithApp_error "));
  // Order matters inside the calls: had the claim mark, the step or the level been changed before
  // the lookup failed, the player would lose the reward without having received it.
  EXPECT_FALSE(DB::GetDailyGiftResponseData->Claim);
  EXPECT_EQ(info->TutStep, 1);
  EXPECT_EQ(info->Level, 3);
  EXPECT_EQ(info->Exp, 250);
  EXPECT_EQ(info->Gold, 500);
  EXPECT_EQ(SavedAccount()->AccountInfo->TutStep, 0);  // the file still holds the default
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>{"api/account/LevelUpRewardWithApp/"});
}

// ---- tutorial rewards, skips and supporter purchases

TEST_F(OfflineEconomyTest, TheTutorialRewardIsPaidOnceEvenAcrossARestart) {
  // Step 1 is the point at which the menu tutorial's reward is due.
  Account()->TutStep = 1;
  auto answer = DB::TutorialReward();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The quantities follow the order of the configured rewards: 25 gold, then 5 experience.
  EXPECT_EQ(*answer->Data->QuantityReward, (std::vector<int32_t>{25, 5}));
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>{"api/account/RewardTutorial/"});
  EXPECT_FALSE(DB::CallQueue()[0]->reqData);
  // The step is saved with the reward: a restart finds step 2 and pays nothing more.
  DB::ResetState();
  DB::LoadUserData();
  // The reset also dropped the queue, so it is loaded from its own file. The last check needs it
  // to show that the unsent call survived the restart and that no second one joined it.
  DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->TutStep, 2);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 525);
  auto again = DB::TutorialReward();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ReturnCode, ReturnCode::CannotGetReward);
  EXPECT_FALSE(again->Data);
  EXPECT_EQ(SavedAccount()->AccountInfo->Gold, 525);
  EXPECT_EQ(DB::CallQueue().size(), 1u);
}

TEST_F(OfflineEconomyTest, AnEmptyTutorialRewardStillEndsTheStep) {
  Account()->TutStep = 1;
  // An empty list differs from a missing configuration: the lookup succeeds, there is just nothing
  // to pay. The step must still move on, or the player would be stuck at step 1.
  ConfigDataHelper::GetGameConfig()->BattleConfig->TutorialConfig->MenuRewards = EconomyRewards({});
  EXPECT_EQ(DB::TutorialReward()->ReturnCode, ReturnCode::CannotGetReward);
  EXPECT_EQ(SavedAccount()->AccountInfo->TutStep, 2);
  EXPECT_TRUE(DB::CallQueue().empty());
}

TEST_F(OfflineEconomyTest, SkippingTheTutorialEndsTheStarterWeaponsWaits) {
  // Keeps the cached account, so the rifle below can be given a running upgrade that the skip has
  // to end.
  Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
  Ref<CM::WeaponInfo> rifle = (*account->WeaponInfos)[0];
  (*rifle->Ads)[2] = 4;
  (*rifle->UpgradeTime)[2] = Now().AddHours(3);
  // A second starter weapon the account does not own yet.
  auto pistol = New<CM::WeaponInfo>();
  pistol->WeaponID = 20;
  pistol->ScopeLevel = 2;
  ConfigDataHelper::GetGameConfig()->PlayerDefaultConfig->WeaponInfos->push_back(pistol);

  // The second argument selects which tutorial is skipped: with 1 the step goes to ChestTutStep,
  // and with 0, as further down, to TutStep.
  auto answer = DB::SkipTutorial(New<RQ::SkipTutorialRequestData>(7, 1));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(answer->Data->WeaponInfos->size(), 2u);
  Ref<RS::GetAccountResponseData> saved = SavedAccount();
  EXPECT_EQ(saved->AccountInfo->ChestTutStep, 7);
  EXPECT_EQ(saved->AccountInfo->TutStep, 0);
  ASSERT_EQ(saved->WeaponInfos->size(), 2u);
  const Ref<CM::WeaponInfo>& savedRifle = (*saved->WeaponInfos)[0];
  // Checks the first eleven upgrade slots. A finish time 1000 days back means the upgrade is over,
  // and the ad counts are cleared with it.
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_EQ((*savedRifle->UpgradeTime)[i], Now().AddDays(-1000));
    EXPECT_EQ((*savedRifle->Ads)[i], 0);
  }
  // The missing starter weapon is added behind the one already owned.
  EXPECT_EQ((*saved->WeaponInfos)[1]->WeaponID, 20);
  EXPECT_EQ((*saved->WeaponInfos)[1]->ScopeLevel, 2);
  // The answer holds copies, not the account's own records.
  EXPECT_NE((*answer->Data->WeaponInfos)[0].Get(), (*DB::GetAccountResponseData->WeaponInfos)[0].Get());
  EXPECT_EQ(DB::SkipTutorial(New<RQ::SkipTutorialRequestData>(4, 0))->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(SavedAccount()->AccountInfo->TutStep, 4);
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>(2, "api/account/SkipTutorial/")));
}

TEST_F(OfflineEconomyTest, SkippingTheTurretTutorialTwiceQueuesTwoCalls) {
  Account();
  EXPECT_EQ(DB::SkipTurretTutorial()->ReturnCode, ReturnCode::OK);
  // The second skip changes nothing in the account but is still accepted and queued: repeated
  // calls are not merged.
  EXPECT_EQ(DB::SkipTurretTutorial()->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(SavedAccount()->AccountInfo->DoneTurretTut);
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>(2, "api/account/SkipTurretTutorial/")));
}

// One purchase: what is bought, how it is paid, the score reached, and the gold it should cost.
// The price is 0 for refusals, so one formula gives the expected gold in both outcomes.
struct EconomySupporterCase {
  const char* name;
  CE::BoosterType type;
  int32_t buyType, score;
  ReturnCode code;
  int64_t price;
};

// Runs the purchases on the default account with its 500 gold.
class MoreSupporterTest : public OfflineEconomyTest, public ::testing::WithParamInterface<EconomySupporterCase> {};

// The price comes from the highest step at or below the score, or from the fixed price where the
// item has no table. The answer carries no data even on success, so the account's gold is what
// shows the price.
TEST_P(MoreSupporterTest, TheScoreStepSetsThePrice) {
  const EconomySupporterCase& c = GetParam();
  Account();
  auto request = New<RQ::MoreSupporterRequestData>(c.type);
  request->BuyType = c.buyType;
  request->ZdScore = c.score;
  auto answer = DB::MoreSupporter(request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, c.code);
  EXPECT_FALSE(answer->Data);
  bool ok = c.code == ReturnCode::OK;
  EXPECT_EQ(QueuedPaths(), ok ? std::vector<std::string>{"api/supporter/MoreSupporter/"} : std::vector<std::string>{});
  // A refusal does not have to save the account, so the file is read only after a success and the
  // cached account is checked otherwise.
  EXPECT_EQ(ok ? SavedAccount()->AccountInfo->Gold : DB::GetAccountResponseData->AccountInfo->Gold, 500 - c.price);
}

// A score of 0 costs 10, 4999 still costs 20, and 5000 costs 40. The repair kit costs 15 even at
// 9000. A price of 0, a buy type of 1 and the air drop, which has no price here, are refused and
// leave the 500 gold as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoreSupporterTest,
    ::testing::Values(EconomySupporterCase{"firstStep", CE::BoosterType::ArmySupport, 0, 0, ReturnCode::OK, 10},
                      EconomySupporterCase{"justBelowTheTop", CE::BoosterType::ArmySupport, 0, 4999, ReturnCode::OK,
                                           20},
                      EconomySupporterCase{"theTopStep", CE::BoosterType::ArmySupport, 0, 5000, ReturnCode::OK, 40},
                      EconomySupporterCase{"fixedPrice", CE::BoosterType::RepairKit, 0, 9000, ReturnCode::OK, 15},
                      EconomySupporterCase{"free", CE::BoosterType::Bzk, 0, 0, ReturnCode::InvalidArguments, 0},
                      EconomySupporterCase{"cash", CE::BoosterType::ArmySupport, 1, 0, ReturnCode::InvalidArguments, 0},
                      EconomySupporterCase{"airDrop", CE::BoosterType::Airdrop, 0, 0, ReturnCode::InvalidArguments, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, SupporterPurchasesNeedTheGoldAndAPriceStep) {
  // One gold less than the step at 1000 asks for, which is the closest a purchase can come and
  // still be refused.
  Account()->Gold = 19;
  auto request = New<RQ::MoreSupporterRequestData>(CE::BoosterType::ArmySupport);
  request->ZdScore = 1000;
  EXPECT_EQ(DB::MoreSupporter(request)->ReturnCode, ReturnCode::NotEnoughGold);
  // A table with no step at or below the score and no step 0 is a configuration fault.
  request->BoosterType = CE::BoosterType::NapalmStrike;
  // The one step for this item starts at 100. Taking it anyway would charge a price not meant for
  // the score, so the call fails with a log entry and takes no gold.
  request->ZdScore = 50;
  EXPECT_FALSE(DB::MoreSupporter(request));
  EXPECT_TRUE(Logged("MoreSupporter_error "));
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 19);
  EXPECT_TRUE(DB::CallQueue().empty());
}

}  // namespace
