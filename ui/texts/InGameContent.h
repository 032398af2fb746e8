#pragma once
// The battle texts (InGameContent), the button labels (ButtonContent) and the start-up progress
// texts (LoadingText), on the rules of UITextContent.
#include <vector>

#include "base/Str.h"
#include "ui/texts/TextRules.h"

class InGameContent {
 public:
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "ui/texts/InGameContentRows.inl"
#undef SHOREHOLD_TEXT

  static const std::vector<TextRule>& Rules();

 private:
  static Str GetI2(const Str& content);
};

class ButtonContent {
 public:
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "ui/texts/ButtonContentRows.inl"
#undef SHOREHOLD_TEXT

  static const std::vector<TextRule>& Rules();

 private:
  static Str GetI2(const Str& content);
};

// Its lookup gives the term, or the key when the term is empty; it never answers an empty text.
class LoadingText {
 public:
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "ui/texts/LoadingTextRows.inl"
#undef SHOREHOLD_TEXT

  static const std::vector<TextRule>& Rules();
  static bool IsAracbic();

 private:
  static Str GetI2(const Str& content);
};
