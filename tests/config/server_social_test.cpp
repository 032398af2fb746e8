// Leaderboards and profile, account choice and login, the chat cache and the bot records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;

// Checks how social, login and bot records turn into protobuf bytes and back. The tests build
// records, compare the encoded bytes with hex written by hand, and decode that hex or a shorter
// piece to see what a reader gets. Two rules shape the expected bytes: a null string or zero
// number is left out, while an empty string is written with length 0. DecodeInto reads into an
// object that already exists, which shows what is merged, appended or kept.
TEST(ServerSocialTest, LeaderboardEntries) {
  auto entry = New<M::PlayerInfoLeaderboard>("d", "", Str(), 0, 0, 0, Str(), E::FriendType::None, false);
  EXPECT_EQ(Encode(entry), "0A 01 64 12 00");
  auto back = Decode<Ref<M::PlayerInfoLeaderboard>>("0A 01 64 12 00");
  EXPECT_EQ(back->AvatarURL, "");
  EXPECT_TRUE(back->CountryName.IsNull());

  auto full = New<M::PlayerInfoLeaderboard>("d", Str(), "VN", 1500, -1, 9, "id", E::FriendType::Acept, true, 3, 4);
  // 1500 takes two varint bytes, DC 0B (92 + 11 * 128). The -1 is sign-extended to 64 bits, so it
  // takes ten bytes.
  const std::string fullHex =
      "0A 01 64 1A 02 56 4E 20 DC 0B 28 FF FF FF FF FF FF FF FF FF 01 30 09 3A 02 69 64 "
      "40 03 48 01 50 03 58 04";
  EXPECT_EQ(Encode(full), fullHex);

  // The player's own entry is read into the entry already in the page.
  auto page = New<Res::GetLeaderboardResponseData>(NewList<Ref<M::PlayerInfoLeaderboard>>({full}), entry);
  // 23 is hex for the 35 bytes of fullHex, so a change to the full entry needs a new length here
  // too.
  const std::string pageHex = "0A 23 " + fullHex + " 12 05 0A 01 64 12 00";
  EXPECT_EQ(Encode(page), pageHex);
  auto existing = New<Res::GetLeaderboardResponseData>();
  auto mine = New<M::PlayerInfoLeaderboard>();
  mine->Level = 42;
  existing->PlayerInfo = mine;
  // The bytes carry only RankPoint 7, so Level 42 survives because the entry is filled in place,
  // not replaced.
  auto merged = DecodeInto(existing, "12 02 20 07");
  EXPECT_EQ(merged->PlayerInfo.Get(), mine.Get());
  EXPECT_EQ(mine->RankPoint, 7);
  EXPECT_EQ(mine->Level, 42);
}

TEST(ServerSocialTest, Profile) {
  auto best = New<OrderedMap<int32_t, float>>();
  best->Set(1, 0.0f);
  best->Set(2, 95.5f);
  auto profile = New<Res::GetProfileResponseData>();
  profile->BestTimeEnd = best;
  profile->WeaponProfiles = NewList<Ref<M::WeaponProfile>>();
  // Each map pair is its own field 11 message. Key 1 shrinks to two bytes because its value 0 is
  // omitted, and the empty weapon list leaves nothing.
  const std::string hex = MinDate("2A") + " 5A 02 08 01 5A 07 08 02 15 00 00 BF 42 " + MinDate("72");
  EXPECT_EQ(Encode(profile), hex);
  auto back = Decode<Ref<Res::GetProfileResponseData>>(hex);
  EXPECT_TRUE(back->WeaponProfiles.IsNull());
  EXPECT_EQ(back->BestTimeEnd->Get(1), 0.0f);
  EXPECT_EQ(back->BestTimeEnd->Get(2), 95.5f);
  // Key 2 comes twice, the second time without a value. The later pair wins, and its missing value
  // reads as 0.
  EXPECT_EQ(Decode<Ref<Res::GetProfileResponseData>>("5A 07 08 02 15 00 00 BF 42 5A 02 08 02")->BestTimeEnd->Get(2),
            0.0f);

  auto weapon = New<M::WeaponProfile>(5, 10, 100, 60, 7, 20, 1, 250);
  EXPECT_EQ(Encode(weapon), "08 05 10 0A 18 64 20 3C 28 07 30 14 38 01 40 FA 01");
}

TEST(ServerSocialTest, RoomLeaderboardsReadBack) {
  // Both room records have a parameterless constructor, so the hub's room payloads decode.
  auto room = New<M::LeaderboardRoom>(
      NewList<Ref<M::PlayerLeaderboard>>({New<M::PlayerLeaderboard>(1, Str(), Str(), 0, false, 0),
                                          New<M::PlayerLeaderboard>(2, "r", "n", 10, true, 1100, "u")}),
      3, "g");
  const std::string hex = "0A 02 08 01 0A 12 08 02 12 01 72 1A 01 6E 20 0A 28 01 30 CC 08 3A 01 75 10 03 1A 01 67";
  EXPECT_EQ(Encode(room), hex);
  auto back = Decode<Ref<M::LeaderboardRoom>>(hex);
  ASSERT_EQ(back->Users->size(), 2u);
  EXPECT_EQ((*back->Users)[1]->UserId, "u");
  EXPECT_EQ(back->GroupName, "g");
  // A list decoded as the root value is empty when there are no bytes; a list inside a record
  // comes back null.
  EXPECT_TRUE(Decode<List<Ref<M::PlayerLeaderboard>>>("")->empty());
  EXPECT_EQ(Decode<List<Ref<M::LeaderboardRoom>>>("0A 02 10 03")->at(0)->Level, 3);
}

