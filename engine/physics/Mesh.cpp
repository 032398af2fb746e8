/*
 * Checks, samples and builds the triangle data used for static geometry. Heightfield describes a
 * grid and Mesh holds indexed triangles; FromHeightfield joins the two, and Plane reuses it by
 * stretching a flat unit grid. Validate guards the builders that take outside data, since the
 * index arithmetic after it does no checks of its own. The builders agree on one winding, which
 * Merge has to restore when a matrix mirrors.
 */
#include "engine/physics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Errors.h"

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Heightfield::Validate() const {
  if (countX < 2 || countZ < 2) throw ArgumentError("A height field needs at least 2 x 2 vertices.");
  if (!(cellSize > 0) || !std::isfinite(cellSize)) throw ArgumentError("A height field's cell size must be above 0.");
  if (!Finite(origin)) throw ArgumentError("A height field's origin must be finite.");
  // HeightAt indexes without a check, so the array must match the counts exactly. The product is
  // taken in size_t to avoid int overflow.
  if (heights.size() != static_cast<size_t>(countX) * static_cast<size_t>(countZ))
    throw ArgumentError("A height field needs countX * countZ heights, got " + std::to_string(heights.size()) + ".");
  for (float h : heights)
    if (!std::isfinite(h)) throw ArgumentError("A height field's heights must be finite.");
}

bool Heightfield::SampleHeight(float worldX, float worldZ, float& height) const {
  // Only the origin and cell size are applied, so the point must be in the grid's own space,
  // without the object's transform.
  float fx = (worldX - origin.x) / cellSize, fz = (worldZ - origin.z) / cellSize;
  // The negated form also turns away NaN. Points exactly on the far edges are inside.
  if (!(fx >= 0 && fz >= 0 && fx <= static_cast<float>(countX - 1) && fz <= static_cast<float>(countZ - 1)))
    return false;
  // A point on the far edge belongs to the last cell: with countX 3 and fx 2, x becomes 1 and u
  // becomes 1, so x + 1 stays in range.
  int x = std::min(static_cast<int>(fx), countX - 2), z = std::min(static_cast<int>(fz), countZ - 2);
  float u = fx - static_cast<float>(x), v = fz - static_cast<float>(z);
  // With h10 = 4 and the other corners 0, u = 0.75 and v = 0.25 take the u >= v side: 4 * 0.75 - 4
  // * 0.25 = 2.
  float h00 = HeightAt(x, z), h10 = HeightAt(x + 1, z), h01 = HeightAt(x, z + 1), h11 = HeightAt(x + 1, z + 1);
  // Split along the diagonal (0,0)-(1,1): u >= v is the triangle holding (1,0).
  height = u >= v ? h00 + (h10 - h00) * u + (h11 - h10) * v : h00 + (h11 - h01) * u + (h01 - h00) * v;
  height += origin.y;
  return true;
}

Vector3 Mesh::TriangleNormal(int triangle) const {
  Vector3 a = Corner(triangle, 0), b = Corner(triangle, 1), c = Corner(triangle, 2);
  return Vector3::Cross(b - a, c - a).Normalized();
}

::Bounds Mesh::Bounds() const {
  if (vertices.empty()) return {};
  // Starting from the first vertex rather than from zero keeps the origin out of the box when the
  // mesh lies elsewhere.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (Vector3 v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  return ::Bounds::MinMax(lo, hi);
}

void Mesh::Validate() const {
  // Merge steps through the list three at a time and depends on this.
  if (triangles.size() % 3 != 0) throw ArgumentError("A mesh's triangle list must hold three indices per triangle.");
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      throw ArgumentError("A mesh triangle refers to vertex " + std::to_string(i) + " of " +
                          std::to_string(vertices.size()) + ".");
  for (Vector3 v : vertices)
    if (!Finite(v)) throw ArgumentError("A mesh's vertices must be finite.");
}

