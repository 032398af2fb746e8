// Operations the arsenal records carry: timed-upgrade levels, stepped lookups, ticket
// predicates, weapon ammunition getters, copies and the accessory rolls.
#include <gtest/gtest.h>

#include <deque>

#include "config/gen/Records.h"

using namespace Korvane::ConfigData::Models;
namespace Enums = Korvane::ConfigData::Enums;

namespace {

// Adds the entries in the order written, because the lookups below depend on stored order and not
// on key order. Callers name V themselves, since it cannot be deduced from nested braces.
template <class V>
Map<int32_t, V> MapOf(std::initializer_list<std::pair<int32_t, V>> entries) {
  auto map = NewMap<int32_t, V>();
  for (const auto& [key, value] : entries) map->Add(key, value);
  return map;
}

// The amount only tells the offers apart to a reader. The lookup tests compare references, so the
// expected result is this very object.
Ref<BuyInfo> Offer(int32_t amount) {
  auto offer = New<BuyInfo>();
  offer->Amount = amount;
  return offer;
}

}  // namespace

// ------------------------------------------------------------------ GetLevel

TEST(ArsenalGetLevel, TimedUpgradeShowsPreviousLevelUntilItsEnd) {
  // The end instant is rebuilt from its ticks with an unspecified kind, so that no time zone
  // enters the comparison.
  const DateTime end(DateTime(2026, 5, 1, 12, 0, 0).Ticks(), DateTimeKind::Unspecified);
  struct Case {
    int32_t level;
    int64_t nowTicks;
    int32_t expected;
  };
  // One tick before the end a level 5 record still counts as 4, and at the end tick itself it
  // counts as 5. Level 0 stays at 0 while its upgrade runs and does not become -1.
  const Case cases[] = {
      {5, end.Ticks() - 1, 4}, {5, end.Ticks(), 5}, {5, end.Ticks() + 1, 5},
      {0, end.Ticks() - 1, 0}, {0, end.Ticks(), 0}, {1, 0, 0},
  };
  for (const auto& c : cases) {
    // A universal reading compares by ticks alone with the unspecified end instant.
    const DateTime now(c.nowTicks, DateTimeKind::Utc);
    // The three records get the same level and end time, so one table checks that their separate
    // GetLevel methods agree.
    TurretInfo turret(7, c.level, Enums::TurretState::None, end);
    SupporterInfo supporter(2, c.level, 0.0f, end);
    // The weapon keeps a list of times, and its own end has to be entry 0.
    auto times = NewList<DateTime>({end, DateTime()});
    WeaponInfo weapon(1, Enums::WeaponState::Equipped, {}, times, {}, 0, {}, {}, c.level);
    EXPECT_EQ(turret.GetLevel(now), c.expected) << c.level << " " << c.nowTicks;
    EXPECT_EQ(supporter.GetLevel(now), c.expected) << c.level << " " << c.nowTicks;
    EXPECT_EQ(weapon.GetLevel(now), c.expected) << c.level << " " << c.nowTicks;
  }
}

TEST(ArsenalGetLevel, WeaponWithoutUpgradeTimesIsAtItsLevel) {
  // A new weapon has no time list at all; the empty list further down must give the same answer,
  // with no read of entry 0.
  WeaponInfo weapon;
  weapon.Level = 3;
  EXPECT_EQ(weapon.GetLevel(DateTime()), 3);
  weapon.UpgradeTime = NewList<DateTime>();
  EXPECT_EQ(weapon.GetLevel(DateTime()), 3);
  // Only entry 0 belongs to the weapon's own level.
  weapon.UpgradeTime = NewList<DateTime>({DateTime::MinValue(), DateTime::MaxValue()});
  // Entry 0 has already passed at tick 1, while entry 1 lies far ahead. If entry 1 counted, the
  // result would be 2.
  EXPECT_EQ(weapon.GetLevel(DateTime(1, DateTimeKind::Utc)), 3);
}

// ------------------------------------------------------------------ stepped lookups

