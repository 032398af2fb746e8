#pragma once
// Composite formatting of a text with numbered placeholders: "{0}", "{1,5}" (width, right-aligned;
// a negative width left-aligns), "{0:N0}" (a number format, see NumberFormat), and "{{" / "}}" for
// literal braces. A brace that forms no valid placeholder, or an index beyond the arguments, is a
// FormatError, as is a number format given for a text argument.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "base/Str.h"

class FormatArg {
 public:
  FormatArg(int32_t v) : value_(int64_t(v)) {}
  FormatArg(int64_t v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(float v) : value_(double(v)) {}
  FormatArg(const Str& v) : value_(v.ValueOr("")) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string v) : value_(std::move(v)) {}

  // The argument written with `format` (empty: its plain form).
  std::string Write(const std::string& format) const;

 private:
  std::variant<int64_t, double, std::string> value_;
};

struct CompositeFormat {
  static Str Format(const Str& format, const std::vector<FormatArg>& args);
  static Str Format(const Str& format, std::initializer_list<FormatArg> args) {
    return Format(format, std::vector<FormatArg>(args));
  }
};
