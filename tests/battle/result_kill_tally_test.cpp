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
}  // namespace
