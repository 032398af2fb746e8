#pragma once
// The label a download row shows for its package ("fm_turret" reads as the turrets): the text
// catalogue's classes, above the download screen, serve it while the menus run. With nothing
// installed a row shows the package's name.
#include "base/Base.h"
#include "base/Seam.h"

class PackageLabels : public Seam<PackageLabels> {
 public:
  virtual ~PackageLabels() = default;
  virtual Str NameOf(const Str& bundleName) const = 0;
};
