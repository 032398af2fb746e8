// Byte-level encoding of the battle, enemy and map records: one table per record family with the
// cases that pin the wire form (defaults left out, non-zero defaults, include fields, value
// records, both map entry forms, packed input, unknown tags), plus the decode-only cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::ZHuntingConfig;
using Korvane::ConfigData::Enums::MedalType;
using S = ConfigDataProtobufSerializer;
using namespace config_test;

namespace {

// Takes the coordinates in field order, so a single non-zero argument decides which tag appears: x
// gives 0D, y gives 15 and z gives 1D.
Ref<Vector3D> V3(float x, float y, float z) { return New<Vector3D>(x, y, z); }

}  // namespace

// ---------------------------------------------------------------- points and houses

TEST(BattleMapsWire, PointsAndHouses) {
  // A tag is the field number times 8 plus the wire type, so 0D is 1 * 8 + 5: field 1, four fixed
  // bytes. Floats follow in little-endian order, which makes 1.5 read 00 00 C0 3F. Members equal
  // to zero are left out, negative zero included, while NaN equals nothing and is written.
  ExpectHexTable({
      {"2D point", [] { return S::Serialize(New<Vector2D>(1.5f, -2.0f)); }, "0D 00 00 C0 3F 15 00 00 00 C0"},
      {"2D point with a zero", [] { return S::Serialize(New<Vector2D>(1.0f, 0.0f)); }, "0D 00 00 80 3F"},
      {"negative zero left out, NaN written", [] { return S::Serialize(New<Vector2D>(-0.0f, std::nanf(""))); },
       "15 00 00 C0 7F"},
      {"list of one zero point", [] { return S::Serialize(NewList<Ref<Vector2D>>({New<Vector2D>()})); }, "0A 00"},
      {"house flags", Filled<MapHouse>([](MapHouse& h) { h.BotHouse = true, h.MoveType = 2; }), "20 01 40 02"},
      {"house at defaults", Filled<MapHouse>([](MapHouse&) {}), ""},
      {"house points and cover", Filled<MapHouse>([](MapHouse& h) {
         // The second point is all zeros but keeps its place as 0A 00, since the list would
         // otherwise lose an element. The attack point behaves alike: a reference that is set is
         // written as 2A 00 even when its record has no content, which tells it apart from null.
         h.SpawnPoints = NewList<Ref<Vector3D>>({V3(1, 0, 0), New<Vector3D>()});
         h.HouseHidePositions = NewList<Ref<HouseHidePosition>>({New<HouseHidePosition>(V3(0, 0, 2), nullptr)});
         h.AttackPoint = New<Vector3D>();
         h.HouseIndex = 3;
       }),
       "0A 05 0D 00 00 80 3F 0A 00 1A 07 0A 05 1D 00 00 00 40 2A 00 50 03"},
      {"empty list as absent",
       Filled<ItemDropPositionConfig>([](ItemDropPositionConfig& c) { c.Positions = NewList<Ref<Vector3D>>(); }), ""},
      {"empty house list", [] { return S::Serialize(NewList<Ref<D_MapHouse>>()); }, ""},
      {"house occupation", Filled<D_MapHouse>([](D_MapHouse& d) { d.HouseId = 1, d.InvaderIsPlayer = true; }),
       "08 01 18 01"},
  });
}

// The wire cannot carry everything: a negative zero was left out on writing, so it comes back as a
// positive one. An empty list held by a record comes back as null for the same reason.
TEST(BattleMapsWire, PointsAndHousesDecode) {
  auto p = Decode<Ref<Vector2D>>("15 00 00 C0 7F");
  EXPECT_FALSE(std::signbit(p->x));
  EXPECT_TRUE(std::isnan(p->y));
  // Elements of zero length count, so the two empty points and the one with x = 1 make three.
  EXPECT_EQ(Decode<List<Ref<Vector2D>>>("0A 00 0A 00 0A 05 0D 00 00 80 3F")->size(), 3u);
  EXPECT_TRUE(Decode<Ref<ItemDropPositionConfig>>("")->Positions.IsNull());
  // A second attack point merges into the first.
  auto h = Decode<Ref<MapHouse>>("2A 0A 0D 00 00 80 3F 15 00 00 00 40 2A 05 15 00 00 40 40");
  // The first message gives x = 1 and y = 2, the second gives y = 3 alone. The later y wins and
  // the earlier x survives, so the second message does not start a new point.
  EXPECT_EQ(h->AttackPoint->x, 1.0f);
  EXPECT_EQ(h->AttackPoint->y, 3.0f);
  // An unknown tag is skipped.
  h = Decode<Ref<MapHouse>>("58 07 40 02 5A 01 FF 50 04");
  // Field 11 is met twice, once as a number (58 07) and once as a block of one byte (5A 01 FF).
  // Skipping has to follow the wire type, or the reader would lose its place and miss the house
  // index behind it.
  EXPECT_EQ(h->MoveType, 2);
  EXPECT_EQ(h->HouseIndex, 4);
  auto none = Decode<List<Ref<D_MapHouse>>>("");
  // A list read as the root message is empty when there is no input, unlike a list held by a
  // record, which stays null.
  ASSERT_FALSE(none.IsNull());
  EXPECT_TRUE(none->empty());
  auto hides = Decode<List<Ref<HouseHidePosition>>>("");
  ASSERT_FALSE(hides.IsNull());
  EXPECT_TRUE(hides->empty());
}

// ---------------------------------------------------------------- map configuration

TEST(BattleMapsWire, MapConfiguration) {
  // Field numbers from 16 up need a tag of two bytes: C0 01 is 192, which is field 24 with wire
  // type 0, and 9A 03 is 410, field 51 with wire type 2. An empty name is written as 1A 00 because
  // null is the value that is left out.
  ExpectHexTable({
      {"map at defaults", Filled<MapConfig>([](MapConfig&) {}), ""},
      {"empty name", Filled<MapConfig>([](MapConfig& m) { m.Name = Str(""); }), "1A 00"},
      {"last house list",
       Filled<MapConfig>([](MapConfig& m) { m.MotorcyclePositions = NewList<Ref<MapHouse>>({New<MapHouse>()}); }),
       "9A 03 00"},
      {"scores with zero and a negative", Filled<MapConfig>([](MapConfig& m) {
         // Each score has its own tag and the zero is kept. A negative int is widened to 64 bits
         // before it is written, so -1 takes ten bytes.
         m.Scores = NewList<int32_t>({0, 5, -1});
       }),
       "C0 01 00 C0 01 05 C0 01 FF FF FF FF FF FF FF FF FF 01"},
      {"turret and unlocks", Filled<MapConfig>([](MapConfig& m) {
         m.Enable = true, m.StartRequire = 2, m.TurretIndex = 1, m.TurretAmount = 3;
       }),
       "20 01 C8 01 02 E8 01 01 F0 01 03"},
      {"local spawn", Filled<LocalSpawnConfig>([](LocalSpawnConfig& l) {
         // The position is set but zero, giving 12 00. The angle is a float, so 90 is four fixed
         // bytes and not a short integer.
         l.HouseIndex = 2, l.Position = New<Vector3D>(), l.RatationX = 90;
       }),
       "08 02 12 00 1D 00 00 B4 42"},
  });
}

