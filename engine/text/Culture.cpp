/*
 * Turns numbers into text by a format string and a culture's separators, and changes the case of
 * text by a culture's language rules. The Format overloads that take a culture parse the format
 * into a Layout, reduce the number to exact decimal digits, and hand both to Write, which rounds,
 * pads and groups on characters and so adds no binary rounding error. FromName fills a culture
 * from ICU's locale data, while the invariant one keeps its member defaults. The current culture
 * is one process-wide value, read and replaced under a mutex.
 */
#include "engine/text/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/Errors.h"

namespace {

// The mutex and the slot are function-local statics, built at first use, so code that runs during
// static initialisation can already ask for the current culture.
std::mutex& CurrentMutex() {
  static std::mutex m;
  return m;
}

// Hold CurrentMutex for as long as the returned reference is in use.
CultureInfo& CurrentSlot() {
  static CultureInfo current = CultureInfo::Invariant();
  return current;
}

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// What a format asks for, whatever its spelling.
struct Layout {
  // The defaults suit F and N, where 0.5 still shows a digit before the point; custom patterns
  // reset minInteger to 0 and count their own placeholders.
  int minInteger = 1, minFraction = 0, maxFraction = 0;
  bool grouping = false;
};

[[noreturn]] void Unsupported(std::string_view format) {
  throw FormatError("Unsupported number format '" + std::string(format) + "'.");
}

Layout ParseFormat(std::string_view format) {
  if (format.empty()) Unsupported(format);
  Layout layout;
  const char kind = format[0];
  if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
    std::string_view digits = format.substr(1);
    // Two digits at most keep the precision at 99 or below.
    if (digits.size() > 2) Unsupported(format);
    int precision = 2;
    if (!digits.empty()) {
      precision = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') Unsupported(format);
        precision = precision * 10 + (c - '0');
      }
    }
    layout.minFraction = layout.maxFraction = precision;
    layout.grouping = kind == 'N' || kind == 'n';
    return layout;
  }
  // Custom patterns count up from no integer digits, and a '#' before the point adds none, so "#"
  // writes the value 0 as an empty text while "0" writes "0".
  layout.minInteger = 0;
  bool inFraction = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '0' || c == '#') {
      if (inFraction) {
        ++layout.maxFraction;
        // A '0' makes the places before it mandatory too: "0.#0" has minFraction 2, while "0.0#"
        // has minFraction 1 and maxFraction 2.
        if (c == '0') layout.minFraction = layout.maxFraction;
      } else if (c == '0') {
        ++layout.minInteger;
      }
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else if (c == ',' && !inFraction && i > 0 && i + 1 < format.size() &&
               (format[i - 1] == '0' || format[i - 1] == '#') && (format[i + 1] == '0' || format[i + 1] == '#')) {
      layout.grouping = true;
    } else {
      Unsupported(format);
    }
  }
  return layout;
}

// Adds one unit in the last place of a digit string; the carry may lengthen it.
void Increment(std::string& digits) {
  // "199" turns into "200" and returns at the 1; "99" runs out of digits as "00" and gets a
  // leading '1'.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Writes an exact decimal number (integer and fraction digits) by the layout.
std::string Write(bool negative, std::string integer, std::string fraction, const Layout& layout,
                  const CultureInfo& culture) {
  // Round the fraction to its last shown digit, halves away from zero.
  const size_t keep = static_cast<size_t>(layout.maxFraction);
  // The first dropped digit is enough to decide, because the digits are exact and halves go away
  // from zero. The carry may have to cross the point, so both parts are joined first: 9.96 with
  // one place gives "99", becomes "100", and is split from the right into "10" and "0".
  if (fraction.size() > keep) {
    const bool up = fraction[keep] >= '5';
    fraction.resize(keep);
    if (up) {
      std::string all = integer + fraction;
      Increment(all);
      integer = all.substr(0, all.size() - keep);
      fraction = all.substr(all.size() - keep);
    }
  }
  // Leading zeros go, so that minInteger alone decides how many are shown: 0.5 with "#.0" gives
  // ".5".
  size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
  while (static_cast<int>(fraction.size()) > layout.minFraction && !fraction.empty() && fraction.back() == '0') {
    fraction.pop_back();
  }
  fraction.append(static_cast<size_t>(std::max(0, layout.minFraction - static_cast<int>(fraction.size()))), '0');
  // Tested after rounding, so -0.04 with "F1" loses its sign, and before padding, because an
  // all-zero integer part is still empty here.
  const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(integer.size()) < layout.minInteger) {
    integer.insert(0, static_cast<size_t>(layout.minInteger) - integer.size(), '0');
  }
  std::string out;
  if (negative && !zero) out += culture.NegativeSign();
  for (size_t i = 0; i < integer.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three. Padding zeros count as
    // digits, so 5 with "0,000" gives "0,005".
    if (layout.grouping && i > 0 && (integer.size() - i) % 3 == 0) out += culture.GroupSeparator();
    out += integer[i];
  }
  if (!fraction.empty()) out += culture.DecimalSeparator() + fraction;
  return out;
}

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
  static const CultureInfo invariant;
  return invariant;
}

