#pragma once
// The menu scene "scene_Feature" built in code: its root E_FeatureManager with the seven service
// components, the root canvas the layers live under, the event system; and the scenes before it
// (the first scene's permission step, the intro's splash), and every layer template of the menus.
#include "ui/router/E_FeatureManager.h"

struct MenuScene {
  static constexpr const char* kName = "scene_Feature";
  static constexpr const char* kIntro = "scene_Intro";
  // The first scene of a cold start. The battle client and the other scene watchers know these three
  // by name as the scenes that are no battle map.
  static constexpr const char* kStart = "scene_Permission";

  // Registers the scenes and the layer and top-bar templates with the running engine (once).
  static void Register();
  // The root entity of the loaded menu scene, or null.
  static Ref<E_FeatureManager> Root();
};
