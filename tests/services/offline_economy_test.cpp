// The offline economy: reward grants, energy, the backpack, the daily gift, level-ups, tutorial
// rewards and supporter purchases, on the real offline database over a configuration built
// here, with the device clock fixed and the shared random source seeded.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/server/Nrbf.h"
#include "framework/RandomExtensions.h"
#include "services/offline/OfflineCall.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using test_services::DeviceClock;
using test_services::OfflineFixture;
namespace fs = std::filesystem;

constexpr CE::RewardType kWeapon = CE::RewardType::Weapon;
constexpr CE::RewardType kCurrency = CE::RewardType::Currency;
constexpr CE::RewardType kTicket = CE::RewardType::Ticket;
constexpr CE::RewardType kMaterial = CE::RewardType::Material;

Ref<CM::RewardItem> Reward(CE::RewardType type, int32_t id, int32_t min, int32_t max) {
  return New<CM::RewardItem>(type, id, min, max);
}
List<Ref<CM::RewardItem>> Rewards(std::initializer_list<Ref<CM::RewardItem>> items) {
  return NewList<Ref<CM::RewardItem>>(items);
}
Ref<CM::BuyInfo> Price(int32_t levelUnlock, int32_t gold, int32_t cash, int32_t amount) {
  return New<CM::BuyInfo>(levelUnlock, gold, cash, 0, 0, amount);
}

class OfflineEconomyTest : public OfflineFixture {
 protected:
  void TearDown() override {
    DeviceClock::ticks = start_;
    OfflineFixture::TearDown();
  }
  void SetUp() override {
    OfflineFixture::SetUp();
    start_ = DeviceClock::ticks.load();
    RandomExtensions::rng().Seed(31);
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    config->EnergyConfig = New<CM::EnergyConfig>(10, 300, 3, 50, 5, 2);
    // A rocket launcher (not a primary) with a rocket and a grenade stock, and a primary rifle.
    auto launcher = New<CM::Weapon>();
    launcher->Id = 20;
    launcher->CashPrice = 300;
    auto rockets = New<CM::Ammo>();
    rockets->AmmoType = CE::AmmoType::Rocket;
    rockets->BuyInfo = Price(0, 0, 0, 0);
    rockets->BuyInfo->DefaultAmmo = 4;
    auto grenades = New<CM::Ammo>();
    grenades->AmmoType = CE::AmmoType::Grenade;
    grenades->BuyInfo = Price(0, 0, 0, 0);
    grenades->BuyInfo->DefaultAmmo = 2;
    launcher->AmmoInfos = NewList<Ref<CM::Ammo>>({rockets, grenades});
    auto rifle = New<CM::Weapon>();
    rifle->Id = 1;
    rifle->CashPrice = 100;
    rifle->AmmoInfos = NewList<Ref<CM::Ammo>>({rockets});
    config->Weapons->push_back(launcher);
    config->Weapons->push_back(rifle);
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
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
      t->BuyInfoWithLevel = NewMap<int32_t, Ref<CM::BuyInfo>>();
      t->BuyInfoWithLevel->Add(1, Price(1, 10, 2, 1));
      t->BuyInfoWithLevel->Add(10, Price(10, 30, 5, 1));
      return t;
    };
    config->Tickets = NewList<Ref<CM::Ticket>>({ticket(7), ticket(8)});
    (*config->Tickets)[1]->TicketAttribute = New<CM::TicketAttribute>();
    (*config->Tickets)[1]->TicketAttribute->InfantryCall = 1;
    auto material = New<CM::Material>();
    material->Id = 2;
    material->BuyInfoWithLevel = NewMap<int32_t, Ref<CM::BuyInfo>>();
    material->BuyInfoWithLevel->Add(1, Price(1, 20, 3, 5));
    material->GoldUpgradeItemWithLevel = NewMap<int32_t, int32_t>();
    material->GoldUpgradeItemWithLevel->Add(1, 15);
    config->Materials = NewList<Ref<CM::Material>>({material});
  }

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
  Bytes ReadRecordFile(const std::string& name) {
    std::vector<uint8_t> stream = ReadFile(name);
    return Nrbf::ReadByteArray(std::span<const uint8_t>(stream));
  }
  // The default account, cached and written.
  Ref<CM::AccountInfo> Account() { return DB::NeedAccount()->AccountInfo; }
  std::vector<std::string> QueuedPaths() {
    std::vector<std::string> paths;
    for (const auto& call : DB::CallQueue()) paths.push_back(call->apiName.Value());
    return paths;
  }
  static void Advance(double seconds) {
    DeviceClock::ticks += static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond);
  }
  static DateTime Now() { return DateTime::UtcNow(); }

  int64_t start_ = 0;
};