// With no input the strings and lists are null, not empty. The name 1A 00 is the counterpart: a
// field that is present with length 0 gives an empty string.
TEST(BattleMapsWire, MapConfigurationDecode) {
  auto m = Decode<Ref<MapConfig>>("");
  EXPECT_TRUE(m->Name.IsNull() && m->Description.IsNull() && m->MapHouses.IsNull() && m->Scores.IsNull());
  EXPECT_FALSE(m->Enable);
  EXPECT_EQ(Decode<Ref<MapConfig>>("1A 00")->Name, Str(""));
  // Both forms feed one list in the order they arrive: C0 01 07 adds a single value, then C2 01
  // announces a block of 3 bytes with 1, 2 and 3.
  auto s = Decode<Ref<MapConfig>>("C0 01 07 C2 01 03 01 02 03")->Scores;  // unpacked, then packed
  EXPECT_EQ(*s, (ListVec<int32_t>{7, 1, 2, 3}));
  // Two runs of one house list with another tag between them make one list.
  auto runs = Decode<Ref<MapConfig>>("42 00 28 05 42 02 40 01");
  // LevelRequire sits between the two runs. Reading it must not close the list, or the second
  // house would replace the first.
  ASSERT_EQ(runs->PVEMapHouses->size(), 2u);
  EXPECT_EQ((*runs->PVEMapHouses)[1]->MoveType, 1);
  EXPECT_EQ(runs->LevelRequire, 5);
  auto list = Decode<List<Ref<MapConfig>>>("0A 03 1A 01 61 0A 00 0A 03 1A 01 63");
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0]->Name, Str("a"));
  // The middle map has no content at all but holds its position, with a null name rather than an
  // empty one.
  EXPECT_TRUE((*list)[1]->Name.IsNull());
  EXPECT_EQ((*list)[2]->Name, Str("c"));
  // Writing the decoded list gives the same bytes back, including the empty element, so nothing in
  // it was normalised on the way.
  EXPECT_EQ(Hex(S::Serialize(list)), "0A 03 1A 01 61 0A 00 0A 03 1A 01 63");
}

// ---------------------------------------------------------------- enemy statistics

TEST(BattleMapsWire, EnemyStatistics) {
  // An enemy at its defaults encodes to no bytes at all, so each case here shows just the members
  // it sets. TimeSpawn is field 47, and its -1 takes the ten-byte form of a negative number.
  ExpectHexTable({
      {"enemy at defaults", Filled<EnemyStats>([](EnemyStats&) {}), ""},
      {"timed spawn at once", Filled<EnemyStats>([](EnemyStats& e) { e.TimeSpawn = -1; }),
       "F8 02 FF FF FF FF FF FF FF FF FF 01"},
      {"attack styles keep a zero", Filled<EnemyStats>([](EnemyStats& e) {
         // Each element is written under the tag B5 06, which is field 102 with four fixed bytes.
         // The leading zero stays, as dropping it would move 2.5 to index 0.
         e.FireStyle = NewArray<float>({0.0f, 2.5f});
       }),
       "B5 06 00 00 00 00 B5 06 00 00 20 40"},
      {"boss flags around the unused tag",
       Filled<EnemyStats>([](EnemyStats& e) { e.IsAssassinBoss = true, e.IsSpecialBoss = true, e.IconType = 255; }),
       "F0 04 01 80 05 01 88 05 FF 01"},
      {"a weak point at defaults", Filled<EnemyStats>([](EnemyStats& e) {
         e.Weaknesses = NewList<Ref<WeakPointAttribute>>({New<WeakPointAttribute>()});
       }),
       "CA 03 00"},
      {"list of one default enemy", [] { return S::Serialize(NewList<Ref<EnemyStats>>({New<EnemyStats>()})); },
       "0A 00"},
      {"change rate zero pair", Filled<RandomRewardType>([](RandomRewardType& t) {
         // In this map both halves of an entry are left out when they are zero, so the pair 0 and
         // 0 becomes an entry of length 0. The entry itself still has to be written, or the key
         // would be lost.
         t.ChangeRate = NewMap<int32_t, float>();
         t.ChangeRate->Add(0, 0.0f);
       }),
       "1A 00"},
      {"damage table", Filled<DamageConfig>([](DamageConfig& d) { d.BodyScale = 1.0f; }), "15 00 00 80 3F"},
      {"carried batch", Filled<CarryAttribute>([](CarryAttribute& c) {
         // The block length of 0B is 11: one tag byte and the ten bytes of the entry's default -1.
         // A default spawn entry is therefore not an empty message.
         c.BotStatConfig = NewList<Ref<BotSpawnConfig>>({New<BotSpawnConfig>()}), c.Amount = 2;
       }),
       "12 0B 40 FF FF FF FF FF FF FF FF FF 01 18 02"},
      {"blast ring and burn", Filled<SkillPoison>([](SkillPoison& p) { p.Health = 4, p.Time = 2; }),
       "08 04 15 00 00 00 40"},
  });
}

