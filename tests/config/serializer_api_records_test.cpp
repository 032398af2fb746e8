// The server API's JSON bodies: exact keys in declaration order, defaults and nulls, enumerations
// as numbers, maps keyed by text, through the API form of the JSON writer and reader; the
// constructors and operations that compute members; protoc's reading of the records that also
// travel as protobuf.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "config/gen/Records.h"
#include "config/serializer/Json.h"
#include "tests/config/ProtocCheck.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;
using M::RewardItem;
using RewardList = List<Ref<RewardItem>>;

// The minimum and the rolled quantity are set apart so that a test can tell which one an answer
// took: Reward(1, 3, 5) has least quantity 3 and Quantity 5, while Reward(2, 4, 0) stands for a
// reward not rolled yet, with Quantity 0 and least quantity 4.
Ref<RewardItem> Reward(int32_t itemId, int32_t quantityMin, int32_t quantity) {
  return New<RewardItem>(E::RewardType::Weapon, itemId, quantityMin, quantityMin + 10, quantity);
}

// K and V have to be spelled out at the call, because the compiler cannot deduce them from nested
// braces such as {{3, 2}}.
template <class K, class V>
Map<K, V> RecordMapOf(std::initializer_list<std::pair<K, V>> entries) {
  auto m = New<OrderedMap<K, V>>();
  for (const auto& [k, v] : entries) m->Add(k, v);
  return m;
}

// One body: how it is made, the exact text the API form writes, and that reading the text back
// and writing it again gives the same text.
struct JsonCase {
  // Shown by the trace when a check fails, so it should tell its case from the others.
  const char* name;
  // The record's type is hidden behind std::function, which lets cases of unrelated record types
  // share one array.
  std::function<std::string()> write;
  std::function<std::string(const std::string&)> reread;
  std::string json;
};

// Binds one record type into a JsonCase. R must be named by the caller, since a lambda is not
// itself a std::function and gives the compiler nothing to deduce R from.
template <class R>
JsonCase Case(const char* name, std::function<Ref<R>()> make, std::string json) {
  // The maker is copied into the closure and runs when write is called, so the record is built
  // inside the loop, under its case's trace, and not while the table is being set up.
  return {name, [make] { return ser::ToApiJson(make()); },
          [](const std::string& text) {
            // Text goes to a parsed JSON value, then to a record of type R, then back to text.
            // Comparing text avoids the need for an equality operator on the records and still
            // tells null from an empty list or map.
            return ser::ToApiJson(ser::FromApiJsonValue<Ref<R>>(ser::serializer_detail::JParse(text)));
          },
          std::move(json)};
}

// The quotes belong to the constant, so a bare @0 in an expected body becomes a whole JSON string.
// There is no Z at the end, unlike the Utc date of the chest entry below.
const char* const kZeroDate = "\"0001-01-01T00:00:00.0000000\"";

// Turns "LastActivity":@0 into "LastActivity":"0001-01-01T00:00:00.0000000". The search restarts
// at the front after a replacement and still ends, because the inserted text holds no @0 itself.
// An @0 inside a real value would be replaced too, so wrap just the bodies that need it.
std::string Z(std::string text) {
  // Spell the zero date once.
  for (size_t at; (at = text.find("@0")) != std::string::npos;) text.replace(at, 2, kZeroDate);
  return text;
}

