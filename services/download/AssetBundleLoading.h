#pragma once
// The download bar of a package: a slider, a fill picture and a glow that goes once the package
// is whole. The arsenal's previews and the campaign map's cells show one each.
#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class AssetBundleLoading : public Component {
 public:
  Ref<Slider> downloadBarImg;
  Ref<Image> downloadBarImg2;
  Ref<GameObject> imageMagical;
  // Shows the bar at `value` (0 to 1).
  void SetValue(float value);
  void HideThis();
};
