// The mail family: one layout for news, reward and purchase mails, the subtypes travelling under
// include fields 1000 and 1001.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/server/MailRewardLeaderboard.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;

// The received date in field 4 is written even when unset, so it appears in each mail below.
const std::string kReceived = MinDate("22");
// The life time is a sub-record in field 5: the number 90 is zigzag-encoded as 180 (B4 01), and
// unit 3 stands for seconds. A zero life time is not written at all.
const std::string kNinetySeconds = "2A 05 08 B4 01 10 03";

// A purchase with something set at all three levels of the family: the mail itself, the reward
// part and the product part. Title and body are null and must leave no bytes.
Ref<M::MailRewardIAP> Purchase() {
  auto reward = New<M::RewardItem>();
  reward->ItemId = 5;
  return New<M::MailRewardIAP>("m", Str(), Str(), DateTime(), TimeSpan::FromSeconds(90), false, nullptr,
                               NewList<Ref<M::RewardItem>>({reward}), "p", static_cast<E::PlatformType>(1), true,
                               NewList<int32_t>({0, 3}));
}
// The parts are nested from the outside in. C2 3E is field 1000 with the 18 bytes of the reward
// part, which itself starts with CA 3E, field 1001, holding the product part. The fields of the
// mail itself follow after both.
const std::string kPurchaseHex =
    "C2 3E 12 CA 3E 05 0A 01 70 10 01 0A 02 10 05 10 01 18 00 18 03 0A 01 6D " + kReceived + " " + kNinetySeconds;

// The include field is written even when the subtype has nothing to say, as C2 3E 00, because its
// presence is what tells a reader the kind. A plain news mail has none.
TEST(ServerMailTest, EachKindWritesItsIncludeFieldsFirst) {
  EXPECT_EQ(Encode(New<M::MailNews>()), kReceived);
  EXPECT_EQ(Encode(New<M::MailReward>()), "C2 3E 00 " + kReceived);
  EXPECT_EQ(Encode(New<M::MailRewardIAP>()), "C2 3E 03 CA 3E 00 " + kReceived);
  EXPECT_EQ(Encode(Purchase()), kPurchaseHex);

  auto news = New<M::MailNews>("n", "t", "b", DateTime(), TimeSpan(), true, NewList<Str>({"o"}), 4);
  news->Owner = "w";
  EXPECT_EQ(Encode(news), "0A 01 6E 12 01 74 1A 01 62 " + kReceived + " 30 01 3A 01 6F 40 04 4A 01 77");

  // A mail kind without a layout is built like a reward mail but cannot be written.
  auto season = New<M::MailRewardLeaderboard>(NewList<Str>({"first", "second"}),
                                              NewList<List<Ref<M::RewardItem>>>({NewList<Ref<M::RewardItem>>()}), "m",
                                              "t", "b", DateTime(), TimeSpan(), true, NewList<Str>({"o"}),
                                              NewList<Ref<M::RewardItem>>(), true, NewList<int32_t>({3}));
  EXPECT_EQ(season->Names->at(1), "second");
  EXPECT_EQ(season->UserRewards->size(), 1u);
  EXPECT_EQ(season->MailObjectID, "m");
  EXPECT_TRUE(season->WasOpened);
  EXPECT_TRUE(season->WasRead);
  EXPECT_EQ(season->Infos->at(0), 3);
  // The reference is typed as the base, but the actual type of the object decides. Writing fails
  // rather than falling back to the reward layout, which would lose the names and user rewards.
  Ref<M::MailNews> board = season;
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(board), UnexpectedSubtypeError);

  auto withNullOwner = New<M::MailNews>();
  // A null owner makes the write fail; it is not dropped from the list.
  withNullOwner->Owners = NewList<Str>({Str()});
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(withNullOwner), ShoreholdError);
}