// Absent members keep what the record's constructor gave them, and unknown fields are stepped
// over. Here field 79 is followed by 18 64, so health has to read 100 after the skip.
TEST(BattleMapsWire, EnemyStatisticsDecode) {
  auto e = Decode<Ref<EnemyStats>>("08 05 F8 04 01 18 64");  // tag 79 between two members
  EXPECT_EQ(e->Id, 5);
  EXPECT_EQ(e->health, 100);
  EXPECT_EQ(Decode<Ref<EnemyStats>>("F8 02 FF FF FF FF FF FF FF FF FF 01")->TimeSpawn, -1);
  // Both members are bytes, and the wire can carry larger numbers. 80 02 is 256 and AC 02 is 300;
  // they are refused, as wrapping would turn them into 0 and 44 without notice.
  EXPECT_THROW(Decode<Ref<EnemyStats>>("A8 04 80 02"), OverflowError);  // MoveType 256
  EXPECT_THROW(Decode<Ref<EnemyStats>>("88 05 AC 02"), OverflowError);  // IconType 300
  // Collects the array into a vector so that the packed and the split input can be compared by
  // content.
  auto styles = [](const char* hex) {
    auto a = Decode<Ref<EnemyStats>>(hex)->FireStyle;
    return std::vector<float>(a->begin(), a->end());
  };
  EXPECT_EQ(styles("B2 06 08 00 00 00 00 00 00 20 40"), (std::vector<float>{0.0f, 2.5f}));  // packed
  // The Id field between the two elements does not end the array: the second value is appended to
  // the first.
  EXPECT_EQ(styles("B5 06 00 00 80 3F 08 01 B5 06 00 00 00 40"), (std::vector<float>{1.0f, 2.0f}));
  // Three entries are read: an empty one, which stands for key 0 with value 0, and two for key 2.
  // The later value of 3 replaces 1 without an error, so two keys remain.
  auto rate = Decode<Ref<RandomRewardType>>("1A 00 1A 07 08 02 15 00 00 80 3F 1A 07 08 02 15 00 00 40 40")->ChangeRate;
  EXPECT_EQ(rate->Count(), 2);
  EXPECT_EQ(rate->Get(0), 0.0f);
  EXPECT_EQ(rate->Get(2), 3.0f);
  // HeadScale is absent from the input, and the reader does not make up a neutral factor of 1 for
  // it.
  EXPECT_EQ(Decode<Ref<DamageConfig>>("15 00 00 80 3F")->HeadScale, 0.0f);  // absent is 0, not 1
  auto wp = Decode<Ref<EnemyStats>>("CA 03 00")->Weaknesses;
  ASSERT_EQ(wp->size(), 1u);
  EXPECT_TRUE((*wp)[0]->Name.IsNull());
  // The trailing 12 00 is field 2 of the root message, which a bare list does not know. It is
  // skipped and adds no element.
  auto bare = Decode<List<Ref<WeakPointAttribute>>>("0A 03 0A 01 41 12 00");
  ASSERT_EQ(bare->size(), 1u);
  EXPECT_EQ((*bare)[0]->Name, Str("A"));
}

// ---------------------------------------------------------------- reward tables

TEST(BattleMapsWire, RewardTables) {
  // Two rules meet in these records: a map entry drops its zero halves, while a list or array
  // keeps its zero elements because their position counts.
  ExpectHexTable({
      {"reward table at defaults", Filled<RandomReward>([](RandomReward&) {}), ""},
      {"change rate entries leave zeros out", Filled<RandomReward>([](RandomReward& r) {
         // The first entry has key 0, so just its value is written (15 and 1.5); the second has
         // value 0, so just its key is written (08 04). Each entry is still framed by 1A and its
         // length.
         r.ChangeRate = NewMap<int32_t, float>();
         r.ChangeRate->Add(0, 1.5f);
         r.ChangeRate->Add(4, 0.0f);
       }),
       "1A 05 15 00 00 C0 3F 1A 02 08 04"},
      {"rewards and weights", Filled<RandomReward>([](RandomReward& r) {
         r.RewardItems = NewList<Ref<RewardItem>>({New<RewardItem>()});
         // A weight of zero is written as 15 and four zero bytes. Its index ties it to the reward
         // at the same place, so it may not be left out.
         r.Probabilities = NewArray<float>({0.0f});
         r.MaxChangeRate = 3;
       }),
       "0A 00 15 00 00 00 00 20 03"},
      {"list of reward tables", [] { return S::Serialize(NewList<Ref<RandomReward>>({New<RandomReward>()})); },
       "0A 00"},
  });
  // This is the first entry table above read back: the half that is missing from an entry becomes
  // 0, be it key or value.
  auto r = Decode<Ref<RandomReward>>("1A 05 15 00 00 C0 3F 1A 02 08 04");
  EXPECT_EQ(r->ChangeRate->Get(0), 1.5f);
  EXPECT_EQ(r->ChangeRate->Get(4), 0.0f);
  // Two packed blocks and a single value, after a weight already held.
  auto p = Decode<Ref<RandomReward>>("15 00 00 10 41 12 08 00 00 80 3F 00 00 00 40 12 04 00 00 40 40 15 00 00 80 40")
               ->Probabilities;
  // Field 2 arrives under two tags, 15 for a single float and 12 for a block. The order on the
  // wire is the order in the array, across all four runs.
  EXPECT_EQ(std::vector<float>(p->begin(), p->end()), (std::vector<float>{9, 1, 2, 3, 4}));
  // The key 2 occurs twice, and the later value wins as in the enemy's own reward weights.
  EXPECT_EQ(Decode<Ref<RandomReward>>("1A 07 08 02 15 00 00 80 3F 1A 07 08 02 15 00 00 40 40")->ChangeRate->Get(2),
            3.0f);
}

// ---------------------------------------------------------------- bots and spawn tables

TEST(BattleMapsWire, BotsAndSpawnTables) {
  // ActiveAfterDie is written even at its default of -1. The wire reads an absent number as 0 in
  // general, and 0 is a real kind code here, so the value is spelled out each time.
  ExpectHexTable({
      {"spawn entry at defaults", Filled<BotSpawnConfig>([](BotSpawnConfig&) {}), "40 FF FF FF FF FF FF FF FF FF 01"},
      {"released by the death of kind 0", Filled<BotSpawnConfig>([](BotSpawnConfig& b) { b.ActiveAfterDie = 0; }),
       "40 00"},
      {"overlay and counts", Filled<BotSpawnConfig>([](BotSpawnConfig& b) {
         // The overlay record is at its defaults but set, which gives 3A 00. HouseIndex is field
         // 20, hence the two-byte tag A0 01.
         b.StatId = 3, b.BotExtend = New<EnemyStats>(), b.ActiveAfterDie = 12, b.HouseIndex = 2;
       }),
       "08 03 3A 00 40 0C A0 01 02"},
      {"level values of map 0 without values", Filled<DictionaryWrapper>([](DictionaryWrapper& d) {
         // This map writes its key even when it is 0, and an empty list of values adds nothing
         // after it.
         d.Dictionary = NewMap<int32_t, List<float>>();
         d.Dictionary->Add(0, NewList<float>());
       }),
       "0A 02 08 00"},
      {"level values keep zeros", Filled<DictionaryWrapper>([](DictionaryWrapper& d) {
         // The length 0C is 12: two bytes for the key and five for each of the two floats. The
         // zero is kept because the position in the list carries meaning.
         d.Dictionary = NewMap<int32_t, List<float>>();
         d.Dictionary->Add(3, NewList<float>({0.0f, 1.5f}));
       }),
       "0A 0C 08 03 15 00 00 00 00 15 00 00 C0 3F"},
      {"template name empty and key 0", Filled<DictionaryWrapper>([](DictionaryWrapper& d) {
         // The name table follows the other entry form: key 1 with an empty name drops the name,
         // and key 0 with a name drops the key. The two maps of this one record thus differ on key
         // 0.
         d.Models = NewMap<int32_t, Str>();
         d.Models->Add(1, Str(""));
         d.Models->Add(0, Str("t"));
       }),
       "12 02 08 01 12 03 12 01 74"},
      {"bot tables all empty", Filled<BotArrayConfig>([](BotArrayConfig& b) {
         // Six empty lists leave no trace, so a reader gets null for each of them instead of an
         // empty list.
         b.DataName = NewList<Ref<ListStringWrapper>>();
         b.BotLevel = NewList<Ref<DictionaryWrapper>>();
         b.BotLevelRank = NewList<Ref<DictionaryWrapper>>();
         b.BotLevelTut = NewList<Ref<DictionaryWrapper>>();
         b.BotLevelWeapon = NewList<Ref<DictionaryWrapper>>();
         b.BotLevelBoss = NewList<Ref<DictionaryWrapper>>();
       }),
       ""},
      {"member names", Filled<ListStringWrapper>([](ListStringWrapper& l) {
         // An empty string inside a list is written as 0A 00. Without it the names after it would
         // move up by one place.
         l.List = NewList<Str>({Str("health"), Str("")});
       }),
       "0A 06 68 65 61 6C 74 68 0A 00"},
      {"threat angle", Filled<BotConfig>([](BotConfig& b) { b.ThreatenAngleShot = 30, b.BotRankUpStep = 1; }),
       "0D 00 00 F0 41 28 01"},
      {"boss reward", Filled<KillBossInfo>([](KillBossInfo& k) {
         k.Amount = 1, k.Rewards = NewList<Ref<RewardItem>>({New<RewardItem>()});
       }),
       "08 01 12 00"},
  });
}

