// The WebSocket transport on Boost.Beast: every socket operation runs on the connection's one I/O
// thread (an io_context of its own), so reads, queued writes and the close never overlap. A wss://
// address runs the same WebSocket over OpenSSL: TLS 1.2 or newer, the peer's chain verified against
// the trusted authorities and its certificate checked against the address's host.
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "social/hub/WsTransport.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Queued outgoing messages beyond these are refused rather than held.
constexpr size_t kMaxQueuedMessages = 1024;
constexpr size_t kMaxQueuedBytes = size_t{4} << 20;

// The client context of a wss:// connection: peer verification on, TLS 1.2 at the least, the
// system's authorities or the PEM file that replaces them. "" or why it could not be made.
std::string MakeTlsContext(std::optional<ssl::context>& ctx, const std::string& caFile) {
  ctx.emplace(ssl::context::tls_client);
  if (SSL_CTX_set_min_proto_version(ctx->native_handle(), TLS1_2_VERSION) != 1) return "TLS: cannot require TLS 1.2";
  ctx->set_verify_mode(ssl::verify_peer);
  beast::error_code ec;
  if (caFile.empty()) {
    ctx->set_default_verify_paths(ec);
    if (ec) return "TLS: cannot load the system's certificate authorities: " + ec.message();
  } else {
    ctx->load_verify_file(caFile, ec);
    if (ec) return "TLS: cannot load the certificate authorities of " + caFile + ": " + ec.message();
  }
  return "";
}

// Names the host the peer's certificate must match (an address literal against its IP entries,
// a name against its DNS entries, wildcards in the leftmost label only) and, for a name, sends it
// as the server name indication. OpenSSL then fails the chain check on a mismatch.
std::string BindHost(SSL* ssl, const std::string& host) {
  beast::error_code ec;
  asio::ip::make_address(host, ec);
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  if (!ec) {
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) != 1) return "TLS: bad host address";
    return "";
  }
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  if (SSL_set1_host(ssl, host.c_str()) != 1) return "TLS: bad host name";
  if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) return "TLS: bad host name";
  return "";
}

// Why a TLS handshake failed: the certificate check's own reason when that was it.
std::string TlsFailure(SSL* ssl, const beast::error_code& ec) {
  long verify = SSL_get_verify_result(ssl);
  if (verify != X509_V_OK) return std::string("TLS: certificate refused: ") + X509_verify_cert_error_string(verify);
  return "TLS: " + ec.message();
}

// The executor of the read loop's handler. When the next message is already in the stream's read
// buffer, Beast hands the completion to `post`; through the io_context that costs a turn of its
// reactor (a system call) for every message. On the connection's own I/O thread the completion
// runs at once instead, nested at most kMaxDepth deep, beyond which it is posted as usual; on
// any other thread nothing changes.
class ReadExecutor {
 public:
  static constexpr int kMaxDepth = 16;
  ReadExecutor(asio::io_context::executor_type inner, int* depth) : inner_(inner), depth_(depth) {}

  asio::io_context& context() const noexcept { return inner_.context(); }
  void on_work_started() const noexcept { inner_.on_work_started(); }
  void on_work_finished() const noexcept { inner_.on_work_finished(); }
  template <class F, class A>
  void dispatch(F&& f, const A& a) const {
    inner_.dispatch(std::forward<F>(f), a);
  }
  template <class F, class A>
  void post(F&& f, const A& a) const {
    if (*depth_ >= kMaxDepth || !inner_.running_in_this_thread()) return inner_.post(std::forward<F>(f), a);
    struct Nest {
      int* depth;
      explicit Nest(int* d) : depth(d) { ++*depth; }
      ~Nest() { --*depth; }
    } nest(depth_);
    std::decay_t<F> fn(std::forward<F>(f));
    fn();
  }
  template <class F, class A>
  void defer(F&& f, const A& a) const {
    post(std::forward<F>(f), a);
  }
  friend bool operator==(const ReadExecutor& a, const ReadExecutor& b) noexcept {
    return a.inner_ == b.inner_ && a.depth_ == b.depth_;
  }
  friend bool operator!=(const ReadExecutor& a, const ReadExecutor& b) noexcept { return !(a == b); }

 private:
  asio::io_context::executor_type inner_;
  int* depth_;
};

template <bool Secure>
class BeastWsTransport final : public WsTransport {
  using Next = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  using Stream = websocket::stream<Next>;

 public:
  explicit BeastWsTransport(const BeastWsOptions& options) : options_(options) {}
  ~BeastWsTransport() override { Close(); }

  std::string Open(const std::string& url, const Headers& headers, long timeoutMs, WsEvents events) override {
    std::string host, port, target;
    bool secure = false;
    if (!SplitWsUrl(url, secure, host, port, target)) return "not a ws:// or wss:// address";
    if (secure != Secure) return secure ? "not a ws:// address" : "not a wss:// address";
    {
      std::lock_guard lock(m_);
      if (opened_) return "already opened";
      opened_ = true;
    }
    events_ = std::move(events);
    if constexpr (Secure) {
      std::string error = MakeTlsContext(tls_, options_.caFile);
      if (error.empty()) {
        ws_ = std::make_unique<Stream>(ioc_, *tls_);
        error = BindHost(ws_->next_layer().native_handle(), host);
      }
      if (!error.empty()) {
        std::lock_guard lock(m_);
        open_ = false;
        return error;
      }
    } else {
      ws_ = std::make_unique<Stream>(ioc_);
    }
    std::promise<std::string> result;
    auto done = result.get_future();
    openResult_ = &result;
    const auto timeout = std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 30000);

