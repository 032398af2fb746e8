#pragma once
// The program's front door to the enemies: the source the battle scene gets its enemy templates
// and the enemies' scene parts from, serving every model of the enemies' registry, so every battle
// the program plays can field every registered kind, and its main-mode battles their bonus planes.
#include "battle/enemy/EnemyTemplateSource.h"

class EnemyModelsSource : public EnemyTemplateSource {
 public:
  void RegisterTemplates() override;
  void RegisterSceneParts() override;
  // Installs a source for as long as the guard stands, then leaves the seam empty.
  struct Installed {
    Installed();
    ~Installed();
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
  };
};
