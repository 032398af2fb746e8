// The hub fuzz target's seed corpus: one envelope for each call the hub makes, with well-formed
// Base64 protobuf payloads, and the protocol's other frames (keep-alive, results, reconnect and
// disconnect requests).
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/fuzz/FuzzSeeds.h"

namespace {

namespace M = Korvane::ConfigData::Models;

// Serializes a value and encodes the bytes as padded Base64, three at a time. The alphabet holds
// no quote or backslash, so callers can put the result between JSON quotes without escaping it.
template <class T>
std::string B64(const T& v) {
  static const char* d = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Bytes bytes = ConfigDataProtobufSerializer::Serialize(v);
  // A null result from the serializer counts as no bytes, which makes the payload an empty string.
  const ListVec<uint8_t> b = bytes ? *bytes : ListVec<uint8_t>();
  std::string out;
  for (size_t i = 0; i < b.size(); i += 3) {
    // Packs up to three bytes into 24 bits, with zeros for the missing ones. A lone last byte 0x08
    // gives n = 0x080000, whose top sextets are 2 and 0, so it is written as "CA==".
    uint32_t n =
        uint32_t(b[i]) << 16 | (i + 1 < b.size() ? uint32_t(b[i + 1]) << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
    out += d[(n >> 18) & 63];
    out += d[(n >> 12) & 63];
    out += i + 1 < b.size() ? d[(n >> 6) & 63] : '=';
    out += i + 2 < b.size() ? d[n & 63] : '=';
  }
  return out;
}

// Pastes both parts in as raw JSON, so `args` must be a complete array, brackets included, and
// `method` must need no escaping.
std::vector<uint8_t> Call(const std::string& method, const std::string& args) {
  std::string f = R"({"C":"9","M":[{"H":"ChatHub","M":")" + method + R"(","A":)" + args + R"(}],"G":"g"})";
  return {f.begin(), f.end()};
}

}  // namespace

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  auto line = New<M::ChatData>("a", 1, "Ann", "hello", "VN", 1767139200, 3, 4, "Viet Nam");
  auto cache = New<M::ChatCache>(NewList<Ref<M::ChatData>>({line, line}), NewList<Ref<M::ChatData>>({line}));
  auto online = New<OrderedMap<Str, bool>>();
  online->Set(Str("a"), true);
  // B64 deduces its type from the argument, so this variable makes it serialize a Map rather than
  // the OrderedMap reference.
  Map<Str, bool> map = online;
  auto room = New<M::LeaderboardRoom>(NewList<Ref<M::PlayerLeaderboard>>(), 3, "group");
  std::vector<std::vector<uint8_t>> out = {
      Call("ReceivePrivateMessage", "[4]"),
      Call("ReceivePrivateMessage", R"([12,"x",""])"),
      Call("ReceivePrivateMessage", R"([0,"f",""])"),
      Call("ReceiveChatMessage", "[\"" + B64(line) + "\"]"),
      Call("ReceiveChatLobby", "[\"" + B64(line) + "\"]"),
      Call("ReceiveMessageCache", "[\"" + B64(cache) + "\"]"),
      Call("ReceiveUserOnline", "[\"" + B64(map) + "\"]"),
      Call("AddUser", R"(["p2"])"),
      Call("Leave", R"(["p2",true])"),
      Call("RefreshRoom", R"([["me","p2"],true,"ShoreHold","map"])"),
      Call("FindMatch", R"(["false",["me"]])"),
      Call("Spin", R"(["Ann",100])"),
      Call("Jackpot", "[5000]"),
      Call("SetTime", R"(["Thu, 31 Dec 2026 06:00:00 GMT"])"),
      Call("UpdateSharedData", R"([""])"),
      Call("ReceiveRoom", "[\"" + B64(room) + "\"]"),
  };
  // These frames carry no hub call, so they are written out whole instead of going through Call.
  for (const char* f : {"{}", R"({"I":"0"})", R"({"I":"P|1","P":{}})", R"({"T":1})", R"({"D":1})"}) {
    out.emplace_back(f, f + std::string(f).size());
  }
  return out;
}
