// The configuration query layer: guarded getters and their fallbacks, lookups, the level-up test,
// the weapon catalogue and the weapon classes, over small configurations built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"

using Korvane::ConfigData::GameConfig;
using namespace Korvane::ConfigData::Models;
namespace Enums = Korvane::ConfigData::Enums;

namespace {

// A configuration with every record that the getters below walk through.
Ref<GameConfig> FullConfig() {
  // Lists are created empty instead of left null, because the getters hand on the list itself and
  // the tests compare identity, not content.
  auto c = New<GameConfig>();
  c->Weapons = NewList<Ref<Weapon>>();
  c->Armors = NewList<Ref<Armor>>();
  c->ArmorTypeConfig = New<ArmorTypeConfig>();
  c->ArmorTypeConfig->Heads = NewList<int32_t>({1});
  c->ArmorTypeConfig->Bodys = NewList<int32_t>({2});
  c->ArmorTypeConfig->All = NewList<int32_t>({1, 2});
  c->StoreProductConfig = New<StoreProductConfig>();
  c->StoreProductConfig->ProductIDByPlatform = NewList<Ref<StoreProduct>>();
  c->GunPriceSystem = New<GunPriceSystem>();
  // The numbers here differ from the fallbacks in the table below, for example 0.25 against 0, 1.5
  // against 1 and 3.5 against 6.6. With equal values a getter that ignored the configuration would
  // go unnoticed.
  c->GunPriceSystem->DownTimePercent = 0.25f;
  c->GunPriceSystem->Time1Video = 30;
  c->BattleConfig = New<BattleConfig>();
  c->BattleConfig->PVEAdScaleReward = 1.5f;
  c->BattleConfig->MapConfigs = NewList<Ref<MapConfig>>();
  c->BattleConfig->PVEConfig = New<PVEConfig>();
  c->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig = New<RespawnConfig>();
  c->BattleConfig->PVEConfig->MoreTimeConfig = New<MoreTimeConfig>();
  c->CurrencyExchangeConfig = New<CurrencyExchangeConfig>();
  c->CurrencyExchangeConfig->Config = NewList<Ref<CurencyExchange>>();
  c->TicketTypeConfig = New<TicketTypeConfig>();
  c->TicketTypeConfig->Shorehold = NewList<int32_t>({4});
  c->FeatureConfig = New<FeatureConfig>();
  c->FeatureConfig->UseStar = true;
  c->FeatureConfig->Sensitivity = 3.5f;
  c->FeatureConfig->SensitivityScope = 4.5f;
  c->QualityConfig = New<QualityConfig>();
  c->QualityConfig->Android = NewArray<int32_t>({2000, 3000, 4000});
  c->BattleMusic = New<BattleMusic>();
  c->VersionData = New<VersionData>();
  return c;
}

// A reference described by identity, so that "the configuration's own object" can be checked.
template <class T>
std::string Ptr(const Ref<T>& r) {
  // Two references give the same text just when they point at the same object. A null gives the
  // word that the table uses as its expected fallback.
  return r.IsNull() ? "null" : "object " + std::to_string(reinterpret_cast<uintptr_t>(r.Get()));
}
// std::to_string writes six decimals, which is why the fallbacks in the table read "0.000000" and
// "8.500000". A number with fewer decimals there would fail the text comparison.
std::string Num(float f) { return std::to_string(f); }
template <class T>
std::function<std::string(GameConfig&)> Is(T value) {
  // For answers that don't depend on the object built for the row: the value is copied into the
  // function and the configuration is ignored.
  return [value](GameConfig&) { return value; };
}

// One row of the getter table. Answers of different types (lists, records, numbers, flags) are
// turned into text so that one loop can compare them all.
struct GetterCase {
  const char* name;
  // Takes no argument because the getters read the shared ConfigDataHelper::data; the test must
  // set that before asking.
  std::function<std::string()> ask;
  // The answer while the configuration is whole.
  std::function<std::string(GameConfig& c)> whenPresent;
  // Takes the record on the getter's path away.
  std::function<void(GameConfig& c)> dropRecord;
  // The answer then, and before any configuration is loaded.
  const char* whenRecordMissing;
};

const std::vector<GetterCase>& GetterCases() {
  using C = GameConfig;
  // Built once, at the first call, and kept until the program ends, so the returned reference
  // stays valid. The rows remove records at different depths: some drop the parent of the answer,
  // some a record two steps above it, and some the answer itself, so that the guard is tried at
  // each of these levels.
  static const std::vector<GetterCase> cases = {
      {"GetStoreProduct", [] { return Ptr(ConfigDataHelper::GetStoreProduct()); },
       [](C& c) { return Ptr(c.StoreProductConfig->ProductIDByPlatform); },
       [](C& c) { c.StoreProductConfig = nullptr; }, "null"},
      {"GetAllWeapon", [] { return Ptr(ConfigDataHelper::GetAllWeapon()); }, [](C& c) { return Ptr(c.Weapons); },
       [](C& c) { c.Weapons = nullptr; }, "null"},
      {"GetDownTimePercent", [] { return Num(ConfigDataHelper::GetDownTimePercent()); }, Is(Num(0.25f)),
       [](C& c) { c.GunPriceSystem = nullptr; }, "0.000000"},
      {"GetTime1Video", [] { return Num(ConfigDataHelper::GetTime1Video()); }, Is(Num(30)),
       [](C& c) { c.GunPriceSystem = nullptr; }, "0.000000"},
      // The armour-type lists need the armour list too.
      {"GetHeadArmors", [] { return Ptr(ConfigDataHelper::GetHeadArmors()); },
       [](C& c) { return Ptr(c.ArmorTypeConfig->Heads); }, [](C& c) { c.Armors = nullptr; }, "null"},
      {"GetArmors", [] { return Ptr(ConfigDataHelper::GetArmors()); }, [](C& c) { return Ptr(c.ArmorTypeConfig->All); },
       [](C& c) { c.ArmorTypeConfig = nullptr; }, "null"},
      {"GetPVEAdScaleReward", [] { return Num(ConfigDataHelper::GetPVEAdScaleReward()); }, Is(Num(1.5f)),
       [](C& c) { c.BattleConfig = nullptr; }, "1.000000"},
      {"GetAllMapConfig", [] { return Ptr(ConfigDataHelper::GetAllMapConfig()); },
       [](C& c) { return Ptr(c.BattleConfig->MapConfigs); }, [](C& c) { c.BattleConfig = nullptr; }, "null"},
      {"GetShoreHoldReSpawnConfig", [] { return Ptr(ConfigDataHelper::GetShoreHoldReSpawnConfig()); },
       [](C& c) { return Ptr(c.BattleConfig->PVEConfig->ShoreHoldReSpawnConfig); },
       [](C& c) { c.BattleConfig->PVEConfig = nullptr; }, "null"},
      {"GetMoreTimeConfig", [] { return Ptr(ConfigDataHelper::GetMoreTimeConfig()); },
       [](C& c) { return Ptr(c.BattleConfig->PVEConfig->MoreTimeConfig); }, [](C& c) { c.BattleConfig = nullptr; },
       "null"},
      {"GetCurrencyExchange", [] { return Ptr(ConfigDataHelper::GetCurrencyExchange()); },
       [](C& c) { return Ptr(c.CurrencyExchangeConfig->Config); }, [](C& c) { c.CurrencyExchangeConfig = nullptr; },
       "null"},
      {"GetTicketShorehold", [] { return Ptr(ConfigDataHelper::GetTicketShorehold()); },
       [](C& c) { return Ptr(c.TicketTypeConfig->Shorehold); }, [](C& c) { c.TicketTypeConfig = nullptr; }, "null"},
      {"UseStar", [] { return std::string(ConfigDataHelper::UseStar() ? "true" : "false"); }, Is(std::string("true")),
       [](C& c) { c.FeatureConfig = nullptr; }, "false"},
      {"GetSensitive", [] { return Num(ConfigDataHelper::GetSensitive()); }, Is(Num(3.5f)),
       [](C& c) { c.FeatureConfig = nullptr; }, "6.600000"},
      // A configured 0 means "not set".
      {"GetSensitiveScope", [] { return Num(ConfigDataHelper::GetSensitiveScope()); }, Is(Num(4.5f)),
       [](C& c) { c.FeatureConfig->SensitivityScope = 0; }, "8.500000"},
      {"GetQualitySetting", [] { return Ptr(ConfigDataHelper::GetQualitySetting()); },
       [](C& c) { return Ptr(c.QualityConfig->Android); }, [](C& c) { c.QualityConfig = nullptr; }, "null"},
      {"GetBattleMusic", [] { return Ptr(ConfigDataHelper::GetBattleMusic()); },
       [](C& c) { return Ptr(c.BattleMusic); }, [](C& c) { c.BattleMusic = nullptr; }, "null"},
      {"GetVersionData", [] { return Ptr(ConfigDataHelper::GetVersionData()); },
       [](C& c) { return Ptr(c.VersionData); }, [](C& c) { c.VersionData = nullptr; }, "null"},
  };
  return cases;
}

// The configuration and the network state are static and outlive a test. Both are put back here so
// that no test sees what an earlier one left behind.
class QueryLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigDataHelper::data = nullptr; }
  void TearDown() override {
    ConfigDataHelper::data = nullptr;
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  }
};

