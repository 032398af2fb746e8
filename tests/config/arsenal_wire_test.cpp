// Byte layouts of the arsenal records: the cases where a record's wire form differs from the
// plain rules (byte enums, date-times, map entry forms, arrays, unpacked lists, defaults).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
namespace Enums = Korvane::ConfigData::Enums;
using namespace config_test;

namespace {

// Zero point of the date-time encoding: times are written as an offset from here, so this value
// itself becomes a message of length zero ("2200" in the turret rows).
DateTime Epoch() { return DateTime(DateTime::UnixEpochTicks); }

// Copies a map's entries in its own enumeration order, so comparisons check position as well as
// content. The map must not be null, since it is dereferenced; tests that expect a null map check
// that separately.
template <class K, class V>
std::vector<std::pair<K, V>> Pairs(const Map<K, V>& map) {
  std::vector<std::pair<K, V>> out;
  for (auto e : *map) out.emplace_back(e.Key, e.Value);
  return out;
}

// Copies a list or an array into a vector so both compare the same way. The copy is a snapshot: to
// see a later decode through an old reference, call this after the decode. A null reference is not
// allowed.
template <class C>
std::vector<typename C::value_type> Items(const Ref<C>& c) {
  return std::vector<typename C::value_type>(c->begin(), c->end());
}

}  // namespace

// ------------------------------------------------------------------ weapons

TEST(ArsenalWire, WeaponWrites) {
  // Each row pairs an encoder with the exact hex it must give. A field starts with its tag, number
  // times 8 plus wire type: 0x50 is 80, so field 10 as a varint, and "5007" is a GunType of 7.
  ExpectHexTable({
      {"empty weapon", [] { return Encode(New<Weapon>()); }, ""},
      {"gun type is a byte",
       [] {
         auto w = New<Weapon>();
         w->GunType = 7;
         return Encode(w);
       },
       "5007"},
      {"int32 arrays unpacked with zeros",
       [] {
         // Arrays repeat the tag for each element instead of packing them, and zeros are kept:
         // 0x78 is field 15, giving "7800" and "7805". The two-byte tag b801 is 184, field 23.
         auto w = New<Weapon>();
         w->UnlockByOtherWeapons = NewArray<int32_t>({0, 5});
         w->OfferRequire = NewArray<int32_t>({0});
         return Encode(w);
       },
       "7800"
       "7805"
       "b80100"},
      {"skill list",
       [] {
         auto w = New<Weapon>();
         w->SkillTypes = NewList<Enums::SkillType>({Enums::SkillType::Head, Enums::SkillType::Fire});
         return Encode(w);
       },
       "d80101"
       "d8010c"},
      {"inline map omits zero key and value",
       [] {
         // In this entry form key and value follow the plain rule for zero. Entry 0 to 3 shrinks
         // to "1003", value only, and entry 4 to 0 shrinks to "0804", key only; each is 2 bytes
         // long behind tag 8202, field 32.
         auto w = New<Weapon>();
         w->UnlockAccessoryType = NewMap<int32_t, int32_t>();
         w->UnlockAccessoryType->Add(0, 3);
         w->UnlockAccessoryType->Add(4, 0);
         return Encode(w);
       },
       "820202"
       "1003"
       "820202"
       "0804"},
      {"ammunition kind",
       [] {
         auto a = New<Ammo>();
         a->AmmoType = Enums::AmmoType::Grenade;
         a->Name = Str("");
         return Encode(a);
       },
       "080c"
       "1a00"},
      {"bare weapon list",
       [] {
         // A list with no enclosing record is written as repeated field 1. The member-less weapon
         // still takes "0a00", so the number and positions of the elements survive.
         auto second = New<Weapon>();
         second->Id = 3;
         return Encode(NewList<Ref<Weapon>>({New<Weapon>(), second}));
       },
       "0a00"
       "0a020803"},
  });
}

