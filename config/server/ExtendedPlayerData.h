#pragma once
// The live player record that screens, battles and the configuration queries read while the
// app runs: the account's battle-relevant data plus the mode and map being chosen or played.
// One instance lives in Config::PlayerData. The mode, map, level, tutorial step and battle flags
// are held so far; the loadout, progress and counters join it with the data manager.
#include <cstdint>

#include "config/gen/Records.h"

class ExtendedPlayerData : public Korvane::ConfigData::Models::PlayerData {
 public:
  // Mode of the selected or running battle.
  Korvane::ConfigData::Enums::ModeType ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  // Scene name of the current map.
  Str MapName;
  int32_t AccountLevel = 0;
  // Respawns bought with gold in the running battle.
  int32_t GoldReSpawn = 0;
  // Menu-tutorial steps done, and whether the last step is still open.
  int32_t TutStep = 0;
  bool LastStep = false;
  // The running environment battle was won.
  bool PvEWin = false;

  // The player-versus-environment modes: 2, 6, 11, 12 and 13.
  bool IsPVEMode() const;
  bool IsShoreHoldRankMode() const;
  bool IsTutorialMode() const;
  bool IsShoreHoldMode() const;
  bool IsShoreHoldTryWeaponMode() const;
  bool IsShoreHoldBossMode() const;
};
