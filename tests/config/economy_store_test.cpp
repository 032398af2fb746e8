// Store products, exchange offers, Gold packs, real-money products and packs, and ads.
#include <gtest/gtest.h>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::IAPProductType;
using Korvane::ConfigData::Enums::PlatformType;
using Korvane::ConfigData::Enums::PromotionPackType;
using Korvane::ConfigData::Enums::RewardType;
using namespace config_test;

namespace {

TEST(StoreProducts, Wire) {
  // The constructor case ends at field 7: the last argument is 0 and the prices, fields 9 and 10,
  // were never set, so none of them leaves bytes.
  ExpectWire<Ref<StoreProduct>>({
      {"all zero", [] { return New<StoreProduct>(); }, ""},
      {"eight-argument constructor leaves the prices out",
       [] { return New<StoreProduct>(1, Str("ind"), Str("and"), Str("ios"), 99, 2, 1, 0); },
       "0801 1203696e64 1a03616e64 2203696f73 2863 3002 3801"},
      {"prices and an empty independent id",
       [] {
         auto p = New<StoreProduct>();
         p->IndipendentID = "";
         p->AndroidPrice = 0.99f;
         p->IosPrice = 1.0f;
         return p;
       },
       "1200 4da4707d3f 550000803f"},
  });
  EXPECT_EQ(Decode<Ref<StoreProduct>>("1200")->IndipendentID, "");
  EXPECT_TRUE(Decode<Ref<StoreProduct>>("")->IndipendentID.IsNull());
  // Elements of every occurrence are appended in order.
  const auto config = Decode<Ref<StoreProductConfig>>("0a020801 0a020802");
  ASSERT_EQ(config->ProductIDByPlatform->size(), 2u);
  EXPECT_EQ((*config->ProductIDByPlatform)[1]->ID, 2);
  ExpectWire<List<Ref<StoreProduct>>>(
      {{"root list", [] { return NewList<Ref<StoreProduct>>({New<StoreProduct>()}); }, "0a00"}});
}

TEST(ExchangeAndGoldPacks, Wire) {
  ExpectWire<Ref<CurrencyExchangeConfig>>({
      {"offer",
       [] {
         // 1000 is e807, 0x68 + 7 * 128. The empty name is not null and still takes two bytes,
         // 2200, which brings the offer to 13 bytes, the length 0d.
         return New<CurrencyExchangeConfig>(
             NewList<Ref<CurencyExchange>>({New<CurencyExchange>(2, 100, 1000, Str(""), true, 50)}));
       },
       "0a0d 0802 1064 18e807 2200 2801 3032"},
      {"best price false carries no field",
       [] { return New<CurrencyExchangeConfig>(NewList<Ref<CurencyExchange>>({New<CurencyExchange>()})); }, "0a00"},
  });
  ExpectWire<List<Ref<CurencyExchange>>>(
      {{"root list", [] { return NewList<Ref<CurencyExchange>>({New<CurencyExchange>(1, 0, 0, Str(), false, 0)}); },
        "0a020801"}});
  ExpectWire<Ref<MoneyConfig>>(
      {{"pack", [] { return New<MoneyConfig>(NewList<Ref<Money>>({New<Money>(3, Str(""), true, 10)})); },
        "0a08 0803 1200 1801 200a"}});
  // A null element is refused here too, not written as the empty record 0a00.
  auto withNull = New<MoneyConfig>(NewList<Ref<Money>>({Ref<Money>()}));
  EXPECT_THROW(Encode(withNull), NullReferenceError);
}

TEST(RealMoneyProducts, Wire) {
  ExpectWire<Ref<IAPProduct>>({
      {"kind Gold carries no field 2",
       [] {
         // Gold is the zero value, so neither the product type nor the Android type, field 6, is
         // written, while the value 99 goes out as 3863. The expiry 2592000000 lies above
         // INT32_MAX, so it needs a 64-bit member; its varint takes five bytes.
         return New<IAPProduct>(1, IAPProductType::Gold, Str("gold_1"), 3,
                                NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 1, 500, 0)}),
                                IAPProductType::Gold, static_cast<IAPProductType>(99), 2592000000);
       },
       "0801 1a06676f6c645f31 2003 2a07 0804 1001 18f403 3863 408090fbd309"},
      {"no expiry",
       [] {
         return New<IAPProduct>(2, IAPProductType::SubscriptionPack, Str(), 0, List<Ref<RewardItem>>(),
                                IAPProductType{}, IAPProductType{}, 0);
       },
       "0802 1002"},
  });
  EXPECT_EQ(Decode<Ref<IAPProduct>>("0801")->ProductType, IAPProductType::Gold);
  EXPECT_TRUE(Decode<Ref<IAPProduct>>("0801")->Rewards.IsNull());
  EXPECT_EQ(Decode<Ref<IAPProduct>>("408090fbd309")->ExpiryTimeMillis, 2592000000);
  EXPECT_EQ(Decode<Ref<IAPProduct>>("3863")->IOSProductType, static_cast<IAPProductType>(99));
  // Another field between two Rewards entries does not start the list anew.
  EXPECT_EQ(Decode<Ref<IAPProduct>>("2a020801 0802 2a020802")->Rewards->size(), 2u);

  ExpectWire<List<Ref<IAPProduct>>>(
      {{"root list", [] { return NewList<Ref<IAPProduct>>({New<IAPProduct>()}); }, "0a00"}});
}

