#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 with an ephemeral port, run by a test. It records
// every request (method, path, headers, body after gzip) and answers each path by a script.
//
// Scripts run on the server's threads, side by side (a slow answer on one path does not hold up
// another). The server library is not instrumented for the thread checker, so the order that its
// sockets give two requests is invisible to it; the server therefore takes its lock once more
// after each script, which orders the script before every later request's script, before a
// later Requests() or On(), and before the scripts (and what they captured) are dropped at the
// end. State that the test thread reads without calling Requests(), or changes while the server
// may run scripts, must still be atomic or locked by the test; a script that can outlive the test
// body's locals captures its state by value.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

struct SeenRequest {
  std::string method, path;
  std::string target;  // the path with its query, as sent
  std::multimap<std::string, std::string, httplib::detail::ci> headers;
  std::string body;    // as the handler got it (the server inflates a gzip request body)
  int remotePort = 0;  // the client's end of the connection: the same for requests on one connection

  bool Has(const std::string& name) const { return headers.count(name) > 0; }
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class LoopbackServer {
 public:
  using Script = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}
  // HTTPS with the given certificate chain and key (PEM files).
  LoopbackServer(const std::string& certFile, const std::string& keyFile)
      : LoopbackServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), "https") {}

  ~LoopbackServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
    // What the scripts hold goes only after every script has run (see the top of the file).
    std::lock_guard lock(m_);
    scripts_.clear();
  }

  // How long a worker keeps an idle kept-alive connection open. The server's stop waits for its
  // workers, and the client keeps its connections open across tests, so every test that made a
  // call would end with this wait: by default each answer says "Connection: close" (the client's
  // next call opens a new connection), and a test of connection reuse asks for a wait. A new
  // connection's first request is always awaited for at least a second (a worker that gave up
  // at once would drop a request still on its way).
  void KeepIdleConnectionsFor(int seconds) {
    server_->set_keep_alive_timeout(seconds > 0 ? seconds : 1);
    server_->set_keep_alive_max_count(seconds > 0 ? CPPHTTPLIB_KEEPALIVE_MAX_COUNT : 1);
  }

  void On(const std::string& path, Script script) {
    std::lock_guard lock(m_);
    scripts_[path] = std::move(script);
  }

  std::string Url(const std::string& path) const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path; }

  std::vector<SeenRequest> Requests() {
    std::lock_guard lock(m_);
    return seen_;
  }

 private:
  LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
      : server_(std::move(server)), scheme_(std::move(scheme)) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    KeepIdleConnectionsFor(0);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    Script script;
    {
      std::lock_guard lock(m_);
      SeenRequest seen{req.method, req.path, req.target, {}, req.body, req.remote_port};
      for (const auto& [k, v] : req.headers) seen.headers.emplace(k, v);
      seen_.push_back(std::move(seen));
      auto it = scripts_.find(req.path);
      if (it != scripts_.end()) script = it->second;
    }
    if (!script) {
      res.status = 404;
      return;
    }
    script(req, res);
    script = nullptr;
    // Publishes what the script did (see the top of the file).
    std::lock_guard lock(m_);
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::map<std::string, Script> scripts_;
  std::vector<SeenRequest> seen_;
};

// Answers held back: a script made by Script() waits until Release() (or the destructor) lets it
// answer "{}", so a client stays in its exchange with a server that has its request and never
// answers. Release before the server stops: the server's stop waits for its scripts.
class HeldAnswers {
 public:
  ~HeldAnswers() { Release(); }
  LoopbackServer::Script Script() {
    return [state = state_](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(state->m);
      ++state->waiting;
      state->cv.notify_all();
      state->cv.wait(lock, [&] { return state->released; });
      res.set_content("{}", "application/json");
    };
  }
  // Waits (up to a minute, for a loaded machine) until `count` requests are being held.
  bool WaitForHeld(int count) {
    std::unique_lock lock(state_->m);
    return state_->cv.wait_for(lock, std::chrono::minutes(1), [&] { return state_->waiting >= count; });
  }
  void Release() {
    {
      std::lock_guard lock(state_->m);
      state_->released = true;
    }
    state_->cv.notify_all();
  }

 private:
  struct State {
    std::mutex m;
    std::condition_variable cv;
    int waiting = 0;
    bool released = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A listener that accepts connections and closes them without a word.
class ClosingListener {
 public:
  ClosingListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 4);
    thread_ = std::thread([this] {
      while (!stop_) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[512];
        (void)::recv(c, buf, sizeof buf, 0);
        ::close(c);
      }
    });
  }
  ~ClosingListener() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// An address on which nothing listens (the port was bound once and released).
inline std::string RefusedUrl(const std::string& path) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace services_test
