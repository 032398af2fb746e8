// Cross-check of the arsenal encodings with protoc and the emitted .proto: a weapon with its
// ammunition, parts and level table, and the accessory economy with its nested tables.
#include <gtest/gtest.h>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/ProtocCheck.h"

using namespace Korvane::ConfigData::Models;
namespace Enums = Korvane::ConfigData::Enums;
using config_test::ProtocDecode;

namespace {

// The gun attribute and the upgrade step are each referenced twice: `gun` by the weapon and by its
// muzzle part, `step` by the ammunition upgrade and by the level upgrade. Changing one member here
// therefore changes two blocks of the text expected in WeaponWithAmmunition.
Ref<Weapon> MakeWeapon() {
  auto ring = New<RadiusDamageArea>();
  ring->Damage = 80.0f;
  ring->Radius = 2.5f;
  // The last three arguments appear as ShakeCamera, CameraShakeViolence and MaxDistanceShake,
  // printed after StandingOrigin, so the expected text does not follow the order of construction.
  auto attribute = New<AmmoAttribute>(NewList<Ref<RadiusDamageArea>>({ring}), true, 0.5f, 12.0f);
  attribute->MaxVelocity = 30.0f;
  // With x at zero, the expected block holds only y and z, because a plain zero member is left
  // out.
  attribute->StandingOrigin = New<Vector3D>(0.0f, 1.5f, -0.25f);
  attribute->MaxBulletPVE = 4;

  auto step = New<UpgradeInfo>();
  step->GoldPrice = 100;
  // A zero inside an array is an element, not a default, so it must survive: OfferRequire prints 0
  // and then 7.
  step->OfferRequire = NewArray<int32_t>({0, 7});
  step->LevelRequires = NewMap<Enums::AccessoryType, int32_t>();
  step->LevelRequires->Add(Enums::AccessoryType::Scope, 2);
  // This map writes its zeros: the entry prints as key: 0 and value: 0. UnlockAccessoryType below
  // uses the other entry form, where a zero key disappears.
  step->LevelRequires->Add(Enums::AccessoryType::Undefined, 0);
  step->ItemRequires = NewList<Ref<RewardItem>>({New<RewardItem>(Enums::RewardType::Currency, 2, 0, 0, 3)});
  step->Time = 3600;

  auto buy = New<BuyInfo>(1, 0, 50, 0, 0, 10);
  buy->DefaultAmmo = 5;
  auto ammo = New<Ammo>(Enums::AmmoType::Grenade,
                        NewList<Ref<AmmoUpgradeInfo>>({New<AmmoUpgradeInfo>(attribute, step)}), Str("Frag"), buy, 0);

  auto gun = New<GunAttribute>();
  gun->Damage = 45.5f;
  gun->MagazineSize = 30;
  gun->Silencer = true;
  // The null UpgradeInfo yields no block at all, unlike the member-less AmmoAttribute in
  // LevelUpgradeInfos, which prints as an empty block. Null and empty must stay distinct on the
  // wire.
  auto part = New<Accessory>(Enums::AccessoryType::Muzzle,
                             NewList<Ref<AccessoryUpgradeInfo>>({New<AccessoryUpgradeInfo>(gun, Ref<UpgradeInfo>())}));

  auto weapon = New<Weapon>();
  weapon->Id = 12;
  weapon->Name = Str("Carbine");
  weapon->GunAttribute = gun;
  weapon->AccessoryInfos = NewList<Ref<Accessory>>({part});
  weapon->GunType = 9;
  weapon->UnlockByOtherWeapons = NewArray<int32_t>({0, 4});
  weapon->AmmoInfos = NewList<Ref<Ammo>>({ammo});
  weapon->DynamicCrosshair =
      New<DynamicCrosshair>(1.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Str("None"), Enums::CrosshairType::Machine);
  weapon->UnlockFullUpgrade = NewList<Ref<UnlockInfo>>({New<UnlockInfo>(0, 0, 0, 0, 0, 3)});
  weapon->SkillTypes = NewList<Enums::SkillType>({Enums::SkillType::Head, Enums::SkillType::Fire});
  weapon->LevelUpgradeInfos = NewList<Ref<WeaponUpgradeLevelInfo>>(
      {New<WeaponUpgradeLevelInfo>(Ref<GunAttribute>(), New<AmmoAttribute>(), step)});
  weapon->UnlockAccessoryType = NewMap<int32_t, int32_t>();
  // Key 1 goes in before key 0 to pin the output to insertion order; sorted output would fail the
  // comparison. The second entry then prints only value: 5, its zero key being omitted.
  weapon->UnlockAccessoryType->Add(1, 3);
  weapon->UnlockAccessoryType->Add(0, 5);
  weapon->SaleProductID = 901;
  return weapon;
}

Ref<AccessoryConfig> MakeAccessoryConfig() {
  // The null middle array adds nothing to SellPoint, while the first and third arrays supply
  // QualityLevel and Type.
  auto sell = New<AccessoryPoint>(NewArray<float>({0.0f, 1.5f}), Array<float>(), NewArray<float>({2.0f}));
  auto exp = NewMap<int32_t, int32_t>();
  exp->Add(11, 50);
  // The member-less second point still prints, as an empty UpgradePoint block.
  auto config = New<AccessoryConfig>(sell, New<AccessoryPoint>(), exp, 0.25f);
  config->MuzzleCash = NewMap<int32_t, Map<int32_t, int32_t>>();
  // Each inner pair becomes one repeated value block under the outer key, so key 1 is printed
  // once, followed by 2/3 and 0/0, zeros included.
  auto inner = NewMap<int32_t, int32_t>();
  inner->Add(2, 3);
  inner->Add(0, 0);
  config->MuzzleCash->Add(1, inner);
  config->LegendaryCash = NewMap<int32_t, Map<int32_t, int32_t>>();
  // A null inner map keeps its outer entry: the text shows key: 4 with no value block.
  config->LegendaryCash->Add(4, Map<int32_t, int32_t>());
  return config;
}

}  // namespace

