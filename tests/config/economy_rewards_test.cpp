/*
 * Pins how RewardItem, LevelUpReward and BattleReward turn into protobuf wire bytes and back, and
 * how the RewardItem constructors fill an object. The wire tests compare the hex text from Encode
 * with hand-written bytes and pass such bytes through Decode, so whatever is left out on writing
 * has to come back as null or zero on reading. The constructor tests build objects directly and
 * cover plain arguments, a copy that shares its map and a copy with divided quantities. The tests
 * share no state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using config_test::Decode;
using config_test::Encode;
using Korvane::ConfigData::Enums::RewardType;

namespace {

// make is a plain function pointer, so the lambdas in the table can capture nothing and each
// builds its object from scratch.
struct RewardHexCase {
  const char* what;
  Ref<RewardItem> (*make)();
  const char* hex;
};

TEST(RewardItemWire, EncodesAndReadsBack) {
  const RewardHexCase cases[] = {
      {"all zero", [] { return New<RewardItem>(); }, ""},
      {"every member",
       [] {
         auto r = New<RewardItem>(RewardType::Weapon, 7, 5, 9, 6);
         r->ObjectId = "ab";
         r->Base = NewMap<int32_t, float>();
         // This entry is 3a07 0803 15 0000c03f: field 7, seven bytes, key 3, then 1.5f in
         // little-endian order.
         r->Base->Add(3, 1.5f);
         r->Level = 2;
         r->Quality = 4;
         r->RewardFromChest = true;
         return r;
       },
       "0801 1007 1805 2009 2806 32026162 3a07080315 0000c03f 4002 4804 5001"},
      {"reward type 255",
       [] {
         auto r = New<RewardItem>();
         r->RewardType = static_cast<RewardType>(255);
         return r;
       },
       "08ff01"},
      {"empty object id",
       [] {
         auto r = New<RewardItem>();
         r->ObjectId = "";
         return r;
       },
       "3200"},
      {"base entry of zeros",
       [] {
         // A zero key and a zero value leave no bytes inside the entry, but the entry itself is
         // still written as 3a00. Without it the map would read back as null.
         auto r = New<RewardItem>();
         r->Base = NewMap<int32_t, float>();
         r->Base->Add(0, 0.0f);
         return r;
       },
       "3a00"},
      {"negative item id", [] { return New<RewardItem>(RewardType::Ammo, -1, 0, 0); }, "0807 10ffffffffffffffffff01"},
  };
  // In the last case -1 is widened to 64 bits before it is written, hence nine ff bytes and 01
  // after the key byte 10.
  for (const RewardHexCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected;
    for (const char* p = c.hex; *p; ++p) {
      if (*p != ' ') expected += *p;
    }
    EXPECT_EQ(Encode(c.make()), expected);
    // The second pass catches a lost difference between null and empty: if 3200 were read as a
    // null id, this would encode to nothing.
    EXPECT_EQ(Encode(Decode<Ref<RewardItem>>(c.hex)), expected);
  }
}

TEST(RewardItemWire, ReadsNullsEmptiesAndMapEntries) {
  const auto empty = Decode<Ref<RewardItem>>("");
  ASSERT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty->ObjectId.IsNull());
  EXPECT_TRUE(empty->Base.IsNull());

  const auto emptyId = Decode<Ref<RewardItem>>("3200");
  EXPECT_FALSE(emptyId->ObjectId.IsNull());
  EXPECT_EQ(emptyId->ObjectId, "");

  const auto zeroEntry = Decode<Ref<RewardItem>>("3a00");
  ASSERT_FALSE(zeroEntry->Base.IsNull());
  EXPECT_EQ(zeroEntry->Base->Count(), 1);
  EXPECT_EQ(zeroEntry->Base->Get(0), 0.0f);

  // A later entry with the same key replaces the earlier value.
  const auto repeated = Decode<Ref<RewardItem>>("3a07 0801 1500002041 3a07 0801 1500004040");
  EXPECT_EQ(repeated->Base->Count(), 1);
  EXPECT_EQ(repeated->Base->Get(1), 3.0f);
}

TEST(RewardItemWire, EightBitRewardTypeRange) {
  EXPECT_EQ(Decode<Ref<RewardItem>>("08ff01")->RewardType, static_cast<RewardType>(255));
  // A negative value keeps its low eight bits.
  EXPECT_EQ(Decode<Ref<RewardItem>>("08ffffffffffffffffff01")->RewardType, static_cast<RewardType>(255));
  // 088002 is 2 * 128 = 256, one past the eight-bit range, and is refused although the negative
  // value above is merely cut. The message is checked as well, hence a try block, with FAIL for a
  // read that does not throw.
  try {
    Decode<Ref<RewardItem>>("088002");
    FAIL() << "256 was accepted";
  } catch (const OverflowError& e) {
    EXPECT_STREQ(e.what(), "Arithmetic operation resulted in an overflow.");
  }
}

TEST(RewardTables, LevelUpRewardBattleRewardAndRootList) {
  auto level = New<LevelUpReward>();
  level->Id = 1;
  level->Level = 2;
  level->Exp = 300;
  level->Rewards = NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 1, 100, 0)});
  // 300 is written as ac02: 0x2c + 2 * 128.
  EXPECT_EQ(Encode(level),
            "0801100218ac0222060804100118"
            "64");

  // Two occurrences of Rewards, apart, end in one list in wire order.
  const auto merged = Decode<Ref<LevelUpReward>>("22020801 0805 22020802");
  EXPECT_EQ(merged->Id, 5);
  ASSERT_EQ(merged->Rewards->size(), 2u);
  EXPECT_EQ((*merged->Rewards)[0]->RewardType, RewardType::Weapon);
  EXPECT_EQ((*merged->Rewards)[1]->RewardType, RewardType::Equipment);
  EXPECT_TRUE(Decode<Ref<LevelUpReward>>("0805")->Rewards.IsNull());

  auto battle = New<BattleReward>();
  battle->A1 = 1.0f;
  battle->A2 = -0.0f;  // left out like 0.0
  battle->B2 = 2.0f;
  EXPECT_EQ(Encode(battle), "0d0000803f2500000040");

  auto rewards = NewList<Ref<RewardItem>>({New<RewardItem>(RewardType{}, 3, 0, 0), New<RewardItem>()});
  EXPECT_EQ(Encode(rewards), "0a0210030a00");
  const auto none = Decode<List<Ref<RewardItem>>>("");
  // A root list read from no bytes is empty, whereas the absent Rewards member above is null.
  ASSERT_FALSE(none.IsNull());
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(Decode<List<Ref<RewardItem>>>("0a0210030a00")->size(), 2u);

  auto withNull = NewList<Ref<RewardItem>>({New<RewardItem>(), Ref<RewardItem>()});
  auto holder = New<LevelUpReward>();
  holder->Rewards = withNull;
  // A null element stops the whole write; it is neither skipped nor written as an empty record.
  EXPECT_THROW(Encode(holder), NullReferenceError);
}

TEST(RewardItemConstructors, StoreTheirArguments) {
  const RewardItem four(RewardType::Weapon, 7, 5, 9);
  EXPECT_EQ(four.RewardType, RewardType::Weapon);
  EXPECT_EQ(four.ItemId, 7);
  EXPECT_EQ(four.QuantityMin, 5);
  EXPECT_EQ(four.QuantityMax, 9);
  EXPECT_EQ(four.Quantity, 0);

  EXPECT_EQ(RewardItem(RewardType::Weapon, 7, 5, 9, 6).Quantity, 6);

  auto base = NewMap<int32_t, float>();
  const RewardItem nine(RewardType::Accessory, 12, 1, 2, 3, Str("obj"), base, 4, 5);
  EXPECT_EQ(nine.Base.Get(), base.Get());  // the map itself, not a copy
  EXPECT_EQ(nine.ObjectId, "obj");
  EXPECT_EQ(nine.Quantity, 3);
  EXPECT_EQ(nine.Level, 4);
  EXPECT_EQ(nine.Quality, 5);
  EXPECT_FALSE(nine.RewardFromChest);
}

TEST(RewardItemConstructors, CopySharesBase) {
  auto source = New<RewardItem>(RewardType::Accessory, 12, 1, 2, 3, Str("obj"), NewMap<int32_t, float>(), 4, 5);
  source->RewardFromChest = true;
  const RewardItem copy(source);
  EXPECT_EQ(copy.RewardType, RewardType::Accessory);
  EXPECT_EQ(copy.ItemId, 12);
  EXPECT_EQ(copy.QuantityMin, 1);
  EXPECT_EQ(copy.QuantityMax, 2);
  EXPECT_EQ(copy.Quantity, 3);
  EXPECT_EQ(copy.ObjectId, "obj");
  EXPECT_EQ(copy.Level, 4);
  EXPECT_EQ(copy.Quality, 5);
  EXPECT_TRUE(copy.RewardFromChest);
  // The copy is const, yet its map can still change, because only the reference was copied; the
  // source sees the new entry.
  copy.Base->Add(9, 0.5f);
  EXPECT_EQ(source->Base->Get(9), 0.5f);

  EXPECT_THROW(RewardItem(Ref<RewardItem>()), NullReferenceError);
  EXPECT_THROW(RewardItem(Ref<RewardItem>(), 2.0f), NullReferenceError);
}

TEST(RewardItemConstructors, ScaledCopy) {
  // The quantities are divided by the scale as floats and then cut: 7 / 2.0f = 3.5 gives 3. A
  // nonzero quantity over zero gives an infinity, which ends at an int32 limit, and 0 / 0 gives
  // NaN, which becomes 0.
  struct Case {
    int32_t quantity;
    float scale;
    int32_t expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {5, 2.0f, 2},
      {7, 2.0f, 3},
      {9, 2.0f, 4},
      {-5, 2.0f, -2},  // cut toward zero
      {3, 0.5f, 6},
      {16777217, 1.0f, 16777216},  // single precision
      {5, 0.0f, INT32_MAX},
      {-5, 0.0f, INT32_MIN},
      {0, 0.0f, 0},
      {5, -0.0f, INT32_MIN},
      {5, 1e-30f, INT32_MAX},
      {-5, 1e-30f, INT32_MIN},  // beyond the int32 range: saturated
      {5, nan, 0},
  };
  for (const Case& c : cases) {
    // std::to_string prints six decimals, so a 1e-30f case gets the same label as the 0.0f case
    // with that quantity.
    SCOPED_TRACE(std::to_string(c.quantity) + " / " + std::to_string(c.scale));
    // The object id, map, level, quality and chest flag are set here so that the nulls and zeros
    // below prove the scaled copy drops them.
    auto source = New<RewardItem>(RewardType::Currency, 1, c.quantity, c.quantity, c.quantity, Str("obj"),
                                  NewMap<int32_t, float>(), 3, 4);
    source->RewardFromChest = true;
    const RewardItem scaled(source, c.scale);
    EXPECT_EQ(scaled.RewardType, RewardType::Currency);
    EXPECT_EQ(scaled.ItemId, 1);
    EXPECT_EQ(scaled.QuantityMin, c.expected);
    EXPECT_EQ(scaled.QuantityMax, c.expected);
    EXPECT_EQ(scaled.Quantity, c.expected);
    EXPECT_TRUE(scaled.ObjectId.IsNull());
    EXPECT_TRUE(scaled.Base.IsNull());
    EXPECT_EQ(scaled.Level, 0);
    EXPECT_EQ(scaled.Quality, 0);
    EXPECT_FALSE(scaled.RewardFromChest);
  }
}

}  // namespace