TEST(ArsenalStepLookups, LastQualifyingEntryInStoredOrder) {
  const auto a = Offer(1), b = Offer(5), c = Offer(10);
  struct Case {
    Map<int32_t, Ref<BuyInfo>> map;
    int32_t level;
    Ref<BuyInfo> expected;
  };
  const auto ascending = MapOf<Ref<BuyInfo>>({{1, a}, {5, b}, {10, c}});
  // Stored as 1, 10, 5. At level 12 all three keys qualify and the last one stored is 5, so the
  // answer is b although 10 is the nearer key.
  const auto shuffled = MapOf<Ref<BuyInfo>>({{1, a}, {10, c}, {5, b}});
  // At level 7 both keys qualify, and key 1 is stored last, so the answer is a.
  const auto descending = MapOf<Ref<BuyInfo>>({{5, b}, {1, a}});
  // The rows with an empty expected offer cover a level below the first key, a null map, an empty
  // map and a qualifying entry whose value is null. None of them may throw.
  const Case cases[] = {
      {ascending, 0, {}},
      {ascending, 1, a},
      {ascending, 4, a},
      {ascending, 5, b},
      {ascending, 9, b},
      {ascending, 10, c},
      {ascending, 99, c},
      {shuffled, 12, b},
      {descending, 7, a},
      {{}, 5, {}},
      {NewMap<int32_t, Ref<BuyInfo>>(), 5, {}},
      {MapOf<Ref<BuyInfo>>({{0, Ref<BuyInfo>()}}), 3, {}},
  };
  // Booster, Ticket and Material each have their own GetBuyInfoByLevel, so every row runs against
  // all three.
  for (const auto& c : cases) {
    Booster booster;
    booster.BuyInfoWithLevel = c.map;
    Ticket ticket;
    ticket.BuyInfoWithLevel = c.map;
    Material material;
    material.BuyInfoWithLevel = c.map;
    EXPECT_EQ(booster.GetBuyInfoByLevel(c.level), c.expected) << c.level;
    EXPECT_EQ(ticket.GetBuyInfoByLevel(c.level), c.expected) << c.level;
    EXPECT_EQ(material.GetBuyInfoByLevel(c.level), c.expected) << c.level;
  }
}

// The same stepped rule with plain numbers: where the offer lookups return null, this one returns
// 0, both for a missing map and for a level below the first key.
TEST(ArsenalStepLookups, GoldUpgradeItemPrice) {
  Material material;
  EXPECT_EQ(material.GetGoldUpgradeItemWithLevel(5), 0);
  material.GoldUpgradeItemWithLevel = NewMap<int32_t, int32_t>();
  EXPECT_EQ(material.GetGoldUpgradeItemWithLevel(5), 0);
  // The entry for 5 is stored after the one for 10. Level 7 reaches keys 1 and 5 and gives 200.
  material.GoldUpgradeItemWithLevel = MapOf<int32_t>({{1, 100}, {10, 300}, {5, 200}});
  EXPECT_EQ(material.GetGoldUpgradeItemWithLevel(0), 0);
  EXPECT_EQ(material.GetGoldUpgradeItemWithLevel(4), 100);
  EXPECT_EQ(material.GetGoldUpgradeItemWithLevel(7), 200);
  EXPECT_EQ(material.GetGoldUpgradeItemWithLevel(12), 200);  // the last qualifying entry stored
}

TEST(ArsenalStepLookups, ClosestToFallsBackToKeyZero) {
  // 15 reaches keys 0 and 10 and gives 2. No key qualifies for -5, so the value under key 0 is
  // used, which is 1.
  const auto steps = MapOf<int32_t>({{0, 1}, {10, 2}, {20, 3}});
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo(steps, 15, 99), 2);
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo(steps, 20, 99), 3);
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo(steps, 25, 99), 3);
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo(steps, -5, 99), 1);
  // The last argument is returned only for a null map. An empty map, or one with neither a
  // qualifying key nor a key 0, throws instead.
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo({}, 15, 99), 99);
  // Both keys qualify at 25 and 10 is stored last, so the result is 8 and not the 7 under the
  // nearer key.
  EXPECT_EQ(BuyMoreSupporterConfig::ClosestTo(MapOf<int32_t>({{20, 7}, {10, 8}}), 25, 0), 8);
  EXPECT_THROW(BuyMoreSupporterConfig::ClosestTo(MapOf<int32_t>({{10, 2}, {20, 3}}), 5, 0), KeyNotFoundError);
  EXPECT_THROW(BuyMoreSupporterConfig::ClosestTo(NewMap<int32_t, int32_t>(), 5, 0), KeyNotFoundError);
}

// ------------------------------------------------------------------ tickets

TEST(ArsenalTickets, PredicatesWithoutAttributeAreFalse) {
  Ticket ticket;
  EXPECT_EQ(ticket.GetSupporterIdByTicket(), 0);
  EXPECT_FALSE(ticket.IsShoreholdTicket());
  EXPECT_FALSE(ticket.IsRewardTicket());
  auto bosses = New<BossInfo>();
  // One boss is present, so the false result below comes from the missing attribute and not from
  // an empty boss record.
  bosses->Boss = 1;
  EXPECT_FALSE(ticket.IsSpendTicket(bosses));
}

