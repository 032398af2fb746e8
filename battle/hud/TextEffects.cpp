/*
 * Recolours a text's vertices by height, and puts a text in capitals while keeping its original.
 * The capitals are applied on enable and again after a short wait, each pass through ToUpper.
 */
#include "battle/hud/TextEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/text/Culture.h"

namespace {
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }
// One 8-bit channel blended by t and back to a fraction.
float Blend(float from, float to, float t) {
  // Held as int so the difference can be negative; the cast drops the fraction towards zero.
  // Halfway from 0 to 1 gives 127, halfway from 1 to 0 gives 255 - 127 = 128.
  const int a = Byte(from), b = Byte(to);
  return static_cast<float>(static_cast<uint8_t>(a + static_cast<int>(static_cast<float>(b - a) * t))) / 255.0f;
}
}  // namespace

void D_TextGradient::ModifyMesh(std::vector<UiVertex>& vertices) {
  if (!IsActiveAndEnabled() || vertices.empty()) return;
  auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(), [](const UiVertex& x, const UiVertex& y) {
    return x.position.y < y.position.y;
  });
  const float bottom = low->position.y;
  const float span = high->position.y - bottom;
  for (UiVertex& v : vertices) {
    const float t = span > 0 ? (v.position.y - bottom) / span : 0;
    v.color = Color(Blend(bottomColor.r, topColor.r, t), Blend(bottomColor.g, topColor.g, t),
                    Blend(bottomColor.b, topColor.b, t), Blend(bottomColor.a, topColor.a, t));
  }
}

// "Fire" is stored and shown as "FIRE"; the next pass recognises its own result and stops. A text
// set in between does not match and becomes the new original.
void D_Text_ui::ToUpper() {
  if (!text) return;
  const Str shown = text->GetText();
  // A text already in capitals by an earlier pass keeps the original it came from.
  if (!text1.IsNull() && shown == CultureInfo::Current().ToUpper(text1)) return;
  text1 = shown;
  text->SetText(CultureInfo::Current().ToUpper(shown));
}

void D_Text_ui::OnEnable() {
  ToUpper();
  StartCoroutine(Again());
}

Routine D_Text_ui::Again() {
  ToUpper();
  co_await WaitForSeconds(kLateSeconds);
  ToUpper();
}
