// PVPConfig, SoloConfig and DuoConfig: the versus modes, the solo lobby lists and the duo feature.
#include <gtest/gtest.h>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using namespace config_test;

// Null and empty text are kept apart: null writes nothing and reads back as null, and "" writes
// tag 14 with length zero.
TEST(SoloConfigWire, MapNameEmptyIsWrittenAbsentIsNot) {
  auto s = New<SoloConfig>();
  EXPECT_EQ(Encode(s), "");
  s->MapName = Str("");
  EXPECT_EQ(Encode(s), "72 00");
  auto back = Decode<Ref<SoloConfig>>("72 00");
  EXPECT_FALSE(back->MapName.IsNull());
  EXPECT_EQ(back->MapName.Value(), "");
  EXPECT_TRUE(Decode<Ref<SoloConfig>>("")->MapName.IsNull());
}

TEST(SoloConfigWire, TextArraysSkipAbsentElementsAndAppendRuns) {
  auto s = New<SoloConfig>();
  s->BetRange = NewArray<Str>({Str("100"), Str(), Str("500")});
  const std::string hex = Encode(s);
  EXPECT_EQ(hex, "5A 03 31 30 30 5A 03 35 30 30");
  auto back = Decode<Ref<SoloConfig>>(hex);
  ASSERT_TRUE(back->BetRange);
  ASSERT_EQ(back->BetRange->size(), 2u);
  // The null element leaves no trace, so "500" moves from index 2 to index 1.
  EXPECT_EQ((*back->BetRange)[1].Value(), "500");

  // Two runs of tag 11 around a WeaponRange field: one array, first run then second.
  back = Decode<Ref<SoloConfig>>("5A 01 61 5A 01 62 62 01 77 5A 01 63");
  ASSERT_TRUE(back->BetRange);
  ASSERT_EQ(back->BetRange->size(), 3u);
  EXPECT_EQ((*back->BetRange)[0].Value(), "a");
  EXPECT_EQ((*back->BetRange)[2].Value(), "c");
  ASSERT_TRUE(back->WeaponRange);
  EXPECT_EQ((*back->WeaponRange)[0].Value(), "w");
}

TEST(DuoConfigWire, FloatArrayWritesZerosAndReadsPacked) {
  auto d = New<DuoConfig>();
  d->DBNOs = NewArray<float>({0.0f});
  // A zero inside the array is written, since leaving it out would shorten the array. A plain zero
  // member such as RankpointRange below is left out.
  EXPECT_EQ(Encode(d), "1D 00 00 00 00");
  auto packed = Decode<Ref<DuoConfig>>("1A 04 00 00 00 00");
  ASSERT_TRUE(packed->DBNOs);
  // The braces hold one element and so no comma, which is why the macro argument needs no extra
  // parentheses.
  EXPECT_EQ(*packed->DBNOs, std::vector<float>{0.0f});

  d = New<DuoConfig>();
  d->Enable = true;
  d->LevelRequire = 12;
  d->DistanceRescue = 2.0f;
  d->RankpointRange = 0;
  d->SwapCoolingDown = 30;
  const std::string hex = Encode(d);
  // 2D is DistanceRescue under tag 5 and 68 1E is SwapCoolingDown, 30 under tag 13. Nothing stands
  // for RankpointRange, which reads back as its default 0.
  EXPECT_EQ(hex, "08 01 10 0C 2D 00 00 00 40 68 1E");
  auto back = Decode<Ref<DuoConfig>>(hex);
  EXPECT_TRUE(back->Enable);
  EXPECT_EQ(back->DistanceRescue, 2.0f);
  EXPECT_EQ(back->RankpointRange, 0);
  EXPECT_EQ(back->SwapCoolingDown, 30);
}

TEST(PVPConfigWire, InlineMaps) {
  auto p = New<PVPConfig>();
  p->BonusScaleFactor = NewMap<int32_t, float>();
  p->BonusScaleFactor->Set(1, 2.0f);
  // The int key is a varint and the value a four-byte float, which makes seven bytes: 08 01 and 15
  // with 2.0.
  EXPECT_EQ(Encode(p), "32 07 08 01 15 00 00 00 40");

  p = New<PVPConfig>();
  p->CashRespawn = NewMap<int32_t, int32_t>();
  p->CashRespawn->Set(0, 0);
  p->CashRespawn->Set(20, 300);
  p->TimeRespawn = 15;
  const std::string hex = Encode(p);
  // TimeRespawn was set last but has tag 5 and goes first. 4A 00 is the (0, 0) entry, and AC 02 is
  // 44 + 2 * 128 = 300.
  EXPECT_EQ(hex, "28 0F 4A 00 4A 05 08 14 10 AC 02");
  // Adding a second entry for key 20 at the end replaces 300 with 1 and leaves the key order
  // unchanged.
  auto back = Decode<Ref<PVPConfig>>(hex + " 4A 04 08 14 10 01");
  EXPECT_EQ(back->CashRespawn->Keys(), (std::vector<int32_t>{0, 20}));
  EXPECT_EQ(back->CashRespawn->Get(20), 1);
  EXPECT_EQ(back->TimeRespawn, 15);
}
