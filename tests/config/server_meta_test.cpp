// Quest, event, energy and daily-gift messages, and the battle-chest places.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;

// Records here encode as protobuf fields in hex, and members at zero, false or null leave no bytes
// unless a case below shows otherwise. That is why a fresh quest encodes to an empty string, and
// why the tag numbers in the expected text can jump.
TEST(ServerMetaTest, QuestsAndEvents) {
  EXPECT_EQ(Encode(New<M::QuestPlayer>()), "");
  auto quest = New<M::QuestPlayer>(1, 2, 3, 40, true, false, true);
  // The false sixth member is skipped, so tag 28 (field 5) is followed directly by 38 (field 7).
  // The 40 appears as 28 hex, which is a value here and not a tag.
  EXPECT_EQ(Encode(quest), "08 01 10 02 18 03 20 28 28 01 38 01");
  // The second entry, 0A 00, is a quest with no bytes of its own. It must still count as an
  // element, or the list would shrink and later quests would shift position.
  auto quests = Decode<Ref<Res::GetQuestsResponseData>>("0A 0C 08 01 10 02 18 03 20 28 28 01 38 01 0A 00");
  ASSERT_EQ(quests->Quests->size(), 2u);
  EXPECT_TRUE(quests->Quests->at(0)->Locked);
  // A bool accepts 0 or 1 on the wire. The value 2 in field 5 has to raise an error and not be
  // taken as true.
  EXPECT_THROW(Decode<Ref<M::QuestPlayer>>("28 02"), InvalidDataError);

  // The start dates are written even at their zero value.
  EXPECT_EQ(Encode(New<Res::EventDetail>()), MinDate("1A"));
  EXPECT_EQ(Encode(New<Res::PiggyBankEventDetail>()), MinDate("1A"));
  auto start = DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  // 1 January 2020 is day 18262 after 1970. Zigzag doubles it to 36524, whose varint is AC 9D 02.
  // The unit for days is 0, so no scale field follows the value.
  EXPECT_EQ(Encode(New<Res::EventDetail>(4, 2, start, true)), "08 04 10 02 1A 04 08 AC 9D 02 20 01");

  auto events = New<Res::GetEventsResponseData>();
  EXPECT_EQ(Encode(events), "");
  EXPECT_TRUE(Decode<Ref<Res::GetEventsResponseData>>("")->PiggyBankEvent.IsNull());
  events->DailyEvent = NewList<Ref<Res::EventDetail>>({New<Res::EventDetail>(1, 1, start)});
  events->SpecialEvent2 = NewList<Ref<Res::EventDetail>>({New<Res::EventDetail>()});
  // The daily entry is 4 bytes of numbers plus 6 of date, hence length 0A. The default special
  // event is not dropped, because its minimum date still takes 6 bytes under tag 3A.
  EXPECT_EQ(Encode(events), "0A 0A 08 01 10 01 1A 04 08 AC 9D 02 3A 06 " + MinDate("1A"));

  // A piggy bank field is read into the bank already held.
  auto holder = New<Res::GetEventsResponseData>();
  auto bank = New<Res::PiggyBankEventDetail>(3, 1, start, true);
  holder->PiggyBankEvent = bank;
  // 32 02 is field 6 with two bytes, 10 05, which set Amount alone. ID and LastShow are missing
  // from the input and so must keep the values 3 and true.
  auto updated = DecodeInto(holder, "32 02 10 05");
  EXPECT_EQ(updated->PiggyBankEvent.Get(), bank.Get());
  EXPECT_EQ(bank->Amount, 5);
  EXPECT_EQ(bank->ID, 3);
  EXPECT_TRUE(bank->LastShow);
  // A list without an enclosing record is read as repeated field 1, each element behind its own 0A
  // tag.
  EXPECT_EQ(Decode<List<Ref<Res::EventDetail>>>("0A 02 08 07")->at(0)->ID, 7);
}

