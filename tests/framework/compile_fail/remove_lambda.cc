// Compiled by the test command, not linked: removing a listener given as a bare lambda must fail to
// compile with a message that says to bind an operation. With SHOREHOLD_ONLY_BOUND defined, only
// the sound forms remain and the file must compile cleanly.
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_VoidMessage.h"

using namespace VelmorFW::EventDriven;

struct Listener {
  void OnPing() {}
  bool Allow() { return true; }
};

void Check(TED_VoidMessage<>& ping, TED_ConditionMessage& allow, Listener* listener) {
  ping.AddListener(Bind<&Listener::OnPing>(listener));
  ping.RemoveListener(Bind<&Listener::OnPing>(listener));
  allow.RemoveListener(Bind<&Listener::Allow>(listener));
  TED_VoidMessage<>::Listener kept = [] {};
  ping.AddListener(kept);
  ping.RemoveListener(kept);  // the same callable: allowed, it matches
#ifndef SHOREHOLD_ONLY_BOUND
  ping.RemoveListener([] {});
#endif
}
