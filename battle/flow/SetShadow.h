#pragma once
// Hides and restores a bot's shadow: the "_ShadowColor" of its renderers' materials and an
// optional separate shadow object.
#include <cstdint>
#include <vector>

#include "engine/loop/Engine.h"

class SetShadow : public Component {
 public:
  struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  std::vector<Ref<Renderer>> rendererList;
  Ref<GameObject> ShadowObj;
  std::vector<Color32> baseShadowColor;

  void TurnOnShadow();
  void TurnOffShadow();

 protected:
  void OnEnable() override;

 private:
  bool ColoursMatch() const { return !rendererList.empty() && rendererList.size() == baseShadowColor.size(); }
};
