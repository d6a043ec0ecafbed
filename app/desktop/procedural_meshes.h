#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"

namespace vantrel::app {

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// How finely round shapes are cut. Coarse is for what covers few pixels: its edges and its light, worked
// out per vertex, still look round there, and software GL pays for every vertex.
enum class MeshDetail { Fine, Coarse };

// The unit shapes MeshShape names (a tiled box and water share the box).
MeshData BuildMesh(eng::MeshShape shape, MeshDetail detail = MeshDetail::Fine);
// Where one sub-mesh's triangles lie in a mesh's index list.
struct SubMeshRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A mesh built by code in the layout the shapes have, every sub-mesh's triangles one after the other;
// a vertex without a normal faces up. Fills `out` and `ranges` in place, keeping their memory.
void FromMesh(const eng::Mesh& mesh, MeshData& out, std::vector<SubMeshRange>& ranges);
// A flat disc of radius 1 in the xz plane, facing up: the blob shadow.
MeshData BuildDisc();

}  // namespace vantrel::app
