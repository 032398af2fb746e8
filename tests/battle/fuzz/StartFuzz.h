#pragma once
// What the start fuzz target and its seed corpus share: the file a chunk names, and one offline
// start-up with the first seconds of the battle it routes to, in a given data folder.
#include <cstdint>
#include <filesystem>
#include <string>

namespace start_fuzz {

std::string FileName(uint8_t which);
std::string PlayFrom(const std::filesystem::path& dir, float battleSeconds);

}  // namespace start_fuzz
