// PVPConfig, SoloConfig and DuoConfig: the versus modes, the solo lobby lists and the duo feature.
#include <gtest/gtest.h>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/battle_tuning_hex.h"

using namespace Korvane::ConfigData::Models;
using namespace battle_tuning_test;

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
  EXPECT_EQ(Encode(d), "1D 00 00 00 00");
  auto packed = Decode<Ref<DuoConfig>>("1A 04 00 00 00 00");
  ASSERT_TRUE(packed->DBNOs);
  EXPECT_EQ(*packed->DBNOs, std::vector<float>{0.0f});

  d = New<DuoConfig>();
  d->Enable = true;
  d->LevelRequire = 12;
  d->DistanceRescue = 2.0f;
  d->RankpointRange = 0;
  d->SwapCoolingDown = 30;
  const std::string hex = Encode(d);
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
  EXPECT_EQ(Encode(p), "32 07 08 01 15 00 00 00 40");

  p = New<PVPConfig>();
  p->CashRespawn = NewMap<int32_t, int32_t>();
  p->CashRespawn->Set(0, 0);
  p->CashRespawn->Set(20, 300);
  p->TimeRespawn = 15;
  const std::string hex = Encode(p);
  EXPECT_EQ(hex, "28 0F 4A 00 4A 05 08 14 10 AC 02");
  auto back = Decode<Ref<PVPConfig>>(hex + " 4A 04 08 14 10 01");
  EXPECT_EQ(back->CashRespawn->Keys(), (std::vector<int32_t>{0, 20}));
  EXPECT_EQ(back->CashRespawn->Get(20), 1);
  EXPECT_EQ(back->TimeRespawn, 15);
}

TEST(VersusConstructors, FieldConstructorsTakeEveryMember) {
  auto modes = NewList<Ref<ModeConfig>>();
  PVPConfig p(nullptr, nullptr, modes, 4, 5, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(p.ModeConfigs.Get(), modes.Get());
  EXPECT_EQ(p.GoldRespawn, 4);
  EXPECT_EQ(p.TimeRespawn, 5);

  SoloConfig s(nullptr, nullptr, 3, 4, 5, 6, 7, 8, 0.5f, 0.25f, nullptr, nullptr, nullptr, Str("scene_Solo"));
  EXPECT_EQ(s.BetRate, 8);
  EXPECT_EQ(s.AdTCDown, 0.25f);
  EXPECT_EQ(s.MapName.Value(), "scene_Solo");

  DuoConfig d(true, 2, nullptr, 6.0f, 2.0f, 10, 0.5f, 8, 9, 10, 11, 12, 13);
  EXPECT_TRUE(d.Enable);
  EXPECT_EQ(d.TimeReduce, 0.5f);
  EXPECT_EQ(d.RankpointRange, 12);
  EXPECT_EQ(d.SwapCoolingDown, 13);
}