TEST(ArsenalTickets, SupporterIdAndGroups) {
  struct Case {
    // A pointer to member lets each row choose the one field to set; the others keep their
    // no-argument values.
    float TicketAttribute::*field;
    float value;
    int32_t supporter;
    bool shorehold;
    bool reward;
  };
  // A value as small as 5e-10 counts as unset, yet -1 counts as set, so the test is on distance
  // from zero and not on being positive. The five supporter calls give ids 1 to 5.
  // ScaleAmmoSupportGun and MissileSpawnRate make a shorehold ticket without any supporter id, and
  // MainRewardScale alone does not make a reward ticket.
  const Case cases[] = {
      {&TicketAttribute::RepairKit, 5e-10f, 0, false, false},
      {&TicketAttribute::RepairKit, -1.0f, 1, true, false},
      {&TicketAttribute::InfantryCall, 1.0f, 2, true, false},
      {&TicketAttribute::HelicopterCall, 1.0f, 3, true, false},
      {&TicketAttribute::NapalmCall, 2.0f, 4, true, false},
      {&TicketAttribute::AirDrop, 1.0f, 5, true, false},
      {&TicketAttribute::ScaleAmmoSupportGun, 0.5f, 0, true, false},
      {&TicketAttribute::MissileSpawnRate, 0.1f, 0, true, false},
      {&TicketAttribute::SpecialRewardScale, 0.1f, 0, false, true},
      {&TicketAttribute::BigRewardScale, 0.1f, 0, false, true},
      {&TicketAttribute::AllRewardScale, 0.1f, 0, false, true},
      {&TicketAttribute::MainRewardScale, 0.1f, 0, false, false},
      {&TicketAttribute::AllSpawnRate, 0.1f, 0, false, false},
  };
  for (const auto& c : cases) {
    Ticket ticket;
    ticket.TicketAttribute = New<TicketAttribute>();
    (*ticket.TicketAttribute).*c.field = c.value;
    EXPECT_EQ(ticket.GetSupporterIdByTicket(), c.supporter) << c.value;
    EXPECT_EQ(ticket.IsShoreholdTicket(), c.shorehold) << c.value;
    EXPECT_EQ(ticket.IsRewardTicket(), c.reward) << c.value;
  }
  // With two calls set, NapalmCall (4) wins over AirDrop (5): the id is a single choice and not a
  // combination.
  Ticket both;
  both.TicketAttribute = New<TicketAttribute>();
  both.TicketAttribute->NapalmCall = 1.0f;
  both.TicketAttribute->AirDrop = 1.0f;
  EXPECT_EQ(both.GetSupporterIdByTicket(), 4);
}

TEST(ArsenalTickets, IsSpendTicketMatchesBossKinds) {
  struct Case {
    float TicketAttribute::*scale;
    int32_t BossInfo::*count;
    bool expected;
  };
  // A scale pays only for its own kind of boss, so MainRewardScale is not spent on a SubBoss.
  // AllRewardScale is the exception and matches both kinds tried here.
  const Case cases[] = {
      {&TicketAttribute::MainRewardScale, &BossInfo::Boss, true},
      {&TicketAttribute::MainRewardScale, &BossInfo::SubBoss, false},
      {&TicketAttribute::SpecialRewardScale, &BossInfo::SpecialBoss, true},
      {&TicketAttribute::AssassinRewardScale, &BossInfo::AssassinBoss, true},
      {&TicketAttribute::UncannyRewardScale, &BossInfo::UncannyBoss, true},
      {&TicketAttribute::SubRewardScale, &BossInfo::SubBoss, true},
      {&TicketAttribute::OccultRewardScale, &BossInfo::OccultBoss, true},
      {&TicketAttribute::BigRewardScale, &BossInfo::BigBoss, true},
      {&TicketAttribute::BigRewardScale, &BossInfo::OccultBoss, false},
      {&TicketAttribute::AllRewardScale, &BossInfo::UncannyBoss, true},
      {&TicketAttribute::AllRewardScale, &BossInfo::Boss, true},
  };
  for (const auto& c : cases) {
    Ticket ticket;
    ticket.TicketAttribute = New<TicketAttribute>();
    (*ticket.TicketAttribute).*c.scale = 0.2f;
    auto bosses = New<BossInfo>();
    // The scale is already set at this point while all boss counts are still zero. This pins the
    // later result to the one count that changes.
    EXPECT_FALSE(ticket.IsSpendTicket(bosses));  // no boss present
    (*bosses).*c.count = 1;
    EXPECT_EQ(ticket.IsSpendTicket(bosses), c.expected);
  }
}

