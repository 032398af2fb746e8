// The seam slot that a higher layer fills: what is installed is what is read, a replacement lets
// the old one go, and two roles keep their own slots.
#include <gtest/gtest.h>

#include <memory>

#include "base/Seam.h"

namespace {

struct Greeter : Seam<Greeter> {
  virtual ~Greeter() = default;
  virtual int Id() const = 0;
};

struct Counter : Seam<Counter> {
  virtual ~Counter() = default;
};

// Reads the seam from its destructor, as an implementation that unhooks itself would.
struct Numbered final : Greeter {
  explicit Numbered(int id, int* seenAtDestruction = nullptr) : id(id), seen(seenAtDestruction) {}
  ~Numbered() override {
    if (!seen) return;
    std::shared_ptr<Greeter> now = Greeter::Current();
    *seen = now ? now->Id() : 0;
  }
  int Id() const override { return id; }
  int id;
  int* seen;
};

struct Plain final : Counter {};

TEST(Seam, WhatIsInstalledIsReadAndAReplacementLetsTheOldOneGo) {
  EXPECT_EQ(Greeter::Current(), nullptr);
  int seen = -1;
  auto first = std::make_shared<Numbered>(1, &seen);
  std::weak_ptr<Greeter> firstGone = first;
  Greeter::Install(std::move(first));
  ASSERT_TRUE(Greeter::Current());
  EXPECT_EQ(Greeter::Current()->Id(), 1);

  // The replaced one goes outside the slot's lock: its destructor reads the new one.
  Greeter::Install(std::make_shared<Numbered>(2));
  EXPECT_TRUE(firstGone.expired());
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(Greeter::Current()->Id(), 2);

  // A role of its own has a slot of its own.
  EXPECT_EQ(Counter::Current(), nullptr);
  Counter::Install(std::make_shared<Plain>());
  EXPECT_EQ(Greeter::Current()->Id(), 2);

  Greeter::Install(nullptr);
  Counter::Install(nullptr);
  EXPECT_EQ(Greeter::Current(), nullptr);
  EXPECT_EQ(Counter::Current(), nullptr);
}

}  // namespace