// ---- reward grants

TEST_F(OfflineEconomyTest, MostRewardsAddTheConfiguredAmountWhateverTheRoll) {
  Account();
  DB::NeedBackpack();
  DB::StaticAddItemProcess(Rewards({Reward(kTicket, 9, 1, 1)}));  // ticket 9 held once
  DB::StaticAddItemProcess(Rewards({
      Reward(kCurrency, 1, 100, 200),            // +100 gold, not the roll
      Reward(CE::RewardType::Scale, 2, 3, 0),    // +3 cash
      Reward(CE::RewardType::Exp, 0, 40, 90),    // +40 experience
      Reward(kTicket, 7, 1, 5),                  // new: the rolled amount, 1 to 4
      Reward(kTicket, 9, 1, 5),                  // held: +1
      Reward(CE::RewardType::Booster, 3, 5, 0),  // not granted offline
      Reward(CE::RewardType::Avatar, 40, 1, 0),  // a configured avatar
      Reward(CE::RewardType::Avatar, 41, 1, 0),  // an unknown one
  }));
  for (const Ref<RS::GetAccountResponseData>& account : {DB::GetAccountResponseData, SavedAccount()}) {
    EXPECT_EQ(account->AccountInfo->Gold, 600);
    EXPECT_EQ(account->AccountInfo->Cash, 23);
    EXPECT_EQ(account->AccountInfo->Exp, 40);
    EXPECT_EQ(*account->AccountInfo->AvatarAndBorder, std::vector<int32_t>{40});
  }
  Ref<RS::GetBackpackItemsResponseData> backpack = SavedBackpack();
  ASSERT_EQ(backpack->TicketInfos->size(), 2u);
  EXPECT_EQ((*backpack->TicketInfos)[0]->Id, 9);
  EXPECT_EQ((*backpack->TicketInfos)[0]->Amount, 2);
  EXPECT_EQ((*backpack->TicketInfos)[1]->Id, 7);
  EXPECT_GE((*backpack->TicketInfos)[1]->Amount, 1);
  EXPECT_LE((*backpack->TicketInfos)[1]->Amount, 4);
  EXPECT_EQ((*backpack->TicketInfos)[1]->State, CE::TicketState::None);
  EXPECT_TRUE((*DB::GetBackpackItemsResponseData->TicketInfos)[1]->IsNew);
  // Grants are not calls of their own: nothing is queued.
  EXPECT_TRUE(DB::CallQueue().empty());
  EXPECT_TRUE(errors_.empty());
}

struct OwnedCase {
  const char* name;
  CE::RewardType type;
  int32_t id, min, max;
  int64_t cash;  // cash after the grant (the default account has 20)
  size_t weapons, turrets;
};