// Asks each getter three times: with the whole configuration, with one record removed, and with no
// configuration. The last two must give the same fallback.
TEST_F(QueryLayerTest, GettersAnswerFromTheConfigurationOrFallBack) {
  for (const GetterCase& row : GetterCases()) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, because dropRecord damages it and the next row needs it whole.
    Ref<GameConfig> config = FullConfig();
    ConfigDataHelper::data = config;
    EXPECT_EQ(row.ask(), row.whenPresent(*config));
    // The helper holds a reference to this same object, so the removal shows at the next call
    // without setting data again.
    row.dropRecord(*config);
    EXPECT_EQ(row.ask(), row.whenRecordMissing);
    ConfigDataHelper::data = nullptr;
    EXPECT_EQ(row.ask(), row.whenRecordMissing) << "before any load";
  }
}

// The fallback covers a missing record, not a missing list inside a record that exists: the null
// list is handed on, and its neighbour in the same record still answers.
TEST_F(QueryLayerTest, AMissingListInAFoundRecordIsPassedOn) {
  Ref<GameConfig> config = FullConfig();
  config->ArmorTypeConfig->Bodys = nullptr;
  ConfigDataHelper::data = config;
  EXPECT_TRUE(ConfigDataHelper::GetBodyArmors().IsNull());
  EXPECT_EQ(ConfigDataHelper::GetHeadArmors(), config->ArmorTypeConfig->Heads);
}

