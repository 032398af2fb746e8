/*
 * Gathers the stat limits of several equipment groups into one object: eight gun records, a
 * required level, five supporter records and a turret record. The references are moved in
 * unchecked, so a group passed as null stays null.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

MaximumStatsConfig::MaximumStatsConfig(Ref<::Korvane::ConfigData::Models::MaximumStats> primaries,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> secondaries,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> tertiaries,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> shoreHoldPrimaries,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> shoreHoldSecondaries,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> sniperHunts,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> shotguns,
                                       Ref<::Korvane::ConfigData::Models::MaximumStats> bows, int32_t levelRequire,
                                       Ref<::Korvane::ConfigData::Models::SupporterMaximumStats> repair,
                                       Ref<::Korvane::ConfigData::Models::SupporterMaximumStats> airDrop,
                                       Ref<::Korvane::ConfigData::Models::SupporterMaximumStats> infantry,
                                       Ref<::Korvane::ConfigData::Models::SupporterMaximumStats> helicoper,
                                       Ref<::Korvane::ConfigData::Models::SupporterMaximumStats> airStrike,
                                       Ref<::Korvane::ConfigData::Models::TurretMaximumStats> turret) {
  // These eight share one type, so the compiler cannot catch two groups passed in the wrong order.
  this->Primaries = std::move(primaries);
  this->Secondaries = std::move(secondaries);
  this->Tertiaries = std::move(tertiaries);
  this->ShoreHoldPrimaries = std::move(shoreHoldPrimaries);
  this->ShoreHoldSecondaries = std::move(shoreHoldSecondaries);
  this->SniperHunts = std::move(sniperHunts);
  this->Shotguns = std::move(shotguns);
  this->Bows = std::move(bows);
  // The one plain number separates the gun records from the supporter records.
  this->LevelRequire = levelRequire;
  // AirDrop comes second among the supporters here, whereas Ticket::GetSupporterIdByTicket gives
  // it the last id, 5; do not use this order as an id order.
  this->Repair = std::move(repair);
  this->AirDrop = std::move(airDrop);
  this->Infantry = std::move(infantry);
  this->Helicoper = std::move(helicoper);
  this->AirStrike = std::move(airStrike);
  this->Turret = std::move(turret);
}

}  // namespace Korvane::ConfigData::Models
