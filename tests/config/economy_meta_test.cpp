// Player defaults, tips, avatars, connection, versions, downloads and notifications.
#include <gtest/gtest.h>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::CurrencyId;
using Korvane::ConfigData::Enums::RewardType;
using namespace config_test;

namespace {

TEST(PlayerDefaults, Wire) {
  // Zero numbers and null lists write nothing, so three set members give three tag and value
  // pairs. A tag is the field number times 8 plus the wire type: 28 is field 5 as a varint, 30 is
  // field 6, 48 is field 9.
  ExpectWire<Ref<PlayerDefaultConfig>>({
      {"numbers alone",
       [] {
         auto p = New<PlayerDefaultConfig>();
         p->Level = 3;
         p->TutStep = 7;
         p->ChestTutStep = 2;
         return p;
       },
       "2803 3007 4802"},
      {"currencies",
       [] {
         auto p = New<PlayerDefaultConfig>();
         // Each currency is a length-prefixed field 2. 500 becomes f403, since 0x74 + 3 * 128 =
         // 500. 5000000000 does not fit 32 bits, so this row fails if Quantity is ever narrowed.
         p->Currencies = NewList<Ref<Currency>>(
             {New<Currency>(CurrencyId::Gold, 500), New<Currency>(CurrencyId::Cash, 5000000000)});
         return p;
       },
       "1205 0801 10f403 1208 0802 1080e497d012"},
  });
  const auto numbers = Decode<Ref<PlayerDefaultConfig>>("2803 3007");
  EXPECT_TRUE(numbers->WeaponInfos.IsNull());
  EXPECT_TRUE(numbers->Currencies.IsNull());
  EXPECT_TRUE(numbers->SupporterInfos.IsNull());
  // A list field that occurs twice, apart, reads into one list.
  const auto split = Decode<Ref<PlayerDefaultConfig>>("1202 0801 2803 1202 0802");
  ASSERT_EQ(split->Currencies->size(), 2u);
  EXPECT_EQ((*split->Currencies)[1]->CurrencyId, CurrencyId::Cash);
  EXPECT_EQ(Decode<Ref<Currency>>("1080e497d012")->Quantity, 5000000000);
  // The ten-byte varint is -1 in 64 bits and reads as enum value 255, whereas 8002 is 256 (0 + 2 *
  // 128) and is refused with OverflowError instead of wrapping to 0.
  EXPECT_EQ(Decode<Ref<Currency>>("08ffffffffffffffffff01")->CurrencyId, static_cast<CurrencyId>(255));
  EXPECT_THROW(Decode<Ref<Currency>>("088002"), OverflowError);
}

TEST(TipsAndAvatars, Wire) {
  ExpectWire<Ref<Tips>>({{"tip", [] { return New<Tips>(1, Str("t"), Str("")); }, "0801 120174 1a00"}});
  ExpectWire<List<Ref<Tips>>>({{"root list",
                                [] {
                                  // Null strings are skipped, unlike the empty one above, which is
                                  // written as 1a00. A default tip therefore has no bytes but
                                  // still takes its place in the root list as 0a00.
                                  return NewList<Ref<Tips>>({New<Tips>(), New<Tips>(2, Str(), Str())});
                                },
                                "0a00 0a020802"}});
  EXPECT_THROW(Encode(NewList<Ref<Tips>>({Ref<Tips>()})), NullReferenceError);

  ExpectWire<Ref<AvatarItem>>({
      {"flags off and type 0 carry nothing",
       [] {
         // Zero scalars vanish, but zeros inside a list are kept, or the later values would shift.
         // WeaponIds is written unpacked, one 58 tag per value, with 300 as ac02 (0x2c + 2 * 128).
         return New<AvatarItem>(4, 0, 0, 0, Str(), Str(), 0, Str("m"), 0, 0, NewList<int32_t>({1, 0, 300}));
       },
       "0804 42016d 5801 5800 58ac02"},
      {"lock and hide",
       [] {
         auto a = New<AvatarItem>();
         a->Type = 1;
         a->Lock = true;
         a->Hide = true;
         a->Gold = 250;
         return a;
       },
       "38fa01 5001 6001 6801"},
  });
  // A packed run followed by plain occurrences yields every value in order.
  EXPECT_EQ(*Decode<Ref<AvatarItem>>("5a04 0100ac02 5805")->WeaponIds, (std::vector<int32_t>{1, 0, 300, 5}));
  EXPECT_EQ(Decode<Ref<AvatarItem>>("")->Type, 0);
}

TEST(Connection, Wire) {
  ExpectWire<Ref<ConnectionConfig>>({
      {"addresses and lists",
       [] {
         // The server's length 0a (10) is 4 bytes for the name, 3 for the second string and 3 for
         // 5055, whose varint is bf27 (63 + 39 * 128). The default avatar has no content and
         // leaves 4a00.
         return New<ConnectionConfig>(
             Str("http://a/"), Str(), 0,
             NewList<Ref<ServerItem>>({New<ServerItem>(Str("EU"), Str("u"), Str(), 5055, Str())}),
             NewList<Ref<RegionItem>>({New<RegionItem>(Str("Asia"), Str("as"))}), 0, 0, Str(""),
             NewList<Ref<AvatarItem>>({New<AvatarItem>()}));
       },
       "0a09687474703a2f2f612f 220a 0a024555 120175 20bf27 2a0a 0a0441736961 12026173 4200 4a00"},
      {"chat address",
       [] {
         auto c = New<ConnectionConfig>();
         c->ChatAddress = "ws";
         c->PhotonPort = 1;
         c->MaxPlayers = 8;
         c->MaxBots = 4;
         return c;
       },
       "1801 3008 3804 52027773"},
  });
  // Field 8 is present with length 0 and reads as an empty string, while the missing APIAddress
  // stays null. The two must stay apart for the record to encode to the same bytes again.
  const auto zeros = Decode<Ref<ConnectionConfig>>("4200");
  EXPECT_EQ(zeros->SharedAPIAddress, "");
  EXPECT_EQ(zeros->PhotonPort, 0);
  EXPECT_TRUE(zeros->APIAddress.IsNull());
  const auto servers = Decode<Ref<ConnectionConfig>>("2203 0a0161 1805 2203 0a0162");
  ASSERT_EQ(servers->ListServer->size(), 2u);
  EXPECT_EQ((*servers->ListServer)[1]->Name, "b");
  // Servers are accepted on both sides of field 3, but encoding follows field order, so the port
  // moves to the front. Input in another order is not reproduced byte for byte.
  EXPECT_EQ(Encode(servers), "1805 22030a0161 22030a0162");
}

TEST(Versions, Wire) {
  ExpectWire<Ref<VersionData>>(
      {{"release and data version", [] { return New<VersionData>(Str("1.0"), Str(), 10, 0, Str("v")); },
        "0a03312e30 180a 2a0176"}});
  // The first row jumps from field 4 to 8 because false and 0.0f are left out. A float is four
  // little-endian bytes after its tag: 1.5f is 0x3fc00000, written as 0000c03f after 3d (field 7,
  // fixed 32 bit).
  ExpectWire<Ref<Version>>({
      {"flags false and interval 0 write nothing",
       [] { return New<Version>(Str("a"), Str(), Str("m"), 3, false, false, 0.0f, 4, false, 5); },
       "0a0161 1a016d 2003 4004 5005"},
      {"flags and interval", [] { return New<Version>(Str(), Str("i"), Str(), 0, true, true, 1.5f, 0, true, 0); },
       "120169 2801 3001 3d0000c03f 4801"},
  });
  const auto v = Decode<Ref<Version>>("0a0161");
  EXPECT_FALSE(v->isUsingTracking);
  EXPECT_EQ(v->logInterval, 0.0f);
}

TEST(Downloads, RewardsByStringKey) {
  using Rewards = Map<Str, List<Ref<RewardItem>>>;
  ExpectWire<Ref<DownloadManagerConfig>>({
      {"empty key is a zero-length field 1",
       [] {
         Rewards rewards = NewMap<Str, List<Ref<RewardItem>>>();
         rewards->Add(Str(""), NewList<Ref<RewardItem>>({New<RewardItem>(RewardType{}, 1, 0, 0)}));
         return New<DownloadManagerConfig>(true, rewards);
       },
       "0801 1206 0a00 12021001"},
  });
  const auto read = Decode<Ref<DownloadManagerConfig>>("1206 0a00 12021001");
  ASSERT_EQ(read->Rewards->Count(), 1);
  EXPECT_EQ(read->Rewards->Get(Str(""))->size(), 1u);
  EXPECT_THROW(Decode<Ref<DownloadManagerConfig>>("1202 0a00 1202 0a00"), DuplicateKeyError);
  // An entry without a key cannot be added.
  EXPECT_THROW(Decode<Ref<DownloadManagerConfig>>("1204 12021001"), ArgumentError);
}

TEST(Notifications, Wire) {
  ExpectWire<Ref<NotificationConfig>>({
      {"spare texts keep empty strings in place",
       [] {
         auto n = New<NotificationConfig>();
         n->Titles = NewList<Str>({Str(""), Str("x")});
         n->Messages = NewList<Str>({Str("ntf_mes_1")});
         return n;
       },
       "1200 120178 1a096e74665f6d65735f31"},
      {"notifications and a welcome-back entry with key 0",
       [] {
         auto rewards = NewMap<int32_t, List<Ref<RewardItem>>>();
         // Key 0 is written out as 0800 in this map. Energy is 9 and item id 0 is skipped, so the
         // reward is 0809 1805 and the entry holds 2 + 2 + 4 = 8 bytes.
         rewards->Add(0, NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Energy, 0, 5, 0)}));
         return New<NotificationConfig>(NewList<Ref<Notification>>({New<Notification>(2312, Str("t"), Str(), 60)}),
                                        List<Str>(), List<Str>(), rewards);
       },
       "0a08 088812 120174 203c 2208 0800 1204 08091805"},
  });
  const auto split = Decode<Ref<NotificationConfig>>("120161 1a0162 120163");
  EXPECT_EQ(*split->Titles, (std::vector<Str>{Str("a"), Str("c")}));
  EXPECT_EQ(*split->Messages, (std::vector<Str>{Str("b")}));
  const auto keyOnly = Decode<Ref<NotificationConfig>>("2202 0800");
  EXPECT_TRUE(keyOnly->Rewards->Get(0).IsNull());
  EXPECT_THROW(Decode<Ref<NotificationConfig>>("2202 0801 2202 0801"), DuplicateKeyError);

  // A null string inside a list throws ArgumentError, although a null string member is simply
  // skipped. A null record inside a list throws NullReferenceError instead.
  auto nullTitle = New<NotificationConfig>();
  nullTitle->Titles = NewList<Str>({Str()});
  EXPECT_THROW(Encode(nullTitle), ArgumentError);
  auto nullNotification = New<NotificationConfig>();
  nullNotification->Notifications = NewList<Ref<Notification>>({Ref<Notification>()});
  EXPECT_THROW(Encode(nullNotification), NullReferenceError);

  ExpectWire<List<Ref<Notification>>>(
      {{"root list", [] { return NewList<Ref<Notification>>({New<Notification>(1, Str(), Str(), 0)}); }, "0a020801"}});
}

}  // namespace