class OwnedItemRewardTest : public OfflineEconomyTest, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(OwnedItemRewardTest, AnOwnedWeaponOrTurretPaysItsCashPrice) {
  const OwnedCase& c = GetParam();
  Account();
  DB::StaticAddItemProcess(Rewards({Reward(c.type, c.id, c.min, c.max)}));
  Ref<RS::GetAccountResponseData> saved = SavedAccount();
  EXPECT_EQ(saved->AccountInfo->Cash, c.cash);
  EXPECT_EQ(saved->WeaponInfos->size(), c.weapons);
  EXPECT_EQ(saved->TurretInfos->size(), c.turrets);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnedItemRewardTest,
                         ::testing::Values(OwnedCase{"weaponTwiceOwned", kWeapon, 20, -2, 0, 620, 1, 1},
                                           OwnedCase{"weaponZero", kWeapon, 20, 0, 0, 20, 1, 1},
                                           OwnedCase{"unknownWeapon", kWeapon, 99, -1, 0, 20, 1, 1},
                                           OwnedCase{"newWeapon", kWeapon, 20, 1, 0, 20, 2, 1},
                                           OwnedCase{"turretOwned", CE::RewardType::Turret, 3, -1, 0, 90, 1, 1},
                                           OwnedCase{"twoTurrets", CE::RewardType::Turret, 3, 2, 0, 20, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, AmmunitionWaitsAtAccountLevelUntilItsWeaponIsGranted) {
  Account();
  // The rifle is owned but has no rocket entry; the launcher is not owned yet.
  DB::StaticAddItemProcess(Rewards({Reward(CE::RewardType::Ammo, 20, 6, 0), Reward(CE::RewardType::Ammo, 20, 3, 0)}));
  EXPECT_EQ(SavedAccount()->AccountInfo->AmmoAmount->Get(20), 9);
  DB::StaticAddItemProcess(Rewards({Reward(kWeapon, 20, 1, 0)}));
  Ref<RS::GetAccountResponseData> saved = SavedAccount();
  EXPECT_TRUE(!saved->AccountInfo->AmmoAmount || !saved->AccountInfo->AmmoAmount->ContainsKey(20));
  const Ref<CM::WeaponInfo>& launcher = (*saved->WeaponInfos)[1];
  EXPECT_EQ(launcher->WeaponID, 20);
  EXPECT_EQ(launcher->WeaponState, CE::WeaponState::None);
  EXPECT_EQ(launcher->AmmoAmount->Get(static_cast<int32_t>(CE::AmmoType::Rocket)), 13);
  EXPECT_EQ(launcher->AmmoAmount->Get(static_cast<int32_t>(CE::AmmoType::Grenade)), 2);
  std::vector<DateTime> times(11, Now());
  times.push_back(Now().AddMinutes(-1000));
  EXPECT_EQ(*launcher->UpgradeTime, times);
  EXPECT_EQ(*launcher->AccessoryLevel, std::vector<int32_t>(11, 0));
  EXPECT_EQ(*launcher->Ads, std::vector<int32_t>(12, 0));
  // A rocket reward for the owned launcher now goes into it.
  DB::StaticAddItemProcess(Rewards({Reward(CE::RewardType::Ammo, 20, 5, 0)}));
  EXPECT_EQ((*SavedAccount()->WeaponInfos)[1]->AmmoAmount->Get(static_cast<int32_t>(CE::AmmoType::Rocket)), 18);
}

TEST_F(OfflineEconomyTest, TheFilesSavedFollowTheKindsOfReward) {
  Account();
  DB::NeedEnergy();
  DB::NeedBackpack();
  fs::remove(File("Data1.dat"));
  fs::remove(File("Data2.dat"));
  fs::remove(File("Data4.dat"));
  DB::StaticAddItemProcess(Rewards({Reward(kCurrency, 1, 5, 0)}));
  EXPECT_TRUE(fs::exists(File("Data2.dat")));
  EXPECT_FALSE(fs::exists(File("Data4.dat")));
  EXPECT_FALSE(fs::exists(File("Data1.dat")));
  DB::StaticAddItemProcess(Rewards({Reward(kMaterial, 2, 3, 0), Reward(CE::RewardType::Energy, 0, 4, 0)}));
  EXPECT_EQ((*SavedBackpack()->MaterialInfos)[0]->Amount, 3);
  EXPECT_EQ(SavedEnergy()->Amount, 14);  // energy rewards are not capped
  // An empty list saves nothing at all.
  fs::remove(File("Data2.dat"));
  DB::StaticAddItemProcess(Rewards({}));
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

TEST_F(OfflineEconomyTest, TheQuantityRoll) {
  auto fixed = Reward(kCurrency, 1, 7, 0);
  auto reversed = Reward(kCurrency, 1, 9, 3);
  reversed->Quantity = 42;
  auto same = Reward(kCurrency, 1, 5, 5);
  auto range = Reward(kCurrency, 1, 2, 4);
  List<Ref<CM::RewardItem>> list = Rewards({fixed, reversed, same, range, nullptr});
  DB::SetRewardQuantity(list, 0);
  EXPECT_EQ(fixed->Quantity, 7);
  EXPECT_EQ(reversed->Quantity, 42);
  EXPECT_EQ(same->Quantity, 5);
  EXPECT_TRUE(range->Quantity == 2 || range->Quantity == 3);
  DB::SetRewardQuantity(list, 11);
  EXPECT_EQ(fixed->Quantity, 11);
}

TEST_F(OfflineEconomyTest, BattleMaterialsAreCountedWithoutASave) {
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
};

class EnergyRefillTest : public OfflineEconomyTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(EnergyRefillTest, TheReadRefillsOnePointPerInterval) {
  const RefillCase& c = GetParam();
  DateTime last = Now().AddSeconds(-c.elapsed);
  DB::SaveEnergyData(New<RS::GetEnergyResponseData>(c.amount, 1, last), false);
  DB::ResetState();
  auto answer = DB::GetEnergy();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  for (const Ref<RS::GetEnergyResponseData>& energy : {answer->Data, SavedEnergy()}) {
    EXPECT_EQ(energy->Amount, c.expectedAmount);
    EXPECT_EQ(energy->LastTimeGetEnergy, Now().AddSeconds(-c.expectedLastAgo));
  }
  EXPECT_TRUE(DB::CallQueue().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EnergyRefillTest,
                         ::testing::Values(RefillCase{"threePoints", 4, 1000, 7, 100},
                                           RefillCase{"cappedAtMax", 9, 1000, 10, 0},
                                           RefillCase{"exactlyOneInterval", 4, 300, 4, 300},
                                           RefillCase{"justOverOneInterval", 4, 301, 5, 1},
                                           RefillCase{"fullRestartsTheClock", 10, 900, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEconomyTest, ANewDayRestoresTheAdRefills) {
  DB::SaveEnergyData(New<RS::GetEnergyResponseData>(5, 0, Now().AddHours(-10)), false);
  DB::ResetState();
  EXPECT_EQ(DB::GetEnergy()->Data->AdRemain, 3);  // 09:30 minus 10 h is yesterday
  DB::GetEnergyResponseData->AdRemain = 0;
  DB::GetEnergyResponseData->LastTimeGetEnergy = Now().AddHours(-9);
  EXPECT_EQ(DB::GetEnergy()->Data->AdRemain, 0);  // 00:30 today
}

// ---- backpack reads

TEST_F(OfflineEconomyTest, BackpackReadsCopyTheFileAtEveryCall) {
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
  EXPECT_FALSE(ticket->IsNew);
  EXPECT_NE(ticket.Get(), (*DB::GetBackpackItemsResponseData->TicketInfos)[0].Get());
  EXPECT_EQ((*items->Data->MaterialInfos)[0]->Amount, 9);
  auto tickets = DB::GetTicket();
  ASSERT_TRUE(tickets);
  EXPECT_EQ((*tickets->Data->TicketInfos)[0]->Id, 7);
  EXPECT_TRUE(DB::CallQueue().empty());
}

// ---- daily gift

TEST_F(OfflineEconomyTest, TheGiftCycleMovesOnOnlyAfterAClaim) {
  auto read = [] { return DB::GetDailyGift21()->Data; };
  EXPECT_EQ(read()->Current, 0);
  EXPECT_EQ(SavedGift()->Max, -1);
  // Unclaimed days do not advance the cycle.
  Advance(86400);
  EXPECT_EQ(read()->Current, 0);
  DB::GetDailyGiftResponseData->Claim = true;
  DB::SaveDailyGiftData(DB::GetDailyGiftResponseData, false);
  EXPECT_TRUE(read()->Claim);  // the same day
  Advance(3 * 86400);
  Ref<RS::GetDailyGiftResponseData> rolled = read();
  EXPECT_EQ(rolled->Current, 1);  // one step, however many days passed
  EXPECT_FALSE(rolled->Claim);
  EXPECT_EQ(SavedGift()->LastDate, Now().Date());
  EXPECT_TRUE(DB::CallQueue().empty());
}

}  // namespace
