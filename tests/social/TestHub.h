#pragma once
// A realtime hub for the tests, on 127.0.0.1 and a port of its own: negotiate, connect, reconnect,
// start, abort and ping, the JSON frames, and a small set of server rules of its own choosing:
//  - chat type 1 goes to every other known user, 2 to the users whose region (their
//    GetMessageCache argument) is the receiver id, 3 and 4 to the receiver only; the hub keeps
//    the last lines of each for GetMessageCache;
//  - a private message is forwarded as (kind, sender, text); to a user not connected, the sender
//    gets code 6;
//  - GetUserOnline answers the connected ids; GetTime answers ClockText();
//  - every invocation is answered {"I":"n"}.
// Users are told apart by the "username" header; "roles" must be "Invoker". Every call pushed to a
// user is kept (the last 100), so a reconnect with messageId replays what the user missed.
// With a certificate and key, the hub is reached over TLS only (its HTTP calls and WebSocket alike).
// The messages waiting for a user's socket go out together in one write, on a socket that sends at
// once.
// All waits are bounded.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace social_test {

class TestHub {
 public:
  struct Request {
    std::string method, path, query;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  struct Tls {
    std::string certFile, keyFile;  // PEM
  };

  TestHub();
  explicit TestHub(const Tls& tls);
  ~TestHub();
  TestHub(const TestHub&) = delete;
  TestHub& operator=(const TestHub&) = delete;

  // The chat address the client is configured with ("http://127.0.0.1:<port>/", or https://).
  std::string Address() const;
  // The server names the TLS clients asked for (an empty one when a client sent none), in order.
  std::vector<std::string> ServerNames() const;
  std::vector<Request> Requests() const;
  // The invocation frames a user sent, in order.
  std::vector<std::string> Invocations(const std::string& user) const;
  bool Connected(const std::string& user) const;

  // Waits until `done` holds (tested at each hub event and every few milliseconds).
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // Scripts.
  void FailNegotiate(int times);
  void DropSocket(const std::string& user);
  void Push(const std::string& user, const std::string& method, const std::string& argsJson);
  void PushRaw(const std::string& user, const std::string& frame);
  // Frames sent in order, handed to the hub at once (the sender is not kept to one hand-over each).
  void PushRaw(const std::string& user, std::shared_ptr<const std::vector<std::string>> frames);
  void SetClockText(std::string text);
  // How the hub answers the WebSocket upgrades from now on: as it should; refused with a 404 on a
  // connection it keeps open; never answered; or a 101 whose head comes a byte at a time and never
  // ends.
  enum class Upgrade { Accept, Refuse, Silent, Trickle };
  void SetUpgrade(Upgrade how);
  // The time-outs the negotiation hands out, in seconds.
  void SetTimeouts(double keepAlive, double disconnect, double transportConnect);
  // Each start call is answered this long after it arrived.
  void DelayStart(std::chrono::milliseconds delay);

  static std::string Base64(std::span<const uint8_t> bytes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace social_test