TEST(ArsenalWire, WeaponReads) {
  // Entries arrive as 4 to 1, then a value 3 without a key, then 4 to 5. The missing key reads as
  // 0, and the repeated key overwrites its value while keeping its first position, hence {4, 5},
  // {0, 3}. The closing "0805" belongs to the weapon and sets Id.
  auto w = Decode<Ref<Weapon>>(
      "820204"
      "0804"
      "1001"
      "820202"
      "1003"
      "820204"
      "0804"
      "1005"
      "0805");
  ASSERT_TRUE(w->UnlockAccessoryType);
  EXPECT_EQ(Pairs(w->UnlockAccessoryType), (std::vector<std::pair<int32_t, int32_t>>{{4, 5}, {0, 3}}));
  EXPECT_EQ(w->Id, 5);

  // Decoding into an existing record appends to what it holds, and accepts both the packed run
  // "7a020203" and the single element "7800". The second reference to the array is taken first, to
  // show that the decoder puts a new array in the member and leaves the old object at {1}.
  auto held = New<Weapon>();
  held->UnlockByOtherWeapons = NewArray<int32_t>({1});
  auto array = held->UnlockByOtherWeapons;
  DecodeInto(held,
             "7a020203"
             "7800");
  EXPECT_EQ(Items(held->UnlockByOtherWeapons), (std::vector<int32_t>{1, 2, 3, 0}));
  EXPECT_EQ(Items(array), (std::vector<int32_t>{1}));  // arrays are rebuilt, not grown

  // The varint ac02 is 0x2c + 2 * 128 = 300, which does not fit the byte behind GunType, so
  // reading must throw instead of truncating.
  EXPECT_THROW(Decode<Ref<Weapon>>("50ac02"), OverflowError);
  EXPECT_THROW(Decode<Ref<Ammo>>("08ac02"), OverflowError);
  EXPECT_EQ(Decode<Ref<Ammo>>("080c")->AmmoType, Enums::AmmoType::Grenade);
  // This ten-byte varint is -1, and it is accepted as 255, although 300 is rejected just above. A
  // replacement range check has to keep that exception.
  EXPECT_EQ(Decode<Ref<Ammo>>("08ffffffffffffffffff01")->AmmoType, static_cast<Enums::AmmoType>(255));
  EXPECT_TRUE(Decode<List<Ref<Weapon>>>("")->empty());
}

// ------------------------------------------------------------------ owned items and date-times

TEST(ArsenalWire, DateTimes) {
  // Encodes a turret with nothing but its time set, so each expected string is field 4 (tag 0x22),
  // its length, and the date-time message.
  auto turretAt = [](DateTime t) {
    auto turret = New<TurretInfo>();
    turret->UpgradeTime = t;
    return Encode(turret);
  };
  // A date-time is a zigzag offset from the epoch (field 1) and a unit (field 2): 0 days, 1 hours,
  // 2 minutes, 3 seconds, 4 milliseconds, 5 ticks. The largest unit that divides the offset
  // exactly is chosen: 90 minutes is not whole hours, so it is 90 in unit 2, zigzag 180, bytes
  // b401. Unit 15 marks the extremes, with -1 (byte 01) for the minimum and 1 (byte 02) for the
  // maximum. A new ArmorInfo holds the minimum and still writes it.
  ExpectHexTable({
      {"smallest instant still written", [] { return Encode(New<ArmorInfo>()); },
       "2204"
       "0801"
       "100f"},
      {"epoch", [&] { return turretAt(Epoch()); }, "2200"},
      {"one day", [&] { return turretAt(Epoch().AddDays(1)); },
       "2202"
       "0802"},
      {"one day before", [&] { return turretAt(Epoch().AddDays(-1)); },
       "2202"
       "0801"},
      {"hours", [&] { return turretAt(Epoch().AddHours(3)); },
       "2204"
       "0806"
       "1001"},
      {"minutes", [&] { return turretAt(Epoch().AddMinutes(90)); },
       "2205"
       "08b401"
       "1002"},
      {"seconds", [&] { return turretAt(Epoch().AddSeconds(61)); },
       "2204"
       "087a"
       "1003"},
      {"milliseconds", [&] { return turretAt(Epoch().AddMilliseconds(1500)); },
       "2205"
       "08b817"
       "1004"},
      {"ticks", [&] { return turretAt(Epoch().AddTicks(1)); },
       "2204"
       "0802"
       "1005"},
      {"largest instant", [&] { return turretAt(DateTime::MaxValue()); },
       "2204"
       "0802"
       "100f"},
      {"supporter", [] { return Encode(New<SupporterInfo>(1, 2, 0.0f, Epoch())); },
       "0801"
       "1002"
       "2200"},
      {"weapon times",
       [] {
         auto w = New<WeaponInfo>();
         // Every time is its own field 4 message. The epoch has no content but still takes "2200",
         // which keeps it lined up as the first element.
         w->UpgradeTime = NewList<DateTime>({Epoch(), DateTime::MinValue()});
         return Encode(w);
       },
       "2200"
       "2204"
       "0801"
       "100f"},
  });
  EXPECT_EQ(Decode<Ref<ArmorInfo>>("2204"
                                   "0801"
                                   "100f")
                ->UpgradeTime,
            DateTime::MinValue());
  EXPECT_EQ(Decode<Ref<TurretInfo>>("2204"
                                    "0802"
                                    "100f")
                ->UpgradeTime,
            DateTime::MaxValue());
  // Offset 6 is zigzag for 3 and unit 1 is hours, so the time is the epoch plus three hours.
  // "1005" outside the message sets Level, although field 2 inside the message means the unit.
  auto read = Decode<Ref<TurretInfo>>(
      "1005"
      "2204"
      "0806"
      "1001");
  EXPECT_EQ(read->Level, 5);
  EXPECT_EQ(read->UpgradeTime, Epoch().AddHours(3));
  // The encoded message holds only an offset and a unit, so no kind can be recovered and the
  // result is Unspecified.
  EXPECT_EQ(read->UpgradeTime.Kind(), DateTimeKind::Unspecified);
  // A universal reading of the same instant is the end of the upgrade.
  EXPECT_EQ(read->GetLevel(Epoch().AddHours(3).WithKind(DateTimeKind::Utc)), 5);
}