TEST(ArsenalTickets, ExtendsAddTheirOwnGroup) {
  // One argument feeds both methods and sets a field from each group, so an extension that also
  // added the other group's field would show up.
  auto argument = New<TicketAttribute>();
  argument->Time = 30;
  argument->SpecialSpawnRate = 0.1f;
  argument->ArmorBonus = 0.25f;

  TicketAttribute sniper;
  sniper.Time = 15;
  sniper.SpecialSpawnRate = 0.2f;
  sniper.ArmorBonus = 0.5f;
  sniper.SniperExtend(argument);
  EXPECT_EQ(sniper.Time, 45);
  // Written as the same float addition the method performs, because EXPECT_EQ compares exactly and
  // a literal 0.3f need not equal the sum.
  EXPECT_EQ(sniper.SpecialSpawnRate, 0.2f + 0.1f);
  EXPECT_EQ(sniper.ArmorBonus, 0.5f);

  TicketAttribute shorehold;
  shorehold.Time = 15;
  shorehold.SpecialSpawnRate = 0.2f;
  shorehold.ArmorBonus = 0.5f;
  shorehold.ShoreholdExtend(argument);
  EXPECT_EQ(shorehold.Time, 15);
  EXPECT_EQ(shorehold.SpecialSpawnRate, 0.2f);
  EXPECT_EQ(shorehold.ArmorBonus, 0.75f);
}

// ------------------------------------------------------------------ weapons

TEST(ArsenalWeapon, AmmunitionGettersReturnZeroOnMissingLinks) {
  auto attribute = New<AmmoAttribute>();
  attribute->MaxVelocity = 120.0f;
  attribute->Gravity = 9.5f;
  attribute->TargetAngle = 30.0f;
  attribute->ThrowAngleOffset = 4.0f;
  auto ring = [](float radius) {
    auto r = New<RadiusDamageArea>();
    r->Radius = radius;
    return r;
  };
  // The last ring is also the widest here, so 3.5 alone does not tell which rule applies. The list
  // that ends in a null ring, further down, shows that the last entry is the one read.
  attribute->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>({ring(1.0f), ring(2.0f), ring(3.5f)});
  // Wraps an attribute in the chain the getters walk: ammo, its level list, the level, the
  // attribute. A null attribute can be passed to break the last link.
  auto withLevel = [](Ref<AmmoAttribute> a) {
    auto level = New<AmmoUpgradeInfo>(a, Ref<UpgradeInfo>());
    auto ammo = New<Ammo>();
    ammo->AmmoUpgradeInfos = NewList<Ref<AmmoUpgradeInfo>>({level});
    return ammo;
  };

  Weapon full;
  // A second ammo with a no-argument attribute follows, and the expected numbers all come from the
  // first.
  full.AmmoInfos = NewList<Ref<Ammo>>({withLevel(attribute), withLevel(New<AmmoAttribute>())});
  EXPECT_EQ(full.GetMaxVelocity(), 120.0f);
  EXPECT_EQ(full.GetGravity(), 9.5f);
  EXPECT_EQ(full.GetTargetAngle(), 30.0f);
  EXPECT_EQ(full.GetThrowAngleOffset(), 4.0f);
  EXPECT_EQ(full.GetRadiusEffect(), 3.5f);

  auto emptyLevels = New<Ammo>();
  emptyLevels->AmmoUpgradeInfos = NewList<Ref<AmmoUpgradeInfo>>();
  auto noRings = New<AmmoAttribute>();
  noRings->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>();
  auto nullLastRing = New<AmmoAttribute>();
  nullLastRing->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>({ring(2.0f), Ref<RadiusDamageArea>()});
  // The chain is broken one link further in each row: null list, empty list, null ammo, ammo
  // without levels, empty level list, level without an attribute. All getters must then return 0
  // and not throw.
  const List<Ref<Ammo>> broken[] = {
      {},
      NewList<Ref<Ammo>>(),
      NewList<Ref<Ammo>>({Ref<Ammo>()}),
      NewList<Ref<Ammo>>({New<Ammo>()}),
      NewList<Ref<Ammo>>({emptyLevels}),
      NewList<Ref<Ammo>>({withLevel(Ref<AmmoAttribute>())}),
  };
  for (const auto& ammoInfos : broken) {
    Weapon weapon;
    weapon.AmmoInfos = ammoInfos;
    EXPECT_EQ(weapon.GetMaxVelocity(), 0.0f);
    EXPECT_EQ(weapon.GetGravity(), 0.0f);
    EXPECT_EQ(weapon.GetTargetAngle(), 0.0f);
    EXPECT_EQ(weapon.GetThrowAngleOffset(), 0.0f);
    EXPECT_EQ(weapon.GetRadiusEffect(), 0.0f);
  }
  // Here the chain is whole but the rings are unusable: no list, an empty list, and a list that
  // ends in null. In the last case the 2.0 ring before the null is not used as a substitute.
  for (const auto& a : {New<AmmoAttribute>(), noRings, nullLastRing}) {
    Weapon weapon;
    weapon.AmmoInfos = NewList<Ref<Ammo>>({withLevel(a)});
    EXPECT_EQ(weapon.GetRadiusEffect(), 0.0f);
  }
}

