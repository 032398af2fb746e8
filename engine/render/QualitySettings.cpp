/*
 * Keeps two process-wide integers in atomics; stores release and loads acquire, so a thread that
 * reads a new value also sees what its writer did before.
 */
#include "engine/render/QualitySettings.h"

#include <atomic>

namespace {
std::atomic<int> g_level{1};
std::atomic<int> g_antiAliasing{0};
}  // namespace

int QualitySettings::GetQualityLevel() { return g_level.load(std::memory_order_acquire); }
void QualitySettings::SetQualityLevel(int level) { g_level.store(level, std::memory_order_release); }
int QualitySettings::AntiAliasing() { return g_antiAliasing.load(std::memory_order_acquire); }
void QualitySettings::SetAntiAliasing(int samples) { g_antiAliasing.store(samples, std::memory_order_release); }
