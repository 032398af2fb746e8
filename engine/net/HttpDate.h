#pragma once
// The date forms of HTTP headers: IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), the obsolete
// RFC 850 form ("Sunday, 06-Nov-94 08:49:37 GMT") and the C asctime form ("Sun Nov  6 08:49:37 1994").
#include <optional>
#include <string_view>

#include "base/DateTime.h"

namespace HttpDate {
// The instant, in universal time; nothing for a text in none of the three forms or an impossible date.
std::optional<DateTime> Parse(std::string_view text);
}  // namespace HttpDate
