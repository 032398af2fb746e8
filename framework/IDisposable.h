#pragma once

namespace VelmorFW::EventDriven {

// Implemented by socket sets: Dispose drops every message the set holds.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace VelmorFW::EventDriven
