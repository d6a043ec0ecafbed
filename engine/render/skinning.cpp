/*
 * Turns a renderer's pieces into a flat list of shapes to draw, appended to whatever the list
 * already holds. SkinPieces finds a piece's bone and world matrix; a piece with a positive radius
 * goes to AddLimb, which works from two end points, and the others get their own position,
 * rotation and scale under the bone.
 */
#include "engine/render/skinning.h"

#include "engine/object/transform.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace eng {

namespace {

void AddLimb(const Mat4& bone, const SkinnedPiece& part, std::vector<SkinnedDraw>& out) {
    const Vec3 from = TransformPoint(bone, part.from);
    const Vec3 to = TransformPoint(bone, part.to);
    // The bone's own scale thickens the limb as it lengthens it.
    const float d = 2.0f * part.radius * Length(TransformVector(bone, kRight));
    const Vec3 along = to - from;
    const float length = Length(along);
    // Dividing by a length near zero would give no usable direction, so a limb this short is left
    // as its two spheres.
    if (length > 1e-4f) {
        const Quat turn = FromToRotation(kUp, along / length);
        out.push_back({MeshShape::Cylinder, TRS((from + to) * 0.5f, turn, {d, length, d}), part.color});
    }
    out.push_back({MeshShape::Sphere, TRS(from, kIdentity, Vec3(d)), part.color});
    out.push_back({MeshShape::Sphere, TRS(to, kIdentity, Vec3(d)), part.color});
}

}  // namespace

void SkinPieces(const SkinnedMeshRenderer& renderer, std::vector<SkinnedDraw>& out) {
    const auto& bones = renderer.bones;
    // Pieces come grouped by bone, so each bone's placement is worked out once per run of them.
    int placed = -1;
    Mat4 bone{1.0f};
    for (const SkinnedPiece& part : renderer.parts) {
        if (part.bone < 0 || static_cast<std::size_t>(part.bone) >= bones.size()) continue;
        const Transform* transform = bones[static_cast<std::size_t>(part.bone)].Get();
        if (transform == nullptr) continue;
        // placed starts at -1, an index the check above rejects, so the first accepted piece
        // always computes its matrix. Pieces out of order would still be placed correctly, only
        // with more recomputing.
        if (part.bone != placed) {
            bone = transform->LocalToWorld();
            placed = part.bone;
        }
        if (part.radius > 0.0f) {
            AddLimb(bone, part, out);
        } else {
            out.push_back(
                {part.shape, bone * TRS(part.position, Euler(part.rotation), part.scale), part.color});
        }
    }
}

}  // namespace eng
