/*
 * Collects the farming tables into one object: per-game limits in four variants, fourteen item
 * pack lists and the support item configs. Nothing is merged or checked here; each list goes
 * straight into the field of the matching name.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// Nineteen lists come in with just three element types, so the compiler catches a misplaced list
// only when its type differs. Swapping healthKitPack and finderPack, for example, compiles and
// leaves each in the other's field. The Solo and ShoreHold lists stand apart from the first two
// per-game lists, at positions nine and nineteen. The parameter types need the Models:: prefix
// because the member FarmPerGameConfig hides the type of that name inside the class.
FarmerConfig::FarmerConfig(
    const List<Ref<Models::FarmPerGameConfig>>& farmPerGameConfig,
    const List<Ref<Models::FarmPerGameConfig>>& farmPerGameConfigPVE,
    const List<Ref<Models::FarmItemPackConfig>>& cashPack, const List<Ref<Models::FarmItemPackConfig>>& healthKitPack,
    const List<Ref<Models::FarmItemPackConfig>>& finderPack, const List<Ref<Models::FarmItemPackConfig>>& bandagePack,
    const List<Ref<Models::FarmItemPackConfig>>& rocketPack, const List<Ref<Models::FarmItemPackConfig>>& grenadePack,
    const List<Ref<Models::FarmPerGameConfig>>& farmPerGameConfigSolo,
    const List<Ref<Models::SupportItemConfig>>& supportItemConfigs,
    const List<Ref<Models::FarmItemPackConfig>>& damage5Pack, const List<Ref<Models::FarmItemPackConfig>>& damage10Pack,
    const List<Ref<Models::FarmItemPackConfig>>& headArmorPack,
    const List<Ref<Models::FarmItemPackConfig>>& bodyArmorPack,
    const List<Ref<Models::FarmItemPackConfig>>& rHArmorPack, const List<Ref<Models::FarmItemPackConfig>>& rBArmorPack,
    const List<Ref<Models::FarmItemPackConfig>>& wallPiercingPack,
    const List<Ref<Models::FarmItemPackConfig>>& armorPiercingPack,
    const List<Ref<Models::FarmPerGameConfig>>& farmPerGameConfigShoreHold)
    : FarmPerGameConfig(farmPerGameConfig),
      FarmPerGameConfigPVE(farmPerGameConfigPVE),
      CashPack(cashPack),
      HealthKitPack(healthKitPack),
      FinderPack(finderPack),
      BandagePack(bandagePack),
      RocketPack(rocketPack),
      GrenadePack(grenadePack),
      FarmPerGameConfigSolo(farmPerGameConfigSolo),
      SupportItemConfigs(supportItemConfigs),
      Damage5Pack(damage5Pack),
      Damage10Pack(damage10Pack),
      HeadArmorPack(headArmorPack),
      BodyArmorPack(bodyArmorPack),
      RHArmorPack(rHArmorPack),
      RBArmorPack(rBArmorPack),
      WallPiercingPack(wallPiercingPack),
      ArmorPiercingPack(armorPiercingPack),
      FarmPerGameConfigShoreHold(farmPerGameConfigShoreHold) {}

}  // namespace Korvane::ConfigData::Models
