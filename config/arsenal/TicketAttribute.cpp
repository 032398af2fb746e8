/*
 * Merges another attribute record into this one by plain addition, with each method covering its
 * own group of fields. The groups do not overlap, so a full merge needs both calls, in either
 * order.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

void TicketAttribute::ShoreholdExtend(const Ref<TicketAttribute>& ticketAttribute) {
  const TicketAttribute& o = *ticketAttribute;
  // Scales add rather than multiply: 0.5 and 0.25 give 0.75.
  MissileSpawnRate += o.MissileSpawnRate;
  HealSpawnRate += o.HealSpawnRate;
  MachineGunPowerup += o.MachineGunPowerup;
  SupportGunPowerup += o.SupportGunPowerup;
  DurabilityBonus += o.DurabilityBonus;
  ArmorBonus += o.ArmorBonus;
  RepairKit += o.RepairKit;
  InfantryCall += o.InfantryCall;
  HelicopterCall += o.HelicopterCall;
  NapalmCall += o.NapalmCall;
  AirDrop += o.AirDrop;
  ScaleAmmoSupportGun += o.ScaleAmmoSupportGun;
}

void TicketAttribute::SniperExtend(const Ref<TicketAttribute>& ticketAttribute) {
  const TicketAttribute& o = *ticketAttribute;
  // Opposite values cancel to zero, after which Ticket treats the field as not set.
  // MainRewardScale is summed here although IsRewardTicket ignores it.
  SpecialSpawnRate += o.SpecialSpawnRate;
  AssassinSpawnRate += o.AssassinSpawnRate;
  UncannySpawnRate += o.UncannySpawnRate;
  SubSpawnRate += o.SubSpawnRate;
  AllSpawnRate += o.AllSpawnRate;
  Time += o.Time;
  SpecialRewardScale += o.SpecialRewardScale;
  AssassinRewardScale += o.AssassinRewardScale;
  UncannyRewardScale += o.UncannyRewardScale;
  SubRewardScale += o.SubRewardScale;
  AllRewardScale += o.AllRewardScale;
  OccultSpawnRate += o.OccultSpawnRate;
  OccultRewardScale += o.OccultRewardScale;
  BigSpawnRate += o.BigSpawnRate;
  BigRewardScale += o.BigRewardScale;
  MainRewardScale += o.MainRewardScale;
}

}  // namespace Korvane::ConfigData::Models
