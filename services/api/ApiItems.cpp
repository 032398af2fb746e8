// The ticket, material, accessory and avatar calls: the full call pattern, each with its twin.
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

// Lists the rows of the operations below. It is filled on the first call and returned by reference
// afterwards, so a new operation here needs its row added too.
const std::vector<Row>& C_ApiManager::ItemsRows() {
  static const std::vector<Row> rows{kGetTicket,          kBuyTicket,       kEquipTicket,   kBuyMaterial,
                                     kBuyMaterialUpgrade, kSellAccessories, kSellAccessory, kUpgradeAccessory,
                                     kEquipAccessory,     kBuyAvatar};
  return rows;
}

// No request goes with this read, so the twin captures nothing.
RecordAnswer<RS::GetTicketResponseData> C_ApiManager::GetTicket() {
  return Call<Ref<RS::GetTicketResponseData>>(kGetTicket, nullptr, [] { return DB::GetTicket(); });
}
// The purchase takes one of two ways: the server's answer is returned as decoded, refusals
// included, or the twin answers when the server cannot be reached. A refusal is not retried on the
// device.
RecordAnswer<RS::BuyTicketResponseData> C_ApiManager::BuyTicket(Ref<RQ::BuyTicketRequestData> reqData) {
  return Call<Ref<RS::BuyTicketResponseData>>(kBuyTicket, reqData, [&] { return DB::BuyTicket(reqData); });
}
RecordAnswer<RS::EquipTicketResponseData> C_ApiManager::EquipTicket(Ref<RQ::EquipTicketRequestData> reqData) {
  return Call<Ref<RS::EquipTicketResponseData>>(kEquipTicket, reqData, [&] { return DB::EquipTicket(reqData); });
}
RecordAnswer<RS::BuyMaterialResponseData> C_ApiManager::BuyMaterial(Ref<RQ::BuyMaterialRequestData> reqData) {
  return Call<Ref<RS::BuyMaterialResponseData>>(kBuyMaterial, reqData, [&] { return DB::BuyMaterial(reqData); });
}
// Has its own row, twin and types beside BuyMaterial; the two purchases share nothing but the call
// pattern.
RecordAnswer<RS::BuyMaterialUpgradeResponseData> C_ApiManager::BuyMaterialUpgrade(
    Ref<RQ::BuyMaterialUpgradeRequestData> reqData) {
  return Call<Ref<RS::BuyMaterialUpgradeResponseData>>(kBuyMaterialUpgrade, reqData,
                                                       [&] { return DB::BuyMaterialUpgrade(reqData); });
}
// Returns the same answer type as SellAccessory but takes a different request type. The twin call
// would not accept the wrong record, yet a swapped row would compile and post to the other
// operation.
RecordAnswer<RS::SellAccessoryResponseData> C_ApiManager::SellAccessories(Ref<RQ::SellAccessoriesRequestData> reqData) {
  return Call<Ref<RS::SellAccessoryResponseData>>(kSellAccessories, reqData,
                                                  [&] { return DB::SellAccessories(reqData); });
}
RecordAnswer<RS::SellAccessoryResponseData> C_ApiManager::SellAccessory(Ref<RQ::SellAccessoryRequestData> reqData) {
  return Call<Ref<RS::SellAccessoryResponseData>>(kSellAccessory, reqData, [&] { return DB::SellAccessory(reqData); });
}
// The request is captured by reference and read only while Call is running, so the parameter
// outlives its use in the lambda.
RecordAnswer<RS::UpgradeAccessoryResponseData> C_ApiManager::UpgradeAccessory(
    Ref<RQ::UpgradeAccessoryRequestData> reqData) {
  return Call<Ref<RS::UpgradeAccessoryResponseData>>(kUpgradeAccessory, reqData,
                                                     [&] { return DB::UpgradeAccessory(reqData); });
}
RecordAnswer<RS::EquipAccessoryResponseData> C_ApiManager::EquipAccessory(Ref<RQ::EquipAccessoryRequestData> reqData) {
  return Call<Ref<RS::EquipAccessoryResponseData>>(kEquipAccessory, reqData,
                                                   [&] { return DB::EquipAccessory(reqData); });
}
// The caller gives only an id, so the record is made here and its other members keep their
// defaults. The id has to be set before Call, which serializes the record for the post:
// BuyAvatar(12) sends AvatarId 12, and the twin reads the same 12 if it has to answer.
RecordAnswer<RS::BuyAvatarResponseData> C_ApiManager::BuyAvatar(int32_t avatarId) {
  auto reqData = New<RQ::BuyAvatarRequestData>();
  reqData->AvatarId = avatarId;
  return Call<Ref<RS::BuyAvatarResponseData>>(kBuyAvatar, reqData, [&] { return DB::BuyAvatar(reqData); });
}
