/*
 * Turns a text rule into the text to show: ResolveText looks the key up, applies the case rule and
 * chooses the fallback. SentencesApart is a separate step for texts already looked up.
 */
#include "ui/texts/TextRules.h"

#include <string>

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

Str SentencesApart(const Str& text) {
  if (text.IsNullOrEmpty()) return text;
  const std::string& in = text.Value();
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  std::string out;
  out.reserve(in.size() + 8);
  for (size_t i = 0; i < in.size(); ++i) {
    out += in[i];
    // Needs two more bytes to look ahead. In "playConnect" the test passes at "y", as "C" and "o"
    // follow, and a blank goes in; in "useUSB" it fails, because "S" is not small. Only ASCII
    // letters count.
    if (i + 2 >= in.size() || !upper(in[i + 1]) || !lower(in[i + 2])) continue;
    const char c = in[i];
    if (c == '.' || c == '!' || c == '?' || lower(c)) out += ' ';
  }
  return Str(out);
}
