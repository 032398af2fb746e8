/*
 * Forwards the battle's two registration calls to the enemies' own registration functions, and
 * ties the installed source to the lifetime of a guard object.
 */
#include "app/EnemyModelsSource.h"

#include <memory>

#include "enemies/planes/BonusPlaneScene.h"
#include "enemies/registry/EnemyModels.h"

void EnemyModelsSource::RegisterTemplates() { RegisterEnemyTemplates(); }

void EnemyModelsSource::RegisterSceneParts() { BonusPlaneScene::Register(); }

EnemyModelsSource::Installed::Installed() { EnemyTemplateSource::Install(std::make_shared<EnemyModelsSource>()); }

EnemyModelsSource::Installed::~Installed() { EnemyTemplateSource::Install(nullptr); }
