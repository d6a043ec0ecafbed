/*
 * Builds vertex and index lists for the renderer's shapes, for meshes made by code and for a flat
 * disc. The shape builders append vertices through Vertex and triangles through Quad or directly,
 * at unit size around the origin, so a model matrix's scale is the drawn size. BuildMesh picks a
 * builder and its fineness and passes closed shapes through Oriented, which evens out the winding;
 * FromMesh and BuildDisc keep the order they are given or list.
 */
#include "app/desktop/procedural_meshes.h"

#include <cmath>
#include <utility>

#include "engine/math/scalar.h"

namespace vantrel::app {

namespace {

constexpr float kTau = 2.0f * eng::kPi;

void Vertex(MeshData& mesh, float x, float y, float z, float nx, float ny, float nz) {
    mesh.vertices.push_back({{x, y, z}, {nx, ny, nz}});
}

// Two triangles from four vertices listed around the quad.
void Quad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The quad is split along a–c, so the four corners must be in order round the edge; either
    // direction will do where Oriented follows.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Faces share no vertices, since each corner needs a different normal on each of its three faces:
// 24 vertices and 36 indices.
MeshData Box() {
    MeshData mesh;
    // Each face: its normal and two axes along it.
    const float faces[6][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
    };
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const auto& [s, t] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            // Steps half a unit along the normal and half a unit either way along both axes. The
            // first face with s and t at -1 gives (0.5, -0.5, -0.5).
            Vertex(mesh, 0.5f * (f[0] + s * f[3] + t * f[6]), 0.5f * (f[1] + s * f[4] + t * f[7]),
                   0.5f * (f[2] + s * f[5] + t * f[8]), f[0], f[1], f[2]);
        }
        Quad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

// Lays a grid of rings from the top pole to the bottom one, (rings + 1) * (segments + 1) vertices:
// 375 for 14 rings and 24 segments. The position on the unit sphere doubles as the normal and is
// halved for a diameter of 1.
MeshData Sphere(int rings, int segments) {
    MeshData mesh;
    for (int r = 0; r <= rings; ++r) {
        const float polar = eng::kPi * static_cast<float>(r) / rings;
        // The last column repeats the first one's place, so the quads below can use s + 1 without
        // wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float around = kTau * static_cast<float>(s) / segments;
            const float x = std::sin(polar) * std::cos(around), y = std::cos(polar),
                        z = std::sin(polar) * std::sin(around);
            Vertex(mesh, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Rows hold segments + 1 vertices, so b is the vertex straight below a on the next
            // ring. At the poles a whole row falls on one point, and one triangle of each quad
            // there has practically no area.
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s);
            const auto b = a + segments + 1;
            Quad(mesh, a, b, b + 1, a + 1);
        }
    }
    return mesh;
}

// Open at both ends unless capped; radii at the bottom (y −0.5) and top (y +0.5).
MeshData Tube(float bottom, float top, bool capped, int segments) {
    MeshData mesh;
    // The side's height is 1, so the change in radius is also the normal's upward part before
    // scaling to length 1. Radii 0.5 and 0.25 give 0.25 / 1.031, about 0.24; equal radii give a
    // level normal.
    const float slope = bottom - top;
    for (int s = 0; s <= segments; ++s) {
        const float around = kTau * static_cast<float>(s) / segments;
        const float c = std::cos(around), d = std::sin(around);
        const float length = std::sqrt(1.0f + slope * slope);
        Vertex(mesh, bottom * c, -0.5f, bottom * d, c / length, slope / length, d / length);
        Vertex(mesh, top * c, 0.5f, top * d, c / length, slope / length, d / length);
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(2 * s);
        // Vertices come in pairs, bottom at even and top at odd indices, so a + 2 and a + 3 are
        // the next pair round.
        Quad(mesh, a, a + 1, a + 3, a + 2);
    }
    if (!capped) return mesh;
    // Caps get vertices of their own, because their normals point straight down or up (y * 2 is -1
    // or 1) while the side's point outwards.
    for (const float y : {-0.5f, 0.5f}) {
        const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
        const float radius = y < 0 ? bottom : top;
        Vertex(mesh, 0.0f, y, 0.0f, 0.0f, y * 2.0f, 0.0f);
        for (int s = 0; s <= segments; ++s) {
            const float around = kTau * static_cast<float>(s) / segments;
            Vertex(mesh, radius * std::cos(around), y, radius * std::sin(around), 0.0f, y * 2.0f, 0.0f);
        }
        for (int s = 0; s < segments; ++s) {
            // The rim starts just after the centre, and its repeated last vertex closes the fan.
            const auto a = center + 1 + static_cast<std::uint32_t>(s);
            mesh.indices.insert(mesh.indices.end(), {center, a, a + 1});
        }
    }
    return mesh;
}

MeshData Torus() {
    MeshData mesh;
    constexpr int kAround = 32, kTube = 10;
    // The ring's radius leaves room for the tube, so the outer edge lies at 0.46 + 0.04 = 0.5 and
    // the torus is 1 across like the other shapes.
    constexpr float kTubeRadius = 0.04f, kRingRadius = 0.5f - kTubeRadius;
    for (int i = 0; i <= kAround; ++i) {
        const float u = kTau * static_cast<float>(i) / kAround;
        for (int j = 0; j <= kTube; ++j) {
            const float v = kTau * static_cast<float>(j) / kTube;
            // The tube's normal leans outwards by cos(v) and up by sin(v); the vertex is the
            // ring's centre line plus that normal times the tube's radius.
            const float nx = std::cos(v) * std::cos(u), ny = std::sin(v), nz = std::cos(v) * std::sin(u);
            Vertex(mesh, kRingRadius * std::cos(u) + kTubeRadius * nx, kTubeRadius * ny,
                   kRingRadius * std::sin(u) + kTubeRadius * nz, nx, ny, nz);
        }
    }
    for (int i = 0; i < kAround; ++i) {
        for (int j = 0; j < kTube; ++j) {
            const auto a = static_cast<std::uint32_t>(i * (kTube + 1) + j);
            const auto b = a + kTube + 1;
            Quad(mesh, a, b, b + 1, a + 1);
        }
    }
    return mesh;
}

// Every triangle wound the same way round its normal (counter-clockwise seen from outside, by the
// right-hand rule on our coordinates), so back faces can be culled whatever order a builder listed.
MeshData Oriented(MeshData mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        float e1[3], e2[3], normal[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = b.position[k] - a.position[k];
            e2[k] = c.position[k] - a.position[k];
            // The sum is left unscaled, since just the sign of the dot product below matters.
            normal[k] = a.normal[k] + b.normal[k] + c.normal[k];
        }
        const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        // A negative product means the triangle faces away from its normals; swapping two corners
        // turns it round. One without area gives zero and stays as it is.
        if (cross[0] * normal[0] + cross[1] * normal[1] + cross[2] * normal[2] < 0.0f)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
    return mesh;
}

}  // namespace

