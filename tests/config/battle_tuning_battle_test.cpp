// BattleConfig: the root of the battle settings, replaced as a whole by the battle file.
#include <gtest/gtest.h>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using namespace config_test;

// Empty input still produces a record. Its nested records, lists and maps stay null, so callers
// must test them before use.
TEST(BattleConfigWire, DefaultsEncodeToNothingAndReadBackAbsent) {
  EXPECT_EQ(Encode(New<BattleConfig>()), "");
  auto back = Decode<Ref<BattleConfig>>("");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->PVEConfig);
  EXPECT_FALSE(back->MapConfigs);
  EXPECT_FALSE(back->CampaignRePlayScaleReward);
  EXPECT_EQ(back->SwapCoolingDown, 0);
  EXPECT_EQ(back->PVEAdScaleReward, 0.0f);
}

// Each row sets up one record, compares its exact bytes, then decodes and encodes them again. The
// negative number takes ten bytes because it is widened to 64 bits and a varint byte holds 7 of
// them: nine full bytes and one last bit.
TEST(BattleConfigWire, ScalarCases) {
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    void (*set)(BattleConfig&);
    const char* hex;
  };
  const Case cases[] = {
      {"negative int32 takes ten bytes", [](BattleConfig& b) { b.SwapCoolingDown = -1; },
       "20 FF FF FF FF FF FF FF FF FF 01"},
      {"zero float is left out", [](BattleConfig& b) { b.PVEGoldScaleReward = 0.0f; }, ""},
      {"float is fixed32", [](BattleConfig& b) { b.PVEAdScaleReward = 1.5f; }, "8D 01 00 00 C0 3F"},
      {"last int32 tag", [](BattleConfig& b) { b.PVPChestMinCashReward = 7; }, "A0 02 07"},
      {"map entry with zero value keeps only the key",
       [](BattleConfig& b) {
         // The map must be created first, since a new record holds a null one. Key 5 is written
         // and the zero value is not, which leaves two bytes of content.
         b.CampaignRePlayScaleReward = NewMap<int32_t, float>();
         b.CampaignRePlayScaleReward->Set(5, 0.0f);
       },
       "B2 02 02 08 05"},
      {"inline int32-to-float entry",
       [](BattleConfig& b) {
         // Seven bytes of content: two for the key, one for the tag of the value and four for the
         // float 2.0 with its lowest byte first.
         b.CashScaleFactor = NewMap<int32_t, float>();
         b.CashScaleFactor->Set(1, 2.0f);
       },
       "DA 01 07 08 01 15 00 00 00 40"},
  };
  for (const auto& c : cases) {
    auto b = New<BattleConfig>();
    c.set(*b);
    const std::string hex = Encode(b);
    EXPECT_EQ(hex, c.hex) << c.what;
    // Compared with the expected text and not with hex, so a fault in the first encoding cannot
    // hide itself.
    EXPECT_EQ(Encode(Decode<Ref<BattleConfig>>(hex)), c.hex) << c.what << " (round trip)";
  }
}

// Checks the decoded values themselves, which a comparison of bytes does not show. An entry
// without a value field must still create its key, with the value 0.
TEST(BattleConfigWire, NegativeAndZeroMapValuesReadBack) {
  auto back = Decode<Ref<BattleConfig>>("20 FF FF FF FF FF FF FF FF FF 01 B2 02 02 08 05");
  EXPECT_EQ(back->SwapCoolingDown, -1);
  ASSERT_TRUE(back->CampaignRePlayScaleReward);
  EXPECT_EQ(back->CampaignRePlayScaleReward->Count(), 1);
  EXPECT_EQ(back->CampaignRePlayScaleReward->Get(5), 0.0f);
}

// The second occurrence adds to the record built by the first. A member given twice takes the
// later value, so GoldRespawn ends as 6. Inside the second one the fields come in reverse order,
// which the reader has to accept.
TEST(BattleConfigWire, RepeatedNestedRecordMerges) {
  // Two PVEConfig fields: GoldRespawn 5, then TimeEnd 9 and GoldRespawn 6.
  auto back = Decode<Ref<BattleConfig>>("3A 02 38 05 3A 04 40 09 38 06");
  ASSERT_TRUE(back->PVEConfig);
  EXPECT_EQ(back->PVEConfig->GoldRespawn, 6);
  EXPECT_EQ(back->PVEConfig->TimeEnd, 9);
}

TEST(BattleConfigWire, ListFieldsAppendAcrossOtherFields) {
  // Two MapConfigs elements with a SwapCoolingDown between them.
  auto back = Decode<Ref<BattleConfig>>("A2 01 00 20 05 A2 01 00");
  ASSERT_TRUE(back->MapConfigs);
  EXPECT_EQ(back->MapConfigs->size(), 2u);
  EXPECT_EQ(back->SwapCoolingDown, 5);
  // Writing does not restore the order of the input: SwapCoolingDown has the lower field number
  // and goes first, followed by both elements together.
  EXPECT_EQ(Encode(back), "20 05 A2 01 00 A2 01 00");
}

TEST(BattleConfigWire, RepeatedInlineMapKeyKeepsPlaceTakesLaterValue) {
  // CashScaleFactor entries 1 -> 2.0, 3 -> 0, 1 -> 0.5.
  auto back = Decode<Ref<BattleConfig>>("DA 01 07 08 01 15 00 00 00 40 DA 01 02 08 03 DA 01 07 08 01 15 00 00 00 3F");
  ASSERT_TRUE(back->CashScaleFactor);
  // The second entry for key 1 does not move it behind 3. Code that walks the map in stored order
  // depends on this.
  EXPECT_EQ(back->CashScaleFactor->Keys(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(back->CashScaleFactor->Get(1), 0.5f);
}

// The wire type in the tag tells how much to skip: one varint for field 99, and a length of 2 plus
// two bytes for field 50. Skipped fields are not kept, so they are missing when the record is
// written again.
TEST(BattleConfigWire, UnknownFieldsAreSkipped) {
  // Field 99 (varint) and field 50 (length-delimited) around a known field.
  auto back = Decode<Ref<BattleConfig>>("98 06 01 60 07 92 03 02 01 02");
  EXPECT_EQ(back->GoldDoubleReward, 7);
  EXPECT_EQ(Encode(back), "60 07");
}

// Tag 22 is field 4 with the length-delimited type, where 20 would be the varint form. A known
// field with the wrong type is refused, not skipped like an unknown one. The kind of exception is
// left open.
TEST(BattleConfigWire, WrongWireTypeFailsTheDecode) {
  // SwapCoolingDown (varint) sent length-delimited.
  EXPECT_ANY_THROW(Decode<Ref<BattleConfig>>("22 01 00"));
}
