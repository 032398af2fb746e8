// Main-mode progress and claims, the arsenal requests, the backpack and the small purchases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/serializer/Json.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;

// Copies the array into a vector so it can be compared with a literal. The array is dereferenced,
// so it must not be null.
std::vector<int32_t> Elements(const Array<int32_t>& a) { return std::vector<int32_t>(a->begin(), a->end()); }

// Covers the progress maps: how zero keys and values are written, the order of entries, and what a
// repeated key does in each kind of map.
TEST(ServerProgressTest, ProgressMaps) {
  EXPECT_EQ(Encode(New<Res::GetShoreholdProcessResponseData>()), "");
  auto empty = Decode<Ref<Res::GetShoreholdProcessResponseData>>("");
  EXPECT_TRUE(empty->Process.IsNull());
  EXPECT_TRUE(empty->StarPos.IsNull());

  auto p = New<Res::GetShoreholdProcessResponseData>();
  p->Process = New<OrderedMap<int32_t, int32_t>>();
  p->Process->Set(0, 0);
  p->ClaimStar = New<OrderedMap<int32_t, bool>>();
  p->ClaimStar->Set(0, false);
  p->ClaimStar->Set(4, true);
  p->StarPos = New<OrderedMap<int32_t, Array<int32_t>>>();
  // Key 3 goes in before key 0 and with no elements. This shows that entries are written in
  // insertion order and that an empty array still leaves its key behind.
  p->StarPos->Add(3, NewArray<int32_t>());
  p->StarPos->Add(0, NewArray<int32_t>({0, 2}));
  p->ClaimDownload = New<OrderedMap<int32_t, int32_t>>();
  p->ClaimDownload->Set(4, 2);
  // The maps treat zeros differently. Process and ClaimStar drop a zero key and value, giving 0A
  // 00 and 22 00, while StarPos writes its zero key as 08 00. StarPos (1A) precedes ClaimStar (22)
  // because output follows field numbers, not the order of assignment.
  const std::string hex = "0A 00 1A 02 08 03 1A 06 08 00 10 00 10 02 22 00 22 04 08 04 10 01 32 04 08 04 10 02";
  EXPECT_EQ(Encode(p), hex);
  auto back = Decode<Ref<Res::GetShoreholdProcessResponseData>>(hex);
  EXPECT_EQ(back->Process->Get(0), 0);
  EXPECT_FALSE(back->ClaimStar->Get(0));
  EXPECT_TRUE(back->ClaimStar->Get(4));
  // An entry with just a key has no trace of its array, so an empty array comes back as null. Both
  // forms encode alike, which is why the second encoding below still matches.
  EXPECT_TRUE(back->StarPos->Get(3).IsNull());
  EXPECT_EQ(Elements(back->StarPos->Get(0)), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(Encode(back), hex);

  // Star positions arriving in two runs, plain then packed, form one array.
  auto runs = Decode<Ref<Res::GetShoreholdProcessResponseData>>("1A 08 08 05 10 01 12 02 02 03");
  // The entry has key 5, then the plain element 10 01, then the packed run 12 02 02 03. The second
  // run must add to the first and not replace it.
  EXPECT_EQ(Elements(runs->StarPos->Get(5)), (std::vector<int32_t>{1, 2, 3}));
  // Star positions refuse a repeated map; the other maps keep the later value.
  EXPECT_THROW(Decode<Ref<Res::GetShoreholdProcessResponseData>>("1A 02 08 03 1A 02 08 03"), DuplicateKeyError);
  // Both entries have key 1, with values 2 and then 3, so the map ends up with 3.
  EXPECT_EQ(Decode<Ref<Res::GetShoreholdProcessResponseData>>("12 04 08 01 10 02 12 04 08 01 10 03")->Star->Get(1), 3);
}

TEST(ServerProgressTest, RankStandingsDefeatsAndWrappers) {
  auto rank = New<Res::GetShoreholdRankInfoResponseData>(
      NewList<Ref<Res::GetShoreholdRankInfoItem>>({New<Res::GetShoreholdRankInfoItem>(100, 20, 3, 90, 45)}));
  // The five numbers fill fields 1 to 5 in argument order: 100 is 64, 20 is 14, 3 is 03, 90 is 5A
  // and 45 is 2D, ten bytes in total.
  EXPECT_EQ(Encode(rank), "0A 0A 08 64 10 14 18 03 20 5A 28 2D");
  EXPECT_EQ(
      Decode<Ref<Res::GetShoreholdRankInfoResponseData>>("0A 0A 08 64 10 14 18 03 20 5A 28 2D")->Data->at(0)->Index2,
      0);
  EXPECT_EQ(Decode<List<Ref<Res::GetShoreholdRankInfoItem>>>("0A 02 30 01 0A 00")->size(), 2u);
  // A null element cannot be expressed on the wire. Serializing has to fail, since skipping it
  // would silently shorten the standings.
  rank->Data->push_back(nullptr);
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(rank), NullReferenceError);

  auto defeats = New<Res::GetDefeatStatisticsResponseData>(New<OrderedMap<int32_t, int32_t>>());
  // An empty map writes nothing, so on the wire it looks the same as a map that was never set.
  EXPECT_EQ(Encode(defeats), "");
  defeats->Data->Set(7, 3);
  EXPECT_EQ(Encode(defeats), "0A 04 08 07 10 03");

  auto wrapper = New<M::DictionaryWrapper2>(New<OrderedMap<int32_t, List<float>>>());
  wrapper->Dictionary->Add(1, NewList<float>({0.5f}));
  wrapper->Dictionary->Add(0, NewList<float>());
  // Floats are four little-endian bytes under tag 15, so 0.5 becomes 00 00 00 3F. The second entry
  // has an empty list and still writes its zero key, as the star positions do.
  EXPECT_EQ(Encode(wrapper), "0A 07 08 01 15 00 00 00 3F 0A 02 08 00");
  EXPECT_THROW(Decode<Ref<M::DictionaryWrapper2>>("0A 02 08 01 0A 02 08 01"), DuplicateKeyError);
}

