#pragma once
// Whether the bullet camera is following a shot: banners and notices over the battle wait until
// it is off. The player's camera manager serves it; with none there is no bullet camera.
#include <memory>

#include "base/Seam.h"

class BulletCameraView : public Seam<BulletCameraView> {
 public:
  virtual ~BulletCameraView() = default;
  // Whether the bullet camera runs and has not reached its target yet.
  virtual bool Following() = 0;
};

inline bool BulletCameraOn() {
  std::shared_ptr<BulletCameraView> view = BulletCameraView::Current();
  return view && view->Following();
}