TEST(ArsenalWire, OwnedItemFields) {
  ExpectHexTable({
      {"float list keeps zero",
       [] {
         auto w = New<WeaponInfo>();
         // Zero rates are kept as elements: tag 0x45 is field 8 with four little-endian bytes, so
         // 1.5 is 0000c03f.
         w->UpgradeRate = NewList<float>({0.0f, 1.5f});
         return Encode(w);
       },
       "4500000000"
       "450000c03f"},
      {"state zero is not written",
       [] {
         auto w = New<WeaponInfo>();
         // A zero state is dropped like a plain default, which leaves only Level, field 9, as
         // "4802".
         w->WeaponState = static_cast<Enums::WeaponState>(0);
         w->Level = 2;
         return Encode(w);
       },
       "4802"},
      {"ammunition amounts inline",
       [] {
         auto w = New<WeaponInfo>();
         // Same entry form as the weapon's UnlockAccessoryType: 0 to 5 keeps only its value and 9
         // to 0 only its key.
         w->AmmoAmount = NewMap<int32_t, int32_t>();
         w->AmmoAmount->Add(0, 5);
         w->AmmoAmount->Add(9, 0);
         return Encode(w);
       },
       "2a02"
       "1005"
       "2a02"
       "0809"},
      {"booster",
       [] { return Encode(New<BoosterInfo>(Enums::BoosterType::Respawn, 3, Enums::BoosterState::Equipped)); },
       "0811"
       "1003"
       "1802"},
  });
  // Unlike the array case in WeaponReads, the reference taken before decoding must see the new
  // elements, because the decoder adds to the existing list object. Both the packed run 1, 2 and
  // the single 0 land after the original 4.
  auto held = New<WeaponInfo>();
  held->AccessoryLevel = NewList<int32_t>({4});
  auto list = held->AccessoryLevel;
  DecodeInto(held,
             "1a020102"
             "1800");
  EXPECT_EQ(Items(list), (std::vector<int32_t>{4, 1, 2, 0}));  // lists grow in place
  // The reverse of the inline rows above: an omitted key or value is read back as 0, so no entry
  // is lost.
  EXPECT_EQ(Pairs(Decode<Ref<WeaponInfo>>("2a02"
                                          "1005"
                                          "2a02"
                                          "0809")
                      ->AmmoAmount),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {9, 0}}));
  // 8002 is 2 * 128 = 256, the first value beyond a byte, so this and the next line test the limit
  // exactly.
  EXPECT_THROW(Decode<Ref<WeaponInfo>>("108002"), OverflowError);
  EXPECT_THROW(Decode<Ref<BoosterInfo>>("088002"), OverflowError);
}

// ------------------------------------------------------------------ armour, boosters, medals

