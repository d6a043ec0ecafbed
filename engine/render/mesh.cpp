/*
 * Stores mesh data built by code and keeps its triangle indices within its vertices from both
 * sides: SetTriangles checks new indices against the current vertices, and SetVertices checks new
 * vertices against the stored indices. Vertices therefore come before the triangles that use them.
 * Each change raises the version.
 */
#include "engine/render/mesh.h"

#include <string>

#include "engine/core/errors.h"

namespace eng {

namespace {

std::size_t Index(int value, int count, const char* what) {
    if (value < 0 || value >= count)
        throw ArgumentOutOfRangeError(what, std::string("A mesh's ") + what + " " + std::to_string(value) +
                                                " is not one of its " + std::to_string(count) + ".");
    return static_cast<std::size_t>(value);
}

}  // namespace

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    subMeshes_.clear();
    for (std::vector<Vec2>& channel : uvs_)
        channel.clear();
    bounds_ = {};
    // Counts on instead of restarting at 0, so a renderer that remembers an older version still
    // sees a change.
    ++version_;
}

void Mesh::SetVertices(const std::vector<Vec3>& vertices) {
    // Checked before anything is assigned, so a refused list leaves the mesh as it was. To shrink
    // a mesh below its stored indices, call Clear first.
    for (const std::vector<int>& list : subMeshes_) {
        for (const int index : list) {
            if (static_cast<std::size_t>(index) >= vertices.size())
                throw ArgumentError("A mesh's triangles use vertex " + std::to_string(index) +
                                        ", beyond the " + std::to_string(vertices.size()) +
                                        " vertices given.",
                                    "vertices");
        }
    }
    // The bounds are not touched here; they follow at the next SetTriangles that calculates them.
    vertices_.assign(vertices.begin(), vertices.end());
    ++version_;
}

void Mesh::SetNormals(const std::vector<Vec3>& normals) {
    normals_.assign(normals.begin(), normals.end());
    ++version_;
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh, bool calculateBounds,
                        int baseVertex) {
    if (subMesh < 0)
        throw ArgumentOutOfRangeError("subMesh", "A mesh has no sub-mesh " + std::to_string(subMesh) + ".");
    if (triangles.size() % 3 != 0)
        throw ArgumentError("A mesh's triangle list holds " + std::to_string(triangles.size()) +
                                " indices, not whole triangles.",
                            "triangles");
    const int vertexCount = static_cast<int>(vertices_.size());
    // Index serves only for its range check here. With baseVertex 4, index 2 names vertex 6 and
    // needs at least 7 vertices.
    for (const int index : triangles)
        Index(index + baseVertex, vertexCount, "vertex");
    // Setting sub-mesh 2 on an empty mesh makes three lists, the first two empty. This comes
    // before the reference is taken, because growing may move the lists.
    if (subMesh >= SubMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    std::vector<int>& list = subMeshes_[static_cast<std::size_t>(subMesh)];
    list.clear();
    for (const int index : triangles)
        list.push_back(index + baseVertex);
    if (calculateBounds) RecalculateBounds();
    ++version_;
}

void Mesh::SetUVs(int channel, const std::vector<Vec2>& uvs) {
    uvs_[Index(channel, kUvChannels, "uv channel")].assign(uvs.begin(), uvs.end());
    ++version_;
}

const std::vector<int>& Mesh::Triangles(int subMesh) const {
    return subMeshes_[Index(subMesh, SubMeshCount(), "sub-mesh")];
}

const std::vector<Vec2>& Mesh::Uvs(int channel) const {
    return uvs_[Index(channel, kUvChannels, "uv channel")];
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex; starting from zero would pull the origin into the box of a mesh
    // that lies away from it.
    bounds_ = {vertices_.front(), vertices_.front()};
    for (const Vec3& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v);
        bounds_.max = glm::max(bounds_.max, v);
    }
}

}  // namespace eng
