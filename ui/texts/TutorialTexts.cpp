/*
 * Looks tutorial texts up by key, keeping standard exceptions from the tutorials.
 */
#include "ui/texts/TutorialTexts.h"

#include "ui/texts/UITextContent.h"

Str Tutorial::Text(const char* key) {
  try {
    return UITextContent::GetI2(Str(key));
  } catch (const std::exception&) {
    return Str(key);
  }
}
