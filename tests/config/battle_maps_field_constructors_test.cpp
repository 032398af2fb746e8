// The field constructors of the battle maps, enemies and rounds records, through the one field-row check: each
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

// Each call names a record type and then pointers to its members, in the order the constructor
// takes them, so a pointer's place in the list pairs it with one argument. The pointers are
// template arguments, so a renamed or removed member stops the build here rather than failing at
// run time. Calls share no variables and use no results from one another; they are sorted by type
// name in byte order, which makes a record easy to find. A new record is covered only once a call
// is added for it.
TEST(FieldConstructors, BattleMaps) {
  // Member names must match the declaration exactly, including case: achivementsValue starts with
  // a small letter while the three before it do not. When the constructor gains, loses or moves a
  // parameter, this list has to change with it.
  ExpectFieldConstructor<M::AchivementSetting, &M::AchivementSetting::MaxAchivementPoint,
                         &M::AchivementSetting::DelayCheck, &M::AchivementSetting::ReductionValue,
                         &M::AchivementSetting::achivementsValue>();
  // AchivementSettingValue is a record of its own, so it gets its own call. The check on
  // AchivementSetting covers only that record's members and does not descend into the fields of
  // another record.
  ExpectFieldConstructor<M::AchivementSettingValue, &M::AchivementSettingValue::MedalType,
                         &M::AchivementSettingValue::TotalBotKill, &M::AchivementSettingValue::TotalPoint,
                         &M::AchivementSettingValue::Time>();
  // Index and StartIndex sit side by side, fourth and fifth. If two neighbours share a type, a
  // constructor that crosses them still compiles, and only comparing each member with its own
  // argument shows the mistake.
  ExpectFieldConstructor<M::BackgroundMusic, &M::BackgroundMusic::On, &M::BackgroundMusic::TimeOn,
                         &M::BackgroundMusic::Repeat, &M::BackgroundMusic::Index, &M::BackgroundMusic::StartIndex,
                         &M::BackgroundMusic::BackgroundMusicItems>();
  // Index comes first here but fourth in BackgroundMusic, and TimeOn is second in both. A list
  // copied from one record to the other would therefore pair arguments with the wrong members.
  ExpectFieldConstructor<M::BackgroundMusicItem, &M::BackgroundMusicItem::Index, &M::BackgroundMusicItem::TimeOn,
                         &M::BackgroundMusicItem::TimeLife>();
  ExpectFieldConstructor<M::BattleMusic, &M::BattleMusic::Enable, &M::BattleMusic::StartTime,
                         &M::BattleMusic::LoopTime>();
  // The seven members differ only in the kind of boss they name, so a crossed pair is hard to spot
  // by reading. BotSpawnConfig has a count for each of the same seven kinds, in the same relative
  // order but not next to one another.
  ExpectFieldConstructor<M::BossInfo, &M::BossInfo::Boss, &M::BossInfo::SubBoss, &M::BossInfo::BigBoss,
                         &M::BossInfo::OccultBoss, &M::BossInfo::AssassinBoss, &M::BossInfo::SpecialBoss,
                         &M::BossInfo::UncannyBoss>();
  // With a single field there is no second argument to confuse it with. What remains to prove is
  // that the one-argument constructor stores its argument in DataName and leaves anything else in
  // the record at its default.
  ExpectFieldConstructor<M::BotArrayConfig, &M::BotArrayConfig::DataName>();
  // The lower bound precedes the upper one: BotMinRank is third and BotMaxRank fourth. Passing
  // them the other way round would give a record whose range is reversed.
  ExpectFieldConstructor<M::BotConfig, &M::BotConfig::ThreatenAngleShot, &M::BotConfig::BotSilencerPercent,
                         &M::BotConfig::BotMinRank, &M::BotConfig::BotMaxRank, &M::BotConfig::BotRankUpStep>();
  // Twenty fields, in an order that does not group related ones. BossCount and SubBossCount are
  // fourth and fifth, while BigBossCount is twelfth, followed by the occult, assassin, special and
  // uncanny counts up to sixteenth. Keep the constructor's order when editing; moving BigBossCount
  // up beside the other two would shift the seven fields from TimeSpawn to SpawnRateStep by one
  // place.
  ExpectFieldConstructor<
      M::BotSpawnConfig, &M::BotSpawnConfig::StatId, &M::BotSpawnConfig::WeightCount, &M::BotSpawnConfig::IdleCount,
      &M::BotSpawnConfig::BossCount, &M::BotSpawnConfig::SubBossCount, &M::BotSpawnConfig::TimeSpawn,
      &M::BotSpawnConfig::BotExtend, &M::BotSpawnConfig::ActiveAfterDie, &M::BotSpawnConfig::RespawnAfterDie,
      &M::BotSpawnConfig::SpawnRateBase, &M::BotSpawnConfig::SpawnRateStep, &M::BotSpawnConfig::BigBossCount,
      &M::BotSpawnConfig::OccultBossCount, &M::BotSpawnConfig::AssassinBossCount, &M::BotSpawnConfig::SpecialBossCount,
      &M::BotSpawnConfig::UncannyBossCount, &M::BotSpawnConfig::FriendCount, &M::BotSpawnConfig::NeedPoint,
      &M::BotSpawnConfig::FindPlayerCount, &M::BotSpawnConfig::HouseIndex>();
  // The member RoomConfig has the same name as the type M::RoomConfig. Qualified with
  // M::CampaignConfig, the name is looked up in that class and yields the member, so the pointer
  // is unambiguous.
  ExpectFieldConstructor<M::CampaignConfig, &M::CampaignConfig::RoomConfig, &M::CampaignConfig::WeaponRequires,
                         &M::CampaignConfig::ArmorRequires, &M::CampaignConfig::Rewards, &M::CampaignConfig::EnemyTypes,
                         &M::CampaignConfig::IconType, &M::CampaignConfig::Energy, &M::CampaignConfig::Small,
                         &M::CampaignConfig::Index>();
  ExpectFieldConstructor<M::CarryAttribute, &M::CarryAttribute::Time, &M::CarryAttribute::BotStatConfig,
                         &M::CarryAttribute::Amount>();
  // D_MapHouse is a separate type from MapHouse further down and has none of its members, so
  // neither call can stand in for the other.
  ExpectFieldConstructor<M::D_MapHouse, &M::D_MapHouse::HouseId, &M::D_MapHouse::InvaderId,
                         &M::D_MapHouse::InvaderIsPlayer>();
  // Six scales with similar names, one per body part. EnemyStats has armor fields for the same six
  // parts apart from the order: there eye, heart and bird come long after body, head and
  // autopodium.
  ExpectFieldConstructor<M::DamageConfig, &M::DamageConfig::HeadScale, &M::DamageConfig::BodyScale,
                         &M::DamageConfig::AutopodiumScale, &M::DamageConfig::EyeScale, &M::DamageConfig::HeartScale,
                         &M::DamageConfig::BirdScale>();
  ExpectFieldConstructor<M::DeathLightning, &M::DeathLightning::Time, &M::DeathLightning::Damage>();
  // The collection comes first and the Enable switch second, whereas BattleMusic, ModeConfig and
  // ModeGroupConfig put Enable first.
  ExpectFieldConstructor<M::DeathLightningConfig, &M::DeathLightningConfig::DeathLightningConfigs,
                         &M::DeathLightningConfig::Enable>();
  // Models after M::DictionaryWrapper:: is the member of that class, not the namespace that M
  // abbreviates, because the lookup starts in the class scope.
  ExpectFieldConstructor<M::DictionaryWrapper, &M::DictionaryWrapper::Dictionary, &M::DictionaryWrapper::Models>();
  // Max is seventh and stands apart from the LevelMin and LevelMax pair that closes the list.
  // There is no plain Min to go with it.
  ExpectFieldConstructor<M::DropItem, &M::DropItem::Name, &M::DropItem::Count, &M::DropItem::Weight,
                         &M::DropItem::Amount, &M::DropItem::NoDrop, &M::DropItem::Chance, &M::DropItem::Max,
                         &M::DropItem::LevelMin, &M::DropItem::LevelMax>();
  // The longest list, with 102 fields, so a position slip is likeliest here. Up to the 36th field
  // most values are followed at once by their Change partner, such as attackRate and
  // attackRateChange, but later fields break the pattern. The boss flags are scattered: IsBoss is
  // 53rd, IsSubBoss 62nd, IsBigBoss 67th, the occult, assassin and special flags 74th to 76th, and
  // IsUncannyBoss 78th, after IconType. AttackStartTime and AttackStartTime2 are 90th and 94th.
  // Insert a new field where the constructor takes it, not beside its relatives.
  ExpectFieldConstructor<
      M::EnemyStats, &M::EnemyStats::Id, &M::EnemyStats::bravery, &M::EnemyStats::health,
      &M::EnemyStats::attackDuration, &M::EnemyStats::attackDurationChange, &M::EnemyStats::attackRate,
      &M::EnemyStats::attackRateChange, &M::EnemyStats::damageMinPercent, &M::EnemyStats::damageMinPercentChange,
      &M::EnemyStats::damageMaxPercent, &M::EnemyStats::damageMaxPercentChange, &M::EnemyStats::findPlayerOnly,
      &M::EnemyStats::searchDuration, &M::EnemyStats::searchDurationChange, &M::EnemyStats::searchInterval,
      &M::EnemyStats::searchIntervalChange, &M::EnemyStats::FOVHorizontal, &M::EnemyStats::FOVHorizontalChange,
      &M::EnemyStats::FOVHorizontalCounter, &M::EnemyStats::FOVHorizontalCounterChange,
      &M::EnemyStats::attackInaccuracy, &M::EnemyStats::attackInaccuracyChange, &M::EnemyStats::armorBody,
      &M::EnemyStats::armorBodyChange, &M::EnemyStats::armorHead, &M::EnemyStats::armorHeadChange,
      &M::EnemyStats::armorAutopodium, &M::EnemyStats::armorAutopodiumChange, &M::EnemyStats::damageOnBot,
      &M::EnemyStats::damageOnBotChange, &M::EnemyStats::attackOnBotDuration, &M::EnemyStats::attackOnBotDurationChange,
      &M::EnemyStats::attackOnBotRate, &M::EnemyStats::attackOnBotRateChange, &M::EnemyStats::attackOnBotInaccuracy,
      &M::EnemyStats::attackOnBotInaccuracyChange, &M::EnemyStats::Level, &M::EnemyStats::HPRestoreDelay,
      &M::EnemyStats::HPRestoreTotal, &M::EnemyStats::HPRestorePerTick, &M::EnemyStats::HPRestoreInterval,
      &M::EnemyStats::AttackHideTime, &M::EnemyStats::AttackShowTime, &M::EnemyStats::InstantKillRateBase,
      &M::EnemyStats::InstantKillRateStep, &M::EnemyStats::Type, &M::EnemyStats::TimeSpawn,
      &M::EnemyStats::RandomRewardType, &M::EnemyStats::AmmoAttribute, &M::EnemyStats::Star, &M::EnemyStats::Model,
      &M::EnemyStats::NotRespawn, &M::EnemyStats::IsBoss, &M::EnemyStats::moveSpeed, &M::EnemyStats::moveSpeedChange,
      &M::EnemyStats::TurretAttribute, &M::EnemyStats::Weaknesses, &M::EnemyStats::KillAttribute,
      &M::EnemyStats::attackTimeOut, &M::EnemyStats::attackTimeOutChange, &M::EnemyStats::NotHide,
      &M::EnemyStats::IsSubBoss, &M::EnemyStats::distanceFindPoint, &M::EnemyStats::distanceFindPointChange,
      &M::EnemyStats::TimeReSpawn, &M::EnemyStats::MoveType, &M::EnemyStats::IsBigBoss, &M::EnemyStats::armorEye,
      &M::EnemyStats::armorEyeChange, &M::EnemyStats::armorHeart, &M::EnemyStats::armorHeartChange,
      &M::EnemyStats::armorBird, &M::EnemyStats::armorBirdChange, &M::EnemyStats::IsOccultBoss,
      &M::EnemyStats::IsAssassinBoss, &M::EnemyStats::IsSpecialBoss, &M::EnemyStats::IconType,
      &M::EnemyStats::IsUncannyBoss, &M::EnemyStats::HitRewardType, &M::EnemyStats::CarryAttributes,
      &M::EnemyStats::RadiusDamageAreas, &M::EnemyStats::Tip, &M::EnemyStats::ExpDropRate, &M::EnemyStats::ExpDrop,
      &M::EnemyStats::Point, &M::EnemyStats::BotName, &M::EnemyStats::lowHealthPercent, &M::EnemyStats::timeToExplosion,
      &M::EnemyStats::operatingRadius, &M::EnemyStats::AttackStartTime, &M::EnemyStats::LowSpeed, &M::EnemyStats::Flame,
      &M::EnemyStats::MaxAttack, &M::EnemyStats::AttackStartTime2, &M::EnemyStats::dangerHight,
      &M::EnemyStats::BazookaScaleDamage, &M::EnemyStats::FireStyle, &M::EnemyStats::TimeSpawnDelay,
      &M::EnemyStats::BotAmount, &M::EnemyStats::Slowmotion, &M::EnemyStats::BodyScaleDamage,
      &M::EnemyStats::AchivementPoint>();
  // Description is second and Range third here, while RoomConfig has Range second and Description
  // eighth. The two records share many field names but not their order.
  ExpectFieldConstructor<M::FightConfig, &M::FightConfig::Name, &M::FightConfig::Description, &M::FightConfig::Range,
                         &M::FightConfig::MapName, &M::FightConfig::Score, &M::FightConfig::QuitTime,
                         &M::FightConfig::FightLevels, &M::FightConfig::MustKillBoss, &M::FightConfig::RequiredLevel,
                         &M::FightConfig::RequiredWeapon, &M::FightConfig::RequiredLowWeapon>();
  ExpectFieldConstructor<M::FightLevelConfig, &M::FightLevelConfig::Range, &M::FightLevelConfig::Primaries,
                         &M::FightLevelConfig::Secondaries, &M::FightLevelConfig::Tertiaries,
                         &M::FightLevelConfig::BackgroundMusic, &M::FightLevelConfig::FightRounds,
                         &M::FightLevelConfig::Score, &M::FightLevelConfig::MapName,
                         &M::FightLevelConfig::TurretIndex>();
  // RandomRewardType, TownConfig and TimeEnd lead this list and close the one for RoundConfig.
  // BotKilled here and BotKill there are different names, so the pointers cannot be swapped
  // between the two calls.
  ExpectFieldConstructor<M::FightRoundConfig, &M::FightRoundConfig::RandomRewardType, &M::FightRoundConfig::TownConfig,
                         &M::FightRoundConfig::TimeEnd, &M::FightRoundConfig::BotKilled,
                         &M::FightRoundConfig::BotStatConfig, &M::FightRoundConfig::BotLimit>();
  // HitRewardType is the record itself here, but within EnemyStats the same name is a member. The
  // enclosing class in the qualified name decides which one is meant.
  ExpectFieldConstructor<M::HitRewardType, &M::HitRewardType::Damages, &M::HitRewardType::RandomRewards>();
  ExpectFieldConstructor<M::HouseHidePosition, &M::HouseHidePosition::Hide, &M::HouseHidePosition::LookPositions>();
  // Eleven fields. PvMConfig repeats the list without RoundConfig, giving ten, and ShoreHoldConfig
  // has the plural RoundConfigs in that seventh place. A change to one of these constructors does
  // not carry over to the others by itself.
  ExpectFieldConstructor<M::HuntingConfig, &M::HuntingConfig::ID, &M::HuntingConfig::LevelUnlock,
                         &M::HuntingConfig::WeaponUnlocks, &M::HuntingConfig::SpawnPoints, &M::HuntingConfig::MapName,
                         &M::HuntingConfig::BotSpawn, &M::HuntingConfig::RoundConfig, &M::HuntingConfig::Name,
                         &M::HuntingConfig::Description, &M::HuntingConfig::Position, &M::HuntingConfig::HouseType>();
  ExpectFieldConstructor<M::InviteCycle, &M::InviteCycle::Id, &M::InviteCycle::Amount, &M::InviteCycle::TotalInvites,
                         &M::InviteCycle::Rewards>();
  ExpectFieldConstructor<M::ItemDropPositionConfig, &M::ItemDropPositionConfig::Positions>();
  ExpectFieldConstructor<M::KillAttribute, &M::KillAttribute::CameraOffset, &M::KillAttribute::TargetOffset,
                         &M::KillAttribute::ChaseHeight, &M::KillAttribute::ChaseDistance,
                         &M::KillAttribute::Correction>();
  ExpectFieldConstructor<M::KillBossInfo, &M::KillBossInfo::Amount, &M::KillBossInfo::Rewards>();
  ExpectFieldConstructor<M::LocalSpawnConfig, &M::LocalSpawnConfig::HouseIndex, &M::LocalSpawnConfig::Position,
                         &M::LocalSpawnConfig::RatationX>();
  // The three PVE house members are not adjacent: PVEMapHouses is eighth, PVEMapHouses2 tenth and
  // PVEMapHouses3 fourteenth. Should they share a type, mixing them up would compile, and for
  // reference members comparing the object itself, not just its contents, is what tells two
  // equal-looking collections apart.
  ExpectFieldConstructor<M::MapConfig, &M::MapConfig::MapHouses, &M::MapConfig::DropPositions, &M::MapConfig::Name,
                         &M::MapConfig::Enable, &M::MapConfig::LevelRequire, &M::MapConfig::Player,
                         &M::MapConfig::Description, &M::MapConfig::PVEMapHouses, &M::MapConfig::FlyPositions,
                         &M::MapConfig::PVEMapHouses2, &M::MapConfig::MovePositions, &M::MapConfig::MusicIndex,
                         &M::MapConfig::LocalSpawnConfigs, &M::MapConfig::PVEMapHouses3, &M::MapConfig::SwimPositions,
                         &M::MapConfig::AirlinePositions, &M::MapConfig::DronePositions>();
  ExpectFieldConstructor<M::MapHouse, &M::MapHouse::SpawnPoints, &M::MapHouse::BotDestinations,
                         &M::MapHouse::HouseHidePositions, &M::MapHouse::BotHouse, &M::MapHouse::AttackPoint,
                         &M::MapHouse::LookPositions, &M::MapHouse::BazokaHouse, &M::MapHouse::MoveType,
                         &M::MapHouse::PlayerHouse, &M::MapHouse::HouseIndex>();
  // MapHouses is a member name in MapConfig too. This call covers only the one in MapHouseConfig.
  ExpectFieldConstructor<M::MapHouseConfig, &M::MapHouseConfig::MapHouses>();
  ExpectFieldConstructor<M::MissionConfig, &M::MissionConfig::KillAI, &M::MissionConfig::Time,
                         &M::MissionConfig::ProtectTown>();
  // DefaultMap is seventeenth and DefaultMaps nineteenth, with MaxLevel between them. One letter
  // separates the names, so check which is meant before reordering.
  ExpectFieldConstructor<M::ModeConfig, &M::ModeConfig::Enable, &M::ModeConfig::LevelRequire, &M::ModeConfig::LifeTime,
                         &M::ModeConfig::CloseTime, &M::ModeConfig::MaxJoin, &M::ModeConfig::MaxPlayer,
                         &M::ModeConfig::RoomLevels, &M::ModeConfig::Name, &M::ModeConfig::ModeType,
                         &M::ModeConfig::MaxHealthKit, &M::ModeConfig::MaxBandage, &M::ModeConfig::MaxFinder,
                         &M::ModeConfig::MapDeathLightningConfigs, &M::ModeConfig::QuitTime, &M::ModeConfig::Energy,
                         &M::ModeConfig::BackgroundMusics, &M::ModeConfig::DefaultMap, &M::ModeConfig::MaxLevel,
                         &M::ModeConfig::DefaultMaps, &M::ModeConfig::TrialMap>();
  ExpectFieldConstructor<M::ModeGroupConfig, &M::ModeGroupConfig::Enable, &M::ModeGroupConfig::LevelRequire,
                         &M::ModeGroupConfig::Name, &M::ModeGroupConfig::ModeConfigs>();
  // ModeShoreHoldConfig starts with the same two fields, then inserts TurretRequires and Rewards
  // before EnemyTypes. From EnemyTypes to MainMenuIndex the two lists run alike, two places apart.
  ExpectFieldConstructor<M::ModeHuntingConfig, &M::ModeHuntingConfig::FightConfig,
                         &M::ModeHuntingConfig::WeaponRequires, &M::ModeHuntingConfig::EnemyTypes,
                         &M::ModeHuntingConfig::IconType, &M::ModeHuntingConfig::Energy, &M::ModeHuntingConfig::Small,
                         &M::ModeHuntingConfig::Index, &M::ModeHuntingConfig::MainMenuIndex>();
  ExpectFieldConstructor<
      M::ModeShoreHoldConfig, &M::ModeShoreHoldConfig::FightConfig, &M::ModeShoreHoldConfig::WeaponRequires,
      &M::ModeShoreHoldConfig::TurretRequires, &M::ModeShoreHoldConfig::Rewards, &M::ModeShoreHoldConfig::EnemyTypes,
      &M::ModeShoreHoldConfig::IconType, &M::ModeShoreHoldConfig::Energy, &M::ModeShoreHoldConfig::Small,
      &M::ModeShoreHoldConfig::Index, &M::ModeShoreHoldConfig::MainMenuIndex, &M::ModeShoreHoldConfig::BotStart,
      &M::ModeShoreHoldConfig::TimeStart, &M::ModeShoreHoldConfig::Time2Start, &M::ModeShoreHoldConfig::MinStar>();
  ExpectFieldConstructor<M::MoreTimeConfig, &M::MoreTimeConfig::Cashs, &M::MoreTimeConfig::Golds,
                         &M::MoreTimeConfig::Ads, &M::MoreTimeConfig::Times, &M::MoreTimeConfig::CountDonwTimes,
                         &M::MoreTimeConfig::MaxRespawn>();
  // The upper bound comes first here: MaxPercentHPReduceDamageGet is third and
  // MinPercentHPReduceDamageGet fourth. RangeConfig, SpawnConfig and BotConfig list the minimum
  // first, so habit is a poor guide to this order.
  ExpectFieldConstructor<M::NearDeath, &M::NearDeath::IsOn, &M::NearDeath::TimeActive,
                         &M::NearDeath::MaxPercentHPReduceDamageGet, &M::NearDeath::MinPercentHPReduceDamageGet,
                         &M::NearDeath::PercentHPSpawmHPBooster, &M::NearDeath::NumberHPBoosterSpawmAtTime,
                         &M::NearDeath::NumberTimesSpawmBooster>();
  ExpectFieldConstructor<M::PackageDropConfig, &M::PackageDropConfig::StartTime, &M::PackageDropConfig::Death,
                         &M::PackageDropConfig::Score, &M::PackageDropConfig::DropRate, &M::PackageDropConfig::HideTime,
                         &M::PackageDropConfig::DropItems>();
  ExpectFieldConstructor<M::PvMConfig, &M::PvMConfig::ID, &M::PvMConfig::LevelUnlock, &M::PvMConfig::WeaponUnlocks,
                         &M::PvMConfig::SpawnPoints, &M::PvMConfig::MapName, &M::PvMConfig::BotSpawn,
                         &M::PvMConfig::Name, &M::PvMConfig::Description, &M::PvMConfig::Position,
                         &M::PvMConfig::HouseType>();
  ExpectFieldConstructor<M::QualityConfig, &M::QualityConfig::Android, &M::QualityConfig::IOS>();
  ExpectFieldConstructor<M::RadiusDamageArea, &M::RadiusDamageArea::Damage, &M::RadiusDamageArea::Radius,
                         &M::RadiusDamageArea::PVEDamage, &M::RadiusDamageArea::ZDRadius>();
  ExpectFieldConstructor<M::RandomReward, &M::RandomReward::RewardItems, &M::RandomReward::Probabilities,
                         &M::RandomReward::ChangeRate, &M::RandomReward::MaxChangeRate>();
  // Probabilities leads here, but in RandomReward it follows RewardItems.
  ExpectFieldConstructor<M::RandomRewardType, &M::RandomRewardType::Probabilities, &M::RandomRewardType::RandomRewards,
                         &M::RandomRewardType::ChangeRate>();
  ExpectFieldConstructor<M::RangeConfig, &M::RangeConfig::Min, &M::RangeConfig::Max>();
  ExpectFieldConstructor<M::RegionConfig, &M::RegionConfig::ID, &M::RegionConfig::LevelUnlock,
                         &M::RegionConfig::ShoreHolds, &M::RegionConfig::HuntingConfigs>();
  ExpectFieldConstructor<M::RoomConfig, &M::RoomConfig::Name, &M::RoomConfig::Range, &M::RoomConfig::RoomLevels,
                         &M::RoomConfig::LifeTime, &M::RoomConfig::CloseTime, &M::RoomConfig::MapName,
                         &M::RoomConfig::Score, &M::RoomConfig::Description, &M::RoomConfig::QuitTime,
                         &M::RoomConfig::LocalSpawnConfigs, &M::RoomConfig::MustKillBoss,
                         &M::RoomConfig::RequiredLevel>();
  // Two stat fields with similar names lie apart, BotStatConfig second and AIStatConfig sixth,
  // with the three weapon tiers between them.
  ExpectFieldConstructor<M::RoomLevelConfig, &M::RoomLevelConfig::Range, &M::RoomLevelConfig::BotStatConfig,
                         &M::RoomLevelConfig::Primaries, &M::RoomLevelConfig::Secondaries,
                         &M::RoomLevelConfig::Tertiaries, &M::RoomLevelConfig::AIStatConfig, &M::RoomLevelConfig::Boss,
                         &M::RoomLevelConfig::Score, &M::RoomLevelConfig::MapName, &M::RoomLevelConfig::BackgroundMusic,
                         &M::RoomLevelConfig::NoEndGame, &M::RoomLevelConfig::LifeTime>();
  ExpectFieldConstructor<M::RoundConfig, &M::RoundConfig::BotKill, &M::RoundConfig::MaxSpawn,
                         &M::RoundConfig::TimeAttack, &M::RoundConfig::CrazySpeed, &M::RoundConfig::CrazyAmount,
                         &M::RoundConfig::RandomRewardType, &M::RoundConfig::TownConfig, &M::RoundConfig::TimeEnd>();
  ExpectFieldConstructor<M::ShoreHoldConfig, &M::ShoreHoldConfig::ID, &M::ShoreHoldConfig::LevelUnlock,
                         &M::ShoreHoldConfig::WeaponUnlocks, &M::ShoreHoldConfig::SpawnPoints,
                         &M::ShoreHoldConfig::MapName, &M::ShoreHoldConfig::BotSpawn, &M::ShoreHoldConfig::RoundConfigs,
                         &M::ShoreHoldConfig::Name, &M::ShoreHoldConfig::Description, &M::ShoreHoldConfig::Position,
                         &M::ShoreHoldConfig::HouseType>();
  ExpectFieldConstructor<M::ShoreHoldRoleConfig, &M::ShoreHoldRoleConfig::AddScoreIds,
                         &M::ShoreHoldRoleConfig::ClearIds, &M::ShoreHoldRoleConfig::NtfTime,
                         &M::ShoreHoldRoleConfig::NextTime, &M::ShoreHoldRoleConfig::ScaleReward>();
  // The offline members do not simply follow all the others: ClaimBoss and ClaimStar come first,
  // then their offline forms, and only then ClaimDownload with its own.
  ExpectFieldConstructor<M::ShoreholdRewardConfig, &M::ShoreholdRewardConfig::ClaimBoss,
                         &M::ShoreholdRewardConfig::ClaimStar, &M::ShoreholdRewardConfig::OfflineClaimBoss,
                         &M::ShoreholdRewardConfig::OfflineClaimStar, &M::ShoreholdRewardConfig::ClaimDownload,
                         &M::ShoreholdRewardConfig::OfflineClaimDownload>();
  ExpectFieldConstructor<M::SkillConfig, &M::SkillConfig::SkillConfigs>();
  ExpectFieldConstructor<M::SkillPoison, &M::SkillPoison::Health, &M::SkillPoison::Time>();
  ExpectFieldConstructor<M::SkillRequire, &M::SkillRequire::Amount, &M::SkillRequire::Requires,
                         &M::SkillRequire::InGames>();
  ExpectFieldConstructor<M::SpawnConfig, &M::SpawnConfig::AIIds, &M::SpawnConfig::TownIds, &M::SpawnConfig::Time,
                         &M::SpawnConfig::Min, &M::SpawnConfig::Max>();
  ExpectFieldConstructor<M::SpawnPointType, &M::SpawnPointType::Posstion, &M::SpawnPointType::Type>();
  ExpectFieldConstructor<M::TownConfig, &M::TownConfig::ID, &M::TownConfig::Name, &M::TownConfig::Health>();
  // Yaw and pitch alternate through the first four fields. DelayPitchTimeToward comes last, well
  // away from PitchTimeToward in second place.
  ExpectFieldConstructor<M::TurretAttribute, &M::TurretAttribute::YawTimeToward, &M::TurretAttribute::PitchTimeToward,
                         &M::TurretAttribute::YawTimeTurnBack, &M::TurretAttribute::PitchTimeTurnBack,
                         &M::TurretAttribute::DelayTime, &M::TurretAttribute::DelayAttack,
                         &M::TurretAttribute::DelayPitchTimeToward>();
  ExpectFieldConstructor<M::Vector2D, &M::Vector2D::x, &M::Vector2D::y>();
  // Unlike the early part of EnemyStats, the Change partners do not follow their values: MaxHealth
  // is second and MaxHealthChange eighth, Armor fourth and ArmorChange seventh, DamageScale fifth
  // and DamageScaleChange ninth.
  ExpectFieldConstructor<
      M::WeakPointAttribute, &M::WeakPointAttribute::Name, &M::WeakPointAttribute::MaxHealth,
      &M::WeakPointAttribute::CurrentHealth, &M::WeakPointAttribute::Armor, &M::WeakPointAttribute::DamageScale,
      &M::WeakPointAttribute::Hide, &M::WeakPointAttribute::ArmorChange, &M::WeakPointAttribute::MaxHealthChange,
      &M::WeakPointAttribute::DamageScaleChange, &M::WeakPointAttribute::NoChange, &M::WeakPointAttribute::Explosion,
      &M::WeakPointAttribute::Move, &M::WeakPointAttribute::Fire>();
  // The rates come before useGoldRewardRequired, and all three names begin with a small letter,
  // unlike most members above.
  ExpectFieldConstructor<M::ZGame, &M::ZGame::viewAdsRewardRate, &M::ZGame::useGoldRewardRate,
                         &M::ZGame::useGoldRewardRequired>();
}
