// Operations of the battle, enemy and map records: scaled copies, overlays, kind and boss tests,
// lookups, clones and the hand-written constructors that do more than store their arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/gen/Records.h"
#include "tests/config/FieldConstructorCheck.h"

using namespace Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::BossType;
using Korvane::ConfigData::Enums::MedalType;
using Korvane::ConfigData::Enums::RewardType;

namespace {

// Sets nothing but the kind code, so a kind test run on the result answers from Type alone, with
// flags, numbers and references at their defaults.
Ref<EnemyStats> Stats(int32_t type) {
  auto s = New<EnemyStats>();
  s->Type = type;
  return s;
}

// The caller picks the health and damage-scale pairs, while the other members get fixed
// non-default values so that a copy losing one of them shows. Armor 3 with step 2 matters to the
// scaling test: two steps make 3 + 2 * 2 = 7.
Ref<WeakPointAttribute> WeakPoint(int32_t maxHealth, int32_t maxHealthChange, float scale, float scaleChange) {
  auto w = New<WeakPointAttribute>();
  w->Name = Str("turret");
  w->MaxHealth = maxHealth;
  w->MaxHealthChange = maxHealthChange;
  w->DamageScale = scale;
  w->DamageScaleChange = scaleChange;
  w->Armor = 3;
  w->ArmorChange = 2;
  w->CurrentHealth = 7;
  w->Explosion = true;
  w->TimeRespawn = 4.5f;
  return w;
}

// Leaves QuantityMin and QuantityMax at their defaults. A test that needs a range sets both on the
// returned item, as the scaled-reward case does.
Ref<RewardItem> MapReward(RewardType type, int32_t itemId, int32_t quantity) {
  auto r = New<RewardItem>();
  r->RewardType = type;
  r->ItemId = itemId;
  r->Quantity = quantity;
  return r;
}

}  // namespace

// Step 0 adds nothing to a member, yet the clamp still runs: attackRate -2 and armorBody -5 come
// out as 0. health and armorEye are outside the scaled set and keep -7 and -9, so the pair of
// groups shows which members pass through the clamp.
TEST(EnemyStatsCopy, StepZeroClampsScaledMembersAndTakesTheFlags) {
  auto base = New<EnemyStats>();
  base->attackRate = -2.0f;
  base->armorBody = -5;
  base->health = -7;
  base->armorEye = -9;
  // The base says boss while the constructor is told otherwise, so the copy shows which source
  // wins. IsUncannyBoss has no constructor argument and therefore has to come from the base.
  base->IsBoss = true;
  base->IsUncannyBoss = true;
  base->Model = Str("tank_a");
  base->spawnConfigIndex = 4;
  base->RandomRewardType = New<RandomRewardType>();
  base->FireStyle = NewArray<float>({1.0f, 2.0f});

  // After the step the flags run boss, sub, big, occult, assassin, special, friend. Being seven
  // plain bools in a row, they can be swapped at a call without a compile error.
  EnemyStats copy(base, 0, false, true, false, false, false, false, true);
  EXPECT_EQ(copy.attackRate, 0.0f);
  EXPECT_EQ(copy.armorBody, 0);
  EXPECT_EQ(copy.health, -7);
  EXPECT_EQ(copy.armorEye, -9);
  EXPECT_FALSE(copy.IsBoss);
  EXPECT_TRUE(copy.IsSubBoss);
  EXPECT_TRUE(copy.IsUncannyBoss);
  EXPECT_TRUE(copy.IsFriend);
  EXPECT_EQ(copy.Model, Str("tank_a"));
  EXPECT_EQ(copy.spawnConfigIndex, 4);
  EXPECT_EQ(copy.RandomRewardType, base->RandomRewardType);  // shared, not cloned
  EXPECT_EQ(copy.FireStyle, base->FireStyle);
  // A base without weak points gives a copy without a list, not an empty list. Code that walks the
  // copy's weak points has to test for null first.
  EXPECT_TRUE(copy.Weaknesses.IsNull());
}

TEST(EnemyStatsCopy, StepScalesFloatsAndIntegersButNotTheUnscaledSteps) {
  auto base = New<EnemyStats>();
  base->attackRate = 1.5f;
  base->attackRateChange = 0.25f;
  base->armorHead = 10;
  base->armorHeadChange = 3;
  base->armorEye = 10;
  base->armorEyeChange = 5;
  base->distanceFindPoint = 8.0f;
  base->distanceFindPointChange = 1.0f;
  base->moveSpeed = 1.0f;
  base->moveSpeedChange = -1.0f;

  EnemyStats copy(base, 2, false, false, false, false, false, false, false);
  EXPECT_FLOAT_EQ(copy.attackRate, 2.0f);
  // The change value itself is copied as it stands, so copying this copy with another non-zero
  // step would scale again from the already raised attackRate of 2.0.
  EXPECT_EQ(copy.attackRateChange, 0.25f);
  EXPECT_EQ(copy.armorHead, 16);
  EXPECT_EQ(copy.armorEye, 10);
  EXPECT_EQ(copy.armorEyeChange, 5);
  EXPECT_EQ(copy.distanceFindPoint, 8.0f);
  EXPECT_EQ(copy.moveSpeed, 0.0f);  // 1 - 2 clamped
}

