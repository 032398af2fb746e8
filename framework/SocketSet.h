#pragma once

#include "framework/IDisposable.h"

namespace VelmorFW::EventDriven {

// For a socket set's Dispose: drops each of the given message references. Messages that other
// callables still hold stay alive there; nothing is unregistered.
template <class... Field>
void DisposeMessages(Field&... fields) noexcept {
  (fields.Reset(), ...);
}

}  // namespace VelmorFW::EventDriven
