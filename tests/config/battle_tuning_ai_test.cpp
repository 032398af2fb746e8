// AIConfig and AIAttackConfig: AI attacker kinds with their body-slot scaling and spawn maps.
#include <gtest/gtest.h>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using namespace config_test;
using Korvane::ConfigData::Enums::DamageSlot;

// In the bytes, BA 01 is the tag, 07 the length of the entry, 08 00 the key and 15 with four bytes
// the float. Zero key and zero value are both written out, unlike in MaxSpawn, whose all-zero
// entry shrinks to length 0.
TEST(AIConfigWire, DamageSlotScaleWritesBothFieldsAlways) {
  auto a = New<AIConfig>();
  a->DamageSlotScale = NewMap<DamageSlot, float>();
  a->DamageSlotScale->Add(static_cast<DamageSlot>(0), 0.0f);
  const std::string hex = Encode(a);
  EXPECT_EQ(hex, "BA 01 07 08 00 15 00 00 00 00");
  auto back = Decode<Ref<AIConfig>>(hex);
  ASSERT_TRUE(back->DamageSlotScale);
  EXPECT_EQ(back->DamageSlotScale->Get(static_cast<DamageSlot>(0)), 0.0f);
}

TEST(AIConfigWire, MapKeyRules) {
  // The same slot twice fails; a slot of 256 overflows; BotSpawn 3 -> 1 then 3 -> 2 keeps 2.
  EXPECT_THROW(Decode<Ref<AIConfig>>("BA 01 02 08 02 BA 01 02 08 02"), DuplicateKeyError);
  // The varint 80 02 is 0 + 2 x 128 = 256, one more than a byte can hold.
  EXPECT_THROW(Decode<Ref<AIConfig>>("BA 01 03 08 80 02"), OverflowError);
  auto back = Decode<Ref<AIConfig>>("DA 01 04 08 03 10 01 DA 01 04 08 03 10 02");
  EXPECT_EQ(back->BotSpawn->Count(), 1);
  EXPECT_EQ(back->BotSpawn->Get(3), 2);

  auto a = New<AIConfig>();
  a->MaxSpawn = NewMap<int32_t, int32_t>();
  a->MaxSpawn->Set(0, 0);
  // Key and value are both zero and are left out, but the entry itself remains with length 0.
  // Without it the map would lose the key on reading.
  EXPECT_EQ(Encode(a), "E2 01 00");
  back = Decode<Ref<AIConfig>>("E2 01 00");
  EXPECT_EQ(back->MaxSpawn->Get(0), 0);
}

// Tag D0 01 carries one number and D2 01 a packed run, both for the same field. The reader accepts
// either form and appends, even when another field stands in between.
TEST(AIConfigWire, WeaponIdsPackedOrNotAppend) {
  auto unpacked = Decode<Ref<AIConfig>>("D0 01 05 D0 01 00");
  auto packed = Decode<Ref<AIConfig>>("D2 01 02 05 00");
  EXPECT_EQ(*unpacked->WeaponIds, (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(*packed->WeaponIds, (std::vector<int32_t>{5, 0}));
  auto twice = Decode<Ref<AIConfig>>("D0 01 01 08 09 D2 01 02 02 03");
  EXPECT_EQ(*twice->WeaponIds, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(twice->ID, 9);
  // Writing uses the unpacked form whatever form was read, and puts ID first because fields go out
  // in order of their numbers.
  EXPECT_EQ(Encode(twice), "08 09 D0 01 01 D0 01 02 D0 01 03");
}

TEST(AIConfigWire, NestedRecordsAndText) {
  auto a = New<AIConfig>();
  a->Name = Str("raider");
  a->AIAttackConfig = New<AIAttackConfig>();
  a->AIAttackConfig->Damage = 40;
  a->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>({New<RadiusDamageArea>()});
  a->Model = Str("");
  const std::string hex = Encode(a);
  // A nested record without set members still appears, as a tag with length 0. In C2 01 02 28 28,
  // the first 28 is the tag of Damage and the second its value, 40.
  EXPECT_EQ(hex, "8A 01 06 72 61 69 64 65 72 92 01 00 C2 01 02 28 28 F2 01 00");
  // A second AIAttackConfig is appended to the bytes. It is merged into the first, so Damage keeps
  // 40 while Amount becomes 2.
  auto back = Decode<Ref<AIConfig>>(hex + " C2 01 02 08 02");
  EXPECT_EQ(back->Name.Value(), "raider");
  EXPECT_EQ(back->AIAttackConfig->Damage, 40);
  EXPECT_EQ(back->AIAttackConfig->Amount, 2);
  EXPECT_EQ(back->RadiusDamageAreas->size(), 1u);
  EXPECT_EQ(back->Model.Value(), "");
}

// A list without an enclosing record is written as repeated field 1, tag 0A. Empty input gives an
// empty list, not null. The stray field 12 00 between the elements is skipped and is gone after
// writing again.
TEST(AIConfigWire, BareList) {
  auto empty = Decode<List<Ref<AIConfig>>>("");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  auto two = Decode<List<Ref<AIConfig>>>("0A 02 08 01 12 00 0A 02 08 02");
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[1]->ID, 2);
  EXPECT_EQ(Encode(two), "0A 02 08 01 0A 02 08 02");
}

TEST(AIConfigClone, IsShallow) {
  auto a = New<AIConfig>();
  a->ID = 3;
  a->WeaponIds = NewList<int32_t>({1});
  a->Range = New<RangeConfig>();
  Ref<AIConfig> c = a->Clone();
  ASSERT_TRUE(c);
  EXPECT_NE(c.Get(), a.Get());
  EXPECT_EQ(c->ID, 3);
  // The list is shared between the two records, so an element added through the clone shows in the
  // original. Plain members such as ID are separate.
  c->WeaponIds->push_back(2);
  EXPECT_EQ(a->WeaponIds->size(), 2u);
  EXPECT_EQ(c->Range.Get(), a->Range.Get());
  c->ID = 4;
  EXPECT_EQ(a->ID, 3);
}
