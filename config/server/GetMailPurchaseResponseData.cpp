/*
 * Delegates to the default constructor, then stores the list of MailRewardIAP.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetMailPurchaseResponseData::GetMailPurchaseResponseData(List<Ref<::Korvane::ConfigData::Models::MailRewardIAP>> mails) : GetMailPurchaseResponseData() {
  this->Mails = mails;
}
