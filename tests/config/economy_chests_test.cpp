// Chests, battle chests and the weighted draw of the accessory roll.
#include <gtest/gtest.h>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::ChestType;
using Korvane::ConfigData::Enums::RewardType;
using namespace config_test;

namespace {

using RewardList = List<Ref<RewardItem>>;

// Each ExpectWire row gives a label, a builder and the expected hex. The spaces in the hex just
// group fields for reading. A zero number or null reference is left out as a member, but zeros
// inside a list are written.
TEST(Chests, Wire) {
  ExpectWire<Ref<ChestConfig>>({
      {"everything null", [] { return New<ChestConfig>(); }, ""},
      {"slot lists keep their zeros",
       [] {
         return New<ChestConfig>(NewList<Ref<ChestItem>>({New<ChestItem>()}), NewList<int32_t>({3, 0, 7}),
                                 NewList<int32_t>({4}), NewList<int32_t>({9}), 9);
       },
       "0a00 1003 1000 1007 1804 2009 2809"},
  });
  // DefaultChest is also read from its packed form: 12 is tag 2 with a length, and the three bytes
  // are the three numbers.
  EXPECT_EQ(*Decode<Ref<ChestConfig>>("1203 030007")->DefaultChest, (std::vector<int32_t>{3, 0, 7}));
  EXPECT_TRUE(Decode<Ref<ChestConfig>>("")->ChestItems.IsNull());

  ExpectWire<Ref<ChestItem>>({
      {"type 0 is left out", [] { return New<ChestItem>(1, ChestType{}, 0.0f, Map<int32_t, RewardList>(), Str()); },
       "0801"},
      {"five-argument constructor, variants with an empty list",
       [] {
         // Key 0 is written as 0800, so this map doesn't drop zeros. The empty list under key 1
         // leaves an entry with a key and no value.
         auto rewards = NewMap<int32_t, RewardList>();
         rewards->Add(0, NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 1, 10, 20)}));
         rewards->Add(1, NewList<Ref<RewardItem>>());
         // The type number 99 goes out as it is, 63 hex, and 0000e145 is 7200.0. The 0c of the
         // first map entry counts two bytes of key, two of header and eight of reward.
         return New<ChestItem>(2, static_cast<ChestType>(99), 7200.0f, rewards, Str("c"));
       },
       "0802 1063 1d0000e145 220c 0800 1208 0804100118 0a2014 2202 0801 2a0163"},
      {"levels and popup contents",
       [] {
         auto item = New<ChestItem>();
         // The level is four bytes long: the empty range as 0a00 and the number 5 as 1005. The
         // default reward in UIRewards still takes its own 3a00.
         item->ChestLevels = NewList<Ref<ChestLevel>>({New<ChestLevel>(New<RangeConfig>(), NewList<int32_t>({5}))});
         item->UIRewards = NewList<Ref<RewardItem>>({New<RewardItem>()});
         return item;
       },
       "3204 0a00 1005 3a00"},
  });
  const auto item = Decode<Ref<ChestItem>>("2202 0801");
  // An entry without a value reads as a null list, so an empty list that was written doesn't come
  // back as an empty one.
  EXPECT_TRUE(item->Rewards->Get(1).IsNull());
  EXPECT_THROW(Decode<Ref<ChestItem>>("2202 0801 2202 0801"), DuplicateKeyError);
  // A range of zeros is present, not null; a second occurrence merges into the first.
  const auto level = Decode<Ref<ChestLevel>>("0a00");
  ASSERT_FALSE(level->Range.IsNull());
  EXPECT_EQ(level->Range->Min, 0);
  const auto merged = Decode<Ref<ChestLevel>>("0a02 0801 0a02 1002");
  EXPECT_EQ(merged->Range->Min, 1);
  EXPECT_EQ(merged->Range->Max, 2);

  // A list as the root type is written as if it were field 1 of a record, with one 0a per element.
  ExpectWire<List<Ref<ChestItem>>>({{"root list", [] { return NewList<Ref<ChestItem>>({New<ChestItem>()}); }, "0a00"}});
  ExpectWire<List<Ref<ChestLevel>>>(
      {{"root list", [] { return NewList<Ref<ChestLevel>>({New<ChestLevel>()}); }, "0a00"}});
  auto withNull = New<ChestConfig>();
  withNull->ChestItems = NewList<Ref<ChestItem>>({Ref<ChestItem>()});
  // The wire has no form for a null list element, so encoding fails. A null map value, in
  // contrast, is simply left out of its entry.
  EXPECT_THROW(Encode(withNull), NullReferenceError);
}

