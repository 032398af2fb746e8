#include "framework/SharedList.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace VelmorFW::EventDriven::framework_detail {

bool ProcessWideFence() noexcept {
  // The expedited barrier interrupts only the CPUs running this process's threads; it needs the
  // process to register once.
  static const bool registered = syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
  return registered && syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
}

bool FreesAwayFromOwner() noexcept { return kThreadChecker || ProcessWideFence(); }

}  // namespace VelmorFW::EventDriven::framework_detail