TEST(EnemyStatsCopy, WeakPointsAreFreshCopiesAndANullBaseGivesDefaults) {
  auto base = New<EnemyStats>();
  // Changes of zero keep the weak points' numbers the same at every step, which leaves object
  // identity as the thing under test here.
  base->Weaknesses = NewList<Ref<WeakPointAttribute>>({WeakPoint(100, 0, 1.0f, 0.0f), WeakPoint(50, 0, 2.0f, 0.0f)});
  EnemyStats copy(base, 0, false, false, false, false, false, false, false);
  ASSERT_FALSE(copy.Weaknesses.IsNull());
  ASSERT_EQ(copy.Weaknesses->size(), 2u);
  // Both levels are compared: the list is a new object and so is its first element. Damage written
  // to a spawned copy's weak point therefore does not reach the shared base record.
  EXPECT_NE(copy.Weaknesses, base->Weaknesses);
  EXPECT_NE((*copy.Weaknesses)[0], (*base->Weaknesses)[0]);
  EXPECT_EQ((*copy.Weaknesses)[1]->MaxHealth, 50);

  // With a null base the constructor leaves everything at its defaults and drops the flags as
  // well, although each one is passed as true. It does not throw, unlike the weak point copy
  // further down.
  EnemyStats none(nullptr, 3, true, true, true, true, true, true, true);
  EXPECT_FALSE(none.IsBoss);
  EXPECT_FALSE(none.IsFriend);
  EXPECT_EQ(none.attackRate, 0.0f);
}

// Every member through the field rows: the scaled copy takes each member of the base as it is,
// but for the scaled members, the flags it is given and its own weak points.
TEST(EnemyStatsCopy, EveryOtherMemberIsTheBases) {
  // The two reference members are set by hand so that sharing can be checked by identity below;
  // two nulls would compare equal without proving anything.
  auto base = New<EnemyStats>();
  FillScalars(*base);
  base->RandomRewardType = New<RandomRewardType>();
  base->FireStyle = NewArray<float>({1.0f});
  EnemyStats copy(base, 2, true, false, true, false, true, false, true);
  // Members named here may differ from the base. health and armorEye are left off on purpose of
  // the check: the comparison then demands that they arrive unscaled. A member that starts to
  // scale has to be added here, or the comparison fails at step 2.
  const std::vector<std::string> scaled{"FOVHorizontal",
                                        "FOVHorizontalCounter",
                                        "armorAutopodium",
                                        "armorBody",
                                        "armorHead",
                                        "attackDuration",
                                        "attackInaccuracy",
                                        "attackOnBotDuration",
                                        "attackOnBotInaccuracy",
                                        "attackOnBotRate",
                                        "attackRate",
                                        "attackTimeOut",
                                        "damageMaxPercent",
                                        "damageMinPercent",
                                        "damageOnBot",
                                        "moveSpeed",
                                        "searchDuration",
                                        "searchInterval"};
  std::vector<std::string> changed = scaled;
  // These seven take their value from the constructor arguments rather than from the base.
  // IsUncannyBoss is not among them, so it stays under the equality check.
  for (const char* flag :
       {"IsBoss", "IsSubBoss", "IsBigBoss", "IsOccultBoss", "IsAssassinBoss", "IsSpecialBoss", "IsFriend"})
    changed.push_back(flag);
  ExpectMembersEqual(copy, *base, changed);
  EXPECT_EQ(copy.RandomRewardType, base->RandomRewardType);
  EXPECT_EQ(copy.FireStyle, base->FireStyle);
  // The field comparison skips the exempted names, so one float and one integer member are worked
  // out directly to show that the exempted members really did scale.
  EXPECT_FLOAT_EQ(copy.attackRate, base->attackRate + 2 * base->attackRateChange);
  EXPECT_EQ(copy.armorHead, base->armorHead + 2 * base->armorHeadChange);
  // The flags alternate between true and false, so two neighbouring arguments swapped inside the
  // constructor would break this line.
  EXPECT_TRUE(copy.IsBoss && !copy.IsSubBoss && copy.IsBigBoss && !copy.IsOccultBoss && copy.IsAssassinBoss &&
              !copy.IsSpecialBoss && copy.IsFriend);
}

