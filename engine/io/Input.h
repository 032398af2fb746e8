#pragma once
// Scripted input. Tests (and the headless driver) set the state between frames through
// InputScript; game code reads it through Input. "Down" and "Up" hold for the one frame whose start
// saw the change. Virtual axes and buttons exist once set or registered; reading an unknown name
// gives 0 / false.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  LeftShift = 304,
  LeftControl = 306,
  Mouse0 = 323,
  Mouse1,
  Mouse2,
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0;
  int tapCount = 1;
};

struct Input {
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool AxisExists(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool ButtonExists(std::string_view name);
  // Named virtual controls created and removed by the controls that feed them.
  static void RegisterVirtualAxis(std::string_view name);
  static void UnregisterVirtualAxis(std::string_view name);
  static void RegisterVirtualButton(std::string_view name);
  static void UnregisterVirtualButton(std::string_view name);
  // Game-side writers of virtual controls (a touch pad writing its axes).
  static void SetVirtualAxis(std::string_view name, float value);
  static void SetVirtualButton(std::string_view name, bool held);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();

  static int TouchCount();
  // ArgumentOutOfRangeError for a bad index.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  static bool GyroEnabled();
  static void SetGyroEnabled(bool enabled);
  // Device rotation rate, radians per second about the device axes.
  static Vector3 GyroRotationRate();
  static Vector3 MousePosition();
};

struct InputScript {
  static void SetAxis(std::string_view name, float value);
  static void SetButton(std::string_view name, bool held);
  static void SetKey(KeyCode key, bool held);
  static void SetTouches(std::vector<Touch> touches);
  static void SetGyroRotationRate(Vector3 rate);
  static void SetMousePosition(Vector3 position);
  // Everything released and zeroed; virtual controls forgotten.
  static void Reset();
};
