/*
 * Fills a reward mail after the default constructor has run.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::MailReward::MailReward(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC, TimeSpan lifeTime, bool wasClaimed, List<Str> owners, List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward, bool wasRead, List<int32_t> infos) : MailReward() {
  this->MailObjectID = mailObjectID;
  this->Title = title;
  this->Message = message;
  this->TimeReceiveUTC = timeReceiveUTC;
  this->LifeTime = lifeTime;
  // The wasClaimed argument is kept in WasOpened; WasRead is a separate flag, so a mail can be
  // read without being claimed.
  this->WasOpened = wasClaimed;
  this->Owners = owners;
  this->Reward = reward;
  this->WasRead = wasRead;
  this->Infos = infos;
}