// The comparison is of whole strings, so a member added, renamed or moved in one of these records
// changes the text its case must expect. Bodies spread over several raw strings are joined by the
// compiler without a space or line break between them.
TEST(ApiRecordsTest, JsonBodiesPerFamily) {
  const JsonCase cases[] = {
      // account and social link: an enumeration as its number, an empty product name
      Case<Req::LinkDeviceToSocialRequestData>(
          "social link",
          [] { return New<Req::LinkDeviceToSocialRequestData>("g1", "a@b", E::ConnectSocialType::Google, ""); },
          R"({"SocialID":"g1","Email":"a@b","ConnectSocialType":2,"ProductName":""})"),
      // another player's profile: the profile members first, then its own
      Case<Res::GetOtherProfileResponseData>(
          "other profile",
          [] {
            auto p = New<Res::GetOtherProfileResponseData>();
            p->MostKill = 4;
            p->DisplayName = "Kay";
            // JSON keys are text, so the number key 3 is written as "3" while its value 2 stays a
            // number.
            p->Star = RecordMapOf<int32_t, int32_t>({{3, 2}});
            return p;
          },
          Z(R"({"MostKill":4,"TimePlayed":0,"HighestBounty":0,"WeaponProfiles":null,"LastTimePayment":@0,)"
            R"("PaymentCount":0,"TimePlayedLastPayment":0,"PVPWin":0,"ShowAd":false,"WeaponEquipped":0,)"
            R"("BestTimeEnd":null,"MostKillR":0,"HighestRankPoint":0,"LastActivity":@0,"DisplayName":"Kay",)"
            R"("Level":0,"Exp":0,"Rank":null,"Region":null,"WeaponInfos":null,"ArmorInfos":null,"TurretInfos":null,)"
            R"("TicketInfos":null,"SupporterInfos":null,"AccessoryInfos":null,"FacebookID":null,"AvatarId":0,)"
            R"("BorderId":0,"ZdScore":0,"Star":{"3":2}})")),
      // rewards: the quantities only, the records left null
      Case<Res::ClaimRewardsResponseData>(
          "claimed rewards",
          [] {
            // Reward(1, 2, 5) must give [5]: the answer takes Quantity, not the least quantity 2.
            // The false asks for quantities instead of records.
            return New<Res::ClaimRewardsResponseData>(RewardList(NewList<Ref<RewardItem>>({Reward(1, 2, 5)})), false);
          },
          R"({"QuantityReward":[5],"RewardItems":null})"),
      Case<Res::IntResponseData>(
          "lower-case value", [] { return New<Res::IntResponseData>(3); }, R"({"value":3})"),
      // arsenal: a nested account record left null, a long balance
      Case<Res::UpgradeWeaponLevelResponseData>(
          "weapon level",
          [] { return New<Res::UpgradeWeaponLevelResponseData>(nullptr, NewList<Ref<M::MaterialInfo>>()); },
          R"({"WeaponInfo":null,"MaterialInfos":[],"Amount":0})"),
      Case<Res::BuyWeaponResponseData>(
          "weapon purchase", [] { return New<Res::BuyWeaponResponseData>(nullptr, 7, -1); },
          R"({"WeaponInfos":null,"CurrentGold":7,"CurrentCash":-1})"),
      // quests and friends: the friendship state as its number
      Case<Req::AddFriendRequestData>(
          "friend request", [] { return New<Req::AddFriendRequestData>("acc", E::FriendType::Request); },
          R"({"FriendID":"acc","State":2})"),
      Case<Res::UnFriendResponseData>(
          "lower-case friend ids", [] { return New<Res::UnFriendResponseData>(NewList<Str>({"a"})); },
          R"({"friendIds":["a"]})"),
      // configuration download: bytes as base64, lower-case keys, an array of flags
      Case<Res::GetSharedDataResponseData>(
          "shared data",
          [] {
            // Bytes 01 02 03 are 24 bits, cut into the four groups 0, 16, 8 and 3, which base64
            // spells A, Q, I, D. Three bytes fill the groups exactly, so no padding follows.
            return New<Res::GetSharedDataResponseData>(NewBytes({1, 2, 3}));
          },
          R"({"data":"AQID"})"),
      Case<Res::GetVersionResponseData>(
          "version",
          [] {
            return New<Res::GetVersionResponseData>(nullptr, 1, NewArray<bool>({true, false}));
          },
          R"({"versionData":null,"autoFire":1,"holidayEvents":[true,false]})"),
      // progress and chests
      Case<Res::OpenBattleChestResponseData>(
          "battle chest",
          [] {
            return New<Res::OpenBattleChestResponseData>(NewList<int32_t>({1, 2}), 4, nullptr, 30);
          },
          R"({"QuantityReward":[1,2],"Index":4,"Accessories":null,"GoldSpend":30})"),
      Case<Res::ChestItemResponse>(
          "chest entry",
          [] { return New<Res::ChestItemResponse>(2, 1, DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc)); },
          R"({"Id":2,"Amount":1,"DateTime":"2026-01-02T03:04:05.0000000Z"})"),
      // tutorial and analytics: lower-case keys of the ad log
      Case<Req::LogAdRequestData>(
          "ad log", [] { return New<Req::LogAdRequestData>(5, true); }, R"({"type":5,"isClick":true})"),
      // telemetry configuration and the version switches: the spellings as declared
      Case<Res::GetTrackingConfigResponseData>(
          "telemetry switches",
          [] {
            auto t = New<Res::GetTrackingConfigResponseData>();
            t->isUsingTracking = true;
            // 1.5 has an exact binary form, so the expected text does not depend on how a float is
            // rounded.
            t->interval = 1.5f;
            return t;
          },
          R"({"isUsingTracking":true,"isTrackingRealtime":false,"interval":1.5,"isUsingSentry":false})"),
      Case<Req::SetVersionRequestData>(
          "version request spells iosVersion", [] { return New<Req::SetVersionRequestData>(); },
          R"({"androidVersion":null,"iosVersion":null,"metaVersion":null,"dataVersion":0,"huntingVersion":0,"battleVersion":0})"),
      Case<Res::SetVersionResponseData>(
          "version answer spells iOSVersion", [] { return New<Res::SetVersionResponseData>(); },
          R"({"androidVersion":null,"iOSVersion":null,"metaVersion":null,"dataVersion":0,"huntingVersion":0,"battleVersion":0})"),
      // administration: the platform as its number
      Case<Req::UpdateChestConfig>(
          "chest configuration", [] { return New<Req::UpdateChestConfig>("VN", E::PlatformType::IOS, 3, 9); },
          R"({"Region":"VN","PlatformType":1,"ChestId":3,"Amount":9,"IsAuto":true})"),
      Case<Req::MatchFinishRequestData>(
          "hunting items",
          [] {
            auto m = New<Req::MatchFinishRequestData>();
            // This list holds its items by value and not through Ref. The item is copied into the
            // list, so it must be filled in before the list is made.
            M::ZAnimal_Item item;
            item.itemId = 4;
            item.quantity = 2;
            m->item = NewList<M::ZAnimal_Item>({item});
            return m;
          },
          R"({"exp":0,"cash":0,"missionNo":0,"item":[{"itemId":4,"itemName":null,"itemDescription":null,"quantity":2}]})"),
      // logs: both dates at the zero date, the id null, the counters 0
      Case<Req::LogGetAccessoryRequestData>(
          "fresh accessory log", [] { return New<Req::LogGetAccessoryRequestData>(); },
          Z(R"({"lastDateGetAccount":@0,"TimeCreatAcc":@0,"accountId":null,"accesoryID":0,"chestType":0,)"
            R"("accesoryType":0,"accesoryQuality":0})")),
      // reports: maps keyed by text at every depth, double keys in their shortest form
      Case<Res::GetTrackingStarResponseData>(
          "nested int maps",
          [] {
            auto r = New<Res::GetTrackingStarResponseData>();
            // The outer map holds one inner map and one null. The null entry keeps its key and is
            // written as "8":null instead of being dropped, and the negative key becomes "-1".
            r->Datas = RecordMapOf<int32_t, Map<int32_t, int32_t>>(
                {{7, RecordMapOf<int32_t, int32_t>({{-1, 3}})}, {8, nullptr}});
            return r;
          },
          R"({"Datas":{"7":{"-1":3},"8":null}})"),
      Case<Res::GetPlayerByPayResponseData>(
          "double keys",
          [] {
            auto r = New<Res::GetPlayerByPayResponseData>();
            // The key 2.0 is written "2" and 0.99 stays "0.99"; reading "2" back must give a
            // double that is written as "2" again.
            r->Android =
                RecordMapOf<Str, Map<double, int32_t>>({{"VN", RecordMapOf<double, int32_t>({{0.99, 3}, {2.0, 1}})}});
            return r;
          },
          R"({"Android":{"VN":{"0.99":3,"2":1}},"IOS":null})"),
      Case<Res::WinRateInfo>(
          "double member", [] { return New<Res::WinRateInfo>(10, 4, 5, 1, 0.1); },
          R"({"TotalPlay":10,"Win":4,"Fail":5,"Quit":1,"TimeTB":0.1})"),
      // the default constructors that make empty containers
      Case<Res::ViewSessionInfoResponseData>(
          "session report defaults", [] { return New<Res::ViewSessionInfoResponseData>(); },
          R"({"Android":{},"IOS":{},"PlayedPlayer":{},"StuckPlayer":0,"PassedPlayer":0,"DonePlayer":0,"TotalPlayer":0})"),
      Case<Res::FindDifferenceResponseData>(
          "difference report defaults", [] { return New<Res::FindDifferenceResponseData>(); },
          R"({"Android":[],"IOS":[]})"),
      Case<Res::GetOutputAVGAdUserResponseData>(
          "ad averages",
          [] {
            // A whole float as a member value keeps its fraction, 1.0 and 2.0, in contrast to the
            // double map key 2.0 above, which is written as "2".
            return New<Res::GetOutputAVGAdUserResponseData>(New<Res::AdAnalyticItem>(1.f, 2.f), nullptr, nullptr,
                                                            nullptr);
          },
          R"({"D1TB":{"Click":1.0,"Show":2.0},"D3TB":null,"D7TB":null,"AllTB":null})"),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT instead of ASSERT lets the remaining cases run after a mismatch.
    EXPECT_EQ(c.write(), c.json);
    // The reader is given the expected text, not what write returned, so a fault in the writer
    // does not change the reader's input. Members that hold something other than their default are
    // the ones that show the reader filled them.
    EXPECT_EQ(c.reread(c.json), c.json);
  }
}

