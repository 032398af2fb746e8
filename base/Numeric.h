#pragma once
// Numeric conversions with the original platform's results where C++ would be undefined.
#include <cmath>
#include <cstdint>
#include <limits>

// Float to int32 cut toward zero. NaN gives 0; values beyond the range saturate.
inline int32_t TruncToInt32(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
inline int32_t TruncToInt32(float v) noexcept { return TruncToInt32(static_cast<double>(v)); }

inline int64_t TruncToInt64(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// Round half to even (banker's rounding), the platform's default rounding.
inline double RoundToEven(double v) noexcept {
  if (!std::isfinite(v)) return v;
  double r = std::round(v);  // half away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}
inline float RoundToEven(float v) noexcept { return static_cast<float>(RoundToEven(static_cast<double>(v))); }
// Round half to even, then to int32 with the saturating cut.
inline int32_t RoundToInt(float v) noexcept { return TruncToInt32(RoundToEven(static_cast<double>(v))); }