TEST(ArsenalWire, ArmourBoostersMedals) {
  ExpectHexTable({
      {"armour attribute tag gap",
       [] {
         // PVEBirdReduce has field number 16, the first to need a two-byte tag: 16 * 8 = 128 is
         // written as 8001.
         auto a = New<ArmorAttribute>();
         a->PVEBirdReduce = 5;
         return Encode(a);
       },
       "8001"
       "05"},
      {"booster type zero",
       [] {
         auto b = New<Booster>();
         b->Id = 2;
         return Encode(b);
       },
       "0802"},
      {"price map key zero and null value",
       [] {
         auto b = New<Booster>();
         // The prices omit a zero key, so offer 0 is only its value message. A null offer is an
         // entry with a key and no value: "3202" followed by "0805".
         b->BuyInfoWithLevel = NewMap<int32_t, Ref<BuyInfo>>();
         auto offer = New<BuyInfo>();
         offer->Amount = 2;
         b->BuyInfoWithLevel->Add(0, offer);
         b->BuyInfoWithLevel->Add(5, Ref<BuyInfo>());
         return Encode(b);
       },
       "3204"
       "1202"
       "3002"
       "3202"
       "0805"},
      {"affect is an int32",
       [] {
         auto b = New<Booster>();
         // Affect and BoosterShowType look alike on the wire here, both being 2, but their ranges
         // differ when read: further down, Affect accepts 300 while BoosterShowType throws at 256.
         b->Affect = Enums::Affect::Mark;
         b->BoosterShowType = Enums::BoosterShowType::ShoreHold;
         return Encode(b);
       },
       "3802"
       "4002"},
      {"medal", [] { return Encode(New<D_Medal>(11, Str(""), 3, 0, 0, 0, 1)); },
       "080b"
       "1200"
       "1803"
       "3801"},
  });
  // Tags 0x68, 0x70 and 0x78 are fields 13 to 15, and their values must not end up in BirdReduce.
  // HeadReduce arrives last, after field 16, so reading does not depend on field order.
  auto armour = Decode<Ref<ArmorAttribute>>(
      "6801"
      "7002"
      "7803"
      "8001"
      "05"
      "0804");
  EXPECT_EQ(armour->PVEBirdReduce, 5);
  EXPECT_EQ(armour->HeadReduce, 4);
  EXPECT_EQ(armour->BirdReduce, 0);

  // Four entries give three pairs: key 5 comes twice, and its second Amount, 9, replaces the first
  // without moving it. Key 1 has no value and reads as null, and the zero-length entry "3200"
  // becomes key 0 with null.
  auto booster = Decode<Ref<Booster>>(
      "3206"
      "0805"
      "1202"
      "3001"
      "3202"
      "0801"
      "3206"
      "0805"
      "1202"
      "3009"
      "3200");
  auto pairs = Pairs(booster->BuyInfoWithLevel);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].first, 5);
  EXPECT_EQ(pairs[0].second->Amount, 9);
  EXPECT_EQ(pairs[1].first, 1);
  EXPECT_FALSE(pairs[1].second);
  EXPECT_EQ(pairs[2].first, 0);
  EXPECT_FALSE(pairs[2].second);

  // Affect is read as a full int32, so 300 is kept even though it would overflow the byte enums
  // tested next.
  EXPECT_EQ(Decode<Ref<Booster>>("40ac02")->Affect, static_cast<Enums::Affect>(300));
  EXPECT_THROW(Decode<Ref<Booster>>("208002"), OverflowError);
  EXPECT_THROW(Decode<Ref<Booster>>("388002"), OverflowError);
  EXPECT_THROW(Decode<Ref<D_Medal>>("088002"), OverflowError);

  // A list may mix one packed run with single elements; the same three numbers sent one by one
  // must give an equal list.
  auto packed = Decode<Ref<ArmorTypeConfig>>(
      "0a020102"
      "0803"
      "1a00");
  auto unpacked = Decode<Ref<ArmorTypeConfig>>(
      "0801"
      "0802"
      "0803"
      "1a00");
  EXPECT_EQ(Items(packed->Heads), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Items(unpacked->Heads), Items(packed->Heads));
  // A field that never appears leaves its list null, whereas "1a00", a packed run of length zero,
  // creates an empty list. Callers can tell the two apart.
  EXPECT_FALSE(packed->Bodys);
  EXPECT_TRUE(packed->All->empty());
}

// ------------------------------------------------------------------ turrets and supporters

TEST(ArsenalWire, TurretsAndSupporters) {
  ExpectHexTable({
      {"lock flags",
       [] {
         auto t = New<Turret>();
         t->LockByOtherTurret = true;
         return Encode(t);
       },
       "8001"
       "01"},
      {"stepped map zero entry",
       [] {
         auto c = New<BuyMoreSupporterConfig>();
         // With both zeros omitted the entry has no content, yet "5a00" must still be written or
         // the pair 0 to 0 would be lost. Tag c001 is 192, field 24.
         c->BzkAmountWithScore = NewMap<int32_t, int32_t>();
         c->BzkAmountWithScore->Add(0, 0);
         c->GoldPurchaseAirdrop = 4;
         return Encode(c);
       },
       "5a00"
       "c00104"},
      {"supporter kind",
       [] {
         auto s = New<Supporter>();
         s->BoosterType = Enums::BoosterType::Airdrop;
         return Encode(s);
       },
       "200f"},
  });
  auto turret = Decode<Ref<Turret>>(
      "72020102"
      "7003");
  EXPECT_EQ(Items(turret->UnlockByOtherTurrets), (std::vector<int32_t>{1, 2, 3}));
  // The empty entry creates 0 to 0, the next adds 10 to 2, and the last, with no key, overwrites
  // key 0 with 7. Key 0 keeps its first place.
  auto config = Decode<Ref<BuyMoreSupporterConfig>>(
      "5a00"
      "5a04"
      "080a"
      "1002"
      "5a02"
      "1007");
  EXPECT_EQ(Pairs(config->BzkAmountWithScore), (std::vector<std::pair<int32_t, int32_t>>{{0, 7}, {10, 2}}));
  // The lookup for 3 lands on the entry of key 0, so a result of 7 also confirms that the
  // overwritten value is the one in use.
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo(config->BzkAmountWithScore, 3, 0), 7);
  EXPECT_THROW(Decode<Ref<Supporter>>("208002"), OverflowError);
}

// ------------------------------------------------------------------ tickets and materials

