// Fuzz target for the frames a realtime hub sends: the bytes arrive as one WebSocket text message
// on a started connection and go through the frame reader, the envelope, the dispatch and every
// handler of the hub client, with Base64 protobuf payloads decoded. Whatever arrives, nothing
// throws or crashes, and no store grows past its bound; the hub's JSON reader reads the bytes as
// the JSON library does (or refuses them past its limits).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "social/hub/HubConnection.h"
#include "social/hub/HubJson.h"
#include "social/hub/SignalRManager.h"
#include "tests/social/HubFakes.h"
#include "tests/social/SameJson.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "hub fuzz: %s\n", what);
  std::abort();
}

void Quiet(LogLevel, const std::string&) {}

using Json = nlohmann::json;

// How deep a JSON text nests its arrays and objects.
int Nesting(const std::string& text) {
  int depth = 0, most = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      most = std::max(most, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return most;
}

void CheckReader(const std::string& text) {
  const Json ours = hub_json::Read(text, HubConnection::kMaxFrameBytes, HubConnection::kMaxJsonDepth);
  const Json library = Json::parse(text, nullptr, false);
  if (ours.is_discarded() && !library.is_discarded()) {
    // Refused past the limits only.
    if (text.size() <= HubConnection::kMaxFrameBytes && Nesting(text) <= HubConnection::kMaxJsonDepth)
      Fail("the reader refused a text the library reads");
    return;
  }
  if (!SameJson(ours, library)) Fail("the reader read a text otherwise than the library");
}

struct World {
  social_test::FakeNet net;
  std::unique_ptr<SignalRManager> hub;
  World() {
    SignalRManager::Setup s;
    auto o = net.Options();
    s.chatAddress = [] { return std::string("http://hub.test/"); };
    s.accountId = [] { return std::string("me"); };
    s.accountName = [] { return std::string("Me"); };
    s.region = [] { return std::string("VN"); };
    s.messageCache = [] { return 5; };
    s.messageLimit = [] { return 5; };
    s.linkedToSocial = [] { return true; };
    s.activeScene = [] { return std::string("scene_Feature"); };
    s.productName = [] { return std::string("Shorehold"); };
    s.serverNow = [] { return DateTime::FromUnixSeconds(1767139200); };
    s.now = o.now;
    s.post = o.post;
    s.http = o.http;
    s.transport = o.transport;
    s.inlineWork = true;
    hub = std::make_unique<SignalRManager>(s);
    hub->RegistJackpotCallBack(true);
  }
  void Ensure() {
    if (hub->SignalRConnected()) return;
    hub->Connect();
    hub->RegistJackpotCallBack(true);
    net.Deliver(R"({"C":"1","S":1,"M":[]})");
    net.Drain();
    std::lock_guard lock(net.m);
    net.sent.clear();
    net.calls.clear();
    net.opened.clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = [] {
    Debug::SetHandler(&Quiet);
    return new World();
  }();
  world->Ensure();
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckReader(text);
  world->net.Deliver(text);
  world->net.Drain();
  world->hub->Tick();
  const SignalRManager& h = *world->hub;
  if (h.GetChatList().size() > 2 * 5 + SignalRManager::kMaxOtherLines) Fail("the chat lists passed their caps");
  if (h.GetLobbyChatList().size() > SignalRManager::kMaxOtherLines) Fail("the lobby lines passed their cap");
  if (h.GetUserInLobby().size() > SignalRManager::kLobbySize) Fail("the lobby passed its size");
  if (h.GetAnonymousList().size() > SignalRManager::kMaxIds) Fail("the id list passed its cap");
  for (const auto& line : h.GetChatList()) {
    if (line.message.size() > 4 * SignalRManager::kMaxTextCodePoints) Fail("a line kept its whole text");
  }
  {
    std::lock_guard lock(world->net.m);
    if (world->net.sent.size() > 1000) world->net.sent.clear();
  }
  return 0;
}
