/*
 * Builds affine matrices from position, rotation and scale, and splits them again by reading the
 * columns: three scaled axes, then the translation.
 */
#include "engine/math/matrix.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace eng {

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns equals rotation times scale, so scale acts first, along the object's own
    // axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

Mat4 Inverse(const Mat4& m) {
    return glm::inverse(m);
}

Trs Decompose(const Mat4& m) {
    Trs parts;
    parts.position = Vec3(m[3]);

    Vec3 axisX = Vec3(m[0]);
    Vec3 axisY = Vec3(m[1]);
    Vec3 axisZ = Vec3(m[2]);
    parts.scale = {Length(axisX), Length(axisY), Length(axisZ)};
    // A negative triple product means a mirrored basis, which no quaternion can represent, so x
    // takes the flip.
    if (Dot(Cross(axisX, axisY), axisZ) < 0.0f) {
        parts.scale.x = -parts.scale.x;
        axisX = -axisX;
    }

    axisX = Normalized(axisX);
    axisY = Normalized(axisY);
    axisZ = Normalized(axisZ);
    const int missingAxes = (axisX == kZero3) + (axisY == kZero3) + (axisZ == kZero3);
    // One remaining axis can't fix a rotation, so it stays identity; position and scale are still
    // returned.
    if (missingAxes > 1) {
        return parts;
    }
    if (axisX == kZero3) {
        // The cyclic order of these products keeps the rebuilt basis unmirrored.
        axisX = Cross(axisY, axisZ);
    } else if (axisY == kZero3) {
        axisY = Cross(axisZ, axisX);
    } else if (axisZ == kZero3) {
        axisZ = Cross(axisX, axisY);
    }
    parts.rotation = glm::normalize(glm::quat_cast(glm::mat3(axisX, axisY, axisZ)));
    return parts;
}

}  // namespace eng
