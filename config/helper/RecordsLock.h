#pragma once
// Guards the members of shared configuration records that the screens change at run time (a
// withdrawn sale puts the full prices back on the weapon or turret record) against the readers on
// worker threads (the on-device database charging those prices).
#include <mutex>

namespace config_records {
std::mutex& Lock();
}  // namespace config_records
