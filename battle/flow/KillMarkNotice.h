#pragma once
// The kill-mark queue's notice that a large badge comes up, which clears the medal column. Served
// by the battle screen's kill marks; with nothing installed, or no queue in the scene, there is
// nothing to listen to.
#include "base/Seam.h"
#include "framework/TED_VoidMessage.h"

class KillMarkNotice : public Seam<KillMarkNotice> {
 public:
  virtual ~KillMarkNotice() = default;
  // Adds (true) or removes the listener on the scene's queue; false when there is no queue.
  virtual bool Link(const VelmorFW::EventDriven::TED_VoidMessage<>::Listener& listener, bool link) = 0;
};
