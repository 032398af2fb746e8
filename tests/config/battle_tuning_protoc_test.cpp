// Cross-check of a BattleConfig fixture with protoc and the emitted .proto: every map form, the
// arrays, the out-of-order BalanceConfig tags and nested records decode to the same values.
#include <gtest/gtest.h>

#include "tests/config/ProtocCheck.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::DamageSlot;

namespace {
// Builds a record whose values sit on the edges of the wire rules: zeros in maps and arrays, null
// and empty text, and empty nested records. The expected text in the test below mirrors it value
// by value, so both change together.
Ref<BattleConfig> Fixture() {
  auto b = New<BattleConfig>();
  b->SwapCoolingDown = -3;
  b->PVEAdScaleReward = 1.5f;
  b->CampaignRePlayScaleReward = NewMap<int32_t, float>();
  // This map leaves zeros out of its entries: the pair (5, 0) prints a key alone and the pair (0,
  // 2) a value alone.
  b->CampaignRePlayScaleReward->Set(5, 0.0f);
  b->CampaignRePlayScaleReward->Set(0, 2.0f);

  b->PVEConfig = New<PVEConfig>();
  b->PVEConfig->Vehicles = NewList<int32_t>({0, 7});
  b->PVEConfig->CashRespawn = NewMap<int32_t, int32_t>();
  b->PVEConfig->CashRespawn->Set(10, 50);
  b->PVEConfig->ShoreHoldScaleFactor = New<ScaleFactor>(0.5f, 0.0f, 0.0f, 0.0f);
  b->PVEConfig->ShoreHoldScaleFactor->HeSoTimeStep = NewMap<float, float>();
  // Unlike the int-keyed maps, a step table writes both halves even when they are zero, so this
  // entry prints as key 0 and value 0.
  b->PVEConfig->ShoreHoldScaleFactor->HeSoTimeStep->Add(0.0f, 0.0f);
  b->PVEConfig->ShoreHoldScaleFactor->HeSoTimeStep->Add(60.0f, 1.25f);
  b->PVEConfig->ShoreHoldReSpawnConfig = New<RespawnConfig>();
  b->PVEConfig->ShoreHoldReSpawnConfig->GoldRespawn = NewMap<int32_t, int32_t>();
  b->PVEConfig->ShoreHoldReSpawnConfig->GoldRespawn->Set(0, 100);
  b->PVEConfig->ShoreHoldReSpawnConfig->Health = 0.5f;

  b->PVPConfig = New<PVPConfig>();
  b->PVPConfig->BonusScaleFactor = NewMap<int32_t, float>();
  b->PVPConfig->BonusScaleFactor->Set(1, 2.0f);
  b->SoloConfig = New<SoloConfig>();
  // The null element in the middle is not written, while the empty string is. Three elements give
  // two BetRange lines.
  b->SoloConfig->BetRange = NewArray<Str>({Str("100"), Str(), Str("")});
  b->SoloConfig->MapName = Str("");
  b->DuoConfig = New<DuoConfig>();
  b->DuoConfig->DBNOs = NewArray<float>({0.0f, 3.0f});
  b->DuoConfig->Enable = true;

  b->BulletTrailConfig = New<BulletTrailConfig>();
  b->BulletTrailConfig->BulletFollowPreset = NewMap<DamageSlot, int32_t>();
  // Head has the number 1. Slot entries keep a zero value on the wire, in contrast to the (0, 0)
  // entry of WeaponBulletFlys below, which prints as an empty block.
  b->BulletTrailConfig->BulletFollowPreset->Add(DamageSlot::Head, 0);
  b->BulletTrailConfig->WeaponBulletFlys = NewMap<int32_t, int32_t>();
  b->BulletTrailConfig->WeaponBulletFlys->Set(0, 0);
  b->BulletTrailConfig->WeaponBulletFlys->Set(7, 2);
  b->FinderConfig = New<FinderConfig>();
  b->FinderConfig->PVEWarningTimes = NewList<int32_t>({30, 10});
  b->BalanceConfig = New<BalanceConfig>();
  b->BalanceConfig->LevelSupport = 5;
  // A record with nothing set still counts as a list element and prints as an empty Supports
  // block.
  b->BalanceConfig->Supports = NewList<Ref<PackageDropConfig>>({New<PackageDropConfig>()});
  b->StarConfig = New<StarConfig>();
  b->StarConfig->StarIncrease = 0.25f;
  b->TutorialConfig = New<TutorialConfig>();
  b->TutorialConfig->MapName = Str("scene_ShoreHold1");
  b->TutorialConfig->ModeType = 6;
  return b;
}
}  // namespace

// Without protoc on the machine the test is skipped and not failed.
TEST(BattleTuningProtoc, BattleConfigFixtureDecodesAgainstTheEmittedProto) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  Bytes bytes = ConfigDataProtobufSerializer::Serialize(Fixture());
  std::string text = config_test::ProtocDecode<Ref<BattleConfig>>(bytes);
  // Fields print in tag order and not in the order the fixture assigns them. That is why
  // PVEAdScaleReward, set near the start, appears after PVPConfig, and why Supports with tag 5
  // comes before LevelSupport with tag 6.
  EXPECT_EQ(text, R"(SwapCoolingDown: -3
PVEConfig {
  Vehicles: 0
  Vehicles: 7
  CashRespawn {
    key: 10
    value: 50
  }
  ShoreHoldScaleFactor {
    HeSoQD: 0.5
    HeSoTimeStep {
      key: 0
      value: 0
    }
    HeSoTimeStep {
      key: 60
      value: 1.25
    }
  }
  ShoreHoldReSpawnConfig {
    GoldRespawn {
      value: 100
    }
    Health: 0.5
  }
}
PVPConfig {
  BonusScaleFactor {
    key: 1
    value: 2
  }
}
PVEAdScaleReward: 1.5
SoloConfig {
  BetRange: "100"
  BetRange: ""
  MapName: ""
}
DuoConfig {
  Enable: true
  DBNOs: 0
  DBNOs: 3
}
TutorialConfig {
  MapName: "scene_ShoreHold1"
  ModeType: 6
}
BulletTrailConfig {
  BulletFollowPreset {
    key: 1
    value: 0
  }
  WeaponBulletFlys {
  }
  WeaponBulletFlys {
    key: 7
    value: 2
  }
}
FinderConfig {
  PVEWarningTimes: 30
  PVEWarningTimes: 10
}
BalanceConfig {
  Supports {
  }
  LevelSupport: 5
}
StarConfig {
  StarIncrease: 0.25
}
CampaignRePlayScaleReward {
  key: 5
}
CampaignRePlayScaleReward {
  value: 2
}
)");
  // The same bytes read back and written again are unchanged.
  auto back = ConfigDataProtobufSerializer::Deserialize<Ref<BattleConfig>>(bytes);
  // Both sides are dereferenced so that the bytes are compared and not the two handles.
  EXPECT_EQ(*ConfigDataProtobufSerializer::Serialize(back), *bytes);
}
