#include "ui/texts/TextRules.h"

#include "engine/text/Culture.h"
#include "framework/VelmorExtensions.h"

Str ApplyTextCase(const Str& text, TextCase textCase) {
  switch (textCase) {
    case TextCase::Upper:
      return CultureInfo::Current().ToUpper(text);
    case TextCase::FirstCap:
      return VelmorExtensions::ToUpperFirst(text);
    case TextCase::Stored:
      break;
  }
  return text;
}

Str ResolveText(const TextRule& rule, TextLookup lookup) {
  if (rule.pattern == TextPattern::Plain) return ApplyTextCase(lookup(Str(rule.key)), rule.textCase);
  try {
    Str found = lookup(Str(rule.key));
    if (rule.pattern == TextPattern::GuardedEmpty && found.IsNullOrEmpty()) return Str(rule.english);
    return ApplyTextCase(found, rule.textCase);
  } catch (...) {
    return Str(rule.english);
  }
}