Mesh Mesh::Plane(Vector2 size, int cellsX, int cellsZ) {
  if (cellsX < 1 || cellsZ < 1) throw ArgumentError("A plane needs at least one cell each way.");
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y))
    throw ArgumentError("A plane's size must be above 0.");
  Heightfield grid;
  grid.cellSize = 1.0f;
  grid.countX = cellsX + 1;
  grid.countZ = cellsZ + 1;
  grid.heights.assign(static_cast<size_t>(grid.countX) * grid.countZ, 0.0f);
  Mesh m = FromHeightfield(grid);
  // Stretch the unit grid to the size, centred on the origin.
  for (Vector3& v : m.vertices) {
    // With 2 cells and size.x = 10, grid positions 0, 1 and 2 become -5, 0 and 5. The Z line does
    // the same with size.y.
    v.x = (v.x / static_cast<float>(cellsX) - 0.5f) * size.x;
    v.z = (v.z / static_cast<float>(cellsZ) - 0.5f) * size.y;
  }
  return m;
}

Mesh Mesh::Box(Vector3 size, Vector3 center) {
  if (!(size.x >= 0 && size.y >= 0 && size.z >= 0) || !Finite(size) || !Finite(center))
    throw ArgumentError("A box's size must be finite and not negative.");
  Vector3 h = size * 0.5f;
  Mesh m;
  // Corner i has x from bit 0, y from bit 1, z from bit 2 (set = positive side).
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Each face as a quad (a, b, c, d) clockwise seen from outside.
  static constexpr int kFaces[6][4] = {
      {0, 2, 3, 1},  // -Z
      {5, 7, 6, 4},  // +Z
      {4, 6, 2, 0},  // -X
      {1, 3, 7, 5},  // +X
      {4, 0, 1, 5},  // -Y
      {2, 6, 7, 3},  // +Y
  };
  // Each quad is cut along a-c into (a, b, c) and (a, c, d), which keeps its winding: the first
  // face gives (0, 2, 3) and (0, 3, 1).
  for (const auto& f : kFaces) m.triangles.insert(m.triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return m;
}

Mesh Mesh::FromHeightfield(const Heightfield& field) {
  field.Validate();
  Mesh m;
  m.vertices.reserve(field.heights.size());
  // X runs fastest, the same order as heights; the index formula below relies on it.
  for (int z = 0; z < field.countZ; ++z)
    for (int x = 0; x < field.countX; ++x) m.vertices.push_back(field.Vertex(x, z));
  m.triangles.reserve(static_cast<size_t>(field.countX - 1) * (field.countZ - 1) * 6);
  for (int z = 0; z + 1 < field.countZ; ++z) {
    for (int x = 0; x + 1 < field.countX; ++x) {
      // With countX 3, cell (1, 0) has i00 = 1, i10 = 2, i01 = 4 and i11 = 5, giving triangles (1,
      // 4, 5) and (1, 5, 2).
      int i00 = z * field.countX + x, i10 = i00 + 1, i01 = i00 + field.countX, i11 = i01 + 1;
      // Upward faces: (00, 01, 11) and (00, 11, 10).
      m.triangles.insert(m.triangles.end(), {i00, i01, i11, i00, i11, i10});
    }
  }
  return m;
}

Mesh Mesh::Merge(std::span<const MeshInstance> parts) {
  Mesh out;
  for (const MeshInstance& part : parts) {
    if (!part.mesh) throw ArgumentNullError("mesh");
    part.mesh->Validate();
    // Taken before this part's vertices are added, so it is the index of the first of them.
    int base = static_cast<int>(out.vertices.size());
    for (Vector3 v : part.mesh->vertices) out.vertices.push_back(part.matrix.MultiplyPoint3x4(v));
    bool mirrored = part.matrix.Determinant() < 0;
    const std::vector<int>& t = part.mesh->triangles;
    for (size_t i = 0; i < t.size(); i += 3) {
      out.triangles.push_back(base + t[i]);
      // Swapping the last two corners undoes the mirror's reversal: with base 8, triangle (0, 1,
      // 2) becomes (8, 10, 9).
      out.triangles.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
      out.triangles.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
    }
  }
  return out;
}
