#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace eng {

// The box around a mesh's vertices, in the mesh's own space.
struct MeshBounds {
    Vec3 min{0.0f, 0.0f, 0.0f};
    Vec3 max{0.0f, 0.0f, 0.0f};
};

// A mesh that code builds: positions and normals in its object's space, and one triangle list per
// sub-mesh, three indices a triangle. Every change counts up Version(), so a renderer uploads it again
// only when it changed. Headless it is data only.
class Mesh {
  public:
    static constexpr int kUvChannels = 8;

    // Empties everything, the sub-meshes too; the lists keep their memory for the next build.
    void Clear();
    // Refused while the triangles use a vertex beyond the new list.
    void SetVertices(const std::vector<Vec3>& vertices);
    void SetNormals(const std::vector<Vec3>& normals);
    // Sub-meshes up to `subMesh` are added as needed. Each index plus `baseVertex` must name one of the
    // vertices set now (a renderer reads them as they are), and the list must hold whole triangles.
    void SetTriangles(const std::vector<int>& triangles, int subMesh, bool calculateBounds = true,
                      int baseVertex = 0);
    void SetUVs(int channel, const std::vector<Vec2>& uvs);

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // With the base vertex added.
    const std::vector<int>& Triangles(int subMesh) const;
    const std::vector<Vec2>& Uvs(int channel) const;
    const MeshBounds& Bounds() const { return bounds_; }
    std::uint64_t Version() const { return version_; }

  private:
    void RecalculateBounds();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<std::vector<int>> subMeshes_;
    std::array<std::vector<Vec2>, kUvChannels> uvs_;
    MeshBounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace eng
