/*
 * Checks the triangle meshes made by the box, plane and heightfield builders and by merging: their
 * counts, bounds and face directions, and the errors for bad input. ExpectOutward compares each
 * triangle's normal with the direction from an inner point to its centroid, which settles the
 * matter only for closed convex shapes. Vertex order matters too, since some checks address
 * vertices by position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Errors.h"
#include "engine/physics/Mesh.h"

namespace {
// Every face of a closed, convex mesh around `inside` points away from it.
void ExpectOutward(const Mesh& m, Vector3 inside) {
  for (int t = 0; t < m.TriangleCount(); ++t) {
    Vector3 centroid = (m.Corner(t, 0) + m.Corner(t, 1) + m.Corner(t, 2)) / 3.0f;
    EXPECT_GT(Vector3::Dot(m.TriangleNormal(t), centroid - inside), 0.0f) << "triangle " << t;
  }
}
}  // namespace

TEST(PhysicsMesh, BuildersFaceUpAndOutward) {
  Mesh box = Mesh::Box({2, 4, 6}, {10, 0, 0});
  EXPECT_EQ(box.TriangleCount(), 12);
  ExpectOutward(box, {10, 0, 0});
  EXPECT_EQ(box.Bounds().Min(), Vector3(9, -2, -3));
  EXPECT_EQ(box.Bounds().Max(), Vector3(11, 2, 3));

  Mesh plane = Mesh::Plane({10, 20}, 2, 4);
  // Two by four cells need 3 x 5 = 15 shared vertices and 2 x 4 x 2 = 16 triangles.
  EXPECT_EQ(plane.vertices.size(), 15u);
  EXPECT_EQ(plane.TriangleCount(), 16);
  for (int t = 0; t < plane.TriangleCount(); ++t) EXPECT_EQ(plane.TriangleNormal(t), Vector3::Up());
  EXPECT_EQ(plane.Bounds().Min(), Vector3(-5, 0, -10));
  EXPECT_EQ(plane.Bounds().Max(), Vector3(5, 0, 10));
}

TEST(PhysicsMesh, HeightfieldSurfaceMatchesItsSampledHeight) {
  Heightfield f;
  f.origin = {-1, 2, -1};
  f.cellSize = 2;
  f.countX = 3;
  f.countZ = 2;
  f.heights = {0, 1, 4, 2, 3, 8};  // rows along X, z = 0 first
  Mesh m = Mesh::FromHeightfield(f);
  ASSERT_EQ(m.TriangleCount(), 4);
  // Index 5 is column 2 of row 1: x = -1 + 2 * 2, y = 2 + 8, z = -1 + 2.
  EXPECT_EQ(m.vertices[5], Vector3(3, 10, 1));
  for (int t = 0; t < m.TriangleCount(); ++t) {
    EXPECT_GT(m.TriangleNormal(t).y, 0.0f);
    // The plane of each triangle agrees with the sampler at its centroid.
    Vector3 c = (m.Corner(t, 0) + m.Corner(t, 1) + m.Corner(t, 2)) / 3.0f;
    float h = 0;
    ASSERT_TRUE(f.SampleHeight(c.x, c.z, h));
    EXPECT_NEAR(h, c.y, 1e-5f);
  }
  float h = 0;
  EXPECT_TRUE(f.SampleHeight(3, 1, h));
  EXPECT_FLOAT_EQ(h, 10.0f);
  EXPECT_FALSE(f.SampleHeight(3.01f, 0, h));

  Heightfield bad = f;
  // Six posts need six heights; with five the field is refused.
  bad.heights.pop_back();
  EXPECT_THROW(Mesh::FromHeightfield(bad), ArgumentError);
  bad = f;
  bad.cellSize = 0;
  EXPECT_THROW(Mesh::FromHeightfield(bad), ArgumentError);
}

TEST(PhysicsMesh, MergeMovesPartsAndKeepsMirroredFacesOutward) {
  Mesh box = Mesh::Box({1, 1, 1});
  Mesh plane = Mesh::Plane({4, 4});
  // A scale of -1 on X reverses the winding, so Merge has to reorder corners to keep the normals
  // outward.
  Matrix4x4 mirror = Matrix4x4::TRS({0, 5, 0}, Quaternion::Identity(), {-1, 1, 1});
  std::vector<MeshInstance> parts = {{&plane, Matrix4x4::Identity()}, {&box, mirror}};
  Mesh merged = Mesh::Merge(parts);
  ASSERT_EQ(merged.TriangleCount(), plane.TriangleCount() + box.TriangleCount());
  EXPECT_EQ(merged.vertices.size(), plane.vertices.size() + box.vertices.size());
  merged.Validate();
  Mesh boxPart;
  // The plane comes first with 4 vertices, so the box starts at vertex 4 and its indices are
  // shifted back by 4.
  boxPart.vertices.assign(merged.vertices.begin() + 4, merged.vertices.end());
  for (size_t i = plane.triangles.size(); i < merged.triangles.size(); ++i)
    boxPart.triangles.push_back(merged.triangles[i] - 4);
  ExpectOutward(boxPart, {0, 5, 0});

  Mesh broken = box;
  broken.triangles[0] = 99;
  std::vector<MeshInstance> bad = {{&broken, Matrix4x4::Identity()}};
  EXPECT_THROW(Mesh::Merge(bad), ArgumentError);
  std::vector<MeshInstance> none = {{nullptr, Matrix4x4::Identity()}};
  EXPECT_THROW(Mesh::Merge(none), ArgumentError);
}