// Every member through the field rows: an overlay whose members are all set replaces every member
// but the identity, the spawn index and the flags.
TEST(EnemyStatsExtend, AFullOverlayReplacesEveryMemberButTheIdentityAndTheFlags) {
  auto v = New<EnemyStats>();
  FillScalars(*v);
  // The byte members get small values by hand that are neither 0, which means not set, nor 255,
  // which acts as the marker for IconType. Either could keep the overlay from being taken plainly.
  v->MoveType = 3;
  v->IconType = 4;
  v->RandomRewardType = New<RandomRewardType>();
  // The list is empty but not null, and that is enough to count as set: the target ends up holding
  // this very list.
  v->Weaknesses = NewList<Ref<WeakPointAttribute>>();
  v->FireStyle = NewArray<float>({2.0f});
  auto s = New<EnemyStats>();
  // Id and spawnConfigIndex start at values other than their defaults, so keeping them can be told
  // apart from resetting them to zero.
  s->Id = -1;
  s->spawnConfigIndex = -2;
  // This is a snapshot by value, taken before Extend changes the target. Its reference members
  // still point at the same objects as the target's, which does no harm as the names compared
  // against it are plain numbers and flags.
  const EnemyStats before = *s;
  s->Extend(v, false);
  // The list is used in both directions. A member off the list has to equal the overlay
  // afterwards, and a member on it has to equal the snapshot. A new member of the record thus
  // lands in the first group unless its name is added here.
  const std::vector<std::string> kept{
      "Id",           "findPlayerOnly", "NotRespawn",    "IsBoss",        "NotHide",  "IsSubBoss",       "IsBigBoss",
      "IsOccultBoss", "IsAssassinBoss", "IsSpecialBoss", "IsUncannyBoss", "IsFriend", "spawnConfigIndex"};
  ExpectMembersEqual(*s, *v, kept);
  // The final true turns the list round, so the named members are the ones compared instead of the
  // ones left out. Without it this line would demand that the overlay had changed nothing.
  ExpectMembersEqual(*s, before, kept, true);
  EXPECT_EQ(s->Weaknesses, v->Weaknesses);
}

// Health falls to 100 - 2 * 60 = -20 and stays negative, unlike the scaled members of the enemy
// copy. Armor rises to 3 + 2 * 2 = 7. The damage scale runs the other way: its change is
// subtracted, so 1.0 - 2 * 0.1 = 0.8.
TEST(WeakPointCopy, ScalesWithoutClampAndDropsTheScaleStep) {
  auto base = WeakPoint(100, -60, 1.0f, 0.1f);
  WeakPointAttribute copy(base, 2);
  EXPECT_EQ(copy.MaxHealth, -20);
  EXPECT_EQ(copy.Armor, 7);
  EXPECT_FLOAT_EQ(copy.DamageScale, 0.8f);
  // The scale step is zeroed in the copy while the health step of -60 survives. A second copy with
  // a non-zero step would therefore lower health again but leave the damage scale at 0.8.
  EXPECT_EQ(copy.DamageScaleChange, 0.0f);
  EXPECT_EQ(copy.Name, Str("turret"));
  EXPECT_EQ(copy.CurrentHealth, 7);
  EXPECT_EQ(copy.MaxHealthChange, -60);
  EXPECT_TRUE(copy.Explosion);
  EXPECT_EQ(copy.TimeRespawn, 4.5f);
  // Here a null base throws, whereas the enemy constructor accepts one and gives defaults.
  EXPECT_THROW(WeakPointAttribute(nullptr, 0), NullReferenceError);
}

// An overlay value of 0 means not set and keeps the base's 40, so 0 cannot be written directly.
// -100 is the way to ask for zero: with replace on it ends as 0, and with replace off it is stored
// as -100 for a later pass to resolve.
TEST(EnemyStatsExtend, IntegerOverlayAndTheMinusHundredMarker) {
  struct Case {
    int32_t overlay;
    bool replace;
    int32_t expected;
  };
  // The rows are in turn: nothing set, a plain value, a marker kept, and a marker resolved. The
  // second row shows that an ordinary value needs no replace flag.
  for (const Case& c : {Case{0, false, 40}, Case{25, false, 25}, Case{-100, false, -100}, Case{-100, true, 0}}) {
    auto s = New<EnemyStats>();
    s->health = 40;
    auto v = New<EnemyStats>();
    v->health = c.overlay;
    s->Extend(v, c.replace);
    EXPECT_EQ(s->health, c.expected) << c.overlay << " replace " << c.replace;
  }
}

// The marker is looked for in the value the target ends up with, not merely in the overlay. An
// overlay with nothing set still turns a stored -100 into 0 when replace is on, so with several
// overlays it is enough to ask for replacement in the last one.
TEST(EnemyStatsExtend, ReplaceClearsAMarkerLeftByAnEarlierOverlay) {
  auto s = New<EnemyStats>();
  auto marker = New<EnemyStats>();
  marker->armorHead = -100;
  s->Extend(marker, false);
  EXPECT_EQ(s->armorHead, -100);
  s->Extend(New<EnemyStats>(), true);
  EXPECT_EQ(s->armorHead, 0);
}

