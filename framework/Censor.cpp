/*
 * Turns every listed word into an ICU regular expression once, at construction, and later masks
 * texts with the compiled list. A word is escaped unit by unit, its wildcards become regex syntax,
 * and word boundaries are put around it. Masking makes one pass per word, in list order, over the
 * result of the pass before, so a later word sees the asterisks of earlier ones. Matching works on
 * UTF-16, while texts come in and go out as UTF-8.
 */
#include "framework/Censor.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <string>
#include <utility>

#include "base/Errors.h"

namespace {

bool NeedsEscape(char16_t c) {
  switch (c) {
    case u'\\':
    case u'*':
    case u'+':
    case u'?':
    case u'|':
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'(':
    case u')':
    case u'^':
    case u'$':
    case u'.':
    case u'#':
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\f':
    case u'\v':
      return true;
    default:
      return false;
  }
}

// The search string must not be empty, or find would match at every position without end. Stepping
// past the inserted text keeps it from being searched again.
void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::u16string::npos; pos += to.size()) {
    s.replace(pos, from.size(), to);
  }
}

std::u16string ToPattern(const std::u16string& word) {
  std::u16string p;
  for (char16_t c : word) {
    if (NeedsEscape(c)) {
      p += u'\\';
      // White space is escaped by name so that it keeps standing for itself.
      switch (c) {
        case u'\t':
          p += u't';
          continue;
        case u'\n':
          p += u'n';
          continue;
        case u'\r':
          p += u'r';
          continue;
        case u'\f':
          p += u'f';
          continue;
        case u'\v':
          // ICU has no \v escape inside a pattern: spell the unit.
          p.pop_back();
          p += u"\\x{0B}";
          continue;
        default:
          break;
      }
    }
    p += c;
  }
  // The wildcards were escaped above, so they are looked for together with their backslash: b?d*
  // is first b\?d\* and ends as \bb.d.*?\b.
  ReplaceAll(p, u"\\*", u".*?");
  ReplaceAll(p, u"\\?", u".");
  if (p.rfind(u".*?", 0) == 0) p = u"(^\\b)*?" + p.substr(3);
  return u"\\b" + p + u"\\b";
}

icu::UnicodeString ToUnicode(const std::string& utf8) { return icu::UnicodeString::fromUTF8(utf8); }

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

// Defined here so that the header needs no ICU types.
struct Censor::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {
std::vector<Str> Present(const List<Str>& words) {
  // The check has to come before the copy below, which dereferences the list.
  if (words.IsNull()) throw ArgumentNullError("censoredWords");
  return std::vector<Str>(words->begin(), words->end());
}
}  // namespace

Censor::Censor(const List<Str>& censoredWords) : Censor(Present(censoredWords)) {}

Censor::Censor(std::vector<Str> censoredWords) : censoredWords_(std::move(censoredWords)) {
  for (const Str& word : censoredWords_) {
    std::u16string pattern = ToPattern(utf16::ToUtf16(word.Value()));
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    auto compiled = std::make_unique<Compiled>();
    compiled->pattern.reset(
        icu::RegexPattern::compile(icu::UnicodeString(pattern.data(), static_cast<int32_t>(pattern.size())),
                                   UREGEX_CASE_INSENSITIVE, parseError, status));
    // ICU reports a failed compile through status, not by throwing. One unusable word fails the
    // whole construction.
    if (U_FAILURE(status)) throw ArgumentError("The word cannot be used as a filter: " + word.Value(), "censoredWords");
    patterns_.push_back(std::move(compiled));
  }
}

// Written here, where Compiled is complete, because unique_ptr needs the full type to delete it.
Censor::~Censor() = default;

Str Censor::ToRegexPattern(const Str& wildcardSearch) {
  return Str(utf16::FromUtf16(ToPattern(utf16::ToUtf16(wildcardSearch.Value()))));
}

Str Censor::CensorText(const Str& text) const {
  if (text.IsNull()) throw ArgumentNullError("text");
  icu::UnicodeString result = ToUnicode(text.Value());
  for (const auto& compiled : patterns_) {
    icu::UnicodeString replaced;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->pattern->matcher(result, status));
    if (U_FAILURE(status)) throw InvalidOperationError("The word filter could not search the text.");
    int32_t last = 0;
    // An empty word gives \b\b, whose matches have no length: start equals end and nothing is
    // masked.
    while (matcher->find(status) && U_SUCCESS(status)) {
      int32_t start = matcher->start(status);
      int32_t end = matcher->end(status);
      // For the word "bad" in "so bad!" start is 3 and end is 6: "so " is copied, three asterisks
      // follow, and the tail after the loop adds "!".
      replaced.append(result, last, start - last);
      // Each match becomes a run of asterisks as long as the match.
      for (int32_t i = start; i < end; ++i) replaced.append(static_cast<char16_t>(u'*'));
      last = end;
    }
    // An error also ends the loop, so its end alone does not prove that the text was searched
    // through.
    if (U_FAILURE(status)) throw InvalidOperationError("The word filter could not search the text.");
    replaced.append(result, last, result.length() - last);
    // The matcher refers to result without copying it, so it must be gone before result is
    // overwritten.
    matcher.reset();
    result = replaced;
  }
  return Str(ToUtf8(result));
}
