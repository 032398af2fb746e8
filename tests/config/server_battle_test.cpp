// End-of-battle rewards and logs, the battle result, its kill statistics and the rating change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/serializer/Json.h"
#include "config/server/PlainRecords.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;

// Fields 2 and 3 are written even when the dates were left unset, so they begin the expected bytes
// of each layout case below.
const std::string kBattleDates = MinDate("12") + " " + MinDate("1A");

TEST(ServerBattleTest, EndOfBattleRequests) {
  // The boost records have no wire layout at all; the request's members travel in JSON only.
  auto boost = New<Req::BoostRewardRequestData>();
  boost->totalExp = 100;
  boost->boostType = E::BoostType::Gold;
  EXPECT_EQ(Encode(boost), "");
  auto boostBack = Decode<Ref<Req::BoostRewardRequestData>>("08 05 10 06");
  EXPECT_EQ(boostBack->totalExp, 0);
  EXPECT_EQ(boostBack->boostType, E::BoostType::Ads);
  // JSON keeps the zero totalCash that the binary layout would drop, and the enum travels as its
  // number, with Gold as 1.
  EXPECT_EQ(ser::ToJson(boost), R"({"totalExp":100,"totalCash":0,"boostType":1})");
  auto boostJson = ser::FromJson<Ref<Req::BoostRewardRequestData>>(R"({"totalExp":5,"totalCash":6,"boostType":1})");
  EXPECT_EQ(boostJson->totalCash, 6);
  EXPECT_EQ(boostJson->boostType, E::BoostType::Gold);
  auto boostAnswer = New<Res::BoostRewardResponseData>();
  boostAnswer->extraCash = 9;
  EXPECT_EQ(Encode(boostAnswer), "");

  auto ad = New<Req::AdRewardEndGameRequestData>();
  ad->materialAmount = NewArray<int32_t>({0, 5});
  ad->ModeType = E::ModeType::ShoreHold;
  EXPECT_EQ(Encode(ad), "40 06 48 00 48 05");
  // A mode of zero is left out like other zero fields, while the zero inside the material array
  // stays.
  ad->ModeType = static_cast<E::ModeType>(0);
  EXPECT_EQ(Encode(ad), "48 00 48 05");
  auto into = New<Req::AdRewardEndGameRequestData>();
  into->materialAmount = NewArray<int32_t>({1});
  // Reading appends to the array the record already holds: {1} followed by 0 and 5 gives {1, 0,
  // 5}. A caller that wants just the received values must start from a record without an array.
  auto appended = DecodeInto(into, "48 00 48 05");
  EXPECT_EQ(std::vector<int32_t>(appended->materialAmount->begin(), appended->materialAmount->end()),
            (std::vector<int32_t>{1, 0, 5}));

  // The first value is above 2147483647 and needs a 64-bit field. The zero in fourth place is
  // omitted, so the bytes jump from field 3 (18) to field 5 (28).
  auto answer = New<Res::AdRewardEndGameResponseData>(3000000000LL, 7, true, 0, NewArray<int32_t>({0, 2}));
  EXPECT_EQ(Encode(answer), "08 80 BC C1 96 0B 10 07 18 01 28 00 28 02");

  // The entry made when the end screen opens: Play 1 and QuitGame -1 as a ten-byte varint.
  auto log = New<Req::LogDeadMissionRequestData>(false, 0, 0, 0, 0, 0, 1, -1);
  EXPECT_EQ(Encode(log), "38 01 40 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(Decode<Ref<Req::LogDeadMissionRequestData>>("38 01 40 FF FF FF FF FF FF FF FF FF 01")->QuitGame, -1);

  auto plane = New<Req::SkyrookRequestData>(12, 3, 1, 2, 1, 3);
  EXPECT_EQ(Encode(plane), "08 0C 10 03 18 01 20 02 28 01 30 03");

  // An empty reward list is not written and therefore reads back as null, not as an empty list.
  auto adx = New<Req::AdXRewardRequestData>("u", NewList<Ref<M::RewardItem>>());
  EXPECT_EQ(Encode(adx), "0A 01 75");
  EXPECT_TRUE(Decode<Ref<Req::AdXRewardRequestData>>("0A 01 75")->Rewards.IsNull());
}

struct ResultCase {
  const char* name;
  std::function<void(Req::BattleResultRequestData&)> fill;
  std::string hex;
};

// The loop checks writing alone. Reading is checked on separate inputs after it, because some of
// these records do not come back as they were: a null user is dropped and an empty kill list turns
// into null.
TEST(ServerBattleTest, BattleResultLayouts) {
  const ResultCase cases[] = {
      {"dates only", [](Req::BattleResultRequestData&) {}, kBattleDates},
      {"empty kill list", [](Req::BattleResultRequestData& r) { r.KillInfos = NewList<Ref<M::KillInfo>>(); },
       kBattleDates},
      {"materials keep zeros",
       [](Req::BattleResultRequestData& r) {
         // C8 01 is field 25 as a varint (25 * 8 = 200). It is repeated for all four slots, zeros
         // included, so the array keeps its length and the 3 stays at index 1.
         r.Materials = NewArray<int32_t>({0, 3, 0, 0});
       },
       kBattleDates + " C8 01 00 C8 01 03 C8 01 00 C8 01 00"},
      {"expected users skip null",
       [](Req::BattleResultRequestData& r) {
         // A null string in this array is dropped and three users become two, so later indexes
         // shift. An empty string is a value and is written with length 0, as the next case shows.
         r.ExpectedUsers = NewArray<Str>({"a", Str(), "b"});
       },
       kBattleDates + " 8A 01 01 61 8A 01 01 62"},
      {"expected user empty", [](Req::BattleResultRequestData& r) { r.ExpectedUsers = NewArray<Str>({""}); },
       kBattleDates + " 8A 01 00"},
      {"tickets and progress",
       [](Req::BattleResultRequestData& r) {
         r.Tickets = NewList<int32_t>({0, 4});
         r.CurrentProgress = -1;
         r.ReceiveBattleChest = true;
       },
       kBattleDates + " A0 01 00 A0 01 04 C0 01 FF FF FF FF FF FF FF FF FF 01 D0 01 01"},
      {"pair of zeros is an empty sub-record",
       [](Req::BattleResultRequestData& r) {
         // The pair has no field worth writing, but its tag and length 12 00 remain, so the number
         // of games played is not lost. The own rating of 0 is omitted.
         r.EloBattleInfo = New<M::EloBattleInfo>(0, NewList<M::EloPairInfo>({M::EloPairInfo()}));
       },
       kBattleDates + " 6A 02 12 00"},
      {"mode",
       [](Req::BattleResultRequestData& r) {
         // The order of assignment does not matter: the last-man flag is field 14 (70) and comes
         // before the mode in field 15 (78).
         r.ModeType = E::ModeType::RankShoreHoldSolo;
         r.IsLastManStanding = true;
       },
       kBattleDates + " 70 01 78 0B"},
  };
  for (const auto& c : cases) {
    auto r = New<Req::BattleResultRequestData>();
    c.fill(*r);
    EXPECT_EQ(Encode(r), c.hex) << c.name;
  }

  auto back = Decode<Ref<Req::BattleResultRequestData>>(kBattleDates + " 8A 01 01 61 8A 01 01 62 C8 01 00 C8 01 03");
  EXPECT_TRUE(back->KillInfos.IsNull());
  ASSERT_EQ(back->ExpectedUsers->size(), 2u);
  EXPECT_EQ((*back->ExpectedUsers)[1], "b");
  EXPECT_EQ(std::vector<int32_t>(back->Materials->begin(), back->Materials->end()), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(back->StartTimeUTC, DateTime::MinValue());

  auto pairs = Decode<Ref<Req::BattleResultRequestData>>("6A 02 12 00")->EloBattleInfo->Pairs;
  ASSERT_EQ(pairs->size(), 1u);
  EXPECT_EQ((*pairs)[0].MatchResult, 0);

  // A second field 13 is read into the rating record already there.
  auto merged = Decode<Ref<Req::BattleResultRequestData>>("6A 03 08 B0 09 6A 04 12 02 08 02")->EloBattleInfo;
  // The first field 13 carries only the rating, B0 09 = 48 + 9 * 128 = 1200, and the second only a
  // pair. Both being present shows that neither replaced the other.
  EXPECT_EQ(merged->MyElo, 1200);
  ASSERT_EQ(merged->Pairs->size(), 1u);
  EXPECT_EQ((*merged->Pairs)[0].MatchResult, 2);

  // Materials read into a record that holds an array follow its elements.
  auto into = New<Req::BattleResultRequestData>();
  into->Materials = NewArray<int32_t>({9});
  // CA 01 is field 25 in packed form, here two values in two bytes. Packed input follows the same
  // appending rule as single values.
  auto appended = DecodeInto(into, "CA 01 02 00 03");
  EXPECT_EQ(std::vector<int32_t>(appended->Materials->begin(), appended->Materials->end()),
            (std::vector<int32_t>{9, 0, 3}));
}

TEST(ServerBattleTest, BattleCounts) {
  auto kill = New<M::KillInfo>();
  kill->TotalDamage = 120;
  EXPECT_EQ(Encode(kill), "68 78");

  // The constructor arguments line up with the field numbers in these bytes: 55 is the thirteenth
  // and appears under 68 (13 * 8), the final 2 is the eighteenth and appears under 90 01 (18 * 8).
  // The value 55 goes to TotalDamage, while Damage stays 0.
  auto built = New<M::KillInfo>(7, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 55, nullptr, nullptr, nullptr, nullptr, 2);
  EXPECT_EQ(built->TotalDamage, 55);
  EXPECT_EQ(built->Damage, 0);
  EXPECT_EQ(Encode(built), "08 07 10 01 18 01 68 37 90 01 02");

  // A map entry of key 0 and value 0 is empty; a later key replaces the earlier value.
  kill->KillBotType = New<OrderedMap<int32_t, int32_t>>();
  kill->KillBotType->Set(0, 0);
  EXPECT_EQ(Encode(kill), "68 78 AA 01 00");
  auto back = Decode<Ref<M::KillInfo>>("AA 01 00 AA 01 04 08 03 10 01 AA 01 04 08 03 10 04");
  EXPECT_EQ(back->KillBotType->Get(0), 0);
  EXPECT_EQ(back->KillBotType->Get(3), 4);

  auto list = NewList<Ref<M::KillInfo>>({kill, nullptr});
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(list), NullReferenceError);

  auto answer = New<Res::BattleResultResponseData>();
  // The response has one date that is written even when unset, in field 8, so an empty answer is
  // not an empty body.
  EXPECT_EQ(Encode(answer), MinDate("42"));
}

TEST(ServerBattleTest, RatingPairs) {
  // A match result has to fit in one byte. The varint 80 02 is 256 and throws instead of wrapping
  // to 0, while FF 01 is 255, the largest value accepted.
  EXPECT_THROW(Decode<Ref<M::EloBattleInfo>>("12 03 08 80 02"), OverflowError);
  EXPECT_EQ(Decode<Ref<M::EloBattleInfo>>("12 03 08 FF 01")->Pairs->at(0).MatchResult, 255);

  // Two pairs with the same result are equal although their ratings differ, so equality cannot be
  // used to tell opponents apart.
  M::EloPairInfo win(2, 1000), otherWin(2, 1400), lost(4, 1000);
  EXPECT_TRUE(win.Equals(otherWin));
  EXPECT_FALSE(win.Equals(lost));

  // The empty element 0A 00 is kept as a pair of zeros and is written again, so positions in the
  // list are stable.
  auto pairs = Decode<List<M::EloPairInfo>>("0A 00 0A 05 08 04 10 E8 07");
  ASSERT_EQ(pairs->size(), 2u);
  EXPECT_EQ((*pairs)[1].EnemyElo, 1000);
  EXPECT_EQ(Encode(pairs), "0A 00 0A 05 08 04 10 E8 07");
}

struct EloCase {
  const char* name;
  std::vector<std::pair<uint8_t, int32_t>> pairs;  // result, opponent's rating
  M::EloK tier;
  bool lastManStanding;
  bool champion;
  int32_t expected;
};

// The expected score against an opponent of rating R is 1 / (1 + 10^((R - 1200) / 400)), which for
// 1000 is about 0.76. A win with factor 32 gives 32 * 0.24 = 7.7 and a loss gives -24.3. The
// fraction is cut off towards zero, hence 7 and -24. The unknown result against an equal costs 20
// * 0.5 = 10, not the 16 that factor 32 would give.
TEST(ServerBattleTest, RatingChange) {
  const EloCase cases[] = {
      {"win against a weaker player", {{2, 1000}}, M::EloK(0, 32, 32, 10, 0, 0), false, false, 7},
      {"loss against a weaker player", {{4, 1000}}, M::EloK(0, 32, 32, 10, 0, 0), false, false, -24},
      {"mixed results with the last-man bonus",
       {{2, 1000}, {4, 1400}, {3, 1200}, {0, 1200}},
       M::EloK(0, 30, 20, 10, 5, 7),
       true,
       false,
       -2},
      {"uncounted games against equals give the bonuses",
       {{1, 1200}, {1, 1200}},
       M::EloK(0, 32, 32, 10, 5, 3),
       true,
       true,
       8},
      {"an unknown result counts as a loss with factor 20",
       {{7, 1200}},
       M::EloK(0, 32, 32, 10, 0, 0),
       false,
       false,
       -10},
  };
  // The 1500 tier has factors of 1, so choosing it by mistake for a rating of 1200 would show: the
  // first case would yield 0 instead of 7.
  for (const auto& c : cases) {
    // A tier above the player's rating is not chosen; the lookup sorts the tiers.
    auto config = New<M::EloConfig>(400, NewList<M::EloK>({M::EloK(1500, 1, 1, 1, 1, 1), c.tier}));
    auto pairs = NewList<M::EloPairInfo>();
    for (auto [result, elo] : c.pairs) pairs->push_back(M::EloPairInfo(result, elo));
    M::EloBattleInfo info(1200, pairs);
    EXPECT_EQ(info.GetEloChanged(config, c.lastManStanding, c.champion), c.expected) << c.name;
    // The call returns the change without applying it. The rating and the list of pairs stay as
    // they were given.
    EXPECT_EQ(info.MyElo, 1200);
    EXPECT_EQ(info.Pairs->size(), c.pairs.size());
  }

  auto config = New<M::EloConfig>(400, NewList<M::EloK>({M::EloK(0, 32, 32, 10, 5, 3)}));
  // Without a game there is no change at all: the bonuses 5 and 3 are not paid even though both
  // flags are true. A null pair list, an empty one and a null config give 0 and do not throw.
  EXPECT_EQ(M::EloBattleInfo(1200, nullptr).GetEloChanged(config, true, true), 0);
  EXPECT_EQ(M::EloBattleInfo(1200, NewList<M::EloPairInfo>()).GetEloChanged(config, true, true), 0);
  EXPECT_EQ(
      M::EloBattleInfo(1200, NewList<M::EloPairInfo>({M::EloPairInfo(2, 1000)})).GetEloChanged(nullptr, true, true), 0);
}

}  // namespace
