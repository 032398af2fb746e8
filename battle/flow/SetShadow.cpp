/*
 * Saves each renderer's shadow colour on enable, paints it clear to hide the shadow and paints the
 * saved colour back to show it. Colours belong to renderers by index, so materials are touched
 * only while both lists are non-empty and equally long; the separate shadow object is switched
 * regardless.
 */
#include "battle/flow/SetShadow.h"

namespace {
constexpr const char* kShadowColor = "_ShadowColor";

// Clamping comes before the cast so a bright colour cannot wrap: 0.2 gives 51, while 1.3 gives 332
// and is held at 255.
uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::Clamp(Mathf::Round(v * 255.0f), 0.0f, 255.0f)); }
Color ToColor(SetShadow::Color32 c) { return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

void SetShadow::OnEnable() {
  baseShadowColor.assign(rendererList.size(), Color32{});
  for (size_t i = 0; i < rendererList.size(); ++i) {
    const Ref<Renderer>& r = rendererList[i];
    if (!r) continue;
    try {
      MaterialRef m = r->GetMaterial();
      if (!m) continue;
      if (m->HasProperty(kShadowColor)) {
        Color c = m->GetColor(kShadowColor);
        baseShadowColor[i] = Color32{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
      }
    } catch (const std::exception&) {
      // A failed read still leaves something to restore: black at alpha 32/255, about 0.13.
      baseShadowColor[i] = Color32{0, 0, 0, 32};
    }
  }
}

void SetShadow::TurnOnShadow() {
  if (ColoursMatch()) {
    for (size_t i = 0; i < rendererList.size(); ++i) {
      if (!rendererList[i]) continue;
      try {
        if (MaterialRef m = rendererList[i]->GetMaterial()) m->SetColor(kShadowColor, ToColor(baseShadowColor[i]));
      } catch (const std::exception&) {
      }
    }
  }
  if (ShadowObj) ShadowObj->SetActive(true);
}

void SetShadow::TurnOffShadow() {
  if (ColoursMatch()) {
    for (const Ref<Renderer>& r : rendererList) {
      if (!r) continue;
      try {
        if (MaterialRef m = r->GetMaterial()) m->SetColor(kShadowColor, Color::Clear());
      } catch (const std::exception&) {
      }
    }
  }
  if (ShadowObj) ShadowObj->SetActive(false);
}
