#include "config/server/ExtendedPlayerData.h"

namespace Enums = Korvane::ConfigData::Enums;

bool ExtendedPlayerData::IsPVEMode() const {
  switch (ModeType) {
    case Enums::ModeType::DeathMatchPVE:
    case Enums::ModeType::ShoreHold:
    case Enums::ModeType::RankShoreHoldSolo:
    case Enums::ModeType::WeaponShoreHold:
    case Enums::ModeType::BossShoreHold:
      return true;
    default:
      return false;
  }
}
bool ExtendedPlayerData::IsShoreHoldRankMode() const { return ModeType == Enums::ModeType::RankShoreHoldSolo; }
bool ExtendedPlayerData::IsTutorialMode() const { return ModeType == Enums::ModeType::Tutorial; }
bool ExtendedPlayerData::IsShoreHoldMode() const { return ModeType == Enums::ModeType::ShoreHold; }
bool ExtendedPlayerData::IsShoreHoldTryWeaponMode() const { return ModeType == Enums::ModeType::WeaponShoreHold; }
bool ExtendedPlayerData::IsShoreHoldBossMode() const { return ModeType == Enums::ModeType::BossShoreHold; }
