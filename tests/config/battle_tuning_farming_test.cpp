// Farming, rating, material drop-rate and combat-defence records, and the rating tier lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using namespace config_test;

namespace {
// Sets KWin to a hundredth of the rank points, so a test can tell from KWin whether the whole tier
// came back or just its RankPoint. The given order is kept, which lets tests start from an
// unsorted list.
Ref<EloConfig> Tiers(std::initializer_list<int32_t> rankPoints) {
  auto e = New<EloConfig>();
  e->KConfig = NewList<EloK>();
  for (int32_t rp : rankPoints) e->KConfig->push_back(EloK(rp, rp / 100, 0, 0, 0, 0));
  return e;
}

// Reads the tiers in stored order, which makes a sort of the list visible. KConfig must not be
// null.
std::vector<int32_t> RankPoints(const Ref<EloConfig>& e) {
  std::vector<int32_t> out;
  for (const auto& k : *e->KConfig) out.push_back(k.RankPoint);
  return out;
}
}  // namespace

// The answer is the tier with the highest RankPoint not above the rating, or the lowest tier when
// the rating is below them all. Ratings 999 and 2000 probe both sides of a boundary.
TEST(EloConfigGetTierOfElo, Table) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> tiers;
    int32_t elo;
    int32_t expected;
  };
  const Case cases[] = {
      {"between tiers", {0, 1000, 2000}, 1500, 1000},
      {"on a tier", {0, 1000, 2000}, 2000, 2000},
      {"just below a tier", {0, 1000, 2000}, 999, 0},
      {"above every tier", {0, 1000, 2000}, 5000, 2000},
      {"below every tier gives the lowest", {1000, 2000}, 500, 1000},
      {"single tier whatever the rating", {3000}, 0, 3000},
      {"unsorted tiers", {2000, 0, 1000}, 1999, 1000},
      {"negative rating", {0, 1000}, -50, 0},
  };
  for (const auto& c : cases) {
    // Built anew for each case, because a lookup reorders the list it works on.
    auto e = Tiers(c.tiers);
    EloK k = e->GetTierOfElo(c.elo);
    EXPECT_EQ(k.RankPoint, c.expected) << c.what;
    EXPECT_EQ(k.KWin, c.expected / 100) << c.what << ": the whole tier is returned";
  }
}

// A null list and an empty one both give a tier of zeros. The lookup does not insert that tier
// into the list.
TEST(EloConfigGetTierOfElo, NoTiersGiveTheZeroTier) {
  auto e = New<EloConfig>();
  EloK k = e->GetTierOfElo(1200);
  EXPECT_EQ(k.RankPoint, 0);
  EXPECT_EQ(k.KWin, 0);
  e->KConfig = NewList<EloK>();
  k = e->GetTierOfElo(1200);
  EXPECT_EQ(k.ChampionBonus, 0);
  EXPECT_TRUE(e->KConfig->empty());
}

// The lookup has a lasting effect: it leaves the shared list in ascending order. The tier it
// returns is a copy, so setting KWin to 99 does not reach the stored tier, which keeps 1000 / 100
// = 10.
TEST(EloConfigGetTierOfElo, SortsTheListInPlaceAndReturnsACopy) {
  auto e = Tiers({2000, 0, 1000});
  EloK k = e->GetTierOfElo(1500);
  EXPECT_EQ(k.RankPoint, 1000);
  EXPECT_EQ(RankPoints(e), (std::vector<int32_t>{0, 1000, 2000}));
  k.KWin = 99;
  EXPECT_NE(k.KWin, (*e->KConfig)[1].KWin);
  EXPECT_EQ((*e->KConfig)[1].KWin, 10);
}

TEST(EloConfigGetTierOfElo, ConcurrentLookupsOnOneSharedList) {
  // Many threads asking the same loaded configuration: every answer is the one a single
  // thread gets, and the list ends sorted.
  auto e = Tiers({5000, 4000, 3000, 2000, 1000, 0, 4500, 3500, 2500, 1500, 500});
  std::vector<std::thread> threads;
  // Sized before the threads start, and each thread writes just its own element, so the counters
  // need no lock.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    // The thread number is captured by value because the loop changes t while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const int32_t elo = (t * 200 + i) * 3 % 5600;
        // Integer division rounds down to the step of 500: a rating of 4797 gives 9 x 500 = 4500.
        const int32_t expected = std::min<int32_t>(elo / 500 * 500, 5000);
        if (e->GetTierOfElo(elo).RankPoint != expected) ++wrong[t];
      }
    });
  }
  // All threads must have finished before the counters and the list are read.
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  const auto sorted = RankPoints(e);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