TEST(ArsenalProtoc, WeaponWithAmmunition) {
  // Without protoc there is nothing to compare against, so the test reports a skip and not a
  // failure.
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  Bytes bytes = ConfigDataProtobufSerializer::Serialize(MakeWeapon());
  // The comparison is on the exact text, indentation and final newline included. Enum members are
  // expected as numbers, for example AmmoType: 12 for Grenade and SkillTypes 1 and 12 for Head and
  // Fire.
  EXPECT_EQ(ProtocDecode<Ref<Weapon>>(bytes), R"(Id: 12
Name: "Carbine"
GunAttribute {
  Damage: 45.5
  MagazineSize: 30
  Silencer: true
}
AccessoryInfos {
  AccessoryType: 1
  AccessoryUpgradeInfos {
    GunAttribute {
      Damage: 45.5
      MagazineSize: 30
      Silencer: true
    }
  }
}
GunType: 9
UnlockByOtherWeapons: 0
UnlockByOtherWeapons: 4
AmmoInfos {
  AmmoType: 12
  AmmoUpgradeInfos {
    AmmoAttribute {
      RadiusDamageAreas {
        Damage: 80
        Radius: 2.5
      }
      MaxVelocity: 30
      StandingOrigin {
        y: 1.5
        z: -0.25
      }
      ShakeCamera: true
      CameraShakeViolence: 0.5
      MaxDistanceShake: 12
      MaxBulletPVE: 4
    }
    UpgradeInfo {
      GoldPrice: 100
      OfferRequire: 0
      OfferRequire: 7
      LevelRequires {
        key: 5
        value: 2
      }
      LevelRequires {
        key: 0
        value: 0
      }
      ItemRequires {
        RewardType: 4
        ItemId: 2
        Quantity: 3
      }
      Time: 3600
    }
  }
  Name: "Frag"
  BuyInfo {
    LevelUnlock: 1
    CashPrice: 50
    Amount: 10
    DefaultAmmo: 5
  }
}
DynamicCrosshair {
  MinSpread: 1
  MaxSpread: 4
  Crosshair: "None"
  CrosshairType: 3
}
UnlockFullUpgrade {
  VideoMin: 3
}
SkillTypes: 1
SkillTypes: 12
LevelUpgradeInfos {
  AmmoAttribute {
  }
  UpgradeInfo {
    GoldPrice: 100
    OfferRequire: 0
    OfferRequire: 7
    LevelRequires {
      key: 5
      value: 2
    }
    LevelRequires {
      key: 0
      value: 0
    }
    ItemRequires {
      RewardType: 4
      ItemId: 2
      Quantity: 3
    }
    Time: 3600
  }
}
UnlockAccessoryType {
  key: 1
  value: 3
}
UnlockAccessoryType {
  value: 5
}
SaleProductID: 901
)");
}

TEST(ArsenalProtoc, AccessoryEconomy) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  Bytes bytes = ConfigDataProtobufSerializer::Serialize(MakeAccessoryConfig());
  // Covers the float array that keeps its zero, the empty message, and nested maps with both a
  // filled and a null inner map.
  EXPECT_EQ(ProtocDecode<Ref<AccessoryConfig>>(bytes), R"(SellPoint {
  QualityLevel: 0
  QualityLevel: 1.5
  Type: 2
}
UpgradePoint {
}
UpgradeExp {
  key: 11
  value: 50
}
UpgradeStat: 0.25
MuzzleCash {
  key: 1
  value {
    key: 2
    value: 3
  }
  value {
    key: 0
    value: 0
  }
}
LegendaryCash {
  key: 4
}
)");
}