TEST(Packs, Wire) {
  // The start date is a nested message that is written even at its default. 2026-01-01 is 20454
  // days after 1970-01-01; zigzag coding doubles that to 40908, whose bytes are ccbf02. The epoch
  // itself is 0 and leaves the message empty, 2a00, while the minimum date has its own form, 0801
  // 100f.
  ExpectWire<Ref<PromotionPack>>({
      {"start date always written, minimum included", [] { return New<PromotionPack>(); }, "2a04 0801 100f"},
      {"event pack on a UTC date",
       [] {
         return New<PromotionPack>(4, PromotionPackType::Event, Str("n"), Str("d"),
                                   DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 48, 30);
       },
       "0804 1a016e 220164 2a04 08ccbf02 3030 381e"},
      {"level-up pack",
       [] { return New<PromotionPack>(5, PromotionPackType::Levelup, Str(), Str(), DateTime::UnixEpoch(), 0, 0); },
       "0805 1001 2a00"},
  });
  EXPECT_EQ(Decode<Ref<PromotionPack>>("2a04 0801 100f")->TimeStart, DateTime::MinValue());

  ExpectWire<Ref<SubscriptionPackConfig>>({
      {"five-argument constructor carries no field 4",
       [] {
         return New<SubscriptionPackConfig>(
             NewList<Ref<SubscriptionPack>>({New<SubscriptionPack>(1, Str("n"), Str("d"), 30, true)}));
       },
       "0a0c 0801 12016e 1a0164 281e 3001"},
  });
  auto gold = New<SubscriptionPack>();
  // The five-argument constructor has no parameter for this member, so it is set directly; it is
  // field 4, the gap in the bytes above.
  gold->GoldAmountDaily = 100;
  EXPECT_EQ(Encode(gold), "2064");
  ExpectWire<List<Ref<SubscriptionPack>>>(
      {{"root list",
        [] {
          return NewList<Ref<SubscriptionPack>>({New<SubscriptionPack>(), New<SubscriptionPack>()});
        },
        "0a00 0a00"}});

  ExpectWire<Ref<ExpPackConfig>>(
      {{"pack", [] { return New<ExpPackConfig>(NewList<Ref<ExpPack>>({New<ExpPack>(7, Str("e"), true)})); },
        "0a07 0807 120165 1801"}});
  ExpectWire<List<Ref<ExpPack>>>(
      {{"root list", [] { return NewList<Ref<ExpPack>>({New<ExpPack>(1, Str(), false)}); }, "0a020801"}});
  ExpectWire<Ref<PromotionPackConfig>>(
      {{"config", [] { return New<PromotionPackConfig>(NewList<Ref<PromotionPack>>({New<PromotionPack>()})); },
        "0a06 2a040801100f"}});
}

// A default Str() given as a value stays null in the map, which the null value case below relies
// on.
Map<PlatformType, Str> Platforms(std::initializer_list<std::pair<PlatformType, Str>> entries) {
  auto map = NewMap<PlatformType, Str>();
  for (const auto& [key, value] : entries) map->Add(key, value);
  return map;
}

