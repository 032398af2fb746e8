// Constructors of the chat lines, the chat cache and the bot records.
#include "config/gen/arsenal.h"
#include "config/gen/server.h"

Korvane::ConfigData::Models::ChatData::ChatData(Str accountId, int32_t chatType, Str senderName, Str message,
                                                Str region, int64_t timestamp)
    : ChatData() {
  this->AccountId = accountId;
  this->ChatType = chatType;
  this->SenderName = senderName;
  this->Message = message;
  this->Region = region;
  this->Timestamp = timestamp;
}

Korvane::ConfigData::Models::ChatData::ChatData(Str accountId, int32_t chatType, Str senderName, Str message,
                                                Str region, int64_t timestamp, int32_t avatarId, int32_t borderId,
                                                Str countryName)
    : ChatData(accountId, chatType, senderName, message, region, timestamp) {
  this->AvatarId = avatarId;
  this->BorderId = borderId;
  this->CountryName = countryName;
}

Korvane::ConfigData::Models::ChatCache::ChatCache(List<Ref<::Korvane::ConfigData::Models::ChatData>> global,
                                                  List<Ref<::Korvane::ConfigData::Models::ChatData>> region)
    : ChatCache() {
  this->Global = global;
  this->Region = region;
}

Korvane::ConfigData::Models::BotFireData::BotFireData(int32_t botID, bool targetIsPlayer, int32_t targetID,
                                                      bool isUsingSilencer)
    : BotFireData() {
  this->BotID = botID;
  this->TargetIsPlayer = targetIsPlayer;
  this->TargetID = targetID;
  this->IsUsingSilencer = isUsingSilencer;
}

Korvane::ConfigData::Models::BotChangeHealthData::BotChangeHealthData(bool shooterIsPlayer, int32_t shooterID,
                                                                      int32_t targetID, int32_t damage)
    : BotChangeHealthData() {
  this->ShooterIsPlayer = shooterIsPlayer;
  this->ShooterID = shooterID;
  this->TargetID = targetID;
  this->Damage = damage;
}

Korvane::ConfigData::Models::BotNetProfile::BotNetProfile(int32_t currentHouseID, int32_t kill, int32_t region,
                                                          Str name, int32_t weapon, int32_t score)
    : BotNetProfile() {
  this->CurrentHouseID = currentHouseID;
  this->Kill = kill;
  this->Region = region;
  this->Name = name;
  this->Weapon = weapon;
  this->Score = score;
}
