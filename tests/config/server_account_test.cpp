// The account record, the account body with owned accessories, and the player data records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;

// The three always-written dates of a fresh account: fields 13 and 14, then field 51.
const std::string kDates1314 = MinDate("6A") + " " + MinDate("72");
// Field 51 with wire type 2 has the tag 51 * 8 + 2 = 410, too large for one varint byte, hence 9A
// 03. It is kept apart from the other two dates because the fields between 14 and 51 are written
// in the gap.
const std::string kDate51 = MinDate("9A 03");

// The fill function edits a fresh record in place, or overwrites it whole as the last case does.
// The hex is the complete expected body, so a case must place its bytes before or after the dates
// according to its field number.
struct AccountCase {
  const char* name;
  std::function<void(M::AccountInfo&)> fill;
  std::string hex;
};

// A plain number that is zero is left out, but a sub-record, list element or map entry that exists
// is written even if it holds zeros: an empty Rank still gives 62 00. A negative number is
// sign-extended to 64 bits, which is why Gold of -1 takes ten bytes.
TEST(ServerAccountTest, AccountInfoLayouts) {
  const AccountCase cases[] = {
      {"fresh record", [](M::AccountInfo&) {}, kDates1314 + " " + kDate51},
      {"cash above 32 bits", [](M::AccountInfo& a) { a.Cash = 4294967297LL; },
       "38 81 80 80 80 10 " + kDates1314 + " " + kDate51},
      {"negative gold", [](M::AccountInfo& a) { a.Gold = -1; },
       "40 FF FF FF FF FF FF FF FF FF 01 " + kDates1314 + " " + kDate51},
      {"rank of zeros is present", [](M::AccountInfo& a) { a.Rank = New<M::Rank>(); },
       "62 00 " + kDates1314 + " " + kDate51},
      {"farm allowance", [](M::AccountInfo& a) { a.FarmCash = New<M::FarmRemain>(3, 0); },
       kDates1314 + " B2 01 02 08 03 " + kDate51},
      {"free-change counters keep zeros",
       [](M::AccountInfo& a) {
         // List elements are unpacked, so the tag 88 02 (field 33, varint) comes before each of
         // the four values. Dropping the zeros here would shorten the list and shift the 1 to
         // another index.
         a.UpdateNameRegion = NewList<int32_t>({0, 0, 1, 0});
       },
       kDates1314 + " 88 02 00 88 02 00 88 02 01 88 02 00 " + kDate51},
      {"ammunition entry with key 0",
       [](M::AccountInfo& a) {
         a.AmmoAmount = New<OrderedMap<int32_t, int32_t>>();
         // The entry's key is zero and is omitted like any zero field, leaving 10 05 for the value
         // alone. A reader has to take a missing key as 0.
         a.AmmoAmount->Set(0, 5);
       },
       kDates1314 + " EA 01 02 10 05 " + kDate51},
      {"subscription product without periods",
       [](M::AccountInfo& a) {
         a.SubAmount = New<OrderedMap<Str, List<Ref<M::SubscriptionStatus>>>>();
         // The entry carries just its key, 0A 01 70, so an empty period list and a null one look
         // the same on the wire.
         a.SubAmount->Add("p", NewList<Ref<M::SubscriptionStatus>>());
       },
       kDates1314 + " 9A 02 03 0A 01 70 " + kDate51},
      {"subscription product with a period",
       [](M::AccountInfo& a) {
         a.SubAmount = New<OrderedMap<Str, List<Ref<M::SubscriptionStatus>>>>();
         a.SubAmount->Add("p", NewList<Ref<M::SubscriptionStatus>>({New<M::SubscriptionStatus>(5, true, "tx")}));
       },
       kDates1314 + " 9A 02 09 0A 01 70 12 04 08 05 10 01 " + kDate51},
      {"name, region, level, experience", [](M::AccountInfo& a) { a = M::AccountInfo("N", "", 2, 0); },
       "22 01 4E 32 00 50 02 " + kDates1314 + " " + kDate51},
  };
  // The round trip is compared as bytes, not as objects, because some differences have no wire
  // form: the empty period list comes back null and the transaction id "tx" is lost, yet both
  // write the same hex again.
  for (const auto& c : cases) {
    auto a = New<M::AccountInfo>();
    c.fill(*a);
    EXPECT_EQ(Encode(a), c.hex) << c.name;
    // What is read back writes the same bytes again.
    EXPECT_EQ(Encode(Decode<Ref<M::AccountInfo>>(c.hex)), c.hex) << c.name;
  }
}

