// Constructors of the account list, account choice, ban check, bot-name and name-change records.
#include "config/gen/server.h"

// Runs the default constructor first, so the body overwrites a member that already has its
// default. The other constructors here follow the same pattern, because a delegating constructor
// cannot also initialize members in its list.
Korvane::API::SharedData::Models::RequestData::GetAccountRequestData::GetAccountRequestData(Str deviceId)
    : GetAccountRequestData() {
  this->DeviceId = deviceId;
}

Korvane::API::SharedData::Models::ResponseData::GetAccountsResponseData::GetAccountsResponseData(
    List<Ref<::Korvane::ConfigData::Models::UserInfo>> userInfos)
    : GetAccountsResponseData() {
  this->UserInfos = userInfos;
}

// The five strings after level share one type, so the compiler accepts them in any order; callers
// must keep account, Facebook, Google, Game Center, region. The same goes for avatarId before
// borderId.
Korvane::ConfigData::Models::UserInfo::UserInfo(Str name, int32_t level, Str accountID, Str facebookID, Str googleID,
                                                Str gameCenterID, Str region, int32_t avatarId, int32_t borderId)
    : UserInfo() {
  this->Name = name;
  this->Level = level;
  this->AccountID = accountID;
  this->FacebookID = facebookID;
  this->GoogleID = googleID;
  this->GameCenterID = gameCenterID;
  this->Region = region;
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}

// The account comes before the device; both are strings, so a swap would still compile.
Korvane::API::SharedData::Models::RequestData::SelectAccountRequestData::SelectAccountRequestData(Str accountId,
                                                                                                  Str deviceId)
    : SelectAccountRequestData() {
  this->AccountId = accountId;
  this->DeviceId = deviceId;
}

Korvane::API::SharedData::Models::ResponseData::SelectAccountResponseData::SelectAccountResponseData(Str accessToken)
    : SelectAccountResponseData() {
  this->AccessToken = accessToken;
}

// The order of the login IDs differs from UserInfo: Google and Game Center come first here and
// Facebook last.
Korvane::ConfigData::Models::APICheckBanRequestData::APICheckBanRequestData(Str deviceID, Str iP, Str googleID,
                                                                            Str gameCenterID, Str facebookID)
    : APICheckBanRequestData() {
  this->DeviceID = deviceID;
  this->IP = iP;
  this->GoogleID = googleID;
  this->GameCenterID = gameCenterID;
  this->FacebookID = facebookID;
}

// The status is a single byte, so a wider integer passed in is reduced modulo 256: 256 would be
// stored as 0.
Korvane::ConfigData::Models::APICheckBanResponseData::APICheckBanResponseData(uint8_t accountStatusCode,
                                                                              int32_t banReason)
    : APICheckBanResponseData() {
  this->AccountStatusCode = accountStatusCode;
  this->BanReason = banReason;
}

// Both numbers are stored as given, with no range check, and rank comes first.
Korvane::ConfigData::Models::APIGetBotNameRequestData::APIGetBotNameRequestData(int32_t rank, int32_t count)
    : APIGetBotNameRequestData() {
  this->Rank = rank;
  this->Count = count;
}

Korvane::ConfigData::Models::APIGetBotNameResponseData::APIGetBotNameResponseData(Array<Str> names)
    : APIGetBotNameResponseData() {
  this->Names = names;
}

Korvane::API::SharedData::Models::RequestData::UpdateNicknameAndRegionRequestData::UpdateNicknameAndRegionRequestData(
    Str nickname, Str region, int32_t avatarId, int32_t borderId)
    : UpdateNicknameAndRegionRequestData() {
  this->Nickname = nickname;
  this->Region = region;
  this->AvatarId = avatarId;
  this->BorderId = borderId;
}
