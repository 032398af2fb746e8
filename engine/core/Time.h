#pragma once
// The frame clocks of the running Engine (see Engine.h for the frame order).
//   DeltaTime        scaled duration of this frame (the fixed step inside FixedUpdate); 0 while
//                    the time scale is 0
//   TimeSinceStart   scaled seconds since the engine started; stands still at time scale 0
//   TimeSinceLevelLoad  scaled seconds since the active scene was loaded
//   UnscaledTime / UnscaledDeltaTime / RealtimeSinceStartup   real (unscaled) time
//   TimeScale        0 freezes scaled time only; frames, real time and frame counts go on
//   FrameCount       frames begun since the engine started (1 during the first frame)
// Clocks are kept in double; the float getters round.
#include <cstdint>

struct Time {
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeSinceStart();
  static double TimeSinceStartAsDouble();
  static float TimeSinceLevelLoad();
  static float UnscaledTime();
  static double UnscaledTimeAsDouble();
  static float RealtimeSinceStartup();
  static float TimeScale();
  // Must be in [0, 100]; otherwise ArgumentOutOfRangeError. Takes effect from the next frame.
  static void SetTimeScale(float scale);
  static int FrameCount();
  // The physics step (0.02 s by default), scaled time.
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float FixedTime();
  static bool InFixedTimeStep();
};