CultureInfo CultureInfo::FromName(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale =
      icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
  // A tag can be well formed without naming a language ICU has data for, so a successful parse is
  // just the first test.
  bool known = U_SUCCESS(status) && !locale.isBogus() && locale.getLanguage()[0] != '\0';
  if (known) {
    known = false;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count && !known; ++i) {
      // The language alone is compared, so a known language passes even with a region the data
      // does not list.
      known = std::string_view(available[i].getLanguage()) == locale.getLanguage();
    }
  }
  if (!known) throw ArgumentError("Unknown culture name '" + std::string(name) + "'.", "name");
  CultureInfo culture;
  // ICU calls do nothing once status holds a failure, so the single check after the symbols covers
  // this conversion too.
  culture.name_ = locale.toLanguageTag<std::string>(status);
  culture.localeId_ = locale.getName();
  icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) throw ArgumentError("No number symbols for culture '" + std::string(name) + "'.", "name");
  culture.decimalSeparator_ = Utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  culture.groupSeparator_ = Utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  culture.negativeSign_ = Utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
  return culture;
}

// Returns a copy made while the lock is held, so a later SetCurrent does not change what the
// caller has.
CultureInfo CultureInfo::Current() {
  std::lock_guard lock(CurrentMutex());
  return CurrentSlot();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
  std::lock_guard lock(CurrentMutex());
  CurrentSlot() = culture;
}

namespace {
// Plain ASCII cases by the ASCII table in every locale but those whose dotted and dotless i take
// other letters (Turkish, Azerbaijani); the rest of the letters' locale rules need non-ASCII text.
bool AsciiCasing(const std::string& text, const std::string& localeId) {
  // "tr_TR" is cut to "tr". The invariant culture's empty id gives an empty language and may take
  // the ASCII path.
  const std::string_view lang = std::string_view(localeId).substr(0, localeId.find_first_of("_-@"));
  if (lang == "tr" || lang == "az") return false;
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}
}  // namespace

Str CultureInfo::ToUpper(const Str& text) const {
  if (text.IsNull()) return Str();
  if (AsciiCasing(text.Value(), localeId_)) {
    std::string out = text.Value();
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Str(std::move(out));
  }
  // ICU maps the string as a whole because the result can differ in length, as when "ß" becomes
  // "SS".
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(text.Value());
  s.toUpper(localeId_.empty() ? icu::Locale::getRoot() : icu::Locale(localeId_.c_str()));
  return Str(Utf8(s));
}

Str CultureInfo::ToLower(const Str& text) const {
  if (text.IsNull()) return Str();
  if (AsciiCasing(text.Value(), localeId_)) {
    std::string out = text.Value();
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Str(std::move(out));
  }
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(text.Value());
  s.toLower(localeId_.empty() ? icu::Locale::getRoot() : icu::Locale(localeId_.c_str()));
  return Str(Utf8(s));
}

std::string NumberFormat::Format(int64_t value, std::string_view format, const CultureInfo& culture) {
  const Layout layout = ParseFormat(format);
  // Negating as unsigned also works for the smallest int64_t, whose magnitude 9223372036854775808
  // does not fit the signed type.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return Write(value < 0, std::to_string(magnitude), std::string(), layout, culture);
}

std::string NumberFormat::Format(double value, std::string_view format, const CultureInfo& culture) {
  // Parsed before the special values, so an unsupported format throws for NaN and infinities as
  // well.
  const Layout layout = ParseFormat(format);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? culture.NegativeSign() + "Infinity" : "Infinity";
  // The exact decimal expansion of the double (1074 places hold the smallest subnormal). A value
  // 2^e * m (53-bit m) ends within 53 - e places (at least one keeps the point): those are
  // printed, the rest are zeros.
  char buffer[1500];
  int exponent = 0;
  std::frexp(value, &exponent);
  // For 2.25 frexp gives exponent 2, so 51 places are printed and 1023 zeros are appended.
  const int places = std::clamp(53 - exponent, 1, 1074);
  const int printed = std::snprintf(buffer, sizeof buffer, "%.*f", places, std::fabs(value));
  const int length = printed + (1074 - places);
  // This overwrites snprintf's terminator, so from here length bounds the text. The longest case,
  // 309 integer digits, the point and 1074 places, takes 1384 bytes of the buffer.
  std::memset(buffer + printed, '0', static_cast<size_t>(1074 - places));
  std::string_view digits(buffer, static_cast<size_t>(length));
  const size_t point = digits.find('.');
  return Write(std::signbit(value), std::string(digits.substr(0, point)), std::string(digits.substr(point + 1)), layout,
               culture);
}

// Current() yields a temporary copy that lives until the call ends, so one number is written with
// one culture throughout.
std::string NumberFormat::Format(int64_t value, std::string_view format) {
  return Format(value, format, CultureInfo::Current());
}

std::string NumberFormat::Format(double value, std::string_view format) {
  return Format(value, format, CultureInfo::Current());
}