TEST(Ads, PlatformMapEntries) {
  // The entry length 06 covers 0800 and 12026964. The key is written even when it is 0, unlike in
  // RewardItem::Base, where an entry of zeros is just 3a00.
  ExpectWire<Ref<AdReward>>({
      {"Android is written as an explicit 0",
       [] {
         auto r = New<AdReward>(1.5f, Platforms({{PlatformType::Android, Str("id")}}),
                                NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 1, 100, 0)}), 3);
         return r;
       },
       "0d0000c03f 1206 0800 12026964 1a06 0804 1001 1864 2003"},
      {"a null value writes the key alone",
       [] {
         return New<AdReward>(0.0f, Platforms({{PlatformType::IOS, Str()}}), List<Ref<RewardItem>>(), 0);
       },
       "1202 0801"},
  });
  // An entry without a key is not an error: the key reads as 0, which is Android.
  const auto keyless = Decode<Ref<AdReward>>("1204 12026964");
  EXPECT_EQ(keyless->AdUnitPlatform->Get(PlatformType::Android), "id");
  const auto valueless = Decode<Ref<AdReward>>("1202 0801");
  EXPECT_TRUE(valueless->AdUnitPlatform->Get(PlatformType::IOS).IsNull());
  // These maps refuse a repeated key, whereas RewardItem::Base lets the later entry win.
  EXPECT_THROW(Decode<Ref<AdReward>>("1202 0800 1202 0800"), DuplicateKeyError);
  EXPECT_EQ(Decode<Ref<AdReward>>("1202 0863")->AdUnitPlatform->Keys(),
            (std::vector<PlatformType>{static_cast<PlatformType>(99)}));
}

TEST(Ads, AdMobConfig) {
  ExpectWire<Ref<AdMobConfig>>({
      {"switches off carry nothing", [] { return New<AdMobConfig>(); }, ""},
      {"switches on are written as 1",
       [] {
         // The switches are fields 10 and 13: 0x50 is 10 * 8 and 0x68 is 13 * 8, both varints.
         auto a = New<AdMobConfig>();
         a->UseAdEndGame = true;
         a->UseAdEndRound = true;
         a->AppId = Platforms({{PlatformType::All, Str("app")}});
         return a;
       },
       "3207 0802 1203617070 5001 6801"},
      {"twelve-argument constructor carries none of the later fields",
       [] {
         // The three objects are present but empty, so each is written with length 0, as 0a00,
         // 1200 and 6200. Null references, null maps and false leave nothing, which keeps null
         // apart from empty.
         return New<AdMobConfig>(New<FreeCrateReward>(), New<AdReward>(), Map<PlatformType, Str>(), Ref<AdReward>(),
                                 Map<PlatformType, Str>(), Map<PlatformType, Str>(), Map<PlatformType, Str>(),
                                 Ref<AdReward>(), Map<PlatformType, Str>(), false, Map<PlatformType, Str>(),
                                 New<AdReward>());
       },
       "0a00 1200 6200"},
  });
  // A second occurrence of field 4 reads into the AdReward of the first.
  const auto merged = Decode<Ref<AdMobConfig>>("2206 1a020801 2001 2206 1a020802 2002");
  // Amount is a single value and takes the later 2, while Reward keeps both elements in wire
  // order. Written back, the two occurrences become one field of 4 + 4 + 2 = 10 bytes, the length
  // 0a.
  EXPECT_EQ(merged->RewardFreeGold->Amount, 2);
  ASSERT_EQ(merged->RewardFreeGold->Reward->size(), 2u);
  EXPECT_EQ(Encode(merged), "220a 1a020801 1a020802 2002");
  // ... and a platform named by both occurrences fails the read.
  EXPECT_THROW(Decode<Ref<AdMobConfig>>("2204 12020800 2204 12020800"), DuplicateKeyError);

  ExpectWire<Ref<FreeCrateReward>>({
      {"crate rewards under key 0",
       [] {
         // The entry is 0800 for key 0 and 1200 for the one all-zero reward, four bytes together.
         auto rewards = NewMap<int32_t, List<Ref<RewardItem>>>();
         rewards->Add(0, NewList<Ref<RewardItem>>({New<RewardItem>()}));
         return New<FreeCrateReward>(4.0f, Map<PlatformType, Str>(), 2, rewards);
       },
       "0d00008040 1802 2204 0800 1200"},
  });
  // The integer-keyed map is as strict as the platform maps: the second key 1 fails the read.
  EXPECT_THROW(Decode<Ref<FreeCrateReward>>("2202 0801 2202 0801"), DuplicateKeyError);
}

}  // namespace
