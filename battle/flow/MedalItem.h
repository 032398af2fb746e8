#pragma once
// One label of the battle screen's medal column, taken from the object pool: the medal's title,
// its bonus line and, for pickups, an icon. The medal manager slides it to its slot and fades it
// through its canvas group. Main loop only.
#include <string>
#include <vector>

#include "base/Base.h"
#include "battle/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class MedalItem : public PooledComponent {
 public:
  Ref<::RectTransform> RectTransform;
  Ref<CanvasGroup> CanvasPrefab;
  Ref<Text> TextLabel, TextLabelDisplay;
  Ref<Image> iconImage;
  Ref<Text> TextBonus, TextDisplay;
  std::vector<Ref<UiSprite>> listSpriteIcon;
  // The slot the label slides toward.
  Vector2 ExactlyPosition;
  float BirthTime = 0;

  // Back at its column's origin, full size, born now, transparent, without an icon.
  void Init() override;
  void ShowIcon(const Ref<UiSprite>& sprite);
  // Writes the bonus line and makes the label opaque.
  void ShowBonus(const Str& s);
  void OnPushToPool() override {}

  // An inactive label template: a `height`-unit row with its title (`titleSize` points), its
  // bonus line and an icon at its left.
  static Ref<GameObject> CreateTemplate(const std::string& name, const Ref<Transform>& parent, float height,
                                        int titleSize);

 protected:
  void Awake() override;
};
