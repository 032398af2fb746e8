// Enemy statistics: the per-unit scaled copy, the sparse overlay, set-by-name for the bot tables,
// and the kind and boss tests the battle asks of a record.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/Numeric.h"

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/serializer/Wire.h"

namespace Korvane::ConfigData::Models {

namespace {

// Integer arithmetic of the scaled copy wraps like the rest of the game's integer arithmetic.
int32_t WrapAdd(int32_t a, int32_t b) {
  // The sum is formed in unsigned arithmetic because signed overflow is undefined in C++. The
  // largest int32_t plus 1 comes out as the smallest.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// Same detour for products: 65536 times 65536 gives 0.
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// max(0, v) that lets a NaN through, as the original maximum does.
float ClampLow(float v) { return 0.0f > v ? 0.0f : v; }
// Integers have no NaN, so a plain test against 0 is enough here.
int32_t ClampLow(int32_t v) { return v < 0 ? 0 : v; }

// Matches a type code against a short list; an empty list matches nothing.
bool TypeIn(int32_t type, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == type) return true;
  return false;
}

}  // namespace

// The level-scaled members, each with its step.
// clang-format off
#define SHOREHOLD_ENEMY_SCALED_FLOATS(X)                                                           \
  X(attackDuration) X(attackRate) X(damageMinPercent) X(damageMaxPercent) X(searchDuration)        \
  X(searchInterval) X(FOVHorizontal) X(FOVHorizontalCounter) X(attackInaccuracy)                   \
  X(attackOnBotDuration) X(attackOnBotRate) X(attackOnBotInaccuracy) X(moveSpeed) X(attackTimeOut)
// Each name in the scaled lists needs a partner field ending in Change, because the constructor
// pastes that suffix on. Members left out, health among them, keep the base value at every level.
#define SHOREHOLD_ENEMY_SCALED_INTS(X)                        \
  X(armorBody) X(armorHead) X(armorAutopodium) X(damageOnBot)

// Members an overlay replaces when its value is not zero (Id and spawnConfigIndex never change).
#define SHOREHOLD_ENEMY_OVERLAY_INTS(X)                                                               \
  X(bravery) X(health) X(armorBody) X(armorBodyChange) X(armorHead) X(armorHeadChange)                \
  X(armorAutopodium) X(armorAutopodiumChange) X(damageOnBot) X(damageOnBotChange) X(Level)            \
  X(HPRestoreTotal) X(HPRestorePerTick) X(Type) X(TimeSpawn) X(CashDrop) X(RewardType) X(TimeReSpawn) \
  X(armorEye) X(armorEyeChange) X(armorHeart) X(armorHeartChange) X(armorBird) X(armorBirdChange)     \
  X(Tip) X(ExpDrop) X(Point) X(MaxAttack) X(TimeSpawnDelay) X(BotAmount) X(Slowmotion)
// Floats have a list of their own because their zero test goes through IsApproximately.
#define SHOREHOLD_ENEMY_OVERLAY_FLOATS(X)                                                            \
  X(attackDuration) X(attackDurationChange) X(attackRate) X(attackRateChange) X(damageMinPercent)    \
  X(damageMinPercentChange) X(damageMaxPercent) X(damageMaxPercentChange) X(searchDuration)          \
  X(searchDurationChange) X(searchInterval) X(searchIntervalChange) X(FOVHorizontal)                 \
  X(FOVHorizontalChange) X(FOVHorizontalCounter) X(FOVHorizontalCounterChange) X(attackInaccuracy)   \
  X(attackInaccuracyChange) X(attackOnBotDuration) X(attackOnBotDurationChange) X(attackOnBotRate)   \
  X(attackOnBotRateChange) X(attackOnBotInaccuracy) X(attackOnBotInaccuracyChange) X(HPRestoreDelay) \
  X(HPRestoreInterval) X(AttackHideTime) X(AttackShowTime) X(InstantKillRateBase)                    \
  X(InstantKillRateStep) X(Star) X(moveSpeed) X(moveSpeedChange) X(attackTimeOut)                    \
  X(attackTimeOutChange) X(distanceFindPoint) X(distanceFindPointChange) X(CashDropRate)             \
  X(ExpDropRate) X(lowHealthPercent) X(timeToExplosion) X(operatingRadius) X(AttackStartTime)        \
  X(LowSpeed) X(AttackStartTime2) X(dangerHight) X(BazookaScaleDamage) X(BodyScaleDamage)            \
  X(AchivementPoint)
// References are replaced whole, never merged, and the test is for null instead of zero.
#define SHOREHOLD_ENEMY_OVERLAY_REFS(X)                                                  \
  X(RandomRewardType) X(AmmoAttribute) X(TurretAttribute) X(Weaknesses) X(KillAttribute) \
  X(HitRewardType) X(CarryAttributes) X(RadiusDamageAreas) X(Flame) X(FireStyle)
// clang-format on

EnemyStats::EnemyStats(const Ref<EnemyStats>& statBase, int32_t mul, bool isBoss, bool isSubBoss, bool isBigBoss,
                       bool isOccultBoss, bool isAssassinBoss, bool isSpecialBoss, bool isFriend) {
  // Without a base the record keeps its member defaults, and the flags passed in are ignored.
  if (statBase.IsNull()) return;
  *this = *statBase;  // every member, references shared
  // Scaling is base plus step times mul, held at 0 from below. With attackRate 2.0 and a step of
  // -0.5, mul 3 gives 0.5, while mul 5 would give -0.5 and is stored as 0.
  const float fmul = static_cast<float>(mul);
#define X(f) f = ClampLow(statBase->f + statBase->f##Change * fmul);
  SHOREHOLD_ENEMY_SCALED_FLOATS(X)
#undef X
#define X(f) f = ClampLow(WrapAdd(statBase->f, WrapMul(mul, statBase->f##Change)));
  SHOREHOLD_ENEMY_SCALED_INTS(X)
#undef X
  IsBoss = isBoss;
  IsSubBoss = isSubBoss;
  IsBigBoss = isBigBoss;
  IsOccultBoss = isOccultBoss;
  IsAssassinBoss = isAssassinBoss;
  IsSpecialBoss = isSpecialBoss;
  // IsUncannyBoss has no argument, so it keeps the value copied from the base.
  IsFriend = isFriend;
  // The unit gets weak points of its own, since the battle lowers their health.
  if (!statBase->Weaknesses.IsNull()) {
    // After the member copy Weaknesses still points at the base's list, so a new list is built and
    // swapped in. Appending to the existing one would change the base for every unit made from it.
    auto copies = NewList<Ref<WeakPointAttribute>>();
    copies->reserve(statBase->Weaknesses->size());
    for (const auto& wp : *statBase->Weaknesses) copies->push_back(New<WeakPointAttribute>(wp, mul));
    Weaknesses = copies;
  }
}

// The tolerance is absolute. Neighbouring floats near 100 lie several millionths apart, so there
// only an exact match passes. A NaN on either side gives false, which makes Extend treat a NaN
// overlay value as set.
bool EnemyStats::IsApproximately(float a, float b) {
  float d = std::fabs(a - b);
  return static_cast<double>(d) < 1e-9;
}

// Overload for doubles, with the same limit and the same answer for NaN.
bool EnemyStats::IsApproximately(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Lays the set values of stat over this record. Zero means not set, so a plain overlay cannot
// bring a number down to 0; with replace, -100 stands for that. From armorBody 50, an overlay of 0
// keeps 50, 30 gives 30, and -100 gives 0 with replace but is stored as -100 without it. Boss
// flags and IsFriend are not touched.
void EnemyStats::Extend(const Ref<EnemyStats>& stat, bool replace) {
  if (stat.IsNull()) return;
  const EnemyStats& v = *stat;
// The second test reads the member after the overlay, not the overlay value, so a -100 already in
// this record is also turned into 0 when replace is set.
#define X(f)             \
  if (v.f != 0) f = v.f; \
  if (replace && f == -100) f = 0;
  SHOREHOLD_ENEMY_OVERLAY_INTS(X)
#undef X
#define X(f)                                \
  if (!IsApproximately(v.f, 0.0f)) f = v.f; \
  if (replace && IsApproximately(f, -100.0f)) f = 0.0f;
  SHOREHOLD_ENEMY_OVERLAY_FLOATS(X)
#undef X
  if (v.MoveType != 0) MoveType = v.MoveType;
  if (v.IconType != 0) IconType = v.IconType;
  // The reset marker for IconType is 255 instead of -100, and it is tested on the result in the
  // same way. MoveType has no marker.
  if (replace && IconType == 255) IconType = 0;
  // A null or empty string counts as not set, so an overlay cannot blank the model or the name.
  if (!v.Model.IsNull() && !v.Model.Value().empty()) Model = v.Model;
  if (!v.BotName.IsNull() && !v.BotName.Value().empty()) BotName = v.BotName;
// After this both records share the object, and a change made through one is seen through the
// other. There is no marker for clearing a reference, even with replace.
#define X(f) \
  if (!v.f.IsNull()) f = v.f;
  SHOREHOLD_ENEMY_OVERLAY_REFS(X)
#undef X
}

namespace {

// Converts a bot-table value to the member's type; whole values come out unchanged, fractions are
// cut toward zero, and a byte member is held to 0..255.
bool AssignFromFloat(ser::Shape shape, void* member, float value) {
  // The caller must pass the shape that belongs to member, because the untyped pointer is cast on
  // the strength of it alone.
  switch (shape) {
    case ser::Shape::Int32:
      *static_cast<int32_t*>(member) = TruncToInt32(value);
      return true;
    case ser::Shape::Byte: {
      // Clamping comes before the narrowing cast: 300 is stored as 255 and -5 as 0, whereas the
      // cast alone would turn 300 into 44.
      int32_t v = TruncToInt32(value);
      *static_cast<uint8_t*>(member) = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
      return true;
    }
    // Any value other than zero sets the flag, so 0.5 gives true although it would be cut to 0 in
    // an integer member.
    case ser::Shape::Bool:
      *static_cast<bool*>(member) = value != 0.0f;
      return true;
    case ser::Shape::Float:
      *static_cast<float*>(member) = value;
      return true;
    default:
      return false;  // strings, records, lists: not addressable by a number
  }
}

}  // namespace

// Looks the member up in the record's type description, which yields its address and its type,
// then converts the value to suit. Returns false, with nothing written, for an unknown name or a
// member that cannot take a number. The address is tested first, so type is read only after a
// successful lookup.
bool EnemyStats::SetMemberByName(const std::string& name, float value) {
  const ser::TypeDesc* type = nullptr;
  void* member = ser::MemberByName(ser::RecordTraits<EnemyStats>::desc, this, name, &type);
  return member && AssignFromFloat(type->shape, member, value);
}

// Covers every code below 4, including 0 and negative ones. The kind tests may overlap: code 5 is
// both a vehicle and a tank.
bool EnemyStats::IsSoldier() const { return Type < 4; }
bool EnemyStats::IsVehicle() const { return TypeIn(Type, {4, 5, 11}); }
// The codes of IsVehicle without 5, the tank.
bool EnemyStats::IsVehicleNoTank() const { return TypeIn(Type, {4, 11}); }
bool EnemyStats::IsTank() const { return Type == 5; }
bool EnemyStats::IsHelicopter() const { return TypeIn(Type, {6, 7}); }
bool EnemyStats::IsBoat() const { return Type == 8; }
bool EnemyStats::IsAircraft() const { return Type == 9; }
bool EnemyStats::IsSuicideAttack() const { return Type == 10; }
bool EnemyStats::IsDrone() const { return Type == 14; }
bool EnemyStats::IsHeliFireAnimator() const { return Type == 15; }
bool EnemyStats::IsBoeingCarryAnimator() const { return Type == 16; }
bool EnemyStats::IsHeliCarryAnimator() const { return Type == 17; }
bool EnemyStats::IsTankDesant() const { return Type == 18; }
bool EnemyStats::IsAirDrop() const { return Type == 19; }
bool EnemyStats::IsStaticObject() const { return Type == 20; }
bool EnemyStats::IsAirplane() const { return Type == 21; }
bool EnemyStats::IsStaticDropObject() const { return Type == 22; }
bool EnemyStats::IsSwimmingCar() const { return Type == 23; }
bool EnemyStats::IsFlamer() const { return Type == 24; }
bool EnemyStats::IsFlowFlamer() const { return Type == 25; }
bool EnemyStats::IsThrowerFlamer() const { return Type == 26; }
bool EnemyStats::IsBallFlamer() const { return Type == 27; }
bool EnemyStats::IsSpecialFlamer() const { return Type == 28; }
bool EnemyStats::IsHe111() const { return Type == 29; }
// Union of the bzk, suicide and armoured heavies, which also have tests of their own; a further
// heavy code has to be added here too.
bool EnemyStats::IsHeavy() const { return TypeIn(Type, {30, 31, 47}); }
bool EnemyStats::IsHeavyBzk() const { return Type == 30; }
bool EnemyStats::IsHeavySuicide() const { return Type == 31; }
bool EnemyStats::IsBattleShip() const { return TypeIn(Type, {32, 33}); }
bool EnemyStats::IsBattleShipRocket() const { return Type == 32; }
bool EnemyStats::IsBattleShipBzk() const { return Type == 33; }
bool EnemyStats::IsArmorRocket() const { return Type == 34; }
bool EnemyStats::IsBotRocket() const { return Type == 35; }
bool EnemyStats::IsParachuteBomb() const { return Type == 36; }
// Codes 37 and 43 have no separate tests, unlike the two battleship codes.
bool EnemyStats::IsHeliTransport() const { return TypeIn(Type, {37, 43}); }
bool EnemyStats::IsFlameTank() const { return Type == 38; }
bool EnemyStats::IsJeepCar() const { return Type == 39; }
bool EnemyStats::IsAircraft2() const { return Type == 40; }
bool EnemyStats::IsBTRP() const { return Type == 41; }
bool EnemyStats::IsCarSuicide() const { return Type == 42; }
bool EnemyStats::IsStuGIVP() const { return Type == 44; }
bool EnemyStats::IsVehicleBossPositition() const { return Type == 45; }
bool EnemyStats::IsRoadKillScumPositition() const { return Type == 46; }
bool EnemyStats::IsHeavyArmored() const { return Type == 47; }
bool EnemyStats::IsMechPositition() const { return Type == 48; }
bool EnemyStats::IsContainer() const { return Type == 49; }
bool EnemyStats::IsMotorcycle() const { return Type == 50; }

// Lists the codes that qualify, so a new type is not a lock target until it is added. The vehicle
// codes 4, 5 and 11 are present; the helicopters 6 and 7 are not.
bool EnemyStats::IsLockTarget() const {
  return TypeIn(Type,
                {4, 5, 8, 9, 11, 14, 15, 16, 18, 23, 29, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48});
}

// Lists the codes that are held back, so a new type answers false by default. Code 0 is listed
// while 1 to 3 are not, so soldiers do not all answer alike. Codes such as 8 and 9 are also lock
// targets; the two lists are independent.
bool EnemyStats::DontShowBulletCam() const {
  return TypeIn(Type, {0, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 29, 32, 33, 35, 36, 37, 43});
}

// Reads the same seven flags as GetBossType, so it is true exactly when that returns something
// other than None. A new flag belongs in both.
bool EnemyStats::IsABoss() const {
  return IsBoss || IsSubBoss || IsBigBoss || IsOccultBoss || IsAssassinBoss || IsSpecialBoss || IsUncannyBoss;
}

// Friends count as marked even when no boss flag is set.
bool EnemyStats::IsMarkEnemy() const { return IsABoss() || IsFriend; }

// The flags can be set together, and the first match in this order wins: a record with both IsBoss
// and IsBigBoss is reported as Main.
Enums::BossType EnemyStats::GetBossType() const {
  using Enums::BossType;
  if (IsBoss) return BossType::Main;
  if (IsSubBoss) return BossType::Sub;
  if (IsBigBoss) return BossType::Big;
  if (IsOccultBoss) return BossType::Occult;
  if (IsAssassinBoss) return BossType::Asassin;
  if (IsSpecialBoss) return BossType::Special;
  if (IsUncannyBoss) return BossType::Uncanny;
  return BossType::None;
}

// True for two friends and false for a mixed pair; for two non-friends, pass decides. stat must
// not be null when this record is a friend or pass is true, because its flag is then read.
bool EnemyStats::IsMyFriend(const Ref<EnemyStats>& stat, bool pass) const {
  if (IsFriend) return stat->IsFriend;
  return pass && !stat->IsFriend;
}

}  // namespace Korvane::ConfigData::Models
