#pragma once
// A loaded configuration built in memory for the formula tests, restored when a test ends.
#include <gtest/gtest.h>

#include <utility>

#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/MainLoopClock.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "tests/config/MapOf.h"

namespace config_test {

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ConfigDataHelper::data;
    config = New<Korvane::ConfigData::GameConfig>();
    ConfigDataHelper::data = config;
    RandomStream::Shared().Seed(20260101);
  }
  void TearDown() override {
    ConfigDataHelper::data = saved_;
    MainLoopClock::CurrentTime = 0.0f;
  }

  // Puts the server clock at now (game clock 0).
  static void SetServerNow(DateTime now) {
    MainLoopClock::CurrentTime = 0.0f;
    MainLoopClock::SetServerTime(now);
  }

  Ref<Korvane::ConfigData::GameConfig> config;

 private:
  Ref<Korvane::ConfigData::GameConfig> saved_;
};

}  // namespace config_test
