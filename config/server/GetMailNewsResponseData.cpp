/*
 * Delegates to the default constructor, then stores the list of MailNews.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetMailNewsResponseData::GetMailNewsResponseData(List<Ref<::Korvane::ConfigData::Models::MailNews>> mails) : GetMailNewsResponseData() {
  this->Mails = mails;
}
