// Energy, daily gifts, leaderboard rewards and quests.
#include <gtest/gtest.h>

#include "config/economy/CronExpression.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::ChangeQuestCondition;
using Korvane::ConfigData::Enums::QuestType;
using Korvane::ConfigData::Enums::RewardType;
using namespace config_test;

namespace {

using RewardList = List<Ref<RewardItem>>;
using RewardMap = Map<int32_t, RewardList>;

// RewardList() as an entry's value is a null list, while NewList with no arguments is an empty
// one; the tests pass both. Entries are added in the given order, which the expected bytes follow.
RewardMap Rewards(std::initializer_list<std::pair<int32_t, RewardList>> entries) {
  RewardMap map = NewMap<int32_t, RewardList>();
  for (const auto& [key, list] : entries) map->Add(key, list);
  return map;
}

TEST(Energy, Wire) {
  ExpectWire<Ref<EnergyConfig>>({
      {"all zero", [] { return New<EnergyConfig>(); }, ""},
      {"every member", [] { return New<EnergyConfig>(1, 2, 3, 4, 5, 6); }, "0801 1002 1803 2004 2805 3006"},
  });
}

TEST(DailyGifts, Wire) {
  ExpectWire<Ref<DailyGiftConfig>>({
      {"day 0 keeps its key; an empty list is the key alone",
       [] {
         // The first entry is 2 bytes of key, 2 of tag and length and 6 of reward, hence 0a (10).
         // The empty list under key 0 and the null list under key 1 both shrink to a bare key, so
         // the bytes cannot tell them apart.
         return New<DailyGiftConfig>(
             Rewards({{0, NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 1, 100, 0)})}}),
             Rewards({{0, NewList<Ref<RewardItem>>()}}), Rewards({{1, RewardList()}}));
       },
       "0a0a 0800 1206 080410011864 1202 0800 1a02 0801"},
  });
  const auto read = Decode<Ref<DailyGiftConfig>>("1202 0800");
  // A bare key reads back as a null list, so a list that was empty when written does not come back
  // as empty.
  EXPECT_TRUE(read->BackupRewards->Get(0).IsNull());
  EXPECT_TRUE(read->Rewards.IsNull());
  EXPECT_THROW(Decode<Ref<DailyGiftConfig>>("0a02 0803 0a02 0803"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<DailyGiftConfig>>("1a02 0800 1a00"), DuplicateKeyError);  // absent key is 0
}

