#pragma once
// Triangle meshes for static colliders and for the navigation build, with builders for simple
// geometry.
//
// Winding: a triangle (a, b, c) faces along Cross(b - a, c - a), i.e. its corners run clockwise
// seen from the front (Y up, +Z forward, +X right). Every builder makes upward and outward faces.
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Math.h"

// A regular grid of heights over the XZ plane: vertex (x, z) sits at
// origin + (x * cellSize, heights[z * countX + x], z * cellSize).
struct Heightfield {
  Vector3 origin;
  float cellSize = 1.0f;
  int countX = 0;  // vertices along X (at least 2)
  int countZ = 0;  // vertices along Z (at least 2)
  std::vector<float> heights;

  // ArgumentError unless the counts, the cell size and the heights are usable.
  void Validate() const;
  float HeightAt(int x, int z) const { return heights[static_cast<size_t>(z) * countX + x]; }
  Vector3 Vertex(int x, int z) const {
    return origin + Vector3(static_cast<float>(x) * cellSize, HeightAt(x, z), static_cast<float>(z) * cellSize);
  }
  // The surface height under a point (two triangles per cell, split from (x, z) to (x+1, z+1));
  // false outside the grid.
  bool SampleHeight(float worldX, float worldZ, float& height) const;
};

struct Mesh;

// One mesh placed by a matrix, as input to Mesh::Merge.
struct MeshInstance {
  const Mesh* mesh = nullptr;
  Matrix4x4 matrix;
};

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  Vector3 Corner(int triangle, int corner) const {
    return vertices[static_cast<size_t>(triangles[static_cast<size_t>(triangle) * 3 + corner])];
  }
  // Unit normal of a triangle (zero for a degenerate one).
  Vector3 TriangleNormal(int triangle) const;
  // Box around every vertex (empty at the origin for an empty mesh).
  ::Bounds Bounds() const;
  // ArgumentError for a triangle list not a multiple of three, an index out of range or a
  // non-finite vertex.
  void Validate() const;

  // A flat plane at y = 0 centred on the origin, facing up, size.x along X and size.y along Z,
  // split into cellsX × cellsZ quads.
  static Mesh Plane(Vector2 size, int cellsX = 1, int cellsZ = 1);
  // A closed box of the given size around centre, faces outward.
  static Mesh Box(Vector3 size, Vector3 center = Vector3::Zero());
  // The surface of a height grid (two triangles per cell, split as in SampleHeight).
  static Mesh FromHeightfield(const Heightfield& field);
  // One mesh of every instance's vertices moved by its matrix; a matrix that mirrors (negative
  // determinant) has its triangles' winding flipped so faces keep pointing outward.
  static Mesh Merge(std::span<const MeshInstance> parts);
};
