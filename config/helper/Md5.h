#pragma once
// The MD5 digest (RFC 1321) of a byte string, as 32 lower-case hexadecimal digits.
#include <string>
#include <string_view>

namespace config_detail {
std::string Md5Hex(std::string_view bytes);
}  // namespace config_detail
