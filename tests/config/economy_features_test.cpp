// Feature switches, invites and achievement reward tables.
#include <gtest/gtest.h>

#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::RewardType;
using namespace config_test;

namespace {

TEST(FeatureSwitches, Wire) {
  ExpectWire<Ref<FeatureConfig>>({
      {"everything off", [] { return New<FeatureConfig>(); }, ""},
      {"name and region prices keep their zeros",
       [] {
         auto f = New<FeatureConfig>();
         // False switches and zero numbers are left out, but a list element is written whatever
         // its value: the price 0 is the final 18 00. Dropping it would shorten the list.
         f->E_LUpdateNameRegion = NewList<int32_t>({100, 50, 1, 0});
         return f;
       },
       "1864 1832 1801 1800"},
      {"every field",
       [] {
         // The integers 7, 8, 9, 21, 22 and 25 equal the field numbers they land in, so a8 01 15
         // is field 21 holding 21, and one of them out of place shows in the hex.
         auto f = New<FeatureConfig>(true, true, NewList<int32_t>({1}), true, true, true, 7, 8, 9, true, true, true,
                                     0.5f, 30.0f, 2.0f, true, true, true, true, true, 21, 22, true, true, 25, true);
         // The constructor does not take the members from here on; they fill fields 27 to 37 in
         // this order.
         f->UseDailyQuest = true;
         f->Sensitivity = 6.6f;
         f->SensitivityScope = 8.5f;
         f->E_LPiggyBank = true;
         f->UseStar = true;
         f->NotUseTutorialTurret = true;
         f->NotUseTutorialChest = true;
         f->AllowComparePower = true;
         f->UseRemoveAdId = 10;
         f->FirstPurchaseFeature = true;
         f->StartPiggyBank = 3;
         return f;
       },
       "0801 1001 1801 2001 2801 3001 3807 4008 4809 5001 5801 6001 6d0000003f 750000f041 7d00000040 800101 880101 "
       "900101 980101"
       " a00101 a80115 b00116 b80101 c00101 c80119 d00101 d80101 e5013333d340 ed0100000841 f00101 f80101 800201 880201 "
       "900201"
       " 98020a a00201 a80203"},
  });
  // A packed run reads as the same list; a repeated field appends.
  EXPECT_EQ(*Decode<Ref<FeatureConfig>>("1a04 64320100")->E_LUpdateNameRegion, (std::vector<int32_t>{100, 50, 1, 0}));
  EXPECT_EQ(*Decode<Ref<FeatureConfig>>("1864 0801 1832")->E_LUpdateNameRegion, (std::vector<int32_t>{100, 50}));
  auto empty = New<FeatureConfig>();
  empty->E_LUpdateNameRegion = NewList<int32_t>();
  // Negative zero compares equal to 0 and is left out like it, although its sign bit is set. With
  // the empty list gone as well, nothing is written, and reading nothing gives a null list.
  empty->ReduceTimePercent = -0.0f;
  EXPECT_EQ(Encode(empty), "");
  const auto read = Decode<Ref<FeatureConfig>>("");
  EXPECT_TRUE(read->E_LUpdateNameRegion.IsNull());
  EXPECT_EQ(read->Sensitivity, 0.0f);
  EXPECT_FALSE(read->E_LPopupMaintain);
}

TEST(Invites, Wire) {
  ExpectWire<Ref<InviteConfig>>({
      {"everything null", [] { return New<InviteConfig>(); }, ""},
      {"empty title",
       [] {
         auto i = New<InviteConfig>();
         i->Title = "";
         return i;
       },
       "1200"},
      {"fourteen-argument constructor",
       [] {
         auto perInvite = NewMap<int32_t, List<Ref<RewardItem>>>();
         // A null list still leaves its key on the wire, even the key 0: 72 02 08 00 is field 14
         // with a key and no values.
         perInvite->Add(0, List<Ref<RewardItem>>());
         // The cycle takes 2 bytes for Id and 8 for its reward, hence the length 0a after 3a. The
         // reward's QuantityMax of 0 is left out.
         auto cycle = New<InviteCycle>();
         cycle->Id = 1;
         cycle->Rewards = NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 2, 10, 0)});
         return New<InviteConfig>(5, Str("t"), Str("m"), 24, NewList<Ref<RewardItem>>({New<RewardItem>()}), 3,
                                  NewList<Ref<InviteCycle>>({cycle}), Str("a"), Str("b"), Str("c"), Str("d"), Str("e"),
                                  Str("f"), perInvite);
       },
       "0805 120174 1a016d 2018 2a00 3003 3a0a 0801 2206 0804 1002 180a 420161 4a0162 520163 5a0164 620165 6a0166 7202 "
       "0800"},
  });
  EXPECT_EQ(Decode<Ref<InviteConfig>>("1200")->Title, "");
  EXPECT_TRUE(Decode<Ref<InviteConfig>>("")->Title.IsNull());
  EXPECT_THROW(Decode<Ref<InviteConfig>>("7202 0800 7202 0800"), DuplicateKeyError);
  auto withNull = New<InviteConfig>();
  // A default element would be written as a header with length 0, but a null one has no encoding
  // and throws.
  withNull->InviteCycles = NewList<Ref<InviteCycle>>({Ref<InviteCycle>()});
  EXPECT_THROW(Encode(withNull), NullReferenceError);
}

TEST(Achievements, Wire) {
  ExpectWire<Ref<AchievementRewardConfig>>({
      {"everything null", [] { return New<AchievementRewardConfig>(); }, ""},
      {"key 0 is kept; an empty list is the key alone",
       [] {
         auto goodjob = NewMap<int32_t, List<Ref<RewardItem>>>();
         goodjob->Add(0, NewList<Ref<RewardItem>>());
         auto perfect = NewMap<int32_t, List<Ref<RewardItem>>>();
         perfect->Add(2, NewList<Ref<RewardItem>>({New<RewardItem>()}));
         auto a = New<AchievementRewardConfig>(goodjob, Map<int32_t, List<Ref<RewardItem>>>(),
                                               Map<int32_t, List<Ref<RewardItem>>>(),
                                               Map<int32_t, List<Ref<RewardItem>>>(), perfect);
         // One map object serves both members, yet its entry is written out in full twice, under
         // field 5 and again under field 10.
         a->RankPerfect = perfect;
         return a;
       },
       "0a02 0800 2a04 08021200 5204 08021200"},
  });
  // The empty list stored under key 0 above is not restored as such: a bare key reads as a null
  // list.
  EXPECT_TRUE(Decode<Ref<AchievementRewardConfig>>("0a02 0800")->Goodjob->Get(0).IsNull());
  EXPECT_THROW(Decode<Ref<AchievementRewardConfig>>("2a02 0801 2a02 0801"), DuplicateKeyError);
}

}  // namespace