TEST_F(QueryLayerTest, ANewConfigurationTakesEffectAtTheNextQuery) {
  Ref<GameConfig> first = FullConfig();
  ConfigDataHelper::SetSharedData(first);
  EXPECT_EQ(ConfigDataHelper::GetGameConfig(), first);
  Ref<GameConfig> second = FullConfig();
  // Differs from the 0.25 of the first configuration, so the last check shows which of the two the
  // getter read and that no earlier value was kept.
  second->GunPriceSystem->DownTimePercent = 0.5f;
  ConfigDataHelper::SetSharedData(second);
  EXPECT_EQ(ConfigDataHelper::GetGameConfig(), second);
  EXPECT_FLOAT_EQ(ConfigDataHelper::GetDownTimePercent(), 0.5f);
}

// These getters don't check for a missing configuration, so callers must load one first or be
// ready for NullReferenceError.
TEST_F(QueryLayerTest, UnguardedGettersNeedALoadedConfiguration) {
  EXPECT_THROW(ConfigDataHelper::GetGunPriceSystem(), NullReferenceError);
  EXPECT_THROW(ConfigDataHelper::GetBotStats(), NullReferenceError);
  ConfigDataHelper::data = FullConfig();
  // The flag chooses between versus and PVE settings. FullConfig builds just the PVE record, so
  // true fails even with a configuration loaded, while false reads the 7 set below.
  EXPECT_THROW(ConfigDataHelper::GetGoldRespawn(true), NullReferenceError) << "no versus settings";
  ConfigDataHelper::data->BattleConfig->PVEConfig->GoldRespawn = 7;
  EXPECT_EQ(ConfigDataHelper::GetGoldRespawn(false), 7);
}

