#pragma once

#include "base/Ref.h"
#include "base/Str.h"
#include "framework/TED_VoidMessage.h"

// Diagnostic logging of the component framework. The log operations are deliberately silent:
// they return at once, print nothing and publish nothing, so callers may leave short diagnostics
// in place at no cost.
class VMF_DebugHelper {
 public:
  // A log channel with two text arguments (text, colour). Nothing publishes on it.
  static inline Ref<VelmorFW::EventDriven::TED_VoidMessage<Str, Str>> DebugLog =
      New<VelmorFW::EventDriven::TED_VoidMessage<Str, Str>>();

  static void Log(const Str& /*log*/, const Str& /*color*/) noexcept {}
  static void Log(const Str& /*log*/) noexcept {}
  static void LogWarning(const Str& /*log*/) noexcept {}
  static void LogError(const Str& /*log*/) noexcept {}
};
