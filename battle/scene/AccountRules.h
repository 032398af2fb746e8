#pragma once
// The account's rules for a battle started without the menus, as the menus apply them before Play
// starts one: the level-up the account's experience has reached is claimed first (the menus' top
// bar claims it on the main menu), then the stage must be open to the account (its level, and for
// the rank and the boss stages the campaign progress they ask) and the account must hold the
// stage's energy. The battle's result spends the energy, as it does after the menus' Play.
//
// Main loop only; the configuration, the account and its player record are the caller's.
#include <cstdint>
#include <ostream>
#include <string>

#include "base/Ref.h"
#include "config/gen/Forward.h"

struct AccountRules {
  using Stage = Korvane::ConfigData::Models::ModeShoreHoldConfig;
  using ModeType = Korvane::ConfigData::Enums::ModeType;

  // Claims the level-up reward the account's experience reaches, with a line saying what it gave;
  // nothing when none is due. A claim that fails is said and leaves the account as it was.
  static void ClaimDueLevelUp(std::ostream& out);

  // Why the stage (level `level` of `stage`, in `mode`) is closed to the account, in words; empty
  // when it is open.
  static std::string Lock(const Ref<Stage>& stage, int32_t level, ModeType mode);

  // Why the account cannot pay the stage's energy now, in words (the account's energy is asked
  // afresh, so what refilled since counts); empty when it can.
  static std::string ShortOfEnergy(const Ref<Stage>& stage, ModeType mode);

  // What the defence record of battle `battleId` asks of the gear (the combat power of a machine
  // gun, a bazooka and a turret, which the campaign map's right panel compares before Play) against
  // the gear the battle carries (the player record's weapons and turret at the levels they stand at
  // now), in words: what is asked, what the battle has, and what falls short. Empty when the map
  // has no record or the record asks nothing.
  static std::string GearAsked(int32_t battleId);
};
