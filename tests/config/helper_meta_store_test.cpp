// Store items, product lookups, ad units, free rewards and promotion packs.
#include <gtest/gtest.h>

#include "config/gen/economy.h"
#include "tests/config/helper_meta_fixture.h"

using namespace config_test;

namespace {

// Sets the fields that the booster queries compare or return; the rest keep their defaults.
Ref<M::Booster> Booster(int32_t id, E::BoosterType type, E::BoosterShowType show) {
  auto b = New<M::Booster>();
  b->Id = id;
  b->BoosterType = type;
  b->BoosterShowType = show;
  return b;
}

Ref<M::StoreProduct> Product(int32_t id, const char* independent, const char* android) {
  auto p = New<M::StoreProduct>();
  p->ID = id;
  p->IndipendentID = independent;
  p->AndroidID = android;
  return p;
}

// The product id has a default because the promotion test tells products apart by number and type
// alone.
Ref<M::IAPProduct> Iap(int32_t id, E::IAPProductType type, const char* productId = "p") {
  auto p = New<M::IAPProduct>();
  p->ID = id;
  p->ProductType = type;
  p->ProductID = productId;
  return p;
}

// An empty argument gives an empty map, not a null one; the ad queries have to cope with both.
Map<E::PlatformType, Str> Units(std::initializer_list<std::pair<E::PlatformType, const char*>> entries) {
  auto map = NewMap<E::PlatformType, Str>();
  for (auto& [platform, unit] : entries) map->Add(platform, unit);
  return map;
}

Ref<M::AdReward> AdReward(Map<E::PlatformType, Str> units, int32_t amount = 0) {
  auto r = New<M::AdReward>();
  r->AdUnitPlatform = std::move(units);
  r->Amount = amount;
  return r;
}

using StoreQueries = MetaQueryTest;
using AdQueries = MetaQueryTest;

TEST_F(StoreQueries, BoostersByIdTypeAndMode) {
  // Two boosters share a type, to show that lookup by type stops at the first while the list query
  // keeps both. The ShoreHold booster must appear in neither list.
  config->Boosters = NewList({Booster(1, E::BoosterType::HealthKit, E::BoosterShowType::Normal),
                              Booster(2, E::BoosterType::HBandage, E::BoosterShowType::Hunting),
                              Booster(3, E::BoosterType::HealthKit, E::BoosterShowType::Normal),
                              Booster(4, E::BoosterType::Finder, E::BoosterShowType::ShoreHold)});
  EXPECT_EQ(ConfigDataHelper::GetBoosterById(3)->BoosterType, E::BoosterType::HealthKit);
  EXPECT_FALSE(ConfigDataHelper::GetBoosterById(9));
  EXPECT_EQ(ConfigDataHelper::GetBoosterByType(E::BoosterType::HealthKit)->Id, 1) << "the first of two";
  EXPECT_EQ(*ConfigDataHelper::GetBoosterSniper(), (std::vector{E::BoosterType::HealthKit, E::BoosterType::HealthKit}))
      << "stored order, a type shown twice stays twice";
  EXPECT_EQ(*ConfigDataHelper::GetBoosterHunting(), (std::vector{E::BoosterType::HBandage}));

  // The null entry makes the filter fail midway. The caller gets a null list, not an exception and
  // not the part collected so far.
  config->Boosters->push_back(nullptr);
  EXPECT_FALSE(ConfigDataHelper::GetBoosterSniper()) << "a failure inside gives null";
  config->Boosters = nullptr;
  EXPECT_FALSE(ConfigDataHelper::GetBoosterHunting());
}

TEST_F(StoreQueries, HuntingBoostersAreTypesElevenToFourteen) {
  // Tests both edges of the inclusive range: 10 and 15 lie just outside it, 11 and 14 just inside.
  const std::pair<int, bool> cases[] = {{10, false}, {11, true}, {12, true}, {14, true}, {15, false}};
  for (auto [type, hunting] : cases)
    EXPECT_EQ(ConfigDataHelper::IsHuntingBooster(static_cast<E::BoosterType>(type)), hunting) << type;
  EXPECT_TRUE(ConfigDataHelper::IsHuntingBooster(Booster(1, E::BoosterType::Anesthetic, E::BoosterShowType::Hunting)));
  // A null booster counts as no hunting booster; the typed null picks the overload that takes a
  // record.
  EXPECT_FALSE(ConfigDataHelper::IsHuntingBooster(Ref<M::Booster>()));
}

// The id lookup has three fallbacks. Without a store configuration it gives an empty text; with a
// configuration but no list, or with an id that isn't listed, it gives back the id it was asked
// for.
TEST_F(StoreQueries, StoreProductsByIdKeyAndAndroidId) {
  EXPECT_EQ(ConfigDataHelper::GetIndipendentIDById("com.x.gold"), "") << "no store configuration";
  config->StoreProductConfig = New<M::StoreProductConfig>();
  EXPECT_FALSE(ConfigDataHelper::GetStoreProductById(1)) << "no product list";
  EXPECT_EQ(ConfigDataHelper::GetIndipendentIDById("com.x.gold"), "com.x.gold");

  // The two keys differ just in case, so a comparison that ignored case would return product 1
  // where the test expects 2.
  config->StoreProductConfig->ProductIDByPlatform =
      NewList({Product(1, "gold.small", "com.x.gold"), Product(2, "Gold.Small", "com.x.gold2")});
  EXPECT_EQ(ConfigDataHelper::GetStoreProductById(2)->IndipendentID, "Gold.Small");
  EXPECT_EQ(ConfigDataHelper::GetStoreProductByIndipendentID("Gold.Small")->ID, 2) << "keys compare case-sensitively";
  EXPECT_FALSE(ConfigDataHelper::GetStoreProductByIndipendentID("GOLD.SMALL"));
  EXPECT_EQ(ConfigDataHelper::GetIndipendentIDById("com.x.gold"), "gold.small");
  EXPECT_EQ(ConfigDataHelper::GetIndipendentIDById("com.x.none"), "com.x.none");

  ConfigDataHelper::data = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetIndipendentIDById("com.x.gold"), "") << "before the configuration is loaded";
  EXPECT_FALSE(ConfigDataHelper::GetStoreProductById(1));
}

