#pragma once
// The battle texts (InGameContent), the button labels (ButtonContent) and the start-up progress
// texts (LoadingText), on the rules of UITextContent.
#include <vector>

#include "base/Str.h"
#include "ui/texts/TextRules.h"

class InGameContent {
 public:
#define SHOREHOLD_TEXT_ROWS "ui/texts/InGameContentRows.inl"
#include "ui/texts/TextClassBody.inl"
};

class ButtonContent {
 public:
#define SHOREHOLD_TEXT_ROWS "ui/texts/ButtonContentRows.inl"
#include "ui/texts/TextClassBody.inl"
};

// Its lookup gives the term, or the key when the term is empty; it never answers an empty text.
class LoadingText {
 public:
  static bool IsAracbic();
#define SHOREHOLD_TEXT_ROWS "ui/texts/LoadingTextRows.inl"
#include "ui/texts/TextClassBody.inl"
};