// Zero and the marker are matched with a small tolerance. The zero test has to accept 1e-10, and
// the marker test has to reject -99.99999f, which as a float lies about 7.6e-6 from -100, a single
// float step at that size. A much wider tolerance would swallow that value.
TEST(EnemyStatsExtend, FloatsCompareWithinTheTolerance) {
  auto s = New<EnemyStats>();
  s->attackRate = 3.0f;
  s->moveSpeed = 2.0f;
  auto v = New<EnemyStats>();
  v->attackRate = 1e-10f;     // counts as zero: base kept
  v->moveSpeed = -99.99999f;  // not the marker
  v->searchInterval = -100.0f;
  s->Extend(v, true);
  EXPECT_EQ(s->attackRate, 3.0f);
  EXPECT_EQ(s->moveSpeed, -99.99999f);
  EXPECT_EQ(s->searchInterval, 0.0f);
}

// A byte cannot hold -100, so IconType uses 255 as its marker: with replace it becomes 0, without
// it 255 is stored. As with the numbers, 0 in the overlay keeps the base's 9.
TEST(EnemyStatsExtend, BytesStringsReferencesAndUntouchedMembers) {
  struct Case {
    uint8_t icon;
    bool replace;
    uint8_t expected;
  };
  for (const Case& c : {Case{255, true, 0}, Case{255, false, 255}, Case{0, true, 9}}) {
    auto s = New<EnemyStats>();
    s->IconType = 9;
    auto v = New<EnemyStats>();
    v->IconType = c.icon;
    s->Extend(v, c.replace);
    EXPECT_EQ(s->IconType, c.expected);
  }
  auto s = New<EnemyStats>();
  s->Id = 3;
  s->Model = Str("base");
  s->BotName = Str("Ivan");
  auto v = New<EnemyStats>();
  v->Id = 8;
  v->spawnConfigIndex = 5;
  // 156 is what -100 becomes when it is cut down to a byte. It has to come through as an ordinary
  // value even with replace on, because MoveType has no marker.
  v->MoveType = 156;
  // An empty string in the overlay counts as not set, the same as the BotName that the overlay
  // leaves alone. An overlay therefore has no way to blank a text through Extend.
  v->Model = Str("");
  v->IsBoss = true;
  v->IsFriend = true;
  v->NotRespawn = true;
  v->Weaknesses = NewList<Ref<WeakPointAttribute>>();
  s->Extend(v, true);
  EXPECT_EQ(s->MoveType, 156);  // no marker for the movement class
  EXPECT_EQ(s->Model, Str("base"));
  EXPECT_EQ(s->BotName, Str("Ivan"));
  // The overlay carries values for Id, the spawn index and three flags, and none of them comes
  // across. Setting IsBoss in an overlay does not make the target a boss.
  EXPECT_EQ(s->Id, 3);
  EXPECT_EQ(s->spawnConfigIndex, 0);
  EXPECT_FALSE(s->IsBoss);
  EXPECT_FALSE(s->IsFriend);
  EXPECT_FALSE(s->NotRespawn);
  // The overlay's list is taken by reference, so the target and the overlay share it from here on,
  // and an element added through one shows through the other.
  EXPECT_EQ(s->Weaknesses, v->Weaknesses);
  // This runs last, on a target already filled, so that a reset by the null overlay would show in
  // MoveType.
  s->Extend(nullptr, true);  // nothing happens
  EXPECT_EQ(s->MoveType, 156);
}