TEST_F(QueryLayerTest, NoInternetOnlyWhenNothingIsReachable) {
  Network::SetInternetReachability(NetworkReachability::ViaCarrierData);
  EXPECT_FALSE(ConfigDataHelper::NoInternet());
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  EXPECT_FALSE(ConfigDataHelper::NoInternet());
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_TRUE(ConfigDataHelper::NoInternet());
}

// The turret index is kept apart from the configuration: loading one and querying it leaves the
// index at 2.
TEST_F(QueryLayerTest, TurretIndexAndAutoAttackStateAreKept) {
  ConfigDataHelper::SetTurretIndex(2);
  ConfigDataHelper::data = FullConfig();
  ConfigDataHelper::GetAllWeapon();
  EXPECT_EQ(ConfigDataHelper::GetTurretIndex(), 2);
  // The fixture doesn't reset this static value, so the test puts it back itself.
  ConfigDataHelper::SetTurretIndex(0);

  // Saved and restored by hand for the same reason; the state lives in Config, and the helper's
  // setter and getter work on that one value.
  int32_t saved = Config::AutoAttackState;
  ConfigDataHelper::SetAutoAttackState(4);
  EXPECT_EQ(Config::AutoAttackState, 4);
  EXPECT_EQ(ConfigDataHelper::GetAutoAttackState(), 4);
  Config::AutoAttackState = saved;
}

// The check takes experience and the current level, then looks for the entry of the next level. At
// level 4 it finds level 5, which needs 500, so 500 is enough and 499 isn't. With no next entry
// the answer is false however high the experience.
TEST_F(QueryLayerTest, LevelUpNeedsTheNextLevelsExperience) {
  auto config = FullConfig();
  auto entry = [](int32_t level, int32_t exp) {
    auto r = New<LevelUpReward>();
    r->Level = level;
    r->Exp = exp;
    return r;
  };
  // Level 5 is there twice to show that the first entry counts; if the second were used, 500 would
  // fall short of its 900.
  config->LevelUpRewards = NewList<Ref<LevelUpReward>>({entry(4, 300), entry(5, 500), entry(5, 900)});
  ConfigDataHelper::data = config;
  EXPECT_TRUE(ConfigDataHelper::CheckLevelUpWithApp(500, 4, "app"));
  EXPECT_FALSE(ConfigDataHelper::CheckLevelUpWithApp(499, 4, "app"));
  EXPECT_FALSE(ConfigDataHelper::CheckLevelUpWithApp(100000, 5, "app")) << "no level 6";
  EXPECT_EQ(ConfigDataHelper::GetLevelUpRewardByLevelWithApp(5, nullptr), config->LevelUpRewards->at(1));
  EXPECT_TRUE(ConfigDataHelper::GetLevelUpRewardByLevelWithApp(7, nullptr).IsNull());
  // Without the list (or past a null entry) there is no reward, not a failure.
  config->LevelUpRewards->insert(config->LevelUpRewards->begin(), nullptr);
  // The null entry now stands at position 0, so the record for level 4 has moved from 0 to 1.
  EXPECT_EQ(ConfigDataHelper::GetLevelUpRewardByLevelWithApp(4, nullptr), config->LevelUpRewards->at(1));
  config->LevelUpRewards = nullptr;
  EXPECT_TRUE(ConfigDataHelper::GetLevelUpRewardByLevelWithApp(4, nullptr).IsNull());
  // Without a list there is no next level to reach, so even 100000 is not enough.
  EXPECT_FALSE(ConfigDataHelper::CheckLevelUpWithApp(100000, 3, "app"));
}