TEST(ArsenalWire, TicketsAndMaterials) {
  ExpectHexTable({
      {"empty material attribute",
       [] {
         auto m = New<Material>();
         // An attribute that is present but has no members set is written with length zero as
         // "2a00", so a reader can tell it from a missing one.
         m->MaterialAttribute = New<MaterialAttribute>();
         return Encode(m);
       },
       "2a00"},
      {"gold price map inline",
       [] {
         auto m = New<Material>();
         m->GoldUpgradeItemWithLevel = NewMap<int32_t, int32_t>();
         // Key 0 is omitted, which leaves the value 30 (0x1e) as field 2 of the entry.
         m->GoldUpgradeItemWithLevel->Add(0, 30);
         return Encode(m);
       },
       "4a02"
       "101e"},
      {"ticket skips tag 4",
       [] {
         // The null strings and the null price map write nothing. The member-less attribute takes
         // field 5, which follows the name in field 2, and the final true is field 8.
         auto t = New<Ticket>(1, Str("T"), Str(), New<TicketAttribute>(), Map<int32_t, Ref<BuyInfo>>(), Str(), true);
         return Encode(t);
       },
       "0801"
       "120154"
       "2a00"
       "4001"},
  });
  // The same tag 0x08 occurs inside the attribute and after it. The length byte bounds the nested
  // message, so its 1 stays there and only the outer 7 becomes Id.
  auto material = Decode<Ref<Material>>(
      "2a02"
      "0801"
      "0807");
  ASSERT_TRUE(material->MaterialAttribute);
  EXPECT_EQ(material->Id, 7);

  // The second entry for key 5 replaces Amount 1 with 2 and keeps its place before key 10, whose
  // value is an empty offer.
  auto ticket = Decode<Ref<Ticket>>(
      "3206"
      "0805"
      "1202"
      "3001"
      "3204"
      "080a"
      "1200"
      "3206"
      "0805"
      "1202"
      "3002");
  auto pairs = Pairs(ticket->BuyInfoWithLevel);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, 5);
  EXPECT_EQ(pairs[0].second->Amount, 2);
  EXPECT_EQ(pairs[1].first, 10);

  auto types = Decode<Ref<TicketTypeConfig>>(
      "0a020102"
      "0803"
      "1200");
  EXPECT_EQ(Items(types->Sniper), (std::vector<int32_t>{1, 2, 3}));
  // The packed run of length zero must create a list; a null one could not be dereferenced by
  // Items.
  EXPECT_EQ(Items(types->Shorehold), (std::vector<int32_t>{}));
}

// ------------------------------------------------------------------ quality accessories