// Each row gives a kind code and the expected answers of six predicates. The tests are independent
// of each other: 47 is heavy, heavy armoured and a lock target at once, while 50 answers no to all
// six and is known only as a motorcycle.
TEST(EnemyStatsKinds, PredicatesByTypeCode) {
  struct Case {
    int32_t type;
    bool soldier, tank, heavy, heavyArmored, lockTarget, noBulletCam;
  };
  // The code -1 counts as a soldier like 0 does, but the two part on the bullet camera: 0 is
  // refused it and -1 is not. 30 and 47 show that heavy does not imply heavy armoured.
  const Case cases[] = {
      {-1, true, false, false, false, false, false}, {0, true, false, false, false, false, true},
      {5, false, true, false, false, true, false},   {12, false, false, false, false, false, false},
      {30, false, false, true, false, false, false}, {47, false, false, true, true, true, false},
      {43, false, false, false, false, true, true},  {50, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto s = Stats(c.type);
    EXPECT_EQ(s->IsSoldier(), c.soldier) << c.type;
    EXPECT_EQ(s->IsTank(), c.tank) << c.type;
    EXPECT_EQ(s->IsHeavy(), c.heavy) << c.type;
    EXPECT_EQ(s->IsHeavyArmored(), c.heavyArmored) << c.type;
    EXPECT_EQ(s->IsLockTarget(), c.lockTarget) << c.type;
    EXPECT_EQ(s->DontShowBulletCam(), c.noBulletCam) << c.type;
  }
  EXPECT_TRUE(Stats(43)->IsHeliTransport());
  EXPECT_TRUE(Stats(7)->IsHelicopter());
  // IsVehicle covers tanks and IsVehicleNoTank leaves them out, so code 5 passes the first and
  // fails the second, while code 11 passes the one without tanks.
  EXPECT_TRUE(Stats(11)->IsVehicleNoTank());
  EXPECT_FALSE(Stats(5)->IsVehicleNoTank());
  EXPECT_TRUE(Stats(5)->IsVehicle());
  EXPECT_TRUE(Stats(50)->IsMotorcycle());
  EXPECT_TRUE(Stats(49)->IsContainer());
  // Type 12 answers no kind test at all.
  auto twelve = Stats(12);
  EXPECT_FALSE(twelve->IsVehicle() || twelve->IsHelicopter() || twelve->IsBoat() || twelve->IsAircraft() ||
               twelve->IsDrone() || twelve->IsStaticObject() || twelve->IsBattleShip() || twelve->IsFlamer());
}

// The flags are not exclusive, so their order of testing decides. The uncanny flag alone gives
// Uncanny; once the sub-boss flag is set as well the answer changes to Sub, which means Sub is
// tested before Uncanny.
TEST(EnemyStatsKinds, BossTypeTakesTheFirstFlagAndFriendship) {
  auto s = New<EnemyStats>();
  EXPECT_EQ(s->GetBossType(), BossType::None);
  EXPECT_FALSE(s->IsABoss());
  s->IsUncannyBoss = true;
  EXPECT_EQ(s->GetBossType(), BossType::Uncanny);
  s->IsSubBoss = true;
  EXPECT_EQ(s->GetBossType(), BossType::Sub);
  EXPECT_TRUE(s->IsMarkEnemy());

  auto hostile = New<EnemyStats>();
  auto friendly = New<EnemyStats>();
  friendly->IsFriend = true;
  // The second argument settles the case of two units that both lack the friend flag: the answer
  // is whatever is passed. Two units with the flag are friends even when false is passed, and a
  // friend facing a hostile unit is not, even with true.
  EXPECT_TRUE(hostile->IsMyFriend(hostile, true));
  EXPECT_FALSE(hostile->IsMyFriend(hostile, false));
  EXPECT_FALSE(friendly->IsMyFriend(hostile, true));
  EXPECT_TRUE(friendly->IsMyFriend(friendly, false));
  // The other unit is read without a null test, so a caller needs to hold a real record before it
  // asks.
  EXPECT_THROW(friendly->IsMyFriend(nullptr, true), NullReferenceError);
}

// The result tells whether the name matched a number or flag member. The float is converted to the
// member's own type: 250.0 becomes the integer 250, 3.0 a byte and 1.0 a true flag.
TEST(EnemyStatsByName, SetsNumberAndFlagMembersAndIgnoresTheRest) {
  auto s = New<EnemyStats>();
  EXPECT_TRUE(s->SetMemberByName("health", 250.0f));
  EXPECT_TRUE(s->SetMemberByName("attackRate", 1.25f));
  EXPECT_TRUE(s->SetMemberByName("MoveType", 3.0f));
  EXPECT_TRUE(s->SetMemberByName("IsBoss", 1.0f));
  // No clamp is applied on this path, so -100, the marker that Extend understands, can be stored
  // by name.
  EXPECT_TRUE(s->SetMemberByName("armorBody", -100.0f));
  // Model exists but holds text, and it gives the same false as a name that does not exist. The
  // caller cannot tell the two apart from the result.
  EXPECT_FALSE(s->SetMemberByName("Model", 1.0f));
  EXPECT_FALSE(s->SetMemberByName("nosuchmember", 1.0f));
  EXPECT_FALSE(s->SetMemberByName("Health", 1.0f));  // names are exact
  EXPECT_EQ(s->health, 250);
  EXPECT_EQ(s->attackRate, 1.25f);
  EXPECT_EQ(s->MoveType, 3);
  EXPECT_TRUE(s->IsBoss);
  EXPECT_EQ(s->armorBody, -100);
  EXPECT_TRUE(s->Model.IsNull());
}

// A weight becomes its base plus the change rate times the remainder of the amount divided by
// MaxChangeRate. For 7 and 3 the remainder is 1, so the middle weight is 20 + 1 * 2 = 22. The
// remainder keeps the sign of the amount, so -7 gives 18.
TEST(RewardWeights, ShiftByAmount) {
  struct Case {
    int32_t amount;
    int32_t period;
    std::vector<float> expected;
  };
  // The last two rows have periods of 0 and -1, and the weights come back unchanged. The zero
  // needs care, as an integer remainder by zero is undefined in C++.
  const Case cases[] = {{7, 3, {10, 22, 30}}, {-7, 3, {10, 18, 30}}, {7, 0, {10, 20, 30}}, {5, -1, {10, 20, 30}}};
  for (const Case& c : cases) {
    RandomRewardType t;
    t.Probabilities = NewArray<float>({10, 20, 30});
    t.ChangeRate = NewMap<int32_t, float>();
    // The map key is the index of the weight, so 1 means the middle one, and the weights without a
    // key stay as they are.
    t.ChangeRate->Add(1, 2.0f);
    t.ChangeRate->Add(5, 9.0f);  // beyond the array: ignored
    t.MaxChangeRate = c.period;
    auto r = t.GetProbabilitiesByAmount(c.amount);
    ASSERT_FALSE(r.IsNull());
    EXPECT_EQ(std::vector<float>(r->begin(), r->end()), c.expected) << c.amount << " " << c.period;
  }
  RandomRewardType plain;
  plain.Probabilities = NewArray<float>({1, 2});
  plain.MaxChangeRate = 3;
  auto copy = plain.GetProbabilitiesByAmount(4);
  // Even without any change rates the result is a new array. The caller may alter it without
  // touching the stored weights.
  EXPECT_NE(copy, plain.Probabilities);
  EXPECT_EQ(std::vector<float>(copy->begin(), copy->end()), (std::vector<float>{1, 2}));
  // Missing weights give null here, but the same call on the second record type, at the end of
  // this test, throws.
  EXPECT_TRUE(RandomRewardType().GetProbabilitiesByAmount(1).IsNull());

  RandomReward table;
  table.Probabilities = NewArray<float>({4});
  table.ChangeRate = NewMap<int32_t, float>();
  table.ChangeRate->Add(0, -3.0f);
  table.MaxChangeRate = 5;
  // 2 divided by 5 leaves 2, so the weight is 4 + 2 * -3 = -2. A caller that sums or draws from
  // these weights has to expect negative ones.
  EXPECT_EQ((*table.GetProbabilitiesByAmount(2))[0], -2.0f);  // no clamp
  EXPECT_THROW(RandomReward().GetProbabilitiesByAmount(1), NullReferenceError);
}

// Without a reward list both sums are 0 and the scaled copy is an empty list rather than null, so
// the result can be walked without a test.
TEST(KillBossInfoRewards, CashExperienceAndScaledCopies) {
  KillBossInfo info;
  EXPECT_EQ(info.GetCashReward(), 0);
  EXPECT_EQ(info.GetExpReward(), 0);
  EXPECT_TRUE(info.GetRewardScale(2.0f)->empty());
  info.Rewards =
      NewList<Ref<RewardItem>>({MapReward(RewardType::Currency, 1, 50), MapReward(RewardType::Exp, 9, 12),
                                MapReward(RewardType::Currency, 2, 30), MapReward(RewardType::Currency, 2, 70)});
  // Cash is the currency reward with item id 2. The 50 under id 1 is passed over, and the first
  // match of 30 answers alone; the later 70 is not added to it.
  EXPECT_EQ(info.GetCashReward(), 30);
  // Experience goes by the reward type and ignores the item id, which is 9 here.
  EXPECT_EQ(info.GetExpReward(), 12);
  KillBossInfo expOnly;
  // The item id is 2, as for cash, but the type is experience. The cash lookup has to test both,
  // or it would return 5.
  expOnly.Rewards = NewList<Ref<RewardItem>>({MapReward(RewardType::Exp, 2, 5)});
  EXPECT_EQ(expOnly.GetCashReward(), 0);

  auto r = MapReward(RewardType::Currency, 2, 5);
  r->QuantityMin = 3;
  r->QuantityMax = 9;
  KillBossInfo one;
  one.Rewards = NewList<Ref<RewardItem>>({r});
  auto scaled = one.GetRewardScale(2.0f);
  ASSERT_EQ(scaled->size(), 1u);
  EXPECT_NE((*scaled)[0], r);
  // Quantities are divided by the scale and cut to whole numbers: 5 / 2 gives 2, 3 / 2 gives 1 and
  // 9 / 2 gives 4. The ratio between the quantity and its bounds can shift slightly through the
  // cut.
  EXPECT_EQ((*scaled)[0]->Quantity, 2);
  EXPECT_EQ((*scaled)[0]->QuantityMin, 1);
  EXPECT_EQ((*scaled)[0]->QuantityMax, 4);
}

// The lookup prefers the entry's own overlay record, provided it has a kind code other than 0, and
// otherwise searches the given list by Id. The test starts with a kind of 0 to reach the list and
// raises it at the end.
TEST(BotSpawnConfigOps, DefaultsCloneAndStatisticsLookup) {
  BotSpawnConfig entry;
  EXPECT_EQ(entry.ActiveAfterDie, -1);

  entry.StatId = 7;
  entry.WeightCount = 3;
  entry.UncannyBossCount = 2;
  entry.HouseIndex = 4;
  entry.BotExtend = Stats(0);
  auto clone = entry.Clone();
  EXPECT_NE(clone.Get(), &entry);
  EXPECT_EQ(clone->StatId, 7);
  EXPECT_EQ(clone->WeightCount, 3);
  EXPECT_EQ(clone->UncannyBossCount, 2);
  EXPECT_EQ(clone->HouseIndex, 4);
  EXPECT_EQ(clone->ActiveAfterDie, -1);
  // The clone is flat for this member: both entries hold the same overlay record, so a change to
  // its Type is seen by both.
  EXPECT_EQ(clone->BotExtend, entry.BotExtend);

  // Two records share Id 7 so that the order of the list matters: the first one answers, with kind
  // 5 rather than 6.
  auto first = Stats(5);
  first->Id = 7;
  auto second = Stats(6);
  second->Id = 7;
  auto other = Stats(8);
  other->Id = 2;
  auto list = NewList<Ref<EnemyStats>>({other, first, second});
  // An overlay without a kind code is ignored; the lookup key is the argument, not StatId.
  EXPECT_EQ(entry.GetEnemyStats(7, list), first);
  EXPECT_EQ(entry.GetEnemyStats(2, list), other);
  EXPECT_EQ(entry.GetBotType(7, list), 5);
  // An unknown id gives null from the record lookup and 0 from the kind lookup. As 0 is also the
  // code of a soldier, the kind alone does not show that nothing was found.
  EXPECT_TRUE(entry.GetEnemyStats(99, list).IsNull());
  EXPECT_EQ(entry.GetBotType(99, list), 0);
  EXPECT_TRUE(entry.GetEnemyStats(7, nullptr).IsNull());
  EXPECT_EQ(entry.GetBotType(7, nullptr), 0);

  // From here the overlay has a kind code, so it answers for any id asked for below, and the list
  // is not needed at all.
  entry.BotExtend->Type = 5;
  EXPECT_EQ(entry.GetEnemyStats(2, list), entry.BotExtend);
  EXPECT_EQ(entry.GetBotType(2, nullptr), 5);
}

// Three depths are covered. Carry copies its list and each entry in it, the ring holds plain
// numbers, and the house copies its references without copying what they point to.
TEST(CloneDepth, CarryIsDeepForItsEntriesHousesAndRingsAreFlat) {
  CarryAttribute carry;
  carry.Time = 1.5f;
  carry.Amount = 3;
  auto entry = New<BotSpawnConfig>();
  entry->BotExtend = Stats(9);
  carry.BotStatConfig = NewList<Ref<BotSpawnConfig>>({entry});
  auto c = carry.Clone();
  EXPECT_EQ(c->Time, 1.5f);
  EXPECT_EQ(c->Amount, 3);
  ASSERT_EQ(c->BotStatConfig->size(), 1u);
  EXPECT_NE(c->BotStatConfig, carry.BotStatConfig);
  EXPECT_NE((*c->BotStatConfig)[0], entry);
  // The depth stops at the entries: the copied entry still shares its overlay record with the
  // original.
  EXPECT_EQ((*c->BotStatConfig)[0]->BotExtend, entry->BotExtend);
  EXPECT_THROW(CarryAttribute().Clone(), ArgumentNullError);
  // The null is added after the good clone has been checked. A null list and a null entry fail
  // with different errors, because the first is refused as an argument and the second is met while
  // an entry is being cloned.
  carry.BotStatConfig->push_back(nullptr);
  EXPECT_THROW(carry.Clone(), NullReferenceError);

  RadiusDamageArea ring(10.0f, 2.0f, 30.0f, 4.0f);
  auto rc = ring.Clone();
  EXPECT_NE(rc.Get(), &ring);
  EXPECT_EQ(rc->Damage, 10.0f);
  EXPECT_EQ(rc->Radius, 2.0f);
  EXPECT_EQ(rc->PVEDamage, 30.0f);
  EXPECT_EQ(rc->ZDRadius, 4.0f);

  auto house = New<MapHouse>();
  house->SpawnPoints = NewList<Ref<Vector3D>>({New<Vector3D>(1.0f, 2.0f, 3.0f)});
  house->AttackPoint = New<Vector3D>(5.0f, 0.0f, 5.0f);
  house->MoveType = 2;
  auto hc = house->Clone();
  // Replacing the point gives the clone a new reference and leaves the house alone, whereas the
  // push_back on the next line works on the one list that both hold.
  hc->AttackPoint = New<Vector3D>(9.0f, 9.0f, 9.0f);
  hc->SpawnPoints->push_back(New<Vector3D>());
  EXPECT_EQ(house->AttackPoint->x, 5.0f);
  EXPECT_EQ(house->SpawnPoints->size(), 2u);  // the lists are shared
  EXPECT_EQ(hc->MoveType, 2);
}

// The constructor takes the medal, then the kills, the points and the time. Two goals for the same
// medal show that the search stops at the first, so 7 is returned and not 9.
TEST(AchivementGoals, FirstGoalOfTheMedalAnswers) {
  AchivementSetting setting;
  setting.achivementsValue =
      NewArray<Ref<AchivementSettingValue>>({New<AchivementSettingValue>(MedalType::Perfect, 7, 13.0f, 2.0f),
                                             New<AchivementSettingValue>(MedalType::Perfect, 9, 1.0f, 1.0f),
                                             New<AchivementSettingValue>(MedalType::Goodjob, 3, 4.5f, 0.5f)});
  EXPECT_EQ(setting.GetBotKill(MedalType::Perfect), 7);
  EXPECT_EQ(setting.GetPoint(MedalType::Goodjob), 4.5f);
  EXPECT_EQ(setting.GetTime(MedalType::Goodjob), 0.5f);
  // A medal without a goal gives 0, which looks the same as a goal of zero. A setting without its
  // array throws instead.
  EXPECT_EQ(setting.GetBotKill(MedalType::Great), 0);
  EXPECT_EQ(setting.GetTime(MedalType::Great), 0.0f);
  EXPECT_THROW(AchivementSetting().GetBotKill(MedalType::Perfect), NullReferenceError);
}

// Each of the three value records compares one identity member and ignores the rest: the shot
// type, the mission name and the item id. Two shots at the head are equal whatever their quality.
TEST(ValueRecords, EqualityByIdentityMember) {
  ZPlayer_Shoot a{}, b{};
  a.shootType = ShootType::Head;
  a.shootQuality = ShootQuality::Cool;
  b.shootType = ShootType::Head;
  b.shootQuality = ShootQuality::Perfect;
  EXPECT_TRUE(a.Equals(b));
  b.shootType = ShootType::Body;
  EXPECT_FALSE(a == b);

  ZMission_Mission m1{}, m2{};
  m1.conditionQuantity = 4;
  EXPECT_TRUE(m1.Equals(m2));  // two absent names
  // An absent name and an empty one are different names, so setting just one side to an empty
  // string ends the equality.
  m2.missionName = Str("");
  EXPECT_FALSE(m1.Equals(m2));

  ZAnimal::Item i1{}, i2{};
  i1.itemId = i2.itemId = 12;
  i2.quantity = 3;
  EXPECT_TRUE(i1 == i2);
}

TEST(Constructors, PartialAndSharingForms) {
  auto medals = NewMap<MedalType, int32_t>();
  // One map is stored in two members. Counting a medal through Requires would therefore change
  // InGames as well.
  SkillRequire shared(5, medals);
  EXPECT_EQ(shared.Amount, 5);
  EXPECT_EQ(shared.Requires, medals);
  EXPECT_EQ(shared.InGames, medals);

  CampaignConfig campaign(New<RoomConfig>(), nullptr, nullptr, nullptr, nullptr, 3, 4, true, 9);
  // The last argument goes to Index. MainMenuIndex has no argument in this form and stays 0, which
  // catches the two being mixed up.
  EXPECT_EQ(campaign.Index, 9);
  EXPECT_EQ(campaign.MainMenuIndex, 0);

  NearDeath help(true, 1.0f, 30.0f, 10.0f, 20.0f, 2, 3);
  // The last argument lands in NumberTimesSpawmBooster. The two members checked after it are not
  // taken by this form and stay at zero.
  EXPECT_EQ(help.NumberTimesSpawmBooster, 3);
  EXPECT_EQ(help.MinPercentDamageGet, 0.0f);
  EXPECT_EQ(help.MaxHpRecove, 0);

  FightRoundConfig round(nullptr, nullptr, 5, nullptr, nullptr, 12);
  EXPECT_EQ(round.BotLimit, 12);

  DropItem item;
  // -1 marks a chance that has not been given, which keeps 0 free as a real value. The encoding
  // tests rely on the same default.
  EXPECT_EQ(item.Chance, -1.0f);

  // Five nulls come before the one real map, so finding OfflineClaimDownload set shows that the
  // sixth argument reaches the right member.
  ShoreholdRewardConfig rewards(nullptr, nullptr, nullptr, nullptr, nullptr, NewMap<int32_t, List<Ref<RewardItem>>>());
  EXPECT_TRUE(rewards.ClaimZDId.IsNull());
  EXPECT_FALSE(rewards.OfflineClaimDownload.IsNull());

  ShoreHoldRoleConfig role(nullptr, nullptr, 1, 2, 3);
  EXPECT_EQ(role.ScaleReward, 3);

  auto rounds = NewList<Ref<RoundConfig>>();
  // Two strings are passed, a scene and a title, and Name has to take the later one. The mode type
  // is not among the arguments and keeps its zero value.
  ShoreHoldConfig stage(4, 2, nullptr, nullptr, Str("scene_A"), nullptr, rounds, Str("Stage"), nullptr, nullptr, 7);
  EXPECT_EQ(stage.ID, 4);
  EXPECT_EQ(stage.RoundConfigs, rounds);
  EXPECT_EQ(stage.Name, Str("Stage"));
  EXPECT_EQ(stage.HouseType, 7);
  EXPECT_EQ(stage.ModeType, Korvane::ConfigData::Enums::ModeType{});

  // The stand-by map the query layer makes: seventeen members, FriendPositions not among them.
  auto empty = [] { return NewList<Ref<MapHouse>>(); };
  // Position lists passed as empty stay empty rather than null, while those passed as null or not
  // taken at all are null. Readers of such a map meet both forms.
  MapConfig standBy(empty(), NewList<Ref<Vector3D>>(), Str(""), false, 1, 1, Str(""), empty(), empty(), empty(),
                    empty(), 0, nullptr, nullptr, nullptr, nullptr, empty());
  EXPECT_TRUE(standBy.FriendPositions.IsNull());
  EXPECT_FALSE(standBy.DronePositions.IsNull());
  EXPECT_EQ(standBy.LevelRequire, 1);
  EXPECT_TRUE(standBy.StaticPositions.IsNull());
}
