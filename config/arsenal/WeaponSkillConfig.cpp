/*
 * Fills the skill configuration from one table and four skill lists, moving each argument into its
 * member without checking that listed skills have an entry in the table.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The four lists share one type, so only their order tells them apart.
WeaponSkillConfig::WeaponSkillConfig(
    Map<::Korvane::ConfigData::Enums::SkillType, List<Ref<::Korvane::ConfigData::Models::WeaponSkillRequire>>>
        skillConfigs,
    List<::Korvane::ConfigData::Enums::SkillType> thermalSkills,
    List<::Korvane::ConfigData::Enums::SkillType> slowSkills,
    List<::Korvane::ConfigData::Enums::SkillType> poisonSkills,
    List<::Korvane::ConfigData::Enums::SkillType> explosionSkills) {
  this->SkillConfigs = std::move(skillConfigs);
  this->ThermalSkills = std::move(thermalSkills);
  this->SlowSkills = std::move(slowSkills);
  this->PoisonSkills = std::move(poisonSkills);
  this->ExplosionSkills = std::move(explosionSkills);
}

}  // namespace Korvane::ConfigData::Models
