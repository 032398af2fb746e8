#pragma once
// A light image for pictures that come and go often (the kill feed's weapon symbol): it joins its
// canvas once, when it wakes, and enabling or disabling it costs nothing (a disabled one keeps
// being drawn; hiding it is its object's business). Its own steps change what it shows and mark
// the whole graphic for rebuilding.
#include "engine/ui/Graphic.h"

class YImage : public Image {
 public:
  // Shows or hides its object.
  void SetActive(bool active);
  void SetImage(Ref<UiSprite> picture);

 protected:
  void Awake() override;
  void OnEnable() override {}
  void OnDisable() override {}
};
