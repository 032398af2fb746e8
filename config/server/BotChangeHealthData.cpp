/*
 * Fills a bot health-change record: the default constructor runs first, then the four arguments
 * are stored as given.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::BotChangeHealthData::BotChangeHealthData(bool shooterIsPlayer, int32_t shooterID, int32_t targetID, int32_t damage) : BotChangeHealthData() {
  this->ShooterIsPlayer = shooterIsPlayer;
  this->ShooterID = shooterID;
  this->TargetID = targetID;
  this->Damage = damage;
}
