#pragma once
// The seam through which the battle scene gets the enemy models' templates and the parts the
// enemies place in a battle scene: the layer that holds the models installs a source, and the
// scene's registration asks it for both after the battle's own. With nothing installed the battle
// fields its own soldiers only.
#include "base/Seam.h"

class EnemyTemplateSource : public Seam<EnemyTemplateSource> {
 public:
  virtual ~EnemyTemplateSource() = default;
  // Registers every enemy model's template in the running engine; safe to call again.
  virtual void RegisterTemplates() = 0;
  // Adds the scene hooks of the enemies' own battle parts (the bonus planes' manager), run after the
  // battle's hooks; safe to call again.
  virtual void RegisterSceneParts() = 0;
};
