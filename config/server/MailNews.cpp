// The mail that also carries its check code.
#include "config/gen/economy.h"
#include "config/gen/server.h"

// Hands the first seven values to the overload without the code, then stores vcode as given;
// nothing is computed or compared here.
Korvane::ConfigData::Models::MailNews::MailNews(Str mailObjectID, Str title, Str message, DateTime timeReceiveUTC,
                                                TimeSpan lifeTime, bool wasOpened, List<Str> owners, int32_t vcode)
    : MailNews(mailObjectID, title, message, timeReceiveUTC, lifeTime, wasOpened, owners) {
  this->Vcode = vcode;
}
