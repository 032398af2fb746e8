#pragma once
// Whether the device's save files in a data folder are this version's to read and write over.
#include <string>

namespace OfflineSaveFiles {

// The first of the offline database's save files in `folder` that a later version of the game wrote
// (its framing names a later format), as a sentence naming the file and its format; "" when every
// file there is this version's own, missing or merely damaged (the load sets a damaged file aside).
// Such a file is never read as this version's: its default would take the account's place.
std::string LaterVersionFile(const std::string& folder);

}  // namespace OfflineSaveFiles
