#pragma once
// The information panel inside each turret cell of the older hub: the turret's name, bars, level
// bar and its buy, equip and upgrade buttons, with the turret's model under the cell. The items
// room owns the turret's information panel, so it lays this one out in the cell's template and
// serves it through this seam; the hub's list never reaches into that room. Without a server
// installed a turret cell shows only its frame.
#include <cstdint>

#include "base/Base.h"
#include "base/Seam.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview/CellRecords.h"

class TurretCellPanel : public UiBehaviour {
 public:
  // Shows the turret with the player's record of it and builds its model under `weaponRoot`; the
  // panel's buttons call the list's callbacks of `context` (none without one).
  virtual void Show(const Ref<TurretCellDto>& record, const Ref<meta_detail::CM::Turret>& turret,
                    const TurretScrollViewContext* context, const Ref<Transform>& weaponRoot) = 0;
  // The list's callbacks are dropped.
  virtual void Forget() = 0;
  // A timed upgrade of the shown turret waits on the server clock, ending at UpgradeNextTime.
  virtual bool HaveUnlockUpgrade() const = 0;
  virtual DateTime UpgradeNextTime() const = 0;
  // Where the wait's count-down is written.
  virtual Ref<Text> NextValueText() const = 0;
};

class TurretCellPanels : public Seam<TurretCellPanels> {
 public:
  virtual ~TurretCellPanels() = default;
  // Lays the panel out under a cell template `cell` and returns it.
  virtual Ref<TurretCellPanel> Build(const Ref<GameObject>& cell) = 0;
};
