// The small start-up services: tasks that report how they ended, wait objects for callback-style
// calls, and the device identifier with its digest.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "services/CoroutineUtils.h"
#include "services/DeviceIDManager.h"

namespace {

class Host : public Component {};

class AppServicesTest : public ::testing::Test {
 protected:
  AppServicesTest() {
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) log_.push_back(line);
    });
    host_ = GameObject::Create("host")->AddComponent<Host>();
  }
  ~AppServicesTest() override { Debug::SetHandler(previous_); }

  Engine engine_;
  Ref<Host> host_;
  std::vector<std::string> log_;
  Debug::Handler previous_;
};

Routine ThrowsAt(int step, int* steps) {
  for (;;) {
    if (++*steps == step) throw std::runtime_error("step " + std::to_string(step));
    co_await WaitForNextFrame();
    if (*steps >= 3) co_return;
  }
}

TEST_F(AppServicesTest, ThrowingTaskReportsItsEndOnceAndKeepsTheFailureOutOfTheLog) {
  struct Case {
    int throwAt;
    const char* want;  // null: ended cleanly
  } cases[] = {{1, "step 1"}, {2, "step 2"}, {99, nullptr}};
  for (const Case& c : cases) {
    int steps = 0, calls = 0;
    std::string got = "(none)";
    CoroutineUtils::StartThrowingCoroutine(*host_, ThrowsAt(c.throwAt, &steps), [&](std::exception_ptr e) {
      ++calls;
      got = "null";
      if (e) {
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& ex) {
          got = ex.what();
        }
      }
    });
    engine_.RunFrames(6);
    EXPECT_EQ(calls, 1) << c.throwAt;
    EXPECT_EQ(got, c.want ? c.want : "null");
  }
  EXPECT_TRUE(log_.empty()) << log_.front();
}

Routine WaitsFor(WaitForWebCallback<int>* wait, int* seen) {
  co_await wait->Wait();
  *seen = wait->Successfully() ? wait->Result() : -1;
}

TEST_F(AppServicesTest, WaitObjectsHoldTheTaskUntilTheCallbackFromAnotherThread) {
  std::function<void(int)> answer;
  std::function<void(std::exception_ptr)> fail;
  WaitForWebCallback<int> ok([&](auto success, auto failure) {
    answer = success;
    fail = failure;
  });
  int seen = 0;
  host_->StartCoroutine(WaitsFor(&ok, &seen));
  engine_.RunFrames(3);
  EXPECT_EQ(seen, 0);
  EXPECT_TRUE(ok.keepWaiting());
  std::thread([&] { answer(42); }).join();
  engine_.RunFrames(2);
  EXPECT_EQ(seen, 42);
  EXPECT_FALSE(ok.keepWaiting());

  WaitForWebCallback<int> bad([](auto, auto failure) { failure(std::make_exception_ptr(std::runtime_error("x"))); });
  EXPECT_FALSE(bad.keepWaiting());
  EXPECT_FALSE(bad.Successfully());
  EXPECT_EQ(bad.Result(), 0);
  EXPECT_TRUE(bad.FailedExeption());

  WaitForCallback<std::string> plain([](auto done) { done("done"); });
  EXPECT_FALSE(plain.keepWaiting());
  EXPECT_EQ(plain.Result(), "done");
}

TEST(DeviceIDManager, Md5AndTheIdentifierFromTheWifiAddress) {
  EXPECT_EQ(DeviceIDManager::calcMd5(Str("")).Value(), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DeviceIDManager::calcMd5(Str("abc")).Value(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(DeviceIDManager::calcMd5(Str("\xc3\xa9")).Value(), "66ddcd97cfdeabb2f6fb8a999b4bc76f")
      << "hashed as UTF-8 bytes";

  DeviceIDManager::SetWifiAddressSource([] { return Str("02:00:00:00:00:00"); });
  EXPECT_EQ(DeviceIDManager::GetDeviceID().Value(), DeviceIDManager::calcMd5(Str("02:00:00:00:00:00")).Value());
  DeviceIDManager::SetWifiAddressSource([] { return Str(""); });
  EXPECT_EQ(DeviceIDManager::GetDeviceID().Value(), "");
  DeviceIDManager::SetWifiAddressSource([] { return Str(); });
  EXPECT_TRUE(DeviceIDManager::GetDeviceID().IsNull());
  DeviceIDManager::SetWifiAddressSource(nullptr);
}

}  // namespace
