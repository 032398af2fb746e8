#pragma once
// Str: a nullable UTF-8 string. Null and "" are different values (they encode differently and
// many lookups answer differently), so std::string alone is not enough.
#include <compare>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "base/Utf16.h"

class Str {
 public:
  Str() noexcept = default;
  Str(std::nullptr_t) noexcept {}
  Str(const char* s) {
    if (s) v_.emplace(s);
  }
  Str(std::string s) : v_(std::move(s)) {}
  Str(std::string_view s) : v_(std::in_place, s) {}

  bool IsNull() const noexcept { return !v_.has_value(); }
  bool IsNullOrEmpty() const noexcept { return !v_ || v_->empty(); }
  bool HasValue() const noexcept { return v_.has_value(); }

  // The text; throws NullReferenceError when null.
  const std::string& Value() const {
    if (!v_) throw NullReferenceError();
    return *v_;
  }
  std::string& Mutable() {
    if (!v_) throw NullReferenceError();
    return *v_;
  }
  std::string ValueOr(std::string_view fallback) const { return v_ ? *v_ : std::string(fallback); }
  const std::string* Ptr() const noexcept { return v_ ? &*v_ : nullptr; }

  // Length in UTF-16 code units, as the original platform counts string length.
  int Utf16Length() const { return utf16::Length(Value()); }
  int Length() const { return Utf16Length(); }

  friend bool operator==(const Str& a, const Str& b) noexcept { return a.v_ == b.v_; }
  friend bool operator==(const Str& a, const char* b) noexcept {
    if (!b) return a.IsNull();
    return a.v_ && *a.v_ == b;
  }
  friend bool operator==(const Str& a, std::string_view b) noexcept { return a.v_ && *a.v_ == b; }
  // Ordinal order; null sorts first.
  friend std::strong_ordering operator<=>(const Str& a, const Str& b) noexcept {
    if (!a.v_ || !b.v_) return a.v_.has_value() <=> b.v_.has_value();
    int c = a.v_->compare(*b.v_);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

  friend std::ostream& operator<<(std::ostream& os, const Str& s) {
    return os << (s.v_ ? *s.v_ : std::string("<null>"));
  }

 private:
  std::optional<std::string> v_;
};

template <>
struct std::hash<Str> {
  size_t operator()(const Str& s) const noexcept {
    return s.IsNull() ? 0x9e3779b97f4a7c15ull : std::hash<std::string>()(*s.Ptr());
  }
};
