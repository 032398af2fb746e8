// Cross-check of the battle and map encodings with protoc and the emitted .proto: a wrong wire
// type shows as a numbered unknown field, a wrong value as a different text.
#include <gtest/gtest.h>

#include "tests/config/ProtocCheck.h"
#include "tests/config/RecordHex.h"

using namespace Korvane::ConfigData::Models;
using config_test::ProtocDecode;
using Korvane::ConfigData::Enums::ModeType;
using S = ConfigDataProtobufSerializer;

namespace {

// Mixes the shapes that are easiest to encode wrongly: a negative integer, a byte above 127, a
// float array holding a zero, nested records and a map. MoveType 200 would show as a negative
// number if the byte were treated as signed.
Ref<EnemyStats> FixtureEnemy() {
  auto e = New<EnemyStats>();
  e->Id = 4;
  e->attackRate = 1.5f;
  e->armorBody = -3;
  e->Type = 47;
  e->Model = Str("heavy_a");
  e->MoveType = 200;
  e->IsSpecialBoss = true;
  e->IconType = 7;
  e->FireStyle = NewArray<float>({0.0f, 2.0f});
  auto wp = New<WeakPointAttribute>();
  wp->Name = Str("Head");
  wp->DamageScale = 2.0f;
  e->Weaknesses = NewList<Ref<WeakPointAttribute>>({wp});
  auto carry = New<CarryAttribute>();
  // The entry is left at its defaults, yet it does not encode to nothing: its ActiveAfterDie of -1
  // differs from the wire default and has to appear in the decoded text.
  carry->BotStatConfig = NewList<Ref<BotSpawnConfig>>({New<BotSpawnConfig>()});
  e->CarryAttributes = NewList<Ref<CarryAttribute>>({carry});
  e->RandomRewardType = New<RandomRewardType>();
  e->RandomRewardType->ChangeRate = NewMap<int32_t, float>();
  e->RandomRewardType->ChangeRate->Add(1, 0.5f);
  e->AchivementPoint = 3.0f;
  return e;
}

}  // namespace

// The expected text follows the field numbers, not the order in which the fixture sets its
// members. Members at zero are missing from it, but the first FireStyle element stays, because
// dropping a zero from an array would shift the elements after it.
TEST(BattleMapsProtoc, EnemyStatisticsDecodeAgainstTheEmittedProto) {
  // Without protoc the test is reported as skipped instead of passed, so a run on such a machine
  // says nothing about the schema.
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  EXPECT_EQ(ProtocDecode<Ref<EnemyStats>>(S::Serialize(FixtureEnemy())), R"(Id: 4
attackRate: 1.5
armorBody: -3
Type: 47
RandomRewardType {
  ChangeRate {
    key: 1
    value: 0.5
  }
}
Model: "heavy_a"
Weaknesses {
  Name: "Head"
  DamageScale: 2
}
MoveType: 200
IsSpecialBoss: true
IconType: 7
CarryAttributes {
  BotStatConfig {
    ActiveAfterDie: -1
  }
}
FireStyle: 0
FireStyle: 2
AchivementPoint: 3
)");
}

