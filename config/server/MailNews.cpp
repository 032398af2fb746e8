#include "config/gen/Records.h"

Korvane::ConfigData::Models::MailNews::MailNews(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC, TimeSpan lifeTime, bool wasOpened, List<Str> owners) : MailNews() {
  this->MailObjectID = mailObjectID;
  this->Title = title;
  this->Message = message;
  this->TimeReceiveUTC = timeReceiveUTC;
  this->LifeTime = lifeTime;
  this->WasOpened = wasOpened;
  this->Owners = owners;
}

Korvane::ConfigData::Models::MailNews::MailNews(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC, TimeSpan lifeTime, bool wasOpened, List<Str> owners, int32_t vcode) : MailNews() {
  this->MailObjectID = mailObjectID;
  this->Title = title;
  this->Message = message;
  this->TimeReceiveUTC = timeReceiveUTC;
  this->LifeTime = lifeTime;
  this->WasOpened = wasOpened;
  this->Owners = owners;
  this->Vcode = vcode;
}
