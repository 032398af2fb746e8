#pragma once
// Scripted stand-ins for the hub connection's outside: a transport whose frames the test delivers,
// an HTTP function answering by path, a manual clock, and the owner's loop as a queue the test
// drains.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "social/hub/HubConnection.h"

namespace social_test {

struct FakeNet {
  struct Transport;
  struct Opened {
    std::string url;
    WsTransport::Headers headers;
  };

  std::mutex m;
  std::vector<Opened> opened;
  std::vector<std::string> sent;             // frames sent on any transport
  std::vector<HttpCall> calls;               // HTTP calls in order
  std::map<std::string, HttpReply> replies;  // by path ("/negotiate", "/start", ...)
  bool refuseOpen = false;
  std::vector<Transport*> live;  // the transports opened, newest last
  std::vector<std::function<void()>> posted;
  std::atomic<double> clock{100.0};

  struct Transport final : WsTransport {
    FakeNet* net;
    WsEvents events;
    bool open = false;
    explicit Transport(FakeNet* n) : net(n) {}
    ~Transport() override {
      std::lock_guard lock(net->m);
      std::erase(net->live, this);
    }
    std::string Open(const std::string& url, const Headers& headers, long, WsEvents ev) override {
      std::lock_guard lock(net->m);
      net->opened.push_back({url, headers});
      if (net->refuseOpen) return "refused";
      events = std::move(ev);
      open = true;
      net->live.push_back(this);
      return "";
    }
    bool Send(const std::string& text) override {
      std::lock_guard lock(net->m);
      if (!open) return false;
      net->sent.push_back(text);
      return true;
    }
    void Cancel() override {
      std::lock_guard lock(net->m);
      open = false;
    }
    void Close() override { Cancel(); }
  };

  FakeNet() {
    replies["/negotiate"] =
        Ok(R"({"Url":"/signalr","ConnectionToken":"tok+1/x","ConnectionId":"c1","KeepAliveTimeout":20.0,)"
           R"("DisconnectTimeout":30.0,"ConnectionTimeout":110.0,"TryWebSockets":true,"ProtocolVersion":"1.5",)"
           R"("TransportConnectTimeout":5.0,"LongPollDelay":0.4})");
    replies["/start"] = Ok(R"({"Response":"started"})");
    replies["/abort"] = Ok("");
  }

  static HttpReply Ok(std::string body, long status = 200) {
    HttpReply r;
    r.received = true;
    r.status = status;
    r.body = std::move(body);
    return r;
  }

  HubConnection::Options Options() {
    HubConnection::Options o;
    o.endpoint = "http://hub.test/chat/signalr";
    o.headers = {{"username", "acc-1"}, {"roles", "Invoker"}};
    o.post = [this](std::function<void()> fn) {
      std::lock_guard lock(m);
      posted.push_back(std::move(fn));
    };
    o.now = [this] { return clock.load(); };
    o.http = [this](const HttpCall& call) {
      std::lock_guard lock(m);
      calls.push_back(call);
      std::string path = call.url.substr(0, call.url.find('?'));
      path = path.substr(path.rfind('/'));
      auto it = replies.find(path);
      return it == replies.end() ? Ok("", 404) : it->second;
    };
    o.transport = [this] { return std::make_unique<Transport>(this); };
    o.inlineWork = true;
    return o;
  }

  // Runs what the connection posted to its owner, including what those runs post.
  void Drain() {
    for (;;) {
      std::vector<std::function<void()>> batch;
      {
        std::lock_guard lock(m);
        batch.swap(posted);
      }
      if (batch.empty()) return;
      for (auto& fn : batch) fn();
    }
  }

  // Delivers a frame on the newest transport, as its I/O thread would.
  void Deliver(const std::string& text) {
    Transport* t;
    {
      std::lock_guard lock(m);
      t = live.empty() ? nullptr : live.back();
    }
    if (t && t->events.onText) t->events.onText(text);
  }
  void DropSocket() {
    Transport* t;
    {
      std::lock_guard lock(m);
      t = live.empty() ? nullptr : live.back();
    }
    if (t && t->events.onClosed) t->events.onClosed(1006, "dropped");
  }
  void Advance(double seconds) { clock = clock.load() + seconds; }
};

}  // namespace social_test
