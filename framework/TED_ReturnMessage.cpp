/*
 * Counts unowned query calls per thread, so other threads' calls never disturb a before-and-after
 * comparison.
 */
#include "framework/TED_ReturnMessage.h"

namespace VelmorFW::EventDriven {

namespace {
thread_local uint64_t unownedCalls = 0;
}  // namespace

uint64_t UnownedQueryCalls() noexcept { return unownedCalls; }

void framework_detail::CountUnownedQueryCall() noexcept { ++unownedCalls; }

}  // namespace VelmorFW::EventDriven