TEST(ServerAccountTest, AccountInfoReadsBackWhatMatters) {
  auto fresh = Decode<Ref<M::AccountInfo>>(kDates1314 + " " + kDate51);
  EXPECT_TRUE(fresh->Rank.IsNull());
  EXPECT_TRUE(fresh->UpdateNameRegion.IsNull());
  EXPECT_TRUE(fresh->SubAmount.IsNull());
  EXPECT_EQ(fresh->LastTimeGetFreeGold, DateTime::MinValue());

  // The 7-bit groups are 1, 0, 0, 0 and 16, so the value is 1 + 16 * 2^28 = 4294967297. Held in 32
  // bits it would shrink to 1. The dates are missing from this input, and reading accepts that.
  EXPECT_EQ(Decode<Ref<M::AccountInfo>>("38 81 80 80 80 10")->Cash, 4294967297LL);
  auto rank = Decode<Ref<M::AccountInfo>>("62 00")->Rank;
  ASSERT_FALSE(rank.IsNull());
  EXPECT_EQ(rank->RankPoint, 0);

  // Plain and packed occurrences of the counters give the same list.
  EXPECT_EQ(*Decode<Ref<M::AccountInfo>>("88 02 00 88 02 00 88 02 01 88 02 00")->UpdateNameRegion,
            (std::vector<int32_t>{0, 0, 1, 0}));
  // Tag 8A 02 is field 33 again with wire type 2: one length of 4, then the four values without
  // tags.
  EXPECT_EQ(*Decode<Ref<M::AccountInfo>>("8A 02 04 00 00 01 00")->UpdateNameRegion, (std::vector<int32_t>{0, 0, 1, 0}));

  // The int32 maps let a later entry replace an earlier one.
  auto ammo = Decode<Ref<M::AccountInfo>>("EA 01 04 08 01 10 02 EA 01 04 08 01 10 07 EA 01 02 10 05")->AmmoAmount;
  // Three entries arrive with keys 1, 1 and none. The second replaces the first, and the missing
  // key counts as 0, which leaves two.
  ASSERT_EQ(ammo->Count(), 2);
  EXPECT_EQ(ammo->Get(1), 7);
  EXPECT_EQ(ammo->Get(0), 5);

  auto subs = Decode<Ref<M::AccountInfo>>("9A 02 03 0A 01 70")->SubAmount;
  ASSERT_TRUE(subs->ContainsKey("p"));
  EXPECT_TRUE(subs->Get("p").IsNull());
  auto period = Decode<Ref<M::AccountInfo>>("9A 02 09 0A 01 70 12 04 08 05 10 01")->SubAmount->Get("p");
  ASSERT_EQ(period->size(), 1u);
  EXPECT_EQ((*period)[0]->Time, 5);
  EXPECT_TRUE((*period)[0]->Get);
  EXPECT_TRUE((*period)[0]->TransactionID.IsNull());  // not part of the layout
}

