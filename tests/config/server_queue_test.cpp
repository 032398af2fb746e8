// The offline call queue: records with a request of any request type as a dynamic object, the
// queue file in its binary stream framing, and the hub's map of online flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/server/Nrbf.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;
using Queue = List<Ref<M::LocalAPIData>>;

// Turns text into hex so that names and paths can be put into an expected encoding.
std::string TextHex(const std::string& text) { return Hex(std::vector<uint8_t>(text.begin(), text.end())); }
// A length-delimited field: its tag bytes, the length and the content (hex, spaces optional).
std::string Field(const std::string& tag, const std::string& contentHex) {
  Bytes content = FromHex(contentHex);
  std::vector<uint8_t> len;
  size_t n = content->size();
  // Writes the length as a varint, low seven bits first, with the top bit set while more follows.
  // The full type name of BuyWeaponRequestData has 129 characters, so its length is 81 01; a
  // single length byte would not be enough.
  while (n >= 0x80) {
    len.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  len.push_back(static_cast<uint8_t>(n));
  // Empty content adds no trailing space, because the results are compared as text.
  return tag + " " + Hex(len) + (content->empty() ? "" : " " + Hex(content));
}
std::string TypeName(const std::string& cls) {
  // The type name goes on the wire as a full assembly-qualified string. It has to match character
  // for character, spaces and version included.
  return "Korvane.API.SharedData.Models.RequestData." + cls +
         ", SharedData, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
}
// The dynamic object naming a type for the first time (number and name), then the record.
std::string FirstOf(int number, const std::string& cls, const std::string& recordHex) {
  // Tag 20 gives the new type number, 42 the type name and 52 the encoded record, all inside the
  // outer field 0A. The number is appended after a single "0" digit, so it has to stay between 1
  // and 9.
  return Field(
      "0A", "20 0" + std::to_string(number) + " " + Field("42", TextHex(TypeName(cls))) + " " + Field("52", recordHex));
}
std::string AgainOf(int number, const std::string& recordHex) {
  // A type seen before is referred to by its number under tag 18, and the name is not repeated.
  // The number must be one that FirstOf gave out earlier in the same data.
  return Field("0A", "18 0" + std::to_string(number) + " " + Field("52", recordHex));
}
std::string Path(const std::string& path) { return Field("12", TextHex(path)); }

// Builds fresh records on each call. The weapon request comes first and third with a turret
// request in between, so the third must go back to number 1 and not simply reuse the latest
// number.
Queue ThreeCalls() {
  auto cashWeapon = New<Req::BuyWeaponRequestData>(7, true);
  return NewList<Ref<M::LocalAPIData>>({
      New<M::LocalAPIData>(AnyObject(New<Req::BuyWeaponRequestData>(5, false)), "api/weapon/BuyWeapon/"),
      New<M::LocalAPIData>(AnyObject(New<Req::EquipTurretRequestData>(2)), "api/armor/EquipTurret/"),
      New<M::LocalAPIData>(AnyObject(cashWeapon), "api/weapon/BuyWeapon/"),
  });
}

// Type numbers are shared by the records of one serialization. The third call is therefore short,
// and it can't be decoded without the first.
TEST(ServerQueueTest, TypeNumbersSpanTheWholeFile) {
  const std::string expected =
      Field("0A", FirstOf(1, "BuyWeaponRequestData", "08 05") + " " + Path("api/weapon/BuyWeapon/")) + " " +
      Field("0A", FirstOf(2, "EquipTurretRequestData", "08 02") + " " + Path("api/armor/EquipTurret/")) + " " +
      Field("0A", AgainOf(1, "08 07 10 01") + " " + Path("api/weapon/BuyWeapon/"));
  Bytes payload = ConfigDataProtobufSerializer::Serialize(ThreeCalls());
  EXPECT_EQ(Hex(payload), expected);

  // Through the file form and back.
  Bytes file = Nrbf::WriteByteArray(payload);
  // The stream framing adds a fixed number of bytes around the payload and leaves the payload
  // itself unchanged.
  EXPECT_EQ(file->size(), payload->size() + Nrbf::FramingSize);
  auto back = ConfigDataProtobufSerializer::Deserialize<Queue>(Nrbf::ReadByteArray(file));
  ASSERT_EQ(back->size(), 3u);
  // As gives a null reference when the object is of another type, so each result is checked before
  // its members are read.
  auto first = (*back)[0]->reqData.As<Ref<Req::BuyWeaponRequestData>>();
  ASSERT_FALSE(first.IsNull());
  EXPECT_EQ(first->WeaponID, 5);
  EXPECT_FALSE(first->CashBy);
  auto second = (*back)[1]->reqData.As<Ref<Req::EquipTurretRequestData>>();
  ASSERT_FALSE(second.IsNull());
  EXPECT_EQ(second->ItemID, 2);
  auto third = (*back)[2]->reqData.As<Ref<Req::BuyWeaponRequestData>>();
  ASSERT_FALSE(third.IsNull());
  EXPECT_EQ(third->WeaponID, 7);
  EXPECT_TRUE(third->CashBy);
  EXPECT_EQ((*back)[2]->apiName, "api/weapon/BuyWeapon/");
  EXPECT_TRUE((*back)[2]->bytes.IsNull());
  // Written again in one pass, the file is the same.
  EXPECT_EQ(Hex(ConfigDataProtobufSerializer::Serialize(back)), expected);

  // Each record encoded on its own numbers its type from 1 again.
  EXPECT_EQ(Encode((*ThreeCalls())[1]),
            FirstOf(1, "EquipTurretRequestData", "08 02") + " " + Path("api/armor/EquipTurret/"));
}

// Covers queued calls without a typed request: a path alone, a path with raw bytes, and at the end
// a request whose members are all zero.
TEST(ServerQueueTest, CallsWithoutARequestRecord) {
  // A call without a body: the path alone, replayed as a GET.
  auto bare = New<M::LocalAPIData>();
  bare->apiName = "api/account/RewardTutorial/";
  EXPECT_EQ(Encode(bare), Path("api/account/RewardTutorial/"));

  // The battle result travels as the bytes of its own encoding.
  auto result = New<Req::BattleResultRequestData>();
  result->Score = 3;
  Bytes resultBytes = ConfigDataProtobufSerializer::Serialize(result);
  // With the path first and bytes second, the body goes to field 3, tag 1A, and reqData stays
  // null. The reader of the queue has to decode these bytes itself, as done below.
  auto queued = New<M::LocalAPIData>("api/battle/reward/SendBattleResult/", resultBytes);
  const std::string hex = Path("api/battle/reward/SendBattleResult/") + " " + Field("1A", Hex(resultBytes));
  EXPECT_EQ(Encode(queued), hex);
  auto back = Decode<Ref<M::LocalAPIData>>(hex);
  EXPECT_TRUE(back->reqData.IsNull());
  EXPECT_EQ(*back->bytes, *resultBytes);
  EXPECT_EQ(ConfigDataProtobufSerializer::Deserialize<Ref<Req::BattleResultRequestData>>(back->bytes)->Score, 3);
  // When the bytes field occurs twice, the parts are joined in order, so 01 and 02 give {1, 2}.
  EXPECT_EQ(*Decode<Ref<M::LocalAPIData>>("1A 01 01 1A 01 02")->bytes, (std::vector<uint8_t>{1, 2}));

  // A request record of zeros is an empty field 10.
  auto zero = New<M::LocalAPIData>(AnyObject(New<Req::EquipWeaponRequestData>()), "p");
  const std::string zeroHex = FirstOf(1, "EquipWeaponRequestData", "") + " " + Path("p");
  EXPECT_EQ(Encode(zero), zeroHex);
  auto zeroBack = Decode<Ref<M::LocalAPIData>>(zeroHex)->reqData.As<Ref<Req::EquipWeaponRequestData>>();
  // The empty record must still come back as an object of its type. A null here would make a
  // request of zeros look like a call without a body.
  ASSERT_FALSE(zeroBack.IsNull());
  EXPECT_EQ(zeroBack->WeaponID, 0);
}

// An empty queue serializes to a payload of no bytes that is not null. The file is then pure
// framing, 28 bytes with an array length of 0, and reads back as an empty list.
TEST(ServerQueueTest, EmptyQueueFile) {
  Bytes payload = ConfigDataProtobufSerializer::Serialize(NewList<Ref<M::LocalAPIData>>());
  ASSERT_FALSE(payload.IsNull());
  EXPECT_TRUE(payload->empty());
  Bytes file = Nrbf::WriteByteArray(payload);
  EXPECT_EQ(Hex(file), "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 0F 01 00 00 00 00 00 00 00 02 0B");
  auto back = ConfigDataProtobufSerializer::Deserialize<Queue>(Nrbf::ReadByteArray(file));
  ASSERT_FALSE(back.IsNull());
  EXPECT_TRUE(back->empty());
}

TEST(ServerQueueTest, OnlyRequestRecordsAreQueued) {
  // Rank can be serialized elsewhere, but it is not a request type, so the writer refuses it.
  // Plain text in the dynamic object is refused in the same way.
  EXPECT_THROW(Encode(New<M::LocalAPIData>(AnyObject(New<M::Rank>()), "p")), TypeNotExpectedError);
  EXPECT_THROW(Encode(New<M::LocalAPIData>(AnyObject(Str("text")), "p")), TypeNotExpectedError);

  const std::string weapon = Field("42", TextHex(TypeName("BuyWeaponRequestData")));
  const char* rankName = "Korvane.ConfigData.Models.Rank, Shorehold";
  // Each row breaks one rule for reading a dynamic object: the type must be a known request,
  // numbers start at 1 and rise by one, a number is introduced before it is used, and the type
  // comes before the record.
  const struct {
    const char* name;
    std::string hex;
  } bad[] = {
      {"a record of another namespace", Field("0A", "20 01 " + Field("42", TextHex(rankName)) + " 52 00")},
      {"a name we do not know",
       Field("0A", "20 01 " + Field("42", TextHex(TypeName("FormatDiskRequestData"))) + " 52 00")},
      {"a number never given", Field("0A", "18 02 52 00")},
      {"a number that skips one", Field("0A", "20 02 " + weapon + " 52 00")},
      {"the record before its type", Field("0A", "52 00 20 01 " + weapon)},
      {"an object reference", Field("0A", "08 01")},
  };
  for (const auto& c : bad) {
    EXPECT_THROW(Decode<Ref<M::LocalAPIData>>(c.hex), InvalidDataError) << c.name;
  }
  // One bad record fails the whole queue file.
  const std::string good = FirstOf(1, "BuyWeaponRequestData", "08 05");
  // The first record is valid and the second uses number 5, which was never introduced. The error
  // must reach the caller, who then gets no partial queue.
  EXPECT_THROW(Decode<Queue>(Field("0A", good) + " " + Field("0A", Field("0A", "18 05 52 00"))), InvalidDataError);
}

TEST(ServerQueueTest, OnlineFlags) {
  using Flags = Map<Str, bool>;
  auto flags = New<OrderedMap<Str, bool>>();
  flags->Add("a", false);
  flags->Add("b", true);
  // In this bare map a false value is written out as 10 00, so both entries have 5 bytes.
  EXPECT_EQ(Encode(flags), "0A 05 0A 01 61 10 00 0A 05 0A 01 62 10 01");
  auto back = Decode<Flags>("0A 05 0A 01 61 10 00 0A 05 0A 01 62 10 01");
  EXPECT_FALSE(back->Get("a"));
  EXPECT_TRUE(back->Get("b"));
  // A repeated flag name is an error here, even with a different value, so neither value silently
  // wins.
  EXPECT_THROW(Decode<Flags>("0A 05 0A 01 61 10 00 0A 05 0A 01 61 10 01"), DuplicateKeyError);
  // This entry has a value but no key. It has to fail and not be stored under a null or empty
  // name.
  EXPECT_THROW(Decode<Flags>("0A 02 10 01"), ShoreholdError);
}

}  // namespace
