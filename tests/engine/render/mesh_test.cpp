/*
 * Checks that a mesh offsets its indices by the base vertex, bounds all its vertices, and refuses
 * data that would leave an index without a vertex. One test reads back a valid mesh and clears it;
 * the other runs a list of bad changes, each on a fresh triangle.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/errors.h"

namespace mesh_test {
namespace {

using eng::ArgumentError;
using eng::Mesh;
using eng::Vec3;

std::vector<Vec3> Triangle() {
    return {{0, 0, 0}, {2, 0, -1}, {0, 3, 1}};
}

TEST(Mesh, TrianglesGetTheBaseVertexAndTheBoundsCoverEveryVertex) {
    Mesh mesh;
    mesh.SetVertices({{5, 5, 5}, {0, 0, 0}, {2, 0, -1}, {0, 3, 1}});
    // Base vertex 1 turns 0, 1, 2 into 1, 2, 3. Filling submesh 1 first also creates an empty
    // submesh 0.
    mesh.SetTriangles({0, 1, 2}, 1, true, 1);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_TRUE(mesh.Triangles(0).empty());
    EXPECT_EQ(mesh.Triangles(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(mesh.Bounds().min, Vec3(0, 0, -1));
    // No triangle uses the vertex at (5, 5, 5), yet it counts.
    EXPECT_EQ(mesh.Bounds().max, Vec3(5, 5, 5));

    const auto version = mesh.Version();
    mesh.Clear();
    EXPECT_GT(mesh.Version(), version) << "a renderer sees the change";
    EXPECT_EQ(mesh.SubMeshCount(), 0);
    EXPECT_TRUE(mesh.Vertices().empty());
}

// A renderer reads indices as they are, so none may point past the vertices.
TEST(Mesh, IndicesOutsideTheVerticesAndBrokenTrianglesAreRefused) {
    // With three vertices the valid indices are 0 to 2. The third case breaks this only through
    // its base vertex, and the last by removing a vertex that a triangle still uses.
    const std::function<void(Mesh&)> refused[] = {
        [](Mesh& m) {
            m.SetTriangles({0, 1, 3}, 0);
        },
        [](Mesh& m) {
            m.SetTriangles({0, 1, -1}, 0);
        },
        [](Mesh& m) {
            m.SetTriangles({0, 1, 2}, 0, true, 1);
        },
        [](Mesh& m) {
            m.SetTriangles({0, 1}, 0);
        },
        [](Mesh& m) {
            m.SetTriangles({0, 1, 2}, -1);
        },
        [](Mesh& m) { m.SetUVs(Mesh::kUvChannels, {}); },
        [](Mesh& m) {
            m.SetTriangles({0, 1, 2}, 0);
            m.SetVertices({{0, 0, 0}, {1, 0, 0}});
        },
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(i);
        Mesh mesh;
        mesh.SetVertices(Triangle());
        EXPECT_THROW(refused[i](mesh), ArgumentError);
        // A refused change leaves the old vertices in place.
        EXPECT_EQ(mesh.Vertices().size(), 3u);
    }
}

}  // namespace
}  // namespace mesh_test
