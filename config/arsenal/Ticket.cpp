/*
 * Classifies a ticket by which fields of its attribute record are set, meaning not approximately
 * zero. Without a record the answer is false or 0. Price offers come from a level-keyed map
 * instead.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <cmath>
#include <utility>

namespace Korvane::ConfigData::Models {

namespace {

// Negative values and NaN count as set too.
bool IsSet(float value) { return !Ticket::IsApproximately(value, 0.0f); }

}  // namespace

bool Ticket::IsApproximately(float self, float other) {
  float difference = std::fabs(self - other);
  // Floats near 1 lie about 1e-7 apart, so there only equal values pass.
  return static_cast<double>(difference) < 1e-9;
}

int32_t Ticket::GetSupporterIdByTicket() const {
  if (!TicketAttribute) return 0;
  const auto& a = *TicketAttribute;
  // The first set field wins: InfantryCall and AirDrop together give 2.
  if (IsSet(a.RepairKit)) return 1;
  if (IsSet(a.InfantryCall)) return 2;
  if (IsSet(a.HelicopterCall)) return 3;
  if (IsSet(a.NapalmCall)) return 4;
  if (IsSet(a.AirDrop)) return 5;
  return 0;
}

Ref<BuyInfo> Ticket::GetBuyInfoByLevel(int32_t level) const {
  Ref<::Korvane::ConfigData::Models::BuyInfo> result;
  if (!BuyInfoWithLevel) return result;
  for (auto entry : *BuyInfoWithLevel) {
    // The last match in stored order wins, not the highest key.
    if (entry.Key <= level) result = entry.Value;
  }
  return result;
}

bool Ticket::IsShoreholdTicket() const {
  if (!TicketAttribute) return false;
  const auto& a = *TicketAttribute;
  for (float value :
       {a.MissileSpawnRate, a.HealSpawnRate, a.MachineGunPowerup, a.SupportGunPowerup, a.DurabilityBonus, a.ArmorBonus,
        a.RepairKit, a.InfantryCall, a.HelicopterCall, a.NapalmCall, a.AirDrop, a.ScaleAmmoSupportGun}) {
    // These are the same fields that TicketAttribute::ShoreholdExtend sums.
    if (IsSet(value)) return true;
  }
  return false;
}

// MainRewardScale is deliberately not part of the reward group.
bool Ticket::IsRewardTicket() const {
  if (!TicketAttribute) return false;
  const auto& a = *TicketAttribute;
  for (float value : {a.SpecialRewardScale, a.AssassinRewardScale, a.UncannyRewardScale, a.SubRewardScale,
                      a.AllRewardScale, a.OccultRewardScale, a.BigRewardScale}) {
    if (IsSet(value)) return true;
  }
  return false;
}

bool Ticket::IsSpendTicket(const Ref<BossInfo>& bossInfo) const {
  if (!TicketAttribute) return false;
  const auto& a = *TicketAttribute;
  const auto& boss = *bossInfo;
  // AllRewardScale stands in for any row's scale, but a boss count is still needed: SubBoss 2 with
  // only AllRewardScale set gives true.
  const bool all = IsSet(a.AllRewardScale);
  const std::pair<int32_t, float> rows[] = {
      {boss.SpecialBoss, a.SpecialRewardScale}, {boss.AssassinBoss, a.AssassinRewardScale},
      {boss.UncannyBoss, a.UncannyRewardScale}, {boss.SubBoss, a.SubRewardScale},
      {boss.OccultBoss, a.OccultRewardScale},   {boss.BigBoss, a.BigRewardScale},
      {boss.Boss, a.MainRewardScale},
  };
  for (const auto& [count, scale] : rows) {
    if (count >= 1 && (IsSet(scale) || all)) return true;
  }
  return false;
}

}  // namespace Korvane::ConfigData::Models
