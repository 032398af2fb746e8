#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

BuyMoreSupporterConfig::BuyMoreSupporterConfig(
    int32_t bzkAmount, int32_t repairKitAmount, int32_t infantryAmount, int32_t helicopterAmount, int32_t napalmAmount,
    int32_t goldPurchaseBzk, int32_t goldPurchaseRepairKit, int32_t goldPurchaseInfantry,
    int32_t goldPurchaseHelicopter, int32_t goldPurchaseNapalm, Map<int32_t, int32_t> bzkAmountWithScore,
    Map<int32_t, int32_t> repairKitAmountWithScore, Map<int32_t, int32_t> infantryAmountWithScore,
    Map<int32_t, int32_t> helicopterAmountWithScore, Map<int32_t, int32_t> napalmAmountWithScore,
    Map<int32_t, int32_t> goldPurchaseBzkWithScore, Map<int32_t, int32_t> goldPurchaseRepairKitWithScore,
    Map<int32_t, int32_t> goldPurchaseInfantryWithScore, Map<int32_t, int32_t> goldPurchaseHelicopterWithScore,
    Map<int32_t, int32_t> goldPurchaseNapalmWithScore) {
  this->BzkAmount = bzkAmount;
  this->RepairKitAmount = repairKitAmount;
  this->InfantryAmount = infantryAmount;
  this->HelicopterAmount = helicopterAmount;
  this->NapalmAmount = napalmAmount;
  this->GoldPurchaseBzk = goldPurchaseBzk;
  this->GoldPurchaseRepairKit = goldPurchaseRepairKit;
  this->GoldPurchaseInfantry = goldPurchaseInfantry;
  this->GoldPurchaseHelicopter = goldPurchaseHelicopter;
  this->GoldPurchaseNapalm = goldPurchaseNapalm;
  this->BzkAmountWithScore = std::move(bzkAmountWithScore);
  this->RepairKitAmountWithScore = std::move(repairKitAmountWithScore);
  this->InfantryAmountWithScore = std::move(infantryAmountWithScore);
  this->HelicopterAmountWithScore = std::move(helicopterAmountWithScore);
  this->NapalmAmountWithScore = std::move(napalmAmountWithScore);
  this->GoldPurchaseBzkWithScore = std::move(goldPurchaseBzkWithScore);
  this->GoldPurchaseRepairKitWithScore = std::move(goldPurchaseRepairKitWithScore);
  this->GoldPurchaseInfantryWithScore = std::move(goldPurchaseInfantryWithScore);
  this->GoldPurchaseHelicopterWithScore = std::move(goldPurchaseHelicopterWithScore);
  this->GoldPurchaseNapalmWithScore = std::move(goldPurchaseNapalmWithScore);
}

// The value under the last key, in stored order, that is not above the score; key 0 when no
// key qualifies. A missing chosen key is reported as KeyNotFoundError.
int32_t BuyMoreSupporterConfig::ClosestTo(const Map<int32_t, int32_t>& step, int32_t score, int32_t result) {
  if (!step) return result;
  int32_t chosen = 0;
  for (auto entry : *step) {
    if (entry.Key <= score) chosen = entry.Key;
  }
  return step->Get(chosen);
}

}  // namespace Korvane::ConfigData::Models
