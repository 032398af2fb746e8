#pragma once
// The data manager's and the API client's view of the realtime hub client, which lives in the
// social layer above; that layer installs the real one. Without one installed, nothing happens.
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/Base.h"

class SignalRHub {
 public:
  virtual ~SignalRHub() = default;
  // Opens the hub connection for the loaded account.
  virtual void Connect() = 0;
  // The hub's private message kinds that this layer sends.
  static constexpr int32_t LoginOnOtherDevice = 12;
  // A private message of the given kind to the account `receiverId`.
  virtual void SendPrivateMessage(const Str& receiverId, int32_t messageType, const Str& message) = 0;

  static void Install(std::shared_ptr<SignalRHub> hub) {
    std::lock_guard lock(M());
    Slot() = std::move(hub);
  }
  static std::shared_ptr<SignalRHub> Current() {
    std::lock_guard lock(M());
    return Slot();
  }

 private:
  static std::mutex& M() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<SignalRHub>& Slot() {
    static std::shared_ptr<SignalRHub> s;
    return s;
  }
};
