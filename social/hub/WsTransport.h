#pragma once
// One WebSocket client connection for text messages. Open connects and upgrades on the calling
// thread; from then on the connection's own thread delivers the events, until the socket ends or
// Close returns. Send may be called from any thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct WsEvents {
  // A whole text message; the view lasts for the call only.
  std::function<void(std::string_view)> onText;
  // The socket ended by itself (the peer closed it, a read failed, a message was over the size
  // limit). Called at most once, and never after Close has begun.
  std::function<void(int code, std::string reason)> onClosed;
};

class WsTransport {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  virtual ~WsTransport() = default;
  // Connects to a ws:// (or wss://) address and upgrades, sending `headers` with the upgrade, within
  // `timeoutMs`. Returns "" on success, else why it failed (no event follows a failure).
  virtual std::string Open(const std::string& url, const Headers& headers, long timeoutMs, WsEvents events) = 0;
  // Queues one text message. False when the socket is not open or its queue is full.
  virtual bool Send(const std::string& text) = 0;
  // Ends the socket, or the connect or upgrade still under way (Open then returns its failure), and
  // returns at once without waiting for the thread: any thread, the owner's loop included.
  virtual void Cancel() = 0;
  // Cancel, then waits for the thread; no event is delivered once this returns.
  virtual void Close() = 0;
};

struct BeastWsOptions {
  // Messages longer than this end the socket.
  size_t maxMessageBytes = size_t{1} << 20;
  // wss:// only: a PEM file of the certificate authorities to trust instead of the system's
  // store; empty for the system's store. The peer is always verified.
  std::string caFile;
};

// The Beast transports: one for ws:// addresses, one for wss:// (TLS 1.2 or newer, the peer's
// certificate verified and matched against the address's host). Each refuses the other's scheme.
std::unique_ptr<WsTransport> MakeBeastWsTransport(BeastWsOptions options = {});
std::unique_ptr<WsTransport> MakeBeastWssTransport(BeastWsOptions options = {});

// Splits a ws:// or wss:// address into whether it is secure, host, port (80, or 443 for wss,
// when absent) and target ("/" when absent). False for any other scheme or a malformed address.
bool SplitWsUrl(const std::string& url, bool& secure, std::string& host, std::string& port, std::string& target);
