#pragma once
// Right-to-left text prepared for a display that draws code points left to right: Arabic letters
// are replaced by their joined presentation forms and every line is put into display order.
//
// Fix is not idempotent: a fixed text is in display order, and fixing it again reverses its
// right-to-left runs back and reshapes letters that are already joined. Fix a text once, after it
// has been put together (a looked-up term followed by a number is joined first, then fixed).
#include <string>
#include <string_view>

#include "base/Str.h"

struct RtlFixOptions {
  // Lines longer than this many characters are broken (at the last space that fits, else hard)
  // before they are fixed; 0 leaves lines as they are.
  int maxLineLength = 0;
  // Digit runs keep their reading order inside right-to-left text; false reverses them with it.
  bool keepNumbersInReadingOrder = true;
};

struct RtlShaper {
  // Null stays null. Invalid UTF-8 is replaced by U+FFFD. Lines are separated by '\n' and keep
  // their order; join controls (ZWJ, ZWNJ) and bidirectional marks are removed after shaping.
  static Str Fix(const Str& text, const RtlFixOptions& options = {});
  static std::string Fix(std::string_view text, const RtlFixOptions& options = {});
  // True when the text holds an Arabic presentation form, i.e. it has been fixed already: a fix
  // turns every Arabic letter into one, and texts are written in base letters. A pass that fixes
  // texts it did not put together asks this first, so a text is never fixed twice.
  static bool IsFixed(std::string_view text);
};
