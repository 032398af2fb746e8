// Every plain field constructor of the configuration records, through the one field-row check:
// each argument reaches its own member (the very object, for references) and every other member
// keeps its no-argument constructor value.
#include <gtest/gtest.h>

#include "config/gen/Records.h"
#include "tests/config/FieldConstructorCheck.h"

namespace M = Korvane::ConfigData::Models;
namespace C = Korvane::ConfigData;

// A row names the record first and then the members that one constructor fills, in the order of
// its parameters. RewardItem(type, 7, 5, 9) in economy_rewards_test.cpp, for example, matches the
// row RewardType, ItemId, QuantityMin, QuantityMax. When a parameter is added, removed or moved,
// its row has to change in the same way, and a record with more than one field constructor needs a
// row for each parameter list.
TEST(FieldConstructors, Arsenal) {
  ExpectFieldConstructor<M::Accessory, &M::Accessory::AccessoryType, &M::Accessory::AccessoryUpgradeInfos>();
  // SellPoint comes before the three Upgrade members, which follow as point, experience and stat.
  ExpectFieldConstructor<M::AccessoryConfig, &M::AccessoryConfig::SellPoint, &M::AccessoryConfig::UpgradePoint,
                         &M::AccessoryConfig::UpgradeExp, &M::AccessoryConfig::UpgradeStat>();
  // Fourteen arguments. The four rarity members stand together at 10 to 13, from Common up to
  // Legend, and WeaponIds closes the list, so a new rarity member placed after Legend would push
  // WeaponIds from 14 to 15.
  ExpectFieldConstructor<M::AccessoryItem, &M::AccessoryItem::Id, &M::AccessoryItem::Name,
                         &M::AccessoryItem::LevelUnlock, &M::AccessoryItem::Model, &M::AccessoryItem::Active,
                         &M::AccessoryItem::Lock, &M::AccessoryItem::GoldPrice, &M::AccessoryItem::CashPrice,
                         &M::AccessoryItem::Type, &M::AccessoryItem::Common, &M::AccessoryItem::Rare,
                         &M::AccessoryItem::Epic, &M::AccessoryItem::Legend, &M::AccessoryItem::WeaponIds>();
  // The quality comes before the star level, and Type is last although many other records have it
  // near the front.
  ExpectFieldConstructor<M::AccessoryPoint, &M::AccessoryPoint::QualityLevel, &M::AccessoryPoint::StarLevel,
                         &M::AccessoryPoint::Type>();
  // The upgrade records share one shape: the attributes first and UpgradeInfo last. It returns
  // below for ammo, armor, supporters and turrets, and WeaponUpgradeLevelInfo stretches it to two
  // attribute records before UpgradeInfo.
  ExpectFieldConstructor<M::AccessoryUpgradeInfo, &M::AccessoryUpgradeInfo::GunAttribute,
                         &M::AccessoryUpgradeInfo::UpgradeInfo>();
  // Name is the third argument here, after the type and the upgrade list, not the second as in
  // Armor, Booster or Weapon.
  ExpectFieldConstructor<M::Ammo, &M::Ammo::AmmoType, &M::Ammo::AmmoUpgradeInfos, &M::Ammo::Name, &M::Ammo::BuyInfo,
                         &M::Ammo::ScaleValue>();
  // AmmoAttribute has two field constructors. This short one takes the damage areas and the three
  // camera shake members; the other members, such as Cooldown and Range, have to stay as the
  // no-argument constructor leaves them.
  ExpectFieldConstructor<M::AmmoAttribute, &M::AmmoAttribute::RadiusDamageAreas, &M::AmmoAttribute::ShakeCamera,
                         &M::AmmoAttribute::CameraShakeViolence, &M::AmmoAttribute::MaxDistanceShake>();
  // The long form has twenty arguments. It begins with RadiusDamageAreas like the short one, but
  // sixteen members come in between, so the camera shake trio moves from arguments 2 to 4 to
  // arguments 18 to 20. Dropping arguments from the end of a long call therefore does not give the
  // short call.
  ExpectFieldConstructor<M::AmmoAttribute, &M::AmmoAttribute::RadiusDamageAreas, &M::AmmoAttribute::Cooldown,
                         &M::AmmoAttribute::Timer, &M::AmmoAttribute::PreviewTime, &M::AmmoAttribute::TimeActiveOutside,
                         &M::AmmoAttribute::Bounciness, &M::AmmoAttribute::MaxVelocity, &M::AmmoAttribute::Gravity,
                         &M::AmmoAttribute::StandingOrigin, &M::AmmoAttribute::CrouchOrigin, &M::AmmoAttribute::Step,
                         &M::AmmoAttribute::Speed, &M::AmmoAttribute::ThrowAngleOffset,
                         &M::AmmoAttribute::MaxThrowAngle, &M::AmmoAttribute::ExplosionPreviewScale,
                         &M::AmmoAttribute::Range, &M::AmmoAttribute::ReloadTime, &M::AmmoAttribute::ShakeCamera,
                         &M::AmmoAttribute::CameraShakeViolence, &M::AmmoAttribute::MaxDistanceShake>();
  ExpectFieldConstructor<M::AmmoUpgradeInfo, &M::AmmoUpgradeInfo::AmmoAttribute, &M::AmmoUpgradeInfo::UpgradeInfo>();
  // Twelve arguments. The upgrade list stands fifth, ahead of the prices, and the prices run as
  // purchase pair and upgrade pair with gold before cash in both. OldGoldPrice comes later, after
  // UnlockInfo, and has no cash partner in this row.
  ExpectFieldConstructor<M::Armor, &M::Armor::Id, &M::Armor::Name, &M::Armor::Description, &M::Armor::Level,
                         &M::Armor::ArmorUpgradeInfos, &M::Armor::GoldPrice, &M::Armor::CashPrice,
                         &M::Armor::UpgradeGoldPrice, &M::Armor::UpgradeCashPrice, &M::Armor::UnlockInfo,
                         &M::Armor::OldGoldPrice, &M::Armor::Rate>();
  // The distance from a member to its PVE twin changes along the thirteen arguments. HeadReduce is
  // 1 and PVEHeadReduce 4, three apart; EyeReduce is 8 and PVEEyeReduce 10, two apart; BirdReduce
  // and PVEBirdReduce are neighbours at 12 and 13. Reliability, at 7, separates the first group
  // from the rest.
  ExpectFieldConstructor<
      M::ArmorAttribute, &M::ArmorAttribute::HeadReduce, &M::ArmorAttribute::BodyReduce,
      &M::ArmorAttribute::AutopodiumReduce, &M::ArmorAttribute::PVEHeadReduce, &M::ArmorAttribute::PVEBodyReduce,
      &M::ArmorAttribute::PVEAutopodiumReduce, &M::ArmorAttribute::Reliability, &M::ArmorAttribute::EyeReduce,
      &M::ArmorAttribute::HeartReduce, &M::ArmorAttribute::PVEEyeReduce, &M::ArmorAttribute::PVEHeartReduce,
      &M::ArmorAttribute::BirdReduce, &M::ArmorAttribute::PVEBirdReduce>();
  // Identifier, level, state and upgrade time, the same order as in TurretInfo. SupporterInfo has
  // Rate in place of the state, and WeaponInfo keeps its level at the very end.
  ExpectFieldConstructor<M::ArmorInfo, &M::ArmorInfo::ArmorID, &M::ArmorInfo::Level, &M::ArmorInfo::ArmorState,
                         &M::ArmorInfo::UpgradeTime>();
  // All is the last argument, after the two narrower groups, not a leading default.
  ExpectFieldConstructor<M::ArmorTypeConfig, &M::ArmorTypeConfig::Heads, &M::ArmorTypeConfig::Bodys,
                         &M::ArmorTypeConfig::All>();
  ExpectFieldConstructor<M::ArmorUpgradeInfo, &M::ArmorUpgradeInfo::ArmorAttribute,
                         &M::ArmorUpgradeInfo::UpgradeInfo>();
  // BuyInfoWithLevel is sixth here because BoosterType takes the fourth place. In Material and
  // Ticket, which have no such type argument, it is fifth.
  ExpectFieldConstructor<M::Booster, &M::Booster::Id, &M::Booster::Name, &M::Booster::Description,
                         &M::Booster::BoosterType, &M::Booster::BoosterAttribute, &M::Booster::BuyInfoWithLevel,
                         &M::Booster::BoosterShowType>();
  // Duration and Time are two different members, at 1 and 4. HealthRegen, Time and Cooldown hold
  // places 3 to 5 and the row ends in BotStatConfig and AmmoAttribute; SupporterAttribute agrees
  // on both points, although it has ten arguments against nine.
  ExpectFieldConstructor<M::BoosterAttribute, &M::BoosterAttribute::Duration, &M::BoosterAttribute::AffectValue,
                         &M::BoosterAttribute::HealthRegen, &M::BoosterAttribute::Time, &M::BoosterAttribute::Cooldown,
                         &M::BoosterAttribute::CastTime, &M::BoosterAttribute::DamageScale,
                         &M::BoosterAttribute::BotStatConfig, &M::BoosterAttribute::AmmoAttribute>();
  // Amount stands between the type and the state, so the two Booster members are not neighbours.
  ExpectFieldConstructor<M::BoosterInfo, &M::BoosterInfo::BoosterType, &M::BoosterInfo::Amount,
                         &M::BoosterInfo::BoosterState>();
  // LevelUnlock, the two current prices and the two old prices are also the first five arguments
  // of UpgradeInfo, in the same order; the records part only at the sixth, which is Amount here
  // and UnlockInfo there.
  ExpectFieldConstructor<M::BuyInfo, &M::BuyInfo::LevelUnlock, &M::BuyInfo::GoldPrice, &M::BuyInfo::CashPrice,
                         &M::BuyInfo::OldGoldPrice, &M::BuyInfo::OldCashPrice, &M::BuyInfo::Amount>();
  // Twenty arguments in four blocks of five: amounts, gold purchases, and then the same two blocks
  // again for the WithScore members. Each block runs Bzk, RepairKit, Infantry, Helicopter, Napalm,
  // so one supporter recurs every five places: Infantry is at 3, 8, 13 and 18. A sixth supporter
  // would need one more member in each block.
  ExpectFieldConstructor<
      M::BuyMoreSupporterConfig, &M::BuyMoreSupporterConfig::BzkAmount, &M::BuyMoreSupporterConfig::RepairKitAmount,
      &M::BuyMoreSupporterConfig::InfantryAmount, &M::BuyMoreSupporterConfig::HelicopterAmount,
      &M::BuyMoreSupporterConfig::NapalmAmount, &M::BuyMoreSupporterConfig::GoldPurchaseBzk,
      &M::BuyMoreSupporterConfig::GoldPurchaseRepairKit, &M::BuyMoreSupporterConfig::GoldPurchaseInfantry,
      &M::BuyMoreSupporterConfig::GoldPurchaseHelicopter, &M::BuyMoreSupporterConfig::GoldPurchaseNapalm,
      &M::BuyMoreSupporterConfig::BzkAmountWithScore, &M::BuyMoreSupporterConfig::RepairKitAmountWithScore,
      &M::BuyMoreSupporterConfig::InfantryAmountWithScore, &M::BuyMoreSupporterConfig::HelicopterAmountWithScore,
      &M::BuyMoreSupporterConfig::NapalmAmountWithScore, &M::BuyMoreSupporterConfig::GoldPurchaseBzkWithScore,
      &M::BuyMoreSupporterConfig::GoldPurchaseRepairKitWithScore,
      &M::BuyMoreSupporterConfig::GoldPurchaseInfantryWithScore,
      &M::BuyMoreSupporterConfig::GoldPurchaseHelicopterWithScore,
      &M::BuyMoreSupporterConfig::GoldPurchaseNapalmWithScore>();
  // The four Bonus members sit together at 3 to 6, ordered battle score, cash, gold dust,
  // experience. Cash comes ahead of gold dust, while the price records put gold first.
  ExpectFieldConstructor<M::D_Medal, &M::D_Medal::Id, &M::D_Medal::IconName, &M::D_Medal::BonusBattleScore,
                         &M::D_Medal::BonusCash, &M::D_Medal::BonusGoldDust, &M::D_Medal::BonusEXP,
                         &M::D_Medal::Count>();
  // RunScale comes before WalkScale, so the three scales at 5 to 7 read shoot, run, walk.
  // Crosshair and CrosshairType close the ten arguments, the type after the thing it qualifies.
  ExpectFieldConstructor<M::DynamicCrosshair, &M::DynamicCrosshair::MinSpread, &M::DynamicCrosshair::MaxSpread,
                         &M::DynamicCrosshair::SpreadPerSecond, &M::DynamicCrosshair::DecreaseSpeed,
                         &M::DynamicCrosshair::ShootScale, &M::DynamicCrosshair::RunScale,
                         &M::DynamicCrosshair::WalkScale, &M::DynamicCrosshair::TimeRecoil,
                         &M::DynamicCrosshair::Crosshair, &M::DynamicCrosshair::CrosshairType>();
  // Minimum first, as in RangeConfig, which is a separate record with the same two member names
  // and its own row below.
  ExpectFieldConstructor<M::FRangeConfig, &M::FRangeConfig::Min, &M::FRangeConfig::Max>();
  // Twenty-five arguments. Each Normal member is followed directly by its Aim member, for spread
  // at 9 and 10 and for recoil at 11 and 12. PVEDamage is at 16, far from Damage at 1, and
  // RMagazineSize is at 25, far from MagazineSize at 5. MaxBulletPVE precedes MaxBulletPVP, the
  // reverse of MaximumStats.
  ExpectFieldConstructor<M::GunAttribute, &M::GunAttribute::Damage, &M::GunAttribute::Stability,
                         &M::GunAttribute::Accuracy, &M::GunAttribute::ZoomX, &M::GunAttribute::MagazineSize,
                         &M::GunAttribute::ReloadTime, &M::GunAttribute::Silencer, &M::GunAttribute::AimFOV,
                         &M::GunAttribute::SpreadNormal, &M::GunAttribute::SpreadAim, &M::GunAttribute::RecoilNormal,
                         &M::GunAttribute::RecoilAim, &M::GunAttribute::FiringRate, &M::GunAttribute::ThermalTime,
                         &M::GunAttribute::Range, &M::GunAttribute::PVEDamage, &M::GunAttribute::ProjectileCount,
                         &M::GunAttribute::MaxVelocity, &M::GunAttribute::Gravity, &M::GunAttribute::ThrowAngleOffset,
                         &M::GunAttribute::Speed, &M::GunAttribute::MaxBulletPVE, &M::GunAttribute::MaxBulletPVP,
                         &M::GunAttribute::PiercingArmorPower, &M::GunAttribute::RMagazineSize>();
  // LevelUpradeTree is the fourth argument and also field 4 on the wire, where
  // economy_values_test.cpp reads it as a map whose entry may hold a null list. The three
  // CashUprade members follow as base, tree and maximum.
  ExpectFieldConstructor<M::GunPriceSystem, &M::GunPriceSystem::Gold1Video, &M::GunPriceSystem::Time1Video,
                         &M::GunPriceSystem::DownTimePercent, &M::GunPriceSystem::LevelUpradeTree,
                         &M::GunPriceSystem::CashUpradeBase, &M::GunPriceSystem::CashUpradeTree,
                         &M::GunPriceSystem::CashUpradeMax>();
  // Heart comes before Eye in this row, while DamageConfig has EyeScale before HeartScale, so an
  // argument list for one cannot be carried over to the other by position. Top has no counterpart
  // in DamageConfig's row.
  ExpectFieldConstructor<M::HitBoxConfig, &M::HitBoxConfig::Head, &M::HitBoxConfig::Heart, &M::HitBoxConfig::Eye,
                         &M::HitBoxConfig::Body, &M::HitBoxConfig::Autopodium, &M::HitBoxConfig::Top,
                         &M::HitBoxConfig::Bird>();
  // Same layout as Ticket: three descriptive members, the attributes, BuyInfoWithLevel, Model and
  // Hide. Only the fourth member differs between the two.
  ExpectFieldConstructor<M::Material, &M::Material::Id, &M::Material::Name, &M::Material::Description,
                         &M::Material::MaterialAttribute, &M::Material::BuyInfoWithLevel, &M::Material::Model,
                         &M::Material::Hide>();
  // The limits do not follow the order of GunAttribute. MaxDamagePVE is second here while
  // PVEDamage is sixteenth there, and MaxBulletPVP now precedes MaxBulletPVE. MaxFiringRate at 10
  // and FMaxFiringRate at 19 are two separate members among the twenty.
  ExpectFieldConstructor<
      M::MaximumStats, &M::MaximumStats::MaxDamage, &M::MaximumStats::MaxDamagePVE, &M::MaximumStats::MaxStability,
      &M::MaximumStats::MaxAccuracy, &M::MaximumStats::MaxZoomX, &M::MaximumStats::MaxMagazineSize,
      &M::MaximumStats::MaxReloadTime, &M::MaximumStats::MaxThermalTime, &M::MaximumStats::MaxRange,
      &M::MaximumStats::MaxFiringRate, &M::MaximumStats::MaxRadiusEffect, &M::MaximumStats::MaxVelocity,
      &M::MaximumStats::MaxBulletPVP, &M::MaximumStats::MaxBulletPVE, &M::MaximumStats::MaxTargetAngle,
      &M::MaximumStats::MaxRMagazineSize, &M::MaximumStats::MaxSpreadNormal, &M::MaximumStats::MaxSpreadAim,
      &M::MaximumStats::FMaxFiringRate, &M::MaximumStats::MaxPiercingArmorPower>();
  // LevelRequire is ninth of fifteen, between the weapon groups that end with Bows and the group
  // that starts with Repair. The two ShoreHold members are at 4 and 5, one place earlier than in
  // WeaponTypeConfig, which has Golds before them.
  ExpectFieldConstructor<
      M::MaximumStatsConfig, &M::MaximumStatsConfig::Primaries, &M::MaximumStatsConfig::Secondaries,
      &M::MaximumStatsConfig::Tertiaries, &M::MaximumStatsConfig::ShoreHoldPrimaries,
      &M::MaximumStatsConfig::ShoreHoldSecondaries, &M::MaximumStatsConfig::SniperHunts,
      &M::MaximumStatsConfig::Shotguns, &M::MaximumStatsConfig::Bows, &M::MaximumStatsConfig::LevelRequire,
      &M::MaximumStatsConfig::Repair, &M::MaximumStatsConfig::AirDrop, &M::MaximumStatsConfig::Infantry,
      &M::MaximumStatsConfig::Helicoper, &M::MaximumStatsConfig::AirStrike, &M::MaximumStatsConfig::Turret>();
  // Both member names begin with a small letter, and the first differs from its record name only
  // in that; the general one goes before the PVP one.
  ExpectFieldConstructor<M::MedalConfig, &M::MedalConfig::medalConfig, &M::MedalConfig::medalPVPConfig>();
  ExpectFieldConstructor<M::PointConfig, &M::PointConfig::Point, &M::PointConfig::Power>();
  // Thirteen arguments in three runs told apart by the first letter of the member name: five with
  // M, six with B and two with T. FiringRate and MagazineSize occur in two of the runs, at 3 and 7
  // and at 5 and 8, so the prefix decides which one an argument reaches.
  ExpectFieldConstructor<M::PowerConfig, &M::PowerConfig::MArmorPiercing, &M::PowerConfig::MPVEDamage,
                         &M::PowerConfig::MFiringRate, &M::PowerConfig::MReloadTime, &M::PowerConfig::MMagazineSize,
                         &M::PowerConfig::BDamage, &M::PowerConfig::BFiringRate, &M::PowerConfig::BMagazineSize,
                         &M::PowerConfig::BRankMagazineSize, &M::PowerConfig::BMaxVelocity,
                         &M::PowerConfig::BTargetAngle, &M::PowerConfig::TReduce, &M::PowerConfig::THealth>();
  ExpectFieldConstructor<M::SkillAmount, &M::SkillAmount::Amount, &M::SkillAmount::Index>();
  // Eighteen arguments. DamageBonus comes before DamageScale, and the three nested skill records
  // stand together at 14 to 16 as slow, poison, explosion. AmmoBonus and ZoomX come after them, so
  // the nested records do not end the list.
  ExpectFieldConstructor<M::SkillEffect, &M::SkillEffect::DamageBonus, &M::SkillEffect::DamageScale,
                         &M::SkillEffect::ArmorPiercing, &M::SkillEffect::AmountScale, &M::SkillEffect::ArmorHead,
                         &M::SkillEffect::ArmorBody, &M::SkillEffect::Time, &M::SkillEffect::WallPiercing,
                         &M::SkillEffect::HealthBonus, &M::SkillEffect::ThermalTime, &M::SkillEffect::ReloadTime,
                         &M::SkillEffect::FiringRate, &M::SkillEffect::Inaccuracy, &M::SkillEffect::SkillSlow,
                         &M::SkillEffect::SkillPoison, &M::SkillEffect::SkillExplosion, &M::SkillEffect::AmmoBonus,
                         &M::SkillEffect::ZoomX>();
  ExpectFieldConstructor<M::SkillExplosion, &M::SkillExplosion::Scale, &M::SkillExplosion::Ammo>();
  // Time is the second argument, as it is in SkillPoison; what comes before it differs, Down here
  // and Health there.
  ExpectFieldConstructor<M::SkillSlow, &M::SkillSlow::Down, &M::SkillSlow::Time>();
  // The three Gold members come first. SpinAdmob is at 7, well away from SpinGold at 1, although
  // both names start with Spin.
  ExpectFieldConstructor<M::SlotConfig, &M::SlotConfig::SpinGold, &M::SlotConfig::DefaultGold,
                         &M::SlotConfig::RequireGold, &M::SlotConfig::WinRates, &M::SlotConfig::Rewards,
                         &M::SlotConfig::Bets, &M::SlotConfig::SpinAdmob, &M::SlotConfig::Jackpot>();
  // Twenty-one arguments. The axis angles TargetAngleX and TargetAngleY precede TargetAngle
  // itself, at 11, 12 and 13. PVEDamage and PercentPVEDamage are neighbours at 2 and 3. The two
  // nested records at 18 and 19 have names with a small first letter, unlike the other members in
  // the row.
  ExpectFieldConstructor<M::SpecialAccessoryAttributes, &M::SpecialAccessoryAttributes::PerchingArmorPower,
                         &M::SpecialAccessoryAttributes::PVEDamage, &M::SpecialAccessoryAttributes::PercentPVEDamage,
                         &M::SpecialAccessoryAttributes::FiringRate, &M::SpecialAccessoryAttributes::Magazine,
                         &M::SpecialAccessoryAttributes::FireTimePerTurn, &M::SpecialAccessoryAttributes::ReloadTime,
                         &M::SpecialAccessoryAttributes::CooldownTime, &M::SpecialAccessoryAttributes::DelayTime,
                         &M::SpecialAccessoryAttributes::HoldFireTime, &M::SpecialAccessoryAttributes::TargetAngleX,
                         &M::SpecialAccessoryAttributes::TargetAngleY, &M::SpecialAccessoryAttributes::TargetAngle,
                         &M::SpecialAccessoryAttributes::FireRange, &M::SpecialAccessoryAttributes::MaxVelocity,
                         &M::SpecialAccessoryAttributes::AffectArena, &M::SpecialAccessoryAttributes::SpreadArena,
                         &M::SpecialAccessoryAttributes::ammoAttribute, &M::SpecialAccessoryAttributes::carryAttribute,
                         &M::SpecialAccessoryAttributes::ActiveMode, &M::SpecialAccessoryAttributes::CombatPoint>();
  // The Z amplitude has a minimum and a maximum while X has one value, so the force is the fourth
  // argument, not the third.
  ExpectFieldConstructor<M::SpreadSystem, &M::SpreadSystem::AmplitudeX, &M::SpreadSystem::AmplitudeZMin,
                         &M::SpreadSystem::AmplitudeZMax, &M::SpreadSystem::SpreadForce>();
  // Resembles Armor and Turret but is not laid out the same: the fourth argument is BoosterType
  // instead of Level, and the upgrade prices follow the upgrade list directly because the row has
  // no purchase prices.
  ExpectFieldConstructor<M::Supporter, &M::Supporter::Id, &M::Supporter::Name, &M::Supporter::Description,
                         &M::Supporter::BoosterType, &M::Supporter::UpgradeInfos, &M::Supporter::UpgradeGoldPrice,
                         &M::Supporter::UpgradeCashPrice, &M::Supporter::Rate>();
  // Damage is seventh and Range eighth. SupporterMaximumStats, the record of limits, orders its
  // counterparts differently, so the two argument lists agree by position only up to HP.
  ExpectFieldConstructor<M::SupporterAttribute, &M::SupporterAttribute::Quantity, &M::SupporterAttribute::Amount,
                         &M::SupporterAttribute::HealthRegen, &M::SupporterAttribute::Time,
                         &M::SupporterAttribute::Cooldown, &M::SupporterAttribute::HP, &M::SupporterAttribute::Damage,
                         &M::SupporterAttribute::Range, &M::SupporterAttribute::BotStatConfig,
                         &M::SupporterAttribute::AmmoAttribute>();
  // Rate takes the third place, where ArmorInfo and TurretInfo have their state member.
  ExpectFieldConstructor<M::SupporterInfo, &M::SupporterInfo::Id, &M::SupporterInfo::Level, &M::SupporterInfo::Rate,
                         &M::SupporterInfo::UpgradeTime>();
  // The first six limits follow SupporterAttribute one for one, from quantity to HP. After that
  // MaxRange is seventh, MaxRocket eighth and MaxDamage ninth, whereas SupporterAttribute has
  // Damage at 7 and Range at 8.
  ExpectFieldConstructor<M::SupporterMaximumStats, &M::SupporterMaximumStats::MaxQuantity,
                         &M::SupporterMaximumStats::MaxAmount, &M::SupporterMaximumStats::MaxHealthRegen,
                         &M::SupporterMaximumStats::MaxTime, &M::SupporterMaximumStats::MaxCooldown,
                         &M::SupporterMaximumStats::MaxHP, &M::SupporterMaximumStats::MaxRange,
                         &M::SupporterMaximumStats::MaxRocket, &M::SupporterMaximumStats::MaxDamage>();
  ExpectFieldConstructor<M::SupporterUpgradeInfo, &M::SupporterUpgradeInfo::SupporterAttribute,
                         &M::SupporterUpgradeInfo::UpgradeInfo>();
  // Hide comes last, after Model. TicketAttribute, the fourth argument, has a row of its own
  // below.
  ExpectFieldConstructor<M::Ticket, &M::Ticket::Id, &M::Ticket::Name, &M::Ticket::Description,
                         &M::Ticket::TicketAttribute, &M::Ticket::BuyInfoWithLevel, &M::Ticket::Model,
                         &M::Ticket::Hide>();
  // Twenty-two arguments. The first five spawn rates have their reward scales six places later,
  // because Time sits at 6: SpecialSpawnRate is 1 and SpecialRewardScale 7. The Occult and Big
  // members are instead adjacent pairs, at 12 and 13 and at 14 and 15. MainRewardScale has no
  // spawn rate in the row, and the missile and heal spawn rates have no reward scale.
  ExpectFieldConstructor<
      M::TicketAttribute, &M::TicketAttribute::SpecialSpawnRate, &M::TicketAttribute::AssassinSpawnRate,
      &M::TicketAttribute::UncannySpawnRate, &M::TicketAttribute::SubSpawnRate, &M::TicketAttribute::AllSpawnRate,
      &M::TicketAttribute::Time, &M::TicketAttribute::SpecialRewardScale, &M::TicketAttribute::AssassinRewardScale,
      &M::TicketAttribute::UncannyRewardScale, &M::TicketAttribute::SubRewardScale, &M::TicketAttribute::AllRewardScale,
      &M::TicketAttribute::OccultSpawnRate, &M::TicketAttribute::OccultRewardScale, &M::TicketAttribute::BigSpawnRate,
      &M::TicketAttribute::BigRewardScale, &M::TicketAttribute::MainRewardScale, &M::TicketAttribute::MissileSpawnRate,
      &M::TicketAttribute::HealSpawnRate, &M::TicketAttribute::MachineGunPowerup,
      &M::TicketAttribute::SupportGunPowerup, &M::TicketAttribute::DurabilityBonus, &M::TicketAttribute::ArmorBonus>();
  // Sniper, Shorehold, Hunting is the order to keep; Shorehold is written with a small h in this
  // member, unlike the ShoreHold names in other records.
  ExpectFieldConstructor<M::TicketTypeConfig, &M::TicketTypeConfig::Sniper, &M::TicketTypeConfig::Shorehold,
                         &M::TicketTypeConfig::Hunting>();
  // The first twelve arguments match Armor's row, with UpgradeInfos where Armor has
  // ArmorUpgradeInfos. Four unlock and lock members follow at 13 to 16. Lock is fifteenth here,
  // while in Weapon and AccessoryItem it comes right after Active.
  ExpectFieldConstructor<M::Turret, &M::Turret::Id, &M::Turret::Name, &M::Turret::Description, &M::Turret::Level,
                         &M::Turret::UpgradeInfos, &M::Turret::GoldPrice, &M::Turret::CashPrice,
                         &M::Turret::UpgradeGoldPrice, &M::Turret::UpgradeCashPrice, &M::Turret::UnlockInfo,
                         &M::Turret::OldGoldPrice, &M::Turret::Rate, &M::Turret::UnlockByShoreHoldScore,
                         &M::Turret::UnlockByOtherTurrets, &M::Turret::Lock, &M::Turret::LockByOtherTurret>();
  // Laid out like ArmorInfo, with the turret names in the first and third places.
  ExpectFieldConstructor<M::TurretInfo, &M::TurretInfo::TurretID, &M::TurretInfo::Level, &M::TurretInfo::TurretState,
                         &M::TurretInfo::UpgradeTime>();
  // MaxHealth is last, after the reduction and the reliability.
  ExpectFieldConstructor<M::TurretMaximumStats, &M::TurretMaximumStats::MaxReduce,
                         &M::TurretMaximumStats::MaxReliability, &M::TurretMaximumStats::MaxHealth>();
  ExpectFieldConstructor<M::TurretUpgradeInfo, &M::TurretUpgradeInfo::TurretParam,
                         &M::TurretUpgradeInfo::UpgradeInfo>();
  // TimeUpgrade separates the current prices from the old ones, so OldGoldPrice is fourth. It is
  // also fourth in BuyInfo and UpgradeInfo, but there a leading LevelUnlock causes it and the
  // prices start at 2 instead of 1.
  ExpectFieldConstructor<M::UnlockInfo, &M::UnlockInfo::GoldPrice, &M::UnlockInfo::CashPrice,
                         &M::UnlockInfo::TimeUpgrade, &M::UnlockInfo::OldGoldPrice, &M::UnlockInfo::OldCashPrice,
                         &M::UnlockInfo::VideoMin>();
  // Opens with the same five members as BuyInfo. UnlockInfo is sixth; LevelRequires, at the end,
  // is separate from LevelUnlock at the start.
  ExpectFieldConstructor<M::UpgradeInfo, &M::UpgradeInfo::LevelUnlock, &M::UpgradeInfo::GoldPrice,
                         &M::UpgradeInfo::CashPrice, &M::UpgradeInfo::OldGoldPrice, &M::UpgradeInfo::OldCashPrice,
                         &M::UpgradeInfo::UnlockInfo, &M::UpgradeInfo::OfferRequire, &M::UpgradeInfo::GoldOnly,
                         &M::UpgradeInfo::Suggest, &M::UpgradeInfo::LevelRequires>();
  ExpectFieldConstructor<M::Vector3D, &M::Vector3D::x, &M::Vector3D::y, &M::Vector3D::z>();
  // Twenty-nine arguments. Prices occur as three pairs that are not adjacent: current at 8 and 9,
  // old at 13 and 14, upgrade at 25 and 26, each with gold before cash. PiercingWallPower precedes
  // PiercingArmorPower at 11 and 12. UnlockByOtherWeapons at 15 and LockByOtherWeapon at 20 are
  // different members with similar names.
  ExpectFieldConstructor<M::Weapon, &M::Weapon::Id, &M::Weapon::Name, &M::Weapon::LevelUnlock, &M::Weapon::GunAttribute,
                         &M::Weapon::AccessoryInfos, &M::Weapon::Active, &M::Weapon::Lock, &M::Weapon::GoldPrice,
                         &M::Weapon::CashPrice, &M::Weapon::GunType, &M::Weapon::PiercingWallPower,
                         &M::Weapon::PiercingArmorPower, &M::Weapon::OldGoldPrice, &M::Weapon::OldCashPrice,
                         &M::Weapon::UnlockByOtherWeapons, &M::Weapon::AmmoInfos, &M::Weapon::DynamicCrosshair,
                         &M::Weapon::AimCrosshair, &M::Weapon::SpreadSystem, &M::Weapon::LockByOtherWeapon,
                         &M::Weapon::UnlockFullUpgrade, &M::Weapon::UnlockFullUpgradeScale, &M::Weapon::OfferRequire,
                         &M::Weapon::UnlockInfo, &M::Weapon::UpgradeGoldPrice, &M::Weapon::UpgradeCashPrice,
                         &M::Weapon::SkillTypes, &M::Weapon::Rate, &M::Weapon::UnlockByShoreHoldScore>();
  // Level is the ninth and last argument. The two other level members, AccessoryLevel at 3 and
  // ScopeLevel at 6, come earlier, so the first level in a call is not the weapon level.
  ExpectFieldConstructor<M::WeaponInfo, &M::WeaponInfo::WeaponID, &M::WeaponInfo::WeaponState,
                         &M::WeaponInfo::AccessoryLevel, &M::WeaponInfo::UpgradeTime, &M::WeaponInfo::AmmoAmount,
                         &M::WeaponInfo::ScopeLevel, &M::WeaponInfo::Ads, &M::WeaponInfo::UpgradeRate,
                         &M::WeaponInfo::Level>();
  // Begins with the three members of SkillRequire in the same order and adds the two effect
  // members. An instance with nothing set encodes to no bytes, which is why
  // economy_values_test.cpp sees it as 1200 inside a map entry.
  ExpectFieldConstructor<M::WeaponSkillRequire, &M::WeaponSkillRequire::Amount, &M::WeaponSkillRequire::Requires,
                         &M::WeaponSkillRequire::InGames, &M::WeaponSkillRequire::SkillEffects,
                         &M::WeaponSkillRequire::PreEffects>();
  // Golds stands between the ordinary groups and the ShoreHold groups, which pushes the latter to
  // 5 and 6.
  ExpectFieldConstructor<M::WeaponTypeConfig, &M::WeaponTypeConfig::Primaries, &M::WeaponTypeConfig::Secondaries,
                         &M::WeaponTypeConfig::Tertiaries, &M::WeaponTypeConfig::Golds,
                         &M::WeaponTypeConfig::ShoreHoldPrimaries, &M::WeaponTypeConfig::ShoreHoldSecondaries>();
  // Two attribute records come before UpgradeInfo, the gun's first. An argument list for
  // AccessoryUpgradeInfo or AmmoUpgradeInfo lacks one of them.
  ExpectFieldConstructor<M::WeaponUpgradeLevelInfo, &M::WeaponUpgradeLevelInfo::GunAttribute,
                         &M::WeaponUpgradeLevelInfo::AmmoAttribute, &M::WeaponUpgradeLevelInfo::UpgradeInfo>();
}

