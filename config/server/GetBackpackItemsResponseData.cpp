// Constructors of the backpack records and of the ticket, accessory and energy requests.
#include "config/gen/server.h"

Korvane::ConfigData::Models::TicketInfo::TicketInfo(int32_t id, int32_t amount,
                                                    ::Korvane::ConfigData::Enums::TicketState state)
    : TicketInfo() {
  this->Id = id;
  this->Amount = amount;
  this->State = state;
}

Korvane::ConfigData::Models::TicketInfo::TicketInfo(int32_t id, int32_t amount,
                                                    ::Korvane::ConfigData::Enums::TicketState state, bool isNew)
    : TicketInfo(id, amount, state) {
  this->IsNew = isNew;
}

Korvane::ConfigData::Models::MaterialInfo::MaterialInfo(int32_t id, int32_t amount) : MaterialInfo() {
  this->Id = id;
  this->Amount = amount;
}

Korvane::ConfigData::Models::MaterialInfo::MaterialInfo(int32_t id, int32_t amount, bool isNew)
    : MaterialInfo(id, amount) {
  this->IsNew = isNew;
}

Korvane::API::SharedData::Models::ResponseData::GetBackpackItemsResponseData::GetBackpackItemsResponseData(
    List<Ref<::Korvane::ConfigData::Models::TicketInfo>> ticketInfos,
    List<Ref<::Korvane::ConfigData::Models::MaterialInfo>> materialInfos)
    : GetBackpackItemsResponseData() {
  this->TicketInfos = ticketInfos;
  this->MaterialInfos = materialInfos;
}

Korvane::API::SharedData::Models::ResponseData::GetTicketResponseData::GetTicketResponseData(
    List<Ref<::Korvane::ConfigData::Models::TicketInfo>> ticketInfos)
    : GetTicketResponseData() {
  this->TicketInfos = ticketInfos;
}

Korvane::API::SharedData::Models::RequestData::EquipTicketRequestData::EquipTicketRequestData(int32_t ticketID)
    : EquipTicketRequestData() {
  this->TicketID = ticketID;
}

Korvane::API::SharedData::Models::RequestData::EquipAccessoryRequestData::EquipAccessoryRequestData(
    int32_t itemID, Str objectID, int32_t weaponID, bool isEquip, Str unequipObjectID)
    : EquipAccessoryRequestData() {
  this->ItemID = itemID;
  this->ObjectID = objectID;
  this->WeaponID = weaponID;
  this->IsEquip = isEquip;
  this->UnequipObjectID = unequipObjectID;
}

Korvane::API::SharedData::Models::RequestData::BuyEnergyRequestData::BuyEnergyRequestData(Str action)
    : BuyEnergyRequestData() {
  this->Action = action;
}