TEST_F(QueryLayerTest, NotificationRewardsByKey) {
  auto config = FullConfig();
  config->NotificationConfig = New<NotificationConfig>();
  config->NotificationConfig->Rewards = NewMap<int32_t, List<Ref<RewardItem>>>();
  // One blank reward will do, because the test checks that this very list comes back.
  auto rewards = NewList<Ref<RewardItem>>({New<RewardItem>()});
  config->NotificationConfig->Rewards->Add(3, rewards);
  ConfigDataHelper::data = config;
  EXPECT_EQ(ConfigDataHelper::GetListRewardNtf(3), rewards);
  // An unknown key throws here, unlike most lookups in this file, which answer with null or an
  // empty value.
  EXPECT_THROW(ConfigDataHelper::GetListRewardNtf(4), KeyNotFoundError);
}

// ---- weapons ----

Ref<Weapon> MakeQueryWeapon(int32_t id, const char* name, uint8_t gunType) {
  auto w = New<Weapon>();
  w->Id = id;
  w->Name = name;
  w->GunType = gunType;
  return w;
}

Ref<GameConfig> WeaponConfig() {
  auto c = New<GameConfig>();
  // Id 2 is used twice on purpose: a lookup by id must stop at Hawk, while Twin can still be
  // reached by name or by position.
  c->Weapons = NewList<Ref<Weapon>>(
      {MakeQueryWeapon(1, "Ranger", 1), MakeQueryWeapon(2, "Hawk", 8), MakeQueryWeapon(2, "Twin", 1)});
  auto t = New<WeaponTypeConfig>();
  // Weapon 10 is in both Primaries and ShoreHoldPrimaries, which lets the class mapping show which
  // list is searched first. ShoreHoldNormalPrimaries is not set, for the tests of its fallback.
  t->Primaries = NewList<int32_t>({1, 10});
  t->Secondaries = NewList<int32_t>({2});
  t->Tertiaries = NewList<int32_t>({3});
  t->ShoreHoldPrimaries = NewList<int32_t>({10, 4});
  t->ShoreHoldSecondaries = NewList<int32_t>({5});
  t->SniperHunts = NewList<int32_t>({6});
  t->Shotguns = NewList<int32_t>({7});
  t->Bows = NewList<int32_t>({8});
  t->Golds = NewList<int32_t>({9});
  t->ShoreHoldNormalSecondaries = NewList<int32_t>({5});
  t->VipItems = NewList<int32_t>({11});
  c->WeaponTypeConfig = t;
  return c;
}

// The name lookup tells two failures apart: null when there is no configuration or no weapon list,
// an empty text when the list is there but the id isn't in it.
TEST_F(QueryLayerTest, WeaponLookups) {
  Ref<GameConfig> config = WeaponConfig();
  EXPECT_TRUE(ConfigDataHelper::GetWeaponNameById(1).IsNull()) << "before loading";
  EXPECT_TRUE(ConfigDataHelper::GetWeaponById(1).IsNull());
  ConfigDataHelper::data = config;

  EXPECT_EQ(ConfigDataHelper::GetWeaponById(2), config->Weapons->at(1)) << "the first match wins";
  EXPECT_TRUE(ConfigDataHelper::GetWeaponById(42).IsNull());
  EXPECT_EQ(ConfigDataHelper::GetWeaponByName("Twin"), config->Weapons->at(2));
  EXPECT_TRUE(ConfigDataHelper::GetWeaponByName("twin").IsNull()) << "names compare case-sensitively";
  EXPECT_EQ(ConfigDataHelper::GetWeaponNameById(1), "Ranger");
  EXPECT_EQ(ConfigDataHelper::GetWeaponNameById(42), "");
  // This is a position, not an id: 2 gives the third entry. Outside the list it throws where the
  // id lookup gives null.
  EXPECT_EQ(ConfigDataHelper::GetWeaponByIndex(2), config->Weapons->at(2));
  EXPECT_THROW(ConfigDataHelper::GetWeaponByIndex(3), ArgumentOutOfRangeError);
  EXPECT_THROW(ConfigDataHelper::GetWeaponByIndex(-1), ArgumentOutOfRangeError);
  // Follows from the first match as well: Hawk has gun type 8 and passes, whereas Twin, with the
  // same id, has type 1 like weapon 1, which fails.
  EXPECT_TRUE(ConfigDataHelper::IsBulletDropWeapon(2));
  EXPECT_FALSE(ConfigDataHelper::IsBulletDropWeapon(1));
  EXPECT_FALSE(ConfigDataHelper::IsBulletDropWeapon(42));
  // A null entry in the list is passed over, as the other lookups do.
  config->Weapons->insert(config->Weapons->begin(), nullptr);
  // Hawk now stands at position 2, behind the inserted null and weapon 1.
  EXPECT_EQ(ConfigDataHelper::GetWeaponById(2), config->Weapons->at(2));
  EXPECT_TRUE(ConfigDataHelper::GetWeaponById(42).IsNull());

  config->Weapons = nullptr;
  EXPECT_TRUE(ConfigDataHelper::GetWeaponNameById(1).IsNull());
}

