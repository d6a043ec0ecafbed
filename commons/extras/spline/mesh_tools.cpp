/*
 * Helpers that append quads to a triangle list and hand finished vertex data to a mesh.
 */
#include "commons/extras/spline/mesh_tools.h"

namespace quellon::Commons::Extras::Spline {

void MeshTools::GenerateQuad(int vup, int vun, int vdp, int vdn, bool isInverted,
                             std::vector<int>& submeshIndices) {
    // Both windings split the quad along the edge vun to vdp. Indices are appended, so a caller
    // can build a strip by repeated calls.
    if (isInverted) {
        submeshIndices.insert(submeshIndices.end(), {vup, vdp, vun, vun, vdp, vdn});
    } else {
        submeshIndices.insert(submeshIndices.end(), {vup, vun, vdp, vun, vdn, vdp});
    }
}

void MeshTools::ApplyToMesh(eng::Mesh& mesh, const std::vector<eng::Vec3>& vertices,
                            const std::vector<eng::Vec3>& normals,
                            const std::vector<std::vector<int>>& indices, const std::vector<eng::Vec2>& uv) {
    // The vertices go in first because the triangles refer to them by index.
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    for (std::size_t k = 0; k < indices.size(); ++k)
        mesh.SetTriangles(indices[k], static_cast<int>(k), true, 0);
    mesh.SetUVs(0, uv);
}

}  // namespace quellon::Commons::Extras::Spline