TEST(ServerProgressTest, ClaimAndUpdateRequests) {
  auto claim = New<Req::ShoreholdClaimRequestData>(4);
  EXPECT_EQ(Encode(claim), "08 04");
  claim->IsOffline = true;
  auto download = New<Req::ShoreholdClaimRequestData>(4, 2);
  // The second argument lands in field 3, tag 18. Field 2 keeps its default and is left out.
  EXPECT_EQ(Encode(download), "08 04 18 02");

  auto result = New<Req::UpdateLeaderBoardShoreholdRequestData>("n", "r", 12, 5, 300, false);
  result->Star = 2;
  result->StarPos = NewArray<int32_t>({0, 1});
  // 300 needs two varint bytes, AC 02. The false sixth argument leaves no field 6, so 28 is
  // followed by 38 for Star, and the star positions follow one by one under tag 40.
  const std::string hex = "0A 01 6E 12 01 72 18 0C 20 05 28 AC 02 38 02 40 00 40 01";
  EXPECT_EQ(Encode(result), hex);
  auto into = New<Req::UpdateLeaderBoardShoreholdRequestData>();
  into->StarPos = NewArray<int32_t>({9});
  // Decoding into a record that already has an array appends to it. The held 9 stays first, then
  // comes the plain 0 and the packed 1.
  EXPECT_EQ(Elements(DecodeInto(into, "40 00 42 01 01")->StarPos), (std::vector<int32_t>{9, 0, 1}));

  // Credentials are never part of the record's defaults.
  auto reset = New<Req::UpdateProcessAccountRequestData>();
  EXPECT_TRUE(reset->User.IsNull());
  EXPECT_TRUE(reset->Pass.IsNull());
  // An empty string is written with length 0, whereas a null string writes no field, as the next
  // record shows. The two must stay distinct on the wire.
  EXPECT_EQ(Encode(New<Req::UpdateProcessAccountRequestData>("", "", "n")), "0A 00 12 00 1A 01 6E");
  auto admin = New<Req::UpdateZDProcessAccountRequestData>(Str(), Str(), "n", 3, New<OrderedMap<int32_t, int32_t>>());
  admin->Processs->Set(1, 2);
  EXPECT_EQ(Encode(admin), "1A 01 6E 20 03 2A 04 08 01 10 02");
}

// One row of the request table. The encoding is kept as a function so that the record is built and
// serialized inside the loop, where a mismatch is reported under the row's name.
struct RequestCase {
  const char* name;
  std::function<Bytes()> encode;
  // Two-digit hex bytes separated by single spaces, exactly as Hex prints them. An empty string
  // means the record encodes to no bytes.
  std::string hex;
};

template <class R, class... A>
std::function<Bytes()> Make(A... args) {
  // The arguments are captured by value because the returned function is called after Make has
  // returned. References to its parameters would dangle by then.
  return [=] { return ConfigDataProtobufSerializer::Serialize(New<R>(args...)); };
}