// Checks each predicate against its full set of ids, so an id accepted by mistake fails the test
// just as a missed one does.
TEST_F(QueryLayerTest, WeaponClassPredicates) {
  using Predicate = bool (*)(int32_t);
  struct Row {
    const char* name;
    Predicate is;
    std::vector<int32_t> members;
  };
  // Three rows are unions. Sniper joins primaries, secondaries and tertiaries; hunting joins
  // sniper hunts, shotguns and bows; shore hold joins its two lists. Gold 9 and VIP 11 belong to
  // none of these. The normal primaries row is empty because WeaponConfig leaves that list unset,
  // and a missing list has no members.
  const std::vector<Row> rows = {
      {"IsSniperWeapon", &ConfigDataHelper::IsSniperWeapon, {1, 10, 2, 3}},
      {"IsSniperPrimaryWeapon", &ConfigDataHelper::IsSniperPrimaryWeapon, {1, 10}},
      {"IsSniperSecondaryWeapon", &ConfigDataHelper::IsSniperSecondaryWeapon, {2}},
      {"IsSniperTertiaryWeapon", &ConfigDataHelper::IsSniperTertiaryWeapon, {3}},
      {"IsHuntingWeapon", &ConfigDataHelper::IsHuntingWeapon, {6, 7, 8}},
      {"IsSniperHuntWeapon", &ConfigDataHelper::IsSniperHuntWeapon, {6}},
      {"IsShotgunWeapon", &ConfigDataHelper::IsShotgunWeapon, {7}},
      {"IsBowWeapon", &ConfigDataHelper::IsBowWeapon, {8}},
      {"IsGoldWeapon", &ConfigDataHelper::IsGoldWeapon, {9}},
      {"IsShoreHoldWeapon", &ConfigDataHelper::IsShoreHoldWeapon, {10, 4, 5}},
      {"IsShoreHoldPrimaryWeapon", &ConfigDataHelper::IsShoreHoldPrimaryWeapon, {10, 4}},
      {"IsShoreHoldSecondaryWeapon", &ConfigDataHelper::IsShoreHoldSecondaryWeapon, {5}},
      {"IsShoreHoldNormalPrimaryWeapon", &ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon, {}},
      {"IsShoreHoldNormalSecondaryWeapon", &ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon, {5}},
      {"IsShoreHoldVipWeapon", &ConfigDataHelper::IsShoreHoldVipWeapon, {11}},
      {"IsVipGun", &ConfigDataHelper::IsVipGun, {11}},
  };
  Ref<GameConfig> config = WeaponConfig();
  ConfigDataHelper::data = config;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The range goes past both ends of the configured ids, as 0 and 12 are in no list.
    for (int32_t id = 0; id <= 12; ++id) {
      bool member = std::find(row.members.begin(), row.members.end(), id) != row.members.end();
      EXPECT_EQ(row.is(id), member) << "weapon " << id;
    }
  }
  // Done after the full pass because it spoils the shared configuration. Just the former members
  // are asked again, since the other ids already gave false.
  config->WeaponTypeConfig = nullptr;
  for (const Row& row : rows) {
    for (int32_t id : row.members) EXPECT_FALSE(row.is(id)) << row.name << " without the weapon-type record";
  }
}

