#pragma once
// Navigation meshes baked ahead of time. A bake writes the tiles a build of some settings and
// sources makes, together with those settings and sources byte for byte, into one small file; a
// scene that finds such a file among its packaged data takes the tiles from it instead of
// rasterising them, but only when it was baked from exactly the settings and sources the scene
// has now. The tiles it takes are the very bytes the build would have made, so every query
// answers as on a mesh built at load.
//
// The file: "SHNAVMSH", the format version (u32), the build key (u64 size, bytes), the tile count
// (u32) and per tile its layer count (u32) and per layer the tile-cache layer and the mesh tile
// (each a u32 size and its bytes; a layer without polygons has an empty mesh tile), then a 64-bit
// checksum of everything before it. Numbers are in the machine's byte order: the file is made by
// the build for the program beside it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMesh.h"

// Where a build's tiles came from.
enum class NavMeshTilesFrom : uint8_t { Rasterised, Kept, Baked };

struct NavMeshBake {
  // The bytes of a baked file of the settings and sources: their tiles freshly rasterised (never
  // kept from an earlier build or taken from a baked file, so a changed builder bakes anew). Empty,
  // with the reason in `error`, when they do not build. Needs no running engine.
  static std::vector<uint8_t> Bake(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                                   std::string& error);
  // NavMeshBuilder::Build(settings, sources), but with the tiles of the packaged file `bakedFile`
  // (a path in the packaged folder; none without one) when no earlier build of this process kept
  // them and the file was baked from exactly these settings and sources. A missing file, or a
  // whole one baked from other settings or sources, is passed over quietly; any other file
  // (unreadable, cut short, damaged, of another format version) is logged as a warning; either
  // way the tiles are then rasterised. `from`, when given, is told where the tiles came from.
  static NavMeshBuildReport Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                                  std::string_view bakedFile, NavMeshTilesFrom* from = nullptr);
  // Forgets the tiles kept from earlier builds, for tests that need a build of their own.
  static void ForgetKeptBuilds();
};
