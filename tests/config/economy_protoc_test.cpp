// Cross-check of the economy layouts against the reference protobuf decoder: protoc decodes our
// bytes with the emitted .proto, and its text must name every field we meant to write.
#include <gtest/gtest.h>

#include <string>

#include "ProtocCheck.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::ChestType;
using Korvane::ConfigData::Enums::RewardType;

namespace {

// What protoc must print for the three records built below.
const char* const FEATURES_TEXT = R"(E_LPopupMaintain: true
E_LUpdateNameRegion: 100
E_LUpdateNameRegion: 50
E_LUpdateNameRegion: 1
E_LUpdateNameRegion: 0
MessageLimit: 5
NotUseTutorial: true
ReduceTimePercent: 0.25
Sensitivity: 6.5
UseRemoveAdId: 10
StartPiggyBank: 3
)";

// protoc prints fields in number order and shows a zero that is present in the bytes, so "key: 0"
// proves that this map wrote its key. Key 1 maps to a null list and prints as a bare key.
const char* const CHESTS_TEXT = R"(ChestItems {
  Id: 2
  ChestType: 5
  LifeTimeHour: 7200
  Rewards {
    key: 0
    value {
      RewardType: 4
      ItemId: 1
      QuantityMin: 10
      QuantityMax: 20
    }
  }
  Rewards {
    key: 1
  }
  Name: "c"
  ChestLevels {
    Range {
      Max: 9
    }
    RewardIds: 0
    RewardIds: 4
  }
}
DefaultChest: 3
DefaultChest: 0
NextChest: 4
NextChest: 5
DefaultPlatinumChest: 2
)";

// The routine entry of key 0 carries no key, as inline entries leave zeros out.
const char* const BATTLE_TEXT = R"(ChestInGameRoutine {
  key: 1
  value: 4
}
ChestInGameRoutine {
  value: 3
}
ChestItems {
  Id: 7
  AccessoryRewards {
    Probabilities: 1
  }
  Model: "GoldChest"
}
TypeRate: 0.5
TypeRate: 0
TypeRate: 0.5
MuzzleRate {
  key: 5
  value: 0.75
}
LegendaryRateWithQuality {
  key: 0
  value {
    key: 0
    value: 0
  }
  value {
    key: 2
    value: 0.5
  }
}
GoldPrice: 10
ChestInGameRank {
  key: 3
  value {
    Min: 2
  }
}
)";

// The list ends in 0 so that a dropped zero element would shorten the text. 0.25 and 6.5 are exact
// in binary and print without rounding. The order of assignments does not matter: NotUseTutorial
// is set after ReduceTimePercent but printed before it.
Ref<FeatureConfig> Features() {
  auto f = New<FeatureConfig>();
  f->E_LPopupMaintain = true;
  f->E_LUpdateNameRegion = NewList<int32_t>({100, 50, 1, 0});
  f->MessageLimit = 5;
  f->ReduceTimePercent = 0.25f;
  f->NotUseTutorial = true;
  f->Sensitivity = 6.5f;
  f->UseRemoveAdId = 10;
  f->StartPiggyBank = 3;
  return f;
}

Ref<ChestConfig> Chests() {
  auto rewards = NewMap<int32_t, List<Ref<RewardItem>>>();
  rewards->Add(0, NewList<Ref<RewardItem>>({New<RewardItem>(RewardType::Currency, 1, 10, 20)}));
  rewards->Add(1, List<Ref<RewardItem>>());
  auto item = New<ChestItem>(2, ChestType::Platinum, 7200.0f, rewards, Str("c"));
  auto range = New<RangeConfig>();
  // Min stays 0 and is omitted, so Range prints Max alone.
  range->Max = 9;
  item->ChestLevels = NewList<Ref<ChestLevel>>({New<ChestLevel>(range, NewList<int32_t>({0, 4}))});
  return New<ChestConfig>(NewList<Ref<ChestItem>>({item}), NewList<int32_t>({3, 0}), NewList<int32_t>({4, 5}),
                          List<int32_t>(), 2);
}

Ref<BattleChestConfig> BattleChests() {
  auto c = New<BattleChestConfig>();
  // Key 1 is added before key 0 and is also printed first: the entries keep insertion order and
  // are not sorted by key.
  c->ChestInGameRoutine = NewMap<int32_t, int32_t>();
  c->ChestInGameRoutine->Add(1, 4);
  c->ChestInGameRoutine->Add(0, 3);
  c->TypeRate = NewArray<float>({0.5f, 0.0f, 0.5f});
  c->MuzzleRate = NewMap<int32_t, float>();
  c->MuzzleRate->Add(5, 0.75f);
  // The map of maps writes its zeros, unlike the routine map above: the pair 0 and 0.0f prints as
  // "key: 0" and "value: 0", while the routine entry drops its zero key.
  auto inner = NewMap<int32_t, float>();
  inner->Add(0, 0.0f);
  inner->Add(2, 0.5f);
  c->LegendaryRateWithQuality = NewMap<int32_t, Map<int32_t, float>>();
  c->LegendaryRateWithQuality->Add(0, inner);
  c->GoldPrice = 10;
  auto item = New<BattleChestItem>();
  item->Id = 7;
  item->Model = "GoldChest";
  item->AccessoryRewards = New<RandomRewardType>();
  item->AccessoryRewards->Probabilities = NewArray<float>({1.0f});
  c->ChestItems = NewList<Ref<BattleChestItem>>({item});
  auto range = New<RangeConfig>();
  range->Min = 2;
  c->ChestInGameRank = NewMap<int32_t, Ref<RangeConfig>>();
  c->ChestInGameRank->Add(3, range);
  return c;
}

TEST(EconomyProtoc, FixtureDecodesWithTheEmittedProto) {
  // GTEST_SKIP returns from the test, so a machine without protoc reports a skip, not a failure,
  // and ProtocDecode is not reached.
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc is not installed";
  // The whole text is compared, so a field that is missing, extra, misnumbered or in another order
  // fails the test, as does a zero that appears or disappears.
  EXPECT_EQ(config_test::ProtocDecode("FeatureConfig", *ConfigDataProtobufSerializer::Serialize(Features())),
            FEATURES_TEXT);
  EXPECT_EQ(config_test::ProtocDecode("ChestConfig", *ConfigDataProtobufSerializer::Serialize(Chests())), CHESTS_TEXT);
  EXPECT_EQ(config_test::ProtocDecode("BattleChestConfig", *ConfigDataProtobufSerializer::Serialize(BattleChests())),
            BATTLE_TEXT);
}

}  // namespace