// These overloads take a weapon record and apply the id rule to its WeaponId: 7 is a shotgun, so
// it hunts but isn't a shore-hold weapon. A null record is in no class.
TEST_F(QueryLayerTest, WeaponDataPredicatesTestTheWeaponId) {
  ConfigDataHelper::data = WeaponConfig();
  auto data = New<WeaponData>();
  data->WeaponId = 7;
  EXPECT_TRUE(ConfigDataHelper::IsHuntingWeapon(data));
  EXPECT_FALSE(ConfigDataHelper::IsShoreHoldWeapon(data));
  EXPECT_FALSE(ConfigDataHelper::IsHuntingWeapon(Ref<WeaponData>()));
  EXPECT_FALSE(ConfigDataHelper::IsShoreHoldWeapon(Ref<WeaponData>()));
}

TEST_F(QueryLayerTest, WeaponClassLists) {
  Ref<GameConfig> config = WeaponConfig();
  ConfigDataHelper::data = config;
  // A reference to the member, not a second owner: once config->WeaponTypeConfig is set to null
  // below, t is null too and must not be used.
  const Ref<WeaponTypeConfig>& t = config->WeaponTypeConfig;
  EXPECT_EQ(ConfigDataHelper::GetPrimaries(), t->Primaries);
  EXPECT_EQ(ConfigDataHelper::GetMachineGun(), t->ShoreHoldPrimaries);
  EXPECT_EQ(ConfigDataHelper::GetMachineGuns(), t->ShoreHoldPrimaries);
  EXPECT_EQ(ConfigDataHelper::GetBows(), t->Bows);
  EXPECT_EQ(ConfigDataHelper::GetVipGuns(), t->VipItems);
  // With no list of ordinary primaries the whole shore-hold list stands in for it. The secondaries
  // have a list of their own, which the next check expects back.
  EXPECT_EQ(ConfigDataHelper::GetNormalMachineGuns(), t->ShoreHoldPrimaries) << "no ordinary subset configured";
  EXPECT_EQ(ConfigDataHelper::GetNormalRocketLaunchers(), t->ShoreHoldNormalSecondaries);

  // Removes the list but keeps its record. Here the caller gets an empty list, unlike
  // GetBodyArmors, which passes the null on.
  t->VipItems = nullptr;
  List<int32_t> vip = ConfigDataHelper::GetVipGuns();
  ASSERT_FALSE(vip.IsNull());
  EXPECT_TRUE(vip->empty());
  EXPECT_FALSE(ConfigDataHelper::IsVipGun(11));

  // Without the record the getters fall into two groups: the two below give null, and the ones in
  // the loop give an empty list. Callers of the first group must check before they iterate.
  config->WeaponTypeConfig = nullptr;
  EXPECT_TRUE(ConfigDataHelper::GetPrimaries().IsNull());
  EXPECT_TRUE(ConfigDataHelper::GetGoldWeapons().IsNull());
  for (auto get : {&ConfigDataHelper::GetMachineGuns, &ConfigDataHelper::GetRocketLaunchers,
                   &ConfigDataHelper::GetSniperHunts, &ConfigDataHelper::GetShotguns, &ConfigDataHelper::GetBows,
                   &ConfigDataHelper::GetVipGuns, &ConfigDataHelper::GetNormalMachineGuns}) {
    List<int32_t> list = get();
    // Stops the test before the next line could dereference a null list.
    ASSERT_FALSE(list.IsNull());
    EXPECT_TRUE(list->empty());
  }
}