TEST(ArsenalWire, Accessories) {
  ExpectHexTable({
      {"float arrays unpacked with zeros",
       [] {
         // Float elements are written one by one and keep their zeros; the null array and the
         // array without elements both write nothing.
         return Encode(New<AccessoryPoint>(NewArray<float>({0.0f, 2.5f}), Array<float>(), NewArray<float>()));
       },
       "0d00000000"
       "0d00002040"},
      {"nested option rates use the pair form",
       [] {
         auto a = New<AccessoryAttribute>();
         // Nested maps use the pair form, which writes zero keys and values explicitly: the inner
         // 0 to 0.5 is "0800" and then 150000003f. A null inner map leaves only its outer key, as
         // for key 2.
         a->OptionRate = NewMap<int32_t, Map<int32_t, float>>();
         auto line = NewMap<int32_t, float>();
         line->Add(0, 0.5f);
         a->OptionRate->Add(1, line);
         a->OptionRate->Add(2, Map<int32_t, float>());
         return Encode(a);
       },
       "aa010b"
       "0801"
       "1207"
       "0800"
       "150000003f"
       "aa0102"
       "0802"},
      {"cash table zeros",
       [] {
         auto c = New<AccessoryConfig>();
         c->MuzzleCash = NewMap<int32_t, Map<int32_t, int32_t>>();
         auto inner = NewMap<int32_t, int32_t>();
         // Zeros at both levels stay visible here: outer key "0800", then a 4-byte inner entry
         // with key and value. The inline form would have dropped all three.
         inner->Add(0, 0);
         c->MuzzleCash->Add(0, inner);
         return Encode(c);
       },
       "2a08"
       "0800"
       "1204"
       "0800"
       "1000"},
      {"accessory item maps",
       [] {
         // The two maps of this record follow different rules. The attribute entry omits its zero
         // key and is just "1200", while the id list entry writes "0800" and then one field 2 per
         // id, 0 included. The null list for quality 2 leaves only the key.
         auto item = New<AccessoryItem>();
         item->specialAttributesByQuality = NewMap<int32_t, Ref<SpecialAccessoryAttributes>>();
         item->specialAttributesByQuality->Add(0, New<SpecialAccessoryAttributes>());
         item->WeaponIdsByQuality = NewMap<int32_t, List<int32_t>>();
         item->WeaponIdsByQuality->Add(0, NewList<int32_t>({0, 7}));
         item->WeaponIdsByQuality->Add(2, List<int32_t>());
         return Encode(item);
       },
       "7a02"
       "1200"
       "8201060800"
       "1000"
       "1007"
       "82010208"
       "02"},
      {"range", [] { return Encode(New<FRangeConfig>(-1.0f, 0.0f)); }, "0d000080bf"},
  });
  // A packed run of 8 bytes holds two floats, 0 and 2.5, which are appended after the element
  // already present.
  auto point = New<AccessoryPoint>();
  point->QualityLevel = NewArray<float>({1.0f});
  DecodeInto(point,
             "0a08"
             "00000000"
             "00002040");
  EXPECT_EQ(Items(point->QualityLevel), (std::vector<float>{1.0f, 0.0f, 2.5f}));

  // A repeated quality replaces the earlier value: the empty attributes give way to a PVEDamage of
  // 0x14 = 20, and one entry remains.
  auto item = Decode<Ref<AccessoryItem>>(
      "7a04"
      "0802"
      "1200"
      "7a06"
      "0802"
      "12021014"
      "0801");
  auto special = Pairs(item->specialAttributesByQuality);
  ASSERT_EQ(special.size(), 1u);
  EXPECT_EQ(special[0].first, 2);
  EXPECT_EQ(special[0].second->PVEDamage, 20);
  // In the same record, a repeated quality in the id lists is an error and not an overwrite. Keep
  // this difference when changing map reading.
  EXPECT_THROW(Decode<Ref<AccessoryItem>>("82010408021000"
                                          "82010408021001"),
               DuplicateKeyError);
  // Ids are written one by one, but a packed run inside the entry must be read as well.
  auto packedIds = Decode<Ref<AccessoryItem>>(
      "8201060802"
      "12020304");
  EXPECT_EQ(Items(packedIds->WeaponIdsByQuality->Get(2)), (std::vector<int32_t>{3, 4}));

  auto emptyInner = Decode<Ref<AccessoryAttribute>>(
      "aa0102"
      "0803");
  EXPECT_FALSE(emptyInner->OptionRate->Get(3));
  EXPECT_THROW(Decode<Ref<AccessoryAttribute>>("aa0102"
                                               "0803"
                                               "aa0102"
                                               "0803"),
               DuplicateKeyError);
  // The outer key is unique here and the inner key 2 is repeated, so duplicates are rejected at
  // both levels of the nested map.
  EXPECT_THROW(Decode<Ref<AccessoryAttribute>>("aa0114"
                                               "0801"
                                               "1207"
                                               "0802"
                                               "1500000000"
                                               "1207"
                                               "0802"
                                               "1500000000"),
               DuplicateKeyError);
  // UpgradeExp is of the overwriting kind: key 21 arrives with 100 and then 101, and the last
  // value stays.
  auto exp = Decode<Ref<AccessoryConfig>>(
      "1a04"
      "0815"
      "1064"
      "1a04"
      "0815"
      "1065");
  EXPECT_EQ(Pairs(exp->UpgradeExp), (std::vector<std::pair<int32_t, int32_t>>{{21, 101}}));
}

// ------------------------------------------------------------------ weapon classes, slots, skills

