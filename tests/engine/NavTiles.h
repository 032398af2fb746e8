#pragma once
// The bytes a navigation mesh is made of, for tests that compare two meshes tile by tile.
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine_test {

// The bytes of every tile of a mesh and of its tile cache, in slot order.
inline std::vector<std::string> TileBytes(int agentType) {
  std::vector<std::string> out;
  const nav_detail::NavMeshData* d = NavAccess::Mesh(agentType);
  if (!d) return out;
  const dtNavMesh& mesh = *d->mesh;
  const dtTileCache& cache = *d->cache;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header) out.emplace_back(reinterpret_cast<const char*>(t->data), static_cast<size_t>(t->dataSize));
  }
  for (int i = 0; i < cache.getTileCount(); ++i) {
    const dtCompressedTile* t = cache.getTile(i);
    if (t && t->header) out.emplace_back(reinterpret_cast<const char*>(t->data), static_cast<size_t>(t->dataSize));
  }
  return out;
}

}  // namespace engine_test