TEST(ServerMailTest, ReadingDecidesTheKind) {
  auto plain = Decode<Ref<M::MailNews>>(kReceived);
  EXPECT_FALSE(plain.Is<M::MailReward>());
  EXPECT_EQ(plain->LifeTime.Ticks(), 0);

  auto reward = Decode<Ref<M::MailNews>>("C2 3E 00 " + kReceived);
  ASSERT_TRUE(reward.Is<M::MailReward>());
  EXPECT_FALSE(reward.Is<M::MailRewardIAP>());
  // The empty include field gives a reward mail whose lists are null, so code that reads them must
  // check before use.
  EXPECT_TRUE(reward.As<M::MailReward>()->Reward.IsNull());
  EXPECT_TRUE(reward.As<M::MailReward>()->Infos.IsNull());

  auto iap = Decode<Ref<M::MailNews>>("C2 3E 03 CA 3E 00 " + kReceived).As<M::MailRewardIAP>();
  ASSERT_FALSE(iap.IsNull());
  EXPECT_TRUE(iap->ProductID.IsNull());
  EXPECT_EQ(iap->Platform, static_cast<E::PlatformType>(0));

  auto full = Decode<Ref<M::MailNews>>(kPurchaseHex).As<M::MailRewardIAP>();
  ASSERT_FALSE(full.IsNull());
  EXPECT_EQ(full->ProductID, "p");
  EXPECT_EQ(full->Reward->at(0)->ItemId, 5);
  EXPECT_TRUE(full->WasRead);
  EXPECT_EQ(*full->Infos, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(full->MailObjectID, "m");
  EXPECT_EQ(full->LifeTime, TimeSpan::FromSeconds(90));

  // Base fields before the include field are carried into the subtype.
  auto late = Decode<Ref<M::MailNews>>("0A 01 6D C2 3E 02 10 01").As<M::MailReward>();
  ASSERT_FALSE(late.IsNull());
  EXPECT_EQ(late->MailObjectID, "m");
  EXPECT_TRUE(late->WasRead);
  auto lateIap = Decode<Ref<M::MailNews>>("0A 01 6D C2 3E 05 10 01 CA 3E 00").As<M::MailRewardIAP>();
  // The kind is refined twice while reading: from news to reward at C2 3E, then to purchase at CA
  // 3E. The object id was read before the first step and the read flag before the second, and both
  // must survive.
  ASSERT_FALSE(lateIap.IsNull());
  EXPECT_EQ(lateIap->MailObjectID, "m");
  EXPECT_TRUE(lateIap->WasRead);

  // An include number the family does not know is skipped.
  EXPECT_FALSE(Decode<Ref<M::MailNews>>("D2 3E 00 0A 01 6D").Is<M::MailReward>());
  // Packed reward infos.
  EXPECT_EQ(*Decode<Ref<M::MailNews>>("C2 3E 04 1A 02 00 03").As<M::MailReward>()->Infos, (std::vector<int32_t>{0, 3}));
  // A flag other than 0 or 1 is malformed.
  EXPECT_THROW(Decode<Ref<M::MailNews>>("30 02"), InvalidDataError);
}

TEST(ServerMailTest, MailboxAnswers) {
  auto mails = NewList<Ref<M::MailNews>>({New<M::MailNews>(), New<M::MailReward>(), Purchase()});
  auto news = New<Res::GetMailNewsResponseData>(mails);
  // The element lengths add up from the parts: 6 for a bare date, 3 + 6 = 9 with an empty include
  // field, and 0x25 = 37 for the purchase, made of 21 bytes of nested parts, 3 of object id, 6 of
  // date and 7 of life time.
  const std::string hex = "0A 06 " + kReceived + " 0A 09 C2 3E 00 " + kReceived + " 0A 25 " + kPurchaseHex;
  EXPECT_EQ(Encode(news), hex);
  auto back = Decode<Ref<Res::GetMailNewsResponseData>>(hex);
  ASSERT_EQ(back->Mails->size(), 3u);
  EXPECT_FALSE((*back->Mails)[0].Is<M::MailReward>());
  EXPECT_TRUE((*back->Mails)[1].Is<M::MailReward>());
  EXPECT_FALSE((*back->Mails)[1].Is<M::MailRewardIAP>());
  EXPECT_TRUE((*back->Mails)[2].Is<M::MailRewardIAP>());

  EXPECT_EQ(Encode(New<Res::GetMailNewsResponseData>(NewList<Ref<M::MailNews>>())), "");
  EXPECT_TRUE(Decode<Ref<Res::GetMailNewsResponseData>>("")->Mails.IsNull());

  // Lists of a subtype accept only elements of that subtype.
  auto rewards = Decode<Ref<Res::GetMailRewardResponseData>>("0A 09 C2 3E 00 " + kReceived + " 0A 25 " + kPurchaseHex);
  // A purchase mail counts as a reward mail, so both elements are accepted. The empty element 0A
  // 00 has no include field and is a plain news mail, which this list refuses; in the same way a
  // purchase list refuses a mere reward mail.
  EXPECT_EQ(rewards->Mails->size(), 2u);
  EXPECT_THROW(Decode<Ref<Res::GetMailRewardResponseData>>("0A 00"), InvalidCastError);
  EXPECT_THROW(Decode<Ref<Res::GetMailPurchaseResponseData>>("0A 09 C2 3E 00 " + kReceived), InvalidCastError);
  EXPECT_EQ(Decode<Ref<Res::GetMailPurchaseResponseData>>("0A 25 " + kPurchaseHex)->Mails->at(0)->ProductID, "p");
  // A bare list follows the same rule as a list inside a response.
  EXPECT_THROW(Decode<List<Ref<M::MailRewardIAP>>>("0A 03 C2 3E 00"), InvalidCastError);
  EXPECT_EQ(Decode<List<Ref<M::MailReward>>>("0A 03 C2 3E 00")->size(), 1u);

  auto withNull = New<Res::GetMailNewsResponseData>(NewList<Ref<M::MailNews>>({nullptr}));
  EXPECT_THROW(ConfigDataProtobufSerializer::Serialize(withNull), NullReferenceError);
}

}  // namespace