TEST(BattleMapsWire, BotsAndSpawnTablesDecode) {
  // The constructor sets -1 before any field is read, so a missing field gives -1 and an explicit
  // 40 00 gives 0. The same holds for entries inside a list, as the next checks show.
  EXPECT_EQ(Decode<Ref<BotSpawnConfig>>("")->ActiveAfterDie, -1);
  EXPECT_EQ(Decode<Ref<BotSpawnConfig>>("08 01")->ActiveAfterDie, -1);
  EXPECT_EQ(Decode<Ref<BotSpawnConfig>>("40 00")->ActiveAfterDie, 0);
  auto entries = Decode<List<Ref<BotSpawnConfig>>>("0A 00 0A 02 08 04");
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0]->ActiveAfterDie, -1);
  EXPECT_EQ((*entries)[1]->StatId, 4);

  auto empty = Decode<Ref<DictionaryWrapper>>("0A 02 08 00")->Dictionary;
  ASSERT_TRUE(empty->ContainsKey(0));
  // The key is present but its list is null. An empty list that was written comes back as null, so
  // code reading level values needs a null test after ContainsKey.
  EXPECT_TRUE(empty->Get(0).IsNull());
  // The values of one entry may come as a block and as a single float mixed: 12 04 holds 1.5, then
  // 15 adds 1.0.
  auto packed = Decode<Ref<DictionaryWrapper>>("0A 0D 08 03 12 04 00 00 C0 3F 15 00 00 80 3F")->Dictionary->Get(3);
  EXPECT_EQ(*packed, (ListVec<float>{1.5f, 1.0f}));
  // A repeated key is an error in this table, though the name table of the same record accepts
  // one. The two maps are filled by different rules, which has to be kept if either reader is
  // changed.
  EXPECT_THROW(Decode<Ref<DictionaryWrapper>>("0A 02 08 01 0A 02 08 01"), DuplicateKeyError);
  auto models =
      Decode<Ref<DictionaryWrapper>>("12 05 08 01 12 01 61 12 05 08 01 12 01 62 12 02 08 02 12 07 08 05 12 01 63 18 05")
          ->Models;
  EXPECT_EQ(models->Count(), 3);
  EXPECT_EQ(models->Get(1), Str("b"));  // a repeated key keeps the later name
  EXPECT_EQ(models->Get(2), Str(""));   // a missing name is the empty string
  EXPECT_EQ(models->Get(5), Str("c"));  // an unknown field in the entry is skipped
  // The element holds a null list and no other data, but it still counts as an element of the root
  // list.
  EXPECT_EQ(Hex(S::Serialize(NewList<Ref<ListStringWrapper>>({New<ListStringWrapper>()}))), "0A 00");

  auto names = New<ListStringWrapper>();
  // Str() is a null string, unlike the empty one in the table above. The wire has no form for a
  // null element, so writing refuses it rather than turning it into an empty string.
  names->List = NewList<Str>({Str("a"), Str()});
  EXPECT_THROW(S::Serialize(names), ArgumentError);
  auto withNull = New<CarryAttribute>();
  // A null record in a list fails as well, but with another error type than a null string does.
  withNull->BotStatConfig = NewList<Ref<BotSpawnConfig>>({nullptr});
  EXPECT_THROW(S::Serialize(withNull), NullReferenceError);
}

// ---------------------------------------------------------------- modes, rooms, skills, music

TEST(BattleMapsWire, ModesRoomsSkillsAndMusic) {
  // The maps here fall into two groups. Those keyed by map name, and the boss map, drop empty or
  // zero halves of an entry; the skill and medal maps write their keys in full.
  ExpectHexTable({
      {"players under the empty map name", Filled<ModeConfig>([](ModeConfig& m) {
         // The empty name is dropped and the count stays, so the entry is 10 04 alone.
         m.MaxPlayer = NewMap<Str, int32_t>();
         m.MaxPlayer->Add(Str(""), 4);
       }),
       "32 02 10 04"},
      {"trial map switched off", Filled<ModeConfig>([](ModeConfig& m) {
         // False is the zero value of a bool and is left out. The entry with its name remains, so
         // a map that is switched off differs from one that is not listed.
         m.TrialMap = NewMap<Str, bool>();
         m.TrialMap->Add(Str("m"), false);
       }),
       "A2 01 03 0A 01 6D"},
      {"lightning entry without settings", Filled<ModeConfig>([](ModeConfig& m) {
         // A null value leaves just the name in the entry. This is accepted, in contrast to a null
         // record inside a list, which makes writing fail.
         m.MapDeathLightningConfigs = NewMap<Str, Ref<DeathLightningConfig>>();
         m.MapDeathLightningConfigs->Add(Str("m"), nullptr);
       }),
       "6A 03 0A 01 6D"},
      {"mode type and default maps", Filled<ModeConfig>([](ModeConfig& m) {
         m.ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
         m.DefaultMaps = NewList<Str>({Str("a"), Str("")});
       }),
       "48 06 9A 01 01 61 9A 01 00"},
      {"skill threshold at key 0 without value", Filled<SkillConfig>([](SkillConfig& s) {
         // The key is a float of 0.0 and is written with its four bytes, although a zero float
         // member would be left out.
         s.SkillConfigs = NewMap<float, Ref<SkillRequire>>();
         s.SkillConfigs->Add(0.0f, nullptr);
       }),
       "0A 05 0D 00 00 00 00"},
      {"medal 0 with count 0", Filled<SkillRequire>([](SkillRequire& s) {
         // Both halves are zero and both are written, as 08 00 and 10 00. The other entry form
         // would have produced 12 00 for the same pair.
         s.Requires = NewMap<MedalType, int32_t>();
         s.Requires->Add(MedalType{}, 0);
       }),
       "12 04 08 00 10 00"},
      {"room level boss map and weapon lists", Filled<RoomLevelConfig>([](RoomLevelConfig& r) {
         // The weapon list keeps its leading 0, while the boss map drops its key of 0 and writes
         // the 5 alone.
         r.Primaries = NewList<int32_t>({0, 2});
         r.Boss = NewMap<int32_t, int32_t>();
         r.Boss->Add(0, 5);
       }),
       "18 00 18 02 3A 02 10 05"},
      {"campaign room",
       Filled<CampaignConfig>([](CampaignConfig& c) { c.RoomConfig = New<RoomConfig>(), c.MainMenuIndex = 1; }),
       "0A 00 50 01"},
      {"music plan", Filled<BackgroundMusic>([](BackgroundMusic& b) {
         b.On = true, b.Index = -1,
         b.BackgroundMusicItems = NewList<Ref<BackgroundMusicItem>>({New<BackgroundMusicItem>()});
       }),
       "08 01 20 FF FF FF FF FF FF FF FF FF 01 32 00"},
      {"lightning", Filled<DeathLightningConfig>([](DeathLightningConfig& d) {
         // The nested entry takes four bytes, 08 03 and 10 07; the 10 01 after it is outside that
         // length and belongs to the outer record's Enable.
         d.DeathLightningConfigs = NewList<Ref<DeathLightning>>({New<DeathLightning>(3, 7)}), d.Enable = true;
       }),
       "0A 04 08 03 10 07 10 01"},
      {"range list", [] { return S::Serialize(NewList<Ref<RangeConfig>>({New<RangeConfig>(0, 9)})); }, "0A 02 10 09"},
      {"battle music", Filled<BattleMusic>([](BattleMusic& b) { b.Enable = true; }), "08 01"},
  });
}

