/*
 * Defines the wordings by including the shared text definitions after three macros name this
 * class, its rows and its lookup.
 */
#include "battle/result/KilledByI2.h"

#include "ui/texts/UITextContent.h"

Str KilledByI2::GetI2(const Str& content) {
  try {
    return UITextContent::GetI2(content);
  } catch (...) {
    return content;
  }
}

#define SHOREHOLD_TEXT_CLASS KilledByI2
#define SHOREHOLD_TEXT_ROWS "battle/result/KilledByI2Rows.inl"
#define SHOREHOLD_TEXT_LOOKUP &KilledByI2::GetI2
#include "ui/texts/TextDefinitions.inl"
