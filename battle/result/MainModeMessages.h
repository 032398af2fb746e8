#pragma once
// The main mode's messages that the result's panels follow (round starts, mission results,
// warnings, the match clock). Served by the main mode; every message is null while no main mode
// runs.
#include <cstdint>

#include "base/Base.h"
#include "base/Seam.h"
#include "framework/TED_VoidMessage.h"

class MainModeMessages : public Seam<MainModeMessages> {
 public:
  template <class... A>
  using Void = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  struct Messages {
    Void<>* matchEnd = nullptr;
    Void<int32_t>* newRound = nullptr;
    Void<Str, int32_t>* showWarning = nullptr;
    Void<int32_t>* timeChange = nullptr;
    Void<>* missionBotKilledChanged1 = nullptr;
    Void<>* missionBotKilledChanged2 = nullptr;
    Void<int32_t>* missionResult = nullptr;
  };
  virtual ~MainModeMessages() = default;
  // The running main mode's messages.
  virtual Messages OfRunningMode() = 0;

  static Messages Running() {
    std::shared_ptr<MainModeMessages> mode = Current();
    return mode ? mode->OfRunningMode() : Messages();
  }
};
