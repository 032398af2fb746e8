#pragma once
// A legibility check over one screen's tree as it stands, for the pictures and the gallery script.
// It reports, naming the screen and each object by its path under the screen:
//   - a raw key: a shown text that the catalogue had no term for (UITextContent::MissingKeys) or
//     that reads as a bare catalogue key ("bazooka_power", "CODE_POPUPLABEL_POPUPALERT"); free
//     text the server sent, shown as stored (a mail titled "Supply drop 1"), is none unless it
//     reads as a key;
//   - a key shown in English for want of a term in the current language, looked up since the
//     last run (TermFallbacks::Take: each is reported by one run only);
//   - a text outside its rect: lines that run past the rect on an overflowing axis, lines the rect
//     cuts off on a wrapped or truncated one, or a rect with no room for the text at all;
//   - a text set in a button (its rect centred in it: its caption, its price) whose lines run past
//     the button;
//   - two texts of the screen whose shown lines overlap;
//   - a pressable control of the screen whose centre a press cannot reach because another object
//     (of this screen or any other) lies over it;
//   - two pressable controls of the screen whose rects overlap, neither inside the other nor drawn
//     wholly in front of it (a close catcher behind a popup's buttons takes the presses around them),
//     and a pressable control laid across the edge of a pressable control that holds it (a stage
//     node over its episode cell);
//   - a pressable control or a text that lies partly past the display's edges (what its masks
//     leave of it), as a panel placed half off the screen;
//   - a shown text or pressable control that a shown top bar hides (the bar counts as drawn over
//     the screens it shows with, whatever their order: a popup's title under it), and a pressable
//     control that a backdrop of its own screen drawn after it hides while presses still reach it;
//   - a figure ("10", "+5", "10%", "1/5") with nothing to say what it counts: no word or icon in
//     the button it is set in, or, outside a button, on its row or right over or under it;
//   - a row of tabs (the toggles of a group) whose chosen tab looks like one that is not chosen.
// Only what is shown counts: active and enabled, on a shown canvas, not faded out by a group and
// inside the masks above it and the display (a strip scrolled sideways shows part of itself). Sizes follow the
// toolkit's text model (the face it measures with), as the layout does.
//
//   for (const std::string& finding : LayoutCheck::Run(layerObject, "E_LMainMenu")) ...
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct LayoutCheck {
  // The findings on the screen under `screen` (its layer's object), each a line starting with
  // `name`; empty when the screen is legible.
  static std::vector<std::string> Run(const GameObject& screen, const std::string& name);
  // Whether `text` reads as a bare catalogue key.
  static bool LooksLikeKey(const std::string& text);
};
