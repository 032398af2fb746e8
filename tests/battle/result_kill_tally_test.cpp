// The kill tallies of one weapon add up across kills, in the order the kinds were first met, and
// a tally that someone kept from an earlier kill is not changed by later ones.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/result/PlayerStats.h"
#include "config/gen/server.h"

namespace {
using KillInfo = PlayerStats::KillInfo;
using Tally = std::vector<std::pair<int32_t, int32_t>>;

Ref<KillInfo> Kill(int32_t weapon, const Tally& kinds) {
  auto info = New<KillInfo>();
  info->WeaponID = weapon;
  info->Kill = 1;
  info->KillBotType = NewMap<int32_t, int32_t>();
  info->KillBotTypeWithWeapon = NewMap<int32_t, int32_t>();
  for (auto [kind, n] : kinds) {
    info->KillBotType->Set(kind, n);
    info->KillBotTypeWithWeapon->Set(kind, 2 * n);
  }
  return info;
}

Tally Read(const Map<int32_t, int32_t>& map) {
  Tally out;
  for (auto e : *map) out.emplace_back(e.Key, e.Value);
  return out;
}

TEST(KillTallyTest, KillsOfOneWeaponAddUpInTheOrderTheKindsCameAndKeptTalliesStayAsTheyWere) {
  auto stats = New<PlayerStats>();
  stats->AddKill(Kill(7, {{3, 1}}));
  stats->AddKill(Kill(9, {{5, 1}}));
  Map<int32_t, int32_t> kept = (*stats->KillInfos)[0]->KillBotType;  // held, as a listener may
  stats->AddKill(Kill(7, {{5, 2}, {3, 1}}));
  stats->AddKill(Kill(7, {{4, 1}}));
  stats->AddKill(Kill(9, {{5, 1}}));

  ASSERT_EQ(stats->KillInfos->size(), 2u);
  const Ref<KillInfo>& seven = (*stats->KillInfos)[0];
  EXPECT_EQ(seven->Kill, 3);
  EXPECT_EQ(Read(seven->KillBotType), (Tally{{3, 2}, {5, 2}, {4, 1}}));
  EXPECT_EQ(Read(seven->KillBotTypeWithWeapon), (Tally{{3, 4}, {5, 4}, {4, 2}}));
  EXPECT_EQ(Read((*stats->KillInfos)[1]->KillBotType), (Tally{{5, 2}}));
  EXPECT_EQ(Read(kept), (Tally{{3, 1}}));
}

// Shots count into the first entry of their weapon, past an empty slot and other weapons; a weapon
// not listed yet gets a new entry at the back, with empty tallies present.
TEST(KillTallyTest, ShotsCountIntoTheFirstEntryOfTheirWeaponAndANewWeaponGoesLast) {
  auto stats = New<PlayerStats>();
  Ref<KillInfo> other = Kill(9, {}), seven = Kill(7, {}), laterSeven = Kill(7, {});
  seven->KillBotType = nullptr;  // as a record read back without its tallies
  seven->Damage = 30;
  stats->KillInfos->assign({Ref<KillInfo>(), other, seven, laterSeven});
  struct ShotCase {
    int32_t weapon, shot, onTarget, damage;
  };
  for (const ShotCase& c : std::vector<ShotCase>{{7, 1, 1, 40}, {7, 1, 0, 0}, {7, 1, 1, 25}, {3, 1, 1, 12}})
    stats->AddShot(c.weapon, c.shot, c.onTarget, c.damage);

  const ListVec<Ref<KillInfo>>& list = *stats->KillInfos;
  ASSERT_EQ(list.size(), 5u);
  EXPECT_FALSE(list[0]);
  EXPECT_EQ(list[1].Get(), other.Get());
  EXPECT_EQ(list[2].Get(), seven.Get());
  EXPECT_EQ(list[3].Get(), laterSeven.Get());
  EXPECT_EQ(other->Shot, 0);
  EXPECT_EQ(laterSeven->Shot, 0);
  EXPECT_EQ(seven->Shot, 3);
  EXPECT_EQ(seven->ShotOnTarget, 2);
  EXPECT_EQ(seven->TotalDamage, 65);
  EXPECT_EQ(seven->Damage, 40) << "the biggest single hit";
  ASSERT_TRUE(seven->KillBotType);
  EXPECT_EQ(seven->KillBotType->Count(), 0);
  const Ref<KillInfo>& three = list[4];
  EXPECT_EQ(three->WeaponID, 3);
  EXPECT_EQ(three->Shot, 1);
  EXPECT_EQ(three->ShotOnTarget, 1);
  EXPECT_EQ(three->Damage, 12);
  EXPECT_EQ(three->TotalDamage, 12);
  EXPECT_EQ(three->Kill, 0);
  EXPECT_TRUE(three->KillBotType && three->KillBotTypeWithWeapon);
}
}  // namespace
