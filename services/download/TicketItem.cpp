/*
 * Turns a ticket's attributes into one short label. Label tries groups of effects in a fixed order
 * and stops at the first one that is set, so a ticket with several effects shows just one of them;
 * SetInfo writes that label to the text.
 */
#include "services/download/TicketItem.h"

#include <initializer_list>

#include "config/gen/arsenal.h"
#include "engine/text/Culture.h"
#include "engine/ui/Graphic.h"
#include "services/GeneralNumber.h"

namespace {

// The first value that is not 0, or 0.
float FirstSet(std::initializer_list<float> values) {
  // A negative value counts as set too; among several, the order of the list decides.
  for (float v : values)
    if (v != 0) return v;
  return 0;
}

// A rate or a scale as a percentage, worked out in single precision as the records hold it.
std::string Percent(float value) { return GeneralNumber(static_cast<double>(value * 100.0f)) + "%"; }

}  // namespace

std::string TicketItem::Label(const Korvane::ConfigData::Models::TicketAttribute& a) {
  // Spawn rates come before Time and the scales: a record with a rate of 0.2 and a Time of 45
  // reads "20%", not "45s".
  if (float rate = FirstSet({a.SpecialSpawnRate, a.AssassinSpawnRate, a.UncannySpawnRate, a.SubSpawnRate,
                             a.BigSpawnRate, a.OccultSpawnRate, a.AllSpawnRate}))
    return Percent(rate);
  if (a.Time != 0) return NumberFormat::Format(static_cast<int64_t>(a.Time), "0") + "s";
  if (float scale =
          FirstSet({a.SpecialRewardScale, a.AssassinRewardScale, a.UncannyRewardScale, a.SubRewardScale,
                    a.AllRewardScale, a.BigRewardScale, a.OccultRewardScale, a.MainRewardScale, a.MissileSpawnRate,
                    a.HealSpawnRate, a.MachineGunPowerup, a.SupportGunPowerup, a.DurabilityBonus, a.ArmorBonus}))
    return Percent(scale);
  if (float call = FirstSet({a.RepairKit, a.InfantryCall, a.HelicopterCall, a.NapalmCall, a.AirDrop}))
    return "+" + GeneralNumber(call);
  if (a.ScaleAmmoSupportGun != 0) return "x" + GeneralNumber(a.ScaleAmmoSupportGun);
  return "";
}

void TicketItem::SetInfo(const Ref<Korvane::ConfigData::Models::Ticket>& ticket) {
  if (!ticket || !ticket->TicketAttribute) return;
  const std::string label = Label(*ticket->TicketAttribute);
  if (!label.empty() && myText) myText->SetText(Str(label));
}