// Rows for the battle records. Several records here look alike and differ in where one member
// stands, so the notes below give argument positions, counted from 1.
TEST(FieldConstructors, Battle) {
  // Damage is last, after Radius; RadiusDamageArea starts with its damage instead.
  ExpectFieldConstructor<M::AIAttackConfig, &M::AIAttackConfig::Amount, &M::AIAttackConfig::Distance,
                         &M::AIAttackConfig::Delay, &M::AIAttackConfig::Radius, &M::AIAttackConfig::Damage>();
  // Thirty arguments. Name is seventeenth, not near the front. Range at 7 and ShowRange at 9 are
  // split by RandomRewardType, and MoveSpeed at 3 is far from RunSpeed at 19. The human attack
  // damage comes before the building one, and Model closes the list.
  ExpectFieldConstructor<
      M::AIConfig, &M::AIConfig::ID, &M::AIConfig::Health, &M::AIConfig::MoveSpeed, &M::AIConfig::AttackDamageHuman,
      &M::AIConfig::AttackDamageBuilding, &M::AIConfig::ErrorHit, &M::AIConfig::Range, &M::AIConfig::RandomRewardType,
      &M::AIConfig::ShowRange, &M::AIConfig::HealthReward, &M::AIConfig::ThermalReward, &M::AIConfig::RespawnTime,
      &M::AIConfig::AttackTime, &M::AIConfig::AttackTown, &M::AIConfig::ShootToAttack, &M::AIConfig::FindToRun,
      &M::AIConfig::Name, &M::AIConfig::RadiusDamageAreas, &M::AIConfig::RunSpeed, &M::AIConfig::RunTime,
      &M::AIConfig::RestTime, &M::AIConfig::WanderTime, &M::AIConfig::DamageSlotScale, &M::AIConfig::AIAttackConfig,
      &M::AIConfig::Type, &M::AIConfig::WeaponIds, &M::AIConfig::BotSpawn, &M::AIConfig::MaxSpawn,
      &M::AIConfig::ShootAndRun, &M::AIConfig::Model>();
  // The last member starts with a small letter, unlike the three before it.
  ExpectFieldConstructor<M::AchivementSetting, &M::AchivementSetting::MaxAchivementPoint,
                         &M::AchivementSetting::DelayCheck, &M::AchivementSetting::ReductionValue,
                         &M::AchivementSetting::achivementsValue>();
  // The two totals are bot kills first and points second, between the medal type and the time.
  ExpectFieldConstructor<M::AchivementSettingValue, &M::AchivementSettingValue::MedalType,
                         &M::AchivementSettingValue::TotalBotKill, &M::AchivementSettingValue::TotalPoint,
                         &M::AchivementSettingValue::Time>();
  // Index is fourth and StartIndex fifth, both after TimeOn. In BackgroundMusicItem the order is
  // the other way round, with Index first and TimeOn second.
  ExpectFieldConstructor<M::BackgroundMusic, &M::BackgroundMusic::On, &M::BackgroundMusic::TimeOn,
                         &M::BackgroundMusic::Repeat, &M::BackgroundMusic::Index, &M::BackgroundMusic::StartIndex,
                         &M::BackgroundMusic::BackgroundMusicItems>();
  ExpectFieldConstructor<M::BackgroundMusicItem, &M::BackgroundMusicItem::Index, &M::BackgroundMusicItem::TimeOn,
                         &M::BackgroundMusicItem::TimeLife>();
  // Top appears twice, for PvP and for support, and LevelSupport comes between TopSupport and
  // Supports.
  ExpectFieldConstructor<M::BalanceConfig, &M::BalanceConfig::PvP, &M::BalanceConfig::PvE, &M::BalanceConfig::TopPvP,
                         &M::BalanceConfig::TopSupport, &M::BalanceConfig::LevelSupport, &M::BalanceConfig::Supports>();
  // Thirty arguments. PVEConfig at 7 comes before PVPConfig at 10, yet the scaled rewards put PVP
  // first, at 14 and 15, and PVE at 16 and 17, with gold before ad in both. DamageConfig is third
  // while ShoreHoldDamageConfig is last, so the two damage records stand at opposite ends.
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
  ExpectFieldConstructor<M::BattleMusic, &M::BattleMusic::Enable, &M::BattleMusic::StartTime,
                         &M::BattleMusic::LoopTime>();
  // Seven boss members in the order plain, sub, big, occult, assassin, special, uncanny.
  // BotSpawnConfig counts them in the same order but not in one run.
  ExpectFieldConstructor<M::BossInfo, &M::BossInfo::Boss, &M::BossInfo::SubBoss, &M::BossInfo::BigBoss,
                         &M::BossInfo::OccultBoss, &M::BossInfo::AssassinBoss, &M::BossInfo::SpecialBoss,
                         &M::BossInfo::UncannyBoss>();
  ExpectFieldConstructor<M::BotArrayConfig, &M::BotArrayConfig::DataName>();
  // The two rank limits run minimum, maximum, and the step comes after both.
  ExpectFieldConstructor<M::BotConfig, &M::BotConfig::ThreatenAngleShot, &M::BotConfig::BotSilencerPercent,
                         &M::BotConfig::BotMinRank, &M::BotConfig::BotMaxRank, &M::BotConfig::BotRankUpStep>();
  // The boss counts follow the order of BossInfo but break after SubBossCount at 5: six members,
  // from TimeSpawn to SpawnRateStep, come in between, and BigBossCount resumes at 12. HouseIndex
  // is the twentieth and last. Base precedes step for the spawn rate.
  ExpectFieldConstructor<
      M::BotSpawnConfig, &M::BotSpawnConfig::StatId, &M::BotSpawnConfig::WeightCount, &M::BotSpawnConfig::IdleCount,
      &M::BotSpawnConfig::BossCount, &M::BotSpawnConfig::SubBossCount, &M::BotSpawnConfig::TimeSpawn,
      &M::BotSpawnConfig::BotExtend, &M::BotSpawnConfig::ActiveAfterDie, &M::BotSpawnConfig::RespawnAfterDie,
      &M::BotSpawnConfig::SpawnRateBase, &M::BotSpawnConfig::SpawnRateStep, &M::BotSpawnConfig::BigBossCount,
      &M::BotSpawnConfig::OccultBossCount, &M::BotSpawnConfig::AssassinBossCount, &M::BotSpawnConfig::SpecialBossCount,
      &M::BotSpawnConfig::UncannyBossCount, &M::BotSpawnConfig::FriendCount, &M::BotSpawnConfig::NeedPoint,
      &M::BotSpawnConfig::FindPlayerCount, &M::BotSpawnConfig::HouseIndex>();
  // Enable is first here, while GunSwayConfig and DeathLightningConfig take it last; a true in the
  // first place means something only in some of these records.
  ExpectFieldConstructor<M::BulletTrailConfig, &M::BulletTrailConfig::Enable, &M::BulletTrailConfig::ShowTime,
                         &M::BulletTrailConfig::BulletFollowPreset, &M::BulletTrailConfig::DistanceShow,
                         &M::BulletTrailConfig::BaseShow, &M::BulletTrailConfig::WeaponBulletFlys>();
  // EnemyTypes, IconType, Energy, Small and Index hold places 5 to 9, as they do in
  // ModeShoreHoldConfig. In ModeHuntingConfig the same run is two places earlier, since that row
  // has neither a second requirement member nor Rewards.
  ExpectFieldConstructor<M::CampaignConfig, &M::CampaignConfig::RoomConfig, &M::CampaignConfig::WeaponRequires,
                         &M::CampaignConfig::ArmorRequires, &M::CampaignConfig::Rewards, &M::CampaignConfig::EnemyTypes,
                         &M::CampaignConfig::IconType, &M::CampaignConfig::Energy, &M::CampaignConfig::Small,
                         &M::CampaignConfig::Index>();
  // Amount comes after the bot statistics, while Time leads.
  ExpectFieldConstructor<M::CarryAttribute, &M::CarryAttribute::Time, &M::CarryAttribute::BotStatConfig,
                         &M::CarryAttribute::Amount>();
  ExpectFieldConstructor<M::CombatDefenseConfig, &M::CombatDefenseConfig::CombatDefenseItems,
                         &M::CombatDefenseConfig::MaxDefeat>();
  // Three maximum powers come first, in the order machine, Bzk, turret; then each of the three has
  // its id and level side by side. For the one in place k of the first group, the id is argument
  // 2k + 2: the turret, k = 3, has its id at 8 and its level at 9.
  ExpectFieldConstructor<M::CombatDefenseItem, &M::CombatDefenseItem::MaxMachinePower,
                         &M::CombatDefenseItem::MaxBzkPower, &M::CombatDefenseItem::MaxTurretPower,
                         &M::CombatDefenseItem::MachineId, &M::CombatDefenseItem::MachineLevel,
                         &M::CombatDefenseItem::BzkId, &M::CombatDefenseItem::BzkLevel, &M::CombatDefenseItem::TurretId,
                         &M::CombatDefenseItem::TurretLevel>();
  // InvaderIsPlayer qualifies InvaderId and stands right after it.
  ExpectFieldConstructor<M::D_MapHouse, &M::D_MapHouse::HouseId, &M::D_MapHouse::InvaderId,
                         &M::D_MapHouse::InvaderIsPlayer>();
  // Six scales. Eye precedes heart, the reverse of HitBoxConfig, and the body and autopodium
  // scales come before both.
  ExpectFieldConstructor<M::DamageConfig, &M::DamageConfig::HeadScale, &M::DamageConfig::BodyScale,
                         &M::DamageConfig::AutopodiumScale, &M::DamageConfig::EyeScale, &M::DamageConfig::HeartScale,
                         &M::DamageConfig::BirdScale>();
  ExpectFieldConstructor<M::DeathLightning, &M::DeathLightning::Time, &M::DeathLightning::Damage>();
  // Enable is the second argument, after the configurations it goes with.
  ExpectFieldConstructor<M::DeathLightningConfig, &M::DeathLightningConfig::DeathLightningConfigs,
                         &M::DeathLightningConfig::Enable>();
  // Two members here; DictionaryIntWrapper, in the economy test, has a row with Dictionary alone.
  ExpectFieldConstructor<M::DictionaryWrapper, &M::DictionaryWrapper::Dictionary, &M::DictionaryWrapper::Models>();
  // Max, at 7, belongs to no minimum in this row: the pair that follows, LevelMin and LevelMax, is
  // at 8 and 9. Count and Amount are separate members, at 2 and 4, with Weight between them.
  ExpectFieldConstructor<M::DropItem, &M::DropItem::Name, &M::DropItem::Count, &M::DropItem::Weight,
                         &M::DropItem::Amount, &M::DropItem::NoDrop, &M::DropItem::Chance, &M::DropItem::Max,
                         &M::DropItem::LevelMin, &M::DropItem::LevelMax>();
  // Thirteen arguments. The five Range members stand together at 8 to 12, sniper, grenade,
  // bazooka, armor, rankpoint. SwapCoolingDown closes the row; BattleConfig has a member of the
  // same name at 4.
  ExpectFieldConstructor<M::DuoConfig, &M::DuoConfig::Enable, &M::DuoConfig::LevelRequire, &M::DuoConfig::DBNOs,
                         &M::DuoConfig::TimeRescue, &M::DuoConfig::DistanceRescue, &M::DuoConfig::HealthRegen,
                         &M::DuoConfig::TimeReduce, &M::DuoConfig::SniperDamageRange, &M::DuoConfig::GrenadeDamageRange,
                         &M::DuoConfig::BazookaDamageRange, &M::DuoConfig::ArmorDefRange, &M::DuoConfig::RankpointRange,
                         &M::DuoConfig::SwapCoolingDown>();
  ExpectFieldConstructor<M::EloConfig, &M::EloConfig::EloAdvantaged, &M::EloConfig::KConfig>();
  // The three K values run win, lost, draw, so the draw value is not in the middle. The two
  // bonuses follow, last man standing before champion.
  ExpectFieldConstructor<M::EloK, &M::EloK::RankPoint, &M::EloK::KWin, &M::EloK::KLost, &M::EloK::KDraw,
                         &M::EloK::LastManStandingBonus, &M::EloK::ChampionBonus>();
  // 102 arguments, the longest row here. A member with a Change partner is followed by it at once,
  // so attackRate is at 6 and attackRateChange at 7; a new pair should go in as neighbours to keep
  // that. The boss flags are scattered instead: IsBoss 53, IsSubBoss 62, IsBigBoss 67,
  // IsOccultBoss 74, IsAssassinBoss 75, IsSpecialBoss 76 and, after IconType, IsUncannyBoss 78.
  // AttackStartTime at 90 and AttackStartTime2 at 94 are likewise apart.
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
  // Current is third, after the limits, though by value it would lie between them.
  ExpectFieldConstructor<M::FPSConfig, &M::FPSConfig::Min, &M::FPSConfig::Max, &M::FPSConfig::Current>();
  // The daily limit comes before the one for a single game.
  ExpectFieldConstructor<M::FarmConfig, &M::FarmConfig::LimitPerDay, &M::FarmConfig::LimitPerGame>();
  // The short form of FarmItemPackConfig. The fly speed, the lifetime and both drop rate members
  // keep what the no-argument constructor gives them.
  ExpectFieldConstructor<M::FarmItemPackConfig, &M::FarmItemPackConfig::BotLevel, &M::FarmItemPackConfig::Amount>();
  // The long form keeps the two members of the short one in front and adds four, so here, unlike
  // with AmmoAttribute, a short call is a true prefix of the long one.
  ExpectFieldConstructor<M::FarmItemPackConfig, &M::FarmItemPackConfig::BotLevel, &M::FarmItemPackConfig::Amount,
                         &M::FarmItemPackConfig::ItemFlySpeed, &M::FarmItemPackConfig::ItemLifetime,
                         &M::FarmItemPackConfig::DropRateBase, &M::FarmItemPackConfig::DropRateStep>();
  // Cash, health kit, finder, bandage, rocket and grenade fill places 2 to 7. FarmerConfig lists
  // its packs in that same order, one place later, at 3 to 8.
  ExpectFieldConstructor<M::FarmPerGameConfig, &M::FarmPerGameConfig::PlayerLevel, &M::FarmPerGameConfig::FarmCash,
                         &M::FarmPerGameConfig::FarmHealthKit, &M::FarmPerGameConfig::FarmFinder,
                         &M::FarmPerGameConfig::FarmBandage, &M::FarmPerGameConfig::FarmRocket,
                         &M::FarmPerGameConfig::FarmGrenade, &M::FarmPerGameConfig::MapBoosterDrops,
                         &M::FarmPerGameConfig::MapPickup, &M::FarmPerGameConfig::Probabilities,
                         &M::FarmPerGameConfig::MapSupportItemDrops>();
  // Nineteen arguments. The four FarmPerGame members are spread over the row: the general one at
  // 1, PVE at 2, Solo at 9 and ShoreHold at 19. Damage5Pack precedes Damage10Pack, and the armor
  // packs run head, body and then the two with an R prefix.
  ExpectFieldConstructor<M::FarmerConfig, &M::FarmerConfig::FarmPerGameConfig, &M::FarmerConfig::FarmPerGameConfigPVE,
                         &M::FarmerConfig::CashPack, &M::FarmerConfig::HealthKitPack, &M::FarmerConfig::FinderPack,
                         &M::FarmerConfig::BandagePack, &M::FarmerConfig::RocketPack, &M::FarmerConfig::GrenadePack,
                         &M::FarmerConfig::FarmPerGameConfigSolo, &M::FarmerConfig::SupportItemConfigs,
                         &M::FarmerConfig::Damage5Pack, &M::FarmerConfig::Damage10Pack, &M::FarmerConfig::HeadArmorPack,
                         &M::FarmerConfig::BodyArmorPack, &M::FarmerConfig::RHArmorPack, &M::FarmerConfig::RBArmorPack,
                         &M::FarmerConfig::WallPiercingPack, &M::FarmerConfig::ArmorPiercingPack,
                         &M::FarmerConfig::FarmPerGameConfigShoreHold>();
  // Description is second. RoomConfig, which shares many of these names, has it eighth and puts
  // Range second, so the two argument lists part right after Name.
  ExpectFieldConstructor<M::FightConfig, &M::FightConfig::Name, &M::FightConfig::Description, &M::FightConfig::Range,
                         &M::FightConfig::MapName, &M::FightConfig::Score, &M::FightConfig::QuitTime,
                         &M::FightConfig::FightLevels, &M::FightConfig::MustKillBoss, &M::FightConfig::RequiredLevel,
                         &M::FightConfig::RequiredWeapon, &M::FightConfig::RequiredLowWeapon>();
  // The three weapon groups are at 2 to 4, directly after Range. RoomLevelConfig has a bot
  // statistics member in between, which moves them to 3 to 5.
  ExpectFieldConstructor<M::FightLevelConfig, &M::FightLevelConfig::Range, &M::FightLevelConfig::Primaries,
                         &M::FightLevelConfig::Secondaries, &M::FightLevelConfig::Tertiaries,
                         &M::FightLevelConfig::BackgroundMusic, &M::FightLevelConfig::FightRounds,
                         &M::FightLevelConfig::Score, &M::FightLevelConfig::MapName,
                         &M::FightLevelConfig::TurretIndex>();
  // RandomRewardType, TownConfig and TimeEnd open this row, while RoundConfig has the same three
  // at its end, at 6 to 8. The kill count is BotKilled here and BotKill there.
  ExpectFieldConstructor<M::FightRoundConfig, &M::FightRoundConfig::RandomRewardType, &M::FightRoundConfig::TownConfig,
                         &M::FightRoundConfig::TimeEnd, &M::FightRoundConfig::BotKilled,
                         &M::FightRoundConfig::BotStatConfig, &M::FightRoundConfig::BotLimit>();
  // Sixteen arguments in two equal halves: an argument's PVE twin is eight places later, so
  // PVPKillTime is 5 and PVEKillTime 13. WarningTime and WarningTimes are different members and
  // stand next to each other, at 7 and 8 and again at 15 and 16.
  ExpectFieldConstructor<M::FinderConfig, &M::FinderConfig::PVPTop, &M::FinderConfig::PVPTopLevel,
                         &M::FinderConfig::PVPTopTime, &M::FinderConfig::PVPKillLevel, &M::FinderConfig::PVPKillTime,
                         &M::FinderConfig::PVPWarningLevel, &M::FinderConfig::PVPWarningTime,
                         &M::FinderConfig::PVPWarningTimes, &M::FinderConfig::PVETop, &M::FinderConfig::PVETopLevel,
                         &M::FinderConfig::PVETopTime, &M::FinderConfig::PVEKillLevel, &M::FinderConfig::PVEKillTime,
                         &M::FinderConfig::PVEWarningLevel, &M::FinderConfig::PVEWarningTime,
                         &M::FinderConfig::PVEWarningTimes>();
  // Enable is the last argument, after the scales and the speed.
  ExpectFieldConstructor<M::GunSwayConfig, &M::GunSwayConfig::ScaleNormal, &M::GunSwayConfig::ScaleAim,
                         &M::GunSwayConfig::Speed, &M::GunSwayConfig::Enable>();
  ExpectFieldConstructor<M::HitRewardType, &M::HitRewardType::Damages, &M::HitRewardType::RandomRewards>();
  ExpectFieldConstructor<M::HouseHidePosition, &M::HouseHidePosition::Hide, &M::HouseHidePosition::LookPositions>();
  // Eleven arguments, equal to PvMConfig's ten with RoundConfig inserted at 7. From Name on, a
  // position here is therefore one higher than there.
  ExpectFieldConstructor<M::HuntingConfig, &M::HuntingConfig::ID, &M::HuntingConfig::LevelUnlock,
                         &M::HuntingConfig::WeaponUnlocks, &M::HuntingConfig::SpawnPoints, &M::HuntingConfig::MapName,
                         &M::HuntingConfig::BotSpawn, &M::HuntingConfig::RoundConfig, &M::HuntingConfig::Name,
                         &M::HuntingConfig::Description, &M::HuntingConfig::Position, &M::HuntingConfig::HouseType>();
  // Amount and TotalInvites are separate counts, in that order, and the rewards come last.
  ExpectFieldConstructor<M::InviteCycle, &M::InviteCycle::Id, &M::InviteCycle::Amount, &M::InviteCycle::TotalInvites,
                         &M::InviteCycle::Rewards>();
  ExpectFieldConstructor<M::ItemDropPositionConfig, &M::ItemDropPositionConfig::Positions>();
  // The camera offset precedes the target offset, and the chase height precedes the chase
  // distance.
  ExpectFieldConstructor<M::KillAttribute, &M::KillAttribute::CameraOffset, &M::KillAttribute::TargetOffset,
                         &M::KillAttribute::ChaseHeight, &M::KillAttribute::ChaseDistance,
                         &M::KillAttribute::Correction>();
  ExpectFieldConstructor<M::KillBossInfo, &M::KillBossInfo::Amount, &M::KillBossInfo::Rewards>();
  // RequirePlayer and MaxPlayer are neighbours, then the time and index requirements. Ranges comes
  // before RandomRewardTypes.
  ExpectFieldConstructor<M::LeaderboardConfig, &M::LeaderboardConfig::RequirePlayer, &M::LeaderboardConfig::MaxPlayer,
                         &M::LeaderboardConfig::RequireTime, &M::LeaderboardConfig::RequireIndex,
                         &M::LeaderboardConfig::Ranges, &M::LeaderboardConfig::RandomRewardTypes>();
  // The rotation member is spelled RatationX; the row must use the name as declared or it does not
  // compile.
  ExpectFieldConstructor<M::LocalSpawnConfig, &M::LocalSpawnConfig::HouseIndex, &M::LocalSpawnConfig::Position,
                         &M::LocalSpawnConfig::RatationX>();
  // Range is last, after the items to drop, though in FightLevelConfig and RoomLevelConfig it
  // comes first.
  ExpectFieldConstructor<M::MapBoosterDrop, &M::MapBoosterDrop::ItemCount, &M::MapBoosterDrop::RefreshCooldown,
                         &M::MapBoosterDrop::WeightRandom, &M::MapBoosterDrop::DropItems, &M::MapBoosterDrop::Range>();
  // Seventeen arguments. The house lists are far apart: MapHouses at 1, PVEMapHouses at 8,
  // PVEMapHouses2 at 10 and PVEMapHouses3 at 14. The position lists fill the gaps, with drop at 2,
  // fly at 9, move at 11 and swim, airline and drone at 15 to 17. Enable is fourth, after Name.
  ExpectFieldConstructor<M::MapConfig, &M::MapConfig::MapHouses, &M::MapConfig::DropPositions, &M::MapConfig::Name,
                         &M::MapConfig::Enable, &M::MapConfig::LevelRequire, &M::MapConfig::Player,
                         &M::MapConfig::Description, &M::MapConfig::PVEMapHouses, &M::MapConfig::FlyPositions,
                         &M::MapConfig::PVEMapHouses2, &M::MapConfig::MovePositions, &M::MapConfig::MusicIndex,
                         &M::MapConfig::LocalSpawnConfigs, &M::MapConfig::PVEMapHouses3, &M::MapConfig::SwimPositions,
                         &M::MapConfig::AirlinePositions, &M::MapConfig::DronePositions>();
  // Three members name a kind of house, BotHouse at 4, BazokaHouse at 7 and PlayerHouse at 9, and
  // other members lie between them. HouseIndex is last.
  ExpectFieldConstructor<M::MapHouse, &M::MapHouse::SpawnPoints, &M::MapHouse::BotDestinations,
                         &M::MapHouse::HouseHidePositions, &M::MapHouse::BotHouse, &M::MapHouse::AttackPoint,
                         &M::MapHouse::LookPositions, &M::MapHouse::BazokaHouse, &M::MapHouse::MoveType,
                         &M::MapHouse::PlayerHouse, &M::MapHouse::HouseIndex>();
  ExpectFieldConstructor<M::MapHouseConfig, &M::MapHouseConfig::MapHouses>();
  // Four rates in the fixed order Sat, Thep, Dong, Gem.
  ExpectFieldConstructor<M::MaterialDropRateItem, &M::MaterialDropRateItem::Sat, &M::MaterialDropRateItem::Thep,
                         &M::MaterialDropRateItem::Dong, &M::MaterialDropRateItem::Gem>();
  ExpectFieldConstructor<M::MissionConfig, &M::MissionConfig::KillAI, &M::MissionConfig::Time,
                         &M::MissionConfig::ProtectTown>();
  // Twenty arguments. DefaultMap at 17 and DefaultMaps at 19 are two members, with MaxLevel
  // between them. The item limits at 10 to 12 run health kit, bandage, finder, while the farm
  // records put the finder before the bandage.
  ExpectFieldConstructor<M::ModeConfig, &M::ModeConfig::Enable, &M::ModeConfig::LevelRequire, &M::ModeConfig::LifeTime,
                         &M::ModeConfig::CloseTime, &M::ModeConfig::MaxJoin, &M::ModeConfig::MaxPlayer,
                         &M::ModeConfig::RoomLevels, &M::ModeConfig::Name, &M::ModeConfig::ModeType,
                         &M::ModeConfig::MaxHealthKit, &M::ModeConfig::MaxBandage, &M::ModeConfig::MaxFinder,
                         &M::ModeConfig::MapDeathLightningConfigs, &M::ModeConfig::QuitTime, &M::ModeConfig::Energy,
                         &M::ModeConfig::BackgroundMusics, &M::ModeConfig::DefaultMap, &M::ModeConfig::MaxLevel,
                         &M::ModeConfig::DefaultMaps, &M::ModeConfig::TrialMap>();
  // Name follows Enable and LevelRequire; MapConfig has it before both.
  ExpectFieldConstructor<M::ModeGroupConfig, &M::ModeGroupConfig::Enable, &M::ModeGroupConfig::LevelRequire,
                         &M::ModeGroupConfig::Name, &M::ModeGroupConfig::ModeConfigs>();
  // Without Rewards in the row, EnemyTypes moves up to 3. MainMenuIndex follows Index directly, as
  // in ModeShoreHoldConfig.
  ExpectFieldConstructor<M::ModeHuntingConfig, &M::ModeHuntingConfig::FightConfig,
                         &M::ModeHuntingConfig::WeaponRequires, &M::ModeHuntingConfig::EnemyTypes,
                         &M::ModeHuntingConfig::IconType, &M::ModeHuntingConfig::Energy, &M::ModeHuntingConfig::Small,
                         &M::ModeHuntingConfig::Index, &M::ModeHuntingConfig::MainMenuIndex>();
  // Fourteen arguments. The first ten are those of ModeHuntingConfig with TurretRequires and
  // Rewards inserted at 3 and 4. TimeStart and Time2Start are neighbours at 12 and 13, and MinStar
  // ends the list.
  ExpectFieldConstructor<
      M::ModeShoreHoldConfig, &M::ModeShoreHoldConfig::FightConfig, &M::ModeShoreHoldConfig::WeaponRequires,
      &M::ModeShoreHoldConfig::TurretRequires, &M::ModeShoreHoldConfig::Rewards, &M::ModeShoreHoldConfig::EnemyTypes,
      &M::ModeShoreHoldConfig::IconType, &M::ModeShoreHoldConfig::Energy, &M::ModeShoreHoldConfig::Small,
      &M::ModeShoreHoldConfig::Index, &M::ModeShoreHoldConfig::MainMenuIndex, &M::ModeShoreHoldConfig::BotStart,
      &M::ModeShoreHoldConfig::TimeStart, &M::ModeShoreHoldConfig::Time2Start, &M::ModeShoreHoldConfig::MinStar>();
  // Cash comes before gold, then ads, the same order as in RespawnConfig and the opposite of the
  // price records. CountDonwTimes is the declared spelling.
  ExpectFieldConstructor<M::MoreTimeConfig, &M::MoreTimeConfig::Cashs, &M::MoreTimeConfig::Golds,
                         &M::MoreTimeConfig::Ads, &M::MoreTimeConfig::Times, &M::MoreTimeConfig::CountDonwTimes,
                         &M::MoreTimeConfig::MaxRespawn>();
  // The maximum percentage precedes the minimum, at 3 and 4, against the usual order.
  // NumberHPBoosterSpawmAtTime and NumberTimesSpawmBooster are separate counts at 6 and 7.
  ExpectFieldConstructor<M::NearDeath, &M::NearDeath::IsOn, &M::NearDeath::TimeActive,
                         &M::NearDeath::MaxPercentHPReduceDamageGet, &M::NearDeath::MinPercentHPReduceDamageGet,
                         &M::NearDeath::PercentHPSpawmHPBooster, &M::NearDeath::NumberHPBoosterSpawmAtTime,
                         &M::NearDeath::NumberTimesSpawmBooster>();
  // Twenty-three arguments. ScaleFactor precedes HPDrop at 10 and 11, but their ShoreHold
  // counterparts are reversed, ShoreHoldHPDrop at 14 and ShoreHoldScaleFactor at 15. GoldRespawn
  // is at 7 and CashRespawn at 12, so the two respawn prices are not neighbours.
  ExpectFieldConstructor<
      M::PVEConfig, &M::PVEConfig::RoomConfigs, &M::PVEConfig::ShowBattleActivity, &M::PVEConfig::SkillConfig,
      &M::PVEConfig::Vehicles, &M::PVEConfig::Helicopters, &M::PVEConfig::CampaignConfigs, &M::PVEConfig::GoldRespawn,
      &M::PVEConfig::TimeEnd, &M::PVEConfig::MaxRespawn, &M::PVEConfig::ScaleFactor, &M::PVEConfig::HPDrop,
      &M::PVEConfig::CashRespawn, &M::PVEConfig::ShoreHoldConfigs, &M::PVEConfig::ShoreHoldHPDrop,
      &M::PVEConfig::ShoreHoldScaleFactor, &M::PVEConfig::ShoreHoldReSpawnConfig, &M::PVEConfig::MaxHealth,
      &M::PVEConfig::MaxArmy, &M::PVEConfig::MaxHeli, &M::PVEConfig::MaxNapalm, &M::PVEConfig::HuntingConfigs,
      &M::PVEConfig::HuntingRespawnConfig, &M::PVEConfig::MoreTimeConfig>();
  // SkillConfig is second here and third in PVEConfig. BonusScaleFactor precedes ScaleFactor, and
  // CashRespawn is last, five places after GoldRespawn.
  ExpectFieldConstructor<M::PVPConfig, &M::PVPConfig::ModeGroupConfigs, &M::PVPConfig::SkillConfig,
                         &M::PVPConfig::ModeConfigs, &M::PVPConfig::GoldRespawn, &M::PVPConfig::TimeRespawn,
                         &M::PVPConfig::BonusScaleFactor, &M::PVPConfig::ScaleFactor, &M::PVPConfig::HPDrop,
                         &M::PVPConfig::CashRespawn>();
  // The start time leads and the hide time is fifth, with the death, score and drop rate members
  // between them.
  ExpectFieldConstructor<M::PackageDropConfig, &M::PackageDropConfig::StartTime, &M::PackageDropConfig::Death,
                         &M::PackageDropConfig::Score, &M::PackageDropConfig::DropRate, &M::PackageDropConfig::HideTime,
                         &M::PackageDropConfig::DropItems>();
  // HuntingConfig without its round configuration, so Name moves up from 8 to 7.
  ExpectFieldConstructor<M::PvMConfig, &M::PvMConfig::ID, &M::PvMConfig::LevelUnlock, &M::PvMConfig::WeaponUnlocks,
                         &M::PvMConfig::SpawnPoints, &M::PvMConfig::MapName, &M::PvMConfig::BotSpawn,
                         &M::PvMConfig::Name, &M::PvMConfig::Description, &M::PvMConfig::Position,
                         &M::PvMConfig::HouseType>();
  ExpectFieldConstructor<M::QualityConfig, &M::QualityConfig::Android, &M::QualityConfig::IOS>();
  // Damage and Radius come first, then PVEDamage and ZDRadius in the same damage and radius order.
  ExpectFieldConstructor<M::RadiusDamageArea, &M::RadiusDamageArea::Damage, &M::RadiusDamageArea::Radius,
                         &M::RadiusDamageArea::PVEDamage, &M::RadiusDamageArea::ZDRadius>();
  // The items come before their probabilities. RandomRewardType has them the other way round, with
  // Probabilities first, so the leading arguments of the two records must not be exchanged.
  ExpectFieldConstructor<M::RandomReward, &M::RandomReward::RewardItems, &M::RandomReward::Probabilities,
                         &M::RandomReward::ChangeRate, &M::RandomReward::MaxChangeRate>();
  // Three arguments: this row has no maximum change rate, which RandomReward has as its fourth.
  ExpectFieldConstructor<M::RandomRewardType, &M::RandomRewardType::Probabilities, &M::RandomRewardType::RandomRewards,
                         &M::RandomRewardType::ChangeRate>();
  ExpectFieldConstructor<M::RangeConfig, &M::RangeConfig::Min, &M::RangeConfig::Max>();
  // The shore hold list comes before the hunting list, as in the ticket types.
  ExpectFieldConstructor<M::RegionConfig, &M::RegionConfig::ID, &M::RegionConfig::LevelUnlock,
                         &M::RegionConfig::ShoreHolds, &M::RegionConfig::HuntingConfigs>();
  // Three ways to respawn, cash, gold and ad, come before the limit. MoreTimeConfig also ends its
  // row with a MaxRespawn, but here it is fourth of six.
  ExpectFieldConstructor<M::RespawnConfig, &M::RespawnConfig::CashRespawn, &M::RespawnConfig::GoldRespawn,
                         &M::RespawnConfig::AdRespawn, &M::RespawnConfig::MaxRespawn, &M::RespawnConfig::ProtectTime,
                         &M::RespawnConfig::Health>();
  // Twelve arguments. Range and RoomLevels come straight after Name, and MapName, Score and
  // Description follow only at 6 to 8. LifeTime and CloseTime are neighbours, as in ModeConfig.
  ExpectFieldConstructor<M::RoomConfig, &M::RoomConfig::Name, &M::RoomConfig::Range, &M::RoomConfig::RoomLevels,
                         &M::RoomConfig::LifeTime, &M::RoomConfig::CloseTime, &M::RoomConfig::MapName,
                         &M::RoomConfig::Score, &M::RoomConfig::Description, &M::RoomConfig::QuitTime,
                         &M::RoomConfig::LocalSpawnConfigs, &M::RoomConfig::MustKillBoss,
                         &M::RoomConfig::RequiredLevel>();
  // Bot statistics and AI statistics are separate members on either side of the weapon groups, at
  // 2 and 6. LifeTime is the twelfth and last argument, not beside MapName or Score.
  ExpectFieldConstructor<M::RoomLevelConfig, &M::RoomLevelConfig::Range, &M::RoomLevelConfig::BotStatConfig,
                         &M::RoomLevelConfig::Primaries, &M::RoomLevelConfig::Secondaries,
                         &M::RoomLevelConfig::Tertiaries, &M::RoomLevelConfig::AIStatConfig, &M::RoomLevelConfig::Boss,
                         &M::RoomLevelConfig::Score, &M::RoomLevelConfig::MapName, &M::RoomLevelConfig::BackgroundMusic,
                         &M::RoomLevelConfig::NoEndGame, &M::RoomLevelConfig::LifeTime>();
  // The member is BotKill, without the d of FightRoundConfig. CrazySpeed and CrazyAmount sit at 4
  // and 5, before the three members shared with that record.
  ExpectFieldConstructor<M::RoundConfig, &M::RoundConfig::BotKill, &M::RoundConfig::MaxSpawn,
                         &M::RoundConfig::TimeAttack, &M::RoundConfig::CrazySpeed, &M::RoundConfig::CrazyAmount,
                         &M::RoundConfig::RandomRewardType, &M::RoundConfig::TownConfig, &M::RoundConfig::TimeEnd>();
  // HeSoCashBonus and HeSoCashBonusLevel are two members at 2 and 3, and HeSoHit follows them.
  ExpectFieldConstructor<M::ScaleFactor, &M::ScaleFactor::HeSoQD, &M::ScaleFactor::HeSoCashBonus,
                         &M::ScaleFactor::HeSoCashBonusLevel, &M::ScaleFactor::HeSoHit>();
  // Same positions as HuntingConfig, but the seventh member is RoundConfigs in the plural.
  ExpectFieldConstructor<M::ShoreHoldConfig, &M::ShoreHoldConfig::ID, &M::ShoreHoldConfig::LevelUnlock,
                         &M::ShoreHoldConfig::WeaponUnlocks, &M::ShoreHoldConfig::SpawnPoints,
                         &M::ShoreHoldConfig::MapName, &M::ShoreHoldConfig::BotSpawn, &M::ShoreHoldConfig::RoundConfigs,
                         &M::ShoreHoldConfig::Name, &M::ShoreHoldConfig::Description, &M::ShoreHoldConfig::Position,
                         &M::ShoreHoldConfig::HouseType>();
  // Ids to add a score for come before ids to clear; the two times follow, and the scaled reward
  // is last.
  ExpectFieldConstructor<M::ShoreHoldRoleConfig, &M::ShoreHoldRoleConfig::AddScoreIds,
                         &M::ShoreHoldRoleConfig::ClearIds, &M::ShoreHoldRoleConfig::NtfTime,
                         &M::ShoreHoldRoleConfig::NextTime, &M::ShoreHoldRoleConfig::ScaleReward>();
  // The Offline twin of ClaimBoss and of ClaimStar is two places later, at 3 and 4, whereas
  // ClaimDownload and its Offline twin are neighbours at 5 and 6.
  ExpectFieldConstructor<M::ShoreholdRewardConfig, &M::ShoreholdRewardConfig::ClaimBoss,
                         &M::ShoreholdRewardConfig::ClaimStar, &M::ShoreholdRewardConfig::OfflineClaimBoss,
                         &M::ShoreholdRewardConfig::OfflineClaimStar, &M::ShoreholdRewardConfig::ClaimDownload,
                         &M::ShoreholdRewardConfig::OfflineClaimDownload>();
  ExpectFieldConstructor<M::SkillConfig, &M::SkillConfig::SkillConfigs>();
  ExpectFieldConstructor<M::SkillPoison, &M::SkillPoison::Health, &M::SkillPoison::Time>();
  // WeaponSkillRequire starts with these same three members, so a change to their order there or
  // here breaks the match between the two.
  ExpectFieldConstructor<M::SkillRequire, &M::SkillRequire::Amount, &M::SkillRequire::Requires,
                         &M::SkillRequire::InGames>();
  // Fourteen arguments. BetMax precedes BetMin at 6 and 7, against the usual order, and BetRange
  // comes four places after BetMin. ScaleReward follows its gold and ad forms here, while
  // BattleConfig has it before them.
  ExpectFieldConstructor<M::SoloConfig, &M::SoloConfig::ModeConfig, &M::SoloConfig::DeathLightningConfig,
                         &M::SoloConfig::GoldScaleReward, &M::SoloConfig::AdScaleReward, &M::SoloConfig::ScaleReward,
                         &M::SoloConfig::BetMax, &M::SoloConfig::BetMin, &M::SoloConfig::BetRate,
                         &M::SoloConfig::TransactionCost, &M::SoloConfig::AdTCDown, &M::SoloConfig::BetRange,
                         &M::SoloConfig::WeaponRange, &M::SoloConfig::RewardCycles, &M::SoloConfig::MapName>();
  // The limits come at the end, minimum before maximum, after the two id lists and the time.
  ExpectFieldConstructor<M::SpawnConfig, &M::SpawnConfig::AIIds, &M::SpawnConfig::TownIds, &M::SpawnConfig::Time,
                         &M::SpawnConfig::Min, &M::SpawnConfig::Max>();
  // Posstion is the declared spelling, and it precedes the type.
  ExpectFieldConstructor<M::SpawnPointType, &M::SpawnPointType::Posstion, &M::SpawnPointType::Type>();
  // Star0 is the fourth argument, after Star3, so a star's number is not its place in a list that
  // starts at zero: Star1 is 1, Star2 is 2, Star3 is 3 and Star0 is 4.
  ExpectFieldConstructor<M::StarConfig, &M::StarConfig::Star1, &M::StarConfig::Star2, &M::StarConfig::Star3,
                         &M::StarConfig::Star0, &M::StarConfig::Win, &M::StarConfig::Lose,
                         &M::StarConfig::StarIncrease>();
  ExpectFieldConstructor<M::SupportItemConfig, &M::SupportItemConfig::Drop, &M::SupportItemConfig::RangeConfig>();
  ExpectFieldConstructor<M::TownConfig, &M::TownConfig::ID, &M::TownConfig::Name, &M::TownConfig::Health>();
  // Yaw precedes pitch both for turning toward and for turning back. The pitch delay is the last
  // of the seven, after the general and the attack delay.
  ExpectFieldConstructor<M::TurretAttribute, &M::TurretAttribute::YawTimeToward, &M::TurretAttribute::PitchTimeToward,
                         &M::TurretAttribute::YawTimeTurnBack, &M::TurretAttribute::PitchTimeTurnBack,
                         &M::TurretAttribute::DelayTime, &M::TurretAttribute::DelayAttack,
                         &M::TurretAttribute::DelayPitchTimeToward>();
  // Battle rewards come before menu rewards, and the map name stands between them and the boss
  // statistics.
  ExpectFieldConstructor<M::TutorialConfig, &M::TutorialConfig::Enable, &M::TutorialConfig::BattleRewards,
                         &M::TutorialConfig::MenuRewards, &M::TutorialConfig::MapName, &M::TutorialConfig::BossStats>();
  ExpectFieldConstructor<M::UpdateTimeConfig, &M::UpdateTimeConfig::Enable, &M::UpdateTimeConfig::Time>();
  ExpectFieldConstructor<M::Vector2D, &M::Vector2D::x, &M::Vector2D::y>();
  // The Change members do not follow their base members as in EnemyStats. They are grouped at 7 to
  // 9 in the order armor, maximum health, damage scale, while the bases are at 4, 2 and 5.
  // MaxHealth precedes CurrentHealth, and three more members come after NoChange.
  ExpectFieldConstructor<
      M::WeakPointAttribute, &M::WeakPointAttribute::Name, &M::WeakPointAttribute::MaxHealth,
      &M::WeakPointAttribute::CurrentHealth, &M::WeakPointAttribute::Armor, &M::WeakPointAttribute::DamageScale,
      &M::WeakPointAttribute::Hide, &M::WeakPointAttribute::ArmorChange, &M::WeakPointAttribute::MaxHealthChange,
      &M::WeakPointAttribute::DamageScaleChange, &M::WeakPointAttribute::NoChange, &M::WeakPointAttribute::Explosion,
      &M::WeakPointAttribute::Move, &M::WeakPointAttribute::Fire>();
  // The gold rate and the gold requirement are neighbours at 2 and 3, after the rate for viewed
  // ads.
  ExpectFieldConstructor<M::ZGame, &M::ZGame::viewAdsRewardRate, &M::ZGame::useGoldRewardRate,
                         &M::ZGame::useGoldRewardRequired>();
}

