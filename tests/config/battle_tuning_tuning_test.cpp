// The small tuning records of the battle: tutorial, bullet camera, sway, frame rate, clock,
// finder warnings, supply drops and stars.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using namespace config_test;
using Korvane::ConfigData::Enums::DamageSlot;

// The two maps of this record use different entry forms: slot entries write key and value even
// when zero, and weapon entries leave zeros out.
TEST(BulletTrailConfigWire, MapForms) {
  auto b = New<BulletTrailConfig>();
  b->BulletFollowPreset = NewMap<DamageSlot, int32_t>();
  b->BulletFollowPreset->Add(DamageSlot::Head, 0);
  EXPECT_EQ(Encode(b), "1A 04 08 01 10 00");

  b = New<BulletTrailConfig>();
  b->WeaponBulletFlys = NewMap<int32_t, int32_t>();
  b->WeaponBulletFlys->Set(0, 0);
  EXPECT_EQ(Encode(b), "32 00");
  b->WeaponBulletFlys = NewMap<int32_t, int32_t>();
  b->WeaponBulletFlys->Set(7, 0);
  // The weapon key 7 is kept and its zero value dropped, so the entry is two bytes long.
  EXPECT_EQ(Encode(b), "32 02 08 07");

  auto back = Decode<Ref<BulletTrailConfig>>("1A 04 08 01 10 00 32 00 32 02 08 07");
  ASSERT_TRUE(back->BulletFollowPreset);
  EXPECT_EQ(back->BulletFollowPreset->Get(DamageSlot::Head), 0);
  ASSERT_TRUE(back->WeaponBulletFlys);
  // The entry of length zero still yields key 0, which makes two keys from the two weapon entries.
  EXPECT_EQ(back->WeaponBulletFlys->Keys(), (std::vector<int32_t>{0, 7}));
}

TEST(BulletTrailConfigWire, RepeatedKeys) {
  // Weapon 7 twice: the later kind wins.
  auto back = Decode<Ref<BulletTrailConfig>>("32 04 08 07 10 01 32 04 08 07 10 02");
  EXPECT_EQ(back->WeaponBulletFlys->Count(), 1);
  EXPECT_EQ(back->WeaponBulletFlys->Get(7), 2);
  // Slot Head twice: entries are added, so the decode fails.
  EXPECT_THROW(Decode<Ref<BulletTrailConfig>>("1A 04 08 01 10 05 1A 04 08 01 10 06"), DuplicateKeyError);
}

// Each case gives just the inside of a slot entry. The loop puts tag 3 and the length in front, so
// a case can be edited without counting its bytes.
TEST(BulletTrailConfigWire, SlotEntryReading) {
  struct Case {
    const char* what;
    const char* entry;
    uint8_t slot;
    int32_t value;
  };
  const Case cases[] = {
      {"value only gives slot 0", "10 07", 0, 7},
      {"unknown inner field skipped", "08 01 18 05 10 09", 1, 9},
      {"negative slot keeps its low byte", "08 FF FF FF FF FF FF FF FF FF 01 10 01", 255, 1},
  };
  for (const auto& c : cases) {
    const std::string body = c.entry;
    const size_t len = FromHex(body)->size();
    char head[8];
    // One length byte is enough up to 127, and the longest entry here has 13 bytes. "1A 0D " and
    // its terminator take seven of the eight characters.
    std::snprintf(head, sizeof head, "1A %02zX ", len);
    auto back = Decode<Ref<BulletTrailConfig>>(head + body);
    ASSERT_TRUE(back->BulletFollowPreset) << c.what;
    EXPECT_EQ(back->BulletFollowPreset->Get(static_cast<DamageSlot>(c.slot)), c.value) << c.what;
  }
  // AC 02 is 44 + 2 * 128 = 300, which doesn't fit the one-byte slot and is refused. The ten-byte
  // -1 in the table above is accepted and becomes 255.
  EXPECT_THROW(Decode<Ref<BulletTrailConfig>>("1A 05 08 AC 02 10 01"), OverflowError);
}

// The pair writes its zero value, as the slot map does, and the reader skips the unknown field 3
// between key and value.
TEST(BulletTrailConfigWire, SlotPairAsItsOwnType) {
  EXPECT_EQ(Encode(std::pair<DamageSlot, int32_t>(DamageSlot::Head, 0)), "08 01 10 00");
  auto p = Decode<std::pair<DamageSlot, int32_t>>("08 01 18 03 10 00");
  EXPECT_EQ(p.first, DamageSlot::Head);
  EXPECT_EQ(p.second, 0);
}

