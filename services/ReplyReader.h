#pragma once
// How a JSON call reads the bytes a server sent: inflated when they are gzip, then parsed with a
// size and a nesting limit. Kept apart from the transport: every reply of every call passes here,
// so it is what a hostile server reaches first, and it is fuzzed on its own.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct ReplyReader {
  // The reply text: inflated when the call expects gzip and the body is gzip (a server or proxy
  // that answers plain text is read as it is). None when it cannot be inflated (logged).
  static std::optional<std::string> Text(const std::string& body, bool isGzipCompressed, const std::string& url);
  // One JSON value of any kind; an empty text is null. A body that could not be inflated, a text
  // that is not JSON and one nested deeper than RequestResponeHandler::kMaxReplyDepth are
  // RequestResponeHandler::Unreadable() (logged).
  static nlohmann::json Parse(const std::optional<std::string>& text, const std::string& url);
  static nlohmann::json Read(const std::string& body, bool isGzipCompressed, const std::string& url) {
    return Parse(Text(body, isGzipCompressed, url), url);
  }
  // The address without its query, for logs: a query can carry the device's and the player's ids.
  static std::string Logged(const std::string& url) { return url.substr(0, url.find('?')); }
};
