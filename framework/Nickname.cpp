#include "framework/Nickname.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

// Everything a nickname may not hold. The pattern is compiled once; each thread keeps a matcher of
// its own, so filters on several threads do not share state.
const icu::RegexPattern* Disallowed() {
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    std::unique_ptr<icu::RegexPattern> p(
        icu::RegexPattern::compile(icu::UnicodeString(u"[^a-zA-Z0-9_.-]"), 0, where, status));
    if (U_FAILURE(status)) p.reset();
    return p;
  }();
  return pattern.get();
}

// The words of the proposed names: at most six letters each, so that two of them and two digits
// stay within the nickname's length.
constexpr const char* kFirst[] = {"Swift", "Brave", "Iron", "Silent", "Red",   "Stone", "Wild", "Dark",
                                  "Rapid", "Steel", "Grey", "Lone",   "Storm", "Frost", "Bold", "Sharp"};
constexpr const char* kSecond[] = {"Falcon", "Wolf",  "Hawk", "Viper", "Bear",  "Tiger", "Raven", "Fox",
                                   "Shark",  "Eagle", "Lynx", "Cobra", "Ghost", "Rider", "Blade", "Scout"};

}  // namespace

Str Nickname::Filter(const Str& text) {
  if (text.IsNullOrEmpty()) return text;
  const icu::RegexPattern* pattern = Disallowed();
  // Without the pattern (ICU's data missing) nothing may pass unchecked: keep the allowed set by hand.
  if (!pattern) {
    std::string kept;
    for (char c : text.Value())
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
          c == '-')
        kept.push_back(c);
    return Str(kept);
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text.Value());
  // A matcher per thread, reset on each text: making one costs more than the filtering itself.
  thread_local std::unique_ptr<icu::RegexMatcher> matcher;
  if (!matcher) {
    matcher.reset(pattern->matcher(status));
    if (U_FAILURE(status)) {
      matcher.reset();
      return Str("");
    }
  }
  matcher->reset(input);
  icu::UnicodeString out = matcher->replaceAll(icu::UnicodeString(), status);
  if (U_FAILURE(status)) return Str("");
  std::string result;
  out.toUTF8String(result);
  return Str(result);
}

RandomNameGenerator& RandomNameGenerator::Shared() {
  static RandomNameGenerator shared;
  return shared;
}

RandomNameGenerator::RandomNameGenerator() : random_(std::random_device{}()) {}

void RandomNameGenerator::Seed(uint32_t seed) {
  std::lock_guard guard(lock_);
  random_.seed(seed);
}

Str RandomNameGenerator::Next() {
  std::lock_guard guard(lock_);
  std::uniform_int_distribution<size_t> first(0, std::size(kFirst) - 1), second(0, std::size(kSecond) - 1);
  std::uniform_int_distribution<int> number(10, 99);
  std::string name = kFirst[first(random_)];
  name += kSecond[second(random_)];
  name += std::to_string(number(random_));
  return Str(name);
}
