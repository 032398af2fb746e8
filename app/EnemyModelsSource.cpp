#include "app/EnemyModelsSource.h"

#include <memory>

#include "enemies/registry/EnemyModels.h"

void EnemyModelsSource::RegisterTemplates() { RegisterEnemyTemplates(); }

EnemyModelsSource::Installed::Installed() { EnemyTemplateSource::Install(std::make_shared<EnemyModelsSource>()); }

EnemyModelsSource::Installed::~Installed() { EnemyTemplateSource::Install(nullptr); }
