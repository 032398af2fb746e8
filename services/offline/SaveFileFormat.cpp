/*
 * Goes through a fixed list of save file names in one folder, reading only the start of each, and
 * stops at the first one whose header names a later format.
 */
#include "services/offline/SaveFileFormat.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "config/server/Nrbf.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace OfflineSaveFiles {

std::string LaterVersionFile(const std::string& folder) {
  using DB = C_LocalDatabaseManager;
  for (const char* name :
       {DB::kEnergyFile, DB::kUserFile, DB::kProcessFile, DB::kBackpackFile, DB::kLocalApiFile, DB::kDailyGiftFile,
        DB::kRankInfoFile, DB::kBattleChestFile, DB::kDefeatFile, DB::kLocalLogApiFile}) {
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is passed over just like a missing one.
    if (!in) continue;
    // The framing's header is all that says whose the file is.
    std::vector<uint8_t> head(64);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cuts the buffer to what was read: a 10-byte file hands on 10 bytes, not 54 padding zeros as
    // well.
    head.resize(static_cast<size_t>(in.gcount()));
    const std::string version = Nrbf::LaterFormatVersion(std::span<const uint8_t>(head));
    if (!version.empty())
      return "the save file '" + file.string() + "' was written by a later version of the game (format " + version +
             "), which this version cannot read as its own";
  }
  return "";
}

}  // namespace OfflineSaveFiles