TEST(ArsenalWire, SkillsAndSlots) {
  ExpectHexTable({
      {"default skill effect writes its -1 members", [] { return Encode(New<SkillEffect>()); },
       "28ffffffffffffffffff01"
       "30ffffffffffffffffff01"
       "5d000080bf"
       "65000080bf"
       "6d000080bf"},
      {"zero members of a skill effect are kept",
       [] {
         // These five members start at -1, not 0, so a zero carries meaning and must be written;
         // if it were left out, the reader would restore -1.
         auto e = New<SkillEffect>();
         e->ArmorHead = 0;
         e->ArmorBody = 0;
         e->ReloadTime = 0.0f;
         e->FiringRate = 0.0f;
         e->Inaccuracy = 0.0f;
         return Encode(e);
       },
       "2800"
       "3000"
       "5d00000000"
       "6500000000"
       "6d00000000"},
      {"skill tiers keyed by skill",
       [] {
         auto c = New<WeaponSkillConfig>();
         // A skill with a null tier list writes only its key, whereas one member-less tier adds
         // "1200". The zero skill is written as "0800", since this is the pair form.
         c->SkillConfigs = NewMap<Enums::SkillType, List<Ref<WeaponSkillRequire>>>();
         c->SkillConfigs->Add(Enums::SkillType::Head, {});
         c->SkillConfigs->Add(static_cast<Enums::SkillType>(0),
                              NewList<Ref<WeaponSkillRequire>>({New<WeaponSkillRequire>()}));
         c->ExplosionSkills = NewList<Enums::SkillType>({Enums::SkillType::Revenger});
         return Encode(c);
       },
       "0a02"
       "0801"
       "0a04"
       "0800"
       "1200"
       "2805"},
      {"medal requirements in pair form",
       [] {
         auto r = New<WeaponSkillRequire>();
         r->Requires = NewMap<Enums::MedalType, int32_t>();
         r->Requires->Add(static_cast<Enums::MedalType>(0), 0);
         return Encode(r);
       },
       "1204"
       "0800"
       "1000"},
      {"slot arrays",
       [] {
         auto s = New<SlotConfig>();
         // Bets is assigned first but appears last: output goes by field number, WinRates being 4
         // and Bets 6.
         s->Bets = NewArray<int32_t>({0, 2});
         s->WinRates = NewArray<float>({0.0f});
         return Encode(s);
       },
       "2500000000"
       "3000"
       "3002"},
      {"class list keeps zero",
       [] {
         auto w = New<WeaponTypeConfig>();
         // A list holding a zero writes "0800", and the list without elements next to it writes
         // nothing.
         w->Primaries = NewList<int32_t>({0});
         w->VipItems = NewList<int32_t>();
         return Encode(w);
       },
       "0800"},
  });
  auto effect = Decode<Ref<SkillEffect>>("");
  EXPECT_EQ(effect->ArmorHead, -1);
  EXPECT_EQ(effect->ArmorBody, -1);
  EXPECT_EQ(effect->ReloadTime, -1.0f);
  EXPECT_EQ(effect->FiringRate, -1.0f);
  EXPECT_EQ(effect->Inaccuracy, -1.0f);
  EXPECT_EQ(effect->Time, 0);
  // Only fields 5 and 12 are present, so their explicit zeros replace the default while ArmorBody,
  // not mentioned, stays at -1.
  auto kept = Decode<Ref<SkillEffect>>(
      "2800"
      "6500000000");
  EXPECT_EQ(kept->ArmorHead, 0);
  EXPECT_EQ(kept->FiringRate, 0.0f);
  EXPECT_EQ(kept->ArmorBody, -1);

  auto slots = Decode<Ref<SlotConfig>>(
      "32020102"
      "3003");
  EXPECT_EQ(Items(slots->Bets), (std::vector<int32_t>{1, 2, 3}));
  // A key with no tiers reads as a null list. In the packed run, ff01 is 127 + 128 = 255, the
  // largest value a byte enum can take, and it is accepted although it has no named member.
  auto config = Decode<Ref<WeaponSkillConfig>>(
      "0a02"
      "0805"
      "1a0303ff01");
  EXPECT_FALSE(config->SkillConfigs->Get(Enums::SkillType::Revenger));
  EXPECT_EQ(Items(config->SlowSkills),
            (std::vector<Enums::SkillType>{Enums::SkillType::Bird, static_cast<Enums::SkillType>(255)}));
  EXPECT_THROW(Decode<Ref<WeaponSkillConfig>>("0a020805"
                                              "0a020805"),
               DuplicateKeyError);
  // The byte limit applies to map keys too: 256 as a medal key throws.
  EXPECT_THROW(Decode<Ref<WeaponSkillRequire>>("1205"
                                               "088002"
                                               "1001"),
               OverflowError);
  // The two entries differ in value, so it is the repeated key alone that causes the error.
  EXPECT_THROW(Decode<Ref<WeaponSkillRequire>>("1a04"
                                               "0801"
                                               "1001"
                                               "1a04"
                                               "0801"
                                               "1002"),
               DuplicateKeyError);
  EXPECT_FALSE(Decode<Ref<WeaponTypeConfig>>("")->Primaries);
}

// ------------------------------------------------------------------ ceilings, power, gun prices

TEST(ArsenalWire, CeilingsPowerPrices) {
  ExpectHexTable({
      {"zero ceiling", [] { return Encode(New<MaximumStats>()); }, ""},
      {"present empty weight",
       [] {
         auto p = New<PowerConfig>();
         // A weight that is present with nothing set still writes "0a00", and the read below turns
         // that back into an object, not null.
         p->MArmorPiercing = New<PointConfig>();
         return Encode(p);
       },
       "0a00"},
      {"price tree entries",
       [] {
         auto g = New<GunPriceSystem>();
         // Both price maps write their keys even when zero, then one field 2 per element: the
         // float 0 takes five bytes, the int 0 takes "1000". A level without a list leaves only
         // its key.
         g->LevelUpradeTree = NewMap<int32_t, List<float>>();
         g->LevelUpradeTree->Add(3, {});
         g->LevelUpradeTree->Add(4, NewList<float>({0.0f}));
         g->CashUpradeBase = NewMap<int32_t, List<int32_t>>();
         g->CashUpradeBase->Add(0, NewList<int32_t>({0}));
         g->WeaponUpradeLevels = NewList<float>({1.0f});
         return Encode(g);
       },
       "2202"
       "0803"
       "2207"
       "0804"
       "1500000000"
       "2a04"
       "0800"
       "1000"
       "450000803f"},
  });
  auto stats = Decode<Ref<MaximumStatsConfig>>("");
  EXPECT_FALSE(stats->Primaries);
  EXPECT_FALSE(stats->Turret);
  EXPECT_EQ(stats->LevelRequire, 0);
  auto point = Decode<Ref<PowerConfig>>("0a00")->MArmorPiercing;
  ASSERT_TRUE(point);
  EXPECT_EQ(point->Point, 0.0f);

  // Reads a packed int list, 0a and 0b giving 10 and 11, and a key without elements, which becomes
  // a null list.
  auto prices = Decode<Ref<GunPriceSystem>>(
      "2a06"
      "0802"
      "12020a0b"
      "2202"
      "0803"
      "3a04"
      "0801"
      "1000");
  EXPECT_EQ(Items(prices->CashUpradeBase->Get(2)), (std::vector<int32_t>{10, 11}));
  EXPECT_FALSE(prices->LevelUpradeTree->Get(3));
  EXPECT_THROW(Decode<Ref<GunPriceSystem>>("2202"
                                           "0803"
                                           "2202"
                                           "0803"),
               DuplicateKeyError);
}