// This map is stricter than the int32 maps: a product seen twice throws instead of replacing the
// earlier periods. The entry 12 00 holds one empty period and no key, and a missing string key is
// refused where a missing int32 key would read as 0.
TEST(ServerAccountTest, SubscriptionMapRefusesRepeatedOrMissingKeys) {
  EXPECT_THROW(Decode<Ref<M::AccountInfo>>("9A 02 03 0A 01 70 9A 02 03 0A 01 70"), DuplicateKeyError);
  EXPECT_THROW(Decode<Ref<M::AccountInfo>>("9A 02 02 12 00"), ShoreholdError);
  // The failure of the nested record fails the whole account body.
  EXPECT_THROW(Decode<Ref<Res::GetAccountResponseData>>("0A 0C 9A 02 03 0A 01 70 9A 02 03 0A 01 70"),
               DuplicateKeyError);
}

TEST(ServerAccountTest, RankCopyAndOfflineStart) {
  auto source = New<M::Rank>(-1, -1, -1, 1000);
  M::Rank copy(source);
  EXPECT_EQ(copy.RankWorld, -1);
  EXPECT_EQ(copy.RankPoint, 1000);
  // Changing the source after the copy shows that the constructor took over the values and did not
  // keep a reference to the source.
  source->RankPoint = 5;
  EXPECT_EQ(copy.RankPoint, 1000);
  EXPECT_EQ(Encode(source),
            "08 FF FF FF FF FF FF FF FF FF 01 10 FF FF FF FF FF FF FF FF FF 01 "
            "18 FF FF FF FF FF FF FF FF FF 01 20 05");
}

TEST(ServerAccountTest, AccountBody) {
  // An account alone: the six owned-item lists stay null, not empty.
  const std::string accountOnly = "0A 13 " + kDates1314 + " " + kDate51;
  // The length 0x13 is 19: six bytes each for fields 13 and 14, and seven for field 51 with its
  // two-byte tag.
  auto body = Decode<Ref<Res::GetAccountResponseData>>(accountOnly);
  ASSERT_FALSE(body->AccountInfo.IsNull());
  EXPECT_TRUE(body->WeaponInfos.IsNull());
  EXPECT_TRUE(body->ArmorInfos.IsNull());
  EXPECT_TRUE(body->BoosterInfos.IsNull());
  EXPECT_TRUE(body->TurretInfos.IsNull());
  EXPECT_TRUE(body->SupporterInfos.IsNull());
  EXPECT_TRUE(body->AccessoryInfos.IsNull());
  EXPECT_EQ(Encode(body), accountOnly);

  // Empty weapon and accessory lists leave no trace in the bytes, so this body equals the one
  // without lists. After a round trip the caller must expect null in their place.
  auto built = New<Res::GetAccountResponseData>(New<M::AccountInfo>(), NewList<Ref<M::WeaponInfo>>(), nullptr, nullptr,
                                                nullptr, nullptr, NewList<Ref<M::AccessoryInfo>>());
  EXPECT_EQ(Encode(built), accountOnly);

  // A null element makes the whole write fail; it is neither skipped nor written as an empty
  // record.
  built->WeaponInfos->push_back(nullptr);
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(built), NullReferenceError);
}

TEST(ServerAccountTest, OwnedAccessories) {
  auto base = New<OrderedMap<int32_t, float>>();
  base->Set(0, 0.5f);
  // The bytes hold a single map entry: key 0 is omitted, and 15 marks field 2 as a 32-bit float
  // whose little-endian bytes 00 00 00 3F are 0.5. IsNew has no place in the layout, so it reads
  // back false.
  auto accessory = New<M::AccessoryInfo>(Str(), 0, 0, 0, base, 0, 0);
  accessory->IsNew = true;
  EXPECT_EQ(Encode(accessory), "2A 05 15 00 00 00 3F");
  auto back = Decode<Ref<M::AccessoryInfo>>("2A 05 15 00 00 00 3F");
  EXPECT_FALSE(back->IsNew);
  EXPECT_EQ(back->Base->Get(0), 0.5f);

  // Entries stay in wire order; a repeated key takes the new value in its old place.
  auto order = Decode<Ref<M::AccessoryInfo>>(
                   "2A 07 08 02 15 00 00 80 3F 2A 07 08 01 15 00 00 00 40 "
                   "2A 07 08 02 15 00 00 40 40")
                   ->Base;
  std::vector<std::pair<int32_t, float>> entries;
  for (auto e : *order) entries.emplace_back(e.Key, e.Value);
  EXPECT_EQ(entries, (std::vector<std::pair<int32_t, float>>{{2, 3.0f}, {1, 2.0f}}));

  // Two accessories with one object id are both kept, in wire order.
  auto list = Decode<List<Ref<M::AccessoryInfo>>>("0A 05 0A 01 41 10 01 0A 05 0A 01 41 10 02");
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]->ItemID, 1);
  EXPECT_EQ((*list)[1]->ItemID, 2);
}

