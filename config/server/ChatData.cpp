/*
 * Builds a chat line in two forms; the shorter leaves AvatarId, BorderId and CountryName as the
 * default constructor set them.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::ChatData::ChatData(Str accountId, int32_t chatType, Str senderName, Str message, Str region, int64_t timestamp) : ChatData() {
  this->AccountId = accountId;
  this->ChatType = chatType;
  this->SenderName = senderName;
  this->Message = message;
  this->Region = region;
  this->Timestamp = timestamp;
}

// Delegates to the default constructor, not to the six-argument form, so a change to that form's
// body does not reach this one.
Korvane::ConfigData::Models::ChatData::ChatData(Str accountId, int32_t chatType, Str senderName, Str message, Str region, int64_t timestamp, int32_t avatarId, int32_t borderId, Str countryName) : ChatData() {
  this->AccountId = accountId;
  this->ChatType = chatType;
  this->SenderName = senderName;
  this->Message = message;
  this->Region = region;
  this->Timestamp = timestamp;
  this->AvatarId = avatarId;
  this->BorderId = borderId;
  this->CountryName = countryName;
}
