/*
 * Drives tweens through an Engine in frames of fixed length and checks values, completions and
 * kills at known frame numbers. A test starts a tween on an object or a callback, chains ease,
 * delay, loops or a completion onto the returned handle, then runs frames and reads the result.
 * The chained settings are in place before the first step runs. With the default frame of 1/60 s,
 * a tween of 0.5 s takes 30 frames, and most frame counts below are chosen from that rule.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace engine_test;

TEST(Tweens, CompletesInTheFirstFrameAtItsEndWithTheExactValue) {
  Engine engine;
  auto g = GameObject::Create("door");
  int completedAt = 0, completions = 0;
  Tween::Move(g, {0, 0, 10}, 0.5f).SetEase(Ease::InOutSine).OnComplete([&] {
    completedAt = Time::FrameCount();
    ++completions;
  });
  // The tween's 0.5 s are 30 frames, so frame 29 is the last before the end. The eased value there
  // is about 0.997 of the way, or z = 9.97, hence the bounds 9 and 10.
  engine.RunFrames(29);
  EXPECT_EQ(completions, 0);
  float z = g->GetTransform()->Position().z;
  EXPECT_GT(z, 9.0f);
  EXPECT_LT(z, 10.0f);
  engine.RunFrames(5);
  EXPECT_EQ(completedAt, 30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(g->GetTransform()->Position(), Vector3(0, 0, 10));
  EXPECT_FALSE(Tween::IsTweening(g));
}

TEST(Tweens, ZeroLengthCompletesInItsFirstStepAndDelayWaits) {
  Engine engine;
  auto g = GameObject::Create("turret");
  bool done = false;
  Tween::RotateLocal(g, Vector3(0, 90, 0), 0).OnComplete([&] { done = true; });
  engine.Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(g->GetTransform()->LocalRotation(), Quaternion::Euler(0, 90, 0));

  int at = 0;
  Tween::DelayedCall(g, 0.25f, [&] { at = Time::FrameCount(); });
  engine.RunFrames(20);
  EXPECT_EQ(at, 16);  // frame 1 + 15 frames of 1/60 s
}

TEST(Tweens, StartValueIsReadWhenTheDelayEnds) {
  Engine engine;
  auto g = GameObject::Create("lid");
  Tween::MoveLocalY(g, 2, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  g->GetTransform()->SetLocalPosition({5, 1, 0});  // moved before the tween starts
  // Nine frames are 0.15 s: the 0.1 s delay and half of the 0.1 s move. From the y of 1 set after
  // the call, halfway to 2 is 1.5; a start of 0 would have given 1.0. x keeps its 5 because only y
  // is tweened.
  engine.RunFrames(9);
  EXPECT_FLOAT_EQ(g->GetTransform()->LocalPosition().y, 1.5f);
  EXPECT_FLOAT_EQ(g->GetTransform()->LocalPosition().x, 5.0f);
}

TEST(Tweens, KillByTargetOrIdGivesNoCompletion) {
  Engine engine;
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween::Scale(a, {2, 2, 2}, 1).OnComplete(count);
  Tween::MoveLocalX(a, 3, 1).OnComplete(count);
  TweenHandle hb = Tween::Move(b, {1, 1, 1}, 1).OnComplete(count);
  engine.Step();
  // Killing by target returns how many tweens were stopped, here the scale and the move. Killing
  // by id returns whether that tween was still running, so the second call with the same id gives
  // false.
  EXPECT_EQ(Tween::Kill(a), 2);
  EXPECT_TRUE(Tween::Kill(hb.Id()));
  EXPECT_FALSE(Tween::Kill(hb.Id()));
  EXPECT_FALSE(hb.IsActive());
  // These 90 frames outlast the 60 that a one-second tween needs, so a tween that survived its
  // kill would have counted a completion by now.
  engine.RunFrames(90);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(Tweens, TimeScaleZeroFreezesAndDestroyedTargetStopsSilently) {
  Engine engine;
  LogCapture capture;
  float last = -1;
  Tween::Value(0, 1, 0.5f, [&](float v) { last = v; }).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of the tween, so the linear value is 0.5.
  engine.RunFrames(15);
  float frozen = last;
  EXPECT_NEAR(frozen, 0.5f, 1e-4);
  Time::SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(last, frozen);
  float real = -1;
  // This tween runs on unscaled time, so 30 frames bring it to 1 while the time scale is still 0.
  Tween::Value(0, 1, 0.5f, [&](float v) { real = v; }).SetIgnoreTimeScale(true).SetEase(Ease::Linear);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(real, 1.0f);
  // Time has to run again here, or the scale tween below would stand still and the check for no
  // completion would prove nothing.
  Time::SetTimeScale(1);

  auto g = GameObject::Create("banner");
  bool completed = false;
  Tween::Scale(g, {3, 3, 3}, 1).OnComplete([&] { completed = true; });
  EngineObject::Destroy(g);
  engine.RunFrames(90);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(capture.entries.empty());
}

TEST(Tweens, LoopsAndPingPong) {
  Engine engine;
  std::vector<float> values;
  int completions = 0;
  Tween::Value(0, 1, 0.1f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::PingPong)
      .OnComplete([&] { ++completions; });
  // One play of 0.1 s is 6 frames and the two take 12, so 20 frames run past the end. The callback
  // adds one value a frame, which makes values[n] the value of frame n + 1. The completion comes
  // once, after both plays.
  engine.RunFrames(20);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(values.back(), 0.0f);  // an even number of ping-pong plays ends at the start
  ASSERT_GE(values.size(), 7u);
  EXPECT_NEAR(values[2], 0.5f, 1e-4);  // frame 3: t = 0.05
  EXPECT_NEAR(values[8], 0.5f, 1e-3);  // frame 9: t = 0.15, on the way back
  EXPECT_THROW(Tween::Value(0, 1, 1, nullptr).SetLoops(0), ArgumentOutOfRangeError);
}

TEST(Tweens, EaseEndsAndShapes) {
  const Ease all[] = {Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                      Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                      Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,
                      Ease::InOutExpo, Ease::InBack,      Ease::OutBack,    Ease::InOutBack, Ease::InBounce,
                      Ease::OutBounce, Ease::InOutBounce, Ease::Spring};
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    // The tolerance leaves room for curves that only come near their ends: 2^(10(t - 1)), which
    // gives the 0.03125 expected of InExpo at 0.5, is about 0.00098 at 0.
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-3);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-3);
  }
  struct Case {
    Ease ease;
    float t, expected;
  };
  // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75.
  const Case cases[] = {{Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},   {Ease::InCubic, 0.5f, 0.125f},
                        {Ease::InQuart, 0.5f, 0.0625f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutQuad, 0.25f, 0.125f},
                        {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutQuad, 0.5f, 0.75f}};
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5);
  EXPECT_GT(EaseValue(Ease::Spring, 0.5f), 1.0f);  // overshoots before settling
}

TEST(Tweens, RotationsByAnglesTakeTheShortestArc) {
  struct Case {
    const char* name;
    Vector3 start;
    std::function<TweenHandle(const Ref<GameObject>&)> make;
    Vector3 halfway;  // local Euler angles read back at half time (linear ease)
  };
  // The turns last 1 s and are read at 0.5 s. From 330 to 0 the short way is up 30 degrees, so
  // halfway is 345; AsGiven counts down from 330 to 0 and passes 165. From 10 to 350 the short way
  // is down 20 degrees, through 0. A pitch of -30 returning to 0 is then at -15, which is written
  // as 345.
  const Case cases[] = {
      {"yaw by angles", {0, 330, 0}, [](auto& g) { return Tween::RotateLocal(g, Vector3(0, 0, 0), 1); }, {0, 345, 0}},
      {"world yaw", {0, 330, 0}, [](auto& g) { return Tween::Rotate(g, Vector3(0, 0, 0), 1); }, {0, 345, 0}},
      {"yaw as given",
       {0, 330, 0},
       [](auto& g) { return Tween::RotateLocal(g, Vector3(0, 0, 0), 1, RotateMode::AsGiven); },
       {0, 165, 0}},
      {"single yaw", {0, 330, 0}, [](auto& g) { return Tween::RotateLocalY(g, 0, 1); }, {0, 345, 0}},
      {"single yaw up", {0, 10, 0}, [](auto& g) { return Tween::RotateLocalY(g, 350, 1); }, {0, 0, 0}},
      {"pitch return", {-30, 90, 0}, [](auto& g) { return Tween::RotateLocal(g, Vector3(0, 90, 0), 1); }, {345, 90, 0}},
      {"single pitch", {-30, 90, 0}, [](auto& g) { return Tween::RotateLocalX(g, 0, 1); }, {345, 90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine({.frameTime = 0.25f});
    auto g = GameObject::Create("turret");
    g->GetTransform()->SetLocalEulerAngles(c.start);
    c.make(g).SetEase(Ease::Linear);
    engine.RunFrames(2);
    Quaternion expected = Quaternion::Euler(c.halfway);
    Vector3 read = g->GetTransform()->LocalEulerAngles();
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.99999 means the two are within about half a degree of each other.
    EXPECT_GT(std::abs(Quaternion::Dot(g->GetTransform()->LocalRotation(), expected)), 0.99999f)
        << read.x << " " << read.y << " " << read.z;
  }
}

TEST(Tweens, KillByTargetReachesTweensMadeAfterTheTargetsEarlierOnesEnded) {
  Engine engine;
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  int completions = 0;
  // b's tween is made while the step runs, from a's completion.
  Tween::DelayedCall(a, 0, [&] { Tween::MoveLocalX(b, 1, 1).OnComplete([&] { ++completions; }); });
  engine.Step();
  // The delayed call ended during the step, so nothing is left to kill for a, and the tween its
  // completion made belongs to b.
  EXPECT_EQ(Tween::Kill(a), 0);
  EXPECT_TRUE(Tween::IsTweening(b));
  // Having had no tweens for a moment, a must be found by target again once it gets a new one.
  Tween::Scale(a, {2, 2, 2}, 1).OnComplete([&] { ++completions; });
  EXPECT_TRUE(Tween::IsTweening(a));
  EXPECT_EQ(Tween::Kill(a), 1);
  EXPECT_EQ(Tween::Kill(b), 1);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_FALSE(Tween::IsTweening(b));
  engine.RunFrames(90);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}