TEST(ServerProgressTest, ArsenalRequests) {
  // Each row fixes which argument goes to which field number. Zeros and false leave gaps: buying
  // ammunition with (3, 9, false, 1) skips field 3 and goes from 10 09 straight to 20 01.
  const RequestCase cases[] = {
      {"buy weapon", Make<Req::BuyWeaponRequestData>(3, true), "08 03 10 01"},
      {"buy ammunition", Make<Req::BuyAmmoRequestData>(3, 9, false, 1), "08 03 10 09 20 01"},
      {"use ammunition", Make<Req::UseAmmoRequestData>(3, 12), "08 03 10 0C"},
      {"add ammunition", Make<Req::AddAmmoRequestData>(3, 10, 40, true), "08 03 10 0A 18 28 20 01"},
      {"equip weapon", Make<Req::EquipWeaponRequestData>(3), "08 03"},
      {"equip scope", Make<Req::EquipScopeRequestData>(3, 2), "08 03 10 02"},
      {"ad rate weapon", Make<Req::AdUpgradeRateWeaponRequestData>(3, 5), "08 03 10 05"},
      {"upgrade weapon as sent", Make<Req::UpgradeWeaponRequestData>(1, 5, true), "08 01 10 05 18 01"},
      {"upgrade all weapon", Make<Req::UpgradeAllWeaponRequestData>(1, true), "08 01 10 01"},
      {"unlock weapon upgrade", Make<Req::UnlockUpgradeWeaponRequestData>(1, 5, false, true), "08 01 10 05 20 01"},
      {"weapon level", Make<Req::UpgradeWeaponLevelRequestData>(1, true, true), "08 01 10 01 18 01"},
      {"buy turret", Make<Req::BuyTurretRequestData>(2, false), "08 02"},
      {"equip turret", Make<Req::EquipTurretRequestData>(2), "08 02"},
      {"ad rate turret", Make<Req::AdUpgradeRateTurretRequestData>(2), "08 02"},
      {"upgrade turret", Make<Req::UpgradeTurretRequestData>(2, true), "08 02 10 01"},
      {"upgrade all turret", Make<Req::UpgradeAllTurretRequestData>(2), "08 02"},
      {"unlock turret upgrade", Make<Req::UnlockUpgradeTurretRequestData>(2, true, false), "08 02 10 01"},
      {"ad rate supporter", Make<Req::AdUpgradeRateSupporterRequestData>(6), "08 06"},
      {"upgrade supporter", Make<Req::UpgradeSupporterRequestData>(6, false), "08 06"},
      {"unlock supporter upgrade", Make<Req::UnlockUpgradeSupporterRequestData>(6, true), "08 06 10 01"},
      {"more supporter", Make<Req::MoreSupporterRequestData>(E::BoosterType::RepairKit), "08 06"},
      {"upgrade all supporter", Make<Req::UpgradeAllSupporterRequestData>(6), "08 06"},
      {"all zero", [] { return ConfigDataProtobufSerializer::Serialize(New<Req::UnlockUpgradeWeaponRequestData>()); },
       ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.encode()), c.hex) << c.name;

  // The queued copy after an offline roll carries the outcome the client never sends.
  auto rolled = New<Req::UpgradeWeaponRequestData>(1, 5, true);
  // SS is not a constructor argument, so it is set afterwards. For the weapon it is field 4 and
  // adds 20 01 at the end.
  rolled->SS = true;
  EXPECT_EQ(Encode(rolled), "08 01 10 05 18 01 20 01");
  auto failed = New<Req::UpgradeTurretRequestData>(2, true);
  // For the turret upgrade, field 4 is FL and not SS. The same trailing 20 01 therefore means
  // something different in the two records.
  failed->FL = true;
  EXPECT_EQ(Encode(failed), "08 02 10 01 20 01");

  // Tag 18 is field 3, which is ZdScore here. The absent BuyType reads as 0.
  auto more = Decode<Ref<Req::MoreSupporterRequestData>>("08 06 18 0C");
  EXPECT_EQ(more->BuyType, 0);
  EXPECT_EQ(more->ZdScore, 12);
  // The varint 80 02 is 256. It must raise an overflow error and not be cut down to a small
  // booster value that looks valid.
  EXPECT_THROW(Decode<Ref<Req::MoreSupporterRequestData>>("08 80 02"), OverflowError);
  auto idOnly = Decode<Ref<Req::UpgradeWeaponRequestData>>("08 01");
  EXPECT_FALSE(idOnly->CashBy || idOnly->SS || idOnly->FL);
}

