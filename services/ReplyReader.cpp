/*
 * Turns a reply body into JSON in two steps, Text inflating and Parse decoding. A failed inflation
 * is logged and travels as nullopt to Parse, which answers it with the same Unreadable value as
 * bad JSON.
 */
#include "services/ReplyReader.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/net/Gzip.h"
#include "services/RequestResponeHandler.h"

namespace {

// Drops every value nested past the depth limit while the text is parsed, so that nothing that
// deep is ever built, and remembers that it did.
struct DepthLimit {
  bool exceeded = false;
  bool operator()(int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // A depth equal to the limit still passes.
    if (depth <= RequestResponeHandler::kMaxReplyDepth) return true;
    exceeded = true;
    return false;
  }
};

}  // namespace

std::optional<std::string> ReplyReader::Text(const std::string& body, bool isGzipCompressed, const std::string& url) {
  if (!isGzipCompressed || !Gzip::HasMagic(body)) return body;
  try {
    return Gzip::Decompress(body, RequestResponeHandler::kMaxReplyBytes);
  } catch (const ShoreholdError& e) {
    Debug::LogError("RequestResponeHandler: the reply of " + Logged(url) + " is unreadable: " + e.what());
    return std::nullopt;
  }
}

nlohmann::json ReplyReader::Parse(const std::optional<std::string>& text, const std::string& url) {
  if (!text) return RequestResponeHandler::Unreadable();
  if (text->empty()) return nullptr;
  DepthLimit limit;
  // The parser takes its callback by value, so without std::ref the flag would be set on a copy.
  // The false makes bad syntax yield a discarded value instead of throwing.
  nlohmann::json value = nlohmann::json::parse(*text, std::ref(limit), false);
  // Dropping the deep values can leave a result that is not discarded, so the flag is tested
  // first.
  if (limit.exceeded) {
    Debug::LogError("RequestResponeHandler: the reply of " + Logged(url) + " is nested deeper than " +
                    std::to_string(RequestResponeHandler::kMaxReplyDepth) + " levels");
    return RequestResponeHandler::Unreadable();
  }
  if (value.is_discarded()) {
    Debug::LogError("RequestResponeHandler: the reply of " + Logged(url) + " is not JSON");
    return RequestResponeHandler::Unreadable();
  }
  return value;
}
