// Event calendar, unlock conditions, piggy banks, holiday sales and the news feed.
#include <gtest/gtest.h>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::EventType;
using Korvane::ConfigData::Enums::RewardType;
using namespace config_test;

namespace {

using Counts = Map<int32_t, int32_t>;
using Conditions = List<Ref<DictionaryIntWrapper>>;

// Braces with nothing inside give a map that exists but has no entries, while a default Counts()
// is a null handle. The condition tests below treat the two as different inputs.
Counts MakeCounts(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
  Counts map = NewMap<int32_t, int32_t>();
  for (const auto& [key, value] : entries) map->Add(key, value);
  return map;
}

// Leaves a null map in place, so MakeConditions({Counts()}) is a list of one wrapper without a
// map, MakeConditions({}) is an empty list and Conditions() is no list at all. The first counts as
// a condition, the other two do not.
Conditions MakeConditions(std::initializer_list<Counts> elements) {
  Conditions list = NewList<Ref<DictionaryIntWrapper>>();
  for (const Counts& counts : elements) list->push_back(New<DictionaryIntWrapper>(counts));
  return list;
}

TEST(Events, Wire) {
  // A tag is the field number times eight plus the wire type, so 2a is field 5, length-delimited.
  // A minimum date needs bytes even in an empty record: 08 01 is zigzag for -1, and 10 0f is the
  // scale that makes it DateTime::MinValue().
  ExpectWire<Ref<EventData>>({
      {"zeros carry nothing but the start time", [] { return New<EventData>(); }, "2a04 0801 100f"},
      {"eight-argument constructor",
       [] {
         // The empty Content still writes 22 00, which keeps it apart from null. The epoch is day
         // 0 and gives the empty message 2a 00. Parameters get one tag per element, so the 0 in
         // {0, 7} survives as 38 00.
         return New<EventData>(1, EventType::BuyMoney, Str("t"), Str(""), DateTime::UnixEpoch(), 24,
                               NewList<int32_t>({0, 7}),
                               NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::StoreProduct, 0, 0, 0)}));
       },
       "0801 1001 1a0174 2200 2a00 350000c041 3800 3807 4202080c"},
      {"fourteen-argument constructor and the later members",
       [] {
         // 2026-01-01 is 20454 days after the epoch; zigzag doubles that to 40908, the varint cc
         // bf 02, and the UTC kind adds no byte. The empty RankMapPlays and the null
         // BossMapDefeats both vanish, but the one element without a map in BossMapPlays stays as
         // 6a 00.
         auto e =
             New<EventData>(2, EventType::Noel, Str(), Str(), DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 1.5f,
                            List<int32_t>(), List<Ref<RewardItem>>(), 3, MakeConditions({MakeCounts({{101, 2}})}),
                            MakeConditions({}), true, MakeConditions({Counts()}), Conditions());
         // The constructor does not take these three; they go to fields 15, 16 and 17. From field
         // 16 on a tag needs two bytes: 16 * 8 = 128 is 80 01.
         e->ActiveAfterExpired = 4;
         e->ShoreholdId = 5;
         e->SalePackId = 9;
         return e;
       },
       "0802 1009 2a04 08ccbf02 350000c03f 4803 5206 0a04 08651002 6001 6a00 7804 800105 880109"},
  });
  EXPECT_EQ(*Decode<Ref<EventData>>("3a020007")->Parameters, (std::vector<int32_t>{0, 7}));
  EXPECT_EQ(Decode<Ref<EventData>>("2a04 0801 100f")->TimeStart, DateTime::MinValue());
  // The varint 80 02 is 256, which has to fail for EventType instead of being cut down to its low
  // byte, 0.
  EXPECT_THROW(Decode<Ref<EventData>>("108002"), OverflowError);

  // A repeated condition key replaces the value in place; the map keeps the first-added order.
  const auto wrapper = Decode<Ref<DictionaryIntWrapper>>("0a04 08031005 0a04 08041001 0a04 08031002");
  // This map tolerates a repeated key, unlike those of HolidayEvent, InviteConfig and
  // AchievementRewardConfig, which throw DuplicateKeyError.
  EXPECT_EQ(wrapper->Dictionary->Keys(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(wrapper->Dictionary->Get(3), 2);

  ExpectWire<Ref<EventConfig>>({
      {"five-argument constructor and the later lists",
       [] {
         auto c = New<EventConfig>(NewList<Ref<EventContent>>({New<EventContent>(1, NewList<Ref<EventData>>(), true)}),
                                   List<Ref<EventContent>>(), List<Ref<EventContent>>(), List<Ref<EventContent>>(),
                                   NewList<Ref<EventContent>>({New<EventContent>()}));
         c->PiggyBankEvent = NewList<Ref<PiggyBankEventData>>({New<PiggyBankEventData>()});
         // Field 7. The default EventData inside takes six bytes for its start time, so the
         // content is 2 for Id, 2 for the header and 6 for the event, the length 0a. Active is
         // false and left out.
         c->SpecialEvent2 =
             NewList<Ref<EventContent>>({New<EventContent>(2, NewList<Ref<EventData>>({New<EventData>()}), false)});
         c->HolidayEvents = NewList<Ref<HolidayEvent>>({New<HolidayEvent>()});
         return c;
       },
       "0a04 0801 1801 2a00 3200 3a0a 0802 1206 2a040801100f 420c 0a040801100f 12040801100f"},
  });
  ExpectWire<List<Ref<EventContent>>>(
      {{"root list", [] { return NewList<Ref<EventContent>>({New<EventContent>()}); }, "0a00"}});
  ExpectWire<List<Ref<EventData>>>(
      {{"root list", [] { return NewList<Ref<EventData>>({New<EventData>()}); }, "0a06 2a040801100f"}});
}

// Without an argument the Pass methods ask whether there is a condition, so a null or empty list
// gives false. With an argument the same lists give true, as nothing is left to meet.
TEST(EventConditions, Presence) {
  EventData e;
  EXPECT_FALSE(e.PassIAPAmounts());
  e.IAPAmounts = NewList<Ref<DictionaryIntWrapper>>();
  EXPECT_FALSE(e.PassIAPAmounts());
  // An element counts whatever its map holds.
  e.IAPAmounts = MakeConditions({Counts()});
  e.RankMapPlays = MakeConditions({MakeCounts({})});
  e.BossMapPlays = MakeConditions({MakeCounts({{1, 1}})});
  EXPECT_TRUE(e.PassIAPAmounts());
  EXPECT_TRUE(e.PassRankMapPlay());
  EXPECT_TRUE(e.PassBossMapPlay());
  EXPECT_FALSE(e.PassBossMapDefeat());
}

TEST(EventConditions, PurchasesAndBossPlays) {
  struct Case {
    const char* what;
    Conditions conditions;
    List<int32_t> payments;
    bool expected;
  };
  // Elements are alternatives, and the entries of one element must hold together: two purchases of
  // 101 and one of 102, or one of 103. Purchases are a flat list of ids, so {101, 101, 102} counts
  // 101 twice.
  const Conditions twoAlternatives = MakeConditions({MakeCounts({{101, 2}, {102, 1}}), MakeCounts({{103, 1}})});
  // An empty purchase list holds 101 zero times and meets the count of 0; a null list fails even
  // that.
  const Conditions zeroCount = MakeConditions({MakeCounts({{101, 0}})});
  const Case purchases[] = {
      {"first element met", twoAlternatives, NewList<int32_t>({101, 101, 102}), true},
      {"second element met", twoAlternatives, NewList<int32_t>({103}), true},
      {"one purchase short", twoAlternatives, NewList<int32_t>({101, 102}), false},
      {"no purchases", twoAlternatives, NewList<int32_t>(), false},
      {"null purchases", twoAlternatives, List<int32_t>(), false},
      {"zero count, empty purchases", zeroCount, NewList<int32_t>(), true},
      {"zero count, null purchases", zeroCount, List<int32_t>(), false},
      {"no condition", Conditions(), List<int32_t>(), true},
      {"empty condition list", NewList<Ref<DictionaryIntWrapper>>(), List<int32_t>(), true},
      {"only empty maps", MakeConditions({Counts(), MakeCounts({})}), NewList<int32_t>({1}), false},
  };
  for (const Case& c : purchases) {
    SCOPED_TRACE(c.what);
    EventData e;
    e.IAPAmounts = c.conditions;
    EXPECT_EQ(e.PassIAPAmounts(c.payments), c.expected);
  }

  struct MapCase {
    const char* what;
    Conditions conditions;
    Counts counts;
    bool expected;
  };
  // Counts arrive ready-made by key, and the key must be present: {7, 0} is not met by an empty
  // map, unlike the zero count for purchases above.
  const MapCase bossPlays[] = {
      {"key absent fails even for 0", MakeConditions({MakeCounts({{7, 0}})}), MakeCounts({}), false},
      {"key present with 0", MakeConditions({MakeCounts({{7, 0}})}), MakeCounts({{7, 0}}), true},
      {"every entry of an element", MakeConditions({MakeCounts({{1, 2}, {2, 2}})}), MakeCounts({{1, 5}, {2, 1}}),
       false},
      {"alternatives", MakeConditions({MakeCounts({{1, 2}, {2, 2}}), MakeCounts({{3, 1}})}), MakeCounts({{3, 1}}),
       true},
      {"null counts", MakeConditions({MakeCounts({{7, 0}})}), Counts(), false},
      {"no condition", Conditions(), Counts(), true},
      {"only empty maps", MakeConditions({Counts()}), MakeCounts({{1, 1}}), false},
  };
  for (const MapCase& c : bossPlays) {
    SCOPED_TRACE(c.what);
    EventData e;
    e.BossMapPlays = c.conditions;
    EXPECT_EQ(e.PassBossMapPlay(c.counts), c.expected);
  }
}

TEST(EventConditions, SummedAgainstTheFirstThreshold) {
  struct Case {
    const char* what;
    Conditions conditions;
    Counts counts;
    bool expected;
  };
  // These two checks add up the counts of the listed keys and compare the sum with the value of
  // the first entry. The threshold here is 5; the 1 beside key 2 plays no part, but the count of
  // key 2 does.
  const Conditions rank = MakeConditions({MakeCounts({{1, 5}, {2, 1}})});
  // Null counts sum to 0 and so pass a threshold of 0, where the other two checks fail on null.
  // Key 4 in two elements adds its 2 twice, and 4 reaches 3.
  const Case cases[] = {
      {"2 + 3 reaches 5", rank, MakeCounts({{1, 2}, {2, 3}}), true},
      {"4 stays below 5", rank, MakeCounts({{2, 4}}), false},
      {"null counts", rank, Counts(), false},
      {"threshold 0 with null counts", MakeConditions({MakeCounts({{1, 0}})}), Counts(), true},
      {"a key listed twice counts twice", MakeConditions({MakeCounts({{4, 3}}), MakeCounts({{4, 9}})}),
       MakeCounts({{4, 2}}), true},
      {"empty elements are skipped for the threshold", MakeConditions({Counts(), MakeCounts({{4, 3}})}),
       MakeCounts({{4, 2}}), false},
      {"no condition", Conditions(), Counts(), true},
      {"only empty maps", MakeConditions({MakeCounts({})}), MakeCounts({{1, 1}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventData e;
    e.RankMapPlays = c.conditions;
    e.BossMapDefeats = c.conditions;
    EXPECT_EQ(e.PassRankMapPlay(c.counts), c.expected);
    EXPECT_EQ(e.PassBossMapDefeat(c.counts), c.expected);
  }
}

TEST(EventConditions, NullElementFails) {
  EventData e;
  // A null element is an error, not a skipped alternative as a wrapper with a null map is. The
  // rank check throws even when the counts are null too.
  e.IAPAmounts = NewList<Ref<DictionaryIntWrapper>>({Ref<DictionaryIntWrapper>()});
  e.RankMapPlays = e.IAPAmounts;
  EXPECT_THROW(e.PassIAPAmounts(NewList<int32_t>()), NullReferenceError);
  EXPECT_THROW(e.PassRankMapPlay(Counts()), NullReferenceError);
}

TEST(PiggyBankHolidaysNewsFeed, Wire) {
  ExpectWire<Ref<PiggyBankEventData>>({
      {"all zero", [] { return New<PiggyBankEventData>(); }, ""},
      {"six-argument constructor carries no field 7", [] { return New<PiggyBankEventData>(1, 100, 20, 300, 5, 250); },
       "0801 1064 1814 20ac02 2805 30fa01"},
  });
  ExpectWire<Ref<HolidayEvent>>({
      {"two minimum dates", [] { return New<HolidayEvent>(); }, "0a04 0801 100f 1204 0801 100f"},
      {"sale packs by date",
       [] {
         // The epoch key with an empty list shrinks to 22 02 0a 00. In the second entry the key
         // takes 6 bytes, the empty string 2 and "p" 3, which gives the length 0b.
         auto packs = NewMap<DateTime, List<Str>>();
         packs->Add(DateTime::UnixEpoch(), NewList<Str>());
         packs->Add(DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), NewList<Str>({Str(""), Str("p")}));
         return New<HolidayEvent>(DateTime::UnixEpoch(), DateTime::UnixEpoch(), NewList<int32_t>({11, 12}), packs);
       },
       "0a00 1200 180b 180c 2202 0a00 220b 0a04 08ccbf02 1200 120170"},
  });
  const auto empty = Decode<Ref<HolidayEvent>>("0a04 0801 100f 1204 0801 100f");
  EXPECT_TRUE(empty->GunEvents.IsNull());
  EXPECT_TRUE(empty->SalePackWithDay.IsNull());
  const auto packs = Decode<Ref<HolidayEvent>>("2202 0a00 220b 0a04 08ccbf02 1200 120170 1a020b0c");
  // A key without values reads as a null list, so the empty list written above does not come back
  // as an empty one.
  EXPECT_TRUE(packs->SalePackWithDay->Get(DateTime::UnixEpoch()).IsNull());
  EXPECT_EQ(*packs->SalePackWithDay->Get(DateTime(2026, 1, 1)), (std::vector<Str>{Str(""), Str("p")}));
  EXPECT_EQ(*packs->GunEvents, (std::vector<int32_t>{11, 12}));
  // The same instant twice fails, whatever the kinds.
  EXPECT_THROW(Decode<Ref<HolidayEvent>>("2202 0a00 2202 0a00"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<HolidayEvent>>("2202 0a00 2204 0a021801"), DuplicateKeyError);

  auto nullPack = New<HolidayEvent>();
  nullPack->SalePackWithDay = NewMap<DateTime, List<Str>>();
  // A null string inside a list cannot be written, while an empty one is 12 00. The type of the
  // error is left open.
  nullPack->SalePackWithDay->Add(DateTime(), NewList<Str>({Str()}));
  EXPECT_ANY_THROW(Encode(nullPack));

  ExpectWire<Ref<NewFeedData>>({
      {"empty url", [] { return New<NewFeedData>(1, Str(""), RewardType::Chest, 2); }, "0801 1200 1812 2002"},
      {"null url", [] { return New<NewFeedData>(); }, ""},
  });
  EXPECT_EQ(Decode<Ref<NewFeedData>>("1200")->Url, "");
  EXPECT_TRUE(Decode<Ref<NewFeedData>>("")->Url.IsNull());
  EXPECT_THROW(Decode<Ref<NewFeedData>>("188002"), OverflowError);

  ExpectWire<List<Ref<PiggyBankEventData>>>(
      {{"root list", [] { return NewList<Ref<PiggyBankEventData>>({New<PiggyBankEventData>()}); }, "0a00"}});
  ExpectWire<List<Ref<HolidayEvent>>>({{"root list", [] { return NewList<Ref<HolidayEvent>>({New<HolidayEvent>()}); },
                                        "0a0c 0a040801100f 12040801100f"}});
  ExpectWire<List<Ref<NewFeedData>>>(
      {{"root list", [] { return NewList<Ref<NewFeedData>>({New<NewFeedData>(3, Str(), RewardType{}, 0)}); },
        "0a020803"}});
}

}  // namespace
