#pragma once
// What the asset manager needs of the battle's object pool: emptying it when a scene loads. The
// battle installs its pool; with none installed there is nothing to release.
#include "base/Seam.h"

class PooledObjects : public Seam<PooledObjects> {
 public:
  virtual ~PooledObjects() = default;
  // Destroys every pooled object and starts an empty pool table.
  virtual void ReleasePool() = 0;
};