// What the table leaves out has to come back: a missing name reads as the empty string, a missing
// flag as false and a missing record as null with its key still present.
TEST(BattleMapsWire, ModesRoomsSkillsAndMusicDecode) {
  EXPECT_EQ(Decode<Ref<ModeConfig>>("32 02 10 04")->MaxPlayer->Get(Str("")), 4);
  EXPECT_FALSE(Decode<Ref<ModeConfig>>("A2 01 03 0A 01 6D")->TrialMap->Get(Str("m")));
  auto lightning = Decode<Ref<ModeConfig>>("6A 03 0A 01 6D")->MapDeathLightningConfigs;
  ASSERT_TRUE(lightning->ContainsKey(Str("m")));
  EXPECT_TRUE(lightning->Get(Str("m")).IsNull());
  // An entry of length 0 is not ignored: it adds the empty name with 0 players.
  EXPECT_EQ(Decode<Ref<ModeConfig>>("32 00")->MaxPlayer->Get(Str("")), 0);  // entry without fields
  EXPECT_EQ(Decode<Ref<RoomLevelConfig>>("3A 00")->Boss->Get(0), 0);
  // The name "a" comes twice, and the later 2 replaces 1. The skill thresholds below throw on the
  // same kind of input.
  auto repeated = Decode<Ref<ModeConfig>>("32 05 0A 01 61 10 01 32 05 0A 01 61 10 02")->MaxPlayer;
  EXPECT_EQ(repeated->Count(), 1);
  EXPECT_EQ(repeated->Get(Str("a")), 2);
  // The two keys have the same four bytes for 1.0, so the second add finds the key taken.
  EXPECT_THROW(Decode<Ref<SkillConfig>>("0A 05 0D 00 00 80 3F 0A 05 0D 00 00 80 3F"), DuplicateKeyError);
  auto skill = Decode<Ref<SkillConfig>>("0A 05 0D 00 00 00 00")->SkillConfigs;
  ASSERT_TRUE(skill->ContainsKey(0.0f));
  EXPECT_TRUE(skill->Get(0.0f).IsNull());
  EXPECT_EQ(*Decode<Ref<RoomLevelConfig>>("18 01 1A 02 02 03")->Primaries, (std::vector<int32_t>{1, 2, 3}));
  auto m = Decode<Ref<ModeConfig>>("");
  EXPECT_TRUE(m->LifeTime.IsNull() && m->MaxPlayer.IsNull() && m->TrialMap.IsNull() && m->RoomLevels.IsNull() &&
              m->DefaultMaps.IsNull() && m->MapDeathLightningConfigs.IsNull());
  // 80 02 is 256, one more than a medal's byte can hold, so the key is refused.
  EXPECT_THROW(Decode<Ref<SkillRequire>>("12 05 08 80 02 10 00"), OverflowError);
  // A key of -1 in its ten-byte form is accepted and read as 255, although 256 is refused. The
  // range check therefore lets through this negative value that has the same low byte.
  EXPECT_EQ(Decode<Ref<SkillRequire>>("12 0D 08 FF FF FF FF FF FF FF FF FF 01 10 01")
                ->Requires->Get(static_cast<MedalType>(255)),
            1);
  EXPECT_THROW(Decode<Ref<SkillRequire>>("12 02 08 01 12 02 08 01"), DuplicateKeyError);
  auto modes = New<ModeConfig>();
  // The null name is refused on writing, as in the member-name lists; an empty name would have
  // passed.
  modes->DefaultMaps = NewList<Str>({Str()});
  EXPECT_THROW(S::Serialize(modes), ArgumentError);
  EXPECT_TRUE(Decode<List<Ref<CampaignConfig>>>("")->empty());
}

// ---------------------------------------------------------------- fights and fight levels

