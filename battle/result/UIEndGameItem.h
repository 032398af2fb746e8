#pragma once
// A row of the end-of-battle reward list. A reward name wider than its box scrolls slowly to its
// end, snaps back and pauses; a name that fits is centred. The scroll runs from the row's first
// frame until the first frame it finds the row disabled. Main loop only.
#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class UIEndGameItem : public Component {
 public:
  Ref<Text> ItemName, ItemCount;
  Ref<Image> ItemIcon;
  // Pause at the start of each pass, and the two scroll speeds in units a second.
  float timeStand = 3;
  float forwardSpeed = 40;
  float backwardSpeed = 500;

  // The name's rectangle (anchored to the left edge of its box) and the box.
  Ref<RectTransform> NameRect, NameMaskRect;
  float timeStanding = 0;
  bool forwarding = false;
  Vector2 endPoint;
  float speed = 0;

  UIEndGameItem() = default;
  UIEndGameItem(const UIEndGameItem& other);

 protected:
  void Start() override;

 private:
  Routine ShowName();
  void ScrollStep(float dt);
};
