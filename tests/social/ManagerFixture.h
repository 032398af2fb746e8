#pragma once
// The hub client on the scripted connection of HubFakes.h, with a player of its own: account "me"
// in region "VN", caps of 3 lines and a spam limit of 5, a server clock the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "social/hub/SignalRManager.h"
#include "tests/social/HubFakes.h"
#include "tests/social/TestHub.h"

namespace social_test {

namespace M = Korvane::ConfigData::Models;

class ManagerFixture : public ::testing::Test {
 protected:
  SignalRManager::Setup MakeSetup() {
    SignalRManager::Setup s;
    auto o = net.Options();
    s.chatAddress = [this] { return address; };
    s.accountId = [] { return std::string("me"); };
    s.accountName = [] { return std::string("Me"); };
    s.region = [] { return std::string("VN"); };
    s.messageCache = [] { return 3; };
    s.messageLimit = [] { return 5; };
    s.linkedToSocial = [this] { return linked; };
    s.activeScene = [this] { return scene; };
    s.productName = [] { return std::string("Shorehold"); };
    s.serverNow = [this] { return serverNow; };
    s.now = o.now;
    s.post = o.post;
    s.http = o.http;
    s.transport = o.transport;
    s.inlineWork = true;
    return s;
  }

  // Connected, with what the connected event sends already cleared.
  void ConnectHub() {
    hub->Connect();
    net.Deliver(R"({"C":"1","S":1,"M":[]})");
    net.Drain();
    net.sent.clear();
  }

  // A hub call, as one envelope.
  void Call(const std::string& method, const std::string& argsJson) {
    net.Deliver(R"({"C":"2","M":[{"H":"ChatHub","M":")" + method + R"(","A":)" + argsJson + "}]}");
    net.Drain();
  }

  static std::string Chat(const std::string& account, int type, const std::string& text,
                          const std::string& region = "VN") {
    auto d = New<M::ChatData>(account, type, "Name " + account, text, region, 1767139200, 3, 4, "Viet Nam");
    return TestHub::Base64(*ConfigDataProtobufSerializer::Serialize(d));
  }

  FakeNet net;
  std::string address = "http://hub.test/chat";
  bool linked = false;
  std::string scene = "scene_Feature";
  DateTime serverNow = DateTime::FromUnixSeconds(1767139200);
  std::unique_ptr<SignalRManager> hub = std::make_unique<SignalRManager>(MakeSetup());
};

}  // namespace social_test