TEST(BattleMapsWire, FightsAndFightLevels) {
  // Members whose default is not zero need most care here. Chance starts at -1 and is written both
  // at that default and at 0, so a reader can tell a chance of zero from one not given.
  ExpectHexTable({
      {"drop item at defaults", Filled<DropItem>([](DropItem&) {}), "35 00 00 80 BF"},
      {"drop item with chance 0", Filled<DropItem>([](DropItem& d) { d.Chance = 0; }), "35 00 00 00 00"},
      {"star condition under key 0", Filled<FightLevelConfig>([](FightLevelConfig& f) {
         // Key 0 leaves the entry with just its value (10 05), and value 0 leaves just its key (08
         // 2F, which is 47).
         f.StarConfig = NewMap<int32_t, int32_t>();
         f.StarConfig->Add(0, 5);
         f.StarConfig->Add(47, 0);
       }),
       "EA 01 02 10 05 EA 01 02 08 2F"},
      {"goals skip a null", Filled<AchivementSetting>([](AchivementSetting& a) {
         // The null in the middle is passed over, so three elements go in and two come out. An
         // index into this array is not kept across a round trip if it holds nulls.
         a.achivementsValue = NewArray<Ref<AchivementSettingValue>>(
             {New<AchivementSettingValue>(MedalType::Perfect, 0, 0.0f, 0.0f), nullptr,
              New<AchivementSettingValue>(MedalType::Goodjob, 0, 0.0f, 0.0f)});
       }),
       "22 02 08 5C 22 02 08 60"},
      {"fight with its levels", Filled<FightConfig>([](FightConfig& f) {
         // The level is at its defaults and takes 3A 00. A two-byte tag is not needed, as these
         // three fields lie below 16.
         f.Score = 3, f.FightLevels = NewList<Ref<FightLevelConfig>>({New<FightLevelConfig>()}),
         f.EnableScaleDamageEnoughPower = true;
       }),
       "28 03 3A 00 78 01"},
      {"round", Filled<FightRoundConfig>([](FightRoundConfig& r) { r.TownConfig = New<TownConfig>(), r.BotLimit = 9; }),
       "12 00 30 09"},
      {"near death", Filled<NearDeath>([](NearDeath& n) { n.IsOn = true, n.MaxHpRecove = 20; }), "08 01 50 14"},
      {"tips",
       Filled<FightLevelConfig>([](FightLevelConfig& f) { f.Tips = NewList<int32_t>({0}), f.UndyingRound = -1; }),
       "50 FF FF FF FF FF FF FF FF FF 01 E0 01 00"},
      {"package drop list", [] { return S::Serialize(NewList<Ref<PackageDropConfig>>({New<PackageDropConfig>()})); },
       "0A 00"},
      {"mission goals", Filled<MissionConfig>([](MissionConfig& m) {
         // The goal for kind 2 has a count of 0. The count is dropped, but the entry remains, so
         // the key can still be found after reading.
         m.KillAI = NewMap<int32_t, int32_t>();
         m.KillAI->Add(2, 0);
       }),
       "0A 02 08 02"},
  });
}

// The default of -1 has to survive in each way a drop item can arrive: as the root, inside a
// package and inside a plain list. An explicit zero overrides it.
TEST(BattleMapsWire, FightsAndFightLevelsDecode) {
  EXPECT_EQ(Decode<Ref<DropItem>>("")->Chance, -1.0f);
  EXPECT_EQ(Decode<Ref<DropItem>>("35 00 00 00 00")->Chance, 0.0f);
  auto star = Decode<Ref<FightLevelConfig>>("EA 01 02 10 05 EA 01 02 08 2F")->StarConfig;
  EXPECT_EQ(star->Get(0), 5);
  EXPECT_EQ(star->Get(47), 0);
  // The entry without a key came first and reads as key 0, and the keys are returned as 0 and then
  // 47.
  EXPECT_EQ(star->Keys(), (std::vector<int32_t>{0, 47}));
  // Key 5 is sent twice, first with 1 and then with 3. The later count replaces the earlier one;
  // they are not added up.
  auto killed = Decode<Ref<FightRoundConfig>>("22 04 08 05 10 01 22 04 08 05 10 03")->BotKilled;
  EXPECT_EQ(killed->Count(), 1);
  EXPECT_EQ(killed->Get(5), 3);
  EXPECT_EQ(Decode<Ref<AchivementSetting>>("22 02 08 5C 22 02 08 60")->achivementsValue->size(), 2u);
  // StartTime splits the drop list into two runs. The first item has no content and still counts,
  // with its chance at -1.
  auto drops = Decode<Ref<PackageDropConfig>>("32 00 08 05 32 02 10 02");
  ASSERT_EQ(drops->DropItems->size(), 2u);
  EXPECT_EQ((*drops->DropItems)[0]->Chance, -1.0f);
  EXPECT_EQ((*drops->DropItems)[1]->Count, 2);
  EXPECT_EQ(drops->StartTime, 5);
  // Field 28 comes first as a single number and then as a block of two, and the three values end
  // up in one list.
  EXPECT_EQ(*Decode<Ref<FightLevelConfig>>("E0 01 01 E2 01 02 02 03")->Tips, (std::vector<int32_t>{1, 2, 3}));
  // 255 has no need to be a named medal: any value that fits the byte is taken, and 256 on the
  // next line is refused.
  EXPECT_EQ(static_cast<int>(Decode<Ref<AchivementSettingValue>>("08 FF 01")->MedalType), 255);
  EXPECT_THROW(Decode<Ref<AchivementSettingValue>>("08 80 02"), OverflowError);
  EXPECT_EQ(Decode<List<Ref<DropItem>>>("0A 00")->at(0)->Chance, -1.0f);
}

// ---------------------------------------------------------------- regions, stages and rounds

TEST(BattleMapsWire, RegionsStagesAndRounds) {
  // A stage subtype is marked by an include field that is written before the base members: A2 06
  // (field 100) for main-mode stages and AA 06 (field 101) for hunting stages. It is written even
  // when the subtype has nothing to say, because it is the sole sign of the type.
  ExpectHexTable({
      {"main-mode stage without rounds", Filled<ShoreHoldConfig>([](ShoreHoldConfig&) {}), "A2 06 00"},
      {"hunting stage 3", Filled<HuntingConfig>([](HuntingConfig& h) { h.ID = 3; }), "AA 06 00 08 03"},
      {"hunting stage with its round",
       Filled<HuntingConfig>([](HuntingConfig& h) { h.RoundConfig = New<RoundConfig>(); }), "AA 06 02 0A 00"},
      {"plain stage", Filled<PvMConfig>([](PvMConfig& p) {
         // A plain stage has no include field, so its bytes are base members alone.
         p.ID = 1, p.HouseType = 2, p.ModeType = Korvane::ConfigData::Enums::ModeType::Hunting;
       }),
       "08 01 50 02 58 07"},
      {"region with a stage", Filled<RegionConfig>([](RegionConfig& r) {
         // The lengths nest: 05 covers the stage, 02 covers its subtype part, and 0A 00 is one
         // round at its defaults.
         auto s = New<ShoreHoldConfig>();
         s->RoundConfigs = NewList<Ref<RoundConfig>>({New<RoundConfig>()});
         r.ShoreHolds = NewList<Ref<ShoreHoldConfig>>({s});
       }),
       "1A 05 A2 06 02 0A 00"},
      {"weapon arrays keep zeros", Filled<PvMConfig>([](PvMConfig& p) {
         // Zeros in the array are kept, each with its own tag 18, so the index of a weapon does
         // not change.
         p.WeaponUnlocks = NewArray<int32_t>({0, 4});
       }),
       "18 00 18 04"},
      {"quality thresholds", Filled<QualityConfig>([](QualityConfig& q) { q.Android = NewArray<int32_t>({1024}); }),
       "08 80 08"},
      {"spawn point", Filled<SpawnPointType>([](SpawnPointType& s) { s.Posstion = New<Vector3D>(), s.Type = 3; }),
       "0A 00 10 03"},
      {"town", Filled<TownConfig>([](TownConfig& t) { t.Name = Str(""), t.Health = 10; }), "12 00 18 0A"},
  });
}

