/*
 * Checks how the server's time is carried forward on the client: SetTime pairs a server time with
 * the game clock's reading at that moment, and UtcNow and OutOfTime work from how far the clock
 * has moved since. The tests drive that clock by assigning CurrentTime, so its value before
 * SetTime is the base of each later difference.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "engine/core/Application.h"
#include "framework/MainLoopClock.h"
#include "services/RequestResponeHandler.h"

namespace {

class ServerClockTest : public ::testing::Test {
 protected:
  // Both fields are static and outlive a test, so they are reset before and after each one. The
  // stored server time is not reset; tests that read it call SetTime first.
  void SetUp() override {
    RequestResponeHandler::CurrentTime = 0.0f;
    RequestResponeHandler::OutTime = 180.0f;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(ServerClockTest, GameClockIsTheFieldTheMainLoopWrites) {
  EXPECT_EQ(&RequestResponeHandler::CurrentTime, &MainLoopClock::CurrentTime);
  MainLoopClock::CurrentTime = 12.5f;
  EXPECT_EQ(RequestResponeHandler::CurrentTime.load(), 12.5f);
}

TEST_F(ServerClockTest, UtcNowRunsOnFromTheLastServerTime) {
  DateTime server(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  RequestResponeHandler::CurrentTime = 100.0f;
  RequestResponeHandler::SetTime(server);
  EXPECT_EQ(RequestResponeHandler::ApiGetTime(), 100.0f);
  EXPECT_EQ(RequestResponeHandler::ServerTime(), server);
  EXPECT_EQ(RequestResponeHandler::UtcNow(), server);
  RequestResponeHandler::CurrentTime = 190.5f;
  // 190.5 - 100 = 90.5 seconds, exact in a float, so equality can be tested.
  EXPECT_EQ(RequestResponeHandler::UtcNow(), server.AddSeconds(90.5));
  EXPECT_EQ(RequestResponeHandler::UtcNow().Kind(), DateTimeKind::Utc);
}

// With the device clock on the system's (the main job's, the battle command's), the server's time
// moves on with the real time, not with frames that run faster than it.
TEST_F(ServerClockTest, UtcNowFollowsADeviceClockOnTheSystemClock) {
  DeviceClock::FollowSystemClock(true);
  DateTime server(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  RequestResponeHandler::CurrentTime = 100.0f;
  // Read before SetTime, and again after UtcNow, so that `passed` encloses the interval `ahead`
  // measures.
  const int64_t before = DateTime::UtcNow().ticks;
  RequestResponeHandler::SetTime(server);
  RequestResponeHandler::CurrentTime = 400.0f;  // five minutes of frames
  const int64_t ahead = RequestResponeHandler::UtcNow().Ticks() - server.Ticks();
  const int64_t passed = DateTime::UtcNow().ticks - before;
  // SetUp does not restore this switch. The last check needs it off: 400 - 100 = 300 seconds.
  DeviceClock::FollowSystemClock(false);
  EXPECT_GE(ahead, 0);
  EXPECT_LE(ahead, passed);
  EXPECT_EQ(RequestResponeHandler::UtcNow(), server.AddSeconds(300)) << "on the frames' clock again";
}

TEST_F(ServerClockTest, OutOfTimeAfterOutTimeSeconds) {
  RequestResponeHandler::CurrentTime = 10.0f;
  RequestResponeHandler::SetTime(DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
  // The limit is exclusive: at 190 exactly 180 seconds have passed, which is not yet out of time.
  struct {
    float now;
    bool out;
  } cases[] = {{10.0f, false}, {190.0f, false}, {190.5f, true}, {5000.0f, true}};
  for (auto c : cases) {
    RequestResponeHandler::CurrentTime = c.now;
    EXPECT_EQ(RequestResponeHandler::OutOfTime(), c.out) << c.now;
  }
  RequestResponeHandler::OutTime = 10000.0f;
  EXPECT_FALSE(RequestResponeHandler::OutOfTime());
}

TEST_F(ServerClockTest, UtcNowSaturatesInsteadOfFailing) {
  RequestResponeHandler::CurrentTime = 0.0f;
  RequestResponeHandler::SetTime(DateTime(DateTime::MaxTicks - 10, DateTimeKind::Utc));
  RequestResponeHandler::CurrentTime = 1e9f;
  EXPECT_EQ(RequestResponeHandler::UtcNow().Ticks(), DateTime::MaxTicks);
  RequestResponeHandler::CurrentTime = 1e9f;
  // The clock now runs backwards, from 1e9 to 0, which would land far below tick 10.
  RequestResponeHandler::SetTime(DateTime(10, DateTimeKind::Utc));
  RequestResponeHandler::CurrentTime = 0.0f;
  EXPECT_EQ(RequestResponeHandler::UtcNow().Ticks(), DateTime::MinTicks);
}

}  // namespace