TEST(ServerAccountTest, PlayerDataRecords) {
  auto ammo = New<OrderedMap<int32_t, int32_t>>();
  ammo->Set(9, 100);
  auto weapon = New<M::WeaponData>(4, NewList<int32_t>({3, 0, 2}), ammo, 0, 1);
  const std::string weaponHex = "08 04 10 03 10 00 10 02 1A 04 08 09 10 64 28 01";
  // The zero passed as fourth argument leaves field 4 out, and the bytes go from field 3 (1A)
  // straight to field 5 (28). The total is 16 bytes, the length 0x10 used for the player below.
  EXPECT_EQ(Encode(weapon), weaponHex);
  EXPECT_EQ(*Decode<Ref<M::WeaponData>>("12 03 03 00 02")->AccessoryLevel, (std::vector<int32_t>{3, 0, 2}));
  // An entry without content still adds key 0 with value 0 to the map.
  auto zeroEntry = Decode<Ref<M::WeaponData>>("1A 00")->AmmoAmount;
  EXPECT_EQ(zeroEntry->Get(0), 0);

  auto player = New<M::PlayerData>(NewList<Ref<M::WeaponData>>({weapon}), Str("r"));
  player->AccountName = "someone";
  player->TurretDatas = NewList<Ref<M::TurretData>>({New<M::TurretData>(1, 2, 3)});
  player->SupporterDatas = NewList<Ref<M::SupporterData>>({New<M::SupporterData>(5, 1)});
  const std::string playerHex = "0A 10 " + weaponHex + " 32 01 72 7A 06 08 01 10 02 18 03 82 01 04 08 05 10 01";
  // AccountName is set but does not appear in these bytes, so it comes back null while the rest
  // survives. TurretDatas use field 15 (7A) and SupporterDatas field 16, whose tag already needs
  // two bytes, 82 01.
  EXPECT_EQ(Encode(player), playerHex);
  auto back = Decode<Ref<M::PlayerData>>(playerHex);
  EXPECT_TRUE(back->AccountName.IsNull());
  EXPECT_TRUE(back->FarmCash.IsNull());
  EXPECT_TRUE(back->FarmGrenade.IsNull());
  EXPECT_EQ(Encode(back), playerHex);

  // A present farm allowance of zeros reads back present; a second field merges into it.
  auto farms = Decode<Ref<M::PlayerData>>("4A 02 08 03 4A 02 10 04 72 00");
  ASSERT_FALSE(farms->FarmCash.IsNull());
  // PVP comes from the first field 9 and PVE from the second. If the second replaced the record
  // instead of merging, PVP would be 0.
  EXPECT_EQ(farms->FarmCash->PVP, 3);
  EXPECT_EQ(farms->FarmCash->PVE, 4);
  ASSERT_FALSE(farms->FarmGrenade.IsNull());

  auto armors = Decode<List<Ref<M::ArmorData>>>("0A 06 08 01 10 02 18 03");
  ASSERT_EQ(armors->size(), 1u);
  EXPECT_EQ((*armors)[0]->Reliability, 3);
}

}  // namespace
