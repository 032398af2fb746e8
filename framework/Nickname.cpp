#include "framework/Nickname.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

// The characters a nickname may hold, built once. A set lookup per character costs far less than
// a regular expression's replace over the whole text, which the filter runs on every keystroke.
const icu::UnicodeSet* Allowed() {
  static const std::unique_ptr<icu::UnicodeSet> set = [] {
    UErrorCode status = U_ZERO_ERROR;
    auto allowed = std::make_unique<icu::UnicodeSet>(icu::UnicodeString(u"[a-zA-Z0-9_.\\-]"), status);
    if (U_FAILURE(status)) return std::unique_ptr<icu::UnicodeSet>();
    allowed->freeze();
    return allowed;
  }();
  return set.get();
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
  const icu::UnicodeSet* allowed = Allowed();
  const std::string& typed = text.Value();
  std::string kept;
  kept.reserve(typed.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(typed.data());
  const auto length = static_cast<int32_t>(typed.size());
  for (int32_t at = 0; at < length;) {
    const int32_t begin = at;
    UChar32 c;
    // A malformed sequence decodes to a negative value and goes like any other refused character.
    U8_NEXT(bytes, at, length, c);
    // Without the set (ICU's data missing) nothing may pass unchecked: keep the allowed set by hand.
    const bool keep = allowed ? (c >= 0 && allowed->contains(c))
                              : ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '_' || c == '.' || c == '-');
    if (keep) kept.append(typed, static_cast<size_t>(begin), static_cast<size_t>(at - begin));
  }
  return Str(kept);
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
