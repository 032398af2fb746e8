/*
 * Fills a bot's profile record by storing six arguments as given over the members the default
 * constructor set.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::BotNetProfile::BotNetProfile(int32_t currentHouseID, int32_t kill, int32_t region, Str name, int32_t weapon, int32_t score) : BotNetProfile() {
  this->CurrentHouseID = currentHouseID;
  this->Kill = kill;
  this->Region = region;
  this->Name = name;
  this->Weapon = weapon;
  this->Score = score;
}
