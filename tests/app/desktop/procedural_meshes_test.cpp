/*
 * Builds each listed shape at both levels of detail and checks the raw triangle data, with no
 * drawing involved. One table of shapes drives both tests: the first walks the index list three at
 * a time and compares each triangle's winding with its vertex normals, the second compares vertex
 * counts between the two cuts. A shape added to the table is covered by the winding test at once,
 * and by the count test if it is marked round.
 */
#include "app/desktop/procedural_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/math/vector.h"

namespace vantrel::app {
namespace {

struct Case {
    const char* name;
    eng::MeshShape shape;
    bool round;  // has a coarse cut of its own
};

constexpr Case kCases[] = {
    {"box", eng::MeshShape::Box, false},
    {"sphere", eng::MeshShape::Sphere, true},
    {"cylinder", eng::MeshShape::Cylinder, true},
    {"torus", eng::MeshShape::Torus, false},
};

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
TEST(ProceduralMeshesTest, EveryTriangleFacesOutAtEitherDetail) {
    for (const Case& c : kCases) {
        for (const MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse}) {
            const std::string what =
                std::string(c.name) + (detail == MeshDetail::Fine ? ", fine" : ", coarse");
            const MeshData mesh = BuildMesh(c.shape, detail);
            ASSERT_FALSE(mesh.indices.empty()) << what;
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
            // Counted over the whole mesh, so a shape with reversed winding gives one failure with
            // a total instead of one per triangle.
            int inward = 0;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                // All three indices are checked before any is used, since a failed ASSERT leaves
                // the test before the vertex array could be read out of range.
                ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size()) << what;
                ASSERT_LT(std::max(mesh.indices[i], mesh.indices[i + 1]), mesh.vertices.size()) << what;
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
                const MeshVertex& v = mesh.vertices[mesh.indices[i + 2]];
                const eng::Vec3 pa(a.position[0], a.position[1], a.position[2]);
                const eng::Vec3 pb(b.position[0], b.position[1], b.position[2]);
                const eng::Vec3 pc(v.position[0], v.position[1], v.position[2]);
                // The sum of the three vertex normals is left at its own length because just the
                // sign of the dot product below matters.
                const eng::Vec3 normal(a.normal[0] + b.normal[0] + v.normal[0],
                                       a.normal[1] + b.normal[1] + v.normal[1],
                                       a.normal[2] + b.normal[2] + v.normal[2]);
                // Degenerate triangles at a sphere's poles have no side to face.
                const eng::Vec3 cross = eng::Cross(pb - pa, pc - pa);
                if (eng::Dot(cross, normal) < -1e-9f) ++inward;
            }
            EXPECT_EQ(inward, 0) << what;
        }
    }
}

// Box and torus are skipped: nothing is required here of their coarse cut.
TEST(ProceduralMeshesTest, CoarseRoundShapesHaveFewerVertices) {
    for (const Case& c : kCases) {
        if (!c.round) continue;
        const MeshData fine = BuildMesh(c.shape, MeshDetail::Fine);
        const MeshData coarse = BuildMesh(c.shape, MeshDetail::Coarse);
        EXPECT_LT(coarse.vertices.size(), fine.vertices.size()) << c.name;
    }
}

}  // namespace
}  // namespace vantrel::app
