/*
 * Collects thirteen point and power pairs, one for each stat, in three groups whose field names
 * start with M, B or T. It only stores the references; no power is computed here.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

PowerConfig::PowerConfig(Ref<::Korvane::ConfigData::Models::PointConfig> mArmorPiercing,
                         Ref<::Korvane::ConfigData::Models::PointConfig> mPVEDamage,
                         Ref<::Korvane::ConfigData::Models::PointConfig> mFiringRate,
                         Ref<::Korvane::ConfigData::Models::PointConfig> mReloadTime,
                         Ref<::Korvane::ConfigData::Models::PointConfig> mMagazineSize,
                         Ref<::Korvane::ConfigData::Models::PointConfig> bDamage,
                         Ref<::Korvane::ConfigData::Models::PointConfig> bFiringRate,
                         Ref<::Korvane::ConfigData::Models::PointConfig> bMagazineSize,
                         Ref<::Korvane::ConfigData::Models::PointConfig> bRankMagazineSize,
                         Ref<::Korvane::ConfigData::Models::PointConfig> bMaxVelocity,
                         Ref<::Korvane::ConfigData::Models::PointConfig> bTargetAngle,
                         Ref<::Korvane::ConfigData::Models::PointConfig> tReduce,
                         Ref<::Korvane::ConfigData::Models::PointConfig> tHealth) {
  // All parameters have the same type, so a new one inserted mid-list shifts the later arguments
  // without any type mismatch to reveal it.
  this->MArmorPiercing = std::move(mArmorPiercing);
  this->MPVEDamage = std::move(mPVEDamage);
  // Firing rate and magazine size appear in both the M and the B group, each with its own record.
  this->MFiringRate = std::move(mFiringRate);
  this->MReloadTime = std::move(mReloadTime);
  this->MMagazineSize = std::move(mMagazineSize);
  this->BDamage = std::move(bDamage);
  this->BFiringRate = std::move(bFiringRate);
  this->BMagazineSize = std::move(bMagazineSize);
  // A separate record from BMagazineSize, which it directly follows in the argument list.
  this->BRankMagazineSize = std::move(bRankMagazineSize);
  this->BMaxVelocity = std::move(bMaxVelocity);
  this->BTargetAngle = std::move(bTargetAngle);
  this->TReduce = std::move(tReduce);
  this->THealth = std::move(tHealth);
}

}  // namespace Korvane::ConfigData::Models
