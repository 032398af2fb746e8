#pragma once
// Seam<Role>: the slot of a narrow interface that a lower layer declares and a higher layer
// serves. The higher side installs its implementation when it starts and installs null when it
// stops; the lower side reads it through Current(), from any thread. With nothing installed,
// Current() is null and the caller goes on without it.
//
//   class PooledObjects : public Seam<PooledObjects> {
//    public:
//     virtual ~PooledObjects() = default;
//     virtual void ReleasePool() = 0;
//   };
//   PooledObjects::Install(pool);                      // the higher side
//   if (auto pool = PooledObjects::Current()) pool->ReleasePool();  // the lower side
#include <memory>
#include <mutex>
#include <utility>

template <class Role>
class Seam {
 public:
  static void Install(std::shared_ptr<Role> implementation) {
    std::shared_ptr<Role> replaced;
    {
      std::lock_guard lock(mutex_);
      replaced = std::exchange(slot_, std::move(implementation));
    }
    // The replaced one goes outside the lock: its destructor may read the seam.
  }
  static std::shared_ptr<Role> Current() {
    std::lock_guard lock(mutex_);
    return slot_;
  }

 protected:
  Seam() = default;
  ~Seam() = default;

 private:
  static inline std::mutex mutex_;
  static inline std::shared_ptr<Role> slot_;
};
