/*
 * Fills a bot shot record by storing four arguments as given over the default-constructed members.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::BotFireData::BotFireData(int32_t botID, bool targetIsPlayer, int32_t targetID, bool isUsingSilencer) : BotFireData() {
  this->BotID = botID;
  this->TargetIsPlayer = targetIsPlayer;
  this->TargetID = targetID;
  this->IsUsingSilencer = isUsingSilencer;
}
