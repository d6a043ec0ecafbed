#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace quellon::Commons::Extras::Spline {

struct MeshTools {
    // Two triangles over the quad between the pairs (vup, vdp) and (vun, vdn): inverted (vup, vdp, vun,
    // vun, vdp, vdn), otherwise the same triangles wound the other way (vup, vun, vdp, vun, vdn, vdp).
    static void GenerateQuad(int vup, int vun, int vdp, int vdn, bool isInverted,
                             std::vector<int>& submeshIndices);
    // Sets the vertices, the normals, sub-mesh k's triangles from indices[k] (bounds recalculated, base
    // vertex 0) and uv channel 0.
    static void ApplyToMesh(eng::Mesh& mesh, const std::vector<eng::Vec3>& vertices,
                            const std::vector<eng::Vec3>& normals,
                            const std::vector<std::vector<int>>& indices, const std::vector<eng::Vec2>& uv);
};

}  // namespace quellon::Commons::Extras::Spline
