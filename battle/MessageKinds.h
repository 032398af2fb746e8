#pragma once
// The message kinds under the short names the battle's components declare their messages with.
#include <cstdint>

#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_ValueMessage.h"
#include "framework/TED_VoidMessage.h"

// The skill effects an icon is asked for: the battle screen's damage layer answers, for its own
// status icons and for the marks of slowed and poisoned enemies.
enum class EffectSkillType : int32_t { Poison = 0, Slow = 1 };

struct BattleMessageKinds {
  template <class... A>
  using Void = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  template <class... A>
  using Call = VelmorFW::EventDriven::TED_CallMessage<A...>;
  template <class... A>
  using Query = VelmorFW::EventDriven::TED_ReturnMessage<A...>;
  template <class... A>
  using Value = VelmorFW::EventDriven::TED_ValueMessage<A...>;
};
