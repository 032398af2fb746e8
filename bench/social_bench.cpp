// Chat frames through the hub client: 10,000 chat lines pushed by a loopback hub over a WebSocket
// into the client (read, JSON, Base64, protobuf, cleaned, stored under the cap of 100, announced),
// beside the same frames decoded by a bare JSON + Base64 + protobuf loop in the same process.
// Aim: at most 2x the bare loop and at least 20,000 frames a second.
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "bench/RatioReporter.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "social/hub/SignalRManager.h"
#include "tests/social/TestHub.h"

namespace {

namespace M = Korvane::ConfigData::Models;
using social_test::TestHub;
constexpr int kFrames = 10000;

std::vector<std::string> Frames() {
  std::vector<std::string> frames;
  for (int i = 0; i < kFrames; ++i) {
    auto d = New<M::ChatData>("acc-" + std::to_string(i % 50), 1, "Player " + std::to_string(i % 50),
                              "a chat line of ordinary length, number " + std::to_string(i), "VN", 1767139200, 3, 4,
                              "Viet Nam");
    std::string payload = TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(d));
    frames.push_back(R"({"C":")" + std::to_string(i + 10) + R"(","M":[{"H":"ChatHub","M":"ReceiveChatMessage","A":[")" +
                     payload + R"("]}]})");
  }
  return frames;
}

// The main loop the hub client posts to, turning every millisecond as a game's frame loop drains its
// queue once a frame: a post does not wake it (waking it per line would time thread switches, not
// the client).
struct Loop {
  std::mutex m;
  std::vector<std::function<void()>> posted;
  int lines = 0;
  void OnLine(ChatReceiveInfo, bool) { ++lines; }
  void Pump() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(m);
      batch.swap(posted);
    }
    for (auto& fn : batch) fn();
  }
};

void BM_HubClient(benchmark::State& state) {
  const auto frames = std::make_shared<const std::vector<std::string>>(Frames());
  TestHub server;
  Loop loop;
  SignalRManager::Setup s;
  s.chatAddress = [&] { return server.Address(); };
  s.accountId = [] { return std::string("bench"); };
  s.accountName = [] { return std::string("Bench"); };
  s.region = [] { return std::string("VN"); };
  s.messageCache = [] { return 100; };
  s.messageLimit = [] { return 5; };
  s.linkedToSocial = [] { return false; };
  s.activeScene = [] { return std::string("scene_Feature"); };
  s.productName = [] { return std::string("Shorehold"); };
  s.serverNow = [] { return DateTime::FromUnixSeconds(1767139200); };
  s.now = [] { return 0.0; };
  s.post = [&loop](std::function<void()> fn) {
    std::lock_guard lock(loop.m);
    loop.posted.push_back(std::move(fn));
  };
  SignalRManager hub(s);
  hub.ChatReceiveInfo.AddListener(VelmorFW::EventDriven::Bind<&Loop::OnLine>(&loop));
  hub.Connect();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(hub.SignalRConnected() && server.Invocations("bench").size() >= 2)) {
    if (std::chrono::steady_clock::now() > until) return state.SkipWithError("the hub did not connect");
    loop.Pump();
  }
  loop.Pump();
  for (auto _ : state) {
    loop.lines = 0;
    // The hub gets the frames in one hand-over, so the main loop runs from the first frame on.
    server.PushRaw("bench", frames);
    while (loop.lines < kFrames) loop.Pump();
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_BareDecode(benchmark::State& state) {
  const auto frames = Frames();
  size_t total = 0;
  for (auto _ : state) {
    for (const auto& f : frames) {
      auto j = nlohmann::json::parse(f);
      const std::string& payload = j["M"][0]["A"][0].get_ref<const std::string&>();
      std::vector<uint8_t> bytes;
      SignalRManager::DecodeBase64(payload, bytes);
      auto d = ConfigDataProtobufSerializer::Deserialize<Ref<M::ChatData>>(bytes);
      total += d->Message.ValueOr("").size();
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kFrames);
}

BENCHMARK(BM_HubClient)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "hub client over loopback / bare decode",
                              {{"10,000 chat frames", "BM_HubClient", "BM_BareDecode"}});
}