// What a server reply may hold: keys in another case, keys the record does not have, members
// left out, codes that name no member.
TEST(ApiRecordsTest, RepliesReadLeniently) {
  auto read = [](const std::string& text) {
    return ser::FromApiJsonValue<Ref<Res::LinkDeviceToSocialResponseData>>(ser::serializer_detail::JParse(text));
  };
  // The key accesstoken finds AccessToken despite its case. The unknown key carries an array with
  // an object inside, so the reader has to pass over a nested value as a whole. AccountId is not
  // in the text and stays null.
  auto link = read(R"({"accesstoken":"t","Unknown":[1,{"x":2}]})");
  EXPECT_EQ(link->AccessToken, "t");
  EXPECT_TRUE(link->AccountId.IsNull());

  // 77 is kept as the member's number: the reader neither rejects it nor falls back to a known
  // state, so code that switches on State has to expect other values.
  auto friendReq =
      ser::FromApiJsonValue<Ref<Req::AddFriendRequestData>>(ser::serializer_detail::JParse(R"({"State":77})"));
  EXPECT_EQ(static_cast<int32_t>(friendReq->State), 77);

  // The record's constructor runs first and the text then overwrites the members it names.
  // Android, IOS and TotalPlayer show the three outcomes: set to null, left alone, and replaced by
  // 5.
  auto session = ser::FromApiJsonValue<Ref<Res::ViewSessionInfoResponseData>>(
      ser::serializer_detail::JParse(R"({"Android":null,"TotalPlayer":5})"));
  EXPECT_TRUE(session->Android.IsNull()) << "an explicit null replaces the empty map";
  ASSERT_FALSE(session->IOS.IsNull()) << "a member left out keeps the constructor's empty map";
  EXPECT_EQ(session->IOS->Count(), 0);
  EXPECT_EQ(session->TotalPlayer, 5);

  auto pay = ser::FromApiJsonValue<Ref<Res::GetPlayerByPayResponseData>>(
      ser::serializer_detail::JParse(R"({"IOS":{"US":{"4.99":2,"10":1}}})"));
  ASSERT_FALSE(pay->IOS.IsNull());
  // Find gives a pointer to the stored value, so us points at the inner map and has to be checked
  // before it is followed. Looking up 4.99 works because the key text parses to the same double as
  // the literal.
  const auto* us = pay->IOS->Find(Str("US"));
  ASSERT_NE(us, nullptr);
  EXPECT_EQ(*(*us)->Find(4.99), 2);
  EXPECT_EQ(*(*us)->Find(10.0), 1);
  // One bad key deep in the tree fails the whole read; the entry is not skipped.
  EXPECT_THROW(ser::FromApiJsonValue<Ref<Res::GetPlayerByPayResponseData>>(
                   ser::serializer_detail::JParse(R"({"IOS":{"US":{"cheap":2}}})")),
               InvalidDataError)
      << "a key that is no number fails";
}

