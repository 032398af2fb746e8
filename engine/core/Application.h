#pragma once
// The application as the device sees it: its folders (kept by Storage.cpp), pause and focus
// notices, quit requests, and the device's UTC clock. Headless, the host or the test raises the
// notices and sets the clock; everything here is for the main thread unless it says otherwise.
#include <string>

#include "base/DateTime.h"
#include "engine/core/Event.h"

struct Application {
  static const std::string& PersistentDataPath();
  // Changing the folder saves pending preferences to the old one and reads them from the new one.
  static void SetPersistentDataPath(std::string path);
  static const std::string& PackagedDataPath();
  static void SetPackagedDataPath(std::string path);

  // The device sends the app to the background (paused) or brings it back; the window gains or
  // loses focus. A change is delivered at once: to OnApplicationPause / OnApplicationFocus of each
  // awake component on an object active in the hierarchy (tree order over the loaded scenes), then
  // to the event's handlers. Setting the state it already has does nothing.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static bool IsPaused();
  static bool IsFocused();
  static EngineEvent<bool>& PauseChanged();
  static EngineEvent<bool>& FocusChanged();

  // The frame rate the app asks the device for (-1: the device's default). Headless frames run on
  // the engine's own clock, so it is recorded for the host to read.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  // The name the app is shown under and its store identifier, as the platform supplies them (the
  // host sets them; "Shorehold" and "com.shorehold.game" until then).
  static const std::string& ProductName();
  static void SetProductName(std::string name);
  static const std::string& Identifier();
  static void SetIdentifier(std::string identifier);

  // A request to end the program: recorded for the host (a headless run goes on).
  static void Quit(int exitCode = 0);
  static bool QuitRequested();
  static int QuitExitCode();
};

// The device's UTC clock, which DateTime::UtcNow() reads while an engine runs (from any thread).
// It starts at the system's time when the engine starts and moves on by each frame's real
// (unscaled) time, so a scripted run reads the same times however fast it runs. Set moves it, as
// a test's fixed start or a user changing the device's clock.
//
// A program whose stamps a later run reads back against the system's clock (an energy refill, a
// timed upgrade, a chest's count-down) lets the clock follow the system's instead, from any
// engine on: frames that run faster than real time (a headless battle's) then leave it with the
// real time, while the frame clock keeps the game's own time. Set then moves it by an offset that
// holds.
struct DeviceClock {
  static DateTime UtcNow();
  static void Set(DateTime utc);
  static void FollowSystemClock(bool follow);
  static bool FollowsSystemClock();
};
