/*
 * Delegates to the default constructor, then stores the list of QuestPlayer.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetQuestsResponseData::GetQuestsResponseData(List<Ref<::Korvane::ConfigData::Models::QuestPlayer>> quests) : GetQuestsResponseData() {
  this->Quests = quests;
}