TEST(ArsenalWeapon, BulletDropClasses) {
  // Covers types 0 to 9: 0 to 6 give false and 7 to 9 give true. The loop counter stays an int so
  // that a failure prints a number and not a character.
  for (int type = 0; type <= 9; ++type) {
    Weapon weapon;
    weapon.GunType = static_cast<uint8_t>(type);
    EXPECT_EQ(weapon.IsBulletDrop(), type >= 7) << type;
  }
}

// ------------------------------------------------------------------ copies and defaults

TEST(ArsenalCopies, AmmoAttributeCopyClonesRingsAndSharesOrigins) {
  auto source = New<AmmoAttribute>();
  auto ring = New<RadiusDamageArea>();
  ring->Radius = 2.0f;
  ring->Damage = 50.0f;
  source->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>({ring});
  source->StandingOrigin = New<Vector3D>(1.0f, 2.0f, 3.0f);
  source->Timer = 3.0f;
  source->TargetAngle = 45.0f;
  source->MaxBulletPVP = 8;
  source->ShakeCamera = true;

  // The copy is mixed: plain values are copied, rings are cloned into a new list, and the origin
  // vectors stay shared with the source.
  AmmoAttribute copy(source);
  EXPECT_EQ(copy.Timer, 3.0f);
  EXPECT_EQ(copy.TargetAngle, 45.0f);
  EXPECT_EQ(copy.MaxBulletPVP, 8);
  EXPECT_TRUE(copy.ShakeCamera);
  EXPECT_EQ(copy.StandingOrigin, source->StandingOrigin);
  // Writing through the copy changes the source too, because both hold the same vector.
  copy.StandingOrigin->x = 9.0f;
  EXPECT_EQ(source->StandingOrigin->x, 9.0f);
  ASSERT_EQ(copy.RadiusDamageAreas->size(), 1u);
  EXPECT_NE(copy.RadiusDamageAreas, source->RadiusDamageAreas);
  EXPECT_NE(copy.RadiusDamageAreas->front(), ring);
  EXPECT_EQ(copy.RadiusDamageAreas->front()->Damage, 50.0f);
  // The ring is a clone, so this change must not reach the source ring, which keeps 2.0.
  copy.RadiusDamageAreas->front()->Radius = 7.0f;
  EXPECT_EQ(ring->Radius, 2.0f);

  auto noList = New<AmmoAttribute>();
  // The braces matter. With parentheses the statement would declare a new variable called noList,
  // run the no-argument constructor and throw nothing. A missing ring list gives ArgumentError,
  // while a null ring or a null source gives NullReferenceError.
  EXPECT_THROW(AmmoAttribute{noList}, ArgumentError);
  auto nullRing = New<AmmoAttribute>();
  nullRing->RadiusDamageAreas = NewList<Ref<RadiusDamageArea>>({Ref<RadiusDamageArea>()});
  EXPECT_THROW(AmmoAttribute{nullRing}, NullReferenceError);
  EXPECT_THROW(AmmoAttribute{Ref<AmmoAttribute>()}, NullReferenceError);
}

TEST(ArsenalCopies, BoosterCopySharesAndDropsAffect) {
  auto source = New<Booster>(4, Str("Kit"), Str("Heals"), Enums::BoosterType::HealthKit, New<BoosterAttribute>(),
                             NewMap<int32_t, Ref<BuyInfo>>(), Enums::BoosterShowType::Hunting);
  EXPECT_EQ(source->Affect, Enums::Affect::None);
  // Set to something other than the default, so that None in the copy proves the value was dropped
  // and not merely equal by chance.
  source->Affect = Enums::Affect::Mark;
  Booster copy(source);
  EXPECT_EQ(copy.Id, 4);
  EXPECT_EQ(copy.Name, Str("Kit"));
  EXPECT_EQ(copy.BoosterType, Enums::BoosterType::HealthKit);
  EXPECT_EQ(copy.BoosterShowType, Enums::BoosterShowType::Hunting);
  // Both references are shared with the source and not cloned, unlike the rings of AmmoAttribute.
  EXPECT_EQ(copy.BoosterAttribute, source->BoosterAttribute);
  EXPECT_EQ(copy.BuyInfoWithLevel, source->BuyInfoWithLevel);
  EXPECT_EQ(copy.Affect, Enums::Affect::None);
  EXPECT_THROW(Booster{Ref<Booster>()}, NullReferenceError);
}