// Each block encodes one small record as a root message, so a mismatch points at a single record
// type.
TEST(BattleMapsProtoc, MapsModesStagesAndTablesDecodeAgainstTheEmittedProto) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  auto map = New<MapConfig>();
  map->Name = Str("scene_ShoreHold1");
  map->Scores = NewList<int32_t>({0, -1});
  auto house = New<MapHouse>();
  // The y of 0 is left out of the point, so the text shows x and z alone.
  house->SpawnPoints = NewList<Ref<Vector3D>>({New<Vector3D>(1.0f, 0.0f, -2.0f)});
  house->MoveType = 10;
  map->MotorcyclePositions = NewList<Ref<MapHouse>>({house});
  EXPECT_EQ(ProtocDecode<Ref<MapConfig>>(S::Serialize(map)), R"(Name: "scene_ShoreHold1"
Scores: 0
Scores: -1
MotorcyclePositions {
  SpawnPoints {
    x: 1
    z: -2
  }
  MoveType: 10
}
)");

  auto stage = New<ShoreHoldConfig>();
  stage->ID = 5;
  stage->RoundConfigs = NewList<Ref<RoundConfig>>({New<RoundConfig>()});
  // The stage is handed over as its base type on purpose. The subtype then has to survive as the
  // nested ShoreHoldConfig message, while ID belongs to the base and is printed outside it.
  EXPECT_EQ(ProtocDecode<Ref<PvMConfig>>(S::Serialize(Ref<PvMConfig>(stage))), R"(ID: 5
ShoreHoldConfig {
  RoundConfigs {
  }
}
)");

  auto mode = New<ModeConfig>();
  mode->MaxPlayer = NewMap<Str, int32_t>();
  mode->MaxPlayer->Add(Str("scene_A"), 4);
  mode->DefaultMaps = NewList<Str>({Str("scene_A")});
  // This record is not attached to the mode; it is encoded on its own below. Its medal count of 0
  // still has to appear as an entry, since the key carries meaning without a count.
  auto skills = New<SkillRequire>();
  skills->Requires = NewMap<Korvane::ConfigData::Enums::MedalType, int32_t>();
  skills->Requires->Add(Korvane::ConfigData::Enums::MedalType::KillOne, 0);
  EXPECT_EQ(ProtocDecode<Ref<ModeConfig>>(S::Serialize(mode)), R"(MaxPlayer {
  key: "scene_A"
  value: 4
}
DefaultMaps: "scene_A"
)");
  EXPECT_EQ(ProtocDecode<Ref<SkillRequire>>(S::Serialize(skills)), R"(Requires {
  key: 1
  value: 0
}
)");

  auto level = New<FightLevelConfig>();
  level->StarConfig = NewMap<int32_t, int32_t>();
  level->StarConfig->Add(5, 120);
  level->Tips = NewList<int32_t>({3});
  auto table = New<DictionaryWrapper>();
  table->Dictionary = NewMap<int32_t, List<float>>();
  table->Dictionary->Add(0, NewList<float>({0.0f, 1.5f}));
  // Tips is printed first although it was set last, as its field number, 28, comes before the 29
  // of StarConfig.
  EXPECT_EQ(ProtocDecode<Ref<FightLevelConfig>>(S::Serialize(level)), R"(Tips: 3
StarConfig {
  key: 5
  value: 120
}
)");
  EXPECT_EQ(ProtocDecode<Ref<DictionaryWrapper>>(S::Serialize(table)), R"(Dictionary {
  key: 0
  value: 0
  value: 1.5
}
)");

  ZMission_Mission m{};
  m.missionName = Str("hunt");
  // The shot type is set inside a struct held by value, so it comes out as a nested message with
  // the number 3.
  m.shootCondition.shootType = ShootType::Heart;
  auto hunting = New<Korvane::ConfigData::ZHuntingConfig>();
  hunting->MissionData = NewList<ZMission_Mission>({m});
  EXPECT_EQ(ProtocDecode<Ref<Korvane::ConfigData::ZHuntingConfig>>(S::Serialize(hunting)), R"(MissionData {
  missionName: "hunt"
  shootCondition {
    shootType: 3
  }
}
)");
}

// Stage lists travel through the base record's message, include field first.
TEST(BattleMapsProtoc, RegionStagesThroughTheRootMessage) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  auto region = New<RegionConfig>();
  region->ID = 2;
  auto stage = New<ShoreHoldConfig>();
  stage->ID = 5;
  stage->RoundConfigs = NewList<Ref<RoundConfig>>({New<RoundConfig>()});
  region->ShoreHolds = NewList<Ref<ShoreHoldConfig>>({stage});
  auto hunt = New<HuntingConfig>();
  // ModeType is a base member and is printed beside the nested HuntingConfig. That nested message
  // has no content but is still written, because its presence is what names the subtype.
  hunt->ModeType = ModeType::Hunting;
  region->HuntingConfigs = NewList<Ref<HuntingConfig>>({hunt});
  EXPECT_EQ(ProtocDecode<Ref<RegionConfig>>(S::Serialize(region)), R"(ID: 2
ShoreHolds {
  ID: 5
  ShoreHoldConfig {
    RoundConfigs {
    }
  }
}
HuntingConfigs {
  ModeType: 7
  HuntingConfig {
  }
}
)");
}
