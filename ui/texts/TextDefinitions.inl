// The property getters and the Rules() list of one catalogue class, from its rows. Define before
// including: SHOREHOLD_TEXT_CLASS (the class), SHOREHOLD_TEXT_ROWS (its rows file, a string),
// SHOREHOLD_TEXT_LOOKUP (the lookup the properties use) and, optionally, SHOREHOLD_TEXT_EXTRA_RULES
// (rules of its special properties, appended to Rules()).
#ifndef SHOREHOLD_TEXT_EXTRA_RULES
#define SHOREHOLD_TEXT_EXTRA_RULES
#endif

#define SHOREHOLD_TEXT(property, key, textCase, pattern, english)                           \
  Str SHOREHOLD_TEXT_CLASS::property() {                                                    \
    static constexpr TextRule rule{key, TextCase::textCase, TextPattern::pattern, english}; \
    return ResolveText(rule, SHOREHOLD_TEXT_LOOKUP);                                        \
  }
#include SHOREHOLD_TEXT_ROWS
#undef SHOREHOLD_TEXT

const std::vector<TextRule>& SHOREHOLD_TEXT_CLASS::Rules() {
  static const std::vector<TextRule> rules{
#define SHOREHOLD_TEXT(property, key, textCase, pattern, english) \
  TextRule{key, TextCase::textCase, TextPattern::pattern, english},
#include SHOREHOLD_TEXT_ROWS
#undef SHOREHOLD_TEXT
      SHOREHOLD_TEXT_EXTRA_RULES};
  return rules;
}

#undef SHOREHOLD_TEXT_CLASS
#undef SHOREHOLD_TEXT_ROWS
#undef SHOREHOLD_TEXT_LOOKUP
#undef SHOREHOLD_TEXT_EXTRA_RULES