// Five fields start at -1 and not at 0, so a record that is merely zeroed is not equal to a new
// one.
TEST(ArsenalCopies, SkillEffectStartsAtMinusOne) {
  SkillEffect plain;
  EXPECT_EQ(plain.ArmorHead, -1);
  EXPECT_EQ(plain.ArmorBody, -1);
  EXPECT_EQ(plain.ReloadTime, -1.0f);
  EXPECT_EQ(plain.FiringRate, -1.0f);
  EXPECT_EQ(plain.Inaccuracy, -1.0f);
  EXPECT_EQ(plain.Time, 0);
}

// ------------------------------------------------------------------ accessory rolls

namespace {

// Hands out scripted draws and records the bounds asked for.
class ScriptedDraws {
 public:
  // Installs itself as the shared random source of AccessoryAttribute. The callback holds this, so
  // the object must stay in place and outlive the rolls it serves.
  explicit ScriptedDraws(std::initializer_list<int32_t> draws) : draws_(draws) {
    AccessoryAttribute::SetRandomSource([this](int32_t maxExclusive) {
      // The bound is stored before the check for remaining draws, so even a refused draw leaves a
      // trace. Running out throws, which exposes a roll that draws more often than the row allows.
      bounds.push_back(maxExclusive);
      if (draws_.empty()) throw InvalidOperationError("no scripted draw left");
      int32_t r = draws_.front();
      draws_.pop_front();
      return r;
    });
  }
  // Clears the shared source, so that later tests do not call into a destroyed object and the
  // default source is used again.
  ~ScriptedDraws() { AccessoryAttribute::SetRandomSource({}); }
  size_t Left() const { return draws_.size(); }
  std::vector<int32_t> bounds;

 private:
  std::deque<int32_t> draws_;
};

Ref<FRangeConfig> RangeOf(float min, float max) { return New<FRangeConfig>(min, max); }

// Keeps stored order, so comparisons check the order and number of entries as well as their
// values. The map must not be null, and the tests assert this first.
std::vector<std::pair<int32_t, float>> Entries(const Map<int32_t, float>& map) {
  std::vector<std::pair<int32_t, float>> out;
  for (auto e : *map) out.emplace_back(e.Key, e.Value);
  return out;
}

}  // namespace

TEST(ArsenalAccessoryRolls, KindLineRollsItsValueRange) {
  AccessoryAttribute attribute;
  attribute.IncreaseDamageType = 7;
  attribute.IncreaseDamageValue = RangeOf(1.0f, 2.0f);
  ScriptedDraws draws({40});
  int32_t percent = -1;
  auto result = attribute.GetBaseData(13, 100, percent);
  EXPECT_EQ(percent, 40);
  ASSERT_TRUE(result);
  EXPECT_EQ(Entries(result), (std::vector<std::pair<int32_t, float>>{{13, 7.0f}, {14, 1.4f}}));
  EXPECT_EQ(draws.bounds, std::vector<int32_t>{100});
}

TEST(ArsenalAccessoryRolls, NumbersThatAddressNothingGiveNullButStillDraw) {
  AccessoryAttribute attribute;
  attribute.IncreaseDamageType = 7;
  attribute.IncreaseDamageValue = RangeOf(1.0f, 2.0f);
  attribute.CriticalDamageValue4 = RangeOf(1.0f, 2.0f);
  attribute.OptionRate = NewMap<int32_t, Map<int32_t, float>>();
  for (int32_t id : {14, 21, 33, 0, 34, -1, 15}) {
    ScriptedDraws draws({25});
    int32_t percent = -1;
    EXPECT_FALSE(attribute.GetBaseData(id, 60, percent)) << id;
    EXPECT_EQ(percent, 25) << id;
  }
}