// ------------------------------------------------------------------ price records

TEST(ArsenalWire, PriceRecords) {
  ExpectHexTable({
      {"part requirement of Undefined",
       [] {
         auto u = New<UpgradeInfo>();
         u->LevelRequires = NewMap<Enums::AccessoryType, int32_t>();
         // Undefined is zero, but the pair form still writes both halves. OfferRequire is field 7
         // and so comes before this map, field 10, whatever the order of assignment.
         u->LevelRequires->Add(Enums::AccessoryType::Undefined, 0);
         u->OfferRequire = NewArray<int32_t>({0});
         return Encode(u);
       },
       "3800"
       "5204"
       "0800"
       "1000"},
      {"unlock terms", [] { return Encode(New<UnlockInfo>(1, 0, 0, 0, 0, 6)); },
       "0801"
       "3006"},
  });
  // 0x0d is 13, the number of Full.
  auto full = Decode<Ref<UpgradeInfo>>(
      "5204"
      "080d"
      "1002");
  EXPECT_EQ(full->LevelRequires->Get(Enums::AccessoryType::Full), 2);
  EXPECT_THROW(Decode<Ref<UpgradeInfo>>("5205"
                                        "088002"
                                        "1002"),
               OverflowError);
  EXPECT_THROW(Decode<Ref<UpgradeInfo>>("5204"
                                        "080d"
                                        "1002"
                                        "5204"
                                        "080d"
                                        "1003"),
               DuplicateKeyError);
  // The packed elements 0 and 1 are added after the 5 already held, so decoding merges and does
  // not reset.
  auto held = New<UpgradeInfo>();
  held->OfferRequire = NewArray<int32_t>({5});
  DecodeInto(held, "3a020001");
  EXPECT_EQ(Items(held->OfferRequire), (std::vector<int32_t>{5, 0, 1}));
}

// ------------------------------------------------------------------ points and projectiles

TEST(ArsenalWire, PointsAndProjectiles) {
  // Members equal to zero are omitted, but not-a-number compares unequal to zero and is therefore
  // written, as 0000c07f.
  ExpectHexTable({
      {"origin", [] { return Encode(New<Vector3D>(0.0f, -0.0f, 0.0f)); }, ""},
      {"point", [] { return Encode(New<Vector3D>(1.0f, 0.0f, -2.0f)); },
       "0d0000803f"
       "1d000000c0"},
      {"not-a-number is written",
       [] { return Encode(New<Vector3D>(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f)); }, "150000c07f"},
      {"all-zero projectile", [] { return Encode(New<AmmoAttribute>()); }, ""},
      {"projectile with origin and ring",
       [] {
         auto a = New<AmmoAttribute>();
         // Both the ring and the origin have no members set, yet each is present and takes a tag
         // and a zero length.
         a->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>({New<RadiusDamageArea>()});
         a->StandingOrigin = New<Vector3D>();
         a->MaxBulletPVP = 3;
         return Encode(a);
       },
       "0a00"
       "4a00"
       "b80103"},
      {"bare point list",
       [] {
         return Encode(NewList<Ref<Vector3D>>({New<Vector3D>(), New<Vector3D>(0.0f, 0.0f, 1.0f)}));
       },
       "0a00"
       "0a05"
       "1d0000803f"},
  });
  auto origin = Decode<Ref<Vector3D>>("");
  EXPECT_EQ(origin->x, 0.0f);
  // When a single-value field occurs twice the last one wins, so x is 2. "2800" is field 5, which
  // a point does not have, and it is skipped.
  auto last = Decode<Ref<Vector3D>>(
      "0d0000803f"
      "0d00000040"
      "2800");
  EXPECT_EQ(last->x, 2.0f);
  // The stray field 2 between the items is skipped without ending the list, so both points are
  // read.
  auto list = Decode<List<Ref<Vector3D>>>(
      "0a00"
      "1000"
      "0a05"
      "1d0000803f");
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1]->z, 1.0f);
}