TEST(ServerMetaTest, EnergyAndDailyGift) {
  EXPECT_EQ(Encode(New<Res::GetEnergyResponseData>()), MinDate("1A"));
  // One hour past the 1970 epoch is stored as value 1, zigzag 02, with scale 1 for hours. A wrong
  // unit choice would change both bytes.
  EXPECT_EQ(Encode(New<Res::GetEnergyResponseData>(30, 5, DateTime(1970, 1, 1, 1, 0, 0))),
            "08 1E 10 05 1A 04 08 02 10 01");

  auto gift = New<Res::GetDailyGiftResponseData>();
  EXPECT_EQ(Encode(gift), MinDate("3A"));
  gift->QuantityReward = NewList<int32_t>({0, 2});
  gift->DayClaims = NewList<int32_t>({0});
  gift->OffClaims = NewList<int32_t>({3, 0});
  // Zeros inside a list are written, unlike zero members, because leaving one out would move the
  // elements after it. Each element repeats its tag (20, 40 or 50), and the date under 3A sits
  // between them in field order.
  EXPECT_EQ(Encode(gift), "20 00 20 02 " + MinDate("3A") + " 40 00 50 03 50 00");
  // The same lists in packed form use tags 22, 42 and 52 with a byte length. The reader has to
  // accept this form although the writer above produces one tag per element.
  auto packed = Decode<Ref<Res::GetDailyGiftResponseData>>("22 02 00 02 42 01 00 52 02 03 00");
  EXPECT_EQ(*packed->QuantityReward, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(*packed->DayClaims, (std::vector<int32_t>{0}));
  EXPECT_EQ(*packed->OffClaims, (std::vector<int32_t>{3, 0}));

  EXPECT_EQ(Encode(New<Req::ClaimDailyGiftsRequestData>()), MinDate("12"));
  EXPECT_EQ(Encode(New<Req::SkipTutorialRequestData>(0, 0)), "");
  EXPECT_EQ(Encode(New<Req::SkipTutorialRequestData>(4, 1)), "08 04 10 01");
  EXPECT_EQ(Encode(New<Req::LevelUpRewardAsyncWithAppRequestData>("app")), "0A 03 61 70 70");
}

TEST(ServerMetaTest, GiftCalendarDay) {
  // The pairs are stored value and expected day. Up to 27 the value is the day itself; from 28 on
  // the days 14 to 20 repeat weekly, so 34 gives 14 + 34 % 7 = 20 and 35 starts again at 14.
  const std::pair<int32_t, int32_t> days[] = {{0, 0}, {27, 27}, {28, 14}, {34, 20}, {35, 14}, {41, 20}};
  for (auto [value, day] : days) {
    // Response and claim request compute the day separately, so both run through the same pairs to
    // keep them in agreement.
    EXPECT_EQ(Res::GetDailyGiftResponseData(value, 0, false).GetCurrent(), day) << value;
    EXPECT_EQ(Req::ClaimDailyGiftsRequestData(value, DateTime()).GetCurrent(), day) << value;
  }
}

TEST(ServerMetaTest, DailyGiftFromRewards) {
  auto a = New<M::RewardItem>();
  a->Quantity = 3;
  auto b = New<M::RewardItem>();
  b->Quantity = 0;
  auto rewards = NewList<Ref<M::RewardItem>>({a, b});
  const DateTime day(2024, 5, 6, 0, 0, 0, 0, DateTimeKind::Utc);

  // The last argument picks the form in which the rewards are kept: true fills RewardItems, false
  // fills QuantityReward, and the other one stays null.
  Res::GetDailyGiftResponseData chests(3, 7, true, rewards, 2, 1, day, true);
  ASSERT_FALSE(chests.RewardItems.IsNull());
  EXPECT_NE(chests.RewardItems.Get(), rewards.Get());  // a new list of the same rewards
  EXPECT_EQ(chests.RewardItems->at(0).Get(), a.Get());
  EXPECT_TRUE(chests.QuantityReward.IsNull());
  EXPECT_EQ(chests.Current, 3);
  EXPECT_EQ(chests.Max, 7);
  EXPECT_TRUE(chests.Claim);
  EXPECT_EQ(chests.Index, 2);
  EXPECT_EQ(chests.Reset, 1);
  EXPECT_EQ(chests.LastDate, day);

  Res::GetDailyGiftResponseData quantities(3, 7, false, rewards, 2, 1, day, false);
  EXPECT_TRUE(quantities.RewardItems.IsNull());
  // A reward with quantity 0 keeps its place in the list, so positions still match those of the
  // rewards passed in.
  EXPECT_EQ(*quantities.QuantityReward, (std::vector<int32_t>{3, 0}));

  // Without a reward list neither form is created, even with the flag set. Both stay null and do
  // not become empty lists.
  Res::GetDailyGiftResponseData none(0, -1, false, nullptr, 0, 0, day, true);
  EXPECT_TRUE(none.RewardItems.IsNull());
  EXPECT_TRUE(none.QuantityReward.IsNull());
}

TEST(ServerMetaTest, BattleChestPlaces) {
  EXPECT_EQ(Encode(New<M::BattleChestInfo>(0, 0, DateTime(), false)), MinDate("1A"));
  EXPECT_EQ(Encode(New<Res::GetBattleChestResponseData>()), "");
  auto empty = Decode<Ref<Res::GetBattleChestResponseData>>("");
  EXPECT_TRUE(empty->Slot1.IsNull());
  EXPECT_TRUE(empty->Buy5.IsNull());

  auto slot4 = New<M::BattleChestInfo>(2, 1, DateTime(), true);
  slot4->IsNew = true;
  auto state = New<Res::GetBattleChestResponseData>();
  state->Slot4 = slot4;
  state->RewardIndex = 3;
  // Slot 4 is field 4, tag 22. Its 0E length is 4 bytes for id and amount, 6 for the minimum date
  // and 4 for the two flags. RewardIndex is field 14, tag 70.
  EXPECT_EQ(Encode(state), "22 0E 08 02 10 01 " + MinDate("1A") + " 20 01 28 01 70 03");
  // An explicit zero on the wire does overwrite: 10 00 resets Amount from 1 to 0. Id and IsOpen
  // are absent from the input and stay as they were.
  auto updated = DecodeInto(state, "22 02 10 00");
  EXPECT_EQ(updated->Slot4.Get(), slot4.Get());
  EXPECT_EQ(slot4->Amount, 0);
  EXPECT_EQ(slot4->Id, 2);
  EXPECT_TRUE(slot4->IsOpen);

  std::vector<Ref<M::BattleChestInfo>> places;
  // The ids run from 101 to 113, so each place can be told apart and the place at index i holds id
  // 101 + i.
  for (int i = 1; i <= 13; ++i) places.push_back(New<M::BattleChestInfo>(100 + i, 0, DateTime(), true));
  Res::GetBattleChestResponseData all(places[0], places[1], places[2], places[3], places[4], places[5], places[6],
                                      places[7], places[8], places[9], places[10], places[11], places[12]);
  EXPECT_EQ(all.RewardIndex, 0);
  // Types count from 1 in constructor order, so type 1 is the first place and type 13 the last.
  // Values outside that range give null and do not throw.
  for (int type = 1; type <= 13; ++type) EXPECT_EQ(all.GetChestByType(type).Get(), places[type - 1].Get()) << type;
  for (int type : {0, 14, -1}) EXPECT_TRUE(all.GetChestByType(type).IsNull()) << type;
  // The three groups are types 1 to 4, 5 to 8 and 9 to 12, and they do not overlap. Type 13 is in
  // none of them, although GetChestByType does return a place for it.
  for (int type = 0; type <= 14; ++type) {
    EXPECT_EQ(Res::GetBattleChestResponseData::IsBattleChest(type), type >= 1 && type <= 4) << type;
    EXPECT_EQ(Res::GetBattleChestResponseData::IsFreeChest(type), type >= 5 && type <= 8) << type;
    EXPECT_EQ(Res::GetBattleChestResponseData::IsBuyChest(type), type >= 9 && type <= 12) << type;
  }

  // The first free or shop place holding the chest, in place order; empty places are passed over.
  all.Free1 = nullptr;
  // Free2 already holds id 106, so Free3 now duplicates it and the lookup must return the earlier
  // place. Buy4 is given the id of Buy2 below for the same reason.
  all.Free3->Id = 106;
  EXPECT_EQ(all.GetFreeChestById(106).Get(), places[5].Get());
  EXPECT_TRUE(all.GetFreeChestById(101).IsNull());  // a battle slot is no free place
  all.Buy4->Id = 110;
  EXPECT_EQ(all.GetBuyChestInfoById(110).Get(), places[9].Get());
  EXPECT_EQ(all.GetBuyChestInfoById(113).Get(), places[12].Get());
  EXPECT_TRUE(all.GetBuyChestInfoById(106).IsNull());

  EXPECT_EQ(Encode(New<Req::OpenBattleChestRequestData>(2, 9)), "08 02 10 09");
  EXPECT_EQ(Encode(New<Req::ReduceTimeBattleChestRequestData>(2, false, 1, true)), "08 02 18 01 20 01");
  EXPECT_EQ(Encode(New<Req::StartCountdownBattleChestRequestData>(2, 1)), "08 02 10 01");
}

}  // namespace