TEST(ApiRecordsTest, RewardAnswersCarryQuantitiesOrRecords) {
  // The second reward has Quantity 0 but least quantity 4, so the expected {5, 0} below shows that
  // these constructors do not fall back to the minimum.
  auto a = Reward(1, 3, 5), b = Reward(2, 4, 0);
  RewardList rewards = NewList<Ref<RewardItem>>({a, b});

  Res::ClaimRewardsResponseData plain(rewards, false);
  EXPECT_EQ(*plain.QuantityReward, (std::vector<int32_t>{5, 0})) << "the constructor takes Quantity even at 0";
  EXPECT_TRUE(plain.RewardItems.IsNull());
  // The flag chooses which member is filled: false gives QuantityReward, true gives RewardItems,
  // and the other stays null.
  Res::ClaimRewardsResponseData chest(rewards, true);
  EXPECT_TRUE(chest.QuantityReward.IsNull());
  ASSERT_FALSE(chest.RewardItems.IsNull());
  EXPECT_NE(chest.RewardItems.Get(), rewards.Get()) << "a new list ...";
  // Because the records are shared, a change to one through the answer is seen through the
  // caller's list as well, while adding to either list leaves the other as it was.
  EXPECT_EQ((*chest.RewardItems)[0].Get(), a.Get()) << "... of the same records";
  // The cast gives the null a list type, as this record can also be made from a list of numbers. A
  // null list is accepted and leaves both members null.
  Res::ClaimRewardsResponseData none(RewardList(nullptr), false);
  EXPECT_TRUE(none.QuantityReward.IsNull() && none.RewardItems.IsNull());
  auto given = NewList<int32_t>({9});
  // A list of quantities is kept as the same object, without a copy.
  EXPECT_EQ(Res::ClaimRewardsResponseData(given).QuantityReward.Get(), given.Get());

  Res::AdRewardFreeCrateResponseData crate(rewards, 6);
  EXPECT_EQ(*crate.QuantityReward, (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(crate.Index, 6);
  EXPECT_TRUE(Res::AdRewardFreeCrateResponseData(RewardList(nullptr), 1).QuantityReward.IsNull());

  Res::OpenChestResponseData open(rewards, 2, 11);
  EXPECT_EQ(*open.QuantityReward, (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(open.Index, 2);
  EXPECT_EQ(open.Id, 11);
  DateTime when(2026, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
  // The same list is passed twice on purpose: as the first argument it is turned into quantities,
  // as the third it is stored untouched.
  Res::ReduceTimeBattleChestResponseData reduce(rewards, 1, rewards, when);
  EXPECT_EQ(*reduce.QuantityReward, (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(reduce.Accessories.Get(), rewards.Get()) << "the other arguments are stored as they are";
  EXPECT_EQ(reduce.Gettime, when);

  // A null list is allowed, but a null element is not: taking the quantity of the second entry
  // throws.
  auto withNull = NewList<Ref<RewardItem>>({a, nullptr});
  EXPECT_THROW(Res::ClaimRewardsResponseData(withNull, false), NullReferenceError);
}

TEST(ApiRecordsTest, QuestAndInviteClaimsConvert) {
  auto a = Reward(1, 3, 5);
  RewardList rewards = NewList<Ref<RewardItem>>({a});

  Res::ClaimQuestResponseData quest(rewards);
  EXPECT_EQ(*quest.QuantityReward, (std::vector<int32_t>{5}));
  EXPECT_TRUE(quest.Rewards.IsNull());
  auto kept = NewList<int32_t>({1, 2});
  Res::ClaimQuestResponseData other(kept);
  other.Convert(nullptr);
  EXPECT_EQ(other.QuantityReward.Get(), kept.Get()) << "a null list changes nothing";
  other.Convert(rewards);
  // Convert replaces the earlier {1, 2} rather than adding to it.
  EXPECT_EQ(*other.QuantityReward, (std::vector<int32_t>{5}));

  Res::ClaimQuestResponseData big(kept);
  big.ConvertBigQuest(nullptr);
  EXPECT_TRUE(big.Rewards.IsNull());
  // ConvertBigQuest fills both members, the quantities and the records, where the constructor from
  // rewards leaves Rewards null.
  big.ConvertBigQuest(rewards);
  EXPECT_EQ(*big.QuantityReward, (std::vector<int32_t>{5}));
  ASSERT_EQ(big.Rewards->size(), 1u);
  // Unlike the claimed rewards above, which share their records, a change to a kept copy does not
  // reach the caller's reward.
  EXPECT_NE((*big.Rewards)[0].Get(), a.Get()) << "the big quest keeps copies";
  EXPECT_EQ((*big.Rewards)[0]->ItemId, 1);
  EXPECT_EQ((*big.Rewards)[0]->Quantity, 5);

  Res::ClaimInviteCycleResponseData invite(rewards);
  EXPECT_EQ(*invite.QuantityReward, (std::vector<int32_t>{5}));
  invite.Convert(NewList<Ref<RewardItem>>({Reward(2, 1, 8), Reward(3, 1, 9)}));
  EXPECT_EQ(*invite.QuantityReward, (std::vector<int32_t>{8, 9}));
  EXPECT_TRUE(Res::ClaimInviteCycleResponseData(RewardList(nullptr)).QuantityReward.IsNull());
}

TEST(ApiRecordsTest, DailyGiftClaimConverts) {
  auto rolled = Reward(1, 3, 5), unrolled = Reward(2, 4, 0);
  RewardList rewards = NewList<Ref<RewardItem>>({rolled, unrolled});

  // The constructor and Convert treat an unrolled reward differently: from the same list the
  // constructor gives {5, 0}, while Convert below gives {5, 4}.
  Res::ClaimDailyGiftResponseData made(rewards);
  EXPECT_EQ(*made.QuantityReward, (std::vector<int32_t>{5, 0}));

  Res::ClaimDailyGiftResponseData gift(NewList<int32_t>({1}));
  gift.Convert(nullptr, false);
  EXPECT_EQ(*gift.QuantityReward, (std::vector<int32_t>{1})) << "a null list changes nothing";
  gift.Convert(rewards, false);
  EXPECT_EQ(*gift.QuantityReward, (std::vector<int32_t>{5, 4})) << "an unrolled reward shows its least quantity";
  EXPECT_TRUE(gift.RewardItems.IsNull());
  // This call builds on the one before it: {5, 4} is what the earlier Convert left behind, and the
  // true flag just adds the records.
  gift.Convert(rewards, true);
  EXPECT_EQ(*gift.QuantityReward, (std::vector<int32_t>{5, 4})) << "battle chests leave the quantities";
  ASSERT_EQ(gift.RewardItems->size(), 2u);
  EXPECT_NE(gift.RewardItems.Get(), rewards.Get());
  EXPECT_EQ((*gift.RewardItems)[1].Get(), unrolled.Get());
}

TEST(ApiRecordsTest, ReportRowsCompute) {
  Res::AVGOpenChestItem avg(3, 10, 7);
  EXPECT_EQ(avg.AVGChestOpen, 7.0f) << "the average given as a whole number";
  // Replaces the given 7 with 10 / 3, about 3.33, so the division is done in float and not in
  // whole numbers. With 0 users, below, the result is 0 instead of a division by zero.
  avg.CalculateAVG();
  EXPECT_FLOAT_EQ(avg.AVGChestOpen, 10.0f / 3.0f);
  Res::AVGOpenChestItem nobody(0, 10, 7);
  nobody.CalculateAVG();
  EXPECT_EQ(nobody.AVGChestOpen, 0.0f);

  Res::GetTrackingGoldActionItem gold(10.f, 4.f, 0.f, 0.f);
  EXPECT_EQ(gold.TotalUser, 0.f);
  EXPECT_TRUE(gold.Action.IsNull());
  // TotalUser is 0 here, so the price average is 10 / 0, which float arithmetic makes infinity.
  // The row with zero totals gives 0 / 0, a NaN, which is tested with isnan because a NaN does not
  // equal even itself.
  gold.GetAVG();
  EXPECT_TRUE(std::isinf(gold.AVGPrice) && gold.AVGPrice > 0) << "no users: infinities, no error";
  Res::GetTrackingGoldActionItem empty(0.f, 0.f, 0.f, 0.f);
  empty.GetAVG();
  EXPECT_TRUE(std::isnan(empty.AVGAction));
  // GetAVG works from the stored totals, so it can be called again after a change: 10 / 4 is 2.5
  // and 4 / 4 is 1.
  gold.TotalUser = 4.f;
  gold.GetAVG();
  EXPECT_EQ(gold.AVGPrice, 2.5f);
  EXPECT_EQ(gold.AVGAction, 1.0f);

  // AllChests is the sum of the first seven arguments, 1 + 2 + ... + 7 = 28; the eighth is the
  // user count and stays out of the sum.
  Res::GetTrackingOpenBattleChestItem chests(1, 2, 3, 4, 5, 6, 7, 100);
  EXPECT_EQ(chests.AllChests, 28);
  EXPECT_EQ(chests.AllUsers, 100);
  Res::GetTrackingOpenBattleChestItem wrap(INT32_MAX, 1, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(wrap.AllChests, INT32_MIN) << "the sum wraps around rather than being undefined";
}

// Constructors that leave members at their defaults, take members out of declaration order, or
// set a member they do not take.
TEST(ApiRecordsTest, PartialConstructorsLeaveTheRest) {
  // Fourteen arguments fill the members up to M14; the later ones have to start at 0 without being
  // passed.
  Res::GetTrackingDailyGiftResponseData gift(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
  EXPECT_EQ(gift.M14, 14);
  EXPECT_EQ(gift.M15 + gift.M21, 0);
  Res::GetTutorialDoneResponseData done(nullptr, nullptr, 3);
  EXPECT_EQ(done.TotalDeviceId, 0);
  Res::GetFirstWinRateResponseData first(nullptr, "n", 2);
  EXPECT_TRUE(first.Fails.IsNull());
  // The chest type comes before the accessory id here, while the JSON body writes accesoryID
  // first. Both are numbers, so swapped arguments would compile; the distinct values 5 and 7 catch
  // that.
  Req::LogGetAccessoryRequestData log(DateTime(1), DateTime(2), "id", 5, 7, 2, 3);
  EXPECT_EQ(log.chestType, 5);
  EXPECT_EQ(log.accesoryID, 7);
  Req::UpdateChestConfig chest("VN", E::PlatformType::All, 1, 2);
  // The constructor with arguments switches IsAuto on by itself, and the default constructor
  // leaves it off.
  EXPECT_TRUE(chest.IsAuto);
  EXPECT_FALSE(Req::UpdateChestConfig().IsAuto);
  Req::AddItemRewardRequestData grant(NewList<Ref<RewardItem>>());
  EXPECT_TRUE(grant.User.IsNull() && grant.Pass.IsNull() && grant.NickName.IsNull());
  // A null passed for IOS is stored as null and does not become an empty map. PlayedPlayer is not
  // among the arguments, yet it must come out as an empty map and not null.
  Res::ViewSessionInfoResponseData session(RecordMapOf<Str, int32_t>({{"a", 1}}), nullptr, 1, 2, 3, 4);
  EXPECT_EQ(session.Android->Count(), 1);
  EXPECT_TRUE(session.IOS.IsNull());
  ASSERT_FALSE(session.PlayedPlayer.IsNull());
  EXPECT_EQ(session.PlayedPlayer->Count(), 0);
  Res::GetShoreholdRankInfoItem rank;
  EXPECT_EQ(rank.Index2, 0);
  Req::UpgradeWeaponLevelRequestData level(3, true);
  EXPECT_FALSE(level.NoUpdateStep);
  Res::UpgradeTurretLevelResponseData turret(nullptr, nullptr);
  EXPECT_EQ(turret.Amount, 0);
}

// The profile answer of another player travels as the profile message with its own part under
// include field 100; protoc reads both, and a double as a fixed 64-bit field.
TEST(ApiRecordsTest, ProtocReadsTheProfileAndDoubles) {
  // The skip leaves the test at once, so the byte checks further down also run just where protoc
  // is found.
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  using config_test::ProtocDecode;
  auto other = New<Res::GetOtherProfileResponseData>();
  other->MostKill = 3;
  other->ZdScore = 9;
  other->DisplayName = "K";
  // The static type decides the message: through the base reference the record is written as a
  // profile, with the derived members nested inside it.
  Ref<Res::GetProfileResponseData> asBase = other;
  std::string text = ProtocDecode<Ref<Res::GetProfileResponseData>>(ConfigDataProtobufSerializer::Serialize(asBase));
  EXPECT_NE(text.find("MostKill: 3"), std::string::npos) << text;
  EXPECT_NE(text.find("GetOtherProfileResponseData {"), std::string::npos) << text;
  EXPECT_NE(text.find("DisplayName: \"K\""), std::string::npos) << text;
  EXPECT_NE(text.find("ZdScore: 9"), std::string::npos) << text;
  auto back = Decode<Ref<Res::GetProfileResponseData>>(Encode(asBase));
  // Reading as the base type must still build the derived record, since the nested part names it.
  // As is used on the next line, so the type is asserted first.
  ASSERT_TRUE(back.Is<Res::GetOtherProfileResponseData>());
  EXPECT_EQ(back.As<Res::GetOtherProfileResponseData>()->ZdScore, 9);

  auto win = New<Res::WinRateInfo>(1, 0, 0, 0, 0.1);
  // 08 01 is field 1 as a varint. 29 is field 5 with wire type 1, as 5 * 8 + 1 = 41 = 0x29,
  // followed by the eight bytes of 0.1, lowest first. The three zero counters between them write
  // nothing.
  EXPECT_EQ(Encode(win), "08 01 29 9A 99 99 99 99 99 B9 3F");
  EXPECT_EQ(ProtocDecode<Ref<Res::WinRateInfo>>(ConfigDataProtobufSerializer::Serialize(win)),
            "TotalPlay: 1\nTimeTB: 0.1\n");
  // Field 1 is missing here and the double still reads. Exact equality is right, because the full
  // 64 bits travel and nothing is rounded.
  EXPECT_EQ(Decode<Ref<Res::WinRateInfo>>("29 9A 99 99 99 99 99 B9 3F")->TimeTB, 0.1);
}

}  // namespace
