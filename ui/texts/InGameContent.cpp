#include "ui/texts/InGameContent.h"

#include "ui/texts/UITextContent.h"

namespace {

Str Forward(const Str& content) {
  try {
    return UITextContent::GetI2(content);
  } catch (...) {
    return content;
  }
}

}  // namespace

Str InGameContent::GetI2(const Str& content) { return Forward(content); }
Str ButtonContent::GetI2(const Str& content) { return Forward(content); }

// The shared lookup has shaped Arabic and Persian already; shaping the result again would garble
// it, so the text is kept as the lookup gave it.
Str LoadingText::GetI2(const Str& content) {
  try {
    Str text = UITextContent::GetI2(content);
    return text.IsNullOrEmpty() ? content : text;
  } catch (...) {
    return content;
  }
}

bool LoadingText::IsAracbic() { return UITextContent::IsAracbic(); }

#define SHOREHOLD_TEXT_CLASS InGameContent
#define SHOREHOLD_TEXT_ROWS "ui/texts/InGameContentRows.inl"
#define SHOREHOLD_TEXT_LOOKUP &InGameContent::GetI2
#include "ui/texts/TextDefinitions.inl"

#define SHOREHOLD_TEXT_CLASS ButtonContent
#define SHOREHOLD_TEXT_ROWS "ui/texts/ButtonContentRows.inl"
#define SHOREHOLD_TEXT_LOOKUP &ButtonContent::GetI2
#include "ui/texts/TextDefinitions.inl"

#define SHOREHOLD_TEXT_CLASS LoadingText
#define SHOREHOLD_TEXT_ROWS "ui/texts/LoadingTextRows.inl"
#define SHOREHOLD_TEXT_LOOKUP &LoadingText::GetI2
#include "ui/texts/TextDefinitions.inl"
