#include "config/gen/Records.h"

Korvane::ConfigData::Models::QuestPlayer::QuestPlayer(int32_t iD, int32_t questInfoID, int32_t questAttributeID, int32_t progress, bool done, bool alreadyClaimRewards, bool locked) : QuestPlayer() {
  this->ID = iD;
  this->QuestInfoID = questInfoID;
  this->QuestAttributeID = questAttributeID;
  this->Progress = progress;
  this->Done = done;
  this->AlreadyClaimRewards = alreadyClaimRewards;
  this->Locked = locked;
}
