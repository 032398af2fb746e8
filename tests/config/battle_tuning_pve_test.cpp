// PVEConfig, RespawnConfig and ScaleFactor: respawn prices, the main mode's coefficients and
// the float-keyed step tables with their lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using namespace config_test;

namespace {
// Add refuses a repeated key, so a table written in a test must have distinct keys. The entries
// keep the order of the list, which the lookup cases below depend on.
Map<float, float> Steps(std::initializer_list<std::pair<float, float>> entries) {
  auto m = NewMap<float, float>();
  for (const auto& [k, v] : entries) m->Add(k, v);
  return m;
}
}  // namespace

TEST(ScaleFactorWire, StepTablesWriteKeyAndValueAlways) {
  auto s = New<ScaleFactor>();
  s->HeSoTimeStep = Steps({{0.0f, 0.0f}});
  // 4A is tag 9 with a length, and 0A gives the ten bytes of the entry: 0D and 15 each introduce a
  // four-byte float, for the key and for the value.
  EXPECT_EQ(Encode(s), "4A 0A 0D 00 00 00 00 15 00 00 00 00");
  s->HeSoTimeStep = nullptr;
  s->HeSoRankStep = Steps({{60.0f, 1.5f}});
  s->HeSoExpRank = 2.0f;
  const std::string hex = Encode(s);
  // 5A opens HeSoRankStep under tag 11, and 00 00 70 42 is 60.0 in little-endian order. 7D is tag
  // 15, the plain float HeSoExpRank.
  EXPECT_EQ(hex, "5A 0A 0D 00 00 70 42 15 00 00 C0 3F 7D 00 00 00 40");
  auto back = Decode<Ref<ScaleFactor>>(hex);
  ASSERT_TRUE(back->HeSoRankStep);
  EXPECT_EQ(back->HeSoRankStep->Get(60.0f), 1.5f);
  EXPECT_EQ(back->HeSoExpRank, 2.0f);
}

TEST(ScaleFactorWire, StepEntryReading) {
  // An entry lacking the value reads it as 0.0; an unknown inner field is skipped.
  auto back = Decode<Ref<ScaleFactor>>("4A 05 0D 00 00 70 42 4A 07 18 01 15 00 00 80 3F");
  ASSERT_TRUE(back->HeSoTimeStep);
  // The second entry has no key, so it lands under 0.0. Keys come back in the order read, 60
  // before 0, and are not sorted.
  EXPECT_EQ(back->HeSoTimeStep->Keys(), (std::vector<float>{60.0f, 0.0f}));
  EXPECT_EQ(back->HeSoTimeStep->Get(60.0f), 0.0f);
  EXPECT_EQ(back->HeSoTimeStep->Get(0.0f), 1.0f);
}

// Both entries carry key 60, with values 1.0 and 2.0. Step tables reject the repeat, whereas the
// int-keyed price maps below let the later entry win.
TEST(ScaleFactorWire, RepeatedStepKeyFailsTheDecode) {
  EXPECT_THROW(Decode<Ref<ScaleFactor>>("4A 0A 0D 00 00 70 42 15 00 00 80 3F 4A 0A 0D 00 00 70 42 15 00 00 00 40"),
               DuplicateKeyError);
}

// A pair at the root has no outer tag or length, just its two fields. On reading, the missing key
// becomes 0.0.
TEST(ScaleFactorWire, FloatPairAsItsOwnType) {
  EXPECT_EQ(Encode(std::pair<float, float>(0.0f, 0.0f)), "0D 00 00 00 00 15 00 00 00 00");
  auto p = Decode<std::pair<float, float>>("15 00 00 C0 3F");
  EXPECT_EQ(p.first, 0.0f);
  EXPECT_EQ(p.second, 1.5f);
}

TEST(RespawnConfigWire, Cases) {
  auto r = New<RespawnConfig>();
  r->GoldRespawn = NewMap<int32_t, int32_t>();
  r->GoldRespawn->Set(0, 0);
  // A (0, 0) price entry has both halves left out and shrinks to length zero, yet the entry itself
  // is written, so the key survives the round trip.
  EXPECT_EQ(Encode(r), "12 00");
  auto back = Decode<Ref<RespawnConfig>>("12 00");
  ASSERT_TRUE(back->GoldRespawn);
  EXPECT_EQ(back->GoldRespawn->Count(), 1);
  EXPECT_EQ(back->GoldRespawn->Get(0), 0);

  // Two entries for key 1: the second value wins and keeps the first one's place.
  back = Decode<Ref<RespawnConfig>>("12 04 08 01 10 64 12 02 08 02 12 05 08 01 10 C8 01 20 03 35 00 00 00 3F");
  EXPECT_EQ(back->GoldRespawn->Keys(), (std::vector<int32_t>{1, 2}));
  // C8 01 is the varint 72 + 1 * 128 = 200, which replaces the 100 (64 hex) of the first entry.
  EXPECT_EQ(back->GoldRespawn->Get(1), 200);
  EXPECT_EQ(back->MaxRespawn, 3);
  EXPECT_EQ(back->Health, 0.5f);
}

