#pragma once
// The graphics quality level and the multisample anti-aliasing of the renderer. There is no
// renderer behind the headless layer: the values are kept for the code that reads them back.
#include <cstdint>

struct QualitySettings {
  // The current level (1 until set); a level is kept as given.
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
  // Samples per pixel: 0 (off), 2, 4 or 8 (0 until set).
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);
};
