// Loopback POST round trips with a 2 KB JSON body sent gzip-compressed and a gzip JSON reply:
// through the server-call handler (headers, envelope, gzip, markers, clock and telemetry), beside
// the same requests made with bare libcurl calls, on 1 and 8 threads at once.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
// The server's default backlog (5) drops connections of 8 clients that connect at once: the row
// then measured the retries of the kernel, not the client.
#define CPPHTTPLIB_LISTEN_BACKLOG 64
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/net/Gzip.h"
#include "services/RequestResponeHandler.h"

namespace {

const std::string kReply = Gzip::Compress(R"({"ReturnCode":0,"Message":null,"Data":{"ok":true}})");

nlohmann::json Body() {
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; items.dump().size() < 2000; ++i)
    items.push_back({{"itemId", i}, {"name", "reward-" + std::to_string(i)}});
  return {{"Data", {{"items", items}}}};
}
const nlohmann::json kBody = Body();

struct Server {
  httplib::Server http;
  std::thread thread;
  int port = 0;
  Server() {
    // A worker per client and connections that stay open, so that no client waits on the server.
    http.new_task_queue = [] { return new httplib::ThreadPool(16); };
    http.set_keep_alive_max_count(100000);
    http.Post(".*", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kReply, "application/octet-stream");
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/bench/"; }
};
Server& TheServer() {
  static Server server;
  return server;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// The peer: one easy handle per request, the same headers, the same gzip work on both bodies.
void BarePost(const std::string& url) {
  std::string body = Gzip::Compress(kBody.dump());
  std::string reply;
  CURL* c = curl_easy_init();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: application/json");
  headers = curl_slist_append(headers, "Accept-Encoding: gzip,deflate");
  headers = curl_slist_append(headers, "Authorization: Bearer  token");
  headers = curl_slist_append(headers, "Content-Encoding: gzip");
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 60000L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
  if (curl_easy_perform(c) != CURLE_OK) std::abort();
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  benchmark::DoNotOptimize(nlohmann::json::parse(Gzip::Decompress(reply, 1 << 20)));
}

void HandlerPost(const std::string& url) {
  nlohmann::json reply = RequestResponeHandler::PostApi(kBody, url, "Bearer ", "token", true);
  if (!reply.is_object()) std::abort();
  benchmark::DoNotOptimize(reply);
}

template <void (*Post)(const std::string&)>
void RoundTrips(benchmark::State& state) {
  const std::string url = TheServer().Url();
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back([&] { Post(url); });
    for (auto& th : pool) th.join();
  }
  state.SetItemsProcessed(state.iterations() * threads);
}

void BM_Handler(benchmark::State& state) { RoundTrips<HandlerPost>(state); }
void BM_BareCurl(benchmark::State& state) { RoundTrips<BarePost>(state); }
BENCHMARK(BM_Handler)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_BareCurl)->Arg(1)->Arg(8)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  return bench::RunWithRatios(
      argc, argv, "server-call handler / bare libcurl",
      {{"1 thread", "BM_Handler/1", "BM_BareCurl/1"}, {"8 threads", "BM_Handler/8", "BM_BareCurl/8"}});
}
