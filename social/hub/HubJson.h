#pragma once
// The reader of every JSON text the hub sends. Its frames are mostly plain JSON: strings of
// printable ASCII (the Base64 payloads run to hundreds of characters), small integers, objects
// and arrays. Those are read in one pass that copies each string's characters at once. Any other
// text (a byte past 0x7F or a \u escape in a string, a number with a fraction or an exponent or of
// more than 18 digits, a byte-order mark, malformed JSON) goes to the JSON library's strict parser,
// so every text reads as the library reads it and malformed text is refused as it refuses it.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace hub_json {

// The value of `text`; a discarded value when the text is longer than `maxBytes`, nests arrays and
// objects deeper than `maxDepth` or is not JSON. Never throws but for want of memory.
nlohmann::json Read(std::string_view text, size_t maxBytes, int maxDepth);

}  // namespace hub_json
