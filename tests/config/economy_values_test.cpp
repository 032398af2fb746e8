// Shared map entries from an integer (or skill) key to a list, and the bare float and int32 lists.
#include <gtest/gtest.h>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::SkillType;
using namespace config_test;

namespace {

using FloatEntry = std::pair<int32_t, List<float>>;
using IntEntry = std::pair<int32_t, List<int32_t>>;
using SkillEntry = std::pair<SkillType, List<Ref<WeaponSkillRequire>>>;

// Each element gets its own key byte, 15 for a float, and a zero element is still written, since
// dropping it would shift the later ones. An empty and a null list both leave the key alone, so
// the bytes cannot tell them apart.
TEST(SharedValueMaps, EntriesEncode) {
  ExpectWire<FloatEntry>({
      {"key 0 is written, every float too",
       [] {
         return FloatEntry{0, NewList<float>({0.0f, 1.5f})};
       },
       "0800 1500000000 150000c03f"},
      {"empty list: the key alone",
       [] {
         return FloatEntry{7, NewList<float>()};
       },
       "0807"},
  });
  EXPECT_EQ(Encode(FloatEntry{7, List<float>()}), "0807");
  ExpectWire<IntEntry>({
      {"zeros and a negative value",
       [] {
         return IntEntry{1, NewList<int32_t>({0, -1})};
       },
       "0801 1000 10ffffffffffffffffff01"},
  });
  ExpectWire<SkillEntry>({
      {"skill key outside the named values",
       [] {
         return SkillEntry{static_cast<SkillType>(99), NewList<Ref<WeaponSkillRequire>>({New<WeaponSkillRequire>()})};
       },
       "0863 1200"},
  });
}

TEST(SharedValueMaps, EntriesRead) {
  const FloatEntry floats = Decode<FloatEntry>("0800 1500000000 150000c03f");
  EXPECT_EQ(floats.first, 0);
  EXPECT_EQ(*floats.second, (std::vector<float>{0.0f, 1.5f}));
  // No field 2: a null list, not an empty one.
  const FloatEntry keyOnly = Decode<FloatEntry>("0807");
  EXPECT_EQ(keyOnly.first, 7);
  EXPECT_TRUE(keyOnly.second.IsNull());
  // Packed and plain occurrences mix, in order.
  EXPECT_EQ(*Decode<IntEntry>("1203030405 1006").second, (std::vector<int32_t>{3, 4, 5, 6}));
  // 1204 0000803f is a packed run holding one float and 15 00000040 is a plain one; the reader
  // takes both into the same list.
  EXPECT_EQ(*Decode<FloatEntry>("0802 1204 0000803f 1500000040").second, (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ((*Decode<IntEntry>("0801 10ffffffffffffffffff01").second)[0], -1);
  const SkillEntry skills = Decode<SkillEntry>("0863 1200 1200");
  EXPECT_EQ(skills.first, static_cast<SkillType>(99));
  EXPECT_EQ(skills.second->size(), 2u);
}

TEST(SharedValueMaps, HoldersRefuseARepeatedKey) {
  // Two entries with key 3 in one map fail the read of the record that holds the map.
  EXPECT_THROW(Decode<Ref<GunPriceSystem>>("2202 0803 2202 0803"), DuplicateKeyError);
  // 8201 is a two-byte field key: 2 + 1 * 128 = 130, which is field 16 with wire type 2. The 02
  // after it is the length of 0803.
  EXPECT_THROW(Decode<Ref<AccessoryItem>>("8201 02 0803 8201 02 0803"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<WeaponSkillConfig>>("0a02 0803 0a02 0803"), DuplicateKeyError);

  const auto prices = Decode<Ref<GunPriceSystem>>("2202 0803 2207 0804 1500000040");
  ASSERT_EQ(prices->LevelUpradeTree->Count(), 2);
  // An entry without values still counts. Key 3 is present with a null list, so finding the key
  // does not mean there is a list to read.
  EXPECT_TRUE(prices->LevelUpradeTree->Get(3).IsNull());
  EXPECT_EQ(*prices->LevelUpradeTree->Get(4), (std::vector<float>{2.0f}));
}

TEST(SharedValueLists, RootLists) {
  EXPECT_EQ(Encode(NewList<float>()), "");
  // At the root, no bytes mean an empty list, not the null list that an entry without field 2
  // yields.
  const List<float> noFloats = Decode<List<float>>("");
  ASSERT_FALSE(noFloats.IsNull());
  EXPECT_TRUE(noFloats->empty());
  EXPECT_EQ(Encode(NewList<int32_t>({0})), "0800");
  EXPECT_EQ(Encode(NewList<float>({0.5f, 0.0f})), "0d0000003f 0d00000000");
  // 0a08 packs 1.0f and 2.0f into eight bytes, and 0d0000003f adds 0.5f after them.
  EXPECT_EQ(*Decode<List<float>>("0a08 0000803f 00000040 0d0000003f"), (std::vector<float>{1.0f, 2.0f, 0.5f}));
  EXPECT_EQ(*Decode<List<int32_t>>("0a020102 0803"), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
