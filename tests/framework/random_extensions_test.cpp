#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>
#include <vector>

#include "framework/MainLoopClock.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"

namespace {

std::map<int32_t, int> Picks(const Array<float>& weights, int n) {
  std::map<int32_t, int> counts;
  for (int i = 0; i < n; ++i) ++counts[RandomExtensions::Random(weights)];
  return counts;
}

// The first index whose running sum exceeds the draw: the uncovered remainder falls to index 0,
// and an entry starting at or past 1 is never drawn.
TEST(RandomExtensions, WeightedPick) {
  RandomStream::Shared().Seed(11);
  const int n = 6000;
  auto counts = Picks(NewArray<float>({0.25f, 0.25f, 0.5f}), n);
  EXPECT_NEAR(counts[0] / double(n), 0.25, 0.03);
  EXPECT_NEAR(counts[1] / double(n), 0.25, 0.03);
  EXPECT_NEAR(counts[2] / double(n), 0.5, 0.03);
  counts = Picks(NewArray<float>({0.0f, 0.1f}), n);
  EXPECT_NEAR(counts[1] / double(n), 0.1, 0.02);
  EXPECT_EQ(counts[0] + counts[1], n);
  counts = Picks(NewArray<float>({0.7f, 0.3f, 0.4f}), n);
  EXPECT_EQ(counts.count(2), 0u);
  EXPECT_EQ(Picks(NewArray<float>(), 10)[0], 10);
  EXPECT_THROW(RandomExtensions::Random(Array<float>()), ArgumentNullError);
}

TEST(RandomExtensions, UniformPickExcludesItsUpperBound) {
  RandomStream::Shared().Seed(12);
  std::set<int32_t> seen;
  for (int i = 0; i < 500; ++i) seen.insert(RandomExtensions::Random(2, 5));
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
  EXPECT_EQ(RandomExtensions::Random(4, 4), 4);
  EXPECT_THROW(RandomExtensions::Random(5, 3), ArgumentOutOfRangeError);
}

// A seeded generator gives the same picks, whichever threads draw in between the two runs.
TEST(RandomExtensions, SeededAndSharedAcrossThreads) {
  auto weights = NewArray<float>({0.5f, 0.5f});
  auto run = [&] {
    std::vector<int32_t> out;
    for (int i = 0; i < 64; ++i)
      out.push_back(RandomExtensions::Random(weights) * 10 + RandomExtensions::Random(0, 10));
    return out;
  };
  RandomStream::Shared().Seed(99);
  auto first = run();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) RandomExtensions::Random(weights);
    });
  }
  for (auto& thread : threads) thread.join();
  RandomStream::Shared().Seed(99);
  EXPECT_EQ(run(), first);
}

// Every pick draws from the program's one stream, so a test that scripts the stream chooses the
// weighted pick, the integer draw and the shuffle's swaps.
TEST(RandomExtensions, EveryPickIsADrawOfTheScriptedStream) {
  RandomStream& stream = RandomStream::Shared();
  stream.Seed(5);
  stream.Script({0.6, 3.0});
  EXPECT_EQ(RandomExtensions::Random(NewArray<float>({0.5f, 0.5f})), 1);
  EXPECT_EQ(RandomExtensions::Random(0, 10), 3);
  List<int> list = NewList<int>();
  for (int v : {1, 2, 3}) list->push_back(v);
  stream.Script({0.0, 0.0});
  RandomExtensions::Shuffle(list);
  EXPECT_EQ(*list, (std::vector<int>{2, 3, 1}));
  EXPECT_FALSE(stream.Scripted());
  // Unscripted, a pick is the seeded source's own draw.
  stream.Seed(8);
  const int32_t picked = RandomExtensions::Random(0, 1000);
  Random::Shared().Seed(8);
  EXPECT_EQ(picked, Random::Shared().Range(0, 1000));
}

// The server clock runs on from the last server time by the game seconds passed since.
TEST(MainLoopClock, ServerClockRunsOnTheGameClock) {
  DateTime server(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  MainLoopClock::CurrentTime = 40.0f;
  MainLoopClock::SetServerTime(server);
  EXPECT_EQ(MainLoopClock::ApiGetTime(), 40.0f);
  EXPECT_EQ(MainLoopClock::ServerTime(), server);
  MainLoopClock::CurrentTime = 100.0f;
  EXPECT_EQ(MainLoopClock::ServerUtcNow(), server.AddSeconds(60));
  EXPECT_EQ(MainLoopClock::ServerUtcNow().Kind(), DateTimeKind::Utc);
  MainLoopClock::CurrentTime = 0.0f;
}

}  // namespace
