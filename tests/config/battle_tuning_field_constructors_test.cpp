// The field constructors of the battle tuning records, through the one field-row check: each
// argument reaches its own member (the very object, for references) and every other member keeps
// its no-argument constructor value. Each schema area has a file of its own, so that no compile
// instantiates them all.
#include <gtest/gtest.h>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "tests/config/FieldConstructorCheck.h"

namespace M = Korvane::ConfigData::Models;

// Each call names a record type and then its member pointers in the order of the constructor's
// parameters. The position of a pointer decides which argument is expected in which member, so a
// row and its constructor have to change together. A new parameter needs its pointer in the same
// place in the row. The calls don't depend on one another and stand in byte order of the type
// names, which is why FPSConfig comes before FarmConfig.
TEST(FieldConstructors, BattleTuning) {
  // Matching is by position. If two neighbouring parameters of one type traded places in the
  // constructor, the code could still compile, and the comparison of the members is what would
  // show it.
  ExpectFieldConstructor<M::AIAttackConfig, &M::AIAttackConfig::Amount, &M::AIAttackConfig::Distance,
                         &M::AIAttackConfig::Delay, &M::AIAttackConfig::Radius, &M::AIAttackConfig::Damage>();
  // The constructor takes thirty arguments. &M::AIConfig::AIAttackConfig is the address of a
  // member that shares its name with the record type of the row above, so the qualification
  // through AIConfig matters here.
  ExpectFieldConstructor<
      M::AIConfig, &M::AIConfig::ID, &M::AIConfig::Health, &M::AIConfig::MoveSpeed, &M::AIConfig::AttackDamageHuman,
      &M::AIConfig::AttackDamageBuilding, &M::AIConfig::ErrorHit, &M::AIConfig::Range, &M::AIConfig::RandomRewardType,
      &M::AIConfig::ShowRange, &M::AIConfig::HealthReward, &M::AIConfig::ThermalReward, &M::AIConfig::RespawnTime,
      &M::AIConfig::AttackTime, &M::AIConfig::AttackTown, &M::AIConfig::ShootToAttack, &M::AIConfig::FindToRun,
      &M::AIConfig::Name, &M::AIConfig::RadiusDamageAreas, &M::AIConfig::RunSpeed, &M::AIConfig::RunTime,
      &M::AIConfig::RestTime, &M::AIConfig::WanderTime, &M::AIConfig::DamageSlotScale, &M::AIConfig::AIAttackConfig,
      &M::AIConfig::Type, &M::AIConfig::WeaponIds, &M::AIConfig::BotSpawn, &M::AIConfig::MaxSpawn,
      &M::AIConfig::ShootAndRun, &M::AIConfig::Model>();
  // LevelSupport stands before Supports because the row follows the parameters and not the wire,
  // where Supports has tag 5 and LevelSupport tag 6. Sorting this row by tag would pair the last
  // two arguments with the wrong members.
  ExpectFieldConstructor<M::BalanceConfig, &M::BalanceConfig::PvP, &M::BalanceConfig::PvE, &M::BalanceConfig::TopPvP,
                         &M::BalanceConfig::TopSupport, &M::BalanceConfig::LevelSupport, &M::BalanceConfig::Supports>();
  // CampaignRePlayScaleReward and StarConfig are members of BattleConfig too, but the constructor
  // doesn't take them. They belong to the members that must keep their default here, and code that
  // needs them assigns them after construction, as the protoc fixture does. Many members, such as
  // PVEConfig or DuoConfig, carry the name of a record type, so each pointer is spelled through
  // BattleConfig.
  ExpectFieldConstructor<
      M::BattleConfig, &M::BattleConfig::MapHouseConfig, &M::BattleConfig::ItemDropPositionConfig,
      &M::BattleConfig::DamageConfig, &M::BattleConfig::SwapCoolingDown, &M::BattleConfig::FindCoolingDown,
      &M::BattleConfig::HealthCoolingDown, &M::BattleConfig::PVEConfig, &M::BattleConfig::RoomLifeTime,
      &M::BattleConfig::TimeOut, &M::BattleConfig::PVPConfig, &M::BattleConfig::DeathLightningConfig,
      &M::BattleConfig::GoldDoubleReward, &M::BattleConfig::ScaleReward, &M::BattleConfig::PVPGoldScaleReward,
      &M::BattleConfig::PVPAdScaleReward, &M::BattleConfig::PVEGoldScaleReward, &M::BattleConfig::PVEAdScaleReward,
      &M::BattleConfig::SoloConfig, &M::BattleConfig::DuoConfig, &M::BattleConfig::MapConfigs,
      &M::BattleConfig::TutorialConfig, &M::BattleConfig::BulletTrailConfig, &M::BattleConfig::GunSwayConfig,
      &M::BattleConfig::FPSConfig, &M::BattleConfig::LeaderboardConfig, &M::BattleConfig::UpdateTimeConfig,
      &M::BattleConfig::CashScaleFactor, &M::BattleConfig::FinderConfig, &M::BattleConfig::BalanceConfig,
      &M::BattleConfig::ShoreHoldDamageConfig>();
  // The two maps sit third and sixth, the same numbers as their wire tags. Their key types differ,
  // DamageSlot for BulletFollowPreset and int32_t for WeaponBulletFlys, so one can't be passed for
  // the other.
  ExpectFieldConstructor<M::BulletTrailConfig, &M::BulletTrailConfig::Enable, &M::BulletTrailConfig::ShowTime,
                         &M::BulletTrailConfig::BulletFollowPreset, &M::BulletTrailConfig::DistanceShow,
                         &M::BulletTrailConfig::BaseShow, &M::BulletTrailConfig::WeaponBulletFlys>();
  ExpectFieldConstructor<M::CombatDefenseConfig, &M::CombatDefenseConfig::CombatDefenseItems,
                         &M::CombatDefenseConfig::MaxDefeat>();
  // The three power limits come first as a group, then an id and level pair for each of Machine,
  // Bzk and Turret in that same order. A new kind would touch both groups.
  ExpectFieldConstructor<M::CombatDefenseItem, &M::CombatDefenseItem::MaxMachinePower,
                         &M::CombatDefenseItem::MaxBzkPower, &M::CombatDefenseItem::MaxTurretPower,
                         &M::CombatDefenseItem::MachineId, &M::CombatDefenseItem::MachineLevel,
                         &M::CombatDefenseItem::BzkId, &M::CombatDefenseItem::BzkLevel, &M::CombatDefenseItem::TurretId,
                         &M::CombatDefenseItem::TurretLevel>();
  // For this record the parameter position and the wire tag agree where the wire tests show both:
  // DBNOs is third with tag 3, DistanceRescue fifth with tag 5 and SwapCoolingDown thirteenth with
  // tag 13.
  ExpectFieldConstructor<M::DuoConfig, &M::DuoConfig::Enable, &M::DuoConfig::LevelRequire, &M::DuoConfig::DBNOs,
                         &M::DuoConfig::TimeRescue, &M::DuoConfig::DistanceRescue, &M::DuoConfig::HealthRegen,
                         &M::DuoConfig::TimeReduce, &M::DuoConfig::SniperDamageRange, &M::DuoConfig::GrenadeDamageRange,
                         &M::DuoConfig::BazookaDamageRange, &M::DuoConfig::ArmorDefRange, &M::DuoConfig::RankpointRange,
                         &M::DuoConfig::SwapCoolingDown>();
  ExpectFieldConstructor<M::EloConfig, &M::EloConfig::EloAdvantaged, &M::EloConfig::KConfig>();
  // The order is win, lost, draw, so KDraw is the fourth argument and not the middle one of the
  // three results.
  ExpectFieldConstructor<M::EloK, &M::EloK::RankPoint, &M::EloK::KWin, &M::EloK::KLost, &M::EloK::KDraw,
                         &M::EloK::LastManStandingBonus, &M::EloK::ChampionBonus>();
  // Current comes after both bounds and not between them. A call for a range of 30 to 60 that
  // starts at 45 passes 30, 60, 45.
  ExpectFieldConstructor<M::FPSConfig, &M::FPSConfig::Min, &M::FPSConfig::Max, &M::FPSConfig::Current>();
  ExpectFieldConstructor<M::FarmConfig, &M::FarmConfig::LimitPerDay, &M::FarmConfig::LimitPerGame>();
  // FarmItemPackConfig has two field constructors and needs a row for each. This short one leaves
  // out ItemFlySpeed, ItemLifetime, DropRateBase and DropRateStep, so those four must hold what
  // the no-argument constructor gives them.
  ExpectFieldConstructor<M::FarmItemPackConfig, &M::FarmItemPackConfig::BotLevel, &M::FarmItemPackConfig::Amount>();
  // The long form starts with the same two parameters as the short one and adds the other four
  // behind them, so both rows have to be kept in step when the leading pair changes.
  ExpectFieldConstructor<M::FarmItemPackConfig, &M::FarmItemPackConfig::BotLevel, &M::FarmItemPackConfig::Amount,
                         &M::FarmItemPackConfig::ItemFlySpeed, &M::FarmItemPackConfig::ItemLifetime,
                         &M::FarmItemPackConfig::DropRateBase, &M::FarmItemPackConfig::DropRateStep>();
  ExpectFieldConstructor<M::FarmPerGameConfig, &M::FarmPerGameConfig::PlayerLevel, &M::FarmPerGameConfig::FarmCash,
                         &M::FarmPerGameConfig::FarmHealthKit, &M::FarmPerGameConfig::FarmFinder,
                         &M::FarmPerGameConfig::FarmBandage, &M::FarmPerGameConfig::FarmRocket,
                         &M::FarmPerGameConfig::FarmGrenade, &M::FarmPerGameConfig::MapBoosterDrops,
                         &M::FarmPerGameConfig::MapPickup, &M::FarmPerGameConfig::Probabilities,
                         &M::FarmPerGameConfig::MapSupportItemDrops>();
  // The four per-game members are not neighbours: they are arguments 1, 2, 9 and 19, with the
  // packs and SupportItemConfigs between them. Grouping them in this row would shift the pointers
  // in between away from their arguments.
  ExpectFieldConstructor<M::FarmerConfig, &M::FarmerConfig::FarmPerGameConfig, &M::FarmerConfig::FarmPerGameConfigPVE,
                         &M::FarmerConfig::CashPack, &M::FarmerConfig::HealthKitPack, &M::FarmerConfig::FinderPack,
                         &M::FarmerConfig::BandagePack, &M::FarmerConfig::RocketPack, &M::FarmerConfig::GrenadePack,
                         &M::FarmerConfig::FarmPerGameConfigSolo, &M::FarmerConfig::SupportItemConfigs,
                         &M::FarmerConfig::Damage5Pack, &M::FarmerConfig::Damage10Pack, &M::FarmerConfig::HeadArmorPack,
                         &M::FarmerConfig::BodyArmorPack, &M::FarmerConfig::RHArmorPack, &M::FarmerConfig::RBArmorPack,
                         &M::FarmerConfig::WallPiercingPack, &M::FarmerConfig::ArmorPiercingPack,
                         &M::FarmerConfig::FarmPerGameConfigShoreHold>();
  // Eight PVP members are followed by the same eight for PVE, so a PVE member sits eight places
  // after its PVP twin. PVPWarningTime and the list PVPWarningTimes differ by one letter and stand
  // side by side as arguments 7 and 8.
  ExpectFieldConstructor<M::FinderConfig, &M::FinderConfig::PVPTop, &M::FinderConfig::PVPTopLevel,
                         &M::FinderConfig::PVPTopTime, &M::FinderConfig::PVPKillLevel, &M::FinderConfig::PVPKillTime,
                         &M::FinderConfig::PVPWarningLevel, &M::FinderConfig::PVPWarningTime,
                         &M::FinderConfig::PVPWarningTimes, &M::FinderConfig::PVETop, &M::FinderConfig::PVETopLevel,
                         &M::FinderConfig::PVETopTime, &M::FinderConfig::PVEKillLevel, &M::FinderConfig::PVEKillTime,
                         &M::FinderConfig::PVEWarningLevel, &M::FinderConfig::PVEWarningTime,
                         &M::FinderConfig::PVEWarningTimes>();
  // Enable is the last parameter here, while BulletTrailConfig, DuoConfig, TutorialConfig and
  // UpdateTimeConfig take it first.
  ExpectFieldConstructor<M::GunSwayConfig, &M::GunSwayConfig::ScaleNormal, &M::GunSwayConfig::ScaleAim,
                         &M::GunSwayConfig::Speed, &M::GunSwayConfig::Enable>();
  // Ranges is a list of RangeConfig references, so for this argument the check is that the member
  // refers to the very list that was passed.
  ExpectFieldConstructor<M::LeaderboardConfig, &M::LeaderboardConfig::RequirePlayer, &M::LeaderboardConfig::MaxPlayer,
                         &M::LeaderboardConfig::RequireTime, &M::LeaderboardConfig::RequireIndex,
                         &M::LeaderboardConfig::Ranges, &M::LeaderboardConfig::RandomRewardTypes>();
  ExpectFieldConstructor<M::MapBoosterDrop, &M::MapBoosterDrop::ItemCount, &M::MapBoosterDrop::RefreshCooldown,
                         &M::MapBoosterDrop::WeightRandom, &M::MapBoosterDrop::DropItems, &M::MapBoosterDrop::Range>();
  ExpectFieldConstructor<M::MaterialDropRateItem, &M::MaterialDropRateItem::Sat, &M::MaterialDropRateItem::Thep,
                         &M::MaterialDropRateItem::Dong, &M::MaterialDropRateItem::Gem>();
  // FireAssistInaccuracy is a member with wire tag 30 that the constructor doesn't take, so it
  // counts among those that keep their default. The spelling differs between
  // ShoreHoldReSpawnConfig and HuntingRespawnConfig, and the pointers have to follow it exactly.
  ExpectFieldConstructor<
      M::PVEConfig, &M::PVEConfig::RoomConfigs, &M::PVEConfig::ShowBattleActivity, &M::PVEConfig::SkillConfig,
      &M::PVEConfig::Vehicles, &M::PVEConfig::Helicopters, &M::PVEConfig::CampaignConfigs, &M::PVEConfig::GoldRespawn,
      &M::PVEConfig::TimeEnd, &M::PVEConfig::MaxRespawn, &M::PVEConfig::ScaleFactor, &M::PVEConfig::HPDrop,
      &M::PVEConfig::CashRespawn, &M::PVEConfig::ShoreHoldConfigs, &M::PVEConfig::ShoreHoldHPDrop,
      &M::PVEConfig::ShoreHoldScaleFactor, &M::PVEConfig::ShoreHoldReSpawnConfig, &M::PVEConfig::MaxHealth,
      &M::PVEConfig::MaxArmy, &M::PVEConfig::MaxHeli, &M::PVEConfig::MaxNapalm, &M::PVEConfig::HuntingConfigs,
      &M::PVEConfig::HuntingRespawnConfig, &M::PVEConfig::MoreTimeConfig>();
  // Several names also occur in PVEConfig but at other places: CashRespawn is the ninth argument
  // here and the twelfth there. A row can't be copied from one record to the other.
  ExpectFieldConstructor<M::PVPConfig, &M::PVPConfig::ModeGroupConfigs, &M::PVPConfig::SkillConfig,
                         &M::PVPConfig::ModeConfigs, &M::PVPConfig::GoldRespawn, &M::PVPConfig::TimeRespawn,
                         &M::PVPConfig::BonusScaleFactor, &M::PVPConfig::ScaleFactor, &M::PVPConfig::HPDrop,
                         &M::PVPConfig::CashRespawn>();
  // CashRespawn comes before GoldRespawn, whereas PVEConfig and PVPConfig take their gold member
  // first.
  ExpectFieldConstructor<M::RespawnConfig, &M::RespawnConfig::CashRespawn, &M::RespawnConfig::GoldRespawn,
                         &M::RespawnConfig::AdRespawn, &M::RespawnConfig::MaxRespawn, &M::RespawnConfig::ProtectTime,
                         &M::RespawnConfig::Health>();
  // Just four coefficients are parameters. The step tables HeSoTimeStep and HeSoRankStep and the
  // value HeSoExpRank are set after construction, so this row expects them at their defaults.
  ExpectFieldConstructor<M::ScaleFactor, &M::ScaleFactor::HeSoQD, &M::ScaleFactor::HeSoCashBonus,
                         &M::ScaleFactor::HeSoCashBonusLevel, &M::ScaleFactor::HeSoHit>();
  // BetMax is taken before BetMin, the reverse of the Min, Max order of FPSConfig. BetRange,
  // WeaponRange and MapName are arguments 11, 12 and 14, which are also their wire tags.
  ExpectFieldConstructor<M::SoloConfig, &M::SoloConfig::ModeConfig, &M::SoloConfig::DeathLightningConfig,
                         &M::SoloConfig::GoldScaleReward, &M::SoloConfig::AdScaleReward, &M::SoloConfig::ScaleReward,
                         &M::SoloConfig::BetMax, &M::SoloConfig::BetMin, &M::SoloConfig::BetRate,
                         &M::SoloConfig::TransactionCost, &M::SoloConfig::AdTCDown, &M::SoloConfig::BetRange,
                         &M::SoloConfig::WeaponRange, &M::SoloConfig::RewardCycles, &M::SoloConfig::MapName>();
  // Star0 follows Star3 and is the fourth argument, matching its wire tag 4. Putting it first by
  // its number would move the three others by one place.
  ExpectFieldConstructor<M::StarConfig, &M::StarConfig::Star1, &M::StarConfig::Star2, &M::StarConfig::Star3,
                         &M::StarConfig::Star0, &M::StarConfig::Win, &M::StarConfig::Lose,
                         &M::StarConfig::StarIncrease>();
  ExpectFieldConstructor<M::SupportItemConfig, &M::SupportItemConfig::Drop, &M::SupportItemConfig::RangeConfig>();
  // FightLevelConfig, Weapon1Id, Weapon2Id and ModeType are not parameters, so the check expects
  // them to keep their defaults.
  ExpectFieldConstructor<M::TutorialConfig, &M::TutorialConfig::Enable, &M::TutorialConfig::BattleRewards,
                         &M::TutorialConfig::MenuRewards, &M::TutorialConfig::MapName, &M::TutorialConfig::BossStats>();
  ExpectFieldConstructor<M::UpdateTimeConfig, &M::UpdateTimeConfig::Enable, &M::UpdateTimeConfig::Time>();
}
