/*
 * Delegates to the default constructor, then stores the list of MailReward.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetMailRewardResponseData::GetMailRewardResponseData(List<Ref<::Korvane::ConfigData::Models::MailReward>> mails) : GetMailRewardResponseData() {
  this->Mails = mails;
}