TEST(BattleChests, Wire) {
  ExpectWire<Ref<BattleChestConfig>>({
      {"everything null", [] { return New<BattleChestConfig>(); }, ""},
      {"rates, routine and reductions",
       [] {
         // Routine entries drop zeros on either side: (0, 3) becomes 1003 and (1, 0) becomes 0801.
         auto routine = NewMap<int32_t, int32_t>();
         routine->Add(0, 3);
         routine->Add(1, 0);
         auto muzzle = NewMap<int32_t, float>();
         muzzle->Add(5, 0.0f);
         // The null maps, the null arrays and the empty array all write nothing. The closing
         // arguments {1.0f} and 1 appear as tag 14 (75) and tag 15 (78).
         auto c = New<BattleChestConfig>(routine, NewList<Ref<BattleChestItem>>({New<BattleChestItem>()}),
                                         NewList<int32_t>({1}), NewList<int32_t>({2}),
                                         NewArray<float>({0.5f, 0.0f, 0.5f}), muzzle, Map<int32_t, float>(),
                                         Map<int32_t, float>(), Map<int32_t, float>(), Map<int32_t, float>(),
                                         NewArray<float>(), Array<float>(), Array<float>(), NewArray<float>({1.0f}), 1);
         // These members are assigned after construction. 600 is written as d804, which is 88 + 4
         // * 128, and 1800 as 880e, which is 8 + 14 * 128.
         c->AdReduceTime = 600;
         c->GoldReduceTime = 1800;
         c->GoldPrice = 10;
         c->FastOpenChest = NewList<int32_t>({7});
         auto rank = NewMap<int32_t, Ref<RangeConfig>>();
         auto range = New<RangeConfig>();
         range->Min = 2;
         // Rank entries leave out key 0 and keep the value 12020802. The null range under key 3
         // leaves the key alone.
         rank->Add(0, range);
         rank->Add(3, Ref<RangeConfig>());
         c->ChestInGameRank = rank;
         return c;
       },
       "0a02 1003 0a02 0801 1200 1801 2002 2d0000003f 2d00000000 2d0000003f 3202 0805 750000803f 7801 8801d804 9001880e"
       " 98010a a00107 aa0104 12020802 aa0102 0803"},
  });
}

TEST(BattleChests, ReadRules) {
  // An empty float array is absent and reads back null; occurrences gather into one array.
  EXPECT_TRUE(Decode<Ref<BattleChestConfig>>("")->TypeRate.IsNull());
  // cdcc4c3e is 0.2 and cdcc4c3f is 0.8, each under its own tag 11. The extra parentheses protect
  // the comma in the braces from the macro.
  EXPECT_EQ(*Decode<Ref<BattleChestConfig>>("5dcdcc4c3e 5dcdcc4c3f")->CommonRate, (ArrayOf<float>{0.2f, 0.8f}));
  // A packed run (2a) and a single value (2d) of the same field end up in one array, in the order
  // read.
  EXPECT_EQ(*Decode<Ref<BattleChestConfig>>("2a04 0000003f 2d0000003f")->TypeRate, (ArrayOf<float>{0.5f, 0.5f}));
  // Rate maps: a missing value is 0.0 and a later key replaces the earlier value.
  const auto muzzle = Decode<Ref<BattleChestConfig>>("3202 0805 3207 0805 150000803f 3202 0806");
  EXPECT_EQ(muzzle->MuzzleRate->Keys(), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(muzzle->MuzzleRate->Get(5), 1.0f);
  EXPECT_EQ(muzzle->MuzzleRate->Get(6), 0.0f);
  // The rank ranges: a value that occurs twice in one entry merges.
  const auto rank = Decode<Ref<BattleChestConfig>>("aa010a 0801 1202 0802 1202 1003");
  // The entry for key 1 holds two values, one with Min 2 and one with Max 3, and both reach the
  // same range.
  EXPECT_EQ(rank->ChestInGameRank->Get(1)->Min, 2);
  EXPECT_EQ(rank->ChestInGameRank->Get(1)->Max, 3);
}

TEST(BattleChests, LegendaryRatesWithQuality) {
  ExpectWire<Ref<BattleChestConfig>>({
      {"keys and value always written",
       [] {
         auto inner = NewMap<int32_t, float>();
         inner->Add(0, 0.0f);
         auto outer = NewMap<int32_t, Map<int32_t, float>>();
         outer->Add(0, inner);
         // The empty inner map leaves just the outer key, 0804. As with the reward lists, it reads
         // back as null and not as empty.
         outer->Add(4, NewMap<int32_t, float>());
         auto c = New<BattleChestConfig>();
         c->LegendaryRateWithQuality = outer;
         return c;
       },
       "82010b 0800 1207 0800 1500000000 820102 0804"},
  });
  EXPECT_TRUE(Decode<Ref<BattleChestConfig>>("820102 0804")->LegendaryRateWithQuality->Get(4).IsNull());
  // A repeated key fails at both levels: here the outer key 4 occurs twice, and in the next line
  // the inner key 1 occurs twice within one outer entry.
  EXPECT_THROW(Decode<Ref<BattleChestConfig>>("820102 0804 820102 0804"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<BattleChestConfig>>("82010a 0804 1202 0801 1202 0801"), DuplicateKeyError);
}

TEST(BattleChests, Items) {
  ExpectWire<Ref<BattleChestItem>>({
      {"everything null", [] { return New<BattleChestItem>(); }, ""},
      {"thirteen-argument constructor",
       [] {
         auto rewards = NewMap<int32_t, RewardList>();
         rewards->Add(0, NewList<Ref<RewardItem>>({New<RewardItem>()}));
         auto steps = NewMap<int32_t, RewardList>();
         steps->Add(1, RewardList());
         // The chest type Gold is 4. The empty RandomRewardType is present as 4200, and the -1 in
         // the accessory reward takes ten varint bytes, which makes that reward 13 (0d) bytes
         // long. The empty third string is written as 6200, and the null list under key 1 leaves
         // the key alone.
         return New<BattleChestItem>(3, ChestType::Gold, 3600.0f, 5, 100, 20, rewards, New<RandomRewardType>(),
                                     NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Accessory, -1, 0, 0)}),
                                     Str("n"), Str("GoldChest"), Str(""), steps);
       },
       "0803 1004 1d00006145 2005 2864 3014 3a04 08001200 4200 4a0d 0811 10ffffffffffffffffff01 52016e"
       " 5a09476f6c644368657374 6200 6a02 0801"},
  });
  // A second occurrence of the accessory rewards merges into the first.
  const auto merged = Decode<Ref<BattleChestItem>>("4202 2001 4205 0d0000803f");
  // The first occurrence sets MaxChangeRate and the second Probabilities. Both values survive
  // because the second doesn't start a new record.
  EXPECT_EQ(merged->AccessoryRewards->MaxChangeRate, 1);
  EXPECT_EQ(*merged->AccessoryRewards->Probabilities, (ArrayOf<float>{1.0f}));
  EXPECT_THROW(Decode<Ref<BattleChestItem>>("3a02 0800 3a02 0800"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<BattleChestItem>>("6a02 0800 6a02 0800"), DuplicateKeyError);
  ExpectWire<List<Ref<BattleChestItem>>>(
      {{"root list", [] { return NewList<Ref<BattleChestItem>>({New<BattleChestItem>()}); }, "0a00"}});
  auto withNull = New<BattleChestItem>();
  withNull->UIRewards = NewList<Ref<RewardItem>>({Ref<RewardItem>()});
  EXPECT_THROW(Encode(withNull), NullReferenceError);
}