    auto resolver = std::make_shared<tcp::resolver>(ioc_);
    resolver->async_resolve(
        host, port,
        [this, resolver, headers, host, port, target, timeout](beast::error_code ec,
                                                               tcp::resolver::results_type found) {
          if (ec) return Opened("resolve: " + ec.message());
          beast::get_lowest_layer(*ws_).expires_after(timeout);
          beast::get_lowest_layer(*ws_).async_connect(
              found, [this, headers, host, port, target, timeout](beast::error_code ec2, const tcp::endpoint&) {
                if (ec2) return Opened("connect: " + ec2.message());
                auto upgrade = [this, headers, host, port, target, timeout] {
                  Upgrade(headers, host, port, target, timeout);
                };
                if constexpr (Secure) {
                  // The connect's deadline still runs, so a peer that stalls the TLS handshake ends it.
                  ws_->next_layer().async_handshake(ssl::stream_base::client, [this, upgrade](beast::error_code ec3) {
                    if (ec3) return Opened(TlsFailure(ws_->next_layer().native_handle(), ec3));
                    upgrade();
                  });
                } else {
                  upgrade();
                }
              });
        });
    {
      std::lock_guard lock(joinM_);
      thread_ = std::thread([this] { ioc_.run(); });
    }
    std::string error = done.get();
    if (!error.empty()) {
      // A refused upgrade can leave the stream's handshake timer running; nothing of the attempt
      // is wanted any more, so the thread ends now rather than when that timer would.
      ioc_.stop();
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

  void Cancel() override {
    std::lock_guard lock(m_);
    if (!closing_) {
      closing_ = true;
      // Also ends a connect or upgrade still under way: Open returns its failure.
      if (opened_) {
        asio::post(ioc_, [this] { ShutDown(); });
      }
    }
    open_ = false;
  }

  void Close() override {
    // A second Close still waits for the thread.
    Cancel();
    Join();
  }

 private:
  void Upgrade(const Headers& headers, const std::string& host, const std::string& port, const std::string& target,
               std::chrono::milliseconds timeout) {
    beast::get_lowest_layer(*ws_).expires_never();
    websocket::stream_base::timeout t{};
    t.handshake_timeout = timeout;
    t.idle_timeout = websocket::stream_base::none();
    t.keep_alive_pings = false;
    ws_->set_option(t);
    ws_->read_message_max(options_.maxMessageBytes);
    ws_->set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
      for (const auto& [name, value] : headers) req.set(name, value);
    }));
    std::string hostHeader = port == (Secure ? "443" : "80") ? host : host + ":" + port;
    ws_->async_handshake(hostHeader, target, [this](beast::error_code ec) {
      if (ec) return Opened("upgrade: " + ec.message());
      ws_->text(true);
      Opened("");
      ReadNext();
    });
  }

  // I/O thread: hands Open its answer, once.
  void Opened(std::string error) {
    if (std::promise<std::string>* result = std::exchange(openResult_, nullptr)) result->set_value(std::move(error));
  }

  void Join() {
    std::lock_guard lock(joinM_);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

  // I/O thread. Ends the socket and every operation and timer of the stream at once: the thread's
  // run returns now, not when a handshake timer would have fired.
  void ShutDown() {
    if (ws_) {
      beast::error_code ignored;
      beast::get_lowest_layer(*ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(*ws_).socket().close(ignored);
    }
    Opened("closed while opening");
    ioc_.stop();
  }

  void ReadNext() {
    ws_->async_read(
        buffer_,
        asio::bind_executor(ReadExecutor(ioc_.get_executor(), &readDepth_), [this](beast::error_code ec, size_t) {
          if (ec) return Ended(ec);
          // The message is read in place (the buffer is one block), not copied out first.
          const auto data = buffer_.cdata();
          if (ws_->got_text() && !IsClosing() && events_.onText) {
            events_.onText(std::string_view(static_cast<const char*>(data.data()), data.size()));
          }
          buffer_.consume(buffer_.size());
          ReadNext();
        }));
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

  const BeastWsOptions options_;
  asio::io_context ioc_;
  std::optional<ssl::context> tls_;  // wss:// only; outlives ws_, which is declared after it
  std::unique_ptr<Stream> ws_;
  beast::flat_buffer buffer_;
  int readDepth_ = 0;                                // I/O thread only: the read completions now nested (ReadExecutor)
  std::promise<std::string>* openResult_ = nullptr;  // I/O thread only, once Open has started it
  std::deque<std::string> outbox_;                   // I/O thread only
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

std::unique_ptr<WsTransport> MakeBeastWsTransport(BeastWsOptions options) {
  return std::make_unique<BeastWsTransport<false>>(options);
}

std::unique_ptr<WsTransport> MakeBeastWssTransport(BeastWsOptions options) {
  return std::make_unique<BeastWsTransport<true>>(options);
}

bool SplitWsUrl(const std::string& url, bool& secure, std::string& host, std::string& port, std::string& target) {
  size_t start;
  if (url.compare(0, 5, "ws://") == 0) {
    secure = false;
    start = 5;
  } else if (url.compare(0, 6, "wss://") == 0) {
    secure = true;
    start = 6;
  } else {
    return false;
  }
  size_t slash = url.find_first_of("/?", start);
  std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  target = slash == std::string::npos ? "/" : url.substr(slash);
  if (!target.empty() && target[0] == '?') target = "/" + target;
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  size_t colon = authority.rfind(':');
  if (colon == std::string::npos) {
    host = authority;
    port = secure ? "443" : "80";
  } else {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  return !host.empty();
}
