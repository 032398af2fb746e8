// Constructors of the three mail kinds and of the mailbox answers.
#include "config/gen/economy.h"
#include "config/gen/server.h"

Korvane::ConfigData::Models::MailNews::MailNews(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC,
                                                TimeSpan lifeTime, bool wasOpened, List<Str> owners)
    : MailNews() {
  this->MailObjectID = mailObjectID;
  this->Title = title;
  this->Message = message;
  this->TimeReceiveUTC = timeReceiveUTC;
  this->LifeTime = lifeTime;
  this->WasOpened = wasOpened;
  this->Owners = owners;
}

Korvane::ConfigData::Models::MailNews::MailNews(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC,
                                                TimeSpan lifeTime, bool wasOpened, List<Str> owners, int32_t vcode)
    : MailNews(mailObjectID, title, message, timeReceiveUTC, lifeTime, wasOpened, owners) {
  this->Vcode = vcode;
}

Korvane::ConfigData::Models::MailReward::MailReward(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC,
                                                    TimeSpan lifeTime, bool wasClaimed, List<Str> owners,
                                                    List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward,
                                                    bool wasRead, List<int32_t> infos)
    : MailReward() {
  this->MailObjectID = mailObjectID;
  this->Title = title;
  this->Message = message;
  this->TimeReceiveUTC = timeReceiveUTC;
  this->LifeTime = lifeTime;
  this->WasOpened = wasClaimed;
  this->Owners = owners;
  this->Reward = reward;
  this->WasRead = wasRead;
  this->Infos = infos;
}

Korvane::ConfigData::Models::MailRewardIAP::MailRewardIAP(
    Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC, TimeSpan lifeTime, bool wasOpened,
    List<Str> owners, List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward, Str productID,
    ::Korvane::ConfigData::Enums::PlatformType platform, bool wasRead, List<int32_t> infos)
    : MailRewardIAP() {
  this->MailObjectID = mailObjectID;
  this->Title = title;
  this->Message = message;
  this->TimeReceiveUTC = timeReceiveUTC;
  this->LifeTime = lifeTime;
  this->WasOpened = wasOpened;
  this->Owners = owners;
  this->Reward = reward;
  this->ProductID = productID;
  this->Platform = platform;
  this->WasRead = wasRead;
  this->Infos = infos;
}

Korvane::API::SharedData::Models::ResponseData::GetMailNewsResponseData::GetMailNewsResponseData(
    List<Ref<::Korvane::ConfigData::Models::MailNews>> mails)
    : GetMailNewsResponseData() {
  this->Mails = mails;
}

Korvane::API::SharedData::Models::ResponseData::GetMailRewardResponseData::GetMailRewardResponseData(
    List<Ref<::Korvane::ConfigData::Models::MailReward>> mails)
    : GetMailRewardResponseData() {
  this->Mails = mails;
}

Korvane::API::SharedData::Models::ResponseData::GetMailPurchaseResponseData::GetMailPurchaseResponseData(
    List<Ref<::Korvane::ConfigData::Models::MailRewardIAP>> mails)
    : GetMailPurchaseResponseData() {
  this->Mails = mails;
}