TEST(BattleChests, WeightedDraw) {
  struct Case {
    float r;
    int32_t index;
  };
  const Array<float> rates = NewArray<float>({0.2f, 0.3f});
  // The weights form running ranges with an open upper end: below 0.2 gives index 0, and from 0.2
  // up to but not including 0.5 gives index 1. The weights add up to 0.5, so draws such as 0.7 and
  // 0.999 lie beyond them and fall back to index 0.
  const Case cases[] = {{0.0f, 0}, {0.1f, 0}, {0.19f, 0}, {0.2f, 1}, {0.4f, 1}, {0.49f, 1}, {0.7f, 0}, {0.999f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(BattleChestConfig::RandomIndex(rates, c.r), c.index);
  }
  // A null or empty array also gives 0, so a result of 0 doesn't prove that there is an element to
  // use.
  EXPECT_EQ(BattleChestConfig::RandomIndex(Array<float>(), 0.5f), 0);
  EXPECT_EQ(BattleChestConfig::RandomIndex(NewArray<float>(), 0.5f), 0);
  // A weight of zero covers no range. Even a draw of 0.0 passes over the first two entries and
  // lands on index 2.
  EXPECT_EQ(BattleChestConfig::RandomIndex(NewArray<float>({0.0f, 0.0f, 1.0f}), 0.0f), 2);

  // The keyed draw uses the same ranges but returns the key. With no entries it returns no value,
  // so unlike the index form it tells an empty map from a real result.
  auto byKey = NewMap<int32_t, float>();
  byKey->Add(40, 0.2f);
  byKey->Add(41, 0.3f);
  EXPECT_EQ(BattleChestConfig::RandomKey(byKey, 0.1f), 40);
  EXPECT_EQ(BattleChestConfig::RandomKey(byKey, 0.4f), 41);
  EXPECT_EQ(BattleChestConfig::RandomKey(byKey, 0.7f), 40);  // the remainder falls to the first key
  EXPECT_FALSE(BattleChestConfig::RandomKey(Map<int32_t, float>(), 0.1f).has_value());
  EXPECT_FALSE(BattleChestConfig::RandomKey(NewMap<int32_t, float>(), 0.1f).has_value());

  // With a random source: every draw is one of the indices, and a seeded source repeats itself.
  Random a(7), b(7);
  const Array<float> thirds = NewArray<float>({0.25f, 0.25f, 0.5f});
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 200; ++i) {
    const int32_t index = BattleChestConfig::RandomIndex(thirds, a);
    // ASSERT ends the test here, before the index is used on the three-element counter below.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    // The second source must draw once per round as well, or the two sequences would fall out of
    // step.
    EXPECT_EQ(index, BattleChestConfig::RandomIndex(thirds, b));
    ++seen[index];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  // The weights add up to 1, so no draw falls to the remainder. Of 200 draws about 100 are
  // expected at index 2 and about 50 at each of the others, and the fixed seed makes the counts
  // repeat from run to run.
  EXPECT_GT(seen[2], seen[1]);
}

}  // namespace