// Null and empty mean different things here: null when there is no product list or it is empty, an
// empty list when there are products but no subscriptions. Callers have to be ready for both.
TEST_F(StoreQueries, RealMoneyProductsAndSubscriptions) {
  EXPECT_FALSE(ConfigDataHelper::GetSubcription());
  config->IAPProductConfig = New<M::IAPProductConfig>();
  config->IAPProductConfig->Config = NewList<Ref<M::IAPProduct>>();
  EXPECT_FALSE(ConfigDataHelper::GetSubcription()) << "an empty product list";

  config->IAPProductConfig->Config->push_back(Iap(5, E::IAPProductType::Gold, "gold"));
  List<Ref<M::IAPProduct>> none = ConfigDataHelper::GetSubcription();
  // The null check must stop the test, because the next line dereferences the list.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty()) << "products without subscriptions: a new empty list";

  config->IAPProductConfig->Config->push_back(Iap(6, E::IAPProductType::SubscriptionPack, "vip"));
  config->IAPProductConfig->Config->push_back(Iap(7, E::IAPProductType::SubscriptionPack, "vip2"));
  List<Ref<M::IAPProduct>> subscriptions = ConfigDataHelper::GetSubcription();
  ASSERT_EQ(subscriptions->size(), 2u);
  EXPECT_EQ((*subscriptions)[0]->ID, 6);
  EXPECT_EQ((*subscriptions)[1]->ID, 7);
  EXPECT_EQ(ConfigDataHelper::GetIAPProductIDByID(7), "vip2");
  EXPECT_EQ(ConfigDataHelper::GetAPProductById(5)->ProductID, "gold");
  // Unlike the store lookup, which echoes an unknown id, this one gives a null text.
  EXPECT_TRUE(ConfigDataHelper::GetIAPProductIDByID(8).IsNull());
}

