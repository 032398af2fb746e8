// Field constructors of the content manifest records. The address array is stored as the very
// object given: the downloader copies an entry of the server's manifest this way.
#include <utility>

#include "config/gen/economy.h"
#include "config/gen/root.h"

namespace Korvane::ConfigData::Models {

MetaFile::MetaFile(Str name, int32_t version, Str url, Str urlBackup, bool unlockDownload, Array<Str> urlBackups,
                   int32_t size) {
  Name = std::move(name);
  Version = version;
  Url = std::move(url);
  UrlBackup = std::move(urlBackup);
  UnlockDownload = unlockDownload;
  UrlBackups = std::move(urlBackups);
  Size = size;
}

MetaFileCollection::MetaFileCollection(Str version, List<Ref<MetaFile>> metaFiles) {
  Version = std::move(version);
  MetaFiles = std::move(metaFiles);
}

}  // namespace Korvane::ConfigData::Models