TEST(ServerProgressTest, BackpackAndSmallPurchases) {
  auto ticket = New<M::TicketInfo>(3, 2, static_cast<E::TicketState>(0), true);
  // IsNew is true here but adds no byte, so it is not part of the encoding and reads back as
  // false. The zero state is left out as an ordinary default.
  EXPECT_EQ(Encode(ticket), "08 03 10 02");
  auto ticketBack = Decode<Ref<M::TicketInfo>>("08 03 10 02 18 02");
  EXPECT_EQ(ticketBack->State, E::TicketState::Equipped);
  EXPECT_FALSE(ticketBack->IsNew);
  // A ticket state of 256 is out of range and refused, just like the booster type above.
  EXPECT_THROW(Decode<Ref<M::TicketInfo>>("18 80 02"), OverflowError);

  auto pack = New<Res::GetBackpackItemsResponseData>(NewList<Ref<M::TicketInfo>>({ticket}),
                                                     NewList<Ref<M::MaterialInfo>>({New<M::MaterialInfo>(1, 5, true)}));
  EXPECT_EQ(Encode(pack), "0A 04 08 03 10 02 12 04 08 01 10 05");
  auto packBack = Decode<Ref<Res::GetBackpackItemsResponseData>>("0A 04 08 03 10 02 12 04 08 01 10 05");
  EXPECT_FALSE(packBack->MaterialInfos->at(0)->IsNew);
  EXPECT_EQ(Decode<List<Ref<M::MaterialInfo>>>("0A 02 08 01 0A 02 08 02")->size(), 2u);

  auto sell = New<Req::SellAccessoriesRequestData>();
  sell->ObjectIDs = NewList<Str>({"", "x"});
  // An empty id is a real element and is written as 0A 00. A null id, added further down, has no
  // encoding and raises an argument error.
  EXPECT_EQ(Encode(sell), "0A 00 0A 01 78");
  auto into = New<Req::SellAccessoriesRequestData>();
  into->ObjectIDs = NewList<Str>({"a"});
  // Repeated strings append to the list already held, and the empty string keeps its place between
  // "a" and "x".
  EXPECT_EQ(*DecodeInto(into, "0A 00 0A 01 78")->ObjectIDs, (std::vector<Str>{"a", "", "x"}));
  sell->ObjectIDs->push_back(Str());
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(sell), ArgumentError);

  auto upgrade = New<Req::UpgradeAccessoryRequestData>();
  upgrade->ItemID = 4;
  upgrade->ObjectID = "";
  // An empty list leaves nothing on the wire, so it reads back as null. ObjectID is a plain
  // string, and its empty value is kept as 12 00.
  upgrade->ConsumeIds = NewList<Str>();
  EXPECT_EQ(Encode(upgrade), "08 04 12 00");
  EXPECT_TRUE(Decode<Ref<Req::UpgradeAccessoryRequestData>>("08 04 12 00")->ConsumeIds.IsNull());

  auto equip = New<Req::EquipAccessoryRequestData>(4, "o", 7, true, "");
  EXPECT_EQ(Encode(equip), "08 04 12 01 6F 18 07 20 01 2A 00");

  auto materials = New<Req::BuyMaterialUpgradeRequestData>();
  materials->Materials = New<OrderedMap<int32_t, int32_t>>();
  materials->Materials->Set(0, 0);
  // The entry for key 0 and amount 0 has no content, yet its empty frame 0A 00 keeps it in the
  // map.
  EXPECT_EQ(Encode(materials), "0A 00");
  // A material listed twice takes the later amount, 5. The amounts are neither added up nor
  // refused.
  EXPECT_EQ(Decode<Ref<Req::BuyMaterialUpgradeRequestData>>("0A 04 08 02 10 01 0A 04 08 02 10 05")->Materials->Get(2),
            5);

  // The energy purchase's Action goes in its JSON body only.
  EXPECT_EQ(Encode(New<Req::BuyEnergyRequestData>("Menu")), "");
  // These bytes are the text "Menu" in field 1. The reader passes over them, and Action stays
  // null.
  EXPECT_TRUE(Decode<Ref<Req::BuyEnergyRequestData>>("0A 04 4D 65 6E 75")->Action.IsNull());
  EXPECT_EQ(ser::ToJson(New<Req::BuyEnergyRequestData>("Menu")), R"({"Action":"Menu"})");
  EXPECT_EQ(ser::FromJson<Ref<Req::BuyEnergyRequestData>>(R"({"Action":"Game"})")->Action, Str("Game"));
  auto buyTicket = New<Req::BuyTicketRequestData>();
  buyTicket->TicketID = 2;
  buyTicket->Amount = 3;
  buyTicket->SupporterLevel = 1;
  // Amount is field 3 and SupporterLevel field 4. Field 2 is not set here, so the tags go from 08
  // to 18.
  EXPECT_EQ(Encode(buyTicket), "08 02 18 03 20 01");
  EXPECT_EQ(Encode(New<Req::EquipTicketRequestData>(2)), "08 02");
  auto cash = New<Req::UpdateCashRequestData>();
  cash->cashID = 4;
  EXPECT_EQ(Encode(cash), "08 04");
}

}  // namespace
