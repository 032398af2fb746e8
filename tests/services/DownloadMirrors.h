#pragma once
// Eight content mirrors played by one loopback server: mirror i answers under "/m<i>" after its
// own delay, or once the test releases an answer it holds; one mirror fails every request, one serves whole files only
// (no byte ranges), and a file can be set to drop its next transfer part way. A temp folder serves as both the
// persistent data folder and the packaged folder of the test.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/loop/Engine.h"
#include "tests/services/LoopbackServer.h"

namespace services_test {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("shorehold-download-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path / "packaged");
    fs::create_directories(path / "data");
    Application::SetPersistentDataPath((path / "data").string());
    Application::SetPackagedDataPath((path / "packaged").string());
  }
  ~TempFolder() {
    Application::SetPersistentDataPath("");
    Application::SetPackagedDataPath("");
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path Data(const std::string& name) const { return path / "data" / name; }
  std::string Read(const std::string& name) const {
    std::ifstream in(Data(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Data(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
};

class Mirrors {
 public:
  static constexpr int kCount = 8;
  static constexpr int kFailing = 5;   // answers 500 to everything
  static constexpr int kNoRanges = 6;  // whole files only, no Accept-Ranges

  std::array<std::atomic<int>, kCount> delayMs{};

  ~Mirrors() {
    // Answers still held go now, before the server waits for them to end.
    {
      std::lock_guard lock(m_);
      closing_ = true;
    }
    opened_.notify_all();
  }

  // Holds mirror i's answers to `method` ("HEAD" or "GET") until Release: a request waits at the
  // gate that stood when it came, so the test decides which mirror answers first, not the load.
  void Hold(int i, const std::string& method) {
    std::lock_guard lock(m_);
    gates_[{i, method}] = std::make_shared<bool>(false);
  }
  void Release(int i, const std::string& method) {
    {
      std::lock_guard lock(m_);
      auto it = gates_.find({i, method});
      if (it == gates_.end()) return;
      *it->second = true;
      gates_.erase(it);
    }
    opened_.notify_all();
  }

  // Serves `content` as "<mirror>/android/<name>" (and the manifest path for the manifest).
  void Serve(const std::string& name, const std::string& content) {
    {
      std::lock_guard lock(m_);
      files_[name] = content;
    }
    for (int i = 0; i < kCount; ++i) {
      server_.On(Path(i, name),
                 [this, i, name](const httplib::Request& req, httplib::Response& res) { Answer(i, name, req, res); });
      if (name == "meta_collection.bytes")
        server_.On("/m" + std::to_string(i) + "/dlc/shorehold/0.1.5/android/meta_collection.bytes",
                   [this, i, name](const httplib::Request& req, httplib::Response& res) { Answer(i, name, req, res); });
    }
  }
  // The next GET of the file (any mirror) sends `bytes` bytes and drops the connection.
  void DropNextGet(const std::string& name, size_t bytes) {
    std::lock_guard lock(m_);
    drops_[name] = bytes;
  }

  std::string Base(int i) const { return server_.Url("/m" + std::to_string(i)); }
  std::string ManifestUrl(int i) const { return Base(i) + "/dlc/shorehold/0.1.5/android/meta_collection.bytes"; }
  static std::string Path(int i, const std::string& name) { return "/m" + std::to_string(i) + "/android/" + name; }

  // Requests of one method whose path ends in "/" + name.
  std::vector<services_test::SeenRequest> Seen(const std::string& method, const std::string& name) {
    std::vector<services_test::SeenRequest> out;
    for (auto& r : server_.Requests()) {
      bool tail = r.path.size() > name.size() && r.path.compare(r.path.size() - name.size(), name.size(), name) == 0 &&
                  r.path[r.path.size() - name.size() - 1] == '/';
      if (r.method == method && tail) out.push_back(r);
    }
    return out;
  }

 private:
  void Answer(int i, const std::string& name, const httplib::Request& req, httplib::Response& res) {
    {
      std::unique_lock lock(m_);
      auto it = gates_.find({i, req.method});
      if (it != gates_.end()) {
        std::shared_ptr<bool> open = it->second;
        opened_.wait(lock, [&] { return *open || closing_; });
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs[i].load()));
    if (i == kFailing) {
      res.status = 500;
      return;
    }
    std::string content;
    size_t drop = std::string::npos;
    {
      std::lock_guard lock(m_);
      content = files_[name];
      auto it = drops_.find(name);
      if (req.method == "GET" && it != drops_.end()) {
        drop = it->second;
        drops_.erase(it);
      }
    }
    // The server library announces byte ranges by itself unless told otherwise.
    res.set_header("Accept-Ranges", i == kNoRanges ? "none" : "bytes");
    if (i == kNoRanges && drop == std::string::npos) {
      res.status = 200;
      res.set_content(content, "application/octet-stream");
      return;
    }
    if (drop == std::string::npos) {
      res.set_content(content, "application/octet-stream");
      return;
    }
    auto shared = std::make_shared<std::string>(std::move(content));
    res.set_content_provider(shared->size(), "application/octet-stream",
                             [shared, drop](size_t offset, size_t length, httplib::DataSink& sink) {
                               size_t n = std::min(length, drop);
                               sink.write(shared->data() + offset, n);
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                               return false;  // the connection is dropped here
                             });
  }

  std::mutex m_;
  std::condition_variable opened_;
  bool closing_ = false;
  std::map<std::pair<int, std::string>, std::shared_ptr<bool>> gates_;
  std::map<std::string, std::string> files_;
  std::map<std::string, size_t> drops_;
  services_test::LoopbackServer server_;  // last: stopped before the state its handlers read
};

// Steps the engine (one fixed frame each time) until `done`, sleeping a little between frames so
// that the loopback transfers can move; false after `maxMs` of real time.
template <class P>
bool RunUntil(Engine& engine, P done, int maxMs = 15000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

}  // namespace services_test
