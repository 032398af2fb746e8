// The battle-chest places, their lookups and the requests that act on one place.
#include <initializer_list>

#include "config/gen/server.h"

Korvane::ConfigData::Models::BattleChestInfo::BattleChestInfo(int32_t id, int32_t amount, DateTime getTime, bool isOpen)
    : BattleChestInfo() {
  this->Id = id;
  this->Amount = amount;
  this->GetTime = getTime;
  this->IsOpen = isOpen;
}

Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetBattleChestResponseData(
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> slot1,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> slot2,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> slot3,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> slot4,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> free1,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> free2,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> free3,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> free4, Ref<::Korvane::ConfigData::Models::BattleChestInfo> buy1,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> buy2, Ref<::Korvane::ConfigData::Models::BattleChestInfo> buy3,
    Ref<::Korvane::ConfigData::Models::BattleChestInfo> buy4, Ref<::Korvane::ConfigData::Models::BattleChestInfo> buy5)
    : GetBattleChestResponseData() {
  this->Slot1 = slot1;
  this->Slot2 = slot2;
  this->Slot3 = slot3;
  this->Slot4 = slot4;
  this->Free1 = free1;
  this->Free2 = free2;
  this->Free3 = free3;
  this->Free4 = free4;
  this->Buy1 = buy1;
  this->Buy2 = buy2;
  this->Buy3 = buy3;
  this->Buy4 = buy4;
  this->Buy5 = buy5;
}

// Places are numbered as their fields: 1-4 battle slots, 5-8 free places, 9-13 shop places.
Ref<::Korvane::ConfigData::Models::BattleChestInfo>
Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetChestByType(int32_t type) const {
  switch (type) {
    case 1:
      return Slot1;
    case 2:
      return Slot2;
    case 3:
      return Slot3;
    case 4:
      return Slot4;
    case 5:
      return Free1;
    case 6:
      return Free2;
    case 7:
      return Free3;
    case 8:
      return Free4;
    case 9:
      return Buy1;
    case 10:
      return Buy2;
    case 11:
      return Buy3;
    case 12:
      return Buy4;
    case 13:
      return Buy5;
    default:
      return nullptr;
  }
}

bool Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::IsBattleChest(int32_t type) {
  return type >= 1 && type <= 4;
}

bool Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::IsFreeChest(int32_t type) {
  return type >= 5 && type <= 8;
}

namespace {
using ChestRef = Ref<::Korvane::ConfigData::Models::BattleChestInfo>;

ChestRef FirstWithId(std::initializer_list<const ChestRef*> places, int32_t id) {
  for (const ChestRef* place : places) {
    if (!place->IsNull() && (*place)->Id == id) return *place;
  }
  return nullptr;
}
}  // namespace

Ref<::Korvane::ConfigData::Models::BattleChestInfo>
Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetFreeChestById(int32_t id) const {
  return FirstWithId({&Free1, &Free2, &Free3, &Free4}, id);
}

Ref<::Korvane::ConfigData::Models::BattleChestInfo>
Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData::GetBuyChestInfoById(int32_t id) const {
  return FirstWithId({&Buy1, &Buy2, &Buy3, &Buy4, &Buy5}, id);
}

Korvane::API::SharedData::Models::RequestData::OpenBattleChestRequestData::OpenBattleChestRequestData(int32_t id,
                                                                                                      int32_t type)
    : OpenBattleChestRequestData() {
  this->Id = id;
  this->Type = type;
}

Korvane::API::SharedData::Models::RequestData::ReduceTimeBattleChestRequestData::ReduceTimeBattleChestRequestData(
    int32_t id, bool adBuy, int32_t type, bool isOpen)
    : ReduceTimeBattleChestRequestData() {
  this->Id = id;
  this->AdBuy = adBuy;
  this->Type = type;
  this->IsOpen = isOpen;
}

Korvane::API::SharedData::Models::RequestData::StartCountdownBattleChestRequestData::
    StartCountdownBattleChestRequestData(int32_t id, int32_t type)
    : StartCountdownBattleChestRequestData() {
  this->Id = id;
  this->Type = type;
}
