// A 50 MB file from a loopback server: through the resumable ranged downloader (probe, ranged GET,
// bytes appended to the temporary file every frame, rename into place, completion on the next
// frame) on the engine's frame loop, beside a bare libcurl GET writing the same bytes to a file;
// and a resume from a half-written temporary file beside a bare ranged GET of the missing half.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/RatioReporter.h"
#include "engine/loop/Engine.h"
#include "services/download/HttpDownload.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kSize = 50u << 20;

const std::string& Content() {
  static const std::string content = [] {
    std::string s(kSize, '\0');
    std::mt19937 rng(42);
    for (size_t i = 0; i < s.size(); i += 4) {
      uint32_t v = rng();
      for (size_t k = 0; k < 4 && i + k < s.size(); ++k) s[i + k] = static_cast<char>(v >> (8 * k));
    }
    return s;
  }();
  return content;
}

struct Server {
  httplib::Server http;
  std::thread thread;
  int port = 0;
  Server() {
    http.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Accept-Ranges", "bytes");
      // Served from the one copy (no per-request copy of 50 MB, which a HEAD would pay too).
      res.set_content_provider(Content().size(), "application/octet-stream",
                               [](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(Content().data() + offset, length);
                               });
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/file"; }
};
Server& TheServer() {
  static Server server;
  return server;
}

fs::path Folder() {
  static fs::path dir = [] {
    fs::path p = fs::temp_directory_path() / ("shorehold-download-bench-" + std::to_string(std::random_device()()));
    fs::create_directories(p);
    return p;
  }();
  return dir;
}

// The downloader on a running engine: the file from `from` bytes of an existing temporary file on.
void Ours(benchmark::State& state, size_t from) {
  Engine engine;
  const std::string target = (Folder() / "ours.bin").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(target);
    {
      std::ofstream tmp(target + "_0", std::ios::binary | std::ios::trunc);
      tmp.write(Content().data(), static_cast<std::streamsize>(from));
    }
    state.ResumeTiming();
    bool done = false, paused = false;
    auto file = New<DownloadFile>(TheServer().Url(), target);
    file->size = from > 0 ? static_cast<int64_t>(kSize) : 0;  // a resume knows the size
    file->completeCallback = [&](Ref<DownloadFile>) { done = true; };
    file->pauseCallback = [&](Ref<DownloadFile>) { paused = true; };
    file->AsyncLoad();
    // A headless frame loop that leaves the processor to the transfer between frames.
    while (!done && !paused) {
      engine.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (paused || fs::file_size(target) != kSize) state.SkipWithError("the download did not finish");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (kSize - from)));
}

size_t ToFile(char* data, size_t size, size_t count, void* user) {
  return std::fwrite(data, size, count, static_cast<FILE*>(user)) * size;
}

// Bare libcurl: one easy handle, the same range, written to a file.
void Peer(benchmark::State& state, size_t from) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string target = (Folder() / "peer.bin").string();
  for (auto _ : state) {
    FILE* out = std::fopen(target.c_str(), "wb");
    CURL* c = curl_easy_init();
    std::string range = std::to_string(from) + "-" + std::to_string(kSize - 1);
    curl_easy_setopt(c, CURLOPT_URL, TheServer().Url().c_str());
    curl_easy_setopt(c, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ToFile);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, out);
    if (curl_easy_perform(c) != CURLE_OK) state.SkipWithError("bare libcurl failed");
    curl_easy_cleanup(c);
    std::fclose(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (kSize - from)));
}

void BM_Downloader50MB(benchmark::State& state) { Ours(state, 0); }
void BM_BareCurl50MB(benchmark::State& state) { Peer(state, 0); }
void BM_DownloaderResumeHalf(benchmark::State& state) { Ours(state, kSize / 2); }
void BM_BareCurlRangeHalf(benchmark::State& state) { Peer(state, kSize / 2); }

BENCHMARK(BM_Downloader50MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BareCurl50MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DownloaderResumeHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BareCurlRangeHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Content();
  TheServer();
  int rc = bench::RunWithRatios(argc, argv, "Loopback download, ours / bare libcurl",
                                {{"50 MB through the downloader", "BM_Downloader50MB", "BM_BareCurl50MB"},
                                 {"resume of the second half", "BM_DownloaderResumeHalf", "BM_BareCurlRangeHalf"}});
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return rc;
}