// Two tiers with equal rank points count as equal even if all their other values differ. CompareTo
// gives the difference of the rank points, 1000 - 1500 = -500, and not just a sign.
TEST(EloKValue, CompareAndEqualsUseRankPointOnly) {
  EloK a(1000, 20, 1, 2, 3, 4);
  EloK b(1000, 30, 5, 6, 7, 8);
  EloK c(1500, 20, 1, 2, 3, 4);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(a.Equals(c));
  EXPECT_EQ(a.CompareTo(b), 0);
  EXPECT_EQ(a.CompareTo(c), -500);
  EXPECT_EQ(c.CompareTo(a), 500);
}

TEST(EloConfigWire, TiersAreAlwaysWritten) {
  auto e = New<EloConfig>();
  e->EloAdvantaged = 400;
  e->KConfig = NewList<EloK>({EloK(), EloK(1000, 32, 0, 0, 0, 5)});
  const std::string hex = Encode(e);
  // The all-zero tier keeps its place as 12 00; dropping it would shift the tiers behind it. The
  // varint 90 03 is 16 + 3 x 128 = 400.
  EXPECT_EQ(hex, "08 90 03 12 00 12 07 08 E8 07 10 20 30 05");
  auto back = Decode<Ref<EloConfig>>(hex);
  ASSERT_EQ(back->KConfig->size(), 2u);
  EXPECT_EQ((*back->KConfig)[1].ChampionBonus, 5);
  EXPECT_EQ(Encode(NewList<EloK>({EloK()})), "0A 00");
  EXPECT_TRUE(Decode<List<EloK>>("").Get() != nullptr);
}

TEST(FarmerConfigWire, ProbabilitiesArray) {
  // Two unpacked values, then a packed run of three: one array of five in that order.
  auto back = Decode<Ref<FarmPerGameConfig>>("55 00 00 80 3F 55 00 00 00 40 52 0C 00 00 40 40 00 00 80 40 00 00 A0 40");
  ASSERT_TRUE(back->Probabilities);
  EXPECT_EQ(*back->Probabilities, (std::vector<float>{1, 2, 3, 4, 5}));
  auto f = New<FarmPerGameConfig>();
  f->Probabilities = NewArray<float>();
  // An empty array leaves no trace in the bytes, so it cannot be told from an absent one after
  // reading.
  EXPECT_EQ(Encode(f), "");
  // Zeros inside an array are written, since leaving them out would shift the values after them.
  f->Probabilities = NewArray<float>({0.0f, 1.0f});
  EXPECT_EQ(Encode(f), "55 00 00 00 00 55 00 00 80 3F");
}

TEST(FarmerConfigWire, NestedRecordsAndDropSpots) {
  auto drop = New<MapBoosterDrop>();
  auto item = New<DropItem>();
  item->Count = 1;
  // The null in the middle is left out when writing, so three slots come back as two. The shared
  // item is written in full at both places.
  drop->DropItems = NewArray<Ref<DropItem>>({item, nullptr, item});
  drop->Range = New<Vector2D>();
  drop->Range->x = 1.0f;
  const std::string hex = Encode(drop);
  EXPECT_EQ(hex, "22 07 10 01 35 00 00 80 BF 22 07 10 01 35 00 00 80 BF 2A 05 0D 00 00 80 3F");
  auto back = Decode<Ref<MapBoosterDrop>>(hex);
  ASSERT_EQ(back->DropItems->size(), 2u);
  // Nobody set Chance above: -1 is what a new DropItem starts with, and it is written because it
  // is not zero.
  EXPECT_EQ((*back->DropItems)[0]->Chance, -1.0f);

  // FarmCash given twice merges into one FarmConfig.
  auto game = Decode<Ref<FarmPerGameConfig>>("08 05 12 02 08 0A 12 02 10 03 48 01");
  EXPECT_EQ(game->PlayerLevel, 5);
  EXPECT_EQ(game->FarmCash->LimitPerDay, 10);
  EXPECT_EQ(game->FarmCash->LimitPerGame, 3);
  EXPECT_TRUE(game->MapPickup);

  // A field of another list stands between the two CashPack elements, and the second element is an
  // empty record. Both must still end up in one list, in order.
  auto farmer = Decode<Ref<FarmerConfig>>("1A 04 08 01 10 32 9A 01 02 08 07 1A 00");
  EXPECT_EQ(farmer->CashPack->size(), 2u);
  EXPECT_EQ((*farmer->CashPack)[0]->Amount, 50);
  EXPECT_EQ((*farmer->FarmPerGameConfigShoreHold)[0]->PlayerLevel, 7);
}