TEST(PVEConfigWire, Cases) {
  auto p = New<PVEConfig>();
  p->Vehicles = NewList<int32_t>({0, 7});
  // The list is written as one tagged value per element, zero included. The reader also accepts
  // the packed form, tag 22 with a byte count.
  EXPECT_EQ(Encode(p), "20 00 20 07");
  auto packed = Decode<Ref<PVEConfig>>("22 02 00 07");
  ASSERT_TRUE(packed->Vehicles);
  EXPECT_EQ(*packed->Vehicles, (std::vector<int32_t>{0, 7}));

  p = New<PVEConfig>();
  p->CashRespawn = NewMap<int32_t, int32_t>();
  p->CashRespawn->Set(10, 50);
  p->ShoreHoldScaleFactor = New<ScaleFactor>();
  p->ShoreHoldReSpawnConfig = New<RespawnConfig>();
  p->ShoreHoldReSpawnConfig->MaxRespawn = 2;
  p->FireAssistInaccuracy = 0.25f;
  const std::string hex = Encode(p);
  // The empty ScaleFactor is present as 7A 00, so it reads back as a record and not as null. Tags
  // from 16 up need two bytes: 82 01 is tag 16, and F5 01 is 245 = 30 * 8 + 5, a four-byte value
  // under tag 30.
  EXPECT_EQ(hex, "62 04 08 0A 10 32 7A 00 82 01 02 20 02 F5 01 00 00 80 3E");
  auto back = Decode<Ref<PVEConfig>>(hex);
  EXPECT_EQ(back->CashRespawn->Get(10), 50);
  EXPECT_TRUE(back->ShoreHoldScaleFactor);
  EXPECT_EQ(back->ShoreHoldReSpawnConfig->MaxRespawn, 2);
  EXPECT_EQ(back->FireAssistInaccuracy, 0.25f);
}

// The expected value belongs to the last stored entry whose key is not above the target, not to
// the nearest key. With 120, 0, 60 stored in that order and target 130, all three qualify and the
// entry for 60 wins. When no key qualifies, the value stored under key 0 is used.
TEST(ScaleFactorClosestTo, Table) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Map<float, float> table;
    int32_t target;
    float expected;
  };
  const Case cases[] = {
      {"between keys", Steps({{0, 1.0f}, {10, 1.5f}, {20, 2.0f}}), 15, 1.5f},
      {"on a key", Steps({{0, 1.0f}, {10, 1.5f}, {20, 2.0f}}), 20, 2.0f},
      {"above every key", Steps({{0, 1.0f}, {10, 1.5f}, {20, 2.0f}}), 25, 2.0f},
      {"below every key falls back to key 0", Steps({{0, 1.0f}, {10, 1.5f}, {20, 2.0f}}), -5, 1.0f},
      {"stored out of order: the later qualifying entry wins", Steps({{10, 1.5f}, {0, 1.0f}}), 15, 1.0f},
      {"read out of order", Steps({{120, 1.5f}, {0, 0.5f}, {60, 1.0f}}), 130, 1.0f},
      {"in order", Steps({{0, 0.5f}, {60, 1.0f}, {120, 1.5f}}), 90, 1.0f},
      {"a NaN key never qualifies", Steps({{0, 1.0f}, {nan, 9.0f}}), 5, 1.0f},
      {"null table", nullptr, 5, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleFactor::ClosestTo(c.table, c.target), c.expected) << c.what;
  }
}

// Key 10 lies above target 5 and there is no key 0 to fall back to. An empty table fails the same
// way, while a null table gives 0.0.
TEST(ScaleFactorClosestTo, MissingFallbackKeyReportsKeyNotFound) {
  EXPECT_THROW(ScaleFactor::ClosestTo(Steps({{10, 1.5f}}), 5), KeyNotFoundError);
  EXPECT_THROW(ScaleFactor::ClosestTo(NewMap<float, float>(), 5), KeyNotFoundError);
}
