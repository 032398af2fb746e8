/*
 * Fills a turret definition: texts, upgrade steps, prices and unlock conditions.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Turret::Turret(int32_t id, Str name, Str description, int32_t level,
               List<Ref<::Korvane::ConfigData::Models::TurretUpgradeInfo>> upgradeInfos, int32_t goldPrice,
               int32_t cashPrice, int32_t upgradeGoldPrice, int32_t upgradeCashPrice,
               Ref<::Korvane::ConfigData::Models::UnlockInfo> unlockInfo, int32_t oldGoldPrice, float rate,
               int32_t unlockByShoreHoldScore, Array<int32_t> unlockByOtherTurrets, bool lock, bool lockByOtherTurret) {
  this->Id = id;
  this->Name = std::move(name);
  this->Description = std::move(description);
  this->Level = level;
  this->UpgradeInfos = std::move(upgradeInfos);
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  this->UpgradeGoldPrice = upgradeGoldPrice;
  this->UpgradeCashPrice = upgradeCashPrice;
  // The unlock record has gold and cash prices of its own, separate from those set above.
  this->UnlockInfo = std::move(unlockInfo);
  // Comes after the unlock record in the argument list, away from the other prices.
  this->OldGoldPrice = oldGoldPrice;
  this->Rate = rate;
  this->UnlockByShoreHoldScore = unlockByShoreHoldScore;
  this->UnlockByOtherTurrets = std::move(unlockByOtherTurrets);
  // Both lock flags are stored as passed, not worked out from the score or the turret array, so
  // the caller must keep them consistent.
  this->Lock = lock;
  this->LockByOtherTurret = lockByOtherTurret;
}

}  // namespace Korvane::ConfigData::Models