// Coarse halves the segments, and the sphere's rings from 14 to 7; the box and the torus are the
// same at either detail.
MeshData BuildMesh(eng::MeshShape shape, MeshDetail detail) {
    const bool coarse = detail == MeshDetail::Coarse;
    const int around = coarse ? 12 : 24;
    switch (shape) {
        case eng::MeshShape::Box:
        case eng::MeshShape::TiledBox:
        case eng::MeshShape::Water:
            return Oriented(Box());
        case eng::MeshShape::Sphere:
            return Oriented(Sphere(coarse ? 7 : 14, around));
        case eng::MeshShape::Cylinder:
            return Oriented(Tube(0.5f, 0.5f, true, around));
        case eng::MeshShape::Torus:
            return Oriented(Torus());
        case eng::MeshShape::Cone:
            return Tube(0.5f, 0.25f, false, around);  // open: both sides show
    }
    // Reached by a value outside the listed shapes, which is drawn as a box.
    return Oriented(Box());
}

void FromMesh(const eng::Mesh& mesh, MeshData& out, std::vector<SubMeshRange>& ranges) {
    out.vertices.clear();
    out.indices.clear();
    ranges.clear();
    const std::vector<eng::Vec3>& positions = mesh.Vertices();
    const std::vector<eng::Vec3>& normals = mesh.Normals();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const eng::Vec3& p = positions[i];
        const eng::Vec3 n = i < normals.size() ? normals[i] : eng::kUp;
        Vertex(out, p.x, p.y, p.z, n.x, n.y, n.z);
    }
    for (int k = 0; k < mesh.SubMeshCount(); ++k) {
        const std::vector<int>& triangles = mesh.Triangles(k);
        // The range is taken before the indices are appended, so first is where they will start:
        // sub-meshes of 6 and 3 indices give {0, 6} and {6, 3}.
        ranges.push_back(
            {static_cast<std::uint32_t>(out.indices.size()), static_cast<std::uint32_t>(triangles.size())});
        // The mesh keeps every index within its vertices.
        for (const int index : triangles)
            out.indices.push_back(static_cast<std::uint32_t>(index));
    }
}

// A fan round vertex 0, with 25 rim vertices because the last repeats the first. The radius is 1,
// not the 0.5 of the other shapes, so a scale here is a radius and not a diameter.
MeshData BuildDisc() {
    MeshData mesh;
    constexpr int kSegments = 24;
    Vertex(mesh, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    for (int s = 0; s <= kSegments; ++s) {
        const float around = kTau * static_cast<float>(s) / kSegments;
        Vertex(mesh, std::cos(around), 0.0f, std::sin(around), 0.0f, 1.0f, 0.0f);
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = 1 + static_cast<std::uint32_t>(s);
        mesh.indices.insert(mesh.indices.end(), {0u, a, a + 1});
    }
    return mesh;
}

}  // namespace vantrel::app
