// The field constructors of the arsenal records, through the one field-row check: each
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

// Each check names the record first and then its members in constructor argument order. Two
// parameters of one type can change places in a constructor without a compile error; the check
// then fails, because an argument no longer reaches the member listed at its place. A list must
// therefore change together with the constructor it describes.
TEST(FieldConstructors, Arsenal) {
  ExpectFieldConstructor<M::Accessory, &M::Accessory::AccessoryType, &M::Accessory::AccessoryUpgradeInfos>();
  ExpectFieldConstructor<M::AccessoryConfig, &M::AccessoryConfig::SellPoint, &M::AccessoryConfig::UpgradePoint,
                         &M::AccessoryConfig::UpgradeExp, &M::AccessoryConfig::UpgradeStat>();
  // WeaponIds closes the list, after the four quality members. Type sits between the prices and
  // Common, so it is the ninth argument.
  ExpectFieldConstructor<M::AccessoryItem, &M::AccessoryItem::Id, &M::AccessoryItem::Name,
                         &M::AccessoryItem::LevelUnlock, &M::AccessoryItem::Model, &M::AccessoryItem::Active,
                         &M::AccessoryItem::Lock, &M::AccessoryItem::GoldPrice, &M::AccessoryItem::CashPrice,
                         &M::AccessoryItem::Type, &M::AccessoryItem::Common, &M::AccessoryItem::Rare,
                         &M::AccessoryItem::Epic, &M::AccessoryItem::Legend, &M::AccessoryItem::WeaponIds>();
  // The two level members are neighbours, quality first and star second, which makes them easy to
  // swap at a call.
  ExpectFieldConstructor<M::AccessoryPoint, &M::AccessoryPoint::QualityLevel, &M::AccessoryPoint::StarLevel,
                         &M::AccessoryPoint::Type>();
  ExpectFieldConstructor<M::AccessoryUpgradeInfo, &M::AccessoryUpgradeInfo::GunAttribute,
                         &M::AccessoryUpgradeInfo::UpgradeInfo>();
  // Name comes third here, behind the type and the upgrade list, unlike the records below that
  // open with Id and Name.
  ExpectFieldConstructor<M::Ammo, &M::Ammo::AmmoType, &M::Ammo::AmmoUpgradeInfos, &M::Ammo::Name, &M::Ammo::BuyInfo,
                         &M::Ammo::ScaleValue>();
  // AmmoAttribute has two field constructors, and this is the short one with four arguments. All
  // that the long form sets in addition, such as Cooldown or Gravity, must keep its no-argument
  // value here.
  ExpectFieldConstructor<M::AmmoAttribute, &M::AmmoAttribute::RadiusDamageAreas, &M::AmmoAttribute::ShakeCamera,
                         &M::AmmoAttribute::CameraShakeViolence, &M::AmmoAttribute::MaxDistanceShake>();
  // The long form takes twenty arguments. It opens with the same ring list as the short form and
  // ends with the same three shake members, while the rest goes in between. TargetAngle and
  // MaxBulletPVP are in neither list, so code that needs them has to assign them after
  // construction.
  ExpectFieldConstructor<M::AmmoAttribute, &M::AmmoAttribute::RadiusDamageAreas, &M::AmmoAttribute::Cooldown,
                         &M::AmmoAttribute::Timer, &M::AmmoAttribute::PreviewTime, &M::AmmoAttribute::TimeActiveOutside,
                         &M::AmmoAttribute::Bounciness, &M::AmmoAttribute::MaxVelocity, &M::AmmoAttribute::Gravity,
                         &M::AmmoAttribute::StandingOrigin, &M::AmmoAttribute::CrouchOrigin, &M::AmmoAttribute::Step,
                         &M::AmmoAttribute::Speed, &M::AmmoAttribute::ThrowAngleOffset,
                         &M::AmmoAttribute::MaxThrowAngle, &M::AmmoAttribute::ExplosionPreviewScale,
                         &M::AmmoAttribute::Range, &M::AmmoAttribute::ReloadTime, &M::AmmoAttribute::ShakeCamera,
                         &M::AmmoAttribute::CameraShakeViolence, &M::AmmoAttribute::MaxDistanceShake>();
  // The attribute comes before the upgrade data. The operations tests build their levels with this
  // order, passing an attribute and a null UpgradeInfo.
  ExpectFieldConstructor<M::AmmoUpgradeInfo, &M::AmmoUpgradeInfo::AmmoAttribute, &M::AmmoUpgradeInfo::UpgradeInfo>();
  // The current prices, the upgrade prices and OldGoldPrice are separate arguments, with
  // UnlockInfo standing between the upgrade prices and the old price. Turret below repeats this
  // order for its first twelve arguments, with UpgradeInfos in the place of ArmorUpgradeInfos.
  ExpectFieldConstructor<M::Armor, &M::Armor::Id, &M::Armor::Name, &M::Armor::Description, &M::Armor::Level,
                         &M::Armor::ArmorUpgradeInfos, &M::Armor::GoldPrice, &M::Armor::CashPrice,
                         &M::Armor::UpgradeGoldPrice, &M::Armor::UpgradeCashPrice, &M::Armor::UnlockInfo,
                         &M::Armor::OldGoldPrice, &M::Armor::Rate>();
  // The order is not one plain block followed by one PVE block. Head, body and autopodium come
  // first with their PVE twins, then Reliability as the seventh argument, then eye and heart with
  // their twins, and bird with its twin last.
  ExpectFieldConstructor<
      M::ArmorAttribute, &M::ArmorAttribute::HeadReduce, &M::ArmorAttribute::BodyReduce,
      &M::ArmorAttribute::AutopodiumReduce, &M::ArmorAttribute::PVEHeadReduce, &M::ArmorAttribute::PVEBodyReduce,
      &M::ArmorAttribute::PVEAutopodiumReduce, &M::ArmorAttribute::Reliability, &M::ArmorAttribute::EyeReduce,
      &M::ArmorAttribute::HeartReduce, &M::ArmorAttribute::PVEEyeReduce, &M::ArmorAttribute::PVEHeartReduce,
      &M::ArmorAttribute::BirdReduce, &M::ArmorAttribute::PVEBirdReduce>();
  // Level comes before the state here and in TurretInfo, whereas WeaponInfo takes its state second
  // and its level last.
  ExpectFieldConstructor<M::ArmorInfo, &M::ArmorInfo::ArmorID, &M::ArmorInfo::Level, &M::ArmorInfo::ArmorState,
                         &M::ArmorInfo::UpgradeTime>();
  ExpectFieldConstructor<M::ArmorTypeConfig, &M::ArmorTypeConfig::Heads, &M::ArmorTypeConfig::Bodys,
                         &M::ArmorTypeConfig::All>();
  ExpectFieldConstructor<M::ArmorUpgradeInfo, &M::ArmorUpgradeInfo::ArmorAttribute,
                         &M::ArmorUpgradeInfo::UpgradeInfo>();
  // Affect is a member of Booster but not an argument. This check therefore also covers that the
  // constructor leaves it at its no-argument value, which the copy test in the operations file
  // shows to be None.
  ExpectFieldConstructor<M::Booster, &M::Booster::Id, &M::Booster::Name, &M::Booster::Description,
                         &M::Booster::BoosterType, &M::Booster::BoosterAttribute, &M::Booster::BuyInfoWithLevel,
                         &M::Booster::BoosterShowType>();
  // The two nested references, BotStatConfig and AmmoAttribute, close the list. They must arrive
  // as the very objects passed in, so a constructor that cloned them would fail here.
  ExpectFieldConstructor<M::BoosterAttribute, &M::BoosterAttribute::Duration, &M::BoosterAttribute::AffectValue,
                         &M::BoosterAttribute::HealthRegen, &M::BoosterAttribute::Time, &M::BoosterAttribute::Cooldown,
                         &M::BoosterAttribute::CastTime, &M::BoosterAttribute::DamageScale,
                         &M::BoosterAttribute::BotStatConfig, &M::BoosterAttribute::AmmoAttribute>();
  ExpectFieldConstructor<M::BoosterInfo, &M::BoosterInfo::BoosterType, &M::BoosterInfo::Amount,
                         &M::BoosterInfo::BoosterState>();
  // The first five arguments match those of UpgradeInfo below, and only the sixth differs: Amount
  // here, UnlockInfo there.
  ExpectFieldConstructor<M::BuyInfo, &M::BuyInfo::LevelUnlock, &M::BuyInfo::GoldPrice, &M::BuyInfo::CashPrice,
                         &M::BuyInfo::OldGoldPrice, &M::BuyInfo::OldCashPrice, &M::BuyInfo::Amount>();
  // The twenty arguments form four groups of five, and each group runs Bzk, RepairKit, Infantry,
  // Helicopter, Napalm. The groups are amounts, gold purchases, amounts with score and gold
  // purchases with score. RepairKitAmountWithScore is thus argument 2 * 5 + 2 = 12. A new kind
  // would need an entry at the same place in all four groups.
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
  // IconName is the second argument, and Count follows the four bonus members.
  ExpectFieldConstructor<M::D_Medal, &M::D_Medal::Id, &M::D_Medal::IconName, &M::D_Medal::BonusBattleScore,
                         &M::D_Medal::BonusCash, &M::D_Medal::BonusGoldDust, &M::D_Medal::BonusEXP,
                         &M::D_Medal::Count>();
  // The three scales run shoot, run, walk. The last two arguments, Crosshair and CrosshairType,
  // have similar names but are separate members.
  ExpectFieldConstructor<M::DynamicCrosshair, &M::DynamicCrosshair::MinSpread, &M::DynamicCrosshair::MaxSpread,
                         &M::DynamicCrosshair::SpreadPerSecond, &M::DynamicCrosshair::DecreaseSpeed,
                         &M::DynamicCrosshair::ShootScale, &M::DynamicCrosshair::RunScale,
                         &M::DynamicCrosshair::WalkScale, &M::DynamicCrosshair::TimeRecoil,
                         &M::DynamicCrosshair::Crosshair, &M::DynamicCrosshair::CrosshairType>();
  // The order Min, Max matters to the roll tests, which build ranges by position. A range given as
  // 20 and 10 must keep Min at 20, because it then rolls downwards: a draw of 25 gives 17.5,
  // whereas swapped ends would give 12.5.
  ExpectFieldConstructor<M::FRangeConfig, &M::FRangeConfig::Min, &M::FRangeConfig::Max>();
  // Twenty-five arguments, with some neighbours that are easy to confuse. MaxBulletPVE comes
  // before MaxBulletPVP, the reverse of MaximumStats below, and ThrowAngleOffset comes before
  // Speed, the reverse of the long AmmoAttribute form. MagazineSize is the fifth argument and
  // RMagazineSize the last.
  ExpectFieldConstructor<M::GunAttribute, &M::GunAttribute::Damage, &M::GunAttribute::Stability,
                         &M::GunAttribute::Accuracy, &M::GunAttribute::ZoomX, &M::GunAttribute::MagazineSize,
                         &M::GunAttribute::ReloadTime, &M::GunAttribute::Silencer, &M::GunAttribute::AimFOV,
                         &M::GunAttribute::SpreadNormal, &M::GunAttribute::SpreadAim, &M::GunAttribute::RecoilNormal,
                         &M::GunAttribute::RecoilAim, &M::GunAttribute::FiringRate, &M::GunAttribute::ThermalTime,
                         &M::GunAttribute::Range, &M::GunAttribute::PVEDamage, &M::GunAttribute::ProjectileCount,
                         &M::GunAttribute::MaxVelocity, &M::GunAttribute::Gravity, &M::GunAttribute::ThrowAngleOffset,
                         &M::GunAttribute::Speed, &M::GunAttribute::MaxBulletPVE, &M::GunAttribute::MaxBulletPVP,
                         &M::GunAttribute::PiercingArmorPower, &M::GunAttribute::RMagazineSize>();
  // The member names are spelled Uprade, and the pointers have to use that spelling. The three
  // cash members run base, tree, max.
  ExpectFieldConstructor<M::GunPriceSystem, &M::GunPriceSystem::Gold1Video, &M::GunPriceSystem::Time1Video,
                         &M::GunPriceSystem::DownTimePercent, &M::GunPriceSystem::LevelUpradeTree,
                         &M::GunPriceSystem::CashUpradeBase, &M::GunPriceSystem::CashUpradeTree,
                         &M::GunPriceSystem::CashUpradeMax>();
  // Heart and Eye stand between Head and Body, so this order differs from that of ArmorAttribute,
  // where the body follows the head.
  ExpectFieldConstructor<M::HitBoxConfig, &M::HitBoxConfig::Head, &M::HitBoxConfig::Heart, &M::HitBoxConfig::Eye,
                         &M::HitBoxConfig::Body, &M::HitBoxConfig::Autopodium, &M::HitBoxConfig::Top,
                         &M::HitBoxConfig::Bird>();
  // GoldUpgradeItemWithLevel is a member of Material but not an argument, so it must keep its
  // no-argument value. The operations tests assign it separately before they look up a gold price.
  ExpectFieldConstructor<M::Material, &M::Material::Id, &M::Material::Name, &M::Material::Description,
                         &M::Material::MaterialAttribute, &M::Material::BuyInfoWithLevel, &M::Material::Model,
                         &M::Material::Hide>();
  // MaxFiringRate, the tenth argument, and FMaxFiringRate, the nineteenth, are two members and
  // each needs its own value. MaxBulletPVP comes before MaxBulletPVE here, so values cannot be
  // carried over from a GunAttribute argument list by position.
  ExpectFieldConstructor<
      M::MaximumStats, &M::MaximumStats::MaxDamage, &M::MaximumStats::MaxDamagePVE, &M::MaximumStats::MaxStability,
      &M::MaximumStats::MaxAccuracy, &M::MaximumStats::MaxZoomX, &M::MaximumStats::MaxMagazineSize,
      &M::MaximumStats::MaxReloadTime, &M::MaximumStats::MaxThermalTime, &M::MaximumStats::MaxRange,
      &M::MaximumStats::MaxFiringRate, &M::MaximumStats::MaxRadiusEffect, &M::MaximumStats::MaxVelocity,
      &M::MaximumStats::MaxBulletPVP, &M::MaximumStats::MaxBulletPVE, &M::MaximumStats::MaxTargetAngle,
      &M::MaximumStats::MaxRMagazineSize, &M::MaximumStats::MaxSpreadNormal, &M::MaximumStats::MaxSpreadAim,
      &M::MaximumStats::FMaxFiringRate, &M::MaximumStats::MaxPiercingArmorPower>();
  // LevelRequire is the ninth argument, in the middle of the list, between the weapon groups and
  // the supporter groups. Anything inserted before it shifts the six entries that follow.
  // Helicoper is the member's actual spelling.
  ExpectFieldConstructor<
      M::MaximumStatsConfig, &M::MaximumStatsConfig::Primaries, &M::MaximumStatsConfig::Secondaries,
      &M::MaximumStatsConfig::Tertiaries, &M::MaximumStatsConfig::ShoreHoldPrimaries,
      &M::MaximumStatsConfig::ShoreHoldSecondaries, &M::MaximumStatsConfig::SniperHunts,
      &M::MaximumStatsConfig::Shotguns, &M::MaximumStatsConfig::Bows, &M::MaximumStatsConfig::LevelRequire,
      &M::MaximumStatsConfig::Repair, &M::MaximumStatsConfig::AirDrop, &M::MaximumStatsConfig::Infantry,
      &M::MaximumStatsConfig::Helicoper, &M::MaximumStatsConfig::AirStrike, &M::MaximumStatsConfig::Turret>();
  // Both member names start with a lower-case letter, so medalConfig is the member and MedalConfig
  // the type.
  ExpectFieldConstructor<M::MedalConfig, &M::MedalConfig::medalConfig, &M::MedalConfig::medalPVPConfig>();
  ExpectFieldConstructor<M::PointConfig, &M::PointConfig::Point, &M::PointConfig::Power>();
  // The prefixes mark blocks of five M, six B and two T members. The same suffix returns in more
  // than one block, as in MFiringRate and BFiringRate, so the prefix decides which argument is
  // meant.
  ExpectFieldConstructor<M::PowerConfig, &M::PowerConfig::MArmorPiercing, &M::PowerConfig::MPVEDamage,
                         &M::PowerConfig::MFiringRate, &M::PowerConfig::MReloadTime, &M::PowerConfig::MMagazineSize,
                         &M::PowerConfig::BDamage, &M::PowerConfig::BFiringRate, &M::PowerConfig::BMagazineSize,
                         &M::PowerConfig::BRankMagazineSize, &M::PowerConfig::BMaxVelocity,
                         &M::PowerConfig::BTargetAngle, &M::PowerConfig::TReduce, &M::PowerConfig::THealth>();
  ExpectFieldConstructor<M::SkillAmount, &M::SkillAmount::Amount, &M::SkillAmount::Index>();
  // ArmorHead, ArmorBody, ReloadTime, FiringRate and Inaccuracy start at -1 in the no-argument
  // constructor, as the operations tests show. All five are arguments here, so this constructor
  // has to replace each -1 with the value passed. Time stands seventh, directly after the two
  // armor members.
  ExpectFieldConstructor<M::SkillEffect, &M::SkillEffect::DamageBonus, &M::SkillEffect::DamageScale,
                         &M::SkillEffect::ArmorPiercing, &M::SkillEffect::AmountScale, &M::SkillEffect::ArmorHead,
                         &M::SkillEffect::ArmorBody, &M::SkillEffect::Time, &M::SkillEffect::WallPiercing,
                         &M::SkillEffect::HealthBonus, &M::SkillEffect::ThermalTime, &M::SkillEffect::ReloadTime,
                         &M::SkillEffect::FiringRate, &M::SkillEffect::Inaccuracy, &M::SkillEffect::SkillSlow,
                         &M::SkillEffect::SkillPoison, &M::SkillEffect::SkillExplosion, &M::SkillEffect::AmmoBonus,
                         &M::SkillEffect::ZoomX>();
  ExpectFieldConstructor<M::SkillExplosion, &M::SkillExplosion::Scale, &M::SkillExplosion::Ammo>();
  // Down comes before Time, so the duration is the second argument.
  ExpectFieldConstructor<M::SkillSlow, &M::SkillSlow::Down, &M::SkillSlow::Time>();
  // The three gold members come first, then the three members for rates, rewards and bets.
  // SpinAdmob and Jackpot close the list, so SpinAdmob is not next to SpinGold.
  ExpectFieldConstructor<M::SlotConfig, &M::SlotConfig::SpinGold, &M::SlotConfig::DefaultGold,
                         &M::SlotConfig::RequireGold, &M::SlotConfig::WinRates, &M::SlotConfig::Rewards,
                         &M::SlotConfig::Bets, &M::SlotConfig::SpinAdmob, &M::SlotConfig::Jackpot>();
  // Twenty-one arguments. PVEDamage and PercentPVEDamage are separate neighbours, and TargetAngleX
  // and TargetAngleY come before the plain TargetAngle. The lower-case ammoAttribute and
  // carryAttribute are members, the eighteenth and nineteenth arguments.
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
  // Only the Z amplitude has a minimum and a maximum; X is a single member and comes first.
  ExpectFieldConstructor<M::SpreadSystem, &M::SpreadSystem::AmplitudeX, &M::SpreadSystem::AmplitudeZMin,
                         &M::SpreadSystem::AmplitudeZMax, &M::SpreadSystem::SpreadForce>();
  // The fourth argument is BoosterType, where Armor and Turret have their Level. Positions
  // therefore do not carry over from those two records.
  ExpectFieldConstructor<M::Supporter, &M::Supporter::Id, &M::Supporter::Name, &M::Supporter::Description,
                         &M::Supporter::BoosterType, &M::Supporter::UpgradeInfos, &M::Supporter::UpgradeGoldPrice,
                         &M::Supporter::UpgradeCashPrice, &M::Supporter::Rate>();
  // Quantity and Amount are separate members, in that order. As in BoosterAttribute, the two
  // nested references come last.
  ExpectFieldConstructor<M::SupporterAttribute, &M::SupporterAttribute::Quantity, &M::SupporterAttribute::Amount,
                         &M::SupporterAttribute::HealthRegen, &M::SupporterAttribute::Time,
                         &M::SupporterAttribute::Cooldown, &M::SupporterAttribute::HP, &M::SupporterAttribute::Damage,
                         &M::SupporterAttribute::Range, &M::SupporterAttribute::BotStatConfig,
                         &M::SupporterAttribute::AmmoAttribute>();
  // Rate stands between Level and UpgradeTime. The level test builds a SupporterInfo by position
  // and passes 0.0f there to reach the end time.
  ExpectFieldConstructor<M::SupporterInfo, &M::SupporterInfo::Id, &M::SupporterInfo::Level, &M::SupporterInfo::Rate,
                         &M::SupporterInfo::UpgradeTime>();
  // The maxima follow the SupporterAttribute order only as far as MaxHP. MaxRange and MaxRocket
  // then come before MaxDamage, while the attribute record has Damage before Range.
  ExpectFieldConstructor<M::SupporterMaximumStats, &M::SupporterMaximumStats::MaxQuantity,
                         &M::SupporterMaximumStats::MaxAmount, &M::SupporterMaximumStats::MaxHealthRegen,
                         &M::SupporterMaximumStats::MaxTime, &M::SupporterMaximumStats::MaxCooldown,
                         &M::SupporterMaximumStats::MaxHP, &M::SupporterMaximumStats::MaxRange,
                         &M::SupporterMaximumStats::MaxRocket, &M::SupporterMaximumStats::MaxDamage>();
  ExpectFieldConstructor<M::SupporterUpgradeInfo, &M::SupporterUpgradeInfo::SupporterAttribute,
                         &M::SupporterUpgradeInfo::UpgradeInfo>();
  // Ticket takes the same seven positions as Material, with TicketAttribute in the place of
  // MaterialAttribute.
  ExpectFieldConstructor<M::Ticket, &M::Ticket::Id, &M::Ticket::Name, &M::Ticket::Description,
                         &M::Ticket::TicketAttribute, &M::Ticket::BuyInfoWithLevel, &M::Ticket::Model,
                         &M::Ticket::Hide>();
  // Spawn rates and reward scales are grouped for special, assassin, uncanny, sub and all, with
  // Time between the two groups. Occult and big come later as pairs of rate and scale, followed by
  // MainRewardScale alone. RepairKit, InfantryCall, HelicopterCall, NapalmCall, AirDrop and
  // ScaleAmmoSupportGun are members but not arguments, so they must stay at their no-argument
  // values.
  ExpectFieldConstructor<
      M::TicketAttribute, &M::TicketAttribute::SpecialSpawnRate, &M::TicketAttribute::AssassinSpawnRate,
      &M::TicketAttribute::UncannySpawnRate, &M::TicketAttribute::SubSpawnRate, &M::TicketAttribute::AllSpawnRate,
      &M::TicketAttribute::Time, &M::TicketAttribute::SpecialRewardScale, &M::TicketAttribute::AssassinRewardScale,
      &M::TicketAttribute::UncannyRewardScale, &M::TicketAttribute::SubRewardScale, &M::TicketAttribute::AllRewardScale,
      &M::TicketAttribute::OccultSpawnRate, &M::TicketAttribute::OccultRewardScale, &M::TicketAttribute::BigSpawnRate,
      &M::TicketAttribute::BigRewardScale, &M::TicketAttribute::MainRewardScale, &M::TicketAttribute::MissileSpawnRate,
      &M::TicketAttribute::HealSpawnRate, &M::TicketAttribute::MachineGunPowerup,
      &M::TicketAttribute::SupportGunPowerup, &M::TicketAttribute::DurabilityBonus, &M::TicketAttribute::ArmorBonus>();
  ExpectFieldConstructor<M::TicketTypeConfig, &M::TicketTypeConfig::Sniper, &M::TicketTypeConfig::Shorehold,
                         &M::TicketTypeConfig::Hunting>();
  // After the twelve positions shared with Armor come four more that deal with unlocking.
  // UnlockByOtherTurrets and LockByOtherTurret are different members, with Lock between them.
  ExpectFieldConstructor<M::Turret, &M::Turret::Id, &M::Turret::Name, &M::Turret::Description, &M::Turret::Level,
                         &M::Turret::UpgradeInfos, &M::Turret::GoldPrice, &M::Turret::CashPrice,
                         &M::Turret::UpgradeGoldPrice, &M::Turret::UpgradeCashPrice, &M::Turret::UnlockInfo,
                         &M::Turret::OldGoldPrice, &M::Turret::Rate, &M::Turret::UnlockByShoreHoldScore,
                         &M::Turret::UnlockByOtherTurrets, &M::Turret::Lock, &M::Turret::LockByOtherTurret>();
  // TurretState is the third argument, after Level; the level test relies on this when it passes
  // an id, a level, a state and an end time.
  ExpectFieldConstructor<M::TurretInfo, &M::TurretInfo::TurretID, &M::TurretInfo::Level, &M::TurretInfo::TurretState,
                         &M::TurretInfo::UpgradeTime>();
  ExpectFieldConstructor<M::TurretMaximumStats, &M::TurretMaximumStats::MaxReduce,
                         &M::TurretMaximumStats::MaxReliability, &M::TurretMaximumStats::MaxHealth>();
  ExpectFieldConstructor<M::TurretUpgradeInfo, &M::TurretUpgradeInfo::TurretParam,
                         &M::TurretUpgradeInfo::UpgradeInfo>();
  // TimeUpgrade splits the current prices from the old ones, so the old prices start at the fourth
  // argument, as they also do in BuyInfo and UpgradeInfo, where LevelUnlock comes first instead.
  ExpectFieldConstructor<M::UnlockInfo, &M::UnlockInfo::GoldPrice, &M::UnlockInfo::CashPrice,
                         &M::UnlockInfo::TimeUpgrade, &M::UnlockInfo::OldGoldPrice, &M::UnlockInfo::OldCashPrice,
                         &M::UnlockInfo::VideoMin>();
  // UnlockInfo is a nested reference in the middle of the list, the sixth of ten arguments, and
  // must arrive as the same object.
  ExpectFieldConstructor<M::UpgradeInfo, &M::UpgradeInfo::LevelUnlock, &M::UpgradeInfo::GoldPrice,
                         &M::UpgradeInfo::CashPrice, &M::UpgradeInfo::OldGoldPrice, &M::UpgradeInfo::OldCashPrice,
                         &M::UpgradeInfo::UnlockInfo, &M::UpgradeInfo::OfferRequire, &M::UpgradeInfo::GoldOnly,
                         &M::UpgradeInfo::Suggest, &M::UpgradeInfo::LevelRequires>();
  ExpectFieldConstructor<M::Vector3D, &M::Vector3D::x, &M::Vector3D::y, &M::Vector3D::z>();
  // The longest list here, with twenty-nine arguments. Several members carry the name of their own
  // type, such as GunAttribute, DynamicCrosshair and SpreadSystem, so the qualified pointer names
  // the member and not the type. Current, old and upgrade prices stand at three separate places:
  // arguments 8 and 9, 13 and 14, 25 and 26.
  ExpectFieldConstructor<M::Weapon, &M::Weapon::Id, &M::Weapon::Name, &M::Weapon::LevelUnlock, &M::Weapon::GunAttribute,
                         &M::Weapon::AccessoryInfos, &M::Weapon::Active, &M::Weapon::Lock, &M::Weapon::GoldPrice,
                         &M::Weapon::CashPrice, &M::Weapon::GunType, &M::Weapon::PiercingWallPower,
                         &M::Weapon::PiercingArmorPower, &M::Weapon::OldGoldPrice, &M::Weapon::OldCashPrice,
                         &M::Weapon::UnlockByOtherWeapons, &M::Weapon::AmmoInfos, &M::Weapon::DynamicCrosshair,
                         &M::Weapon::AimCrosshair, &M::Weapon::SpreadSystem, &M::Weapon::LockByOtherWeapon,
                         &M::Weapon::UnlockFullUpgrade, &M::Weapon::UnlockFullUpgradeScale, &M::Weapon::OfferRequire,
                         &M::Weapon::UnlockInfo, &M::Weapon::UpgradeGoldPrice, &M::Weapon::UpgradeCashPrice,
                         &M::Weapon::SkillTypes, &M::Weapon::Rate, &M::Weapon::UnlockByShoreHoldScore>();
  // UpgradeTime is a list here, unlike the single end time of the turret and supporter records,
  // and Level is the ninth and last argument. The level test passes empty values for the arguments
  // in between.
  ExpectFieldConstructor<M::WeaponInfo, &M::WeaponInfo::WeaponID, &M::WeaponInfo::WeaponState,
                         &M::WeaponInfo::AccessoryLevel, &M::WeaponInfo::UpgradeTime, &M::WeaponInfo::AmmoAmount,
                         &M::WeaponInfo::ScopeLevel, &M::WeaponInfo::Ads, &M::WeaponInfo::UpgradeRate,
                         &M::WeaponInfo::Level>();
  // SkillEffects and PreEffects are neighbours at the end, effects first.
  ExpectFieldConstructor<M::WeaponSkillRequire, &M::WeaponSkillRequire::Amount, &M::WeaponSkillRequire::Requires,
                         &M::WeaponSkillRequire::InGames, &M::WeaponSkillRequire::SkillEffects,
                         &M::WeaponSkillRequire::PreEffects>();
  // Golds stands between the three ordinary groups and the two shorehold groups, so the shorehold
  // lists are arguments five and six.
  ExpectFieldConstructor<M::WeaponTypeConfig, &M::WeaponTypeConfig::Primaries, &M::WeaponTypeConfig::Secondaries,
                         &M::WeaponTypeConfig::Tertiaries, &M::WeaponTypeConfig::Golds,
                         &M::WeaponTypeConfig::ShoreHoldPrimaries, &M::WeaponTypeConfig::ShoreHoldSecondaries>();
  // A weapon level holds a gun attribute and an ammunition attribute, where AmmoUpgradeInfo has
  // only the latter; the upgrade data comes last in both.
  ExpectFieldConstructor<M::WeaponUpgradeLevelInfo, &M::WeaponUpgradeLevelInfo::GunAttribute,
                         &M::WeaponUpgradeLevelInfo::AmmoAttribute, &M::WeaponUpgradeLevelInfo::UpgradeInfo>();
}