// Rows for store, reward, quest and event records. Several of them are also pinned as wire bytes
// in economy_store_test.cpp, where the same constructors are called with real values; a reordered
// constructor therefore has to be followed in both tests.
TEST(FieldConstructors, Economy) {
  ExpectFieldConstructor<M::AchievementRewardConfig, &M::AchievementRewardConfig::Goodjob,
                         &M::AchievementRewardConfig::Welldone, &M::AchievementRewardConfig::Great,
                         &M::AchievementRewardConfig::Excellent, &M::AchievementRewardConfig::Perfect>();
  // The twelve arguments are fields 1 to 12 as far as the wire test shows, for example
  // RewardFreeGold as field 4 and UseAdEndGame as field 10. Arguments 3, 5, 6, 7, 9 and 11 are all
  // platform maps, so exchanging two of them still compiles; this row is what notices it.
  // UseAdEndRound, field 13, has no argument and has to stay false.
  ExpectFieldConstructor<
      M::AdMobConfig, &M::AdMobConfig::RewardFreeCrate, &M::AdMobConfig::RewardEndGame, &M::AdMobConfig::AdChangeQuest,
      &M::AdMobConfig::RewardFreeGold, &M::AdMobConfig::AdUnlockUpgrade, &M::AdMobConfig::AppId,
      &M::AdMobConfig::VunglePlaceId, &M::AdMobConfig::EndGame, &M::AdMobConfig::VungleInterstitialPlaceId,
      &M::AdMobConfig::UseAdEndGame, &M::AdMobConfig::AdSlotMachine, &M::AdMobConfig::RewardNewMap>();
  // Amount is the last argument and field 4. FreeCrateReward starts with the same two members but
  // has Amount third, ahead of its rewards.
  ExpectFieldConstructor<M::AdReward, &M::AdReward::IntervalReceiveHour, &M::AdReward::AdUnitPlatform,
                         &M::AdReward::Reward, &M::AdReward::Amount>();
  // WeaponId at 4 and WeaponIds at 11 are separate members, and Name comes only at 5, after the
  // weapon.
  ExpectFieldConstructor<M::AvatarItem, &M::AvatarItem::Id, &M::AvatarItem::LevelUnlock, &M::AvatarItem::Score,
                         &M::AvatarItem::WeaponId, &M::AvatarItem::Name, &M::AvatarItem::Description,
                         &M::AvatarItem::Gold, &M::AvatarItem::Model, &M::AvatarItem::Top, &M::AvatarItem::Type,
                         &M::AvatarItem::WeaponIds>();
  // Fifteen arguments. LegendaryRate at 10 and LegendRate at 14 are two members: the first comes
  // after the rates from muzzle to charm, the second ends the run common, rare, epic, legend.
  // FlashightRate is the declared spelling.
  ExpectFieldConstructor<
      M::BattleChestConfig, &M::BattleChestConfig::ChestInGameRoutine, &M::BattleChestConfig::ChestItems,
      &M::BattleChestConfig::ShopChest, &M::BattleChestConfig::FreeChest, &M::BattleChestConfig::TypeRate,
      &M::BattleChestConfig::MuzzleRate, &M::BattleChestConfig::FlashightRate, &M::BattleChestConfig::MagazineRate,
      &M::BattleChestConfig::CharmRate, &M::BattleChestConfig::LegendaryRate, &M::BattleChestConfig::CommonRate,
      &M::BattleChestConfig::RareRate, &M::BattleChestConfig::EpicRate, &M::BattleChestConfig::LegendRate,
      &M::BattleChestConfig::RecycleIndex>();
  // Thirteen arguments. The first three equal those of ChestItem; after them come the time limit
  // and the prices, so Rewards is at 7 instead of 4 and Name at 10 instead of 5. UIRewards and
  // StepUIRewards are apart, at 9 and 13.
  ExpectFieldConstructor<M::BattleChestItem, &M::BattleChestItem::Id, &M::BattleChestItem::ChestType,
                         &M::BattleChestItem::LifeTimeHour, &M::BattleChestItem::CashTimeLimit,
                         &M::BattleChestItem::GoldPrice, &M::BattleChestItem::CashPrice, &M::BattleChestItem::Rewards,
                         &M::BattleChestItem::AccessoryRewards, &M::BattleChestItem::UIRewards,
                         &M::BattleChestItem::Name, &M::BattleChestItem::Model, &M::BattleChestItem::ProductID,
                         &M::BattleChestItem::StepUIRewards>();
  // The digits alternate with the letters: A1, B1, A2, B2, not A1, A2, B1, B2. The wire test
  // agrees at both ends, with A1 as field 1 and B2 as field 4.
  ExpectFieldConstructor<M::BattleReward, &M::BattleReward::A1, &M::BattleReward::B1, &M::BattleReward::A2,
                         &M::BattleReward::B2>();
  ExpectFieldConstructor<M::ChangeQuestInfo, &M::ChangeQuestInfo::Number, &M::ChangeQuestInfo::Condition>();
  // DefaultChest is second but DefaultPlatinumChest comes last, after PlatinumChest, so the two
  // pairs have opposite orders.
  ExpectFieldConstructor<M::ChestConfig, &M::ChestConfig::ChestItems, &M::ChestConfig::DefaultChest,
                         &M::ChestConfig::NextChest, &M::ChestConfig::PlatinumChest,
                         &M::ChestConfig::DefaultPlatinumChest>();
  ExpectFieldConstructor<M::ChestItem, &M::ChestItem::Id, &M::ChestItem::ChestType, &M::ChestItem::LifeTimeHour,
                         &M::ChestItem::Rewards, &M::ChestItem::Name>();
  ExpectFieldConstructor<M::ChestLevel, &M::ChestLevel::Range, &M::ChestLevel::RewardIds>();
  // SharedAPIAddress is at 8, far from APIAddress at 1. ServerItem repeats the pattern with
  // SharedUrl at its end and Url near its start.
  ExpectFieldConstructor<M::ConnectionConfig, &M::ConnectionConfig::APIAddress, &M::ConnectionConfig::PhotonAddress,
                         &M::ConnectionConfig::PhotonPort, &M::ConnectionConfig::ListServer,
                         &M::ConnectionConfig::ListRegion, &M::ConnectionConfig::MaxPlayers,
                         &M::ConnectionConfig::MaxBots, &M::ConnectionConfig::SharedAPIAddress,
                         &M::ConnectionConfig::AvatarItems>();
  // The wire test passes 2, 100, 1000, an empty name, true and 50, and gets fields 1 to 6 in that
  // order. Name is fourth because the two amounts come first; in Money it is second.
  ExpectFieldConstructor<M::CurencyExchange, &M::CurencyExchange::ID, &M::CurencyExchange::SourceAmount,
                         &M::CurencyExchange::TargetAmount, &M::CurencyExchange::Name, &M::CurencyExchange::BestPrice,
                         &M::CurencyExchange::BonusPrice>();
  ExpectFieldConstructor<M::Currency, &M::Currency::CurrencyId, &M::Currency::Quantity>();
  // The object passed in is kept, not copied, so a list given to Config stays shared with the
  // caller. The same holds for the other one-member Config rows below.
  ExpectFieldConstructor<M::CurrencyExchangeConfig, &M::CurrencyExchangeConfig::Config>();
  // Backup rewards come before offline rewards, both after the ordinary ones.
  ExpectFieldConstructor<M::DailyGiftConfig, &M::DailyGiftConfig::Rewards, &M::DailyGiftConfig::BackupRewards,
                         &M::DailyGiftConfig::OfflineRewards>();
  ExpectFieldConstructor<M::DictionaryIntWrapper, &M::DictionaryIntWrapper::Dictionary>();
  ExpectFieldConstructor<M::DownloadManagerConfig, &M::DownloadManagerConfig::EnableOtherTab,
                         &M::DownloadManagerConfig::Rewards>();
  // The ad limit follows Time at 3, whereas the ad energy follows Energy directly, at 6.
  ExpectFieldConstructor<M::EnergyConfig, &M::EnergyConfig::Max, &M::EnergyConfig::Time, &M::EnergyConfig::AdMax,
                         &M::EnergyConfig::Gold, &M::EnergyConfig::Energy, &M::EnergyConfig::AdEnergy>();
  // WeaponEvent is third and TryWeaponEvent fifth, with SpecialEvent between them.
  ExpectFieldConstructor<M::EventConfig, &M::EventConfig::DailyEvent, &M::EventConfig::GoldEvent,
                         &M::EventConfig::WeaponEvent, &M::EventConfig::SpecialEvent,
                         &M::EventConfig::TryWeaponEvent>();
  ExpectFieldConstructor<M::EventContent, &M::EventContent::Id, &M::EventContent::Events, &M::EventContent::Active>();
  // Fourteen arguments. TimeStart and LifeTimeHour are at 5 and 6, the same places as in
  // PromotionPack. ParentId is ninth, well after Id, and the two BossMap members end the row with
  // plays before defeats.
  ExpectFieldConstructor<M::EventData, &M::EventData::Id, &M::EventData::EventType, &M::EventData::Title,
                         &M::EventData::Content, &M::EventData::TimeStart, &M::EventData::LifeTimeHour,
                         &M::EventData::Parameters, &M::EventData::ItemEffects, &M::EventData::ParentId,
                         &M::EventData::IAPAmounts, &M::EventData::RankMapPlays, &M::EventData::IsLastShow,
                         &M::EventData::BossMapPlays, &M::EventData::BossMapDefeats>();
  ExpectFieldConstructor<M::ExpPack, &M::ExpPack::ID, &M::ExpPack::Name, &M::ExpPack::BestPrice>();
  ExpectFieldConstructor<M::ExpPackConfig, &M::ExpPackConfig::Config>();
  // Twenty-six arguments. The nine E_L members are not one run: they are at 1, 2, 3, 5, 6, 10, 16,
  // 23 and 24. TimeShowAdEndGame at 9 and TimeShowAdEndRound at 25 are far apart too. Some
  // switches are worded as negatives, NotUseTutorial and NotUseMainMenu, so true turns those uses
  // off.
  ExpectFieldConstructor<
      M::FeatureConfig, &M::FeatureConfig::E_LPopupNewFeed, &M::FeatureConfig::E_LPopupMaintain,
      &M::FeatureConfig::E_LUpdateNameRegion, &M::FeatureConfig::UseLocalNotification, &M::FeatureConfig::E_LFriend,
      &M::FeatureConfig::E_LUIChat, &M::FeatureConfig::MessageCache, &M::FeatureConfig::MessageLimit,
      &M::FeatureConfig::TimeShowAdEndGame, &M::FeatureConfig::E_LCampaign, &M::FeatureConfig::WeaponRequire,
      &M::FeatureConfig::NotUseTutorial, &M::FeatureConfig::ReduceTimePercent, &M::FeatureConfig::TimeR,
      &M::FeatureConfig::VideoExchageGold, &M::FeatureConfig::E_LPopupEnergy, &M::FeatureConfig::NtfEnerg,
      &M::FeatureConfig::NotUseMainMenu, &M::FeatureConfig::DownloadMainMenu, &M::FeatureConfig::AutoBan,
      &M::FeatureConfig::HintLevel, &M::FeatureConfig::TimeFinish, &M::FeatureConfig::E_LQuest,
      &M::FeatureConfig::E_LPopupTrialMap, &M::FeatureConfig::TimeShowAdEndRound, &M::FeatureConfig::UseUIHPDrop>();
  // Amount is third and Rewards fourth, the reverse of AdReward, and the wire fields 3 and 4
  // follow this order.
  ExpectFieldConstructor<M::FreeCrateReward, &M::FreeCrateReward::IntervalReceiveHour,
                         &M::FreeCrateReward::AdUnitPlatform, &M::FreeCrateReward::Amount,
                         &M::FreeCrateReward::Rewards>();
  // Start day precedes end day, then the gun events and the sale packs.
  ExpectFieldConstructor<M::HolidayEvent, &M::HolidayEvent::StartEventDay, &M::HolidayEvent::EndEventDay,
                         &M::HolidayEvent::GunEvents, &M::HolidayEvent::SalePackWithDay>();
  // Arguments 2, 6 and 7 have the same enum type, IAPProductType, so exchanging them compiles. The
  // wire test uses Gold, Gold and 99 for them; Gold is zero and leaves no bytes, so this row is
  // the check that separates 2 from 6.
  ExpectFieldConstructor<M::IAPProduct, &M::IAPProduct::ID, &M::IAPProduct::ProductType, &M::IAPProduct::ProductID,
                         &M::IAPProduct::ItemID, &M::IAPProduct::Rewards, &M::IAPProduct::AndroidProductType,
                         &M::IAPProduct::IOSProductType, &M::IAPProduct::ExpiryTimeMillis>();
  ExpectFieldConstructor<M::IAPProductConfig, &M::IAPProductConfig::Config>();
  // Title and Message at 2 and 3 are not TitleText and MessageText at 8 and 9. Rewards at 5 and
  // RewardsPerInvite at 14 are separate as well. The Android client id precedes the iOS one.
  ExpectFieldConstructor<M::InviteConfig, &M::InviteConfig::LimitPerDay, &M::InviteConfig::Title,
                         &M::InviteConfig::Message, &M::InviteConfig::LifeTimeHour, &M::InviteConfig::Rewards,
                         &M::InviteConfig::ShowPerRow, &M::InviteConfig::InviteCycles, &M::InviteConfig::TitleText,
                         &M::InviteConfig::MessageText, &M::InviteConfig::CallToActionText,
                         &M::InviteConfig::DeepLinkUrl, &M::InviteConfig::AndroidPlatformClientId,
                         &M::InviteConfig::IOSPlatformClientId, &M::InviteConfig::RewardsPerInvite>();
  // The reward test sets these four members one at a time, as 1, 2, 300 and a list, and gets
  // fields 1 to 4, the same order as the arguments.
  ExpectFieldConstructor<M::LevelUpReward, &M::LevelUpReward::Id, &M::LevelUpReward::Level, &M::LevelUpReward::Exp,
                         &M::LevelUpReward::Rewards>();
  // Four arguments; the wire test shows them as fields 1 to 4. They are the members of
  // CurencyExchange without its two amounts.
  ExpectFieldConstructor<M::Money, &M::Money::ID, &M::Money::Name, &M::Money::BestPrice, &M::Money::BonusPrice>();
  ExpectFieldConstructor<M::MoneyConfig, &M::MoneyConfig::Config>();
  ExpectFieldConstructor<M::NewFeedData, &M::NewFeedData::Version, &M::NewFeedData::Url, &M::NewFeedData::RewardType,
                         &M::NewFeedData::ItemId>();
  // Title and Message precede Minutes. NotificationConfig also has Titles before Messages, after
  // its list of notifications.
  ExpectFieldConstructor<M::Notification, &M::Notification::Id, &M::Notification::Title, &M::Notification::Message,
                         &M::Notification::Minutes>();
  ExpectFieldConstructor<M::NotificationConfig, &M::NotificationConfig::Notifications, &M::NotificationConfig::Titles,
                         &M::NotificationConfig::Messages, &M::NotificationConfig::Rewards>();
  // Almost is sixth, after ProductID, not beside Max at 4.
  ExpectFieldConstructor<M::PiggyBankEventData, &M::PiggyBankEventData::Id, &M::PiggyBankEventData::Base,
                         &M::PiggyBankEventData::Up, &M::PiggyBankEventData::Max, &M::PiggyBankEventData::ProductID,
                         &M::PiggyBankEventData::Almost>();
  // The four Infos lists for weapons, armor, turrets and supporters are at 1, 3, 7 and 8 and that
  // for boosters at 4, with Level and TutStep in the middle. GameConfig holds this kind of member
  // under two names, one of them for the tutorial.
  ExpectFieldConstructor<M::PlayerDefaultConfig, &M::PlayerDefaultConfig::WeaponInfos,
                         &M::PlayerDefaultConfig::Currencies, &M::PlayerDefaultConfig::ArmorInfos,
                         &M::PlayerDefaultConfig::BoosterInfos, &M::PlayerDefaultConfig::Level,
                         &M::PlayerDefaultConfig::TutStep, &M::PlayerDefaultConfig::TurretInfos,
                         &M::PlayerDefaultConfig::SupporterInfos>();
  // The no-argument constructor leaves TimeStart at the minimum date, and it is written even then.
  // The discount is last, after the lifetime.
  ExpectFieldConstructor<M::PromotionPack, &M::PromotionPack::ID, &M::PromotionPack::PromotionType,
                         &M::PromotionPack::Name, &M::PromotionPack::Detail, &M::PromotionPack::TimeStart,
                         &M::PromotionPack::LifeTimeHour, &M::PromotionPack::DiscountPercent>();
  ExpectFieldConstructor<M::PromotionPackConfig, &M::PromotionPackConfig::Config>();
  // Difficulty separates LevelMin at 4 from LevelMax at 6, so the level limits are not neighbours
  // as they are in DropItem.
  ExpectFieldConstructor<M::Quest, &M::Quest::Id, &M::Quest::Type, &M::Quest::ListQuest, &M::Quest::LevelMin,
                         &M::Quest::Difficulty, &M::Quest::LevelMax>();
  // Difficulty comes before the unlock level, and ViewId is last, far from Id.
  ExpectFieldConstructor<M::QuestAttribute, &M::QuestAttribute::Id, &M::QuestAttribute::NumberOfRepetitions,
                         &M::QuestAttribute::Difficulty, &M::QuestAttribute::LevelUnlock,
                         &M::QuestAttribute::Parameters, &M::QuestAttribute::Rewards, &M::QuestAttribute::ViewId>();
  // Show precedes hide for the quest at 2 and 3 and for the warning at 6 and 7, with two other
  // members in between.
  ExpectFieldConstructor<M::QuestConfig, &M::QuestConfig::ChangeQuestInfos, &M::QuestConfig::TimeShowQuest,
                         &M::QuestConfig::TimeHideQuest, &M::QuestConfig::UpdatePvpQuest,
                         &M::QuestConfig::QuestInfoRewardWeapons, &M::QuestConfig::TimeShowWarning,
                         &M::QuestConfig::TimeHideWarning>();
  // Daily attributes come before main ones, the same order GameConfig uses for its quest members.
  ExpectFieldConstructor<M::QuestInfo, &M::QuestInfo::Id, &M::QuestInfo::Type, &M::QuestInfo::Title,
                         &M::QuestInfo::DailyAttributes, &M::QuestInfo::MainAttributes,
                         &M::QuestInfo::UnlockByOtherQuests>();
  ExpectFieldConstructor<M::QuestReward, &M::QuestReward::Rewards>();
  ExpectFieldConstructor<M::RegionItem, &M::RegionItem::Name, &M::RegionItem::Code>();
  // RewardItem has three field constructors, with four, five and nine arguments, and each is a
  // prefix of the next. In this one Quantity stays 0 although both limits are set. The copying
  // constructors are covered in economy_rewards_test.cpp.
  ExpectFieldConstructor<M::RewardItem, &M::RewardItem::RewardType, &M::RewardItem::ItemId, &M::RewardItem::QuantityMin,
                         &M::RewardItem::QuantityMax>();
  ExpectFieldConstructor<M::RewardItem, &M::RewardItem::RewardType, &M::RewardItem::ItemId, &M::RewardItem::QuantityMin,
                         &M::RewardItem::QuantityMax, &M::RewardItem::Quantity>();
  // RewardFromChest has no argument even in the longest form, so a caller that needs it sets the
  // member afterwards.
  ExpectFieldConstructor<M::RewardItem, &M::RewardItem::RewardType, &M::RewardItem::ItemId, &M::RewardItem::QuantityMin,
                         &M::RewardItem::QuantityMax, &M::RewardItem::Quantity, &M::RewardItem::ObjectId,
                         &M::RewardItem::Base, &M::RewardItem::Level, &M::RewardItem::Quality>();
  ExpectFieldConstructor<M::ServerItem, &M::ServerItem::Name, &M::ServerItem::Url, &M::ServerItem::Photon,
                         &M::ServerItem::Port, &M::ServerItem::SharedUrl>();
  // Eight arguments. The two prices have none and stay 0.0f, so an object built this way writes
  // neither field 9 nor field 10. The Android id and product type each precede the iOS one.
  ExpectFieldConstructor<M::StoreProduct, &M::StoreProduct::ID, &M::StoreProduct::IndipendentID,
                         &M::StoreProduct::AndroidID, &M::StoreProduct::IosID, &M::StoreProduct::RealPrice,
                         &M::StoreProduct::ProductType, &M::StoreProduct::AndroidProductType,
                         &M::StoreProduct::IosProductType>();
  ExpectFieldConstructor<M::StoreProductConfig, &M::StoreProductConfig::ProductIDByPlatform>();
  // Argument and field numbers part here: DayAmount is the fourth argument but field 5, and
  // BestPrice the fifth but field 6. Field 4 is GoldAmountDaily, which has no argument.
  ExpectFieldConstructor<M::SubscriptionPack, &M::SubscriptionPack::ID, &M::SubscriptionPack::Name,
                         &M::SubscriptionPack::Detail, &M::SubscriptionPack::DayAmount,
                         &M::SubscriptionPack::BestPrice>();
  ExpectFieldConstructor<M::SubscriptionPackConfig, &M::SubscriptionPackConfig::Config>();
  ExpectFieldConstructor<M::Tips, &M::Tips::Id, &M::Tips::Title, &M::Tips::Content>();
  // Day is the last argument, after the rewards, while the trigger is third.
  ExpectFieldConstructor<M::TopRewardConfig, &M::TopRewardConfig::Top, &M::TopRewardConfig::Min,
                         &M::TopRewardConfig::CronTrigger, &M::TopRewardConfig::Rewards, &M::TopRewardConfig::Day>();
  // Ten arguments. The small-letter tracking members are at 5 to 7 and isUsingSentry at 9, with
  // HuntingVersion between them.
  ExpectFieldConstructor<M::Version, &M::Version::AndroidVersion, &M::Version::IOSVersion, &M::Version::Meta,
                         &M::Version::Data, &M::Version::isUsingTracking, &M::Version::isTrackRealtime,
                         &M::Version::logInterval, &M::Version::HuntingVersion, &M::Version::isUsingSentry,
                         &M::Version::Battle>();
  // The versions come as an Android and iOS pair, then the codes as another, and Version is last.
  ExpectFieldConstructor<M::VersionData, &M::VersionData::Android, &M::VersionData::IOS, &M::VersionData::AndroidCode,
                         &M::VersionData::IOSCode, &M::VersionData::Version>();
}

