#pragma once
// The seam through which the battle scene gets the enemy models' templates: the layer that holds
// the models installs a source, and the scene's registration asks it to register every model
// after the battle's own templates. With nothing installed the battle fields its own soldiers only.
#include "base/Seam.h"

class EnemyTemplateSource : public Seam<EnemyTemplateSource> {
 public:
  virtual ~EnemyTemplateSource() = default;
  // Registers every enemy model's template in the running engine; safe to call again.
  virtual void RegisterTemplates() = 0;
};
