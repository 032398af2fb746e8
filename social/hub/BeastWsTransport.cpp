// The WebSocket transport on Boost.Beast: every socket operation runs on the connection's one I/O
// thread (an io_context of its own), so reads, queued writes and the close never overlap.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "social/hub/WsTransport.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Queued outgoing messages beyond these are refused rather than held.
constexpr size_t kMaxQueuedMessages = 1024;
constexpr size_t kMaxQueuedBytes = size_t{4} << 20;

class BeastWsTransport final : public WsTransport {
 public:
  explicit BeastWsTransport(size_t maxMessageBytes) : maxMessageBytes_(maxMessageBytes) {}
  ~BeastWsTransport() override { Close(); }

  std::string Open(const std::string& url, const Headers& headers, long timeoutMs, WsEvents events) override {
    std::string host, port, target;
    if (!SplitWsUrl(url, host, port, target)) return "not a ws:// address";
    {
      std::lock_guard lock(m_);
      if (opened_) return "already opened";
      opened_ = true;
    }
    events_ = std::move(events);
    ws_ = std::make_unique<websocket::stream<beast::tcp_stream>>(ioc_);
    std::promise<std::string> result;
    auto done = result.get_future();
    const auto timeout = std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 30000);

    auto resolver = std::make_shared<tcp::resolver>(ioc_);
    resolver->async_resolve(
        host, port,
        [this, resolver, headers, host, port, target, timeout, &result](beast::error_code ec,
                                                                        tcp::resolver::results_type found) {
          if (ec) return result.set_value("resolve: " + ec.message());
          beast::get_lowest_layer(*ws_).expires_after(timeout);
          beast::get_lowest_layer(*ws_).async_connect(found, [this, headers, host, port, target, timeout, &result](
                                                                 beast::error_code ec2, const tcp::endpoint&) {
            if (ec2) return result.set_value("connect: " + ec2.message());
            beast::get_lowest_layer(*ws_).expires_never();
            websocket::stream_base::timeout t{};
            t.handshake_timeout = timeout;
            t.idle_timeout = websocket::stream_base::none();
            t.keep_alive_pings = false;
            ws_->set_option(t);
            ws_->read_message_max(maxMessageBytes_);
            ws_->set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
              for (const auto& [name, value] : headers) req.set(name, value);
            }));
            std::string hostHeader = port == "80" ? host : host + ":" + port;
            ws_->async_handshake(hostHeader, target, [this, &result](beast::error_code ec3) {
              if (ec3) return result.set_value("upgrade: " + ec3.message());
              ws_->text(true);
              result.set_value("");
              ReadNext();
            });
          });
        });
    {
      std::lock_guard lock(joinM_);
      thread_ = std::thread([this] { ioc_.run(); });
    }
    std::string error = done.get();
    if (!error.empty()) {
      // The failed attempt has no operation left, so the thread has ended or is about to.
      Join();
      std::lock_guard lock(m_);
      open_ = false;
      return error;
    }
    std::unique_lock lock(m_);
    if (closing_) {
      lock.unlock();
      asio::post(ioc_, [this] { ShutDown(); });
      Join();
      return "closed while opening";
    }
    open_ = true;
    return "";
  }

  bool Send(const std::string& text) override {
    std::lock_guard lock(m_);
    if (!open_ || closing_) return false;
    if (queuedMessages_ >= kMaxQueuedMessages || queuedBytes_ + text.size() > kMaxQueuedBytes) return false;
    ++queuedMessages_;
    queuedBytes_ += text.size();
    asio::post(ioc_, [this, text] {
      outbox_.push_back(text);
      if (outbox_.size() == 1) WriteNext();
    });
    return true;
  }

  void Close() override {
    {
      std::lock_guard lock(m_);
      if (closing_) {
        // A second Close still waits for the thread.
      } else {
        closing_ = true;
        // Also ends an upgrade still under way: its handshake fails and Open returns.
        if (opened_) {
          asio::post(ioc_, [this] { ShutDown(); });
        }
      }
      open_ = false;
    }
    Join();
  }

 private:
  void Join() {
    std::lock_guard lock(joinM_);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

  void ShutDown() {
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(*ws_).socket().close(ignored);
  }

  void ReadNext() {
    ws_->async_read(buffer_, [this](beast::error_code ec, size_t) {
      if (ec) return Ended(ec);
      bool text = ws_->got_text();
      std::string message = beast::buffers_to_string(buffer_.data());
      buffer_.consume(buffer_.size());
      if (text && !IsClosing() && events_.onText) events_.onText(std::move(message));
      ReadNext();
    });
  }

  void WriteNext() {
    ws_->async_write(asio::buffer(outbox_.front()), [this](beast::error_code ec, size_t) {
      {
        std::lock_guard lock(m_);
        --queuedMessages_;
        queuedBytes_ -= outbox_.front().size();
      }
      outbox_.pop_front();
      if (ec) {
        // The read side sees the same failure and reports it; the rest of the queue is dropped.
        std::lock_guard lock(m_);
        queuedMessages_ -= outbox_.size();
        for (const auto& t : outbox_) queuedBytes_ -= t.size();
        outbox_.clear();
        return;
      }
      if (!outbox_.empty()) WriteNext();
    });
  }

  void Ended(beast::error_code ec) {
    int code = ws_->reason().code;
    std::string reason = ec == websocket::error::closed ? std::string(ws_->reason().reason.c_str()) : ec.message();
    {
      std::lock_guard lock(m_);
      open_ = false;
      if (closing_) return;
    }
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).socket().close(ignored);
    if (events_.onClosed) events_.onClosed(code, reason);
  }

  bool IsClosing() {
    std::lock_guard lock(m_);
    return closing_;
  }

  const size_t maxMessageBytes_;
  asio::io_context ioc_;
  std::unique_ptr<websocket::stream<beast::tcp_stream>> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> outbox_;  // I/O thread only
  WsEvents events_;
  std::thread thread_;
  std::mutex joinM_;
  std::mutex m_;
  bool opened_ = false;
  bool open_ = false;
  bool closing_ = false;
  size_t queuedMessages_ = 0;
  size_t queuedBytes_ = 0;
};

}  // namespace

std::unique_ptr<WsTransport> MakeBeastWsTransport(size_t maxMessageBytes) {
  return std::make_unique<BeastWsTransport>(maxMessageBytes);
}

bool SplitWsUrl(const std::string& url, std::string& host, std::string& port, std::string& target) {
  const std::string scheme = "ws://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  size_t start = scheme.size();
  size_t slash = url.find_first_of("/?", start);
  std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  target = slash == std::string::npos ? "/" : url.substr(slash);
  if (!target.empty() && target[0] == '?') target = "/" + target;
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  size_t colon = authority.rfind(':');
  if (colon == std::string::npos) {
    host = authority;
    port = "80";
  } else {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  return !host.empty();
}