// Each lookup needs an Android entry in its unit map. A missing record, a missing map, an empty
// map and a map with just an iOS entry all end in a null text.
TEST_F(AdQueries, UnitsAreTheAndroidEntries) {
  config->AdMobConfig = New<M::AdMobConfig>();
  // A reference to the configuration's own member, so what is written through it is what the
  // queries read.
  auto& ads = config->AdMobConfig;
  ads->RewardEndGame = AdReward(Units({{E::PlatformType::IOS, "ios-end"}, {E::PlatformType::Android, "and-end"}}));
  // Has no Android entry on purpose; it is replaced before the table below, which expects a unit
  // for free gold.
  ads->RewardFreeGold = AdReward(Units({{E::PlatformType::IOS, "ios-gold"}}), 50);
  ads->AdUnlockUpgrade = Units({{E::PlatformType::Android, "and-upgrade"}});
  ads->AppId = Units({});
  // The free crate has a record type of its own with its own unit map, so AdReward can't build it.
  ads->RewardFreeCrate = New<M::FreeCrateReward>();
  ads->RewardFreeCrate->AdUnitPlatform = Units({{E::PlatformType::Android, "and-crate"}});

  EXPECT_EQ(ConfigDataHelper::GetAdUnitRewardEndGame(), "and-end");
  EXPECT_TRUE(ConfigDataHelper::GetAdUnitFreeGold().IsNull()) << "only an iOS entry";
  EXPECT_TRUE(ConfigDataHelper::GetAppId().IsNull()) << "an empty map";
  EXPECT_TRUE(ConfigDataHelper::GetVunglePlaceId().IsNull()) << "no map";
  EXPECT_TRUE(ConfigDataHelper::GetAdUnitEndGame().IsNull()) << "no reward record";
  EXPECT_EQ(ConfigDataHelper::GetAdUnitFreeCrate(), "and-crate");

  ads->RewardFreeGold = AdReward(Units({{E::PlatformType::Android, "and-gold"}}), 50);
  // Purposes 0, 1, 2, 4 and 10 share the end-game unit and 12 has the upgrade unit. The other rows
  // give the free-gold unit, even a number as high as 40.
  const std::pair<int, const char*> purposes[] = {
      {0, "and-end"},  {1, "and-end"},   {2, "and-end"},      {3, "and-gold"},  {4, "and-end"},   {6, "and-gold"},
      {10, "and-end"}, {11, "and-gold"}, {12, "and-upgrade"}, {13, "and-gold"}, {15, "and-gold"}, {40, "and-gold"},
  };
  for (auto [purpose, unit] : purposes)
    EXPECT_EQ(ConfigDataHelper::GetAdUnitByRewardedVideoType(purpose), unit) << purpose;
}

TEST_F(AdQueries, FreeRewardAmountsAndPromotionPacks) {
  EXPECT_EQ(ConfigDataHelper::GetRewardFreeGoldAmount(true), 0) << "no ad configuration";
  EXPECT_EQ(ConfigDataHelper::GetRewardFreeAdAmount(), 0);
  config->AdMobConfig = New<M::AdMobConfig>();
  config->AdMobConfig->RewardFreeGold = AdReward(Units({}), 50);
  // True asks for the amount meant for ad-free players. While that second reward is missing, the
  // ordinary 50 stands in for it; once it exists, 80 is returned.
  EXPECT_EQ(ConfigDataHelper::GetRewardFreeGoldAmount(true), 50) << "no reward for ad-free players";
  config->AdMobConfig->RewardFreeGold2 = AdReward(Units({}), 80);
  EXPECT_EQ(ConfigDataHelper::GetRewardFreeGoldAmount(true), 80);
  EXPECT_EQ(ConfigDataHelper::GetRewardFreeGoldAmount(false), 50);
  // Still 0 although both gold rewards are set, so this amount doesn't come from them.
  EXPECT_EQ(ConfigDataHelper::GetRewardFreeAdAmount(), 0);

  config->IAPProductConfig = New<M::IAPProductConfig>();
  // The packs are chosen by product type and keep their stored order; the StartPack doesn't count
  // as a promotion pack.
  config->IAPProductConfig->Config =
      NewList({Iap(1, E::IAPProductType::Gold), Iap(2, E::IAPProductType::PromotionPack),
               Iap(3, E::IAPProductType::PromotionPack), Iap(4, E::IAPProductType::StartPack)});
  List<Ref<M::IAPProduct>> packs = ConfigDataHelper::GetPromotionPacks();
  ASSERT_EQ(packs->size(), 2u);
  EXPECT_EQ((*packs)[0]->ID, 2);
  EXPECT_EQ((*packs)[1]->ID, 3);

  config->PromotionPackConfig = New<M::PromotionPackConfig>();
  auto detail = New<M::PromotionPack>();
  detail->ID = 3;
  config->PromotionPackConfig->Config = NewList({detail});
  EXPECT_EQ(ConfigDataHelper::GetPromotionPackDetail(3), detail);
  // Product 2 is a promotion pack, but details are looked up in a list of their own, which holds
  // just 3.
  EXPECT_FALSE(ConfigDataHelper::GetPromotionPackDetail(2));
}

}  // namespace
