// The packaged sidecar files (the reader itself, in MapSidecar.cpp, stands on no folder).
#include <string>

#include "battle/map/MapSidecar.h"
#include "engine/io/Storage.h"

bool MapSidecar::Exists(std::string_view mapName) {
  return IsMapName(mapName) && PackagedFiles::Exists(FileName(mapName));
}

MapSidecar MapSidecar::Load(std::string_view mapName) {
  const std::string file = FileName(mapName);
  return Parse(PackagedFiles::ReadAllText(file), file);
}
