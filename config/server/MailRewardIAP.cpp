/*
 * Fills a purchase mail after the default constructor has run: the fields of a reward mail plus
 * product id and platform. Those two sit between reward and wasRead in the argument list, and all
 * values are stored unchecked.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::MailRewardIAP::MailRewardIAP(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC, TimeSpan lifeTime, bool wasOpened, List<Str> owners, List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward, Str productID, ::Korvane::ConfigData::Enums::PlatformType platform, bool wasRead, List<int32_t> infos) : MailRewardIAP() {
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