// A stage is read as its base type first, and the include field decides which subtype comes out.
// Without such a field the result is a plain PvMConfig, which the third case checks against both
// subtypes.
TEST(BattleMapsWire, RegionsStagesAndRoundsDecode) {
  auto s = Decode<Ref<PvMConfig>>("A2 06 00");
  ASSERT_TRUE(s.Is<ShoreHoldConfig>());
  EXPECT_TRUE(s.As<ShoreHoldConfig>()->RoundConfigs.IsNull());
  auto h = Decode<Ref<PvMConfig>>("AA 06 00 08 03");
  ASSERT_TRUE(h.Is<HuntingConfig>());
  EXPECT_EQ(h->ID, 3);
  auto plain = Decode<Ref<PvMConfig>>("08 01");
  EXPECT_FALSE(plain.Is<ShoreHoldConfig>() || plain.Is<HuntingConfig>());
  // Base fields read before the include field are carried over into the subtype.
  auto carried = Decode<Ref<PvMConfig>>("08 05 3A 01 61 A2 06 00");
  // The record starts out plain and takes ID 5 and the name before its type is known. The change
  // to the subtype must copy these, or fields that arrive early would be lost.
  ASSERT_TRUE(carried.Is<ShoreHoldConfig>());
  EXPECT_EQ(carried->ID, 5);
  EXPECT_EQ(carried->Name, Str("a"));
  // Two include runs merge into one stage.
  auto merged = Decode<Ref<ShoreHoldConfig>>("A2 06 02 0A 00 A2 06 04 0A 02 08 01");
  // The first run brings an empty round and the second a round with one kill. The second run
  // continues the same stage, so its round is added rather than replacing the list.
  ASSERT_EQ(merged->RoundConfigs->size(), 2u);
  EXPECT_EQ((*merged->RoundConfigs)[1]->BotKill, 1);
  // Asking for the subtype does not make the reader create it: bytes without the include field
  // give a plain stage, and the cast then fails.
  EXPECT_THROW(Decode<Ref<ShoreHoldConfig>>("08 01"), InvalidCastError);
  EXPECT_THROW(Decode<Ref<RegionConfig>>("1A 02 08 01"), InvalidCastError);     // plain stage among main-mode stages
  EXPECT_THROW(Decode<Ref<RegionConfig>>("22 03 A2 06 00"), InvalidCastError);  // main-mode stage among hunting stages
  // The region holds one stage of each kind in the list meant for it. Each list carries complete
  // stage messages with their include fields, so the type is checked element by element.
  auto region = Decode<Ref<RegionConfig>>("08 02 1A 05 A2 06 02 0A 00 22 03 AA 06 00");
  EXPECT_EQ(region->ID, 2);
  EXPECT_EQ(region->ShoreHolds->size(), 1u);
  EXPECT_EQ(region->HuntingConfigs->size(), 1u);
  auto arr = Decode<Ref<PvMConfig>>("18 01 1A 02 02 03")->WeaponUnlocks;
  EXPECT_EQ(std::vector<int32_t>(arr->begin(), arr->end()), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(Decode<List<Ref<ShoreHoldConfig>>>("")->empty());
  // The cast is checked in a root list too: the element is a main-mode stage, while hunting stages
  // were asked for.
  EXPECT_THROW(Decode<List<Ref<HuntingConfig>>>("0A 03 A2 06 00"), InvalidCastError);
}

// A stage body naming both subtypes fails to read instead of converting the record again.
TEST(BattleMapsWire, BothIncludeFieldsFailTheRead) {
  // The two lines use opposite orders of the include fields, once as the root and once inside a
  // region's list, so the refusal depends neither on which comes first nor on the depth.
  EXPECT_THROW(Decode<Ref<PvMConfig>>("A2 06 00 AA 06 00"), InvalidDataError);
  EXPECT_THROW(Decode<Ref<RegionConfig>>("1A 06 AA 06 00 A2 06 00"), InvalidDataError);
}

// ---------------------------------------------------------------- main-mode stages and reward maps

TEST(BattleMapsWire, StagesRewardMapsAndInviteCycles) {
  using Rewards = List<Ref<RewardItem>>;
  // The reward maps write their key in full, zero included, and their list element by element. The
  // extra-time map uses the short form, where a pair of zeros is an entry of length 0.
  ExpectHexTable({
      {"claim star under key 0 without rewards", Filled<ShoreholdRewardConfig>([](ShoreholdRewardConfig& s) {
         // One map holds an empty list and the other a null one, and both entries read 08 00. The
         // difference between the two is not kept on the wire.
         s.ClaimStar = NewMap<int32_t, Rewards>();
         s.ClaimStar->Add(0, NewList<Ref<RewardItem>>());
         s.OfflineClaimZDId = NewMap<int32_t, Rewards>();
         s.OfflineClaimZDId->Add(0, nullptr);
       }),
       "12 02 08 00 42 02 08 00"},
      {"extra time 0 to 0", Filled<MoreTimeConfig>([](MoreTimeConfig& m) {
         m.Cashs = NewMap<int32_t, int32_t>();
         m.Cashs->Add(0, 0);
       }),
       "0A 00"},
      {"stage with its fight", Filled<ModeShoreHoldConfig>([](ModeShoreHoldConfig& m) {
         m.FightConfig = New<FightConfig>(), m.WeaponRequires = NewList<int32_t>({0}), m.MinStar = 4;
       }),
       "0A 00 10 00 70 04"},
      {"hunting stage", Filled<ModeHuntingConfig>([](ModeHuntingConfig& m) { m.Small = true; }), "30 01"},
      {"invite cycle",
       Filled<InviteCycle>([](InviteCycle& c) { c.Id = 1, c.Rewards = NewList<Ref<RewardItem>>({New<RewardItem>()}); }),
       "08 01 22 00"},
      {"reward map root",
       [] {
         // As a root message the map puts its entries under field 1, with the same bytes an entry
         // has inside a record.
         auto m = NewMap<int32_t, Rewards>();
         m->Add(0, nullptr);
         return S::Serialize(m);
       },
       "0A 02 08 00"},
      {"steps entry with an empty inner map",
       [] { return S::Serialize(std::pair<int32_t, Map<int32_t, Rewards>>(1, NewMap<int32_t, Rewards>())); }, "08 01"},
      {"steps entry with one step",
       [] {
         // The outer key of 0 is written as 08 00, then the single step follows as a nested entry:
         // key 2 and one default reward.
         auto inner = NewMap<int32_t, Rewards>();
         inner->Add(2, NewList<Ref<RewardItem>>({New<RewardItem>()}));
         return S::Serialize(std::pair<int32_t, Map<int32_t, Rewards>>(0, inner));
       },
       "08 00 12 04 08 02 12 00"},
      {"download entry under the empty name", [] { return S::Serialize(std::pair<Str, Rewards>(Str(""), nullptr)); },
       "0A 00"},
  });
}

// Reading back shows the cost of the short forms: a key without rewards has a null list, so
// finding the key does not mean that there is a list to walk.
TEST(BattleMapsWire, StagesRewardMapsAndInviteCyclesDecode) {
  auto claim = Decode<Ref<ShoreholdRewardConfig>>("12 02 08 00")->ClaimStar;
  ASSERT_TRUE(claim->ContainsKey(0));
  EXPECT_TRUE(claim->Get(0).IsNull());
  EXPECT_THROW(Decode<Ref<ShoreholdRewardConfig>>("0A 02 08 01 0A 02 08 01"), DuplicateKeyError);
  // The empty entry gives key 0 with value 0. Key 3 is sent twice and keeps the later 2, whereas
  // the reward map just above throws on a repeated key.
  auto cash = Decode<Ref<MoreTimeConfig>>("0A 00 0A 04 08 03 10 01 0A 04 08 03 10 02")->Cashs;
  EXPECT_EQ(cash->Get(0), 0);
  EXPECT_EQ(cash->Get(3), 2);
  EXPECT_EQ(cash->Count(), 2);
  using Rewards = List<Ref<RewardItem>>;
  using Steps = std::pair<int32_t, Map<int32_t, Rewards>>;
  // Without any step the inner map is null, not empty. An entry written with an empty map
  // therefore does not come back the same.
  EXPECT_TRUE(Decode<Steps>("08 01").second.IsNull());
  auto steps = Decode<Steps>("08 07 12 04 08 02 12 00 12 02 08 03").second;
  // Step 2 has one default reward and step 3 has none, but both keys are there.
  ASSERT_EQ(steps->Count(), 2);
  EXPECT_EQ(steps->Get(2)->size(), 1u);
  EXPECT_THROW(Decode<Steps>("12 02 08 02 12 02 08 02"), DuplicateKeyError);
  // Here 0A 00 is the empty name and 12 00 one default reward, so the list has a single element.
  auto download = Decode<std::pair<Str, Rewards>>("0A 00 12 00");
  EXPECT_EQ(download.first, Str(""));
  EXPECT_EQ(download.second->size(), 1u);
  using RewardMap = Map<int32_t, Rewards>;
  auto map = Decode<RewardMap>("");
  // As the root, a map without input is empty rather than null, in line with the lists read as a
  // root.
  ASSERT_FALSE(map.IsNull());
  EXPECT_EQ(map->Count(), 0);
  EXPECT_THROW(Decode<RewardMap>("0A 02 08 01 0A 02 08 01"), DuplicateKeyError);
  // The block form and the single form of the same two weapon ids have to give equal lists.
  EXPECT_EQ(*Decode<Ref<ModeShoreHoldConfig>>("12 02 01 02")->WeaponRequires,
            *Decode<Ref<ModeShoreHoldConfig>>("10 01 10 02")->WeaponRequires);
}

// ---------------------------------------------------------------- hunting data set

TEST(BattleMapsWire, HuntingDataSet) {
  // Missions are structs held by value, and so is the shot condition inside them. Such a member
  // has no null state to leave out, which is why a mission at its defaults still writes 22 00.
  ExpectHexTable({
      {"mission at defaults", [] { return S::Serialize(ZMission_Mission{}); }, "22 00"},
      {"data set with one default mission", Filled<ZHuntingConfig>([](ZHuntingConfig& z) {
         z.MissionData = NewList<ZMission_Mission>({ZMission_Mission{}});
       }),
       "0A 02 22 00"},
      {"mission with an empty name",
       [] {
         ZMission_Mission m{};
         // An empty name is present and gives 0A 00; the null name of the first case gives
         // nothing.
         m.missionName = Str("");
         return S::Serialize(m);
       },
       "0A 00 22 00"},
      {"shot condition",
       [] {
         ZMission_Mission m{};
         // The shot type is written inside the condition as 08 03, and the status of the mission
         // follows outside it as 38 01.
         m.shootCondition.shootType = ShootType::Heart;
         m.missionStatus = MissionStatus::Completed;
         return S::Serialize(m);
       },
       "22 02 08 03 38 01"},
      {"reward rates", [] { return S::Serialize(New<ZGame>(0.5f, 0.0f, 10)); }, "0D 00 00 00 3F 18 0A"},
      {"holders are empty", [] { return S::Serialize(New<ZMission>()); }, ""},
      {"empty mission list", [] { return S::Serialize(NewList<ZMission_Mission>()); }, ""},
  });
}

// A mission or item without content still yields an element with null strings and zero numbers.
TEST(BattleMapsWire, HuntingDataSetDecode) {
  auto z = Decode<Ref<ZHuntingConfig>>("0A 02 22 00 12 00");
  ASSERT_EQ(z->MissionData->size(), 1u);
  EXPECT_TRUE((*z->MissionData)[0].missionName.IsNull());
  ASSERT_EQ(z->ItemData->size(), 1u);
  EXPECT_EQ((*z->ItemData)[0].itemId, 0);
  EXPECT_TRUE((*z->ItemData)[0].itemName.IsNull() && (*z->ItemData)[0].itemDescription.IsNull());
  // The condition arrives twice. The first part sets the shot type and the second the quality, and
  // both are kept, so a struct held by value merges as a referenced record does.
  auto m = Decode<ZMission_Mission>("22 02 08 01 22 02 10 03");
  EXPECT_EQ(m.shootCondition.shootType, ShootType::Head);
  EXPECT_EQ(m.shootCondition.shootQuality, ShootQuality::Great);
  EXPECT_EQ(Decode<ZMission_Mission>("0A 00 22 00").missionName, Str(""));
  // A single number that is sent twice keeps the later value, 7.
  EXPECT_EQ(Decode<Ref<ZGame>>("18 05 18 07")->useGoldRewardRequired, 7);
  // The holder records have no fields of their own, so both inputs consist of unknown fields; the
  // result is still a record and not null.
  EXPECT_FALSE(Decode<Ref<ZMission>>("08 01 12 00").IsNull());
  EXPECT_FALSE(Decode<Ref<ZPlayer>>("08 01").IsNull());
  // Field 2 is unknown to this root list. Skipping it leaves the list empty, the same as no input
  // at all would.
  auto none = Decode<List<ZMission_Mission>>("12 00");
  ASSERT_FALSE(none.IsNull());
  EXPECT_TRUE(none->empty());
}
