/*
 * Delegates to the default constructor, then stores the list of users as passed.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetAccountsResponseData::GetAccountsResponseData(List<Ref<::Korvane::ConfigData::Models::UserInfo>> userInfos) : GetAccountsResponseData() {
  this->UserInfos = userInfos;
}