TEST(ArsenalAccessoryRolls, RangeRolls) {
  struct Case {
    float min, max;
    int32_t maxPercent;
    std::initializer_list<int32_t> draws;
    int32_t percent;
    float expected;
  };
  // The value is Min + (Max - Min) * percent / 100, kept to three decimals: 20 to 10 at 25 percent
  // gives 20 - 2.5 = 17.5. The bound is exclusive, so budgets 0 and 1 both leave only percent 0
  // and take no draw. The draw lists here stay valid as long as the cases array does.
  const Case cases[] = {
      {10.0f, 20.0f, 100, {50}, 50, 15.0f},
      {20.0f, 10.0f, 100, {25}, 25, 17.5f},       // Min above Max rolls downwards
      {3.3333f, 3.3333f, 100, {99}, 99, 3.333f},  // equal ends roll Min, rounded
      {1.0f, 2.0f, 0, {}, 0, 1.0f},               // no budget left: Min, no draw
      {1.0f, 2.0f, 1, {}, 0, 1.0f},
      {0.0f, 1.0f, 100, {1}, 1, 0.01f},
  };
  for (const auto& c : cases) {
    AccessoryAttribute attribute;
    attribute.PVEDamage = RangeOf(c.min, c.max);
    ScriptedDraws draws(c.draws);
    // Starts at -1, which no roll produces, so a percent that was never written is noticed.
    int32_t percent = -1;
    auto result = attribute.GetBaseData(2, c.maxPercent, percent);
    EXPECT_EQ(percent, c.percent);
    ASSERT_TRUE(result);
    EXPECT_EQ(Entries(result), (std::vector<std::pair<int32_t, float>>{{2, c.expected}})) << c.min << " " << c.max;
    EXPECT_EQ(draws.Left(), 0u);
  }
}

TEST(ArsenalAccessoryRolls, DefaultSourceStaysWithinTheBudget) {
  AccessoryAttribute attribute;
  // With a range of 0 to 100 the rolled value equals the percent, so the two outputs can be
  // compared directly. A budget of 37 allows 0 to 36.
  attribute.PVEDamage = RangeOf(0.0f, 100.0f);
  for (int i = 0; i < 50; ++i) {
    int32_t percent = -1;
    auto result = attribute.GetBaseData(2, 37, percent);
    ASSERT_GE(percent, 0);
    ASSERT_LT(percent, 37);
    EXPECT_EQ(result->Get(2), static_cast<float>(percent));
  }
}

TEST(ArsenalAccessoryRolls, NegativeBudgetIsRefused) {
  AccessoryAttribute attribute;
  attribute.PVEDamage = RangeOf(1.0f, 2.0f);
  int32_t percent = 0;
  EXPECT_THROW(attribute.GetBaseData(2, -1, percent), ArgumentOutOfRangeError);
}

TEST(ArsenalAccessoryRolls, AmmunitionLine) {
  struct Case {
    int32_t ammoId;
    std::initializer_list<int32_t> draws;
    float expected;
  };
  // The digits of AmmoId are the choices. 0, 2 and 3 are taken as they are with no second draw,
  // while 5 and -1 draw but give 1. Two digits split at 50. For 123, draws up to 33 give 1, 34 to
  // 66 give 2, and 67 upwards gives 3.
  const Case cases[] = {
      {0, {10}, 0.0f},       {2, {10}, 2.0f},       {3, {10}, 3.0f},       {5, {10, 0}, 1.0f},    {-1, {10, 99}, 1.0f},
      {12, {10, 49}, 1.0f},  {12, {10, 50}, 2.0f},  {13, {10, 50}, 3.0f},  {23, {10, 49}, 2.0f},  {23, {10, 50}, 3.0f},
      {123, {10, 33}, 1.0f}, {123, {10, 34}, 2.0f}, {123, {10, 66}, 2.0f}, {123, {10, 67}, 3.0f},
  };
  for (const auto& c : cases) {
    AccessoryAttribute attribute;
    attribute.AmmoId = c.ammoId;
    attribute.Frequency = RangeOf(0.0f, 10.0f);
    attribute.Time = RangeOf(2.0f, 4.0f);
    ScriptedDraws draws(c.draws);
    int32_t percent = -1;
    auto result = attribute.GetBaseData(10, 100, percent);
    ASSERT_TRUE(result);
    // The percent reported is the first draw. It sets both ranges: 10 percent of 0 to 10 is 1, and
    // of 2 to 4 is 2.2. The second draw only chooses the ammunition.
    EXPECT_EQ(percent, 10);
    EXPECT_EQ(Entries(result), (std::vector<std::pair<int32_t, float>>{{10, c.expected}, {11, 1.0f}, {12, 2.2f}}))
        << c.ammoId;
    EXPECT_EQ(draws.Left(), 0u) << c.ammoId;
    if (c.draws.size() == 2) {
      EXPECT_EQ(draws.bounds.back(), 100);
    }
  }
}