TEST(FieldConstructors, Root) {
  // The root record lives in Korvane::ConfigData itself, hence the prefix C. Of its 61 arguments
  // several come in similar pairs: PlayerDefaultConfig 3 and UseTutorialPlayerDefaultConfig 43,
  // the PVP and PVE hit boxes 47 and 48, the PVP and PVE weapon skills 50 and 51, VersionData 55
  // and Version 60. Members of such a pair are easy to exchange, and PVP comes first in both PVP
  // and PVE pairs.
  ExpectFieldConstructor<
      C::GameConfig, &C::GameConfig::Weapons, &C::GameConfig::BattleConfig, &C::GameConfig::PlayerDefaultConfig,
      &C::GameConfig::ConnectionConfig, &C::GameConfig::StoreProductConfig, &C::GameConfig::CurrencyExchangeConfig,
      &C::GameConfig::IAPProductConfig, &C::GameConfig::MoneyConfig, &C::GameConfig::Tips, &C::GameConfig::AdMobConfig,
      &C::GameConfig::PromotionPackConfig, &C::GameConfig::LevelUpRewards, &C::GameConfig::DailyQuests,
      &C::GameConfig::MainQuests, &C::GameConfig::BigQuestRewards, &C::GameConfig::QuestInfos,
      &C::GameConfig::DailyQuestAttributes, &C::GameConfig::MainQuestAttributes, &C::GameConfig::QuestConfig,
      &C::GameConfig::BattleReward, &C::GameConfig::Armors, &C::GameConfig::Boosters, &C::GameConfig::MedalConfig,
      &C::GameConfig::SubscriptionPackConfig, &C::GameConfig::BotConfig, &C::GameConfig::BotStats,
      &C::GameConfig::FarmerConfig, &C::GameConfig::FeatureConfig, &C::GameConfig::EloConfig,
      &C::GameConfig::NewFeedConfig, &C::GameConfig::EventConfig, &C::GameConfig::WeaponTypeConfig,
      &C::GameConfig::InviteConfig, &C::GameConfig::SlotConfig, &C::GameConfig::RegionConfigs,
      &C::GameConfig::AIConfigs, &C::GameConfig::TownConfigs, &C::GameConfig::ShoreHoldRoleConfig,
      &C::GameConfig::ArmorTypeConfig, &C::GameConfig::BotArrayConfig, &C::GameConfig::QualityConfig,
      &C::GameConfig::EnergyConfig, &C::GameConfig::UseTutorialPlayerDefaultConfig, &C::GameConfig::TopRewardConfig,
      &C::GameConfig::DailyGiftConfig, &C::GameConfig::GunPriceSystem, &C::GameConfig::PVPHitBoxConfig,
      &C::GameConfig::PVEHitBoxConfig, &C::GameConfig::NotificationConfig, &C::GameConfig::PVPWeaponSkillConfig,
      &C::GameConfig::PVEWeaponSkillConfig, &C::GameConfig::BattleMusic, &C::GameConfig::ChestConfig,
      &C::GameConfig::Tickets, &C::GameConfig::VersionData, &C::GameConfig::Turrets, &C::GameConfig::Supporters,
      &C::GameConfig::TicketTypeConfig, &C::GameConfig::Materials, &C::GameConfig::Version,
      &C::GameConfig::MaximumStatsConfig>();
  // UrlBackup at 4 and UrlBackups at 6 are separate members, with UnlockDownload between them.
  ExpectFieldConstructor<M::MetaFile, &M::MetaFile::Name, &M::MetaFile::Version, &M::MetaFile::Url,
                         &M::MetaFile::UrlBackup, &M::MetaFile::UnlockDownload, &M::MetaFile::UrlBackups,
                         &M::MetaFile::Size>();
  // Version is first here but second in MetaFile, which starts with a name.
  ExpectFieldConstructor<M::MetaFileCollection, &M::MetaFileCollection::Version, &M::MetaFileCollection::MetaFiles>();
}
