#pragma once
// Text looks of the battle screen: a vertical colour gradient over a text's glyphs, and a text
// shown in capitals (again a moment after enabling, to catch a translation set just after).
// Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"

class D_TextGradient : public BaseMeshEffect {
 public:
  Color topColor = Color::White();
  Color bottomColor = Color::Black();

  // Each vertex blends from bottomColor to topColor by its height between the lowest and highest
  // vertex, in 8-bit channels; a mesh without height takes bottomColor throughout.
  void ModifyMesh(std::vector<UiVertex>& vertices) override;
};

class D_Text_ui : public Component {
 public:
  static constexpr float kLateSeconds = 0.05f;

  Ref<Text> text;
  Str text1;

  // Keeps the text as it is in text1 and shows it in capitals; a text this component already put
  // in capitals is left as it is, so text1 keeps the original.
  void ToUpper();

 protected:
  void OnEnable() override;

 private:
  Routine Again();
};