// Maps a weapon id to a package and a folder by trying the class lists in turn, with the sniper
// primaries as the default. Weapon 10 stands in two lists and gets the sniper package, so that
// list must be tried before the shore-hold one. Weapons 9 and 42 match none and get the default.
TEST_F(QueryLayerTest, WeaponClassMappingTakesTheFirstContainingList) {
  struct Row {
    int32_t id;
    const char* package;
    const char* folder;
  };
  const Row rows[] = {
      {10, "fm_trevasko_primary_weapon", "Weapons/FM/Trevasko/Primaries/"},  // also a machine gun
      {3, "fm_trevasko_tertiary_weapon", "Weapons/FM/Trevasko/Tertiaries/"},
      {4, "fm_shorehold_primary_weapon", "Weapons/FM/Shorehold/Primaries/"},
      {5, "fm_shorehold_secondary_weapon", "Weapons/FM/Shorehold/Secondaries/"},
      {7, "fm_hunting_secondary_weapon", "Weapons/FM/Hunting/Secondaries/"},
      {8, "fm_hunting_tertiary_weapon", "Weapons/FM/Hunting/Tertiaries/"},
      {9, "fm_trevasko_primary_weapon", "Weapons/FM/Trevasko/Primaries/"},  // gold weapons have no class package
      {42, "fm_trevasko_primary_weapon", "Weapons/FM/Trevasko/Primaries/"},
  };
  Ref<GameConfig> config = WeaponConfig();
  ConfigDataHelper::data = config;
  for (const Row& row : rows) {
    EXPECT_EQ(ConfigDataHelper::GetWeaponType(row.id), row.package) << row.id;
    EXPECT_EQ(ConfigDataHelper::GetResourceFeatureWeaponFolder(row.id), row.folder) << row.id;
  }
  // The way back, from package name to list. It returns the configuration's own list, not a copy.
  EXPECT_EQ(ConfigDataHelper::GetWeaponByType("fm_hunting_tertiary_weapon"), config->WeaponTypeConfig->Bows);
  EXPECT_EQ(ConfigDataHelper::GetWeaponByType("fm_shorehold_secondary_weapon"),
            config->WeaponTypeConfig->ShoreHoldSecondaries);
  // An unknown package name gives an empty list here, while a known one whose list is missing
  // gives null, as the check after next shows.
  List<int32_t> none = ConfigDataHelper::GetWeaponByType("fm_weapon");
  ASSERT_FALSE(none.IsNull());
  EXPECT_TRUE(none->empty());
  config->WeaponTypeConfig->Tertiaries = nullptr;
  EXPECT_TRUE(ConfigDataHelper::GetWeaponByType("fm_trevasko_tertiary_weapon").IsNull()) << "the list as it is";

  // Without a configuration no list can match, so bow 8 gets the default package instead of its
  // own, and a known package name gives an empty list.
  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetWeaponType(8), "fm_trevasko_primary_weapon");
  EXPECT_TRUE(ConfigDataHelper::GetWeaponByType("fm_hunting_tertiary_weapon")->empty());
}

// Walks through mode numbers 0 to 14 and asks every predicate for each, so a mode that slips into
// the wrong group is caught. Needs no fixture, since it works on a player record of its own.
TEST(ExtendedPlayerDataTest, ModePredicates) {
  ExtendedPlayerData player;
  // A new record starts in the shore-hold mode, without any configuration.
  EXPECT_EQ(player.ModeType, Enums::ModeType::ShoreHold);
  for (int32_t mode = 0; mode <= 14; ++mode) {
    player.ModeType = static_cast<Enums::ModeType>(mode);
    // PVE is the widest group: it takes in mode 2 and the four shore-hold modes 6, 11, 12 and 13.
    // The tutorial, mode 8, isn't part of it.
    bool pve = mode == 2 || mode == 6 || mode == 11 || mode == 12 || mode == 13;
    EXPECT_EQ(player.IsPVEMode(), pve) << mode;
    EXPECT_EQ(player.IsShoreHoldRankMode(), mode == 11) << mode;
    EXPECT_EQ(player.IsTutorialMode(), mode == 8) << mode;
    // Matches mode 6 alone; the rank, try-weapon and boss variants have their own predicates and
    // must give false here.
    EXPECT_EQ(player.IsShoreHoldMode(), mode == 6) << mode;
    EXPECT_EQ(player.IsShoreHoldTryWeaponMode(), mode == 12) << mode;
    EXPECT_EQ(player.IsShoreHoldBossMode(), mode == 13) << mode;
  }
  EXPECT_FALSE(Config::PlayerData.IsNull()) << "the live record exists from the start";
}

}  // namespace