TEST(TopRewards, Wire) {
  ExpectWire<Ref<TopRewardConfig>>({
      {"five-argument constructor carries neither field 6 nor 7",
       [] {
         return New<TopRewardConfig>(100, 2, Str("0 0 0 ? * MON"), Rewards({{1, RewardList()}}), 7);
       },
       "0864 1002 1a0d 3020302030203f202a204d4f4e 2202 0801 2807"},
      {"reward steps by map and rank, avatar ids",
       [] {
         auto t = New<TopRewardConfig>();
         // Outer key 1 is added before key 0 and written first. The reward's single nonzero member
         // is 50, written as 1832. The avatar map differs from the reward maps: its pair 0 and 0
         // drops both zeros and becomes an empty entry, 3a00.
         auto steps = NewMap<int32_t, RewardMap>();
         steps->Add(1, Rewards({{0, NewList<Ref<RewardItem>>({New<RewardItem>(RewardType{}, 0, 50, 0)})}}));
         steps->Add(0, RewardMap());
         t->RewardSteps = steps;
         t->RewardAvatarIds = NewMap<int32_t, int32_t>();
         t->RewardAvatarIds->Add(0, 0);
         t->RewardAvatarIds->Add(3, 9);
         return t;
       },
       "320a 0801 1206 0800 12021832 3202 0800 3a00 3a04 0803 1009"},
  });
  const auto steps = Decode<Ref<TopRewardConfig>>("320a 0801 1206 0800 12021832 3202 0800");
  EXPECT_EQ((*steps->RewardSteps->Get(1)->Get(0))[0]->QuantityMin, 50);
  EXPECT_TRUE(steps->RewardSteps->Get(0).IsNull());
  // Avatar ids replace a repeated key; the reward maps refuse one, inner or outer.
  const auto avatars = Decode<Ref<TopRewardConfig>>("3a00 3a04 0801 1002 3a04 0801 1003");
  // The empty entry 3a00 reads as key 0 with value 0. Key 1 arrives with 2 and then with 3, and
  // the later value stays, so three entries on the wire leave two.
  EXPECT_EQ(avatars->RewardAvatarIds->Get(0), 0);
  EXPECT_EQ(avatars->RewardAvatarIds->Get(1), 3);
  EXPECT_EQ(avatars->RewardAvatarIds->Count(), 2);
  EXPECT_THROW(Decode<Ref<TopRewardConfig>>("2202 0801 2202 0801"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<TopRewardConfig>>("3202 0801 3202 0801"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<TopRewardConfig>>("320a 0801 1202 0802 1202 0802"), DuplicateKeyError);
}

TEST(TopRewards, EmptyCronTriggerIsKeptAndRejected) {
  auto t = New<TopRewardConfig>();
  // Empty is distinct from null here: it is written as 1a00, comes back as an empty string, and
  // then gives no next occurrence rather than an exception.
  t->CronTrigger = "";
  EXPECT_EQ(Encode(t), "1a00");
  const auto read = Decode<Ref<TopRewardConfig>>("1a00");
  EXPECT_EQ(read->CronTrigger, "");
  EXPECT_FALSE(CronExpression::TryGetNextOccurrence(read->CronTrigger, DateTime(2026, 1, 1)).has_value());
  const auto weekly = Decode<Ref<TopRewardConfig>>("1a0d 3020302030203f202a204d4f4e");
  // The six cron fields start with seconds, so the trigger is midnight on Mondays. 23 December
  // 2026 is a Wednesday, and the next Monday is the 28th.
  EXPECT_EQ(CronExpression::TryGetNextOccurrence(weekly->CronTrigger, DateTime(2026, 12, 23, 10, 0, 0))->ToIsoString(),
            "2026-12-28T00:00:00.0000000Z");
}

TEST(Quests, Wire) {
  ExpectWire<Ref<Quest>>({
      {"type 0 and zero numbers: the list alone",
       [] {
         return New<Quest>(0, QuestType{}, NewList<int32_t>({4, 5}), 0, 0, 0);
       },
       "1804 1805"},
      {"every member", [] { return New<Quest>(1, QuestType::Achievement, NewList<int32_t>({0}), 2, 3, 4); },
       "0801 1010 1800 2002 2803 3004"},
  });
  // Lists are written unpacked, yet the packed form 1a02 0405 must read as the same values.
  EXPECT_EQ(*Decode<Ref<Quest>>("1a020405")->ListQuest, (std::vector<int32_t>{4, 5}));
  // Positive type values must fit in one byte: ff01 is 255 and is accepted, 8002 is 256 and
  // throws.
  EXPECT_EQ(Decode<Ref<Quest>>("10ff01")->Type, static_cast<QuestType>(255));
  EXPECT_THROW(Decode<Ref<Quest>>("108002"), OverflowError);

  ExpectWire<Ref<QuestInfo>>({
      {"six-argument constructor leaves description and icon null",
       [] {
         return New<QuestInfo>(1, 2, Str("t"), NewList<int32_t>({3}), NewList<int32_t>({4}), NewList<int32_t>({5}));
       },
       "0801 1002 1a0174 2003 2804 3005"},
      {"description and icon",
       [] {
         auto q = New<QuestInfo>();
         q->Description = "";
         q->Icon = "i";
         return q;
       },
       "3a00 420169"},
  });
  ExpectWire<Ref<QuestAttribute>>({
      {"step",
       [] {
         return New<QuestAttribute>(1, 2, 3, 4, NewList<int32_t>({10, 1}),
                                    NewList<Ref<RewardItem>>({New<RewardItem>()}), 5);
       },
       "0801 1002 1803 2004 280a 2801 3200 3805"},
  });
  ExpectWire<Ref<QuestConfig>>({
      {"settings",
       [] {
         return New<QuestConfig>(
             NewList<Ref<ChangeQuestInfo>>({New<ChangeQuestInfo>(1, ChangeQuestCondition::ViewAds)}), 5, 6, true,
             NewList<int32_t>({7}), 8, 9);
       },
       "0a04 08011002 1005 1806 2001 2807 3008 3809"},
  });
  EXPECT_EQ(Decode<Ref<ChangeQuestInfo>>("1007")->Condition, static_cast<ChangeQuestCondition>(7));
  ExpectWire<List<Ref<ChangeQuestInfo>>>(
      {{"root list",
        [] {
          return NewList<Ref<ChangeQuestInfo>>(
              {New<ChangeQuestInfo>(), New<ChangeQuestInfo>(2, ChangeQuestCondition::Free)});
        },
        "0a00 0a04 0802 1001"}});
}

TEST(Quests, BigQuestRewards) {
  ExpectWire<Ref<QuestReward>>({
      {"win rates keep their zeros",
       [] {
         auto q = New<QuestReward>(NewList<Ref<RewardItem>>({New<RewardItem>()}));
         q->Level = 3;
         // Rates are positional, so the 0.0f in the middle is written as 1d00000000; without it
         // 0.25f would move to index 1.
         q->WinRates = NewArray<float>({0.5f, 0.0f, 0.25f});
         // Key 1 holds one default reward and encodes as 0801 1200; key 2 holds a null list and
         // stops after its key. The 1200 is what tells one all-zero reward from none.
         q->RewardSteps = Rewards({{1, NewList<Ref<RewardItem>>({New<RewardItem>()})}, {2, RewardList()}});
         q->BackupRewards = NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Exp, 0, 9, 0)});
         return q;
       },
       "0a00 1003 1d0000003f 1d00000000 1d0000803e 2204 08011200 2202 0802 2a04 08051809"},
  });
  // Two occurrences, plain or packed, form one array in wire order.
  EXPECT_EQ(*Decode<Ref<QuestReward>>("1d0000003f 1a08 00000000 0000803e")->WinRates,
            (ArrayOf<float>{0.5f, 0.0f, 0.25f}));
  // A packed run of length 0 creates an empty array, while a missing field leaves the member null,
  // so the field's presence decides.
  const auto emptyPacked = Decode<Ref<QuestReward>>("1a00");
  ASSERT_FALSE(emptyPacked->WinRates.IsNull());
  EXPECT_TRUE(emptyPacked->WinRates->empty());
  EXPECT_TRUE(Decode<Ref<QuestReward>>("1003")->WinRates.IsNull());
  const auto steps = Decode<Ref<QuestReward>>("2202 0801 2202 0802");
  EXPECT_EQ(steps->RewardSteps->Keys(), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(steps->RewardSteps->Get(2).IsNull());
  EXPECT_THROW(Decode<Ref<QuestReward>>("2202 0801 2202 0801"), DuplicateKeyError);
}

TEST(Quests, CloneIsShallow) {
  auto source = New<Quest>(7, QuestType::Kill, NewList<int32_t>({4, 5}), 1, 2, 3);
  const Ref<Quest> clone = source->Clone();
  ASSERT_NE(clone.Get(), source.Get());
  EXPECT_EQ(clone->Id, 7);
  EXPECT_EQ(clone->Type, QuestType::Kill);
  EXPECT_EQ(clone->LevelMin, 1);
  EXPECT_EQ(clone->Difficulty, 2);
  EXPECT_EQ(clone->LevelMax, 3);
  // The clone shares the list object, so a push through it shows up in the source. Code that edits
  // a clone's list must first give the clone a new list if the source is to stay unchanged.
  clone->ListQuest->push_back(6);
  EXPECT_EQ(*source->ListQuest, (std::vector<int32_t>{4, 5, 6}));
  // LevelMin is a plain number held by the clone itself, so the source keeps its 1.
  clone->LevelMin = 9;
  EXPECT_EQ(source->LevelMin, 1);
  EXPECT_TRUE(New<Quest>()->Clone()->ListQuest.IsNull());
}

}  // namespace
