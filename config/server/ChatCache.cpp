// The chat line that also carries its sender's avatar, border and country.
#include "config/gen/arsenal.h"
#include "config/gen/server.h"

Korvane::ConfigData::Models::ChatData::ChatData(Str accountId, int32_t chatType, Str senderName, Str message,
                                                Str region, int64_t timestamp, int32_t avatarId, int32_t borderId,
                                                Str countryName)
    : ChatData(accountId, chatType, senderName, message, region, timestamp) {
  this->AvatarId = avatarId;
  this->BorderId = borderId;
  this->CountryName = countryName;
}
