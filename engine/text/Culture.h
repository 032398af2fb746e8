#pragma once
// Culture rules for texts shown to the player: number separators, casing and numeric formats.
//
// The current culture is process-wide and starts as the invariant culture (".", ",", casing
// without language rules), which is what a headless run uses; a culture of a language and region
// ("tr-TR", "de-DE") takes its separators and casing from the locale data.
//
// NumberFormat::Format understands the formats the game writes:
//   "F<n>"  fixed point with n decimals (default 2), no grouping: 2.25 "F1" -> "2.3"
//   "N<n>"  as F, with group separators every three digits: 1234.5 "N0" -> "1,235"
//   custom patterns of '0' (digit shown), '#' (digit if significant), ',' between placeholders
//   (grouping on) and one '.' (decimals): "0,0" 5 -> "05", 1234567 -> "1,234,567"; "0.0"; "0.00"
// Rounding is to the nearest, halves away from zero, on the exact value of the number. A value
// that rounds to zero is written without a minus sign. Any other format is a FormatError.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Str.h"

class CultureInfo {
 public:
  static const CultureInfo& Invariant();
  // A culture by its language tag; ArgumentError when the locale data knows no such language.
  static CultureInfo FromName(std::string_view name);
  static CultureInfo Current();
  static void SetCurrent(const CultureInfo& culture);

  // "" for the invariant culture.
  const std::string& Name() const { return name_; }
  const std::string& DecimalSeparator() const { return decimalSeparator_; }
  const std::string& GroupSeparator() const { return groupSeparator_; }
  const std::string& NegativeSign() const { return negativeSign_; }

  // Full Unicode case mapping by this culture's rules (Turkish maps "i" to "İ" and "I" to "ı");
  // invalid UTF-8 is replaced by U+FFFD. Null stays null.
  Str ToUpper(const Str& text) const;
  Str ToLower(const Str& text) const;

  friend bool operator==(const CultureInfo&, const CultureInfo&) = default;

 private:
  std::string name_, localeId_, decimalSeparator_ = ".", groupSeparator_ = ",", negativeSign_ = "-";
};

// Casing with the invariant culture's rules, whatever the current culture is.
struct InvariantCase {
  static Str ToUpper(const Str& text) { return CultureInfo::Invariant().ToUpper(text); }
  static Str ToLower(const Str& text) { return CultureInfo::Invariant().ToLower(text); }
};

struct NumberFormat {
  static std::string Format(int value, std::string_view format, const CultureInfo& culture) {
    return Format(static_cast<int64_t>(value), format, culture);
  }
  static std::string Format(int value, std::string_view format) { return Format(static_cast<int64_t>(value), format); }
  static std::string Format(int64_t value, std::string_view format, const CultureInfo& culture);
  static std::string Format(double value, std::string_view format, const CultureInfo& culture);
  // With the current culture.
  static std::string Format(int64_t value, std::string_view format);
  static std::string Format(double value, std::string_view format);
};