// The pack is written as a nested record inside the map entry, and its first constructor argument
// comes back as BotLevel.
TEST(FarmerConfigWire, SupportItemDropMap) {
  auto s = New<SupportItemConfig>();
  s->Drop = NewMap<Str, Ref<FarmItemPackConfig>>();
  s->Drop->Set(Str(""), New<FarmItemPackConfig>(3, 1));
  const std::string hex = Encode(s);
  EXPECT_EQ(hex, "0A 06 12 04 08 03 10 01");
  auto back = Decode<Ref<SupportItemConfig>>(hex);
  ASSERT_TRUE(back->Drop->ContainsKey(Str("")));
  EXPECT_EQ(back->Drop->Get(Str(""))->BotLevel, 3);
  // Same name twice: the later pack replaces the earlier one.
  back = Decode<Ref<SupportItemConfig>>("0A 07 0A 01 61 12 02 08 01 0A 07 0A 01 61 12 02 08 02");
  EXPECT_EQ(back->Drop->Count(), 1);
  EXPECT_EQ(back->Drop->Get(Str("a"))->BotLevel, 2);
}

// These maps refuse a repeated key, unlike the inline map in CombatDefenseConfig, where the later
// entry wins.
TEST(MaterialDropRateWire, PairFormMaps) {
  auto item = New<MaterialDropRateItem>();
  item->Sat = NewMap<int32_t, Array<float>>();
  item->Sat->Add(4, NewArray<float>());
  EXPECT_EQ(Encode(item), "0A 02 08 04");
  auto back = Decode<Ref<MaterialDropRateItem>>("0A 02 08 04");
  ASSERT_TRUE(back->Sat->ContainsKey(4));
  // The key survives, but its empty array comes back as null. Code that looks up weights must test
  // the array as well as the key.
  EXPECT_FALSE(back->Sat->Get(4));

  // Weights written unpacked; a packed run read after an unpacked one appends.
  item->Gem = NewMap<int32_t, Array<float>>();
  item->Gem->Add(0, NewArray<float>({0.0f}));
  // Key 0 and weight 0 are both written here, as 08 00 and 15 with four zero bytes.
  EXPECT_EQ(Encode(item), "0A 02 08 04 22 07 08 00 15 00 00 00 00");
  // The entry has 17 bytes: two for the key, five for one unpacked float and ten for a packed run
  // of two.
  back = Decode<Ref<MaterialDropRateItem>>("1A 11 08 02 15 00 00 80 3F 12 08 00 00 00 40 00 00 40 40");
  EXPECT_EQ(*back->Dong->Get(2), (std::vector<float>{1, 2, 3}));
  EXPECT_THROW(Decode<Ref<MaterialDropRateItem>>("0A 02 08 01 0A 02 08 01"), DuplicateKeyError);

  auto config = New<MaterialDropRateConfig>();
  config->Campaign = NewMap<int32_t, List<int32_t>>();
  // The zero in the list is kept as 10 00. Key 1001 becomes the varint E9 07, which is 105 + 7 x
  // 128.
  config->Campaign->Add(1001, NewList<int32_t>({0, 2}));
  // An empty record is still written, as 4A 00, so that its presence survives the round trip.
  config->RankDropRate = New<MaterialDropRateItem>();
  const std::string hex = Encode(config);
  EXPECT_EQ(hex, "0A 07 08 E9 07 10 00 10 02 4A 00");
  auto cback = Decode<Ref<MaterialDropRateConfig>>(hex);
  EXPECT_EQ(*cback->Campaign->Get(1001), (std::vector<int32_t>{0, 2}));
  EXPECT_TRUE(cback->RankDropRate);
  EXPECT_THROW(Decode<Ref<MaterialDropRateConfig>>("0A 03 08 E9 07 0A 03 08 E9 07"), DuplicateKeyError);
}

TEST(CombatDefenseWire, InlineRecordMap) {
  auto c = New<CombatDefenseConfig>();
  c->CombatDefenseItems = NewMap<int32_t, Ref<CombatDefenseItem>>();
  auto item = New<CombatDefenseItem>();
  item->TurretLevel = 4;
  // In this inline form a key of 0 is left out: the entry starts directly with 12, the tag of the
  // item. The reader has to put 0 in its place, which the lookup below relies on.
  c->CombatDefenseItems->Set(0, item);
  c->MaxDefeat = 3;
  const std::string hex = Encode(c);
  EXPECT_EQ(hex, "0A 04 12 02 48 04 10 03");
  auto back = Decode<Ref<CombatDefenseConfig>>(hex);
  EXPECT_EQ(back->CombatDefenseItems->Get(0)->TurretLevel, 4);
  // Key 5 twice: the later item is kept.
  back = Decode<Ref<CombatDefenseConfig>>("0A 06 08 05 12 02 08 01 0A 06 08 05 12 02 08 02");
  EXPECT_EQ(back->CombatDefenseItems->Count(), 1);
  EXPECT_EQ(back->CombatDefenseItems->Get(5)->MaxMachinePower, 2);
}
