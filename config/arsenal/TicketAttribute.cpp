#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

TicketAttribute::TicketAttribute(float specialSpawnRate, float assassinSpawnRate, float uncannySpawnRate,
                                 float subSpawnRate, float allSpawnRate, int32_t time, float specialRewardScale,
                                 float assassinRewardScale, float uncannyRewardScale, float subRewardScale,
                                 float allRewardScale, float occultSpawnRate, float occultRewardScale,
                                 float bigSpawnRate, float bigRewardScale, float mainRewardScale,
                                 float missileSpawnRate, float healSpawnRate, float machineGunPowerup,
                                 float supportGunPowerup, float durabilityBonus, float armorBonus) {
  this->SpecialSpawnRate = specialSpawnRate;
  this->AssassinSpawnRate = assassinSpawnRate;
  this->UncannySpawnRate = uncannySpawnRate;
  this->SubSpawnRate = subSpawnRate;
  this->AllSpawnRate = allSpawnRate;
  this->Time = time;
  this->SpecialRewardScale = specialRewardScale;
  this->AssassinRewardScale = assassinRewardScale;
  this->UncannyRewardScale = uncannyRewardScale;
  this->SubRewardScale = subRewardScale;
  this->AllRewardScale = allRewardScale;
  this->OccultSpawnRate = occultSpawnRate;
  this->OccultRewardScale = occultRewardScale;
  this->BigSpawnRate = bigSpawnRate;
  this->BigRewardScale = bigRewardScale;
  this->MainRewardScale = mainRewardScale;
  this->MissileSpawnRate = missileSpawnRate;
  this->HealSpawnRate = healSpawnRate;
  this->MachineGunPowerup = machineGunPowerup;
  this->SupportGunPowerup = supportGunPowerup;
  this->DurabilityBonus = durabilityBonus;
  this->ArmorBonus = armorBonus;
}

void TicketAttribute::ShoreholdExtend(const Ref<TicketAttribute>& ticketAttribute) {
  const TicketAttribute& o = *ticketAttribute;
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