TEST(ServerSocialTest, LoginRecords) {
  auto ban = New<M::APICheckBanRequestData>(Str(), "", Str(), Str(), Str());
  EXPECT_EQ(Encode(ban), "12 00");
  EXPECT_EQ(Encode(New<M::APICheckBanResponseData>()), "");
  EXPECT_EQ(Decode<Ref<M::APICheckBanResponseData>>("")->AccountStatusCode, 0);
  EXPECT_EQ(Encode(New<M::APICheckBanResponseData>(2, 12)), "08 02 10 0C");
  // 80 02 is 256, too large for the status code: the reader throws instead of wrapping the number.
  EXPECT_THROW(Decode<Ref<M::APICheckBanResponseData>>("08 80 02"), OverflowError);

  auto names = New<M::APIGetBotNameResponseData>(NewArray<Str>({"a", Str(), "b"}));
  // The null name is skipped, so three names become two and "b" moves from index 2 to 1.
  EXPECT_EQ(Encode(names), "0A 01 61 0A 01 62");
  auto into = New<M::APIGetBotNameResponseData>(NewArray<Str>({"old"}));
  auto appended = DecodeInto(into, "0A 01 61 0A 01 62");
  EXPECT_EQ(std::vector<Str>(appended->Names->begin(), appended->Names->end()), (std::vector<Str>{"old", "a", "b"}));

  auto user = New<M::UserInfo>("n", 3, "id", Str(), "", Str(), "r", 0, 2);
  const std::string userHex = "0A 01 6E 10 03 1A 02 69 64 2A 00 3A 01 72 48 02";
  EXPECT_EQ(Encode(user), userHex);
  auto userBack = Decode<Ref<M::UserInfo>>(userHex);
  EXPECT_TRUE(userBack->FacebookID.IsNull());
  EXPECT_EQ(userBack->GoogleID, "");

  EXPECT_EQ(Encode(New<Res::GetAccountsResponseData>(NewList<Ref<M::UserInfo>>())), "");
  EXPECT_TRUE(Decode<Ref<Res::GetAccountsResponseData>>("")->UserInfos.IsNull());
  // Unlike a null name, a null record in a list is an error when written.
  EXPECT_THROW(
      ConfigDataProtobufSerializer::Serialize(New<Res::GetAccountsResponseData>(NewList<Ref<M::UserInfo>>({nullptr}))),
      NullReferenceError);

  auto avatar = New<Req::UpdateNicknameAndRegionRequestData>("", "", 7, -1);
  EXPECT_EQ(Encode(avatar), "0A 00 12 00 18 07 20 FF FF FF FF FF FF FF FF FF 01");

  EXPECT_EQ(Encode(New<Req::SelectAccountRequestData>("a", "d")), "0A 01 61 12 01 64");
  EXPECT_EQ(Encode(New<Res::SelectAccountResponseData>("t")), "0A 01 74");
  EXPECT_EQ(Encode(New<Req::GetAccountRequestData>("d")), "0A 01 64");
  EXPECT_EQ(Encode(New<M::APIGetBotNameRequestData>(3, 10)), "08 03 10 0A");
}

TEST(ServerSocialTest, ChatAndBots) {
  auto line = New<M::ChatData>("a", 2, "s", "", "VN", 0);
  EXPECT_EQ(Encode(line), "0A 01 61 10 02 1A 01 73 22 00 2A 02 56 4E");
  auto back = Decode<Ref<M::ChatData>>("0A 01 61 10 02 1A 01 73 22 00 2A 02 56 4E");
  EXPECT_EQ(back->Message, "");
  EXPECT_EQ(back->Timestamp, 0);
  // "VN" travels in field 5, which is not the field CountryName is read from.
  EXPECT_TRUE(back->CountryName.IsNull());
  EXPECT_TRUE(Decode<Ref<M::ChatData>>("")->Message.IsNull());

  auto late = New<M::ChatData>(Str(), 1, Str(), Str(), Str(), 3000000000LL, 5, 6, "c");
  EXPECT_EQ(Encode(late), "10 01 30 80 BC C1 96 0B 38 05 40 06 4A 01 63");
  // 3000000000 is above the int32 limit of 2147483647, so Timestamp has to stay 64 bits wide.
  EXPECT_EQ(Decode<Ref<M::ChatData>>("30 80 BC C1 96 0B")->Timestamp, 3000000000LL);

  auto cache = New<M::ChatCache>(NewList<Ref<M::ChatData>>(), nullptr);
  EXPECT_EQ(Encode(cache), "");
  // Items of the two lists are interleaved; the tag decides the list, not the position.
  auto cacheBack = Decode<Ref<M::ChatCache>>("0A 02 10 01 12 02 10 02 0A 02 10 01");
  EXPECT_EQ(cacheBack->Global->size(), 2u);
  EXPECT_EQ(cacheBack->Region->at(0)->ChatType, 2);
  cache->Region = NewList<Ref<M::ChatData>>({nullptr});
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(cache), NullReferenceError);

  EXPECT_EQ(Encode(New<M::BotNetProfile>()), "");
  EXPECT_EQ(Encode(New<M::BotNetProfile>(4, 1, 0, "b", 0, 30)), "08 04 10 01 22 01 62 30 1E");
  EXPECT_EQ(Encode(New<M::BotFireData>(1, true, 2, true)), "08 01 10 01 18 02 20 01");
  EXPECT_EQ(Encode(New<M::BotChangeHealthData>(true, 0, 3, 45)), "08 01 18 03 20 2D");
  // A bool sent as 2 is refused, not read as true.
  EXPECT_THROW(Decode<Ref<M::BotFireData>>("10 02"), InvalidDataError);
}

}  // namespace