TEST(ArsenalAccessoryRolls, AmmunitionLineNeedsBothRanges) {
  AccessoryAttribute attribute;
  // An id of 123 would normally need a second draw, so the single recorded bound shows that the
  // missing range is noticed before the ammunition is chosen.
  attribute.AmmoId = 123;
  attribute.Frequency = RangeOf(0.0f, 10.0f);
  ScriptedDraws draws({10});  // no ammunition draw may follow
  int32_t percent = -1;
  EXPECT_FALSE(attribute.GetBaseData(10, 100, percent));
  EXPECT_EQ(draws.bounds.size(), 1u);
  attribute.Frequency = {};
  attribute.Time = RangeOf(0.0f, 1.0f);
  // Takes over as the source while the first script still exists. It is destroyed first, and both
  // destructors then clear the source.
  ScriptedDraws again({10});
  EXPECT_FALSE(attribute.GetBaseData(10, 100, percent));
}

TEST(ArsenalAccessoryRolls, GroupPredicates) {
  AccessoryAttribute sub;
  // A value range without a kind does not make a sub stat; setting a kind does, even the kind of
  // another pair.
  sub.IncreaseDamageValue = RangeOf(1.0f, 2.0f);
  EXPECT_FALSE(sub.IsSubStats());
  sub.CriticalDamageType4 = 3;
  EXPECT_TRUE(sub.IsSubStats());
  EXPECT_FALSE(sub.IsBaseStats());
  EXPECT_FALSE(sub.IsSpecialStats());
  EXPECT_FALSE(sub.IsLuckyStats());

  AccessoryAttribute special;
  special.AmmoId = 3;
  EXPECT_TRUE(special.IsSpecialStats());
  special.AmmoId = 0;
  // The frequency and time ranges do not count by themselves: with AmmoId back at 0 the record is
  // not special until another special range is set.
  special.Frequency = RangeOf(1.0f, 2.0f);
  special.Time = RangeOf(1.0f, 2.0f);
  EXPECT_FALSE(special.IsSpecialStats());
  special.PercentReloadTime = RangeOf(1.0f, 2.0f);
  EXPECT_TRUE(special.IsSpecialStats());

  AccessoryAttribute other;
  // A range from 0 to 0 still counts, because these predicates ask whether a range is present and
  // not what it holds.
  other.SpreadNormal = RangeOf(0.0f, 0.0f);
  other.BzkSpawnRate = RangeOf(0.0f, 0.0f);
  EXPECT_TRUE(other.IsBaseStats());
  EXPECT_TRUE(other.IsLuckyStats());
}

TEST(ArsenalAccessoryRolls, OptionRatesWithoutTakenOptions) {
  AccessoryAttribute attribute;
  // Option 1 is taken, so its rate of 0.1 is split over the other three: 0.1 / 3, kept to three
  // decimals, is 0.033 each. That makes 3 * 0.333 = 0.999, and the missing 0.001 goes to the first
  // remaining option, which ends at 0.334.
  auto line = MapOf<float>({{1, 0.1f}, {2, 0.3f}, {3, 0.3f}, {4, 0.3f}});
  // Only the key matters here; the 0.9 does not enter any of the expected rates.
  auto taken = MapOf<float>({{1, 0.9f}});
  auto result = attribute.GetOptionRateByLine(line, taken);
  const float share = 0.033f;
  // Repeats the summing in double and the narrowing to float, because the first entry is compared
  // exactly and another order of rounding could differ in the last bit.
  const float sum = static_cast<float>(static_cast<double>(0.3f + share) * 3.0);
  auto entries = Entries(result);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, 2);
  EXPECT_EQ(entries[0].second, (1.0f - sum) + (0.3f + share));
  EXPECT_FLOAT_EQ(entries[0].second, 0.334f);
  EXPECT_EQ(entries[1], std::make_pair(3, 0.3f + share));
  EXPECT_EQ(entries[2], std::make_pair(4, 0.3f + share));
  EXPECT_FLOAT_EQ(entries[2].second, 0.333f);

  // Nothing taken: the rates come back unchanged, in a new map, even when they do not sum to 1.
  auto uneven = MapOf<float>({{5, 0.2f}, {6, 0.2f}});
  // Option 9 is not on this line, so it frees no rate to share out. The 0.6 missing from the sum
  // is not added to the first option either.
  auto same = attribute.GetOptionRateByLine(uneven, MapOf<float>({{9, 1.0f}}));
  EXPECT_NE(same, uneven);
  EXPECT_EQ(Entries(same), Entries(uneven));
  // Everything taken: nothing remains.
  EXPECT_TRUE(attribute.GetOptionRateByLine(uneven, MapOf<float>({{5, 0.0f}, {6, 0.0f}}))->Empty());
}