TEST(TuningRecordsWire, Cases) {
  auto balance = New<BalanceConfig>();
  balance->LevelSupport = 5;
  EXPECT_EQ(Encode(balance), "30 05");

  // Supports (tag 5) is declared after LevelSupport (tag 6) yet written before it.
  balance->Supports = NewList<Ref<PackageDropConfig>>({New<PackageDropConfig>()});
  balance->TopPvP = 3;
  // 18 03 is TopPvP, 2A 00 the one empty Supports element and 30 05 LevelSupport.
  EXPECT_EQ(Encode(balance), "18 03 2A 00 30 05");
  auto back = Decode<Ref<BalanceConfig>>("2A 00");
  ASSERT_TRUE(back->Supports);
  EXPECT_EQ(back->Supports->size(), 1u);
  EXPECT_EQ(back->LevelSupport, 0);

  auto finder = New<FinderConfig>();
  finder->PVPWarningTimes = NewList<int32_t>({30, 10});
  // Each number repeats tag 8 (40): 1E is 30 and 0A is 10. The packed form with 42 reads to the
  // same list in the same order.
  EXPECT_EQ(Encode(finder), "40 1E 40 0A");
  auto packed = Decode<Ref<FinderConfig>>("42 02 1E 0A");
  EXPECT_EQ(*packed->PVPWarningTimes, (std::vector<int32_t>{30, 10}));
  finder = New<FinderConfig>();
  finder->PVEWarningLevel = 20;
  finder->PVEWarningTimes = NewList<int32_t>({5});
  // 70 is tag 14 in one byte. Tag 16 gives 16 * 8 = 128, which needs the two bytes 80 01.
  EXPECT_EQ(Encode(finder), "70 14 80 01 05");

  auto tutorial = New<TutorialConfig>();
  tutorial->MapName = Str("");
  EXPECT_EQ(Encode(tutorial), "22 00");
  auto tback = Decode<Ref<TutorialConfig>>("22 00");
  // Empty text is distinct from absent text: it is written with length zero and comes back
  // non-null.
  EXPECT_FALSE(tback->MapName.IsNull());
  EXPECT_EQ(tback->MapName.Value(), "");

  auto sway = New<GunSwayConfig>();
  EXPECT_EQ(Encode(sway), "");
  sway->Enable = true;
  sway->Speed = 1.0f;
  // Enable is assigned first but written last, since output follows the tags: Speed has 3 and
  // Enable 4.
  EXPECT_EQ(Encode(sway), "1D 00 00 80 3F 20 01");

  auto fps = New<FPSConfig>();
  fps->Min = 30;
  fps->Max = 60;
  fps->Current = 45;
  EXPECT_EQ(Encode(fps), "08 1E 10 3C 18 2D");

  auto clock = New<UpdateTimeConfig>();
  clock->Enable = true;
  clock->Time = 120;
  EXPECT_EQ(Encode(clock), "08 01 10 78");

  auto board = New<LeaderboardConfig>();
  board->RequireIndex = 2;
  board->Ranges = NewList<Ref<RangeConfig>>({New<RangeConfig>()});
  EXPECT_EQ(Encode(board), "20 02 2A 00");
}

// Each float equals its tag number, 1.0 under tag 1 up to 7.0 under tag 7, so two members with
// exchanged tags would fail at once.
TEST(TuningRecordsWire, StarConfigTagsAndFloatEdges) {
  // Each member under its own tag: readers address them by number.
  auto star = Decode<Ref<StarConfig>>(
      "0D 00 00 80 3F 15 00 00 00 40 1D 00 00 40 40 25 00 00 80 40 2D 00 00 A0 40 35 00 00 C0 40 3D 00 00 E0 40");
  EXPECT_EQ(star->Star1, 1.0f);
  EXPECT_EQ(star->Star2, 2.0f);
  EXPECT_EQ(star->Star3, 3.0f);
  EXPECT_EQ(star->Star0, 4.0f);
  EXPECT_EQ(star->Win, 5.0f);
  EXPECT_EQ(star->Lose, 6.0f);
  EXPECT_EQ(star->StarIncrease, 7.0f);

  auto s = New<StarConfig>();
  // Negative zero compares equal to zero and is left out, so the sign is lost. The check uses
  // signbit because == can't tell the two zeros apart.
  s->Star1 = -0.0f;
  EXPECT_EQ(Encode(s), "");
  EXPECT_FALSE(std::signbit(Decode<Ref<StarConfig>>("")->Star1));
  s->Star1 = std::numeric_limits<float>::quiet_NaN();
  const std::string hex = Encode(s);
  // NaN is unequal to zero and therefore written. The tag alone is compared, because NaN has many
  // bit patterns.
  EXPECT_EQ(hex.substr(0, 2), "0D");
  EXPECT_TRUE(std::isnan(Decode<Ref<StarConfig>>(hex)->Star1));
}

TEST(TuningRecordsWire, UnknownTagsSkipped) {
  // Tag 21 and tag 40 do not exist in TutorialConfig.
  auto back = Decode<Ref<TutorialConfig>>("A8 01 09 50 04 C2 02 01 00 58 05");
  // A8 01 09 is tag 21 with a varint, and C2 02 01 00 is tag 40 with one byte of content. Both
  // kinds are stepped over without losing the fields after them, and neither reappears when the
  // record is written again.
  EXPECT_EQ(back->Weapon1Id, 4);
  EXPECT_EQ(back->Weapon2Id, 5);
  EXPECT_EQ(Encode(back), "50 04 58 05");
}

TEST(TuningRecordsWire, TutorialRecordsNestAndMerge) {
  // FightLevelConfig given twice merges; BattleRewards appends one reward per field.
  auto back = Decode<Ref<TutorialConfig>>("12 00 32 00 12 00 32 00 80 01 06");
  ASSERT_TRUE(back->BattleRewards);
  // The two reward fields are separated by another field and still gather into one list.
  EXPECT_EQ(back->BattleRewards->size(), 2u);
  EXPECT_TRUE(back->FightLevelConfig);
  EXPECT_EQ(back->ModeType, 6);
}
